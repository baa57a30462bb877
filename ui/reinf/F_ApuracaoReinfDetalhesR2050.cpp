/*
 * Builds the two editing windows of the R-2050 event. The first edits an establishment's
 * contributions and lists its commercialisation types; the second edits one type and the
 * suspension processes under it. They form a chain of master and detail: the establishment's key
 * opens the list of types, and the type's key opens the list of processes. The second window works
 * on the very dataset shown in the first one's grid, so the checks attached to that list also
 * apply to what is typed there. Each list carries its own insert, update and delete statements,
 * and its rules run just before a row is posted.
 */
#include "ui/reinf/F_ApuracaoReinfDetalhesR2050.h"

#include "host/Rotinas.h"
#include "ui/framework/Mensagens.h"
#include "ui/framework/Pesquisa.h"
#include "ui/reinf/AbaServicosTomados.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace reinf {
namespace ui {

using namespace serie2000;

namespace {

// The suspended values are summed in a lateral subquery so that each type stays one row. Two
// processes of 100.00 and 50.00 give one row with 150.00; a plain join would give two rows and
// repeat the gross revenue. The "left join ... on true" keeps a type that has no process, and
// coalesce then shows 0 for it. A code missing from the view also keeps its row, with an empty
// description.
const char *const SqlComercializacao = R"(
select c.id_reinf_2050_comercializacao, c.id_reinf_2050, c.indicativo_comercializacao,
       c.valor_receita_bruta, v.descricao as descricao_indicativo_comerc,
       coalesce(p.valor_contrib_suspensa, 0) as valor_contrib_suspensa,
       coalesce(p.valor_contrib_suspensa_gilrat, 0) as valor_contrib_suspensa_gilrat,
       coalesce(p.valor_contrib_suspensa_senar, 0) as valor_contrib_suspensa_senar
  from dravo_fis.reinf_2050_comercializacao c
  left join dravo_fis.v_indicativo_comercializacao v on v.codigo = c.indicativo_comercializacao
  left join lateral (select sum(pp.valor_contrib_suspensa) as valor_contrib_suspensa,
                            sum(pp.valor_contrib_suspensa_gilrat) as valor_contrib_suspensa_gilrat,
                            sum(pp.valor_contrib_suspensa_senar) as valor_contrib_suspensa_senar
                       from dravo_fis.reinf_2050_processo pp
                      where pp.id_reinf_2050_comercializacao = c.id_reinf_2050_comercializacao) p
    on true
 where c.id_reinf_2050 = :id_reinf_2050
 order by c.id_reinf_2050_comercializacao)";

// The inner joins mean that a process is listed only when its suspension, the suspension's
// indicator and the process record itself are all found. Description and number are for display;
// the update statements below do not write them.
const char *const SqlProcessos2050 = R"(
select p.id_reinf_2050_processo, p.id_reinf_2050_comercializacao, p.id_reinf_processo_suspensao,
       p.valor_contrib_suspensa, p.valor_contrib_suspensa_gilrat, p.valor_contrib_suspensa_senar,
       i.descricao as descricao_indicativo_suspensao, pr.numero_processo
  from dravo_fis.reinf_2050_processo p
  join dravo_fis.reinf_processo_suspensao s
    on s.id_reinf_processo_suspensao = p.id_reinf_processo_suspensao
  join dravo_fis.v_reinf_indicativo_suspensao i on i.codigo = s.codigo_indicativo_suspensao
  join dravo_fis.reinf_processo pr on pr.id_reinf_processo = s.id_reinf_processo
 where p.id_reinf_2050_comercializacao = :id_reinf_2050_comercializacao
 order by p.id_reinf_2050_processo)";

// The one list of the suspended value fields, used for the grid columns, the zeros of a new row,
// the check before posting and the required marks. The grid and the field settings take the names
// in lower case, hence the toLower calls.
const char *const ValoresSuspensos[] = {"VALOR_CONTRIB_SUSPENSA", "VALOR_CONTRIB_SUSPENSA_GILRAT",
                                        "VALOR_CONTRIB_SUSPENSA_SENAR"};

} // namespace

// ---------------------------------------------------------------- establishment

TF_ApuracaoReinfDetalhesR2050::TF_ApuracaoReinfDetalhesR2050(TQueryEditavel *pLista,
                                                             double pCodigoEmpresaApuracao,
                                                             QWidget *parent)
    : TF_EdicaoEstabelecimento(pLista, pCodigoEmpresaApuracao, parent), dsr2050(pLista) {
    setObjectName(QStringLiteral("F_ApuracaoReinfDetalhesR2050"));
    // The condition compares the old indicator and the old revenue besides the key, so the update
    // finds no row if someone else changed either of them meanwhile. The description and the sums
    // come from joins in the select and are left out.
    upd2050Comercializacao.ModifySQL = QStringLiteral(
        "update dravo_fis.reinf_2050_comercializacao set ID_REINF_2050 = :ID_REINF_2050, "
        "INDICATIVO_COMERCIALIZACAO = :INDICATIVO_COMERCIALIZACAO, VALOR_RECEITA_BRUTA = "
        ":VALOR_RECEITA_BRUTA where ID_REINF_2050_COMERCIALIZACAO = "
        ":OLD_ID_REINF_2050_COMERCIALIZACAO and INDICATIVO_COMERCIALIZACAO = "
        ":OLD_INDICATIVO_COMERCIALIZACAO and VALOR_RECEITA_BRUTA = :OLD_VALOR_RECEITA_BRUTA");
    upd2050Comercializacao.InsertSQL = QStringLiteral(
        "insert into dravo_fis.reinf_2050_comercializacao (ID_REINF_2050_COMERCIALIZACAO, "
        "ID_REINF_2050, INDICATIVO_COMERCIALIZACAO, VALOR_RECEITA_BRUTA) values "
        "(:ID_REINF_2050_COMERCIALIZACAO, :ID_REINF_2050, :INDICATIVO_COMERCIALIZACAO, "
        ":VALOR_RECEITA_BRUTA)");
    // Deletes by key alone, whatever the other columns hold by then.
    upd2050Comercializacao.DeleteSQL =
        QStringLiteral("delete from dravo_fis.reinf_2050_comercializacao where "
                       "ID_REINF_2050_COMERCIALIZACAO = :OLD_ID_REINF_2050_COMERCIALIZACAO");
    // Ties together the select, the statements above, the key with its sequence, and the
    // establishment's list whose ID_REINF_2050 links the rows.
    qry2050Comercializacao =
        criarLista(QStringLiteral("qry2050Comercializacao"), SqlComercializacao,
                   upd2050Comercializacao, QStringLiteral("ID_REINF_2050_COMERCIALIZACAO"),
                   QStringLiteral("dravo_fis.sq_reinf_2050_comercializacao"), pLista,
                   QStringLiteral("ID_REINF_2050"));
    FDetalhes = qry2050Comercializacao;
    // Runs on each post of the list, including posts made from the type window, which shares the
    // dataset. Only a missing value is refused: a gross revenue of 0 is a value and passes.
    qry2050Comercializacao->BeforePost = [this](TQueryEditavel &q) {
        if (q.FieldByName(QStringLiteral("INDICATIVO_COMERCIALIZACAO")).IsNull())
            recusar(tr("Não foi informado o indicativo de comercialização"));
        if (q.FieldByName(QStringLiteral("VALOR_RECEITA_BRUTA")).IsNull())
            recusar(tr("Não foi informado o valor da receita bruta"));
    };

    auto *lay = new QVBoxLayout(Corpo);
    auto *cab = new QGridLayout;
    cab->addWidget(lblEmpresa, 0, 0);
    cab->addLayout(linhaEmpresa(), 0, 1);
    lay->addLayout(cab);
    // Creates the box and its edits, so it must run before the box is added to the layout on the
    // next line.
    montarContribuicoes();
    lay->addWidget(grpContribuicoes);

    lblTipos = rotuloNegrito();
    lay->addWidget(lblTipos);
    grd2050Comercializacao =
        grade(QStringLiteral("grd2050Comercializacao"), qry2050Comercializacao, true);
    // The columns are created without titles. retitular gives them later by position, so the order
    // here must match the list in retraduzir.
    grd2050Comercializacao->adicionarColuna(
        coluna(QStringLiteral("descricao_indicativo_comerc"), {}, {}, 340));
    // The last three are the sums of the select, not columns of the type's own table; they change
    // only when the list is read again after the processes were edited.
    for (const char *campo : {"valor_receita_bruta", "valor_contrib_suspensa",
                              "valor_contrib_suspensa_gilrat", "valor_contrib_suspensa_senar"})
        grd2050Comercializacao->adicionarColuna(
            coluna(QString::fromLatin1(campo), {}, {}, 140, Dinheiro, true, Reais));
    btnRemoverComercializacao = botao(QStringLiteral("btnRemoverComercializacao"), Corpo);
    btnAdicionarComercializacao = botao(QStringLiteral("btnAdicionarComercializacao"), Corpo);
    btnAlterarComercializacao = botao(QStringLiteral("btnAlterarComercializacao"), Corpo);
    montarDetalhes(lay, grd2050Comercializacao, btnRemoverComercializacao,
                   btnAdicionarComercializacao, btnAlterarComercializacao);
    resize(1080, 540);
    // Needs the labels, the buttons and the grid with its five columns, so it comes last.
    retraduzir();
}

// The establishment's three contributions, one money edit each.
void TF_ApuracaoReinfDetalhesR2050::montarContribuicoes() {
    grpContribuicoes = new QGroupBox(Corpo);
    grpContribuicoes->setObjectName(QStringLiteral("grpContribuicoes"));
    auto *g = new QGridLayout(grpContribuicoes);
    // Creates one row of the box. The label comes in as a reference to the member pointer, so the
    // member is set here, while the edit is returned and assigned by the caller. The edit writes
    // straight to the field of the establishment's row named in campo.
    auto linha = [&](int n, QLabel *&rotulo, const char *nome, const char *campo) {
        rotulo = new QLabel(grpContribuicoes);
        auto *e = new TDBCurrencyEdit(grpContribuicoes);
        e->setObjectName(QString::fromLatin1(nome));
        e->ligar(dsr2050, QString::fromLatin1(campo));
        e->setMaximumWidth(160);
        g->addWidget(rotulo, n, 0);
        g->addWidget(e, n, 1);
        return e;
    };
    edtValorContribuicao =
        linha(0, lblPrevidenciaria, "edtValorContribuicao", "VALOR_CONTRIBUICAO");
    edtValorContribuicaoGilrat =
        linha(1, lblGilrat, "edtValorContribuicaoGilrat", "VALOR_CONTRIBUICAO_GILRAT");
    edtValorContribuicaoSenar =
        linha(2, lblSenar, "edtValorContribuicaoSenar", "VALOR_CONTRIBUICAO_SENAR");
    // Column 2 holds nothing and takes the spare width, which keeps labels and edits together on
    // the left.
    g->setColumnStretch(2, 1);
}

void TF_ApuracaoReinfDetalhesR2050::retraduzir() {
    setWindowTitle(tr("R-2050 - Informações do Estabelecimento"));
    lblEmpresa->setText(tr("Empresa"));
    grpContribuicoes->setTitle(tr("Contribuições"));
    lblPrevidenciaria->setText(tr("Previdenciária"));
    lblGilrat->setText(tr("Previdenciária GILRAT"));
    lblSenar->setText(tr("Previdenciária SENAR"));
    lblTipos->setText(tr("Tipos de Comercialização"));
    btnRemoverComercializacao->setText(tr("Remover"));
    btnAdicionarComercializacao->setText(tr("Adicionar"));
    btnAlterarComercializacao->setText(tr("Alterar"));
    const QString tipo = tr("Tipo de Comercialização"),
                  total = tr("Total Suspensões por Processos");
    // One entry per grid column, in the order they were added: the column's title, then the
    // heading shared by its neighbours. Here the first two columns share one heading and the three
    // sums the other.
    retitular(grd2050Comercializacao, {{tr("Ind. de Comercialização"), tipo},
                                       {tr("Valor Comercialização"), tipo},
                                       {tr("Contrib. Previdenciaria"), total},
                                       {tr("Contrib. Previdenciaria GILRAT"), total},
                                       {tr("Contrib. Previdenciaria SENAR"), total}});
}

void TF_ApuracaoReinfDetalhesR2050::FormShow() {
    // The list depends on the establishment's key, so it is opened when the window is shown and
    // not in the constructor.
    reabrirDetalhes();
}

void TF_ApuracaoReinfDetalhesR2050::reabrirDetalhes() {
    // Reads the types again for the establishment's current key.
    reabrirLista(qry2050Comercializacao, dsr2050, QStringLiteral("ID_REINF_2050"));
}

std::unique_ptr<TF_DetailGrid5> TF_ApuracaoReinfDetalhesR2050::criarTelaDetalhe() {
    // The new window edits the current row of this same list; no copy is made, so what is typed
    // there shows in the grid. The caller owns the window through the unique_ptr.
    return std::make_unique<TF_ApuracaoReinfDetalhesR2050Detalhes>(qry2050Comercializacao, this);
}

void TF_ApuracaoReinfDetalhesR2050::removerDetalhe() {
    // The transaction is opened on the list's own connection, before the row is deleted. Commit is
    // reached only if Delete did not throw.
    TTransacao t(qry2050Comercializacao->Database());
    qry2050Comercializacao->Delete();
    t.Commit();
}

// ---------------------------------------------------------------- commercialisation type

TF_ApuracaoReinfDetalhesR2050Detalhes::TF_ApuracaoReinfDetalhesR2050Detalhes(TQueryEditavel *pLista,
                                                                             QWidget *parent)
    : TF_EdicaoComFilhos(parent), dsr2050Comercializacao(pLista) {
    setObjectName(QStringLiteral("F_ApuracaoReinfDetalhesR2050Detalhes"));
    // Must come first: the grid and the buttons below are bound to qry2050Processos, which is
    // created there.
    criarProcessos();

    auto *lay = new QVBoxLayout(Corpo);
    auto *cab = new QGridLayout;
    lblIndicador = new QLabel(Corpo);
    edtIndicador = new TDBEdit(Corpo);
    edtIndicador->setObjectName(QStringLiteral("edtIndicador"));
    edtIndicador->ligar(pLista, QStringLiteral("INDICATIVO_COMERCIALIZACAO"));
    edtIndicador->setMaximumWidth(60);
    // The code is checked when the field is left, and the description beside it is filled or
    // cleared accordingly.
    edtIndicador->OnExit = [this] { verificarIndicador(); };
    SpB_Indicador = botaoPesquisa(QStringLiteral("SpB_Indicador"));
    // Shows the description kept in the row, which verificarIndicador updates; the user types only
    // the code.
    edtDescricaoIndicador = descricao(QStringLiteral("edtDescricaoIndicador"), pLista,
                                      QStringLiteral("descricao_indicativo_comerc"));
    cab->addWidget(lblIndicador, 0, 0);
    cab->addLayout(linhaCodigo(edtIndicador, SpB_Indicador, edtDescricaoIndicador), 0, 1);
    lblValor = new QLabel(Corpo);
    edtValorComercializacao = new TDBCurrencyEdit(Corpo);
    edtValorComercializacao->setObjectName(QStringLiteral("edtValorComercializacao"));
    edtValorComercializacao->ligar(pLista, QStringLiteral("VALOR_RECEITA_BRUTA"));
    edtValorComercializacao->setMaximumWidth(160);
    cab->addWidget(lblValor, 1, 0);
    cab->addWidget(edtValorComercializacao, 1, 1, Qt::AlignLeft);
    lay->addLayout(cab);

    lblProcessos = rotuloNegrito();
    lay->addWidget(lblProcessos);
    grd2050Processos = grade(QStringLiteral("grd2050Processos"), qry2050Processos, false);
    grd2050Processos->adicionarColuna(
        coluna(QStringLiteral("descricao_indicativo_suspensao"), {}, {}, 330));
    grd2050Processos->adicionarColuna(coluna(QStringLiteral("numero_processo"), {}, {}, 185));
    // The three values are typed directly in the grid, which is why this window has no button to
    // alter a process.
    for (const char *campo : ValoresSuspensos)
        colunaEditavel(grd2050Processos, QString::fromLatin1(campo).toLower(), 120);
    lay->addWidget(grd2050Processos, 1);
    btnPesquisarProcesso = botao(QStringLiteral("btnPesquisarProcesso"), Corpo);
    btnRemoverProcesso = botao(QStringLiteral("btnRemoverProcesso"), Corpo);
    btnAdicionarProcesso = botao(QStringLiteral("btnAdicionarProcesso"), Corpo);
    lay->addLayout(linhaBotoes({btnPesquisarProcesso}, {btnRemoverProcesso, btnAdicionarProcesso}));

    aoClicar(SpB_Indicador, [this] { pesquisarIndicador(); });
    // The helper gets the type's dataset besides the processes, since a process needs the key of
    // its type. The two callbacks are the steps it may run: reading the processes again, and the
    // search that picks the suspension for the row.
    aoClicar(btnAdicionarProcesso, [this] {
        adicionarLinha(
            dsr2050Comercializacao, qry2050Processos, [this] { reabrirProcessos(); },
            [this] { pesquisarProcesso(qry2050Processos, this); });
    });
    // The same search as when adding, here for the process already selected in the grid.
    aoClicar(btnPesquisarProcesso, [this] { pesquisarProcesso(qry2050Processos, this); });
    aoClicar(btnRemoverProcesso, [this] { removerLinha(qry2050Processos); });
    FirstTabField = edtIndicador;
    resize(1140, 480);
    // The null is the place of the alter button, which this window does not have.
    ligarMenuGrade(grd2050Processos, btnAdicionarProcesso, nullptr, btnRemoverProcesso);
    retraduzir();
}

// The suspension processes of the type: one of the three values at least.
void TF_ApuracaoReinfDetalhesR2050Detalhes::criarProcessos() {
    // Besides the key, the condition compares the old suspension and the three old values, so an
    // update over a row changed meanwhile by someone else matches nothing. The link to the type is
    // written but not compared.
    upd2050Processos.ModifySQL = QStringLiteral(
        "update dravo_fis.reinf_2050_processo set ID_REINF_2050_COMERCIALIZACAO = "
        ":ID_REINF_2050_COMERCIALIZACAO, ID_REINF_PROCESSO_SUSPENSAO = "
        ":ID_REINF_PROCESSO_SUSPENSAO, VALOR_CONTRIB_SUSPENSA = :VALOR_CONTRIB_SUSPENSA, "
        "VALOR_CONTRIB_SUSPENSA_GILRAT = :VALOR_CONTRIB_SUSPENSA_GILRAT, "
        "VALOR_CONTRIB_SUSPENSA_SENAR = :VALOR_CONTRIB_SUSPENSA_SENAR where "
        "ID_REINF_2050_PROCESSO = :OLD_ID_REINF_2050_PROCESSO and ID_REINF_PROCESSO_SUSPENSAO = "
        ":OLD_ID_REINF_PROCESSO_SUSPENSAO and VALOR_CONTRIB_SUSPENSA = :OLD_VALOR_CONTRIB_SUSPENSA "
        "and VALOR_CONTRIB_SUSPENSA_GILRAT = :OLD_VALOR_CONTRIB_SUSPENSA_GILRAT and "
        "VALOR_CONTRIB_SUSPENSA_SENAR = :OLD_VALOR_CONTRIB_SUSPENSA_SENAR");
    upd2050Processos.InsertSQL = QStringLiteral(
        "insert into dravo_fis.reinf_2050_processo (ID_REINF_2050_PROCESSO, "
        "ID_REINF_2050_COMERCIALIZACAO, ID_REINF_PROCESSO_SUSPENSAO, VALOR_CONTRIB_SUSPENSA, "
        "VALOR_CONTRIB_SUSPENSA_GILRAT, VALOR_CONTRIB_SUSPENSA_SENAR) values "
        "(:ID_REINF_2050_PROCESSO, :ID_REINF_2050_COMERCIALIZACAO, :ID_REINF_PROCESSO_SUSPENSAO, "
        ":VALOR_CONTRIB_SUSPENSA, :VALOR_CONTRIB_SUSPENSA_GILRAT, :VALOR_CONTRIB_SUSPENSA_SENAR)");
    // As with the types, the key alone picks the row to delete.
    upd2050Processos.DeleteSQL =
        QStringLiteral("delete from dravo_fis.reinf_2050_processo where ID_REINF_2050_PROCESSO = "
                       ":OLD_ID_REINF_2050_PROCESSO");
    qry2050Processos =
        criarLista(QStringLiteral("qry2050Processos"), SqlProcessos2050, upd2050Processos,
                   QStringLiteral("ID_REINF_2050_PROCESSO"),
                   QStringLiteral("dravo_fis.sq_reinf_2050_processo"), dsr2050Comercializacao,
                   QStringLiteral("ID_REINF_2050_COMERCIALIZACAO"), [](TQueryEditavel &q) {
                       // A new process starts with 0 in all three values, so the user fills in
                       // only those that apply.
                       for (const char *c : ValoresSuspensos)
                           q.FieldByName(QString::fromLatin1(c)).setValue(QStringLiteral("0"));
                   });
    // Two rules before a process is written: it must point to a suspension, and at least one of
    // the three values must differ from zero. With 0, 0 and 12.50 the row passes; with three
    // zeros, as a new row starts, it is refused.
    qry2050Processos->BeforePost = [this](TQueryEditavel &q) {
        if (q.FieldByName(QStringLiteral("id_reinf_processo_suspensao")).IsNull())
            recusar(tr("Não é foi informado o indicativo de suspensão"));
        bool algum = false;
        // Once a value other than zero is found, the short circuit skips the reading of the
        // remaining ones.
        for (const char *c : ValoresSuspensos)
            algum =
                algum || !TDecimal::deVariant(q.FieldByName(QString::fromLatin1(c)).Value()).zero();
        if (!algum)
            recusar(tr("Deve ser informado valor em ao menos um dos campos de valores suspensos"));
    };
    // The display settings are applied again after each opening of the list, as reabrirProcessos
    // opens it more than once.
    qry2050Processos->AfterOpen = [](TQueryEditavel &q) {
        q.Info(QStringLiteral("numero_processo")).EditMask =
            QStringLiteral("9999999\\.99\\.9999\\.9\\.99\\.9999;0;_");
        // Required goes together with the zeros of a new row: a value that does not apply stays 0
        // and is not left blank.
        for (const char *c : ValoresSuspensos)
            q.Info(QString::fromLatin1(c).toLower()).Required = true;
    };
}

void TF_ApuracaoReinfDetalhesR2050Detalhes::retraduzir() {
    setWindowTitle(tr("R-2050 - Tipo de Comercialização"));
    lblIndicador->setText(tr("Ind. de Comercialização"));
    lblValor->setText(tr("Valor Comercialização"));
    lblProcessos->setText(tr("Processos Administrativos/Judiciais"));
    btnPesquisarProcesso->setText(tr("Indicativo de Suspensão..."));
    btnRemoverProcesso->setText(tr("Remover"));
    btnAdicionarProcesso->setText(tr("Adicionar"));
    const QString valores = tr("Valores Suspensos por Processos");
    // Positional, like the grid of the other window: five entries for the five columns. The first
    // two have no shared heading, so its text is empty.
    retitular(grd2050Processos, {{tr("Indicativo de Suspensão"), {}},
                                 {tr("Número Processo"), {}},
                                 {tr("Contrib. Previdenciaria"), valores},
                                 {tr("Contrib. Previdenciaria GILRAT"), valores},
                                 {tr("Contrib. Previdenciaria SENAR"), valores}});
}

void TF_ApuracaoReinfDetalhesR2050Detalhes::FormShow() {
    // Opened on show, when the dataset already stands on the type being edited.
    reabrirProcessos();
}

void TF_ApuracaoReinfDetalhesR2050Detalhes::reabrirProcessos() {
    // Reads the processes again for the type's current key. It also serves as the reopening step
    // of the add button.
    reabrirLista(qry2050Processos, dsr2050Comercializacao,
                 QStringLiteral("ID_REINF_2050_COMERCIALIZACAO"));
}

void TF_ApuracaoReinfDetalhesR2050Detalhes::verificarIndicador() {
    const QString texto = edtIndicador->text().trimmed();
    TField &descricao =
        dsr2050Comercializacao->FieldByName(QStringLiteral("descricao_indicativo_comerc"));
    // Puts the type's row in edit before touching the field, because the description is a field of
    // the dataset even though it is not saved in the table.
    auto limpar = [&] {
        editar(dsr2050Comercializacao);
        descricao.Clear();
    };
    // An empty code is no error here, so the user can leave the field; a missing indicator is
    // refused later by the BeforePost of the list of types.
    if (texto.isEmpty()) {
        limpar();
        return;
    }
    bool numero = false;
    // Text that is not a whole number, such as "1a", skips the database and is treated as not
    // found. For "1" the view is searched for codigo 1.
    const int codigo = texto.toInt(&numero);
    const QVariant achado =
        numero ? BuscaCampo(QStringLiteral("dravo_fis.v_indicativo_comercializacao"),
                            QStringLiteral("descricao"), QStringLiteral("codigo"), double(codigo))
               : QVariant();
    if (achado.isNull()) {
        // The old description is cleared before the message, so it does not stay on screen beside
        // a code it does not belong to.
        limpar();
        MessageDlg(tr("Não foi encontrado o Indicativo de Comercialização informado!"),
                   TMsgDlgType::mtError, mbOK, this);
        // The user has already been told, so the exception only stops whatever was going on, be it
        // leaving the field or the rest of a search.
        throw EAbort();
    }
    // Reached only with a description found; the row goes into edit here at the latest.
    editar(dsr2050Comercializacao);
    descricao.setValue(achado);
}

void TF_ApuracaoReinfDetalhesR2050Detalhes::pesquisarIndicador() {
    const QVariant v = dialogoPesquisa(this)->Open(
        QStringLiteral("select CODIGO, DESCRICAO from dravo_fis.v_indicativo_comercializacao"), 1,
        2, 1, TPgStyle::pgWordSearch);
    // Nothing was chosen, so code and description stay as they were and the row is not put in
    // edit.
    if (v.isNull())
        return;
    editar(dsr2050Comercializacao);
    dsr2050Comercializacao->FieldByName(QStringLiteral("INDICATIVO_COMERCIALIZACAO")).setValue(v);
    // verificarIndicador reads the text of the edit and not the field, so the edit must show the
    // new code first. Without this line the old code would be checked and its description kept.
    edtIndicador->exibir();
    // Called directly because setting the field from code does not pass through the edit's OnExit.
    verificarIndicador();
}

void TF_ApuracaoReinfDetalhesR2050Detalhes::B_SairClick() {
    // The window leaves only after the pending changes, those of the processes included, have been
    // settled. On false it stays open with the data as it is.
    if (!gravarOuDescartar({qry2050Processos}))
        return;
    TF_DetailGrid5::B_SairClick();
}

} // namespace ui
} // namespace reinf
