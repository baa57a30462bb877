// reinf-xml retorno: reads an answer of the service with the answer readers and
// prints what was read as JSON, keyed by the records' field names
// ("Status.cdStatus", "evento[0].evtTotal.IdeStatus.cdRetorno", …).

#include "Subcomandos.h"

#include "reinf/troca/Retorno.h"

#include <QXmlStreamReader>
#include <cstdio>

namespace reinf::xmltool {

namespace {

// Whether the document is one of the service's answers: some element of an answer is in it.
bool respostaDoServico(const QByteArray &xml) {
    // The names are compared with the local name of each element, so a namespace prefix or a
    // surrounding SOAP envelope does not hide an answer.
    static const QStringList respostas = {QStringLiteral("retornoLoteEventos"),
                                          QStringLiteral("retornoLoteEventosAssincrono"),
                                          QStringLiteral("retornoRecibosChaveEvento"),
                                          QStringLiteral("retornoEvento"),
                                          QStringLiteral("evtTotal"),
                                          QStringLiteral("evtRet"),
                                          QStringLiteral("evtTotalContrib"),
                                          QStringLiteral("evtRetCons"),
                                          QStringLiteral("ideStatus")};
    QXmlStreamReader r(xml);
    // The search stops at the first match, at whatever depth. The caller has already refused
    // malformed XML, so a false result means that no such element was found, not that parsing
    // broke off.
    while (!r.atEnd())
        if (r.readNext() == QXmlStreamReader::StartElement &&
            respostas.contains(r.name().toString()))
            return true;
    return false;
}

// The text is unwrapped once and then handed to up to three readers, whose fields end up in a
// single JSON document. What could be read is written even when a reader fails; the exit code
// tells the difference.
int retorno(const QStringList &args) {
    const TOpcoes o(args, {QStringLiteral("-o")});
    const QString arquivo = o.arquivo("arquivo XML da resposta");
    const QByteArray bytes = lerArquivo(arquivo);
    exigirXmlBemFormado(bytes, arquivo);
    if (!respostaDoServico(bytes))
        throw ErroDocumento{
            QStringLiteral("%1 não é uma resposta do serviço EFD-Reinf (esperado o retorno de um "
                           "lote, de uma consulta ou de um evento: retornoLoteEventos, "
                           "retornoLoteEventosAssincrono, retornoRecibosChaveEvento, evtTotal, "
                           "evtRet, evtTotalContrib, evtRetCons).")
                .arg(arquivo)};
    QString texto = QString::fromUtf8(bytes);
    // A SOAP answer: its result part, as the exchange reads it.
    for (const char *resultado :
         {"ReceberLoteEventosResult", "ConsultaInformacoesConsolidadasResult",
          "ConsultaResultadoFechamento2099Response"}) {
        // The first wrapper with content wins. When none is found the text stays whole, so a bare
        // answer saved without its envelope is read in the same way.
        const QString interno = conteudoInternoXml(texto, resultado);
        if (!interno.isEmpty()) {
            texto = interno;
            break;
        }
    }
    // The batch reader runs on every answer, while the two below run only when their element name
    // occurs in the text.
    TRetEnvioLote lote;
    lote.Leitor.Arquivo = texto;
    bool lido = lote.LerXml();
    TRetConsulta_R9011 r9011;
    TRetConsulta_R9015 r9015;
    // Both tests look at the unwrapped text, so they must stay after the loop above. They are
    // independent: an answer that mentions both names goes through both readers.
    const bool temTotal = texto.contains(u"evtTotalContrib", Qt::CaseInsensitive);
    const bool temRetCons = texto.contains(u"evtRetCons", Qt::CaseInsensitive);
    if (temTotal) {
        r9011.Leitor.Arquivo = texto;
        // LerXml stands on the left so that it runs even when an earlier reader failed. Written as
        // "lido && r9011.LerXml()", a failed batch reading would leave this record unread and its
        // JSON fields unfilled.
        lido = r9011.LerXml() && lido;
    }
    if (temRetCons) {
        r9015.Leitor.Arquivo = texto;
        lido = r9015.LerXml() && lido;
    }
    // Each listar gets an empty prefix and the same sink, so the fields of all the records sit
    // side by side at the top level. Records that were not read are left out instead of being
    // shown as empty.
    const QString json = camposComoJson([&](const TListaCampos &s) {
        lote.listar({}, s);
        if (temTotal)
            r9011.listar({}, s);
        if (temRetCons)
            r9015.listar({}, s);
    });
    // The JSON goes out before the warning, so a partial reading can still be inspected. The
    // warning uses stderr and does not mix with it.
    escreverSaida(o.valor(QStringLiteral("-o")), json.toUtf8());
    if (!lido)
        imprimirErro(QStringLiteral("a resposta não pôde ser lida por inteiro"));
    return lido ? SaidaOk : SaidaInvalido;
}

} // namespace

REINF_SUBCOMANDO(registroRetorno, QStringLiteral("retorno"),
                 QStringLiteral("retorno RESPOSTA.xml [-o SAIDA.json]"),
                 QStringLiteral("lê uma resposta do serviço e mostra o que foi lido em JSON"),
                 retorno);

} // namespace reinf::xmltool
