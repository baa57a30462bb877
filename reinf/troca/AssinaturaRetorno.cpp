/*
 * Decides whether the signed return events inside a response can be accepted. The response is
 * first screened as text, then parsed, and each item of its lists must hold one signed event whose
 * signature verifies and which answers that same item. The check gives a reason for the first
 * objection or an empty text for none, and exigirRetornoAssinado turns a reason into an exception,
 * so one bad item refuses the whole response.
 */
#include "reinf/troca/AssinaturaRetorno.h"

#include "reinf/eventos/Excecoes.h"
#include "reinf/seguranca/Assinatura.h"
#include "reinf/troca/RetornoXml.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <memory>

namespace reinf {

namespace {

struct LiberaDoc {
    void operator()(xmlDoc *d) const { xmlFreeDoc(d); }
};

// Compares the local name without regard to case or namespace, so Evento and evento are the same
// here. A null node is simply not a match.
bool chamado(const xmlNode *n, const char *nome) {
    return n && n->type == XML_ELEMENT_NODE &&
           xmlStrcasecmp(n->name, reinterpret_cast<const xmlChar *>(nome)) == 0;
}

QList<xmlNode *> filhos(xmlNode *n) {
    QList<xmlNode *> l;
    for (xmlNode *f = n ? n->children : nullptr; f; f = f->next)
        if (f->type == XML_ELEMENT_NODE)
            l.append(f);
    return l;
}

// Collects matches in document order, leaving out n itself. A match is not searched further, so an
// element of the same name nested inside it is not listed.
void descendentes(xmlNode *n, const char *nome, QList<xmlNode *> &saida) {
    for (xmlNode *f : filhos(n)) {
        if (chamado(f, nome))
            saida.append(f);
        else
            descendentes(f, nome, saida);
    }
}

// Dereferences n directly, so it needs a non-null element. Id, ID and id all match, and the first
// one found wins.
QString atributo(xmlNode *n, const char *nome) {
    for (xmlAttr *a = n->properties; a; a = a->next)
        if (xmlStrcasecmp(a->name, reinterpret_cast<const xmlChar *>(nome)) == 0) {
            xmlChar *v = xmlNodeGetContent(reinterpret_cast<xmlNode *>(a));
            const QString s = QString::fromUtf8(reinterpret_cast<const char *>(v)).trimmed();
            xmlFree(v);
            return s;
        }
    return {};
}

// Takes the first match below n. A missing element and an empty one both give an empty text.
QString texto(xmlNode *n, const char *nome) {
    QList<xmlNode *> l;
    descendentes(n, nome, l);
    if (l.isEmpty())
        return {};
    xmlChar *v = xmlNodeGetContent(l.first());
    const QString s = QString::fromUtf8(reinterpret_cast<const char *>(v)).trimmed();
    xmlFree(v);
    return s;
}

QByteArray serializar(xmlDoc *doc, xmlNode *n) {
    xmlBuffer *b = xmlBufferCreate();
    // The last argument turns formatting off: added indentation would change the signed content
    // and its digest.
    xmlNodeDump(b, doc, n, 0, 0);
    QByteArray r(reinterpret_cast<const char *>(xmlBufferContent(b)), xmlBufferLength(b));
    xmlBufferFree(b);
    return r;
}

// The return event's Reinf of one item: the item holds it alone (directly or inside its
// `retornoEvento`), and it holds the event and the signature only.
xmlNode *reinfDoItem(xmlNode *evento, QString &motivo) {
    QList<xmlNode *> l = filhos(evento);
    // The wrapper is opened only when it is the item's sole child; the single-Reinf rule is then
    // applied to what it holds.
    if (l.size() == 1 && chamado(l.first(), "retornoEvento"))
        l = filhos(l.first());
    if (l.size() != 1 || !chamado(l.first(), "Reinf")) {
        motivo = QStringLiteral("o item não traz um único evento de retorno");
        return nullptr;
    }
    const QList<xmlNode *> conteudo = filhos(l.first());
    // The signature must come last of exactly two elements, so nothing unsigned can sit beside the
    // event. One element is reported as a missing signature; none, three or a wrong order get the
    // general message.
    if (conteudo.size() != 2 || !chamado(conteudo.last(), "Signature")) {
        motivo = conteudo.size() == 1
                     ? QStringLiteral("o evento de retorno não tem a assinatura da Receita")
                     : QStringLiteral("o evento de retorno deve ter um evento e uma assinatura");
        return nullptr;
    }
    return l.first();
}

} // namespace

QString autoridadeServicoReinf() {
    // The environment variable wins over the system bundles and is returned without checking that
    // the file exists. If nothing is found, the empty result makes motivoRetornoNaoConfiavel
    // refuse each item it reaches.
    const QByteArray ca = qgetenv("REINF_CA_BUNDLE");
    if (!ca.isEmpty())
        return QString::fromLocal8Bit(ca);
    for (const char *sistema :
         {"/etc/ssl/certs/ca-certificates.crt", "/etc/pki/tls/certs/ca-bundle.crt"})
        if (QFileInfo::exists(QString::fromLatin1(sistema)))
            return QString::fromLatin1(sistema);
    return {};
}

QString motivoRetornoNaoConfiavel(const QByteArray &resposta, const QString &arquivoAutoridade) {
    if (resposta.size() > TDocumentoRetorno::TamanhoMaximo)
        return QStringLiteral("A resposta da Receita é grande demais para ser conferida.");
    static const QRegularExpression dtd(QStringLiteral("<!\\s*(DOCTYPE|ENTITY)"),
                                        QRegularExpression::CaseInsensitiveOption);
    // Runs on the raw text so that a declared entity is refused before libxml2 parses anything.
    // The match ignores context, so the same characters inside a comment are refused too.
    if (QString::fromUtf8(resposta).contains(dtd))
        return QStringLiteral("A resposta da Receita declara um tipo de documento.");
    std::unique_ptr<xmlDoc, LiberaDoc> doc(
        xmlReadMemory(resposta.constData(), static_cast<int>(resposta.size()), "retorno.xml",
                      nullptr, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
    // The parser detects the encoding by itself, so intSubset also catches a DOCTYPE that the
    // UTF-8 text search could not see, as in a UTF-16 response.
    if (!doc || doc->intSubset)
        return QStringLiteral("A resposta da Receita não pôde ser lida para conferir as "
                              "assinaturas dos eventos de retorno.");
    QList<xmlNode *> listas;
    descendentes(xmlDocGetRootElement(doc.get()), "retornoEventos", listas);
    // descendentes looks only below the node it is given, so a root that is itself the list is
    // added separately.
    if (chamado(xmlDocGetRootElement(doc.get()), "retornoEventos"))
        listas.append(xmlDocGetRootElement(doc.get()));
    for (xmlNode *lista : listas) {
        for (xmlNode *evento : filhos(lista)) {
            if (!chamado(evento, "evento"))
                continue;
            const QString id = atributo(evento, "Id");
            auto falha = [&id](const QString &porque) {
                return QStringLiteral("O evento de retorno do item %1 da resposta não é "
                                      "confiável: %2. O resultado não foi registrado.")
                    .arg(id.isEmpty() ? QStringLiteral("sem identificação") : id, porque);
            };
            QString motivo;
            xmlNode *reinf = reinfDoItem(evento, motivo);
            if (!reinf)
                return falha(motivo);
            if (arquivoAutoridade.isEmpty())
                return falha(QStringLiteral("nenhuma autoridade certificadora está configurada "
                                            "para conferir a assinatura da Receita"));
            try {
                // Only the Reinf element is handed over, the same node idEv is read from below.
                // The rest of the response is outside this signature.
                const TResultadoVerificacao v =
                    verificarAssinatura(serializar(doc.get(), reinf), arquivoAutoridade);
                if (!v.valida)
                    return falha(
                        QStringLiteral("a assinatura da Receita não confere (%1)").arg(v.mensagem));
            } catch (const std::exception &e) {
                // A verifier that throws counts as a refusal, so the caller gets a reason naming
                // the item instead of a foreign exception.
                return falha(QStringLiteral("a assinatura da Receita não pôde ser conferida (%1)")
                                 .arg(QString::fromUtf8(e.what())));
            }
            // The item's Id lies outside the signed element, so a valid signature alone does not
            // show that the event belongs to this item. With Id A1 and a signed idEv of A2, the
            // item is refused; the comparison is made when both are present.
            const QString idEv = texto(reinf, "idEv");
            if (!id.isEmpty() && !idEv.isEmpty() && idEv != id)
                return falha(
                    QStringLiteral("o evento de retorno assinado responde ao evento %1").arg(idEv));
        }
    }
    return {};
}

void exigirRetornoAssinado(const QString &resposta) {
    const QString motivo = motivoRetornoNaoConfiavel(resposta.toUtf8(), autoridadeServicoReinf());
    if (!motivo.isEmpty())
        throw EDFeException(motivo);
}

} // namespace reinf
