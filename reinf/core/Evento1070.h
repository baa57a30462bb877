#pragma once
// R-1070, the administrative and judicial processes of the contributor.

namespace reinf {

class TEvento1070 {
public:
    explicit TEvento1070(double pIdApuracaoReinf);

    // DRAVO_FIS.PKG_REINF_APURACAO.APURARPROCESSOSJUDICIAIS.
    void apurarEvento();
    // Sends every R-1070 of the assessment still in "NE".
    void enviar();
    // Loads one R-1070 ("NE") into the transmitter's component.
    void carregarDados(double pIdEvento);

    double IdReinfApuracao() const { return FIdReinfApuracao; }

private:
    double FIdReinfApuracao;
};

} // namespace reinf
