#pragma once
// What every periodic-event builder shares: the assessment it works on, the event
// row being sent, the calls of its stored routines, the send pass over its events
// not sent yet, and the readers that turn the columns of its loading queries into
// the values of the event records.

#include "host/Banco.h"
#include "host/Erro.h"
#include "reinf/core/GenericReinf.h"
#include "reinf/troca/ComponenteReinf.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace reinf {

class TEventoPeriodico {
public:
    explicit TEventoPeriodico(double pIdApuracaoReinf) : FIdReinfApuracao(pIdApuracaoReinf) {}
    virtual ~TEventoPeriodico() = default;
    TEventoPeriodico(const TEventoPeriodico &) = delete;
    TEventoPeriodico &operator=(const TEventoPeriodico &) = delete;

    double IdReinfApuracao() const { return FIdReinfApuracao; }
    // The reinf_evento id of the event the last send pass loaded (null before).
    const QVariant &IdEvento() const { return FIdEvento; }

    // While one lives, the builder's loading queries stay prepared on the server from
    // one event to the next: each event runs them with its own keys, without their
    // text being parsed and planned again. Every send pass and walk holds one for its
    // duration; a single load outside of one prepares its queries and frees them at
    // its end. The queries are freed when the last one ends.
    class TCargaPreparada {
    public:
        explicit TCargaPreparada(TEventoPeriodico &pConstrutor);
        ~TCargaPreparada();
        TCargaPreparada(const TCargaPreparada &) = delete;
        TCargaPreparada &operator=(const TCargaPreparada &) = delete;

    private:
        TEventoPeriodico &FConstrutor;
    };

protected:
    // A new query on the library's database holding `sql`.
    static std::unique_ptr<TQuery> novaConsulta(const QString &sql);
    // The loading query of `sql`, prepared: the same query for the same text while a
    // TCargaPreparada of this builder lives (one must). Its parameters keep the
    // values of the previous load until bound again.
    TQuery &consultaCarga(const QString &sql);
    // Runs "DRAVO_FIS.PKG_REINF_APURACAO.<rotina>" with P_ID_REINF_APURACAO.
    void executarRotina(const QString &rotina) const;
    // The same with P_ID_REINF_EVENTO as well.
    void executarRotina(const QString &rotina, double pIdReinfEvento) const;

    // The transmitter's component, which every builder loads its event into.
    static TComponenteReinf &componente();
    static TReinfEventos &eventos() { return componente().Eventos().ReinfEventos; }

    // The send pass: opens `selecao` (bound with :id_reinf_apuracao and, as
    // :tipo_evento, the registry's text of `tipo`) and, for each of
    // its rows in order, empties the component, stores the row's id_reinf_evento in
    // FIdEvento, lets `carregar` load the event from the row and hands the event to
    // the transmitter. The selection is read whole before the first send, so what the
    // transmitter records on the rows does not disturb the walk. Errors propagate and
    // end the pass; the events sent before keep what the transmitter recorded.
    void enviarSelecao(const QString &selecao, EnumTipoEvento tipo,
                       const std::function<void(TDataSet &)> &carregar);
    // The send pass of a builder with one event per row of `tabela` (reinf_2050 …):
    // the rows whose event of `tipo` is "NE", by event id; `carregar` gets the
    // row's id (the column id_<tabela>).
    void enviarLinhas(const char *tabela, EnumTipoEvento tipo,
                      const std::function<void(double)> &carregar);
    // The send pass of a builder whose events are loaded by a key (a supplier, an
    // establishment, a paying source): `selecao` as in enviarSelecao, and
    // `carregar(key, event id)` with the row's columns `chave` and id_reinf_evento.
    void enviarPorChave(const QString &selecao, EnumTipoEvento tipo, const QString &chave,
                        const std::function<void(double, double)> &carregar);
    // Closes `q`, binds `valor` to the parameter `parametro` and opens it again.
    static void abrir(TQuery &q, const QString &parametro, double valor);

    double FIdReinfApuracao;
    QVariant FIdEvento;

private:
    int FCargas = 0; // TCargaPreparada alive
    std::vector<std::pair<QString, std::unique_ptr<TQuery>>> FConsultasCarga;

public:
    // Batched sending: the walk of the send pass without the send. For each event of
    // the builder still "NE", in the order of its send pass, the component is
    // emptied, the event loaded and `aoCarregar(id of its row)` told (which signs and
    // queues it). Builders without such a walk raise.
    using TAoCarregar = std::function<void(double)>;
    virtual void carregarPendentes(const TAoCarregar &aoCarregar);

protected:
    // The walks of enviarSelecao, enviarLinhas and enviarPorChave, each handing the
    // loaded event to `aoCarregar` instead of the transmitter.
    void carregarSelecao(const QString &selecao, EnumTipoEvento tipo,
                         const std::function<void(TDataSet &)> &carregar,
                         const TAoCarregar &aoCarregar);
    void carregarLinhas(const char *tabela, EnumTipoEvento tipo,
                        const std::function<void(double)> &carregar, const TAoCarregar &aoCarregar);
    void carregarPorChave(const QString &selecao, EnumTipoEvento tipo, const QString &chave,
                          const std::function<void(double, double)> &carregar,
                          const TAoCarregar &aoCarregar);

private:
    // What the send passes hand each loaded event to: the transmitter, which sends it.
    static TAoCarregar enviarAoTransmissor();
};

// Readers of query columns into record values (the column named `campo`).
namespace colunas {

// An amount read from the exact decimal text of a numeric column; null is 0.
// Raises when the column holds more than two decimals (every loading query
// rounds in SQL, so that never happens by accident).
TValor valor(TDataSet &d, const QString &campo);
QString texto(TDataSet &d, const QString &campo);
qint64 inteiro(TDataSet &d, const QString &campo);
QDate data(TDataSet &d, const QString &campo);

// The event's sequence (the last five digits of the identifier) from its row id in
// the column `campo`.
int sequencial(TDataSet &d, const QString &campo = QStringLiteral("id"));
// The layout's suspension code (digits, at most 14) of a text column.
qint64 codigoSuspensao(TDataSet &d, const QString &campo);

// ideEvento of a first submission (indRetif 1, no receipt) from the columns
// per_apur and ver_proc; procEmi is the contributor's own application.
void ideEvento(TIdeEvento2 &ide, TDataSet &d);
// ideContri of a legal-person contributor from the column nr_insc.
void ideContri(TideContri &ide, TDataSet &d);
// The three of an event: Sequencial from the column id, ideEvento and ideContri.
template <typename E> void identificacao(E &evt, TDataSet &d) {
    evt.Sequencial = sequencial(d);
    ideEvento(evt.IdeEvento, d);
    ideContri(evt.ideContri, d);
}
// Process type stored 1 (administrative) / 2 (judicial).
TtpProc tipoProcesso(TDataSet &d, const QString &campo);
// A column that stores the layout's code of `E`; raises "<oque> inválido: <code>"
// for any other text.
template <typename E> E codigoLeiaute(TDataSet &d, const QString &campo, const char *oque) {
    const QString codigo = texto(d, campo);
    if (auto v = deCodigo<E>(codigo))
        return *v;
    throw Erro(QStringLiteral("%1 inválido: %2").arg(QString::fromUtf8(oque), codigo));
}

} // namespace colunas

} // namespace reinf
