#pragma once
// The one gateway of the process between the event builders and the Receita:
// owns the EFD-Reinf component, configures it for an assessment, signs and sends
// the one event a builder loaded, consults protocols and records every outcome on
// the event's row through the registry.
//
// Protocol of every builder: limparTransmissor(); load exactly one event into
// Componente().Eventos().ReinfEventos; enviarEvento(id of its row).

#include "host/Erro.h"
#include "reinf/core/GenericReinf.h"
#include "reinf/eventos/Tipos.h"
#include "reinf/troca/ComponenteReinf.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>
#include <memory>

namespace reinf {

// What a send or consultation pass is about to do, for a screen or the headless
// road to show while it runs.
struct TProgressoEnvio {
    enum class TFase { Envio, Consulta };
    TFase Fase = TFase::Envio;
    double IdEvento = 0;
    QString TipoEvento; // "R-2010", … of the loaded event ("" for a consultation)
    // Batched sending: the batch's number in the pass and its events (0 when the
    // event goes alone, one by one).
    int Lote = 0;
    int EventosNoLote = 0;
};

// The Receita's readable answer to a batch, never its XML: the status ("7 - text") and each
// occurrence with its code as written, its text and where it points ("MS0015 - text
// /Reinf/..."), one per line.
QString mensagemRetornoLote(const TRetEnvioLote &ret);
QString linhaOcorrenciaLote(const TOcorrenciaLote &o);

// Raised when the observer of the progress asked to stop: the pass ends between two
// events, before the next one leaves; what was sent keeps its recorded state.
class EEnvioInterrompido : public Erro {
public:
    EEnvioInterrompido() : Erro(QStringLiteral("Envio interrompido pelo usuário.")) {}
};

// A batch may have reached the Receita but its answer is not known (time-out,
// connection dropped after the request left, an answer that cannot be read).
// The event stays "P", recorded as sent without a known answer with the batch
// and its id; the pass stops. The next send or consultation of the assessment
// asks the Receita before anything is sent again.
class EEnvioSemResposta : public Erro {
public:
    using Erro::Erro;
};

// What the PIN box of an A3 token tells the person.
struct TPedidoPin {
    QString Token;     // the token's label or serial
    QString Titular;   // the certificate's holder ("EMPRESA DEMO LTDA:12345678000195")
    int Restantes = 0; // wrong PINs the token still takes before it locks
};

class TTransmissor;

// While alive, the component talks to the environment the event was sent to (the one
// its row records), whatever its assessment says now; the configured one comes back
// at the end.
class TAmbienteDoEvento {
public:
    TAmbienteDoEvento(TTransmissor &pTransmissor, double pIdEvento);
    ~TAmbienteDoEvento();
    TAmbienteDoEvento(const TAmbienteDoEvento &) = delete;
    TAmbienteDoEvento &operator=(const TAmbienteDoEvento &) = delete;

private:
    TWebServicesConfReinf &FWs;
    TTipoAmbiente FAntes;
};

class TTransmissor {
public:
    // The single transmitter (and its component), created on the first call.
    static TTransmissor &getInstance();

    TTransmissor(const TTransmissor &) = delete;
    TTransmissor &operator=(const TTransmissor &) = delete;
    ~TTransmissor();

    // Reads company, environment, layout version in force and certificate of the
    // assessment and configures the component. Raises when the company has no
    // NFe parameters row or the certificate file does not exist. A company with an
    // A3 token: its certificate is read from the token and refused when not of the
    // company's CNPJ root, then the PIN is asked (AoPedirPin) and the token opened,
    // so that the whole action signs and authenticates with one PIN; the errors of
    // the token and the PIN raise (TokenA3.h) and the wrong PINs are counted on the
    // company's parameters.
    void configurarTransmissor(double pIdApuracaoReinf);

    // Empties every event collection of the component.
    void limparTransmissor();

    // Signs what the builder loaded, records on row pIdEvento the batch about to
    // leave ("P", sent without a known answer: committed before the request), sends
    // it, records the outcome in one transaction and returns -1 (nothing loaded) or
    // the last status read: 0 accepted, 1 refused, 2 processing. A signing error or
    // a request that surely never left raises and leaves the row "NE"; a request
    // that may have reached the Receita without a known answer raises
    // EEnvioSemResposta and leaves the row to be settled. Database errors raise.
    // Refuses to run inside an open transaction.
    int enviarEvento(double pIdEvento);

    // Consults a batch protocol and records the outcome on row pIdEvento in one
    // transaction. -1 when the consultation itself failed (nothing recorded but
    // the reason). An occurrence "MS0008" leaves the row untouched and returns the
    // status read so far. Database errors raise.
    int consultar(double pIdEvento, const QString &pNumeroProtocolo);

    // Settles one event left "P": consults its batch protocol, or, when it was sent
    // without a known answer and no protocol, asks the Receita for the event's
    // receipt; an event the Receita does not hold is sent again as it was (the
    // same signed batch, the same id). Returns as consultar (-1: still unsettled).
    int conferirEvento(double pIdEvento);
    // Whether nothing of its period holds the closing pIdEvento back (every event
    // it closes accepted or excluded); true for any other event.
    static bool fechamentoLiberado(double pIdEvento);
    // Settles every event of the assessment left "P" (closings last); returns how
    // many are still in processing or unsettled afterwards.
    int conferirPendentes(double pIdApuracaoReinf);

    // Raises when the library's connection is inside a transaction: a result is
    // recorded in a transaction of its own, never joined to one left open.
    static void exigirForaDeTransacao();

    // Whether an answer of the asynchronous service can be read whole: a well-formed
    // document with a numeric batch or event status. Anything else leaves the events
    // it speaks of in doubt.
    static bool respostaLegivel(const QString &pBruta);
    // Whether a batch refused as a whole (status 7) was refused for its content (its
    // schema, its events, their number): only then do its events fail on their own
    // and may go again in smaller batches. A refusal of the header, the certificate
    // or the service says nothing about the events.
    static bool recusaDoConteudo(const TRetEnvioLote &pRetorno);

    // Told before each event is sent and before each consultation; returning false
    // stops the pass there (EEnvioInterrompido). Empty: nothing is told.
    std::function<bool(const TProgressoEnvio &)> AoProgredir;
    // Told when the rows of a request about to leave have been committed as sent
    // without a known answer, right before the request, with the rows' ids. Empty:
    // nothing is told.
    std::function<void(const QList<double> &)> AoMarcarEnvio;
    // Told at the end of every configurarTransmissor with the component's settings
    // (a test shortens the exchange's waits there). Empty: nothing is told.
    std::function<void(TConfiguracoesReinf &)> AoConfigurar;
    // Asked for the PIN of an A3 token when an action opens it: returns the PIN, or
    // an empty one to give up. Empty: the PIN comes from the environment (pinDoAmbiente).
    std::function<QByteArray(const TPedidoPin &)> AoPedirPin;
    // The PIN of the headless and office runs: the file named by REINF_PIN_A3_ARQUIVO,
    // which only its owner (the user running) may read or write, or else the variable
    // REINF_PIN_A3. Raises for a file others can read or that is missing.
    static QByteArray pinDoAmbiente();

    // What the detail screen says of the company's certificate (A1 file or A3 token):
    // "" while more than DiasAvisoValidade days are left, else when it ends, or that it
    // ended and nothing will be sent. "" too when the certificate cannot be read now
    // (the send says why). Reads only public data: no PIN is asked.
    static QString avisoValidadeCertificado(double pIdApuracaoReinf);
    static constexpr int DiasAvisoValidade = 30;
    static QString textoValidadeCertificado(const QDateTime &fim, const QDateTime &agora);

    // The last exchange recorded on an event row.
    const QString &UltimaMensagem() const { return FUltimaMensagem; }
    const QString &UltimoProtocolo() const { return FUltimoProtocolo; }
    const QDateTime &UltimaDataProcessamento() const { return FUltimaDataProcessamento; }
    // The receipt number the last recorded result carried ("" when none).
    const QString &UltimoRecibo() const { return FUltimoRecibo; }

    // Code of the tax classification ("00" … "99" as 0 … 99) → component member.
    // Raises for a code the component does not know.
    static TpClassTrib tipoClassificacaoTributaria(int pTipo);
    // EFD-Reinf suspension code (1 … 92) → component member. Raises for an
    // unknown code.
    static TindSusp indicativoDeSuspencao(int pTipo);

    // The component the builders load their event into.
    TComponenteReinf &Componente() { return *FComponente; }
    // The configured layout version (position in the component's version list).
    TVersaoReinf VersaoDF() const { return FVersao; }
    bool layout2x() const { return FVersao >= v2_01_01; }

    // The configuration record of the last configurarTransmissor.
    bool configurado() const { return FConfigurado; }
    double IdApuracaoReinf() const { return FIdApuracaoReinf; }
    const QString &IdContribuinte() const { return FIdContribuinte; }
    int Ambiente() const { return FAmbiente; }
    const QString &UF() const { return FUF; }
    const QString &CaminhoCertificado() const { return FCaminhoCertificado; }
    // The A3 token of the company (Modulo empty when it uses an A1 file).
    const TTokenA3Conf &TokenA3() const { return FTokenA3; }

private:
    TTransmissor();

    void configurarComponente(const QByteArray &senha);
    void avisar(TProgressoEnvio::TFase fase, double pIdEvento, const QString &tipo);
    // Sends (`envio`) the batch recorded on the row and reads the answer.
    // `reenvio`: the batch is one kept from an earlier send without answer.
    int transmitir(double pIdEvento, const QString &pLote, bool reenvio,
                   const std::function<void()> &envio);
    // One result on the row, in one transaction: situation, protocol, message,
    // XML, receipt and what an acceptance must do (R-1000's validity, R-9000's
    // release of the excluded data).
    void registrarResultado(double pIdEvento, const QString &protocolo, const QString &mensagem,
                            const QDateTime &data, const QString &xmlEnvio,
                            const QString &xmlRetorno, const QString &situacao,
                            const QString &recibo);
    // The receipt query of an event sent without a known answer: 0 it is held
    // (recorded "A"), 1 it is not held, -1 the query failed.
    int conferir(const TGenericReinf::TEventoEmAberto &e);
    // The one reading of an event's own result (a block of a batch answer) into its
    // row: 0 accepted with its receipt, 1 refused, 2 processing, -1 nothing
    // recorded (no block, a status that cannot be read); on MS0008 nothing is
    // recorded and the status is the one the row holds. An acceptance
    // without a receipt and the "already received" answer are settled by the
    // receipt query of the event's own id; never recorded as refused.
    int registrarRetornoEvento(double pIdEvento, const TEventoRetorno *ev,
                               const QString &protocoloLote, const QString &nota,
                               const QString &xmlRetorno);
    // An answer that leaves the event in doubt: the receipt query of the event's own
    // id settles it when the Receita shows it (0); otherwise the row stays in doubt
    // with `motivo` as its message (-1). `semProtocolo`: the batch protocol is
    // forgotten, so that the next pass asks by the receipt query and, if the
    // Receita does not hold it, sends the same signed event again.
    int conferirPorRecibo(double pIdEvento, const QString &motivo, bool semProtocolo);
    // The answer of a consultation of a 2.x batch protocol, read for row pIdEvento.
    int lerConsultaLote(double pIdEvento, const QString &protocoloPedido);
    // The receipt query of an event: 0 held (recorded "A"), 1 not held, -1 the query
    // failed, 2 the receipt found is another event's (marked for a person).
    int consultarRecibo(double pIdEvento, const QString &pTipo, const QString &pIdEventoXml,
                        const QString &pLote);
    // "R-2010", … of the first event loaded into the component ("" when none).
    QString codigoTipoEventoCarregado() const;
    void registrarUltimaTroca(const QString &mensagem, const QString &protocolo,
                              const QDateTime &data);

    std::unique_ptr<TComponenteReinf> FComponente;

    bool FConfigurado = false;
    double FIdApuracaoReinf = 0;
    QString FIdContribuinte;
    int FAmbiente = 0;
    TVersaoReinf FVersao = v1_03_00;
    QString FUF;
    QString FCaminhoCertificado;
    int FCodigoEmpresa = 0;
    TTokenA3Conf FTokenA3; // Modulo empty: an A1 file

    // Reads the A3 certificate from the token, checks its CNPJ root, asks the PIN and
    // opens the token (see configurarTransmissor).
    void abrirTokenA3();
    void gravarErrosPin(int erros);

    QString FUltimaMensagem;
    QString FUltimoProtocolo;
    QString FUltimoRecibo;
    QDateTime FUltimaDataProcessamento;
    // What the last consultation recorded on its row (empty when it recorded
    // nothing).
    bool FConsultaRegistrou = false;
    QString FMensagemConsulta;

    // The batched sending (EnvioLotes) tells the observer, records results and
    // reads the loaded event's kind through the members above.
    friend class TEnvioLotes;
};

} // namespace reinf
