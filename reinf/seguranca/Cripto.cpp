#include "reinf/seguranca/Cripto.h"

#include "reinf/eventos/Excecoes.h"
#include "reinf/seguranca/MensagensCripto.h"

#include <libxml/parser.h>
#include <openssl/provider.h>
#include <xmlsec/base64.h>
#include <xmlsec/crypto.h>
#include <xmlsec/errors.h>
#include <xmlsec/xmlsec.h>

#include <mutex>
#include <string>

namespace reinf {

namespace {

bool GLegado = false;
thread_local std::string GUltimoErroXmlSec;

void callbackErroXmlSec(const char *file, int line, const char *func, const char *errorObject,
                        const char *errorSubject, int reason, const char *msg) {
    (void)file;
    (void)line;
    (void)func;
    (void)errorObject;
    (void)errorSubject;
    // The first failure is the cause; later ones are the callers giving up. It is kept as
    // the user reads it (the library's reason and OpenSSL's chain error in Portuguese).
    if (GUltimoErroXmlSec.empty())
        GUltimoErroXmlSec = mensagemErroXmlSec(reason, msg).toStdString();
}

} // namespace

void inicializarCripto() {
    static std::once_flag once;
    std::call_once(once, [] {
        GLegado = OSSL_PROVIDER_load(nullptr, "legacy") != nullptr;
        if (!OSSL_PROVIDER_load(nullptr, "default"))
            throw EComponenteReinfException("Não foi possível iniciar o OpenSSL.");
        xmlInitParser();
        LIBXML_TEST_VERSION
        if (xmlSecInit() < 0)
            throw EComponenteReinfException("Não foi possível iniciar o xmlsec.");
        if (xmlSecCheckVersion() != 1)
            throw EComponenteReinfException("Versão do xmlsec incompatível com a compilação.");
        if (xmlSecCryptoAppInit(nullptr) < 0 || xmlSecCryptoInit() < 0)
            throw EComponenteReinfException("Não foi possível iniciar o xmlsec com o OpenSSL.");
        // One line for every base64 value (a zero line size is refused by xmlsec).
        xmlSecBase64SetDefaultLineSize(1 << 30);
        xmlSecErrorsSetCallback(callbackErroXmlSec);
    });
}

bool provedorLegadoCarregado() {
    inicializarCripto();
    return GLegado;
}

QString ultimoErroXmlSec() {
    return QString::fromStdString(GUltimoErroXmlSec);
}

void limparErroXmlSec() {
    GUltimoErroXmlSec.clear();
}

} // namespace reinf
