/*
 * Takes, checks and releases the PostgreSQL advisory lock that reserves an assessment. The
 * constructor gets the key from a database function, then tries a session lock outside a
 * transaction or a transaction lock inside one, and raises at once when it is refused. Session
 * locks form a chain through sessaoAtual and FAnterior, whose innermost end conferirSessao checks.
 * Objects must be destroyed in reverse order of creation, or the chain points at a dead one.
 */
#include "reinf/core/TravaEnvio.h"

#include "host/Banco.h"

namespace reinf {

namespace {

// The innermost session lock this process holds (one connection, one thread).
TTravaEnvio *sessaoAtual = nullptr;

QString mensagemEmUso(double pIdApuracaoReinf) {
    TQuery q;
    q.setSQL(QStringLiteral("select dravo_fis.reinf_trava_mensagem(cast(:id as bigint))"));
    q.ParamByName(QStringLiteral("id")).setAsFloat(pIdApuracaoReinf);
    q.Open();
    return q.Fields(0).AsString();
}

} // namespace

int TTravaEnvio::chave(double pIdApuracaoReinf) {
    TQuery q;
    q.setSQL(QStringLiteral("select dravo_fis.reinf_trava_chave(cast(:id as bigint))"));
    q.ParamByName(QStringLiteral("id")).setAsFloat(pIdApuracaoReinf);
    q.Open();
    return q.Fields(0).AsInteger();
}

TTravaEnvio::TTravaEnvio(double pIdApuracaoReinf) : FIdApuracaoReinf(pIdApuracaoReinf) {
    TDatabase &banco = bancoPadrao();
    FChave = chave(pIdApuracaoReinf);
    // Decided once and kept, because the destructor must follow the kind of lock taken here even
    // if a transaction has begun or ended since.
    FSessao = !banco.InTransaction();
    // Only program constants and a computed integer are joined into the text.
    TQuery q;
    q.setSQL(QStringLiteral("select %1(%2, %3)")
                 .arg(FSessao ? QStringLiteral("pg_try_advisory_lock")
                              : QStringLiteral("pg_try_advisory_xact_lock"))
                 .arg(Classe)
                 .arg(FChave));
    q.Open();
    if (!q.Fields(0).AsBoolean()) {
        q.Close();
        throw EApuracaoEmUso(mensagemEmUso(pIdApuracaoReinf));
    }
    // Reached only with the lock granted: the throw above leaves sessaoAtual untouched, and no
    // destructor runs for an object whose constructor threw.
    if (FSessao) {
        FConexao = banco.Handle();
        FAnterior = sessaoAtual;
        sessaoAtual = this;
    }
}

TTravaEnvio::~TTravaEnvio() {
    if (!FSessao)
        return;
    // Unlinked before the query, so the chain stays right even when the unlock fails. PostgreSQL
    // counts session locks, so a nested pass gives back just its own hold.
    sessaoAtual = FAnterior;
    try {
        // A connection replaced meanwhile never held it.
        if (bancoPadrao().Handle() != FConexao)
            return;
        TQuery q;
        q.setSQL(QStringLiteral("select pg_advisory_unlock(%1, %2)").arg(Classe).arg(FChave));
        q.Open();
    } catch (...) {
        // a lost connection took the lock with it
    }
}

void TTravaEnvio::conferirSessao() {
    const TTravaEnvio *t = sessaoAtual;
    if (!t)
        return;
    QString motivo;
    try {
        if (bancoPadrao().Handle() != t->FConexao) {
            motivo = QStringLiteral("a conexão foi trocada por outra");
        } else {
            // An equal handle does not prove that the session still holds the lock, so the server
            // is asked. An objsubid of 2 marks advisory locks with two integer keys.
            TQuery q;
            q.setSQL(QStringLiteral("select exists (select 1 from pg_locks where locktype = "
                                    "'advisory' and granted and objsubid = 2 and classid = %1 "
                                    "and objid = %2 and pid = pg_backend_pid())")
                         .arg(Classe)
                         .arg(t->FChave));
            q.Open();
            if (!q.Fields(0).AsBoolean())
                motivo = QStringLiteral("a reserva não está mais com esta conexão");
        }
    } catch (const std::exception &e) {
        motivo = QString::fromUtf8(e.what());
    }
    if (motivo.isEmpty())
        return;
    throw ESessaoTravaPerdida(
        QStringLiteral("A conexão com o banco de dados que reservava a apuração %1 para este "
                       "envio foi perdida (%2). O envio parou antes de mandar mais eventos à "
                       "Receita; os eventos já marcados como enviados serão conferidos na "
                       "Receita no próximo envio.")
            .arg(qint64(t->FIdApuracaoReinf))
            .arg(motivo));
}

} // namespace reinf
