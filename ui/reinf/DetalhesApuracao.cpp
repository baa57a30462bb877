/*
 * Builds the tab that assesses a whole period and hosts the pages of the event groups, and passes
 * the screen's state down to them. The constructor creates the pages, entrar and aoMudarPagina
 * open them as the user moves around, and btnApurarClick asks, assesses in one transaction and
 * reopens the lists. The row, the database and the assessment object are reached through FTela.
 * FAbas holds the working pages, so loops over it skip the placeholders.
 */
#include "ui/reinf/DetalhesApuracao.h"

#include "host/Rotinas.h"
#include "reinf/apuracao/ReinfApuracao.h"
#include "ui/reinf/F_ApuracaoReinfDetalhes.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace reinf::ui {

TDetalhesApuracao::TDetalhesApuracao(TF_ApuracaoReinfDetalhes &pTela, QTabWidget *pAbas)
    : QWidget(nullptr), FTela(pTela) {
    setObjectName(QStringLiteral("tbApuracao"));
    pAbas->addTab(this, QString());
    auto *l = new QVBoxLayout(this);
    montarBotaoApurar();
    l->addWidget(pnlBotaoApurar);
    montarPaginas();
    l->addWidget(pgctrlEventos, 1);
}

void TDetalhesApuracao::apagarPaginas() {
    // Deleting a page also takes it out of pgctrlEventos. FAbas is emptied so that later loops
    // over it find nothing instead of deleted objects; the placeholder pages stay.
    qDeleteAll(FAbas);
    FAbas.clear();
}

void TDetalhesApuracao::montarBotaoApurar() {
    pnlBotaoApurar = new QFrame(this);
    pnlBotaoApurar->setObjectName(QStringLiteral("pnlBotaoApurar"));
    auto *h = new QHBoxLayout(pnlBotaoApurar);
    h->setContentsMargins(0, 0, 0, 0);
    btnApurar = new QPushButton(pnlBotaoApurar);
    btnApurar->setObjectName(QStringLiteral("btnApurar"));
    btnApurar->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
    connect(btnApurar, &QPushButton::clicked, this,
            [this] { FTela.executar([this] { btnApurarClick(); }); });
    auto *lblUltimaApuracao = new QLabel(pnlBotaoApurar);
    FRotulos.adicionar(lblUltimaApuracao, QT_TR_NOOP("Ultima Apuração:"));
    auto somenteLeitura = [&](const char *nome) {
        auto *e = new TDBEdit(pnlBotaoApurar);
        e->setObjectName(QString::fromLatin1(nome));
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        return e;
    };
    edtDataApuracao = somenteLeitura("edtDataApuracao");
    edtUsuarioApuracao = somenteLeitura("edtUsuarioApuracao");
    h->addWidget(btnApurar);
    h->addSpacing(20);
    h->addWidget(lblUltimaApuracao);
    h->addWidget(edtDataApuracao);
    h->addWidget(edtUsuarioApuracao);
    h->addStretch();
}

// A page of a group this product does not assess yet: a disabled "Apurar" and
// "Indisponível no momento".
QWidget *TDetalhesApuracao::novaPaginaIndisponivel(const char *pNome) {
    // Created without a parent, since addTab takes ownership. Being a plain QWidget, it fails the
    // cast to TAbaEventos in aoMudarPagina and is not entered.
    auto *w = new QWidget;
    w->setObjectName(QString::fromLatin1(pNome));
    auto *v = new QVBoxLayout(w);
    auto *b = new QPushButton(w);
    b->setObjectName(QString::fromLatin1(pNome) + QStringLiteral("_btnApurar"));
    b->setEnabled(false);
    auto *r = new QLabel(w);
    r->setAlignment(Qt::AlignCenter);
    FRotulos.adicionar(r, QT_TR_NOOP("Indisponível no momento"));
    FBotoesIndisponiveis.push_back(b);
    auto *hb = new QHBoxLayout;
    hb->addWidget(b);
    hb->addStretch();
    v->addLayout(hb);
    v->addWidget(r, 1);
    return w;
}

void TDetalhesApuracao::montarPaginas() {
    pgctrlEventos = new QTabWidget(this);
    pgctrlEventos->setObjectName(QStringLiteral("pgctrlEventos"));
    tbsServicosTomados = criarAbaServicosTomados(FTela, pgctrlEventos);
    tbsComercializacaoProducao = criarAbaComercializacaoProducao(FTela, pgctrlEventos);
    tbsAquisicaoProducaoRural = criarAbaAquisicaoProducaoRural(FTela, pgctrlEventos);
    tbsCPRB = criarAbaCPRB(FTela, pgctrlEventos);
    tbsDIRF = criarAbaDIRF(FTela, pgctrlEventos);
    FAbas = {tbsServicosTomados, tbsComercializacaoProducao, tbsAquisicaoProducaoRural, tbsCPRB,
             tbsDIRF};
    // The order of these addTab calls must match the titles in retraduzir, which go by index:
    // tbsServicosTomados is 0, tbsComercializacaoProducao 4 and tbsDIRF 8.
    pgctrlEventos->addTab(tbsServicosTomados, QString());
    pgctrlEventos->addTab(novaPaginaIndisponivel("tbsServicosPrestados"), QString());
    pgctrlEventos->addTab(novaPaginaIndisponivel("tbsRecebidoAssociacao"), QString());
    pgctrlEventos->addTab(novaPaginaIndisponivel("tbsRepassadoAssociacao"), QString());
    pgctrlEventos->addTab(tbsComercializacaoProducao, QString());
    pgctrlEventos->addTab(tbsAquisicaoProducaoRural, QString());
    pgctrlEventos->addTab(tbsCPRB, QString());
    pgctrlEventos->addTab(novaPaginaIndisponivel("tbsEspetaculosDesportivos"), QString());
    pgctrlEventos->addTab(tbsDIRF, QString());
    for (TAbaEventos *a : FAbas)
        connect(a, &TAbaEventos::apuracaoAlterada, this,
                [this] { FTela.executar([this] { FTela.aoAlterarApuracao(); }); });
    // Connected after the pages are added, because adding the first tab to an empty QTabWidget
    // already emits currentChanged.
    connect(pgctrlEventos, &QTabWidget::currentChanged, this,
            [this](int i) { FTela.executar([&] { aoMudarPagina(i); }); });
}

void TDetalhesApuracao::ligarCampos(TQueryEditavel *ds) {
    edtDataApuracao->ligar(ds, QStringLiteral("DATA_APURACAO"));
    edtUsuarioApuracao->ligar(ds, QStringLiteral("USUARIO_APURACAO"));
}

void TDetalhesApuracao::entrar() {
    // Lists postponed by adiarListas are read here, before the first page is made current. The
    // flag is cleared first, so one postponement leads to one reading and later entries skip it.
    // Only these two pages are reopened at this point.
    if (FListasPendentes) {
        FListasPendentes = false;
        for (TAbaEventos *a : {tbsServicosTomados, tbsAquisicaoProducaoRural})
            a->reabrirListas();
    }
    // If another page was current, this emits currentChanged and aoMudarPagina enters the first
    // one; if it was already current, no signal comes.
    pgctrlEventos->setCurrentWidget(tbsServicosTomados);
    // The answer goes to the pages when it is false too, so that moving to a period without an
    // authorised closing undoes the state and shows the button again.
    const bool autorizado = FTela.Reinf().PossuiFechamentoAutrorizado();
    pnlBotaoApurar->setVisible(!autorizado);
    for (TAbaEventos *a : FAbas)
        a->fechamentoAutorizado(autorizado);
}

void TDetalhesApuracao::aoMudarPagina(int indice) {
    if (!FTela.linhaLigada() || !FTela.isVisible())
        return;
    auto *aba = qobject_cast<TAbaEventos *>(pgctrlEventos->widget(indice));
    if (!aba)
        return;
    // The period is widened to the full calendar month, whatever day DataInicial falls on: 15
    // February 2024 gives 1 February 00:00 to 29 February 23:59:59.999. This is done before the
    // page's entrar runs.
    if (aba == tbsDIRF) {
        const QDate d = FTela.DataInicial();
        FTela.V_DataInicioPeriodo = QDateTime(QDate(d.year(), d.month(), 1), QTime(0, 0));
        FTela.V_DataUltimoDiaPeriodo =
            QDateTime(QDate(d.year(), d.month(), d.daysInMonth()), QTime(23, 59, 59, 999));
    }
    aba->entrar();
}

void TDetalhesApuracao::reabrirListas() {
    for (TAbaEventos *a : FAbas)
        a->reabrirListas();
}

void TDetalhesApuracao::liberarEdicao(bool pLiberada) {
    btnApurar->setEnabled(pLiberada);
    for (TAbaEventos *a : FAbas)
        a->aplicarEdicao(pLiberada);
}

// Builds the question without its closing "Deseja continuar?", which the caller adds after its own
// notice about DIRF. R2010 and R2055 are listed in either case, R4010 and R4020 only when
// pPagamentos is true, the same value that apurarPeriodo receives.
QString TDetalhesApuracao::perguntaApurar(bool pPagamentos) const {
    QStringList grupos = {FTela.nomeGrupo(QStringLiteral("R2010")),
                          FTela.nomeGrupo(QStringLiteral("R2055"))};
    if (pPagamentos)
        grupos << FTela.nomeGrupo(QStringLiteral("R4010"))
               << FTela.nomeGrupo(QStringLiteral("R4020"));
    QString pergunta = tr("Serão apurados os eventos do período:") + QLatin1Char('\r');
    for (const QString &g : grupos)
        pergunta += QStringLiteral("- ") + g + QLatin1Char('\r');
    pergunta += tr("Os eventos ainda não enviados destes grupos serão apurados de novo.") +
                QLatin1Char('\r');
    return pergunta;
}

void TDetalhesApuracao::btnApurarClick() {
    if (FTela.ocupado())
        return;
    // A pending edit of the row is posted before the responsible person is checked and the
    // assessment starts.
    FTela.postarSeEditando();
    const bool pagamentos = FTela.possuiResponsavelDIRF();
    const QString semDIRF =
        tr("R-4010 e R-4020 não serão apurados: não foi informado o Responsável pela apuração "
           "DIRF. Informe-o na página DIRF desta aba e apure de novo.");
    QString pergunta = perguntaApurar(pagamentos);
    if (!pagamentos)
        pergunta += semDIRF + QLatin1Char('\r');
    pergunta += tr("Deseja continuar?");
    if (MessageDlg(pergunta, TMsgDlgType::mtConfirmation, mbYes | mbNo, tr("Apurar Reinf"), {},
                   &FTela) != TModalResult::mrYes)
        return;
    // Runs after success and after failure, so that the lists and the edit rule are refreshed
    // either way.
    auto finalizar = [this] {
        reabrirListas();
        FTela.atualizarRegraEdicao();
    };
    std::vector<TReinfApuracao::TGrupoApurado> apurados;
    TDatabase &db = FTela.Banco();
    try {
        FTela.executarLongo(
            tr("Apurando o período"), [&](const TContextoApuracao::TProgresso &progresso) {
                // The assessed groups and the stamp of user and time share one transaction. Commit
                // comes after Post, so an exception in either step skips it and neither is
                // confirmed alone.
                TTransacao transacao(db);
                apurados = FTela.Reinf().apurarPeriodo(
                    pagamentos, [&](const QString &tipo, int passo, int passos) {
                        progresso(tr("Apurando %1").arg(FTela.nomeGrupo(tipo)), passo, passos);
                    });
                TQueryEditavel &t = FTela.MainTable();
                FTela.editarApuracao();
                t.FieldByName(QStringLiteral("USUARIO_APURACAO")).setValue(UsuarioBanco());
                t.FieldByName(QStringLiteral("DATA_APURACAO")).setValue(DataHoraServidor());
                t.Post();
                transacao.Commit();
                t.Edit();
            });
    } catch (...) {
        // The row in memory may already carry the new stamp, so it is reloaded before the lists
        // are reopened. The rethrow hands the error to the surrounding executar and skips the
        // summary.
        FTela.recarregarLinha();
        finalizar();
        throw;
    }
    finalizar();
    QString resumo = tr("Apuração concluída:") + QLatin1Char('\r');
    // A group with Eventos 12 and AEnviar 3 gives a line ending in "12 evento(s), 3 a enviar".
    for (const TReinfApuracao::TGrupoApurado &g : apurados)
        resumo += tr("- %1: %2 evento(s), %3 a enviar")
                      .arg(FTela.nomeGrupo(g.TipoEvento))
                      .arg(g.Eventos)
                      .arg(g.AEnviar) +
                  QLatin1Char('\r');
    if (!pagamentos)
        resumo += semDIRF;
    MessageDlg(resumo.trimmed(), TMsgDlgType::mtInformation, mbOK, tr("Apurar Reinf"), {}, &FTela);
}

void TDetalhesApuracao::retraduzir() {
    FRotulos.retraduzir();
    btnApurar->setText(tr("Apurar"));
    const char *const abas[] = {QT_TR_NOOP("Serviços Tomados"),
                                QT_TR_NOOP("Serviços Prestados"),
                                QT_TR_NOOP("Recebido Associação Desportiva"),
                                QT_TR_NOOP("Repassado Associação Desportiva"),
                                QT_TR_NOOP("Produção Produtor Rural PJ / Agroindustria"),
                                QT_TR_NOOP("Aquisição Produção Rural"),
                                QT_TR_NOOP("CPRB"),
                                QT_TR_NOOP("Espetáculos Desportivos"),
                                QT_TR_NOOP("DIRF")};
    // The titles are paired with the tabs by position; the limit of 9 is the length of abas and
    // keeps the index inside it.
    for (int i = 0; i < pgctrlEventos->count() && i < 9; ++i)
        pgctrlEventos->setTabText(i, tr(abas[i]));
    for (QPushButton *b : FBotoesIndisponiveis)
        b->setText(tr("Apurar"));
    for (TAbaEventos *a : FAbas)
        a->retraduzir();
}

} // namespace reinf::ui
