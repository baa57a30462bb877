/*
 * Runs the window of one assessment row, which it shares with the list screen through that
 * screen's MainTable. The header, the three tabs and the helpers read and write that same dataset,
 * so a change made on a tab reaches the header through the dataset's signals. The situation code
 * of the row decides what may be edited and whether the consultation is offered. Work on the
 * assessment goes through one TReinfApuracao, rebuilt when the row's id changes. Long actions pass
 * through executarLongo, which locks the window until they end.
 */
#include "ui/reinf/F_ApuracaoReinfDetalhes.h"

#include "host/DataModule.h"
#include "host/Rotinas.h"
#include "reinf/apuracao/ReinfApuracao.h"
#include "reinf/core/Transmissor.h"
#include "ui/reinf/DetalhesProgresso.h"
#include "ui/reinf/F_ApuracaoReinf.h"
#include "ui/reinf/Telas.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace reinf::ui {

using namespace detalhes;

// ---------------------------------------------------------------- the screen

TF_ApuracaoReinfDetalhes::TF_ApuracaoReinfDetalhes(QWidget *parent) : TF_DetailGrid5(parent) {
    setObjectName(QStringLiteral("F_ApuracaoReinfDetalhes"));
    // The lambdas and helpers below reach btnConsultar and the tabs through members, so the button
    // may be wired before the tabs exist; they must only exist by the first click.
    btnConsultar = criarBotao(QStringLiteral("btnConsultar"), tr("&Consultar"),
                              tr("A consulta só pode ser realizada na situação Em Processamento"),
                              QStyle::SP_BrowserReload);
    btnConsultar->setVisible(false);
    // In a QToolBar the visibility of an added widget follows its action, so hiding the button
    // alone is not enough. The action is taken as the last of the bar, which is why it must be
    // read right after criarBotao, before another button is added.
    FAcaoConsultar = ToolBar1->actions().isEmpty() ? nullptr : ToolBar1->actions().last();
    if (FAcaoConsultar)
        FAcaoConsultar->setVisible(false);
    connect(btnConsultar, &QToolButton::clicked, this,
            [this] { executar([this] { tbFechamento->Consultas.consultarEmProcessamento(); }); });

    // The layout must exist before montarCabecalho, which fetches it from Corpo to add the header.
    // The order of the adds gives the screen from top to bottom: header, progress panel, then the
    // tabs, which take the spare height.
    auto *corpo = new QVBoxLayout(Corpo);
    corpo->setContentsMargins(6, 6, 6, 6);
    montarCabecalho();
    pnlProgresso = new TDetalhesProgresso(Corpo);
    montarAbas();
    corpo->addWidget(pnlProgresso);
    corpo->addWidget(pgctrlApuracao, 1);
    connect(&DataModule_Library->siLangDispatcher_Main, &TsiLangDispatcher::idiomaAlterado, this,
            [this] { retraduzir(); });

    // bound to the list screen's dataset while it exists
    if (F_ApuracaoReinf)
        ligarCampos(F_ApuracaoReinf->MainTable);
    tbParametros->abrirListasConstantes();
    FirstTabField = tbParametros->cmbClassificacao;
    resize(1180, 800);
    // Runs last because it touches the labels, the tabs and the progress panel, all of which must
    // be built by then. With no row bound yet the header colour and text are left alone.
    retraduzir();
    pedirPinDoToken();
}

TF_ApuracaoReinfDetalhes::~TF_ApuracaoReinfDetalhes() {
    // The handler installed by pedirPinDoToken captures this window, so the one that was there
    // before is put back before the window goes. Otherwise the transmitter, which outlives it,
    // would call into a destroyed object.
    TTransmissor::getInstance().AoPedirPin = std::move(FPedirPinAnterior);
    // the pages may still talk to the assessment object while they go
    tbApuracao->apagarPaginas();
}

// An A3 token's PIN, asked in a masked box when an action of this screen opens the
// token (the transmitter keeps it only until the token is open).
void TF_ApuracaoReinfDetalhes::pedirPinDoToken() {
    TTransmissor &transmissor = TTransmissor::getInstance();
    // Kept for the destructor, which hands it back. The transmitter is a single shared instance,
    // so this window only borrows the handler.
    FPedirPinAnterior = transmissor.AoPedirPin;
    transmissor.AoPedirPin = [this](const TPedidoPin &p) {
        const QString texto =
            tr("Digite o PIN do token %1 do certificado digital %2.\rRestam %3 tentativa(s) de "
               "PIN antes do bloqueio do token.")
                .arg(p.Token, p.Titular)
                .arg(p.Restantes);
        // When the box gives no value the transmitter receives an empty QByteArray.
        return PedirSegredo(tr("PIN do Certificado A3"), texto, this).value_or(QByteArray());
    };
}

// ------------------------------------------------------------ layout

void TF_ApuracaoReinfDetalhes::montarCabecalho() {
    auto *cab = new QFrame(Corpo);
    cab->setObjectName(QStringLiteral("pnlCabecalho"));
    auto *g = new QGridLayout(cab);
    g->setContentsMargins(0, 0, 0, 0);
    lblEmpresa = new QLabel(cab);
    lblCompetencia = new QLabel(cab);
    lblVersao = new QLabel(cab);
    edtRazaoSocial = new TDBEdit(cab);
    edtRazaoSocial->setObjectName(QStringLiteral("edtRazaoSocial"));
    // Company and version are display only: read-only, and out of the tab order through NoFocus.
    // The version is filled by competenciaDigitada.
    edtRazaoSocial->setReadOnly(true);
    edtRazaoSocial->setFocusPolicy(Qt::NoFocus);
    edtCompetencia = new TEditCompetencia(cab);
    edtCompetencia->setObjectName(QStringLiteral("edtCompetencia"));
    // Leaving the field normalises the date and looks up the version that goes with it.
    edtCompetencia->OnExit = [this] { competenciaDigitada(); };
    edtVersao = new TDBEdit(cab);
    edtVersao->setObjectName(QStringLiteral("edtVersao"));
    edtVersao->setReadOnly(true);
    edtVersao->setFocusPolicy(Qt::NoFocus);
    pnlSituacao = new QLabel(cab);
    pnlSituacao->setObjectName(QStringLiteral("pnlSituacao"));
    pnlSituacao->setAlignment(Qt::AlignCenter);
    pnlSituacao->setMinimumWidth(170);
    pnlSituacao->setMinimumHeight(40);
    QFont f = pnlSituacao->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 3);
    pnlSituacao->setFont(f);
    // Starting colour, shown until atualizarCorCabecalho finds a row.
    pintarFundo(pnlSituacao, CoresSituacao::NaoEnviado);
    corTexto(pnlSituacao, Qt::white);
    g->addWidget(lblEmpresa, 0, 0);
    g->addWidget(lblCompetencia, 0, 1);
    g->addWidget(lblVersao, 0, 2);
    g->addWidget(edtRazaoSocial, 1, 0);
    g->addWidget(edtCompetencia, 1, 1);
    g->addWidget(edtVersao, 1, 2);
    g->addWidget(pnlSituacao, 0, 3, 2, 1);
    g->setColumnStretch(0, 4);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(2, 1);
    static_cast<QVBoxLayout *>(Corpo->layout())->addWidget(cab);
    // QT_TR_NOOP only marks the text for the translation files and returns it unchanged. FRotulos
    // keeps label and source text together, and the translated text is set by FRotulos.retraduzir.
    FRotulos.adicionar(lblEmpresa, QT_TR_NOOP("Empresa Contribuinte"));
    FRotulos.adicionar(lblCompetencia, QT_TR_NOOP("Competência"));
    FRotulos.adicionar(lblVersao, QT_TR_NOOP("Versão"));
}

void TF_ApuracaoReinfDetalhes::montarAbas() {
    pgctrlApuracao = new QTabWidget(Corpo);
    pgctrlApuracao->setObjectName(QStringLiteral("pgctrlApuracao"));
    // The three pages are created in the order of their tabs; retraduzir titles them by index 0, 1
    // and 2, so a page added or moved here must be matched there.
    tbParametros = new TDetalhesContribuinte(*this, pgctrlApuracao);
    tbApuracao = new TDetalhesApuracao(*this, pgctrlApuracao);
    tbFechamento = new TDetalhesFechamento(*this, pgctrlApuracao);
    // These members are second pointers to widgets that belong to the tabs. They are copied once,
    // so a tab must not recreate such a widget later.
    btnApurar = tbApuracao->btnApurar;
    pgctrlEventos = tbApuracao->pgctrlEventos;
    tbsServicosTomados = tbApuracao->tbsServicosTomados;
    tbsComercializacaoProducao = tbApuracao->tbsComercializacaoProducao;
    tbsAquisicaoProducaoRural = tbApuracao->tbsAquisicaoProducaoRural;
    tbsCPRB = tbApuracao->tbsCPRB;
    tbsDIRF = tbApuracao->tbsDIRF;
    btnFechar = tbFechamento->btnFechar;
    btnEnviar = tbFechamento->btnEnviar;
    // Connected after the pages exist, since aoMudarAbaApuracao compares the current page with
    // their pointers.
    connect(pgctrlApuracao, &QTabWidget::currentChanged, this,
            [this](int i) { executar([&] { aoMudarAbaApuracao(i); }); });
}

void TF_ApuracaoReinfDetalhes::ligarCampos(TQueryEditavel *ds) {
    // Called by the constructor and again at each FormShow. The test keeps a second call from
    // connecting the signals twice. FLigadoA is a QPointer, so it turns null when the dataset is
    // destroyed and a new one is bound even at the same address.
    if (!ds || FLigadoA == ds)
        return;
    FLigadoA = ds;
    edtRazaoSocial->ligar(ds, QStringLiteral("RAZAO_SOCIAL"));
    edtCompetencia->ligar(ds, QStringLiteral("DATA_INICIAL"));
    edtVersao->ligar(ds, QStringLiteral("VERSAO"));
    tbParametros->ligarCampos(ds);
    tbApuracao->ligarCampos(ds);
    tbFechamento->ligarCampos(ds);
    // Any field may change the situation or its description, so the header is repainted on each
    // change without looking at which field it was.
    connect(ds, &TQueryEditavel::campoAlterado, this, [this](int) {
        atualizarCorCabecalho();
        tbParametros->atualizarBotaoAlterar();
    });
    connect(ds, &TQueryEditavel::registroMovido, this, [this](int) { atualizarCorCabecalho(); });
}

// ------------------------------------------------------------ contract

void TF_ApuracaoReinfDetalhes::B_NovoClick() {
    // A closed or sent row leaves editing locked, so the lock is lifted before the base class
    // starts the new row.
    liberarEdicao(true);
    TF_DetailGrid5::B_NovoClick();
}

TReinfApuracao &TF_ApuracaoReinfDetalhes::Reinf() {
    // The object belongs to one id. When the row moves on, the old object is destroyed here, so a
    // caller must not keep the returned reference across a change of row.
    if (!FReinf || FReinf->IdApuracaoReinf() != IdApuracao())
        FReinf = std::make_unique<TReinfApuracao>(IdApuracao());
    return *FReinf;
}

TDatabase &TF_ApuracaoReinfDetalhes::Banco() {
    // Without a bound dataset the library's own connection is used, so the pages can open their
    // constant lists before a row exists.
    return TF_DetailGrid5::MainTable ? TF_DetailGrid5::MainTable->Database()
                                     : DataModule_Library->Database1;
}

double TF_ApuracaoReinfDetalhes::IdApuracao() {
    return MainTable().FieldByName(QStringLiteral("ID_REINF_APURACAO")).AsFloat();
}

double TF_ApuracaoReinfDetalhes::CodigoEmpresa() {
    return MainTable().FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsFloat();
}

QDate TF_ApuracaoReinfDetalhes::DataInicial() {
    return MainTable().FieldByName(QStringLiteral("DATA_INICIAL")).AsDate();
}

void TF_ApuracaoReinfDetalhes::executarLongo(const QString &titulo,
                                             const std::function<void(const TProgresso &)> &acao) {
    // a second click while an action runs does nothing
    if (FOcupado)
        return;
    FOcupado = true;
    const bool barra = Panel_ToolBar->isEnabled(), abas = pgctrlApuracao->isEnabled();
    Panel_ToolBar->setEnabled(false);
    pgctrlApuracao->setEnabled(false);
    pnlProgresso->iniciar(titulo);
    QApplication::setOverrideCursor(Qt::BusyCursor);
    // Used on both ways out, normal and by exception. FOcupado is cleared last, so until the
    // window is fully restored it can neither close nor start another action.
    auto fim = [&] {
        QApplication::restoreOverrideCursor();
        pnlProgresso->terminar();
        Panel_ToolBar->setEnabled(barra);
        pgctrlApuracao->setEnabled(abas);
        FOcupado = false;
    };
    try {
        acao([this](const QString &texto, int atual, int total) {
            pnlProgresso->informar(texto, atual, total);
        });
    } catch (...) {
        fim();
        // The error goes on to the caller once the window is usable again.
        throw;
    }
    fim();
}

// ------------------------------------------------------------ show / close

void TF_ApuracaoReinfDetalhes::FormShow() {
    // Covers the case where the list screen did not exist yet when this window was built.
    ligarCampos(TF_DetailGrid5::MainTable);
    // one assessment object per row (B_Novo moves to a new row)
    if (!FReinf || FReinf->IdApuracaoReinf() != IdApuracao())
        FReinf = std::make_unique<TReinfApuracao>(IdApuracao());
    tbApuracao->adiarListas();
    // Does not replace the refreshes below: currentChanged is not emitted when this tab is already
    // the current one, and aoMudarAbaApuracao ignores a window that is not visible.
    pgctrlApuracao->setCurrentWidget(tbParametros);
    tbParametros->abrirListasConstantes();
    tbFechamento->abrirSituacaoEvento();
    atualizarRegraEdicao();
    atualizarCorCabecalho();
    V_OnValidade = QStringLiteral("N");
}

void TF_ApuracaoReinfDetalhes::done(int r) {
    if (FOcupado)
        return; // the window stays while an action runs
    TF_DetailGrid5::done(r);
    // The base class may leave the window open, so the assessment object is dropped only once it
    // is really hidden. The next show or the next call of Reinf builds a fresh one.
    if (!isVisible())
        FReinf.reset();
}

void TF_ApuracaoReinfDetalhes::closeEvent(QCloseEvent *e) {
    if (FOcupado) {
        // Ignoring the event keeps the window open when the title bar's close button is used
        // during an action.
        e->ignore();
        return;
    }
    TF_DetailGrid5::closeEvent(e);
}

// ------------------------------------------------------------ refreshes

TQueryEditavel *TF_ApuracaoReinfDetalhes::linhaAtual() {
    // The null-safe way to the row; MainTable() dereferences the pointer and needs a bound
    // dataset.
    TQueryEditavel *t = TF_DetailGrid5::MainTable;
    return t && t->Active() && t->RecNo() >= 0 ? t : nullptr;
}

QString TF_ApuracaoReinfDetalhes::situacaoAtual() {
    TQueryEditavel &t = MainTable();
    // Without a row the answer is "AB", which atualizarRegraEdicao treats as editable.
    if (!t.Active() || t.RecNo() < 0)
        return QStringLiteral("AB");
    return t.FieldByName(QStringLiteral("SITUACAO")).AsString().trimmed();
}

void TF_ApuracaoReinfDetalhes::atualizarRegraEdicao() {
    const QString s = situacaoAtual();
    // Closed, sent and in processing lock the row; any other code leaves it open. The contributor
    // tab applies its own rule after that.
    liberarEdicao(!(s == u"FE" || s == u"EV" || s == u"PR"));
    tbParametros->atualizarRegra();
}

void TF_ApuracaoReinfDetalhes::liberarEdicao(bool pLiberada) {
    FEdicaoLiberada = pLiberada;
    // The month identifies the assessment, so it can be typed only while the row is being
    // inserted, even when the rest is open for editing.
    edtCompetencia->setEnabled(pLiberada && MainTable().State() == TDataSetState::dsInsert);
    tbParametros->liberarEdicao(pLiberada);
    btnFechar->setEnabled(true);
    tbApuracao->liberarEdicao(pLiberada);
}

void TF_ApuracaoReinfDetalhes::atualizarCorCabecalho() {
    TQueryEditavel *t = linhaAtual();
    if (!t)
        return;
    const QString s = t->FieldByName(QStringLiteral("SITUACAO")).AsString();
    // A code without a colour of its own gets the colour for no information, so the panel never
    // receives an invalid colour.
    QColor cor = corSituacaoApuracao(s);
    if (!cor.isValid())
        cor = CoresSituacao::SemInformacao;
    pintarFundo(pnlSituacao, cor);
    QString texto = t->FieldByName(QStringLiteral("SITUACAO_DESC")).AsString();
    // The description comes from the database in Portuguese and serves as the key of the
    // translation; the texts known are those listed in SITUACOES at the end of the file. A text
    // with no translation is shown as it is.
    pnlSituacao->setText(tr(texto.toUtf8().constData()));
}

void TF_ApuracaoReinfDetalhes::atualizarFechamento() {
    const QString s = situacaoAtual();
    // a month in processing is consulted again from the toolbar too
    btnConsultar->setVisible(s == u"PR");
    btnConsultar->setEnabled(s == u"PR");
    // Button and toolbar action must change together, as only the action makes the bar show the
    // button.
    if (FAcaoConsultar)
        FAcaoConsultar->setVisible(s == u"PR");
    tbFechamento->atualizar();
}

void TF_ApuracaoReinfDetalhes::aoMudarAbaApuracao(int indice) {
    QWidget *w = pgctrlApuracao->widget(indice);
    // Changes of tab before the window is shown are skipped; FormShow does those refreshes itself.
    if (!TF_DetailGrid5::MainTable || !isVisible())
        return;
    if (w == tbFechamento)
        atualizarFechamento();
    else if (w == tbParametros)
        atualizarRegraEdicao();
    else if (w == tbApuracao)
        tbApuracao->entrar();
}

void TF_ApuracaoReinfDetalhes::aoAlterarApuracao() {
    atualizarCorCabecalho();
    atualizarRegraEdicao();
    // The closing tab is refreshed only while it is in front, because entering it refreshes it
    // anyway.
    if (pgctrlApuracao->currentWidget() == tbFechamento)
        atualizarFechamento();
}

// ------------------------------------------------------------ row helpers

void TF_ApuracaoReinfDetalhes::postarSeEditando() {
    if (editando(MainTable()))
        MainTable().Post();
}

void TF_ApuracaoReinfDetalhes::editarApuracao() {
    // Does nothing when the row is already being edited, or when there is no row to edit.
    if (!editando(MainTable()) && MainTable().RecNo() >= 0)
        MainTable().Edit();
}

void TF_ApuracaoReinfDetalhes::recarregarLinha() {
    executar([this] {
        // Pending changes are dropped first, so that the refresh brings the stored values and not
        // the edited ones.
        MainTable().CancelUpdates();
        MainTable().Refresh();
    });
}

void TF_ApuracaoReinfDetalhes::competenciaDigitada() {
    TQueryEditavel &t = MainTable();
    TField &f = t.FieldByName(QStringLiteral("DATA_INICIAL"));
    if (f.IsNull())
        return;
    const QDate d = f.AsDate();
    // The month is always stored as its first day: 17/03/2024 becomes 01/03/2024, the version is
    // looked up for that day, and the competence text becomes "Março/2024".
    const QDate primeiro(d.year(), d.month(), 1);
    if (d != primeiro && editando(t))
        f.setValue(primeiro);
    TQuery q(&Banco());
    q.setSQL(QStringLiteral("select pkg_reinf_apuracao.buscaversaoreinf(cast(:p_data_inicial as "
                            "date)) as versao"));
    q.ParamByName(QStringLiteral("p_data_inicial")).setAsDate(primeiro);
    q.Open();
    // The version is written only to a row under edit. With no row in the result the previous
    // version stays.
    if (!editando(t) || q.IsEmpty())
        return;
    t.FieldByName(QStringLiteral("VERSAO")).setValue(q.Fields(0).AsString().left(20));
    static const char *const meses[] = {"Janeiro",  "Fevereiro", "Março",    "Abril",
                                        "Maio",     "Junho",     "Julho",    "Agosto",
                                        "Setembro", "Outubro",   "Novembro", "Dezembro"};
    // COMPETENCIA is optional in the dataset; FindField gives null when it is not there. The month
    // names are not translated, since this text goes into the row.
    if (TField *c = t.FindField(QStringLiteral("COMPETENCIA")))
        c->setValue(QString::fromUtf8(meses[primeiro.month() - 1]) + QLatin1Char('/') +
                    QString::number(primeiro.year()));
}

void TF_ApuracaoReinfDetalhes::gravarSituacao(const QString &pSituacao, const QDateTime &pData) {
    TQueryEditavel &t = MainTable();
    editarApuracao();
    // "FE" is accepted only coming from "PR". In another situation it changes no field, and the
    // row is still posted and put back in edit.
    if (pSituacao == u"FE" && situacaoAtual() == u"PR") {
        // a closing refused or not sent: back to "Fechado", from where it is sent
        // again; the transmission stays recorded
        t.FieldByName(QStringLiteral("SITUACAO")).setValue(pSituacao);
        t.FieldByName(QStringLiteral("SITUACAO_DESC")).setValue(QStringLiteral("Fechado"));
    } else if (pSituacao == u"EV" || pSituacao == u"PR") {
        t.FieldByName(QStringLiteral("SITUACAO")).setValue(pSituacao);
        t.FieldByName(QStringLiteral("SITUACAO_DESC"))
            .setValue(pSituacao == u"EV" ? QStringLiteral("Enviado")
                                         : QStringLiteral("Em Processamento"));
        // User and date of the transmission are recorded for "EV" and "PR" alike, so the later
        // change from "PR" to "EV" writes them again.
        t.FieldByName(QStringLiteral("USUARIO_TRANSMISSAO")).setValue(UsuarioBanco());
        t.FieldByName(QStringLiteral("DATA_TRANSMISSAO")).setValue(DataOuHoje(pData));
    }
    t.Post();
    // The row is left in edit after the post, so callers can go on setting fields without calling
    // editarApuracao.
    t.Edit();
}

bool TF_ApuracaoReinfDetalhes::possuiResponsavelDIRF() {
    // A dataset without the field counts as having nobody set, as does a blank code.
    TField *f = MainTable().FindField(QStringLiteral("CODIGO_ENTIDADE"));
    return f && !f->AsString().trimmed().isEmpty();
}

QString TF_ApuracaoReinfDetalhes::nomeGrupo(const QString &pTipoEvento) const {
    if (pTipoEvento == u"R2010")
        return tr("R-2010 Serviços Tomados");
    if (pTipoEvento == u"R2055")
        return tr("R-2055 Aquisição de Produção Rural");
    if (pTipoEvento == u"R4010")
        return tr("R-4010 Pagamentos/Créditos a Beneficiário Pessoa Física");
    if (pTipoEvento == u"R4020")
        return tr("R-4020 Pagamentos/Créditos a Beneficiário Pessoa Jurídica");
    // A group without a name here shows its code, so a new one such as "R2060" appears as "R2060".
    return pTipoEvento;
}

// ------------------------------------------------------------ language

void TF_ApuracaoReinfDetalhes::changeEvent(QEvent *e) {
    // A language change can arrive here and through the dispatcher connected in the constructor.
    // retraduzir only sets texts and colours again, so running twice does no harm.
    if (e->type() == QEvent::LanguageChange)
        retraduzir();
    TF_DetailGrid5::changeEvent(e);
}

void TF_ApuracaoReinfDetalhes::retraduzir() {
    setWindowTitle(tr("Apuração Reinf Detalhes"));
    btnConsultar->setText(tr("&Consultar"));
    btnConsultar->setToolTip(tr("A consulta só pode ser realizada na situação Em Processamento"));
    FRotulos.retraduzir();
    pgctrlApuracao->setTabText(0, tr("Dados do Contribuinte"));
    pgctrlApuracao->setTabText(1, tr("Apuração"));
    pgctrlApuracao->setTabText(2, tr("Fechamento"));
    tbParametros->retraduzir();
    tbApuracao->retraduzir();
    tbFechamento->retraduzir();
    atualizarCorCabecalho();
    pnlProgresso->retraduzir();
}

// ------------------------------------------------------------ factory

TF_DetailGrid5 *criarApuracaoReinfDetalhes(QWidget *parent) {
    // With a parent, Qt deletes the window along with it; without one, the caller must.
    return new TF_ApuracaoReinfDetalhes(parent);
}

} // namespace reinf::ui

// the status texts of the header, translated through the screen's context
[[maybe_unused]] static const char *const SITUACOES[] = {
    QT_TRANSLATE_NOOP("reinf::ui::TF_ApuracaoReinfDetalhes", "Aberto"),
    QT_TRANSLATE_NOOP("reinf::ui::TF_ApuracaoReinfDetalhes", "Fechado"),
    QT_TRANSLATE_NOOP("reinf::ui::TF_ApuracaoReinfDetalhes", "Enviado"),
    QT_TRANSLATE_NOOP("reinf::ui::TF_ApuracaoReinfDetalhes", "Em Processamento")};
