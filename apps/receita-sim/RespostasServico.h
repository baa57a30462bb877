#pragma once
// The service's answers as XML text: the 2.x asynchronous envelope with its
// status and occurrences, the return events R-9001, R-9005, R-9011 and R-9015,
// the 1.x SOAP envelope with R-5001 and R-5011.

#include "apps/receita-sim/EstadoServico.h"
#include "apps/receita-sim/TiposSimulador.h"

#include <memory>

namespace reinf {
class TCertificadoA1;
}

namespace receita_sim {

class TRespostasServico {
public:
    // Loads the Receita's signing certificate of the configuration (EEstadoServico when it
    // cannot be read).
    TRespostasServico(TEstadoServico &estado, const TConfiguracaoSimulador &configuracao);
    ~TRespostasServico();

    static const QString &base(); // the namespace base of every schema

    QString novoProtocolo();
    QString novoRecibo();
    QString novoIdRetorno(const QString &contribuinte);

    // The status of one event's result: success, error with its occurrences,
    // in processing, or MS0008.
    static QString ideStatus(const Resultado &r, bool processando = false, bool ms0008 = false);
    // The R-2010 totals of these events, per service provider.
    static QString blocoRTom(const QList<Resultado> &eventos);

    // 2.x
    // `soRecibo`: the receipt of the event, as the receipt query gives it (a
    // closing as R-9001 or R-9005, without the period's totals).
    QString eventoRetorno2x(const Resultado &r, const Lote &l, bool ms0008, bool soRecibo = false);
    // The receipt query's answer: its status (0 found, 1 nothing found or a
    // refused query, with its occurrences) and the events found.
    static QByteArray respostaRecibos(const QString &contribuinte, int cdRetorno,
                                      const QString &descricao,
                                      const QList<Ocorrencia> &ocorrencias, const QString &eventos);
    static QByteArray respostaAssincrona(const QString &miolo);
    static QString status(int codigo, const QString &descricao,
                          const QList<Ocorrencia> &ocorrencias = {});
    static QString ideContribuinte(const QString &contribuinte);
    static QString dadosRecepcao(const Lote &l);
    static TRespostaSimulador recusaLote(int http, const QString &contribuinte,
                                         const Ocorrencia &o);

    // 1.x
    static QByteArray envelope(const QString &corpo);
    static TRespostaSimulador falhaSoap(int http, const QString &texto);
    QString evtTotal1x(const Resultado &r, const QString &protocolo, bool processando);

    static QString chavePeriodo(const Resultado &r);

    // The return event `evento` (its root element's child of that name) signed by the
    // simulated Receita, without an XML declaration.
    QString assinar(const QString &reinf, const char *evento) const;

private:
    TEstadoServico &FEstado;
    std::unique_ptr<reinf::TCertificadoA1> FCertificado;
};

} // namespace receita_sim
