/*
 * Stores the simulator's state in one SQLite connection, with every failure raised as
 * EEstadoServico. The constructor opens the database and runs the layout steps it lacks. After
 * that, most methods prepare a Comando, bind values by position and step it, while lerResultado
 * rebuilds events for the queries that return them whole. A write commits on its own unless a
 * Transacao is open on the same state, so a batch and its events are kept together only inside
 * one. A batch must be stored by novoLote before gravarResultado adds its events, because foreign
 * keys are enforced.
 */
#include "apps/receita-sim/EstadoServico.h"

#include <QFile>

#include <algorithm>
#include <iterator>

#include <sqlite3.h>

namespace receita_sim {

using reinf::TTipoEvento;
using reinf::TValor;

namespace {

// The state's layout, one step per version (pragma user_version): a file of
// an older simulator is brought up to date by the steps it lacks. A new step
// goes at the end; a step already released never changes.
const char *const Versoes[] = {
    R"SQL(
create table if not exists numerador (
    id integer primary key check (id = 1),
    valor integer not null
);
insert or ignore into numerador (id, valor) values (1, 0);
create table if not exists contribuinte (
    nr_insc text primary key,
    registrado integer not null default 0
);
create table if not exists periodo_fechado (
    contribuinte text not null,
    chave text not null,
    primary key (contribuinte, chave)
);
create table if not exists tipo_recusado (
    contribuinte text not null,
    chave text not null,
    tipo text not null,
    primary key (contribuinte, chave, tipo)
);
create table if not exists lote (
    protocolo text primary key,
    contribuinte text not null,
    versao text not null,
    assincrono integer not null,
    recebido_ms integer not null,
    pronto_ms integer not null,
    dh_recepcao text not null
);
create table if not exists evento (
    seq integer primary key,
    protocolo text not null references lote (protocolo),
    ordem integer not null,
    id_evento text not null,
    tipo text not null,
    versao text not null,
    per_apur text not null,
    nr_insc text not null,
    contribuinte text not null,
    chave text not null,
    hash text not null,
    recibo text not null default '',
    excluido integer not null default 0,
    fech_ret text not null,
    cnpj_prestador text not null,
    base_centavos integer not null,
    ret_princ_centavos integer not null,
    valores text not null default ''
);
create index if not exists evento_lote on evento (protocolo, ordem);
create index if not exists evento_id on evento (contribuinte, id_evento);
create index if not exists evento_periodo on evento (contribuinte, chave);
create unique index if not exists evento_recibo on evento (recibo) where recibo <> '';
create table if not exists ocorrencia (
    evento integer not null references evento (seq),
    ordem integer not null,
    codigo text not null,
    descricao text not null,
    local text not null,
    tipo integer not null,
    primary key (evento, ordem)
);
)SQL",
    R"SQL(
alter table evento add column parcelas text not null default '';
)SQL",
    // The Receita's receipts and protocols are unique everywhere: a new state starts
    // its numbers at a random point, so that two states (a test's simulators, a
    // state file removed) do not hand the same receipt to two events of one ERP.
    R"SQL(
update numerador set valor = abs(random() % 100000000000) where id = 1 and valor = 0;
)SQL",
};

// One prepared statement, its values bound by position (from 1).
class Comando {
public:
    // On failure SQLite leaves FStmt null, so nothing leaks although the destructor does not run
    // for an object whose constructor threw.
    Comando(sqlite3 *banco, const char *sql) : FBanco(banco) {
        if (sqlite3_prepare_v2(banco, sql, -1, &FStmt, nullptr) != SQLITE_OK)
            falhar();
    }
    // Finalizing also ends a query left in the middle of its rows, as in fechado(), which steps
    // once and returns.
    ~Comando() { sqlite3_finalize(FStmt); }
    Comando(const Comando &) = delete;
    Comando &operator=(const Comando &) = delete;

    // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because u dies when this
    // operator returns. A null QString is bound as an empty text, not as NULL, so it satisfies the
    // not null columns.
    Comando &operator<<(const QString &v) {
        const QByteArray u = v.toUtf8();
        sqlite3_bind_text(FStmt, ++FPosicao, u.constData(), static_cast<int>(u.size()),
                          SQLITE_TRANSIENT);
        return *this;
    }
    Comando &operator<<(qint64 v) {
        sqlite3_bind_int64(FStmt, ++FPosicao, v);
        return *this;
    }
    Comando &operator<<(const QByteArray &v) {
        sqlite3_bind_blob(FStmt, ++FPosicao, v.constData(), static_cast<int>(v.size()),
                          SQLITE_TRANSIENT);
        return *this;
    }
    // True while there is a row.
    bool passo() {
        // The first step runs the statement; a write takes effect here and not when it is prepared
        // or bound.
        const int rc = sqlite3_step(FStmt);
        if (rc == SQLITE_ROW)
            return true;
        // Anything but a row or the end is an error: a broken constraint, or a lock still held by
        // another program after the busy timeout.
        if (rc != SQLITE_DONE)
            falhar();
        return false;
    }
    // Steps to the end and drops any rows, so a write is complete when this returns.
    void executar() {
        while (passo()) {
        }
    }
    // The text is fetched before its size, since sqlite3_column_bytes reports the size of the form
    // last converted. The QString is a copy and outlives the next step; a NULL column gives a null
    // QString.
    QString texto(int coluna) const {
        const auto *t = sqlite3_column_text(FStmt, coluna);
        return t ? QString::fromUtf8(reinterpret_cast<const char *>(t),
                                     sqlite3_column_bytes(FStmt, coluna))
                 : QString();
    }
    // SQLite converts a NULL column to 0 here.
    qint64 inteiro(int coluna) const { return sqlite3_column_int64(FStmt, coluna); }
    QByteArray bytes(int coluna) const {
        const void *b = sqlite3_column_blob(FStmt, coluna);
        return b ? QByteArray(static_cast<const char *>(b), sqlite3_column_bytes(FStmt, coluna))
                 : QByteArray();
    }

private:
    // The message belongs to the connection, and a later call on it may replace it, so it is
    // copied into the exception at once.
    [[noreturn]] void falhar() {
        throw EEstadoServico(std::string("estado do simulador: ") + sqlite3_errmsg(FBanco));
    }
    sqlite3 *FBanco;
    sqlite3_stmt *FStmt = nullptr;
    int FPosicao = 0;
};

// The column tipo is not null, so an event without a known kind is stored with an empty text.
QString textoTipo(const std::optional<TTipoEvento> &t) {
    return t ? reinf::TipoEventoToStr(*t) : QString();
}

} // namespace

TEstadoServico::TEstadoServico(const QString &arquivo) {
    const QByteArray nome = arquivo.isEmpty() ? QByteArray(":memory:") : QFile::encodeName(arquivo);
    if (sqlite3_open_v2(nome.constData(), &FBanco, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) != SQLITE_OK) {
        // SQLite normally hands back a connection even when opening fails: it holds the message
        // and must still be closed. A null one means that it could not be allocated.
        const std::string erro = FBanco ? sqlite3_errmsg(FBanco) : "sem memória";
        sqlite3_close(FBanco);
        FBanco = nullptr;
        throw EEstadoServico("estado do simulador: " + erro);
    }
    try {
        // A second program (sim.sh aceitos) may read while this one writes.
        sqlite3_busy_timeout(FBanco, 5000);
        // A write-ahead log lets another program read while this one writes. A database in memory
        // has no file to share, so both settings are skipped for it.
        if (!arquivo.isEmpty()) {
            executar("pragma journal_mode = wal");
            // With the write-ahead log, this setting does not sync at each commit: a power loss
            // may undo the latest commits but does not corrupt the file.
            executar("pragma synchronous = normal");
        }
        // SQLite ignores this setting inside a transaction, so it comes before atualizarEsquema
        // opens its own. It holds for this connection alone and is not saved in the file.
        executar("pragma foreign_keys = on");
        atualizarEsquema();
    } catch (...) {
        // The destructor does not run when the constructor throws, so the connection is closed
        // here.
        sqlite3_close(FBanco);
        FBanco = nullptr;
        throw;
    }
}

TEstadoServico::~TEstadoServico() {
    // sqlite3_close refuses while a statement is still open; each Comando is local to a method, so
    // none is left by now.
    sqlite3_close(FBanco);
}

// user_version holds how many steps of Versoes the file already has. A new file reads 0 and runs
// all three; a file at 2 runs just Versoes[2] and ends at 3.
void TEstadoServico::atualizarEsquema() {
    qint64 versao = 0;
    {
        // The inner block finalizes this query before the first step begins its transaction.
        Comando c(FBanco, "pragma user_version");
        if (c.passo())
            versao = c.inteiro(0);
    }
    const qint64 atual = qint64(std::size(Versoes));
    // A higher number means layout steps unknown to this program, so the file is refused before
    // any step touches it.
    if (versao > atual)
        throw EEstadoServico("estado do simulador: o arquivo é de uma versão mais nova do "
                             "simulador");
    for (qint64 v = versao; v < atual; ++v) {
        // Each step commits together with its version number. If one fails, the file stays at the
        // last complete step and the next start resumes from there. This line is outside the try
        // because a failed begin leaves nothing to roll back.
        executar("begin immediate");
        try {
            executar(Versoes[v]);
            executar(QByteArray("pragma user_version = " + QByteArray::number(v + 1)).constData());
            executar("commit");
        } catch (...) {
            // Called directly and not through executar, so that a failing rollback cannot replace
            // the exception being rethrown.
            sqlite3_exec(FBanco, "rollback", nullptr, nullptr, nullptr);
            throw;
        }
    }
}

// sqlite3_exec runs all the statements of the text in turn, which the layout steps need; a Comando
// would prepare just the first.
void TEstadoServico::executar(const char *sql) {
    char *erro = nullptr;
    if (sqlite3_exec(FBanco, sql, nullptr, nullptr, &erro) != SQLITE_OK) {
        // SQLite allocates the message, so it is copied before being freed. Freeing a null pointer
        // does nothing.
        const std::string texto = erro ? erro : sqlite3_errmsg(FBanco);
        sqlite3_free(erro);
        throw EEstadoServico("estado do simulador: " + texto);
    }
}

// Immediate takes the write lock now, so waiting for another writer happens here and not halfway
// through a request. SQLite does not nest transactions: a second Transacao on the same state
// throws while the first is open.
TEstadoServico::Transacao::Transacao(TEstadoServico &estado) : FEstado(estado) {
    FEstado.executar("begin immediate");
    FAberta = true;
}

TEstadoServico::Transacao::~Transacao() {
    // The result is ignored because a destructor must not throw, least of all while another
    // exception is unwinding.
    if (FAberta)
        sqlite3_exec(FEstado.FBanco, "rollback", nullptr, nullptr, nullptr);
}

void TEstadoServico::Transacao::confirmar() {
    // FAberta is cleared after the commit succeeds; if the commit throws, the destructor still
    // rolls back.
    FEstado.executar("commit");
    FAberta = false;
}

// Adds one and reads the value back, so 41 stored gives 42. The starting value is between 0 and
// 99999999999. Inside a Transacao that is rolled back the increase is undone too, and the same
// number is handed out again.
qint64 TEstadoServico::proximoNumero() {
    Comando(FBanco, "update numerador set valor = valor + 1 where id = 1").executar();
    Comando c(FBanco, "select valor from numerador where id = 1");
    return c.passo() ? c.inteiro(0) : 0;
}

bool TEstadoServico::registrado(const QString &contribuinte) {
    Comando c(FBanco, "select registrado from contribuinte where nr_insc = ?");
    c << contribuinte;
    // False both for a contributor with no row and for a row whose mark is 0.
    return c.passo() && c.inteiro(0) != 0;
}

// The upsert makes registering a contributor again harmless.
void TEstadoServico::registrar(const QString &contribuinte) {
    Comando c(FBanco, "insert into contribuinte (nr_insc, registrado) values (?, 1) "
                      "on conflict (nr_insc) do update set registrado = 1");
    c << contribuinte;
    c.executar();
}

bool TEstadoServico::fechado(const QString &contribuinte, const QString &chave) {
    Comando c(FBanco, "select 1 from periodo_fechado where contribuinte = ? and chave = ?");
    c << contribuinte << chave;
    return c.passo();
}

void TEstadoServico::fechar(const QString &contribuinte, const QString &chave) {
    // Closing a period already closed changes nothing, as the primary key allows one row per
    // contributor and key.
    Comando c(FBanco, "insert or ignore into periodo_fechado (contribuinte, "
                      "chave) values (?, ?)");
    c << contribuinte << chave;
    c.executar();
}

bool TEstadoServico::reabrir(const QString &contribuinte, const QString &chave) {
    Comando c(FBanco, "delete from periodo_fechado where contribuinte = ? and chave = ?");
    c << contribuinte << chave;
    c.executar();
    // sqlite3_changes reports the latest write of the connection, so it must be read before any
    // other write.
    return sqlite3_changes(FBanco) > 0;
}

QStringList TEstadoServico::recusados(const QString &contribuinte, const QString &chave) {
    Comando c(FBanco, "select tipo from tipo_recusado where contribuinte = ? and chave = ? "
                      "order by tipo");
    c << contribuinte << chave;
    QStringList tipos;
    while (c.passo())
        tipos.append(c.texto(0));
    return tipos;
}

void TEstadoServico::marcarRecusado(const QString &contribuinte, const QString &chave,
                                    const QString &tipo) {
    // A kind refused several times keeps a single row, so one call of liberarRecusado clears it.
    Comando c(FBanco, "insert or ignore into tipo_recusado (contribuinte, chave, "
                      "tipo) values (?, ?, ?)");
    c << contribuinte << chave << tipo;
    c.executar();
}

void TEstadoServico::liberarRecusado(const QString &contribuinte, const QString &chave,
                                     const QString &tipo) {
    Comando c(FBanco, "delete from tipo_recusado where contribuinte = ? and "
                      "chave = ? and tipo = ?");
    c << contribuinte << chave << tipo;
    c.executar();
}

std::optional<Recibo> TEstadoServico::recibo(const QString &numero) {
    Comando c(FBanco, "select contribuinte, tipo, per_apur, excluido from evento "
                      "where recibo = ?");
    c << numero;
    // Refused events are stored with an empty receipt, so an empty number would match one of them.
    // For any other number the unique index allows at most one row.
    if (numero.isEmpty() || !c.passo())
        return std::nullopt;
    const auto tipo = reinf::StrToTipoEvento(c.texto(1));
    if (!tipo)
        return std::nullopt;
    return Recibo{c.texto(0), *tipo, c.texto(2), c.inteiro(3) != 0};
}

void TEstadoServico::excluirRecibo(const QString &numero) {
    Comando c(FBanco, "update evento set excluido = 1 where recibo = ?");
    c << numero;
    c.executar();
}

// The list l.resultados is not written here; gravarResultado stores the events. A protocol already
// in use breaks the primary key and throws.
void TEstadoServico::novoLote(const Lote &l) {
    Comando c(FBanco, "insert into lote (protocolo, contribuinte, versao, assincrono, "
                      "recebido_ms, pronto_ms, dh_recepcao) values (?, ?, ?, ?, ?, ?, ?)");
    c << l.protocolo << l.contribuinte << l.versao << qint64(l.assincrono ? 1 : 0) << l.recebidoMs
      << l.prontoMs << l.dhRecepcao;
    c.executar();
}

void TEstadoServico::gravarResultado(const QString &protocolo, int ordem, const Resultado &r,
                                     const QString &chave) {
    Comando c(FBanco, "insert into evento (protocolo, ordem, id_evento, tipo, "
                      "versao, per_apur, nr_insc, "
                      "contribuinte, chave, hash, recibo, fech_ret, "
                      "cnpj_prestador, base_centavos, "
                      "ret_princ_centavos, valores, parcelas) values (?, ?, ?, ?, ?, ?, ?, "
                      "?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    // A full 14-digit registration is cut to its first 8 digits, so 11222333000181 is stored under
    // 11222333; shorter ones stay whole. aceitos, reciboDoId and recibosDoTipo compare with this
    // form, so callers must pass it.
    const QString contribuinte = r.nrInsc.size() >= 14 ? r.nrInsc.left(8) : r.nrInsc;
    // The order must follow the column list above, since values are bound by position. Amounts go
    // in as whole centavos, and the values are joined by line breaks, which lerResultado splits
    // again.
    c << protocolo << qint64(ordem) << r.id << textoTipo(r.tipo) << r.versao << r.perApur
      << r.nrInsc << contribuinte << chave << r.hash << r.recibo << r.fechRet << r.cnpjPrestador
      << r.base.emCentavos() << r.retPrinc.emCentavos() << r.valores.join(u'\n') << r.parcelas;
    c.executar();
    // seq is the table's rowid, so this is the event just inserted. It is read before the loop
    // because each occurrence inserted there changes the last rowid.
    const qint64 seq = sqlite3_last_insert_rowid(FBanco);
    for (qsizetype i = 0; i < r.ocorrencias.size(); ++i) {
        const Ocorrencia &o = r.ocorrencias[i];
        Comando oc(FBanco, "insert into ocorrencia (evento, ordem, codigo, "
                           "descricao, local, tipo) "
                           "values (?, ?, ?, ?, ?, ?)");
        oc << seq << qint64(i) << o.codigo << o.descricao << o.local << qint64(o.tipo);
        oc.executar();
    }
}

namespace {

// The columns that make a Resultado, in this order, then the row's seq.
const char *const ColunasResultado =
    "evento.id_evento, evento.tipo, evento.versao, evento.per_apur, "
    "evento.nr_insc, "
    "evento.recibo, evento.hash, evento.fech_ret, evento.cnpj_prestador, "
    "evento.base_centavos, "
    "evento.ret_princ_centavos, evento.seq, evento.valores, evento.parcelas";

// Reads by position, so it must change together with ColunasResultado. The row's seq is column 11,
// which is why valores is 12 and parcelas 13. The query of occurrences runs while c stands on its
// row; SQLite allows both on one connection.
Resultado lerResultado(sqlite3 *banco, const Comando &c) {
    Resultado r;
    r.id = c.texto(0);
    r.tipo = reinf::StrToTipoEvento(c.texto(1));
    r.versao = c.texto(2);
    r.perApur = c.texto(3);
    r.nrInsc = c.texto(4);
    r.recibo = c.texto(5);
    r.hash = c.texto(6);
    r.fechRet = c.texto(7);
    r.cnpjPrestador = c.texto(8);
    r.base = TValor::centavos(c.inteiro(9));
    r.retPrinc = TValor::centavos(c.inteiro(10));
    // Without SkipEmptyParts an empty column would give a list with one empty value in place of an
    // empty list.
    r.valores = c.texto(12).split(u'\n', Qt::SkipEmptyParts);
    r.parcelas = c.texto(13);
    Comando oc(banco, "select codigo, descricao, local, tipo from ocorrencia where evento = ? "
                      "order by ordem");
    oc << c.inteiro(11);
    while (oc.passo())
        r.ocorrencias.append({oc.texto(0), oc.texto(1), oc.texto(2), int(oc.inteiro(3))});
    return r;
}

} // namespace

std::optional<Lote> TEstadoServico::lote(const QString &protocolo) {
    Comando c(FBanco, "select contribuinte, versao, assincrono, recebido_ms, pronto_ms, "
                      "dh_recepcao from lote where protocolo = ?");
    c << protocolo;
    if (!c.passo())
        return std::nullopt;
    Lote l;
    l.protocolo = protocolo;
    l.contribuinte = c.texto(0);
    l.versao = c.texto(1);
    l.assincrono = c.inteiro(2) != 0;
    l.recebidoMs = c.inteiro(3);
    // prontoMs is returned but not checked: a batch still being processed comes back with its
    // results, and the caller must compare the time.
    l.prontoMs = c.inteiro(4);
    l.dhRecepcao = c.texto(5);
    Comando e(FBanco, (QByteArray("select ") + ColunasResultado +
                       " from evento where protocolo = ? order by ordem")
                          .constData());
    e << protocolo;
    while (e.passo())
        l.resultados.append(lerResultado(FBanco, e));
    return l;
}

// A receipt, not the absence of occurrences, marks an event as accepted here. Excluded events are
// included.
QList<Resultado> TEstadoServico::aceitos(const QString &contribuinte, const QString &chave) {
    Comando c(FBanco, (QByteArray("select ") + ColunasResultado +
                       " from evento where contribuinte = ? and chave = ? and recibo <> '' "
                       "order by seq")
                          .constData());
    c << contribuinte << chave;
    QList<Resultado> lista;
    while (c.passo())
        lista.append(lerResultado(FBanco, c));
    return lista;
}

QString TEstadoServico::reciboDoId(const QString &contribuinte, const QString &id) {
    // The index on the id is not unique; if several accepted events share one, the earliest gives
    // the receipt.
    Comando c(FBanco, "select recibo from evento where contribuinte = ? and id_evento = ? and "
                      "recibo <> '' order by seq limit 1");
    c << contribuinte << id;
    return c.passo() ? c.texto(0) : QString();
}

QList<std::pair<Resultado, Lote>> TEstadoServico::recibosDoTipo(const QString &contribuinte,
                                                                const QString &tipo) {
    // Both tables have columns such as contribuinte and versao, so the names carry their table.
    Comando c(FBanco, (QByteArray("select ") + ColunasResultado +
                       ", l.protocolo, l.contribuinte, l.versao, l.assincrono, l.recebido_ms, "
                       "l.pronto_ms, l.dh_recepcao from evento join lote l using (protocolo) "
                       "where evento.contribuinte = ? and evento.tipo = ? and evento.recibo <> "
                       "'' and "
                       "evento.excluido = 0 order by evento.seq")
                          .constData());
    c << contribuinte << tipo;
    QList<std::pair<Resultado, Lote>> lista;
    // The batch's columns come after the result's.
    const int k =
        int(std::count(ColunasResultado, ColunasResultado + qstrlen(ColunasResultado), ',')) + 1;
    while (c.passo()) {
        Lote l;
        // ColunasResultado has 13 commas, hence 14 columns numbered 0 to 13, and k is 14. Counting
        // them keeps these positions right when a column is added to that list.
        l.protocolo = c.texto(k);
        l.contribuinte = c.texto(k + 1);
        l.versao = c.texto(k + 2);
        l.assincrono = c.inteiro(k + 3) != 0;
        l.recebidoMs = c.inteiro(k + 4);
        l.prontoMs = c.inteiro(k + 5);
        l.dhRecepcao = c.texto(k + 6);
        lista.append({lerResultado(FBanco, c), l});
    }
    return lista;
}

// Excluded events are listed too. Reading four columns directly avoids the extra query of
// occurrences that lerResultado makes for each event.
QList<EventoAceito> TEstadoServico::todosAceitos() {
    Comando c(FBanco, "select contribuinte, tipo, id_evento, recibo from evento "
                      "where recibo <> '' "
                      "order by seq");
    QList<EventoAceito> lista;
    while (c.passo())
        lista.append({c.texto(0), c.texto(1), c.texto(2), c.texto(3)});
    return lista;
}

} // namespace receita_sim
