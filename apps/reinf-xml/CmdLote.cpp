// reinf-xml lote: builds the batch of either generation from signed events.

#include "Subcomandos.h"

#include "reinf/troca/LoteEventos.h"

namespace reinf::xmltool {

namespace {

int lote(const QStringList &args) {
    const TOpcoes o(
        args, {QStringLiteral("--versao"), QStringLiteral("--contribuinte"), QStringLiteral("-o")});
    if (o.posicionais().isEmpty())
        throw ErroUso{QStringLiteral("informe os arquivos dos eventos assinados")};
    const auto versao =
        StrToVersaoReinf(o.valor(QStringLiteral("--versao"), QStringLiteral("2_01_02")));
    if (!versao)
        throw ErroUso{
            QStringLiteral("versão desconhecida: %1").arg(o.valor(QStringLiteral("--versao")))};
    const QString contribuinte = o.valor(QStringLiteral("--contribuinte"));
    if (versao2x(*versao) && contribuinte.isEmpty())
        throw ErroUso{QStringLiteral("informe --contribuinte (CNPJ ou CPF) para o lote 2.x")};
    QStringList documentos;
    for (const QString &arquivo : o.posicionais())
        documentos.append(QString::fromUtf8(lerArquivo(arquivo)));
    TLoteEventos l;
    l.GerarXML(documentos, *versao, contribuinte);
    if (l.Count() == 0) {
        imprimirErro(QStringLiteral("nenhum evento encontrado nos arquivos"));
        return SaidaInvalido;
    }
    escreverSaida(o.valor(QStringLiteral("-o")),
                  QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + l.XML.toUtf8());
    return SaidaOk;
}

} // namespace

REINF_SUBCOMANDO(
    registroLote, QStringLiteral("lote"),
    QStringLiteral("lote EVENTO.xml… [--versao 2_01_02] [--contribuinte CNPJ] [-o SAIDA.xml]"),
    QStringLiteral("monta o lote (2.x ou 1.x) com eventos assinados"), lote);

} // namespace reinf::xmltool
