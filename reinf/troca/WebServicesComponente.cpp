// The exchange side of the component: its web services, Enviar and Consultar.

#include "reinf/troca/ComponenteReinf.h"

namespace reinf {

// Built on first use and then kept, so every call shares one EnvioLote and its state; it holds
// Configuracoes by reference.
TWebServices &TComponenteReinf::WebServices() {
    if (!FWebServices)
        FWebServices = std::make_unique<TWebServices>(Configuracoes);
    return *FWebServices;
}

TStatusReinf TComponenteReinf::Status() {
    return WebServices().Status();
}

namespace {

QStringList documentosAssinados(TEventos &eventos) {
    QStringList documentos;
    eventos.ReinfEventos.paraCada([&documentos](TReinfEvento &evento, int) {
        // An event with empty XML is skipped without an error: of three events with one empty, two
        // documents go on, in collection order.
        if (!evento.XML().isEmpty())
            documentos.append(evento.XML());
    });
    return documentos;
}

} // namespace

bool TComponenteReinf::Enviar() {
    return WebServices().Envia(documentosAssinados(Eventos()));
}

QString TComponenteReinf::PrepararEnvio() {
    return WebServices().EnvioLote.Preparar(documentosAssinados(Eventos()));
}

// Needs PrepararEnvio first: it sends the batch kept in EnvioLote and doesn't collect the events
// again, so later changes to them are not picked up.
bool TComponenteReinf::EnviarPreparado() {
    return WebServices().EnvioLote.EnviarPreparado();
}

bool TComponenteReinf::ReenviarLote(const QString &lote) {
    return WebServices().EnvioLote.Reenviar(lote);
}

bool TComponenteReinf::Consultar(const QString &protocolo) {
    return WebServices().ConsultaLote(protocolo);
}

} // namespace reinf
