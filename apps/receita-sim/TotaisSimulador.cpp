#include "apps/receita-sim/TotaisSimulador.h"

#include <QMap>
#include <QStringList>

using reinf::TNoRetorno;
using reinf::TTipoEvento;
using reinf::TValor;

namespace receita_sim {

namespace {

QString esc(QString v) {
    return v.replace(u'&', QStringLiteral("&amp;"))
        .replace(u'<', QStringLiteral("&lt;"))
        .replace(u'>', QStringLiteral("&gt;"));
}

QString cr(const char *codigo) {
    return QString::fromLatin1(codigo) + QStringLiteral("01");
}

// The income tax code of a nature; "" for a nature whose tax does not go to the DCTFWeb.
QString crImpostoRenda(const QString &natRend) {
    if (natRend == u"11007" || natRend == u"11008")
        return {};
    if (natRend == u"10002")
        return cr("0588");
    if (natRend == u"12001")
        return cr("1841");
    return cr("1708");
}

void somar(QList<TParcelaTotal> &l, const QString &estab, const QString &codigo, TValor base,
           TValor retido, TValor suspenso = {}, const QString &prestador = {}) {
    if (codigo.isEmpty() || (base.zero() && retido.zero() && suspenso.zero()))
        return;
    l.append({estab, codigo, prestador, base, retido, suspenso});
}

QString v(TValor x) {
    return x.formatar();
}

} // namespace

QList<TParcelaTotal> parcelasDoEvento(TTipoEvento tipo, const TNoRetorno &e) {
    using enum TTipoEvento;
    QList<TParcelaTotal> l;
    switch (tipo) {
    case teR2010: {
        const TNoRetorno estab = e.elemento("ideEstabObra");
        const TNoRetorno prest = estab.elemento("idePrestServ");
        somar(l, estab.texto("nrInscEstab"), cr("1162"), prest.decimal("vlrTotalBaseRet"),
              prest.decimal("vlrTotalRetPrinc") + prest.decimal("vlrTotalRetAdic"),
              prest.decimal("vlrTotalNRetPrinc") + prest.decimal("vlrTotalNRetAdic"),
              prest.texto("cnpjPrestador"));
        break;
    }
    case teR2060: {
        const TNoRetorno estab = e.elemento("ideEstab");
        TValor base;
        for (const TNoRetorno &t : estab.elementos("tipoCod"))
            base += t.decimal("vlrBcCPRB");
        somar(l, estab.texto("nrInscEstab"), cr("2985"), base, estab.decimal("vlrCPApurTotal"),
              estab.decimal("vlrCPRBSuspTotal"));
        break;
    }
    case teR4010:
    case teR4020: {
        const TNoRetorno estab = e.elemento("ideEstab");
        const QString nr = estab.texto("nrInscEstab");
        for (const TNoRetorno &g : estab.elementos("idePgto")) {
            const QString ir = crImpostoRenda(g.texto("natRend"));
            for (const TNoRetorno &p : g.elementos("infoPgto")) {
                if (tipo == teR4010) {
                    somar(l, nr, ir, p.decimal("vlrRendTrib"), p.decimal("vlrIR"));
                } else {
                    const TNoRetorno r = p.elemento("retencoes");
                    somar(l, nr, ir, r.decimal("vlrBaseIR"), r.decimal("vlrIR"));
                    if (!ir.isEmpty())
                        somar(l, nr, cr("5952"), r.decimal("vlrBaseAgreg"), r.decimal("vlrAgreg"));
                }
            }
        }
        break;
    }
    case teR4040: {
        const TNoRetorno estab = e.elemento("ideEstab");
        for (const TNoRetorno &n : estab.elementos("ideNat")) {
            const QString ir = crImpostoRenda(n.texto("natRend"));
            for (const TNoRetorno &p : n.elementos("infoPgto"))
                somar(l, estab.texto("nrInscEstab"), ir, p.decimal("vlrBaseIR"),
                      p.decimal("vlrIR"));
        }
        break;
    }
    case teR4080: {
        const TNoRetorno estab = e.elemento("ideEstab");
        for (const TNoRetorno &r : estab.elementos("ideRend")) {
            const QString ir = crImpostoRenda(r.texto("natRend"));
            for (const TNoRetorno &p : r.elementos("infoRec"))
                somar(l, estab.texto("nrInscEstab"), ir, p.decimal("vlrBaseIR"),
                      p.decimal("vlrIR"));
        }
        break;
    }
    default:
        break;
    }
    return l;
}

namespace {

struct Soma {
    TValor base, retido, suspenso;
    void add(const TParcelaTotal &p) {
        base += p.base;
        retido += p.retido;
        suspenso += p.suspenso;
    }
};

} // namespace

QString blocoTotalContrib(const QList<TParcelaTotal> &parcelas) {
    // establishment → provider → (code → sum); establishment → CPRB code → sum
    QMap<QString, QMap<QString, QMap<QString, Soma>>> tom;
    QMap<QString, QMap<QString, Soma>> cprb;
    for (const TParcelaTotal &p : parcelas) {
        if (p.codigoReceita.startsWith(u"1162"))
            tom[p.nrInscEstab][p.cnpjPrestador][p.codigoReceita].add(p);
        else if (p.codigoReceita.startsWith(u"2985"))
            cprb[p.nrInscEstab][p.codigoReceita].add(p);
    }
    QStringList estabs = tom.keys();
    for (const QString &k : cprb.keys())
        if (!estabs.contains(k))
            estabs.append(k);
    estabs.sort();
    QString x;
    for (const QString &estab : estabs) {
        x += QStringLiteral("<ideEstab><tpInsc>1</tpInsc><nrInsc>%1</nrInsc>").arg(esc(estab));
        const auto prestadores = tom.value(estab);
        for (auto p = prestadores.cbegin(); p != prestadores.cend(); ++p) {
            Soma total;
            QString crs;
            for (auto c = p->cbegin(); c != p->cend(); ++c) {
                total.base += c->base;
                total.retido += c->retido;
                total.suspenso += c->suspenso;
                crs += QStringLiteral("<infoCRTom><CRTom>%1</CRTom><VlrCRTom>%2</VlrCRTom>"
                                      "<VlrCRTomSusp>%3</VlrCRTomSusp></infoCRTom>")
                           .arg(c.key(), v(c->retido), v(c->suspenso));
            }
            x +=
                QStringLiteral("<RTom><cnpjPrestador>%1</cnpjPrestador><vlrTotalBaseRet>%2"
                               "</vlrTotalBaseRet><vlrTotalRetPrinc>%3</vlrTotalRetPrinc>%4</RTom>")
                    .arg(esc(p.key()), v(total.base), v(total.retido), crs);
        }
        const auto codigos = cprb.value(estab);
        for (auto c = codigos.cbegin(); c != codigos.cend(); ++c)
            x +=
                QStringLiteral("<RCPRB><CRCPRB>%1</CRCPRB><vlrBcCPRB>%2</vlrBcCPRB>"
                               "<vlrCRCPRB>%3</vlrCRCPRB><vlrCRCPRBSusp>%4</vlrCRCPRBSusp></RCPRB>")
                    .arg(c.key(), v(c->base), v(c->retido), v(c->suspenso));
        x += QStringLiteral("</ideEstab>");
    }
    return x;
}

QString blocoRetCons(const QList<TParcelaTotal> &parcelas) {
    QMap<QString, QMap<QString, Soma>> porEstab;
    for (const TParcelaTotal &p : parcelas)
        porEstab[p.nrInscEstab][p.codigoReceita].add(p);
    QString x;
    for (auto e = porEstab.cbegin(); e != porEstab.cend(); ++e) {
        x += QStringLiteral("<ideEstab><tpInsc>1</tpInsc><nrInsc>%1</nrInsc>").arg(esc(e.key()));
        for (auto c = e->cbegin(); c != e->cend(); ++c)
            x += QStringLiteral("<totApurMen><CRMen>%1</CRMen><vlrBaseCRMen>%2</vlrBaseCRMen>"
                                "<vlrCRMenInf>%3</vlrCRMenInf><vlrCRMenCalc>%3</vlrCRMenCalc>"
                                "<vlrCRMenDCTF>%3</vlrCRMenDCTF><vlrCRMenSuspInf>%4"
                                "</vlrCRMenSuspInf><vlrCRMenSuspCalc>%4</vlrCRMenSuspCalc>"
                                "<vlrCRMenSuspDCTF>%4</vlrCRMenSuspDCTF></totApurMen>")
                     .arg(c.key(), v(c->base), v(c->retido), v(c->suspenso));
        x += QStringLiteral("</ideEstab>");
    }
    return x;
}

QString parcelasParaTexto(const QList<TParcelaTotal> &parcelas) {
    QStringList linhas;
    for (const TParcelaTotal &p : parcelas)
        linhas << QStringList{p.nrInscEstab,
                              p.codigoReceita,
                              p.cnpjPrestador,
                              p.base.formatar(QLatin1Char('.')),
                              p.retido.formatar(QLatin1Char('.')),
                              p.suspenso.formatar(QLatin1Char('.'))}
                      .join(u'|');
    return linhas.join(u'\n');
}

QList<TParcelaTotal> parcelasDeTexto(const QString &texto) {
    QList<TParcelaTotal> l;
    for (const QString &linha : texto.split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList c = linha.split(u'|');
        if (c.size() != 6)
            continue;
        l.append({c[0], c[1], c[2], TValor::deTexto(c[3]).value_or(TValor{}),
                  TValor::deTexto(c[4]).value_or(TValor{}),
                  TValor::deTexto(c[5]).value_or(TValor{})});
    }
    return l;
}

} // namespace receita_sim
