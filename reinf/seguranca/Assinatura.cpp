/*
 * Signs one event of an XML document and verifies such signatures, with xmlsec on top of OpenSSL.
 * Signing parses the document, builds a Signature template under the root, lends the context the
 * certificate's xmlsec key and tidies the result before it is serialised. Verification takes its
 * trust either from one certificate file or from a per-thread keys manager, whose set of
 * remembered keys spares rebuilding a signer's chain. TSSLReinf sits above this: it loads the
 * configured certificate on demand and reports a signing failure with a token as a token error.
 */
#include "reinf/seguranca/Assinatura.h"

#include "reinf/eventos/Excecoes.h"
#include "reinf/seguranca/Cripto.h"
#include "reinf/seguranca/XmlDoc.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <xmlsec/crypto.h>
#include <xmlsec/keysmngr.h>
#include <xmlsec/openssl/evp.h>
#include <xmlsec/openssl/x509.h>
#include <xmlsec/templates.h>
#include <xmlsec/xmldsig.h>
#include <xmlsec/xmlsec.h>
#include <xmlsec/xmltree.h>

#include <map>
#include <memory>

namespace reinf {

namespace {

struct LiberaChave {
    void operator()(xmlSecKey *k) const { xmlSecKeyDestroy(k); }
};
struct LiberaDados {
    void operator()(xmlSecKeyData *d) const { xmlSecKeyDataDestroy(d); }
};
struct LiberaContexto {
    void operator()(xmlSecDSigCtx *c) const { xmlSecDSigCtxDestroy(c); }
};
struct LiberaGerente {
    void operator()(xmlSecKeysMngr *m) const { xmlSecKeysMngrDestroy(m); }
};
using Chave = std::unique_ptr<xmlSecKey, LiberaChave>;
using Contexto = std::unique_ptr<xmlSecDSigCtx, LiberaContexto>;

QString erroXmlSec(const char *o_que) {
    const QString e = ultimoErroXmlSec();
    return e.isEmpty() ? QString::fromUtf8(o_que)
                       : QString::fromUtf8(o_que) + QStringLiteral(": ") + e;
}

// The xmlsec key of the certificate: its private key and only the signer's own
// certificate (written into X509Data).
Chave chaveXmlSec(const TCertificadoA1 &c) {
    // Adopting takes over one reference to the key, so an extra one is made first and the
    // certificate object keeps its own. When adoption fails the extra one is still ours and is
    // given back.
    EVP_PKEY_up_ref(c.chave());
    std::unique_ptr<xmlSecKeyData, LiberaDados> valor(xmlSecOpenSSLEvpKeyAdopt(c.chave()));
    if (!valor) {
        EVP_PKEY_free(c.chave());
        throw EComponenteReinfException(erroXmlSec("Chave do certificado não suportada"));
    }
    Chave chave(xmlSecKeyCreate());
    if (!chave || xmlSecKeySetValue(chave.get(), valor.get()) < 0)
        throw EComponenteReinfException(erroXmlSec("Falha ao preparar a chave de assinatura"));
    // Once the value is set, the key owns it. Releasing earlier would leak it on failure, and not
    // releasing would free it twice.
    valor.release();
    xmlSecKeyDataPtr x509 = xmlSecKeyEnsureData(chave.get(), xmlSecOpenSSLKeyDataX509Id);
    // Each adopt call below takes ownership of the certificate it receives, hence two copies: k1
    // is the certificate that belongs to the key, k2 goes in the list of certificates. After the
    // first call succeeds, a failure may free k2 but no longer k1.
    X509 *k1 = X509_dup(c.certificado());
    X509 *k2 = X509_dup(c.certificado());
    if (!x509 || xmlSecOpenSSLKeyDataX509AdoptKeyCert(x509, k1) < 0) {
        X509_free(k1);
        X509_free(k2);
        throw EComponenteReinfException(
            erroXmlSec("Falha ao preparar o certificado de assinatura"));
    }
    if (xmlSecOpenSSLKeyDataX509AdoptCert(x509, k2) < 0) {
        X509_free(k2);
        throw EComponenteReinfException(
            erroXmlSec("Falha ao preparar o certificado de assinatura"));
    }
    return chave;
}

// The whitespace-only text nodes that the template functions add.
void removerEspacos(xmlNodePtr no) {
    for (xmlNodePtr f = no->children; f;) {
        // Taken first, because the node may be freed below and its link with it.
        xmlNodePtr proximo = f->next;
        if (f->type == XML_TEXT_NODE && xmlIsBlankNode(f)) {
            xmlUnlinkNode(f);
            xmlFreeNode(f);
        } else if (f->type == XML_ELEMENT_NODE) {
            removerEspacos(f);
        }
        f = proximo;
    }
}

// The line breaks xmlsec puts around base64 values outside SignedInfo (which is
// signed and so left as it is).
void aparar(xmlNodePtr no) {
    for (xmlNodePtr f = no->children; f; f = f->next) {
        if (f->type != XML_ELEMENT_NODE || xmlStrEqual(f->name, BAD_CAST "SignedInfo"))
            continue;
        if (xmlStrEqual(f->name, BAD_CAST "SignatureValue") ||
            xmlStrEqual(f->name, BAD_CAST "X509Certificate")) {
            xmlChar *texto = xmlNodeGetContent(f);
            // Trims the two ends of the value; line breaks inside the base64 stay.
            const QByteArray aparado = QByteArray(reinterpret_cast<const char *>(texto)).trimmed();
            xmlFree(texto);
            // libxml2 reads this argument as XML content, entities included. Base64 has no
            // ampersand or angle bracket, so it needs no escaping.
            xmlNodeSetContent(f, BAD_CAST aparado.constData());
        } else {
            aparar(f);
        }
    }
}

// The namespace counts as well as the name: an element called Signature from another vocabulary is
// neither removed when signing nor counted when verifying.
bool ehAssinatura(xmlNodePtr n) {
    return n->type == XML_ELEMENT_NODE && xmlStrEqual(n->name, xmlSecNodeSignature) && n->ns &&
           xmlStrEqual(n->ns->href, xmlSecDSigNs);
}

// Every certificate of a PEM file (a bundle holds many) trusted by the keys manager; the
// number of certificates taken.
int carregarAutoridades(xmlSecKeysMngr *gerente, const QByteArray &arquivo) {
    xmlSecKeyDataStorePtr loja = xmlSecKeysMngrGetDataStore(gerente, xmlSecOpenSSLX509StoreId);
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_file(arquivo.constData(), "r"),
                                                  &BIO_free);
    if (!loja || !bio)
        return 0;
    int n = 0;
    // Each call reads the next certificate of the bundle, and null ends the loop. The store owns a
    // certificate once it is adopted; if one is refused, it is freed here and zero is returned,
    // which the caller treats as an unreadable file.
    while (X509 *c = PEM_read_bio_X509_AUX(bio.get(), nullptr, nullptr, nullptr)) {
        if (xmlSecOpenSSLX509StoreAdoptCert(loja, c, xmlSecKeyDataTypeTrusted) < 0) {
            X509_free(c);
            return 0;
        }
        ++n;
    }
    ERR_clear_error(); // the end of the file reads as an error
    return n;
}

// The keys manager and the certificates verified against it.
struct Autoridades {
    std::unique_ptr<xmlSecKeysMngr, LiberaGerente> gerente;
    TChavesVerificadas verificadas;
};

// A keys manager trusting the authorities of one file. Building one loads the
// system's default store as well, which costs far more than a verification, and
// every answer and receipt lookup of a send is verified: so each thread keeps the
// managers it built, keyed by the file's path and contents (a rewritten file gets
// a manager of its own). Nothing is added to a manager after it is built.
Autoridades &gerenteDasAutoridades(const QString &arquivoConfianca) {
    using Gerente = std::unique_ptr<xmlSecKeysMngr, LiberaGerente>;
    thread_local std::map<std::pair<QString, QByteArray>, Autoridades> gerentes;

    QFile f(arquivoConfianca);
    if (!f.open(QIODevice::ReadOnly))
        throw EComponenteReinfException(
            QStringLiteral("Não foi possível ler a autoridade certificadora %1.")
                .arg(arquivoConfianca));
    // The file is read and hashed on each call, so a replaced authority file takes effect at the
    // next verification without a restart.
    const QByteArray resumo = QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
    const auto chave = std::make_pair(arquivoConfianca, resumo);
    if (auto it = gerentes.find(chave); it != gerentes.end())
        return it->second;

    // The manager stays in a local until its authorities are loaded, so a failure here destroys it
    // and leaves the map as it was.
    Gerente gerente(xmlSecKeysMngrCreate());
    if (!gerente || xmlSecCryptoAppDefaultKeysMngrInit(gerente.get()) < 0)
        throw EComponenteReinfException(erroXmlSec("Falha ao preparar a verificação"));
    if (carregarAutoridades(gerente.get(), QFile::encodeName(arquivoConfianca)) == 0)
        throw EComponenteReinfException(
            QStringLiteral("Não foi possível ler a autoridade certificadora %1.")
                .arg(arquivoConfianca));
    // Managers of earlier contents of the same file are of no more use.
    for (auto it = gerentes.begin(); it != gerentes.end();)
        it = it->first.first == arquivoConfianca ? gerentes.erase(it) : std::next(it);
    // The entries erased above took their remembered keys with them, so a signer accepted under
    // the former authorities has its chain verified again. The reference returned holds until a
    // later call on this thread finds the same file with other contents.
    Autoridades &a = gerentes[chave];
    a.gerente = std::move(gerente);
    return a;
}

} // namespace

// Called from the destructor of TCertificadoA1, which lives in a source file that does not include
// xmlsec.
void liberarChaveAssinatura(_xmlSecKey *chave) {
    if (chave)
        xmlSecKeyDestroy(chave);
}

// Builds the xmlsec key at the first signature and keeps it for the next ones. The certificate
// object owns it, so callers must neither free it nor use it after that object is gone.
_xmlSecKey *TCertificadoA1::chaveAssinatura() const {
    if (!FChaveAssinatura)
        FChaveAssinatura = chaveXmlSec(*this).release();
    return FChaveAssinatura;
}

QByteArray assinarXml(const QByteArray &xml, const QString &elementoEvento,
                      const TCertificadoA1 &certificado) {
    inicializarCripto();
    limparErroXmlSec();
    TXmlDoc doc = TXmlDoc::ler(xml);
    xmlNodePtr raiz = xmlDocGetRootElement(doc.get());
    // A signature already there is replaced by the new one.
    for (xmlNodePtr n = raiz->children; n;) {
        xmlNodePtr proximo = n->next;
        if (ehAssinatura(n)) {
            xmlUnlinkNode(n);
            xmlFreeNode(n);
        }
        n = proximo;
    }
    const QByteArray nome = elementoEvento.toUtf8();
    xmlNodePtr evento = elementoFilho(raiz, nome.constData());
    if (!evento)
        throw EComponenteReinfException(
            QStringLiteral("O documento não contém o evento %1 a assinar.").arg(elementoEvento));
    xmlChar *id = xmlGetProp(evento, BAD_CAST "id");
    if (!id)
        throw EComponenteReinfException(
            QStringLiteral("O evento %1 não tem o atributo id.").arg(elementoEvento));
    const QByteArray uri = QByteArray("#") + reinterpret_cast<const char *>(id);
    xmlFree(id);
    // xmlsec finds the target of "#..." through the document's table of IDs, and libxml2 does not
    // enter a plain id attribute there without a DTD. Without this step the reference would not
    // resolve.
    registrarIds(doc.get());

    xmlNodePtr assinatura = xmlSecTmplSignatureCreate(doc.get(), xmlSecTransformInclC14NId,
                                                      xmlSecTransformRsaSha256Id, nullptr);
    if (!assinatura)
        throw EComponenteReinfException(erroXmlSec("Falha ao criar a assinatura"));
    // From here the document owns the signature node, so the exceptions below need no cleanup of
    // their own.
    xmlAddChild(raiz, assinatura);
    // The transforms run in the order they are added: the enveloped one drops the Signature from
    // the data, then canonicalisation gives the bytes that SHA-256 digests.
    xmlNodePtr referencia = xmlSecTmplSignatureAddReference(
        assinatura, xmlSecTransformSha256Id, nullptr, BAD_CAST uri.constData(), nullptr);
    if (!referencia || !xmlSecTmplReferenceAddTransform(referencia, xmlSecTransformEnvelopedId) ||
        !xmlSecTmplReferenceAddTransform(referencia, xmlSecTransformInclC14NId))
        throw EComponenteReinfException(erroXmlSec("Falha ao criar a referência da assinatura"));
    xmlNodePtr keyInfo = xmlSecTmplSignatureEnsureKeyInfo(assinatura, nullptr);
    xmlNodePtr x509 = keyInfo ? xmlSecTmplKeyInfoAddX509Data(keyInfo) : nullptr;
    // Adds an empty certificate element, which xmlsec fills while signing with the certificate
    // attached to the key.
    if (!x509 || !xmlSecTmplX509DataAddCertificate(x509))
        throw EComponenteReinfException(erroXmlSec("Falha ao criar o KeyInfo da assinatura"));
    // This must happen before signing: the blank nodes inside SignedInfo are part of what is
    // signed, and removing them afterwards would invalidate the signature.
    removerEspacos(assinatura);

    Contexto ctx(xmlSecDSigCtxCreate(nullptr));
    if (!ctx)
        throw EComponenteReinfException(erroXmlSec("Falha ao criar o contexto de assinatura"));
    // The certificate's key, lent to the context (taken back before it is freed).
    ctx->signKey = certificado.chaveAssinatura();
    const int assinou = xmlSecDSigCtxSign(ctx.get(), assinatura);
    // Destroying the context also destroys its signKey, which belongs to the certificate. It is
    // cleared before the result is tested so that the exception path is covered too.
    ctx->signKey = nullptr;
    if (assinou < 0)
        throw EComponenteReinfException(erroXmlSec("Falha ao assinar o evento"));
    // Takes away blank nodes added while the template was filled in; aparar then deals with line
    // breaks inside the values, which are not blank nodes.
    removerEspacos(assinatura);
    aparar(assinatura);
    return doc.serializar();
}

TResultadoVerificacao verificarAssinatura(const QByteArray &xml, const QString &arquivoConfianca,
                                          TConfiancaVerificacao modo) {
    inicializarCripto();
    limparErroXmlSec();
    if (!QFileInfo::exists(arquivoConfianca))
        throw EComponenteReinfException(
            QStringLiteral("Arquivo de certificado não encontrado: %1").arg(arquivoConfianca));
    TXmlDoc doc = TXmlDoc::ler(xml);
    xmlNodePtr raiz = xmlDocGetRootElement(doc.get());
    TResultadoVerificacao r;

    xmlNodePtr evento = nullptr, assinatura = nullptr;
    int assinaturas = 0;
    // Looks at the direct children of the root: the first element that is not a signature is taken
    // as the event, wherever the signature stands.
    for (xmlNodePtr n = raiz->children; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE)
            continue;
        if (ehAssinatura(n)) {
            assinatura = n;
            ++assinaturas;
        } else if (!evento) {
            evento = n;
        }
    }
    if (!assinatura) {
        r.mensagem = QStringLiteral("O documento não tem assinatura.");
        return r;
    }
    if (assinaturas > 1 || !evento) {
        r.mensagem = QStringLiteral("O documento deve ter um evento e uma única assinatura.");
        return r;
    }
    registrarIds(doc.get());

    Contexto ctx;
    const QByteArray arquivo = QFile::encodeName(arquivoConfianca);
    TChavesVerificadas *verificadas = nullptr;
    if (modo == cvAutoridade) {
        Autoridades &a = gerenteDasAutoridades(arquivoConfianca);
        ctx.reset(xmlSecDSigCtxCreate(a.gerente.get()));
        verificadas = &a.verificadas;
    } else {
        // With no keys manager, the key loaded from the file is the one that must have made the
        // signature; the certificate inside the document has no say. The context owns this key and
        // frees it, unlike the lent key used when signing.
        ctx.reset(xmlSecDSigCtxCreate(nullptr));
        if (ctx)
            ctx->signKey = xmlSecCryptoAppKeyLoad(arquivo.constData(), xmlSecKeyDataFormatCertPem,
                                                  nullptr, nullptr, nullptr);
        if (ctx && !ctx->signKey)
            throw EComponenteReinfException(
                QStringLiteral("Não foi possível ler o certificado %1.").arg(arquivoConfianca));
    }
    if (!ctx)
        throw EComponenteReinfException(erroXmlSec("Falha ao preparar a verificação"));
    // Restricts references to this document, so a URI naming a file or a network address is
    // refused instead of being fetched.
    ctx->enabledReferenceUris = xmlSecTransformUriTypeSameDocument;

    const int verificou = verificadas ? verificadas->verificar(ctx.get(), assinatura)
                                      : xmlSecDSigCtxVerify(ctx.get(), assinatura);
    // A negative result means that the signature could not be processed. A wrong digest or
    // signature value still returns zero and shows in the context's status, tested further down.
    if (verificou < 0) {
        r.mensagem = erroXmlSec("Assinatura inválida");
        return r;
    }
    // With more or fewer references, comparing one URI with the event's id would not tell what the
    // signature covers.
    if (xmlSecPtrListGetSize(&ctx->signedInfoReferences) != 1) {
        r.mensagem = QStringLiteral("A assinatura deve ter exatamente uma referência.");
        return r;
    }
    auto *ref =
        static_cast<xmlSecDSigReferenceCtxPtr>(xmlSecPtrListGetItem(&ctx->signedInfoReferences, 0));
    xmlChar *id = xmlGetProp(evento, BAD_CAST "id");
    const QString idEvento = id ? QString::fromUtf8(reinterpret_cast<const char *>(id)) : QString();
    xmlFree(id);
    r.idReferenciado =
        ref && ref->uri ? QString::fromUtf8(reinterpret_cast<const char *>(ref->uri)) : QString();
    // A correct signature over some other element must not pass for one over the event. With id
    // "ID1" the URI has to be exactly "#ID1"; an empty URI or an event without an id fails here.
    if (idEvento.isEmpty() || r.idReferenciado != QLatin1Char('#') + idEvento) {
        r.mensagem = QStringLiteral("A assinatura não se refere ao evento do documento.");
        return r;
    }
    if (ctx->status != xmlSecDSigStatusSucceeded) {
        r.mensagem = erroXmlSec(
            "Assinatura inválida: o conteúdo assinado foi alterado ou a chave não confere");
        return r;
    }
    r.valida = true;
    return r;
}

TChavesVerificadas::~TChavesVerificadas() {
    esquecer();
}

void TChavesVerificadas::esquecer() {
    // Each entry holds one reference to its key and one to its certificate, given back here before
    // the map is emptied.
    for (auto &[keyInfo, l] : FChaves) {
        EVP_PKEY_free(l.chave);
        X509_free(l.certificado);
    }
    FChaves.clear();
}

namespace {

// The exact bytes of a node and what it holds.
QByteArray serializarNo(xmlNodePtr no) {
    std::unique_ptr<xmlBuffer, decltype(&xmlBufferFree)> b(xmlBufferCreate(), &xmlBufferFree);
    if (!b || xmlNodeDump(b.get(), no->doc, no, 0, 0) < 0)
        return {};
    return QByteArray(reinterpret_cast<const char *>(xmlBufferContent(b.get())),
                      xmlBufferLength(b.get()));
}

// OpenSSL's comparison gives a negative number for a past time, a positive one for a future time
// and zero on error. Both tests are strict, so a missing certificate or an unreadable date counts
// as out of validity.
bool vigente(const X509 *c) {
    return c && X509_cmp_current_time(X509_get0_notBefore(c)) < 0 &&
           X509_cmp_current_time(X509_get0_notAfter(c)) > 0;
}

// An xmlsec key holding only `pkey` (one more reference to it, not a copy: copying a
// key with its certificates costs what the verification it saves does).
xmlSecKeyPtr chaveDe(EVP_PKEY *pkey) {
    // As in chaveXmlSec, the extra reference is the one adopted. A null result is not fatal:
    // verificar then leaves the key to the keys manager.
    EVP_PKEY_up_ref(pkey);
    std::unique_ptr<xmlSecKeyData, LiberaDados> valor(xmlSecOpenSSLEvpKeyAdopt(pkey));
    if (!valor) {
        EVP_PKEY_free(pkey);
        return nullptr;
    }
    Chave chave(xmlSecKeyCreate());
    if (!chave || xmlSecKeySetValue(chave.get(), valor.get()) < 0)
        return nullptr;
    valor.release();
    return chave.release();
}

} // namespace

int TChavesVerificadas::verificar(xmlSecDSigCtx *ctx, xmlNodePtr assinatura) {
    // Enough for the certificates of an office's companies; beyond it all are forgotten.
    constexpr std::size_t Limite = 4096;
    // A context that already has its own key leaves this null, and the call becomes a plain
    // verification that neither reads nor fills the set.
    xmlNodePtr keyInfo =
        ctx->signKey ? nullptr : xmlSecFindChild(assinatura, xmlSecNodeKeyInfo, xmlSecDSigNs);
    // The hash covers the serialised KeyInfo, so one that differs in a single byte, even in
    // whitespace, is a different entry and goes through the full chain verification.
    const QByteArray chave =
        keyInfo ? QCryptographicHash::hash(serializarNo(keyInfo), QCryptographicHash::Sha256)
                : QByteArray();
    bool lembrada = false;
    if (!chave.isEmpty()) {
        if (auto it = FChaves.find(chave); it != FChaves.end()) {
            if (vigente(it->second.certificado)) {
                // With signKey set, xmlsec does not ask the manager for a key, which is what skips
                // the chain. The context frees this xmlsec key; the entry keeps its own reference
                // to the underlying one.
                ctx->signKey = chaveDe(it->second.chave);
                lembrada = ctx->signKey != nullptr;
            } else {
                // An expired certificate loses its entry and signKey stays null, so the manager
                // judges the certificate afresh.
                EVP_PKEY_free(it->second.chave);
                X509_free(it->second.certificado);
                FChaves.erase(it);
            }
        }
    }
    const int rc = xmlSecDSigCtxVerify(ctx, assinatura);
    // A key is remembered after a complete success by way of the manager. The return code alone is
    // not enough, since zero also comes with a signature that does not match.
    if (lembrada || chave.isEmpty() || rc != 0 || ctx->status != xmlSecDSigStatusSucceeded ||
        !ctx->signKey)
        return rc;
    // The key the manager gave from the certificate it verified.
    xmlSecKeyDataPtr x509 = xmlSecKeyGetData(ctx->signKey, xmlSecOpenSSLKeyDataX509Id);
    X509 *certificado = x509 ? xmlSecOpenSSLKeyDataX509GetKeyCert(x509) : nullptr;
    xmlSecKeyDataPtr valor = xmlSecKeyGetValue(ctx->signKey);
    EVP_PKEY *pkey = valor ? xmlSecOpenSSLEvpKeyDataGetEvp(valor) : nullptr;
    if (!pkey || !vigente(certificado))
        return rc;
    // Emptying the set cannot invalidate pkey or certificado: they are held by the context's key,
    // not by an entry.
    if (FChaves.size() >= Limite)
        esquecer();
    // The references are taken when the entry is really inserted. If the entry already exists,
    // because its key could not be rebuilt above, taking them would leak.
    if (FChaves.try_emplace(chave, Lembrada{pkey, certificado}).second) {
        EVP_PKEY_up_ref(pkey);
        X509_up_ref(certificado);
    }
    return rc;
}

// Keeps a reference to the configuration, not a copy: later changes are seen, and the
// configuration must outlive this object.
TSSLReinf::TSSLReinf(const TConfiguracoesReinf &configuracoes) : FConfiguracoes(configuracoes) {}

TSSLReinf::~TSSLReinf() = default;

void TSSLReinf::CarregarCertificado() {
    const auto &c = FConfiguracoes.Certificados;
    // The old certificate goes first, so a failed load leaves none behind and the next use tries
    // again. With a token it also lets go of the old session before another is opened.
    FCertificado.reset();
    if (c.ehA3()) {
        FCertificado = TCertificadoA1::doToken(c.A3, c.senha(), c.VerificarValidade);
        FArquivoCarregado.clear();
        return;
    }
    FCertificado = TCertificadoA1::carregar(c.ArquivoPFX, c.senha(), c.VerificarValidade);
    FArquivoCarregado = c.ArquivoPFX;
}

void TSSLReinf::DescarregarCertificado() {
    FCertificado.reset();
    FArquivoCarregado.clear();
}

// Loads again when nothing is loaded, when the configuration switched between file and token, or
// when the file's path differs from the loaded one. The path is compared, not the contents. The
// reference returned is valid until the next load or unload.
const TCertificadoA1 &TSSLReinf::certificado() {
    const auto &c = FConfiguracoes.Certificados;
    if (!FCertificado || FCertificado->doToken() != c.ehA3() ||
        (!c.ehA3() && FArquivoCarregado != c.ArquivoPFX))
        CarregarCertificado();
    return *FCertificado;
}

QString TSSLReinf::Assinar(const QString &xml, const QString &elementoEvento) {
    // Outside the try block, so that errors in loading the certificate keep their own type and
    // message.
    const TCertificadoA1 &c = certificado();
    try {
        return QString::fromUtf8(assinarXml(xml.toUtf8(), elementoEvento, c));
    } catch (const EComponenteReinfException &e) {
        // A token's signature fails when the token left its slot (or its session ended).
        if (!c.doToken())
            throw;
        throw ETokenAusenteException(
            QStringLiteral("Não foi possível assinar com o token %1: confira se ele continua "
                           "conectado e tente de novo. (%2)")
                .arg(descricaoToken(FConfiguracoes.Certificados.A3), QString::fromUtf8(e.what())));
    }
}

} // namespace reinf
