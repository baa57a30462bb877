#pragma once
// The checks of one event before the service's rules: well-formed XML, a known
// event kind and layout version, its schema, its XML signature (xmlsec's own
// verification, trusting the test authority) and a client certificate of the
// contributor.

#include "apps/receita-sim/EstadoServico.h"
#include "apps/receita-sim/TiposSimulador.h"
#include "reinf/seguranca/Assinatura.h"
#include "reinf/troca/RetornoXml.h"

#include <QHash>

#include <memory>

struct _xmlSchema;
struct _xmlDoc;
struct _xmlSecKeysMngr;

namespace receita_sim {

// An event read: its result so far (an occurrence when a check failed) and its
// elements, for the rules.
struct EventoExaminado {
    Resultado resultado;
    QString nomeElemento; // "evtServTom"
    std::unique_ptr<reinf::TDocumentoRetorno> leitura;
    reinf::TNoRetorno no() const { return leitura ? leitura->raiz() : reinf::TNoRetorno(); }
};

class TValidadorEventos {
public:
    explicit TValidadorEventos(const TConfiguracaoSimulador &configuracao);
    ~TValidadorEventos();
    TValidadorEventos(const TValidadorEventos &) = delete;
    TValidadorEventos &operator=(const TValidadorEventos &) = delete;

    // `cnpjCertificado`: the CNPJ of the client certificate ("" when none).
    EventoExaminado examinar(const QByteArray &xml, const QString &cnpjCertificado);

private:
    _xmlSchema *schema(const QString &stem, const QString &versao);
    QString validar(_xmlSchema *s, _xmlDoc *doc);
    QString verificarAssinatura(_xmlDoc *doc, const QString &idEvento);

    QString FPastaSchemas;
    QHash<QString, _xmlSchema *> FSchemas;
    _xmlSecKeysMngr *FChaves = nullptr;
    // The contributors' certificates verified against FChaves (freed before it).
    std::unique_ptr<reinf::TChavesVerificadas> FVerificadas;
};

} // namespace receita_sim
