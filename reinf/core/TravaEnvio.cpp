#include "reinf/core/TravaEnvio.h"

#include "host/Banco.h"

namespace reinf {

int TTravaEnvio::chave(double pIdApuracaoReinf) {
    // Assessment ids come from a sequence; beyond the int range they fold.
    return int(qint64(pIdApuracaoReinf) % 2147483647);
}

TTravaEnvio::TTravaEnvio(double pIdApuracaoReinf) : FIdApuracaoReinf(pIdApuracaoReinf) {
    // Only program constants and a numeric id are joined into the text.
    TQuery q;
    q.setSQL(QStringLiteral("select pg_try_advisory_lock(%1, %2)")
                 .arg(Classe)
                 .arg(chave(pIdApuracaoReinf)));
    q.Open();
    if (q.Fields(0).AsBoolean())
        return;
    q.Close();
    TQuery dono;
    dono.setSQL(
        QStringLiteral("select l.pid, coalesce(a.usename::text, '?') as usuario, "
                       "coalesce(nullif(a.application_name, ''), '?') as programa, "
                       "coalesce(host(a.client_addr), 'local') as origem, "
                       "coalesce(to_char(a.backend_start, 'DD/MM/YYYY HH24:MI:SS'), '?') as desde "
                       "from pg_locks l left join pg_stat_activity a on a.pid = l.pid "
                       "where l.locktype = 'advisory' and l.granted and l.objsubid = 2 "
                       "and l.classid = %1 and l.objid = %2 limit 1")
            .arg(Classe)
            .arg(chave(pIdApuracaoReinf)));
    dono.Open();
    QString quem = QStringLiteral("outra conexão");
    if (!dono.IsEmpty())
        quem =
            QStringLiteral("outra conexão (usuário %1, programa %2, origem %3, processo %4 "
                           "do banco, conectado desde %5)")
                .arg(dono.FieldByName("usuario").AsString(),
                     dono.FieldByName("programa").AsString(), dono.FieldByName("origem").AsString(),
                     dono.FieldByName("pid").AsString(), dono.FieldByName("desde").AsString());
    throw EApuracaoEmUso(QStringLiteral("A apuração %1 está sendo enviada ou consultada por %2. "
                                        "Aguarde o fim desse envio e tente novamente.")
                             .arg(qint64(pIdApuracaoReinf))
                             .arg(quem));
}

TTravaEnvio::~TTravaEnvio() {
    try {
        TQuery q;
        q.setSQL(QStringLiteral("select pg_advisory_unlock(%1, %2)")
                     .arg(Classe)
                     .arg(chave(FIdApuracaoReinf)));
        q.Open();
    } catch (...) {
        // a lost connection took the lock with it
    }
}

} // namespace reinf
