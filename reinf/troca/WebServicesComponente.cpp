// The exchange side of the component: its web services, Enviar and Consultar.

#include "reinf/troca/ComponenteReinf.h"

namespace reinf {

TWebServices &TComponenteReinf::WebServices() {
    if (!FWebServices)
        FWebServices = std::make_unique<TWebServices>(Configuracoes);
    return *FWebServices;
}

TStatusReinf TComponenteReinf::Status() {
    return WebServices().Status();
}

bool TComponenteReinf::Enviar() {
    QStringList documentos;
    Eventos().ReinfEventos.paraCada([&documentos](TReinfEvento &evento, int) {
        if (!evento.XML().isEmpty())
            documentos.append(evento.XML());
    });
    return WebServices().Envia(documentos);
}

bool TComponenteReinf::Consultar(const QString &protocolo) {
    return WebServices().ConsultaLote(protocolo);
}

} // namespace reinf
