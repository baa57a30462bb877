#pragma once
// R-9000: exclusion of an event already at the Receita.

#include "reinf/eventos/ReinfEvento.h"

namespace reinf {

struct TinfoExclusao {
    QString tpEvento; // the excluded kind, "R-2010"
    QString nrRecEvt; // its receipt
    QString perApu;   // YYYY-MM, written as perApur
};

class TevtExclusao : public TReinfEvento {
public:
    explicit TevtExclusao(TDonoEventos *c) : TReinfEvento(c, TTipoEvento::teR9000) {}
    TIdeEvento IdeEvento;
    TinfoExclusao infoExclusao;

    // Writes the document and hands it to the XML setter at once, so that it is
    // signed and validated during generation; errors keep their own message.
    bool GerarXML() override;
    REINF_DECLARA_CORPO
};

} // namespace reinf
