/*
 * Holds in memory the data of the five 4000-series events as plain nested structs under one event
 * class for each layout. Each class fixes its kind in the constructor it passes to TReinfEvento,
 * and carries an IdeEvento plus its own content blocks as public members for callers to fill.
 * Repeated blocks are TLista members, while single blocks are held by value and so exist even when
 * unused. For several of those, one key field decides whether the block is written at all, so
 * filling the other fields is not enough. Some blocks are shared between layouts, and a change to
 * one reaches each event that embeds it.
 */
#pragma once
// The 4000 series (2.x layouts only): R-4010, R-4020, R-4040, R-4080, R-4099.

#include "reinf/eventos/ReinfEvento.h"

namespace reinf {

// Shared sub-records -------------------------------------------------------------

struct TideAdv {
    // The type starts as CPF, so a CNPJ in nrInscAdv also needs tpInscAdv changed.
    TtpInsc tpInscAdv = tiCPF;
    QString nrInscAdv;
    TValor vlrAdv;
};
// Written only when vlrDespCustas > 0.
struct TdespProcJud {
    // vlrDespCustas alone opens the block: with vlrDespCustas 0 and vlrDespAdvogados 500, neither
    // the 500 nor the ideAdv entries are written.
    TValor vlrDespCustas, vlrDespAdvogados;
    TLista<TideAdv> ideAdv;
};
// Written only when nrProc is given.
struct TinfoProcJud {
    QString nrProc;
    TindOrigemRecursos indOrigRec = iorProprios;
    QString cnpjOrigRecurso;
    QString desc;
    // Subject to two conditions: nrProc must be given for the outer block, and vlrDespCustas must
    // be above zero for this one.
    TdespProcJud despProcJud;
};
struct TendExt {
    QString dscLograd, nrLograd, complem, bairro, cidade, estado, codPostal, telef;
};
// Written only when frmTribut is given.
struct TinfoPgtoExt {
    TindNIF indNIF = nifCom;
    QString nifBenef;
    QString relFontPg; // R-4020 only
    // Key field of the block: a nifBenef or an address filled without it is not written.
    QString frmTribut;
    TendExt endExt; // written when dscLograd or codPostal is given
};

// R-4010 ------------------------------------------------------------------------

struct TbenefPen {
    QString cpfDep;
    TValor vlrDepen;
};
struct TdetDed {
    // A newly added item already counts as itdOficial, so set the kind explicitly for any other
    // deduction.
    TindTpDeducao indTpDeducao = itdOficial;
    TValor vlrDeducao;
    QString infoEntid;
    QString nrInscPrevComp;
    TValor vlrPatrocFunp;
    TLista<TbenefPen> benefPen;
};
struct TrendIsento {
    TtpIsencao tpIsencao = tiIsenta;
    TValor vlrIsento;
    QString descRendimento;
    QDate dtLaudo; // only for tiPensaoAposentadoria
};
struct TbenefPenSusp {
    QString cpfDep;
    TValor vlrDepenSusp;
};
struct TdedSusp {
    TindTpDeducao indTpDeducao = itdOficial;
    TValor vlrDedSusp;
    TLista<TbenefPenSusp> benefPen;
};
struct TinfoProcRetPF {
    TtpProc tpProcRet = tpAdministrativo;
    QString nrProcRet, codSusp;
    TValor vlrNRetido, vlrDepJud, vlrCmpAnoCal, vlrCmpAnoAnt, vlrRendSusp;
    TLista<TdedSusp> dedSusp;
};
// Written only when qtdMesesRRA > 0.
struct TinfoRRA {
    TtpProc tpProcRRA = tpAdministrativo;
    QString nrProcRRA;
    TindOrigemRecursos indOrigRec = iorProprios;
    QString descRRA;
    // Key field of the block, zero by default. A filled nrProcRRA or descRRA does not get the
    // block written while this is 0, unlike TinfoProcJud, which depends on its process number.
    double qtdMesesRRA = 0; // one decimal
    QString cnpjOrigRecurso;
    TdespProcJud despProcJud;
};
struct TinfoPgtoPF {
    QDate dtFG;
    // A full date is stored although only part of it is written: 15 March 2024 gives 2024-03, or
    // 2024 when indDecTerc is "S". The day never reaches the document, but the date still has to
    // be valid.
    QDate compFP; // written YYYY-MM, or YYYY when indDecTerc is "S"
    QString indDecTerc;
    TValor vlrRendBruto, vlrRendTrib, vlrIR;
    QString indRRA, indFciScp, nrInscFciScp;
    double percSCP = 0; // one decimal
    QString indJud, paisResidExt;
    QDate dtEscrCont; // v2_01_02
    QString observ;   // v2_01_02
    TLista<TdetDed> detDed;
    TLista<TrendIsento> rendIsento;
    TLista<TinfoProcRetPF> infoProcRet;
    // This block and the two after it are members by value, so their presence depends on their key
    // fields: qtdMesesRRA, nrProc and frmTribut.
    TinfoRRA infoRRA;
    TinfoProcJud infoProcJud;
    TinfoPgtoExt infoPgtoExt;
};
struct TidePgtoPF {
    QString natRend, observ;
    TLista<TinfoPgtoPF> infoPgto;
};
struct TideDep {
    QString cpfDep;
    TtpDependente relDep = ttdConjuge;
    QString descrDep;
};
struct TinfoReemb {
    TtpInsc tpInsc = tiCPF;
    QString nrInsc;
    TValor vlrReemb, vlrReembAnt;
};
struct TinfoDependPl {
    QString cpfDep;
    TValor vlrSaude;
    TLista<TinfoReemb> infoReembDep;
};
struct TideOpSaude {
    QString nrInsc, regANS;
    TValor vlrSaude;
    TLista<TinfoReemb> infoReemb;
    TLista<TinfoDependPl> infoDependPl;
};
struct TideBenefPF {
    QString cpfBenef, nmBenef;
    QString ideEvtAdic; // v2_01_02
    TLista<TideDep> ideDep;
    TLista<TidePgtoPF> idePgto;
    TLista<TideOpSaude> ideOpSaude;
};
struct TideEstabPF {
    TtpInsc tpInscEstab = tiCNPJ;
    QString nrInscEstab;
    // One beneficiary per record, not a list: a second cpfBenef needs a second TevtRetPF, while
    // several natRend values for the same person go into idePgto.
    TideBenefPF ideBenef;
};

class TevtRetPF : public TReinfEvento {
public:
    // The kind passed here must agree with the collection that holds the class, since passes and
    // file names rely on TipoEvento().
    explicit TevtRetPF(TDonoEventos *c) : TReinfEvento(c, TTipoEvento::teR4010) {}
    TIdeEvento2 IdeEvento;
    TideEstabPF ideEstab;
    REINF_DECLARA_CORPO
};

// R-4020 ------------------------------------------------------------------------

// Written only when vlrIR, vlrAgreg, vlrCSLL, vlrCofins or vlrPP is not zero.
struct Tretencoes {
    // The vlrBase fields do not open the group: vlrBaseIR 1000 with all five tax values at zero
    // writes nothing.
    TValor vlrBaseIR, vlrIR, vlrBaseAgreg, vlrAgreg, vlrBaseCSLL, vlrCSLL, vlrBaseCofins, vlrCofins,
        vlrBasePP, vlrPP;
};
struct TinfoProcRetPJ {
    // Three values for each of IR, CSLL, Cofins and PP. There is no set for Agreg, although
    // Tretencoes has one.
    TtpProc tpProcRet = tpAdministrativo;
    QString nrProcRet, codSusp;
    TValor vlrBaseSuspIR, vlrNIR, vlrDepIR, vlrBaseSuspCSLL, vlrNCSLL, vlrDepCSLL,
        vlrBaseSuspCofins, vlrNCofins, vlrDepCofins, vlrBaseSuspPP, vlrNPP, vlrDepPP;
};
struct TinfoPgtoPJ {
    QDate dtFG;
    TValor vlrBruto;
    QString indFciScp, nrInscFciScp;
    double percSCP = 0;
    QString indJud, paisResidExt;
    QDate dtEscrCont; // v2_01_02
    QString observ;   // v2_01_02
    Tretencoes retencoes;
    TLista<TinfoProcRetPJ> infoProcRet;
    TinfoProcJud infoProcJud;
    // Same struct as in R-4010, but here relFontPg is used as well.
    TinfoPgtoExt infoPgtoExt;
};
struct TidePgtoPJ {
    QString natRend, observ;
    TLista<TinfoPgtoPJ> infoPgto;
};
struct TideBenefPJ {
    QString cnpjBenef, nmBenef;
    TtpIsencaoImunidade isenImun = tiiNenhum;
    QString ideEvtAdic; // v2_01_02
    TLista<TidePgtoPJ> idePgto;
};
struct TideEstabPJ {
    TtpInsc tpInscEstab = tiCNPJ;
    QString nrInscEstab;
    // As in R-4010, one beneficiary per record; further payments to it go under idePgto.
    TideBenefPJ ideBenef;
};

class TevtRetPJ : public TReinfEvento {
public:
    explicit TevtRetPJ(TDonoEventos *c) : TReinfEvento(c, TTipoEvento::teR4020) {}
    TIdeEvento2 IdeEvento;
    TideEstabPJ ideEstab;
    REINF_DECLARA_CORPO
};

// R-4040 and R-4080 ----------------------------------------------------------------

struct TinfoProcRetIR {
    // Shared by R-4040 and R-4080, so a field added here appears in both records.
    TtpProc tpProcRet = tpAdministrativo;
    QString nrProcRet, codSusp;
    TValor vlrBaseSuspIR, vlrNIR, vlrDepIR;
};
struct TinfoPgtoNId {
    QDate dtFG;
    TValor vlrLiq, vlrBaseIR, vlrIR;
    QDate dtEscrCont; // v2_01_02
    QString descr;
    TLista<TinfoProcRetIR> infoProcRet;
};
struct TideNat {
    QString natRend;
    TLista<TinfoPgtoNId> infoPgto;
};
struct TideEstabNId {
    TtpInsc tpInscEstab = tiCNPJ;
    QString nrInscEstab;
    // Kept at establishment level because this layout has no beneficiary block, whereas R-4010 and
    // R-4020 keep it in the beneficiary.
    QString ideEvtAdic; // v2_01_02
    TLista<TideNat> ideNat;
};

class TevtBenefNId : public TReinfEvento {
public:
    explicit TevtBenefNId(TDonoEventos *c) : TReinfEvento(c, TTipoEvento::teR4040) {}
    TIdeEvento2 IdeEvento;
    TideEstabNId ideEstab;
    REINF_DECLARA_CORPO
};

struct TinfoRec {
    QDate dtFG;
    TValor vlrBruto, vlrBaseIR, vlrIR;
    QString observ; // v2_01_02
    TLista<TinfoProcRetIR> infoProcRet;
};
struct TideRend {
    QString natRend, observ;
    TLista<TinfoRec> infoRec;
};
struct TideFont {
    QString cnpjFont;
    TLista<TideRend> ideRend;
};
struct TideEstabRetRec {
    TtpInsc tpInscEstab = tiCNPJ;
    QString nrInscEstab;
    // A single paying source per record: another cnpjFont needs another TevtRetRec.
    TideFont ideFont;
};

class TevtRetRec : public TReinfEvento {
public:
    explicit TevtRetRec(TDonoEventos *c) : TReinfEvento(c, TTipoEvento::teR4080) {}
    TIdeEvento2 IdeEvento;
    TideEstabRetRec ideEstab;
    REINF_DECLARA_CORPO
};

// R-4099 ------------------------------------------------------------------------

struct TinfoFech4099 {
    // A new record starts as tfrFechamento; set this field before generating for any other action.
    TtpFechRet fechRet = tfrFechamento;
};

class TevtFech : public TReinfEvento {
public:
    explicit TevtFech(TDonoEventos *c) : TReinfEvento(c, TTipoEvento::teR4099) {}
    TIdeEvento2 IdeEvento;
    TideRespInf ideRespInf;
    TinfoFech4099 infoFech;
    REINF_DECLARA_CORPO
};

} // namespace reinf
