#pragma once
// "Apuração REINF": the list of a company's assessments, one row per company and
// month, newest first. New, alter and delete open the detail screen on the row of
// MainTable; every post of that row is written to the database at once.

#include "ui/framework/Formularios.h"

#include <QDateTime>
#include <QLabel>
#include <functional>

class QComboBox;

namespace reinf::ui {

class TF_ApuracaoReinf : public TF_EntryGrid5 {
    Q_OBJECT
public:
    explicit TF_ApuracaoReinf(QWidget *parent = nullptr);
    ~TF_ApuracaoReinf() override;

    QLabel *lblEmpresa;
    QComboBox *cmbEmpresa;
    TGrade *grdPrincipal;
    // The companies of the combo (matrices and associated branches).
    TQueryEditavel *qryEmpresa;
    // Defaults of a new assessment: the company's latest one, else fixed values.
    TQueryEditavel *qryDadosIniciais;

    void B_NovoClick() override;
    void B_AlteraClick() override;
    void B_ExcluiClick() override;
    void B_LocalizaClick() override;

    // The company chosen in the combo (0 when the list of companies is empty).
    double empresaAtual() const;
    // Chooses a company as the user does in the combo; false when it is not listed.
    bool escolherEmpresa(double codigoEmpresa);

    void retraduzir();

protected:
    void FormShow() override;

private:
    void MainTableNovoRegistro(TQueryEditavel &ds);
    void MainTableAntesDeGravar(TQueryEditavel &ds);
    void MainTableDepoisDeGravar(TQueryEditavel &ds);
    void MainTableDepoisDeAbrir(TQueryEditavel &ds);
    void preencherEmpresas();
    void abrirDetalhes(const std::function<void(TF_DetailGrid5 &)> &operacao);
    bool FPreenchendoEmpresas = false;
};

// The screen's one instance while it exists (the detail screen binds to its
// MainTable), null otherwise.
extern TF_ApuracaoReinf *F_ApuracaoReinf;

// Whether the server's and the local clock are close enough to open the screen:
// at most three hours apart (exactly three hours passes).
bool relogiosCompativeis(const QDateTime &servidor, const QDateTime &local);

// What the export "Ex_F_ApuracaoReinf" does: creates the list screen, reads the
// server's and the local clock, and then, modal, refuses a server clock more
// than three hours off with a warning, else shows the screen and waits; not
// modal, shows the screen without comparing and returns (the screen frees
// itself when closed). Returns whether the screen was shown.
bool executarApuracaoReinf(bool modal);

// The local clock read by executarApuracaoReinf; tests replace it to stand the
// local computer at a chosen distance from the server (null: the real clock).
extern std::function<QDateTime()> relogioLocal;

} // namespace reinf::ui
