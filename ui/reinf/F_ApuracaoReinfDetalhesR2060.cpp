/*
 * Builds two Qt edit screens for R-2060: an establishment with its economic activities, and one
 * activity with its adjustments and suspension processes. Neither screen owns its main record;
 * each edits the current row of a list passed to its constructor, and the first passes its
 * activity list on to the second. Constructors create the lists, then the bound controls, and call
 * retraduzir last; FormShow then loads the rows. In the activity screen, gravarFilhos is the
 * common gate: adding a child row, leaving and saving all pass through it first. The assessment
 * date travels down only to stamp the month on adjustments.
 */
#include "ui/reinf/F_ApuracaoReinfDetalhesR2060.h"

#include "host/Rotinas.h"
#include "ui/framework/Mensagens.h"
#include "ui/framework/Pesquisa.h"
#include "ui/reinf/AbaServicosTomados.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace reinf {
namespace ui {

using namespace serie2000;

namespace {

// The activities with their contribution adjustments and suspended sums (the
// processes that do not suspend collectability, indicator 92, left out).
const char *const SqlAtividades = R"(
select t.id_reinf_2060_atividade, t.id_reinf_2060, t.codigo_atividade_economica,
       t.valor_receita_atividade, t.valor_contrib_receita_bruta,
       coalesce(p.valor_contribuicao_suspensa, 0) as valor_contribuicao_suspensa,
       coalesce(aj.exclusoes, 0) as valor_ajuste_exclusoes,
       coalesce(aj.adicoes, 0) as valor_ajuste_adicoes,
       t.valor_receita_atividade + coalesce(aj.adicoes, 0) - coalesce(aj.exclusoes, 0)
         as base_calculo_cprb
  from dravo_fis.reinf_2060_atividade t
  left join lateral (select sum(pp.valor_contribuicao_suspensa) as valor_contribuicao_suspensa
                       from dravo_fis.reinf_2060_processo pp
                       join dravo_fis.reinf_processo_suspensao s
                         on s.id_reinf_processo_suspensao = pp.id_reinf_processo_suspensao
                      where pp.id_reinf_2060_atividade = t.id_reinf_2060_atividade
                        and s.codigo_indicativo_suspensao <> 92) p on true
  left join lateral (select sum(j.valor_ajuste) filter (where j.tipo_ajuste = 0) as exclusoes,
                            sum(j.valor_ajuste) filter (where j.tipo_ajuste = 1) as adicoes
                       from dravo_fis.reinf_2060_ajuste j
                      where j.id_reinf_2060_atividade = t.id_reinf_2060_atividade) aj on true
 where t.id_reinf_2060 = :id_reinf_2060
 order by t.id_reinf_2060_atividade)";

// The join with the view is an inner one, so an adjustment whose code has no entry there does not
// appear in the grid. The two type texts repeat those the OnChange handler in criarAjustes writes,
// so a row reads the same before and after a reload; a type other than 0 or 1 gets a null text
// here.
const char *const SqlAjustes = R"(
select j.id_reinf_2060_ajuste, j.id_reinf_2060_atividade, j.tipo_ajuste,
       case j.tipo_ajuste when 0 then 'Ajuste de Redução' when 1 then 'Ajuste de Acréscimo' end
         as tipo_ajuste_descricao,
       j.codigo_ajuste, v.descricao as codigo_ajuste_descricao, j.valor_ajuste,
       j.descricao_ajuste, j.data_ajuste
  from dravo_fis.reinf_2060_ajuste j
  join dravo_fis.v_reinf_2060_ajuste v on v.codigo = j.codigo_ajuste
 where j.id_reinf_2060_atividade = :id_reinf_2060_atividade
 order by j.id_reinf_2060_ajuste)";

// Lists the activity's processes whatever their indicator, including 92, which the suspended total
// in SqlAtividades leaves out. The amounts in this grid can therefore add up to more than the
// total shown on the establishment screen: rows of 100 and 40, the second with indicator 92, give
// a total of 100 there.
const char *const SqlProcessos2060 = R"(
select p.id_reinf_2060_processo, p.id_reinf_2060_atividade, p.id_reinf_processo_suspensao,
       p.valor_contribuicao_suspensa, i.descricao as descricao_indicativo_suspensao,
       pr.numero_processo
  from dravo_fis.reinf_2060_processo p
  join dravo_fis.reinf_processo_suspensao s
    on s.id_reinf_processo_suspensao = p.id_reinf_processo_suspensao
  join dravo_fis.v_reinf_indicativo_suspensao i on i.codigo = s.codigo_indicativo_suspensao
  join dravo_fis.reinf_processo pr on pr.id_reinf_processo = s.id_reinf_processo
 where p.id_reinf_2060_atividade = :id_reinf_2060_atividade
 order by p.id_reinf_2060_processo)";

// A small in-memory code list for a lookup combo.
void listaCodigos(TQueryEditavel *q, const QList<QPair<int, QString>> &itens) {
    // The in-memory table is created only on the first call. Later calls, made when the texts are
    // translated again, keep its structure and replace its rows.
    if (!q->Active())
        q->abrirMemoria({{QStringLiteral("codigo"), TFieldType::ftFloat},
                         {QStringLiteral("descricao"), TFieldType::ftString}});
    // The old rows go first, otherwise each new translation would add a second set of the same
    // codes to the combo.
    while (!q->IsEmpty()) {
        // Deleting moves the cursor, so it is put back on a row before each deletion until the
        // list is empty.
        q->First();
        q->Delete();
    }
    for (const auto &i : itens) {
        q->Append();
        // The code column is declared ftFloat, hence the conversion from int.
        q->FieldByName(QStringLiteral("codigo")).setValue(double(i.first));
        q->FieldByName(QStringLiteral("descricao")).setValue(i.second);
        q->Post();
    }
    // Appending leaves the cursor on the last item; readers of the list start from the first.
    q->First();
}

} // namespace

// ---------------------------------------------------------------- establishment

TF_ApuracaoReinfDetalhesR2060::TF_ApuracaoReinfDetalhesR2060(TQueryEditavel *pLista,
                                                             double pCodigoEmpresaApuracao,
                                                             const QDate &pDataApuracao,
                                                             QWidget *parent)
    : TF_EdicaoEstabelecimento(pLista, pCodigoEmpresaApuracao, parent),
      FDataApuracao(pDataApuracao), dsr2060(pLista) {
    setObjectName(QStringLiteral("F_ApuracaoReinfDetalhesR2060"));
    // Besides the key, the where clause compares the old values of the code and both amounts, so a
    // row changed in the database since it was read matches nothing and is not overwritten. In SQL
    // an equality with null never matches; the BeforePost below keeps nulls out of the two
    // amounts.
    upd2060Atividade.ModifySQL = QStringLiteral(
        "update dravo_fis.reinf_2060_atividade set ID_REINF_2060 = :ID_REINF_2060, "
        "CODIGO_ATIVIDADE_ECONOMICA = :CODIGO_ATIVIDADE_ECONOMICA, VALOR_RECEITA_ATIVIDADE = "
        ":VALOR_RECEITA_ATIVIDADE, VALOR_CONTRIB_RECEITA_BRUTA = :VALOR_CONTRIB_RECEITA_BRUTA "
        "where ID_REINF_2060_ATIVIDADE = :OLD_ID_REINF_2060_ATIVIDADE and "
        "CODIGO_ATIVIDADE_ECONOMICA = :OLD_CODIGO_ATIVIDADE_ECONOMICA and "
        "VALOR_RECEITA_ATIVIDADE = :OLD_VALOR_RECEITA_ATIVIDADE and VALOR_CONTRIB_RECEITA_BRUTA = "
        ":OLD_VALOR_CONTRIB_RECEITA_BRUTA");
    upd2060Atividade.InsertSQL = QStringLiteral(
        "insert into dravo_fis.reinf_2060_atividade (ID_REINF_2060_ATIVIDADE, ID_REINF_2060, "
        "CODIGO_ATIVIDADE_ECONOMICA, VALOR_RECEITA_ATIVIDADE, VALOR_CONTRIB_RECEITA_BRUTA) values "
        "(:ID_REINF_2060_ATIVIDADE, :ID_REINF_2060, :CODIGO_ATIVIDADE_ECONOMICA, "
        ":VALOR_RECEITA_ATIVIDADE, :VALOR_CONTRIB_RECEITA_BRUTA)");
    upd2060Atividade.DeleteSQL =
        QStringLiteral("delete from dravo_fis.reinf_2060_atividade where ID_REINF_2060_ATIVIDADE = "
                       ":OLD_ID_REINF_2060_ATIVIDADE");
    // The suspended total, both adjustment totals and the calculation base come from the select
    // and are not written by the three statements above. With revenue 1000, additions 200 and
    // exclusions 50, the base is 1000 + 200 - 50 = 1150. The two lateral sums are kept apart so
    // that several processes do not multiply the adjustments, and coalesce turns an activity with
    // neither into zeros.
    qry2060Atividade = criarLista(QStringLiteral("qry2060Atividade"), SqlAtividades,
                                  upd2060Atividade, QStringLiteral("ID_REINF_2060_ATIVIDADE"),
                                  QStringLiteral("dravo_fis.sq_reinf_2060_atividade"), pLista,
                                  QStringLiteral("ID_REINF_2060"));
    FDetalhes = qry2060Atividade;
    // Checks run in the order code, revenue, CPRB, so the first gap found is the first one
    // reported. A code made only of blanks counts as missing, while an amount of zero is accepted:
    // only null is refused.
    qry2060Atividade->BeforePost = [this](TQueryEditavel &q) {
        if (q.FieldByName(QStringLiteral("codigo_atividade_economica"))
                .AsString()
                .trimmed()
                .isEmpty())
            recusar(tr("Não foi informado o código de atividade economica"));
        if (q.FieldByName(QStringLiteral("valor_receita_atividade")).IsNull())
            recusar(tr("Não foi informado o valor da receita da atividade"));
        if (q.FieldByName(QStringLiteral("valor_contrib_receita_bruta")).IsNull())
            recusar(tr("Não foi informado o valor da CPRB"));
    };
    // Holds the rows of the inscription type combo. It starts empty and is filled by retraduzir,
    // so it has to exist before the call at the end of this constructor.
    qryTiposInscricao = new TQueryEditavel(nullptr, this);
    qryTiposInscricao->setObjectName(QStringLiteral("qryTiposInscricao"));

    auto *lay = new QVBoxLayout(Corpo);
    auto *cab = new QGridLayout;
    lblTipoInscricao = new QLabel(Corpo);
    cab->addWidget(lblTipoInscricao, 0, 0);
    cab->addLayout(linhaTipoInscricao(), 0, 1);
    cab->addWidget(lblEmpresa, 1, 0);
    cab->addLayout(linhaEmpresa(), 1, 1);
    lay->addLayout(cab);
    // the type and the CNO come before the company when tabbing
    setTabOrder(edtNumeroCNO, edtEmpresa);
    setTabOrder(edtEmpresa, SpB_Empresa);

    lblAtividades = rotuloNegrito();
    lay->addWidget(lblAtividades);
    // The order in which columns are added here is the order of the titles in retraduzir, which
    // carry no field names. A column added, removed or moved must be matched there, or the
    // headings end up over the wrong values.
    grd2060Atividade = grade(QStringLiteral("grd2060Atividade"), qry2060Atividade, true);
    grd2060Atividade->adicionarColuna(
        coluna(QStringLiteral("codigo_atividade_economica"), {}, {}, 150));
    for (const char *campo :
         {"valor_contrib_receita_bruta", "valor_contribuicao_suspensa", "valor_receita_atividade",
          "valor_ajuste_exclusoes", "valor_ajuste_adicoes", "base_calculo_cprb"})
        grd2060Atividade->adicionarColuna(
            coluna(QString::fromLatin1(campo), {}, {}, 135, Dinheiro, true, Reais));
    btnRemoverAtividade = botao(QStringLiteral("btnRemoverAtividade"), Corpo);
    btnAdicionarAtividade = botao(QStringLiteral("btnAdicionarAtividade"), Corpo);
    btnAlterarAtividade = botao(QStringLiteral("btnAlterarAtividade"), Corpo);
    montarDetalhes(lay, grd2060Atividade, btnRemoverAtividade, btnAdicionarAtividade,
                   btnAlterarAtividade);
    resize(1300, 540);
    // Comes last because it sets the text of every label, button and grid created above and also
    // fills the inscription type list.
    retraduzir();
}

// The inscription type and, for a construction site (type 4), its CNO number.
QHBoxLayout *TF_ApuracaoReinfDetalhesR2060::linhaTipoInscricao() {
    // The combo is created without a field: FormShow binds it to TIPO_INSCRICAO once retraduzir
    // has given it its list. The CNO edit needs no list and is bound right here.
    cmbTipoInscricao = new TDBLookupComboBox(Corpo);
    cmbTipoInscricao->setObjectName(QStringLiteral("cmbTipoInscricao"));
    cmbTipoInscricao->setMinimumWidth(120);
    lblNumeroCNO = new QLabel(Corpo);
    edtNumeroCNO = new TDBEdit(Corpo);
    edtNumeroCNO->setObjectName(QStringLiteral("edtNumeroCNO"));
    edtNumeroCNO->ligar(dsr2060, QStringLiteral("NUMERO_CNO"));
    edtNumeroCNO->setMaxLength(12);
    // Accepts only digits, up to twelve. The lower bound of zero lets the user empty the field,
    // but it also means that a shorter number is not stopped here.
    edtNumeroCNO->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,12}")), edtNumeroCNO));
    edtNumeroCNO->setMaximumWidth(140);
    auto *linha = new QHBoxLayout;
    linha->addWidget(cmbTipoInscricao);
    linha->addSpacing(12);
    linha->addWidget(lblNumeroCNO);
    linha->addWidget(edtNumeroCNO);
    linha->addStretch(1);
    // Qt emits activated only when the user picks an item, not when code changes the selection.
    // Showing a record therefore cannot run tipoInscricaoEscolhido and clear its CNO.
    connect(cmbTipoInscricao, qOverload<int>(&QComboBox::activated), this,
            [this] { executar([this] { tipoInscricaoEscolhido(); }); });
    return linha;
}

// Can be called again at any time after construction, as it only replaces texts and rebuilds the
// code list; it neither creates widgets nor reads the establishment row.
void TF_ApuracaoReinfDetalhesR2060::retraduzir() {
    setWindowTitle(tr("R-2060 - Informações do Estabelecimento"));
    lblTipoInscricao->setText(tr("Tipo Inscrição"));
    lblNumeroCNO->setText(tr("Número CNO"));
    lblEmpresa->setText(tr("Empresa"));
    lblAtividades->setText(tr("Tipos de Atividade Economica"));
    btnRemoverAtividade->setText(tr("Remover"));
    btnAdicionarAtividade->setText(tr("Adicionar"));
    btnAlterarAtividade->setText(tr("Alterar"));
    const QString ajustes = tr("Ajustes da Contribuição");
    // Titles are given by position and follow the seven columns added in the constructor. The two
    // adjustment totals share the same second text.
    retitular(grd2060Atividade, {{tr("Código da Atividade Economica"), {}},
                                 {tr("Valor da CPRB"), {}},
                                 {tr("Total da CPRB Suspensa"), {}},
                                 {tr("Valor Receita da Atividade"), {}},
                                 {tr("Total Exclusões Receita Bruta"), ajustes},
                                 {tr("Total Adições Receita Bruta"), ajustes},
                                 {tr("Base Calculo CPRB"), tr("Base Calculo CPRB")}});
    // The descriptions are translated but the codes are fixed: 4 is the value ehObra tests for.
    // The rows are rewritten before setLista hands the list to the combo.
    listaCodigos(qryTiposInscricao, {{1, tr("CNPJ")}, {4, tr("CNO")}});
    cmbTipoInscricao->setLista(qryTiposInscricao, QStringLiteral("codigo"),
                               QStringLiteral("descricao"));
}

// The order matters: the combo is bound, then its list reloaded, then the current value displayed,
// and only after that are the CNO controls set and the activities loaded.
void TF_ApuracaoReinfDetalhesR2060::FormShow() {
    // Binds on the first showing only; when the form is shown again the combo already points to
    // the establishment list.
    if (cmbTipoInscricao->DataSource() != dsr2060)
        cmbTipoInscricao->ligar(dsr2060, QStringLiteral("TIPO_INSCRICAO"));
    cmbTipoInscricao->recarregarLista();
    cmbTipoInscricao->exibir();
    atualizarCNO();
    reabrirDetalhes();
}

// True when the current establishment has type 4. The checks on an open list and a current row
// come first, so with no row the field is not read and the answer is false.
bool TF_ApuracaoReinfDetalhesR2060::ehObra() const {
    return dsr2060->Active() && dsr2060->RecNo() >= 0 &&
           dsr2060->FieldByName(QStringLiteral("TIPO_INSCRICAO")).AsInteger() == 4;
}

// The number can be edited only for a construction site and only while the type combo is itself
// enabled, so a screen that locks the type locks the number as well. The label depends on the type
// alone.
void TF_ApuracaoReinfDetalhesR2060::atualizarCNO() {
    const bool obra = ehObra();
    lblNumeroCNO->setEnabled(obra);
    edtNumeroCNO->setEnabled(obra && cmbTipoInscricao->isEnabled());
}

// The combo has written the type: a CNPJ establishment has no CNO; a construction
// site gets the focus on its number.
void TF_ApuracaoReinfDetalhesR2060::tipoInscricaoEscolhido() {
    if (!ehObra()) {
        TField &cno = dsr2060->FieldByName(QStringLiteral("NUMERO_CNO"));
        // A CNO that is already null is left alone. Otherwise the row is put in edit mode before
        // the field is cleared, so changing from type 4 to type 1 does not leave the old number
        // stored with a CNPJ.
        if (!cno.IsNull()) {
            editar(dsr2060);
            cno.Clear();
            // The field was changed directly and not through the edit, so the edit is told to show
            // it again.
            edtNumeroCNO->exibir();
        }
    }
    // Must come before the focus is set: Qt does not give the focus to a disabled widget, and the
    // number may have been disabled until now.
    atualizarCNO();
    if (ehObra())
        edtNumeroCNO->setFocus();
}

// Loads the activities again by the current establishment's key.
void TF_ApuracaoReinfDetalhesR2060::reabrirDetalhes() {
    reabrirLista(qry2060Atividade, dsr2060, QStringLiteral("ID_REINF_2060"));
}

// The new screen works on the same activity list as the grid, so it edits the row that is current
// when it opens. The caller receives ownership through the unique_ptr.
std::unique_ptr<TF_DetailGrid5> TF_ApuracaoReinfDetalhesR2060::criarTelaDetalhe() {
    return std::make_unique<TF_ApuracaoReinfDetalhesR2060Detalhes>(qry2060Atividade, FDataApuracao,
                                                                   this);
}

void TF_ApuracaoReinfDetalhesR2060::removerDetalhe() {
    // The detail screen is built here only to run its ExcluiRegistro on the current activity; it
    // is not shown by this method and is destroyed on return.
    TF_ApuracaoReinfDetalhesR2060Detalhes tela(qry2060Atividade, FDataApuracao, this);
    tela.ExcluiRegistro(qry2060Atividade);
}

// ---------------------------------------------------------------- activity

TF_ApuracaoReinfDetalhesR2060Detalhes::TF_ApuracaoReinfDetalhesR2060Detalhes(
    TQueryEditavel *pLista, const QDate &pDataApuracao, QWidget *parent)
    : TF_EdicaoComFilhos(parent), dsr2060Atividade(pLista), FDataApuracao(pDataApuracao) {
    setObjectName(QStringLiteral("F_ApuracaoReinfDetalhesR2060Detalhes"));
    // Both child lists have to exist before the layout is assembled, because the grids and edits
    // are bound to them as they are created.
    criarAjustes();
    criarProcessos();
    qryTiposAjuste = new TQueryEditavel(nullptr, this);
    qryTiposAjuste->setObjectName(QStringLiteral("qryTiposAjuste"));

    auto *lay = new QVBoxLayout(Corpo);
    lay->addLayout(montarAtividade());
    montarAjustes(lay);
    montarProcessos(lay);
    FirstTabField = edtCodigoAtividade;
    resize(980, 720);
    // Runs after all widgets and qryTiposAjuste exist, since it sets their texts and fills the
    // type list.
    retraduzir();
}

// The activity's adjustments: their month is the assessment's.
void TF_ApuracaoReinfDetalhesR2060Detalhes::criarAjustes() {
    // The old type, code, value and description must still match for the update to find the row,
    // so a change made elsewhere in the meantime is not overwritten. DATA_AJUSTE is written but
    // not compared.
    upd2060Ajustes.ModifySQL = QStringLiteral(
        "update dravo_fis.reinf_2060_ajuste set ID_REINF_2060_ATIVIDADE = "
        ":ID_REINF_2060_ATIVIDADE, TIPO_AJUSTE = :TIPO_AJUSTE, CODIGO_AJUSTE = :CODIGO_AJUSTE, "
        "VALOR_AJUSTE = :VALOR_AJUSTE, DESCRICAO_AJUSTE = :DESCRICAO_AJUSTE, DATA_AJUSTE = "
        ":DATA_AJUSTE where ID_REINF_2060_AJUSTE = :OLD_ID_REINF_2060_AJUSTE and TIPO_AJUSTE = "
        ":OLD_TIPO_AJUSTE and CODIGO_AJUSTE = :OLD_CODIGO_AJUSTE and VALOR_AJUSTE = "
        ":OLD_VALOR_AJUSTE and DESCRICAO_AJUSTE = :OLD_DESCRICAO_AJUSTE");
    upd2060Ajustes.InsertSQL = QStringLiteral(
        "insert into dravo_fis.reinf_2060_ajuste (ID_REINF_2060_AJUSTE, ID_REINF_2060_ATIVIDADE, "
        "TIPO_AJUSTE, CODIGO_AJUSTE, VALOR_AJUSTE, DESCRICAO_AJUSTE, DATA_AJUSTE) values "
        "(:ID_REINF_2060_AJUSTE, :ID_REINF_2060_ATIVIDADE, :TIPO_AJUSTE, :CODIGO_AJUSTE, "
        ":VALOR_AJUSTE, :DESCRICAO_AJUSTE, :DATA_AJUSTE)");
    upd2060Ajustes.DeleteSQL =
        QStringLiteral("delete from dravo_fis.reinf_2060_ajuste where ID_REINF_2060_AJUSTE = "
                       ":OLD_ID_REINF_2060_AJUSTE");
    qry2060Ajustes = criarLista(
        QStringLiteral("qry2060Ajustes"), SqlAjustes, upd2060Ajustes,
        QStringLiteral("ID_REINF_2060_AJUSTE"), QStringLiteral("dravo_fis.sq_reinf_2060_ajuste"),
        dsr2060Atividade, QStringLiteral("ID_REINF_2060_ATIVIDADE"), [this](TQueryEditavel &q) {
            // Only year and month are kept, as text: any day in March gives the year, a hyphen and
            // 03. The value comes from the date given to the constructor, not from the user, and
            // no control on this screen edits it.
            q.FieldByName(QStringLiteral("DATA_AJUSTE"))
                .setValue(FDataApuracao.toString(QStringLiteral("yyyy-MM")));
        });
    // Every check except the last is for null and not for zero, because type 0 is a valid choice,
    // the reduction. The short description must contain something besides blanks.
    qry2060Ajustes->BeforePost = [this](TQueryEditavel &q) {
        if (q.FieldByName(QStringLiteral("codigo_ajuste")).IsNull())
            recusar(tr("Não foi informado ajuste de suspensão"));
        if (q.FieldByName(QStringLiteral("tipo_ajuste")).IsNull())
            recusar(tr("Não foi informado o tipo de ajuste de suspensão"));
        if (q.FieldByName(QStringLiteral("valor_ajuste")).IsNull())
            recusar(tr("Não foi informado o valor do ajuste de suspensão"));
        if (q.FieldByName(QStringLiteral("descricao_ajuste")).AsString().trimmed().isEmpty())
            recusar(tr("Não foi informado a descrição resumida do ajuste de suspensão"));
    };
    // The handler is attached each time the list opens, which reabrirFilhos causes on every
    // reload.
    qry2060Ajustes->AfterOpen = [this](TQueryEditavel &q) {
        q.Info(QStringLiteral("tipo_ajuste")).OnChange = [this](TField &f) {
            // The type's text is a column of the select and not of the table, so it would stay
            // stale in the grid until the next reload. It is recomputed when the type changes:
            // null clears it, 0 gives the reduction text and any other value the addition text. No
            // update statement writes it.
            TField &d = qry2060Ajustes->FieldByName(QStringLiteral("tipo_ajuste_descricao"));
            d.setValue(f.IsNull() ? QVariant()
                                  : QVariant(f.AsInteger() == 0 ? tr("Ajuste de Redução")
                                                                : tr("Ajuste de Acréscimo")));
        };
    };
}

// The activity's suspension processes.
void TF_ApuracaoReinfDetalhesR2060Detalhes::criarProcessos() {
    // The old process and amount are compared along with the key, so a row altered by someone else
    // since it was read is not matched. The process number and indicator text come from joined
    // tables and are not written.
    upd2060Processos.ModifySQL = QStringLiteral(
        "update dravo_fis.reinf_2060_processo set ID_REINF_2060_ATIVIDADE = "
        ":ID_REINF_2060_ATIVIDADE, ID_REINF_PROCESSO_SUSPENSAO = :ID_REINF_PROCESSO_SUSPENSAO, "
        "VALOR_CONTRIBUICAO_SUSPENSA = :VALOR_CONTRIBUICAO_SUSPENSA where ID_REINF_2060_PROCESSO "
        "= :OLD_ID_REINF_2060_PROCESSO and ID_REINF_PROCESSO_SUSPENSAO = "
        ":OLD_ID_REINF_PROCESSO_SUSPENSAO and VALOR_CONTRIBUICAO_SUSPENSA = "
        ":OLD_VALOR_CONTRIBUICAO_SUSPENSA");
    upd2060Processos.InsertSQL = QStringLiteral(
        "insert into dravo_fis.reinf_2060_processo (ID_REINF_2060_PROCESSO, "
        "ID_REINF_2060_ATIVIDADE, ID_REINF_PROCESSO_SUSPENSAO, VALOR_CONTRIBUICAO_SUSPENSA) "
        "values (:ID_REINF_2060_PROCESSO, :ID_REINF_2060_ATIVIDADE, :ID_REINF_PROCESSO_SUSPENSAO, "
        ":VALOR_CONTRIBUICAO_SUSPENSA)");
    upd2060Processos.DeleteSQL =
        QStringLiteral("delete from dravo_fis.reinf_2060_processo where ID_REINF_2060_PROCESSO = "
                       ":OLD_ID_REINF_2060_PROCESSO");
    qry2060Processos = criarLista(QStringLiteral("qry2060Processos"), SqlProcessos2060,
                                  upd2060Processos, QStringLiteral("ID_REINF_2060_PROCESSO"),
                                  QStringLiteral("dravo_fis.sq_reinf_2060_processo"),
                                  dsr2060Atividade, QStringLiteral("ID_REINF_2060_ATIVIDADE"));
    // A row needs both a chosen suspension and an amount; an amount of zero passes.
    qry2060Processos->BeforePost = [this](TQueryEditavel &q) {
        if (q.FieldByName(QStringLiteral("id_reinf_processo_suspensao")).IsNull())
            recusar(tr("Não é foi informado o indicativo de suspensão"));
        if (q.FieldByName(QStringLiteral("valor_contribuicao_suspensa")).IsNull())
            recusar(tr("Deve ser informado valor da contribuição suspensa"));
    };
    // Set on opening, when the list has its fields. The backslashes make the dots literal, and the
    // mask has places for 20 digits, grouped 7, 2, 4, 1, 2 and 4: 12345678901234567890 is shown as
    // 1234567.89.0123.4.56.7890.
    qry2060Processos->AfterOpen = [](TQueryEditavel &q) {
        q.Info(QStringLiteral("numero_processo")).EditMask =
            QStringLiteral("9999999\\.99\\.9999\\.9\\.99\\.9999;0;_");
    };
}

QGridLayout *TF_ApuracaoReinfDetalhesR2060Detalhes::montarAtividade() {
    auto *cab = new QGridLayout;
    // Creates one line of the form: label in column 0, bound edit in column 1. The label pointer
    // is taken by reference so that the member itself is set, and the generic edit parameter
    // returns the pointer with its own type, which lets one helper serve both text and currency
    // edits. Label texts stay empty until retraduzir.
    auto linha = [&](int n, QLabel *&rotulo, auto *edit, const char *nome, const char *campo,
                     int largura) {
        rotulo = new QLabel(Corpo);
        edit->setObjectName(QString::fromLatin1(nome));
        edit->ligar(dsr2060Atividade, QString::fromLatin1(campo));
        edit->setMaximumWidth(largura);
        cab->addWidget(rotulo, n, 0);
        cab->addWidget(edit, n, 1, Qt::AlignLeft);
        return edit;
    };
    edtCodigoAtividade = linha(0, lblAtividade, new TDBEdit(Corpo), "edtCodigoAtividade",
                               "codigo_atividade_economica", 140);
    edtValorReceitaAtividade = linha(1, lblReceita, new TDBCurrencyEdit(Corpo),
                                     "edtValorReceitaAtividade", "valor_receita_atividade", 160);
    edtValorCPRB = linha(2, lblCPRB, new TDBCurrencyEdit(Corpo), "edtValorCPRB",
                         "valor_contrib_receita_bruta", 160);
    cab->setColumnStretch(1, 1);
    return cab;
}

// The adjustments' grid, the edits of the one being added or altered (its type,
// value and short text) and their buttons.
void TF_ApuracaoReinfDetalhesR2060Detalhes::montarAjustes(QVBoxLayout *lay) {
    lblAjustes = rotuloNegrito();
    lay->addWidget(lblAjustes);
    // These four columns are titled by position in retraduzir, so both places must change
    // together.
    grd2060Ajustes = grade(QStringLiteral("grd2060Ajustes"), qry2060Ajustes, true);
    grd2060Ajustes->adicionarColuna(coluna(QStringLiteral("codigo_ajuste_descricao"), {}, {}, 330));
    grd2060Ajustes->adicionarColuna(coluna(QStringLiteral("tipo_ajuste_descricao"), {}, {}, 160));
    grd2060Ajustes->adicionarColuna(
        coluna(QStringLiteral("valor_ajuste"), {}, {}, 120, Dinheiro, true, Reais));
    grd2060Ajustes->adicionarColuna(coluna(QStringLiteral("descricao_ajuste"), {}, {}, 230));
    lay->addWidget(grd2060Ajustes, 1);
    auto *edicao = new QHBoxLayout;
    lblTipoAjuste = new QLabel(Corpo);
    // Left unbound here; reabrirFilhos binds it to the type field after opening the adjustments.
    // The value and description edits are bound to the same list at once, so all three follow the
    // grid's current row.
    cmbTipoAjuste = new TDBLookupComboBox(Corpo);
    cmbTipoAjuste->setObjectName(QStringLiteral("cmbTipoAjuste"));
    cmbTipoAjuste->setMinimumWidth(170);
    lblValorAjuste = new QLabel(Corpo);
    edtValorAjuste = new TDBCurrencyEdit(Corpo);
    edtValorAjuste->setObjectName(QStringLiteral("edtValorAjuste"));
    edtValorAjuste->ligar(qry2060Ajustes, QStringLiteral("valor_ajuste"));
    edtValorAjuste->setMaximumWidth(130);
    lblDescricaoAjuste = new QLabel(Corpo);
    edtDescricaoAjuste = new TDBEdit(Corpo);
    edtDescricaoAjuste->setObjectName(QStringLiteral("edtDescricaoAjuste"));
    edtDescricaoAjuste->ligar(qry2060Ajustes, QStringLiteral("descricao_ajuste"));
    // Limits typing to 20 characters.
    edtDescricaoAjuste->setMaxLength(20);
    // A copy of the description edit's palette with another background, given to both edits to
    // mark them as the place where the current adjustment is filled in.
    QPalette realce = edtDescricaoAjuste->palette();
    realce.setColor(QPalette::Base, CorEditavel);
    edtDescricaoAjuste->setPalette(realce);
    edtValorAjuste->setPalette(realce);
    for (QWidget *w : std::initializer_list<QWidget *>{lblTipoAjuste, cmbTipoAjuste, lblValorAjuste,
                                                       edtValorAjuste, lblDescricaoAjuste})
        edicao->addWidget(w);
    edicao->addWidget(edtDescricaoAjuste, 1);
    lay->addLayout(edicao);
    btnPesquisarAjuste = botao(QStringLiteral("btnPesquisarAjuste"), Corpo);
    btnRemoverAjuste = botao(QStringLiteral("btnRemoverAjuste"), Corpo);
    btnAdicionarAjuste = botao(QStringLiteral("btnAdicionarAjuste"), Corpo);
    lay->addLayout(linhaBotoes({btnPesquisarAjuste}, {btnRemoverAjuste, btnAdicionarAjuste}));
    aoClicar(btnAdicionarAjuste, [this] { adicionarAjuste(); });
    aoClicar(btnPesquisarAjuste, [this] { pesquisarAjuste(); });
    aoClicar(btnRemoverAjuste, [this] { removerLinha(qry2060Ajustes); });
    // No button is passed for altering: an adjustment is changed in the controls below the grid
    // and not in a screen of its own.
    ligarMenuGrade(grd2060Ajustes, btnAdicionarAjuste, nullptr, btnRemoverAjuste);
}

void TF_ApuracaoReinfDetalhesR2060Detalhes::montarProcessos(QVBoxLayout *lay) {
    lblProcessos = rotuloNegrito();
    lay->addWidget(lblProcessos);
    // Unlike the adjustments, processes have no edits below the grid; the suspended amount is
    // added through colunaEditavel, and the other two columns come from the chosen suspension.
    grd2060Processos = grade(QStringLiteral("grd2060Processos"), qry2060Processos, false);
    grd2060Processos->adicionarColuna(
        coluna(QStringLiteral("descricao_indicativo_suspensao"), {}, {}, 330));
    grd2060Processos->adicionarColuna(coluna(QStringLiteral("numero_processo"), {}, {}, 200));
    colunaEditavel(grd2060Processos, QStringLiteral("valor_contribuicao_suspensa"), 150);
    lay->addWidget(grd2060Processos, 1);
    btnPesquisarProcesso = botao(QStringLiteral("btnPesquisarProcesso"), Corpo);
    btnRemoverProcesso = botao(QStringLiteral("btnRemoverProcesso"), Corpo);
    btnAdicionarProcesso = botao(QStringLiteral("btnAdicionarProcesso"), Corpo);
    lay->addLayout(linhaBotoes({btnPesquisarProcesso}, {btnRemoverProcesso, btnAdicionarProcesso}));
    aoClicar(btnAdicionarProcesso, [this] { adicionarProcesso(); });
    // The search button changes the process of the current row, while adicionarProcesso runs the
    // same search for a row it has just added.
    aoClicar(btnPesquisarProcesso, [this] { pesquisarProcesso(qry2060Processos, this); });
    aoClicar(btnRemoverProcesso, [this] { removerLinha(qry2060Processos); });
    ligarMenuGrade(grd2060Processos, btnAdicionarProcesso, nullptr, btnRemoverProcesso);
}

void TF_ApuracaoReinfDetalhesR2060Detalhes::retraduzir() {
    setWindowTitle(tr("R-2060 - Atividade Economica"));
    lblAtividade->setText(tr("Atividade Economica"));
    lblReceita->setText(tr("Valor Receita da Atividade"));
    lblCPRB->setText(tr("Valor CPRB"));
    lblAjustes->setText(tr("Ajustes da Contribuição"));
    lblProcessos->setText(tr("Processos de Suspensão da CPRB"));
    lblTipoAjuste->setText(tr("Tipo"));
    lblValorAjuste->setText(tr("Valor do Ajuste"));
    lblDescricaoAjuste->setText(tr("Descrição Resumida do Ajuste"));
    btnPesquisarAjuste->setText(tr("Ajuste..."));
    btnPesquisarProcesso->setText(tr("Indicativo de Suspensão..."));
    for (QPushButton *b : {btnRemoverAjuste, btnRemoverProcesso})
        b->setText(tr("Remover"));
    for (QPushButton *b : {btnAdicionarAjuste, btnAdicionarProcesso})
        b->setText(tr("Adicionar"));
    retitular(grd2060Ajustes, {{tr("Ajuste"), {}},
                               {tr("Tipo"), {}},
                               {tr("Valor do Ajuste"), {}},
                               {tr("Descrição Resumida do Ajuste"), {}}});
    retitular(grd2060Processos, {{tr("Indicativo de Suspensão"), {}},
                                 {tr("Número do Processo"), {}},
                                 {tr("Valor da Contribuição Suspensa"), {}}});
    // Codes 0 and 1 must agree with the case in SqlAjustes, the filtered sums in SqlAtividades and
    // the OnChange handler in criarAjustes, which all read 0 as a reduction.
    listaCodigos(qryTiposAjuste, {{0, tr("Ajuste de Redução")}, {1, tr("Ajuste de Acréscimo")}});
    cmbTipoAjuste->setLista(qryTiposAjuste, QStringLiteral("codigo"), QStringLiteral("descricao"));
}

void TF_ApuracaoReinfDetalhesR2060Detalhes::FormShow() {
    reabrirFilhos();
    edtCodigoAtividade->setFocus();
}

// Loads adjustments and processes for the current activity. It serves both the first showing and
// the reload that adicionarLinha is given as a callback.
void TF_ApuracaoReinfDetalhesR2060Detalhes::reabrirFilhos() {
    const double id =
        dsr2060Atividade->FieldByName(QStringLiteral("ID_REINF_2060_ATIVIDADE")).AsFloat();
    for (TQueryEditavel *q : {qry2060Ajustes, qry2060Processos}) {
        // The list is closed before its parameter changes and opened again afterwards, since the
        // new id takes effect only when the query runs.
        q->Close();
        q->ParamByName(QStringLiteral("id_reinf_2060_atividade")).setAsFloat(id);
        q->Open();
    }
    // The binding happens once, on the first load; later calls only refresh the list and the
    // displayed value.
    if (cmbTipoAjuste->DataSource() != qry2060Ajustes)
        cmbTipoAjuste->ligar(qry2060Ajustes, QStringLiteral("tipo_ajuste"));
    cmbTipoAjuste->recarregarLista();
    cmbTipoAjuste->exibir();
}

void TF_ApuracaoReinfDetalhesR2060Detalhes::adicionarAjuste() {
    // The activity comes first because each adjustment carries its id: a new activity has to be
    // stored before a child can refer to it. Then any row still being edited is settled, and if
    // that fails no new row is started.
    gravarPaiNovo(dsr2060Atividade);
    if (!gravarFilhos())
        return;
    adicionarLinha(
        dsr2060Atividade, qry2060Ajustes, [this] { reabrirFilhos(); },
        [this] { pesquisarAjuste(); });
}

void TF_ApuracaoReinfDetalhesR2060Detalhes::pesquisarAjuste() {
    // Without a current adjustment there is nothing to assign the chosen code to, so the search is
    // not opened.
    if (!qry2060Ajustes->Active() || qry2060Ajustes->RecNo() < 0)
        return;
    const QVariant v = dialogoPesquisa(this)->Open(
        QStringLiteral(" select p.codigo \"Código\", p.descricao \"Descrição\" from "
                       "DRAVO_FIS.V_REINF_2060_AJUSTE p "),
        1, 2, 1, TPgStyle::pgWordSearch);
    // Closing the search without a choice cancels the pending row. An adjustment just added
    // disappears, and unsaved changes to an existing one are undone as well; a row not being
    // edited stays as it is.
    if (v.isNull() || v.toString().isEmpty()) {
        if (qry2060Ajustes->State() != TDataSetState::dsBrowse)
            qry2060Ajustes->Cancel();
        return;
    }
    editar(qry2060Ajustes);
    qry2060Ajustes->FieldByName(QStringLiteral("codigo_ajuste")).setValue(v.toDouble());
    // The description belongs to the view and would otherwise be filled only by the next reload,
    // so it is looked up by the chosen code for the grid to show at once.
    qry2060Ajustes->FieldByName(QStringLiteral("codigo_ajuste_descricao"))
        .setValue(BuscaCampo(QStringLiteral("DRAVO_FIS.V_REINF_2060_AJUSTE"),
                             QStringLiteral("descricao"), QStringLiteral("codigo"), v.toDouble()));
    // The type is the next thing BeforePost demands, so the user continues there.
    cmbTipoAjuste->setFocus();
}

void TF_ApuracaoReinfDetalhesR2060Detalhes::adicionarProcesso() {
    // Same sequence as adicionarAjuste: the activity, then pending children, then the new row,
    // followed by the search for its suspension process.
    gravarPaiNovo(dsr2060Atividade);
    if (!gravarFilhos())
        return;
    adicionarLinha(
        dsr2060Atividade, qry2060Processos, [this] { reabrirFilhos(); },
        [this] { pesquisarProcesso(qry2060Processos, this); });
}

// Settles everything pending in the two child lists and tells the caller whether it may go on. The
// three adjustment controls come first, so that what was typed in them is in the row before the
// row is posted; the first one that refuses stops the sequence with the lists untouched.
bool TF_ApuracaoReinfDetalhesR2060Detalhes::gravarFilhos() {
    for (TControleDados *c :
         std::initializer_list<TControleDados *>{cmbTipoAjuste, edtValorAjuste, edtDescricaoAjuste})
        if (!c->gravar())
            return false;
    return gravarOuDescartar({qry2060Processos, qry2060Ajustes});
}

void TF_ApuracaoReinfDetalhesR2060Detalhes::B_SairClick() {
    // A child row that cannot be settled keeps the screen open, so the user can correct it.
    if (!gravarFilhos())
        return;
    TF_DetailGrid5::B_SairClick();
}

void TF_ApuracaoReinfDetalhesR2060Detalhes::B_GravaClick() {
    // The children are settled before the base class saves; if one is refused, the save of the
    // activity does not start.
    if (!gravarFilhos())
        return;
    TF_DetailGrid5::B_GravaClick();
}

} // namespace ui
} // namespace reinf
