/*
 * Turns the text of a service answer into a tree searched by element name, and the text of its
 * elements into amounts, integers and dates. TDocumentoRetorno parses the text and owns the
 * libxml2 tree; TNoRetorno values are bare pointers into it, so they must not outlive the document
 * or a later carregar on it. A search that finds nothing gives a null node whose readers return
 * empty text, so calls can be chained without checks. LeituraRetorno then reads that empty text as
 * 0 or as a null date.
 */
#include "reinf/troca/RetornoXml.h"

#include <QRegularExpression>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstring>

namespace reinf {

// ---------------------------------------------------------------- value rules

namespace LeituraRetorno {

QString texto(const QString &bruto) {
    return bruto.trimmed();
}

// Works in two passes: the first refuses foreign characters and finds the last separator, the
// second splits the digits around it. "1.234,56" gives 1234 and 56, so 123456 centavos; a lone
// separator counts as decimal, so "1.234" gives 1 and 234, hence 123 centavos.
TValor decimal(const QString &texto) {
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return {};
    qsizetype i = 0;
    bool negativo = false;
    if (t[0] == u'-' || t[0] == u'+') {
        negativo = t[0] == u'-';
        ++i;
    }
    qsizetype ultimoSeparador = -1;
    for (qsizetype k = i; k < t.size(); ++k) {
        const QChar c = t[k];
        if (c == u'.' || c == u',')
            ultimoSeparador = k;
        else if (c < u'0' || c > u'9')
            return {}; // invalid
    }
    QString inteira, fracao;
    for (qsizetype k = i; k < t.size(); ++k) {
        const QChar c = t[k];
        if (c == u'.' || c == u',')
            continue;
        (ultimoSeparador >= 0 && k > ultimoSeparador ? fracao : inteira).append(c);
    }
    // Leading zeros go before the length test, so a zero-padded amount is not refused; one digit
    // is kept, so "000" stays "0".
    while (inteira.size() > 1 && inteira.startsWith(u'0'))
        inteira.remove(0, 1);
    if (inteira.isEmpty() && fracao.isEmpty())
        return {};
    // Fifteen digits times 100 stay below 10^17, well inside 64 bits.
    if (inteira.size() > 15)
        return {}; // beyond any amount the service writes
    std::int64_t centavos = inteira.isEmpty() ? 0 : inteira.toLongLong() * 100;
    // Padding first makes "5" read as 50 centavos and an absent fraction as 0.
    centavos += (fracao + QStringLiteral("00")).left(2).toLongLong();
    // The third digit alone decides the rounding: 0.995 gives 99 + 1 = 100 centavos. The sign is
    // applied afterwards, so -0.995 gives -100.
    if (fracao.size() > 2 && fracao[2] >= u'5')
        ++centavos;
    return TValor::centavos(negativo ? -centavos : centavos);
}

QString textoDecimal(TValor valor) {
    const std::int64_t c = valor.emCentavos();
    // The sign is split off because -5 / 100 is 0 and would lose it; -5 centavos prints as
    // "-0.05".
    const std::int64_t a = c < 0 ? -c : c;
    return QStringLiteral("%1%2.%3")
        .arg(c < 0 ? QStringLiteral("-") : QString())
        .arg(a / 100)
        .arg(static_cast<int>(a % 100), 2, 10, QLatin1Char('0'));
}

int inteiro(const QString &bruto) {
    QString digitos;
    for (QChar c : bruto)
        if (c >= u'0' && c <= u'9')
            digitos.append(c);
    if (digitos.isEmpty())
        return 0;
    bool ok = false;
    // Only the last nine digits are kept, at most 999999999.
    const int v = digitos.right(9).toInt(&ok); // an int never overflows
    return ok ? v : 0;
}

QDateTime dataHora(const QString &bruto) {
    const QString t = bruto.trimmed();
    // The cut at 19 characters drops fractions of a second and a zone offset, which the format
    // would not accept; the offset is not applied to the time.
    QDateTime d = QDateTime::fromString(t.left(19), QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    if (!d.isValid() && t.size() >= 10) {
        const QDate dia = QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd"));
        if (dia.isValid())
            d = QDateTime(dia, QTime(0, 0));
    }
    return d.isValid() ? d : QDateTime();
}

} // namespace LeituraRetorno

// ---------------------------------------------------------------- nodes

namespace {

bool mesmoNome(const xmlNode *no, const char *nome) {
    if (!no || no->type != XML_ELEMENT_NODE || !no->name)
        return false;
    // An undeclared prefix stays in the name ("v1:x"): compare the local part.
    const char *local = reinterpret_cast<const char *>(no->name);
    if (const char *dois = std::strrchr(local, ':'))
        local = dois + 1;
    return xmlStrcasecmp(reinterpret_cast<const xmlChar *>(local),
                         reinterpret_cast<const xmlChar *>(nome)) == 0;
}

// Tests each child before its descendants and finishes its subtree before the next sibling; the
// starting node itself is not tested. The nesting cap checked in carregar bounds this recursion.
xmlNode *primeiro(xmlNode *no, const char *nome) {
    for (xmlNode *f = no ? no->children : nullptr; f; f = f->next) {
        if (f->type != XML_ELEMENT_NODE)
            continue;
        if (mesmoNome(f, nome))
            return f;
        if (xmlNode *achado = primeiro(f, nome))
            return achado;
    }
    return nullptr;
}

void todos(xmlNode *no, const char *nome, QList<TNoRetorno> &saida) {
    for (xmlNode *f = no ? no->children : nullptr; f; f = f->next) {
        if (f->type != XML_ELEMENT_NODE)
            continue;
        if (mesmoNome(f, nome))
            saida.append(TNoRetorno(f));
        else
            todos(f, nome, saida);
    }
}

QString deXml(const xmlChar *s) {
    return s ? QString::fromUtf8(reinterpret_cast<const char *>(s)) : QString();
}

struct LiberaXml {
    void operator()(xmlChar *s) const { xmlFree(s); }
};
struct LiberaBuffer {
    void operator()(xmlBuffer *b) const { xmlBufferFree(b); }
};

// Counts the element levels below a node and gives up once the count passes limite. The limit
// shrinks by one per level, so the recursion is at most limite + 1 calls deep: with limite 2, a
// chain of five levels returns 3.
int profundidade(const xmlNode *no, int limite) {
    int maior = 0;
    for (const xmlNode *f = no->children; f; f = f->next) {
        if (f->type != XML_ELEMENT_NODE)
            continue;
        if (limite <= 0)
            return 1;
        maior = std::max(maior, 1 + profundidade(f, limite - 1));
        if (maior > limite)
            return maior;
    }
    return maior;
}

} // namespace

TNoRetorno TNoRetorno::elemento(const char *nome) const {
    return TNoRetorno(FNo ? primeiro(FNo, nome) : nullptr);
}

QList<TNoRetorno> TNoRetorno::elementos(const char *nome) const {
    QList<TNoRetorno> lista;
    if (FNo)
        todos(FNo, nome, lista);
    return lista;
}

QString TNoRetorno::nome() const {
    return FNo ? deXml(FNo->name) : QString();
}

QString TNoRetorno::atributo(const char *nome) const {
    if (!FNo)
        return {};
    for (xmlAttr *a = FNo->properties; a; a = a->next) {
        if (a->name && xmlStrcasecmp(a->name, reinterpret_cast<const xmlChar *>(nome)) == 0) {
            // libxml2 allocates this string, so it is released with xmlFree through the deleter.
            std::unique_ptr<xmlChar, LiberaXml> v(xmlNodeListGetString(FNo->doc, a->children, 1));
            return deXml(v.get()).trimmed();
        }
    }
    return {};
}

QString TNoRetorno::conteudo() const {
    if (!FNo)
        return {};
    std::unique_ptr<xmlChar, LiberaXml> v(xmlNodeGetContent(FNo));
    return deXml(v.get());
}

QString TNoRetorno::texto(const char *nome) const {
    return LeituraRetorno::texto(elemento(nome).conteudo());
}

QString TNoRetorno::xmlInterno() const {
    if (!FNo)
        return {};
    // An escaped document has no element children and must come back decoded; dumping it would
    // escape it again.
    bool temElemento = false;
    for (xmlNode *f = FNo->children; f && !temElemento; f = f->next)
        temElemento = f->type == XML_ELEMENT_NODE;
    if (!temElemento)
        return conteudo();
    std::unique_ptr<xmlBuffer, LiberaBuffer> buf(xmlBufferCreate());
    if (!buf)
        return {};
    // Only the children are dumped, so a namespace declared on this element is not in the result
    // and a prefix may be left undeclared there.
    for (xmlNode *f = FNo->children; f; f = f->next)
        xmlNodeDump(buf.get(), FNo->doc, f, 0, 0);
    return QString::fromUtf8(reinterpret_cast<const char *>(xmlBufferContent(buf.get())),
                             xmlBufferLength(buf.get()));
}

// ---------------------------------------------------------------- document

void TDocumentoRetorno::Libera::operator()(_xmlDoc *doc) const {
    xmlFreeDoc(doc);
}

TDocumentoRetorno::TDocumentoRetorno() = default;
TDocumentoRetorno::~TDocumentoRetorno() = default;

bool TDocumentoRetorno::carregar(const QString &texto) {
    // The old tree goes first, so after any failure raiz gives a null node.
    FDoc.reset();
    if (texto.size() > TamanhoMaximo)
        return false;
    // The service never sends a document type: one here can only be an
    // attempt at entity expansion or external loading.
    static const QRegularExpression dtd(QStringLiteral("<!\\s*(DOCTYPE|ENTITY)"),
                                        QRegularExpression::CaseInsensitiveOption);
    if (texto.contains(dtd))
        return false;
    static const QRegularExpression declaracao(QStringLiteral("<\\?xml\\b[^>]*\\?>"),
                                               QRegularExpression::CaseInsensitiveOption);
    QString corpo = texto;
    // A declaration is legal only at the very start of a document, and the text is about to be
    // placed inside a root element.
    corpo.remove(declaracao);
    const QByteArray utf8 =
        QByteArrayLiteral("<raizRetorno>") + corpo.toUtf8() + QByteArrayLiteral("</raizRetorno>");
    const int opcoes = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING |
                       XML_PARSE_NOCDATA | XML_PARSE_NOBLANKS;
    xmlDoc *doc = xmlReadMemory(utf8.constData(), static_cast<int>(utf8.size()), "retorno.xml",
                                "UTF-8", opcoes);
    if (!doc)
        return false;
    FDoc.reset(doc);
    xmlNode *raiz = xmlDocGetRootElement(doc);
    // The synthetic root is not counted: 128 levels below it pass, 129 are refused.
    if (!raiz || doc->intSubset || doc->extSubset ||
        profundidade(raiz, ProfundidadeMaxima) > ProfundidadeMaxima) {
        FDoc.reset();
        return false;
    }
    return true;
}

TNoRetorno TDocumentoRetorno::raiz() const {
    return TNoRetorno(FDoc ? xmlDocGetRootElement(FDoc.get()) : nullptr);
}

QString conteudoInternoXml(const QString &texto, const char *nome) {
    TDocumentoRetorno doc;
    if (!doc.carregar(texto))
        return {};
    // The result is a separate string, so it survives the tree freed on return.
    return doc.raiz().elemento(nome).xmlInterno();
}

TInteiroLido TNoRetorno::inteiroLido(const char *nome) const {
    // Presence is tested apart because an absent element and one holding 0 both read as 0. An
    // empty element counts as present.
    if (!elemento(nome))
        return {};
    return inteiro(nome);
}

TValorLido TNoRetorno::decimalLido(const char *nome) const {
    if (!elemento(nome))
        return {};
    return decimal(nome);
}

} // namespace reinf
