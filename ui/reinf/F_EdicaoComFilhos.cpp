/*
 * Gives edit screens the means to handle a row that owns child lists, and gives them the search
 * and check of establishments and suspension processes. Child rows copy the key of their parent,
 * so a parent still being inserted is saved by gravarPaiNovo before a child is added. Lists come
 * from criarLista closed and are opened for the current parent by reabrirLista. Actions run
 * through executar and are broken off by throwing EAbort once the user has been told.
 * TF_EdicaoEstabelecimento adds the establishment fields and a grid of details edited in a screen
 * of their own.
 */
#include "ui/reinf/F_EdicaoComFilhos.h"

#include "host/Rotinas.h"
#include "ui/framework/Mensagens.h"
#include "ui/framework/Pesquisa.h"
#include "ui/reinf/AbaServicosTomados.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace reinf {
namespace ui {

// Only 1 to 9 digits, with blanks around them, go on to the base class; nine digits still fit a
// 32-bit integer. " 42 " is accepted, while "12a" sets FTextoInvalido and yields a null value.
// Blank text is not invalid, it is simply no code.
QVariant TEditCodigo::valorDigitado() const {
    static const QRegularExpression inteiro(QStringLiteral("^\\s*\\d{1,9}\\s*$"));
    FTextoInvalido = !text().trimmed().isEmpty() && !inteiro.match(text()).hasMatch();
    if (FTextoInvalido)
        return {};
    return TDBEdit::valorDigitado();
}

void TEditCodigo::exibir() {
    TField *f = campo();
    // Refused text leaves the field null, and showing that null would blank the edit. Keeping the
    // text on screen lets verificarEstabelecimento, which reads the edit, report it as invalid
    // instead of taking it for an empty code. Once the field has a value, the flag is dropped and
    // the field is shown.
    if (FTextoInvalido && f && f->IsNull()) {
        FModificado = false;
        return;
    }
    FTextoInvalido = false;
    TDBEdit::exibir();
}

namespace serie2000 {

// The number is the same colour with blue in the high byte: 128 * 65536 + 255 * 256 + 255 =
// 8454143.
const QColor CorEditavel(255, 255, 128); // 8454143

// Setting a text leaves the cursor at its end, so a name longer than the edit would show its tail;
// going back to position 0 shows the beginning.
void mostrarDoInicio(QLineEdit *edit) {
    QObject::connect(edit, &QLineEdit::textChanged, edit, [edit] { edit->setCursorPosition(0); });
}

// Joins the company table to itself on the first 8 digits of the tax number. The conversion to
// qint64 keeps large ids whole in the SQL, as a double would be written in exponent form from
// seven digits on.
QString sqlEstabelecimentos(double pCodigoEmpresaApuracao) {
    // the assessment's company is a numeric id of the program
    return QStringLiteral(
               "SELECT em.codigo_empresa, em.razao_social FROM dravo_fis.empresa e, "
               "dravo_fis.empresa em WHERE e.codigo_empresa = %1 AND "
               "SUBSTR(DRAVO.so_numero(e.cgc),1,8) = SUBSTR(DRAVO.so_numero(em.cgc),1,8) "
               "ORDER BY codigo_empresa")
        .arg(qint64(pCodigoEmpresaApuracao));
}

// Lists one line per suspension, not per process: a process with two suspensions appears twice,
// and one with none is not listed. The first column is the id of the suspension, which is the
// value pesquisarProcesso stores. A process type other than 1 or 2 shows an empty type.
QString sqlProcessos() {
    return QStringLiteral(
        " select s.id_reinf_processo_suspensao \"ID\", p.numero_processo \"Numero Processo\", "
        "i.descricao \"Indicativo Suspensão\", CASE p.codigo_tipo_processo WHEN 1 THEN "
        "'Administrativo' WHEN 2 THEN 'Judicial' END \"Tipo Processo\", p.inicio_validade "
        "\"Inicio Validade\", p.fim_validade \"Fim Validade\" from dravo_fis.reinf_processo p, "
        "dravo_fis.reinf_processo_suspensao s, dravo_fis.v_reinf_indicativo_suspensao i where "
        "p.id_reinf_processo = s.id_reinf_processo and s.codigo_indicativo_suspensao = i.codigo");
}

// Prefers the program's shared dialog. Without it, the screen gets one of its own, created on the
// first search and found again by its object name on later ones; it belongs to the screen and is
// destroyed with it.
TF_PesquisaGlobal5 *dialogoPesquisa(QWidget *tela) {
    if (F_PesquisaGlobal5)
        return F_PesquisaGlobal5;
    auto *proprio = tela->findChild<TF_PesquisaGlobal5 *>(QStringLiteral("pesquisaPropria"));
    if (!proprio) {
        proprio = new TF_PesquisaGlobal5(tela);
        proprio->setObjectName(QStringLiteral("pesquisaPropria"));
    }
    return proprio;
}

// Acts only on a row in browse state, so a row being inserted stays an insert.
void editar(TQueryEditavel *lista) {
    if (lista->State() == TDataSetState::dsBrowse)
        lista->Edit();
}

// Checks the text of the edit, not the field, and fills razao_social. Empty text clears the name
// without a complaint; text that is not a code, or a company outside the assessment's root, clears
// the name, shows an error and throws EAbort.
void verificarEstabelecimento(TEditCodigo *edit, TQueryEditavel *lista,
                              double pCodigoEmpresaApuracao, QWidget *tela) {
    const QString texto = edit->text().trimmed();
    TField &nome = lista->FieldByName(QStringLiteral("razao_social"));
    auto limparNome = [&] {
        // Testing for null first keeps a row whose name is already empty from being put into edit
        // just because the user passed through the edit.
        if (!nome.IsNull()) {
            editar(lista);
            nome.Clear();
        }
    };
    if (texto.isEmpty()) {
        limparNome();
        return;
    }
    static const QRegularExpression inteiro(QStringLiteral("^\\d{1,9}$"));
    if (!inteiro.match(texto).hasMatch()) {
        limparNome();
        MessageDlg(QCoreApplication::translate("reinf::ui::serie2000",
                                               "Náo foi informada uma empresa válida!"),
                   TMsgDlgType::mtError, mbOK, tela);
        throw EAbort();
    }
    TQuery q(&lista->Database());
    q.setSQL(QStringLiteral("SELECT em.razao_social FROM dravo_fis.empresa e, dravo_fis.empresa em "
                            "WHERE e.codigo_empresa = :empresa_apuracao AND "
                            "SUBSTR(DRAVO.so_numero(e.cgc),1,8) = "
                            "SUBSTR(DRAVO.so_numero(em.cgc),1,8) AND em.codigo_empresa = :codigo"));
    q.ParamByName(QStringLiteral("empresa_apuracao")).setAsFloat(pCodigoEmpresaApuracao);
    q.ParamByName(QStringLiteral("codigo")).setAsFloat(texto.toDouble());
    q.Open();
    if (q.IsEmpty()) {
        limparNome();
        MessageDlg(QCoreApplication::translate("reinf::ui::serie2000",
                                               "Não foi encontrada a empresa informada!"),
                   TMsgDlgType::mtError, mbOK, tela);
        throw EAbort();
    }
    editar(lista);
    nome.setValue(q.Fields(0).Value());
}

void pesquisarEstabelecimento(TEditCodigo *edit, TQueryEditavel *lista,
                              double pCodigoEmpresaApuracao, QWidget *tela) {
    const QVariant v = dialogoPesquisa(tela)->Open(sqlEstabelecimentos(pCodigoEmpresaApuracao), 1,
                                                   2, 1, TPgStyle::pgWordSearch);
    if (v.isNull())
        return;
    editar(lista);
    lista->FieldByName(QStringLiteral("CODIGO_EMPRESA")).setValue(v);
    // The check below reads the edit, so the chosen code has to be shown there first.
    edit->exibir();
    verificarEstabelecimento(edit, lista, pCodigoEmpresaApuracao, tela);
}

// Fills the current row with the suspension the user picks and leaves it unposted. It needs an
// open list with a current row and otherwise does nothing.
void pesquisarProcesso(TQueryEditavel *lista, QWidget *tela) {
    if (!lista->Active() || lista->RecNo() < 0)
        return;
    const QVariant v = dialogoPesquisa(tela)->Open(sqlProcessos(), 1, 2, 1, TPgStyle::pgWordSearch);
    // Closing the search without a choice cancels the pending row. After adicionarLinha this
    // removes the blank row just appended; a row that was being edited goes back to its stored
    // values.
    if (v.isNull() || v.toString().isEmpty()) {
        if (lista->State() != TDataSetState::dsBrowse)
            lista->Cancel();
        return;
    }
    editar(lista);
    const QString suspensao = QStringLiteral("dravo_fis.reinf_processo_suspensao");
    const QString chave = QStringLiteral("id_reinf_processo_suspensao");
    lista->FieldByName(chave).setValue(v.toDouble());
    // Two chains start from the chosen suspension: its indicative code leads to the description,
    // and its process id leads to the process number.
    const QVariant indicativo =
        BuscaCampo(suspensao, QStringLiteral("codigo_indicativo_suspensao"), chave, v.toDouble());
    lista->FieldByName(QStringLiteral("descricao_indicativo_suspensao"))
        .setValue(BuscaCampo(QStringLiteral("dravo_fis.v_reinf_indicativo_suspensao"),
                             QStringLiteral("descricao"), QStringLiteral("codigo"), indicativo));
    const QVariant processo =
        BuscaCampo(suspensao, QStringLiteral("id_reinf_processo"), chave, v.toDouble());
    lista->FieldByName(QStringLiteral("numero_processo"))
        .setValue(BuscaCampo(QStringLiteral("dravo_fis.reinf_processo"),
                             QStringLiteral("numero_processo"), QStringLiteral("id_reinf_processo"),
                             processo));
}

} // namespace serie2000

using namespace serie2000;

// ---------------------------------------------------------------- row with child lists

void TF_EdicaoComFilhos::changeEvent(QEvent *e) {
    // Qt sends this event to the widgets when a translator is installed or removed, so the texts
    // are set again while the screen is open.
    if (e->type() == QEvent::LanguageChange)
        retraduzir();
    TF_DetailGrid5::changeEvent(e);
}

// The list is returned closed; reabrirLista opens it. The list keeps the address of upd, and its
// handlers keep pai, so both must outlive it.
TQueryEditavel *
TF_EdicaoComFilhos::criarLista(const QString &nome, const char *sql, TUpdateSQL &upd,
                               const QString &chave, const QString &sequencia, TQueryEditavel *pai,
                               const QString &chavePai,
                               std::function<void(TQueryEditavel &)> valoresIniciais) {
    auto *lista = new TQueryEditavel(&pai->Database(), this);
    lista->setObjectName(nome);
    lista->setSQL(QString::fromUtf8(sql));
    lista->UpdateObject = &upd;
    // The parent's key is read when a child row is created, not when the list is, so it follows
    // the parent's current row. The parent must have its key by then. valoresIniciais runs last
    // and can replace the values set here.
    lista->OnNewRecord = [=](TQueryEditavel &q) {
        q.FieldByName(chave).setValue(ProximoValorSequencia(sequencia));
        q.FieldByName(chavePai).setValue(pai->FieldByName(chavePai).Value());
        if (valoresIniciais)
            valoresIniciais(q);
    };
    // Posting and deleting both hand the list to aplicarJa, so a child row does not wait for the
    // parent's own save.
    lista->AfterPost = [](TQueryEditavel &q) { aplicarJa(q); };
    lista->AfterDelete = [](TQueryEditavel &q) { aplicarJa(q); };
    return lista;
}

void TF_EdicaoComFilhos::reabrirLista(TQueryEditavel *lista, TQueryEditavel *pai,
                                      const QString &chavePai) {
    // The parameter takes effect on the next Open, hence the Close first. Its name is the parent's
    // key in lower case: for a key "ID_PAI" the list's SQL needs ":id_pai".
    lista->Close();
    lista->ParamByName(chavePai.toLower()).setAsFloat(pai->FieldByName(chavePai).AsFloat());
    lista->Open();
}

// Does not return to its caller: the throw ends the action, so code after a call to it runs only
// when the call was not made.
void TF_EdicaoComFilhos::recusar(const QString &texto) {
    MessageDlg(texto, TMsgDlgType::mtError, mbOK, this);
    throw EAbort();
}

QLabel *TF_EdicaoComFilhos::rotuloNegrito() {
    auto *l = new QLabel(Corpo);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

TGrade *TF_EdicaoComFilhos::grade(const QString &nome, TQueryEditavel *lista, bool somenteLeitura) {
    auto *g = new TGrade(Corpo);
    g->setObjectName(nome);
    if (somenteLeitura)
        g->setSomenteLeitura(true);
    g->setDataSet(lista);
    return g;
}

// Money columns that take typing get the CorEditavel background, so the user can tell them from
// the read-only ones.
void TF_EdicaoComFilhos::colunaEditavel(TGrade *grade, const QString &campo, int largura) {
    TColunaGrade c = coluna(campo, {}, {}, largura, Dinheiro, true, Reais);
    c.SomenteLeitura = false;
    c.Cor = CorEditavel;
    grade->adicionarColuna(c);
}

QToolButton *TF_EdicaoComFilhos::botaoPesquisa(const QString &nome) {
    auto *b = new QToolButton(Corpo);
    b->setObjectName(nome);
    b->setText(QStringLiteral("..."));
    return b;
}

// For texts that a lookup fills in: the edit follows the field of the list and takes neither
// typing nor focus.
TDBEdit *TF_EdicaoComFilhos::descricao(const QString &nome, TQueryEditavel *lista,
                                       const QString &campo) {
    auto *e = new TDBEdit(Corpo);
    e->setObjectName(nome);
    e->ligar(lista, campo);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    mostrarDoInicio(e);
    return e;
}

QHBoxLayout *TF_EdicaoComFilhos::linhaCodigo(QLineEdit *codigo, QToolButton *pesquisa,
                                             QLineEdit *texto) {
    // The layout is created without a parent. The caller must add it to another layout, which then
    // owns it; the same holds for linhaBotoes.
    auto *linha = new QHBoxLayout;
    linha->addWidget(codigo);
    linha->addWidget(pesquisa);
    linha->addWidget(texto, 1);
    return linha;
}

QHBoxLayout *TF_EdicaoComFilhos::linhaBotoes(std::initializer_list<QPushButton *> antes,
                                             std::initializer_list<QPushButton *> depois) {
    auto *linha = new QHBoxLayout;
    for (QPushButton *b : antes)
        linha->addWidget(b);
    // The stretch pushes the buttons of antes to the left edge and those of depois to the right;
    // with antes empty, all stand on the right.
    linha->addStretch();
    for (QPushButton *b : depois)
        linha->addWidget(b);
    return linha;
}

// Actions can throw EAbort, from recusar or from the establishment check, so they are run by
// executar and not directly by the Qt signal.
void TF_EdicaoComFilhos::aoClicar(QAbstractButton *botao, std::function<void()> acao) {
    connect(botao, &QAbstractButton::clicked, this, [this, acao] { executar(acao); });
}

void TF_EdicaoComFilhos::gravarPaiNovo(TQueryEditavel *pai) {
    // A parent that is not being inserted is already stored and needs nothing, so repeated calls
    // are harmless: after the first one the state is dsEdit.
    if (pai->State() != TDataSetState::dsInsert)
        return;
    // The pending exit check runs before the save, so an invalid code still in the focused edit
    // stops it. If either step throws, the caller's child row is not created. Edit then reopens
    // the parent so that the user can go on changing it.
    ExecutaOnExit();
    Grava();
    pai->Edit();
}

// Settles the pending rows of the lists in the order given. True means that none is left pending.
// On an error other than EAbort it shows the error and returns false at once: that row stays
// pending, later lists are not touched, and lists already posted stay posted.
bool TF_EdicaoComFilhos::gravarOuDescartar(std::initializer_list<TQueryEditavel *> listas) {
    for (TQueryEditavel *q : listas) {
        if (!q->Active() || q->State() == TDataSetState::dsBrowse)
            continue;
        try {
            q->Post();
        } catch (const EAbort &) {
            q->Cancel(); // refused by its checks (the user was told): the row goes
        } catch (const std::exception &e) {
            mostrarErro(e, this);
            return false;
        }
    }
    return true;
}

void TF_EdicaoComFilhos::adicionarLinha(TQueryEditavel *pai, TQueryEditavel *lista,
                                        const std::function<void()> &reabrir,
                                        const std::function<void()> &pesquisar) {
    // The order is fixed: the parent is stored first, then the list is opened for it, and only
    // then is a row appended, because OnNewRecord copies the parent's key. pesquisar fills the new
    // row and is expected to cancel it when nothing is chosen, as pesquisarProcesso does.
    gravarPaiNovo(pai);
    if (!lista->Active())
        reabrir();
    lista->Append();
    pesquisar();
}

void TF_EdicaoComFilhos::removerLinha(TQueryEditavel *lista) {
    if (!lista->Active() || lista->IsEmpty())
        return;
    if (lista->State() != TDataSetState::dsBrowse)
        lista->Cancel();
    // Tested again because the cancel may have taken away the only row: with one row just
    // appended, the list is empty here and there is nothing left to delete.
    if (lista->IsEmpty())
        return;
    lista->Delete();
}

// ---------------------------------------------------------------- establishment

TF_EdicaoEstabelecimento::TF_EdicaoEstabelecimento(TQueryEditavel *pLista,
                                                   double pCodigoEmpresaApuracao, QWidget *parent)
    : TF_EdicaoComFilhos(parent), FCodigoEmpresaApuracao(pCodigoEmpresaApuracao),
      FEstabelecimento(pLista) {
    // The controls are created and bound here but not placed; the derived screen puts them in its
    // layout through linhaEmpresa and gives lblEmpresa its text. FDetalhes is not set here either,
    // and temDetalhe uses it without a null test, so it must be assigned before the detail buttons
    // can be used.
    lblEmpresa = new QLabel(Corpo);
    edtEmpresa = new TEditCodigo(Corpo);
    edtEmpresa->setObjectName(QStringLiteral("edtEmpresa"));
    edtEmpresa->ligar(pLista, QStringLiteral("CODIGO_EMPRESA"));
    edtEmpresa->setMaximumWidth(80);
    edtEmpresa->OnExit = [this] {
        verificarEstabelecimento(edtEmpresa, FEstabelecimento, FCodigoEmpresaApuracao, this);
    };
    SpB_Empresa = botaoPesquisa(QStringLiteral("SpB_Empresa"));
    edtRazaoSocial =
        descricao(QStringLiteral("edtRazaoSocial"), pLista, QStringLiteral("razao_social"));
    aoClicar(SpB_Empresa, [this] {
        pesquisarEstabelecimento(edtEmpresa, FEstabelecimento, FCodigoEmpresaApuracao, this);
    });
    FirstTabField = edtEmpresa;
}

QHBoxLayout *TF_EdicaoEstabelecimento::linhaEmpresa() {
    return linhaCodigo(edtEmpresa, SpB_Empresa, edtRazaoSocial);
}

// Places the grid with its buttons below and connects them to the virtual steps of the derived
// screen. Changing and removing first ask temDetalhe, so on a closed or empty list they do
// nothing.
void TF_EdicaoEstabelecimento::montarDetalhes(QVBoxLayout *lay, TGrade *grade, QPushButton *remover,
                                              QPushButton *adicionar, QPushButton *alterar) {
    lay->addWidget(grade, 1);
    lay->addLayout(linhaBotoes({}, {remover, adicionar, alterar}));
    aoClicar(adicionar, [this] { editarDetalhe(true); });
    aoClicar(alterar, [this] {
        if (temDetalhe())
            editarDetalhe(false);
    });
    // A double click does the same as the change button. It is connected by hand because aoClicar
    // takes buttons only, so the executar wrapper is repeated here.
    connect(grade, &TGrade::duploClique, this, [this] {
        executar([this] {
            if (temDetalhe())
                editarDetalhe(false);
        });
    });
    aoClicar(remover, [this] {
        if (!temDetalhe())
            return;
        // The list is read again after the removal. If removerDetalhe throws, for instance through
        // recusar, the reopening is skipped and the grid stays as it was.
        removerDetalhe();
        reabrirDetalhes();
    });
    ligarMenuGrade(grade, adicionar, alterar, remover);
}

bool TF_EdicaoEstabelecimento::temDetalhe() const {
    return FDetalhes->Active() && !FDetalhes->IsEmpty();
}

void TF_EdicaoEstabelecimento::editarDetalhe(bool novo) {
    // A detail needs the key of a stored establishment, so a new one is saved before the detail
    // screen opens. If that save is refused, the exception leaves here and no screen is shown.
    gravarPaiNovo(FEstabelecimento);
    {
        // The inner block destroys the detail screen, which works on FDetalhes, before
        // reabrirDetalhes runs on that list. The reopening does not depend on whether the user
        // saved or gave up.
        std::unique_ptr<TF_DetailGrid5> tela = criarTelaDetalhe();
        if (novo)
            tela->NovoRegistro(FDetalhes);
        else
            tela->AlteraRegistro(FDetalhes);
    }
    reabrirDetalhes();
}

} // namespace ui
} // namespace reinf
