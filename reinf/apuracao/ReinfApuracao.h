#pragma once
// The object through which the screens (and the automation entry) act on one
// assessment: it owns one builder per event kind, runs their assessment steps,
// sends the whole assessment in the order the Receita requires, consults
// closings and single events, asks for exclusions, reopens the period, and marks
// the assessment after a send or a closing consultation.

#include "reinf/core/GenericReinf.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace reinf {

class TEvento1000;
class TEvento1070;
class TEvento2010;
class TEvento2050;
class TEvento2055;
class TEvento2060;
class TEvento2098;
class TEvento2099;
class TEvento4010;
class TEvento4020;
class TEvento4040;
class TEvento4080;
class TEvento4099;
class TEvento9000;

class TReinfApuracao {
public:
    // Creates the fourteen builders, in the order R-1000, R-1070, R-2010, R-2050,
    // R-2055, R-2060, R-2098, R-2099, R-4010, R-4020, R-4040, R-4080, R-4099, R-9000.
    explicit TReinfApuracao(double pIdAPuracao);
    ~TReinfApuracao();
    TReinfApuracao(const TReinfApuracao &) = delete;
    TReinfApuracao &operator=(const TReinfApuracao &) = delete;

    double IdApuracaoReinf() const { return FIdApuracaoReinf; }

    // --- Assessment steps (each one stored routine; no transmitter) -------------
    void gerarDadosContribuinteReinf();
    void gerarProcessosJudiciais();
    void gerarServicosTomados();
    void gerarComercializacaoProducao();
    void gerarAquisicaoProducaoRural();
    void gerarCPRB();
    void GerarPagamentosCreditosPessoaFisica();
    void GerarPagamentosCreditosPessoaJuridica();
    void GerarPagamentosCreditosNaoIdentificados();
    void GerarRetencaRecebimento();
    void gerarFechamento();
    void gerarFechamento4099();

    // --- The whole month ------------------------------------------------------------
    // One event group after a derivation: its events (those an R-9000 excludes left
    // out) and, among them, those still to send.
    struct TGrupoApurado {
        QString TipoEvento; // "R2010", "R2055", "R4010", "R4020"
        qint64 Eventos = 0;
        qint64 AEnviar = 0;
    };
    // "Apurar" of the assessment tab: every group the user reviews before closing,
    // R-2010 and R-2055, and R-4010 and R-4020 when pPagamentos (they need the person
    // responsible for the 4000 series). pPasso (may be empty) is told each step as
    // (event kind, step, steps) before it runs. Runs in the caller's transaction; returns the
    // groups derived, in that order.
    std::vector<TGrupoApurado>
    apurarPeriodo(bool pPagamentos,
                  const std::function<void(const QString &, int, int)> &pPasso = {});
    // The month's documents that "Apurar" would still derive (purchases with
    // retention, rural production acquired, payments to natural and legal persons),
    // per event kind with at least one; empty when every document has its event.
    struct TDocumentosSemEvento {
        QString TipoEvento;
        qint64 Documentos = 0;
    };
    std::vector<TDocumentosSemEvento> documentosSemEvento() const;
    // Events of the assessment that the Receita holds or may hold: accepted,
    // processing, or sent without a known answer. Such an assessment is never
    // deleted (the database refuses it too).
    qint64 eventosNaReceita() const;

    // --- Exchange with the Receita ----------------------------------------------
    // Configures the transmitter and sends everything still to send: first every
    // event an earlier pass left in processing or sent without a known answer is
    // settled with the Receita (nothing it may hold is sent again; a closing left
    // in doubt is not sent again here), then R-1000, R-1070, an R-2098 not sent,
    // R-2010, R-2050, R-2055, R-2060, R-4010, R-4020, R-4040, R-4080, the R-9000 not
    // sent, then the closings (each consulted after 3000 ms while it is processing;
    // a closing waits while any event of its period, R-9000 and R-2098 included, is
    // not accepted). One writer per contributor root and month: another connection
    // holding it, or a transaction left open, refuses the pass; a pass whose
    // connection lost the lock stops before its next request. Any error stops it and is raised as
    // "Erro ao Tentar Transmitir. " + its message.
    void enviarApuracao();
    void enviarEventosTabela();
    void enviarEventosPeriodicos();
    void enviarFechamentos();
    // The transmitter's consultation of one event (its result: -1 when the
    // consultation failed; an empty protocol settles an event sent without a known
    // answer). These consultations settle the assessment's other open events
    // first, under the assessment's send lock.
    int consultarRegistro(double pIdEvento, const QString &pNumeroProtocolo);
    void consultarFechamento(double pIdEvento, const QString &pNumeroProtocolo);
    void consultarFechamento4099(double pIdEvento, const QString &pNumeroProtocolo);

private:
    void prepararConsulta(double pIdEvento);

public:
    // --- Exclusions (R-9000), each followed by the exclusion pass ----------------
    void excluirServicosTomados();
    void excluirComercializacaoProducao(double pIdReinfEvento);
    void excluiraAquisicaoProducaoRural(double pIdReinfEvento);
    void excluirCPRB(double pIdReinfEvento);
    void ExcluirPagamentosCreditosPessoaFisica(double pIdReinfEvento);
    void ExcluirPagamentosCreditosPessoaJuridica(double pIdReinfEvento);

    // --- Reopening ----------------------------------------------------------------
    // Local reopening (REABRIRAPURACAO); nothing goes to the Receita.
    void reabrirApuracao();
    // Reopening at the Receita: R-2098, then R-4099 with fechRet 1.
    void reabrirReinf();

    // --- An event marked for a person -----------------------------------------------
    // A person looked at an event the send marked for conference (an answer that did not
    // prove it was this event's) and clears the mark: the event is in doubt again and the
    // next send settles it by the receipt lookup of its own id, as any event in doubt.
    // The mark comes back if the Receita's answer is still unclear. Refused, with a text
    // saying why, for an event of another assessment or one not marked.
    void liberarConferencia(double pIdReinfEvento);

    // --- Builders and state for the screens ----------------------------------------
    TEvento1000 &Evento1000() const { return *FEvento1000; }
    TEvento1070 &Evento1070() const { return *FEvento1070; }
    TEvento2010 &Evento2010() const { return *FEvento2010; }
    TEvento2050 &Evento2050() const { return *FEvento2050; }
    TEvento2055 &Evento2055() const { return *FEvento2055; }
    TEvento2060 &Evento2060() const { return *FEvento2060; }
    TEvento2098 &Evento2098() const { return *FEvento2098; }
    TEvento2099 &Evento2099() const { return *FEvento2099; }
    TEvento4010 &Evento4010() const { return *FEvento4010; }
    TEvento4020 &Evento4020() const { return *FEvento4020; }
    TEvento4040 &Evento4040() const { return *FEvento4040; }
    TEvento4080 &Evento4080() const { return *FEvento4080; }
    TEvento4099 &Evento4099() const { return *FEvento4099; }
    TEvento9000 &Evento9000() const { return *FEvento9000; }
    // An authorised R-2099 that no R-9000 excludes exists.
    bool PossuiFechamentoAutrorizado() const;

    // --- Marking of the assessment ---------------------------------------------------
    // The two closings' statuses combined: both 0 → "EV"; otherwise a negative one
    // or a 1 → "" (unchanged); a 2 → "PR"; anything else "".
    static QString combinarSituacao(int pStatus2099, int pStatus4099);
    // The situation after enviarApuracao, from the closing builders' Status.
    QString situacaoAposEnvio() const;
    // What the screen says of the company's certificate: its end within 30 days, or
    // that it ended ("" otherwise; see TTransmissor::avisoValidadeCertificado).
    QString avisoValidadeCertificado() const;
    // The situation after a closing consultation: the consulted builder's Status
    // with the stored situation of the other closing (its latest event: "A" 0,
    // "NE" 1, otherwise 2; 1 when there is none): both accepted "EV", one
    // processing "PR", otherwise "FE" (a refused closing is sent again from
    // there); "" (unchanged) when the consultation read no answer.
    QString situacaoAposConsultaFechamento(EnumTipoEvento pFechamentoConsultado) const;
    // The situation that the stored closings (the latest of each kind, not
    // excluded) give a sent assessment: both accepted "EV", one processing "PR",
    // otherwise "FE". What a processing assessment becomes after any consultation
    // settled its closings.
    QString situacaoPelosFechamentos() const;
    // Writes a situation "EV" or "PR" on the assessment with the transmission user
    // and time (today when the time is not valid); "FE" only on an assessment in
    // "PR" (the transmission stays recorded); "" writes nothing. True when
    // written.
    bool gravarSituacao(const QString &pSituacao, const QDateTime &pDataTransmissao);
    // situacaoAposEnvio written with the later of the closings' transmission times.
    bool gravarSituacaoAposEnvio();
    // situacaoAposConsultaFechamento written with the consulted closing's time.
    bool gravarSituacaoAposConsultaFechamento(EnumTipoEvento pFechamentoConsultado);

    // How the 3000 ms before a closing consultation are spent (by default the
    // events of the application are processed meanwhile, when there is one).
    std::function<void(int)> Aguardar;
    static constexpr int EsperaFechamentoMs = 3000;

private:
    double FIdApuracaoReinf;
    std::unique_ptr<TEvento2010> FEvento2010;
    std::unique_ptr<TEvento2050> FEvento2050;
    std::unique_ptr<TEvento2055> FEvento2055;
    std::unique_ptr<TEvento2060> FEvento2060;
    std::unique_ptr<TEvento1000> FEvento1000;
    std::unique_ptr<TEvento1070> FEvento1070;
    std::unique_ptr<TEvento2099> FEvento2099;
    std::unique_ptr<TEvento2098> FEvento2098;
    std::unique_ptr<TEvento4010> FEvento4010;
    std::unique_ptr<TEvento4020> FEvento4020;
    std::unique_ptr<TEvento4040> FEvento4040;
    std::unique_ptr<TEvento4080> FEvento4080;
    std::unique_ptr<TEvento4099> FEvento4099;
    std::unique_ptr<TEvento9000> FEvento9000;

public:
    // The periodic events in batches of up to pLoteMaximo events, several in flight,
    // each event's result read back from its batch (EnvioApuracaoLotes.cpp).
    void enviarEventosPeriodicosEmLotes(int pLoteMaximo);
    // Batches sent and refused by the last batched pass.
    int LotesEnviados() const { return FLotesEnviados; }
    int LotesRecusados() const { return FLotesRecusados; }

private:
    int FLotesEnviados = 0;
    int FLotesRecusados = 0;
};

} // namespace reinf
