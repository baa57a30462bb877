/*
 * Walks the body of an exclusion event for both the XML writer and the INI reader, and generates
 * its document.
 */
#include "reinf/eventos/EventoExclusao.h"

#include "reinf/eventos/Blocos.h"

namespace reinf {

using namespace blocos;

namespace {

template <typename V> void corpo(V &v, TevtExclusao &e) {
    ideEventoA(v, e.IdeEvento);
    ideContri(v, e.ideContri);
    v.grupo("infoExclusao", [&] {
        v.texto("tpEvento", e.infoExclusao.tpEvento, 6, 6, req);
        v.texto("nrRecEvt", e.infoExclusao.nrRecEvt, 1, 52, req);
        v.texto("perApur", e.infoExclusao.perApu, 7, 10, req);
    });
}

} // namespace

bool TevtExclusao::GerarXML() {
    try {
        gerarDocumento();
    } catch (const std::exception &e) {
        throw EComponenteReinfException(QStringLiteral("ID: ") + Id + QLatin1Char('\n') +
                                        QLatin1Char(' ') + QString::fromUtf8(e.what()));
    }
    // Outside the try, so an error raised by setXML goes up without the ID prefix. XML() is read
    // again because the setter may have replaced the text.
    const QString texto = XML();
    setXML(texto);
    return !XML().isEmpty();
}

REINF_CORPO_EVENTO(TevtExclusao)

} // namespace reinf
