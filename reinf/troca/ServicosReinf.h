#pragma once
// The table of service endpoints (`ReinfServicos`): an ini text with the
// sections [Reinf_H] (homologation) and [Reinf_P] (production), whose keys are
// a service name, "_" and a service version ("EnviarLoteEventos_2.10") and
// whose values are URLs. The table is compiled in with the Receita's hosts;
// the environment variable REINF_SERVICOS names an ini file that replaces it.

#include "reinf/eventos/Tipos.h"

#include <QList>
#include <QPair>
#include <QString>

namespace reinf {

class TServicosReinf {
public:
    // Reads an ini text; keys keep the order of the text. Comments start with
    // ";" or "#".
    static TServicosReinf deTexto(const QString &ini);
    // The compiled-in table, or the file named by REINF_SERVICOS when it is set
    // (raises Erro when that file cannot be read).
    static TServicosReinf carregar();
    // The compiled-in table as ini text.
    static QString textoPadrao();

    // The URL of `servico` ("EnviarLoteEventos", "ConsultarLoteEventos") for
    // the requested service version (1.30 … 2.22) in the environment's
    // section: the exact key, else the key of the greatest version not above
    // the requested one, else the bare service name; empty when none.
    QString url(TTipoAmbiente ambiente, const QString &servico, double versao) const;

    // Keys and values of a section, in the order of the text.
    QList<QPair<QString, QString>> secao(const QString &nome) const;

private:
    QList<QPair<QString, QList<QPair<QString, QString>>>> FSecoes;
};

// "1.30" … "2.22": a service version as the table's keys print it.
QString textoVersaoServico(double versao);

} // namespace reinf
