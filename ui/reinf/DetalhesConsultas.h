#pragma once
// The consultations of the detail screen at the Receita: a group's events in
// processing one by one, a closing (R-2099, R-4099) by its protocol, and the
// month's situation as its stored closings give it afterwards.

#include "reinf/core/GenericReinf.h"

#include <QCoreApplication>
#include <QString>
#include <functional>
#include <memory>

namespace reinf {
class TQuery;
} // namespace reinf

namespace reinf::ui {

class TF_ApuracaoReinfDetalhes;
class TDetalhesFechamento;

class TConsultasReceita {
    Q_DECLARE_TR_FUNCTIONS(reinf::ui::TF_ApuracaoReinfDetalhes)
public:
    TConsultasReceita(TF_ApuracaoReinfDetalhes &pTela, TDetalhesFechamento &pFechamento);
    ~TConsultasReceita();

    // The "consultar" link of a group.
    void consultarGrupo(const QString &pGrupo);
    // "Consultar" of the toolbar: every closing still processing; with none, the
    // month follows what its closings hold.
    void consultarEmProcessamento();
    // Group consultation of one kind (not the closings).
    void consultaRegistros(EnumTipoEvento pTipo);
    // Closing consultation with the situation query on the row of `pGrupo`
    // ("R2099" / "R4099"; "" keeps the current row).
    void consultaFechamento(const QString &pGrupo);
    // A month in processing takes the situation its stored closings give, once a
    // consultation settled them ("Enviado", or back to "Fechado").
    void seguirFechamentos();

private:
    // Moves the situation query to the row of a group; false when it has none.
    bool irParaGrupo(const QString &pGrupo);
    void
    consultarFechamentoNaReceita(const QString &pGrupo,
                                 const std::function<void(const QString &, int, int)> &progresso);
    void
    consultarFechamentoDaLinha(const QString &pGrupo,
                               const std::function<void(const QString &, int, int)> &progresso);
    void atualizarTela();

    TF_ApuracaoReinfDetalhes &FTela;
    TDetalhesFechamento &FFechamento;
    std::unique_ptr<TQuery> qryConsultaRegistros;
};

} // namespace reinf::ui
