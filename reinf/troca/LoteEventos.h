#pragma once
// The batch ("lote") of signed events, in the asynchronous (2.x) or the
// SOAP (1.x) form.

#include "reinf/eventos/Tipos.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace reinf {

struct TItemLoteEventos {
    QString XML; // one signed event document, ending with its closing Reinf tag
    QString NomeArq;
    std::optional<TTipoEvento> TipoEvento;
    QString Id; // the event identifier ("ID…", 36 characters)
};

struct TInscricaoLote {
    TtpInsc TpInsc = tiCNPJ;
    QString NrInsc;
};

class TLoteEventos {
public:
    TInscricaoLote IdeEmpregador;
    QString IdeTransmissor;
    QString XML; // the batch document, without XML declaration

    // Empties the batch, adds every document of `documentos` (each may hold
    // several signed events: it is cut after each closing Reinf tag) and
    // writes the batch of the generation of `versao` for the contributor
    // `idContribuinte` (14 characters: a CNPJ, whose root goes into the
    // header; otherwise a CPF).
    void GerarXML(const QStringList &documentos, TVersaoReinf versao,
                  const QString &idContribuinte);

    void Clear();
    qsizetype Count() const { return FItems.size(); }
    const TItemLoteEventos &Items(qsizetype i) const; // EListError outside the list
    TItemLoteEventos &Add(const QString &xml);

    // The parts of a text that end with a closing Reinf tag.
    static QStringList separarDocumentos(const QString &texto);
    // The identifier of an event document: the value of its first id
    // attribute.
    static QString idDoEvento(const QString &xml);

private:
    QList<TItemLoteEventos> FItems;
};

// The inscription of the batch header from the contributor's identifier.
TInscricaoLote inscricaoDoContribuinte(const QString &idContribuinte);

} // namespace reinf
