/*
 * Builds, signs, validates and saves the XML of a single event, with the event-specific parts
 * supplied by the virtual escreverCorpo and lerCorpo. Generation copies the configured version,
 * settles Id, writes the envelope around the body and leaves the text in FXML. Signing passes FXML
 * through the component and also fills XMLAssinado, which validation prefers over FXML. The usual
 * order is therefore fill the record, by hand or from ini, then GerarXML, Assinar, Validar and
 * SaveToFile; setXML is a second entry that takes ready text and signs and validates it itself.
 */
#include "reinf/eventos/ReinfEvento.h"

#include "reinf/eventos/DonoEventos.h"
#include "reinf/eventos/Excecoes.h"
#include "reinf/eventos/IniReinf.h"
#include "reinf/eventos/Percurso.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

namespace reinf {

namespace {

// Letters and digits only, upper case (an alphanumeric CNPJ keeps its letters).
QString alfanumerico(const QString &texto) {
    // The ranges are plain ASCII, so an accented letter is dropped just like punctuation.
    QString r;
    r.reserve(texto.size());
    for (QChar c : texto)
        if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
            (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
            (c >= QLatin1Char('a') && c <= QLatin1Char('z')))
            r.append(c.toUpper());
    return r;
}

} // namespace

// For example, row 123456 gives 23456, while row 200000 has remainder 0 and gives 100000. Only id
// 0 gives 0.
int sequencialDoId(qint64 idLinha) {
    const qint64 resto = idLinha % 100000;
    return int(resto == 0 && idLinha != 0 ? 100000 : resto);
}

// The length is fixed at 2 + 1 + 14 + 14 + 5 = 36 characters, which is the length gerarId tests
// for, so both must change together.
QString GerarChaveReinf(const QString &NrInsc, int Sequencial, TtpInsc TpInsc,
                        const QDateTime &emissao, TContribuinte tipoContribuinte) {
    // Sequencial is a by-value parameter, so a number drawn here shows up in the identifier but
    // does not reach the caller.
    if (Sequencial == 0)
        Sequencial = static_cast<int>(QRandomGenerator::global()->bounded(99999));
    // Public bodies and individuals use the whole inscription, so an 11-digit CPF gains three
    // zeros on the right. Other contributors use only the first eight characters: "12345678000195"
    // becomes "12345678000000". The final true cuts longer input to 14, keeping the total length
    // fixed.
    QString inscricao;
    if (tipoContribuinte == tcOrgaoPublico || tipoContribuinte == tcPessoaFisica)
        inscricao = NrInsc.leftJustified(14, QLatin1Char('0'), true);
    else
        inscricao = alfanumerico(NrInsc.left(8)).leftJustified(14, QLatin1Char('0'), true);
    // The sign is dropped and the value reduced to five digits, then padded with zeros: 7 gives
    // "00007".
    const int seq = std::abs(Sequencial) % 100000;
    return QStringLiteral("ID") + codigo(TpInsc) + inscricao +
           emissao.toString(QStringLiteral("yyyyMMddHHmmss")) +
           QStringLiteral("%1").arg(seq, 5, 10, QLatin1Char('0'));
}

TReinfEvento::TReinfEvento(TDonoEventos *AComponenteReinf, TTipoEvento tipo)
    : FComponente(AComponenteReinf), FTipo(tipo) {
    if (!FComponente)
        throw EComponenteReinfException(
            "Parâmetro AComponenteReinf precisa ser do tipo TComponenteReinf.");
}

TReinfEvento::~TReinfEvento() = default;

// Depends on VersaoDF, which holds its default until gerarDocumento copies the configured version
// into it.
QString TReinfEvento::versaoString() const {
    return versaoEvento(VersaoDF, FComponente->configuracoes().WebServices.Ambiente);
}

QString TReinfEvento::namespaceEvento() const {
    return QLatin1String(NamespaceBaseReinf) + QLatin1String(dadosTipoEvento(FTipo).namespaceStem) +
           QStringLiteral("/v") + versaoString();
}

QString TReinfEvento::arquivoSchema(const QString &versao) const {
    return caminhoSchema(FComponente->configuracoes().Arquivos.PathSchemas, Schema(), versao);
}

// An Id that already has 36 characters is kept, so generating again or reading one from ini
// preserves the identifier. A value of any other length is replaced. ideContri must be filled
// beforehand, because its inscription goes into the key.
void TReinfEvento::gerarId() {
    if (Id.size() == 36)
        return;
    // Drawing here rather than leaving it to GerarChaveReinf stores the drawn sequence in the
    // record.
    if (Sequencial == 0)
        Sequencial = static_cast<int>(QRandomGenerator::global()->bounded(99999));
    Id = GerarChaveReinf(ideContri.NrInsc, Sequencial, ideContri.TpInsc,
                         QDateTime::currentDateTime(),
                         FComponente->configuracoes().Geral.TipoContribuinte);
}

void TReinfEvento::gerarDocumento() {
    const auto &conf = FComponente->configuracoes();
    // Must come before namespaceEvento and the layout context below, since both take the version
    // from this member.
    VersaoDF = conf.Geral.VersaoDF;
    gerarId();
    TGeradorXml g(conf.Geral.RetirarAcentos, conf.Geral.FormatoAlerta);
    g.setIdEvento(Id);
    g.declaracao();
    g.abrir("Reinf", "xmlns", namespaceEvento());
    g.abrir(dadosTipoEvento(FTipo).elemento, "id", Id);
    TEscritor v(g,
                TContextoLayout{VersaoDF, conf.Geral.TipoContribuinte, conf.WebServices.Ambiente});
    escreverCorpo(v);
    // Closes the event element first, then the Reinf envelope.
    g.fechar();
    g.fechar();
    Alertas = g.alertas().join(QLatin1Char('\n'));
    FXML = g.xmlTexto();
}

// Id in the message is empty if the failure happened before gerarId finished.
bool TReinfEvento::GerarXML() {
    try {
        gerarDocumento();
    } catch (const std::exception &e) {
        throw EComponenteReinfException(QStringLiteral("ID: ") + Id + QLatin1Char('\n') +
                                        QLatin1Char(' ') + QString::fromUtf8(e.what()));
    }
    return !FXML.isEmpty();
}

// The event kind is found in the text and not taken from FTipo, so the element signed and the
// schema used follow the document. FXML is assigned before any check, so it keeps the new text
// even when an exception follows.
void TReinfEvento::setXML(const QString &xml) {
    FXML = xml;
    if (xml.contains(QLatin1String("<signature"), Qt::CaseInsensitive))
        return;
    const auto tipo = tipoEventoDoXml(xml);
    if (!tipo)
        throw EComponenteReinfException(
            QStringLiteral("O documento não contém nenhum evento EFD-Reinf conhecido."));
    const QString elementoEvento = QLatin1String(dadosTipoEvento(*tipo).elemento);
    FXML = Assinar(xml, elementoEvento);
    // The search starts at the event element so that an id on an earlier element is not picked up.
    // The leading \s stops a longer attribute name ending in "id" from matching. Without a match,
    // Id keeps its previous value.
    static const QRegularExpression reId(QStringLiteral("\\sid=\"([^\"]*)\""));
    const qsizetype inicio = FXML.indexOf(QLatin1Char('<') + elementoEvento);
    const auto m = reId.match(FXML, inicio < 0 ? 0 : inicio);
    if (m.hasMatch())
        Id = m.captured(1);
    // Runs after Assinar, so the text checked is the XMLAssinado just produced.
    validar(dadosTipoEvento(*tipo).schema);
}

QString TReinfEvento::Assinar(const QString &documento, const QString &elementoEvento) {
    static const QString declaracaoUtf8 =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    QString texto = documento;
    // An XML declaration may appear only once, at the very start, so an existing one without UTF-8
    // is cut off before the standard one is added.
    if (!texto.left(50).contains(QLatin1String("encoding=\"UTF-8\""), Qt::CaseInsensitive)) {
        if (texto.startsWith(QLatin1String("<?xml"))) {
            const qsizetype fim = texto.indexOf(QLatin1String("?>"));
            if (fim >= 0)
                texto.remove(0, fim + 2);
        }
        texto = declaracaoUtf8 + texto;
    }
    // Provisional value: if a check below or the signing throws, XMLOriginal is left with the
    // unsigned text; otherwise the signed text replaces it.
    XMLOriginal = texto;

    const auto &geral = FComponente->configuracoes().Geral;
    if (geral.SSLCryptLib != cryOpenSSL && geral.SSLCryptLib != cryWinCrypt)
        throw EComponenteReinfException("Necessário DigestMethod Algorithm SHA256. use "
                                        "cryOpenSSL ou cryWinCrypt na propriedade SSLCryptLib.");
    if (geral.SSLXmlSignLib != xsXmlSec && geral.SSLXmlSignLib != xsLibXml2)
        throw EComponenteReinfException("Necessário DigestMethod Algorithm SHA256. use "
                                        "xsXmlSec ou xsLibXml2 na propriedade SSLXmlSignLib.");

    QString assinado = FComponente->assinarXml(texto, elementoEvento);
    XMLAssinado = assinado;
    XMLOriginal = assinado;
    // Only the returned copy loses these two exact declaration forms; XMLAssinado and XMLOriginal
    // keep the text as the component returned it.
    assinado.remove(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>"));
    assinado.remove(QStringLiteral("<?xml version=\"1.0\"?>"));
    return assinado;
}

void TReinfEvento::Assinar() {
    FXML = Assinar(FXML, elemento());
}

void TReinfEvento::Validar() {
    validar(Schema());
}

void TReinfEvento::validar(TReinfSchema schema) {
    const QString &documento = XMLAssinado.isEmpty() ? FXML : XMLAssinado;
    // The schema of the version the document declares (the one it was written in).
    QString versao = versaoDoNamespace(documento);
    // A document with no recognisable version in its namespace is checked against the version of
    // this record.
    if (versao.isEmpty())
        versao = versaoString();
    const QString stem = SchemaReinfToStr(schema);
    const QString mensagem = FComponente->validarXml(
        documento.toUtf8(),
        caminhoSchema(FComponente->configuracoes().Arquivos.PathSchemas, schema, versao));
    // An empty message from the component means the document is valid, so errors of an earlier
    // attempt are cleared.
    if (mensagem.isEmpty()) {
        ErroValidacao.clear();
        ErroValidacaoCompleto.clear();
        return;
    }
    // Both texts are stored before the throw, so the schema detail stays available in
    // ErroValidacaoCompleto even when the exception carries only the short form.
    ErroValidacao = QStringLiteral("Falha na validação dos dados do evento: ") + stem +
                    QStringLiteral("-v") + versao + QLatin1Char('\n') + Alertas;
    ErroValidacaoCompleto = ErroValidacao + QLatin1Char('\n') + mensagem;
    throw EComponenteReinfException(FComponente->configuracoes().Geral.ExibirErroSchema
                                        ? ErroValidacaoCompleto
                                        : ErroValidacao);
}

// Only the last extension is replaced: "lote.1.txt" becomes "lote.1.xml". An existing file is
// overwritten, and the folder must already exist because QFile does not create it.
void TReinfEvento::SaveToFile(const QString &caminho) const {
    const QFileInfo info(caminho);
    const QString destino =
        info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".xml");
    QFile f(destino);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw EComponenteReinfException(QStringLiteral("Não foi possível gravar o arquivo %1: %2")
                                            .arg(destino, f.errorString()));
    f.write(FXML.toUtf8());
}

void TReinfEvento::LerArqIni(const QString &texto) {
    LerIni(TIniReinf::deTexto(texto));
}

// The section is named after the event element, for example [evtInfoContri], and its absence
// raises an error before any field is changed.
void TReinfEvento::LerIni(const TIniReinf &ini) {
    const QString secao = elemento();
    if (!ini.temSecao(secao))
        throw EIniReinfException(QStringLiteral("O ini não tem a seção [%1] do evento %2.")
                                     .arg(secao, TipoEventoToStr(FTipo)));
    TLeitorIni v(ini);
    v.naSecao(secao, [&] {
        v.inteiro("Sequencial", Sequencial, 0, 0, ocOpcional);
        // Id is overwritten only when the key is present; a 36-character value read here is later
        // kept by gerarId.
        if (v.tem("Id"))
            Id = v.valor("Id");
    });
    lerCorpo(v);
}

} // namespace reinf
