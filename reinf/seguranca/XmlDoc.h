#pragma once
// RAII over a libxml2 document, and the small tree helpers of signing and validation.

#include <QByteArray>
#include <QString>
#include <libxml/tree.h>
#include <memory>

namespace reinf {

class TXmlDoc {
public:
    // Parses `xml` (no network, no entity expansion). Raises EComponenteReinfException
    // "Documento XML mal formado: <line>: <libxml2 message>" when it is not well-formed.
    static TXmlDoc ler(const QByteArray &xml);
    xmlDocPtr get() const { return FDoc.get(); }
    // The document, UTF-8, as `<?xml version="1.0" encoding="UTF-8"?>` and the root
    // element, with no line break added.
    QByteArray serializar() const;

private:
    struct Libera {
        void operator()(xmlDoc *d) const { xmlFreeDoc(d); }
    };
    std::unique_ptr<xmlDoc, Libera> FDoc;
};

// The first child element of `pai` named `nome` (any namespace).
xmlNodePtr elementoFilho(xmlNodePtr pai, const char *nome);
// Registers every lower-case `id` attribute of the document as an XML ID.
void registrarIds(xmlDocPtr doc);

} // namespace reinf
