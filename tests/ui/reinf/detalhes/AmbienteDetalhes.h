#pragma once
// What the tests of the detail screen stand on: the demo month, a receita-sim of
// each test and the list screen (AmbienteMesDemo), and what only these tests
// use: the screen's progress reports, an empty month made with "Novo", link
// labels clicked, and "Sair" that keeps no pending change of the row.

#include "tests/ui/reinf/AmbienteMesDemo.h"

#include <QLabel>
#include <QStringList>
#include <vector>

namespace teste_detalhes {

using teste_reinf::certs;
using teste_reinf::fonte;
using teste_reinf::senhaCertificado;

// One progress report of the screen.
struct TPasso {
    QString texto;
    int atual, total;
};

class AmbienteDetalhes : public teste_reinf::AmbienteMesDemo {
protected:
    // An empty month of the demo company created with "Novo" on the list screen.
    double criarMesVazio();
    // Clicks a link label of a panel.
    void clicarLink(QLabel *l);

    void aoAbrir(reinf::ui::TF_ApuracaoReinfDetalhes &t) override;
    // "Sair"; a pending change of the row is not kept.
    void sair(reinf::ui::TF_ApuracaoReinfDetalhes &t) override;

    std::vector<TPasso> FPassos;
};

} // namespace teste_detalhes
