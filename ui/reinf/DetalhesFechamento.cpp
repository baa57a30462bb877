/*
 * Builds the closing tab of a monthly assessment and carries out its actions: closing, reopening,
 * sending the events and showing their state. The situation code of the row decides what is
 * possible: AB can be closed, FE can be sent or reopened, EV can be reopened only through the
 * Receita, and PR blocks closing and reopening. Closing generates the events and marks the row FE;
 * the send then reports its progress through an observer hung on the shared transmitter. After
 * each of these actions the screen is refreshed from the database, whether the action succeeded or
 * was interrupted. Both the buttons and the handlers depend on the same codes, so a new code has
 * to be considered in both.
 */
#include "ui/reinf/DetalhesFechamento.h"

#include "host/DataModule.h"
#include "host/Rotinas.h"
#include "reinf/apuracao/ReinfApuracao.h"
#include "reinf/core/Evento2099.h"
#include "reinf/core/Evento4099.h"
#include "reinf/core/Transmissor.h"
#include "ui/reinf/DetalhesApuracao.h"
#include "ui/reinf/DetalhesProgresso.h"
#include "ui/reinf/F_ApuracaoReinfDetalhes.h"
#include "ui/reinf/Telas.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

namespace reinf::ui {

using namespace detalhes;

namespace {

// One row per event group that has events: the ten counted groups over their
// events, then the latest R-2099 and R-4099 once the assessment is closed. Events
// that an R-9000 references are left out everywhere.
const char *const SQL_SITUACAO_EVENTO = R"(
with apuracao as (
    select a.id_reinf_apuracao, a.situacao from dravo_fis.reinf_apuracao a
    where a.id_reinf_apuracao = cast(:id_reinf_apuracao as bigint)),
ev as (
    select e.tipo_evento, coalesce(e.situacao_rfb, 'NE') as situacao_rfb, e.id_reinf_evento,
           e.numero_protocolo, e.data_transmissao,
           case when coalesce(e.situacao_rfb, 'NE') = 'NE'
                 and coalesce(left(e.mensagem, 100), '') <> '' then 1 else 0 end as com_mensagem
    from dravo_fis.reinf_evento e join apuracao a on a.id_reinf_apuracao = e.id_reinf_apuracao
    where e.tipo_evento <> 'R9000'
      and not exists (select 1 from dravo_fis.reinf_evento x
                      where x.tipo_evento = 'R9000' and x.id_reinf_evento_referencia = e.id_reinf_evento))
select case when count(*) filter (where ev.situacao_rfb = 'NE') > 0 then 'NE'
            when count(*) filter (where ev.situacao_rfb = 'P') > 0 then 'P'
            when count(*) filter (where ev.situacao_rfb = 'A') > 0 then 'A' end as situacao_rfb,
       g.evento, max(ev.com_mensagem) as exibe_informacao,
       cast(null as bigint) as id_reinf_evento, cast(null as text) as numero_protocolo,
       cast(null as timestamp) as data_transmissao,
       count(*) filter (where ev.situacao_rfb = 'P') as em_processamento,
       count(*) filter (where ev.situacao_rfb = 'NE') as nao_enviados,
       count(*) filter (where ev.situacao_rfb = 'A') as autorizados, g.ordem
from (values ('R1000', 1), ('R1070', 2), ('R2010', 3), ('R2050', 4), ('R2055', 5), ('R2060', 6),
             ('R4010', 7), ('R4020', 8), ('R4040', 9), ('R4080', 10)) as g(evento, ordem)
join ev on ev.tipo_evento = g.evento
group by g.evento, g.ordem
union all
select ev.situacao_rfb, g.evento, ev.com_mensagem, ev.id_reinf_evento, ev.numero_protocolo,
       ev.data_transmissao, 0, 0, 0, g.ordem
from (values ('R2099', 11), ('R4099', 12)) as g(evento, ordem)
join ev on ev.tipo_evento = g.evento
join apuracao a on a.situacao in ('FE', 'EV', 'PR')
where ev.id_reinf_evento = (select max(u.id_reinf_evento) from ev u where u.tipo_evento = g.evento)
order by 10)";

// The events a send will still try (not sent or refused), and those a
// consultation may still settle.
const char *const SQL_PENDENTES = R"(
select count(*) from dravo_fis.reinf_evento e
where e.id_reinf_apuracao = :id_reinf_apuracao
  and e.tipo_evento in ('R1000', 'R1070', 'R2010', 'R2050', 'R2055', 'R2060', 'R4010', 'R4020',
                        'R4040', 'R4080', 'R2099', 'R4099')
  and coalesce(e.situacao_rfb, 'NE') = 'NE'
  and not exists (select 1 from dravo_fis.reinf_evento x
                  where x.tipo_evento = 'R9000' and x.id_reinf_evento_referencia = e.id_reinf_evento))";

} // namespace

QString sqlSituacaoEvento() {
    return QString::fromUtf8(SQL_SITUACAO_EVENTO);
}

// ------------------------------------------------------------ layout

TDetalhesFechamento::TDetalhesFechamento(TF_ApuracaoReinfDetalhes &pTela, QTabWidget *pAbas)
    : QWidget(nullptr), Consultas(pTela, *this), FTela(pTela) {
    setObjectName(QStringLiteral("tbFechamento"));
    // QTabWidget takes ownership of the page, which is why the base class was given no parent.
    pAbas->addTab(this, QString());
    qrySituacaoEvento = std::make_unique<TQuery>(&DataModule_Library->Database1);
    // The query is only prepared here; it stays closed until abrirSituacaoEvento gives it the
    // assessment's id.
    qrySituacaoEvento->setSQL(QString::fromUtf8(SQL_SITUACAO_EVENTO));
    // above: the event panels and, beside them, the closing and the send; below,
    // across the whole width, the Receita's totals beside the ERP's (a splitter
    // between them)
    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(4, 4, 4, 4);
    auto *divisor = new QSplitter(Qt::Vertical, this);
    divisor->setObjectName(QStringLiteral("spltFechamento"));
    // Neither half can be dragged down to nothing, so the buttons and the totals cannot vanish by
    // accident.
    divisor->setChildrenCollapsible(false);
    raiz->addWidget(divisor);
    // A widget created with the splitter as its parent becomes the next pane. The top is therefore
    // pane 0 and the totals pane 1, and the stretch factors at the end count on this order.
    auto *topo = new QWidget(divisor);
    auto *l = new QHBoxLayout(topo);
    l->setContentsMargins(0, 0, 0, 0);
    // Both callbacks go through FTela.executar, as the panels know only the group's name and
    // nothing of the screen that runs the action.
    pnlPaineis = new TPaineisEventos(
        [this](const QString &g) { FTela.executar([&] { mostrarErros(g); }); },
        [this](const QString &g) { FTela.executar([&] { Consultas.consultarGrupo(g); }); }, topo);
    l->addWidget(pnlPaineis, 1);
    l->addWidget(montarColunaDireita(topo));
    pnlTotaisReceita = criarPainelTotaisReceita(divisor);
    // the panels keep their height; the totals take the rest
    divisor->setStretchFactor(0, 0);
    divisor->setStretchFactor(1, 1);
}

// Defined here and not in the header, because unique_ptr needs the complete TQuery to delete it
// and the header has only a forward declaration.
TDetalhesFechamento::~TDetalhesFechamento() = default;

// Creates a box with a label across row 0 and two read-only fields in row 1, and returns its grid
// so that the caller can add buttons from row 2 on. The box takes its parent from the column, so
// the column's layout must already be installed on a widget.
QGridLayout *TDetalhesFechamento::novoBloco(QVBoxLayout *coluna, QLabel *&rotulo, const char *texto,
                                            TDBEdit *&e1, const char *n1, TDBEdit *&e2,
                                            const char *n2) {
    auto *box = new QGroupBox(coluna->parentWidget());
    auto *g = new QGridLayout(box);
    rotulo = new QLabel(box);
    FRotulos.adicionar(rotulo, texto);
    // The pairs hold the addresses of the caller's pointers, so the loop fills the members
    // themselves. The fields must exist before they are added to the grid below.
    for (auto [e, nome] : {std::pair{&e1, n1}, std::pair{&e2, n2}}) {
        *e = new TDBEdit(box);
        (*e)->setObjectName(QString::fromLatin1(nome));
        (*e)->setReadOnly(true);
        (*e)->setFocusPolicy(Qt::NoFocus);
    }
    g->addWidget(rotulo, 0, 0, 1, 2);
    g->addWidget(e1, 1, 0);
    g->addWidget(e2, 1, 1);
    coluna->addWidget(box);
    return g;
}

QWidget *TDetalhesFechamento::montarColunaDireita(QWidget *pai) {
    auto *colunaDireita = new QWidget(pai);
    auto *direita = new QVBoxLayout(colunaDireita);
    QLabel *lblUltimoFechamento, *lblUltimaTransmissao;
    // QT_TR_NOOP only marks the text for the translators; the label is registered in FRotulos and
    // follows the language when retraduzir runs.
    QGridLayout *gf = novoBloco(direita, lblUltimoFechamento, QT_TR_NOOP("Ultimo Fechamento:"),
                                edtUsuarioFechamento, "edtUsuarioFechamento", edtDataFechamento,
                                "edtDataFechamento");
    // Created without a text, because the text depends on the situation: atualizarBotoes and
    // retraduzir set it.
    btnFechar = new QPushButton(colunaDireita);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    btnFechar->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    connect(btnFechar, &QPushButton::clicked, this, [this] { btnFecharClick(); });
    gf->addWidget(btnFechar, 2, 0, 1, 2);
    QGridLayout *gt = novoBloco(direita, lblUltimaTransmissao, QT_TR_NOOP("Ultima Transmissão:"),
                                edtDataTransmissao, "edtDataTransmissao", edtUsuarioTransmissao,
                                "edtUsuarioTransmissao");
    btnEnviar = new QPushButton(colunaDireita);
    btnEnviar->setObjectName(QStringLiteral("btnEnviar"));
    btnEnviar->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    connect(btnEnviar, &QPushButton::clicked, this, [this] { btnEnviarClick(); });
    btnProtocolo = new QPushButton(colunaDireita);
    btnProtocolo->setObjectName(QStringLiteral("btnProtocolo"));
    btnProtocolo->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    // Wrapped in FTela.executar here, while the closing and the send are connected directly
    // because their handlers call it themselves, around the parts that need it.
    connect(btnProtocolo, &QPushButton::clicked, this,
            [this] { FTela.executar([this] { btnProtocoloClick(); }); });
    gt->addWidget(btnEnviar, 2, 0);
    gt->addWidget(btnProtocolo, 2, 1);
    lblValidadeCertificado = new QLabel(colunaDireita);
    lblValidadeCertificado->setObjectName(QStringLiteral("lblValidadeCertificado"));
    lblValidadeCertificado->setWordWrap(true);
    corTexto(lblValidadeCertificado, QColor(192, 0, 0));
    // Hidden until atualizarBotoes has a warning to show.
    lblValidadeCertificado->setVisible(false);
    gt->addWidget(lblValidadeCertificado, 3, 0, 1, 2);
    direita->addStretch();
    direita->setContentsMargins(0, 0, 0, 0);
    // With a fixed width here and a stretch of 1 on the panels, extra window width goes to the
    // panels.
    colunaDireita->setFixedWidth(380);
    return colunaDireita;
}

void TDetalhesFechamento::ligarCampos(TQueryEditavel *ds) {
    // These are the columns that gerarEventosDoFechamento fills and marcarAberta clears; a renamed
    // column has to change in all these places.
    edtUsuarioFechamento->ligar(ds, QStringLiteral("USUARIO_FECHAMENTO"));
    edtDataFechamento->ligar(ds, QStringLiteral("DATA_FECHAMENTO"));
    edtDataTransmissao->ligar(ds, QStringLiteral("DATA_TRANSMISSAO"));
    edtUsuarioTransmissao->ligar(ds, QStringLiteral("USUARIO_TRANSMISSAO"));
}

// ------------------------------------------------------------ refreshes

void TDetalhesFechamento::abrirSituacaoEvento() {
    // Closed first so that the new id takes effect and the events are read again, also when the
    // assessment is the same as before.
    qrySituacaoEvento->Close();
    qrySituacaoEvento->ParamByName(QStringLiteral("id_reinf_apuracao"))
        .setAsFloat(FTela.IdApuracao());
    qrySituacaoEvento->Open();
}

void TDetalhesFechamento::atualizar() {
    atualizarBotoes(FTela.situacaoAtual());
    atualizarPaineis();
    atualizarPainelTotaisReceita(pnlTotaisReceita, FTela.IdApuracao());
}

// Sets the buttons from the situation code. Sending is possible in FE only, so an assessment has
// to be closed before it is sent.
void TDetalhesFechamento::atualizarBotoes(const QString &s) {
    btnEnviar->setEnabled(s == u"FE");
    // The certificate's end near (30 days) or past.
    const QString aviso =
        FTela.IdApuracao() > 0 ? FTela.Reinf().avisoValidadeCertificado() : QString();
    lblValidadeCertificado->setText(aviso);
    lblValidadeCertificado->setVisible(!aviso.isEmpty());
    btnFechar->setEnabled(s != u"PR");
    // In PR neither branch applies: the button is disabled and keeps the text it had.
    if (s == u"FE" || s == u"EV")
        btnFechar->setText(tr("Reabrir"));
    else if (s == u"AB")
        btnFechar->setText(tr("Fechar Apuração"));
    // Tells which of the two actions the button stands for without comparing its translated text.
    btnFechar->setProperty("acaoReabrir", s == u"FE" || s == u"EV");
}

void TDetalhesFechamento::atualizarPaineis() {
    // The query returns no row for a group without events, so the panels are cleared first;
    // otherwise such a group would go on showing an earlier refresh.
    pnlPaineis->limpar();
    abrirSituacaoEvento();
    // a group without a situation of its own keeps the colour of the one before
    QColor cor = CoresSituacao::SemInformacao;
    TQuery &q = *qrySituacaoEvento;
    for (q.First(); !q.Eof(); q.Next()) {
        TSituacaoGrupo s;
        // In the ten counted groups NE outranks P and P outranks A: three authorised events and
        // one in processing give P, and one more not sent gives NE. If all the events are in some
        // other situation the column is null, and the colour is carried over in the order of the
        // query.
        s.SituacaoRfb = q.FieldByName(QStringLiteral("situacao_rfb")).AsString();
        s.ComMensagem = q.FieldByName(QStringLiteral("exibe_informacao")).AsInteger();
        // The rows of R2099 and R4099 carry 0 in this count, even when the event itself is in
        // situation P.
        s.Processando = q.FieldByName(QStringLiteral("em_processamento")).AsInteger();
        if (const QColor c = corSituacaoEvento(s.SituacaoRfb); c.isValid())
            cor = c;
        // An event without a panel of its own is passed over, though its colour may still carry to
        // the next row.
        if (TPainelEvento *p = painel(q.FieldByName(QStringLiteral("evento")).AsString()))
            pnlPaineis->mostrar(*p, s, cor);
    }
}

// ------------------------------------------------------------ closing and reopening

void TDetalhesFechamento::btnFecharClick() {
    if (FTela.ocupado())
        return;
    // Read once and passed on to fecharOuReabrir, so the questions asked here and the steps run
    // there follow the same situation.
    const QString s = FTela.situacaoAtual();
    if (s == u"PR")
        return;
    // Only EV asks for confirmation, because only this path sends reopening events to the Receita.
    if (s == u"EV" &&
        MessageDlg(tr("ATENÇÃO! O Reinf deste período já foi enviado a Receita, este processo irá "
                      "realizar a reabertura do Reinf na Receita\rDeseja Continuar?"),
                   TMsgDlgType::mtConfirmation, mbYes | mbNo, tr("Reabrir Reinf"), {},
                   &FTela) != TModalResult::mrYes)
        return;
    if (s == u"AB") {
        // Stays false unless the check runs to its end and finds nothing missing, so the closing
        // does not go on after an incomplete check. Pending edits are posted first so that the
        // check comes after them.
        bool apurados = false;
        FTela.executar([&] {
            FTela.postarSeEditando();
            apurados = documentosApurados();
        });
        if (!apurados)
            return;
    }
    TDatabase &db = FTela.Banco();
    const QString titulo = s == u"AB" ? tr("Fechando a apuração") : tr("Reabrindo a apuração");
    try {
        FTela.executarLongo(titulo, [&](const TContextoApuracao::TProgresso &progresso) {
            fecharOuReabrir(s, progresso);
        });
    } catch (const EAbort &) {
        // An abort undoes the open transaction without an error box. The test is needed because
        // the failure can come when no transaction is open, for example while the pending edits
        // are posted.
        if (db.InTransaction())
            db.Rollback();
    } catch (const std::exception &e) {
        if (db.InTransaction())
            db.Rollback();
        // the row shows what the database holds again
        FTela.recarregarLinha();
        MessageDlg(tr("Atenção!\r") + QString::fromUtf8(e.what()), TMsgDlgType::mtError, mbOK,
                   tr("Apuração Reinf"), {}, &FTela);
    }
    // Runs after a success and after a failure alike, since either may leave the row and the
    // buttons different from what is shown.
    FTela.executar([this] {
        FTela.editarApuracao();
        FTela.atualizarFechamento();
        FTela.atualizarCorCabecalho();
        FTela.atualizarRegraEdicao();
    });
}

void TDetalhesFechamento::fecharOuReabrir(const QString &s,
                                          const TContextoApuracao::TProgresso &progresso) {
    // Posted before the transaction below is started, so undoing a failed closing does not take
    // the user's own edits with it.
    FTela.postarSeEditando();
    TDatabase &db = FTela.Banco();
    if (s == u"EV") {
        // The reopening events leave the machine one by one, each result
        // committed as it comes (as every send does); only the row's change
        // is a transaction of its own.
        progresso(tr("Enviando a reabertura à Receita"), 0, 0);
        // The row is marked open only after this call returns. If it throws, the row keeps EV and
        // the reopening can be tried again.
        FTela.Reinf().reabrirReinf();
        TTransacao transacao(db);
        marcarAberta();
        transacao.Commit();
        return;
    }
    // A transaction that is already open is joined rather than nested, and the commit at the end
    // closes it too. The generated events and the row's new situation are thus stored together or
    // not at all.
    if (!db.InTransaction())
        db.StartTransaction();
    if (s == u"AB") {
        gerarEventosDoFechamento(progresso);
    } else if (s == u"FE") {
        FTela.Reinf().reabrirApuracao();
        marcarAberta();
    }
    if (db.InTransaction())
        db.Commit();
}

void TDetalhesFechamento::gerarEventosDoFechamento(const TContextoApuracao::TProgresso &progresso) {
    TReinfApuracao &r = FTela.Reinf();
    // The order matters: R-2099 and R-4099 close the period and come after the events they close.
    // R-2010, R-2055, R-4010 and R-4020 are not generated here, which is why documentosApurados
    // checks beforehand for documents without an event.
    const std::pair<const char *, std::function<void()>> passos[] = {
        {"R-1000", [&] { r.gerarDadosContribuinteReinf(); }},
        {"R-1070", [&] { r.gerarProcessosJudiciais(); }},
        {"R-2050", [&] { r.gerarComercializacaoProducao(); }},
        {"R-4040", [&] { r.GerarPagamentosCreditosNaoIdentificados(); }},
        {"R-4080", [&] { r.GerarRetencaRecebimento(); }},
        {"R-2060", [&] { r.gerarCPRB(); }},
        {"R-2099", [&] { r.gerarFechamento(); }},
        {"R-4099", [&] { r.gerarFechamento4099(); }}};
    int i = 0;
    for (const auto &[evento, passo] : passos) {
        // The 8 is the number of entries in the table above and must change with it; R-2050, for
        // example, is reported as step 3 of 8.
        progresso(tr("Gerando %1").arg(QString::fromLatin1(evento)), ++i, 8);
        passo();
    }
    // The row is touched only after every step has succeeded; an exception in a step leaves it as
    // it was.
    TQueryEditavel &t = FTela.MainTable();
    FTela.editarApuracao();
    t.FieldByName(QStringLiteral("USUARIO_FECHAMENTO")).setValue(UsuarioBanco());
    t.FieldByName(QStringLiteral("DATA_FECHAMENTO")).setValue(DataHoraServidor());
    t.FieldByName(QStringLiteral("SITUACAO")).setValue(QStringLiteral("FE"));
    // The description is written beside the code, as marcarAberta does with AB and "Aberto";
    // changing just one would leave the row contradicting itself.
    t.FieldByName(QStringLiteral("SITUACAO_DESC")).setValue(QStringLiteral("Fechado"));
    t.Post();
}

// Shared by both reopenings. It clears the sending data along with the closing data, so a reopened
// month shows neither, and it leaves the commit to the caller.
void TDetalhesFechamento::marcarAberta() {
    TQueryEditavel &t = FTela.MainTable();
    FTela.editarApuracao();
    for (const char *c :
         {"USUARIO_FECHAMENTO", "DATA_FECHAMENTO", "USUARIO_TRANSMISSAO", "DATA_TRANSMISSAO"})
        t.FieldByName(QString::fromLatin1(c)).Clear();
    t.FieldByName(QStringLiteral("SITUACAO")).setValue(QStringLiteral("AB"));
    t.FieldByName(QStringLiteral("SITUACAO_DESC")).setValue(QStringLiteral("Aberto"));
    t.Post();
}

bool TDetalhesFechamento::documentosApurados() {
    const auto faltam = FTela.Reinf().documentosSemEvento();
    if (faltam.empty())
        return true;
    QString texto = tr("A apuração não pode ser fechada: há documentos do período sem evento "
                       "apurado.") +
                    QLatin1Char('\r');
    bool pagamentos = false;
    for (const TReinfApuracao::TDocumentosSemEvento &d : faltam) {
        texto += tr("- %1: %2 documento(s)").arg(FTela.nomeGrupo(d.TipoEvento)).arg(d.Documentos) +
                 QLatin1Char('\r');
        // One matching group is enough: R4010 has the prefix, R2055 does not. It decides only
        // which advice closes the message.
        pagamentos = pagamentos || d.TipoEvento.startsWith(QStringLiteral("R40"));
    }
    // Without the person responsible for the DIRF, deriving again would not be enough, so the
    // message asks for that first.
    if (pagamentos && !FTela.possuiResponsavelDIRF())
        texto += tr("R-4010 e R-4020 precisam do Responsável pela apuração DIRF: informe-o na "
                    "página DIRF da aba Apuração e use \"Apurar\".");
    else
        texto += tr("Use \"Apurar\" na aba Apuração e feche de novo.");
    MessageDlg(texto, TMsgDlgType::mtWarning, mbOK, tr("Fechar Apuração"), {}, &FTela);
    return false;
}

// ------------------------------------------------------------ sending

int TDetalhesFechamento::contarPendentes() {
    // Events in processing or authorised are not counted. The number only feeds the progress text
    // as its total; it does not limit what is sent.
    TQuery q(&FTela.Banco());
    q.setSQL(QString::fromUtf8(SQL_PENDENTES));
    q.ParamByName(QStringLiteral("id_reinf_apuracao")).setAsFloat(FTela.IdApuracao());
    q.Open();
    return int(q.Fields(0).AsInteger());
}

void TDetalhesFechamento::btnEnviarClick() {
    if (FTela.ocupado())
        return;
    if (MessageDlg(tr("Deseja enviar o Reinf para a Receita?"), TMsgDlgType::mtConfirmation,
                   mbYes | mbNo, tr("Enviar Apuração"), {}, &FTela) != TModalResult::mrYes)
        return;
    // Carries the result out of the two nested actions; it stays false when the send fails with an
    // error.
    bool interrompido = false;
    FTela.executar([&] {
        FTela.executarLongo(tr("Enviando eventos à Receita"),
                            [&](const TContextoApuracao::TProgresso &progresso) {
                                interrompido = enviarComProgresso(progresso);
                            });
    });
    if (interrompido)
        MessageDlg(tr("Envio interrompido. O que já foi enviado continua registrado; o próximo "
                      "envio continua a partir do evento seguinte."),
                   TMsgDlgType::mtInformation, mbOK, tr("Enviar Apuração"), {}, &FTela);
    // The lists of the assessment tab are reopened too, because the send changes the situation of
    // the events they show.
    FTela.executar([this] {
        FTela.atualizarRegraEdicao();
        FTela.atualizarCorCabecalho();
        FTela.atualizarFechamento();
        FTela.tbApuracao->reabrirListas();
    });
}

// Installs an observer on the transmitter, runs the send and records the resulting situation, also
// when the send was stopped or failed.
bool TDetalhesFechamento::enviarComProgresso(const TContextoApuracao::TProgresso &progresso) {
    FTela.postarSeEditando();
    TTransmissor &transmissor = TTransmissor::getInstance();
    TDetalhesProgresso &faixa = *FTela.pnlProgresso;
    // Counted once, after the pending edits are posted and before the first event leaves, so the
    // total does not shrink as events are accepted.
    const int total = contarPendentes();
    int enviados = 0;
    // The screen's observer runs after the one installed before it (if any)
    // and is removed again whatever happens.
    auto anterior = transmissor.AoProgredir;
    // The transmitter is a singleton that outlives this call, while the observer below refers to
    // local variables. The destructor therefore puts the earlier observer back on every way out,
    // exceptions included. It holds its own copy, because the new observer still calls the earlier
    // one during the send.
    struct Restaurar {
        TTransmissor &t;
        std::function<bool(const TProgressoEnvio &)> f;
        ~Restaurar() { t.AoProgredir = std::move(f); }
    } restaurar{transmissor, anterior};
    transmissor.AoProgredir = [&](const TProgressoEnvio &p) {
        // Returning false asks the transmitter to stop. This comes before the count, so an event
        // held back here is not reported as sent.
        if ((anterior && !anterior(p)) || faixa.pararPedido())
            return false;
        if (p.Fase == TProgressoEnvio::TFase::Envio) {
            ++enviados;
            // A refused batch sent again in halves counts its events again.
            const int de = std::max(total, enviados);
            // With 10 pending events and one sent again, enviados reaches 11 and the text reads
            // "11 de 11" instead of "11 de 10".
            QString texto =
                tr("Enviando evento %1 (%2 de %3)").arg(p.TipoEvento).arg(enviados).arg(de);
            // A batch number of 0 means there is no batch to name, and the text ends without one.
            if (p.Lote > 0)
                texto += tr(", lote %1 com %2 evento(s)").arg(p.Lote).arg(p.EventosNoLote);
            progresso(texto, enviados, de);
        } else {
            // A consultation does not advance the count: with 4 of 10 events sent, the progress
            // stays at 4 of 10 while the result is awaited.
            const int de = std::max(total, enviados);
            const QString texto =
                p.Lote > 0
                    ? tr("Consultando o lote %1 com %2 evento(s) (%3 de %4 enviados)")
                          .arg(p.Lote)
                          .arg(p.EventosNoLote)
                          .arg(enviados)
                          .arg(de)
                    : tr("Consultando o resultado (%1 de %2 enviados)").arg(enviados).arg(de);
            progresso(texto, enviados, de);
        }
        // Asked again so that a request made while the progress was being shown takes effect at
        // once and not at the next event.
        return !faixa.pararPedido();
    };
    TReinfApuracao &r = FTela.Reinf();
    // Records the situation after the send with the later of the two closing events' dates: 10:00
    // for R-2099 and 10:05 for R-4099 give 10:05. Both the normal and the failed ending use it.
    auto gravar = [&] {
        // what was sent keeps its state; the row and the screen follow it
        FTela.gravarSituacao(r.situacaoAposEnvio(), std::max(r.Evento2099().DataTransmissao(),
                                                             r.Evento4099().DataTransmissao()));
    };
    try {
        r.enviarApuracao();
    } catch (const std::exception &) {
        // Read before the state is recorded, so pressing "Parar" during the recording cannot turn
        // a real error into an interruption.
        const bool interrompido = faixa.pararPedido();
        gravar();
        // Without a request to stop, the original exception goes on to the caller. With one, the
        // exception is taken as the effect of the stop and reported as true.
        if (!interrompido)
            throw;
        return true;
    }
    // A send that runs to its end returns false even if "Parar" was pressed too late to stop it.
    gravar();
    return false;
}

// ------------------------------------------------------------ returns and protocol

void TDetalhesFechamento::mostrarErros(const QString &pGrupo) {
    // Does nothing for a group without a panel or without errors, so a click there opens no empty
    // window.
    const TPainelEvento *p = painel(pGrupo);
    if (!p || !p->TemErros)
        return;
    mostrarReinfRetorno(&FTela, p->Tipo, FTela.IdApuracao());
}

void TDetalhesFechamento::btnProtocoloClick() {
    mostrarProtocolos(&FTela, FTela.IdApuracao());
}

void TDetalhesFechamento::retraduzir() {
    FRotulos.retraduzir();
    pnlPaineis->retraduzir();
    // The language may change before any row is linked or open. The situation is then taken as
    // empty, and the button gets the text for closing.
    const QString s =
        FTela.linhaLigada() && FTela.linhaLigada()->Active() ? FTela.situacaoAtual() : QString();
    if (s == u"FE" || s == u"EV")
        btnFechar->setText(tr("Reabrir"));
    else if (s != u"PR")
        btnFechar->setText(tr("Fechar Apuração"));
    btnEnviar->setText(tr("Enviar Eventos"));
    btnProtocolo->setText(tr("Protocolo Envio"));
}

} // namespace reinf::ui
