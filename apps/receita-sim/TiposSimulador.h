#pragma once
// What a simulator is made of and what it answers to one request.

#include <QByteArray>
#include <QString>

#include <string>

namespace receita_sim {

struct TConfiguracaoSimulador {
    QString PastaSchemas; // schemas/reinf
    QString ArquivoCA;    // the test authority (PEM): trusted for signatures
    QString ArquivoControle;
};

struct TRespostaSimulador {
    int Status = 200;
    QByteArray Corpo;
    std::string ContentType = "application/xml; charset=utf-8";
    int AtrasoMs = 0; // hold the answer this long (the "tempo" fault)
};

} // namespace receita_sim
