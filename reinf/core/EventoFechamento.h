#pragma once
// What the two closing builders (R-2099, R-4099) share: the send of the first
// closing that nothing holds back, and what they keep of their last send or
// consultation for the assessment object and the screens.

#include <QDateTime>
#include <QString>

#include <functional>

namespace reinf {

class TEventoFechamento {
public:
    virtual ~TEventoFechamento() = default;

    // The transmitter's consultation of the protocol; a result of 0 or more
    // becomes Status (protocol and date stay).
    void consultar(double pIdEvento, const QString &pNumeroProtocolo);

    const QString &NumeroProtocolo() const { return FNumeroProtocolo; }
    double IdEvento() const { return FIdEvento; }
    // -1 before a send; then 0 accepted, 1 refused, 2 processing.
    int Status() const { return FStatus; }
    const QDateTime &DataTransmissao() const { return FDataTransmissao; }
    double IdReinfApuracao() const { return FIdReinfApuracao; }

protected:
    explicit TEventoFechamento(double pIdApuracaoReinf) : FIdReinfApuracao(pIdApuracaoReinf) {}

    // Status := -1; takes the closing of `tipo` ("R2099") that nothing of its period
    // holds back (dravo_fis.reinf_fechamento_liberado; `pReabertura`: an R-4099 that
    // reopens the series waits for nothing): one left in doubt by an earlier pass is
    // settled with the Receita (and sent again as it was when the Receita does not
    // hold it); otherwise the first in "NE" is loaded with `carregar` and sent.
    // False when no closing qualifies.
    bool enviarFechamento(const QString &tipo, bool pReabertura,
                          const std::function<void(double)> &carregar);

    QString FNumeroProtocolo;
    double FIdEvento = 0;
    int FStatus = -1;
    QDateTime FDataTransmissao;
    double FIdReinfApuracao;
};

} // namespace reinf
