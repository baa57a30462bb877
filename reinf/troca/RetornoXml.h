#pragma once
// A small, defensive view over the XML answers of the Receita's service.
//
// The answers are untrusted input: the text is parsed with libxml2 without
// network access, without DTD loading or entity substitution, with a size cap
// and a nesting cap, and any document type declaration is refused outright.
// Element names are compared without regard to letter case or namespace
// (a prefix, declared or not, is ignored). Nothing here raises.

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include "reinf/eventos/Valor.h"

#include <cstdint>
#include <memory>

struct _xmlDoc;
struct _xmlNode;

namespace reinf {

// The value rules of the readers.
namespace LeituraRetorno {
QString texto(const QString &bruto); // trimmed (entities are decoded by the parser)
// "." and "," both separate the decimals; when more than one separator occurs
// the earlier ones are dropped (1.234,56 and 1234.56 are the same). Empty or
// invalid text gives 0; more than two places round half away from zero.
TValor decimal(const QString &bruto);
// "1234.56", "-0.05": the amount as the listings print it.
QString textoDecimal(TValor valor);
int inteiro(const QString &bruto);        // the digits only; 0 when none
QDateTime dataHora(const QString &bruto); // YYYY-MM-DDTHH:NN:SS, null when invalid
} // namespace LeituraRetorno

// A number read from an answer, with whether its element was there: a 0 that was
// read (success, an amount of 0,00) is a value; an absent element is nothing.
class TInteiroLido {
public:
    TInteiroLido() = default;
    TInteiroLido(int valor) : FValor(valor), FPresente(true) {} // NOLINT: a value read
    operator int() const { return FValor; }                     // NOLINT
    bool presente() const { return FPresente; }

private:
    int FValor = 0;
    bool FPresente = false;
};

class TValorLido : public TValor {
public:
    TValorLido() = default;
    TValorLido(TValor valor) : TValor(valor), FPresente(true) {} // NOLINT: a value read
    bool presente() const { return FPresente; }

private:
    bool FPresente = false;
};

class TNoRetorno {
public:
    TNoRetorno() = default;
    explicit TNoRetorno(_xmlNode *no) : FNo(no) {}

    bool valido() const { return FNo != nullptr; }
    explicit operator bool() const { return valido(); }

    // First element of that name below this one (document order).
    TNoRetorno elemento(const char *nome) const;
    // Every element of that name below this one, in document order; the search
    // does not go inside an element already found.
    QList<TNoRetorno> elementos(const char *nome) const;

    QString nome() const;
    QString atributo(const char *nome) const; // without regard to case
    // Text content of the first element of that name below this one, trimmed.
    QString texto(const char *nome) const;
    int inteiro(const char *nome) const { return LeituraRetorno::inteiro(texto(nome)); }
    TValor decimal(const char *nome) const { return LeituraRetorno::decimal(texto(nome)); }
    QDateTime dataHora(const char *nome) const { return LeituraRetorno::dataHora(texto(nome)); }
    // The same, remembering whether the element was there at all.
    TInteiroLido inteiroLido(const char *nome) const;
    TValorLido decimalLido(const char *nome) const;

    QString conteudo() const; // text content of this element
    // The element's content as XML text. When it holds only text (an escaped
    // document, as some answers carry), that text, decoded.
    QString xmlInterno() const;

private:
    _xmlNode *FNo = nullptr;
};

class TDocumentoRetorno {
public:
    // Biggest answer accepted, and deepest nesting.
    static constexpr qsizetype TamanhoMaximo = 32 * 1024 * 1024;
    static constexpr int ProfundidadeMaxima = 128;

    TDocumentoRetorno();
    ~TDocumentoRetorno();
    TDocumentoRetorno(const TDocumentoRetorno &) = delete;
    TDocumentoRetorno &operator=(const TDocumentoRetorno &) = delete;

    // Parses a text that may hold one document, several sibling elements or an
    // XML declaration: the declarations are dropped and everything is read
    // under a synthetic root. False when the text is refused or malformed.
    bool carregar(const QString &texto);
    TNoRetorno raiz() const;

private:
    struct Libera {
        void operator()(_xmlDoc *doc) const;
    };
    std::unique_ptr<_xmlDoc, Libera> FDoc;
};

// The inner content of the first element of that name in a text (without
// regard to case or prefix), as XML text; empty when not found or malformed.
QString conteudoInternoXml(const QString &texto, const char *nome);

} // namespace reinf
