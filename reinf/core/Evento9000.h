#pragma once
// R-9000, the exclusion of an event the Receita holds, and the release of the
// excluded event's data once the exclusion is accepted.

#include <QString>

namespace reinf {

class TEvento9000 {
public:
    explicit TEvento9000(double pIdApuracaoReinf) : FIdReinfApuracao(pIdApuracaoReinf) {}

    // DRAVO_FIS.PKG_REINF_APURACAO.GERAREVENTOEXCLUSAO for every authorised event of
    // the kind ("R2010") in the assessment.
    void apurarEvento(const QString &pTipoEvento);
    // Sends every R-9000 of the assessment in "NE". A failure of one row is written
    // on that row and the pass goes on; a refused exclusion keeps its row with the
    // Receita's answer. Accepted exclusions release the excluded data.
    void enviar();
    // Loads one R-9000 ("NE") into the transmitter's component.
    void carregarDados(double vIdEvento);

    // Releases the data of the event that an accepted R-9000 excludes (nothing for
    // kinds without data of their own). Releasing twice changes nothing.
    static void liberarExcluido(double pIdExclusao);

    double IdEvento() const { return FIdEvento; }
    double IdReinfApuracao() const { return FIdReinfApuracao; }
    int Status() const { return FStatus; }
    // The failures of the last pass, one line each ("" when none).
    const QString &Erros() const { return FErros; }

private:
    double FIdEvento = 0;
    double FIdReinfApuracao;
    int FStatus = -1;
    QString FErros;
};

} // namespace reinf
