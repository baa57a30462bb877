/*
 * Runs one received event through a chain of checks and reports the first that fails as an
 * occurrence. `examinar` parses the bytes, fills in what can be read of the event, then applies
 * the schema, the signature and the certificate in that order, returning at the first refusal. The
 * helpers answer with an empty string for success and a reason otherwise. Parsed schemas and the
 * trusted key manager belong to the object and are shared by its calls, so both are loaded once.
 */
#include "apps/receita-sim/ValidacaoEvento.h"

#include "apps/receita-sim/XmlSimulador.h"
#include "reinf/seguranca/Cripto.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <libxml/xmlschemas.h>
#include <xmlsec/crypto.h>
#include <xmlsec/xmldsig.h>
#include <xmlsec/xmlsec.h>
#include <xmlsec/xmltree.h>

namespace receita_sim {

using reinf::TTipoEvento;

namespace {

// The text of every element that holds no element, the signature left out.
void coletarValores(xmlNode *n, QStringList &valores) {
    bool folha = true;
    for (xmlNode *f = n->children; f; f = f->next)
        if (f->type == XML_ELEMENT_NODE) {
            // Set even when the child is the signature: a parent holding only a signature must not
            // count as a leaf, or its content would bring in the signature's text.
            folha = false;
            if (!nomeLocal(f, "Signature"))
                coletarValores(f, valores);
        }
    if (folha) {
        xmlChar *t = xmlNodeGetContent(n);
        const QString v = QString::fromUtf8(reinterpret_cast<const char *>(t)).trimmed();
        xmlFree(t);
        if (!v.isEmpty())
            valores.append(v);
    }
}

} // namespace

TValidadorEventos::TValidadorEventos(const TConfiguracaoSimulador &configuracao)
    : FPastaSchemas(configuracao.PastaSchemas) {
    reinf::inicializarCripto(); // libxml2, xmlsec and OpenSSL, once per process
    // The manager stays only if the authority's certificate loads. With an empty or unreadable
    // path it is destroyed and left null, which makes `verificarAssinatura` refuse each event
    // instead of checking it without an anchor.
    FChaves = xmlSecKeysMngrCreate();
    if (FChaves && xmlSecCryptoAppDefaultKeysMngrInit(FChaves) == 0) {
        const QByteArray ca = QFile::encodeName(configuracao.ArquivoCA);
        if (ca.isEmpty() ||
            xmlSecCryptoAppKeysMngrCertLoad(FChaves, ca.constData(), xmlSecKeyDataFormatPem,
                                            xmlSecKeyDataTypeTrusted) != 0) {
            xmlSecKeysMngrDestroy(FChaves);
            FChaves = nullptr;
        }
    }
    FVerificadas = std::make_unique<reinf::TChavesVerificadas>();
}

TValidadorEventos::~TValidadorEventos() {
    // The cache also holds null entries, for schemas that were not found or did not parse.
    for (xmlSchemaPtr s : std::as_const(FSchemas))
        if (s)
            xmlSchemaFree(s);
    // Reset by hand because members are destroyed after this body, when the manager they were
    // verified against would already be gone.
    FVerificadas.reset();
    if (FChaves)
        xmlSecKeysMngrDestroy(FChaves);
}

// The schema of an event namespace; nullptr when there is none.
xmlSchemaPtr TValidadorEventos::schema(const QString &stem, const QString &versao) {
    // With version "2_01_02" the file name is the stem followed by "-v2_01_02.xsd". `examinar`
    // takes the version from a pattern of digits and underscores, so it cannot add a folder to the
    // path.
    const QString arquivo =
        QDir(FPastaSchemas).filePath(stem + QStringLiteral("-v") + versao + ".xsd");
    // Tested with `contains`, since a stored null is an answer too: a schema once missing stays
    // missing for the life of this object, even if its file appears later.
    if (FSchemas.contains(arquivo))
        return FSchemas.value(arquivo);
    xmlSchemaPtr s = nullptr;
    if (QFile::exists(arquivo)) {
        const QByteArray caminho = QFile::encodeName(arquivo);
        xmlSchemaParserCtxtPtr p = xmlSchemaNewParserCtxt(caminho.constData());
        // The empty handler keeps libxml2 from printing parse errors; a broken schema just gives
        // null and ends as an unrecognised namespace in `examinar`.
        xmlSchemaSetParserStructuredErrors(
            p, [](void *, xmlErrorPtr) {}, nullptr);
        s = xmlSchemaParse(p);
        xmlSchemaFreeParserCtxt(p);
    }
    FSchemas.insert(arquivo, s);
    return s;
}

// Returns "" when the document is valid, else the first message libxml2 reports, as later ones
// often follow from it.
QString TValidadorEventos::validar(xmlSchemaPtr s, xmlDoc *doc) {
    xmlSchemaValidCtxtPtr v = xmlSchemaNewValidCtxt(s);
    QString primeiro;
    // libxml2 takes a plain function pointer, so the lambda captures nothing and gets `primeiro`
    // through the user data argument.
    xmlSchemaSetValidStructuredErrors(
        v,
        [](void *dado, xmlErrorPtr e) {
            auto *m = static_cast<QString *>(dado);
            if (m->isEmpty() && e && e->message)
                *m = QString::fromUtf8(e->message).trimmed();
        },
        &primeiro);
    const int rc = xmlSchemaValidateDoc(v, doc);
    xmlSchemaFreeValidCtxt(v);
    if (rc == 0)
        return {};
    // A failure can come without a message; the fixed text keeps it from looking like success.
    return primeiro.isEmpty() ? QStringLiteral("documento inválido") : primeiro;
}

// xmlsec's own verification, trusting the test authority.
QString TValidadorEventos::verificarAssinatura(xmlDoc *doc, const QString &idEvento) {
    if (!FChaves)
        return QStringLiteral("autoridade de confiança não configurada");
    xmlNode *r = xmlDocGetRootElement(doc);
    // Without a DTD libxml2 does not know that "id" is an identifier. It must be registered before
    // the verification, or the reference "#<id>" would not resolve.
    static const xmlChar *ids[] = {BAD_CAST "id", nullptr};
    xmlSecAddIDs(doc, r, ids);
    xmlNode *assinatura = xmlSecFindNode(r, xmlSecNodeSignature, xmlSecDSigNs);
    if (!assinatura)
        return QStringLiteral("evento sem assinatura");
    xmlNode *si = xmlSecFindNode(assinatura, xmlSecNodeSignedInfo, xmlSecDSigNs);
    // A valid signature proves only what it refers to, so it must hold exactly one reference and
    // that one must name this event: for id "ID1" the URI has to be "#ID1".
    int referencias = 0;
    QString uri;
    for (xmlNode *f = si ? si->children : nullptr; f; f = f->next)
        if (nomeLocal(f, "Reference")) {
            ++referencias;
            uri = atributo(f, "URI");
        }
    if (referencias != 1 || uri != u'#' + idEvento)
        return QStringLiteral("a assinatura não se refere ao evento %1").arg(idEvento);
    xmlSecDSigCtxPtr ctx = xmlSecDSigCtxCreate(FChaves);
    const int rc = ctx ? FVerificadas->verificar(ctx, assinatura) : -1;
    // Both are needed: in xmlsec a verification can run without error and still leave a status
    // other than succeeded. A null context gives -1, so `ctx` is not read then.
    const bool ok = rc == 0 && ctx->status == xmlSecDSigStatusSucceeded;
    if (ctx)
        xmlSecDSigCtxDestroy(ctx);
    return ok ? QString() : QStringLiteral("assinatura inválida");
}

EventoExaminado TValidadorEventos::examinar(const QByteArray &xml, const QString &cnpjCertificado) {
    static const QString Base = QString::fromLatin1(reinf::NamespaceBaseReinf);
    EventoExaminado ex;
    Resultado &r = ex.resultado;
    Doc doc = lerXml(xml);
    xmlNode *reinfNo = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
    xmlNode *evt = primeiroElemento(reinfNo);
    if (!evt) {
        r.ocorrencias.append({QStringLiteral("MS0001"),
                              QStringLiteral("O evento não é um documento XML válido."),
                              {}});
        return ex;
    }
    r.id = atributo(evt, "id");
    // Taken over the bytes as received, so a difference in white space alone gives another hash.
    r.hash =
        QString::fromLatin1(QCryptographicHash::hash(xml, QCryptographicHash::Sha256).toBase64());
    const QString ns = nsDe(reinfNo);
    // A namespace ending in "evtTotal/v2_01_02" splits into the part up to "evtTotal" and the
    // version "2_01_02". Without a match both captures are empty.
    static const QRegularExpression forma(QStringLiteral("^(.*)/v(\\d_\\d\\d_\\d\\d)$"));
    const auto m = forma.match(ns);
    const QString nomeEvt = QString::fromUtf8(reinterpret_cast<const char *>(evt->name));
    ex.nomeElemento = nomeEvt;
    coletarValores(evt, r.valores);
    // The kind is set only when element name and namespace agree on the same table entry; entries
    // with an empty stem are passed over. Otherwise `tipo` stays unset.
    for (int i = 0; i < reinf::QuantidadeTiposEvento; ++i) {
        const auto t = static_cast<TTipoEvento>(i);
        const auto &d = reinf::dadosTipoEvento(t);
        if (nomeEvt == QLatin1String(d.elemento) && *d.namespaceStem && m.hasMatch() &&
            m.captured(1) == Base + QLatin1String(d.namespaceStem))
            r.tipo = t;
    }
    // Loaded before the remaining checks, so that `no()` also works on an event refused by one of
    // them.
    ex.leitura = std::make_unique<reinf::TDocumentoRetorno>();
    ex.leitura->carregar(QString::fromUtf8(xml));
    const reinf::TNoRetorno e = ex.no();
    r.perApur = e.elemento("ideEvento").texto("perApur");
    r.nrInsc = e.elemento("ideContri").texto("nrInsc");
    r.versao = m.captured(2);
    xmlSchemaPtr s = nullptr;
    if (r.tipo)
        s = schema(reinf::SchemaReinfToStr(reinf::dadosTipoEvento(*r.tipo).schema), r.versao);
    // Reached with null for an unknown kind, or for a known kind whose version has no usable
    // schema.
    if (!s) {
        r.ocorrencias.append(
            {QStringLiteral("MS0030"),
             QStringLiteral("O evento está em desconformidade com o esquema XSD. O namespace "
                            "%1 informado no documento XML não é um namespace reconhecido.")
                 .arg(ns),
             QStringLiteral("/Reinf")});
        return ex;
    }
    if (const QString erro = validar(s, doc.get()); !erro.isEmpty()) {
        r.ocorrencias.append(
            {QStringLiteral("MS0031"),
             QStringLiteral("O evento está em desconformidade com o esquema XSD: %1").arg(erro),
             QStringLiteral("/Reinf/") + nomeEvt});
        return ex;
    }
    if (const QString erro = verificarAssinatura(doc.get(), r.id); !erro.isEmpty()) {
        r.ocorrencias.append(
            {QStringLiteral("MS0016"),
             QStringLiteral("Assinatura digital do evento inválida: %1.").arg(erro),
             QStringLiteral("/Reinf/Signature")});
        return ex;
    }
    const QString contribuinte = raiz(r.nrInsc);
    // Only the first eight characters count: a certificate of "12345678000190" serves the
    // contributor "12345678" and its branches. No certificate is a refusal as well.
    if (cnpjCertificado.isEmpty() || cnpjCertificado.left(8) != contribuinte.left(8)) {
        r.ocorrencias.append(
            {QStringLiteral("MS0015"),
             QStringLiteral("O certificado digital utilizado não pertence ao contribuinte "
                            "nem a quem tenha procuração para representá-lo."),
             QStringLiteral("/Reinf/") + nomeEvt + QStringLiteral("/ideContri/nrInsc")});
    }
    return ex;
}

} // namespace receita_sim
