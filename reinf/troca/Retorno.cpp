/*
 * Turns the XML answers of the service into plain records and turns those records back into a flat
 * list of dotted field names. Each public reader keeps its input text, clears the old results,
 * loads the text into a TDocumentoRetorno and walks from the root with the small ler functions,
 * which fill one block each. The listar functions mirror them and push the fields through Lista,
 * which drops what was not read. SalvarINI and camposComoJson are two sinks for that same listing.
 * An event of type evtRet inside a batch goes through its own reader, from a copy of its XML text.
 */
#include "reinf/troca/Retorno.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

namespace reinf {

namespace {

// ------------------------------------------------------------ reading blocks

QByteArray nm(const char *a, const QString &b = {}, const char *c = "") {
    // Joins an element name from a stem, a period suffix and a tail: "vlrCR", "Qui" and "SuspInf"
    // give vlrCRQuiSuspInf. Callers take constData() of the returned temporary, which stays valid
    // just until the end of that full expression, so the pointer must not be stored.
    return QByteArray(a) + b.toLatin1() + QByteArray(c);
}

// With no element the record keeps its defaults. Since an unknown code also ends as tiCNPJ, the
// type alone cannot tell whether an inscription was read; listarInscricao looks at NrInsc for
// that.
void lerInscricao(TNoRetorno n, TInscricaoRetorno &r) {
    if (!n)
        return;
    r.TpInsc = deCodigo<TtpInsc>(n.texto("tpInsc")).value_or(tiCNPJ);
    r.NrInsc = n.texto("nrInsc");
}

// Accepts the status in two places: inside ideRecRetorno, or directly under the given node. The
// second form lets the consolidated readers pass the Reinf node of an error answer here.
void lerIdeStatus(TNoRetorno evt, TIdeStatus &r) {
    TNoRetorno rec = evt.elemento("ideRecRetorno");
    // The choice depends on ideRecRetorno being there, not on what it holds: if it exists without
    // an ideStatus, the status directly under evt is not tried.
    TNoRetorno s = (rec ? rec : evt).elemento("ideStatus");
    if (!s)
        return;
    r.cdRetorno = s.texto("cdRetorno");
    r.descRetorno = s.texto("descRetorno");
    for (const TNoRetorno &o : s.elementos("regOcorrs")) {
        TRegOcorrs item;
        item.tpOcorr = o.inteiroLido("tpOcorr");
        item.localErroAviso = o.texto("localErroAviso");
        item.codResp = o.texto("codResp");
        item.dscResp = o.texto("dscResp");
        r.regOcorrs.append(item);
    }
}

void lerInfoRecEv(TNoRetorno evt, TInfoRecEv &r) {
    TNoRetorno n = evt.elemento("infoRecEv");
    if (!n)
        return;
    r.nrRecArqBase = n.texto("nrRecArqBase");
    r.nrProtEntr = n.texto("nrProtEntr");
    r.nrProtLote = n.texto("nrProtLote");
    r.dhProcess = n.dataHora("dhProcess");
    r.dhRecepcao = n.dataHora("dhRecepcao");
    r.tpEv = n.texto("tpEv");
    r.idEv = n.texto("idEv");
    r.hash = n.texto("hash");
    r.fechRet = n.texto("fechRet");
}

// A template because the event records share field names but no base class. The inscription comes
// as a separate argument since TEvtTotalContrib calls it IdeContrib and the others IdeContri,
// while the XML element is ideContri in each case.
template <class Comum> void lerComuns(TNoRetorno evt, Comum &r, TInscricaoRetorno &contri) {
    r.Id = evt.atributo("id");
    r.IdeEvento.perApur = evt.elemento("ideEvento").texto("perApur");
    lerInscricao(evt.elemento("ideContri"), contri);
    lerIdeStatus(evt, r.IdeStatus);
    lerInfoRecEv(evt, r.InfoRecEv);
}

// TRTom and TRPrest hold the same five totals under the same names, so one body fills both; a
// field renamed in one of them breaks the build here.
template <class T> void lerCincoTotais(TNoRetorno n, T &r) {
    r.vlrTotalBaseRet = n.decimalLido("vlrTotalBaseRet");
    r.vlrTotalRetPrinc = n.decimalLido("vlrTotalRetPrinc");
    r.vlrTotalRetAdic = n.decimalLido("vlrTotalRetAdic");
    r.vlrTotalNRetPrinc = n.decimalLido("vlrTotalNRetPrinc");
    r.vlrTotalNRetAdic = n.decimalLido("vlrTotalNRetAdic");
}

TRTom lerRTom(TNoRetorno n) {
    TRTom r;
    r.cnpjPrestador = n.texto("cnpjPrestador");
    r.cno = n.texto("cno");
    lerCincoTotais(n, r);
    // The braces fill TInfoCRTom by position. Both amounts have the same type, so a change in the
    // order of its fields would still compile and would swap the values.
    for (const TNoRetorno &i : n.elementos("infoCRTom"))
        r.infoCRTom.append(
            {i.texto("CRTom"), i.decimalLido("VlrCRTom"), i.decimalLido("VlrCRTomSusp")});
    return r;
}

TRPrest lerRPrest(TNoRetorno n) {
    TRPrest r;
    r.tpInscTomador = n.texto("tpInscTomador");
    r.nrInscTomador = n.texto("nrInscTomador");
    lerCincoTotais(n, r);
    return r;
}

TRRecRepAD lerRRecRepAD(TNoRetorno n) {
    TRRecRepAD r;
    r.cnpjAssocDesp = n.texto("cnpjAssocDesp");
    r.vlrTotalRep = n.decimalLido("vlrTotalRep");
    r.vlrTotalRet = n.decimalLido("vlrTotalRet");
    r.vlrTotalNRet = n.decimalLido("vlrTotalNRet");
    r.CRRecRepAD = n.texto("CRRecRepAD");
    r.vlrCRRecRepAD = n.decimalLido("vlrCRRecRepAD");
    r.vlrCRRecRepADSusp = n.decimalLido("vlrCRRecRepADSusp");
    return r;
}

TRComl lerRComl(TNoRetorno n) {
    TRComl r;
    r.vlrCPApur = n.decimalLido("vlrCPApur");
    r.vlrRatApur = n.decimalLido("vlrRatApur");
    r.vlrSenarApur = n.decimalLido("vlrSenarApur");
    r.vlrCPSusp = n.decimalLido("vlrCPSusp");
    r.vlrRatSusp = n.decimalLido("vlrRatSusp");
    r.vlrSenarSusp = n.decimalLido("vlrSenarSusp");
    r.CRComl = n.texto("CRComl");
    r.vlrCRComl = n.decimalLido("vlrCRComl");
    r.vlrCRComlSusp = n.decimalLido("vlrCRComlSusp");
    return r;
}

TRAquis lerRAquis(TNoRetorno n) {
    // Filled by position, so the order must stay that of TRAquis: code, amount, suspended amount.
    return {n.texto("CRAquis"), n.decimalLido("vlrCRAquis"), n.decimalLido("vlrCRAquisSusp")};
}

TRCPRB lerRCPRB(TNoRetorno n) {
    TRCPRB r;
    r.codRec = n.inteiroLido("codRec");
    r.vlrCPApurTotal = n.decimalLido("vlrCPApurTotal");
    r.vlrCPRBSusp = n.decimalLido("vlrCPRBSusp");
    r.CRCPRB = n.texto("CRCPRB");
    r.vlrCRCPRB = n.decimalLido("vlrCRCPRB");
    r.vlrCRCPRBSusp = n.decimalLido("vlrCRCPRBSusp");
    return r;
}

// Appends one record for each child of that name and never clears the list. Repeated reads do not
// pile up because the public readers start from a fresh record.
template <class T, class F> void lerLista(TNoRetorno n, const char *nome, QList<T> &lista, F ler) {
    for (const TNoRetorno &i : n.elementos(nome))
        lista.append(ler(i));
}

// Fills the common blocks first, so an event that was refused and has no infoTotal still gives its
// identification and status.
void lerEvtTotal(TNoRetorno evt, TEvtTotal &r) {
    lerComuns(evt, r, r.IdeContri);
    TNoRetorno t = evt.elemento("infoTotal");
    if (!t)
        return;
    r.InfoTotal.nrRecArqBase = t.texto("nrRecArqBase");
    // RTom and RPrest are single records in this event, and an absent group leaves the default
    // one, whose fields are not listed. The consolidated event reads the same groups as lists,
    // with the same functions.
    if (TNoRetorno n = t.elemento("RTom"))
        r.InfoTotal.RTom = lerRTom(n);
    if (TNoRetorno n = t.elemento("RPrest"))
        r.InfoTotal.RPrest = lerRPrest(n);
    lerLista(t, "RRecRepAD", r.InfoTotal.RRecRepAD, lerRRecRepAD);
    lerLista(t, "RComl", r.InfoTotal.RComl, lerRComl);
    lerLista(t, "RAquis", r.InfoTotal.RAquis, lerRAquis);
    lerLista(t, "RCPRB", r.InfoTotal.RCPRB, lerRCPRB);
    if (TNoRetorno n = t.elemento("RRecEspetDesp")) {
        auto &e = r.InfoTotal.RRecEspetDesp;
        e.vlrReceitaTotal = n.decimalLido("vlrReceitaTotal");
        e.vlrCPApurTotal = n.decimalLido("vlrCPApurTotal");
        e.vlrCPSuspTotal = n.decimalLido("vlrCPSuspTotal");
        e.CRRecEspetDesp = n.texto("CRRecEspetDesp");
        e.vlrCRRecEspetDesp = n.decimalLido("vlrCRRecEspetDesp");
        e.vlrCRRecEspetDespSusp = n.decimalLido("vlrCRRecEspetDespSusp");
    }
}

// The position is the link between a suffix and its list: index 1 is "Qui" here and totApurQui in
// listaDoPeriodo. A new period needs an entry in both tables and a new limit in the two loops that
// count to 5.
const char *const Periodos[] = {"Men", "Qui", "Dec", "Sem", "Dia"};

// The index is not checked, so it must be from 0 to 4. The array holds pointers to the members, so
// the reference returned is to the list inside t and lives as long as t does.
QList<TTotApur> &listaDoPeriodo(TTotaisPorPeriodo &t, int i) {
    QList<TTotApur> *l[] = {&t.totApurMen, &t.totApurQui, &t.totApurDec, &t.totApurSem,
                            &t.totApurDia};
    return *l[i];
}
// Removes const just to reuse the table above; nothing is written, and the list goes back to the
// caller as const.
const QList<TTotApur> &listaDoPeriodo(const TTotaisPorPeriodo &t, int i) {
    return listaDoPeriodo(const_cast<TTotaisPorPeriodo &>(t), i);
}

// Serves evtRet and both groups of evtRetCons. The two events do not carry the same amounts, so
// each name is asked for, and an amount whose element is absent stays marked as not present.
void lerTotaisPorPeriodo(TNoRetorno grupo, TTotaisPorPeriodo &t) {
    for (int p = 0; p < 5; ++p) {
        const QString s = QString::fromLatin1(Periodos[p]);
        for (const TNoRetorno &n : grupo.elementos(nm("totApur", s).constData())) {
            TTotApur r;
            // Index 0 is "Men", which has no period field; perApur stays empty there and the
            // listing skips it.
            if (p > 0)
                r.perApur = n.texto(nm("perApur", s).constData());
            r.CR = n.texto(nm("CR", s).constData());
            // This name takes no period suffix, unlike the other fields of the line.
            r.natRend = n.texto("natRend");
            r.vlrBaseCR = n.decimalLido(nm("vlrBaseCR", s).constData());
            // The suffix goes before the tail: for "Qui" the element is vlrBaseCRQuiSusp, not
            // vlrBaseCRSuspQui.
            r.vlrBaseCRSusp = n.decimalLido(nm("vlrBaseCR", s, "Susp").constData());
            r.vlrCRInf = n.decimalLido(nm("vlrCR", s, "Inf").constData());
            r.vlrCRCalc = n.decimalLido(nm("vlrCR", s, "Calc").constData());
            r.vlrCRSuspInf = n.decimalLido(nm("vlrCR", s, "SuspInf").constData());
            r.vlrCRSuspCalc = n.decimalLido(nm("vlrCR", s, "SuspCalc").constData());
            r.vlrCRDCTF = n.decimalLido(nm("vlrCR", s, "DCTF").constData());
            r.vlrCRSuspDCTF = n.decimalLido(nm("vlrCR", s, "SuspDCTF").constData());
            listaDoPeriodo(t, p).append(r);
        }
    }
}

// Reads retornoEventos/evento under the given group. Every field is kept as text, including
// dtHoraRecebimento, so dates here are listed just as they came, without the formatting that
// Lista::data applies.
void lerRetornoEventos(TNoRetorno grupo, QList<TRetornoEventoConsolidado> &lista) {
    for (const TNoRetorno &e : grupo.elemento("retornoEventos").elementos("evento")) {
        TRetornoEventoConsolidado r;
        r.iniValid = e.texto("iniValid");
        r.fimValid = e.texto("fimValid");
        r.dtHoraRecebimento = e.texto("dtHoraRecebimento");
        r.nrProtocolo = e.texto("nrProtocolo");
        r.nrRecibo = e.texto("nrRecibo");
        r.situacaoEvento = e.texto("situacaoEvento");
        r.aplicacaoRecepcao = e.texto("aplicacaoRecepcao");
        r.tpEntLig = e.texto("tpEntLig");
        r.cnpjLig = e.texto("cnpjLig");
        r.tpProc = e.texto("tpProc");
        r.nrProc = e.texto("nrProc");
        lista.append(r);
    }
}

// ------------------------------------------------------------ listing

class Lista {
public:
    // Keeps a reference to the sink and not a copy, so a Lista must not outlive the function
    // object it was built with. The listar methods create it as a local for this reason.
    Lista(const TListaCampos &saida) : FSaida(saida) {}
    // Empty text counts as not read, so an element that was present but empty is left out of the
    // listing too.
    void txt(const QString &k, const QString &v) const {
        if (!v.isEmpty())
            FSaida(k, v, false);
    }
    // The test is presence, not value: a 0 that was read is listed. The true flag tells the sink
    // that the text is a number, which camposComoJson uses to choose the JSON type.
    void num(const QString &k, const TInteiroLido &v) const {
        if (v.presente())
            FSaida(k, QString::number(int(v)), true);
    }
    void val(const QString &k, const TValorLido &v) const {
        if (v.presente())
            FSaida(k, LeituraRetorno::textoDecimal(v), true);
    }
    // A null or invalid date gives no field. The text is cut at seconds and carries no zone, as in
    // 2024-03-05T14:07:09.
    void data(const QString &k, const QDateTime &v) const {
        if (v.isValid())
            FSaida(k, v.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")), false);
    }

private:
    const TListaCampos &FSaida;
};

// Gives a name with its index and no final dot: "InfoTotal." with "RComl" and 0 gives
// InfoTotal.RComl[0]. Callers add the dot when fields follow. The first arg call fills %1 and %2
// in one pass and leaves %3 for the index.
QString item(const QString &p, const char *nome, qsizetype i) {
    return QStringLiteral("%1%2[%3]").arg(p, QString::fromLatin1(nome)).arg(i);
}
// Ends in a dot, so the result can be used directly as the prefix of the next level. The block
// listers expect that form, or an empty prefix at the top.
QString sub(const QString &p, const char *nome) {
    return p + QString::fromLatin1(nome) + u'.';
}

// TpInsc has a default value, so it is listed only along with a number; otherwise an answer
// without inscription would show a type that nobody sent.
void listarInscricao(const Lista &l, const QString &p, const TInscricaoRetorno &r) {
    if (!r.NrInsc.isEmpty())
        l.txt(p + "TpInsc", codigo(r.TpInsc));
    l.txt(p + "NrInsc", r.NrInsc);
}

void listarIdeStatus(const Lista &l, const QString &p, const TIdeStatus &s) {
    l.txt(p + "cdRetorno", s.cdRetorno);
    l.txt(p + "descRetorno", s.descRetorno);
    for (qsizetype i = 0; i < s.regOcorrs.size(); ++i) {
        const QString q = item(p, "regOcorrs", i) + u'.';
        l.num(q + "tpOcorr", s.regOcorrs[i].tpOcorr);
        l.txt(q + "localErroAviso", s.regOcorrs[i].localErroAviso);
        l.txt(q + "codResp", s.regOcorrs[i].codResp);
        l.txt(q + "dscResp", s.regOcorrs[i].dscResp);
    }
}

void listarInfoRecEv(const Lista &l, const QString &p, const TInfoRecEv &r) {
    l.txt(p + "nrRecArqBase", r.nrRecArqBase);
    l.txt(p + "nrProtEntr", r.nrProtEntr);
    l.txt(p + "nrProtLote", r.nrProtLote);
    l.data(p + "dhProcess", r.dhProcess);
    l.data(p + "dhRecepcao", r.dhRecepcao);
    l.txt(p + "tpEv", r.tpEv);
    l.txt(p + "idEv", r.idEv);
    l.txt(p + "hash", r.hash);
    l.txt(p + "fechRet", r.fechRet);
}

// Counterpart of lerComuns. The name of the inscription block is a parameter so that the key
// follows the record, IdeContri or IdeContrib, even though the XML name is the same.
template <class C>
void listarComuns(const Lista &l, const QString &p, const C &r, const char *nomeContri,
                  const TInscricaoRetorno &contri) {
    l.txt(p + "Id", r.Id);
    l.txt(p + "IdeEvento.perApur", r.IdeEvento.perApur);
    listarInscricao(l, sub(p, nomeContri), contri);
    listarIdeStatus(l, sub(p, "IdeStatus"), r.IdeStatus);
    listarInfoRecEv(l, sub(p, "InfoRecEv"), r.InfoRecEv);
}

template <class T> void listarCincoTotais(const Lista &l, const QString &p, const T &r) {
    l.val(p + "vlrTotalBaseRet", r.vlrTotalBaseRet);
    l.val(p + "vlrTotalRetPrinc", r.vlrTotalRetPrinc);
    l.val(p + "vlrTotalRetAdic", r.vlrTotalRetAdic);
    l.val(p + "vlrTotalNRetPrinc", r.vlrTotalNRetPrinc);
    l.val(p + "vlrTotalNRetAdic", r.vlrTotalNRetAdic);
}

// The prefix must already end in a dot. This lets the same body serve the single RTom of TEvtTotal
// and the indexed ones of the consolidated totals.
void listarRTom(const Lista &l, const QString &p, const TRTom &r) {
    l.txt(p + "cnpjPrestador", r.cnpjPrestador);
    l.txt(p + "cno", r.cno);
    listarCincoTotais(l, p, r);
    for (qsizetype i = 0; i < r.infoCRTom.size(); ++i) {
        const QString q = item(p, "infoCRTom", i) + u'.';
        l.txt(q + "CRTom", r.infoCRTom[i].CRTom);
        l.val(q + "VlrCRTom", r.infoCRTom[i].VlrCRTom);
        l.val(q + "VlrCRTomSusp", r.infoCRTom[i].VlrCRTomSusp);
    }
}

void listarRPrest(const Lista &l, const QString &p, const TRPrest &r) {
    l.txt(p + "tpInscTomador", r.tpInscTomador);
    l.txt(p + "nrInscTomador", r.nrInscTomador);
    listarCincoTotais(l, p, r);
}

// TInfoTotal and TInfoTotalContrib have these four lists but no common type, so the lists are
// passed one by one. An empty list adds no key.
void listarGrupos(const Lista &l, const QString &p, const QList<TRRecRepAD> &rep,
                  const QList<TRComl> &coml, const QList<TRAquis> &aquis,
                  const QList<TRCPRB> &cprb) {
    for (qsizetype i = 0; i < rep.size(); ++i) {
        const QString q = item(p, "RRecRepAD", i) + u'.';
        l.txt(q + "cnpjAssocDesp", rep[i].cnpjAssocDesp);
        l.val(q + "vlrTotalRep", rep[i].vlrTotalRep);
        l.val(q + "vlrTotalRet", rep[i].vlrTotalRet);
        l.val(q + "vlrTotalNRet", rep[i].vlrTotalNRet);
        l.txt(q + "CRRecRepAD", rep[i].CRRecRepAD);
        l.val(q + "vlrCRRecRepAD", rep[i].vlrCRRecRepAD);
        l.val(q + "vlrCRRecRepADSusp", rep[i].vlrCRRecRepADSusp);
    }
    for (qsizetype i = 0; i < coml.size(); ++i) {
        const QString q = item(p, "RComl", i) + u'.';
        const TRComl &c = coml[i];
        l.val(q + "vlrCPApur", c.vlrCPApur);
        l.val(q + "vlrRatApur", c.vlrRatApur);
        l.val(q + "vlrSenarApur", c.vlrSenarApur);
        l.val(q + "vlrCPSusp", c.vlrCPSusp);
        l.val(q + "vlrRatSusp", c.vlrRatSusp);
        l.val(q + "vlrSenarSusp", c.vlrSenarSusp);
        l.txt(q + "CRComl", c.CRComl);
        l.val(q + "vlrCRComl", c.vlrCRComl);
        l.val(q + "vlrCRComlSusp", c.vlrCRComlSusp);
    }
    for (qsizetype i = 0; i < aquis.size(); ++i) {
        const QString q = item(p, "RAquis", i) + u'.';
        l.txt(q + "CRAquis", aquis[i].CRAquis);
        l.val(q + "vlrCRAquis", aquis[i].vlrCRAquis);
        l.val(q + "vlrCRAquisSusp", aquis[i].vlrCRAquisSusp);
    }
    for (qsizetype i = 0; i < cprb.size(); ++i) {
        const QString q = item(p, "RCPRB", i) + u'.';
        l.num(q + "codRec", cprb[i].codRec);
        l.val(q + "vlrCPApurTotal", cprb[i].vlrCPApurTotal);
        l.val(q + "vlrCPRBSusp", cprb[i].vlrCPRBSusp);
        l.txt(q + "CRCPRB", cprb[i].CRCPRB);
        l.val(q + "vlrCRCPRB", cprb[i].vlrCRCPRB);
        l.val(q + "vlrCRCPRBSusp", cprb[i].vlrCRCPRBSusp);
    }
}

// RTom and RPrest have no index in these keys, as in InfoTotal.RTom.cno, while the consolidated
// listing gives InfoTotalContrib.RTom[0].cno. Groups that were not read need no test here, since
// their empty fields are dropped by Lista.
void listarEvtTotal(const Lista &l, const QString &p, const TEvtTotal &r) {
    listarComuns(l, p, r, "IdeContri", r.IdeContri);
    const QString t = sub(p, "InfoTotal");
    l.txt(t + "nrRecArqBase", r.InfoTotal.nrRecArqBase);
    listarRTom(l, sub(t, "RTom"), r.InfoTotal.RTom);
    listarRPrest(l, sub(t, "RPrest"), r.InfoTotal.RPrest);
    listarGrupos(l, t, r.InfoTotal.RRecRepAD, r.InfoTotal.RComl, r.InfoTotal.RAquis,
                 r.InfoTotal.RCPRB);
    const auto &e = r.InfoTotal.RRecEspetDesp;
    const QString q = sub(t, "RRecEspetDesp");
    l.val(q + "vlrReceitaTotal", e.vlrReceitaTotal);
    l.val(q + "vlrCPApurTotal", e.vlrCPApurTotal);
    l.val(q + "vlrCPSuspTotal", e.vlrCPSuspTotal);
    l.txt(q + "CRRecEspetDesp", e.CRRecEspetDesp);
    l.val(q + "vlrCRRecEspetDesp", e.vlrCRRecEspetDesp);
    l.val(q + "vlrCRRecEspetDespSusp", e.vlrCRRecEspetDespSusp);
}

// Rebuilds the XML names from the suffix-free fields of TTotApur. With index 1 and the first line,
// vlrCRSuspInf is listed as totApurQui[0].vlrCRQuiSuspInf. A name changed here must also change in
// lerTotaisPorPeriodo, or the keys no longer match the elements.
void listarTotaisPorPeriodo(const Lista &l, const QString &p, const TTotaisPorPeriodo &t) {
    for (int per = 0; per < 5; ++per) {
        const QString s = QString::fromLatin1(Periodos[per]);
        const QList<TTotApur> &lista = listaDoPeriodo(t, per);
        for (qsizetype i = 0; i < lista.size(); ++i) {
            const TTotApur &r = lista[i];
            const QString q = QStringLiteral("%1totApur%2[%3].").arg(p, s).arg(i);
            l.txt(q + "perApur" + s, r.perApur);
            l.txt(q + "CR" + s, r.CR);
            l.val(q + "vlrBaseCR" + s, r.vlrBaseCR);
            l.val(q + "vlrBaseCR" + s + "Susp", r.vlrBaseCRSusp);
            l.txt(q + "natRend", r.natRend);
            l.val(q + "vlrCR" + s + "Inf", r.vlrCRInf);
            l.val(q + "vlrCR" + s + "Calc", r.vlrCRCalc);
            l.val(q + "vlrCR" + s + "SuspInf", r.vlrCRSuspInf);
            l.val(q + "vlrCR" + s + "SuspCalc", r.vlrCRSuspCalc);
            l.val(q + "vlrCR" + s + "DCTF", r.vlrCRDCTF);
            l.val(q + "vlrCR" + s + "SuspDCTF", r.vlrCRSuspDCTF);
        }
    }
}

// The key is RetornoEventos[0], after the record field, and not the retornoEventos/evento path of
// the XML. The numbering starts at 0 and follows the order of reading.
void listarRetornoEventos(const Lista &l, const QString &p,
                          const QList<TRetornoEventoConsolidado> &lista) {
    for (qsizetype i = 0; i < lista.size(); ++i) {
        const QString q = item(p, "RetornoEventos", i) + u'.';
        const auto &r = lista[i];
        l.txt(q + "iniValid", r.iniValid);
        l.txt(q + "fimValid", r.fimValid);
        l.txt(q + "dtHoraRecebimento", r.dtHoraRecebimento);
        l.txt(q + "nrProtocolo", r.nrProtocolo);
        l.txt(q + "nrRecibo", r.nrRecibo);
        l.txt(q + "situacaoEvento", r.situacaoEvento);
        l.txt(q + "aplicacaoRecepcao", r.aplicacaoRecepcao);
        l.txt(q + "tpEntLig", r.tpEntLig);
        l.txt(q + "cnpjLig", r.cnpjLig);
        l.txt(q + "tpProc", r.tpProc);
        l.txt(q + "nrProc", r.nrProc);
    }
}

// Writes one key=value line for each listed field, with no section headers; the dotted key carries
// the structure.
QString comoIni(const std::function<void(const TListaCampos &)> &listar) {
    QString ini;
    listar([&ini](const QString &k, const QString &v, bool) {
        QString valor = v;
        // A line break inside a value would start a false new entry, so each break character
        // becomes a space. A CR LF pair therefore gives two spaces.
        valor.replace(u'\r', u' ').replace(u'\n', u' ');
        ini += k + u'=' + valor + u'\n';
    });
    return ini;
}

// Runs a reading body, turning anything thrown into a false result.
template <class F> bool semExcecao(F corpo) {
    // Catches everything because the readers promise not to raise. Nothing is rolled back: fields
    // filled before the exception stay in the object, and the caller just sees false.
    try {
        return corpo();
    } catch (...) {
        return false;
    }
}

} // namespace

// ------------------------------------------------------------ TRetEnvioLote

static void lerListaEventos(TNoRetorno grupo, QList<TEventoRetorno> &lista) {
    // Adds one entry for each evento, even when it holds neither evtRet nor evtTotal; such an
    // entry still has its id and inner XML.
    for (const TNoRetorno &ev : grupo.elemento("retornoEventos").elementos("evento")) {
        TEventoRetorno item;
        item.Id = ev.atributo("id");
        item.ArquivoReinf = ev.xmlInterno();
        // TevtRet reads from text and not from a node, so the inner XML is handed over and parsed
        // again. A failure there does not stop the batch, and the event is appended all the same.
        // An event with evtRet is not searched for evtTotal.
        if (ev.elemento("evtRet")) {
            item.evtRet.Leitor.Arquivo = item.ArquivoReinf;
            item.evtRet.LerXML();
        } else if (TNoRetorno t = ev.elemento("evtTotal")) {
            lerEvtTotal(t, item.evtTotal);
        }
        // The move must be the last use of item, as its contents are gone afterwards.
        lista.append(std::move(item));
    }
}

bool TRetEnvioLote::LerXml() {
    // The reset below clears the whole object, including the input text, so the text is copied
    // first and put back after. Without the reset, a second read would append its events and
    // occurrences to those of the first.
    const TLeitorRetorno leitor = Leitor;
    *this = TRetEnvioLote();
    Leitor = leitor;
    return semExcecao([this] {
        TDocumentoRetorno doc;
        if (!doc.carregar(Leitor.Arquivo))
            return false;
        const TNoRetorno raiz = doc.raiz();
        // The service is recognised by searching the raw text, ignoring case, and not by the
        // root's children. The second mark covers answers that come inside Reinf: that branch is
        // tried only after one of the two marks was found.
        const bool assincrono =
            Leitor.Arquivo.contains(u"retornoLoteEventosAssincrono", Qt::CaseInsensitive) ||
            Leitor.Arquivo.contains(u"retornoRecibosChaveEvento", Qt::CaseInsensitive);
        if (assincrono) {
            if (TNoRetorno r = raiz.elemento("retornoLoteEventosAssincrono")) {
                // The contributor is filled just in this form of the answer. The synchronous form
                // below gives Id and IdeTransmissor instead, so callers must expect one or the
                // other to be empty.
                lerInscricao(r.elemento("ideContribuinte"), IdeContribuinte);
                if (TNoRetorno s = r.elemento("status")) {
                    Status.cdStatus = s.inteiroLido("cdResposta");
                    Status.descRetorno = s.texto("descResposta");
                    // The occurrence is filled by position, in the order of TOcorrenciaLote. The
                    // code is read twice, as a number and as text, because it can contain letters,
                    // as in MS0015.
                    for (const TNoRetorno &o : s.elemento("ocorrencias").elementos("ocorrencia"))
                        Status.Ocorrencias.append({o.inteiroLido("codigo"), o.texto("descricao"),
                                                   o.inteiroLido("tipo"), o.texto("localizacao"),
                                                   o.texto("codigo")});
                }
                if (TNoRetorno d = r.elemento("dadosRecepcaoLote")) {
                    dadosRecepcaoLote.dhRecepcao = d.dataHora("dhRecepcao");
                    dadosRecepcaoLote.versaoAplicativoRecepcao =
                        d.texto("versaoAplicativoRecepcao");
                    dadosRecepcaoLote.protocoloEnvio = d.texto("protocoloEnvio");
                }
                dadosProcessamentoLote.versaoAplicativoProcessamentoLote =
                    r.elemento("dadosProcessamentoLote").texto("versaoAplicativoProcessamentoLote");
                lerListaEventos(r, evento);
            } else if (TNoRetorno r = raiz.elemento("Reinf")) {
                // An answer of error: only a status inside Reinf.
                if (TNoRetorno s = r.elemento("ideStatus")) {
                    // The status code has three names, cdResposta, cdRetorno and cdStatus,
                    // depending on the form of the answer. They all end in Status.cdStatus, so the
                    // caller has one field to check.
                    Status.cdStatus = s.inteiroLido("cdRetorno");
                    Status.descRetorno = s.texto("descRetorno");
                }
                lerListaEventos(r, evento);
            }
        } else if (TNoRetorno r = raiz.elemento("retornoLoteEventos")) {
            Id = r.atributo("id");
            IdeTransmissor.IdTransmissor = r.elemento("ideTransmissor").texto("IdTransmissor");
            if (TNoRetorno s = r.elemento("status")) {
                Status.cdStatus = s.inteiroLido("cdStatus");
                Status.descRetorno = s.texto("descRetorno");
                // In this form the repeated element is called ocorrencias itself, and the place of
                // the error is localizacaoErroAviso. In the asynchronous form ocorrencias is the
                // parent of each ocorrencia.
                for (const TNoRetorno &o :
                     s.elemento("dadosRegistroOcorrenciaLote").elementos("ocorrencias"))
                    Status.Ocorrencias.append({o.inteiroLido("codigo"), o.texto("descricao"),
                                               o.inteiroLido("tipo"),
                                               o.texto("localizacaoErroAviso"), o.texto("codigo")});
            }
            lerListaEventos(r, evento);
        }
        return true;
    });
}

// Lists both forms of the answer with one body; blocks that belong to the other form are empty and
// give no keys.
void TRetEnvioLote::listar(const QString &p, const TListaCampos &saida) const {
    const Lista l(saida);
    l.txt(p + "Id", Id);
    l.txt(p + "IdeTransmissor.IdTransmissor", IdeTransmissor.IdTransmissor);
    listarInscricao(l, sub(p, "IdeContribuinte"), IdeContribuinte);
    l.num(p + "Status.cdStatus", Status.cdStatus);
    l.txt(p + "Status.descRetorno", Status.descRetorno);
    for (qsizetype i = 0; i < Status.Ocorrencias.size(); ++i) {
        const QString q = item(p, "Status.Ocorrencias", i) + u'.';
        l.num(q + "Codigo", Status.Ocorrencias[i].Codigo);
        l.txt(q + "Descricao", Status.Ocorrencias[i].Descricao);
        l.num(q + "Tipo", Status.Ocorrencias[i].Tipo);
        l.txt(q + "Localizacao", Status.Ocorrencias[i].Localizacao);
    }
    l.data(p + "dadosRecepcaoLote.dhRecepcao", dadosRecepcaoLote.dhRecepcao);
    l.txt(p + "dadosRecepcaoLote.versaoAplicativoRecepcao",
          dadosRecepcaoLote.versaoAplicativoRecepcao);
    l.txt(p + "dadosRecepcaoLote.protocoloEnvio", dadosRecepcaoLote.protocoloEnvio);
    l.txt(p + "dadosProcessamentoLote.versaoAplicativoProcessamentoLote",
          dadosProcessamentoLote.versaoAplicativoProcessamentoLote);
    for (qsizetype i = 0; i < evento.size(); ++i) {
        const QString q = item(p, "evento", i) + u'.';
        l.txt(q + "Id", evento[i].Id);
        // Both event records exist in every entry, so this decides which was really read. The id
        // or the return code is enough: an event answered with a status but no id is still listed.
        if (!evento[i].evtTotal.Id.isEmpty() || !evento[i].evtTotal.IdeStatus.cdRetorno.isEmpty())
            listarEvtTotal(l, sub(q, "evtTotal"), evento[i].evtTotal);
        // Passes the original sink, not the local Lista, because TevtRet::listar wraps it by
        // itself.
        if (!evento[i].evtRet.Id.isEmpty() || !evento[i].evtRet.IdeStatus.cdRetorno.isEmpty())
            evento[i].evtRet.listar(sub(q, "evtRet"), saida);
    }
}

// Uses an empty prefix, so the keys start at the fields of this object, as in Status.cdStatus.
QString TRetEnvioLote::SalvarINI() const {
    return comoIni([this](const TListaCampos &s) { listar({}, s); });
}

// ------------------------------------------------------------ TevtRet

bool TevtRet::LerXML() {
    // Same order as in the batch reader: save the text, clear everything, restore it. XML is set
    // after the reset because the reset empties it too.
    const TLeitorRetorno leitor = Leitor;
    *this = TevtRet();
    Leitor = leitor;
    XML = Leitor.Arquivo;
    return semExcecao([this] {
        TDocumentoRetorno doc;
        if (!doc.carregar(Leitor.Arquivo))
            return false;
        TNoRetorno evt = doc.raiz().elemento("evtRet");
        // A well-formed document without evtRet counts as read: the result is true and the fields
        // stay at their defaults. Callers that need the event must check Id or the status.
        if (!evt)
            return true;
        // The class has the common fields itself, under the names lerComuns expects, so the object
        // is passed as the record.
        lerComuns(evt, *this, IdeContri);
        TNoRetorno t = evt.elemento("infoTotal");
        InfoTotal.nrRecArqBase = t.texto("nrRecArqBase");
        if (TNoRetorno e = t.elemento("ideEstab")) {
            auto &r = InfoTotal.ideEstab;
            r.tpInsc = e.texto("tpInsc");
            r.nrInsc = e.texto("nrInsc");
            r.nrInscBenef = e.texto("nrInscBenef");
            r.nmBenef = e.texto("nmBenef");
            r.ideEvtAdic = e.texto("ideEvtAdic");
            // The period lists sit directly under ideEstab in the XML; Totais is just a member of
            // the record and appears neither in element names nor in the listed keys.
            lerTotaisPorPeriodo(e, r.Totais);
        }
        return true;
    });
}

void TevtRet::listar(const QString &p, const TListaCampos &saida) const {
    const Lista l(saida);
    listarComuns(l, p, *this, "IdeContri", IdeContri);
    const QString t = sub(p, "InfoTotal");
    l.txt(t + "nrRecArqBase", InfoTotal.nrRecArqBase);
    const QString e = sub(t, "ideEstab");
    const auto &r = InfoTotal.ideEstab;
    l.txt(e + "tpInsc", r.tpInsc);
    l.txt(e + "nrInsc", r.nrInsc);
    l.txt(e + "nrInscBenef", r.nrInscBenef);
    l.txt(e + "nmBenef", r.nmBenef);
    l.txt(e + "ideEvtAdic", r.ideEvtAdic);
    listarTotaisPorPeriodo(l, e, r.Totais);
}

QString TevtRet::SalvarINI() const {
    return comoIni([this](const TListaCampos &s) { listar({}, s); });
}

// ------------------------------------------------------------ R-5011 / R-9011

bool TRetConsultaTotalContrib::LerXml() {
    // The old totals are dropped before the new text is loaded, so after a failed load the record
    // is empty and does not show the previous answer.
    const TLeitorRetorno leitor = Leitor;
    evtTotalContrib = TEvtTotalContrib();
    XML = Leitor.Arquivo;
    Leitor = leitor;
    return semExcecao([this] {
        TDocumentoRetorno doc;
        if (!doc.carregar(Leitor.Arquivo))
            return false;
        TEvtTotalContrib &r = evtTotalContrib;
        // The answer has one of two forms: the totalizer event, or a Reinf node with a status and
        // a list of events. The first excludes the second, so RetornoEventos stays empty when
        // evtTotalContrib is found.
        if (TNoRetorno evt = doc.raiz().elemento("evtTotalContrib")) {
            lerComuns(evt, r, r.IdeContrib);
            if (TNoRetorno t = evt.elemento("infoTotalContrib")) {
                r.InfoTotalContrib.indExistInfo = t.texto("indExistInfo");
                r.InfoTotalContrib.identEscritDCTF = t.texto("identEscritDCTF");
                // RTom and RPrest may repeat here, one for each provider or taker, so they go
                // through lerLista with the same functions that read the single ones.
                lerLista(t, "RTom", r.InfoTotalContrib.RTom, lerRTom);
                lerLista(t, "RPrest", r.InfoTotalContrib.RPrest, lerRPrest);
                lerLista(t, "RRecRepAD", r.InfoTotalContrib.RRecRepAD, lerRRecRepAD);
                lerLista(t, "RComl", r.InfoTotalContrib.RComl, lerRComl);
                lerLista(t, "RAquis", r.InfoTotalContrib.RAquis, lerRAquis);
                lerLista(t, "RCPRB", r.InfoTotalContrib.RCPRB, lerRCPRB);
            }
        } else if (TNoRetorno reinf = doc.raiz().elemento("Reinf")) {
            // Reinf is passed in place of an event; lerIdeStatus falls back to an ideStatus
            // directly under it when there is no ideRecRetorno.
            lerIdeStatus(reinf, r.IdeStatus);
            lerRetornoEventos(reinf, r.RetornoEventos);
        }
        return true;
    });
}

// Adds its own evtTotalContrib level to the given prefix, unlike the listings of the batch and of
// evtRet, where the caller names the level.
void TRetConsultaTotalContrib::listar(const QString &p0, const TListaCampos &saida) const {
    const Lista l(saida);
    const QString p = sub(p0, "evtTotalContrib");
    const TEvtTotalContrib &r = evtTotalContrib;
    listarComuns(l, p, r, "IdeContrib", r.IdeContrib);
    const QString t = sub(p, "InfoTotalContrib");
    l.txt(t + "indExistInfo", r.InfoTotalContrib.indExistInfo);
    l.txt(t + "identEscritDCTF", r.InfoTotalContrib.identEscritDCTF);
    for (qsizetype i = 0; i < r.InfoTotalContrib.RTom.size(); ++i)
        listarRTom(l, item(t, "RTom", i) + u'.', r.InfoTotalContrib.RTom[i]);
    for (qsizetype i = 0; i < r.InfoTotalContrib.RPrest.size(); ++i)
        listarRPrest(l, item(t, "RPrest", i) + u'.', r.InfoTotalContrib.RPrest[i]);
    listarGrupos(l, t, r.InfoTotalContrib.RRecRepAD, r.InfoTotalContrib.RComl,
                 r.InfoTotalContrib.RAquis, r.InfoTotalContrib.RCPRB);
    // These keys go under evtTotalContrib, where the record keeps the list, although the events
    // were read from the Reinf node.
    listarRetornoEventos(l, p, r.RetornoEventos);
}

QString TRetConsultaTotalContrib::SalvarINI() const {
    return comoIni([this](const TListaCampos &s) { listar({}, s); });
}

// ------------------------------------------------------------ R-9015

bool TRetConsulta_R9015::LerXml() {
    // Clears the record before loading, as the other consolidated reader does, so lists from an
    // earlier read cannot mix with the new ones.
    const TLeitorRetorno leitor = Leitor;
    evtRetCons = TEvtRetCons();
    XML = Leitor.Arquivo;
    Leitor = leitor;
    return semExcecao([this] {
        TDocumentoRetorno doc;
        if (!doc.carregar(Leitor.Arquivo))
            return false;
        TEvtRetCons &r = evtRetCons;
        if (TNoRetorno evt = doc.raiz().elemento("evtRetCons")) {
            lerComuns(evt, r, r.IdeContri);
            // Two groups of this event have the same period lists. They go to separate containers,
            // infoCR_CNR.Totais and infoTotalCR, and either group may be missing without affecting
            // the other.
            if (TNoRetorno c = evt.elemento("infoCR_CNR")) {
                r.infoCR_CNR.indExistInfo = c.texto("indExistInfo");
                r.infoCR_CNR.identEscritDCTF = c.texto("identEscritDCTF");
                lerTotaisPorPeriodo(c, r.infoCR_CNR.Totais);
            }
            if (TNoRetorno t = evt.elemento("infoTotalCR"))
                lerTotaisPorPeriodo(t, r.infoTotalCR);
        } else if (TNoRetorno reinf = doc.raiz().elemento("Reinf")) {
            lerIdeStatus(reinf, r.IdeStatus);
            lerRetornoEventos(reinf, r.RetornoEventos);
        }
        return true;
    });
}

void TRetConsulta_R9015::listar(const QString &p0, const TListaCampos &saida) const {
    const Lista l(saida);
    const QString p = sub(p0, "evtRetCons");
    const TEvtRetCons &r = evtRetCons;
    listarComuns(l, p, r, "IdeContri", r.IdeContri);
    const QString c = sub(p, "infoCR_CNR");
    l.txt(c + "indExistInfo", r.infoCR_CNR.indExistInfo);
    l.txt(c + "identEscritDCTF", r.infoCR_CNR.identEscritDCTF);
    // The two calls differ just in the prefix, which keeps their keys apart:
    // infoCR_CNR.totApurMen[0] here and infoTotalCR.totApurMen[0] in the next.
    listarTotaisPorPeriodo(l, c, r.infoCR_CNR.Totais);
    listarTotaisPorPeriodo(l, sub(p, "infoTotalCR"), r.infoTotalCR);
    listarRetornoEventos(l, p, r.RetornoEventos);
}

QString TRetConsulta_R9015::SalvarINI() const {
    return comoIni([this](const TListaCampos &s) { listar({}, s); });
}

// ------------------------------------------------------------ JSON

QString camposComoJson(const std::function<void(const TListaCampos &)> &listar) {
    // The object is flat: dots and brackets are part of the key and make no nested objects or
    // arrays. QJsonObject orders by key and not by insertion, so evento[10] comes before
    // evento[2], and a repeated key keeps its last value.
    QJsonObject obj;
    listar([&](const QString &k, const QString &v, bool numero) {
        // Amounts keep their two decimals as text would lose nothing, but a
        // JSON number is what readers of the output expect.
        obj.insert(k, numero ? QJsonValue(v.toDouble()) : QJsonValue(v));
    });
    return QString::fromUtf8(QJsonDocument(obj).toJson(QJsonDocument::Indented));
}

} // namespace reinf
