#pragma once
// What an event record asks of the component that owns it: its settings, and the
// signature and schema validation, which live in the layers above the records
// (the component implements this; the records never include it).

#include "reinf/eventos/Configuracao.h"

#include <QByteArray>
#include <QString>

namespace reinf {

class TDonoEventos {
public:
    virtual ~TDonoEventos() = default;
    virtual const TConfiguracoesReinf &configuracoes() const = 0;
    // The enveloped signature of `documento` over the element `elementoEvento`.
    virtual QString assinarXml(const QString &documento, const QString &elementoEvento) = 0;
    // "" when `documento` is valid against the schema file, else the validator's
    // messages. Raises for a missing schema file or a malformed document.
    virtual QString validarXml(const QByteArray &documento, const QString &arquivoSchema) = 0;
};

} // namespace reinf
