/*
 * Builds the common part of the edit screens for one retention row and checks what is typed there.
 * The code, name and value edits are bound to fields of the page's list, FLista, so the row itself
 * is the shared state. A search button writes the chosen code into the row, redraws the edit and
 * runs the same check as leaving that edit. The check reads the text, queries the database and
 * writes the code and its name back through definir. A failed check warns, returns the focus and
 * throws EAbort to stop the caller. TVerificacaoRetencao applies the same warn, focus and throw
 * sequence to a row about to be posted.
 */
#include "ui/reinf/F_ApuracaoReinfDetalhesRetencao.h"

#include "host/DataModule.h"
#include "host/Rotinas.h"
#include "ui/framework/Mensagens.h"
#include "ui/framework/Pesquisa.h"

#include <QHBoxLayout>
#include <QShortcut>
#include <QTextCursor>

namespace reinf::ui {

// A row being inserted is already open for writing, so both states count. definir relies on this
// to leave a new row in insert state instead of calling Edit on it.
bool TF_ApuracaoReinfDetalhesRetencao::editando(const TQueryEditavel &ds) {
    return ds.State() == TDataSetState::dsEdit || ds.State() == TDataSetState::dsInsert;
}

// Writes a field only when its value changes (so that a check that passes does
// not mark an untouched row as changed).
void TF_ApuracaoReinfDetalhesRetencao::definir(TQueryEditavel &ds, const QString &campo,
                                               const QVariant &valor) {
    TField &f = ds.FieldByName(campo);
    // The null test is needed beside the value test because a null string variant can compare
    // equal to an empty one; without it, clearing a field that holds an empty text could be
    // skipped.
    if (f.Value() == valor && f.IsNull() == valor.isNull())
        return;
    // Reached only once a real change is known, so an unchanged value returns above without
    // opening the row for editing.
    if (!editando(ds))
        ds.Edit();
    f.setValue(valor);
}

void TF_ApuracaoReinfDetalhesRetencao::focar(QWidget *w) {
    // A null pointer is accepted and ignored, which lets callers pass the result of findChild
    // directly. Disabled controls and the read-only name edits (Qt::NoFocus) are skipped too.
    if (w && w->isEnabled() && w->focusPolicy() != Qt::NoFocus) {
        // The window is activated first because Qt gives a widget the keyboard focus only when its
        // window is active, and a warning dialog has usually just been closed.
        if (QWidget *janela = w->window())
            janela->activateWindow();
        w->setFocus();
    }
}

namespace {

// A code typed in an edit, as a whole number; false when it is not one.
bool lerCodigo(const QString &texto, qint64 &codigo) {
    // The whole text must be a number: " 42 " gives 42, while "12a", "1.5" and an empty text give
    // false. A sign is accepted, so "-5" passes here and it is the lookup in the database that
    // decides.
    bool ok = false;
    codigo = texto.trimmed().toLongLong(&ok);
    return ok;
}

} // namespace

// ---------------------------------------------------------------- shared base

TF_ApuracaoReinfDetalhesRetencao::TF_ApuracaoReinfDetalhesRetencao(TQueryEditavel *pLista,
                                                                   double pCodigoEmpresaApuracao,
                                                                   int pGrupoNatureza,
                                                                   int pNaturezaForaDoGrupo,
                                                                   QWidget *parent)
    : TF_DetailGrid5(parent), FLista(pLista), FCodigoEmpresaApuracao(pCodigoEmpresaApuracao),
      FGrupoNatureza(pGrupoNatureza), FNaturezaForaDoGrupo(pNaturezaForaDoGrupo) {
    MainTable = pLista;
    FGrade = new QGridLayout(Corpo);
    FGrade->setContentsMargins(12, 12, 12, 12);
    FGrade->setHorizontalSpacing(8);
    FGrade->setVerticalSpacing(6);

    // The object names are part of the contract: exigir finds the control to focus by name, and
    // linhaData derives the names of its two buttons from the date edit's name. Renaming a control
    // means changing the checks that refer to it.
    Edit_CodigoEmpresa = new TDBEdit(Corpo);
    Edit_CodigoEmpresa->setObjectName(QStringLiteral("Edit_CodigoEmpresa"));
    SpB_CodigoEmpresa = new QToolButton(Corpo);
    SpB_CodigoEmpresa->setObjectName(QStringLiteral("SpB_CodigoEmpresa"));
    Edit_RazaoSocial = new TDBEdit(Corpo);
    Edit_RazaoSocial->setObjectName(QStringLiteral("Edit_RazaoSocial"));
    Edit_CodigoNaturezaRendimento = new TDBEdit(Corpo);
    Edit_CodigoNaturezaRendimento->setObjectName(QStringLiteral("Edit_CodigoNaturezaRendimento"));
    SpB_CodigoNaturezaRendimento = new QToolButton(Corpo);
    SpB_CodigoNaturezaRendimento->setObjectName(QStringLiteral("SpB_CodigoNaturezaRendimento"));
    Edit_DescricaoNatureza = new TDBEdit(Corpo);
    Edit_DescricaoNatureza->setObjectName(QStringLiteral("Edit_DescricaoNatureza"));
    Edt_DataRecebimento = new TDBDateEdit(Corpo);
    Edt_DataRecebimento->setObjectName(QStringLiteral("Edt_DataRecebimento"));
    Edit_ValorBaseIR = new TDBCurrencyEdit(Corpo);
    Edit_ValorBaseIR->setObjectName(QStringLiteral("Edit_ValorBaseIR"));
    Edit_ValorIR = new TDBCurrencyEdit(Corpo);
    Edit_ValorIR->setObjectName(QStringLiteral("Edit_ValorIR"));
    for (QLineEdit *somenteLeitura : {static_cast<QLineEdit *>(Edit_RazaoSocial),
                                      static_cast<QLineEdit *>(Edit_DescricaoNatureza)}) {
        // These two edits show what the exit checks looked up. They take no typing and no focus,
        // so the Tab key goes past them.
        somenteLeitura->setReadOnly(true);
        somenteLeitura->setFocusPolicy(Qt::NoFocus);
        // a long name or description shows its beginning
        connect(somenteLeitura, &QLineEdit::textChanged, somenteLeitura,
                [somenteLeitura] { somenteLeitura->setCursorPosition(0); });
    }
    for (QToolButton *b : {SpB_CodigoEmpresa, SpB_CodigoNaturezaRendimento}) {
        b->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
        b->setFocusPolicy(Qt::NoFocus);
    }
    Edit_CodigoEmpresa->setMaximumWidth(80);
    Edit_CodigoNaturezaRendimento->setMaximumWidth(80);
    for (QLineEdit *v :
         {static_cast<QLineEdit *>(Edit_ValorBaseIR), static_cast<QLineEdit *>(Edit_ValorIR)})
        v->setMaximumWidth(140);

    // The date edit is the one data edit not bound here. The screen that extends this one has to
    // bind it to its own date field; until then the buttons built by linhaData find no DataSource
    // and do nothing.
    Edit_CodigoEmpresa->ligar(pLista, QStringLiteral("CODIGO_EMPRESA"));
    Edit_RazaoSocial->ligar(pLista, QStringLiteral("RAZAO_SOCIAL"));
    Edit_CodigoNaturezaRendimento->ligar(pLista, QStringLiteral("CODIGO_NATUREZA_RENDIMENTO"));
    Edit_DescricaoNatureza->ligar(pLista, QStringLiteral("DESCRICAO"));
    Edit_ValorBaseIR->ligar(pLista, QStringLiteral("VALOR_BASE_IR"));
    Edit_ValorIR->ligar(pLista, QStringLiteral("VALOR_IR"));

    // Leaving the edit and choosing from the search end in the same check, so a code is validated
    // the same way whether it was typed or picked.
    Edit_CodigoEmpresa->OnExit = [this] { Edit_CodigoEmpresaExit(); };
    Edit_CodigoNaturezaRendimento->OnExit = [this] { Edit_CodigoNaturezaRendimentoExit(); };
    // The click goes through executar because the search ends in the exit check, which can throw
    // EAbort; the exception should not leave a slot called straight by Qt.
    connect(SpB_CodigoEmpresa, &QToolButton::clicked, this,
            [this] { executar([this] { SpB_CodigoEmpresaClick(); }); });
    connect(SpB_CodigoNaturezaRendimento, &QToolButton::clicked, this,
            [this] { executar([this] { SpB_CodigoNaturezaRendimentoClick(); }); });
    ligarF3(Edit_CodigoEmpresa, SpB_CodigoEmpresa);
    ligarF3(Edit_CodigoNaturezaRendimento, SpB_CodigoNaturezaRendimento);
    FirstTabField = Edit_CodigoEmpresa;

    // Rows 0, 2, 3, 5 and 6 of the grid are used here. Rows 1 and 4, and those from 7 on, stay
    // free for the fields of the derived screens, so moving a line here can collide with theirs.
    lblEmpresa = rotulo(QStringLiteral("lblEmpresa"), 0);
    FGrade->addWidget(linhaCodigo(Edit_CodigoEmpresa, SpB_CodigoEmpresa, Edit_RazaoSocial), 0, 1);
    lblNatureza = rotulo(QStringLiteral("lblNatureza"), 2);
    FGrade->addWidget(linhaCodigo(Edit_CodigoNaturezaRendimento, SpB_CodigoNaturezaRendimento,
                                  Edit_DescricaoNatureza),
                      2, 1);
    lblData = rotulo(QStringLiteral("lblData"), 3);
    FGrade->addWidget(linhaData(Edt_DataRecebimento), 3, 1);
    lblValorBaseIR = rotulo(QStringLiteral("lblValorBaseIR"), 5);
    FGrade->addWidget(Edit_ValorBaseIR, 5, 1, Qt::AlignLeft);
    lblValorIR = rotulo(QStringLiteral("lblValorIR"), 6);
    FGrade->addWidget(Edit_ValorIR, 6, 1, Qt::AlignLeft);
    FGrade->setColumnStretch(1, 1);

    // Later changes of language reach the virtual traduzir through this signal. The constructor
    // does not call traduzir itself: at this point a virtual call would run the base version,
    // before the derived labels exist.
    if (DataModule_Library)
        connect(&DataModule_Library->siLangDispatcher_Main, &TsiLangDispatcher::idiomaAlterado,
                this, [this](int) { traduzir(); });
}

// Labels go in column 0, aligned to the right, and are created without text; traduzir fills them
// in, so a new label needs a line there as well.
QLabel *TF_ApuracaoReinfDetalhesRetencao::rotulo(const QString &nome, int linha) {
    auto *l = new QLabel(Corpo);
    l->setObjectName(nome);
    FGrade->addWidget(l, linha, 0, Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

// The name edit takes the spare width of the line. The layout moves the three controls under the
// new widget w, but searches by object name still find them because findChild descends through all
// levels.
QWidget *TF_ApuracaoReinfDetalhesRetencao::linhaCodigo(QLineEdit *codigo, QToolButton *botao,
                                                       QLineEdit *nome) {
    auto *w = new QWidget(Corpo);
    auto *lay = new QHBoxLayout(w);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(4);
    lay->addWidget(codigo);
    lay->addWidget(botao);
    lay->addWidget(nome, 1);
    nome->setMinimumWidth(360);
    return w;
}

// The date edit must already have its object name, since the buttons are named after it:
// "Edt_DataRecebimento" gives "Edt_DataRecebimento_Limpar" and "Edt_DataRecebimento_Hoje".
// traduzir recognises them by those endings.
QWidget *TF_ApuracaoReinfDetalhesRetencao::linhaData(TDBDateEdit *data) {
    auto *w = new QWidget(Corpo);
    auto *lay = new QHBoxLayout(w);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(2);
    data->setMaximumWidth(100);
    lay->addWidget(data);
    auto *limpar = new QToolButton(w);
    limpar->setObjectName(data->objectName() + QStringLiteral("_Limpar"));
    limpar->setIcon(style()->standardIcon(QStyle::SP_DialogResetButton));
    limpar->setFocusPolicy(Qt::NoFocus);
    auto *hoje = new QToolButton(w);
    hoje->setObjectName(data->objectName() + QStringLiteral("_Hoje"));
    hoje->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    hoje->setFocusPolicy(Qt::NoFocus);
    lay->addWidget(limpar);
    lay->addWidget(hoje);
    lay->addStretch(1);
    // Shared by both buttons: a null value clears the date, a date sets it. The data source is
    // read at click time, not when the line is built, so binding the edit after this call works.
    // The field is written directly, hence the exibir that brings the edit up to date.
    auto escrever = [this, data](const QVariant &valor) {
        executar([this, data, valor] {
            if (!data->DataSource() || !data->DataSource()->Active())
                return;
            definir(*data->DataSource(), data->DataField(), valor);
            data->exibir();
        });
    };
    connect(limpar, &QToolButton::clicked, this, [escrever] { escrever(QVariant()); });
    // Today comes from DataServidor and not from the clock of the user's machine.
    connect(hoje, &QToolButton::clicked, this,
            [escrever] { escrever(QVariant(DataServidor().date())); });
    return w;
}

void TF_ApuracaoReinfDetalhesRetencao::ligarF3(QLineEdit *edit, QToolButton *botao) {
    auto *atalho = new QShortcut(QKeySequence(Qt::Key_F3), edit);
    // With the widget context F3 fires only while this very edit has the focus. A wider context
    // would make the F3 shortcuts of the code edits on one screen ambiguous, and Qt would then
    // activate neither.
    atalho->setContext(Qt::WidgetShortcut);
    connect(atalho, &QShortcut::activated, botao, [botao] {
        if (botao->isEnabled())
            botao->click();
    });
}

// lblData receives no text here, so a derived screen that overrides this method sets it and calls
// this version for the rest.
void TF_ApuracaoReinfDetalhesRetencao::traduzir() {
    lblEmpresa->setText(tr("Empresa"));
    lblNatureza->setText(tr("Natureza Rendimento"));
    lblValorBaseIR->setText(tr("Valor Base IR"));
    lblValorIR->setText(tr("Valor IR"));
    SpB_CodigoEmpresa->setToolTip(tr("Pesquisar empresa (F3)"));
    SpB_CodigoNaturezaRendimento->setToolTip(tr("Pesquisar natureza de rendimento (F3)"));
    // Going by the name endings instead of by fixed members also covers date lines that a derived
    // screen adds with linhaData.
    for (QToolButton *b : findChildren<QToolButton *>()) {
        if (b->objectName().endsWith(QLatin1String("_Limpar")))
            b->setToolTip(tr("Limpar"));
        else if (b->objectName().endsWith(QLatin1String("_Hoje")))
            b->setToolTip(tr("Hoje"));
    }
}

// Offers the companies whose tax number has the same first 8 digits as that of the assessment's
// company. The id is turned into a qint64 before it enters the SQL because QString::arg writes a
// double with six significant digits: 1234567 would become 1.23457e+06.
void TF_ApuracaoReinfDetalhesRetencao::SpB_CodigoEmpresaClick() {
    Edit_CodigoEmpresa->setFocus();
    // the assessment's company is a numeric id of the program
    const QString sql =
        QStringLiteral("select codigo_empresa \"Código\", razao_social \"Razão Social\" from "
                       "(select em.codigo_empresa, em.razao_social from dravo_fis.empresa e, "
                       "dravo_fis.empresa em where e.codigo_empresa = %1 and "
                       "substr(DRAVO.so_numero(e.cgc),1,8) = substr(DRAVO.so_numero(em.cgc),1,8) "
                       "order by codigo_empresa) tmp")
            .arg(qint64(FCodigoEmpresaApuracao));
    const QVariant r = F_PesquisaGlobal5->Open(sql, 1, 2, 3, TPgStyle::pgWordSearch);
    if (r.isNull())
        return;
    definir(*FLista, QStringLiteral("CODIGO_EMPRESA"), r);
    // The order matters: the exit check reads the text of the edit, not the field, so the edit has
    // to show the chosen code before the check runs.
    Edit_CodigoEmpresa->exibir();
    Edit_CodigoEmpresaExit();
}

// Accepts a company that exists and shares the 8-digit root with the assessment's company. An
// empty edit is not an error here; it clears the code and the name. Text that is not a number
// skips the query and gets the same warning as an unknown code.
void TF_ApuracaoReinfDetalhesRetencao::Edit_CodigoEmpresaExit() {
    TQueryEditavel &ds = *FLista;
    if (!ds.Active())
        return;
    const QString texto = Edit_CodigoEmpresa->text().trimmed();
    if (texto.isEmpty()) {
        definir(ds, QStringLiteral("CODIGO_EMPRESA"), QVariant());
        definir(ds, QStringLiteral("RAZAO_SOCIAL"), QVariant());
        return;
    }
    qint64 codigo = 0;
    bool achou = false;
    QVariant razao;
    if (lerCodigo(texto, codigo)) {
        TQuery q;
        // Alias e is the assessment's company and em the one typed. One query tests both existence
        // and root, so an empty result does not tell which of the two failed.
        q.setSQL(QStringLiteral(
            "select em.codigo_empresa, em.razao_social from dravo_fis.empresa e, "
            "dravo_fis.empresa em where em.codigo_empresa = :codigo_empresa and "
            "substr(DRAVO.so_numero(e.cgc),1,8) = substr(DRAVO.so_numero(em.cgc),1,8) and "
            "e.codigo_empresa = :codigo_empresa_matriz"));
        q.ParamByName(QStringLiteral("codigo_empresa")).setAsFloat(double(codigo));
        q.ParamByName(QStringLiteral("codigo_empresa_matriz")).setAsFloat(FCodigoEmpresaApuracao);
        q.Open();
        achou = !q.IsEmpty();
        if (achou)
            razao = q.FieldByName(QStringLiteral("razao_social")).Value();
    }
    if (!achou) {
        MessageDlg(tr("Atenção! Empresa ") + texto + tr(" inválida ou não cadastrada."),
                   TMsgDlgType::mtWarning, mbOK, this);
        // The old name is removed before the throw so that it does not stay beside a code it does
        // not belong to. The focus moves after the warning is closed, and EAbort then stops
        // whatever action triggered the check.
        definir(ds, QStringLiteral("RAZAO_SOCIAL"), QVariant());
        focar(Edit_CodigoEmpresa);
        throw EAbort();
    }
    definir(ds, QStringLiteral("CODIGO_EMPRESA"), QVariant(codigo));
    definir(ds, QStringLiteral("RAZAO_SOCIAL"), razao);
}

// The search lists the event's active natures.
QString TF_ApuracaoReinfDetalhesRetencao::sqlPesquisaNatureza() const {
    // The parentheses keep the "Ativa = 1" condition applied to both halves of the "or". With
    // group 12 and extra nature 34 the text becomes "(grupo = 12 or codigo_natureza_rendimento =
    // 34)"; with extra nature 0 it is just "grupo = 12".
    const QString doEvento = FNaturezaForaDoGrupo == 0
                                 ? QStringLiteral("grupo = %1").arg(FGrupoNatureza)
                                 : QStringLiteral("(grupo = %1 or codigo_natureza_rendimento = %2)")
                                       .arg(FGrupoNatureza)
                                       .arg(FNaturezaForaDoGrupo);
    return QStringLiteral("select codigo_natureza_rendimento \"Código\", descricao \"Descrição\" "
                          "from (select codigo_natureza_rendimento, substr(descricao,1,190) "
                          "descricao, grupo from dravo_fis.natureza_rendimentos where %1 and "
                          "Ativa = 1) tmp")
        .arg(doEvento);
}

void TF_ApuracaoReinfDetalhesRetencao::SpB_CodigoNaturezaRendimentoClick() {
    Edit_CodigoNaturezaRendimento->setFocus();
    const QVariant r =
        F_PesquisaGlobal5->Open(sqlPesquisaNatureza(), 1, 2, 3, TPgStyle::pgWordSearch);
    if (r.isNull())
        return;
    // As in the company search, the edit is redrawn before the check because the check reads its
    // text.
    definir(*FLista, QStringLiteral("CODIGO_NATUREZA_RENDIMENTO"), r);
    Edit_CodigoNaturezaRendimento->exibir();
    Edit_CodigoNaturezaRendimentoExit();
}

// Accepts a nature that exists and belongs to the event, then stores its code and description.
// Inactive natures pass, so a row that already uses one can still be opened and left. An empty
// edit clears the description and raises no warning.
void TF_ApuracaoReinfDetalhesRetencao::Edit_CodigoNaturezaRendimentoExit() {
    TQueryEditavel &ds = *FLista;
    if (!ds.Active())
        return;
    const QString texto = Edit_CodigoNaturezaRendimento->text().trimmed();
    if (texto.isEmpty()) {
        definir(ds, QStringLiteral("DESCRICAO"), QVariant());
        return;
    }
    qint64 codigo = 0;
    bool achou = false;
    int grupo = 0;
    QVariant descricao;
    if (lerCodigo(texto, codigo)) {
        // active or not: the searches list only active ones
        TQuery q;
        q.setSQL(QStringLiteral("select codigo_natureza_rendimento, substr(descricao,1,190) "
                                "descricao, grupo from dravo_fis.natureza_rendimentos where "
                                "codigo_natureza_rendimento = :codigo"));
        q.ParamByName(QStringLiteral("codigo")).setAsFloat(double(codigo));
        q.Open();
        achou = !q.IsEmpty();
        if (achou) {
            grupo = int(q.FieldByName(QStringLiteral("grupo")).AsInteger());
            descricao = q.FieldByName(QStringLiteral("descricao")).Value();
        }
    }
    // An empty aviso means that the nature is accepted, so avisoGrupoNatureza must return some
    // text in the derived screens. Example with group 12 and extra nature 34: nature 34 of group 5
    // passes, nature 35 of group 5 is refused. The test for 0 stops a typed code 0 from matching
    // an unused extra nature.
    QString aviso;
    if (!achou)
        aviso =
            tr("Atenção! Código Natureza Rendimento ") + texto + tr(" inválido ou não cadastrado.");
    else if (grupo != FGrupoNatureza &&
             (FNaturezaForaDoGrupo == 0 || codigo != FNaturezaForaDoGrupo))
        aviso = avisoGrupoNatureza();
    if (!aviso.isEmpty()) {
        MessageDlg(aviso, TMsgDlgType::mtWarning, mbOK, this);
        definir(ds, QStringLiteral("DESCRICAO"), QVariant());
        focar(Edit_CodigoNaturezaRendimento);
        throw EAbort();
    }
    definir(ds, QStringLiteral("CODIGO_NATUREZA_RENDIMENTO"), QVariant(codigo));
    definir(ds, QStringLiteral("DESCRICAO"), descricao);
}

// Cuts from the end of the text, wherever the user was typing: with a limit of 200, a paste that
// makes 205 characters loses the last 5. Typing in the middle of a full memo therefore pushes out
// its last character.
void TF_ApuracaoReinfDetalhesRetencao::limitarTexto(TDBMemo *memo, int maximo) {
    connect(memo, &QPlainTextEdit::textChanged, this, [memo, maximo] {
        const int excesso = memo->toPlainText().size() - maximo;
        if (excesso <= 0)
            return;
        // textCursor returns a copy, so the selection made here does not move the user's own
        // cursor. Removing the text emits textChanged again; that nested call finds no excess and
        // returns, which ends the recursion.
        QTextCursor c = memo->textCursor();
        c.movePosition(QTextCursor::End);
        c.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor, excesso);
        c.removeSelectedText();
    });
}

// ---------------------------------------------------------------- checks before a post

TVerificacaoRetencao::TVerificacaoRetencao(TQueryEditavel &pLista, QWidget *pTela)
    : FLista(pLista), FTela(pTela) {}

// Tests the text as displayed, trimmed, so a field that holds only blanks counts as empty.
bool TVerificacaoRetencao::vazio(const char *campo) const {
    return FLista.textoExibicao(FLista.FieldByName(QString::fromLatin1(campo))).trimmed().isEmpty();
}

bool TVerificacaoRetencao::positivo(const char *campo) const {
    // Compared as a decimal: 0 and negative amounts fail, 0.01 passes.
    const TDecimal d = TDecimal::deVariant(FLista.FieldByName(QString::fromLatin1(campo)).Value());
    return !d.zero() && !d.negativo();
}

void TVerificacaoRetencao::exigir(bool ok, const QString &aviso, const char *controle) const {
    if (ok)
        return;
    MessageDlg(aviso, TMsgDlgType::mtWarning, mbOK, FTela);
    // The check also runs when no edit screen is open; FTela is then null, the warning has no
    // parent and no focus is moved. With a screen open, an unknown control name is harmless
    // because focar ignores null.
    if (FTela)
        TF_ApuracaoReinfDetalhesRetencao::focar(
            FTela->findChild<QWidget *>(QString::fromLatin1(controle)));
    throw EAbort();
}

void TVerificacaoRetencao::exigirValor(const char *campo, const QString &avisoVazio,
                                       const QString &avisoNaoPositivo,
                                       const char *controle) const {
    // The first call throws when the field is empty, so the user sees one warning and positivo is
    // evaluated only for a field that has content.
    exigir(!vazio(campo), avisoVazio, controle);
    exigir(positivo(campo), avisoNaoPositivo, controle);
}

} // namespace reinf::ui
