/*
 * Turns events into parcels of revenue and sums those parcels into XML fragments for the return
 * events. parcelasDoEvento reads one event and tags each parcel with a group, and that tag alone
 * decides which builder picks it up later: RTom, RComl, RAquis and RCPRB go to blocoTotalContrib
 * and blocoTotalEvento, Men goes to blocoRetCons and blocoTotalCR. The builders add up in sorted
 * maps, so codes come out in order however the parcels arrive. Between the two stages parcels can
 * be written as text and read back with their tags. The functions share no mutable state.
 */
#include "apps/receita-sim/TotaisSimulador.h"

#include <QMap>
#include <QStringList>

#include <tuple>

using reinf::TNoRetorno;
using reinf::TTipoEvento;
using reinf::TValor;

namespace receita_sim {

namespace CodigosReceita {

QString retencaoServicos() {
    return QStringLiteral("116201");
}

QString cprb() {
    return QStringLiteral("298501");
}

// Copying the argument into a QByteArray makes == compare the characters, not the pointers.
// Whatever is neither "CP" nor "RAT" gets the SENAR code.
QString comercializacao(const char *parcela) {
    const QByteArray p(parcela);
    return p == "CP"    ? QStringLiteral("165701")
           : p == "RAT" ? QStringLiteral("164605")
                        : QStringLiteral("121302");
}

QString aquisicao(const char *parcela, int indAquis) {
    const QByteArray p(parcela);
    // Indicators above 4 share the last contribution and GILRAT codes, and the bound also keeps
    // the index into rat within its four entries. With 6, i is 4: "CP" gives 165604 and "RAT"
    // gives rat[3], 164608.
    const int i = qBound(1, indAquis, 4);
    if (p == "CP")
        return QStringLiteral("16560%1").arg(i);
    if (p == "RAT") {
        static const char *const rat[] = {"164603", "164604", "164607", "164608"};
        return QString::fromLatin1(rat[i - 1]);
    }
    // Tests the raw indicator, not i: 6 has already been bounded to 4 there and could no longer be
    // told from 4, 5 or 7.
    return indAquis == 3 || indAquis == 6 ? QStringLiteral("121307") : QStringLiteral("121306");
}

// An empty code is the signal to add nothing: Destino drops parcels that carry it, and the R-4020
// branch tests it before adding the aggregated retention.
QString impostoRenda(const QString &natRend) {
    if (natRend == u"11007" || natRend == u"11008")
        return {};
    if (natRend == u"10002")
        return QStringLiteral("058801");
    if (natRend == u"12001")
        return QStringLiteral("184101");
    return QStringLiteral("170801");
}

QString retencaoAgregada() {
    return QStringLiteral("595201");
}

} // namespace CodigosReceita

namespace {

// The ampersand has to go first, or the entities added by the later steps would be escaped again:
// "<" would end up as "&amp;lt;".
QString esc(QString v) {
    return v.replace(u'&', QStringLiteral("&amp;"))
        .replace(u'<', QStringLiteral("&lt;"))
        .replace(u'>', QStringLiteral("&gt;"));
}

// Appends parcels of one establishment to the caller's list. It holds a reference to that list, so
// it must not outlive it; this is also why the const call operator can still append.
struct Destino {
    QList<TParcelaTotal> &l;
    QString estab;
    void operator()(const QString &grupo, const QString &codigo, TValor base, TValor retido,
                    TValor suspenso = {}, const QString &prestador = {},
                    const QString &natRend = {}) const {
        // Drops a parcel without a code or with three zero amounts, so such a parcel leaves no
        // empty group in the return. One non-zero amount is enough to keep it: retained 0 with
        // suspended 50 is appended.
        if (codigo.isEmpty() || (base.zero() && retido.zero() && suspenso.zero()))
            return;
        l.append({estab, codigo, prestador, base, retido, suspenso, grupo, natRend});
    }
};

QString v(TValor x) {
    return x.formatar();
}

} // namespace

// Each kind of event names its establishment element and amounts differently, so each case does
// its own reading and hands the result to Destino. Kinds without a case give an empty list, for
// which the block builders return an empty string.
QList<TParcelaTotal> parcelasDoEvento(TTipoEvento tipo, const TNoRetorno &e) {
    using enum TTipoEvento;
    namespace CR = CodigosReceita;
    QList<TParcelaTotal> l;
    const QString men = QStringLiteral("Men");
    switch (tipo) {
    case teR2010: {
        const TNoRetorno estab = e.elemento("ideEstabObra");
        const TNoRetorno prest = estab.elemento("idePrestServ");
        // Principal and additional retention share one code, so they are added before the parcel
        // is made: 110 principal and 40 additional give one retained amount of 150.
        Destino{l, estab.texto("nrInscEstab")}(
            QStringLiteral("RTom"), CR::retencaoServicos(), prest.decimal("vlrTotalBaseRet"),
            prest.decimal("vlrTotalRetPrinc") + prest.decimal("vlrTotalRetAdic"),
            prest.decimal("vlrTotalNRetPrinc") + prest.decimal("vlrTotalNRetAdic"),
            prest.texto("cnpjPrestador"));
        break;
    }
    case teR2050: {
        const TNoRetorno estab = e.elemento("ideEstab");
        const Destino d{l, estab.texto("nrInscEstab")};
        const QString g = QStringLiteral("RComl");
        d(g, CR::comercializacao("CP"), {}, estab.decimal("vlrCPApur"),
          estab.decimal("vlrCPSuspTotal"));
        d(g, CR::comercializacao("RAT"), {}, estab.decimal("vlrRatApur"),
          estab.decimal("vlrRatSuspTotal"));
        d(g, CR::comercializacao("SENAR"), {}, estab.decimal("vlrSenarApur"),
          estab.decimal("vlrSenarSuspTotal"));
        break;
    }
    case teR2055: {
        const TNoRetorno estab = e.elemento("ideEstabAdquir");
        const Destino d{l, estab.texto("nrInscAdq")};
        const QString g = QStringLiteral("RAquis");
        for (const TNoRetorno &det : estab.elementos("detAquis")) {
            const int ind = det.inteiro("indAquis");
            // Declared inside the loop so that the sums restart for each detAquis. An acquisition
            // can list several infoProcJud, and their amounts not retained add up to its suspended
            // amount: 10 and 5 give 15.
            TValor cp, rat, senar;
            for (const TNoRetorno &p : det.elementos("infoProcJud")) {
                cp += p.decimal("vlrCPNRet");
                rat += p.decimal("vlrRatNRet");
                senar += p.decimal("vlrSenarNRet");
            }
            d(g, CR::aquisicao("CP", ind), {}, det.decimal("vlrCPDescPR"), cp);
            d(g, CR::aquisicao("RAT", ind), {}, det.decimal("vlrRatDescPR"), rat);
            d(g, CR::aquisicao("SENAR", ind), {}, det.decimal("vlrSenarDesc"), senar);
        }
        break;
    }
    case teR2060: {
        const TNoRetorno estab = e.elemento("ideEstab");
        // The base is summed over the tipoCod entries, while the amounts due and suspended are
        // read as totals already present on the establishment.
        TValor base;
        for (const TNoRetorno &t : estab.elementos("tipoCod"))
            base += t.decimal("vlrBcCPRB");
        Destino{l, estab.texto("nrInscEstab")}(QStringLiteral("RCPRB"), CR::cprb(), base,
                                               estab.decimal("vlrCPApurTotal"),
                                               estab.decimal("vlrCPRBSuspTotal"));
        break;
    }
    case teR4010:
    case teR4020: {
        const TNoRetorno estab = e.elemento("ideEstab");
        const Destino d{l, estab.texto("nrInscEstab")};
        for (const TNoRetorno &g : estab.elementos("idePgto")) {
            const QString nat = g.texto("natRend");
            const QString ir = CR::impostoRenda(nat);
            for (const TNoRetorno &p : g.elementos("infoPgto")) {
                // R-4010 has its amounts directly under infoPgto, R-4020 one level down, under
                // retencoes.
                if (tipo == teR4010) {
                    d(men, ir, p.decimal("vlrRendTrib"), p.decimal("vlrIR"), {}, {}, nat);
                } else {
                    const TNoRetorno r = p.elemento("retencoes");
                    d(men, ir, r.decimal("vlrBaseIR"), r.decimal("vlrIR"), {}, {}, nat);
                    // The aggregated retention has a fixed code, so Destino's empty-code test
                    // would let it through for natures 11007 and 11008. This test holds it back.
                    if (!ir.isEmpty())
                        d(men, CR::retencaoAgregada(), r.decimal("vlrBaseAgreg"),
                          r.decimal("vlrAgreg"), {}, {}, nat);
                }
            }
        }
        break;
    }
    case teR4040: {
        const TNoRetorno estab = e.elemento("ideEstab");
        const Destino d{l, estab.texto("nrInscEstab")};
        for (const TNoRetorno &n : estab.elementos("ideNat")) {
            const QString nat = n.texto("natRend");
            for (const TNoRetorno &p : n.elementos("infoPgto"))
                d(men, CR::impostoRenda(nat), p.decimal("vlrBaseIR"), p.decimal("vlrIR"), {}, {},
                  nat);
        }
        break;
    }
    case teR4080: {
        const TNoRetorno estab = e.elemento("ideEstab");
        const Destino d{l, estab.texto("nrInscEstab")};
        for (const TNoRetorno &r : estab.elementos("ideRend")) {
            const QString nat = r.texto("natRend");
            for (const TNoRetorno &p : r.elementos("infoRec"))
                d(men, CR::impostoRenda(nat), p.decimal("vlrBaseIR"), p.decimal("vlrIR"), {}, {},
                  nat);
        }
        break;
    }
    default:
        break;
    }
    return l;
}

namespace {

// Running totals of the parcels that share a map key. operator[] on the map creates the entry on
// first use, so the first add needs no special case.
struct Soma {
    TValor base, retido, suspenso;
    void add(const TParcelaTotal &p) {
        base += p.base;
        retido += p.retido;
        suspenso += p.suspenso;
    }
};

// RComl, RAquis or RCPRB per revenue code: the code, the amount and the suspended amount.
QString gruposPorCodigo(const QList<TParcelaTotal> &parcelas, const char *grupo) {
    const QString g = QString::fromLatin1(grupo);
    const QString sufixo = g.mid(1); // Coml, Aquis, CPRB
    QMap<QString, Soma> porCodigo;
    for (const TParcelaTotal &p : parcelas)
        if (p.grupo == g)
            porCodigo[p.codigoReceita].add(p);
    QString x;
    // The suffix builds the element names: "RComl" gives CRComl, vlrCRComl and vlrCRComlSusp. The
    // base is summed too but has no element in these groups.
    for (auto c = porCodigo.cbegin(); c != porCodigo.cend(); ++c)
        x += QStringLiteral("<%1><CR%2>%3</CR%2><vlrCR%2>%4</vlrCR%2><vlrCR%2Susp>%5</vlrCR%2Susp>"
                            "</%1>")
                 .arg(g, sufixo, c.key(), v(c->retido), v(c->suspenso));
    return x;
}

// Groups on two levels because a provider is written once, with its base, around one infoCRTom per
// code.
QString blocosRTom(const QList<TParcelaTotal> &parcelas) {
    // provider → (code → sum)
    QMap<QString, QMap<QString, Soma>> tom;
    for (const TParcelaTotal &p : parcelas)
        if (p.grupo == u"RTom")
            tom[p.cnpjPrestador][p.codigoReceita].add(p);
    QString x;
    for (auto p = tom.cbegin(); p != tom.cend(); ++p) {
        // The base belongs to the provider, not to a code, so it is gathered across the provider's
        // codes while their XML is built and written ahead of them.
        TValor base;
        QString crs;
        for (auto c = p->cbegin(); c != p->cend(); ++c) {
            base += c->base;
            crs += QStringLiteral("<infoCRTom><CRTom>%1</CRTom><vlrCRTom>%2</vlrCRTom>"
                                  "<vlrCRTomSusp>%3</vlrCRTomSusp></infoCRTom>")
                       .arg(c.key(), v(c->retido), v(c->suspenso));
        }
        x += QStringLiteral("<RTom><cnpjPrestador>%1</cnpjPrestador><vlrTotalBaseRet>%2"
                            "</vlrTotalBaseRet>%3</RTom>")
                 .arg(esc(p.key()), v(base), crs);
    }
    return x;
}

// Writes the one retained sum as the Inf, Calc and DCTF figures alike, and the suspended sum
// likewise. An empty natRend leaves its element out, which is how blocoTotalCR uses it.
QString totApurMen(const QString &cr, const Soma &s, const QString &natRend) {
    return QStringLiteral("<totApurMen><CRMen>%1</CRMen><vlrCRMenInf>%2</vlrCRMenInf>"
                          "<vlrCRMenCalc>%2</vlrCRMenCalc><vlrCRMenDCTF>%2</vlrCRMenDCTF>"
                          "<vlrCRMenSuspInf>%3</vlrCRMenSuspInf><vlrCRMenSuspCalc>%3"
                          "</vlrCRMenSuspCalc><vlrCRMenSuspDCTF>%3</vlrCRMenSuspDCTF>%4"
                          "</totApurMen>")
        .arg(cr, v(s.retido), v(s.suspenso),
             natRend.isEmpty() ? QString()
                               : QStringLiteral("<natRend>%1</natRend>").arg(esc(natRend)));
}

} // namespace

QString blocoTotalContrib(const QList<TParcelaTotal> &parcelas) {
    return blocosRTom(parcelas) + gruposPorCodigo(parcelas, "RComl") +
           gruposPorCodigo(parcelas, "RAquis") + gruposPorCodigo(parcelas, "RCPRB");
}

// Expects the parcels of a single event, since one ideEstab wraps them all.
QString blocoTotalEvento(const QList<TParcelaTotal> &parcelas) {
    if (parcelas.isEmpty())
        return {};
    QString corpo = blocosRTom(parcelas);
    // one RTom per event: the event's provider
    corpo += gruposPorCodigo(parcelas, "RComl") + gruposPorCodigo(parcelas, "RAquis") +
             gruposPorCodigo(parcelas, "RCPRB");
    // A list holding only Men parcels gets here with nothing written, and must not produce an
    // ideEstab without groups.
    if (corpo.isEmpty())
        return {};
    // The first parcel speaks for all: parcelasDoEvento gives the parcels of an event the same
    // establishment number. The list is known not to be empty by now.
    const QString nr = parcelas.first().nrInscEstab;
    return QStringLiteral("<ideEstab><tpInsc>1</tpInsc><nrInsc>%1</nrInsc>%2</ideEstab>")
        .arg(esc(nr), corpo);
}

// The key is the pair of code and nature, so one code can appear several times. Two natures under
// 170801 with 10 and 5 retained give two totApurMen here, but a single one of 15 in blocoTotalCR.
QString blocoRetCons(const QList<TParcelaTotal> &parcelas) {
    QMap<std::pair<QString, QString>, Soma> porCodigo;
    for (const TParcelaTotal &p : parcelas)
        if (p.grupo == u"Men")
            porCodigo[{p.codigoReceita, p.natRend}].add(p);
    QString x;
    for (auto c = porCodigo.cbegin(); c != porCodigo.cend(); ++c)
        x += totApurMen(c.key().first, *c, c.key().second);
    return x;
}

QString blocoTotalCR(const QList<TParcelaTotal> &parcelas) {
    QMap<QString, Soma> porCodigo;
    for (const TParcelaTotal &p : parcelas)
        if (p.grupo == u"Men")
            porCodigo[p.codigoReceita].add(p);
    QString x;
    for (auto c = porCodigo.cbegin(); c != porCodigo.cend(); ++c)
        x += totApurMen(c.key(), *c, {});
    return x.isEmpty() ? QString() : QStringLiteral("<infoTotalCR>%1</infoTotalCR>").arg(x);
}

// Fields are written unescaped, so none may contain "|" or a line break. Amounts take a point as
// decimal separator, in the form parcelasDeTexto reads back.
QString parcelasParaTexto(const QList<TParcelaTotal> &parcelas) {
    QStringList linhas;
    for (const TParcelaTotal &p : parcelas)
        linhas << QStringList{p.nrInscEstab,
                              p.codigoReceita,
                              p.cnpjPrestador,
                              p.base.formatar(QLatin1Char('.')),
                              p.retido.formatar(QLatin1Char('.')),
                              p.suspenso.formatar(QLatin1Char('.')),
                              p.grupo,
                              p.natRend}
                      .join(u'|');
    return linhas.join(u'\n');
}

QList<TParcelaTotal> parcelasDeTexto(const QString &texto) {
    QList<TParcelaTotal> l;
    // Empty lines are skipped, so empty text gives an empty list.
    for (const QString &linha : texto.split(u'\n', Qt::SkipEmptyParts)) {
        // Empty fields are kept in this split, unlike empty lines above: a parcel without provider
        // or nature must still count eight fields.
        const QStringList c = linha.split(u'|');
        // Lines with another number of fields are passed over without an error. In the accepted
        // ones, an amount that cannot be parsed becomes a default TValor.
        if (c.size() != 6 && c.size() != 8)
            continue;
        TParcelaTotal p{c[0],
                        c[1],
                        c[2],
                        TValor::deTexto(c[3]).value_or(TValor{}),
                        TValor::deTexto(c[4]).value_or(TValor{}),
                        TValor::deTexto(c[5]).value_or(TValor{}),
                        {},
                        {}};
        // Both forms share the first six fields. The shorter one leaves natRend empty, so
        // blocoRetCons writes its Men parcels without that element.
        if (c.size() == 8) {
            p.grupo = c[6];
            p.natRend = c[7];
        } else {
            // the earlier form: the group follows from the code
            p.grupo = c[1].startsWith(u"1162")   ? QStringLiteral("RTom")
                      : c[1].startsWith(u"2985") ? QStringLiteral("RCPRB")
                                                 : QStringLiteral("Men");
        }
        l.append(p);
    }
    return l;
}

} // namespace receita_sim
