// reinf-xml lote: builds the batch of either generation from signed events.

#include "Subcomandos.h"

#include "reinf/seguranca/Documentos.h"
#include "reinf/troca/LoteEventos.h"

namespace reinf::xmltool {

namespace {

// The contributor as the batch carries it: its punctuation (. / - and blanks) dropped, letters
// kept as typed; 14 characters are a CNPJ (an alphanumeric one too), 11 a CPF. Anything that
// is neither, or whose check digits do not hold, is a usage error.
QString inscricaoContribuinte(const QString &informado) {
    QString n;
    for (const QChar c : informado)
        if (c != u'.' && c != u'/' && c != u'-' && !c.isSpace())
            n.append(c);
    if (n.size() == 14 && cnpjValido(n))
        return n;
    if (n.size() == 11 && cpfValido(n))
        return n;
    throw ErroUso{QStringLiteral("--contribuinte inválido: %1 (informe um CNPJ de 14 caracteres, "
                                 "letras maiúsculas permitidas, ou um CPF de 11 dígitos, com os "
                                 "dígitos verificadores corretos)")
                      .arg(informado)};
}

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
    QString contribuinte = o.valor(QStringLiteral("--contribuinte"));
    if (versao2x(*versao) && contribuinte.isEmpty())
        throw ErroUso{QStringLiteral("informe --contribuinte (CNPJ ou CPF) para o lote 2.x")};
    if (!contribuinte.isEmpty())
        contribuinte = inscricaoContribuinte(contribuinte);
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
