/*
 * Describes the bodies of eleven event records as template walks, each a fixed sequence of groups,
 * lists and fields. One walk serves both TEscritor, which takes values from the record, and
 * TLeitorIni, which fills them, so a change to a walk reaches both directions. Each walk starts
 * with the event identification and the contributor, using the common blocks, and then goes down
 * into its own groups. The macros at the end tie the walks to their classes. No walk sums or
 * cross-checks amounts: totals pass through as the record holds them.
 */
#include "reinf/eventos/Eventos2000.h"

#include "reinf/eventos/Blocos.h"

namespace reinf {

using namespace blocos;

namespace {

// nfs groups of R-2010 and R-2020.
template <typename V> void notasFiscais(V &v, TLista<Tnfs> &nfs) {
    // Two levels of lists: up to 999 notes, each with up to 9 service types of its own. The inner
    // list is taken from n, the note being visited, so service lines stay with their note. In a
    // service only the type, the base and the retention are required.
    v.lista("nfs", nfs, 999, "Notas fiscais", [&](Tnfs &n) {
        v.texto("serie", n.serie, 1, 5, req);
        v.texto("numDocto", n.numDocto, 1, 15, req);
        v.data("dtEmissaoNF", n.dtEmissaoNF, req);
        v.decimal("vlrBruto", n.vlrBruto, 1, 14, req);
        v.texto("obs", n.obs, 1, 255, opt);
        v.lista("infoTpServ", n.infoTpServ, 9, "Tipos de serviço", [&](TinfoTpServ &s) {
            v.texto("tpServico", s.tpServico, 1, 9, req);
            v.decimal("vlrBaseRet", s.vlrBaseRet, 1, 14, req);
            v.decimal("vlrRetencao", s.vlrRetencao, 1, 14, req);
            v.decimal("vlrRetSub", s.vlrRetSub, 1, 14, opt);
            v.decimal("vlrNRetPrinc", s.vlrNRetPrinc, 1, 14, opt);
            v.decimal("vlrServicos15", s.vlrServicos15, 1, 14, opt);
            v.decimal("vlrServicos20", s.vlrServicos20, 1, 14, opt);
            v.decimal("vlrServicos25", s.vlrServicos25, 1, 14, opt);
            v.decimal("vlrAdicional", s.vlrAdicional, 1, 14, opt);
            v.decimal("vlrNRetAdic", s.vlrNRetAdic, 1, 14, opt);
        });
    });
}

// Two separate lists, one after the other, each with its own limit: 50 entries in the first still
// leave room for 50 in the second, 100 in all. The item types differ, so the compiler rejects a
// call that swaps the two arguments.
template <typename V>
void processosRetencao(V &v, TLista<TinfoProcRetPr> &pr, TLista<TinfoProcRetAd> &ad) {
    v.lista("infoProcRetPr", pr, 50, "Processos de retenção principal", [&](TinfoProcRetPr &p) {
        v.codigo("tpProcRetPrinc", p.tpProcRetPrinc, 1, 1, req);
        v.texto("nrProcRetPrinc", p.nrProcRetPrinc, 1, 21, req);
        v.inteiro("codSuspPrinc", p.codSuspPrinc, 1, 14, opt);
        v.decimal("valorPrinc", p.valorPrinc, 1, 14, req);
    });
    v.lista("infoProcRetAd", ad, 50, "Processos de retenção adicional", [&](TinfoProcRetAd &p) {
        v.codigo("tpProcRetAdic", p.tpProcRetAdic, 1, 1, req);
        v.texto("nrProcRetAdic", p.nrProcRetAdic, 1, 21, req);
        v.inteiro("codSuspAdic", p.codSuspAdic, 1, 14, opt);
        v.decimal("valorAdic", p.valorAdic, 1, 14, req);
    });
}

template <typename V> void corpo(V &v, TevtServTom &e) {
    ideEventoB(v, e.IdeEvento, true);
    ideContri(v, e.ideContri);
    // References, not copies: when TLeitorIni runs the walk, what it reads must land in the event
    // itself. With a copy here, writing would still work but everything read would be lost on
    // return.
    auto &o = e.infoServTom.ideEstabObra;
    auto &p = o.idePrestServ;
    v.grupo("infoServTom", [&] {
        v.grupo("ideEstabObra", [&] {
            v.codigo("tpInscEstab", o.tpInscEstab, 1, 1, req);
            v.texto("nrInscEstab", o.nrInscEstab, 1, 14, req);
            v.codigo("indObra", o.indObra, 1, 1, req);
            v.grupo("idePrestServ", [&] {
                v.texto("cnpjPrestador", p.cnpjPrestador, 14, 14, req);
                // The totals are taken as they stand, and nothing compares them with the notes
                // walked below. With notes of 100.00 and 50.00, a total of 150.00 appears here
                // only if whoever filled the record put it there.
                v.decimal("vlrTotalBruto", p.vlrTotalBruto, 1, 14, req);
                v.decimal("vlrTotalBaseRet", p.vlrTotalBaseRet, 1, 14, req);
                v.decimal("vlrTotalRetPrinc", p.vlrTotalRetPrinc, 1, 14, req);
                v.decimal("vlrTotalRetAdic", p.vlrTotalRetAdic, 1, 14, opt);
                v.decimal("vlrTotalNRetPrinc", p.vlrTotalNRetPrinc, 1, 14, opt);
                v.decimal("vlrTotalNRetAdic", p.vlrTotalNRetAdic, 1, 14, opt);
                v.codigo("indCPRB", p.indCPRB, 1, 1, req);
                notasFiscais(v, p.nfs);
                processosRetencao(v, p.infoProcRetPr, p.infoProcRetAd);
            });
        });
    });
}

// The counterpart of the TevtServTom walk, with the amounts held by ideTomador. Here indObra sits
// inside that inner group instead of beside the establishment's inscription, and there is no
// indCPRB. Notes and processes go through the same two helpers, so a change to either helper
// alters both events.
template <typename V> void corpo(V &v, TevtServPrest &e) {
    ideEventoB(v, e.IdeEvento, true);
    ideContri(v, e.ideContri);
    auto &p = e.infoServPrest.ideEstabPrest;
    auto &t = p.ideTomador;
    v.grupo("infoServPrest", [&] {
        v.grupo("ideEstabPrest", [&] {
            v.codigo("tpInscEstabPrest", p.tpInscEstabPrest, 1, 1, req);
            v.texto("nrInscEstabPrest", p.nrInscEstabPrest, 1, 14, req);
            v.grupo("ideTomador", [&] {
                v.codigo("tpInscTomador", t.tpInscTomador, 1, 1, req);
                v.texto("nrInscTomador", t.nrInscTomador, 1, 14, req);
                v.codigo("indObra", t.indObra, 1, 1, req);
                v.decimal("vlrTotalBruto", t.vlrTotalBruto, 1, 14, req);
                v.decimal("vlrTotalBaseRet", t.vlrTotalBaseRet, 1, 14, req);
                v.decimal("vlrTotalRetPrinc", t.vlrTotalRetPrinc, 1, 14, req);
                v.decimal("vlrTotalRetAdic", t.vlrTotalRetAdic, 1, 14, opt);
                v.decimal("vlrTotalNRetPrinc", t.vlrTotalNRetPrinc, 1, 14, opt);
                v.decimal("vlrTotalNRetAdic", t.vlrTotalNRetAdic, 1, 14, opt);
                notasFiscais(v, t.nfs);
                processosRetencao(v, t.infoProcRetPr, t.infoProcRetAd);
            });
        });
    });
}

// Ends each entry of recursosRec and of recursosRep. The limits count per entry: every entry may
// carry up to 500 resources and 50 processes of its own. The processes form a single list, unlike
// the pair of lists in processosRetencao.
template <typename V> void recursos(V &v, TLista<TinfoRecurso> &r, TLista<TinfoProcAssoc> &p) {
    v.lista("infoRecurso", r, 500, "Recursos", [&](TinfoRecurso &i) {
        v.codigo("tpRepasse", i.tpRepasse, 1, 1, req);
        v.texto("descRecurso", i.descRecurso, 1, 20, req);
        v.decimal("vlrBruto", i.vlrBruto, 1, 14, req);
        v.decimal("vlrRetApur", i.vlrRetApur, 1, 14, req);
    });
    v.lista("infoProc", p, 50, "Processos", [&](TinfoProcAssoc &i) {
        v.codigo("tpProc", i.tpProc, 1, 1, req);
        v.texto("nrProc", i.nrProc, 1, 21, req);
        v.texto("codSusp", i.codSusp, 1, 14, opt);
        v.decimal("vlrNRet", i.vlrNRet, 1, 14, req);
    });
}

template <typename V> void corpo(V &v, TevtAssocDespRec &e) {
    ideEventoB(v, e.IdeEvento, true);
    // Opened by hand instead of through the ideContri helper, because ideEstab has to nest inside
    // this group and the helper closes it right after the contributor's fields.
    v.grupo("ideContri", [&] {
        camposIdeContri(v, e.ideContri);
        v.grupo("ideEstab", [&] {
            v.codigo("tpInscEstab", e.ideEstab.tpInscEstab, 1, 1, req);
            v.texto("nrInscEstab", e.ideEstab.nrInscEstab, 1, 14, req);
            v.lista("recursosRec", e.ideEstab.recursosRec, 500, "Recursos recebidos",
                    [&](TrecursosRec &r) {
                        // The same version test decides two things and must stay the same in both
                        // places: in a 2.x layout the CNPJ becomes optional and the two fields
                        // below it are admitted, while in an earlier layout the CNPJ is required
                        // and that pair has no place.
                        v.texto("cnpjOrigRecurso", r.cnpjOrigRecurso, 14, 14,
                                versao2x(v.versao()) ? opt : req);
                        if (v.se(versao2x(v.versao()))) {
                            v.texto("recEmprExt", r.recEmprExt, 1, 1, opt);
                            v.texto("nmEmprExt", r.nmEmprExt, 1, 70, opt);
                        }
                        v.decimal("vlrTotalRec", r.vlrTotalRec, 1, 14, req);
                        v.decimal("vlrTotalRet", r.vlrTotalRet, 1, 14, req);
                        v.decimal("vlrTotalNRet", r.vlrTotalNRet, 1, 14, opt);
                        recursos(v, r.infoRecurso, r.infoProc);
                    });
        });
    });
}

template <typename V> void corpo(V &v, TevtAssocDespRep &e) {
    ideEventoB(v, e.IdeEvento, true);
    v.grupo("ideContri", [&] {
        camposIdeContri(v, e.ideContri);
        v.grupo("ideEstab", [&] {
            v.codigo("tpInscEstab", e.ideEstab.tpInscEstab, 1, 1, req);
            v.texto("nrInscEstab", e.ideEstab.nrInscEstab, 1, 14, req);
            v.lista("recursosRep", e.ideEstab.recursosRep, 500, "Recursos repassados",
                    [&](TrecursosRep &r) {
                        // Required in every layout version, unlike cnpjOrigRecurso in the
                        // TevtAssocDespRec walk, so this entry needs no version test.
                        v.texto("cnpjAssocDesp", r.cnpjAssocDesp, 14, 14, req);
                        v.decimal("vlrTotalRep", r.vlrTotalRep, 1, 14, req);
                        v.decimal("vlrTotalRet", r.vlrTotalRet, 1, 14, req);
                        v.decimal("vlrTotalNRet", r.vlrTotalNRet, 1, 14, opt);
                        recursos(v, r.infoRecurso, r.infoProc);
                    });
        });
    });
}

template <typename V> void corpo(V &v, TevtComProd &e) {
    ideEventoB(v, e.IdeEvento, true);
    ideContri(v, e.ideContri);
    auto &i = e.infoComProd.ideEstab;
    v.grupo("infoComProd", [&] {
        v.grupo("ideEstab", [&] {
            v.codigo("tpInscEstab", i.tpInscEstab, 1, 1, req);
            v.texto("nrInscEstab", i.nrInscEstab, 1, 14, req);
            v.decimal("vlrRecBrutaTotal", i.vlrRecBrutaTotal, 1, 14, req);
            v.decimal("vlrCPApur", i.vlrCPApur, 1, 14, req);
            v.decimal("vlrRatApur", i.vlrRatApur, 1, 14, req);
            v.decimal("vlrSenarApur", i.vlrSenarApur, 1, 14, req);
            // The three suspended totals are optional, while the three assessed ones above are
            // required. They are split the same way as the amounts of each process below (CP, Rat
            // and Senar), but are not derived from them.
            v.decimal("vlrCPSuspTotal", i.vlrCPSuspTotal, 1, 14, opt);
            v.decimal("vlrRatSuspTotal", i.vlrRatSuspTotal, 1, 14, opt);
            v.decimal("vlrSenarSuspTotal", i.vlrSenarSuspTotal, 1, 14, opt);
            // Limits multiply down the levels: 4 kinds of sale with 50 processes each allow at
            // most 200 processes for the establishment.
            v.lista("tipoCom", i.tipoCom, 4, "Tipos de comercialização", [&](TtipoCom &t) {
                v.codigo("indCom", t.indCom, 1, 1, req);
                v.decimal("vlrRecBruta", t.vlrRecBruta, 1, 14, req);
                v.lista("infoProc", t.infoProc, 50, "Processos", [&](TinfoProcComProd &p) {
                    v.codigo("tpProc", p.tpProc, 1, 1, req);
                    v.texto("nrProc", p.nrProc, 1, 21, req);
                    v.texto("codSusp", p.codSusp, 1, 14, opt);
                    v.decimal("vlrCPSusp", p.vlrCPSusp, 1, 14, opt);
                    v.decimal("vlrRatSusp", p.vlrRatSusp, 1, 14, opt);
                    v.decimal("vlrSenarSusp", p.vlrSenarSusp, 1, 14, opt);
                });
            });
        });
    });
}

template <typename V> void corpo(V &v, TevtAqProd &e) {
    ideEventoB(v, e.IdeEvento, true);
    ideContri(v, e.ideContri);
    auto &a = e.infoAquisProd.ideEstabAdquir;
    v.grupo("infoAquisProd", [&] {
        v.grupo("ideEstabAdquir", [&] {
            v.codigo("tpInscAdq", a.tpInscAdq, 1, 1, req);
            v.texto("nrInscAdq", a.nrInscAdq, 1, 14, req);
            // This group has no structure of its own in the record: its fields and detAquis are
            // members of ideEstabAdquir, so a stays the source although the document is one level
            // deeper here.
            v.grupo("ideProdutor", [&] {
                v.codigo("tpInscProd", a.tpInscProd, 1, 1, req);
                v.texto("nrInscProd", a.nrInscProd, 1, 14, req);
                v.texto("indOpcCP", a.indOpcCP, 1, 1, opt);
                v.lista("detAquis", a.detAquis, 4, "Detalhes da aquisição", [&](TdetAquisItem &d) {
                    v.codigo("indAquis", d.indAquis, 1, 1, req);
                    v.decimal("vlrBruto", d.vlrBruto, 1, 14, req);
                    v.decimal("vlrCPDescPR", d.vlrCPDescPR, 1, 14, req);
                    v.decimal("vlrRatDescPR", d.vlrRatDescPR, 1, 14, req);
                    v.decimal("vlrSenarDesc", d.vlrSenarDesc, 1, 14, req);
                    v.lista("infoProcJud", d.infoProcJud, 50, "Processos judiciais",
                            [&](TinfoProcJudAquis &p) {
                                // The element name differs from the member, which is nrProc. The
                                // string is what the writer and the reader are given, so renaming
                                // the member does not affect the format, but changing the string
                                // does.
                                v.texto("nrProcJud", p.nrProc, 1, 21, req);
                                v.texto("codSusp", p.codSusp, 1, 14, opt);
                                v.decimal("vlrCPNRet", p.vlrCPNRet, 1, 14, opt);
                                v.decimal("vlrRatNRet", p.vlrRatNRet, 1, 14, opt);
                                v.decimal("vlrSenarNRet", p.vlrSenarNRet, 1, 14, opt);
                            });
                });
            });
        });
    });
}

template <typename V> void corpo(V &v, TevtCPRB &e) {
    ideEventoB(v, e.IdeEvento, true);
    ideContri(v, e.ideContri);
    auto &i = e.infoCPRB.ideEstab;
    v.grupo("infoCPRB", [&] {
        v.grupo("ideEstab", [&] {
            v.codigo("tpInscEstab", i.tpInscEstab, 1, 1, req);
            v.texto("nrInscEstab", i.nrInscEstab, 1, 14, req);
            v.decimal("vlrRecBrutaTotal", i.vlrRecBrutaTotal, 1, 14, req);
            v.decimal("vlrCPApurTotal", i.vlrCPApurTotal, 1, 14, req);
            v.decimal("vlrCPRBSuspTotal", i.vlrCPRBSuspTotal, 1, 14, opt);
            // Up to 999 activity codes, each with two lists of its own. The adjustments come
            // before the processes, and that order of calls is the order in which the elements are
            // written.
            v.lista("tipoCod", i.tipoCod, 999, "Códigos de atividade", [&](TtipoCodItem &t) {
                v.texto("codAtivEcon", t.codAtivEcon, 1, 8, req);
                v.decimal("vlrRecBrutaAtiv", t.vlrRecBrutaAtiv, 1, 14, req);
                v.decimal("vlrExcRecBruta", t.vlrExcRecBruta, 1, 14, req);
                v.decimal("vlrAdicRecBruta", t.vlrAdicRecBruta, 1, 14, req);
                v.decimal("vlrBcCPRB", t.vlrBcCPRB, 1, 14, req);
                v.decimal("vlrCPRBapur", t.vlrCPRBapur, 1, 14, opt);
                v.lista("tipoAjuste", t.tipoAjuste, 999, "Ajustes", [&](TtipoAjusteItem &a) {
                    v.codigo("tpAjuste", a.tpAjuste, 1, 1, req);
                    v.codigo("codAjuste", a.codAjuste, 1, 2, req);
                    v.decimal("vlrAjuste", a.vlrAjuste, 1, 14, req);
                    v.texto("descAjuste", a.descAjuste, 1, 20, req);
                    // Handled as text of exactly seven characters, the length of a month such as
                    // 2018-10, and not through v.data, which the full dates of these events use.
                    v.texto("dtAjuste", a.dtAjuste, 7, 7, req);
                });
                v.lista("infoProc", t.infoProc, 50, "Processos", [&](TinfoProcCPRB &p) {
                    v.codigo("tpProc", p.tpProc, 1, 1, req);
                    v.texto("nrProc", p.nrProc, 1, 21, req);
                    v.texto("codSusp", p.codSusp, 1, 14, opt);
                    v.decimal("vlrCPRBSusp", p.vlrCPRBSusp, 1, 14, req);
                });
            });
        });
    });
}

template <typename V> void corpo(V &v, TevtPgtosDivs &e) {
    ideEventoB(v, e.IdeEvento, true);
    ideContri(v, e.ideContri);
    auto &b = e.ideBenef;
    v.grupo("ideBenef", [&] {
        v.texto("codPgto", b.codPgto, 4, 4, req);
        v.codigo("tpInscBenef", b.tpInscBenef, 1, 1, opt);
        // The limits fit both kinds of inscription, 11 digits for a CPF and 14 for a CNPJ. This
        // field and its type are optional, but nmRazaoBenef is required, so a beneficiary without
        // an inscription still needs a name.
        v.texto("nrInscBenef", b.nrInscBenef, 11, 14, opt);
        v.texto("nmRazaoBenef", b.nmRazaoBenef, 1, 150, req);
        // The date is the only content of the group and is required inside it, so its validity
        // decides whether the group is written: without a valid dtLaudo the whole group is left
        // out instead of failing on a missing field.
        v.grupoSe(b.dtLaudo.isValid(), "infoMolestia", [&] { v.data("dtLaudo", b.dtLaudo, req); });
        v.lista("ideEstab", b.ideEstab, 0, nullptr, [&](TideEstabPgto &s) {
            v.codigo("tpInsc", s.tpInsc, 1, 1, req);
            // The minimum of 8 admits the root of a CNPJ, the same length camposIdeContri cuts
            // with left(8); 14 admits the full number.
            v.texto("nrInsc", s.nrInsc, 8, 14, req);
            // Both payment lists hang directly from the establishment in the record, so this group
            // exists only in the walk. Its two lists are independent, and one establishment may
            // hold payments in both.
            v.grupo("pgtoResidBR", [&] {
                v.lista("pgtoPF", s.pgtoPF, 0, nullptr, [&](TpgtoPF &p) {
                    v.data("dtPgto", p.dtPgto, req);
                    v.codigo("indSuspExig", p.indSuspExig, 1, 1, req);
                    v.codigo("indDecTerceiro", p.indDecTerceiro, 1, 1, req);
                    v.decimal("vlrRendTributavel", p.vlrRendTributavel, 1, 14, req);
                    v.decimal("vlrIRRF", p.vlrIRRF, 1, 14, opt);
                });
                v.lista("pgtoPJ", s.pgtoPJ, 0, nullptr, [&](TpgtoPJ &p) {
                    // The element is dtPagto here but dtPgto in pgtoPF. The members follow the
                    // same spelling; making the strings alike would change the format written and
                    // read.
                    v.data("dtPagto", p.dtPagto, req);
                    v.decimal("vlrRendTributavel", p.vlrRendTributavel, 1, 14, req);
                    v.decimal("vlrRet", p.vlrRet, 1, 14, req);
                });
            });
        });
    });
}

template <typename V> void corpo(V &v, TevtReabreEvPer &e) {
    // The false reaches ideEventoB as the condition for indRetif. The condition for nrRecibo does
    // not depend on it: that one looks at IndRetif in the record, so a reopening should not carry
    // trRetificacao there.
    ideEventoB(v, e.IdeEvento, false);
    ideContri(v, e.ideContri);
}

template <typename V> void corpo(V &v, TevtFechaEvPer &e) {
    ideEventoB(v, e.IdeEvento, false);
    ideContri(v, e.ideContri);
    // The group is written only with both the name and the CPF filled. A record with just one of
    // them closes the period without ideRespInf, and no error tells of the half that was given.
    responsavel(v, e.ideRespInf);
    auto &f = e.infoFech;
    v.grupo("infoFech", [&] {
        v.codigo("evtServTm", f.evtServTm, 1, 1, req);
        v.codigo("evtServPr", f.evtServPr, 1, 1, req);
        v.codigo("evtAssDespRec", f.evtAssDespRec, 1, 1, req);
        v.codigo("evtAssDespRep", f.evtAssDespRep, 1, 1, req);
        v.codigo("evtComProd", f.evtComProd, 1, 1, req);
        v.codigo("evtCPRB", f.evtCPRB, 1, 1, req);
        // This test and the next one overlap at v1_05_00: for that version and period 2018-10 both
        // hold, so evtAquis and evtPgtos both apply. An earlier version has no evtAquis, and a
        // later one has no evtPgtos.
        if (v.se(v.versao() >= v1_05_00))
            v.codigo("evtAquis", f.evtAquis, 1, 1, req);
        // Comparing text works because the period has the fixed form YYYY-MM: 2018-09 and 2018-10
        // pass, 2018-11 and 2019-01 do not. PerApur must already be filled, which holds when
        // reading too, since ideEventoB runs first.
        if (v.se(e.IdeEvento.PerApur <= QLatin1String("2018-10") && v.versao() <= v1_05_00)) {
            v.codigo("evtPgtos", f.evtPgtos, 1, 1, req);
            v.texto("compSemMovto", f.compSemMovto, 1, 7, opt);
        }
    });
}

template <typename V> void corpo(V &v, TevtEspDesportivo &e) {
    // This event is identified by a day, dtApuracao, where the others here use the month in
    // perApur, and its indRetif has no condition.
    ideEventoC(v, e.IdeEvento);
    auto &s = e.ideEstab;
    v.grupo("ideContri", [&] {
        camposIdeContri(v, e.ideContri);
        v.grupo("ideEstab", [&] {
            v.codigo("tpInscEstab", s.tpInscEstab, 1, 1, req);
            v.texto("nrInscEstab", s.nrInscEstab, 1, 14, req);
            v.lista("boletim", s.boletim, 0, nullptr, [&](Tboletim &b) {
                v.texto("nrBoletim", b.nrBoletim, 1, 4, req);
                v.codigo("tpCompeticao", b.tpCompeticao, 1, 1, req);
                v.codigo("categEvento", b.categEvento, 1, 1, req);
                v.texto("modDesportiva", b.modDesportiva, 1, 100, req);
                v.texto("nomeCompeticao", b.nomeCompeticao, 1, 100, req);
                v.texto("cnpjMandante", b.cnpjMandante, 14, 14, req);
                v.texto("cnpjVisitante", b.cnpjVisitante, 14, 14, opt);
                v.texto("nomeVisitante", b.nomeVisitante, 1, 80, opt);
                v.texto("pracaDesportiva", b.pracaDesportiva, 1, 100, req);
                // Optional, but exactly seven digits when given, while uf below is required in any
                // case.
                v.inteiro("codMunic", b.codMunic, 7, 7, opt);
                v.texto("uf", b.uf, 2, 2, req);
                v.inteiro("qtdePagantes", b.qtdePagantes, 1, 6, req);
                v.inteiro("qtdeNaoPagantes", b.qtdeNaoPagantes, 1, 6, req);
                // Both revenue lists belong to the boletim being visited, and pass 0 and nullptr
                // where other lists pass a maximum and a label.
                v.lista("receitaIngressos", b.receitaIngressos, 0, nullptr,
                        [&](TreceitaIngressos &r) {
                            v.codigo("tpIngresso", r.tpIngresso, 1, 1, req);
                            v.texto("descIngr", r.descIngr, 1, 30, req);
                            v.inteiro("qtdeIngrVenda", r.qtdeIngrVenda, 1, 6, req);
                            v.inteiro("qtdeIngrVendidos", r.qtdeIngrVendidos, 1, 6, req);
                            v.inteiro("qtdeIngrDev", r.qtdeIngrDev, 1, 6, req);
                            v.decimal("precoIndiv", r.precoIndiv, 1, 14, req);
                            v.decimal("vlrTotal", r.vlrTotal, 1, 14, req);
                        });
                v.lista("outrasReceitas", b.outrasReceitas, 0, nullptr, [&](ToutrasReceitas &r) {
                    v.codigo("tpReceita", r.tpReceita, 1, 1, req);
                    v.decimal("vlrReceita", r.vlrReceita, 1, 14, req);
                    v.texto("descReceita", r.descReceita, 1, 20, req);
                });
            });
            // Comes after the list is finished, so it appears once for the establishment and not
            // once per boletim. Its amounts come from the record; nothing is added up from the
            // revenues above.
            v.grupo("receitaTotal", [&] {
                auto &t = s.receitaTotal;
                v.decimal("vlrReceitaTotal", t.vlrReceitaTotal, 1, 14, req);
                v.decimal("vlrCP", t.vlrCP, 1, 14, req);
                v.decimal("vlrCPSuspTotal", t.vlrCPSuspTotal, 1, 14, opt);
                v.decimal("vlrReceitaClubes", t.vlrReceitaClubes, 1, 14, req);
                v.decimal("vlrRetParc", t.vlrRetParc, 1, 14, req);
                v.lista("infoProc", t.infoProc, 50, "Processos", [&](TinfoProcEsp &p) {
                    v.codigo("tpProc", p.tpProc, 1, 1, req);
                    v.texto("nrProc", p.nrProc, 1, 21, req);
                    v.texto("codSusp", p.codSusp, 1, 14, opt);
                    v.decimal("vlrCPSusp", p.vlrCPSusp, 1, 14, req);
                });
            });
        });
    });
}

} // namespace

// Each macro defines escreverCorpo and lerCorpo, whose call to corpo is resolved by the type of
// the event. The walks must therefore be declared above this point, and a new event needs both a
// corpo overload and a line here.
REINF_CORPO_EVENTO(TevtServTom)
REINF_CORPO_EVENTO(TevtServPrest)
REINF_CORPO_EVENTO(TevtAssocDespRec)
REINF_CORPO_EVENTO(TevtAssocDespRep)
REINF_CORPO_EVENTO(TevtComProd)
REINF_CORPO_EVENTO(TevtAqProd)
REINF_CORPO_EVENTO(TevtCPRB)
REINF_CORPO_EVENTO(TevtPgtosDivs)
REINF_CORPO_EVENTO(TevtReabreEvPer)
REINF_CORPO_EVENTO(TevtFechaEvPer)
REINF_CORPO_EVENTO(TevtEspDesportivo)

} // namespace reinf
