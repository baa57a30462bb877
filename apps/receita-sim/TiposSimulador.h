#pragma once
// What a simulator is made of and what it answers to one request.

#include <QByteArray>
#include <QString>

#include <string>

namespace receita_sim {

struct TConfiguracaoSimulador {
    QString PastaSchemas; // schemas/reinf
    QString ArquivoCA;    // the test authority (PEM): trusted for signatures
    // The simulated Receita's own certificate (.pfx without password) that signs every return
    // event; "" takes receita.pfx beside ArquivoCA (made by scripts/certs.sh).
    QString ArquivoAssinatura;
    QString ArquivoControle;
    // The service's state (SQLite); "" keeps it in memory, lost at the end.
    QString ArquivoEstado;
};

struct TRespostaSimulador {
    int Status = 200;
    QByteArray Corpo;
    std::string ContentType = "application/xml; charset=utf-8";
    int AtrasoMs = 0; // hold the answer this long (round trip, the "tempo" fault)
    // Drop the connection instead of answering (the request was carried out).
    bool Perdida = false;
    // Close the connection after this answer instead of keeping it for the
    // client's next request.
    bool FecharConexao = false;
    // An answer kept from an earlier request, checked against the layouts then.
    bool Conferida = false;
};

} // namespace receita_sim
