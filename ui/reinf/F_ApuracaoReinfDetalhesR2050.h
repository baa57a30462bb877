#pragma once
// The R-2050 edit screens: one establishment row of the commercialisation of the
// rural production with its commercialisation types, and one type with its
// suspension processes. Both edit the current row of a list that belongs to the
// caller (the page's qry2050, the establishment's qry2050Comercializacao).

#include "ui/reinf/F_EdicaoComFilhos.h"

class QGroupBox;

namespace reinf::ui {

class TF_ApuracaoReinfDetalhesR2050 : public TF_EdicaoEstabelecimento {
    Q_OBJECT
public:
    TF_ApuracaoReinfDetalhesR2050(TQueryEditavel *dsr2050, double pCodigoEmpresaApuracao,
                                  QWidget *parent = nullptr);

    TQueryEditavel *dsr2050;
    TQueryEditavel *qry2050Comercializacao;
    TUpdateSQL upd2050Comercializacao;

    QGroupBox *grpContribuicoes;
    QLabel *lblPrevidenciaria, *lblGilrat, *lblSenar, *lblTipos;
    TDBCurrencyEdit *edtValorContribuicao, *edtValorContribuicaoGilrat, *edtValorContribuicaoSenar;
    TGrade *grd2050Comercializacao;
    QPushButton *btnRemoverComercializacao, *btnAdicionarComercializacao,
        *btnAlterarComercializacao;

    void FormShow() override;
    void retraduzir() override;
    void reabrirDetalhes() override;

protected:
    std::unique_ptr<TF_DetailGrid5> criarTelaDetalhe() override;
    void removerDetalhe() override;

private:
    void montarContribuicoes();
};

class TF_ApuracaoReinfDetalhesR2050Detalhes : public TF_EdicaoComFilhos {
    Q_OBJECT
public:
    TF_ApuracaoReinfDetalhesR2050Detalhes(TQueryEditavel *dsr2050Comercializacao,
                                          QWidget *parent = nullptr);

    TQueryEditavel *dsr2050Comercializacao;
    TQueryEditavel *qry2050Processos;
    TUpdateSQL upd2050Processos;

    TDBEdit *edtIndicador, *edtDescricaoIndicador;
    QToolButton *SpB_Indicador;
    TDBCurrencyEdit *edtValorComercializacao;
    QLabel *lblIndicador, *lblValor, *lblProcessos;
    TGrade *grd2050Processos;
    QPushButton *btnRemoverProcesso, *btnAdicionarProcesso, *btnPesquisarProcesso;

    void FormShow() override;
    void B_SairClick() override;
    void retraduzir() override;
    void reabrirProcessos();
    void verificarIndicador();
    void pesquisarIndicador();

private:
    void criarProcessos();
};

} // namespace reinf::ui
