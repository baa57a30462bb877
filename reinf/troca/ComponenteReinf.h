#pragma once
// The EFD-Reinf component of one transmission: its configuration, the container of
// event records and the secure channel (certificate, signature). The transmitter
// owns one; the builders fill its records; the exchange sends them.

#include "reinf/eventos/Configuracao.h"
#include "reinf/eventos/DonoEventos.h"
#include "reinf/eventos/EventosReinf.h"
#include "reinf/seguranca/Assinatura.h"
#include "reinf/troca/WebServices.h"

#include <memory>

namespace reinf {

class TComponenteReinf : public TDonoEventos {
public:
    TComponenteReinf();
    ~TComponenteReinf() override;
    TComponenteReinf(const TComponenteReinf &) = delete;
    TComponenteReinf &operator=(const TComponenteReinf &) = delete;

    TConfiguracoesReinf Configuracoes;

    // What the records ask of their owner: the settings, the signature with the
    // configured certificate, the schema validation.
    const TConfiguracoesReinf &configuracoes() const override { return Configuracoes; }
    QString assinarXml(const QString &documento, const QString &elementoEvento) override;
    QString validarXml(const QByteArray &documento, const QString &arquivoSchema) override;

    TEventos &Eventos() { return *FEventos; }
    TSSLReinf &SSL() { return *FSSL; }

    // GerarXMLs (generate, sign, validate every record) and, only when the general
    // setting Salvar is on, SaveToFiles.
    void AssinarEventos();

    // --- Exchange with the service --------------------------------------------------
    // The batch, the web services (reception and consultation) and their answers are
    // owned here as well (TWebServices, declared in the exchange files of this folder).
    // Defined in WebServicesComponente.cpp.
    TWebServices &WebServices();
    TStatusReinf Status();
    // Builds the batch from every signed record and sends it; the answer is read into
    // WebServices().EnvioLote.RetEnvioLote(). True, or raises EDFeException.
    bool Enviar();
    // Enviar in two halves: the batch of every signed record is built and its
    // text returned (nothing is sent), then that batch is sent. Between the two
    // the caller records what is about to leave.
    QString PrepararEnvio();
    bool EnviarPreparado();
    // Sends again a batch text kept from an earlier send, unchanged.
    bool ReenviarLote(const QString &lote);
    // Consults a protocol; the answer is read into WebServices().Consultar. True, or
    // raises EDFeException.
    bool Consultar(const QString &protocolo);

private:
    std::unique_ptr<TSSLReinf> FSSL;
    std::unique_ptr<TEventos> FEventos;
    std::unique_ptr<TWebServices> FWebServices; // created on first use
};

} // namespace reinf
