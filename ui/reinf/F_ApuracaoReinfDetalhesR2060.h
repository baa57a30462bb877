#pragma once
// The R-2060 edit screens: one establishment row of the contribution on gross
// revenue with its economic activities, and one activity with its adjustments and
// suspension processes.

#include "ui/reinf/F_EdicaoComFilhos.h"

#include <QDate>

class QGridLayout;

namespace reinf::ui {

class TF_ApuracaoReinfDetalhesR2060 : public TF_EdicaoEstabelecimento {
    Q_OBJECT
public:
    TF_ApuracaoReinfDetalhesR2060(TQueryEditavel *dsr2060, double pCodigoEmpresaApuracao,
                                  const QDate &pDataApuracao, QWidget *parent = nullptr);

    QDate FDataApuracao;
    TQueryEditavel *dsr2060;
    TQueryEditavel *qry2060Atividade;
    TQueryEditavel *qryTiposInscricao;
    TUpdateSQL upd2060Atividade;

    TDBLookupComboBox *cmbTipoInscricao;
    TDBEdit *edtNumeroCNO;
    QLabel *lblNumeroCNO;
    QLabel *lblTipoInscricao, *lblAtividades;
    TGrade *grd2060Atividade;
    QPushButton *btnRemoverAtividade, *btnAdicionarAtividade, *btnAlterarAtividade;

    void FormShow() override;
    void retraduzir() override;
    void reabrirDetalhes() override;
    // The CNO edit follows the inscription type (4, a construction site).
    bool ehObra() const;
    void atualizarCNO();
    void tipoInscricaoEscolhido();

protected:
    std::unique_ptr<TF_DetailGrid5> criarTelaDetalhe() override;
    void removerDetalhe() override;

private:
    QHBoxLayout *linhaTipoInscricao();
};

class TF_ApuracaoReinfDetalhesR2060Detalhes : public TF_EdicaoComFilhos {
    Q_OBJECT
public:
    TF_ApuracaoReinfDetalhesR2060Detalhes(TQueryEditavel *dsr2060Atividade,
                                          const QDate &pDataApuracao, QWidget *parent = nullptr);

    TQueryEditavel *dsr2060Atividade;
    QDate FDataApuracao;
    TQueryEditavel *qry2060Ajustes, *qry2060Processos, *qryTiposAjuste;
    TUpdateSQL upd2060Ajustes, upd2060Processos;

    TDBEdit *edtCodigoAtividade;
    TDBCurrencyEdit *edtValorReceitaAtividade, *edtValorCPRB;
    QLabel *lblAtividade, *lblReceita, *lblCPRB, *lblAjustes, *lblProcessos, *lblTipoAjuste,
        *lblValorAjuste, *lblDescricaoAjuste;
    TGrade *grd2060Ajustes, *grd2060Processos;
    TDBLookupComboBox *cmbTipoAjuste;
    TDBCurrencyEdit *edtValorAjuste;
    TDBEdit *edtDescricaoAjuste;
    QPushButton *btnRemoverAjuste, *btnAdicionarAjuste, *btnPesquisarAjuste, *btnRemoverProcesso,
        *btnAdicionarProcesso, *btnPesquisarProcesso;

    void FormShow() override;
    void B_SairClick() override;
    void B_GravaClick() override;
    void retraduzir() override;
    void reabrirFilhos();
    void adicionarAjuste();
    void pesquisarAjuste();
    void adicionarProcesso();
    // Posts the adjustment and the process rows being edited; a row refused by
    // its checks is cancelled. False when a database error kept one.
    bool gravarFilhos();

private:
    void criarAjustes();
    void criarProcessos();
    QGridLayout *montarAtividade();
    void montarAjustes(QVBoxLayout *lay);
    void montarProcessos(QVBoxLayout *lay);
};

} // namespace reinf::ui
