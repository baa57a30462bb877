// reinf-escritorio: an accounting office's month. Runs one period for many companies:
// for each, its whole road (certificate, derive, close, send, consult, totals) in a
// process of its own (reinf-host with the automation command "escritorio.empresa"),
// on its own database connection and with its own certificate, up to N at once.
//
// The work is shared through PostgreSQL alone: one job per company and period in
// dravo_fis.reinf_escritorio_trabalho, taken with FOR UPDATE SKIP LOCKED and held by a
// lease that this worker renews while the company runs. A worker that dies loses its
// lease after the timeout and another (or a new run) takes the job over; within the
// company the library's durable send settles what was left without a known answer
// before sending anything again. Any number of workers, on any machines, may run the
// same period against the same database.

#include "apps/reinf-escritorio/Relatorio.h"

#include <QCommandLineParser>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QProcess>
#include <QSettings>
#include <QSocketNotifier>
#include <QTextStream>
#include <QThread>
#include <QTimer>
#include <csignal>
#include <cstdio>
#include <libpq-fe.h>
#include <map>
#include <memory>
#include <stdexcept>
#include <sys/prctl.h>
#include <thread>
#include <unistd.h>

namespace {

using escritorio::LinhaRelatorio;
using escritorio::Relatorio;

// Kept at namespace scope because a signal handler gets no object to work with; Execucao::executar
// fills it in before the handlers are installed, so the handler does not write to -1.
int gSinal = -1; // write end of the pipe the signal handler wakes the loop with

// ---------------------------------------------------------------- database

struct FechaConexao {
    // PQfinish also has to be called for a handle whose connection attempt failed, which is why
    // Banco stores the handle before it looks at the status.
    void operator()(PGconn *c) const { PQfinish(c); }
};
struct LimpaResultado {
    // PQclear accepts a null result, and it runs on the error path too: the exception in
    // Banco::executar unwinds through the Resultado that holds the failed answer.
    void operator()(PGresult *r) const { PQclear(r); }
};
using Resultado = std::unique_ptr<PGresult, LimpaResultado>;

// Owns one libpq connection and turns its status codes into exceptions. Statements run
// synchronously, each in its own implicit transaction, so an update that must be atomic, such as
// taking a job, has to be a single statement. The object has no locking and is meant for use from
// one thread.
class Banco {
public:
    explicit Banco(const QString &conninfo) {
        // The text made by toUtf8 lives until the end of this full expression, which is long
        // enough because PQconnectdb does not return before the attempt is over. If the
        // constructor throws below, the already built FConexao still closes the handle.
        FConexao.reset(PQconnectdb(conninfo.toUtf8().constData()));
        if (PQstatus(FConexao.get()) != CONNECTION_OK)
            throw std::runtime_error(
                QStringLiteral("não foi possível conectar ao banco: %1")
                    .arg(QString::fromUtf8(PQerrorMessage(FConexao.get())).trimmed())
                    .toStdString());
        executar(QStringLiteral("set application_name = 'reinf-escritorio'"));
    }

    // Runs one statement with bound parameters; raises with the server's message.
    Resultado executar(const QString &sql, const QStringList &parametros = {}) {
        // A connection the server dropped is made again before the statement.
        if (PQstatus(FConexao.get()) != CONNECTION_OK)
            PQreset(FConexao.get());
        // Owns the bytes that ponteiros points into, so it has to stay alive until PQexecParams
        // has returned.
        QList<QByteArray> valores;
        std::vector<const char *> ponteiros;
        for (const QString &p : parametros)
            valores << p.toUtf8();
        // An empty string is sent as '' and not as NULL, since a null pointer is what libpq reads
        // as NULL. Statements that want NULL convert it themselves, as terminou does with
        // nullif($2, '').
        for (const QByteArray &v : valores)
            ponteiros.push_back(v.constData());
        // No parameter types are given, so the server infers them from the statement; that is why
        // the SQL casts values such as $1::int[] or $2::date. The final 0 asks for the columns as
        // text, which valor relies on. After a lost connection that PQreset could not restore, the
        // call fails and the check below raises.
        Resultado r(PQexecParams(FConexao.get(), sql.toUtf8().constData(), int(ponteiros.size()),
                                 nullptr, ponteiros.data(), nullptr, nullptr, 0));
        // libpq marks a connection as bad when a command runs into the loss. The statement that
        // meets it therefore raises here, and the next call makes the connection again.
        const ExecStatusType s = PQresultStatus(r.get());
        if (s != PGRES_COMMAND_OK && s != PGRES_TUPLES_OK)
            throw std::runtime_error(
                QStringLiteral("erro no banco: %1")
                    .arg(QString::fromUtf8(PQresultErrorMessage(r.get())).trimmed())
                    .toStdString());
        return r;
    }

private:
    std::unique_ptr<PGconn, FechaConexao> FConexao;
};

// Reads one column in text form. PQgetvalue gives an empty string for SQL NULL, so a missing name
// becomes "" and a missing number becomes 0 after toInt. The row must exist: callers check
// PQntuples first or run an aggregate that returns one row.
QString valor(const Resultado &r, int linha, int coluna) {
    return QString::fromUtf8(PQgetvalue(r.get(), linha, coluna));
}

// Builds a PostgreSQL array literal to bind as one text parameter: companies 3 and 17 give
// "{3,17}", and an empty list gives "{}", which matches no row under = any(...). As the items are
// integers, nothing needs quoting.
QString listaSql(const QList<int> &empresas) {
    QStringList t;
    for (int e : empresas)
        t << QString::number(e);
    return QLatin1Char('{') + t.join(QLatin1Char(',')) + QLatin1Char('}');
}

// ---------------------------------------------------------------- settings

struct Opcoes {
    // Given to both the worker's own connection and, through the environment, the companies'
    // processes, so they work on the same database.
    QString conninfo;
    QString competencia; // AAAA-MM
    // First day of competencia: "2024-05" gives 1 May 2024. The job table and the assessments are
    // matched on this date, while the child process and the report get the text form.
    QDate mes;
    int paralelo = 0;
    // How long a job stays reserved without a renewal. rodada renews it about once a second or
    // faster, so a live worker keeps its jobs with the default of 60.
    int leaseSegundos = 60;
    // Compared with the attempts stored in the job row, which are shared by the workers: a company
    // tried twice on one machine has one attempt left on another when the limit is 3.
    int tentativasMaximas = 3;
    int pausaRepeticao = 20; // seconds, times the attempt
    // -1 means not given: iniciar then leaves the value out of the command and the child uses its
    // own default. 0 is a real value and is passed on.
    int esperaMs = -1;
    int tentativasConsulta = 10;
    int intervaloConsultaMs = 3000;
    bool silencioso = false;
    bool refazerFalhas = false;
    QString pastaRelatorio;
    // Written into the job row as the owner and compared in later updates. Workers running at the
    // same time need different names, or one could pass for the owner of the other's job.
    QString trabalhador;
    QString reinfHost;
};

// The office's settings: [escritorio] of the ini file named by REINF_CONFIG.
int configuracao(const char *chave, int padrao) {
    // The file is opened anew on each call, which is cheap enough for the two lookups made at
    // start-up.
    const QString arquivo = qEnvironmentVariable("REINF_CONFIG");
    if (arquivo.isEmpty())
        return padrao;
    QSettings cfg(arquivo, QSettings::IniFormat);
    bool ok = false;
    // A key "paralelo" is looked up as "escritorio/paralelo", that is, paralelo under
    // [escritorio]. A missing key or a text that is not an integer leaves ok false and gives
    // padrao. The range is not checked here; main clamps the result.
    const int v = cfg.value(QStringLiteral("escritorio/") + QLatin1String(chave)).toInt(&ok);
    return ok ? v : padrao;
}

// Companies in flight by default: the work waits on the Receita far more than it
// computes, so a few per core, within what a desktop's database copes with.
int paraleloPadrao() {
    // hardware_concurrency may return 0 when the number is unknown, which is counted as one core.
    const int nucleos = std::max(1, int(std::thread::hardware_concurrency()));
    // One core gives 4, two give 8, four give 16, and eight would give 32 but are held at 16. An
    // explicit option or setting may go up to 256.
    return std::clamp(4 * nucleos, 4, 16);
}

// ---------------------------------------------------------------- the run

struct Trabalho {
    // Identifies the job in the table and is the key in FEmVoo. The signal handlers of a process
    // capture this id and not a pointer to the record, since the record may already be gone when
    // they run.
    qint64 id = 0;
    int empresa = 0;
    // The count after the job was taken, so the first run has 1. It decides both whether a failure
    // is repeated and how long the pause is.
    int tentativa = 0;
    QString cnpj, razaoSocial;
    // Belongs to the Execucao as its QObject parent, not to this struct; copying a Trabalho copies
    // just the pointer. terminou hands it to deleteLater.
    QProcess *processo = nullptr;
    // Output gathered while the process runs. saida is kept whole because the answer is looked for
    // in it at the end, while erros is cut to its tail in iniciar.
    QByteArray saida, erros;
};

// Formats milliseconds as hours, minutes and seconds, dropping the fraction: 3725000 ms is 3725 s
// and gives "01:02:05". Hours are not wrapped into days, so 100 hours print as "100:00:00".
QString duracao(qint64 ms) {
    const qint64 s = ms / 1000;
    return QStringLiteral("%1:%2:%3")
        .arg(s / 3600, 2, 10, QLatin1Char('0'))
        .arg(s / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(s % 60, 2, 10, QLatin1Char('0'));
}

// Runs the jobs of one worker on the Qt event loop: criarTrabalhos prepares the rows, rodada takes
// jobs and starts processes through tomarTrabalho and iniciar, and terminou stores each outcome
// and calls rodada again for the freed place. The handlers run on one thread, so FEmVoo needs no
// lock. The job table decides who owns a job; FEmVoo holds what this worker has running. executar
// is meant to be called once per object.
class Execucao : public QObject {
public:
    Execucao(Opcoes o, QList<int> empresas)
        : FOpcoes(std::move(o)), FEmpresas(std::move(empresas)), FBanco(FOpcoes.conninfo) {
        // Tested on stderr because the progress line goes there; stdout may be redirected to a
        // file without changing how progress is drawn.
        FTerminal = isatty(STDERR_FILENO) != 0;
    }

    int executar() {
        // Runs before the event loop and outside the try of rodada, so a database error here
        // leaves executar and reaches the handler in main.
        criarTrabalhos();
        // Ctrl-C or a stop of the scheduler: the companies running here are stopped and
        // their jobs handed back at once, not after the lease.
        if (::pipe(FSinal) == 0) {
            // The handler below may do very little, so it just writes a byte; this notifier sees
            // the pipe become readable and calls interromper as ordinary code inside the event
            // loop. If the pipe cannot be made, the signals keep their default action, the worker
            // dies, and the lease returns its jobs.
            auto *n = new QSocketNotifier(FSinal[0], QSocketNotifier::Read, this);
            QObject::connect(n, &QSocketNotifier::activated, this, [this] { interromper(); });
            gSinal = FSinal[1];
            struct sigaction sa {};
            sa.sa_handler = [](int) {
                // Only async-signal-safe calls are allowed in here. write is one of them, while
                // Qt, libpq and stdio calls are not. The byte's value does not matter.
                const char c = 1;
                [[maybe_unused]] const auto r = ::write(gSinal, &c, 1);
            };
            sigemptyset(&sa.sa_mask);
            // Installed after gSinal holds the pipe's write end, because a signal may arrive right
            // after this call.
            sigaction(SIGINT, &sa, nullptr);
            sigaction(SIGTERM, &sa, nullptr);
        }
        FRelogio.start();
        // A third of the lease, held between 200 ms and one second: a lease of 1 s gives 333 ms,
        // and 60 s would give 20 s but is cut to 1 s. The timer thus leaves room for a late
        // renewal, and also sets how soon jobs freed by other workers are noticed.
        FTimer.setInterval(std::clamp(FOpcoes.leaseSegundos * 1000 / 3, 200, 1000));
        QObject::connect(&FTimer, &QTimer::timeout, this, [this] { rodada(); });
        FTimer.start();
        // Starts the first jobs as soon as the loop runs, without waiting one timer interval.
        QTimer::singleShot(0, this, [this] { rodada(); });
        // Returns 0 when rodada found nothing left and 130 when interromper ended the loop. 0 says
        // that the jobs are finished, not that they succeeded; main works that out from the
        // report.
        const int rc = QCoreApplication::exec();
        return rc;
    }

private:
    // Stops the local processes first and hands their jobs back afterwards. The order matters:
    // once a row is PENDENTE another worker may take it at once, and the company would then run
    // twice if its process here were still alive.
    void interromper() {
        // The pipe is not drained, so the notifier may fire again before the loop ends, and a
        // second Ctrl-C leads here too; the flag makes those calls do nothing.
        if (FEncerrando)
            return;
        FEncerrando = true;
        FTimer.stop();
        limparLinhaProgresso();
        std::fprintf(stderr, "reinf-escritorio: interrompido; as empresas em andamento voltam "
                             "para a fila.\n");
        for (auto &[id, t] : FEmVoo) {
            // Without this, the kill below would emit finished, and terminou would record the
            // company as a crashed attempt and ask for more work.
            t.processo->disconnect(this);
            t.processo->kill();
            // Waits up to 10 seconds for each process, since kill only sends the signal.
            t.processo->waitForFinished(10000);
        }
        try {
            // An interruption asked for does not count as an attempt.
            FBanco.executar(
                QStringLiteral("update dravo_fis.reinf_escritorio_trabalho set situacao = "
                               "'PENDENTE', tentativas = greatest(tentativas - 1, 0), lease_ate = "
                               "null, mensagem = 'Interrompido em ' || trabalhador || '.', "
                               "trabalhador = null where trabalhador = $1 and situacao = "
                               "'EXECUTANDO' and id_trabalho = any($2::bigint[])"),
                {FOpcoes.trabalhador, idsEmVoo()});
        } catch (const std::exception &e) {
            std::fprintf(stderr, "reinf-escritorio: %s (o prazo devolve os trabalhos)\n", e.what());
        }
        // Cleared after the update because idsEmVoo reads it. The QProcess objects stay children
        // of this object and are destroyed with it.
        FEmVoo.clear();
        QCoreApplication::exit(130);
    }

    // Makes sure that a job row exists for each selected company and counts what is already
    // finished. Several workers may do this at the same time: the conflict clause lets the first
    // insert win and leaves existing rows as they are, so a company that is already ENVIADO is not
    // queued again.
    void criarTrabalhos() {
        FBanco.executar(
            QStringLiteral("insert into dravo_fis.reinf_escritorio_trabalho (codigo_empresa, "
                           "competencia) select unnest($1::int[]), $2::date "
                           "on conflict (codigo_empresa, competencia) do nothing"),
            {listaSql(FEmpresas), FOpcoes.mes.toString(Qt::ISODate)});
        // The attempts go back to 0 because tomarTrabalho skips rows that have reached the limit;
        // a row that failed on attempt 3 of 3 would otherwise stay PENDENTE without being taken.
        if (FOpcoes.refazerFalhas)
            FBanco.executar(
                QStringLiteral("update dravo_fis.reinf_escritorio_trabalho set situacao = "
                               "'PENDENTE', tentativas = 0, trabalhador = null, lease_ate = null "
                               "where situacao = 'FALHOU' and competencia = $2::date "
                               "and codigo_empresa = any($1::int[])"),
                {listaSql(FEmpresas), FOpcoes.mes.toString(Qt::ISODate)});
        // What the other workers or an earlier run already finished counts as done.
        const Resultado r = FBanco.executar(
            QStringLiteral("select count(*) filter (where situacao in ('ENVIADO', 'FALHOU')) "
                           "from dravo_fis.reinf_escritorio_trabalho where competencia = $2::date "
                           "and codigo_empresa = any($1::int[])"),
            {listaSql(FEmpresas), FOpcoes.mes.toString(Qt::ISODate)});
        // Taken after the failures were requeued, so those count as work of this run.
        // atualizarProgresso subtracts it to estimate the speed of this run alone.
        FConcluidosNoInicio = valor(r, 0, 0).toInt();
    }

    // One round: renew the leases held, give up the jobs whose attempts ran out, take
    // jobs while there is room, redraw the progress, and end when nothing is left.
    void rodada() {
        // Once the run is ending no new job may be taken, also when terminou or a timer event
        // still gets here.
        if (FEncerrando)
            return;
        try {
            // Renewal comes first so that the leases are fresh before the slower steps, and
            // exhausted jobs are closed before new ones are taken. If one step raises, the rest
            // waits for the next round.
            renovarLeases();
            esgotarTentativas();
            // The work is done in the condition: each successful call starts one company and adds
            // it to FEmVoo, until the places are full or no job can be taken now.
            while (FEmVoo.size() < size_t(FOpcoes.paralelo) && tomarTrabalho()) {
            }
            const bool restam = atualizarProgresso();
            // Both conditions are needed. Unfinished rows may belong to other workers or be
            // waiting for their pause, and then this worker keeps polling so that it can take them
            // over. On the other side, a process here may still run although another worker has
            // already finished its row.
            if (FEmVoo.empty() && !restam) {
                FEncerrando = true;
                FTimer.stop();
                QCoreApplication::exit(0);
            }
        } catch (const std::exception &e) {
            // The database went away: the children go on with their own connections;
            // this worker keeps trying until they finish.
            std::fprintf(stderr, "\nreinf-escritorio: %s\n", e.what());
        }
    }

    void renovarLeases() {
        if (FEmVoo.empty())
            return;
        // Matching the owner and the state as well as the id keeps a late renewal from extending a
        // lease that another worker has taken over. Times come from the database's clock, so the
        // workers' machines need not agree on the hour.
        FBanco.executar(
            QStringLiteral("update dravo_fis.reinf_escritorio_trabalho set lease_ate = "
                           "localtimestamp + make_interval(secs => $2::int), ultimo_sinal = "
                           "localtimestamp where trabalhador = $1 and situacao = 'EXECUTANDO' "
                           "and id_trabalho = any($3::bigint[])"),
            {FOpcoes.trabalhador, QString::number(FOpcoes.leaseSegundos), idsEmVoo()});
    }

    // A job whose worker died every time it was taken is not taken again.
    void esgotarTentativas() {
        // Closes the jobs that tomarTrabalho would refuse: lease expired and attempts at the
        // limit. With a limit of 3, a job abandoned in its third attempt becomes FALHOU here,
        // while one abandoned in its second is taken again. Without this step such a row would
        // stay EXECUTANDO and no worker's run would end.
        FBanco.executar(
            QStringLiteral(
                "update dravo_fis.reinf_escritorio_trabalho set situacao = 'FALHOU', fim = "
                "localtimestamp, lease_ate = null, mensagem = 'O trabalho foi interrompido ' || "
                "tentativas || ' vez(es) (o processo que o executava parou sem concluir); a "
                "última mensagem: ' || coalesce(mensagem, '-') "
                "where competencia = $2::date and codigo_empresa = any($1::int[]) and situacao = "
                "'EXECUTANDO' and lease_ate < localtimestamp and tentativas >= $3::int "
                "and id_trabalho <> all($4::bigint[])"),
            {listaSql(FEmpresas), FOpcoes.mes.toString(Qt::ISODate),
             QString::number(FOpcoes.tentativasMaximas), idsEmVoo()});
    }

    // The jobs this worker runs: never given up or taken again by itself, even when a
    // renewal of their lease failed (the database was out of reach for a while).
    QString idsEmVoo() const {
        // Gives "{}" when nothing runs; id <> all('{}') is then true for each row, so nothing is
        // excluded, while id = any('{}') matches none.
        QStringList ids;
        for (const auto &[id, t] : FEmVoo)
            ids << QString::number(id);
        return QLatin1Char('{') + ids.join(QLatin1Char(',')) + QLatin1Char('}');
    }

    // Takes at most one job and starts it, returning false when none is available at the moment.
    // Choosing and marking happen in one statement: the subquery locks the lowest free id and
    // skips rows locked by other workers, so two workers asking together get different jobs. A row
    // qualifies when it is PENDENTE or its lease has expired, has attempts left and is past its
    // pause.
    bool tomarTrabalho() {
        const Resultado r = FBanco.executar(
            QStringLiteral(
                "update dravo_fis.reinf_escritorio_trabalho t set situacao = 'EXECUTANDO', "
                "trabalhador = $1, tentativas = t.tentativas + 1, lease_ate = localtimestamp + "
                "make_interval(secs => $2::int), ultimo_sinal = localtimestamp, inicio = "
                "localtimestamp, fim = null, retomar_apos = null, mensagem = case when "
                "t.situacao = 'EXECUTANDO' "
                "then 'Retomado de ' || coalesce(t.trabalhador, '?') || ', cujo prazo venceu.' "
                "else t.mensagem end "
                "where t.id_trabalho = (select id_trabalho from "
                "dravo_fis.reinf_escritorio_trabalho where competencia = $3::date and "
                "codigo_empresa = any($4::int[]) and tentativas < $5::int and (situacao = "
                "'PENDENTE' or (situacao = 'EXECUTANDO' and lease_ate < localtimestamp)) "
                "and id_trabalho <> all($6::bigint[]) and (retomar_apos is null or "
                "retomar_apos <= localtimestamp) "
                "order by id_trabalho limit 1 for update skip locked) "
                "returning t.id_trabalho, t.codigo_empresa, t.tentativas, "
                "(select e.cgc from dravo_fis.empresa e where e.codigo_empresa = "
                "t.codigo_empresa), (select e.razao_social from dravo_fis.empresa e where "
                "e.codigo_empresa = t.codigo_empresa)"),
            {FOpcoes.trabalhador, QString::number(FOpcoes.leaseSegundos),
             FOpcoes.mes.toString(Qt::ISODate), listaSql(FEmpresas),
             QString::number(FOpcoes.tentativasMaximas), idsEmVoo()});
        // No row does not mean the period is finished: jobs may be running elsewhere or waiting
        // for retomar_apos. rodada tells the cases apart through atualizarProgresso.
        if (PQntuples(r.get()) == 0)
            return false;
        Trabalho t;
        t.id = valor(r, 0, 0).toLongLong();
        t.empresa = valor(r, 0, 1).toInt();
        // RETURNING gives the row after the update, so the new attempt is already counted.
        // Counting at the start makes an attempt count even if the worker dies before it can
        // report.
        t.tentativa = valor(r, 0, 2).toInt();
        t.cnpj = valor(r, 0, 3);
        t.razaoSocial = valor(r, 0, 4);
        iniciar(t);
        return true;
    }

    // Starts reinf-host for one job and connects its signals. The outcome comes back through
    // terminou, whether the process ended by itself, crashed or could not be started.
    void iniciar(Trabalho t) {
        auto *p = new QProcess(this);
        t.processo = p;
        // Starts from the worker's own environment, so settings such as REINF_CONFIG reach the
        // child along with the values set below.
        QProcessEnvironment amb = QProcessEnvironment::systemEnvironment();
        // The connection string may carry a password: it goes in the environment,
        // never on a command line that others can read.
        amb.insert(QStringLiteral("REINF_DB"), FOpcoes.conninfo);
        amb.insert(QStringLiteral("REINF_SEM_JANELAS"), QStringLiteral("1"));
        if (amb.value(QStringLiteral("QT_QPA_PLATFORM")).isEmpty())
            amb.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p->setProcessEnvironment(amb);
        // A company's process does not outlive its worker: when this worker dies, its
        // children die with it and the lease decides who goes on.
        const pid_t pai = getpid();
        // Runs in the child between fork and exec, where only async-signal-safe calls are allowed.
        // The death signal stays set across exec. The getppid test covers a parent that died
        // before prctl was called: the child then already has another parent, would get no signal,
        // and so leaves by itself.
        p->setChildProcessModifier([pai] {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (getppid() != pai)
                _exit(111);
        });
        QJsonObject comando{{"comando", "escritorio.empresa"},
                            {"empresa", t.empresa},
                            {"competencia", FOpcoes.competencia},
                            {"tentativasConsulta", FOpcoes.tentativasConsulta},
                            {"intervaloConsultaMs", FOpcoes.intervaloConsultaMs}};
        if (FOpcoes.esperaMs >= 0)
            comando.insert("esperaMs", FOpcoes.esperaMs);
        // The lambdas below look the job up by id each time, so output that arrives after the job
        // has left FEmVoo is ignored and no freed record is touched.
        const qint64 id = t.id;
        QObject::connect(p, &QProcess::readyReadStandardOutput, this, [this, id] {
            if (auto it = FEmVoo.find(id); it != FEmVoo.end())
                it->second.saida += it->second.processo->readAllStandardOutput();
        });
        QObject::connect(p, &QProcess::readyReadStandardError, this, [this, id] {
            if (auto it = FEmVoo.find(id); it != FEmVoo.end()) {
                QByteArray &e = it->second.erros;
                e += it->second.processo->readAllStandardError();
                // Keeps memory bounded for a talkative process: when the text passes 8192 bytes,
                // the last 4096 are kept. terminou quotes at most the final 300 characters.
                if (e.size() > 8192)
                    e = e.right(4096);
            }
        });
        QObject::connect(
            p, &QProcess::finished, this,
            [this, id](int codigo, QProcess::ExitStatus s) { terminou(id, codigo, s); });
        // QProcess does not emit finished when the program could not be started, so that case is
        // passed on here. For other errors, such as a crash, finished follows and does the work.
        QObject::connect(p, &QProcess::errorOccurred, this, [this, id](QProcess::ProcessError e) {
            if (e == QProcess::FailedToStart)
                terminou(id, -1, QProcess::CrashExit);
        });
        // Stored before start, because terminou ignores an id it does not find; a start failure
        // reported early would be lost and the job would wait for its lease.
        FEmVoo.emplace(id, t);
        p->start(FOpcoes.reinfHost,
                 {QStringLiteral("--empresa"), QString::number(t.empresa),
                  QStringLiteral("--comando"),
                  QString::fromUtf8(QJsonDocument(comando).toJson(QJsonDocument::Compact))});
    }

    // Turns the end of a process into the job's next state: reads the answer, decides between
    // ENVIADO, FALHOU and another attempt, writes it to the row if this worker still owns it,
    // prints the company's line and asks for more work.
    void terminou(qint64 id, int codigo, QProcess::ExitStatus status) {
        auto it = FEmVoo.find(id);
        if (it == FEmVoo.end())
            return;
        // Copied before the erase, which destroys the record. Leaving FEmVoo at this point frees
        // the place for the rodada below and stops the renewals of this lease.
        Trabalho t = it->second;
        FEmVoo.erase(it);
        // Picks up what was still in the pipe when the process ended; the answer, printed last,
        // may be in it.
        t.saida += t.processo->readAllStandardOutput();
        // We are inside a signal of this very object, so it cannot be deleted directly. The
        // deletion waits for the event loop, which also keeps errorString usable further down.
        t.processo->deleteLater();

        // The answer is the last JSON line reinf-host printed.
        QJsonObject resposta;
        // Each line starting with a brace overwrites the one before, so the last stays. Other
        // lines, such as log output, are passed over. Parsing waits until here because the output
        // arrives in pieces that may split a line.
        for (const QByteArray &linha : t.saida.split('\n'))
            if (linha.startsWith('{'))
                resposta = QJsonDocument::fromJson(linha).object();
        QJsonObject resultado;
        QString situacao, mensagem;
        bool transitoria = false;
        // Two levels of success: ok says that the command ran and gave an outcome, situacao says
        // what became of the company. A company refused for a stated reason has ok true and is
        // still FALHOU here, with its outcome kept for the report.
        if (resposta.value("ok").toBool() && resposta.contains("situacao")) {
            resultado = resposta;
            resultado.remove("ok");
            situacao = resultado.value("situacao").toString() == u"Enviado"
                           ? QStringLiteral("ENVIADO")
                           : QStringLiteral("FALHOU");
            mensagem = resultado.value("motivo").toString();
            transitoria = resultado.value("transitoria").toBool();
        } else {
            situacao = QStringLiteral("FALHOU");
            // A process that died may have died of anything: another pass will tell.
            transitoria = resposta.isEmpty();
            if (!resposta.value("erro").toString().isEmpty())
                mensagem = resposta.value("erro").toString();
            else if (status == QProcess::CrashExit)
                mensagem = QStringLiteral("O processo da empresa terminou de forma anormal "
                                          "(%1).")
                               .arg(t.processo->errorString());
            else
                mensagem = QStringLiteral("O processo da empresa terminou sem resposta (código "
                                          "%1): %2")
                               .arg(codigo)
                               .arg(QString::fromUtf8(t.erros).trimmed().right(300));
        }
        // A passing failure goes back to the queue for a later pass (any worker's), a
        // while later each time, as long as attempts are left.
        const bool repetir =
            situacao == u"FALHOU" && transitoria && t.tentativa < FOpcoes.tentativasMaximas;
        // With the default of 20 s, the first failure waits 20 s and the second 40 s. Other
        // companies are taken meanwhile, since the wait is a time in the row and not a sleep here.
        const int pausa = FOpcoes.pausaRepeticao * t.tentativa;
        try {
            // The condition on owner and state lets the result in only while the job is still held
            // by this worker. When $1 is PENDENTE the row gets no end time and a retomar_apos;
            // otherwise fim is set and retomar_apos becomes null, as its case has no else. The
            // lease is dropped in both cases.
            const Resultado r = FBanco.executar(
                QStringLiteral("update dravo_fis.reinf_escritorio_trabalho set situacao = $1, "
                               "mensagem = nullif($2, ''), resultado = $3::jsonb, fim = case "
                               "when $1 = 'PENDENTE' then null else localtimestamp end, "
                               "retomar_apos = case when $1 = 'PENDENTE' then localtimestamp + "
                               "make_interval(secs => $6::int) end, lease_ate = null, "
                               "ultimo_sinal = localtimestamp "
                               "where id_trabalho = $4::bigint and trabalhador = $5 and "
                               "situacao = 'EXECUTANDO'"),
                {repetir ? QStringLiteral("PENDENTE") : situacao, mensagem,
                 QString::fromUtf8(QJsonDocument(resultado).toJson(QJsonDocument::Compact)),
                 QString::number(id), FOpcoes.trabalhador, QString::number(pausa)});
            // An update that matches no row is not an error to PostgreSQL, so the count is the
            // only sign that the job has changed hands.
            if (QByteArray(PQcmdTuples(r.get())) == "0")
                std::fprintf(stderr,
                             "\nreinf-escritorio: o trabalho da empresa %d foi tomado por outro "
                             "trabalhador (o prazo deste venceu); o resultado daqui não foi "
                             "gravado.\n",
                             t.empresa);
        } catch (const std::exception &e) {
            // The row stays EXECUTANDO under this worker's name, but as the job has left FEmVoo
            // its lease is no longer renewed. After it expires the job is taken again or, with no
            // attempts left, closed by esgotarTentativas.
            std::fprintf(stderr, "\nreinf-escritorio: empresa %d: %s\n", t.empresa, e.what());
        }
        if (!FOpcoes.silencioso) {
            // The progress line has no line break at its end, so it is wiped before other text is
            // printed on the same terminal; the next round draws it again.
            limparLinhaProgresso();
            // The code is right-aligned in 5 places and the CNPJ is padded to 18 on the right,
            // which keeps the columns even. The message is appended and not passed through arg, so
            // a percent sign in it stays as it is.
            QString linha = QStringLiteral("%1 %2 %3: ")
                                .arg(t.empresa, 5)
                                .arg(t.cnpj, -18)
                                .arg(t.razaoSocial.left(40));
            if (situacao == u"ENVIADO")
                linha += QStringLiteral("Enviado (%1 eventos aceitos)")
                             .arg(resultado.value("aceitos").toInt());
            else if (repetir)
                linha += QStringLiteral("de novo em %1 s (tentativa %2 de %3): ")
                             .arg(pausa)
                             .arg(t.tentativa)
                             .arg(FOpcoes.tentativasMaximas) +
                         mensagem;
            else
                linha += QStringLiteral("Falhou: ") + mensagem;
            const QString aviso =
                resultado.value("certificado").toObject().value("aviso").toString();
            if (!aviso.isEmpty())
                linha += QStringLiteral(" [") + aviso + QLatin1Char(']');
            std::printf("%s\n", linha.toUtf8().constData());
            // Flushed so that a log or a pipe shows each company as it ends, not when the buffer
            // fills.
            std::fflush(stdout);
        }
        // Fills the freed place at once instead of waiting for the timer, and ends the run if this
        // was the last job.
        rodada();
    }

    // Counts the period's jobs of this run; draws the progress line. True while some
    // job is not finished.
    bool atualizarProgresso() {
        // Counts the selected companies whoever runs them, so several workers on the same
        // selection show the same totals, and the result stays true while another worker still has
        // one of them.
        const Resultado r = FBanco.executar(
            QStringLiteral("select count(*), count(*) filter (where situacao in ('ENVIADO', "
                           "'FALHOU')), count(*) filter (where situacao = 'FALHOU'), "
                           "coalesce(sum(coalesce((resultado->>'aceitos')::int, 0) + "
                           "coalesce((resultado->>'recusados')::int, 0) + "
                           "coalesce((resultado->>'emDuvida')::int, 0)), 0) "
                           "from dravo_fis.reinf_escritorio_trabalho where competencia = $2::date "
                           "and codigo_empresa = any($1::int[])"),
            {listaSql(FEmpresas), FOpcoes.mes.toString(Qt::ISODate)});
        const int total = valor(r, 0, 0).toInt();
        const int feitos = valor(r, 0, 1).toInt();
        const int falhas = valor(r, 0, 2).toInt();
        qint64 eventos = valor(r, 0, 3).toLongLong();
        if (!FOpcoes.silencioso) {
            // Events sent so far, also of the companies still on their way.
            const Resultado e = FBanco.executar(
                QStringLiteral("select count(*) from dravo_fis.reinf_evento e join "
                               "dravo_fis.reinf_apuracao a on a.id_reinf_apuracao = "
                               "e.id_reinf_apuracao where a.codigo_empresa = any($1::int[]) and "
                               "a.data_inicial = $2::date and (e.situacao_rfb in ('A', 'P') or "
                               "e.numero_protocolo is not null or e.envio_pendente)"),
                {listaSql(FEmpresas), FOpcoes.mes.toString(Qt::ISODate)});
            eventos = valor(e, 0, 0).toLongLong();
        }
        if (!FOpcoes.silencioso) {
            const qint64 decorrido = FRelogio.elapsed();
            // Jobs finished since the start, by this worker or by others sharing the selection. It
            // stays at 0 until the first one ends, which the test below needs to avoid dividing by
            // zero.
            const int nesta = feitos - FConcluidosNoInicio;
            QString estimativa = QStringLiteral("--:--:--");
            if (nesta > 0 && feitos < total)
                estimativa = duracao(decorrido * (total - feitos) / nesta);
            else if (feitos == total)
                estimativa = duracao(0);
            const QString linha =
                QStringLiteral("empresas %1/%2  em andamento %3  eventos enviados %4  falhas %5  "
                               "decorrido %6  restante %7")
                    .arg(feitos)
                    .arg(total)
                    .arg(FEmVoo.size())
                    .arg(eventos)
                    .arg(falhas)
                    .arg(duracao(decorrido), estimativa);
            if (FTerminal) {
                // Returns to the start of the line and erases it before drawing, so a shorter text
                // leaves no remains of a longer one.
                std::fprintf(stderr, "\r\033[K%s", linha.toUtf8().constData());
                FLinhaDesenhada = true;
            } else if (FUltimoProgresso.isEmpty() || !FProgressoEscrito.isValid() ||
                       FProgressoEscrito.elapsed() > 10000 || feitos == total) {
                // Compares the part before the elapsed time, which changes each second; otherwise
                // an unchanged state would be logged again and again. The clock restarts only on a
                // write, so after a quiet stretch the next change is logged at once.
                if (linha.section(QStringLiteral("decorrido"), 0, 0) !=
                    FUltimoProgresso.section(QStringLiteral("decorrido"), 0, 0)) {
                    std::fprintf(stderr, "%s\n", linha.toUtf8().constData());
                    FUltimoProgresso = linha;
                    FProgressoEscrito.start();
                }
            }
            std::fflush(stderr);
        }
        // This is the value by which rodada decides whether the run may end, so the count above is
        // made in silent mode too.
        return feitos < total;
    }

    void limparLinhaProgresso() {
        if (FTerminal && FLinhaDesenhada) {
            std::fprintf(stderr, "\r\033[K");
            std::fflush(stderr);
            FLinhaDesenhada = false;
        }
    }

public:
    // To be called after executar has returned, so that the summary main prints does not land on
    // the last progress line.
    void terminar() { limparLinhaProgresso(); }
    // Lets main read the report over the same connection; the reference is valid as long as this
    // object lives.
    Banco &banco() { return FBanco; }

private:
    Opcoes FOpcoes;
    QList<int> FEmpresas;
    // Has to be declared after FOpcoes: members are initialised in declaration order, and the
    // constructor opens the connection with FOpcoes.conninfo.
    Banco FBanco;
    // Jobs with a process running here. An entry is added just before the start and removed when
    // terminou begins, so its size is the number of occupied places.
    std::map<qint64, Trabalho> FEmVoo;
    QTimer FTimer;
    QElapsedTimer FRelogio, FProgressoEscrito;
    QString FUltimoProgresso;
    int FConcluidosNoInicio = 0;
    int FSinal[2] = {-1, -1};
    // FEncerrando is set once and not reset; it blocks new rounds from the moment the run decides
    // to end.
    bool FTerminal = false, FLinhaDesenhada = false, FEncerrando = false;
};

// ---------------------------------------------------------------- selection

QList<int> selecionar(Banco &b, const QDate &mes, const QString &lista, const QString &arquivo) {
    QList<int> empresas;
    if (!lista.isEmpty() || !arquivo.isEmpty()) {
        QStringList itens;
        for (const QString &s : lista.split(QLatin1Char(','), Qt::SkipEmptyParts))
            itens << s.trimmed();
        if (!arquivo.isEmpty()) {
            QFile f(arquivo);
            if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
                throw std::runtime_error(QStringLiteral("não foi possível ler o arquivo de CNPJs "
                                                        "%1: %2")
                                             .arg(arquivo, f.errorString())
                                             .toStdString());
            QTextStream in(&f);
            while (!in.atEnd()) {
                // Drops what follows a # and then the spaces, so a line "12 # matriz" gives "12",
                // and blank or comment lines give nothing.
                const QString l = in.readLine().section(QLatin1Char('#'), 0, 0).trimmed();
                if (!l.isEmpty())
                    itens << l;
            }
        }
        // Collected and reported together, so a long file can be corrected in one go; a single
        // unknown item stops the run before any job is created.
        QStringList desconhecidos;
        for (const QString &item : itens) {
            // A company's code, or its CNPJ with or without punctuation.
            bool numero = false;
            const int codigo = item.toInt(&numero);
            const Resultado r =
                numero && item.size() < 9
                    ? b.executar(QStringLiteral("select codigo_empresa from dravo_fis.empresa "
                                                "where codigo_empresa = $1::int"),
                                 {QString::number(codigo)})
                    : b.executar(QStringLiteral("select codigo_empresa from dravo_fis.empresa "
                                                "where upper(dravo.so_numero(cgc)) = "
                                                "upper(dravo.so_numero($1))"),
                                 {item});
            if (PQntuples(r.get()) == 0) {
                desconhecidos << item;
                continue;
            }
            const int e = valor(r, 0, 0).toInt();
            // The same company may be named by code in the list and by CNPJ in the file; it must
            // run once.
            if (!empresas.contains(e))
                empresas << e;
        }
        if (!desconhecidos.isEmpty())
            throw std::runtime_error(QStringLiteral("empresas não cadastradas: %1")
                                         .arg(desconhecidos.join(QStringLiteral(", ")))
                                         .toStdString());
        return empresas;
    }
    // Every active contributor: per CNPJ root, the establishment that holds the
    // period's assessment, else the lowest code (which then reports it has none).
    const Resultado r = b.executar(
        QStringLiteral("select codigo_empresa from (select distinct on (substr(upper("
                       "dravo.so_numero(e.cgc)), 1, 8)) e.codigo_empresa from "
                       "dravo_fis.empresa e left join dravo_fis.reinf_apuracao a on "
                       "a.codigo_empresa = e.codigo_empresa and a.data_inicial = $1::date where "
                       "e.ativa = 1 order by substr(upper(dravo.so_numero(e.cgc)), 1, 8), "
                       "a.id_reinf_apuracao is null, e.codigo_empresa) x order by 1"),
        {mes.toString(Qt::ISODate)});
    for (int i = 0; i < PQntuples(r.get()); ++i)
        empresas << valor(r, i, 0).toInt();
    return empresas;
}

// Builds the report from the job rows, not from what this process remembers, so it also covers
// companies that other workers ran or that earlier runs had finished. Rows come ordered by company
// code, and a missing outcome is read as an empty object.
Relatorio lerRelatorio(Banco &b, const Opcoes &o, const QList<int> &empresas) {
    Relatorio rel;
    rel.competencia = o.competencia;
    rel.geradoEm = QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    const Resultado r = b.executar(
        QStringLiteral("select t.codigo_empresa, e.cgc, e.razao_social, t.situacao, "
                       "coalesce(t.mensagem, ''), t.tentativas, coalesce(t.trabalhador, ''), "
                       "coalesce(t.resultado::text, '{}') from "
                       "dravo_fis.reinf_escritorio_trabalho t join dravo_fis.empresa e on "
                       "e.codigo_empresa = t.codigo_empresa where t.competencia = $2::date and "
                       "t.codigo_empresa = any($1::int[]) order by t.codigo_empresa"),
        {listaSql(empresas), o.mes.toString(Qt::ISODate)});
    for (int i = 0; i < PQntuples(r.get()); ++i)
        rel.linhas << escritorio::linhaDoTrabalho(
            valor(r, i, 0).toInt(), valor(r, i, 1), valor(r, i, 2), valor(r, i, 3), valor(r, i, 4),
            valor(r, i, 5).toInt(), valor(r, i, 6),
            QJsonDocument::fromJson(valor(r, i, 7).toUtf8()).object());
    return rel;
}

// Prints the error and hands the code back, so that main can report and return in one statement.
int falhar(const QString &texto, int codigo) {
    std::fprintf(stderr, "reinf-escritorio: %s\n", texto.toUtf8().constData());
    return codigo;
}

} // namespace

int main(int argc, char **argv) {
    // The PDF is drawn without a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Without a session (a scheduled run) Qt would warn of the missing runtime folder.
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        // The user id in the name keeps the folders of different users apart. Permissions are
        // narrowed to the owner below because Qt expects that of a runtime folder and warns
        // otherwise.
        const QByteArray pasta =
            QDir::tempPath().toLocal8Bit() + "/runtime-" + QByteArray::number(uint(getuid()));
        if (QDir().mkpath(QString::fromLocal8Bit(pasta))) {
            QFile::setPermissions(QString::fromLocal8Bit(pasta),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            qputenv("XDG_RUNTIME_DIR", pasta);
        }
    }
    // The environment variables above have to be set by now, since the platform plugin is chosen
    // while this object is built. The event loop and the processes of Execucao need it as well.
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("reinf-escritorio"));
    QCommandLineParser cli;
    cli.setApplicationDescription(QStringLiteral(
        "O mês do escritório: apura, fecha, envia e consulta uma competência para muitas "
        "empresas, cada uma com o seu certificado; vários trabalhadores (em várias máquinas) "
        "podem dividir a mesma competência pelo banco.\n"
        "Código de saída: 0 todas as empresas \"Enviado\"; 1 alguma falhou; 2 uso errado; "
        "3 banco inacessível; 130 interrompido (as empresas em andamento voltam à fila)."));
    cli.addHelpOption();
    QCommandLineOption optDb(QStringLiteral("db"),
                             QStringLiteral("String de conexão libpq (padrão: REINF_DB)."),
                             QStringLiteral("conninfo"));
    QCommandLineOption optComp(QStringLiteral("competencia"),
                               QStringLiteral("Competência AAAA-MM (padrão: o mês anterior)."),
                               QStringLiteral("AAAA-MM"));
    QCommandLineOption optEmpresas(QStringLiteral("empresas"),
                                   QStringLiteral("Códigos ou CNPJs separados por vírgula "
                                                  "(padrão: todas as empresas ativas)."),
                                   QStringLiteral("lista"));
    QCommandLineOption optArquivo(QStringLiteral("arquivo"),
                                  QStringLiteral("Arquivo com um CNPJ (ou código) por linha."),
                                  QStringLiteral("arquivo"));
    QCommandLineOption optParalelo(
        QStringLiteral("paralelo"),
        QStringLiteral("Empresas em andamento ao mesmo tempo (padrão: escritorio/paralelo do "
                       "REINF_CONFIG, senão %1 nesta máquina).")
            .arg(paraleloPadrao()),
        QStringLiteral("n"));
    QCommandLineOption optLease(
        QStringLiteral("prazo"),
        QStringLiteral("Segundos sem sinal após os quais o trabalho de um trabalhador parado "
                       "passa a outro (padrão: escritorio/prazo_segundos, senão 60)."),
        QStringLiteral("segundos"));
    QCommandLineOption optTentativas(
        QStringLiteral("tentativas"),
        QStringLiteral("Vezes que uma empresa é tentada quando a troca com a Receita falha ou "
                       "o trabalho é interrompido (padrão 3)."),
        QStringLiteral("n"));
    QCommandLineOption optPausa(
        QStringLiteral("pausa-repeticao"),
        QStringLiteral("Segundos (vezes a tentativa) antes de tentar de novo uma empresa que "
                       "falhou na troca com a Receita (padrão 20)."),
        QStringLiteral("segundos"));
    QCommandLineOption optEspera(
        QStringLiteral("espera-ms"),
        QStringLiteral("Espera entre o envio e a consulta e entre tentativas (padrão: a da "
                       "biblioteca)."),
        QStringLiteral("ms"));
    QCommandLineOption optConsultas(
        QStringLiteral("consultas"),
        QStringLiteral("Rodadas de consulta dos fechamentos em processamento (padrão 10)."),
        QStringLiteral("n"));
    QCommandLineOption optIntervalo(
        QStringLiteral("intervalo-consulta-ms"),
        QStringLiteral("Intervalo entre as rodadas de consulta (padrão 3000)."),
        QStringLiteral("ms"));
    QCommandLineOption optRelatorio(
        QStringLiteral("relatorio"),
        QStringLiteral("Pasta do relatório (padrão: ./escritorio-AAAA-MM)."),
        QStringLiteral("pasta"));
    QCommandLineOption optSilencioso(
        QStringLiteral("silencioso"),
        QStringLiteral("Nada na tela além de erros (execuções agendadas)."));
    QCommandLineOption optRefazer(
        QStringLiteral("refazer-falhas"),
        QStringLiteral("Tenta de novo as empresas que falharam numa execução anterior."));
    QCommandLineOption optTrabalhador(
        QStringLiteral("trabalhador"),
        QStringLiteral("Nome deste trabalhador no banco (padrão: máquina:pid)."),
        QStringLiteral("nome"));
    QCommandLineOption optHost(QStringLiteral("reinf-host"),
                               QStringLiteral("Programa reinf-host (padrão: ao lado deste)."),
                               QStringLiteral("arquivo"));
    cli.addOptions({optDb, optComp, optEmpresas, optArquivo, optParalelo, optLease, optTentativas,
                    optPausa, optEspera, optConsultas, optIntervalo, optRelatorio, optSilencioso,
                    optRefazer, optTrabalhador, optHost});
    // For --help or an unknown option this prints the text and exits the program, so the code
    // below sees well-formed options only; their values are checked there.
    cli.process(app);

    Opcoes o;
    o.conninfo = cli.value(optDb);
    if (o.conninfo.isEmpty())
        o.conninfo = qEnvironmentVariable("REINF_DB");
    if (o.conninfo.isEmpty())
        return falhar(QStringLiteral("informe a conexão com --db ou REINF_DB."), 2);
    o.competencia = cli.value(optComp);
    if (o.competencia.isEmpty())
        o.competencia = QDate::currentDate().addMonths(-1).toString(QStringLiteral("yyyy-MM"));
    o.mes = QDate::fromString(o.competencia + QStringLiteral("-01"), QStringLiteral("yyyy-MM-dd"));
    // The length test demands the exact AAAA-MM form, because the text is also used in the file
    // names and in the command to the child.
    if (!o.mes.isValid() || o.competencia.size() != 7)
        return falhar(QStringLiteral("competência inválida: %1 (use AAAA-MM).").arg(o.competencia),
                      2);
    // Reads a whole-number option into destino, reporting a bad value and returning false. The
    // default is stored without the range check, which lets --espera-ms keep -1 for "not given"
    // although a user may not type it.
    auto inteiro = [&](const QCommandLineOption &op, int padrao, int minimo, int maximo,
                       int &destino) {
        if (!cli.isSet(op)) {
            destino = padrao;
            return true;
        }
        bool ok = false;
        destino = cli.value(op).toInt(&ok);
        if (!ok || destino < minimo || destino > maximo) {
            falhar(QStringLiteral("--%1 deve ser um número de %2 a %3.")
                       .arg(op.names().first())
                       .arg(minimo)
                       .arg(maximo),
                   2);
            return false;
        }
        return true;
    };
    // The values from the ini file are clamped here to the range that the option accepts, since
    // they come in as defaults and inteiro does not check those. A setting of 1000 for paralelo
    // gives 256, whereas --paralelo 1000 is refused. The chain stops at the first bad option, so
    // one message is printed.
    if (!inteiro(optParalelo, std::clamp(configuracao("paralelo", paraleloPadrao()), 1, 256), 1,
                 256, o.paralelo) ||
        !inteiro(optLease, std::clamp(configuracao("prazo_segundos", 60), 1, 86400), 1, 86400,
                 o.leaseSegundos) ||
        !inteiro(optTentativas, 3, 1, 100, o.tentativasMaximas) ||
        !inteiro(optPausa, 20, 0, 3600, o.pausaRepeticao) ||
        !inteiro(optEspera, -1, 0, 600000, o.esperaMs) ||
        !inteiro(optConsultas, 10, 1, 1000, o.tentativasConsulta) ||
        !inteiro(optIntervalo, 3000, 0, 600000, o.intervaloConsultaMs))
        return 2;
    o.silencioso = cli.isSet(optSilencioso);
    o.refazerFalhas = cli.isSet(optRefazer);
    o.trabalhador = cli.value(optTrabalhador);
    if (o.trabalhador.isEmpty()) {
        // One byte is held back from gethostname and the array starts zeroed, so the text stays
        // terminated even when a long name is cut.
        char maquina[256] = {};
        gethostname(maquina, sizeof maquina - 1);
        o.trabalhador = QString::fromLocal8Bit(maquina) + QLatin1Char(':') +
                        QString::number(QCoreApplication::applicationPid());
    }
    o.reinfHost = cli.value(optHost);
    if (o.reinfHost.isEmpty())
        o.reinfHost = QCoreApplication::applicationDirPath() + QStringLiteral("/reinf-host");
    // Checked before any job is taken; otherwise each company would use up its attempts on a
    // program that cannot start.
    if (!QFileInfo(o.reinfHost).isExecutable())
        return falhar(QStringLiteral("reinf-host não encontrado: %1").arg(o.reinfHost), 2);
    o.pastaRelatorio = cli.value(optRelatorio);
    if (o.pastaRelatorio.isEmpty())
        o.pastaRelatorio = QDir::current().filePath(QStringLiteral("escritorio-") + o.competencia);

    try {
        // Fixed from here on: the same list creates the jobs, limits what this worker may take and
        // selects the report's lines.
        QList<int> empresas;
        {
            // A short-lived connection for the selection alone; the block closes it before
            // Execucao opens the one used for the run.
            Banco b(o.conninfo);
            empresas = selecionar(b, o.mes, cli.value(optEmpresas), cli.value(optArquivo));
        }
        if (empresas.isEmpty())
            return falhar(QStringLiteral("nenhuma empresa selecionada."), 2);
        if (!o.silencioso)
            std::fprintf(stderr,
                         "reinf-escritorio: competência %s, %lld empresas, até %d em andamento, "
                         "trabalhador %s\n",
                         qPrintable(o.competencia), qint64(empresas.size()), o.paralelo,
                         qPrintable(o.trabalhador));
        Execucao exec(o, empresas);
        // After an interruption no report is written, since the companies just returned to the
        // queue have no outcome yet.
        if (exec.executar() == 130)
            return 130;
        exec.terminar();

        const Relatorio rel = lerRelatorio(exec.banco(), o, empresas);
        if (!QDir().mkpath(o.pastaRelatorio))
            return falhar(QStringLiteral("não foi possível criar a pasta %1").arg(o.pastaRelatorio),
                          1);
        // With the default folder and period 2024-05 this gives
        // escritorio-2024-05/escritorio-2024-05, to which the three extensions are added. A later
        // run for the same period and folder uses the same names.
        const QString base =
            QDir(o.pastaRelatorio).filePath(QStringLiteral("escritorio-") + o.competencia);
        escritorio::gravarJson(rel, base + QStringLiteral(".json"));
        escritorio::gravarXlsx(rel, base + QStringLiteral(".xlsx"));
        escritorio::gravarPdf(rel, base + QStringLiteral(".pdf"));
        // Compares against the lines read for the whole selection, so the exit code also reflects
        // companies handled by other workers, not just those run here.
        const bool todas = rel.enviados() == rel.linhas.size();
        if (!o.silencioso) {
            std::printf("%d de %lld empresas \"Enviado\", %d com falha.\n", rel.enviados(),
                        qint64(rel.linhas.size()), rel.falhas());
            std::printf("Relatório: %s.pdf (também .xlsx e .json)\n", qPrintable(base));
        }
        return todas ? 0 : 1;
    } catch (const std::exception &e) {
        return falhar(QString::fromUtf8(e.what()), 3);
    }
}
