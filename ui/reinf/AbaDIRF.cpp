/*
 * Runs the page of the R-4000 events: a header with the person responsible for the assessment
 * above four sub-tabs, one list in each. Entering the page or changing sub-tab closes all the
 * lists and opens the one in view, so a list is read when it is needed. The responsible person
 * lives in the assessment row of MainTable: a typed or searched code goes through the same check,
 * which writes the person's id and name or empties them and aborts. User actions pass through
 * executar, which shows errors and drops nested calls. The lists share the page's period and its
 * rules on editing.
 */
#include "ui/reinf/AbaDIRF.h"

#include "host/DataModule.h"
#include "host/Erro.h"
#include "host/Rotinas.h"
#include "ui/framework/DataSet.h"
#include "ui/framework/Mensagens.h"
#include "ui/framework/Pesquisa.h"
#include "ui/reinf/ListaR4010.h"
#include "ui/reinf/ListaR4020.h"
#include "ui/reinf/ListaR4040.h"
#include "ui/reinf/ListaR4080.h"

#include <QHBoxLayout>
#include <QShortcut>
#include <QVBoxLayout>

namespace reinf::ui {

TAbaDIRF::TAbaDIRF(TContextoApuracao &pContexto, QWidget *parent) : TAbaEventos(pContexto, parent) {
    setObjectName(QStringLiteral("tbsDIRF"));
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(4, 4, 4, 4);
    // Needs the layout created just above, since it adds the header through layout(); running
    // before the tabs are added also puts the header on top.
    montarResponsavel();

    pgctrlDIRF = new QTabWidget(this);
    pgctrlDIRF->setObjectName(QStringLiteral("pgctrlDIRF"));
    // the four sub-tabs stay in sight, their long titles shortened when the
    // page is narrow (the whole title is the tab's tip)
    pgctrlDIRF->setUsesScrollButtons(false);
    pgctrlDIRF->setElideMode(Qt::ElideRight);
    R4010 = new TListaR4010(*this);
    R4020 = new TListaR4020(*this);
    R4040 = new TListaR4040(*this);
    R4080 = new TListaR4080(*this);
    for (TListaDIRF *l : listas())
        pgctrlDIRF->addTab(l, QString());
    lay->addWidget(pgctrlDIRF, 1);
    // Connected only after the tabs are added, because QTabWidget emits currentChanged for the
    // first one and a list would be opened while the page is still being built.
    connect(pgctrlDIRF, &QTabWidget::currentChanged, this, [this](int) {
        executar([this] {
            fecharListas();
            abrirAtiva();
        });
    });
    for (TListaDIRF *l : listas())
        l->montarColunas();
    traduzir();
    // Editing starts locked; entrar applies the real state once there is an assessment to ask.
    aplicarEdicao(false);
    if (DataModule_Library)
        connect(&DataModule_Library->siLangDispatcher_Main, &TsiLangDispatcher::idiomaAlterado,
                this, [this](int) { retraduzir(); });
}

void TAbaDIRF::montarResponsavel() {
    auto *cabecalho = new QWidget(this);
    cabecalho->setObjectName(QStringLiteral("pnlResponsavel"));
    auto *layCab = new QHBoxLayout(cabecalho);
    layCab->setContentsMargins(0, 0, 0, 0);
    lblResponsavel = new QLabel(cabecalho);
    lblResponsavel->setObjectName(QStringLiteral("lblResponsavel"));
    Edt_CodigoResponsavel = new TDBEdit(cabecalho);
    Edt_CodigoResponsavel->setObjectName(QStringLiteral("Edt_CodigoResponsavel"));
    Edt_CodigoResponsavel->setMaximumWidth(90);
    SpB_Responsavel = new QToolButton(cabecalho);
    SpB_Responsavel->setObjectName(QStringLiteral("SpB_Responsavel"));
    SpB_Responsavel->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    // Without focus of its own, the button does not take it from the code edit when clicked, so
    // the click itself does not count as leaving the edit with a half-typed code.
    SpB_Responsavel->setFocusPolicy(Qt::NoFocus);
    Edt_NomeResponsavel = new TDBEdit(cabecalho);
    Edt_NomeResponsavel->setObjectName(QStringLiteral("Edt_NomeResponsavel"));
    Edt_NomeResponsavel->setReadOnly(true);
    Edt_NomeResponsavel->setFocusPolicy(Qt::NoFocus);
    Edt_NomeResponsavel->setMinimumWidth(320);
    layCab->addWidget(lblResponsavel);
    layCab->addWidget(Edt_CodigoResponsavel);
    layCab->addWidget(SpB_Responsavel);
    layCab->addWidget(Edt_NomeResponsavel);
    layCab->addStretch(1);
    layout()->addWidget(cabecalho);
    // bound to the assessment row when the page is entered: the detail screen
    // has no row yet while it builds its pages
    Edt_CodigoResponsavel->OnExit = [this] { Edt_CodigoResponsavelExit(); };
    // The search goes through executar, while the edit's OnExit calls its check directly, so the
    // EAbort thrown there reaches the edit.
    connect(SpB_Responsavel, &QToolButton::clicked, this,
            [this] { executar([this] { SpB_ResponsavelClick(); }); });
    auto *f3 = new QShortcut(QKeySequence(Qt::Key_F3), Edt_CodigoResponsavel);
    // F3 works only while the code edit itself has the focus. It presses the button rather than
    // calling the search, so both follow the same path and obey the same lock.
    f3->setContext(Qt::WidgetShortcut);
    connect(f3, &QShortcut::activated, SpB_Responsavel, [this] {
        if (SpB_Responsavel->isEnabled())
            SpB_Responsavel->click();
    });
}

// The order is that of the tabs, and traduzir relies on it by setting the titles by index. It can
// be used only after all four lists are created.
std::array<TListaDIRF *, 4> TAbaDIRF::listas() const {
    return {R4010, R4020, R4040, R4080};
}

// A row being inserted counts as well, so callers do not call Edit on a new row.
bool TAbaDIRF::emEdicao(const TQueryEditavel &ds) const {
    return ds.State() == TDataSetState::dsEdit || ds.State() == TDataSetState::dsInsert;
}

// A call made while another action runs is dropped, not queued. The flag is also cleared on
// failure, otherwise one error would leave every later action ignored.
void TAbaDIRF::executar(const std::function<void()> &pAcao) {
    if (FExecutando)
        return;
    FExecutando = true;
    try {
        pAcao();
    } catch (const std::exception &e) {
        FExecutando = false;
        mostrarErro(e, FContexto.Janela());
        return;
    }
    FExecutando = false;
}

void TAbaDIRF::traduzir() {
    lblResponsavel->setText(tr("Responsável"));
    SpB_Responsavel->setToolTip(tr("Pesquisar responsável (F3)"));
    pgctrlDIRF->setTabText(0, tr("R-4010 - Pagamentos/créditos a beneficiário pessoa física"));
    pgctrlDIRF->setTabText(1, tr("R-4020 - Pagamentos/créditos a beneficiário pessoa jurídica"));
    pgctrlDIRF->setTabText(2,
                           tr(" R-4040 - Pagamentos/créditos a beneficiários não identificados"));
    pgctrlDIRF->setTabText(3, tr("R-4080 - Retenção no recebimento"));
    // The tips are taken from the titles just set, so this must come after them; trimming removes
    // the leading space of the R-4040 title.
    for (int i = 0; i < pgctrlDIRF->count(); ++i)
        pgctrlDIRF->setTabToolTip(i, pgctrlDIRF->tabText(i).trimmed());
    for (TListaDIRF *l : listas())
        l->traduzir();
}

void TAbaDIRF::retraduzir() {
    traduzir();
    for (TListaDIRF *l : listas())
        l->montarColunas();
}

// ---------------------------------------------------------------- lists

void TAbaDIRF::fecharListas() {
    for (TListaDIRF *l : listas())
        l->fechar();
}

// Closes nothing itself; both callers run fecharListas first. It compares widgets, so it does not
// depend on the tab's index.
void TAbaDIRF::abrirAtiva() {
    for (TListaDIRF *l : listas())
        if (pgctrlDIRF->currentWidget() == l)
            l->abrir();
}

void TAbaDIRF::definirPeriodo() {
    FInicioPeriodo = FContexto.InicioPeriodo().date();
    FFimPeriodo = FContexto.FimPeriodo().date();
}

void TAbaDIRF::entrar() {
    definirPeriodo();
    TQueryEditavel &mt = FContexto.MainTable();
    // Binds the edits on the first entry, or again if the assessment's dataset is another object;
    // later entries leave the binding alone.
    if (Edt_CodigoResponsavel->DataSource() != &mt) {
        Edt_CodigoResponsavel->ligar(&mt, QStringLiteral("CODIGO_ENTIDADE"));
        Edt_NomeResponsavel->ligar(&mt, QStringLiteral("NOME"));
    }
    aplicarEdicao(FContexto.EdicaoLiberada());
    fecharListas();
    abrirAtiva();
}

void TAbaDIRF::reabrirListas() {
    // This may be called before the page was ever entered, when there is no period yet. Only lists
    // already open are read again, so the others stay unread until their tab is shown.
    if (!FInicioPeriodo.isValid())
        definirPeriodo();
    for (TListaDIRF *l : listas())
        if (l->Qr->Active())
            l->abrir();
}

void TAbaDIRF::aplicarEdicao(bool pLiberada) {
    // the code edit is read-only rather than disabled: the data-aware edit
    // enables itself whenever it shows a row
    Edt_CodigoResponsavel->setReadOnly(!pLiberada);
    // The state is read back from the button and not copied from pLiberada: isEnabled is also
    // false while a parent widget is disabled, in which case the rest of the page is locked too.
    R4010->BtnApurar->setEnabled(pLiberada);
    // everything else of the page follows R-4010's "Apurar"
    const bool segue = R4010->BtnApurar->isEnabled();
    SpB_Responsavel->setEnabled(segue);
    R4020->BtnApurar->setEnabled(segue);
    for (TListaDIRF *l : listas())
        l->habilitar(segue);
}

// ---------------------------------------------------------------- responsible person

void TAbaDIRF::SpB_ResponsavelClick() {
    Edt_CodigoResponsavel->setFocus();
    // Offers employees who are natural persons. The CPF is stripped of punctuation, 111.222.333-44
    // becoming 11122233344. A null answer means nothing was chosen and leaves the row as it was.
    const QVariant r = F_PesquisaGlobal5->Open(
        QStringLiteral(
            "SELECT TMP.CODIGO_ENTIDADE \"Código\", TMP.NOME \"Descrição\", TMP.CPF \"CPF\" FROM "
            "(SELECT E.CODIGO_ENTIDADE, E.NOME, SUBSTR(REPLACE(REPLACE(REPLACE(E.CPF_CNPJ,'/',''),"
            "'.',''),'-',''),1,11) CPF FROM DRAVO_VEN.ENTIDADE E INNER JOIN DRAVO_RH.FUNCIONARIO F "
            "ON (E.ID_ENTIDADE = F.ID_ENTIDADE) WHERE F.SITUACAO = 'A' AND E.TIPO_ENTIDADE = 'F') "
            "TMP ORDER BY TMP.NOME, TMP.CODIGO_ENTIDADE"),
        1, 2, 3, TPgStyle::pgWordSearch);
    if (r.isNull())
        return;
    TQueryEditavel &mt = FContexto.MainTable();
    if (!emEdicao(mt))
        mt.Edit();
    // The order matters: the field is set, exibir brings it into the edit, and the check then
    // reads the code from the edit's text.
    mt.FieldByName(QStringLiteral("CODIGO_ENTIDADE")).setValue(r);
    Edt_CodigoResponsavel->exibir();
    Edt_CodigoResponsavelExit();
}

// An empty code clears the person, a refused one warns, clears and aborts, and an accepted one
// fills in id and name. Without a current row there is nowhere to write, so nothing is done.
void TAbaDIRF::Edt_CodigoResponsavelExit() {
    TQueryEditavel &mt = FContexto.MainTable();
    if (!mt.Active() || mt.RecNo() < 0)
        return;
    // Writes only real changes, so passing through the edit does not put the row in edit state.
    // Null is compared separately because null and an empty string have the same text.
    auto definir = [&mt, this](const QString &campo, const QVariant &valor) {
        TField &f = mt.FieldByName(campo);
        if (f.IsNull() == valor.isNull() && f.Value().toString() == valor.toString())
            return;
        if (!emEdicao(mt))
            mt.Edit();
        f.setValue(valor);
    };
    const QString codigo = Edt_CodigoResponsavel->text().trimmed();
    if (codigo.isEmpty()) {
        definir(QStringLiteral("ID_RESONSAVEL_BLOCO_4000"), QVariant());
        definir(QStringLiteral("NOME"), QVariant());
        return;
    }
    bool numero = false;
    const qint64 n = codigo.toLongLong(&numero);
    TQuery q(&FContexto.Banco());
    q.setSQL(QStringLiteral("SELECT CODIGO_ENTIDADE, ID_ENTIDADE, NOME, ATIVA, TIPO_ENTIDADE "
                            "FROM DRAVO_VEN.ENTIDADE WHERE CODIGO_ENTIDADE = :CODIGO_ENTIDADE"));
    // Text such as "12a" is not a number and the query is never opened, which is why the test
    // below checks numero before asking whether the result is empty.
    if (numero) {
        q.ParamByName(QStringLiteral("CODIGO_ENTIDADE")).setAsFloat(double(n));
        q.Open();
    }
    QString aviso;
    if (!numero || q.IsEmpty())
        aviso = tr("Atenção! O Responsável ") + codigo + tr(" inválido ou não cadastrado.");
    else if (q.FieldByName(QStringLiteral("ATIVA")).AsInteger() == 0)
        aviso = tr("Atenção! O Responsável ") + '"' +
                q.FieldByName(QStringLiteral("NOME")).AsString() + '"' + tr(" Não está ativo.");
    else if (q.FieldByName(QStringLiteral("TIPO_ENTIDADE")).AsString() != QLatin1String("F"))
        aviso = tr("Atenção! O Responsável ") + '"' +
                q.FieldByName(QStringLiteral("NOME")).AsString() + '"' + tr(" Não é do tipo ") +
                '"' + tr("Pessoa Física") + '"' + '.';
    if (!aviso.isEmpty()) {
        MessageDlg(aviso, TMsgDlgType::mtWarning, mbOK, FContexto.Janela());
        // Id and name are both emptied so that the previous person does not remain beside a
        // refused code; the throw then keeps the lines below from running.
        definir(QStringLiteral("NOME"), QVariant());
        definir(QStringLiteral("ID_RESONSAVEL_BLOCO_4000"), QVariant());
        if (Edt_CodigoResponsavel->isVisible())
            Edt_CodigoResponsavel->setFocus();
        throw EAbort();
    }
    // Stores the parsed number, so "007" is kept as 7.
    definir(QStringLiteral("CODIGO_ENTIDADE"), QVariant(n));
    definir(QStringLiteral("ID_RESONSAVEL_BLOCO_4000"),
            q.FieldByName(QStringLiteral("ID_ENTIDADE")).Value());
    definir(QStringLiteral("NOME"), q.FieldByName(QStringLiteral("NOME")).Value());
}

// Returns true only if the row holds a code. A pending edit goes through its exit check first, and
// its refusal ends the verification without a second message.
bool TAbaDIRF::verificarResponsavel() {
    // a code still in the edit is taken (and checked) first
    if (Edt_CodigoResponsavel->Modificado() && !Edt_CodigoResponsavel->executarSaida())
        return false;
    TQueryEditavel &mt = FContexto.MainTable();
    TField *f = mt.FindField(QStringLiteral("CODIGO_ENTIDADE"));
    if (f && !f->AsString().trimmed().isEmpty())
        return true;
    MessageDlg(tr("Não foi informado o Responsável pela apuração DIRF! Favor proceder com a "
                  "parametrização para continuar o processo de apuração!"),
               TMsgDlgType::mtWarning, mbOK, FContexto.Janela());
    if (Edt_CodigoResponsavel->isVisible() && Edt_CodigoResponsavel->isEnabled())
        Edt_CodigoResponsavel->setFocus();
    return false;
}

bool TAbaDIRF::gravarEVerificarResponsavel() {
    TQueryEditavel &mt = FContexto.MainTable();
    if (emEdicao(mt)) {
        // Saves what is pending and reopens the row for editing. This happens before the check, so
        // a false result does not undo the save.
        mt.Post();
        mt.Edit();
    }
    return verificarResponsavel();
}

// Stamps the row with user and time and leaves it in edit state; posting is up to the caller.
void TAbaDIRF::marcarApuracao() {
    TQueryEditavel &mt = FContexto.MainTable();
    if (!emEdicao(mt))
        mt.Edit();
    mt.FieldByName(QStringLiteral("USUARIO_APURACAO")).setValue(UsuarioBanco());
    mt.FieldByName(QStringLiteral("DATA_APURACAO")).setValue(DataHoraServidor());
}

// ---------------------------------------------------------------- creation

TAbaEventos *criarAbaDIRF(TContextoApuracao &pContexto, QWidget *parent) {
    return new TAbaDIRF(pContexto, parent);
}

} // namespace reinf::ui
