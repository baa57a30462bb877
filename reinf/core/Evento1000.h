#pragma once
// R-1000, the contributor's information: derivation, loading into the component,
// the send pass and the validity the Receita accepted.

#include <QDate>
#include <QString>

namespace reinf {

// The software house that signs the R-1000 (per installation: REINF_SOFTHOUSE_CNPJ,
// _NOME, _CONTATO, _TELEFONE, _EMAIL override the values of this build).
struct TDadosSoftwareHouse {
    QString cnpj, razaoSocial, contato, telefone, email;
    static TDadosSoftwareHouse daInstalacao();
};

class TEvento1000 {
public:
    explicit TEvento1000(double pIdApuracaoReinf);

    // DRAVO_FIS.PKG_REINF_APURACAO.GERAREVENTOR1000.
    void apurarEvento();
    // Sends every R-1000 of the assessment still in "NE"; an immediate acceptance
    // records the authorised validity.
    void enviar();
    // Loads one R-1000 ("NE") into the transmitter's component.
    void carregarDados(double pIdEvento);
    // The validity the Receita holds now for this assessment (a null final date
    // stores null).
    void gravarValidadeAutorizada(const QDate &pInicial, const QDate &pFinal);
    // The same for the assessment of an accepted R-1000 event, from the validity it
    // asked for; used when the acceptance is learnt through a consultation.
    static void gravarValidadeAutorizadaDoEvento(double pIdEvento);

    double IdReinfApuracao() const { return FIdReinfApuracao; }

private:
    double FIdReinfApuracao;
};

} // namespace reinf
