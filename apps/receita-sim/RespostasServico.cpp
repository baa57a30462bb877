/*
 * Turns the results of judged events into the XML text the simulated service answers with, by
 * filling string templates. In the 2.x exchange, eventoRetorno2x chooses one of four return events
 * by event type, fills it with status, receipt data and totals, and has assinar sign it;
 * respostaAssincrona or respostaRecibos can then wrap such text in an outer document. In the 1.x
 * exchange, evtTotal1x builds an unsigned event, and envelope puts a body in SOAP. The state
 * object supplies the running number behind protocols, receipts and return ids, and the accepted
 * events a closing adds up. The signing certificate is loaded once, at construction, before
 * anything can be signed.
 */
#include "apps/receita-sim/RespostasServico.h"

#include "apps/receita-sim/TotaisSimulador.h"
#include "apps/receita-sim/XmlSimulador.h"

#include "reinf/eventos/Excecoes.h"
#include "reinf/seguranca/Assinatura.h"
#include "reinf/seguranca/Certificado.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QPair>

namespace receita_sim {

namespace {

// The closing totals of the events accepted in a period.
QList<TParcelaTotal> parcelasDe(const QList<Resultado> &aceitos) {
    // Parcels are appended event after event and not merged here, so two events with the same
    // revenue code leave two entries for the total blocks to deal with. No accepted events gives
    // an empty list.
    QList<TParcelaTotal> l;
    for (const Resultado &r : aceitos)
        l += parcelasDeTexto(r.parcelas);
    return l;
}

} // namespace

using reinf::TTipoEvento;
using reinf::TValor;

// An unreadable certificate stops construction here, so no object exists whose assinar would later
// find no certificate to use.
TRespostasServico::TRespostasServico(TEstadoServico &estado,
                                     const TConfiguracaoSimulador &configuracao)
    : FEstado(estado) {
    QString arquivo = configuracao.ArquivoAssinatura;
    // Without a configured signing file, receita.pfx is looked for beside the authority's file: an
    // ArquivoCA of /t/ca.pem gives /t/receita.pfx.
    if (arquivo.isEmpty() && !configuracao.ArquivoCA.isEmpty())
        arquivo = QFileInfo(configuracao.ArquivoCA).dir().filePath(QStringLiteral("receita.pfx"));
    try {
        FCertificado = reinf::TCertificadoA1::carregar(arquivo, QByteArray());
    } catch (const std::exception &e) {
        // The loader's exception is turned into the state's own error type, with the path that was
        // tried. Both texts go in through one arg call, so a percent sequence in the path is not
        // taken for a placeholder.
        throw EEstadoServico(
            QStringLiteral("o certificado da Receita que assina os eventos de retorno não pôde "
                           "ser lido (%1): %2")
                .arg(arquivo, QString::fromUtf8(e.what()))
                .toStdString());
    }
}

// Defined here and not in the header, where TCertificadoA1 is only forward declared: unique_ptr
// needs the complete type to delete it.
TRespostasServico::~TRespostasServico() = default;

// The signed text is embedded in a larger document, so callers must insert it as it is: a change
// inside the signed element after this point would break the signature.
QString TRespostasServico::assinar(const QString &reinf, const char *evento) const {
    QByteArray assinado =
        reinf::assinarXml(reinf.toUtf8(), QString::fromLatin1(evento), *FCertificado);
    // An XML declaration may stand only at the very start of a document, so one left here would
    // make the surrounding answer malformed. The cut falls just after its closing mark, and the
    // trimming touches only whitespace outside the root element.
    if (assinado.startsWith("<?xml")) {
        const qsizetype fim = assinado.indexOf("?>");
        assinado = assinado.mid(fim + 2);
    }
    return QString::fromUtf8(assinado.trimmed());
}

// The templates put the schema name straight after this text without a separator, so the constant
// has to bring its own ending. The string is built on the first call and the reference stays valid
// afterwards.
const QString &TRespostasServico::base() {
    static const QString b = QString::fromLatin1(reinf::NamespaceBaseReinf);
    return b;
}

// The series is part of the key so that closing one series does not total the events of the other
// in the same month: 2024-05 gives "4000|2024-05" or "2000|2024-05". A result without a known type
// falls under 2000. The closings use this key to fetch accepted events, so its form must match the
// one they were stored under.
QString TRespostasServico::chavePeriodo(const Resultado &r) {
    return (r.tipo && serie4000(*r.tipo) ? QStringLiteral("4000|") : QStringLiteral("2000|")) +
           r.perApur;
}

// Number 42 in May 2024 gives 1.2.202405.00000000000000042. The part after the last dot is used
// again by eventoRetorno2x as identEscritDCTF, so the dots matter as well as the length.
QString TRespostasServico::novoProtocolo() {
    // 28 characters, the most the batch answer's layout allows
    return QStringLiteral("1.2.%1.%2")
        .arg(QDate::currentDate().toString(QStringLiteral("yyyyMM")))
        .arg(FEstado.proximoNumero(), 17, 10, QLatin1Char('0'));
}

QString TRespostasServico::novoRecibo() {
    // Every digit of the number is in the receipt (up to 10^12), so two numbers never
    // give one receipt.
    const qint64 n = FEstado.proximoNumero();
    // The number is cut in three and the date put between the pieces. For 123456789 on 7 March
    // 2024: the last five digits 56789, the next two 34, then 2024 and 0307 (3 * 100 + 7), then
    // the remaining 12 padded, giving 56789-34-2024-0307-00012.
    return QStringLiteral("%1-%2-%3-%4-%5")
        .arg(n % 100000, 5, 10, QLatin1Char('0'))
        .arg((n / 100000) % 100, 2, 10, QLatin1Char('0'))
        .arg(QDate::currentDate().year())
        .arg(QDate::currentDate().month() * 100 + QDate::currentDate().day(), 4, 10,
             QLatin1Char('0'))
        .arg((n / 10000000) % 100000, 5, 10, QLatin1Char('0'));
}

// The id has 36 characters: ID1, 14 of the contributor, 14 of date and time, 5 of the running
// number. A root such as 12345678 is filled with zeros on the right to 12345678000000. The
// number's last five digits tell apart ids made within the same second.
QString TRespostasServico::novoIdRetorno(const QString &contribuinte) {
    return QStringLiteral("ID1%1%2%3")
        .arg(contribuinte.leftJustified(14, u'0').left(14))
        .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss")))
        .arg(FEstado.proximoNumero() % 100000, 5, 10, QLatin1Char('0'));
}

namespace {

// Shared by the status of a single event and by the receipt query's answer, which places it
// without the ideRecRetorno wrapper. Texts are passed in a single arg call after the numeric type,
// so percent signs in an occurrence's description stay as they are.
QString ideStatusCom(const QString &cd, const QString &descricao,
                     const QList<Ocorrencia> &ocorrencias) {
    QString oc;
    for (const Ocorrencia &o : ocorrencias)
        oc += QStringLiteral("<regOcorrs><tpOcorr>%1</tpOcorr>%2%3%4</regOcorrs>")
                  .arg(o.tipo)
                  .arg(tag(QStringLiteral("localErroAviso"), o.local),
                       tag(QStringLiteral("codResp"), o.codigo),
                       tag(QStringLiteral("dscResp"), o.descricao));
    return QStringLiteral("<ideStatus><cdRetorno>%1</cdRetorno><descRetorno>%2</"
                          "descRetorno>%3"
                          "</ideStatus>")
        .arg(cd, esc(descricao), oc);
}

} // namespace

// Decides code and description of an event's status. The flags outrank the result itself: ms0008
// first, then processando, and only then whether the event was accepted.
QString TRespostasServico::ideStatus(const Resultado &r, bool processando, bool ms0008) {
    QList<Ocorrencia> lista = r.ocorrencias;
    // The event's own occurrences are replaced, not extended, so the answer carries MS0008 alone.
    if (ms0008)
        lista = {{QStringLiteral("MS0008"),
                  QStringLiteral("Não há informações a retornar para a consulta."),
                  {},
                  2}};
    // An accepted event asked for with ms0008 therefore answers 1, and a refused one still in
    // processing answers 2, not 1.
    const QString cd = ms0008        ? QStringLiteral("1")
                       : processando ? QStringLiteral("2")
                       : r.aceito()  ? QStringLiteral("0")
                                     : QStringLiteral("1");
    // Derived from the code and not from the flags, so the two cannot disagree.
    const QString desc = cd == u"0"   ? QStringLiteral("SUCESSO")
                         : cd == u"2" ? QStringLiteral("EM PROCESSAMENTO")
                                      : QStringLiteral("ERRO");
    return QStringLiteral("<ideRecRetorno>%1</ideRecRetorno>").arg(ideStatusCom(cd, desc, lista));
}

// Sums base and retention per provider: two events of one provider with bases 1000 and 500 and
// retentions 110 and 55 give one RTom with 1500 and 165. Events of other types or without a
// provider are passed over. Acceptance is not tested here; evtTotal1x does that before calling.
QString TRespostasServico::blocoRTom(const QList<Resultado> &eventos) {
    QMap<QString, QPair<TValor, TValor>> porPrestador;
    for (const Resultado &e : eventos)
        if (e.tipo == TTipoEvento::teR2010 && !e.cnpjPrestador.isEmpty()) {
            auto &p = porPrestador[e.cnpjPrestador];
            p.first += e.base;
            p.second += e.retPrinc;
        }
    QString x;
    // QMap iterates in key order, so the blocks come out sorted by provider whatever order the
    // events arrived in.
    for (auto it = porPrestador.cbegin(); it != porPrestador.cend(); ++it)
        x += QStringLiteral("<RTom><cnpjPrestador>%1</cnpjPrestador><vlrTotalBaseRet>%2"
                            "</vlrTotalBaseRet><vlrTotalRetPrinc>%3</vlrTotalRetPrinc></RTom>")
                 .arg(it.key(), it->first.formatar(), it->second.formatar());
    return x;
}

// The return event of one result (2.x): its Reinf, signed, in the shape of the published
// return layouts (R-9001 evtTotal, R-9005 evtRet, R-9011 evtTotalContrib, R-9015 evtRetCons).
QString TRespostasServico::eventoRetorno2x(const Resultado &r, const Lote &l, bool ms0008,
                                           bool soRecibo) {
    using enum TTipoEvento;
    const QString &Base = base();
    // A result whose own registration yields no root is answered under the contributor of its
    // batch.
    const QString contri = raiz(r.nrInsc).isEmpty() ? l.contribuinte : raiz(r.nrInsc);
    // a table event has no period of its own: the month it was received
    const QString perApur = r.perApur.isEmpty() ? l.dhRecepcao.left(7) : r.perApur;
    const QString ide = QStringLiteral("<ideEvento><perApur>%1</perApur></ideEvento><ideContri>"
                                       "<tpInsc>1</tpInsc><nrInsc>%2</nrInsc></ideContri>")
                            .arg(esc(perApur), esc(contri));
    // Draws a new running number, so asking twice for the same event gives two different return
    // ids, and two different signed texts.
    const QString idRet = novoIdRetorno(contri);
    // These elements come in the same order in all four return events, after the protocol.
    // dhProcess is the moment this answer is built, while dhRecepcao is the batch's stored time.
    const QString comum = QStringLiteral("<dhRecepcao>%1</dhRecepcao><dhProcess>%2</dhProcess>"
                                         "<tpEv>%3</tpEv><idEv>%4</idEv><hash>%5</hash>")
                              .arg(l.dhRecepcao, agora(), r.tpEv(), esc(r.id), r.hash);
    const QString status = ideStatus(r, false, ms0008);
    // With ms0008 even an accepted event is treated as having nothing to report, so every total
    // below is left out along with the success status.
    const bool aceito = r.aceito() && !ms0008;
    // Protocol 1.2.202405.00000000000000042 gives 00000000000000042; right(19) only cuts when the
    // last part is longer than 19 characters.
    const QString identEscrit =
        tag(QStringLiteral("identEscritDCTF"), l.protocolo.section(u'.', -1).right(19));
    // With soRecibo a closing skips this branch and ends in the general evtTotal form at the
    // bottom.
    if (r.tipo == teR2099 && !soRecibo) {
        // A closing totals what the state holds for the whole period, not its own parcels, so the
        // result depends on the events accepted up to the moment of the query.
        const QList<TParcelaTotal> parcelas =
            aceito ? parcelasDe(FEstado.aceitos(l.contribuinte, chavePeriodo(r)))
                   : QList<TParcelaTotal>();
        const QString totais = blocoTotalContrib(parcelas);
        // indExistInfo follows the generated block: 1 when there are totals, 2 when the accepted
        // closing found none. A refused closing has no infoTotalContrib at all.
        const QString info =
            aceito ? QStringLiteral("<infoTotalContrib><indExistInfo>%1</indExistInfo>%2%3"
                                    "</infoTotalContrib>")
                         .arg(totais.isEmpty() ? QStringLiteral("2") : QStringLiteral("1"),
                              identEscrit, totais)
                   : QString();
        // The values are replaced in a single pass, so a percent sequence inside an event id or a
        // nested block is not expanded. The name given to assinar must be that of the child
        // element in the template, since that is the element signed.
        return assinar(
            QStringLiteral("<Reinf xmlns=\"%1evtTotalContrib/v2_01_02\"><evtTotalContrib "
                           "id=\"%2\">%3%4<infoRecEv><nrProtEntr>%5</nrProtEntr>%6%7"
                           "</infoRecEv>%8</evtTotalContrib></Reinf>")
                .arg(Base, idRet, ide, status, esc(l.protocolo),
                     tag(QStringLiteral("nrRecArqBase"), r.recibo), comum, info),
            "evtTotalContrib");
    }
    // R-9005 and R-9015 always carry the receipt element (empty for a refused event)
    const QString reciboSempre =
        QStringLiteral("<nrRecArqBase>%1</nrRecArqBase>").arg(esc(r.recibo));
    if (r.tipo == teR4099 && !soRecibo) {
        // An accepted closing with fechRet 1 gets an empty list, so the period's parcels are not
        // read and none enter its totals.
        const QList<TParcelaTotal> parcelas =
            aceito && r.fechRet != u"1"
                ? parcelasDe(FEstado.aceitos(l.contribuinte, chavePeriodo(r)))
                : QList<TParcelaTotal>();
        const QString totais = blocoRetCons(parcelas);
        // Both blocks are made from the same parcels, but blocoTotalCR goes after infoCR_CNR
        // closes, not inside it.
        const QString info =
            aceito ? QStringLiteral("<infoCR_CNR><indExistInfo>%1</indExistInfo>%2%3"
                                    "</infoCR_CNR>%4")
                         .arg(totais.isEmpty() ? QStringLiteral("2") : QStringLiteral("1"),
                              identEscrit, totais, blocoTotalCR(parcelas))
                   : QString();
        return assinar(QStringLiteral("<Reinf xmlns=\"%1evtRetCons/v2_01_02\"><evtRetCons "
                                      "id=\"%2\">%3%4<infoRecEv>%5<nrProtLote>%6</nrProtLote>%7%8"
                                      "</infoRecEv>%9</evtRetCons></Reinf>")
                           .arg(Base, idRet, ide, status, reciboSempre, esc(l.protocolo), comum,
                                tag(QStringLiteral("fechRet"), r.fechRet), info),
                       "evtRetCons");
    }
    // Reached by ordinary events and by closings asked for as receipts; from here on only the
    // event's own parcels count.
    const QList<TParcelaTotal> doEvento =
        aceito ? parcelasDeTexto(r.parcelas) : QList<TParcelaTotal>();
    // The 4000 series reports just the establishment, without amounts: that of the first parcel,
    // or the event's own registration when it has no parcels.
    if (r.tipo && serie4000(*r.tipo))
        return assinar(
            QStringLiteral("<Reinf xmlns=\"%1evtRet/v2_01_02\"><evtRet id=\"%2\">%3%4"
                           "<infoRecEv>%5<nrProtLote>%6</nrProtLote>%7</infoRecEv>"
                           "%8</evtRet></Reinf>")
                .arg(Base, idRet, ide, status, reciboSempre, esc(l.protocolo), comum,
                     aceito ? QStringLiteral("<infoTotal><ideEstab><tpInsc>1</tpInsc>"
                                             "<nrInsc>%1</nrInsc></ideEstab>"
                                             "</infoTotal>")
                                  .arg(esc(doEvento.isEmpty() ? r.nrInsc
                                                              : doEvento.first().nrInscEstab))
                            : QString()),
            "evtRet");
    // Takes the remaining 2000 series, the table events and results without a type. infoTotal is
    // dropped when there is nothing to total, so no empty element is sent.
    const QString total = blocoTotalEvento(doEvento);
    return assinar(QStringLiteral("<Reinf xmlns=\"%1evtTotal/v2_01_02\"><evtTotal id=\"%2\">%3%4"
                                  "<infoRecEv>%5<nrProtEntr>%6</nrProtEntr>%7</infoRecEv>%8"
                                  "</evtTotal></Reinf>")
                       .arg(Base, idRet, ide, status, tag(QStringLiteral("nrRecArqBase"), r.recibo),
                            esc(l.protocolo), comum,
                            total.isEmpty()
                                ? QString()
                                : QStringLiteral("<infoTotal>%1</infoTotal>").arg(total)),
                   "evtTotal");
}

// The content must already be well-formed, escaped XML. It is joined by concatenation, which
// leaves signed events inside it byte for byte as they were.
QByteArray TRespostasServico::respostaAssincrona(const QString &miolo) {
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Reinf xmlns=\"") + base() +
            QStringLiteral("retornoLoteEventosAssincrono/v1_00_00\">"
                           "<retornoLoteEventosAssincrono>") +
            miolo + QStringLiteral("</retornoLoteEventosAssincrono></Reinf>"))
        .toUtf8();
}

// The status of a whole batch, with element names and order different from those ideStatusCom
// writes for an event, so the two are not interchangeable.
QString TRespostasServico::status(int codigo, const QString &descricao,
                                  const QList<Ocorrencia> &ocorrencias) {
    QString oc;
    for (const Ocorrencia &o : ocorrencias)
        oc += QStringLiteral("<ocorrencia>%1%2<tipo>%3</tipo>%4</ocorrencia>")
                  .arg(tag(QStringLiteral("codigo"), o.codigo),
                       tag(QStringLiteral("descricao"), o.descricao))
                  .arg(o.tipo)
                  .arg(tag(QStringLiteral("localizacao"), o.local));
    // The ocorrencias wrapper is written only when it has something to hold.
    return QStringLiteral("<status><cdResposta>%1</cdResposta><descResposta>%2</"
                          "descResposta>"
                          "%3</status>")
        .arg(codigo)
        .arg(esc(descricao),
             oc.isEmpty() ? QString() : QStringLiteral("<ocorrencias>%1</ocorrencias>").arg(oc));
}

QString TRespostasServico::ideContribuinte(const QString &contribuinte) {
    return QStringLiteral("<ideContribuinte><tpInsc>1</tpInsc><nrInsc>%1</nrInsc>"
                          "</ideContribuinte>")
        .arg(esc(contribuinte));
}

// Time and protocol come from the same stored batch that eventoRetorno2x quotes, so the reception
// data and the return events agree.
QString TRespostasServico::dadosRecepcao(const Lote &l) {
    return QStringLiteral("<dadosRecepcaoLote><dhRecepcao>%1</dhRecepcao>"
                          "<versaoAplicativoRecepcao>receita-sim "
                          "1.0</versaoAplicativoRecepcao>"
                          "<protocoloEnvio>%2</protocoloEnvio></dadosRecepcaoLote>")
        .arg(l.dhRecepcao, esc(l.protocolo));
}

// Refuses a batch as a whole, with one occurrence and response code 7. The HTTP status is chosen
// separately by the caller, and an empty contributor leaves its block out.
TRespostaSimulador TRespostasServico::recusaLote(int http, const QString &contribuinte,
                                                 const Ocorrencia &o) {
    TRespostaSimulador s;
    s.Status = http;
    s.Corpo =
        respostaAssincrona((contribuinte.isEmpty() ? QString() : ideContribuinte(contribuinte)) +
                           status(7, QStringLiteral("Lote recusado por ocorrências."), {o}));
    return s;
}

QByteArray TRespostasServico::respostaRecibos(const QString &contribuinte, int cdRetorno,
                                              const QString &descricao,
                                              const QList<Ocorrencia> &ocorrencias,
                                              const QString &eventos) {
    const QString ide = ideStatusCom(QString::number(cdRetorno), descricao, ocorrencias);
    // retornoEventos is written even when no event was found, and the contributor's block only
    // when one is known. The events go in as finished XML, unescaped.
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Reinf xmlns=\"") + base() +
            QStringLiteral("retornoRecibosChaveEvento/"
                           "v1_00_00\"><retornoRecibosChaveEvento>") +
            (contribuinte.isEmpty() ? QString() : ideContribuinte(contribuinte)) + ide +
            QStringLiteral("<retornoEventos>") + eventos +
            QStringLiteral("</retornoEventos></retornoRecibosChaveEvento></Reinf>"))
        .toUtf8();
}

QByteArray TRespostasServico::envelope(const QString &corpo) {
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><s:Envelope "
                           "xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/"
                           "\"><s:Body>") +
            corpo + QStringLiteral("</s:Body></s:Envelope>"))
        .toUtf8();
}

// The fault code's s: prefix relies on the namespace that envelope declares, so the fault has to
// be sent inside it. SOAP 1.1 travels as text/xml, hence the explicit content type.
TRespostaSimulador TRespostasServico::falhaSoap(int http, const QString &texto) {
    TRespostaSimulador s;
    s.Status = http;
    s.ContentType = "text/xml; charset=utf-8";
    s.Corpo = envelope(QStringLiteral("<s:Fault><faultcode>s:Client</faultcode>"
                                      "<faultstring>%1</faultstring></s:Fault>")
                           .arg(esc(texto)));
    return s;
}

QString TRespostasServico::evtTotal1x(const Resultado &r, const QString &protocolo,
                                      bool processando) {
    // The answer's namespace follows the layout version the event was sent in, with 1_05_01 when
    // the result records none.
    const QString versao = r.versao.isEmpty() ? QStringLiteral("1_05_01") : r.versao;
    const QString contri = raiz(r.nrInsc);
    // Totals are reported per event here: an accepted R-2010 adds a block for its one provider,
    // and other types carry the receipt at most.
    QString total = tag(QStringLiteral("nrRecArqBase"), r.recibo);
    if (r.tipo == TTipoEvento::teR2010 && r.aceito())
        total += blocoRTom({r});
    // tpEv loses its first two characters, so R-2010 is sent as 2010, whereas the 2.x events send
    // it whole. The second template numbers its own placeholders from 1 and is filled before the
    // two halves are joined.
    return QStringLiteral("<Reinf xmlns=\"%1evtTotal/v%2\"><evtTotal id=\"%3\"><ideEvento>%4"
                          "</ideEvento><ideContri><tpInsc>1</tpInsc><nrInsc>%5</nrInsc>"
                          "</ideContri>%6<infoRecEv><nrProtEntr>%7</nrProtEntr><dhProcess>%8"
                          "</dhProcess><tpEv>%9</tpEv>")
               .arg(base(), versao, novoIdRetorno(contri),
                    tag(QStringLiteral("perApur"), r.perApur), esc(contri),
                    ideStatus(r, processando), esc(protocolo), agora(), r.tpEv().mid(2)) +
           QStringLiteral("<idEv>%1</idEv><hash>%2</hash></infoRecEv>%3</evtTotal></Reinf>")
               .arg(esc(r.id), r.hash,
                    total.isEmpty() ? QString()
                                    : QStringLiteral("<infoTotal>%1</infoTotal>").arg(total));
}

} // namespace receita_sim
