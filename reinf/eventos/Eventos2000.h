/*
 * Holds the data of the periodic events as plain nested structs, from single service lines and
 * amounts up to one class per event. Each event class hands its own TTipoEvento value to the
 * TReinfEvento constructor and keeps its payload in public members, which the caller fills
 * directly. A struct is a single member where the group occurs once and a TLista where it can
 * repeat, so the nesting shows how many of each thing an event can carry. The structs hold one
 * another as members, so the inner ones are declared before the outer ones. No logic lives here:
 * totals are stored beside their items and are not derived from them.
 */
#pragma once
// Periodic events of the 2000 series and R-3010: services taken and provided,
// sports associations, rural production, CPRB, 1.x payments, reopening, closing,
// sports events.

#include "reinf/eventos/ReinfEvento.h"

namespace reinf {

// Shared by R-2010 and R-2020 -------------------------------------------------------

struct TinfoTpServ {
    QString tpServico;
    // Amounts have no initializer and start at whatever TValor's default constructor gives. The
    // enums and integers in this header do have one, because a plain struct would otherwise leave
    // them indeterminate.
    TValor vlrBaseRet, vlrRetencao, vlrRetSub, vlrNRetPrinc, vlrServicos15, vlrServicos20,
        vlrServicos25, vlrAdicional, vlrNRetAdic;
};
// One note carries one gross amount but can list several service lines, each with its own base and
// retention amounts.
struct Tnfs {
    QString serie, numDocto;
    QDate dtEmissaoNF;
    TValor vlrBruto;
    QString obs;
    TLista<TinfoTpServ> infoTpServ;
};
struct TinfoProcRetPr {
    TtpProc tpProcRetPrinc = tpAdministrativo;
    QString nrProcRetPrinc;
    // Held as a number, so leading zeros are lost: 0012 is kept as 12. The codSusp members of the
    // later groups are text and keep them.
    qint64 codSuspPrinc = 0;
    TValor valorPrinc;
};
// Has the same shape as TinfoProcRetPr but is a type of its own, so the compiler stops an entry of
// one list from being put into the other.
struct TinfoProcRetAd {
    TtpProc tpProcRetAdic = tpAdministrativo;
    QString nrProcRetAdic;
    qint64 codSuspAdic = 0;
    TValor valorAdic;
};

// R-2010 ------------------------------------------------------------------------

struct TidePrestServ {
    QString cnpjPrestador;
    // Independent of the lists below: adding a note of 500.00 to nfs does not move vlrTotalBruto,
    // so whoever changes the notes must update the totals too.
    TValor vlrTotalBruto, vlrTotalBaseRet, vlrTotalRetPrinc, vlrTotalRetAdic, vlrTotalNRetPrinc,
        vlrTotalNRetAdic;
    TpindCPRB indCPRB = icNaoContribuintePrevidenciariaReceitaBruta;
    TLista<Tnfs> nfs;
    TLista<TinfoProcRetPr> infoProcRetPr;
    TLista<TinfoProcRetAd> infoProcRetAd;
};
struct TideEstabObra {
    TtpInsc tpInscEstab = tiCNPJ;
    QString nrInscEstab;
    TpindObra indObra = ioNaoeObraDeConstrucaoCivil;
    // A single member and not a list, so one R-2010 covers one provider for one establishment. A
    // second provider needs a second event.
    TidePrestServ idePrestServ;
};
struct TinfoServTom {
    TideEstabObra ideEstabObra;
};

class TevtServTom : public TReinfEvento {
public:
    explicit TevtServTom(TDonoEventos *c) : TReinfEvento(c, TTipoEvento::teR2010) {}
    TIdeEvento2 IdeEvento;
    TinfoServTom infoServTom;
    // Declares the body that a matching REINF_CORPO_EVENTO line in a source file supplies, so a
    // new event class needs both.
    REINF_DECLARA_CORPO
};

// R-2020 ------------------------------------------------------------------------

struct TideTomador {
    TtpInsc tpInscTomador = tiCNPJ;
    QString nrInscTomador;
    // Here the construction flag belongs to the tomador, while in R-2010 it sits on the
    // establishment (TideEstabObra). Code copied between the two events must look for it in the
    // right struct.
    TpindObra indObra = ioNaoeObraDeConstrucaoCivil;
    TValor vlrTotalBruto, vlrTotalBaseRet, vlrTotalRetPrinc, vlrTotalRetAdic, vlrTotalNRetPrinc,
        vlrTotalNRetAdic;
    TLista<Tnfs> nfs;
    TLista<TinfoProcRetPr> infoProcRetPr;
    TLista<TinfoProcRetAd> infoProcRetAd;
};
struct TideEstabPrest {
    TtpInsc tpInscEstabPrest = tiCNPJ;
    QString nrInscEstabPrest;
    TideTomador ideTomador;
};
struct TinfoServPrest {
    TideEstabPrest ideEstabPrest;
};

class TevtServPrest : public TReinfEvento {
public:
    explicit TevtServPrest(TDonoEventos *c) : TReinfEvento(c, TTipoEvento::teR2020) {}
    TIdeEvento2 IdeEvento;
    TinfoServPrest infoServPrest;
    REINF_DECLARA_CORPO
};

// R-2030 and R-2040 (sports associations) ------------------------------------------

struct TinfoRecurso {
    TtpRepasse tpRepasse = trpPatrocinio;
    QString descRecurso;
    TValor vlrBruto, vlrRetApur;
};
struct TinfoProcAssoc {
    TtpProc tpProc = tpAdministrativo;
    QString nrProc, codSusp;
    TValor vlrNRet;
};
struct TrecursosRec {
    QString cnpjOrigRecurso;
    QString recEmprExt, nmEmprExt; // 2.x: resources from a foreign company
    TValor vlrTotalRec, vlrTotalRet, vlrTotalNRet;
    TLista<TinfoRecurso> infoRecurso;
    TLista<TinfoProcAssoc> infoProc;
};
// Counterpart of TrecursosRec for R-2040, keyed by cnpjAssocDesp and without the foreign company
// fields. Both use the same two item types, so a change to TinfoRecurso or TinfoProcAssoc affects
// R-2030 as well as R-2040.
struct TrecursosRep {
    QString cnpjAssocDesp;
    TValor vlrTotalRep, vlrTotalRet, vlrTotalNRet;
    TLista<TinfoRecurso> infoRecurso;
    TLista<TinfoProcAssoc> infoProc;
};
struct TideEstabRec {
    TtpInsc tpInscEstab = tiCNPJ;
    QString nrInscEstab;
    TLista<TrecursosRec> recursosRec;
};
struct TideEstabRep {
    TtpInsc tpInscEstab = tiCNPJ;
    QString nrInscEstab;
    TLista<TrecursosRep> recursosRep;
};

class TevtAssocDespRec : public TReinfEvento {
public:
    explicit TevtAssocDespRec(TDonoEventos *c) : TReinfEvento(c, TTipoEvento::teR2030) {}
    TIdeEvento2 IdeEvento;
    TideEstabRec ideEstab; // written inside ideContri
    REINF_DECLARA_CORPO
};

class TevtAssocDespRep : public TReinfEvento {
public:
    explicit TevtAssocDespRep(TDonoEventos *c) : TReinfEvento(c, TTipoEvento::teR2040) {}
    TIdeEvento2 IdeEvento;
    TideEstabRep ideEstab; // written inside ideContri
    REINF_DECLARA_CORPO
};

// R-2050 ------------------------------------------------------------------------

struct TinfoProcComProd {
    TtpProc tpProc = tpAdministrativo;
    QString nrProc, codSusp;
    TValor vlrCPSusp, vlrRatSusp, vlrSenarSusp;
};
// Processes hang on each kind of sale, while the calculated and suspended totals are kept once, on
// TideEstabComProd.
struct TtipoCom {
    TindCom indCom = icProdRural;
    TValor vlrRecBruta;
    TLista<TinfoProcComProd> infoProc;
};
struct TideEstabComProd {
    TtpInsc tpInscEstab = tiCNPJ;
    QString nrInscEstab;
    TValor vlrRecBrutaTotal, vlrCPApur, vlrRatApur, vlrSenarApur, vlrCPSuspTotal, vlrRatSuspTotal,
        vlrSenarSuspTotal;
    TLista<TtipoCom> tipoCom;
};
struct TinfoComProd {
    TideEstabComProd ideEstab;
};

class TevtComProd : public TReinfEvento {
public:
    explicit TevtComProd(TDonoEventos *c) : TReinfEvento(c, TTipoEvento::teR2050) {}
    TIdeEvento2 IdeEvento;
    TinfoComProd infoComProd;
    REINF_DECLARA_CORPO
};

// R-2055 ------------------------------------------------------------------------

struct TinfoProcJudAquis {
    QString nrProc; // written as nrProcJud
    QString codSusp;
    TValor vlrCPNRet, vlrRatNRet, vlrSenarNRet;
};
// Not to be confused with TdetAquis, which is the type of the indAquis code; this struct is the
// entry of the detAquis list.
struct TdetAquisItem {
    TdetAquis indAquis = iaProdRuralPF;
    TValor vlrBruto, vlrCPDescPR, vlrRatDescPR, vlrSenarDesc;
    TLista<TinfoProcJudAquis> infoProcJud;
};
// Acquirer and producer sit flat in one struct, so an event holds exactly one of each. Their
// registration types start differently, CNPJ for the acquirer and CPF for the producer, so
// tpInscProd must be set when the producer has a CNPJ.
struct TideEstabAdquir {
    TtpInsc tpInscAdq = tiCNPJ;
    QString nrInscAdq;
    // the producer (group ideProdutor)
    TtpInsc tpInscProd = tiCPF;
    QString nrInscProd;
    QString indOpcCP;
    TLista<TdetAquisItem> detAquis;
};
struct TinfoAquisProd {
    TideEstabAdquir ideEstabAdquir;
};

class TevtAqProd : public TReinfEvento {
public:
    explicit TevtAqProd(TDonoEventos *c) : TReinfEvento(c, TTipoEvento::teR2055) {}
    TIdeEvento2 IdeEvento;
    TinfoAquisProd infoAquisProd;
    REINF_DECLARA_CORPO
};

// R-2060 ------------------------------------------------------------------------

struct TtipoAjusteItem {
    TtpAjuste tpAjuste = taReducao;
    TcodAjuste codAjuste = caRegimeCaixa;
    TValor vlrAjuste;
    QString descAjuste;
    // A QDate would need a day as well, so the month is held as text, and its form is not checked
    // here.
    QString dtAjuste; // YYYY-MM
};
struct TinfoProcCPRB {
    TtpProc tpProc = tpAdministrativo;
    QString nrProc, codSusp;
    TValor vlrCPRBSusp;
};
// One entry per activity code, with its own adjustments and processes; the establishment only
// keeps the three overall totals.
struct TtipoCodItem {
    QString codAtivEcon;
    TValor vlrRecBrutaAtiv, vlrExcRecBruta, vlrAdicRecBruta, vlrBcCPRB, vlrCPRBapur;
    TLista<TtipoAjusteItem> tipoAjuste;
    TLista<TinfoProcCPRB> infoProc;
};
struct TideEstabCPRB {
    TtpInsc tpInscEstab = tiCNPJ;
    QString nrInscEstab;
    TValor vlrRecBrutaTotal, vlrCPApurTotal, vlrCPRBSuspTotal;
    TLista<TtipoCodItem> tipoCod;
};
struct TinfoCPRB {
    TideEstabCPRB ideEstab;
};

class TevtCPRB : public TReinfEvento {
public:
    explicit TevtCPRB(TDonoEventos *c) : TReinfEvento(c, TTipoEvento::teR2060) {}
    TIdeEvento2 IdeEvento;
    TinfoCPRB infoCPRB;
    REINF_DECLARA_CORPO
};

// R-2070 (1.x payments to beneficiaries; the core groups of the layout) ------------

struct TpgtoPF {
    QDate dtPgto;
    TtpSimNao indSuspExig = tpNao;
    TtpSimNao indDecTerceiro = tpNao;
    TValor vlrRendTributavel, vlrIRRF;
};
struct TpgtoPJ {
    QDate dtPagto;
    TValor vlrRendTributavel, vlrRet;
};
// Payments to persons and companies are separate lists of different types. Their date members
// differ by a letter, dtPgto and dtPagto, so a template written for one does not compile for the
// other.
struct TideEstabPgto {
    TtpInsc tpInsc = tiCNPJ;
    QString nrInsc;
    TLista<TpgtoPF> pgtoPF;
    TLista<TpgtoPJ> pgtoPJ;
};
struct TideBenefPgto {
    QString codPgto;
    TtpInsc tpInscBenef = tiCPF;
    QString nrInscBenef, nmRazaoBenef;
    // A default QDate is invalid, so isValid() tells whether a date was given.
    QDate dtLaudo; // infoMolestia
    TLista<TideEstabPgto> ideEstab;
};

class TevtPgtosDivs : public TReinfEvento {
public:
    explicit TevtPgtosDivs(TDonoEventos *c) : TReinfEvento(c, TTipoEvento::teR2070) {}
    TIdeEvento2 IdeEvento;
    TideBenefPgto ideBenef;
    REINF_DECLARA_CORPO
};

// R-2098 and R-2099 -------------------------------------------------------------

class TevtReabreEvPer : public TReinfEvento {
public:
    explicit TevtReabreEvPer(TDonoEventos *c) : TReinfEvento(c, TTipoEvento::teR2098) {}
    TIdeEvento2 IdeEvento;
    REINF_DECLARA_CORPO
};

// Every flag starts at tpNao, so a caller only has to set those that apply; one that is forgotten
// reads as a plain "no".
struct TinfoFech {
    TtpSimNao evtServTm = tpNao, evtServPr = tpNao, evtAssDespRec = tpNao, evtAssDespRep = tpNao,
              evtComProd = tpNao, evtCPRB = tpNao, evtAquis = tpNao, evtPgtos = tpNao;
    QString compSemMovto;
};

class TevtFechaEvPer : public TReinfEvento {
public:
    explicit TevtFechaEvPer(TDonoEventos *c) : TReinfEvento(c, TTipoEvento::teR2099) {}
    TIdeEvento2 IdeEvento;
    TideRespInf ideRespInf;
    TinfoFech infoFech;
    REINF_DECLARA_CORPO
};

// R-3010 ------------------------------------------------------------------------

struct TreceitaIngressos {
    TtpIngresso tpIngresso = tinArquibancada;
    QString descIngr;
    qint64 qtdeIngrVenda = 0, qtdeIngrVendidos = 0, qtdeIngrDev = 0;
    TValor precoIndiv, vlrTotal;
};
struct ToutrasReceitas {
    TtpReceita tpReceita = treTransmissao;
    TValor vlrReceita;
    QString descReceita;
};
struct Tboletim {
    QString nrBoletim;
    TtpCompeticao tpCompeticao = tcoOficial;
    TcategEvento categEvento = ceLocal;
    QString modDesportiva, nomeCompeticao, cnpjMandante, cnpjVisitante, nomeVisitante,
        pracaDesportiva;
    int codMunic = 0;
    QString uf;
    qint64 qtdePagantes = 0, qtdeNaoPagantes = 0;
    TLista<TreceitaIngressos> receitaIngressos;
    TLista<ToutrasReceitas> outrasReceitas;
};
struct TinfoProcEsp {
    TtpProc tpProc = tpAdministrativo;
    QString nrProc, codSusp;
    TValor vlrCPSusp;
};
// One per establishment, standing beside the list of boletins rather than inside each of them.
struct TreceitaTotal {
    TValor vlrReceitaTotal, vlrCP, vlrCPSuspTotal, vlrReceitaClubes, vlrRetParc;
    TLista<TinfoProcEsp> infoProc;
};
struct TideEstabEsp {
    TtpInsc tpInscEstab = tiCNPJ;
    QString nrInscEstab;
    TLista<Tboletim> boletim;
    TreceitaTotal receitaTotal;
};

class TevtEspDesportivo : public TReinfEvento {
public:
    explicit TevtEspDesportivo(TDonoEventos *c) : TReinfEvento(c, TTipoEvento::teR3010) {}
    // The other ten event classes here use TIdeEvento2, so code that is generic over IdeEvento
    // must not assume one type.
    TIdeEvento3 IdeEvento;
    TideEstabEsp ideEstab; // written inside ideContri
    REINF_DECLARA_CORPO
};

} // namespace reinf
