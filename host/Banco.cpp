/*
 * Runs SQL on PostgreSQL through libpq and presents the results as datasets with a current record,
 * typed fields and named parameters. A TQuery turns its :name text into $n once, when the text is
 * set; opening it sends the parameters as text (blobs as binary) through its TDatabase and keeps
 * the PGresult, from which fields are converted each time they are read. The database holds the
 * connection, owned or borrowed, and a list of its queries so that it can close them before the
 * connection goes. It must therefore outlive them. Server failures surface as ErroBanco with the
 * SQLSTATE, misuse as Erro.
 */
#include "host/Banco.h"

#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSettings>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <libpq-fe.h>
#include <utility>

namespace reinf {

namespace {

constexpr unsigned OID_BYTEA = 17;

// Falls back to a general message because libpq may have no text for the failure.
QString textoErroConexao(PGconn *c) {
    QString m = QString::fromUtf8(PQerrorMessage(c)).trimmed();
    return m.isEmpty() ? QStringLiteral("Erro de comunicação com o banco de dados.") : m;
}

// Maps PostgreSQL type OIDs to field types. A type not listed is treated as a string, so its value
// reaches the caller as the server's own text.
TFieldType tipoDoOid(unsigned oid) {
    switch (oid) {
    case 16:
        return TFieldType::ftBoolean;
    case 20:
    case 21:
    case 23:
    case 26:
        return TFieldType::ftInteger;
    case 700:
    case 701:
    case 1700:
        return TFieldType::ftFloat;
    case 1082:
        return TFieldType::ftDate;
    case 1114:
    case 1184:
        return TFieldType::ftDateTime;
    case 17:
        return TFieldType::ftBlob;
    default:
        return TFieldType::ftString;
    }
}

// Writes a number for the server or for display, independent of the locale. Whole values under
// 9.0e15, within what a double holds exactly, go through an integer, because to_chars picks the
// shortest form and would write 100000 as 1e+05. Others get the shortest text that reads back to
// the same double, such as 0.1.
QString numeroTexto(double v) {
    if (std::isfinite(v) && std::fabs(v) < 9.0e15 && v == std::floor(v))
        return QString::number(qint64(v));
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return QString::fromLatin1(buf, int(r.ptr - buf));
}

// Reads the server's timestamp text, trying milliseconds first, then whole seconds, then a longer
// fraction. The result is an invalid QDateTime when none fits.
QDateTime lerDataHora(const char *t) {
    QString s = QString::fromLatin1(t);
    // "2024-03-01 10:20:30.123" (time zone suffix of timestamptz ignored)
    int mais = s.indexOf('+', 10), menos = s.indexOf('-', 11);
    // The searches start past the date, so its own hyphens are not taken for an offset: in
    // "2024-03-01 10:20:30-03" the cut falls at 19, just after the seconds.
    int corte = std::max(mais, menos);
    if (corte > 0)
        s = s.left(corte);
    QDateTime d = QDateTime::fromString(s, QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    if (!d.isValid())
        d = QDateTime::fromString(s, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!d.isValid()) {
        // more than three fraction digits
        int ponto = s.indexOf('.');
        // Keeps the point and three digits, so .123456 becomes .123, cut and not rounded.
        if (ponto > 0)
            d = QDateTime::fromString(s.left(ponto + 4), QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    }
    return d;
}

} // namespace

// ---------------------------------------------------------------- TParam

void TParam::setAsFloat(double v) {
    FDataType = TFieldType::ftFloat;
    FValue = v;
    FNull = false;
}
void TParam::setAsInteger(qint64 v) {
    FDataType = TFieldType::ftInteger;
    FValue = v;
    FNull = false;
}
// A null QString is sent as SQL NULL, while an empty one that is not null is sent as an empty
// string. Memos and blobs follow the same rule.
void TParam::setAsString(const QString &v) {
    FDataType = TFieldType::ftString;
    FValue = v;
    FNull = v.isNull();
}
void TParam::setAsMemo(const QString &v) {
    FDataType = TFieldType::ftMemo;
    FValue = v;
    FNull = v.isNull();
}
// An invalid date becomes NULL; setAsDateTime does the same.
void TParam::setAsDate(const QDate &v) {
    FDataType = TFieldType::ftDate;
    FValue = v;
    FNull = !v.isValid();
}
void TParam::setAsDateTime(const QDateTime &v) {
    FDataType = TFieldType::ftDateTime;
    FValue = v;
    FNull = !v.isValid();
}
void TParam::setAsBlob(const QByteArray &v) {
    FDataType = TFieldType::ftBlob;
    FValue = v;
    FNull = v.isNull();
}
void TParam::setAsBoolean(bool v) {
    FDataType = TFieldType::ftBoolean;
    FValue = v;
    FNull = false;
}
// Keeps the data type, so a cleared blob parameter is still declared as bytea and a statement
// already prepared with it stays usable.
void TParam::Clear() {
    FValue = QVariant();
    FNull = true;
}

// Picks the setter by the variant's own type, which decides how the value is later written for the
// server. Types without a case are sent as their string form; an invalid or null variant clears
// the parameter.
void TParam::setValue(const QVariant &v) {
    if (!v.isValid() || v.isNull()) {
        Clear();
        return;
    }
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        setAsFloat(v.toDouble());
        break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        setAsInteger(v.toLongLong());
        break;
    case QMetaType::Bool:
        setAsBoolean(v.toBool());
        break;
    case QMetaType::QDate:
        setAsDate(v.toDate());
        break;
    case QMetaType::QDateTime:
        setAsDateTime(v.toDateTime());
        break;
    case QMetaType::QByteArray:
        setAsBlob(v.toByteArray());
        break;
    default:
        setAsString(v.toString());
    }
}

// Gives the bytes sent to the server. NULL yields an empty array here, the same as an empty
// string, so callers must ask IsNull to tell them apart, as ValoresParametros does.
QByteArray TParam::textoServidor() const {
    if (FNull)
        return {};
    switch (FDataType) {
    case TFieldType::ftFloat:
        return numeroTexto(FValue.toDouble()).toLatin1();
    case TFieldType::ftInteger:
        return QByteArray::number(FValue.toLongLong());
    case TFieldType::ftBoolean:
        return FValue.toBool() ? "true" : "false";
    case TFieldType::ftDate:
        return FValue.toDate().toString(Qt::ISODate).toLatin1();
    case TFieldType::ftDateTime:
        return FValue.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toLatin1();
    case TFieldType::ftBlob:
        return FValue.toByteArray();
    default:
        return FValue.toString().toUtf8();
    }
}

// ---------------------------------------------------------------- TField

QVariant TField::Value() const {
    return FDono->valorCampo(FIndice);
}
QVariant TField::OldValue() const {
    return FDono->valorAntigoCampo(FIndice);
}
bool TField::IsNull() const {
    return Value().isNull();
}

// Gives the display text, with dates as day/month/year and the time left out at midnight. A
// numeric column arrives as text from TQuery and so keeps the server's digits, such as 10.50. NULL
// gives a null string.
QString TField::AsString() const {
    QVariant v = Value();
    if (v.isNull())
        return {};
    switch (v.typeId()) {
    case QMetaType::Double:
        return numeroTexto(v.toDouble());
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime: {
        QDateTime d = v.toDateTime();
        return d.time() == QTime(0, 0) ? d.toString(QStringLiteral("dd/MM/yyyy"))
                                       : d.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    case QMetaType::QByteArray:
        return QString::fromUtf8(v.toByteArray());
    default:
        return v.toString();
    }
}

// NULL reads as 0. Text is converted here, which is the usual path for numeric columns; a decimal
// comma is accepted, so "12,5" gives 12.5. With a thousands separator, "1.234,56" turns into
// "1.234.56" and raises Erro, as does empty text.
double TField::AsFloat() const {
    QVariant v = Value();
    if (v.isNull())
        return 0;
    if (v.typeId() == QMetaType::QString) {
        bool ok = false;
        double d = v.toString().trimmed().replace(',', '.').toDouble(&ok);
        if (!ok)
            throw Erro(QStringLiteral("'%1' não é um valor numérico válido").arg(v.toString()));
        return d;
    }
    return v.toDouble();
}

// Rounds to the nearest whole number, halves away from zero: 2.5 gives 3 and -2.5 gives -3.
qint64 TField::AsInteger() const {
    return qint64(std::llround(AsFloat()));
}

bool TField::AsBoolean() const {
    QVariant v = Value();
    if (v.isNull())
        return false;
    // Text flags count as true for this short list only, ignoring case and outer spaces; other
    // text is false and raises nothing.
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed().toUpper();
        return s == "T" || s == "TRUE" || s == "S" || s == "1" || s == "Y";
    }
    return v.toBool();
}

// A plain date becomes the start of that day, and text is read in the server's format. NULL gives
// an invalid value, and so AsDate gives an invalid date.
QDateTime TField::AsDateTime() const {
    QVariant v = Value();
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().startOfDay();
    if (v.typeId() == QMetaType::QString)
        return lerDataHora(v.toString().toLatin1().constData());
    return v.toDateTime();
}

QDate TField::AsDate() const {
    return AsDateTime().date();
}

QByteArray TField::AsBytes() const {
    QVariant v = Value();
    if (v.typeId() == QMetaType::QString)
        return v.toString().toUtf8();
    return v.toByteArray();
}

// Whether writing is allowed is up to the dataset: the base definirCampo refuses, and a dataset
// that can be edited has to override it.
void TField::setValue(const QVariant &v) {
    FDono->definirCampo(FIndice, v);
}

// ---------------------------------------------------------------- TDataSet

void TDataSet::First() {
    if (!IsEmpty())
        setRecNo(0);
    FBof = true;
    FEof = IsEmpty();
}

void TDataSet::Last() {
    if (!IsEmpty())
        setRecNo(RecordCount() - 1);
    FEof = true;
    FBof = IsEmpty();
}

// At the last row the cursor stays and only FEof is raised. With two rows, a loop until Eof reads
// record 0, moves to 1, reads it, and ends on the next call with RecNo still 1. Prior does the
// same towards the start.
void TDataSet::Next() {
    if (IsEmpty() || RecNo() >= RecordCount() - 1) {
        FEof = true;
        return;
    }
    setRecNo(RecNo() + 1);
    FBof = false;
    FEof = false;
}

void TDataSet::Prior() {
    if (IsEmpty() || RecNo() <= 0) {
        FBof = true;
        return;
    }
    setRecNo(RecNo() - 1);
    FEof = false;
    FBof = false;
}

// Ignores case and returns the first match when two columns share a name. The pointer belongs to
// FFields and dies when definirCampos replaces the list.
TField *TDataSet::FindField(const QString &nome) {
    for (auto &f : FFields)
        if (f->FieldName().compare(nome, Qt::CaseInsensitive) == 0)
            return f.get();
    return nullptr;
}

TField &TDataSet::FieldByName(const QString &nome) {
    if (TField *f = FindField(nome))
        return *f;
    throw Erro(QStringLiteral("Campo '%1' não encontrado").arg(nome));
}

void TDataSet::definirCampo(int, const QVariant &) {
    throw Erro(QStringLiteral("O registro não está em modo de edição ou inclusão"));
}

void TDataSet::definirCampos(std::vector<std::unique_ptr<TField>> campos) {
    FFields = std::move(campos);
}

// ---------------------------------------------------------------- TDatabase

void TDatabase::LiberaResultado::operator()(PGresult *r) const {
    PQclear(r);
}

TDatabase::TDatabase(QString nome) : FDatabaseName(std::move(nome)) {}

// Queries still registered are closed first, as their results must not outlive this object's work;
// the connection is finished only if it is owned.
TDatabase::~TDatabase() {
    for (TQuery *q : FQueries)
        q->Close();
    desanexar();
}

// Borrows an open connection: FProprio stays false, so the caller remains responsible for
// finishing it. Both checks come before desanexar, so a refused handle leaves the present
// connection in place.
void TDatabase::anexar(PGconn *handle) {
    if (!handle)
        throw Erro(
            QStringLiteral("Conexão de banco de dados inválida: nenhuma conexão foi recebida."));
    if (PQstatus(handle) != CONNECTION_OK)
        throw Erro(QStringLiteral("Conexão de banco de dados inválida: a conexão recebida não está "
                                  "aberta."));
    desanexar();
    FConn = handle;
    FProprio = false;
}

// Closes the datasets, then finishes the connection only if Conectar opened it. Calling it again
// does nothing more. Queries keep the names of their prepared statements, which liberarPreparado
// later recognises as gone.
void TDatabase::desanexar() {
    CloseDataSets();
    if (FConn && FProprio)
        PQfinish(FConn);
    FConn = nullptr;
    FProprio = false;
}

QString TDatabase::Param(const QString &nome) const {
    for (const QString &linha : FParams) {
        int igual = linha.indexOf('=');
        if (igual < 0)
            continue;
        // Splits at the first '=' only, because the value may contain more: "CONNINFO=host=db
        // dbname=x" gives "host=db dbname=x". Name matching ignores case, and the first matching
        // line wins.
        if (linha.left(igual).trimmed().compare(nome, Qt::CaseInsensitive) == 0)
            return linha.mid(igual + 1);
    }
    return {};
}

// Opens a connection of its own from the CONNINFO parameter or, failing that, REINF_DB. The new
// connection is made before the old one is dropped, so a failed attempt leaves the old one
// attached.
void TDatabase::Conectar() {
    QString conninfo = Param(QStringLiteral("CONNINFO"));
    if (conninfo.isEmpty())
        conninfo = QProcessEnvironment::systemEnvironment().value(QStringLiteral("REINF_DB"));
    if (conninfo.isEmpty())
        throw Erro(QStringLiteral("Parâmetros de conexão ao banco de dados não informados."));
    // The role password is a setting of the installation, never part of the
    // program: REINF_ROLE_SENHA, or the key banco/senha_papel of the file named
    // by REINF_CONFIG.
    const auto amb = QProcessEnvironment::systemEnvironment();
    QString senha = amb.value(QStringLiteral("REINF_ROLE_SENHA"));
    if (senha.isEmpty() && amb.contains(QStringLiteral("REINF_CONFIG"))) {
        QSettings cfg(amb.value(QStringLiteral("REINF_CONFIG")), QSettings::IniFormat);
        senha = cfg.value(QStringLiteral("banco/senha_papel")).toString();
    }
    const QByteArray ci = conninfo.toUtf8(), pw = senha.toUtf8();
    // A null key ends the list, so without a password only dbname is sent. With one, it comes
    // after dbname and overrides a password inside the connection string.
    const char *chaves[] = {"dbname", senha.isEmpty() ? nullptr : "password", nullptr};
    const char *valores[] = {ci.constData(), pw.constData(), nullptr};
    // The last argument, 1, makes libpq expand dbname as a whole connection string or URI instead
    // of taking it as a plain database name.
    PGconn *c = PQconnectdbParams(chaves, valores, 1);
    if (PQstatus(c) != CONNECTION_OK) {
        // libpq's text names the server and the user, never the password.
        QString m = textoErroConexao(c);
        PQfinish(c);
        throw ErroBanco(QStringLiteral("Não foi possível conectar ao banco de dados: %1").arg(m),
                        QString());
    }
    desanexar();
    FConn = c;
    FProprio = true;
    if (AfterConnect) {
        try {
            AfterConnect(*this);
        } catch (...) {
            // A connection whose setup failed is not kept, so later calls cannot run on a
            // half-prepared session.
            desanexar();
            throw;
        }
    }
}

PGconn *TDatabase::conexao() const {
    if (!FConn)
        throw Erro(
            QStringLiteral("O banco de dados \"%1\" não está conectado.").arg(FDatabaseName));
    return FConn;
}

// A failed transaction still counts as open, since the server expects a ROLLBACK before it accepts
// other work.
bool TDatabase::InTransaction() const {
    if (!FConn)
        return false;
    auto st = PQtransactionStatus(FConn);
    return st == PQTRANS_INTRANS || st == PQTRANS_INERROR;
}

void TDatabase::StartTransaction() {
    if (InTransaction())
        throw Erro(QStringLiteral("Já existe uma transação ativa."));
    executar("BEGIN", {});
}

void TDatabase::Commit() {
    // COMMIT of a failed transaction rolls back without an error: say so.
    if (FConn && PQtransactionStatus(FConn) == PQTRANS_INERROR) {
        // The rollback comes before the exception, so the session is usable again when the caller
        // receives it.
        executar("ROLLBACK", {});
        throw Erro(QStringLiteral("A transação foi desfeita por causa de um erro anterior."));
    }
    executar("COMMIT", {});
}
// Does nothing without an open transaction, so it can be called after a failure that already ended
// it.
void TDatabase::Rollback() {
    if (InTransaction())
        executar("ROLLBACK", {});
}

void TDatabase::CloseDataSets() {
    for (TQuery *q : FQueries)
        q->Close();
}

// Queries add themselves on construction and remove themselves on destruction; the list holds
// plain pointers and owns nothing.
void TDatabase::registrar(TQuery *q) {
    FQueries.push_back(q);
}
void TDatabase::desregistrar(TQuery *q) {
    std::erase(FQueries, q);
}

namespace {

// The parameters' values as libpq takes them (blobs binary, as bytea).
struct ValoresParametros {
    // Owns the bytes that valores points into, so the object must live until the libpq call
    // returns.
    std::vector<QByteArray> textos;
    std::vector<const char *> valores;
    std::vector<int> tamanhos, formatos;
    std::vector<unsigned> tipos;

    explicit ValoresParametros(const std::vector<const TParam *> &params) {
        textos.reserve(params.size());
        for (const TParam *p : params) {
            textos.push_back(p->textoServidor());
            const bool blob = p->DataType() == TFieldType::ftBlob;
            // A null pointer is how libpq takes NULL; an empty string has a valid pointer and
            // length 0.
            valores.push_back(p->IsNull() ? nullptr : textos.back().constData());
            tamanhos.push_back(int(textos.back().size()));
            formatos.push_back(blob ? 1 : 0);
            // Type 0 lets the server infer the type from the statement, so a number sent as text
            // still fits an integer or numeric column. Blobs are declared because they travel as
            // raw bytes.
            tipos.push_back(blob ? OID_BYTEA : 0);
        }
    }
    int n() const { return int(valores.size()); }
    template <typename T> static const T *ou(const std::vector<T> &v) {
        return v.empty() ? nullptr : v.data();
    }
};

// Raises ErroBanco unless the statement succeeded.
void verificarResultado(PGconn *c, PGresult *r) {
    // libpq returns no result at all when it could not send the command or ran out of memory; that
    // counts as a failure, with the text taken from the connection.
    const auto st = r ? PQresultStatus(r) : PGRES_FATAL_ERROR;
    if (st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK)
        return;
    QString msg;
    QString estado;
    if (r) {
        msg = QString::fromUtf8(PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY));
        // The SQLSTATE travels with the exception so that callers can tell failures apart without
        // reading the message, as executarPreparada does.
        estado = QString::fromLatin1(PQresultErrorField(r, PG_DIAG_SQLSTATE));
    }
    if (msg.isEmpty())
        msg = textoErroConexao(c);
    if (PQstatus(c) != CONNECTION_OK)
        msg = QStringLiteral("Conexão com o banco de dados perdida: %1").arg(msg);
    throw ErroBanco(msg, estado);
}

} // namespace

// Runs one statement in a single round. The final 0 asks for text results, the form valorCampo
// parses. The result is owned before it is checked, so it is freed when the check throws.
TDatabase::Resultado TDatabase::executar(const QByteArray &sql,
                                         const std::vector<const TParam *> &params) {
    PGconn *c = conexao();
    const ValoresParametros v(params);
    Resultado r(PQexecParams(c, sql.constData(), v.n(), v.ou(v.tipos), v.ou(v.valores),
                             v.ou(v.tamanhos), v.ou(v.formatos), 0));
    verificarResultado(c, r.get());
    return r;
}

// Creates a named statement on the server and returns its name. The parameter types are fixed
// here, so executing it later with a blob where text was declared needs a new one.
QByteArray TDatabase::preparar(const QByteArray &sql, const std::vector<const TParam *> &params) {
    PGconn *c = conexao();
    // What could not be freed inside a failed transaction goes first.
    if (!FALiberar.empty() && PQtransactionStatus(c) != PQTRANS_INERROR) {
        // The list is emptied before the loop because liberarPreparado may add to the same list.
        const auto pendentes = std::exchange(FALiberar, {});
        for (const TPreparadoALiberar &p : pendentes)
            liberarPreparado(p.nome, p.conexao, p.backend);
    }
    // One counter serves all databases of the process, so names do not repeat: reinf_p1, reinf_p2
    // and so on.
    static quint64 sequencia = 0;
    const QByteArray nome = "reinf_p" + QByteArray::number(++sequencia);
    const ValoresParametros v(params);
    Resultado r(PQprepare(c, nome.constData(), sql.constData(), v.n(), v.ou(v.tipos)));
    verificarResultado(c, r.get());
    return nome;
}

TDatabase::Resultado TDatabase::executarPreparado(const QByteArray &nome,
                                                  const std::vector<const TParam *> &params) {
    PGconn *c = conexao();
    const ValoresParametros v(params);
    Resultado r(PQexecPrepared(c, nome.constData(), v.n(), v.ou(v.valores), v.ou(v.tamanhos),
                               v.ou(v.formatos), 0));
    verificarResultado(c, r.get());
    return r;
}

// Frees a statement only in the session that created it. The backend's process number is compared
// as well as the pointer, since a new connection may be allocated at the old address. It is called
// from destructors and so must not throw.
void TDatabase::liberarPreparado(const QByteArray &nome, PGconn *conexao, int backend) noexcept {
    // Prepared on a connection that is gone or was replaced: it went with its session.
    if (!FConn || FConn != conexao || PQstatus(FConn) != CONNECTION_OK ||
        PQbackendPID(FConn) != backend)
        return;
    // The server refuses DEALLOCATE in a failed transaction; the name waits in FALiberar until a
    // later preparar.
    if (PQtransactionStatus(FConn) == PQTRANS_INERROR) {
        FALiberar.push_back({nome, conexao, backend});
        return;
    }
    // The name is the program's own ("reinf_p<n>").
    PQclear(PQexec(FConn, ("DEALLOCATE " + nome).constData()));
}

// ---------------------------------------------------------------- SQL text

SqlPreparado prepararSql(const QString &texto) {
    const QByteArray s = texto.toUtf8();
    SqlPreparado out;
    out.sql.reserve(s.size() + 16);
    const int n = int(s.size());
    auto ehInicioNome = [](char ch) {
        return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || ch == '_' ||
               (ch >= '0' && ch <= '9') || (unsigned char)ch >= 0x80;
    };
    auto ehNome = [&](char ch) { return ehInicioNome(ch) || ch == '$'; };
    int i = 0;
    while (i < n) {
        const char ch = s[i];
        if (ch == '\'' || ch == '"') {
            // literal or quoted identifier; a doubled quote stays inside
            int j = i + 1;
            while (j < n) {
                if (s[j] == ch) {
                    // In 'it''s :x' the doubled quote is stepped over, so the literal ends at the
                    // last quote and :x stays text.
                    if (j + 1 < n && s[j + 1] == ch) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            // For a literal without its closing quote j is n; the min keeps the copy within the
            // text, and i = n + 1 ends the loop.
            out.sql.append(s.mid(i, std::min(j + 1, n) - i));
            i = j + 1;
        } else if (ch == '-' && i + 1 < n && s[i + 1] == '-') {
            int j = s.indexOf('\n', i);
            if (j < 0)
                j = n;
            out.sql.append(s.mid(i, j - i));
            i = j;
        } else if (ch == '/' && i + 1 < n && s[i + 1] == '*') {
            int j = s.indexOf("*/", i + 2);
            j = j < 0 ? n : j + 2;
            out.sql.append(s.mid(i, j - i));
            i = j;
        } else if (ch == '$' && (i == 0 || !ehNome(s[i - 1]))) {
            // $tag$ … $tag$ (a bare $1 is not a tag)
            int j = i + 1;
            while (j < n && ehNome(s[j]) && s[j] != '$')
                ++j;
            // $$ and $corpo$ open a quoted body, while a tag beginning with a digit does not. A
            // body never closed runs to the end of the text.
            const bool tagValida =
                j < n && s[j] == '$' && (j == i + 1 || !(s[i + 1] >= '0' && s[i + 1] <= '9'));
            if (tagValida) {
                const QByteArray tag = s.mid(i, j - i + 1);
                int fim = s.indexOf(tag, j + 1);
                fim = fim < 0 ? n : fim + int(tag.size());
                out.sql.append(s.mid(i, fim - i));
                i = fim;
            } else {
                out.sql.append(ch);
                ++i;
            }
        } else if (ch == ':' && i + 1 < n && s[i + 1] == ':') {
            out.sql.append("::");
            i += 2;
        } else if (ch == ':' && i + 1 < n && s[i + 1] == '=') {
            out.sql.append(":=");
            i += 2;
        } else if (ch == ':' && i + 1 < n && ehInicioNome(s[i + 1])) {
            int j = i + 1;
            while (j < n && ehNome(s[j]))
                ++j;
            const QString nome = QString::fromUtf8(s.mid(i + 1, j - i - 1)).toUpper();
            // A repeated name reuses its number, whatever its case: "a = :id or b = :x or c = :ID"
            // becomes $1, $2, $1 with the names ID and X.
            int pos = int(out.nomes.indexOf(nome));
            if (pos < 0) {
                out.nomes.append(nome);
                pos = int(out.nomes.size()) - 1;
            }
            out.sql.append('$').append(QByteArray::number(pos + 1));
            i = j;
        } else {
            out.sql.append(ch);
            ++i;
        }
    }
    return out;
}

// ---------------------------------------------------------------- TQuery

TQuery::TQuery(TDatabase *db) : FDb(db ? db : &bancoPadrao()) {
    FDb->registrar(this);
}

// The server's statement is freed while the database can still be reached, and the query leaves
// the list last.
TQuery::~TQuery() {
    Close();
    liberarNoServidor();
    FDb->desregistrar(this);
}

// The statement prepared on the server belongs to the old text, so it is freed, and FPreparar is
// turned off: preparation has to be asked for again after the text changes.
void TQuery::setSQL(const QString &sql) {
    Close();
    UnPrepare();
    FSql = sql;
    FPreparado = prepararSql(sql);
    std::vector<TParam> novos;
    for (const QString &nome : FPreparado.nomes) {
        // keep values already bound under the same name
        TParam p(nome);
        for (const TParam &velho : FParams)
            if (velho.Name() == nome)
                p = velho;
        novos.push_back(std::move(p));
    }
    FParams = std::move(novos);
}

TParam *TQuery::FindParam(const QString &nome) {
    // Names are stored in upper case by prepararSql, so the search is converted too; a leading
    // colon is accepted.
    const QString n = nome.startsWith(':') ? nome.mid(1).toUpper() : nome.toUpper();
    for (TParam &p : FParams)
        if (p.Name() == n)
            return &p;
    return nullptr;
}

TParam &TQuery::ParamByName(const QString &nome) {
    if (TParam *p = FindParam(nome))
        return *p;
    throw Erro(QStringLiteral("Parâmetro '%1' não encontrado").arg(nome));
}

// Shared by Open and ExecSQL. The previous result is closed first, so a failed command leaves the
// query closed and not showing old rows.
void TQuery::executarComando(bool esperaLinhas) {
    Close();
    if (FSql.trimmed().isEmpty())
        throw Erro(QStringLiteral("Nenhum comando SQL informado"));
    std::vector<const TParam *> ps;
    for (const TParam &p : FParams)
        ps.push_back(&p);
    auto r = FPreparar ? executarPreparada(ps) : FDb->executar(FPreparado.sql, ps);
    const char *afetadas = PQcmdTuples(r.get());
    // The count is empty text for commands that have none, such as CREATE TABLE, and is then 0. It
    // is read before the result moves to FRes.
    FRowsAffected = afetadas && *afetadas ? atoi(afetadas) : 0;
    if (!esperaLinhas)
        return;
    // By now the server has already run the command; this only reports that there are no rows to
    // open.
    if (PQresultStatus(r.get()) != PGRES_TUPLES_OK)
        throw Erro(QStringLiteral("O comando não retornou registros"));
    FRes = std::move(r);
    std::vector<std::unique_ptr<TField>> campos;
    const int nc = PQnfields(FRes.get());
    for (int i = 0; i < nc; ++i)
        campos.push_back(std::make_unique<TField>(
            this, i, QString::fromUtf8(PQfname(FRes.get(), i)), tipoDoOid(PQftype(FRes.get(), i))));
    definirCampos(std::move(campos));
    // An empty result is open but has no current record: FRecNo is -1 and both FBof and FEof are
    // true.
    FRecNo = PQntuples(FRes.get()) > 0 ? 0 : -1;
    FBof = true;
    FEof = FRecNo < 0;
}

void TQuery::UnPrepare() {
    liberarNoServidor();
    FPreparar = false;
}

void TQuery::liberarNoServidor() noexcept {
    if (FNomeServidor.isEmpty())
        return;
    FDb->liberarPreparado(FNomeServidor, FConexaoPreparo, FBackendPreparo);
    FNomeServidor.clear();
    FConexaoPreparo = nullptr;
}

// Runs through a statement kept on the server, preparing it when needed. The name is remembered
// together with the connection, the backend and which parameters are blobs; a change in any of
// them prepares it anew.
TDatabase::Resultado TQuery::executarPreparada(const std::vector<const TParam *> &ps) {
    std::vector<bool> blobs;
    for (const TParam *p : ps)
        blobs.push_back(p->DataType() == TFieldType::ftBlob);
    PGconn *c = FDb->Handle();
    auto preparar = [&] {
        // Clears the old name first, so if preparing fails the query is left with none and the
        // next run tries again.
        liberarNoServidor();
        FNomeServidor = FDb->preparar(FPreparado.sql, ps);
        FConexaoPreparo = c;
        FBackendPreparo = PQbackendPID(c);
        FBlobsPreparo = blobs;
    };
    // Not yet, on another connection or session, or with other kinds of parameters.
    if (FNomeServidor.isEmpty() || !c || FConexaoPreparo != c ||
        FBackendPreparo != PQbackendPID(c) || FBlobsPreparo != blobs)
        preparar();
    try {
        return FDb->executarPreparado(FNomeServidor, ps);
    } catch (const ErroBanco &e) {
        // Freed behind our back (DEALLOCATE ALL, DISCARD ALL): prepared once more where
        // no transaction was spoilt by the failure.
        if (e.sqlState() != u"26000" || FDb->InTransaction())
            throw;
        // Forgets the name without a DEALLOCATE, which would fail for a statement the server no
        // longer has. The retry happens once; a second failure goes to the caller.
        FNomeServidor.clear();
        preparar();
        return FDb->executarPreparado(FNomeServidor, ps);
    }
}

void TQuery::Open() {
    executarComando(true);
}
void TQuery::ExecSQL() {
    executarComando(false);
}

// Drops the rows and fields but keeps the SQL text, the parameters and any statement prepared on
// the server, so the query can be opened again.
void TQuery::Close() {
    FRes.reset();
    limparCampos();
    FRecNo = -1;
    FBof = FEof = true;
}

TDataSetState TQuery::State() const {
    return FRes ? TDataSetState::dsBrowse : TDataSetState::dsInactive;
}

int TQuery::RecordCount() const {
    return FRes ? PQntuples(FRes.get()) : 0;
}

// Records count from 0, while the message shows the number from 1. FBof and FEof are left to the
// navigation methods that call this.
void TQuery::setRecNo(int r) {
    if (!FRes || r < 0 || r >= RecordCount())
        throw Erro(QStringLiteral("Registro %1 fora dos limites").arg(r + 1));
    FRecNo = r;
}

// Converts the current row's text on each read; nothing is cached. NULL and the lack of a current
// record both give an invalid QVariant, which TField reports as null.
QVariant TQuery::valorCampo(int indice) const {
    if (!FRes || FRecNo < 0)
        return {};
    PGresult *r = FRes.get();
    if (PQgetisnull(r, FRecNo, indice))
        return {};
    const char *v = PQgetvalue(r, FRecNo, indice);
    switch (tipoDoOid(PQftype(r, indice))) {
    case TFieldType::ftInteger:
        return QVariant(qlonglong(std::strtoll(v, nullptr, 10)));
    case TFieldType::ftFloat: {
        if (PQftype(r, indice) == 1700) // numeric: keep the exact text, numbers on demand
            return QVariant(QString::fromLatin1(v));
        return QVariant(std::strtod(v, nullptr));
    }
    case TFieldType::ftBoolean:
        return QVariant(v[0] == 't');
    case TFieldType::ftDate:
        return QVariant(QDate::fromString(QString::fromLatin1(v), Qt::ISODate));
    case TFieldType::ftDateTime:
        return QVariant(lerDataHora(v));
    case TFieldType::ftBlob: {
        size_t tam = 0;
        // bytea arrives escaped in a text result. libpq allocates the decoded bytes, so they are
        // copied into the QByteArray before PQfreemem releases them.
        unsigned char *b = PQunescapeBytea(reinterpret_cast<const unsigned char *>(v), &tam);
        QByteArray bytes(reinterpret_cast<const char *>(b), qsizetype(tam));
        PQfreemem(b);
        return QVariant(bytes);
    }
    default:
        return QVariant(QString::fromUtf8(v));
    }
}

// ---------------------------------------------------------------- TStoredProc

TStoredProc::TStoredProc(TDatabase *db) : FDb(db ? db : &bancoPadrao()) {}

// Creates the parameter on first use, as there is no SQL text to take names from. A misspelt name
// therefore raises nothing here; it becomes one more argument of the call.
TParam &TStoredProc::ParamByName(const QString &nome) {
    for (TParam &p : FParams)
        if (p.Name().compare(nome, Qt::CaseInsensitive) == 0)
            return p;
    FParams.emplace_back(nome.toLower());
    return FParams.back();
}

// Accepts up to partes names joined by dots: "fis.fechar" passes with 2 and fails with 1. An empty
// part, as in "fis..fechar", is refused.
bool identificadorSqlValido(const QString &nome, int partes) {
    static const QRegularExpression parte(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]*$"));
    const QStringList ps = nome.split(QLatin1Char('.'));
    if (ps.size() > partes)
        return false;
    for (const QString &p : ps)
        if (!parte.match(p).hasMatch())
            return false;
    return true;
}

// Drops the first of three or more parts, so "Base.Fis.Fechar" becomes "fis.fechar". Four parts
// leave three, which ExecProc then refuses.
QString TStoredProc::nomeServidor(const QString &nome) {
    QStringList partes = nome.trimmed().toLower().split('.');
    if (partes.size() >= 3)
        partes.removeFirst();
    return partes.join('.');
}

// Builds a call by parameter name, such as CALL fis.fechar(p_id => $1, p_mes => $2), so the order
// in which parameters were set does not matter. Names are checked because they go into the text
// itself, where $n cannot stand for them; values are bound. The result is discarded.
void TStoredProc::ExecProc() {
    const QString nome = nomeServidor(FNome);
    if (!identificadorSqlValido(nome, 2))
        throw Erro(QStringLiteral("Nome de procedimento inválido: %1").arg(FNome));
    QByteArray sql = "CALL " + nome.toUtf8() + "(";
    std::vector<const TParam *> ps;
    for (size_t i = 0; i < FParams.size(); ++i) {
        const QString &pn = FParams[i].Name();
        if (!identificadorSqlValido(pn, 1))
            throw Erro(QStringLiteral("Nome de parâmetro inválido: %1").arg(pn));
        if (i)
            sql += ", ";
        sql += pn.toUtf8() + " => $" + QByteArray::number(qsizetype(i + 1));
        ps.push_back(&FParams[i]);
    }
    sql += ")";
    FDb->executar(sql, ps);
}

// ---------------------------------------------------------------- TTransacao

TTransacao::TTransacao(TDatabase &db) : FDb(db) {
    if (!FDb.InTransaction()) {
        FDb.StartTransaction();
        FIniciou = true;
    }
}

// Leaving the scope without Commit, for example through an exception, undoes the work. Errors are
// swallowed because a destructor must not throw.
TTransacao::~TTransacao() {
    if (FIniciou && !FFinalizada) {
        try {
            FDb.Rollback();
        } catch (...) {
            // the connection is gone: nothing was committed
        }
    }
}

void TTransacao::Commit() {
    if (FIniciou && !FFinalizada) {
        FDb.Commit();
        // Set only after the commit succeeded; if it throws, the destructor still attempts the
        // rollback.
        FFinalizada = true;
    }
}

} // namespace reinf
