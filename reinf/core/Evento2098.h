#pragma once
// R-2098, the reopening of the 2000-series period at the Receita.

namespace reinf {

class TEvento2098 {
public:
    explicit TEvento2098(double pIdApuracaoReinf) : FIdReinfApuracao(pIdApuracaoReinf) {}

    // DRAVO_FIS.PKG_REINF_APURACAO.GERAREVENTOR2098.
    void apurarEvento();
    // Sends every R-2098 of the assessment in "NE"; Status is the last result.
    void enviar();
    // Loads one R-2098 ("NE") into the transmitter's component.
    void carregarDados(double pIdEvento);

    double IdEvento() const { return FIdEvento; }
    double IdReinfApuracao() const { return FIdReinfApuracao; }
    // -1 before a send; then 0 accepted, 1 refused, 2 processing.
    int Status() const { return FStatus; }

private:
    double FIdEvento = 0;
    double FIdReinfApuracao;
    int FStatus = -1;
};

} // namespace reinf
