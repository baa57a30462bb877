#pragma once
// The "Dados do Contribuinte" tab of the detail screen: the contributor data the
// R-1000 declares (classification, the four indicators, the validity and the
// contact), who changed them last, and "Alterar dados na Receita" while they
// differ from what the Receita holds.

#include "ui/reinf/DetalhesComum.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QPointer>
#include <QWidget>
#include <optional>

class QFrame;
class QGroupBox;
class QPushButton;

class QTabWidget;

namespace reinf::ui {

class TF_ApuracaoReinfDetalhes;

class TDetalhesContribuinte : public QWidget {
    Q_DECLARE_TR_FUNCTIONS(reinf::ui::TF_ApuracaoReinfDetalhes)
public:
    // Takes its place in `pAbas` before it lays out its controls.
    TDetalhesContribuinte(TF_ApuracaoReinfDetalhes &pTela, QTabWidget *pAbas);

    // controls (objectName = the member's name)
    QFrame *pnlContribuinte;
    TDBLookupComboBox *cmbAmbiente, *cmbClassificacao, *cmbObrigaECD, *cmbDesoneraFolha,
        *cmbAcordoMulta, *cmbSituacaoPJ;
    TQueryEditavel *qryAmbiente, *qryClassificacao, *qryObrigaECD, *qryDesoneraFolha,
        *qryAcordoMulta, *qrySituacaoPJ;
    QGroupBox *grpValidade, *grpContato, *grpUltimaAlteracao;
    TDBDateEdit *edtValidadeInicial, *edtValidadeFinal;
    TDBEdit *edtContatoNome, *edtContatoCpf, *edtContatoTelFixo, *edtContatoTelCelular,
        *edtContatoEmail, *edtUsuarioAlteracao;
    TDBDateEdit *edtDataAlteracao;
    QPushButton *btnAlterarContribuinte;

    void ligarCampos(TQueryEditavel *ds);
    // The fixed lists of the lookups (in the screens' language) and the
    // classifications of the database.
    void abrirListasConstantes();
    // Which data may be edited in the month's situation; reads the authorised R-1000.
    void atualizarRegra();
    // "Alterar dados na Receita" is shown while the data differ from the
    // authorised R-1000 and the change is not marked yet.
    void atualizarBotaoAlterar();
    void liberarEdicao(bool pLiberada);
    void btnAlterarContribuinteClick();
    void retraduzir();

private:
    void montarIndicadores();
    void montarValidadeEAlteracao();
    void montarContato();
    double valorFuncaoContribuinte(const QString &pFuncao);
    void lerR1000Autorizado();
    bool difereDoR1000Autorizado(TQueryEditavel &t) const;

    TF_ApuracaoReinfDetalhes &FTela;
    detalhes::TRotulos FRotulos;
    // What the contributor's latest authorised R-1000 declared (classification and
    // the four indicators, in the order of the tab) and when it went.
    struct TR1000Autorizado {
        QString Codigos[5];
        QString Contato[5]; // name, CPF, fixed phone, mobile, e-mail
        QDateTime DataTransmissao;
    };
    std::optional<TR1000Autorizado> FR1000Autorizado;
};

} // namespace reinf::ui
