/*
 * Validates a document against an XSD with libxml2 and recognises which event a document carries.
 * Validation takes the compiled schema from a process-wide cache, parses the document and runs the
 * validator; one callback gathers the messages of both schema parsing and validation. Recognition
 * needs no schema, only element names and the root's namespace.
 */
#include "reinf/seguranca/Validacao.h"

#include "reinf/eventos/Excecoes.h"
#include "reinf/seguranca/Cripto.h"
#include "reinf/seguranca/XmlDoc.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <libxml/xmlschemas.h>
#include <memory>
#include <mutex>

namespace reinf {

namespace {

struct Mensagens {
    QStringList linhas;
};

void coletar(void *dados, const xmlError *erro) {
    auto *m = static_cast<Mensagens *>(dados);
    // Past 50 messages the rest are dropped, which bounds the text returned while libxml2 goes on
    // validating.
    if (!erro || !erro->message || m->linhas.size() >= 50)
        return;
    QString l = QString::fromUtf8(erro->message).trimmed();
    // A line of 0 means libxml2 knows no position, so the prefix is left out.
    if (erro->line > 0)
        l = QStringLiteral("linha %1: %2").arg(erro->line).arg(l);
    m->linhas.append(l);
}

struct Schema {
    xmlSchemaPtr schema = nullptr;
    QDateTime modificado;
    ~Schema() { xmlSchemaFree(schema); }
};

// Guards GSchemas and stays held through the parse, so threads asking for one file at once do not
// parse it twice.
std::mutex GMutex;
QHash<QString, std::shared_ptr<Schema>> GSchemas;

std::shared_ptr<Schema> carregarSchema(const QString &arquivo) {
    const QFileInfo info(arquivo);
    if (!info.exists())
        throw EComponenteReinfException(
            QStringLiteral("Arquivo de schema não encontrado: %1").arg(arquivo));
    std::lock_guard trava(GMutex);
    const QString chave = info.absoluteFilePath();
    auto it = GSchemas.constFind(chave);
    // A changed modification time forces a new parse. Replacing the entry leaves the old schema
    // alive for a caller still validating with it, through that caller's own shared_ptr.
    if (it != GSchemas.constEnd() && (*it)->modificado == info.lastModified())
        return *it;
    Mensagens m;
    const QByteArray nome = QFile::encodeName(chave);
    xmlSchemaParserCtxtPtr p = xmlSchemaNewParserCtxt(nome.constData());
    xmlSchemaSetParserStructuredErrors(p, reinterpret_cast<xmlStructuredErrorFunc>(coletar), &m);
    auto s = std::make_shared<Schema>();
    s->schema = xmlSchemaParse(p);
    s->modificado = info.lastModified();
    xmlSchemaFreeParserCtxt(p);
    // Thrown before the insert, so a failed parse is not cached and the next call reads the file
    // again.
    if (!s->schema)
        throw EComponenteReinfException(QStringLiteral("Schema inválido: %1\n%2")
                                            .arg(arquivo, m.linhas.join(QLatin1Char('\n'))));
    GSchemas.insert(chave, s);
    return s;
}

} // namespace

TResultadoValidacao validarXml(const QByteArray &xml, const QString &arquivoSchema) {
    inicializarCripto();
    const auto schema = carregarSchema(arquivoSchema);
    TXmlDoc doc = TXmlDoc::ler(xml);
    Mensagens m;
    xmlSchemaValidCtxtPtr v = xmlSchemaNewValidCtxt(schema->schema);
    xmlSchemaSetValidStructuredErrors(v, reinterpret_cast<xmlStructuredErrorFunc>(coletar), &m);
    const int r = xmlSchemaValidateDoc(v, doc.get());
    xmlSchemaFreeValidCtxt(v);
    TResultadoValidacao res;
    // libxml2 gives a positive code for an invalid document and a negative one for an internal
    // error. Both count as invalid, and the fixed text below serves when no message was collected.
    res.valido = r == 0;
    if (!res.valido)
        res.mensagem = m.linhas.isEmpty() ? QStringLiteral("Documento não confere com o schema.")
                                          : m.linhas.join(QLatin1Char('\n'));
    return res;
}

std::optional<TEventoIdentificado> identificarEvento(const QByteArray &xml) {
    TXmlDoc doc = TXmlDoc::ler(xml);
    xmlNodePtr raiz = xmlDocGetRootElement(doc.get());
    for (xmlNodePtr n = raiz->children; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE)
            continue;
        const QString nome = QString::fromUtf8(reinterpret_cast<const char *>(n->name));
        std::optional<TTipoEvento> tipo;
        for (int i = 0; i < QuantidadeTiposEvento && !tipo; ++i)
            if (nome == QLatin1String(dadosTipoEvento(static_cast<TTipoEvento>(i)).elemento))
                tipo = static_cast<TTipoEvento>(i);
        if (!tipo)
            continue;
        QString versao;
        if (raiz->ns && raiz->ns->href) {
            // A namespace ending in /v2_01_02 gives 2_01_02. Another ending leaves the version
            // empty, yet the event is still identified.
            static const QRegularExpression re(QStringLiteral("/v(\\d_\\d\\d_\\d\\d)$"));
            const auto m =
                re.match(QString::fromUtf8(reinterpret_cast<const char *>(raiz->ns->href)));
            if (m.hasMatch())
                versao = m.captured(1);
        }
        return TEventoIdentificado{*tipo, versao};
    }
    return std::nullopt;
}

} // namespace reinf
