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

    // Status := -1; takes the first closing of `tipo` ("R2099") in "NE" for which
    // no earlier event of the assessment of the kinds `anteriores` is still not
    // authorised; clears the transmitter, loads it with `carregar` and sends it.
    // False when no closing qualifies.
    bool enviarFechamento(const QString &tipo, const QStringList &anteriores,
                          const std::function<void(double)> &carregar);

    QString FNumeroProtocolo;
    double FIdEvento = 0;
    int FStatus = -1;
    QDateTime FDataTransmissao;
    double FIdReinfApuracao;
};

} // namespace reinf
