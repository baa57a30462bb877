/*
 * Describes the bodies of the 4000 series events field by field, once for both directions: a
 * visitor V walks the event and either writes its fields or fills them. There is one corpo
 * overload per event class, and it visits the event identification, then the contributor, then the
 * event's own groups down to the innermost list. Helpers at the top cover groups that several
 * events share. The order of the calls is the order in which fields are visited, so moving a line
 * changes the layout and can also break a condition that relies on a field visited earlier.
 * Conditions are handed to the visitor through se and grupoSe instead of being decided here.
 */
#include "reinf/eventos/Eventos4000.h"

#include "reinf/eventos/Blocos.h"

namespace reinf {

using namespace blocos;

namespace {

// Takes the two fields by non-const reference, because a reading visitor has to store into the
// event itself. The numbers in each call are the least and greatest size, so 1 to 14 leaves room
// for a number shorter than a CNPJ.
template <typename V> void estabelecimento(V &v, TtpInsc &tp, QString &nr) {
    v.codigo("tpInscEstab", tp, 1, 1, req);
    v.texto("nrInscEstab", nr, 1, 14, req);
}

template <typename V> void despesas(V &v, TdespProcJud &d) {
    // The condition is worked out before the lambda runs, so on reading it sees the value held
    // before the group was visited. That is why it goes to the visitor as an argument and is not a
    // plain if around the group. With costs of 150.00 it is true, with 0.00 it is false.
    v.grupoSe(d.vlrDespCustas > TValor(), "despProcJud", [&] {
        v.decimal("vlrDespCustas", d.vlrDespCustas, 1, 14, req);
        v.decimal("vlrDespAdvogados", d.vlrDespAdvogados, 1, 14, req);
        v.lista("ideAdv", d.ideAdv, 99, "Advogados", [&](TideAdv &a) {
            v.codigo("tpInscAdv", a.tpInscAdv, 1, 1, req);
            v.texto("nrInscAdv", a.nrInscAdv, 11, 14, req);
            v.decimal("vlrAdv", a.vlrAdv, 1, 14, opt);
        });
    });
}

// Shared by R-4010 and R-4020. The process number is both the sign that the group is present and
// its first required field, so a group whose condition holds does not start with an empty nrProc.
template <typename V> void processoJudicial(V &v, TinfoProcJud &p) {
    v.grupoSe(!p.nrProc.isEmpty(), "infoProcJud", [&] {
        v.texto("nrProc", p.nrProc, 1, 21, req);
        v.codigo("indOrigRec", p.indOrigRec, 1, 1, req);
        v.texto("cnpjOrigRecurso", p.cnpjOrigRecurso, 14, 14, opt);
        v.texto("desc", p.desc, 1, 50, opt);
        despesas(v, p.despProcJud);
    });
}

// The caller says with pj whether the beneficiary is a company. The presence test uses frmTribut,
// which is a required field inside the group, so an object nobody filled in gives a false
// condition.
template <typename V> void pagamentoExterior(V &v, TinfoPgtoExt &x, bool pj) {
    v.grupoSe(!x.frmTribut.isEmpty(), "infoPgtoExt", [&] {
        v.codigo("indNIF", x.indNIF, 1, 1, req);
        v.texto("nifBenef", x.nifBenef, 1, 30, opt);
        // Only the company event passes true, so for a person relFontPg has a false condition. It
        // is required where it applies, which is why it cannot simply be made optional for both.
        if (v.se(pj))
            v.texto("relFontPg", x.relFontPg, 3, 3, req);
        v.texto("frmTribut", x.frmTribut, 2, 2, req);
        auto &e = x.endExt;
        // Either the street or the postal code is enough to make the condition true; a city or
        // phone number alone is not.
        v.grupoSe(!e.dscLograd.isEmpty() || !e.codPostal.isEmpty(), "endExt", [&] {
            v.texto("dscLograd", e.dscLograd, 1, 80, opt);
            v.texto("nrLograd", e.nrLograd, 1, 10, opt);
            v.texto("complem", e.complem, 1, 30, opt);
            v.texto("bairro", e.bairro, 1, 60, opt);
            v.texto("cidade", e.cidade, 1, 40, opt);
            v.texto("estado", e.estado, 1, 40, opt);
            v.texto("codPostal", e.codPostal, 1, 12, opt);
            v.texto("telef", e.telef, 1, 15, opt);
        });
    });
}

// Serves the two events whose process entries are of type TinfoProcRetIR. R-4010 and R-4020 use
// entry types with more fields and spell out their own infoProcRet lists.
template <typename V> void processosIR(V &v, TLista<TinfoProcRetIR> &l) {
    v.lista("infoProcRet", l, 50, "Processos de retenção", [&](TinfoProcRetIR &p) {
        v.codigo("tpProcRet", p.tpProcRet, 1, 1, req);
        v.texto("nrProcRet", p.nrProcRet, 1, 21, req);
        v.texto("codSusp", p.codSusp, 1, 14, opt);
        v.decimal("vlrBaseSuspIR", p.vlrBaseSuspIR, 1, 14, opt);
        v.decimal("vlrNIR", p.vlrNIR, 1, 14, opt);
        v.decimal("vlrDepIR", p.vlrDepIR, 1, 14, opt);
    });
}

// indFciScp … paisResidExt, then dtEscrCont and observ under v2_01_02 (R-4010, R-4020).
template <typename V, typename P> void camposFciScp(V &v, P &p) {
    // P is a template parameter so that the payment types for persons and companies can both be
    // passed without a common base. Each only needs members with these names, and renaming one in
    // either struct breaks the build here.
    v.texto("indFciScp", p.indFciScp, 1, 1, opt);
    v.texto("nrInscFciScp", p.nrInscFciScp, 14, 14, opt);
    v.decimal1("percSCP", p.percSCP, 1, 4, opt);
    v.texto("indJud", p.indJud, 1, 1, opt);
    v.texto("paisResidExt", p.paisResidExt, 1, 3, opt);
    // Compares with exactly one version, here and in the other version checks below. A newer
    // version value would not match, so adding one means going through each of these tests.
    if (v.se(v.versao() == v2_01_02)) {
        v.data("dtEscrCont", p.dtEscrCont, opt);
        v.texto("observ", p.observ, 1, 200, opt);
    }
}

// Nests three repeating levels under one beneficiary: natures of income, payments within each
// nature, and deductions, exempt income and processes within each payment. Dependents and health
// plans belong to the beneficiary, not to a payment.
template <typename V> void corpo(V &v, TevtRetPF &e) {
    ideEventoB(v, e.IdeEvento, true);
    ideContri(v, e.ideContri);
    // These must stay references. With copies, values stored by a reading visitor would be lost
    // when the function returns.
    auto &s = e.ideEstab;
    auto &b = s.ideBenef;
    v.grupo("ideEstab", [&] {
        estabelecimento(v, s.tpInscEstab, s.nrInscEstab);
        v.grupo("ideBenef", [&] {
            v.texto("cpfBenef", b.cpfBenef, 11, 11, req);
            v.texto("nmBenef", b.nmBenef, 1, 70, opt);
            if (v.se(v.versao() == v2_01_02))
                v.texto("ideEvtAdic", b.ideEvtAdic, 1, 8, opt);
            v.lista("ideDep", b.ideDep, 999, "Dependentes", [&](TideDep &d) {
                v.texto("cpfDep", d.cpfDep, 1, 11, req);
                v.codigo("relDep", d.relDep, 1, 2, req);
                v.texto("descrDep", d.descrDep, 1, 30, opt);
            });
            v.lista("idePgto", b.idePgto, 100, "Pagamentos", [&](TidePgtoPF &g) {
                v.texto("natRend", g.natRend, 5, 5, req);
                v.texto("observ", g.observ, 1, 30, opt);
                v.lista(
                    "infoPgto", g.infoPgto, 999, "Informações de pagamento", [&](TinfoPgtoPF &p) {
                        v.data("dtFG", p.dtFG, req);
                        // The two directions need different code, because writing passes a
                        // temporary string while reading stores into the QDate. if constexpr drops
                        // the unused branch when the template is instantiated, so each visitor
                        // only has to compile its own.
                        if constexpr (V::Escrita) {
                            // An invalid date has no text form, so without this test an empty
                            // compFP would be handed on to be written.
                            if (p.compFP.isValid()) {
                                const bool decimoTerceiro = p.indDecTerc == QLatin1String("S");
                                // The thirteenth salary is given by year only. December 2023
                                // becomes "2023" with size 4 when indDecTerc is "S", and "2023-12"
                                // with size 7 otherwise; minimum and maximum are equal because
                                // both forms have a fixed length.
                                v.texto("compFP",
                                        p.compFP.toString(decimoTerceiro
                                                              ? QStringLiteral("yyyy")
                                                              : QStringLiteral("yyyy-MM")),
                                        decimoTerceiro ? 4 : 7, decimoTerceiro ? 4 : 7, opt);
                            }
                        } else {
                            // indDecTerc is visited after this field, so on reading it is not yet
                            // known whether a year or a year and month is coming, and the call
                            // cannot depend on it.
                            v.data("compFP", p.compFP, opt);
                        }
                        v.texto("indDecTerc", p.indDecTerc, 1, 1, opt);
                        v.decimal("vlrRendBruto", p.vlrRendBruto, 1, 14, req);
                        v.decimal("vlrRendTrib", p.vlrRendTrib, 1, 14, opt);
                        v.decimal("vlrIR", p.vlrIR, 1, 14, opt);
                        v.texto("indRRA", p.indRRA, 1, 1, opt);
                        camposFciScp(v, p);
                        v.lista("detDed", p.detDed, 25, "Deduções", [&](TdetDed &d) {
                            v.codigo("indTpDeducao", d.indTpDeducao, 1, 2, req);
                            v.decimal("vlrDeducao", d.vlrDeducao, 1, 14, req);
                            v.texto("infoEntid", d.infoEntid, 1, 1, opt);
                            v.texto("nrInscPrevComp", d.nrInscPrevComp, 14, 14, opt);
                            v.decimal("vlrPatrocFunp", d.vlrPatrocFunp, 1, 14, opt);
                            // Pension beneficiaries belong to one deduction, so each deduction has
                            // its own list of CPFs and amounts.
                            v.lista("benefPen", d.benefPen, 99, "Beneficiários de pensão",
                                    [&](TbenefPen &x) {
                                        v.texto("cpfDep", x.cpfDep, 11, 11, req);
                                        v.decimal("vlrDepen", x.vlrDepen, 1, 14, req);
                                    });
                        });
                        v.lista("rendIsento", p.rendIsento, 25, "Rendimentos isentos",
                                [&](TrendIsento &r) {
                                    v.codigo("tpIsencao", r.tpIsencao, 1, 2, req);
                                    v.decimal("vlrIsento", r.vlrIsento, 1, 14, req);
                                    v.texto("descRendimento", r.descRendimento, 1, 100, opt);
                                    // Tests the code visited three lines earlier, so on reading it
                                    // already sees the new value. tpIsencao has to stay ahead of
                                    // dtLaudo for that reason.
                                    if (v.se(r.tpIsencao == tiPensaoAposentadoria))
                                        v.data("dtLaudo", r.dtLaudo, opt);
                                });
                        v.lista("infoProcRet", p.infoProcRet, 50, "Processos de retenção",
                                [&](TinfoProcRetPF &r) {
                                    v.codigo("tpProcRet", r.tpProcRet, 1, 1, req);
                                    v.texto("nrProcRet", r.nrProcRet, 1, 21, req);
                                    v.texto("codSusp", r.codSusp, 1, 14, opt);
                                    v.decimal("vlrNRetido", r.vlrNRetido, 1, 14, opt);
                                    v.decimal("vlrDepJud", r.vlrDepJud, 1, 14, opt);
                                    v.decimal("vlrCmpAnoCal", r.vlrCmpAnoCal, 1, 14, opt);
                                    v.decimal("vlrCmpAnoAnt", r.vlrCmpAnoAnt, 1, 14, opt);
                                    v.decimal("vlrRendSusp", r.vlrRendSusp, 1, 14, opt);
                                    // Suspended deductions repeat the shape of detDed one level
                                    // deeper, inside a process, but with their own types and
                                    // amount names (vlrDedSusp, vlrDepenSusp).
                                    v.lista("dedSusp", r.dedSusp, 25, "Deduções suspensas",
                                            [&](TdedSusp &d) {
                                                v.codigo("indTpDeducao", d.indTpDeducao, 1, 1, req);
                                                v.decimal("vlrDedSusp", d.vlrDedSusp, 1, 14, opt);
                                                v.lista("benefPen", d.benefPen, 99,
                                                        "Beneficiários de pensão",
                                                        [&](TbenefPenSusp &x) {
                                                            v.texto("cpfDep", x.cpfDep, 11, 11,
                                                                    req);
                                                            v.decimal("vlrDepenSusp",
                                                                      x.vlrDepenSusp, 1, 14, req);
                                                        });
                                            });
                                });
                        auto &rra = p.infoRRA;
                        // The number of months marks the group as present: 0 means no accumulated
                        // income, while 12 makes the condition true. It is also a required field
                        // inside the group.
                        v.grupoSe(rra.qtdMesesRRA > 0, "infoRRA", [&] {
                            v.codigo("tpProcRRA", rra.tpProcRRA, 1, 1, req);
                            v.texto("nrProcRRA", rra.nrProcRRA, 1, 21, opt);
                            v.codigo("indOrigRec", rra.indOrigRec, 1, 1, req);
                            v.texto("descRRA", rra.descRRA, 1, 50, opt);
                            v.decimal1("qtdMesesRRA", rra.qtdMesesRRA, 1, 4, req);
                            v.texto("cnpjOrigRecurso", rra.cnpjOrigRecurso, 14, 14, opt);
                            despesas(v, rra.despProcJud);
                        });
                        processoJudicial(v, p.infoProcJud);
                        pagamentoExterior(v, p.infoPgtoExt, false);
                    });
            });
            v.lista("ideOpSaude", b.ideOpSaude, 99, "Operadoras de saúde", [&](TideOpSaude &o) {
                v.texto("nrInsc", o.nrInsc, 14, 14, req);
                v.texto("regANS", o.regANS, 1, 6, opt);
                v.decimal("vlrSaude", o.vlrSaude, 1, 14, req);
                // Written once because reimbursements of the holder and of each dependent have the
                // same fields. It is used for both lists below, so a change here alters both.
                auto reembolso = [&](TinfoReemb &r) {
                    v.codigo("tpInsc", r.tpInsc, 1, 1, req);
                    v.texto("nrInsc", r.nrInsc, 11, 14, req);
                    v.decimal("vlrReemb", r.vlrReemb, 1, 14, opt);
                    v.decimal("vlrReembAnt", r.vlrReembAnt, 1, 14, opt);
                };
                v.lista("infoReemb", o.infoReemb, 99, "Reembolsos", reembolso);
                v.lista("infoDependPl", o.infoDependPl, 99, "Dependentes do plano",
                        [&](TinfoDependPl &d) {
                            v.texto("cpfDep", d.cpfDep, 11, 11, req);
                            v.decimal("vlrSaude", d.vlrSaude, 1, 14, req);
                            // Passes 0 and nullptr where the neighbouring lists pass a count and a
                            // label, so the visitor has no label with which to name this list in a
                            // message.
                            v.lista("infoReembDep", d.infoReembDep, 0, nullptr, reembolso);
                        });
            });
        });
    });
}

// Follows the same path as the R-4010 body, but the company has no dependents, health plans or
// deductions, and each payment holds a single group of withheld taxes instead.
template <typename V> void corpo(V &v, TevtRetPJ &e) {
    ideEventoB(v, e.IdeEvento, true);
    ideContri(v, e.ideContri);
    auto &s = e.ideEstab;
    auto &b = s.ideBenef;
    v.grupo("ideEstab", [&] {
        estabelecimento(v, s.tpInscEstab, s.nrInscEstab);
        v.grupo("ideBenef", [&] {
            v.texto("cnpjBenef", b.cnpjBenef, 14, 14, req);
            v.texto("nmBenef", b.nmBenef, 1, 70, opt);
            v.codigo("isenImun", b.isenImun, 1, 1, opt);
            if (v.se(v.versao() == v2_01_02))
                v.texto("ideEvtAdic", b.ideEvtAdic, 1, 8, opt);
            v.lista("idePgto", b.idePgto, 100, "Pagamentos", [&](TidePgtoPJ &g) {
                v.texto("natRend", g.natRend, 5, 5, req);
                v.texto("observ", g.observ, 1, 30, opt);
                v.lista(
                    "infoPgto", g.infoPgto, 999, "Informações de pagamento", [&](TinfoPgtoPJ &p) {
                        v.data("dtFG", p.dtFG, req);
                        v.decimal("vlrBruto", p.vlrBruto, 1, 14, req);
                        camposFciScp(v, p);
                        auto &r = p.retencoes;
                        // Looks at the five tax amounts and not at their bases. One tax of 15.00
                        // is enough to make the condition true, whereas a base of 1000.00 with all
                        // five amounts at zero leaves it false.
                        v.grupoSe(!r.vlrIR.zero() || !r.vlrAgreg.zero() || !r.vlrCSLL.zero() ||
                                      !r.vlrCofins.zero() || !r.vlrPP.zero(),
                                  "retencoes", [&] {
                                      v.decimal("vlrBaseIR", r.vlrBaseIR, 1, 14, opt);
                                      v.decimal("vlrIR", r.vlrIR, 1, 14, opt);
                                      v.decimal("vlrBaseAgreg", r.vlrBaseAgreg, 1, 14, opt);
                                      v.decimal("vlrAgreg", r.vlrAgreg, 1, 14, opt);
                                      v.decimal("vlrBaseCSLL", r.vlrBaseCSLL, 1, 14, opt);
                                      v.decimal("vlrCSLL", r.vlrCSLL, 1, 14, opt);
                                      v.decimal("vlrBaseCofins", r.vlrBaseCofins, 1, 14, opt);
                                      v.decimal("vlrCofins", r.vlrCofins, 1, 14, opt);
                                      v.decimal("vlrBasePP", r.vlrBasePP, 1, 14, opt);
                                      v.decimal("vlrPP", r.vlrPP, 1, 14, opt);
                                  });
                        // Each process carries a base, a non-withheld amount and a deposit for
                        // four taxes. There is no such trio for the combined vlrAgreg of the
                        // retencoes group.
                        v.lista("infoProcRet", p.infoProcRet, 50, "Processos de retenção",
                                [&](TinfoProcRetPJ &x) {
                                    v.codigo("tpProcRet", x.tpProcRet, 1, 1, req);
                                    v.texto("nrProcRet", x.nrProcRet, 1, 21, req);
                                    v.texto("codSusp", x.codSusp, 1, 14, opt);
                                    v.decimal("vlrBaseSuspIR", x.vlrBaseSuspIR, 1, 14, opt);
                                    v.decimal("vlrNIR", x.vlrNIR, 1, 14, opt);
                                    v.decimal("vlrDepIR", x.vlrDepIR, 1, 14, opt);
                                    v.decimal("vlrBaseSuspCSLL", x.vlrBaseSuspCSLL, 1, 14, opt);
                                    v.decimal("vlrNCSLL", x.vlrNCSLL, 1, 14, opt);
                                    v.decimal("vlrDepCSLL", x.vlrDepCSLL, 1, 14, opt);
                                    v.decimal("vlrBaseSuspCofins", x.vlrBaseSuspCofins, 1, 14, opt);
                                    v.decimal("vlrNCofins", x.vlrNCofins, 1, 14, opt);
                                    v.decimal("vlrDepCofins", x.vlrDepCofins, 1, 14, opt);
                                    v.decimal("vlrBaseSuspPP", x.vlrBaseSuspPP, 1, 14, opt);
                                    v.decimal("vlrNPP", x.vlrNPP, 1, 14, opt);
                                    v.decimal("vlrDepPP", x.vlrDepPP, 1, 14, opt);
                                });
                        processoJudicial(v, p.infoProcJud);
                        pagamentoExterior(v, p.infoPgtoExt, true);
                    });
            });
        });
    });
}

// There is no beneficiary group in this event: the list of natures hangs directly on the
// establishment, and ideEvtAdic is therefore read from s and not from a beneficiary.
template <typename V> void corpo(V &v, TevtBenefNId &e) {
    ideEventoB(v, e.IdeEvento, true);
    ideContri(v, e.ideContri);
    auto &s = e.ideEstab;
    v.grupo("ideEstab", [&] {
        estabelecimento(v, s.tpInscEstab, s.nrInscEstab);
        if (v.se(v.versao() == v2_01_02))
            v.texto("ideEvtAdic", s.ideEvtAdic, 1, 8, opt);
        v.lista("ideNat", s.ideNat, 0, nullptr, [&](TideNat &n) {
            v.texto("natRend", n.natRend, 5, 5, req);
            v.lista("infoPgto", n.infoPgto, 31, "Informações de pagamento", [&](TinfoPgtoNId &p) {
                v.data("dtFG", p.dtFG, req);
                v.decimal("vlrLiq", p.vlrLiq, 1, 14, opt);
                v.decimal("vlrBaseIR", p.vlrBaseIR, 1, 14, req);
                v.decimal("vlrIR", p.vlrIR, 1, 14, opt);
                // This payment has none of the other fields visited by camposFciScp, so the
                // version test for dtEscrCont is repeated here. A change to the rule must be made
                // in both places.
                if (v.se(v.versao() == v2_01_02))
                    v.data("dtEscrCont", p.dtEscrCont, opt);
                v.texto("descr", p.descr, 1, 200, req);
                processosIR(v, p.infoProcRet);
            });
        });
    });
}

// Seen from the receiving side, so the group under the establishment is the paying source
// (ideFont), identified by its CNPJ. Amount, base and tax are all required for each receipt.
template <typename V> void corpo(V &v, TevtRetRec &e) {
    ideEventoB(v, e.IdeEvento, true);
    ideContri(v, e.ideContri);
    auto &s = e.ideEstab;
    auto &f = s.ideFont;
    v.grupo("ideEstab", [&] {
        estabelecimento(v, s.tpInscEstab, s.nrInscEstab);
        v.grupo("ideFont", [&] {
            v.texto("cnpjFont", f.cnpjFont, 14, 14, req);
            v.lista("ideRend", f.ideRend, 100, "Rendimentos", [&](TideRend &r) {
                v.texto("natRend", r.natRend, 5, 5, req);
                v.texto("observ", r.observ, 1, 200, opt);
                v.lista("infoRec", r.infoRec, 999, "Recebimentos", [&](TinfoRec &p) {
                    v.data("dtFG", p.dtFG, req);
                    v.decimal("vlrBruto", p.vlrBruto, 1, 14, req);
                    v.decimal("vlrBaseIR", p.vlrBaseIR, 1, 14, req);
                    v.decimal("vlrIR", p.vlrIR, 1, 14, req);
                    // There are two observ fields at different levels. The one on the income entry
                    // is visited for every version, while this one on the single receipt depends
                    // on the version.
                    if (v.se(v.versao() == v2_01_02))
                        v.texto("observ", p.observ, 1, 200, opt);
                    processosIR(v, p.infoProcRet);
                });
            });
        });
    });
}

// Passes false to ideEventoB where the other four bodies pass true, and is the only one to visit
// the responsible person. The closing itself comes down to the single required code fechRet.
template <typename V> void corpo(V &v, TevtFech &e) {
    ideEventoB(v, e.IdeEvento, false);
    ideContri(v, e.ideContri);
    responsavel(v, e.ideRespInf);
    v.grupo("infoFech", [&] { v.codigo("fechRet", e.infoFech.fechRet, 1, 1, req); });
}

} // namespace

// These lines tie each event class to its corpo overload, which is local to this file because of
// the unnamed namespace. They have to come after the overloads, and a new event needs both an
// overload and a line here.
REINF_CORPO_EVENTO(TevtRetPF)
REINF_CORPO_EVENTO(TevtRetPJ)
REINF_CORPO_EVENTO(TevtBenefNId)
REINF_CORPO_EVENTO(TevtRetRec)
REINF_CORPO_EVENTO(TevtFech)

} // namespace reinf
