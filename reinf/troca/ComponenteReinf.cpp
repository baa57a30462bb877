/*
 * Ties the settings, the signer and the event container together: the container gets this object
 * as its owner, and signing and validation go through it.
 */
#include "reinf/troca/ComponenteReinf.h"

#include "reinf/seguranca/Cripto.h"
#include "reinf/seguranca/Validacao.h"

namespace reinf {

TComponenteReinf::TComponenteReinf()
    : FSSL(std::make_unique<TSSLReinf>(Configuracoes)), FEventos(std::make_unique<TEventos>(this)) {
    inicializarCripto();
}

TComponenteReinf::~TComponenteReinf() = default;

QString TComponenteReinf::assinarXml(const QString &documento, const QString &elementoEvento) {
    return FSSL->Assinar(documento, elementoEvento);
}

QString TComponenteReinf::validarXml(const QByteArray &documento, const QString &arquivoSchema) {
    // Qualified with the namespace because the member of the same name hides the free function.
    const TResultadoValidacao r = ::reinf::validarXml(documento, arquivoSchema);
    return r.valido ? QString() : r.mensagem;
}

void TComponenteReinf::AssinarEventos() {
    FEventos->GerarXMLs();
    if (Configuracoes.Geral.Salvar)
        FEventos->SaveToFiles();
}

} // namespace reinf
