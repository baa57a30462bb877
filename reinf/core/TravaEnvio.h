#pragma once
// One writer per contributor and period. The Receita keeps one set of events per
// CNPJ root and period, so whatever changes an assessment or its events (sending,
// consulting, deriving, closing, reopening, releasing, deleting) holds an advisory
// lock of the database keyed by the root and month of the assessment, from its
// start to its end. Outside a transaction it is a session lock (it goes with the
// connection if the process dies); inside one, a transaction lock (it ends with the
// commit or rollback, so that nothing derived is seen half done). A second
// connection that tries the same root and month does not wait: it gets a message
// naming who holds it. The database takes the same lock in every statement that
// writes an assessment or an event (migration 053), so a path that forgot it is
// refused too.

#include "host/Erro.h"

typedef struct pg_conn PGconn;

namespace reinf {

// Another connection holds the contributor's root and period.
class EApuracaoEmUso : public Erro {
public:
    using Erro::Erro;
};

// The session that held the lock is gone (the connection dropped, or it was
// replaced by one that does not hold it): nothing more may leave for the Receita.
class ESessaoTravaPerdida : public Erro {
public:
    using Erro::Erro;
};

class TTravaEnvio {
public:
    // Takes the lock of the assessment's root and month or raises EApuracaoEmUso.
    // The same connection may take it again while it holds it (a pass inside a
    // pass, a derivation inside a send).
    explicit TTravaEnvio(double pIdApuracaoReinf);
    ~TTravaEnvio();
    TTravaEnvio(const TTravaEnvio &) = delete;
    TTravaEnvio &operator=(const TTravaEnvio &) = delete;

    // The two keys of the lock (pg_locks.classid and objid of an advisory lock
    // of two keys): the class, and a hash of the root and month of the assessment.
    static constexpr int Classe = 0x52454E56; // "RENV"
    static int chave(double pIdApuracaoReinf);

    // Called before each request that sends events: raises ESessaoTravaPerdida when
    // a session lock of this process is held and its connection no longer holds it
    // (or cannot be asked). Nothing held: nothing to check.
    static void conferirSessao();

private:
    double FIdApuracaoReinf;
    int FChave = 0;
    bool FSessao = false; // a session lock, released at the end
    PGconn *FConexao = nullptr;
    TTravaEnvio *FAnterior = nullptr; // the session lock held before this one
};

} // namespace reinf
