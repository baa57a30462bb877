#include "reinf/troca/ComponenteReinf.h"

#include "reinf/seguranca/Cripto.h"

namespace reinf {

TComponenteReinf::TComponenteReinf()
    : FSSL(std::make_unique<TSSLReinf>(Configuracoes)), FEventos(std::make_unique<TEventos>(this)) {
    inicializarCripto();
}

TComponenteReinf::~TComponenteReinf() = default;

void TComponenteReinf::AssinarEventos() {
    FEventos->GerarXMLs();
    if (Configuracoes.Geral.Salvar)
        FEventos->SaveToFiles();
}

} // namespace reinf
