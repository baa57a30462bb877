#pragma once
// One sender per assessment. A send or consultation pass of an assessment holds
// a session lock of the database (an advisory lock keyed by the assessment) from
// its start to its end; the lock goes with the connection if the process dies.
// A second connection that tries the same assessment does not wait: it gets a
// message naming who holds it.

#include "host/Erro.h"

namespace reinf {

// Another connection is sending or consulting the assessment.
class EApuracaoEmUso : public Erro {
public:
    using Erro::Erro;
};

class TTravaEnvio {
public:
    // Takes the lock of the assessment or raises EApuracaoEmUso. The same
    // connection may take it again while it holds it (a pass inside a pass).
    explicit TTravaEnvio(double pIdApuracaoReinf);
    ~TTravaEnvio();
    TTravaEnvio(const TTravaEnvio &) = delete;
    TTravaEnvio &operator=(const TTravaEnvio &) = delete;

    // The two keys of the lock (pg_locks.classid and objid of an advisory lock
    // of two keys).
    static constexpr int Classe = 0x52454E56; // "RENV"
    static int chave(double pIdApuracaoReinf);

private:
    double FIdApuracaoReinf;
};

} // namespace reinf
