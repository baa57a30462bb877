#pragma once
// Schema validation of an event with libxml2. Parsed schemas are kept per file
// (and read again when the file changes).

#include "reinf/eventos/Tipos.h"

#include <QByteArray>
#include <QString>

namespace reinf {

struct TResultadoValidacao {
    bool valido = false;
    QString mensagem; // the validator's messages, one per line
};

// Validates `xml` against the schema file. Raises EComponenteReinfException when
// the schema file is missing ("Arquivo de schema não encontrado: <file>") or cannot
// be read, and when the document is not well-formed.
TResultadoValidacao validarXml(const QByteArray &xml, const QString &arquivoSchema);

// For a document of one event: its kind (by the element under the root) and the
// version of its namespace. Nothing when the root holds no known event.
struct TEventoIdentificado {
    TTipoEvento tipo;
    QString versao;
};
std::optional<TEventoIdentificado> identificarEvento(const QByteArray &xml);

} // namespace reinf
