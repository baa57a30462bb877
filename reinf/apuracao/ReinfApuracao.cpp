/*
 * Takes one assessment through its life: events are derived from the database, sent to the
 * Receita, consulted, excluded or reopened, and the resulting state is stored. One builder per
 * event type, all created for the same assessment id, does the work of its kind, while
 * TTransmissor and TEnvioLotes carry the exchange. The steps that change or send something hold
 * the send lock for their whole scope and leave a line in the support log. The closing builders
 * keep the status of their last send or consultation, and the state functions read it, so the
 * state must be stored through the same object that sent or consulted.
 */
#include "reinf/apuracao/ReinfApuracao.h"

#include "host/Rotinas.h"
#include "reinf/apuracao/LogSuporte.h"
#include "reinf/builders/Evento2010.h"
#include "reinf/builders/Evento2050.h"
#include "reinf/builders/Evento2055.h"
#include "reinf/builders/Evento2060.h"
#include "reinf/builders/Evento4010.h"
#include "reinf/builders/Evento4020.h"
#include "reinf/builders/Evento4040.h"
#include "reinf/builders/Evento4080.h"
#include "reinf/core/EnvioLotes.h"
#include "reinf/core/Evento1000.h"
#include "reinf/core/Evento1070.h"
#include "reinf/core/Evento2098.h"
#include "reinf/core/Evento2099.h"
#include "reinf/core/Evento4099.h"
#include "reinf/core/Evento9000.h"
#include "reinf/core/Transmissor.h"
#include "reinf/core/TravaEnvio.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

namespace reinf {

namespace {

// Waits about `ms` while the Qt event loop keeps turning, so windows go on repainting during a
// send. User input is handled too, which means that other handlers can run before this returns.
// Without an application object there is no loop to serve and it simply sleeps.
void aguardarProcessandoEventos(int ms) {
    QDeadlineTimer prazo(ms);
    if (!QCoreApplication::instance()) {
        QThread::msleep(ms);
        return;
    }
    while (!prazo.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        // The nap keeps the loop from spinning and is cut to the time left: with 7 ms to go it
        // sleeps 7, and once the deadline has passed it sleeps 0.
        QThread::msleep(std::min<qint64>(20, std::max<qint64>(prazo.remainingTime(), 0)));
    }
}

} // namespace

// Aguardar starts as the wait that serves the event loop; being a member, it can be replaced, and
// the batched sending receives the same one.
TReinfApuracao::TReinfApuracao(double pIdAPuracao)
    : Aguardar(aguardarProcessandoEventos), FIdApuracaoReinf(pIdAPuracao) {
    FEvento1000 = std::make_unique<TEvento1000>(pIdAPuracao);
    FEvento1070 = std::make_unique<TEvento1070>(pIdAPuracao);
    FEvento2010 = std::make_unique<TEvento2010>(pIdAPuracao);
    FEvento2050 = std::make_unique<TEvento2050>(pIdAPuracao);
    FEvento2055 = std::make_unique<TEvento2055>(pIdAPuracao);
    FEvento2060 = std::make_unique<TEvento2060>(pIdAPuracao);
    FEvento2098 = std::make_unique<TEvento2098>(pIdAPuracao);
    FEvento2099 = std::make_unique<TEvento2099>(pIdAPuracao);
    FEvento4010 = std::make_unique<TEvento4010>(pIdAPuracao);
    FEvento4020 = std::make_unique<TEvento4020>(pIdAPuracao);
    FEvento4040 = std::make_unique<TEvento4040>(pIdAPuracao);
    FEvento4080 = std::make_unique<TEvento4080>(pIdAPuracao);
    FEvento4099 = std::make_unique<TEvento4099>(pIdAPuracao);
    FEvento9000 = std::make_unique<TEvento9000>(pIdAPuracao);
}

// Defined here because unique_ptr needs the complete builder types to delete them, and this is
// where their headers are included.
TReinfApuracao::~TReinfApuracao() = default;

// --- Assessment steps --------------------------------------------------------------

void TReinfApuracao::gerarDadosContribuinteReinf() {
    // The record is created before the lock, here and in the steps below, so the time spent taking
    // the lock is counted and a failure to take it is logged as an error. Destruction runs the
    // other way round: the lock is released first, then the line is written.
    TRegistroAcao registro(FIdApuracaoReinf, "apuração do R-1000");
    TTravaEnvio trava(FIdApuracaoReinf);
    FEvento1000->apurarEvento();
}
void TReinfApuracao::gerarProcessosJudiciais() {
    TRegistroAcao registro(FIdApuracaoReinf, "apuração do R-1070");
    TTravaEnvio trava(FIdApuracaoReinf);
    FEvento1070->apurarEvento();
}
void TReinfApuracao::gerarServicosTomados() {
    TRegistroAcao registro(FIdApuracaoReinf, "apuração do R-2010");
    TTravaEnvio trava(FIdApuracaoReinf);
    FEvento2010->apurarEvento();
}
void TReinfApuracao::gerarComercializacaoProducao() {
    TRegistroAcao registro(FIdApuracaoReinf, "apuração do R-2050");
    TTravaEnvio trava(FIdApuracaoReinf);
    FEvento2050->apurarEvento();
}
void TReinfApuracao::gerarAquisicaoProducaoRural() {
    TRegistroAcao registro(FIdApuracaoReinf, "apuração do R-2055");
    TTravaEnvio trava(FIdApuracaoReinf);
    FEvento2055->apurarEvento();
}
void TReinfApuracao::gerarCPRB() {
    TRegistroAcao registro(FIdApuracaoReinf, "apuração do R-2060");
    TTravaEnvio trava(FIdApuracaoReinf);
    FEvento2060->apurarEvento();
}
void TReinfApuracao::GerarPagamentosCreditosPessoaFisica() {
    TRegistroAcao registro(FIdApuracaoReinf, "apuração do R-4010");
    TTravaEnvio trava(FIdApuracaoReinf);
    FEvento4010->ApurarEvento();
}
void TReinfApuracao::GerarPagamentosCreditosPessoaJuridica() {
    TRegistroAcao registro(FIdApuracaoReinf, "apuração do R-4020");
    TTravaEnvio trava(FIdApuracaoReinf);
    FEvento4020->ApurarEvento();
}
void TReinfApuracao::GerarPagamentosCreditosNaoIdentificados() {
    TRegistroAcao registro(FIdApuracaoReinf, "apuração do R-4040");
    TTravaEnvio trava(FIdApuracaoReinf);
    FEvento4040->ApurarEvento();
}
void TReinfApuracao::GerarRetencaRecebimento() {
    TRegistroAcao registro(FIdApuracaoReinf, "apuração do R-4080");
    TTravaEnvio trava(FIdApuracaoReinf);
    FEvento4080->ApurarEvento();
}
// Only derives the closing; enviarFechamentos sends it as the last part of enviarApuracao.
void TReinfApuracao::gerarFechamento() {
    TRegistroAcao registro(FIdApuracaoReinf, "fechamento: apuração do R-2099");
    TTravaEnvio trava(FIdApuracaoReinf);
    FEvento2099->apurarEvento();
}
void TReinfApuracao::gerarFechamento4099() {
    TRegistroAcao registro(FIdApuracaoReinf, "fechamento: apuração do R-4099");
    TTravaEnvio trava(FIdApuracaoReinf);
    FEvento4099->apurarEvento();
}

// --- The whole month -----------------------------------------------------------------

std::vector<TReinfApuracao::TGrupoApurado>
TReinfApuracao::apurarPeriodo(bool pPagamentos,
                              const std::function<void(const QString &, int, int)> &pPasso) {
    // Runs the derivations of the month one after the other and returns, for each type, how many
    // events exist and how many of them are still to be sent. An exception in a step ends the
    // loop, and the caller then gets no groups at all.
    TRegistroAcao registro(FIdApuracaoReinf, "apuração do período");
    struct TPasso {
        const char *tipo;
        void (TReinfApuracao::*gerar)();
    };
    // Pointers to the public steps, so each derivation also writes its own log line inside the one
    // for the whole period. The type text must match tipo_evento in the table, because the count
    // below filters by it.
    std::vector<TPasso> passos = {{"R2010", &TReinfApuracao::gerarServicosTomados},
                                  {"R2055", &TReinfApuracao::gerarAquisicaoProducaoRural}};
    if (pPagamentos) {
        passos.push_back({"R4010", &TReinfApuracao::GerarPagamentosCreditosPessoaFisica});
        passos.push_back({"R4020", &TReinfApuracao::GerarPagamentosCreditosPessoaJuridica});
    }
    // Held across the loop so that the lock is not given up between two steps. Each step takes it
    // again for the same assessment, so TTravaEnvio has to allow this nesting.
    TTravaEnvio trava(FIdApuracaoReinf);
    std::vector<TGrupoApurado> grupos;
    int i = 0;
    for (const TPasso &p : passos) {
        // The callback is optional and comes before the step, with a position that starts at 1:
        // with payments the calls carry 1 of 4 up to 4 of 4, without them 1 of 2 and 2 of 2.
        if (pPasso)
            pPasso(QString::fromLatin1(p.tipo), ++i, int(passos.size()));
        (this->*p.gerar)();
        // Counted after the derivation, leaving out events that an R-9000 refers to. A null state
        // counts as "NE": twelve events of which nine are "A", one is "NE" and two are null give
        // 12 and 3.
        auto q = TGenericReinf::getInstance().getDataSet(QStringLiteral(
            "select count(*), count(*) filter (where coalesce(e.situacao_rfb, 'NE') = 'NE') "
            "from dravo_fis.reinf_evento e where e.id_reinf_apuracao = :id_reinf_apuracao "
            "and e.tipo_evento = :tipo_evento and not exists (select 1 from "
            "dravo_fis.reinf_evento x where x.tipo_evento = 'R9000' "
            "and x.id_reinf_evento_referencia = e.id_reinf_evento)"));
        q->ParamByName(QStringLiteral("id_reinf_apuracao")).setAsFloat(FIdApuracaoReinf);
        q->ParamByName(QStringLiteral("tipo_evento")).setAsString(QString::fromLatin1(p.tipo));
        q->Open();
        grupos.push_back(
            {QString::fromLatin1(p.tipo), q->Fields(0).AsInteger(), q->Fields(1).AsInteger()});
    }
    return grupos;
}

std::vector<TReinfApuracao::TDocumentosSemEvento> TReinfApuracao::documentosSemEvento() const {
    // The id is bound as a floating-point value, hence the cast to bigint in the call.
    auto q = TGenericReinf::getInstance().getDataSet(QStringLiteral(
        "select tipo_evento, documentos from "
        "pkg_reinf_apuracao.documentossemevento(cast(:id_reinf_apuracao as bigint))"));
    q->ParamByName(QStringLiteral("id_reinf_apuracao")).setAsFloat(FIdApuracaoReinf);
    q->Open();
    std::vector<TDocumentosSemEvento> r;
    for (q->First(); !q->Eof(); q->Next())
        r.push_back({q->Fields(0).AsString(), q->Fields(1).AsInteger()});
    return r;
}

qint64 TReinfApuracao::eventosNaReceita() const {
    // Counts what the Receita holds or may hold: authorised, in processing, or marked as a send
    // still pending. Events with an exclusion are not subtracted here, unlike in the counts of
    // apurarPeriodo.
    auto q = TGenericReinf::getInstance().getDataSet(
        QStringLiteral("select count(*) from dravo_fis.reinf_evento e "
                       "where e.id_reinf_apuracao = :id_reinf_apuracao "
                       "and (e.situacao_rfb in ('A', 'P') or e.envio_pendente)"));
    q->ParamByName(QStringLiteral("id_reinf_apuracao")).setAsFloat(FIdApuracaoReinf);
    q->Open();
    return q->Fields(0).AsInteger();
}

// --- Exchange ----------------------------------------------------------------------

void TReinfApuracao::enviarApuracao() {
    // Declared outside the try so that the handler can still give it the reason of the failure.
    TRegistroAcao registro(FIdApuracaoReinf, "envio");
    try {
        // Checked before anything is sent: what the Receita has received cannot be rolled back,
        // whereas its record in an enclosing transaction could be.
        TTransmissor::exigirForaDeTransacao();
        TTravaEnvio trava(FIdApuracaoReinf);
        TTransmissor &t = TTransmissor::getInstance();
        // Comes before the layout is asked for, since the choice between batches and single events
        // below depends on it.
        t.configurarTransmissor(FIdApuracaoReinf);
        // What an earlier pass left in processing or without answer is settled
        // first: nothing the Receita may hold is sent again.
        // 2.x: events of the same batch are settled by one consultation of it.
        const int loteMaximo = t.layout2x() ? TEnvioLotes::loteMaximo() : 1;
        if (t.layout2x())
            TEnvioLotes::conferirPendentes(FIdApuracaoReinf);
        else
            t.conferirPendentes(FIdApuracaoReinf);
        enviarEventosTabela();
        // A reopening at the Receita not sent yet goes before the periodic events,
        // the exclusions not sent yet after them: the closings wait for both.
        FEvento2098->enviar();
        // Batches need both layout 2.x and a maximum above 1. In every other case loteMaximo is 1
        // and the events go one at a time.
        if (loteMaximo > 1)
            enviarEventosPeriodicosEmLotes(loteMaximo);
        else
            enviarEventosPeriodicos();
        FEvento9000->enviar();
        enviarFechamentos();
    } catch (const std::exception &e) {
        // The log gets the plain reason, while the caller gets it behind a fixed prefix. The lock
        // was taken inside the try, so it is already released at this point.
        registro.falhou(QString::fromUtf8(e.what()));
        throw Erro(QStringLiteral("Erro ao Tentar Transmitir. ") + QString::fromUtf8(e.what()));
    }
}

// These go ahead of all the others: the Receita accepts a taxpayer's events only once its R-1000
// is registered, and the R-1070 describes lawsuits that later events may cite.
void TReinfApuracao::enviarEventosTabela() {
    FEvento1000->enviar();
    FEvento1070->enviar();
}

// Used when there are no batches. The order of the types is the same as in
// enviarEventosPeriodicosEmLotes, so a type added to one belongs in the other too.
void TReinfApuracao::enviarEventosPeriodicos() {
    FEvento2010->enviar();
    FEvento2050->enviar();
    FEvento2055->enviar();
    FEvento2060->enviar();
    FEvento4010->Enviar();
    FEvento4020->Enviar();
    FEvento4040->Enviar();
    FEvento4080->Enviar();
}

// Sends both closings, each followed by at most one consultation. The R-4099 is tried even when
// the R-2099 was not sent.
void TReinfApuracao::enviarFechamentos() {
    // Status 2 with a protocol means received but still processing. After one pause the result is
    // asked for once; if there is none yet, the closing stays in processing for a later
    // consultation.
    if (FEvento2099->enviar() && FEvento2099->Status() == 2 &&
        !FEvento2099->NumeroProtocolo().isEmpty()) {
        Aguardar(EsperaFechamentoMs);
        FEvento2099->consultar(FEvento2099->IdEvento(), FEvento2099->NumeroProtocolo());
    }
    // The argument false sends a closing; reabrirReinf passes true to the same builder to send a
    // reopening.
    if (FEvento4099->enviar(false) && FEvento4099->Status() == 2 &&
        !FEvento4099->NumeroProtocolo().isEmpty()) {
        Aguardar(EsperaFechamentoMs);
        FEvento4099->consultar(FEvento4099->IdEvento(), FEvento4099->NumeroProtocolo());
    }
}

// Readies the transmitter and settles the assessment's open events before one of them is
// consulted. It takes no lock itself: the callers hold it and have already checked for an open
// transaction.
void TReinfApuracao::prepararConsulta(double pIdEvento) {
    TTransmissor &t = TTransmissor::getInstance();
    t.configurarTransmissor(FIdApuracaoReinf);
    // The other events left in processing or without answer are settled too.
    if (t.layout2x()) {
        // The id is handed over so that the batch check knows which event its caller is about to
        // consult.
        TEnvioLotes::conferirPendentes(FIdApuracaoReinf, pIdEvento);
        return;
    }
    // Before layout 2.x each open event is checked on its own. The one asked for is skipped,
    // because the caller consults it right afterwards.
    for (const TGenericReinf::TEventoEmAberto &e :
         TGenericReinf::getInstance().eventosEmAberto(FIdApuracaoReinf))
        if (e.IdEvento != pIdEvento)
            t.conferirEvento(e.IdEvento);
}

int TReinfApuracao::consultarRegistro(double pIdEvento, const QString &pNumeroProtocolo) {
    TRegistroAcao registro(FIdApuracaoReinf, "consulta", pIdEvento);
    TTransmissor::exigirForaDeTransacao();
    TTravaEnvio trava(FIdApuracaoReinf);
    prepararConsulta(pIdEvento);
    TTransmissor &t = TTransmissor::getInstance();
    // Without a protocol there is no receipt to ask about, so the event is checked by its own id
    // instead.
    if (pNumeroProtocolo.trimmed().isEmpty())
        return t.conferirEvento(pIdEvento);
    // A batch of several events: the event's own result in it.
    if (int s = -1; t.layout2x() && TEnvioLotes::consultarNoLote(pIdEvento, pNumeroProtocolo, s))
        return s;
    // Reached before layout 2.x, or when consultarNoLote returned false and so gave no result for
    // this event.
    return t.consultar(pIdEvento, pNumeroProtocolo);
}

void TReinfApuracao::consultarFechamento(double pIdEvento, const QString &pNumeroProtocolo) {
    TRegistroAcao registro(FIdApuracaoReinf, "consulta do R-2099", pIdEvento);
    TTransmissor::exigirForaDeTransacao();
    TTravaEnvio trava(FIdApuracaoReinf);
    prepararConsulta(pIdEvento);
    // Goes through the builder and not straight to the transmitter, because
    // situacaoAposConsultaFechamento and gravarSituacaoAposConsultaFechamento read Status() and
    // DataTransmissao() from this builder afterwards.
    FEvento2099->consultar(pIdEvento, pNumeroProtocolo);
}

void TReinfApuracao::consultarFechamento4099(double pIdEvento, const QString &pNumeroProtocolo) {
    TRegistroAcao registro(FIdApuracaoReinf, "consulta do R-4099", pIdEvento);
    TTransmissor::exigirForaDeTransacao();
    TTravaEnvio trava(FIdApuracaoReinf);
    prepararConsulta(pIdEvento);
    // Has to be followed by gravarSituacaoAposConsultaFechamento with the R-4099 type; with
    // teR2099 the status and date would be read from the other builder.
    FEvento4099->consultar(pIdEvento, pNumeroProtocolo);
}

// --- Exclusions --------------------------------------------------------------------

void TReinfApuracao::excluirServicosTomados() {
    TRegistroAcao registro(FIdApuracaoReinf, "exclusão dos R-2010");
    TTransmissor::exigirForaDeTransacao();
    TTravaEnvio trava(FIdApuracaoReinf);
    TTransmissor::getInstance().configurarTransmissor(FIdApuracaoReinf);
    // Takes no event id, unlike the exclusions below: the R-2010 events of the assessment are
    // handled together.
    FEvento2010->gerarEventoExclusao();
    // An exclusion has two halves: the event's builder creates the R-9000 that refers to the
    // event, then this sends it. enviarApuracao also calls this send, so an R-9000 left unsent
    // here gets another chance there.
    FEvento9000->enviar();
}

void TReinfApuracao::excluirComercializacaoProducao(double pIdReinfEvento) {
    TRegistroAcao registro(FIdApuracaoReinf, "exclusão do R-2050", pIdReinfEvento);
    TTransmissor::exigirForaDeTransacao();
    TTravaEnvio trava(FIdApuracaoReinf);
    TTransmissor::getInstance().configurarTransmissor(FIdApuracaoReinf);
    // The id names the single event to exclude, here and in the exclusions that follow. The
    // transmitter is configured first because the send comes directly after this.
    FEvento2050->gerarEventoExclusao(pIdReinfEvento);
    FEvento9000->enviar();
}

void TReinfApuracao::excluiraAquisicaoProducaoRural(double pIdReinfEvento) {
    TRegistroAcao registro(FIdApuracaoReinf, "exclusão do R-2055", pIdReinfEvento);
    TTransmissor::exigirForaDeTransacao();
    TTravaEnvio trava(FIdApuracaoReinf);
    TTransmissor::getInstance().configurarTransmissor(FIdApuracaoReinf);
    FEvento2055->gerarEventoExclusao(pIdReinfEvento);
    FEvento9000->enviar();
}

void TReinfApuracao::excluirCPRB(double pIdReinfEvento) {
    TRegistroAcao registro(FIdApuracaoReinf, "exclusão do R-2060", pIdReinfEvento);
    TTransmissor::exigirForaDeTransacao();
    TTravaEnvio trava(FIdApuracaoReinf);
    TTransmissor::getInstance().configurarTransmissor(FIdApuracaoReinf);
    FEvento2060->gerarEventoExclusao(pIdReinfEvento);
    FEvento9000->enviar();
}

void TReinfApuracao::ExcluirPagamentosCreditosPessoaFisica(double pIdReinfEvento) {
    TRegistroAcao registro(FIdApuracaoReinf, "exclusão do R-4010", pIdReinfEvento);
    TTransmissor::exigirForaDeTransacao();
    TTravaEnvio trava(FIdApuracaoReinf);
    TTransmissor::getInstance().configurarTransmissor(FIdApuracaoReinf);
    FEvento4010->gerarEventoExclusao(pIdReinfEvento);
    FEvento9000->enviar();
}

void TReinfApuracao::ExcluirPagamentosCreditosPessoaJuridica(double pIdReinfEvento) {
    TRegistroAcao registro(FIdApuracaoReinf, "exclusão do R-4020", pIdReinfEvento);
    TTransmissor::exigirForaDeTransacao();
    TTravaEnvio trava(FIdApuracaoReinf);
    TTransmissor::getInstance().configurarTransmissor(FIdApuracaoReinf);
    FEvento4020->gerarEventoExclusao(pIdReinfEvento);
    FEvento9000->enviar();
}

// --- Reopening ---------------------------------------------------------------------

void TReinfApuracao::reabrirApuracao() {
    // Changes the database only, through the stored procedure. Nothing goes to the Receita, so
    // neither the transmitter nor the check for an open transaction is needed; reabrirReinf is the
    // one that reopens there.
    TRegistroAcao registro(FIdApuracaoReinf, "reabertura local");
    TTravaEnvio trava(FIdApuracaoReinf);
    TStoredProc sp;
    sp.setStoredProcName(QStringLiteral("DRAVO_FIS.PKG_REINF_APURACAO.REABRIRAPURACAO"));
    sp.ParamByName(QStringLiteral("P_ID_REINF_APURACAO")).setAsFloat(FIdApuracaoReinf);
    sp.ExecProc();
}

void TReinfApuracao::reabrirReinf() {
    TRegistroAcao registro(FIdApuracaoReinf, "reabertura na Receita (R-2098, R-4099)");
    TTransmissor::exigirForaDeTransacao();
    TTravaEnvio trava(FIdApuracaoReinf);
    TTransmissor::getInstance().configurarTransmissor(FIdApuracaoReinf);
    // The two series are reopened separately: the R-2000 events by an R-2098, the R-4000 events by
    // an R-4099 that carries a reopening. Each is derived just before its send, and an exception
    // in the first pair keeps the second from running.
    FEvento2098->apurarEvento();
    FEvento2098->enviar();
    FEvento4099->apurarEvento();
    FEvento4099->enviar(true);
}

void TReinfApuracao::liberarConferencia(double pIdReinfEvento) {
    TRegistroAcao registro(FIdApuracaoReinf, "liberação de evento marcado para conferência");
    TTravaEnvio trava(FIdApuracaoReinf);
    TQuery q;
    // The conditions make the update its own test: an unknown id, an event of another assessment
    // and an event that is not marked all change no row and end in the same error.
    q.setSQL(QStringLiteral(
        "update dravo_fis.reinf_evento set conferir_pessoa = false where id_reinf_evento = "
        ":id_reinf_evento and id_reinf_apuracao = :id_reinf_apuracao and conferir_pessoa"));
    q.ParamByName(QStringLiteral("id_reinf_evento")).setAsFloat(pIdReinfEvento);
    q.ParamByName(QStringLiteral("id_reinf_apuracao")).setAsFloat(FIdApuracaoReinf);
    q.ExecSQL();
    if (q.RowsAffected() == 1)
        return;
    throw Erro(QStringLiteral("O evento %1 não está marcado para conferência nesta apuração (%2).")
                   .arg(qint64(pIdReinfEvento))
                   .arg(qint64(FIdApuracaoReinf)));
}

// --- State for the screens -----------------------------------------------------------

bool TReinfApuracao::PossuiFechamentoAutrorizado() const {
    // Looks at the R-2099 alone; the state of the R-4099 has no influence on the answer.
    return TGenericReinf::getInstance().eventoAutorizadoNaReceita(FIdApuracaoReinf,
                                                                  EnumTipoEvento::teR2099) > 0;
}

// Merges two closing statuses into a state, where 0 is accepted, 1 refused or not sent, 2
// processing and a negative value means nothing was sent or read. An empty result tells
// gravarSituacao to write nothing. So (0, 0) gives "EV", (0, 2) gives "PR", and both (-1, 0) and
// (1, 2) give an empty text.
QString TReinfApuracao::combinarSituacao(int pStatus2099, int pStatus4099) {
    if (pStatus2099 < 0 || pStatus4099 < 0)
        return {};
    if (pStatus2099 == 0 && pStatus4099 == 0)
        return QStringLiteral("EV");
    // Tested before the processing case, so a refusal outweighs a closing that is still being
    // processed.
    if (pStatus2099 == 1 || pStatus4099 == 1)
        return {};
    if (pStatus2099 == 2 || pStatus4099 == 2)
        return QStringLiteral("PR");
    // Left for statuses above 2.
    return {};
}

namespace {

// Whether the latest closing of that kind in the assessment, not excluded by an
// R-9000, is authorised.
bool fechamentoAutorizado(double pIdApuracao, const QString &pTipo) {
    // Only the newest closing decides: a refused one hides an authorised one with a lower id.
    auto q = TGenericReinf::getInstance().getDataSet(QStringLiteral(
        "select e.situacao_rfb from dravo_fis.reinf_evento e "
        "where e.id_reinf_apuracao = :id_reinf_apuracao and e.tipo_evento = :tipo_evento "
        "and not exists (select 1 from dravo_fis.reinf_evento x "
        "where x.id_reinf_evento_referencia = e.id_reinf_evento) "
        "order by e.id_reinf_evento desc limit 1"));
    q->ParamByName(QStringLiteral("id_reinf_apuracao")).setAsFloat(pIdApuracao);
    q->ParamByName(QStringLiteral("tipo_evento")).setAsString(pTipo);
    q->Open();
    // No closing of that kind at all also counts as not authorised.
    return !q->IsEmpty() && q->Fields(0).AsString() == u"A";
}

} // namespace

QString TReinfApuracao::avisoValidadeCertificado() const {
    return TTransmissor::avisoValidadeCertificado(FIdApuracaoReinf);
}

QString TReinfApuracao::situacaoAposEnvio() const {
    // A closing that this send did not send (Status -1) because an earlier send
    // already had it authorised counts as accepted: otherwise a month whose R-4099
    // went through while the R-2099 waited for a corrected event could never
    // become "EV".
    int s2099 = FEvento2099->Status();
    int s4099 = FEvento4099->Status();
    // Only a negative status is replaced; a 1 or 2 from this send is newer than what was
    // authorised before. With the R-4099 authorised earlier and the R-2099 accepted now, the pair
    // (0, -1) becomes (0, 0) and the month reaches "EV".
    if (s2099 < 0 && fechamentoAutorizado(FIdApuracaoReinf, QStringLiteral("R2099")))
        s2099 = 0;
    if (s4099 < 0 && fechamentoAutorizado(FIdApuracaoReinf, QStringLiteral("R4099")))
        s4099 = 0;
    return combinarSituacao(s2099, s4099);
}

QString TReinfApuracao::situacaoAposConsultaFechamento(EnumTipoEvento pFechamentoConsultado) const {
    // Any type other than teR2099 is treated as the R-4099.
    const bool consultou2099 = pFechamentoConsultado == EnumTipoEvento::teR2099;
    // The latest stored event of a closing: "A" 0, "NE" 1, otherwise 2; 1 when none.
    auto statusGravado = [this](const QString &tipo) {
        auto q = TGenericReinf::getInstance().getDataSet(QStringLiteral(
            "select case situacao_rfb when 'A' then 0 when 'NE' then 1 else 2 end "
            "from dravo_fis.reinf_evento where id_reinf_apuracao = :id_reinf_apuracao "
            "and tipo_evento = :tipo_evento order by id_reinf_evento desc limit 1"));
        q->ParamByName(QStringLiteral("id_reinf_apuracao")).setAsFloat(FIdApuracaoReinf);
        q->ParamByName(QStringLiteral("tipo_evento")).setAsString(tipo);
        q->Open();
        return q->IsEmpty() ? 1 : int(q->Fields(0).AsInteger());
    };
    // The other closing was not consulted through its builder on this call, so its status comes
    // from the stored row.
    const int statusOutro =
        statusGravado(consultou2099 ? QStringLiteral("R4099") : QStringLiteral("R2099"));
    int consultado = consultou2099 ? FEvento2099->Status() : FEvento4099->Status();
    // A consultation first settles every open event of the assessment, the consulted
    // closing among them: its builder may still hold the processing status of the
    // send while its row already has the Receita's result, which is the newer one.
    if (consultado == 2 || consultado < 0) {
        const int gravado =
            statusGravado(consultou2099 ? QStringLiteral("R2099") : QStringLiteral("R4099"));
        // A stored 0 or 1 replaces the builder's value, except that a negative value stays when
        // the row says 1. Builder 2 with row "A" becomes 0, builder -1 with row "A" becomes 0, and
        // builder -1 with row "NE" stays -1, which marks a consultation that read nothing. A row
        // still in processing changes nothing.
        if (gravado != 2)
            consultado = gravado == 1 && consultado < 0 ? consultado : gravado;
    }
    // Puts the two values back in fixed order, whichever closing was consulted.
    const int s2099 = consultou2099 ? consultado : statusOutro;
    const int s4099 = consultou2099 ? statusOutro : consultado;
    // A consultation that failed (nothing read) changes nothing. One that read an
    // answer always leaves the assessment where its user can go on: both closings
    // accepted "EV", one still processing "PR", otherwise (a closing refused, or
    // not sent yet) back to "FE", from where the next send goes.
    if (consultado < 0)
        return combinarSituacao(s2099, s4099);
    if (s2099 == 0 && s4099 == 0)
        return QStringLiteral("EV");
    // Processing outweighs a refusal here, the reverse of combinarSituacao: (1, 2) gives "PR", and
    // "FE" has to wait until neither closing is in processing.
    if (s2099 == 2 || s4099 == 2)
        return QStringLiteral("PR");
    return QStringLiteral("FE");
}

// Works from the stored rows alone, so unlike the two functions above it needs no earlier send or
// consultation on this object.
QString TReinfApuracao::situacaoPelosFechamentos() const {
    // Joins the state of the newest R-2099 and of the newest R-4099, in that order, skipping those
    // excluded by an R-9000. Both authorised read "AA"; a single closing gives just "A", which is
    // not enough for "EV" and falls to "FE".
    auto q = TGenericReinf::getInstance().getDataSet(QStringLiteral(
        "select coalesce(string_agg(u.situacao_rfb, '' order by u.tipo_evento), '') from ("
        "select distinct on (e.tipo_evento) e.tipo_evento, coalesce(e.situacao_rfb, 'NE') as "
        "situacao_rfb from dravo_fis.reinf_evento e where e.id_reinf_apuracao = "
        ":id_reinf_apuracao and e.tipo_evento in ('R2099', 'R4099') and not exists (select 1 "
        "from dravo_fis.reinf_evento x where x.tipo_evento = 'R9000' and "
        "x.id_reinf_evento_referencia = e.id_reinf_evento) "
        "order by e.tipo_evento, e.id_reinf_evento desc) u"));
    q->ParamByName(QStringLiteral("id_reinf_apuracao")).setAsFloat(FIdApuracaoReinf);
    q->Open();
    const QString s = q->Fields(0).AsString();
    if (s == u"AA")
        return QStringLiteral("EV");
    if (s.contains(u'P'))
        return QStringLiteral("PR");
    return QStringLiteral("FE");
}

// Returns whether a row was changed. An empty state, which the functions above use for "leave it
// as it is", passes both tests below and writes nothing.
bool TReinfApuracao::gravarSituacao(const QString &pSituacao, const QDateTime &pDataTransmissao) {
    if (pSituacao == u"FE") {
        // back from processing only: the transmission stays recorded
        TQuery q;
        // The condition on 'PR' keeps an assessment that is in any other state untouched; the
        // result is then false.
        q.setSQL(QStringLiteral("update dravo_fis.reinf_apuracao set situacao = 'FE' "
                                "where id_reinf_apuracao = :id_reinf_apuracao "
                                "and situacao = 'PR'"));
        q.ParamByName(QStringLiteral("id_reinf_apuracao")).setAsFloat(FIdApuracaoReinf);
        q.ExecSQL();
        return q.RowsAffected() > 0;
    }
    if (pSituacao != u"EV" && pSituacao != u"PR")
        return false;
    // "EV" and "PR" are written whatever the current state is, together with the user and the time
    // of the transmission.
    TQuery q;
    q.setSQL(QStringLiteral(
        "update dravo_fis.reinf_apuracao set situacao = :situacao, "
        "usuario_transmissao = :usuario_transmissao, data_transmissao = :data_transmissao "
        "where id_reinf_apuracao = :id_reinf_apuracao"));
    q.ParamByName(QStringLiteral("situacao")).setAsString(pSituacao);
    q.ParamByName(QStringLiteral("usuario_transmissao")).setAsString(UsuarioBanco());
    q.ParamByName(QStringLiteral("data_transmissao")).setAsDateTime(DataOuHoje(pDataTransmissao));
    q.ParamByName(QStringLiteral("id_reinf_apuracao")).setAsFloat(FIdApuracaoReinf);
    q.ExecSQL();
    return q.RowsAffected() > 0;
}

bool TReinfApuracao::gravarSituacaoAposEnvio() {
    const QDateTime &a = FEvento2099->DataTransmissao();
    const QDateTime &b = FEvento4099->DataTransmissao();
    // Takes the later of the two dates, or the only valid one: 10:00 and 10:02 give 10:02. When
    // neither is valid an invalid date goes on, and gravarSituacao passes it through DataOuHoje.
    const QDateTime data = !a.isValid() ? b : (!b.isValid() ? a : std::max(a, b));
    return gravarSituacao(situacaoAposEnvio(), data);
}

bool TReinfApuracao::gravarSituacaoAposConsultaFechamento(EnumTipoEvento pFechamentoConsultado) {
    // Only the date of the consulted closing is used, even when the resulting state depends on
    // both.
    const QDateTime data = pFechamentoConsultado == EnumTipoEvento::teR2099
                               ? FEvento2099->DataTransmissao()
                               : FEvento4099->DataTransmissao();
    return gravarSituacao(situacaoAposConsultaFechamento(pFechamentoConsultado), data);
}

} // namespace reinf
