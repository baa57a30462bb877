/*
 * Holds the data of three table events as plain records with defaults. Each event class hands its
 * owner and a fixed event type to TReinfEvento, then adds an operation mode, an event
 * identification and one nested record for the caller to fill. Parts that may be absent are
 * wrapped in TSobDemanda, and repeated parts sit in TLista. Both wrappers own their contents
 * through unique_ptr, so the records containing them can be moved but not copied.
 */
#pragma once
// Table events: R-1000 (contributor), R-1050 (linked entities), R-1070 (processes).

#include "reinf/eventos/ReinfEvento.h"

namespace reinf {

// R-1000 ------------------------------------------------------------------------

struct TContato {
    QString nmCtt, cpfCtt, foneFixo, foneCel, email;
};
struct TSoftwareHouse {
    QString cnpjSoftHouse, nmRazao, nmCont, telefone, email;
};
struct TInfoEFR {
    TtpSimNao ideEFR = tpNao;
    QString cnpjEFR;
    bool PossuiNaturezaJuridicaNaRegra = false; // not written: says whether the group is
};
struct TInfoCadastro {
    TpClassTrib classTrib = ct00;
    TindEscrituracao indEscrituracao = ieNaoObrig;
    TindDesoneracao indDesoneracao = idNaoAplic;
    TindAcordoIsenMulta indAcordoIsenMulta = aiSemAcordo;
    TindSitPJ indSitPJ = spNormal;
    QString indUniao;       // 2.x
    QDate dtTransfFinsLucr; // 2.x
    QDate dtObito;          // 2.x
    TContato Contato;
    // Items live on the heap, so a reference returned by New stays valid while more are added,
    // until that item is deleted or the list is cleared.
    TLista<TSoftwareHouse> SoftwareHouse;
    TInfoEFR infoEFR;
};
struct TinfoContribuinte {
    TidePeriodo idePeriodo;
    // Calling it or using -> creates the record, even when the caller means just to look; existe()
    // and get() test for it without creating it.
    TSobDemanda<TInfoCadastro> infoCadastro; // created on first access
    TSobDemanda<TidePeriodo> novaValidade;   // written (in toAlteracao) only when it exists
};

class TevtInfoContri : public TReinfEvento {
public:
    explicit TevtInfoContri(TDonoEventos *c) : TReinfEvento(c, TTipoEvento::teR1000) {}
    TTipoOperacao ModoLancamento = toInclusao;
    TIdeEvento IdeEvento;
    TinfoContribuinte infoContribuinte;
    REINF_DECLARA_CORPO
};

// R-1050 ------------------------------------------------------------------------

struct TideEntLig {
    TtpEntLig tpEntLig = telFundoInvestimento;
    QString cnpjLig;
    QString IniValid, FimValid;
};
struct TinfoLig {
    TideEntLig ideEntLig;
    TSobDemanda<TidePeriodo> novaValidade;
};

class TevtTabLig : public TReinfEvento {
public:
    explicit TevtTabLig(TDonoEventos *c) : TReinfEvento(c, TTipoEvento::teR1050) {}
    TTipoOperacao ModoLancamento = toInclusao;
    TIdeEvento IdeEvento;
    TinfoLig infoLig;
    REINF_DECLARA_CORPO
};

// R-1070 ------------------------------------------------------------------------

struct TinfoSusp {
    QString codSusp; // written only when a whole number > 0, padded to 14 digits
    TindSusp indSusp = siLiminarMandadoSeguranca;
    QDate dtDecisao;
    TtpSimNao indDeposito = tpNao;
};
struct TdadosProcJud {
    QString ufVara;
    int codMunic = 0;
    QString idVara; // padded with "0" to 2 (v1_03_00, v1_03_02) or 4 characters
};
struct TideProcesso {
    TtpProc tpProc = tpAdministrativo;
    QString nrProc;
    QString IniValid, FimValid;
    TindAutoria indAutoria = taContribuinte;
    TLista<TinfoSusp> infoSusp;
    // Held by value, so it is present for every process and has no existe() to ask, unlike
    // novaValidade below.
    TdadosProcJud DadosProcJud; // written for judicial processes
};
struct TinfoProcesso {
    TideProcesso ideProcesso;
    TSobDemanda<TidePeriodo> novaValidade;
};

class TevtTabProcesso : public TReinfEvento {
public:
    explicit TevtTabProcesso(TDonoEventos *c) : TReinfEvento(c, TTipoEvento::teR1070) {}
    TTipoOperacao ModoLancamento = toInclusao;
    TIdeEvento IdeEvento;
    TinfoProcesso infoProcesso;
    REINF_DECLARA_CORPO
};

} // namespace reinf
