#pragma once
// Readers of the Receita's answers: the batch return (reception and, in the
// asynchronous service, the consultation), the per-event results and the
// totalizer events. The records keep the values as the service sent them; the
// meaning of the codes belongs to the caller. No reader raises.

#include "reinf/eventos/Tipos.h"
#include "reinf/troca/RetornoXml.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>

namespace reinf {

// Receives each field read, by its dotted name ("Status.cdStatus",
// "evento[0].evtTotal.IdeStatus.cdRetorno") and its value as text. Fields that
// were not in the answer (empty text, a number whose element was absent, null
// date) are not listed; a 0 that was read is.
using TListaCampos = std::function<void(const QString &chave, const QString &valor, bool numero)>;

// The reader object: the text that the next LerXml reads.
struct TLeitorRetorno {
    QString Arquivo;
};

// ------------------------------------------------------------ common blocks

struct TRegOcorrs {
    TInteiroLido tpOcorr;
    QString localErroAviso;
    QString codResp;
    QString dscResp;
};

struct TIdeStatus {
    QString cdRetorno;
    QString descRetorno;
    QList<TRegOcorrs> regOcorrs;
};

struct TInfoRecEv {
    QString nrRecArqBase;
    QString nrProtEntr; // R-5001, R-9001, R-5011, R-9011
    QString nrProtLote; // R-9005, R-9015
    QDateTime dhProcess;
    QDateTime dhRecepcao;
    QString tpEv;
    QString idEv;
    QString hash;
    QString fechRet; // R-9015
};

struct TIdeEventoRetorno {
    QString perApur;
};

// Inscription as the service sent it; the type goes back through the code
// table (an absent or unknown code leaves tiCNPJ).
struct TInscricaoRetorno {
    TtpInsc TpInsc = tiCNPJ;
    QString NrInsc;
};

// ------------------------------------------------------------ totals of
// R-5001/R-9001/R-5011/R-9011

struct TInfoCRTom {
    QString CRTom;
    TValorLido VlrCRTom;
    TValorLido VlrCRTomSusp;
};

struct TRTom {
    QString cnpjPrestador;
    QString cno; // R-5011
    TValorLido vlrTotalBaseRet, vlrTotalRetPrinc, vlrTotalRetAdic, vlrTotalNRetPrinc,
        vlrTotalNRetAdic;
    QList<TInfoCRTom> infoCRTom;
};

struct TRPrest {
    QString tpInscTomador;
    QString nrInscTomador;
    TValorLido vlrTotalBaseRet, vlrTotalRetPrinc, vlrTotalRetAdic, vlrTotalNRetPrinc,
        vlrTotalNRetAdic;
};

struct TRRecRepAD {
    QString cnpjAssocDesp;
    TValorLido vlrTotalRep, vlrTotalRet, vlrTotalNRet;
    QString CRRecRepAD;
    TValorLido vlrCRRecRepAD, vlrCRRecRepADSusp;
};

struct TRComl {
    TValorLido vlrCPApur, vlrRatApur, vlrSenarApur, vlrCPSusp, vlrRatSusp, vlrSenarSusp;
    QString CRComl;
    TValorLido vlrCRComl, vlrCRComlSusp;
};

struct TRAquis {
    QString CRAquis;
    TValorLido vlrCRAquis, vlrCRAquisSusp;
};

struct TRCPRB {
    TInteiroLido codRec;
    TValorLido vlrCPApurTotal, vlrCPRBSusp;
    QString CRCPRB;
    TValorLido vlrCRCPRB, vlrCRCPRBSusp;
};

struct TRRecEspetDesp {
    TValorLido vlrReceitaTotal, vlrCPApurTotal, vlrCPSuspTotal;
    QString CRRecEspetDesp;
    TValorLido vlrCRRecEspetDesp, vlrCRRecEspetDespSusp;
};

struct TInfoTotal {
    QString nrRecArqBase;
    TRTom RTom;
    TRPrest RPrest;
    QList<TRRecRepAD> RRecRepAD;
    QList<TRComl> RComl;
    QList<TRAquis> RAquis;
    QList<TRCPRB> RCPRB;
    TRRecEspetDesp RRecEspetDesp;
};

// R-5001 (1.x) and R-9001 (2.x), element evtTotal.
struct TEvtTotal {
    QString Id;
    TIdeEventoRetorno IdeEvento;
    TInscricaoRetorno IdeContri;
    TIdeStatus IdeStatus;
    TInfoRecEv InfoRecEv;
    TInfoTotal InfoTotal;
};

// ------------------------------------------------------------ R-9005 (evtRet)

// One line of totApurMen/Qui/Dec/Sem/Dia. The element names carry the
// period kind as suffix: with Sufixo "Qui" the fields are perApurQui, CRQui,
// vlrBaseCRQui, vlrBaseCRQuiSusp, natRend, vlrCRQuiInf, vlrCRQuiCalc,
// vlrCRQuiSuspInf and vlrCRQuiSuspCalc ("Men" has no period field). In R-9015
// the two "DCTF" values are filled (vlrCRQuiDCTF, vlrCRQuiSuspDCTF) and the
// two base values are not written.
struct TTotApur {
    QString perApur;
    QString CR;
    TValorLido vlrBaseCR, vlrBaseCRSusp;
    QString natRend;
    TValorLido vlrCRInf, vlrCRCalc, vlrCRSuspInf, vlrCRSuspCalc;
    TValorLido vlrCRDCTF, vlrCRSuspDCTF;
};

struct TTotaisPorPeriodo {
    QList<TTotApur> totApurMen, totApurQui, totApurDec, totApurSem, totApurDia;
};

struct TIdeEstabRet {
    QString tpInsc;
    QString nrInsc;
    QString nrInscBenef;
    QString nmBenef;
    QString ideEvtAdic;
    TTotaisPorPeriodo Totais;
};

struct TInfoTotalRet {
    QString nrRecArqBase;
    TIdeEstabRet ideEstab;
};

class TevtRet {
public:
    TLeitorRetorno Leitor;
    QString XML;

    QString Id;
    TIdeEventoRetorno IdeEvento;
    TInscricaoRetorno IdeContri;
    TIdeStatus IdeStatus;
    TInfoRecEv InfoRecEv;
    TInfoTotalRet InfoTotal;

    bool LerXML();
    void listar(const QString &prefixo, const TListaCampos &saida) const;
    QString SalvarINI() const;
};

// ------------------------------------------------------------ batch return

struct TOcorrenciaLote {
    TInteiroLido Codigo;
    QString Descricao;
    TInteiroLido Tipo;
    QString Localizacao;
    QString CodigoTexto; // the code as the answer wrote it ("MS0015")
};

struct TStatusLote {
    TInteiroLido cdStatus;
    QString descRetorno;
    QList<TOcorrenciaLote> Ocorrencias;
};

struct TIdeTransmissorRetorno {
    QString IdTransmissor;
};

struct TDadosRecepcaoLote {
    QDateTime dhRecepcao;
    QString versaoAplicativoRecepcao;
    QString protocoloEnvio;
};

struct TDadosProcessamentoLote {
    QString versaoAplicativoProcessamentoLote;
};

struct TEventoRetorno {
    QString Id;
    QString ArquivoReinf;
    TEvtTotal evtTotal;
    TevtRet evtRet;
};

class TRetEnvioLote {
public:
    TLeitorRetorno Leitor;

    QString Id;
    TIdeTransmissorRetorno IdeTransmissor;
    TInscricaoRetorno IdeContribuinte;
    TStatusLote Status;
    TDadosRecepcaoLote dadosRecepcaoLote;
    TDadosProcessamentoLote dadosProcessamentoLote;
    QList<TEventoRetorno> evento;

    // True when reading ended normally (also when nothing was recognised),
    // false when the text could not be read; what was read is kept.
    bool LerXml();
    void listar(const QString &prefixo, const TListaCampos &saida) const;
    QString SalvarINI() const;
};

// ------------------------------------------------------------ consolidated totals

struct TRetornoEventoConsolidado {
    QString iniValid, fimValid, dtHoraRecebimento, nrProtocolo, nrRecibo, situacaoEvento,
        aplicacaoRecepcao;
    QString tpEntLig, cnpjLig, tpProc, nrProc; // R-9011
};

struct TInfoTotalContrib {
    QString indExistInfo;
    QString identEscritDCTF; // R-9011
    QList<TRTom> RTom;
    QList<TRPrest> RPrest;
    QList<TRRecRepAD> RRecRepAD;
    QList<TRComl> RComl;
    QList<TRAquis> RAquis;
    QList<TRCPRB> RCPRB;
};

struct TEvtTotalContrib {
    QString Id;
    TIdeEventoRetorno IdeEvento;
    TInscricaoRetorno IdeContrib;
    TIdeStatus IdeStatus;
    TInfoRecEv InfoRecEv;
    TInfoTotalContrib InfoTotalContrib;
    QList<TRetornoEventoConsolidado> RetornoEventos;
};

// R-5011 (1.x consolidated totals) and R-9011 (2.x), element evtTotalContrib.
class TRetConsultaTotalContrib {
public:
    TLeitorRetorno Leitor;
    QString XML;
    TEvtTotalContrib evtTotalContrib;

    bool LerXml();
    void listar(const QString &prefixo, const TListaCampos &saida) const;
    QString SalvarINI() const;
};

class TRetConsulta_R5011 : public TRetConsultaTotalContrib {};
class TRetConsulta_R9011 : public TRetConsultaTotalContrib {};

// R-9015, element evtRetCons.
struct TInfoCR_CNR {
    QString indExistInfo;
    QString identEscritDCTF;
    TTotaisPorPeriodo Totais;
};

struct TEvtRetCons {
    QString Id;
    TIdeEventoRetorno IdeEvento;
    TInscricaoRetorno IdeContri;
    TIdeStatus IdeStatus;
    TInfoRecEv InfoRecEv;
    TInfoCR_CNR infoCR_CNR;
    TTotaisPorPeriodo infoTotalCR;
    QList<TRetornoEventoConsolidado> RetornoEventos;
};

class TRetConsulta_R9015 {
public:
    TLeitorRetorno Leitor;
    QString XML;
    TEvtRetCons evtRetCons;

    bool LerXml();
    void listar(const QString &prefixo, const TListaCampos &saida) const;
    QString SalvarINI() const;
};

// Every field that a listing gives, as one JSON object whose keys are the
// dotted names (used by reinf-xml).
QString camposComoJson(const std::function<void(const TListaCampos &)> &listar);

} // namespace reinf
