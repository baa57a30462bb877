#pragma once
// The exchange with the EFD-Reinf web service: sending a batch of signed
// events and consulting its result, in the asynchronous REST generation (2.x
// layouts) or the SOAP generation (1.x layouts). The answers are read into the
// records of Retorno.h; the service's own refusals are data, never errors.

#include "reinf/eventos/Configuracao.h"
#include "reinf/eventos/Excecoes.h"
#include "reinf/troca/HttpReinf.h"
#include "reinf/troca/LoteEventos.h"
#include "reinf/troca/Retorno.h"
#include "reinf/troca/ServicosReinf.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace reinf {

enum TStatusReinf { stIdle, stEnvLoteEventos, stConsultaLote };
enum TEventosReinf { erEnvioLote, erRetornoLote, erEnvioConsulta, erRetornoConsulta };
enum TLayOutReinf { LayEnvioLoteEventos, LayConsultaLoteEventos };

// Names of the service that the requests carry.
namespace ServicoReinf {
inline constexpr const char *NamespaceSoap = "http://sped.fazenda.gov.br/";
inline constexpr const char *EnvelopeSoap11 = "http://schemas.xmlsoap.org/soap/envelope/";
inline constexpr const char *AcaoRecepcao =
    "http://sped.fazenda.gov.br/RecepcaoLoteReinf/ReceberLoteEventos";
inline constexpr const char *BaseAcaoConsulta = "http://sped.fazenda.gov.br/ConsultasReinf/";
} // namespace ServicoReinf

class TWebServices;

// A step that failed. `nadaEnviado` is true only when its request surely never
// reached the server (it failed before sending, or the connection could not be
// made); any other failure of a send (time-out, lost or unreadable answer, an
// HTTP error status) leaves open whether the server received it.
class EFalhaComunicacao : public EDFeException {
public:
    EFalhaComunicacao(const QString &mensagem, bool nadaEnviado, int codigoCurl = 0,
                      std::source_location onde = std::source_location::current())
        : EDFeException(mensagem, onde), FNadaEnviado(nadaEnviado), FCodigoCurl(codigoCurl) {}
    bool nadaEnviado() const { return FNadaEnviado; }
    // The libcurl code of a transport failure (0 for any other failure).
    int codigoCurl() const { return FCodigoCurl; }

private:
    bool FNadaEnviado;
    int FCodigoCurl;
};

// The frame shared by every step: find the URL, build the request, send it,
// read the answer, build the summary message.
class TReinfWebService {
public:
    virtual ~TReinfWebService() = default;
    TReinfWebService(const TReinfWebService &) = delete;
    TReinfWebService &operator=(const TReinfWebService &) = delete;

    TLayOutReinf Layout;
    TStatusReinf Status = stIdle;
    QString DadosMsg;     // the request document
    QString EnvelopeSoap; // the HTTP body actually sent
    QString RetornoWS;    // the raw HTTP answer body
    QString RetWS;        // the part of the answer that is read
    QString Msg;          // the step's summary
    QString URL, Servico, SoapAction, MimeType, VersaoServico;
    QString ArqEnv, ArqResp;
    bool StatusHttpForaDaFaixaEhErro = false; // a status outside 200–202 is an error
    long StatusHttp = 0;                      // of the last answer

    // Runs the step; true, or raises EFalhaComunicacao (an EDFeException; see
    // the step's messages) telling whether the request may have reached the
    // server.
    bool Executar();
    virtual QString nomeClasse() const = 0;

protected:
    TReinfWebService(TWebServices &dono, TLayOutReinf layout, TStatusReinf status,
                     const char *servicoTabela);
    virtual void definirServico() = 0;
    virtual void definirURL();
    virtual void definirDadosMsg() = 0;
    virtual void definirEnvelope() = 0;
    virtual void lerResposta() = 0;
    virtual QString gerarMsg() const = 0;
    virtual QString mensagemDeErro(const QString &causa) const = 0;
    virtual TEventosReinf tipoEnvio() const = 0;
    virtual TEventosReinf tipoRetorno() const = 0;
    virtual bool usaGet() const { return false; }

    bool versao2x() const;
    // Set once the request starts to leave (the HTTP client was called).
    bool FRequisicaoSaiu = false;
    TWebServices &FDono;
    TVersaoReinf FVersao = v1_03_00;
    const char *FServicoTabela;

private:
    void limparTextos();
    void enviarRequisicao();
    void verificarSchemaIndisponivel();
};

class TEnvioLote : public TReinfWebService {
public:
    explicit TEnvioLote(TWebServices &dono);
    QString nomeClasse() const override { return QStringLiteral("TEnvioLote"); }

    TLoteEventos Lote;
    TVersaoReinf VersaoDF = v1_03_00;
    TRetEnvioLote &RetEnvioLote() { return *FRetEnvioLote; }

    void Clear();
    // Builds the batch from the signed documents (in the order of the event
    // collections) and sends it.
    bool Enviar(const QStringList &documentos);
    // The two halves of Enviar: build the batch (its text is returned and kept
    // in Lote.XML) without sending it, then send the batch built.
    QString Preparar(const QStringList &documentos);
    bool EnviarPreparado();
    // Sends a batch text built and kept earlier, byte for byte as it was: the
    // same signed events with the same ids.
    bool Reenviar(const QString &lote);

protected:
    void definirServico() override;
    void definirDadosMsg() override;
    void definirEnvelope() override;
    void lerResposta() override;
    QString gerarMsg() const override;
    QString mensagemDeErro(const QString &causa) const override;
    TEventosReinf tipoEnvio() const override { return erEnvioLote; }
    TEventosReinf tipoRetorno() const override { return erRetornoLote; }

private:
    std::unique_ptr<TRetEnvioLote> FRetEnvioLote;
    QString FLoteGravado; // the text Reenviar sends ("" : Lote.XML)
};

class TConsultar : public TReinfWebService {
public:
    explicit TConsultar(TWebServices &dono);
    QString nomeClasse() const override { return QStringLiteral("TConsultar"); }

    QString Protocolo;
    TVersaoReinf VersaoDF = v1_03_00;
    TRetEnvioLote &RetEnvioLote() { return *FRetEnvioLote; }
    // Available only under the layouts of their generation (raise Erro
    // otherwise).
    TRetConsulta_R5011 &RetConsulta_R5011();
    TRetConsulta_R5011 &RetConsulta(); // the older name of RetConsulta_R5011
    TRetConsulta_R9011 &RetConsulta_R9011();
    TRetConsulta_R9015 &RetConsulta_R9015();

    void Clear();
    bool Consultar(const QString &protocolo);

    // The consultation operation of the SOAP service for a version.
    static QString operacaoConsulta(TVersaoReinf versao);

protected:
    void definirServico() override;
    void definirURL() override;
    void definirDadosMsg() override;
    void definirEnvelope() override;
    void lerResposta() override;
    QString gerarMsg() const override;
    QString mensagemDeErro(const QString &causa) const override;
    TEventosReinf tipoEnvio() const override { return erEnvioConsulta; }
    TEventosReinf tipoRetorno() const override { return erRetornoConsulta; }
    bool usaGet() const override { return versao2x(); }

private:
    std::unique_ptr<TRetEnvioLote> FRetEnvioLote;
    std::unique_ptr<TRetConsulta_R5011> FR5011;
    std::unique_ptr<TRetConsulta_R9011> FR9011;
    std::unique_ptr<TRetConsulta_R9015> FR9015;
};

// The receipt of an event by its key (2.x): GET
// …/consulta/reciboevento/<TipoEvento>/<Parametros joined by "/">. Present
// for completeness; the library itself does not use it.
class TConsultarReciboEvento : public TReinfWebService {
public:
    explicit TConsultarReciboEvento(TWebServices &dono);
    QString nomeClasse() const override { return QStringLiteral("TConsultarReciboEvento"); }

    QString TipoEvento;     // "R1000", "R2010", …
    QStringList Parametros; // the key: inscription type, number, period, …
    TRetEnvioLote &RetConsulta() { return *FRet; }
    bool Consultar();

protected:
    void definirServico() override;
    void definirURL() override;
    void definirDadosMsg() override {}
    void definirEnvelope() override { EnvelopeSoap.clear(); }
    void lerResposta() override;
    QString gerarMsg() const override;
    QString mensagemDeErro(const QString &causa) const override;
    TEventosReinf tipoEnvio() const override { return erEnvioConsulta; }
    TEventosReinf tipoRetorno() const override { return erRetornoConsulta; }
    bool usaGet() const override { return true; }

private:
    std::unique_ptr<TRetEnvioLote> FRet;
};

class TWebServices {
public:
    explicit TWebServices(TConfiguracoesReinf &configuracoes);
    ~TWebServices();
    TWebServices(const TWebServices &) = delete;
    TWebServices &operator=(const TWebServices &) = delete;

    TConfiguracoesReinf &Configuracoes;
    TEnvioLote EnvioLote;
    TConsultar Consultar;
    TConsultarReciboEvento ConsultarReciboEvento;

    // Raised on every change of the component's status.
    std::function<void(TStatusReinf)> OnStatusChange;
    // The component's log: "Inicio …", the step's message, "ERRO: …".
    std::function<void(const QString &)> OnLog;
    // The request and the answer of each step.
    std::function<void(const QString &, TEventosReinf)> OnTransmissaoEventos;

    TStatusReinf Status() const { return FStatus; }
    void setStatus(TStatusReinf status);
    void log(const QString &texto) const;

    THttpReinf &Http() { return FHttp; }
    // The service table: the one set here, else the compiled-in one or the
    // file named by REINF_SERVICOS (read on first use).
    const TServicosReinf &Servicos();
    void setServicos(const TServicosReinf &servicos);

    // Sends the documents as one batch / consults a protocol: see TEnvioLote
    // and TConsultar.
    bool Envia(const QStringList &documentos) { return EnvioLote.Enviar(documentos); }
    bool ConsultaLote(const QString &protocolo) { return Consultar.Consultar(protocolo); }

    // Loads the configured certificate when there is one and raises when it
    // has expired and validity checking is on.
    void prepararCertificado();

private:
    TStatusReinf FStatus = stIdle;
    THttpReinf FHttp;
    std::optional<TServicosReinf> FServicos;
};

} // namespace reinf
