/*
 * Runs the exchanges with the service: sending a lot, querying its result by protocol, and
 * querying the receipt of an event. TReinfWebService::Executar is the fixed sequence of a run, and
 * three subclasses supply its steps. The version chosen in the settings splits those steps into a
 * SOAP form and, from 2.x on, plain XML or a query carried by the URL. Steps reach settings, log,
 * status, endpoint table and transport through their TWebServices, which must outlive them. Each
 * new call replaces the result objects, so references taken from an earlier one must not be kept.
 */
#include "reinf/troca/WebServices.h"

#include "reinf/troca/AssinaturaRetorno.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QUrl>

#include <chrono>
#include <thread>

namespace reinf {

namespace {

// The ampersand must be replaced first; otherwise the "&lt;" made from "<" would become
// "&amp;lt;".
QString escaparTexto(QString v) {
    return v.replace(u'&', QStringLiteral("&amp;"))
        .replace(u'<', QStringLiteral("&lt;"))
        .replace(u'>', QStringLiteral("&gt;"));
}

// conteudo goes in as markup, so callers must already have escaped any plain text in it. The
// single arg call fills all markers in one pass, which leaves a "%1" inside conteudo untouched.
QString envelopeSoap(const QString &operacao, const QString &conteudo) {
    return QStringLiteral("<soap:Envelope xmlns:soap=\"%1\" xmlns:v1=\"%2\"><soap:Body>"
                          "<v1:%3>%4</v1:%3></soap:Body></soap:Envelope>")
        .arg(QString::fromLatin1(ServicoReinf::EnvelopeSoap11),
             QString::fromLatin1(ServicoReinf::NamespaceSoap), operacao, conteudo);
}

// Keeps a name taken from an answer from leaving the folder it is written to.
QString nomeSeguro(const QString &id) {
    QString n;
    // Separators, dots and non-ASCII letters are dropped: "ID/../7" becomes "ID7". Ids that differ
    // only in such characters end up with the same name.
    for (QChar c : id)
        if (c.isLetterOrNumber() && c.unicode() < 128)
            n.append(c);
    return n.isEmpty() ? QStringLiteral("evento") : n;
}

// Removes the status of a step whatever happens.
class VoltaParado {
public:
    VoltaParado(TWebServices &ws, TReinfWebService &passo) : FWs(ws), FPasso(passo) {}
    // Runs on a normal return and while an exception unwinds. A destructor may not let an
    // exception out, so an OnStatusChange handler must not raise on the change to stIdle.
    ~VoltaParado() {
        FPasso.Status = stIdle;
        FWs.setStatus(stIdle);
    }

private:
    TWebServices &FWs;
    TReinfWebService &FPasso;
};

// Looks for the closing tag in any letter case and with an optional prefix, so "</ns:evtRetCons >"
// matches. elemento enters the pattern unescaped and must be a plain name.
bool contemFimDe(const QString &xml, const char *elemento) {
    const QRegularExpression fim(QStringLiteral("</(\\w+:)?%1\\s*>").arg(QLatin1String(elemento)),
                                 QRegularExpression::CaseInsensitiveOption);
    return xml.contains(fim);
}

} // namespace

// ============================================================ TReinfWebService

TReinfWebService::TReinfWebService(TWebServices &dono, TLayOutReinf layout, TStatusReinf status,
                                   const char *servicoTabela)
    : Layout(layout), Status(status), FDono(dono), FServicoTabela(servicoTabela) {}

bool TReinfWebService::versao2x() const {
    // The qualification is needed: inside the class, the bare name would find this method itself.
    return reinf::versao2x(FVersao);
}

// Empties what the previous run left. Executar depends on this, since an empty URL, Servico or
// SoapAction is how it notices that a step did not define one.
void TReinfWebService::limparTextos() {
    DadosMsg.clear();
    EnvelopeSoap.clear();
    RetornoWS.clear();
    RetWS.clear();
    Msg.clear();
    URL.clear();
    Servico.clear();
    SoapAction.clear();
    StatusHttp = 0;
}

void TReinfWebService::definirURL() {
    const double versao = VersaoReinfToDbl(FVersao);
    VersaoServico = QString::number(versao, 'f', 2);
    // The table may answer with the URL of a lower version when this one has no key of its own,
    // while VersaoServico keeps the version asked for.
    URL = FDono.Servicos().url(FDono.Configuracoes.WebServices.Ambiente,
                               QString::fromLatin1(FServicoTabela), versao);
}

// A normal return is true; failures leave as exceptions. Checks ahead of the try block raise
// directly, while a std::exception inside it is logged and becomes EFalhaComunicacao, which also
// tells whether the request may have left.
bool TReinfWebService::Executar() {
    FDono.log(QStringLiteral("Inicio ") + nomeClasse());
    // Built before the first step that can raise, so the status returns to idle on every path out.
    VoltaParado volta(FDono, *this);
    limparTextos();
    // Fixed once per run, so that URL, message, envelope and reading of the answer follow the same
    // version.
    FVersao = FDono.Configuracoes.Geral.VersaoDF;
    FDono.setStatus(Status);
    definirURL();
    if (URL.isEmpty())
        throw EDFeException(QStringLiteral("URL não definida para: ") + nomeClasse());
    definirServico();
    if (Servico.isEmpty())
        throw EDFeException(QStringLiteral("Servico não definido para: ") + nomeClasse());
    if (SoapAction.isEmpty())
        throw EDFeException(QStringLiteral("SoapAction não definido para: ") + nomeClasse());
    // Reset outside the try block so that the handlers below see the value of this run.
    FRequisicaoSaiu = false;
    try {
        definirDadosMsg();
        definirEnvelope();
        enviarRequisicao();
        lerResposta();
        // Comes after lerResposta, so the results are already filled in if this raises.
        verificarSchemaIndisponivel();
        Msg = gerarMsg();
        FDono.log(Msg);
    } catch (const EHttpReinfException &e) {
        // The transport knows whether any of the request left.
        const QString causa = QString::fromUtf8(e.what());
        FDono.log(QStringLiteral("ERRO: ") + causa);
        throw EFalhaComunicacao(mensagemDeErro(causa), e.nadaEnviado(), e.codigoCurl());
    } catch (const std::exception &e) {
        const QString causa = QString::fromUtf8(e.what());
        FDono.log(QStringLiteral("ERRO: ") + causa);
        // Without word from the transport, the flag decides: a failure in building the message or
        // loading the certificate counts as nothing sent, a later one does not.
        throw EFalhaComunicacao(mensagemDeErro(causa), !FRequisicaoSaiu);
    }
    return true;
}

void TReinfWebService::enviarRequisicao() {
    // Must come before the flag is set, so that an expired certificate is reported with nothing
    // sent.
    FDono.prepararCertificado();
    // Set before the handler and the transport run: from here on, an error of unknown origin can
    // no longer claim that nothing was sent.
    FRequisicaoSaiu = true;
    if (FDono.OnTransmissaoEventos)
        FDono.OnTransmissaoEventos(EnvelopeSoap, tipoEnvio());
    TRequisicaoHttp r;
    r.URL = URL;
    r.ContentType = MimeType;
    r.SoapAction = SoapAction;
    if (!usaGet())
        r.Corpo = EnvelopeSoap.toUtf8();
    THttpReinf &http = FDono.Http();
    const TWebServicesConfReinf &ws = FDono.Configuracoes.WebServices;
    // Copied for each request, so a changed setting applies from the next one.
    http.TimeOut = ws.TimeOut;
    http.Tentativas = ws.Tentativas;
    http.IntervaloTentativas = ws.IntervaloTentativas;
    const TRespostaHttp resposta = http.enviar(r);
    // Status and body are stored, and the handler is called, before the status check, so a refused
    // answer can still be inspected.
    StatusHttp = resposta.Status;
    RetornoWS = QString::fromUtf8(resposta.Corpo);
    if (FDono.OnTransmissaoEventos)
        FDono.OnTransmissaoEventos(RetornoWS, tipoRetorno());
    // Accepts 200, 201 and 202; a 204 or a 500 raises. Steps that turn the flag off let error
    // answers through to lerResposta, which reads the status in the body.
    if (StatusHttpForaDaFaixaEhErro && (StatusHttp < 200 || StatusHttp > 202))
        throw EDFeException(
            QStringLiteral("O WebService respondeu com o código HTTP %1.").arg(StatusHttp));
}

// All four fragments must occur in the raw answer, because the text between them varies. The match
// is literal: a prefixed codResp tag is not recognised.
void TReinfWebService::verificarSchemaIndisponivel() {
    const bool ms0030 = RetornoWS.contains(u"<codResp>MS0030</codResp>") &&
                        RetornoWS.contains(u"em desconformidade com o esquema XSD. O namespace") &&
                        RetornoWS.contains(u"informado no documento XML") &&
                        RetornoWS.contains(u"um namespace reconhecido");
    if (!ms0030)
        return;
    const QString aviso = QStringLiteral("Atenção: Os schemas da versão ") +
                          VersaoReinfToStr(FVersao) +
                          QStringLiteral(" ainda não estão diponíveis ou foram descontinuados do "
                                         "ambiente utilizado");
    // With ExibirErroSchema on, the warning is only logged and the run goes on to succeed;
    // otherwise it ends the run.
    if (FDono.Configuracoes.Geral.ExibirErroSchema)
        FDono.log(aviso);
    else
        throw EDFeException(aviso);
}

// ============================================================ TEnvioLote

TEnvioLote::TEnvioLote(TWebServices &dono)
    : TReinfWebService(dono, LayEnvioLoteEventos, stEnvLoteEventos, "EnviarLoteEventos"),
      FRetEnvioLote(std::make_unique<TRetEnvioLote>()) {
    ArqEnv = QStringLiteral("env-lot");
    ArqResp = QStringLiteral("rec");
}

// Status has to be restored here because a finished Executar leaves it at stIdle. Lote is left
// alone, which EnviarPreparado relies on.
void TEnvioLote::Clear() {
    FRetEnvioLote = std::make_unique<TRetEnvioLote>();
    Layout = LayEnvioLoteEventos;
    Status = stEnvLoteEventos;
}

bool TEnvioLote::Enviar(const QStringList &documentos) {
    Preparar(documentos);
    return EnviarPreparado();
}

// Builds the lot without sending it. The returned text can be stored by the caller before
// EnviarPreparado and handed to Reenviar later.
QString TEnvioLote::Preparar(const QStringList &documentos) {
    Clear();
    FLoteGravado.clear();
    VersaoDF = FDono.Configuracoes.Geral.VersaoDF;
    Lote.IdeTransmissor = FDono.Configuracoes.Geral.IdTransmissor;
    Lote.GerarXML(documentos, VersaoDF, FDono.Configuracoes.Geral.IdContribuinte);
    return Lote.XML;
}

// Sends what the last Preparar left in Lote. The version setting must not change between the two
// calls: the lot was built for the earlier value, while the envelope follows the current one.
bool TEnvioLote::EnviarPreparado() {
    Clear();
    FLoteGravado.clear();
    VersaoDF = FDono.Configuracoes.Geral.VersaoDF;
    return Executar();
}

// Sends a stored lot as it is, without generating it again; a blank text is refused before any
// state is touched.
bool TEnvioLote::Reenviar(const QString &lote) {
    if (lote.trimmed().isEmpty())
        throw EDFeException(QStringLiteral("Não há lote gravado para reenviar."));
    Clear();
    VersaoDF = FDono.Configuracoes.Geral.VersaoDF;
    FLoteGravado = lote;
    // Forgets the stored lot when Executar returns or raises, so that definirDadosMsg goes back to
    // Lote.XML.
    struct Esquece {
        QString &texto;
        ~Esquece() { texto.clear(); }
    } esquece{FLoteGravado};
    return Executar();
}

void TEnvioLote::definirServico() {
    Servico = QString::fromLatin1(ServicoReinf::AcaoRecepcao);
    SoapAction = Servico;
}

void TEnvioLote::definirDadosMsg() {
    DadosMsg = FLoteGravado.isEmpty() ? Lote.XML : FLoteGravado;
}

void TEnvioLote::definirEnvelope() {
    if (versao2x()) {
        MimeType = QStringLiteral("application/xml");
        // An error answer of 2.x carries its status in the body, so the HTTP code alone must not
        // end the run.
        StatusHttpForaDaFaixaEhErro = false;
        // The declaration is added only when the lot does not start with one, since a second would
        // make the XML malformed.
        EnvelopeSoap =
            DadosMsg.trimmed().startsWith(u"<?xml")
                ? DadosMsg
                : QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + DadosMsg;
    } else {
        MimeType = QStringLiteral("text/xml");
        StatusHttpForaDaFaixaEhErro = true;
        // Here the lot is embedded as markup within the SOAP body.
        EnvelopeSoap = envelopeSoap(QStringLiteral("ReceberLoteEventos"),
                                    QStringLiteral("<v1:loteEventos>") + DadosMsg +
                                        QStringLiteral("</v1:loteEventos>"));
    }
}

void TEnvioLote::lerResposta() {
    // A malformed answer, or one without this element, gives an empty text. In 2.x that also leads
    // to the whole answer being read below.
    RetWS = conteudoInternoXml(RetornoWS, versao2x() ? "Reinf" : "ReceberLoteEventosResult");
    TRetEnvioLote &r = *FRetEnvioLote;
    // An answer of error of the asynchronous service has nothing but a status
    // inside Reinf: then the whole answer is read, so that its status is kept.
    r.Leitor.Arquivo =
        versao2x() && !RetWS.contains(u"retornoLoteEventosAssincrono", Qt::CaseInsensitive)
            ? RetornoWS
            : RetWS;
    r.LerXml();
    const TArquivosConfReinf &arq = FDono.Configuracoes.Arquivos;
    if (arq.Salvar && !arq.PathSalvar.isEmpty()) {
        QDir().mkpath(arq.PathSalvar);
        for (const TEventoRetorno &e : r.evento) {
            if (e.ArquivoReinf.isEmpty())
                continue;
            // The id comes from the answer, hence the cleaned name. An existing file of the same
            // name is overwritten.
            QFile f(QDir(arq.PathSalvar).filePath(nomeSeguro(e.Id) + QStringLiteral("-R5001.xml")));
            // A file that cannot be opened is passed over; raising here would make Executar report
            // a communication failure for a lot already sent.
            if (f.open(QIODevice::WriteOnly))
                f.write(e.ArquivoReinf.toUtf8());
        }
    }
}

QString TEnvioLote::gerarMsg() const {
    // The description comes from the service and is filled in last, so a "%3" inside it is not
    // taken for a marker.
    return QStringLiteral("Versão Layout: %1 \r\nAmbiente: %2 \r\nStatus Código: %3 \r\n"
                          "Status Descrição: %4 \r\n")
        .arg(VersaoReinfToStr(FVersao), codigo(FDono.Configuracoes.WebServices.Ambiente))
        .arg(FRetEnvioLote->Status.cdStatus)
        .arg(FRetEnvioLote->Status.descRetorno);
}

QString TEnvioLote::mensagemDeErro(const QString &causa) const {
    return QStringLiteral("WebService: ") + Servico +
           QStringLiteral("\r\n- Inativo ou Inoperante tente novamente.\n") + causa;
}

// ============================================================ TConsultar

TConsultar::TConsultar(TWebServices &dono)
    : TReinfWebService(dono, LayConsultaLoteEventos, stConsultaLote, "ConsultarLoteEventos") {
    ArqEnv = QStringLiteral("ped-sit");
    ArqResp = QStringLiteral("sit");
    // The accessors dereference the result objects, so these must exist even before the first
    // query.
    Clear();
}

void TConsultar::Clear() {
    FRetEnvioLote = std::make_unique<TRetEnvioLote>();
    FR5011 = std::make_unique<TRetConsulta_R5011>();
    FR9011 = std::make_unique<TRetConsulta_R9011>();
    FR9015 = std::make_unique<TRetConsulta_R9015>();
    Layout = LayConsultaLoteEventos;
    Status = stConsultaLote;
}

// Tests the current setting and not the version of the last run: changing VersaoDF after a query
// changes which results can be reached.
TRetConsulta_R5011 &TConsultar::RetConsulta_R5011() {
    if (reinf::versao2x(FDono.Configuracoes.Geral.VersaoDF))
        throw EDFeException("Propriedade RetConsulta_R5011 disponível apenas até a versão 1_05_01, "
                            "utilize a RetConsulta_R9011 para versões posteriores");
    return *FR5011;
}

// Gives the same object as RetConsulta_R5011, under the same version rule.
TRetConsulta_R5011 &TConsultar::RetConsulta() {
    if (reinf::versao2x(FDono.Configuracoes.Geral.VersaoDF))
        throw EDFeException("Propriedade RetConsulta disponível apenas até a versão 1_05_01, "
                            "utilize a RetConsulta_R9011 para versões posteriores");
    return *FR5011;
}

TRetConsulta_R9011 &TConsultar::RetConsulta_R9011() {
    if (!reinf::versao2x(FDono.Configuracoes.Geral.VersaoDF))
        throw EDFeException("Propriedade RetConsulta_R9011 disponível a partir da versão 2_01_01, "
                            "utilize a RetConsulta_R5011 para versões anteriores");
    return *FR9011;
}

TRetConsulta_R9015 &TConsultar::RetConsulta_R9015() {
    if (!reinf::versao2x(FDono.Configuracoes.Geral.VersaoDF))
        throw EDFeException("Propriedade RetConsulta_R9015 disponível a partir da versão 2_01_01, "
                            "registro indexistente em versões anteriores");
    return *FR9015;
}

// Both the SOAP action and the element in the envelope take their name from here, so the two stay
// in agreement.
QString TConsultar::operacaoConsulta(TVersaoReinf versao) {
    return versao < v1_05_01 ? QStringLiteral("ConsultaInformacoesConsolidadas")
                             : QStringLiteral("ConsultaResultadoFechamento2099");
}

// The optional wait blocks the calling thread and comes before Executar, so no status change is
// announced during it. It is counted in milliseconds: 5000 waits five seconds.
bool TConsultar::Consultar(const QString &protocolo) {
    Clear();
    Protocolo = protocolo.trimmed();
    VersaoDF = FDono.Configuracoes.Geral.VersaoDF;
    const TWebServicesConfReinf &ws = FDono.Configuracoes.WebServices;
    // The service needs a moment between reception and a result.
    if (ws.AjustaAguardaConsultaRet && ws.AguardarConsultaRet > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(ws.AguardarConsultaRet));
    return Executar();
}

void TConsultar::definirServico() {
    Servico = QString::fromLatin1(ServicoReinf::BaseAcaoConsulta) + operacaoConsulta(FVersao);
    SoapAction = Servico;
}

void TConsultar::definirURL() {
    TReinfWebService::definirURL();
    // An empty URL must stay empty, since a path added to it would pass the check in Executar. The
    // protocol is encoded as one path segment, so a "/" in it becomes "%2F".
    if (versao2x() && !URL.isEmpty())
        URL += QStringLiteral("/lotes/") +
               QString::fromLatin1(QUrl::toPercentEncoding(Protocolo, "."));
}

void TConsultar::definirDadosMsg() {
    // In 2.x the protocol travels in the URL, so there is no message to build.
    if (versao2x()) {
        DadosMsg.clear();
        return;
    }
    const TInscricaoLote i = inscricaoDoContribuinte(FDono.Configuracoes.Geral.IdContribuinte);
    // The registration elements have other names from 1.05.01 on: tpInsc and nrInsc in place of
    // the long forms.
    const bool novo = FVersao >= v1_05_01;
    // Registration number and protocol are escaped here because envelopeSoap inserts this text as
    // markup.
    DadosMsg =
        QStringLiteral("<v1:%1>%2</v1:%1><v1:%3>%4</v1:%3>"
                       "<v1:numeroProtocoloFechamento>%5</v1:numeroProtocoloFechamento>")
            .arg(novo ? QStringLiteral("tpInsc") : QStringLiteral("tipoInscricaoContribuinte"),
                 codigo(i.TpInsc),
                 novo ? QStringLiteral("nrInsc") : QStringLiteral("numeroInscricaoContribuinte"),
                 escaparTexto(i.NrInsc), escaparTexto(Protocolo));
}

void TConsultar::definirEnvelope() {
    if (versao2x()) {
        MimeType = QStringLiteral("application/xml");
        StatusHttpForaDaFaixaEhErro = false;
        EnvelopeSoap.clear();
    } else {
        MimeType = QStringLiteral("text/xml");
        StatusHttpForaDaFaixaEhErro = true;
        EnvelopeSoap = envelopeSoap(operacaoConsulta(FVersao), DadosMsg);
    }
}

void TConsultar::lerResposta() {
    if (!versao2x()) {
        // The two query operations wrap their results in different elements, so the second name is
        // tried when the first gives nothing.
        RetWS = conteudoInternoXml(RetornoWS, "ConsultaInformacoesConsolidadasResult");
        if (RetWS.isEmpty())
            RetWS = conteudoInternoXml(RetornoWS, "ConsultaResultadoFechamento2099Response");
        FR5011->Leitor.Arquivo = RetWS;
        FR5011->LerXml();
        return;
    }
    const QString interno = conteudoInternoXml(RetornoWS, "retornoLoteEventosAssincrono");
    // The wrapper makes RetWS non-empty even when nothing was found, which is why the choice of
    // text below tests interno instead.
    RetWS = QStringLiteral("<retornoLoteEventosAssincrono>") + interno +
            QStringLiteral("</retornoLoteEventosAssincrono>");
    // Only the Receita's own signed return events are read into results.
    exigirRetornoAssinado(RetornoWS);
    // If exigirRetornoAssinado raises, this point is not reached and the results stay as Clear
    // made them.
    TRetEnvioLote &r = *FRetEnvioLote;
    r.Leitor.Arquivo = interno.isEmpty() ? RetornoWS : RetWS;
    r.LerXml();
    // The closing tag inside each event decides which reader gets it. Events of other kinds stay
    // available only in the list of FRetEnvioLote.
    for (const TEventoRetorno &e : r.evento) {
        if (contemFimDe(e.ArquivoReinf, "evtRetCons")) {
            FR9015->Leitor.Arquivo = e.ArquivoReinf;
            FR9015->LerXml();
        } else if (contemFimDe(e.ArquivoReinf, "evtTotalContrib")) {
            FR9011->Leitor.Arquivo = e.ArquivoReinf;
            FR9011->LerXml();
        }
    }
}

QString TConsultar::gerarMsg() const {
    return QStringLiteral("Versão Layout: %1 \r\nAmbiente: %2 \r\n")
        .arg(VersaoReinfToStr(FVersao), codigo(FDono.Configuracoes.WebServices.Ambiente));
}

QString TConsultar::mensagemDeErro(const QString &causa) const {
    return QStringLiteral("\n") + causa;
}

// ============================================================ TConsultarReciboEvento

TConsultarReciboEvento::TConsultarReciboEvento(TWebServices &dono)
    : TReinfWebService(dono, LayConsultaLoteEventos, stConsultaLote, "ConsultarLoteEventos"),
      FRet(std::make_unique<TRetEnvioLote>()) {
    ArqEnv = QStringLiteral("ped-rec");
    ArqResp = QStringLiteral("rec");
}

// TipoEvento and Parametros must be set beforehand, as the URL is built from them. The old result
// is dropped even when the version is then refused.
bool TConsultarReciboEvento::Consultar() {
    FRet = std::make_unique<TRetEnvioLote>();
    if (!reinf::versao2x(FDono.Configuracoes.Geral.VersaoDF))
        throw EDFeException("A consulta de recibo de evento está disponível a partir da versão "
                            "2_01_01");
    return Executar();
}

void TConsultarReciboEvento::definirServico() {
    Servico = QString::fromLatin1(ServicoReinf::BaseAcaoConsulta) +
              QStringLiteral("ConsultaReciboEvento");
    SoapAction = Servico;
    // enviarRequisicao copies MimeType into the request, so it has to be set by then.
    MimeType = QStringLiteral("application/xml");
}

void TConsultarReciboEvento::definirURL() {
    TReinfWebService::definirURL();
    // Leaves an empty URL empty so that Executar reports it.
    if (URL.isEmpty())
        return;
    URL +=
        QStringLiteral("/reciboevento/") + QString::fromLatin1(QUrl::toPercentEncoding(TipoEvento));
    // Parameters are positional: type "2010" with "1" and "123" ends in
    // "/reciboevento/2010/1/123". An empty one still adds its slash, so those after it keep their
    // place.
    for (const QString &p : Parametros)
        URL += u'/' + QString::fromLatin1(QUrl::toPercentEncoding(p, "."));
}

void TConsultarReciboEvento::lerResposta() {
    // Comes before the reading, so an answer refused here leaves FRet empty.
    exigirRetornoAssinado(RetornoWS);
    RetWS = RetornoWS;
    FRet->Leitor.Arquivo = RetWS;
    FRet->LerXml();
}

QString TConsultarReciboEvento::gerarMsg() const {
    return QStringLiteral("Versão Layout: %1 \r\nAmbiente: %2 \r\n")
        .arg(VersaoReinfToStr(FVersao), codigo(FDono.Configuracoes.WebServices.Ambiente));
}

QString TConsultarReciboEvento::mensagemDeErro(const QString &causa) const {
    return QStringLiteral("\n") + causa;
}

// ============================================================ TWebServices

TWebServices::TWebServices(TConfiguracoesReinf &configuracoes)
    : Configuracoes(configuracoes), EnvioLote(*this), Consultar(*this),
      ConsultarReciboEvento(*this) {}

TWebServices::~TWebServices() = default;

void TWebServices::setStatus(TStatusReinf status) {
    if (status == FStatus)
        return;
    // Stored before the handler runs, so a nested call with the same status returns at once
    // instead of announcing it again.
    FStatus = status;
    if (OnStatusChange)
        OnStatusChange(status);
}

void TWebServices::log(const QString &texto) const {
    if (OnLog)
        OnLog(texto);
}

// The table is loaded on first use and then kept, so later changes to REINF_SERVICOS have no
// effect. If loading raises, nothing is stored and the next call tries again; Executar lets that
// error through unwrapped, as it looks up the URL outside its try block.
const TServicosReinf &TWebServices::Servicos() {
    if (!FServicos)
        FServicos = TServicosReinf::carregar();
    return *FServicos;
}

// Set before the first lookup, this also avoids loading the default table or file.
void TWebServices::setServicos(const TServicosReinf &servicos) {
    FServicos = servicos;
}

void TWebServices::prepararCertificado() {
    const TCertificadosConfReinf &c = Configuracoes.Certificados;
    // With neither a PFX file nor an A3 certificate configured, the request goes on without
    // loading one.
    if (c.ArquivoPFX.isEmpty() && !c.ehA3())
        return;
    FHttp.carregarCertificado(c);
    // The expiry date is known only once the certificate is loaded. An invalid date skips the
    // check; the comparison is made against UTC, while the message shows the local day.
    const QDateTime validade = FHttp.dadosCertificado().Validade;
    if (c.VerificarValidade && validade.isValid() && validade < QDateTime::currentDateTimeUtc())
        throw ECertificadoReinfException(
            QStringLiteral("Data de Validade do Certificado já expirou: ") +
            validade.toLocalTime().toString(QStringLiteral("dd/MM/yyyy")));
}

} // namespace reinf
