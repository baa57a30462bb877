#pragma once
// The one gateway of the process between the event builders and the Receita:
// owns the EFD-Reinf component, configures it for an assessment, signs and sends
// the one event a builder loaded, consults protocols and records every outcome on
// the event's row through the registry.
//
// Protocol of every builder: limparTransmissor(); load exactly one event into
// Componente().Eventos().ReinfEventos; enviarEvento(id of its row).

#include "host/Erro.h"
#include "reinf/eventos/Tipos.h"
#include "reinf/troca/ComponenteReinf.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <memory>

namespace reinf {

// What a send or consultation pass is about to do, for a screen or the headless
// road to show while it runs.
struct TProgressoEnvio {
    enum class TFase { Envio, Consulta };
    TFase Fase = TFase::Envio;
    double IdEvento = 0;
    QString TipoEvento; // "R-2010", … of the loaded event ("" for a consultation)
};

// Raised when the observer of the progress asked to stop: the pass ends between two
// events, before the next one leaves; what was sent keeps its recorded state.
class EEnvioInterrompido : public Erro {
public:
    EEnvioInterrompido() : Erro(QStringLiteral("Envio interrompido pelo usuário.")) {}
};

class TTransmissor {
public:
    // The single transmitter (and its component), created on the first call.
    static TTransmissor &getInstance();

    TTransmissor(const TTransmissor &) = delete;
    TTransmissor &operator=(const TTransmissor &) = delete;
    ~TTransmissor();

    // Reads company, environment, layout version in force and certificate of the
    // assessment and configures the component. Raises when the company has no
    // NFe parameters row or the certificate file does not exist.
    void configurarTransmissor(double pIdApuracaoReinf);

    // Empties every event collection of the component.
    void limparTransmissor();

    // Signs and sends what the builder loaded as one batch, records the outcome on
    // row pIdEvento and returns -1 (nothing sent or nothing came back) or the last
    // status read: 0 accepted, 1 refused, 2 processing (or the batch status).
    // Signing and transport errors raise and leave the row as it was.
    int enviarEvento(double pIdEvento);

    // Consults a batch protocol and records the outcome on row pIdEvento. -1 when
    // the consultation itself failed (nothing recorded). An occurrence "MS0008"
    // leaves the row untouched and returns the status read so far.
    int consultar(double pIdEvento, const QString &pNumeroProtocolo);

    // Told before each event is sent and before each consultation; returning false
    // stops the pass there (EEnvioInterrompido). Empty: nothing is told.
    std::function<bool(const TProgressoEnvio &)> AoProgredir;

    // The last exchange recorded on an event row.
    const QString &UltimaMensagem() const { return FUltimaMensagem; }
    const QString &UltimoProtocolo() const { return FUltimoProtocolo; }
    const QDateTime &UltimaDataProcessamento() const { return FUltimaDataProcessamento; }
    // The receipt number the last recorded result carried ("" when none).
    const QString &UltimoRecibo() const { return FUltimoRecibo; }

    // Code of the tax classification ("00" … "99" as 0 … 99) → component member.
    // Raises for a code the component does not know.
    static TpClassTrib tipoClassificacaoTributaria(int pTipo);
    // EFD-Reinf suspension code (1 … 92) → component member. Raises for an
    // unknown code.
    static TindSusp indicativoDeSuspencao(int pTipo);

    // The component the builders load their event into.
    TComponenteReinf &Componente() { return *FComponente; }
    // The configured layout version (position in the component's version list).
    TVersaoReinf VersaoDF() const { return FVersao; }
    bool layout2x() const { return FVersao >= v2_01_01; }

    // The configuration record of the last configurarTransmissor.
    bool configurado() const { return FConfigurado; }
    double IdApuracaoReinf() const { return FIdApuracaoReinf; }
    const QString &IdContribuinte() const { return FIdContribuinte; }
    int Ambiente() const { return FAmbiente; }
    const QString &UF() const { return FUF; }
    const QString &CaminhoCertificado() const { return FCaminhoCertificado; }

private:
    TTransmissor();

    void configurarComponente(const QByteArray &senha);
    // "R-2010", … of the first event loaded into the component ("" when none).
    QString codigoTipoEventoCarregado() const;
    void registrarUltimaTroca(const QString &mensagem, const QString &protocolo,
                              const QDateTime &data);

    std::unique_ptr<TComponenteReinf> FComponente;

    bool FConfigurado = false;
    double FIdApuracaoReinf = 0;
    QString FIdContribuinte;
    int FAmbiente = 0;
    TVersaoReinf FVersao = v1_03_00;
    QString FUF;
    QString FCaminhoCertificado;

    QString FUltimaMensagem;
    QString FUltimoProtocolo;
    QString FUltimoRecibo;
    QDateTime FUltimaDataProcessamento;
    // What the last consultation recorded on its row (empty when it recorded
    // nothing).
    bool FConsultaRegistrou = false;
    QString FMensagemConsulta;
};

} // namespace reinf
