#pragma once
// How the Reinf screens open one another. Each call is defined beside the screen it
// opens, so that a screen includes only this header to reach another.

#include "reinf/core/GenericReinf.h"

class QWidget;

namespace reinf::ui {

class TF_DetailGrid5;

// The list screen "Apuração REINF" (F_ApuracaoReinf.cpp): modal or not, as the
// export asks; the clock check is the export's.
QWidget *criarApuracaoReinf(QWidget *parent);

// The detail screen of an assessment, owned by `parent` (F_ApuracaoReinfDetalhes.cpp).
// The list screen opens it with NovoRegistro / AlteraRegistro / ExcluiRegistro.
TF_DetailGrid5 *criarApuracaoReinfDetalhes(QWidget *parent);

// The returns viewer "Mensagens de Retorno" of one event kind of an assessment,
// modal (F_ReinfRetorno.cpp).
void mostrarReinfRetorno(QWidget *parent, EnumTipoEvento pTipo, double pIdApuracao);

// The protocol report of an assessment in the report preview (RptProtocolos.cpp).
void mostrarProtocolos(QWidget *parent, double pIdApuracao);

} // namespace reinf::ui

namespace reinf::ui {

// The Receita's totals of the accepted closings (R-9011 / R-9015) beside the ERP's
// own sums of the same month, each difference marked (PainelTotais.cpp). The
// closing tab holds one and refreshes it with the closing tab.
QWidget *criarPainelTotaisReceita(QWidget *parent);
void atualizarPainelTotaisReceita(QWidget *painel, double pIdApuracao);

} // namespace reinf::ui
