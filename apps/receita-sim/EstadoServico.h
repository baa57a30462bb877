#pragma once
// What the service holds, per contributor: the batches received with the result
// of each of their events, the receipts, the contributors registered by R-1000,
// the closed periods and the kinds still refused in a period. Kept in SQLite:
// in a file, it survives a restart of the simulator; without one, in memory.

#include "reinf/eventos/Tipos.h"
#include "reinf/eventos/Valor.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <stdexcept>

struct sqlite3;

namespace receita_sim {

// Occurrence codes. MS0015 and MS0030 are the service's own; the others are
// this simulator's, in the same form.
struct Ocorrencia {
    QString codigo;
    QString descricao;
    QString local;
    int tipo = 1;
};

// The result of one event.
struct Resultado {
    QString id;
    std::optional<reinf::TTipoEvento> tipo;
    QString versao; // "2_01_02"
    QString perApur;
    QString nrInsc;
    QList<Ocorrencia> ocorrencias;
    QString recibo;
    QString hash;
    QString fechRet;
    // R-2010 totals
    QString cnpjPrestador;
    reinf::TValor base, retPrinc;
    // The values of the event's elements (its signature left out), by which
    // the receipt query finds it.
    QStringList valores;
    // What the event adds to the closing totals (TotaisSimulador, as text).
    QString parcelas;
    bool aceito() const { return ocorrencias.isEmpty(); }
    // "R-2010", as the return events of the 2.x layouts write it
    QString tpEv() const { return tipo ? reinf::TipoEventoToStr(*tipo) : QString(); }
};

struct Lote {
    QString protocolo;
    QString contribuinte;
    QString versao;
    bool assincrono = true;
    qint64 recebidoMs = 0; // since the epoch
    qint64 prontoMs = 0;   // when its events have results
    QString dhRecepcao;
    QList<Resultado> resultados;
};

struct Recibo {
    QString contribuinte;
    reinf::TTipoEvento tipo;
    QString perApur;
    bool excluido = false;
};

// One line of the list of accepted events.
struct EventoAceito {
    QString contribuinte;
    QString tipo; // "R-2010"
    QString id;
    QString recibo;
};

// A failure of the store (disk full, a file that is not a database).
class EEstadoServico : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TEstadoServico {
public:
    // "" keeps the state in memory. Raises EEstadoServico when the file cannot
    // be opened or is not a state of the simulator.
    explicit TEstadoServico(const QString &arquivo);
    ~TEstadoServico();
    TEstadoServico(const TEstadoServico &) = delete;
    TEstadoServico &operator=(const TEstadoServico &) = delete;

    // One request's changes, all or none: commits in confirmar(), rolls back
    // when destroyed before.
    class Transacao {
    public:
        explicit Transacao(TEstadoServico &estado);
        ~Transacao();
        Transacao(const Transacao &) = delete;
        Transacao &operator=(const Transacao &) = delete;
        void confirmar();

    private:
        TEstadoServico &FEstado;
        bool FAberta = false;
    };

    // The next number of the protocols, receipts and return ids.
    qint64 proximoNumero();

    bool registrado(const QString &contribuinte);
    void registrar(const QString &contribuinte);

    // Periods by key: "2000|2024-02", "4000|2024-02".
    bool fechado(const QString &contribuinte, const QString &chave);
    void fechar(const QString &contribuinte, const QString &chave);
    // False when the period was not closed.
    bool reabrir(const QString &contribuinte, const QString &chave);

    // Kinds refused in a period and not accepted since, sorted.
    QStringList recusados(const QString &contribuinte, const QString &chave);
    void marcarRecusado(const QString &contribuinte, const QString &chave, const QString &tipo);
    void liberarRecusado(const QString &contribuinte, const QString &chave, const QString &tipo);

    std::optional<Recibo> recibo(const QString &numero);
    void excluirRecibo(const QString &numero);

    // A batch without its events; then each event as it is judged, so that the
    // next event of the same batch sees it.
    void novoLote(const Lote &lote);
    void gravarResultado(const QString &protocolo, int ordem, const Resultado &r,
                         const QString &chave);
    std::optional<Lote> lote(const QString &protocolo);

    // The events accepted in a period, in the order received.
    QList<Resultado> aceitos(const QString &contribuinte, const QString &chave);

    // The receipt of the accepted event of that id; "" when none was accepted.
    QString reciboDoId(const QString &contribuinte, const QString &id);

    // The accepted events of a kind that are not excluded, each with its batch
    // (without the batch's other events), in the order received.
    QList<std::pair<Resultado, Lote>> recibosDoTipo(const QString &contribuinte,
                                                    const QString &tipo);

    // Every event ever accepted, in the order received.
    QList<EventoAceito> todosAceitos();

private:
    friend class Transacao;
    void atualizarEsquema();
    void executar(const char *sql);
    sqlite3 *FBanco = nullptr;
};

} // namespace receita_sim
