/*
 * Simulates in memory the Reinf reception and consultation endpoints, in the 1.x SOAP form and the
 * 2.x asynchronous form, behind a local HTTPS server. A request goes from the httplib handler to
 * atender, which rereads the control file, may answer with a simulated failure, and otherwise
 * takes one lock and picks a receiving or consulting routine. Receiving cuts the lot into events,
 * and avaliar checks schema, signature, certificate and period rules before a result is kept.
 * Consulting builds its answer from kept results, so a lot must be received before its protocol
 * can be found. Taxpayer status, receipts, lots and the counter live in Estado and vanish with the
 * simulator object.
 */
#include "apps/receita-sim/SimuladorReceita.h"

#include "reinf/eventos/Tipos.h"
#include "reinf/seguranca/Cripto.h"
#include "reinf/troca/RetornoXml.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <httplib.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlschemas.h>
#include <xmlsec/crypto.h>
#include <xmlsec/xmldsig.h>
#include <xmlsec/xmlsec.h>
#include <xmlsec/xmltree.h>

#include <chrono>
#include <mutex>
#include <thread>

using reinf::TDocumentoRetorno;
using reinf::TNoRetorno;
using reinf::TTipoEvento;
using reinf::TValor;

namespace receita_sim {

namespace {

const QString Base = QString::fromLatin1(reinf::NamespaceBaseReinf);

// Occurrence codes. MS0015, MS0030 and MS1089 are the service's own; the
// others are this simulator's, in the same form.
struct Ocorrencia {
    // The texts are kept unescaped, since tag escapes them when an answer is built. An empty local
    // leaves the location element out of the answer.
    QString codigo;
    QString descricao;
    QString local;
    // Written as it is into the answer. Acceptance does not look at it: one entry in the list
    // refuses the event whatever its tipo.
    int tipo = 1;
};

// The ampersand has to be replaced first. Done last, it would also escape the ampersands of the
// other entities, and a less-than sign would come out as &amp;lt; instead of &lt;.
QString esc(QString v) {
    return v.replace(u'&', QStringLiteral("&amp;"))
        .replace(u'<', QStringLiteral("&lt;"))
        .replace(u'>', QStringLiteral("&gt;"))
        .replace(u'"', QStringLiteral("&quot;"));
}

// An empty value drops the whole element instead of writing an empty one, which is how optional
// fields disappear from the answers. The value is escaped here, so callers pass raw text and must
// not escape it beforehand.
QString tag(const QString &nome, const QString &valor) {
    return valor.isEmpty() ? QString() : QStringLiteral("<%1>%2</%1>").arg(nome, esc(valor));
}

QString agora() {
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
}

// Frees the whole tree when a Doc goes out of scope. The xmlNode pointers from filho and
// primeiroElemento are borrowed from that tree and must not outlive it.
struct LiberaDoc {
    void operator()(xmlDoc *d) const { xmlFreeDoc(d); }
};
using Doc = std::unique_ptr<xmlDoc, LiberaDoc>;

// Gives an empty Doc both for malformed XML and for text holding a DTD or entity declaration, so
// callers need a single null check. The search is over raw bytes, so the marker also refuses the
// document when it sits inside a comment or CDATA.
Doc lerXml(const QByteArray &xml) {
    if (xml.contains("<!DOCTYPE") || xml.contains("<!ENTITY"))
        return {};
    // NONET keeps libxml2 from fetching anything over the network. The other two flags silence
    // stderr, as the failure is reported through the null result.
    return Doc(xmlReadMemory(xml.constData(), static_cast<int>(xml.size()), "entrada.xml", nullptr,
                             XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
}

// Compares the local name alone, so a SOAP Body matches whatever prefix the client chose. Where
// the namespace matters, the caller checks it with nsDe.
bool nomeLocal(const xmlNode *n, const char *nome) {
    return n && n->type == XML_ELEMENT_NODE &&
           xmlStrcmp(n->name, reinterpret_cast<const xmlChar *>(nome)) == 0;
}

// Accepts a null parent and then returns null, so calls can be nested: a missing link anywhere in
// the path ends as one null at the end.
xmlNode *filho(xmlNode *n, const char *nome) {
    for (xmlNode *f = n ? n->children : nullptr; f; f = f->next)
        if (nomeLocal(f, nome))
            return f;
    return nullptr;
}

// Skips the whitespace text and comments that may stand before the first child element.
xmlNode *primeiroElemento(xmlNode *n) {
    for (xmlNode *f = n ? n->children : nullptr; f; f = f->next)
        if (f->type == XML_ELEMENT_NODE)
            return f;
    return nullptr;
}

QString nsDe(const xmlNode *n) {
    return n && n->ns && n->ns->href
               ? QString::fromUtf8(reinterpret_cast<const char *>(n->ns->href))
               : QString();
}

// A missing attribute and an empty one both come back as an empty string.
QString atributo(xmlNode *n, const char *nome) {
    xmlChar *v = xmlGetProp(n, reinterpret_cast<const xmlChar *>(nome));
    const QString s = v ? QString::fromUtf8(reinterpret_cast<const char *>(v)) : QString();
    // xmlGetProp returns a copy that the caller owns, so it is released once the QString has been
    // made.
    xmlFree(v);
    return s;
}

// Cuts one event out of its lot as a document of its own. Only namespace declarations made inside
// the event are written, so an event must declare its namespace itself and not lean on the lot. A
// null node gives empty bytes, which avaliar then refuses with MS0001.
QByteArray serializar(xmlDoc *doc, xmlNode *n) {
    xmlBuffer *b = xmlBufferCreate();
    // Level 0 and format 0 add no indentation. Extra whitespace would change the signed content
    // and break the signature digest.
    xmlNodeDump(b, doc, n, 0, 0);
    QByteArray r(reinterpret_cast<const char *>(xmlBufferContent(b)), xmlBufferLength(b));
    xmlBufferFree(b);
    return r;
}

bool serie4000(TTipoEvento t) {
    using enum TTipoEvento;
    return t == teR4010 || t == teR4020 || t == teR4040 || t == teR4080 || t == teR4099;
}

// Reduces a full 14-character registration to its first 8, so that all branches share one taxpayer
// entry: 12345678000195 becomes 12345678. Anything shorter is returned unchanged.
QString raiz(const QString &nrInsc) {
    return nrInsc.size() >= 14 ? nrInsc.left(8) : nrInsc;
}

// ------------------------------------------------------------ control

struct Controle {
    // Milliseconds a lot appears to be still in processing, counted from its reception. Zero makes
    // it ready at once.
    int atrasoProcessamentoMs = 0;
    // Empty means no simulated failure. atender acts on tempo, http500, malformado and vazio,
    // while ms0008 is left to the consultation routines.
    QString falha;
    // Which requests the failure hits: recepcao, consulta, or todas for both.
    QString falhaEm = QStringLiteral("todas");
    int tempoMs = 8000;
    // Event kind to refuse with MS9999, with or without the hyphen and in either case.
    QString recusar;

    // Reads key=value lines over the defaults above. An absent or unreadable file is not an error
    // and leaves the defaults in force, as does leaving a key out; unknown keys are ignored.
    static Controle ler(const QString &arquivo) {
        Controle c;
        QFile f(arquivo);
        if (arquivo.isEmpty() || !f.open(QIODevice::ReadOnly))
            return c;
        for (const QString &l : QString::fromUtf8(f.readAll()).split(u'\n')) {
            const qsizetype i = l.indexOf(u'=');
            // Skips lines with no equals sign, with nothing before it, or starting with a hash.
            if (i <= 0 || l.trimmed().startsWith(u'#'))
                continue;
            // The split is at the first equals sign, so further ones stay in the value. Trimming
            // also removes the carriage return of files with Windows line ends.
            const QString k = l.left(i).trimmed(), v = l.mid(i + 1).trimmed();
            if (k == u"atraso_processamento_ms")
                c.atrasoProcessamentoMs = v.toInt();
            else if (k == u"falha")
                c.falha = v;
            else if (k == u"falha_em")
                c.falhaEm = v;
            else if (k == u"tempo_ms")
                c.tempoMs = v.toInt();
            else if (k == u"recusar")
                c.recusar = v;
        }
        return c;
    }
    bool falhaEm_(const char *onde) const {
        return !falha.isEmpty() && (falhaEm == u"todas" || falhaEm == QLatin1String(onde));
    }
};

// ------------------------------------------------------------ events

struct Resultado {
    QString id;
    // Stays empty when element name and namespace do not point to the same known event, and the
    // event is then refused with MS0030.
    std::optional<TTipoEvento> tipo;
    QString versao; // "2_01_02"
    QString perApur;
    QString nrInsc;
    QList<Ocorrencia> ocorrencias;
    // Filled at the end of aplicarRegras, so a refused event has none and its answer carries no
    // receipt element.
    QString recibo;
    QString hash;
    QString fechRet;
    // R-2010 totals
    QString cnpjPrestador;
    TValor base, retPrinc;
    // Acceptance is not stored but follows from the list being empty. Appending an occurrence is
    // therefore all it takes to refuse an event.
    bool aceito() const { return ocorrencias.isEmpty(); }
    // Drops the first two characters of the kind's text, so R-2010 would give 2010. An
    // unrecognised event gives an empty string.
    QString tpEv() const { return tipo ? reinf::TipoEventoToStr(*tipo).mid(2) : QString(); }
};

struct Lote {
    QString contribuinte;
    // Filled for the closings kept by receberSoap, where it picks the namespace version of the
    // later consultation answer. Lots received through the 2.x path leave it empty.
    QString versao;
    bool assincrono = true;
    // Taken from the steady clock so that changes of the system time do not disturb the simulated
    // processing delay. dhRecepcao holds the wall-clock text shown to the client.
    std::chrono::steady_clock::time_point recebido;
    QString dhRecepcao;
    // Computed in full at reception. The processing delay merely holds back the showing of them.
    QList<Resultado> resultados;
};

struct Recibo {
    QString contribuinte;
    TTipoEvento tipo;
    QString perApur;
    // Set by an accepted R-9000. The entry stays in the table, and a second exclusion of the same
    // receipt is refused.
    bool excluido = false;
};

struct Contribuinte {
    // Set by the first accepted R-1000. Until then events of other kinds are refused with MS0021.
    bool r1000 = false;
    QSet<QString> fechados;                   // "2000|2024-02", "4000|2024-02"
    QHash<QString, QSet<QString>> recusados;  // period key → kinds still refused
    // Source of the per-provider totals in the answer to an R-2099 closing.
    QHash<QString, QList<Resultado>> aceitos; // period key → accepted periodic events
};

} // namespace

struct TSimuladorReceita::Estado {
    TConfiguracaoSimulador conf;
    // Taken by atender around the routing. The methods below do not lock anything themselves and
    // rely on being called with it held.
    std::mutex trava;
    QHash<QString, Contribuinte> contribuintes;
    QHash<QString, Recibo> recibos;
    QHash<QString, Lote> lotes;
    // Shared by protocols, receipts and return ids, so each of those series has gaps. It restarts
    // with the simulator.
    qint64 contador = 0;
    // Cache by file path. A null value records that the schema is absent or could not be parsed.
    QHash<QString, xmlSchemaPtr> schemas;
    // Owned here. Null means that no trusted authority was loaded, and verificarAssinatura then
    // refuses all signatures.
    xmlSecKeysMngrPtr chaves = nullptr;

    ~Estado() {
        for (xmlSchemaPtr s : std::as_const(schemas))
            if (s)
                xmlSchemaFree(s);
        if (chaves)
            xmlSecKeysMngrDestroy(chaves);
    }

    // Joins a fixed prefix, the current year and month, and the counter padded to 19 digits. The
    // counter makes the protocol unique within one simulator.
    QString novoProtocolo() {
        return QStringLiteral("1.2.%1.%2")
            .arg(QDate::currentDate().toString(QStringLiteral("yyyyMM")))
            .arg(++contador, 19, 10, QLatin1Char('0'));
    }
    // Builds five groups from one counter step: counter, a derived pair, year, month with day, and
    // a second derived number. With the counter at 15 on 5 March it gives 00015, then 02 from 15 /
    // 7, the year, 0305, and 18785 from 118785 modulo 100000.
    QString novoRecibo() {
        const qint64 n = ++contador;
        return QStringLiteral("%1-%2-%3-%4-%5")
            .arg(n % 100000, 5, 10, QLatin1Char('0'))
            .arg((n / 7) % 100, 2, 10, QLatin1Char('0'))
            .arg(QDate::currentDate().year())
            .arg(QDate::currentDate().month() * 100 + QDate::currentDate().day(), 4, 10,
                 QLatin1Char('0'))
            .arg((n * 7919) % 100000, 5, 10, QLatin1Char('0'));
    }
    // Gives 36 characters: ID1, the registration padded with zeros to 14, a 14-digit timestamp and
    // 5 counter digits. A taxpayer 12345678 appears as 12345678000000. The counter tells apart ids
    // made within the same second.
    QString novoIdRetorno(const QString &contribuinte) {
        return QStringLiteral("ID1%1%2%3")
            .arg(contribuinte.leftJustified(14, u'0').left(14))
            .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss")))
            .arg(++contador % 100000, 5, 10, QLatin1Char('0'));
    }

    // ---------------------------------------------------------- checks

    // The schema of an event namespace; nullptr when there is none.
    xmlSchemaPtr schema(const QString &stem, const QString &versao) {
        // The file name is stem, -v and version, so a version 2_01_02 ends in -v2_01_02.xsd.
        const QString arquivo =
            QDir(conf.PastaSchemas).filePath(stem + QStringLiteral("-v") + versao + ".xsd");
        // contains is needed because a cached null is a valid answer. It also means that a schema
        // file added or corrected later is not picked up until the simulator is created again.
        if (schemas.contains(arquivo))
            return schemas.value(arquivo);
        xmlSchemaPtr s = nullptr;
        if (QFile::exists(arquivo)) {
            const QByteArray caminho = QFile::encodeName(arquivo);
            xmlSchemaParserCtxtPtr p = xmlSchemaNewParserCtxt(caminho.constData());
            // The empty handler swallows schema parser errors. A schema that does not parse ends
            // up as null, the same as a missing file.
            xmlSchemaSetParserStructuredErrors(
                p, [](void *, xmlErrorPtr) {}, nullptr);
            s = xmlSchemaParse(p);
            xmlSchemaFreeParserCtxt(p);
        }
        schemas.insert(arquivo, s);
        return s;
    }

    // Returns an empty string for a valid document and the first validation message otherwise. The
    // schema must not be null, which avaliar makes sure of before calling.
    QString validar(xmlSchemaPtr s, xmlDoc *doc) {
        xmlSchemaValidCtxtPtr v = xmlSchemaNewValidCtxt(s);
        QString primeiro;
        xmlSchemaSetValidStructuredErrors(
            v,
            [](void *dado, xmlErrorPtr e) {
                auto *m = static_cast<QString *>(dado);
                // Keeps the first message and drops the rest, as later ones are often consequences
                // of the first.
                if (m->isEmpty() && e && e->message)
                    *m = QString::fromUtf8(e->message).trimmed();
            },
            &primeiro);
        const int rc = xmlSchemaValidateDoc(v, doc);
        xmlSchemaFreeValidCtxt(v);
        // Zero alone means valid. Positive codes are validation errors and negative ones internal
        // failures, and both refuse the document, with a generic text when no message was
        // captured.
        if (rc == 0)
            return {};
        return primeiro.isEmpty() ? QStringLiteral("documento inválido") : primeiro;
    }

    // xmlsec's own verification, trusting the test authority.
    QString verificarAssinatura(xmlDoc *doc, const QString &idEvento) {
        // An empty return means the signature was verified, so a missing authority has to give a
        // text here. Otherwise unsigned and wrongly signed events would be accepted.
        if (!chaves)
            return QStringLiteral("autoridade de confiança não configurada");
        xmlNode *r = xmlDocGetRootElement(doc);
        static const xmlChar *ids[] = {BAD_CAST "id", nullptr};
        // Without a DTD libxml2 does not know that id is an identifier. Registering it is what
        // lets xmlsec resolve a reference of the form #id during verification.
        xmlSecAddIDs(doc, r, ids);
        xmlNode *assinatura = xmlSecFindNode(r, xmlSecNodeSignature, xmlSecDSigNs);
        if (!assinatura)
            return QStringLiteral("evento sem assinatura");
        xmlNode *si = xmlSecFindNode(assinatura, xmlSecNodeSignedInfo, xmlSecDSigNs);
        int referencias = 0;
        QString uri;
        for (xmlNode *f = si ? si->children : nullptr; f; f = f->next)
            if (nomeLocal(f, "Reference")) {
                ++referencias;
                uri = atributo(f, "URI");
            }
        // A mathematically valid signature may cover some other element. Demanding exactly one
        // reference, pointing at this event's id, ties the signature to the content that is
        // processed. An empty URI, meaning the whole document, is refused too.
        if (referencias != 1 || uri != u'#' + idEvento)
            return QStringLiteral("a assinatura não se refere ao evento %1").arg(idEvento);
        xmlSecDSigCtxPtr ctx = xmlSecDSigCtxCreate(chaves);
        const int rc = ctx ? xmlSecDSigCtxVerify(ctx, assinatura) : -1;
        // Both tests are needed: a zero return says that verification ran to its end, and the
        // status says whether the signature matched.
        const bool ok = rc == 0 && ctx->status == xmlSecDSigStatusSucceeded;
        if (ctx)
            xmlSecDSigCtxDestroy(ctx);
        return ok ? QString() : QStringLiteral("assinatura inválida");
    }

    // ---------------------------------------------------------- one event

    Resultado avaliar(const QByteArray &xml, const QString &cnpjCertificado,
                      const Controle &controle) {
        // Runs the checks from the outside in and returns at the first failure, so an event
        // refused before aplicarRegras carries one occurrence and changes no taxpayer state. The
        // order matters because later steps rely on earlier ones: the rules dereference the kind,
        // and a missing schema would have stopped an event without one.
        Resultado r;
        Doc doc = lerXml(xml);
        xmlNode *reinfNo = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
        xmlNode *evt = primeiroElemento(reinfNo);
        if (!evt) {
            r.ocorrencias.append({QStringLiteral("MS0001"),
                                  QStringLiteral("O evento não é um documento XML válido."),
                                  {}});
            return r;
        }
        // Read before the checks so that a refused event can still be named in the answer. When it
        // is empty the callers fall back to the id on the lot's evento element.
        r.id = atributo(evt, "id");
        // Covers the event as cut out by serializar, not the raw bytes of the request body.
        r.hash = QString::fromLatin1(
            QCryptographicHash::hash(xml, QCryptographicHash::Sha256).toBase64());
        const QString ns = nsDe(reinfNo);
        // Splits a namespace into what precedes the last slash and the version after the v. One
        // ending in /v2_01_02 gives 2_01_02 as the second capture. No match leaves both captures
        // empty.
        static const QRegularExpression forma(QStringLiteral("^(.*)/v(\\d_\\d\\d_\\d\\d)$"));
        const auto m = forma.match(ns);
        const QString nomeEvt = QString::fromUtf8(reinterpret_cast<const char *>(evt->name));
        // Element name and namespace must belong to the same kind, so a known element under
        // another event's namespace stays unrecognised. Kinds with an empty namespace stem cannot
        // be received.
        for (int i = 0; i < reinf::QuantidadeTiposEvento; ++i) {
            const auto t = static_cast<TTipoEvento>(i);
            const auto &d = reinf::dadosTipoEvento(t);
            if (nomeEvt == QLatin1String(d.elemento) && *d.namespaceStem && m.hasMatch() &&
                m.captured(1) == Base + QLatin1String(d.namespaceStem))
                r.tipo = t;
        }
        // A second reading, through the library's own return reader, for fetching fields by name.
        // It happens before validation, so these fields may be empty in a refused event.
        TDocumentoRetorno leitura;
        leitura.carregar(QString::fromUtf8(xml));
        const TNoRetorno e = leitura.raiz();
        r.perApur = e.elemento("ideEvento").texto("perApur");
        r.nrInsc = e.elemento("ideContri").texto("nrInsc");
        r.versao = m.captured(2);
        xmlSchemaPtr s = nullptr;
        if (r.tipo)
            s = schema(reinf::SchemaReinfToStr(reinf::dadosTipoEvento(*r.tipo).schema), r.versao);
        // Reached both by an unrecognised namespace and by a known kind whose schema file is
        // absent for that version. The client gets the same MS0030 in either case.
        if (!s) {
            r.ocorrencias.append(
                {QStringLiteral("MS0030"),
                 QStringLiteral("O evento está em desconformidade com o esquema XSD. O namespace "
                                "%1 informado no documento XML não é um namespace reconhecido.")
                     .arg(ns),
                 QStringLiteral("/Reinf")});
            return r;
        }
        if (const QString erro = validar(s, doc.get()); !erro.isEmpty()) {
            r.ocorrencias.append({QStringLiteral("MS0031"),
                                  QStringLiteral("O evento está em desconformidade com o esquema "
                                                 "XSD: %1")
                                      .arg(erro),
                                  QStringLiteral("/Reinf/") + nomeEvt});
            return r;
        }
        if (const QString erro = verificarAssinatura(doc.get(), r.id); !erro.isEmpty()) {
            r.ocorrencias.append(
                {QStringLiteral("MS0016"),
                 QStringLiteral("Assinatura digital do evento inválida: %1.").arg(erro),
                 QStringLiteral("/Reinf/Signature")});
            return r;
        }
        const QString contribuinte = raiz(r.nrInsc);
        // Compares the first 8 characters, so a certificate of one branch may send for another:
        // 12345678000195 and 12345678000276 both reduce to 12345678. A certificate without a CNPJ
        // arrives as an empty string and is refused.
        if (cnpjCertificado.isEmpty() || cnpjCertificado.left(8) != contribuinte.left(8)) {
            r.ocorrencias.append(
                {QStringLiteral("MS0015"),
                 QStringLiteral("O certificado digital utilizado não pertence ao contribuinte "
                                "nem a quem tenha procuração para representá-lo."),
                 QStringLiteral("/Reinf/") + nomeEvt + QStringLiteral("/ideContri/nrInsc")});
            return r;
        }
        const QString codigoTipo = reinf::TipoEventoToStr(*r.tipo);
        // Hyphens are removed on copies of both sides, so R-2010, R2010 and r2010 in the control
        // file refuse the same kind.
        if (!controle.recusar.isEmpty() &&
            QString(controle.recusar)
                    .remove(u'-')
                    .compare(QString(codigoTipo).remove(u'-'), Qt::CaseInsensitive) == 0) {
            r.ocorrencias.append(
                {QStringLiteral("MS9999"),
                 QStringLiteral("Evento %1 recusado pelo controle do simulador.").arg(codigoTipo),
                 QStringLiteral("/Reinf/") + nomeEvt});
            return r;
        }
        aplicarRegras(r, e, contribuinte);
        return r;
    }

    // Applies the period rules and, when none objects, records the event and gives it a receipt.
    // The conditions form one chain, so at most one rule refuses an event. Lots are evaluated in
    // document order, which lets an R-1000 open the way for the events after it in the same lot.
    void aplicarRegras(Resultado &r, const TNoRetorno &e, const QString &contribuinte) {
        using enum TTipoEvento;
        // Creates the taxpayer's entry on first use, with r1000 false.
        Contribuinte &c = contribuintes[contribuinte];
        const TTipoEvento t = *r.tipo;
        // The two series open and close apart. An R-2010 for 2024-02 uses 2000|2024-02 and an
        // R-4010 uses 4000|2024-02, so closing one leaves the other open.
        const QString chave =
            (serie4000(t) ? QStringLiteral("4000|") : QStringLiteral("2000|")) + r.perApur;
        auto recusar = [&](const char *codigo, const QString &texto) {
            r.ocorrencias.append({QString::fromLatin1(codigo), texto, {}});
        };
        if (t != teR1000 && !c.r1000) {
            recusar("MS0021", QStringLiteral("O contribuinte não está cadastrado: envie antes o "
                                             "evento R-1000."));
        } else if (t == teR9000) {
            // An unknown receipt, one of another taxpayer and one already excluded get the same
            // MS0062, without telling the client which it was.
            const QString recibo = e.texto("nrRecEvt");
            auto it = recibos.find(recibo);
            if (it == recibos.end() || it->contribuinte != contribuinte || it->excluido)
                recusar("MS0062", QStringLiteral("O recibo %1 não corresponde a um evento ativo do "
                                                 "contribuinte.")
                                      .arg(recibo));
            else
                it->excluido = true;
        } else if (t == teR2098) {
            // remove both reopens the period and reports whether it was closed, so the test and
            // the change are one step.
            if (!c.fechados.remove(QStringLiteral("2000|") + r.perApur))
                recusar("MS0072", QStringLiteral("O período %1 não está fechado.").arg(r.perApur));
        } else if (t == teR2099 || t == teR4099) {
            r.fechRet = e.texto("fechRet");
            // R-4099 serves both ways: a fechRet of 1 reopens the 4000 series and other values
            // close it. R-2099 only closes, as its reopening is R-2098.
            const bool reabertura = t == teR4099 && r.fechRet == u"1";
            if (reabertura) {
                if (!c.fechados.remove(chave))
                    recusar("MS0072",
                            QStringLiteral("O período %1 não está fechado.").arg(r.perApur));
            } else if (c.fechados.contains(chave)) {
                recusar("MS0070", QStringLiteral("O período %1 já está fechado.").arg(r.perApur));
            } else if (!c.recusados.value(chave).isEmpty()) {
                // The set has no fixed order, so the kinds are sorted to give the same message
                // each time.
                QStringList tipos = c.recusados.value(chave).values();
                tipos.sort();
                recusar("MS0071", QStringLiteral("O período %1 tem eventos recusados (%2): "
                                                 "corrija-os antes do fechamento.")
                                      .arg(r.perApur, tipos.join(QStringLiteral(", "))));
            } else {
                c.fechados.insert(chave);
            }
        } else if (t != teR1000 && t != teR1070 && t != teR1050 && c.fechados.contains(chave)) {
            // Table events R-1000, R-1050 and R-1070 are exempt from this, since they do not
            // belong to a closed period.
            recusar("MS0073",
                    QStringLiteral("O período %1 está fechado: reabra-o antes de enviar eventos.")
                        .arg(r.perApur));
        }
        // Has to come before the copy into aceitos below, because the closing totals are summed
        // from those copies.
        if (t == teR2010) {
            r.cnpjPrestador = e.texto("cnpjPrestador");
            r.base = e.decimal("vlrTotalBaseRet");
            r.retPrinc = e.decimal("vlrTotalRetPrinc");
        }
        const QString tipoTxt = reinf::TipoEventoToStr(t);
        if (!r.aceito()) {
            // Remembers the kind so that closing the period fails with MS0071 until an event of
            // that kind is accepted. Closings are left out, otherwise one refused closing would
            // block the next.
            if (!r.perApur.isEmpty() && t != teR2099 && t != teR4099)
                c.recusados[chave].insert(tipoTxt);
            return;
        }
        if (t == teR1000)
            c.r1000 = true;
        if (!r.perApur.isEmpty()) {
            // One accepted event clears the mark of its kind for the period, however many of that
            // kind were refused before.
            c.recusados[chave].remove(tipoTxt);
            // The stored copy is made before the receipt is assigned and so does not hold it. The
            // totals, which are what is read from it, are already there.
            c.aceitos[chave].append(r);
        }
        r.recibo = novoRecibo();
        // Indexed by receipt number so that a later R-9000 can find the event and check whose it
        // is.
        recibos.insert(r.recibo, {contribuinte, t, r.perApur});
    }

    // ---------------------------------------------------------- answers

    static QString ideStatus(const Resultado &r, bool processando = false, bool ms0008 = false) {
        // Chooses the return code by precedence: ms0008 first, then processing, then the event's
        // own outcome. An accepted event still in processing thus answers 2 and EM PROCESSAMENTO.
        QString oc;
        QList<Ocorrencia> lista = r.ocorrencias;
        // Replaces the event's own occurrences instead of adding to them, and leaves the stored
        // result untouched.
        if (ms0008)
            lista = {{QStringLiteral("MS0008"),
                      QStringLiteral("Não há informações a retornar para a consulta."),
                      {},
                      2}};
        for (const Ocorrencia &o : lista)
            oc += QStringLiteral("<regOcorrs><tpOcorr>%1</tpOcorr>%2%3%4</regOcorrs>")
                      .arg(o.tipo)
                      .arg(tag(QStringLiteral("localErroAviso"), o.local),
                           tag(QStringLiteral("codResp"), o.codigo),
                           tag(QStringLiteral("dscResp"), o.descricao));
        const QString cd = ms0008        ? QStringLiteral("1")
                           : processando ? QStringLiteral("2")
                           : r.aceito()  ? QStringLiteral("0")
                                         : QStringLiteral("1");
        const QString desc = cd == u"0"   ? QStringLiteral("SUCESSO")
                             : cd == u"2" ? QStringLiteral("EM PROCESSAMENTO")
                                          : QStringLiteral("ERRO");
        return QStringLiteral("<ideRecRetorno><ideStatus><cdRetorno>%1</cdRetorno>"
                              "<descRetorno>%2</descRetorno>%3</ideStatus></ideRecRetorno>")
            .arg(cd, desc, oc);
    }

    // Adds up the R-2010 events by provider and skips other kinds. Two events for one CNPJ with
    // bases 100 and 50 and retentions 11 and 5 give a single RTom with a base of 150 and a
    // retention of 16.
    QString blocoRTom(const QList<Resultado> &eventos) {
        // A QMap keeps the providers sorted by CNPJ, so the same events give the same block order.
        QMap<QString, QPair<TValor, TValor>> porPrestador;
        for (const Resultado &e : eventos)
            if (e.tipo == TTipoEvento::teR2010 && !e.cnpjPrestador.isEmpty()) {
                auto &p = porPrestador[e.cnpjPrestador];
                p.first += e.base;
                p.second += e.retPrinc;
            }
        QString x;
        for (auto it = porPrestador.cbegin(); it != porPrestador.cend(); ++it)
            x += QStringLiteral("<RTom><cnpjPrestador>%1</cnpjPrestador><vlrTotalBaseRet>%2"
                                "</vlrTotalBaseRet><vlrTotalRetPrinc>%3</vlrTotalRetPrinc></RTom>")
                     .arg(it.key(), it->first.formatar(), it->second.formatar());
        return x;
    }

    // The return event of one result (2.x), inside its Reinf.
    QString eventoRetorno2x(const Resultado &r, const Lote &l, bool ms0008) {
        using enum TTipoEvento;
        // Falls back to the lot's taxpayer when the event was too broken to give its own
        // registration. The kind then picks the return element: R-2099, R-4099, the rest of the
        // 4000 series, and evtTotal for what remains, including unrecognised events.
        const QString contri = raiz(r.nrInsc).isEmpty() ? l.contribuinte : raiz(r.nrInsc);
        const QString ide = QStringLiteral("<ideEvento>%1</ideEvento><ideContri><tpInsc>1</tpInsc>"
                                           "<nrInsc>%2</nrInsc></ideContri>")
                                .arg(tag(QStringLiteral("perApur"), r.perApur), esc(contri));
        const QString idRet = novoIdRetorno(contri);
        const QString comum = QStringLiteral("<dhRecepcao>%1</dhRecepcao><dhProcess>%2</dhProcess>"
                                             "<tpEv>%3</tpEv><idEv>%4</idEv><hash>%5</hash>")
                                  .arg(l.dhRecepcao, agora(), r.tpEv(), esc(r.id), r.hash);
        const QString recibo = tag(QStringLiteral("nrRecArqBase"), r.recibo);
        if (r.tipo == teR2099) {
            // Must be built as in aplicarRegras, or the lookup finds nothing. The totals are
            // summed when the lot is consulted, so they include events accepted for the period up
            // to that moment.
            const QString chave = QStringLiteral("2000|") + r.perApur;
            return QStringLiteral("<Reinf xmlns=\"%1evtTotalContrib/v2_01_02\"><evtTotalContrib "
                                  "id=\"%2\">%3%4<infoRecEv>%5<nrProtEntr>%6</nrProtEntr>%7"
                                  "</infoRecEv><infoTotalContrib><indExistInfo>%8</indExistInfo>"
                                  "%9</infoTotalContrib></evtTotalContrib></Reinf>")
                .arg(Base, idRet, ide, ideStatus(r, false, ms0008), recibo, esc(protocoloDe(l)),
                     comum, r.aceito() ? QStringLiteral("1") : QStringLiteral("3"),
                     r.aceito() ? blocoRTom(contribuintes[l.contribuinte].aceitos[chave])
                                : QString());
        }
        if (r.tipo == teR4099)
            return QStringLiteral("<Reinf xmlns=\"%1evtRetCons/v2_01_02\"><evtRetCons id=\"%2\">"
                                  "%3%4<infoRecEv>%5<nrProtLote>%6</nrProtLote>%7%8</infoRecEv>"
                                  "<infoCR_CNR><indExistInfo>%9</indExistInfo></infoCR_CNR>"
                                  "</evtRetCons></Reinf>")
                .arg(Base, idRet, ide, ideStatus(r, false, ms0008), recibo, esc(protocoloDe(l)),
                     comum, tag(QStringLiteral("fechRet"), r.fechRet),
                     r.aceito() ? QStringLiteral("1") : QStringLiteral("3"));
        if (r.tipo && serie4000(*r.tipo))
            return QStringLiteral("<Reinf xmlns=\"%1evtRet/v2_01_02\"><evtRet id=\"%2\">%3%4"
                                  "<infoRecEv><nrProtLote>%5</nrProtLote>%6</infoRecEv>"
                                  "<infoTotal>%7<ideEstab><tpInsc>1</tpInsc><nrInsc>%8</nrInsc>"
                                  "</ideEstab></infoTotal></evtRet></Reinf>")
                .arg(Base, idRet, ide, ideStatus(r, false, ms0008), esc(protocoloDe(l)), comum,
                     recibo, esc(r.nrInsc));
        QString total = recibo;
        // An accepted R-2010 shows its own totals alone, by passing itself as a list of one.
        if (r.tipo == teR2010 && r.aceito())
            total += blocoRTom({r});
        return QStringLiteral("<Reinf xmlns=\"%1evtTotal/v2_01_02\"><evtTotal id=\"%2\">%3%4"
                              "<infoRecEv><nrProtEntr>%5</nrProtEntr>%6</infoRecEv>%7</evtTotal>"
                              "</Reinf>")
            .arg(Base, idRet, ide, ideStatus(r, false, ms0008), esc(protocoloDe(l)), comum,
                 total.isEmpty() ? QString()
                                 : QStringLiteral("<infoTotal>%1</infoTotal>").arg(total));
    }

    // Finds the key by comparing addresses, so the argument must be a reference to the element
    // inside lotes. A copy of the lot would give an empty protocol.
    QString protocoloDe(const Lote &l) const {
        for (auto it = lotes.cbegin(); it != lotes.cend(); ++it)
            if (&it.value() == &l)
                return it.key();
        return {};
    }

    // The content is inserted as it is, so its values must already be escaped by the caller.
    static QByteArray respostaAssincrona(const QString &miolo) {
        return (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Reinf xmlns=\"") + Base +
                QStringLiteral("retornoLoteEventosAssincrono/v1_00_00\">"
                               "<retornoLoteEventosAssincrono>") +
                miolo + QStringLiteral("</retornoLoteEventosAssincrono></Reinf>"))
            .toUtf8();
    }

    // The ocorrencias wrapper is left out altogether when there is nothing to list.
    static QString status(int codigo, const QString &descricao,
                          const QList<Ocorrencia> &ocorrencias = {}) {
        QString oc;
        for (const Ocorrencia &o : ocorrencias)
            oc += QStringLiteral("<ocorrencia><tipo>%1</tipo>%2%3%4</ocorrencia>")
                      .arg(o.tipo)
                      .arg(tag(QStringLiteral("localizacao"), o.local),
                           tag(QStringLiteral("codigo"), o.codigo),
                           tag(QStringLiteral("descricao"), o.descricao));
        return QStringLiteral("<status><cdResposta>%1</cdResposta><descResposta>%2</descResposta>"
                              "%3</status>")
            .arg(codigo)
            .arg(esc(descricao), oc.isEmpty()
                                     ? QString()
                                     : QStringLiteral("<ocorrencias>%1</ocorrencias>").arg(oc));
    }

    // Answers for a lot refused as a whole, with code 7. Nothing is stored and no protocol is
    // issued. The taxpayer block is left out when the caller could not determine it.
    static TRespostaSimulador recusaLote(int http, const QString &contribuinte,
                                         const Ocorrencia &o) {
        TRespostaSimulador s;
        s.Status = http;
        QString ide;
        if (!contribuinte.isEmpty())
            ide = QStringLiteral("<ideContribuinte><tpInsc>1</tpInsc><nrInsc>%1</nrInsc>"
                                 "</ideContribuinte>")
                      .arg(esc(contribuinte));
        s.Corpo = respostaAssincrona(
            ide + status(7, QStringLiteral("Lote recusado por ocorrências."), {o}));
        return s;
    }

    // ---------------------------------------------------------- 2.x

    TRespostaSimulador receberAssincrono(const QByteArray &corpo, const QString &cnpj,
                                         const Controle &controle) {
        // Checks the lot as a whole, evaluates its events at once and keeps the results under a
        // new protocol. The client is told merely that the lot is waiting, and learns the outcome
        // through consultarAssincrono.
        Doc doc = lerXml(corpo);
        xmlNode *r = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
        // The namespace must match to the version, unlike receberSoap, which accepts different
        // versions.
        if (!r || nsDe(r) != Base + QStringLiteral("envioLoteEventosAssincrono/v1_00_00"))
            return recusaLote(400, {},
                              {QStringLiteral("MS0030"),
                               QStringLiteral("O lote está em desconformidade com o esquema XSD. "
                                              "O namespace %1 informado no documento XML não é "
                                              "um namespace reconhecido.")
                                   .arg(r ? nsDe(r) : QString()),
                               QStringLiteral("/Reinf")});
        xmlNode *envio = filho(r, "envioLoteEventos");
        xmlNode *ide = filho(envio, "ideContribuinte");
        xmlNode *nr = filho(ide, "nrInsc");
        xmlChar *v = nr ? xmlNodeGetContent(nr) : nullptr;
        const QString contribuinte =
            v ? QString::fromUtf8(reinterpret_cast<const char *>(v)).trimmed() : QString();
        xmlFree(v);
        if (contribuinte.isEmpty())
            return recusaLote(400, {},
                              {QStringLiteral("MS0002"),
                               QStringLiteral("O lote não identifica o contribuinte."),
                               QStringLiteral("/Reinf/envioLoteEventos/ideContribuinte")});
        // The taxpayer is known to be non-empty here, so a request without a CNPJ in its
        // certificate cannot pass this comparison.
        if (cnpj.left(8) != raiz(contribuinte).left(8))
            return recusaLote(
                422, contribuinte,
                {QStringLiteral("MS0015"),
                 QStringLiteral("O certificado digital utilizado não pertence ao contribuinte "
                                "nem a quem tenha procuração para representá-lo."),
                 QStringLiteral("/Reinf/envioLoteEventos/ideContribuinte/nrInsc")});
        QList<QPair<QString, QByteArray>> eventos;
        // Later siblings are walked with next, so whitespace and other elements between the events
        // have to be filtered out. The attribute is spelled Id here and id in the 1.x lot.
        for (xmlNode *ev = filho(filho(envio, "eventos"), "evento"); ev; ev = ev->next)
            if (nomeLocal(ev, "evento"))
                eventos.append({atributo(ev, "Id"), serializar(doc.get(), primeiroElemento(ev))});
        // Both ends are included: 50 events pass, while 51 or none refuse the lot before a single
        // event is evaluated.
        if (eventos.isEmpty() || eventos.size() > 50)
            return recusaLote(
                400, contribuinte,
                {QStringLiteral("MS0003"),
                 QStringLiteral("O lote deve ter de 1 a 50 eventos; tem %1.").arg(eventos.size()),
                 QStringLiteral("/Reinf/envioLoteEventos/eventos")});
        Lote l;
        l.contribuinte = raiz(contribuinte);
        l.recebido = std::chrono::steady_clock::now();
        l.dhRecepcao = agora();
        for (const auto &[id, xml] : eventos) {
            Resultado res = avaliar(xml, cnpj, controle);
            if (res.id.isEmpty())
                res.id = id;
            l.resultados.append(res);
        }
        const QString protocolo = novoProtocolo();
        // Stored after all events are evaluated, so the protocol handed out below refers to a
        // complete lot.
        lotes.insert(protocolo, l);
        TRespostaSimulador s;
        s.Status = 201;
        s.Corpo = respostaAssincrona(
            QStringLiteral("<ideContribuinte><tpInsc>1</tpInsc><nrInsc>%1</nrInsc>"
                           "</ideContribuinte>")
                .arg(esc(l.contribuinte)) +
            status(1, QStringLiteral("Lote Aguardando Processamento")) +
            QStringLiteral("<dadosRecepcaoLote><dhRecepcao>%1</dhRecepcao>"
                           "<versaoAplicativoRecepcao>receita-sim 1.0</versaoAplicativoRecepcao>"
                           "<protocoloEnvio>%2</protocoloEnvio></dadosRecepcaoLote>")
                .arg(l.dhRecepcao, protocolo));
        return s;
    }

    // Rebuilds the answer from the stored results on each call, with fresh return ids and
    // processing times. Consulting does not use up the lot, so the client may ask again.
    TRespostaSimulador consultarAssincrono(const QString &protocolo, const QString &cnpj,
                                           const Controle &controle) {
        auto it = lotes.find(protocolo);
        if (it == lotes.end())
            return recusaLote(404, {},
                              {QStringLiteral("MS0004"),
                               QStringLiteral("Protocolo %1 não encontrado.").arg(protocolo),
                               {}});
        // A reference and not a copy, because eventoRetorno2x looks up the protocol by the lot's
        // address.
        const Lote &l = *it;
        if (cnpj.left(8) != l.contribuinte.left(8))
            return recusaLote(422, l.contribuinte,
                              {QStringLiteral("MS0015"),
                               QStringLiteral("O certificado digital utilizado não pertence ao "
                                              "contribuinte do lote."),
                               {}});
        const QString cabecalho =
            QStringLiteral("<ideContribuinte><tpInsc>1</tpInsc><nrInsc>%1</nrInsc>"
                           "</ideContribuinte>")
                .arg(esc(l.contribuinte));
        const QString recepcao =
            QStringLiteral("<dadosRecepcaoLote><dhRecepcao>%1</dhRecepcao>"
                           "<versaoAplicativoRecepcao>receita-sim 1.0</versaoAplicativoRecepcao>"
                           "<protocoloEnvio>%2</protocoloEnvio></dadosRecepcaoLote>")
                .arg(l.dhRecepcao, esc(protocolo));
        TRespostaSimulador s;
        const auto passado = std::chrono::duration_cast<std::chrono::milliseconds>(
                                 std::chrono::steady_clock::now() - l.recebido)
                                 .count();
        // The delay comes from the control file as it stands now, so changing it also affects lots
        // already received. With 5000, a consultation after 1200 ms is told to wait and one after
        // 5000 ms gets the results.
        if (passado < controle.atrasoProcessamentoMs) {
            s.Corpo = respostaAssincrona(
                cabecalho + status(1, QStringLiteral("Lote Aguardando Processamento")) + recepcao);
            return s;
        }
        const bool ms0008 = controle.falhaEm_("consulta") && controle.falha == u"ms0008";
        bool erros = false;
        QString eventos;
        for (const Resultado &r : l.resultados) {
            // Judged from the stored outcome, so a simulated MS0008 shows in the events without
            // turning the lot's status into an error.
            erros = erros || !r.aceito();
            eventos +=
                QStringLiteral("<evento Id=\"%1\"><retornoEvento>%2</retornoEvento></evento>")
                    .arg(esc(r.id), eventoRetorno2x(r, l, ms0008));
        }
        s.Corpo = respostaAssincrona(
            cabecalho +
            (erros ? status(3, QStringLiteral("Lote processado com erros em alguns eventos"))
                   : status(2, QStringLiteral("Lote processado com sucesso"))) +
            recepcao +
            QStringLiteral("<dadosProcessamentoLote><versaoAplicativoProcessamentoLote>receita-sim "
                           "1.0</versaoAplicativoProcessamentoLote></dadosProcessamentoLote>"
                           "<retornoEventos>") +
            eventos + QStringLiteral("</retornoEventos>"));
        return s;
    }

    // ---------------------------------------------------------- 1.x

    static QByteArray envelope(const QString &corpo) {
        return (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><s:Envelope "
                               "xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body>") +
                corpo + QStringLiteral("</s:Body></s:Envelope>"))
            .toUtf8();
    }

    // Used when the envelope, operation or certificate is wrong. Refusals of single events travel
    // in a normal answer instead.
    static TRespostaSimulador falhaSoap(int http, const QString &texto) {
        TRespostaSimulador s;
        s.Status = http;
        s.ContentType = "text/xml; charset=utf-8";
        s.Corpo = envelope(QStringLiteral("<s:Fault><faultcode>s:Client</faultcode>"
                                          "<faultstring>%1</faultstring></s:Fault>")
                               .arg(esc(texto)));
        return s;
    }

    // Builds the immediate return of one event in a 1.x lot. The namespace follows the event's own
    // version, or 1_05_01 when none could be read.
    QString evtTotal1x(const Resultado &r, const QString &protocolo, bool processando) {
        const QString versao = r.versao.isEmpty() ? QStringLiteral("1_05_01") : r.versao;
        const QString contri = raiz(r.nrInsc);
        QString total = tag(QStringLiteral("nrRecArqBase"), r.recibo);
        if (r.tipo == TTipoEvento::teR2010 && r.aceito())
            total += blocoRTom({r});
        return QStringLiteral("<Reinf xmlns=\"%1evtTotal/v%2\"><evtTotal id=\"%3\"><ideEvento>%4"
                              "</ideEvento><ideContri><tpInsc>1</tpInsc><nrInsc>%5</nrInsc>"
                              "</ideContri>%6<infoRecEv><nrProtEntr>%7</nrProtEntr><dhProcess>%8"
                              "</dhProcess><tpEv>%9</tpEv>")
                   .arg(Base, versao, novoIdRetorno(contri),
                        tag(QStringLiteral("perApur"), r.perApur), esc(contri),
                        ideStatus(r, processando), esc(protocolo), agora(), r.tpEv()) +
               QStringLiteral("<idEv>%1</idEv><hash>%2</hash></infoRecEv>%3</evtTotal></Reinf>")
                   .arg(esc(r.id), r.hash,
                        total.isEmpty() ? QString()
                                        : QStringLiteral("<infoTotal>%1</infoTotal>").arg(total));
    }

    // Answers the 1.x lot in the same call, with the result of each event inside the response. The
    // certificate is checked for each event in avaliar and not for the lot.
    TRespostaSimulador receberSoap(const QByteArray &corpo, const QString &cnpj,
                                   const Controle &controle) {
        Doc doc = lerXml(corpo);
        xmlNode *n = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
        // filho passes nulls on, so a body that is not XML, lacks a Body or holds another
        // operation arrives at the check below as null.
        n = filho(filho(filho(n, "Body"), "ReceberLoteEventos"), "loteEventos");
        xmlNode *reinfLote = primeiroElemento(n);
        const QString ns = nsDe(reinfLote);
        if (!reinfLote || !ns.startsWith(Base + QStringLiteral("envioLoteEventos/v")))
            return falhaSoap(400, QStringLiteral("Envelope ou lote inválido."));
        // Takes what follows the last slash and drops the v: v1_05_01 becomes 1_05_01. The answer
        // is then written in the version the client used.
        const QString versao = ns.section(u'/', -1).mid(1);
        Lote l;
        l.assincrono = false;
        l.dhRecepcao = agora();
        l.recebido = std::chrono::steady_clock::now();
        QString eventos;
        bool erros = false;
        for (xmlNode *ev = filho(filho(reinfLote, "loteEventos"), "evento"); ev; ev = ev->next) {
            if (!nomeLocal(ev, "evento"))
                continue;
            Resultado r = avaliar(serializar(doc.get(), primeiroElemento(ev)), cnpj, controle);
            if (r.id.isEmpty())
                r.id = atributo(ev, "id");
            erros = erros || !r.aceito();
            QString protocolo;
            // Only an accepted R-2099 is deferred. A refused one is answered at once with its
            // occurrences and an empty protocol.
            const bool fechamento = r.tipo == TTipoEvento::teR2099 && r.aceito();
            if (fechamento) {
                // The closing is processed apart; its totals come by consultation.
                protocolo = novoProtocolo();
                // A lot holding just the closing, kept under its own protocol so that
                // consultarSoap can find it. It takes the reception time of the whole lot, from
                // which the simulated delay is counted.
                Lote f;
                f.assincrono = false;
                f.contribuinte = raiz(r.nrInsc);
                f.dhRecepcao = l.dhRecepcao;
                f.recebido = l.recebido;
                f.versao = r.versao;
                f.resultados.append(r);
                lotes.insert(protocolo, f);
            }
            eventos += QStringLiteral("<evento id=\"%1\">%2</evento>")
                           .arg(esc(r.id), evtTotal1x(r, protocolo, fechamento));
        }
        const QString id = QStringLiteral("ID%1").arg(++contador, 18, 10, QLatin1Char('0'));
        TRespostaSimulador s;
        s.ContentType = "text/xml; charset=utf-8";
        s.Corpo = envelope(
            QStringLiteral("<ReceberLoteEventosResponse xmlns=\"http://sped.fazenda.gov.br/\">"
                           "<ReceberLoteEventosResult><Reinf xmlns=\"%1retornoLoteEventos/v%2\">"
                           "<retornoLoteEventos id=\"%3\"><ideTransmissor><IdTransmissor>%4"
                           "</IdTransmissor></ideTransmissor><status><cdStatus>%5</cdStatus>"
                           "<descRetorno>%6</descRetorno></status><retornoEventos>")
                .arg(Base, versao, id, esc(cnpj), erros ? QStringLiteral("2") : QStringLiteral("1"),
                     erros ? QStringLiteral("Lote processado com erros")
                           : QStringLiteral("Lote processado com sucesso")) +
            eventos +
            QStringLiteral("</retornoEventos></retornoLoteEventos></Reinf>"
                           "</ReceberLoteEventosResult></ReceberLoteEventosResponse>"));
        return s;
    }

    // Serves two consultation operations that differ in name and in the element holding the
    // registration, but ask for the same thing: the totals of a closing found by its protocol.
    TRespostaSimulador consultarSoap(const QByteArray &corpo, const QString &cnpj,
                                     const Controle &controle) {
        TDocumentoRetorno leitura;
        if (!leitura.carregar(QString::fromUtf8(corpo)))
            return falhaSoap(400, QStringLiteral("Envelope inválido."));
        const TNoRetorno body = leitura.raiz().elemento("Body");
        const bool novo = body.elemento("ConsultaResultadoFechamento2099").valido();
        const QString operacao = novo ? QStringLiteral("ConsultaResultadoFechamento2099")
                                      : QStringLiteral("ConsultaInformacoesConsolidadas");
        const QString nrInsc =
            novo ? body.texto("nrInsc") : body.texto("numeroInscricaoContribuinte");
        const QString protocolo = body.texto("numeroProtocoloFechamento");
        // When the first operation is absent the second is assumed, so this is where an unknown
        // operation is caught.
        if (!body.elemento(operacao.toLatin1().constData()))
            return falhaSoap(400, QStringLiteral("Operação desconhecida."));
        if (cnpj.left(8) != raiz(nrInsc).left(8))
            return falhaSoap(403, QStringLiteral("Certificado não pertence ao contribuinte."));
        auto it = lotes.find(protocolo);
        Resultado r;
        QString conteudo;
        const QString versao =
            it != lotes.end() && !it->versao.isEmpty() ? it->versao : QStringLiteral("1_05_01");
        // An unknown protocol is not a SOAP fault here. It goes out as a normal evtTotalContrib
        // with MS0004, which the client reads like other occurrences.
        if (it == lotes.end() || it->resultados.isEmpty()) {
            r.ocorrencias.append({QStringLiteral("MS0004"),
                                  QStringLiteral("Protocolo %1 não encontrado.").arg(protocolo),
                                  {}});
        } else {
            r = it->resultados.first();
        }
        // The same delay rule as in consultarAssincrono. An unknown protocol counts as finished,
        // so its MS0004 shows at once.
        const bool processando =
            it != lotes.end() && std::chrono::duration_cast<std::chrono::milliseconds>(
                                     std::chrono::steady_clock::now() - it->recebido)
                                         .count() < controle.atrasoProcessamentoMs;
        const bool ms0008 = controle.falhaEm_("consulta") && controle.falha == u"ms0008";
        const QString contri = raiz(nrInsc);
        const QString chave = QStringLiteral("2000|") + r.perApur;
        conteudo =
            QStringLiteral("<Reinf xmlns=\"%1evtTotalContrib/v%2\"><evtTotalContrib "
                           "id=\"%3\"><ideEvento>%4</ideEvento><ideContri><tpInsc>1"
                           "</tpInsc><nrInsc>%5</nrInsc></ideContri>%6<infoRecEv>"
                           "<nrProtEntr>%7</nrProtEntr><dhProcess>%8</dhProcess>"
                           "<tpEv>2099</tpEv><idEv>%9</idEv>")
                .arg(Base, versao, novoIdRetorno(contri), tag(QStringLiteral("perApur"), r.perApur),
                     esc(contri), ms0008 ? ideStatus(r, false, true) : ideStatus(r, processando),
                     esc(protocolo), agora(), esc(r.id)) +
            QStringLiteral("</infoRecEv><infoTotalContrib><indExistInfo>1</indExistInfo>"
                           "%1</infoTotalContrib></evtTotalContrib></Reinf>")
                .arg(r.aceito() && !processando ? blocoRTom(contribuintes[contri].aceitos[chave])
                                                : QString());
        TRespostaSimulador s;
        s.ContentType = "text/xml; charset=utf-8";
        // The response and result element names are formed from the operation that was asked for.
        s.Corpo = envelope(QStringLiteral("<%1Response xmlns=\"http://sped.fazenda.gov.br/\">"
                                          "<%1Result>%2</%1Result></%1Response>")
                               .arg(operacao, conteudo));
        return s;
    }
};

TSimuladorReceita::TSimuladorReceita(const TConfiguracaoSimulador &configuracao)
    : F(std::make_unique<Estado>()) {
    F->conf = configuracao;
    reinf::inicializarCripto(); // libxml2, xmlsec and OpenSSL, once per process
    // Must follow inicializarCripto, since xmlsec has to be initialised before a key manager is
    // made.
    F->chaves = xmlSecKeysMngrCreate();
    if (F->chaves && xmlSecCryptoAppDefaultKeysMngrInit(F->chaves) == 0) {
        const QByteArray ca = QFile::encodeName(configuracao.ArquivoCA);
        if (ca.isEmpty() ||
            xmlSecCryptoAppKeysMngrCertLoad(F->chaves, ca.constData(), xmlSecKeyDataFormatPem,
                                            xmlSecKeyDataTypeTrusted) != 0) {
            // An authority that is not configured or cannot be loaded does not stop construction.
            // Leaving the pointer null makes each signature check fail with a clear text.
            xmlSecKeysMngrDestroy(F->chaves);
            F->chaves = nullptr;
        }
    }
}

// Defined here and not in the header because destroying the unique_ptr needs the full definition
// of Estado.
TSimuladorReceita::~TSimuladorReceita() = default;

TRespostaSimulador TSimuladorReceita::atender(const std::string &metodo, const std::string &caminho,
                                              const QByteArray &corpo,
                                              const QString &cnpjCertificado) {
    // Read again for each request, so a test can change the behaviour of a running simulator by
    // rewriting the file.
    const Controle controle = Controle::ler(F->conf.ArquivoControle);
    const QString c = QString::fromStdString(caminho);
    // Covers the 2.x path and the SOAP service name. A path that matches neither counts as
    // reception for the failure settings.
    const bool consulta = c.contains(u"/consulta", Qt::CaseInsensitive) ||
                          c.contains(u"Consultas", Qt::CaseInsensitive);
    // Simulated failures return before the body is looked at, so a lot sent during one is not
    // recorded. ms0008 is let through because it needs a well-formed consultation answer around
    // it.
    if (controle.falhaEm_(consulta ? "consulta" : "recepcao") && controle.falha != u"ms0008") {
        TRespostaSimulador s;
        if (controle.falha == u"tempo") {
            // The wait is handed back and not slept here, so the caller performs it without
            // holding the lock.
            s.AtrasoMs = controle.tempoMs;
            s.Status = 503;
        } else if (controle.falha == u"http500") {
            s.Status = 500;
            s.ContentType = "text/html";
            s.Corpo = "<html><body><h1>500 Internal Server Error</h1></body></html>";
            return s;
        } else if (controle.falha == u"malformado") {
            s.Status = consulta ? 200 : 201;
            // Cut off in the middle of a closing tag, so that the client's parser fails although
            // the HTTP status reports success.
            s.Corpo = "<Reinf><retornoLoteEventosAssincrono><status><cdResposta>2</cdResp";
            return s;
        } else if (controle.falha == u"vazio") {
            s.Status = consulta ? 200 : 201;
            return s;
        }
        // Reached for tempo and for unknown failure names. With no positive wait, or an unknown
        // name, the request carries on as normal.
        if (s.AtrasoMs > 0)
            return s;
    }
    // The server may call this from several threads. One lock over the whole routine keeps
    // taxpayer state, receipts and lots consistent with one another.
    std::lock_guard trava(F->trava);
    if (metodo == "POST" && c == u"/recepcao/lotes")
        return F->receberAssincrono(corpo, cnpjCertificado, controle);
    // The protocol is the last path segment and must hold no slash.
    static const QRegularExpression consultaLote(QStringLiteral("^/consulta/lotes/([^/]+)$"));
    if (const auto m = consultaLote.match(c); metodo == "GET" && m.hasMatch())
        return F->consultarAssincrono(m.captured(1), cnpjCertificado, controle);
    // Matching the end of the path lets the several addresses written by tabelaServicos, with and
    // without a folder, reach the same routine.
    if (metodo == "POST" && c.endsWith(u"RecepcaoLoteReinf.svc"))
        return F->receberSoap(corpo, cnpjCertificado, controle);
    if (metodo == "POST" && c.endsWith(u"ConsultasReinf.svc"))
        return F->consultarSoap(corpo, cnpjCertificado, controle);
    TRespostaSimulador s;
    s.Status = 404;
    s.ContentType = "text/plain";
    s.Corpo = "recurso desconhecido";
    return s;
}

// ============================================================ server

namespace {

// An empty string means there was no connection, no client certificate or no CNPJ in its subject.
// The certificate checks then refuse what the request asks for.
QString cnpjDoCertificado(const SSL *ssl) {
    if (!ssl)
        return {};
    // The get1 form hands over a reference of its own, which X509_free below gives back.
    X509 *cert = SSL_get1_peer_certificate(ssl);
    if (!cert)
        return {};
    char linha[1024] = {};
    X509_NAME_oneline(X509_get_subject_name(cert), linha, sizeof linha - 1);
    X509_free(cert);
    // Looks for a colon followed by 12 letters or digits and 2 digits, with no letter or digit
    // after them. A subject with NOME:12345678000195 gives 12345678000195, while an 11-digit
    // number after the colon does not match.
    static const QRegularExpression cnpj(QStringLiteral(":([0-9A-Z]{12}[0-9]{2})(?![0-9A-Z])"));
    const auto m = cnpj.match(QString::fromUtf8(linha));
    return m.hasMatch() ? m.captured(1) : QString();
}

} // namespace

struct TServidorSimulador::Impl {
    // Declared before the server so that it is constructed first and destroyed last, as the
    // request handler uses it through this.
    TSimuladorReceita simulador;
    httplib::SSLServer servidor;
    std::thread linha;

    Impl(const TConfiguracaoSimulador &conf, const QByteArray &cert, const QByteArray &chave,
         const QByteArray &ca)
        : simulador(conf), servidor(cert.constData(), chave.constData(), ca.constData()) {
        // Turns an HTTP request into a call to atender and copies the answer back. It captures
        // this, so the object must stay at the same address, which the unique_ptr holding it
        // provides.
        auto tratar = [this](const httplib::Request &req, httplib::Response &res) {
            const TRespostaSimulador r =
                simulador.atender(req.method, req.path, QByteArray::fromStdString(req.body),
                                  cnpjDoCertificado(req.ssl));
            // Sleeps outside the simulator's lock, so a delayed answer occupies its own worker
            // thread while other requests go on.
            if (r.AtrasoMs > 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(r.AtrasoMs));
            res.status = r.Status;
            res.set_content(r.Corpo.toStdString(), r.ContentType.c_str());
        };
        // Every GET and POST path goes to the one handler, so that routing and the 404 answer stay
        // in atender.
        servidor.Get(".*", tratar);
        servidor.Post(".*", tratar);
        // Limits a request body to 16 MiB, that is 16777216 bytes.
        servidor.set_payload_max_length(16 * 1024 * 1024);
        // Without it every answer waits for the client's delayed acknowledgement.
        servidor.set_tcp_nodelay(true);
    }
};

TServidorSimulador::TServidorSimulador(const TConfiguracaoSimulador &configuracao,
                                       const QString &certificado, const QString &chave)
    : F(std::make_unique<Impl>(configuracao, QFile::encodeName(certificado),
                               QFile::encodeName(chave),
                               QFile::encodeName(configuracao.ArquivoCA))) {}

// The thread must be stopped and joined before Impl is destroyed, as destroying a joinable
// std::thread ends the process.
TServidorSimulador::~TServidorSimulador() {
    parar();
}

// Starts serving in the background and returns the port in use, or -1 if the certificates were not
// usable or the port could not be bound. It must not be called while the thread is running, since
// assigning over a joinable std::thread ends the process.
int TServidorSimulador::iniciar(int porta) {
    if (!F->servidor.is_valid())
        return -1;
    int p = porta;
    // Port 0 lets the system choose a free one, which the return value then tells. Binding to the
    // loopback address keeps the simulator unreachable from other machines.
    if (porta == 0)
        p = F->servidor.bind_to_any_port("127.0.0.1");
    else if (!F->servidor.bind_to_port("127.0.0.1", porta))
        p = -1;
    if (p <= 0)
        return -1;
    // Binding was done before the thread starts, so a bind failure can still be returned to the
    // caller and the port is already taken on return.
    F->linha = std::thread([this] { F->servidor.listen_after_bind(); });
    return p;
}

// Serves on the calling thread and does not return until the server stops. It gives 0 after a
// normal stop and -1 if serving could not begin.
int TServidorSimulador::executar(int porta, const std::function<void(int)> &aoIniciar) {
    if (!F->servidor.is_valid())
        return -1;
    const int p = porta == 0 ? F->servidor.bind_to_any_port("127.0.0.1")
                             : (F->servidor.bind_to_port("127.0.0.1", porta) ? porta : -1);
    if (p <= 0)
        return -1;
    // Called between binding and serving, so the real port is known. The callback has to return
    // before requests are answered.
    aoIniciar(p);
    F->servidor.listen_after_bind();
    return 0;
}

void TServidorSimulador::parar() {
    // Stopping comes first, because it is what makes listen_after_bind return; joining before it
    // would wait forever. Without a background thread, as after executar or an earlier call, the
    // join is skipped.
    F->servidor.stop();
    if (F->linha.joinable())
        F->linha.join();
}

// Writes the service addresses as INI text for a client to use, with the port put into each one.
// The paths must keep the endings that atender routes on.
QString tabelaServicos(int porta) {
    const QString h = QStringLiteral("https://localhost:%1").arg(porta);
    QString ini;
    // Both sections get the same addresses, so a client reaches the simulator whichever of the two
    // it reads. The 2.10 consultation entry is a base: the client has to add /lotes/ and the
    // protocol to match the route.
    for (const char *secao : {"Reinf_H", "Reinf_P"})
        ini += QStringLiteral("[%1]\n"
                              "EnviarLoteEventos_1.30=%2/RecepcaoLoteReinf.svc\n"
                              "ConsultarLoteEventos_1.30=%2/ConsultasReinf.svc\n"
                              "EnviarLoteEventos_1.32=%2/WsREINF/RecepcaoLoteReinf.svc\n"
                              "ConsultarLoteEventos_1.32=%2/WsREINF/ConsultasReinf.svc\n"
                              "EnviarLoteEventos_1.40=%2/WsREINF/RecepcaoLoteReinf.svc\n"
                              "ConsultarLoteEventos_1.40=%2/WsREINFConsultas/ConsultasReinf.svc\n"
                              "EnviarLoteEventos_2.10=%2/recepcao/lotes\n"
                              "ConsultarLoteEventos_2.10=%2/consulta\n\n")
                   .arg(QLatin1String(secao), h);
    return ini;
}

} // namespace receita_sim
