#pragma once
// What every event record shares: the identifier, the common blocks, the XML of
// the event and its signature and validation.
//
// Field names: the common blocks keep the component's names (ProcEmi, VerProc,
// IndRetif, NrRecibo, PerApur, TpInsc, NrInsc, IniValid, FimValid); every other
// field bears the exact name of the XML element it fills (vlrTotalBruto, natRend…).

#include "reinf/eventos/Configuracao.h"
#include "reinf/eventos/Lista.h"
#include "reinf/eventos/Tipos.h"
#include "reinf/eventos/Valor.h"

#include <QDate>
#include <QDateTime>
#include <QString>

namespace reinf {

class TDonoEventos;
class TEscritor;
class TLeitorIni;
class TIniReinf;

// Identification, form A (R-1000, R-1050, R-1070, R-9000).
struct TIdeEvento {
    TprocEmi ProcEmi = peAplicEmpregador;
    QString VerProc;
};
// Form B (periodic events): with the period.
struct TIdeEvento2 : TIdeEvento {
    TIndRetificacao IndRetif = trOriginal;
    QString NrRecibo;
    QString PerApur; // YYYY-MM
};
// Form C (R-3010): dated by day.
struct TIdeEvento3 : TIdeEvento {
    TIndRetificacao IndRetif = trOriginal;
    QString NrRecibo;
    QDate dtApuracao;
};

struct TInscricao {
    TtpInsc TpInsc = tiCNPJ;
    QString NrInsc; // digits (letters too for an alphanumeric CNPJ)
};
struct TinfoComplContri {
    QString natJur;
};
struct TideContri : TInscricao {
    bool OrgaoPublico = false; // not written
    TinfoComplContri infoComplContri;
};
// The person responsible for the information (R-2099, R-4099).
struct TideRespInf {
    QString nmResp, cpfResp, telefone, email;
};
struct TidePeriodo {
    QString IniValid; // YYYY-MM
    QString FimValid;
};

class TReinf {
public:
    virtual ~TReinf() = default;
    QString Id;         // 36 characters once generated
    int Sequencial = 0; // the five-digit sequence of the identifier
};

// The identifier of an event: "ID", the inscription type, 14 characters of the
// contributor, the moment as yyyyMMddhhmmss and the sequence as 5 digits. A zero
// sequence is replaced by a pseudo-random one from 0 to 99998.
// The Sequencial of an event kept in a database row: the row id's last five
// digits. A non-zero multiple of 100 000 gives 100 000, which the identifier
// writes as "00000" (0 would draw a random sequence instead).
int sequencialDoId(qint64 idLinha);

QString GerarChaveReinf(const QString &NrInsc, int Sequencial, TtpInsc TpInsc,
                        const QDateTime &emissao,
                        TContribuinte tipoContribuinte = tcPessoaJuridica);

class TReinfEvento : public TReinf {
public:
    // Raises "Parâmetro AComponenteReinf precisa ser do tipo TComponenteReinf." for null.
    TReinfEvento(TDonoEventos *AComponenteReinf, TTipoEvento tipo);
    ~TReinfEvento() override;
    TReinfEvento(const TReinfEvento &) = delete;
    TReinfEvento &operator=(const TReinfEvento &) = delete;

    TTipoEvento TipoEvento() const { return FTipo; }
    TReinfSchema Schema() const { return dadosTipoEvento(FTipo).schema; }
    QString elemento() const { return QString::fromLatin1(dadosTipoEvento(FTipo).elemento); }
    TDonoEventos &componente() const { return *FComponente; }

    // The current document: unsigned after GerarXML, signed after the signing pass.
    const QString &XML() const { return FXML; }
    // Stores the text; when it has no signature yet, also signs it, reads its `id`
    // back into Id and validates it.
    void setXML(const QString &xml);

    QString XMLOriginal;
    QString XMLAssinado;
    QString Alertas; // the writer's alerts, one per line
    QString ErroValidacao;
    QString ErroValidacaoCompleto;
    TVersaoReinf VersaoDF = v1_03_00;

    TideContri ideContri;

    // Writes the document (identifier, envelope, body) into XML. True when a
    // document was produced. Any error comes back as "ID: <Id>\n <message>".
    virtual bool GerarXML();
    // Signs `documento` over the event element `elementoEvento` and returns the
    // signed text (stored also in XMLOriginal and XMLAssinado).
    QString Assinar(const QString &documento, const QString &elementoEvento);
    // The signing step of the signing pass: XML := Assinar(XML, element).
    void Assinar();
    // Validates XMLAssinado (or XML when not signed yet) against the schema file.
    void Validar();
    // Writes XML to `caminho` with its extension changed to ".xml".
    void SaveToFile(const QString &caminho) const;

    // Fills the record from ini text (format in examples/ini/README.md).
    void LerArqIni(const QString &texto);
    void LerIni(const TIniReinf &ini);

    // The version string the event carries ("2_01_02").
    QString versaoString() const;
    // The namespace of the event.
    QString namespaceEvento() const;
    // The schema file of this event for `versao` ("…/evtInfoContribuinte-v2_01_02.xsd").
    QString arquivoSchema(const QString &versao) const;

protected:
    virtual void escreverCorpo(TEscritor &v) = 0;
    virtual void lerCorpo(TLeitorIni &v) = 0;
    // Generation without the error wrapping (R-9000 adds its signing step).
    void gerarDocumento();
    void gerarId();
    void validar(TReinfSchema schema);

private:
    TDonoEventos *FComponente;
    TTipoEvento FTipo;
    QString FXML;
};

// Declares the two walks of an event class; the layout file defines them with
// REINF_CORPO_EVENTO.
#define REINF_DECLARA_CORPO                                                                        \
protected:                                                                                         \
    void escreverCorpo(TEscritor &v) override;                                                     \
    void lerCorpo(TLeitorIni &v) override;                                                         \
                                                                                                   \
public:

} // namespace reinf
