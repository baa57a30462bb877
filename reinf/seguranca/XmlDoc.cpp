/*
 * Turns XML bytes into an owned libxml2 tree and back, and offers lookups on that tree. Parsing
 * either yields a document with a root element or throws.
 */
#include "reinf/seguranca/XmlDoc.h"

#include "reinf/eventos/Excecoes.h"

#include <libxml/parser.h>
#include <libxml/xmlsave.h>
#include <xmlsec/xmltree.h>

namespace reinf {

TXmlDoc TXmlDoc::ler(const QByteArray &xml) {
    xmlParserCtxtPtr ctx = xmlNewParserCtxt();
    if (!ctx)
        throw EComponenteReinfException("Memória insuficiente para ler o XML.");
    xmlDocPtr d =
        xmlCtxtReadMemory(ctx, xml.constData(), static_cast<int>(xml.size()), nullptr, "UTF-8",
                          XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    QString erro;
    if (!d || !xmlDocGetRootElement(d)) {
        // The error record belongs to ctx, so its text is copied before the context is freed. A
        // non-empty erro then marks the failure, even when d exists but has no root.
        const xmlError *e = xmlCtxtGetLastError(ctx);
        erro = e && e->message ? QStringLiteral("linha %1: %2")
                                     .arg(e->line)
                                     .arg(QString::fromUtf8(e->message).trimmed())
                               : QStringLiteral("documento vazio");
    }
    xmlFreeParserCtxt(ctx);
    if (!erro.isEmpty()) {
        xmlFreeDoc(d);
        throw EComponenteReinfException(QStringLiteral("Documento XML mal formado: ") + erro);
    }
    TXmlDoc r;
    r.FDoc.reset(d);
    return r;
}

QByteArray TXmlDoc::serializar() const {
    xmlBufferPtr buf = xmlBufferCreate();
    // The declaration is left out here because it is prepended by hand below, without the line
    // break libxml2 would add.
    xmlSaveCtxtPtr s = xmlSaveToBuffer(buf, "UTF-8", XML_SAVE_NO_DECL | XML_SAVE_AS_XML);
    xmlSaveTree(s, xmlDocGetRootElement(FDoc.get()));
    // Closing flushes the output into buf, so it must come before the buffer is read.
    xmlSaveClose(s);
    QByteArray r("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    r.append(reinterpret_cast<const char *>(xmlBufferContent(buf)), xmlBufferLength(buf));
    xmlBufferFree(buf);
    return r;
}

xmlNodePtr elementoFilho(xmlNodePtr pai, const char *nome) {
    if (!pai)
        return nullptr;
    for (xmlNodePtr n = pai->children; n; n = n->next)
        if (n->type == XML_ELEMENT_NODE && xmlStrEqual(n->name, BAD_CAST nome))
            return n;
    return nullptr;
}

void registrarIds(xmlDocPtr doc) {
    // Without a DTD, libxml2 treats a plain id attribute as ordinary text, and a signature
    // reference such as #abc would find no element.
    static const xmlChar *ids[] = {BAD_CAST "id", nullptr};
    xmlSecAddIDs(doc, xmlDocGetRootElement(doc), ids);
}

} // namespace reinf
