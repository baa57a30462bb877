#pragma once
// Small helpers of the simulator over libxml2 and the answers' text: escaping,
// optional elements, reading the requests' XML without network or entities.

#include "reinf/eventos/Tipos.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <memory>

namespace receita_sim {

inline QString esc(QString v) {
    return v.replace(u'&', QStringLiteral("&amp;"))
        .replace(u'<', QStringLiteral("&lt;"))
        .replace(u'>', QStringLiteral("&gt;"))
        .replace(u'"', QStringLiteral("&quot;"));
}

// <nome>valor</nome>, or nothing when the value is empty.
inline QString tag(const QString &nome, const QString &valor) {
    return valor.isEmpty() ? QString() : QStringLiteral("<%1>%2</%1>").arg(nome, esc(valor));
}

inline QString agora() {
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
}

struct LiberaDoc {
    void operator()(xmlDoc *d) const { xmlFreeDoc(d); }
};
using Doc = std::unique_ptr<xmlDoc, LiberaDoc>;

// A request's XML; nothing when it is malformed or declares a document type.
inline Doc lerXml(const QByteArray &xml) {
    if (xml.contains("<!DOCTYPE") || xml.contains("<!ENTITY"))
        return {};
    return Doc(xmlReadMemory(xml.constData(), static_cast<int>(xml.size()), "entrada.xml", nullptr,
                             XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
}

inline bool nomeLocal(const xmlNode *n, const char *nome) {
    return n && n->type == XML_ELEMENT_NODE &&
           xmlStrcmp(n->name, reinterpret_cast<const xmlChar *>(nome)) == 0;
}

inline xmlNode *filho(xmlNode *n, const char *nome) {
    for (xmlNode *f = n ? n->children : nullptr; f; f = f->next)
        if (nomeLocal(f, nome))
            return f;
    return nullptr;
}

inline xmlNode *primeiroElemento(xmlNode *n) {
    for (xmlNode *f = n ? n->children : nullptr; f; f = f->next)
        if (f->type == XML_ELEMENT_NODE)
            return f;
    return nullptr;
}

inline QString nsDe(const xmlNode *n) {
    return n && n->ns && n->ns->href
               ? QString::fromUtf8(reinterpret_cast<const char *>(n->ns->href))
               : QString();
}

inline QString atributo(xmlNode *n, const char *nome) {
    xmlChar *v = xmlGetProp(n, reinterpret_cast<const xmlChar *>(nome));
    const QString s = v ? QString::fromUtf8(reinterpret_cast<const char *>(v)) : QString();
    xmlFree(v);
    return s;
}

inline QByteArray serializar(xmlDoc *doc, xmlNode *n) {
    xmlBuffer *b = xmlBufferCreate();
    xmlNodeDump(b, doc, n, 0, 0);
    QByteArray r(reinterpret_cast<const char *>(xmlBufferContent(b)), xmlBufferLength(b));
    xmlBufferFree(b);
    return r;
}

inline bool serie4000(reinf::TTipoEvento t) {
    using enum reinf::TTipoEvento;
    return t == teR4010 || t == teR4020 || t == teR4040 || t == teR4080 || t == teR4099;
}

// The contributor of an inscription: the CNPJ root, or the whole CPF.
inline QString raiz(const QString &nrInsc) {
    return nrInsc.size() >= 14 ? nrInsc.left(8) : nrInsc;
}

} // namespace receita_sim
