/*
 * Checks an answer of the simulator in two passes: the whole body against the batch schema, when
 * its root namespace is the batch's, and then each return event found inside it against the schema
 * its own namespace names. The first failure ends the work and its text becomes the result.
 */
#include "apps/receita-sim/ValidacaoRetorno.h"

#include "apps/receita-sim/XmlSimulador.h"
#include "reinf/seguranca/Validacao.h"

#include <QDir>
#include <QFileInfo>

namespace receita_sim {

namespace {

const QString &base() {
    static const QString b = QString::fromLatin1(reinf::NamespaceBaseReinf);
    return b;
}

// Gathers the outermost `Reinf` elements below `n`, in document order and whatever their
// namespace. The pointers belong to the document, which must outlive the list.
void reinfsDeRetorno(xmlNode *n, QList<xmlNode *> &saida) {
    for (xmlNode *f = n ? n->children : nullptr; f; f = f->next) {
        if (f->type != XML_ELEMENT_NODE)
            continue;
        if (nomeLocal(f, "Reinf"))
            saida.append(f);
        else
            reinfsDeRetorno(f, saida);
    }
}

// The schema file of a namespace of the service: stem and version, "evtTotal-v2_01_02.xsd".
QString arquivoDoNamespace(const QString &ns) {
    if (!ns.startsWith(base()))
        return {};
    const QString resto = ns.mid(base().size()); // evtTotal/v2_01_02
    const qsizetype barra = resto.indexOf(u'/');
    // Refuses both a missing slash (-1) and an empty stem (0).
    if (barra <= 0)
        return {};
    return resto.left(barra) + u'-' + resto.mid(barra + 1) + QStringLiteral(".xsd");
}

QString validar(const QByteArray &xml, const QString &arquivo) {
    try {
        const reinf::TResultadoValidacao v = reinf::validarXml(xml, arquivo);
        return v.valido ? QString() : v.mensagem;
    } catch (const std::exception &e) {
        // An exception becomes a reason like the others, so the caller has one kind of failure to
        // handle.
        return QString::fromUtf8(e.what());
    }
}

} // namespace

QString validarRespostaPublicada(const QByteArray &corpo, const QString &pastaSchemas) {
    const QDir pasta(pastaSchemas);
    const QString lote =
        pasta.filePath(QStringLiteral("retornoLoteEventosAssincrono-v1_00_00.xsd"));
    // An empty folder name would make `QDir` look in the working directory, hence its own test.
    if (pastaSchemas.isEmpty() || !QFileInfo::exists(lote))
        return {};
    const Doc doc = lerXml(corpo);
    if (!doc)
        return QStringLiteral("a resposta não é um XML bem formado");
    xmlNode *raiz = xmlDocGetRootElement(doc.get());
    if (nsDe(raiz) == base() + QStringLiteral("retornoLoteEventosAssincrono/v1_00_00"))
        if (const QString e = validar(corpo, lote); !e.isEmpty())
            return QStringLiteral("retornoLoteEventosAssincrono: ") + e;
    QList<xmlNode *> eventos;
    reinfsDeRetorno(raiz, eventos);
    for (xmlNode *r : eventos) {
        const QString arquivo = arquivoDoNamespace(nsDe(r));
        if (arquivo.isEmpty() || !arquivo.endsWith(u"-v2_01_02.xsd"))
            continue; // a 1.x return event: its layouts are not among the schemas
        const QString caminho = pasta.filePath(arquivo);
        if (!QFileInfo::exists(caminho))
            return QStringLiteral("sem schema para o evento de retorno %1").arg(nsDe(r));
        // The validator takes bytes, not a node, so the event is written out as a document of its
        // own.
        if (const QString e = validar(serializar(doc.get(), r), caminho); !e.isEmpty())
            return arquivo + QStringLiteral(": ") + e;
    }
    return {};
}

} // namespace receita_sim
