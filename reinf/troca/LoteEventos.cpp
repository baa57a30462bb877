/*
 * Turns signed event documents into the single XML text of a batch. GerarXML cuts the input at
 * each closing Reinf tag, keeps one item per event with the identifier read from it, then wraps
 * the items in the envelope of the chosen generation. Each run clears the items and the text
 * first, so nothing of an earlier batch stays in them.
 */
#include "reinf/troca/LoteEventos.h"

#include "reinf/eventos/Excecoes.h"
#include "reinf/seguranca/Documentos.h"

#include <QRegularExpression>

namespace reinf {

namespace {

const QString FimReinf = QStringLiteral("</Reinf>");

// XML allows a declaration only at the start of a document, and here the event is nested inside
// the batch.
QString semDeclaracao(QString xml) {
    static const QRegularExpression declaracao(QStringLiteral("<\\?xml\\b[^>]*\\?>"),
                                               QRegularExpression::CaseInsensitiveOption);
    return xml.remove(declaracao).trimmed();
}

// The ampersand goes first; replaced later, it would escape again the ampersands of the other two
// entities.
QString escaparAtributo(QString v) {
    return v.replace(u'&', QStringLiteral("&amp;"))
        .replace(u'<', QStringLiteral("&lt;"))
        .replace(u'"', QStringLiteral("&quot;"));
}

} // namespace

TInscricaoLote inscricaoDoContribuinte(const QString &idContribuinte) {
    // told apart by the length of the significant characters (punctuation dropped, letters of
    // an alphanumeric CNPJ kept): 14 are a CNPJ, whose root goes into the header
    const QString n = somenteCaracteresCnpj(idContribuinte);
    TInscricaoLote i;
    if (n.size() == 14) {
        i.TpInsc = tiCNPJ;
        // 12.345.678/0001-95 has 14 significant characters and gives 12345678; any other length
        // goes whole, as a CPF.
        i.NrInsc = n.left(8);
    } else {
        i.TpInsc = tiCPF;
        i.NrInsc = n;
    }
    return i;
}

QStringList TLoteEventos::separarDocumentos(const QString &texto) {
    QStringList partes;
    qsizetype inicio = 0;
    for (;;) {
        const qsizetype fim = texto.indexOf(FimReinf, inicio);
        // Text after the last closing tag is dropped, and a text without one gives an empty list.
        if (fim < 0)
            break;
        const QString parte = texto.mid(inicio, fim + FimReinf.size() - inicio).trimmed();
        if (!parte.isEmpty())
            partes.append(parte);
        // The tag has 8 characters: found at 100, it ends the part at 108, where the next search
        // starts.
        inicio = fim + FimReinf.size();
    }
    return partes;
}

QString TLoteEventos::idDoEvento(const QString &xml) {
    // The value as written: an identifier of an alphanumeric CNPJ keeps its
    // letters.
    static const QRegularExpression id(QStringLiteral("\\bid\\s*=\\s*([\"'])([^\"'<>]{0,64})\\1"));
    // Only a lower-case id matches, with the same quote on both sides and at most 64 characters
    // between them.
    const auto m = id.match(xml);
    return m.hasMatch() ? m.captured(2).trimmed() : QString();
}

void TLoteEventos::Clear() {
    FItems.clear();
    XML.clear();
}

const TItemLoteEventos &TLoteEventos::Items(qsizetype i) const {
    if (i < 0 || i >= FItems.size())
        throw EListError(QStringLiteral("Índice da lista fora dos limites (%1)").arg(i));
    return FItems[i];
}

TItemLoteEventos &TLoteEventos::Add(const QString &xml) {
    TItemLoteEventos item;
    item.XML = xml;
    item.Id = idDoEvento(xml);
    item.TipoEvento = tipoEventoDoXml(xml);
    item.NomeArq = item.Id;
    FItems.append(item);
    // The reference points into the list, so it must not be kept across another Add or a Clear.
    return FItems.last();
}

void TLoteEventos::GerarXML(const QStringList &documentos, TVersaoReinf versao,
                            const QString &idContribuinte) {
    Clear();
    for (const QString &documento : documentos)
        for (const QString &parte : separarDocumentos(documento))
            Add(parte);
    IdeEmpregador = inscricaoDoContribuinte(idContribuinte);

    QString eventos;
    const bool assincrono = versao2x(versao);
    // One arg call with all the values fills the places in a single pass, so a %1 inside an
    // event's own text stays as it is.
    for (const TItemLoteEventos &item : FItems)
        eventos += QStringLiteral("<evento %1=\"%2\"> %3</evento>")
                       .arg(assincrono ? QStringLiteral("Id") : QStringLiteral("id"),
                            escaparAtributo(item.Id), semDeclaracao(item.XML));
    const QString base = QString::fromLatin1(NamespaceBaseReinf);
    if (assincrono) {
        XML = QStringLiteral("<Reinf xmlns=\"%1envioLoteEventosAssincrono/v1_00_00\">"
                             "<envioLoteEventos><ideContribuinte><tpInsc>%2</tpInsc>"
                             "<nrInsc>%3</nrInsc></ideContribuinte><eventos>%4</eventos>"
                             "</envioLoteEventos></Reinf>")
                  .arg(base, codigo(IdeEmpregador.TpInsc), IdeEmpregador.NrInsc, eventos);
    } else {
        XML = QStringLiteral("<Reinf xmlns=\"%1envioLoteEventos/v%2\"><loteEventos>%3"
                             "</loteEventos></Reinf>")
                  .arg(base, VersaoReinfToStr(versao), eventos);
    }
}

} // namespace reinf
