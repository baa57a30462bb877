/*
 * Describes the XML bodies of the three table events, R-1000, R-1050 and R-1070, once for both
 * writing and reading. Each corpo template walks its record in document order through a visitor V,
 * whose Escrita constant tells the writing pass from the others. It starts with the launch mode,
 * event and contributor blocks, then puts the content inside the element for the operation. The
 * launch mode decides how much follows: an exclusion carries little more than the key, and only an
 * alteration can carry a new validity period.
 */
#include "reinf/eventos/EventosTabela.h"

#include "reinf/eventos/Blocos.h"

namespace reinf {

using namespace blocos;

namespace {

// Needs both an alteration and a period that the caller has created. existe() is asked first, and
// nova() is called only inside the group, so the period is not touched when the group is skipped.
template <typename V> void novaValidade(V &v, TTipoOperacao modo, TSobDemanda<TidePeriodo> &nova) {
    v.grupoSe(modo == toAlteracao && nova.existe(), "novaValidade", [&] { periodo(v, nova()); });
}

template <typename V> void corpo(V &v, TevtInfoContri &e) {
    modoLancamento(v, e.elemento(), e.ModoLancamento);
    ideEventoA(v, e.IdeEvento);
    ideContri(v, e.ideContri);
    auto &info = e.infoContribuinte;
    v.grupo("infoContri", [&] {
        operacao(v, e.ModoLancamento, [&] {
            v.grupo("idePeriodo", [&] { periodo(v, info.idePeriodo); });
            // An exclusion identifies the entry by its period alone. infoCadastro() is called
            // inside the group so that an exclusion does not ask for registration data.
            v.grupoSe(e.ModoLancamento != toExclusao, "infoCadastro", [&] {
                TInfoCadastro &c = info.infoCadastro();
                v.codigo("classTrib", c.classTrib, 2, 2, req);
                v.codigo("indEscrituracao", c.indEscrituracao, 1, 1, req);
                v.codigo("indDesoneracao", c.indDesoneracao, 1, 1, req);
                v.codigo("indAcordoIsenMulta", c.indAcordoIsenMulta, 1, 1, req);
                // Conditions go through v.se instead of a plain if, which leaves the visitor to
                // decide whether the branch is taken.
                if (v.se(e.ideContri.TpInsc == tiCNPJ))
                    v.codigo("indSitPJ", c.indSitPJ, 1, 1, req);
                // These three fields belong to the 2.x layouts; for 1.x versions they must stay
                // out of the document.
                if (v.se(versao2x(v.versao()))) {
                    v.texto("indUniao", c.indUniao, 1, 1, opt);
                    v.data("dtTransfFinsLucr", c.dtTransfFinsLucr, opt);
                    v.data("dtObito", c.dtObito, opt);
                }
                v.grupo("contato", [&] {
                    v.texto("nmCtt", c.Contato.nmCtt, 1, 70, req);
                    v.texto("cpfCtt", c.Contato.cpfCtt, 11, 11, req);
                    v.texto("foneFixo", c.Contato.foneFixo, 1, 13, opt);
                    v.texto("foneCel", c.Contato.foneCel, 1, 13, opt);
                    v.texto("email", c.Contato.email, 1, 60, opt);
                });
                v.lista("softHouse", c.SoftwareHouse, 99, "Lista de Software House",
                        [&](TSoftwareHouse &s) {
                            v.texto("cnpjSoftHouse", s.cnpjSoftHouse, 14, 14, req);
                            v.texto("nmRazao", s.nmRazao, 1, 100, req);
                            v.texto("nmCont", s.nmCont, 1, 70, req);
                            v.texto("telefone", s.telefone, 1, 13, opt);
                            v.texto("email", s.email, 1, 60, opt);
                        });
                // Needs both a public body as contributor and the flag set in the record; either
                // one alone leaves the group out.
                v.grupoSe(v.tipoContribuinte() == tcOrgaoPublico &&
                              c.infoEFR.PossuiNaturezaJuridicaNaRegra,
                          "infoEFR", [&] {
                              // The flag is no element of the document, so the writing pass is
                              // compiled without it. Other passes take it under its own name,
                              // which lets input data set it.
                              if constexpr (!V::Escrita)
                                  v.inteiro("PossuiNaturezaJuridicaNaRegra",
                                            c.infoEFR.PossuiNaturezaJuridicaNaRegra, 0, 0, opt);
                              v.codigo("ideEFR", c.infoEFR.ideEFR, 1, 1, req);
                              v.texto("cnpjEFR", c.infoEFR.cnpjEFR, 14, 14, opt);
                          });
            });
            novaValidade(v, e.ModoLancamento, info.novaValidade);
        });
    });
}

template <typename V> void corpo(V &v, TevtTabLig &e) {
    modoLancamento(v, e.elemento(), e.ModoLancamento);
    ideEventoA(v, e.IdeEvento);
    ideContri(v, e.ideContri);
    auto &info = e.infoLig;
    v.grupo("infoLig", [&] {
        operacao(v, e.ModoLancamento, [&] {
            v.grupo("ideEntLig", [&] {
                // An exclusion leaves out the type but keeps cnpjLig and the validity, which
                // identify the entry.
                if (v.se(e.ModoLancamento != toExclusao))
                    v.codigo("tpEntLig", info.ideEntLig.tpEntLig, 1, 1, req);
                v.texto("cnpjLig", info.ideEntLig.cnpjLig, 14, 14, req);
                // The period is held as text of exactly 7 characters, as in 2024-01. The start is
                // required and the end may be left open.
                v.texto("iniValid", info.ideEntLig.IniValid, 7, 7, req);
                v.texto("fimValid", info.ideEntLig.FimValid, 7, 7, opt);
            });
            novaValidade(v, e.ModoLancamento, info.novaValidade);
        });
    });
}

// The suspension code: only a whole number above zero, as 14 digits.
QString codigoSuspensao(const QString &texto) {
    bool ok = false;
    // ok becomes false for empty text, for anything but digits and a sign, and for numbers too
    // large for 64 bits. Those cases, zero and negatives all return an empty string, which the
    // caller passes as an optional field.
    const qlonglong n = texto.trimmed().toLongLong(&ok);
    if (!ok || n <= 0)
        return {};
    // Pads but never cuts: "123" becomes "00000000000123", while a 15-digit number keeps its 15
    // digits and meets the length limit of 14 at the caller.
    return QStringLiteral("%1").arg(n, 14, 10, QLatin1Char('0'));
}

template <typename V> void corpo(V &v, TevtTabProcesso &e) {
    modoLancamento(v, e.elemento(), e.ModoLancamento);
    ideEventoA(v, e.IdeEvento);
    ideContri(v, e.ideContri);
    auto &info = e.infoProcesso;
    auto &p = info.ideProcesso;
    // Taken after modoLancamento, which receives the mode field and may fill it; computed earlier,
    // it could hold an outdated mode.
    const bool exclusao = e.ModoLancamento == toExclusao;
    v.grupo("infoProcesso", [&] {
        operacao(v, e.ModoLancamento, [&] {
            v.grupo("ideProcesso", [&] {
                v.codigo("tpProc", p.tpProc, 1, 1, req);
                v.texto("nrProc", p.nrProc, 1, 21, req);
                v.texto("iniValid", p.IniValid, 7, 7, req);
                v.texto("fimValid", p.FimValid, 7, 7, opt);
                // An exclusion stops after the process type, number and validity; authorship and
                // suspensions are left out.
                if (v.se(!exclusao)) {
                    v.codigo("indAutoria", p.indAutoria, 1, 1, req);
                    v.lista("infoSusp", p.infoSusp, 50, "Informações de suspensão",
                            [&](TinfoSusp &s) {
                                // Writing passes a normalised temporary and leaves the record
                                // unchanged. A reading pass needs the field itself to store into,
                                // and takes the text as it comes, without the 14-digit form.
                                if constexpr (V::Escrita)
                                    v.texto("codSusp", codigoSuspensao(s.codSusp), 14, 14, opt);
                                else
                                    v.texto("codSusp", s.codSusp, 0, 0, opt);
                                v.codigo("indSusp", s.indSusp, 2, 2, req);
                                v.data("dtDecisao", s.dtDecisao, req);
                                v.codigo("indDeposito", s.indDeposito, 1, 1, req);
                            });
                }
                // Tests tpProc after it was visited above, so a reading pass decides on the value
                // just read. Keep tpProc first.
                v.grupoSe(!exclusao && p.tpProc == tpJudicial, "dadosProcJud", [&] {
                    auto &d = p.DadosProcJud;
                    v.texto("ufVara", d.ufVara, 2, 2, req);
                    v.inteiro("codMunic", d.codMunic, 7, 7, req);
                    if constexpr (V::Escrita) {
                        // The width depends on the layout: "7" is written as "07" up to v1_03_02
                        // and as "0007" after it. The same width serves as minimum and maximum
                        // length, so a longer value is not cut to fit.
                        const int largura = v.versao() <= v1_03_02 ? 2 : 4;
                        v.texto("idVara",
                                d.idVara.trimmed().rightJustified(largura, QLatin1Char('0')),
                                largura, largura, req);
                    } else {
                        v.texto("idVara", d.idVara, 0, 0, req);
                    }
                });
            });
            novaValidade(v, e.ModoLancamento, info.novaValidade);
        });
    });
}

} // namespace

// The corpo templates sit in an unnamed namespace and can be reached from this source file alone,
// so each class gets its macro line here, after them. A new table event needs both a corpo and a
// line.
REINF_CORPO_EVENTO(TevtInfoContri)
REINF_CORPO_EVENTO(TevtTabLig)
REINF_CORPO_EVENTO(TevtTabProcesso)

} // namespace reinf
