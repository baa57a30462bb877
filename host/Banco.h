#pragma once
// Data access over libpq: the database component the whole library runs on, its
// queries with named parameters, stored-procedure calls and transactions.
//
// Parameters are written ":name" in the statement text (a name used twice binds
// once; ":1" style numeric names are names too). They are sent apart from the
// statement, never spliced into it. Numbers, dates and texts travel as untyped
// literals so that the server takes the type of the column they meet: a key bound
// as a number is compared as bigint and the column's index is used.

#include "host/Erro.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

struct pg_conn;
typedef struct pg_conn PGconn;
struct pg_result;
typedef struct pg_result PGresult;

namespace reinf {

enum class TFieldType {
    ftUnknown,
    ftString,
    ftInteger,
    ftFloat,
    ftBoolean,
    ftDate,
    ftDateTime,
    ftMemo,
    ftBlob
};

enum class TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert };

// One bound value of a statement.
class TParam {
public:
    explicit TParam(QString nome = {}) : FName(std::move(nome)) {}

    const QString &Name() const { return FName; }
    TFieldType DataType() const { return FDataType; }
    bool IsNull() const { return FNull; }
    const QVariant &Value() const { return FValue; }

    void setAsFloat(double v);
    void setAsInteger(qint64 v);
    void setAsString(const QString &v);
    void setAsMemo(const QString &v);
    void setAsDate(const QDate &v);
    void setAsDateTime(const QDateTime &v);
    void setAsBlob(const QByteArray &v);
    void setAsBoolean(bool v);
    // Takes the kind from the variant: null → null, double → float, QDate →
    // date, QDateTime → date-time, QByteArray → blob, anything else → text.
    void setValue(const QVariant &v);
    void Clear();

    // The text sent to the server (empty for null).
    QByteArray textoServidor() const;

private:
    QString FName;
    TFieldType FDataType = TFieldType::ftUnknown;
    QVariant FValue;
    bool FNull = true;
};

class TDataSet;

// A column of a dataset's current record.
class TField {
public:
    TField(TDataSet *dono, int indice, QString nome, TFieldType tipo)
        : FDono(dono), FIndice(indice), FFieldName(std::move(nome)), FDataType(tipo) {}

    const QString &FieldName() const { return FFieldName; }
    TFieldType DataType() const { return FDataType; }
    int Index() const { return FIndice; }
    TDataSet *DataSet() const { return FDono; }
    bool IsBlob() const {
        return FDataType == TFieldType::ftBlob || FDataType == TFieldType::ftMemo;
    }

    QVariant Value() const;
    QVariant OldValue() const;
    bool IsNull() const;
    // Null gives "" / 0 / an invalid date, as the callers expect.
    QString AsString() const;
    double AsFloat() const;
    qint64 AsInteger() const;
    bool AsBoolean() const;
    QDateTime AsDateTime() const;
    QDate AsDate() const;
    QByteArray AsBytes() const;

    // Only in edit or insert state of a dataset that can be edited.
    void setValue(const QVariant &v);
    void setAsString(const QString &v) { setValue(v); }
    void setAsFloat(double v) { setValue(v); }
    void Clear() { setValue(QVariant()); }

private:
    TDataSet *FDono;
    int FIndice;
    QString FFieldName;
    TFieldType FDataType;
};

// What every dataset of the library offers: fields found by name without regard
// to case, navigation, and a state. Queries are read-only; the editable datasets
// of the forms build on this.
class TDataSet {
public:
    virtual ~TDataSet() = default;

    virtual TDataSetState State() const = 0;
    bool Active() const { return State() != TDataSetState::dsInactive; }
    virtual int RecordCount() const = 0;
    bool IsEmpty() const { return RecordCount() == 0; }
    virtual int RecNo() const = 0; // 0-based current record, -1 when empty
    virtual void setRecNo(int r) = 0;
    bool Eof() const { return FEof; }
    bool Bof() const { return FBof; }
    void First();
    void Last();
    void Next();
    void Prior();

    int FieldCount() const { return int(FFields.size()); }
    TField &Fields(int i) { return *FFields.at(size_t(i)); }
    const TField &Fields(int i) const { return *FFields.at(size_t(i)); }
    TField *FindField(const QString &nome);
    // Raises "Campo 'X' não encontrado" when missing.
    TField &FieldByName(const QString &nome);

    // The values behind TField, for the current record.
    virtual QVariant valorCampo(int indice) const = 0;
    virtual QVariant valorAntigoCampo(int indice) const { return valorCampo(indice); }
    virtual void definirCampo(int indice, const QVariant &valor);
    // A blob or memo whose content was changed in the current edit.
    virtual bool blobModificado(int /*indice*/) const { return false; }

protected:
    void definirCampos(std::vector<std::unique_ptr<TField>> campos);
    void limparCampos() { FFields.clear(); }
    bool FEof = true;
    bool FBof = true;

private:
    std::vector<std::unique_ptr<TField>> FFields;
};

class TQuery;

// The library's database component. It works on a connection it was handed
// (attached) or on one it opened itself from its parameters.
class TDatabase {
public:
    explicit TDatabase(QString nome = QStringLiteral("Data_Base"));
    ~TDatabase();
    TDatabase(const TDatabase &) = delete;
    TDatabase &operator=(const TDatabase &) = delete;

    const QString &DatabaseName() const { return FDatabaseName; }

    // Attaches to a connection that someone else opened and keeps owning.
    // Raises when the handle is null or not an open connection.
    void anexar(PGconn *handle);
    // Forgets the attached connection (it stays open) or closes the own one.
    void desanexar();
    // Opens a connection of its own from the parameter "CONNINFO" (or the
    // environment's REINF_DB), with the role password of the installation, and
    // runs AfterConnect on it.
    void Conectar();
    bool Connected() const { return FConn != nullptr; }
    bool Anexado() const { return FConn != nullptr && !FProprio; }
    PGconn *Handle() const { return FConn; }

    // Parameter list ("name=value" lines), replaced as a whole by the host's.
    QStringList &Params() { return FParams; }
    const QStringList &Params() const { return FParams; }
    // Value of a parameter, "" when absent (names compared without case).
    QString Param(const QString &nome) const;

    std::function<void(TDatabase &)> AfterConnect;

    // Transactions on the connection.
    bool InTransaction() const;
    void StartTransaction();
    void Commit();
    void Rollback();

    // Closes every open query of this database.
    void CloseDataSets();

    // Runs one statement ($1.. placeholders) and returns its result; raises
    // ErroBanco on failure. The result belongs to the caller.
    struct LiberaResultado {
        void operator()(PGresult *r) const;
    };
    using Resultado = std::unique_ptr<PGresult, LiberaResultado>;
    Resultado executar(const QByteArray &sql, const std::vector<const TParam *> &params);

    // Named prepared statements of the connection (TQuery::Prepare). `preparar`
    // prepares `sql` under a new name and returns the name; `executarPreparado` runs
    // one with the parameters' values; `liberarPreparado` frees one prepared on
    // `conexao` by the backend `backend` (nothing when that is no longer the
    // connection; inside a failed transaction it is freed before the next prepare).
    QByteArray preparar(const QByteArray &sql, const std::vector<const TParam *> &params);
    Resultado executarPreparado(const QByteArray &nome, const std::vector<const TParam *> &params);
    void liberarPreparado(const QByteArray &nome, PGconn *conexao, int backend) noexcept;

    // Queries register themselves so that CloseDataSets reaches them.
    void registrar(TQuery *q);
    void desregistrar(TQuery *q);

private:
    PGconn *conexao() const;
    QString FDatabaseName;
    PGconn *FConn = nullptr;
    bool FProprio = false;
    QStringList FParams;
    std::vector<TQuery *> FQueries;
    struct TPreparadoALiberar {
        QByteArray nome;
        PGconn *conexao;
        int backend;
    };
    std::vector<TPreparadoALiberar> FALiberar;
};

// The statement text with ":name" parameters turned into "$n", and the names in
// order of first appearance (upper case). Literals, quoted identifiers, comments,
// dollar-quoted bodies and "::" casts are left alone.
struct SqlPreparado {
    QByteArray sql;
    QStringList nomes;
};
SqlPreparado prepararSql(const QString &sql);

// The data module's Database1; raises when the library has no data module.
TDatabase &bancoPadrao();

// A statement on the database (by default the data module's Database1).
class TQuery : public TDataSet {
public:
    explicit TQuery(TDatabase *db = nullptr);
    ~TQuery() override;
    TQuery(const TQuery &) = delete;
    TQuery &operator=(const TQuery &) = delete;

    TDatabase &Database() const { return *FDb; }
    void setSQL(const QString &sql);
    const QString &SQL() const { return FSql; }

    int ParamCount() const { return int(FParams.size()); }
    TParam &Params(int i) { return FParams.at(size_t(i)); }
    TParam *FindParam(const QString &nome);
    // Raises "Parâmetro 'X' não encontrado" when the statement has no such name.
    TParam &ParamByName(const QString &nome);

    void Open();
    void ExecSQL();
    void Close();
    int RowsAffected() const { return FRowsAffected; }

    // Prepared: the statement is prepared on the server at the next Open or ExecSQL
    // and every later one runs it with the parameters' current values, without the
    // text being parsed and planned again. A connection attached since (or reset) gets
    // it prepared again on first use. setSQL, UnPrepare and the destructor free it.
    void Prepare() { FPreparar = true; }
    void UnPrepare();
    bool Prepared() const { return FPreparar; }

    TDataSetState State() const override;
    int RecordCount() const override;
    int RecNo() const override { return FRecNo; }
    void setRecNo(int r) override;
    QVariant valorCampo(int indice) const override;

private:
    void executarComando(bool esperaLinhas);
    TDatabase::Resultado executarPreparada(const std::vector<const TParam *> &ps);
    void liberarNoServidor() noexcept;
    TDatabase *FDb;
    bool FPreparar = false;
    QByteArray FNomeServidor; // the server's statement, empty while not prepared
    PGconn *FConexaoPreparo = nullptr;
    int FBackendPreparo = 0;
    std::vector<bool> FBlobsPreparo; // which parameters went as bytea
    QString FSql;
    SqlPreparado FPreparado;
    std::vector<TParam> FParams;
    TDatabase::Resultado FRes;
    int FRecNo = -1;
    int FRowsAffected = 0;
};

// A stored procedure called with CALL. The name is the system's
// "OWNER.PACKAGE.ROUTINE" (the package is a schema: the owner is dropped) or
// "OWNER.ROUTINE"; parameters are passed by name.
class TStoredProc {
public:
    explicit TStoredProc(TDatabase *db = nullptr);

    void setStoredProcName(const QString &nome) { FNome = nome; }
    const QString &StoredProcName() const { return FNome; }
    // Adds (or finds) an input parameter.
    TParam &ParamByName(const QString &nome);
    void ExecProc();

    // "DRAVO_FIS.PKG_X.ROTINA" → "pkg_x.rotina"; "DRAVO.ROTINA" → "dravo.rotina".
    static QString nomeServidor(const QString &nome);

private:
    TDatabase *FDb;
    QString FNome;
    std::vector<TParam> FParams;
};

// Starts a transaction only if none is active; rolls back on destruction unless
// committed. Commit and rollback act only when this object started it.
class TTransacao {
public:
    explicit TTransacao(TDatabase &db);
    ~TTransacao();
    TTransacao(const TTransacao &) = delete;
    TTransacao &operator=(const TTransacao &) = delete;
    void Commit();
    bool Iniciou() const { return FIniciou; }

private:
    TDatabase &FDb;
    bool FIniciou = false;
    bool FFinalizada = false;
};

// Whether `nome` is an SQL identifier of at most `partes` dot-separated parts
// ("tabela", "esquema.tabela", "dono.pacote.rotina"): letters, digits, "_" and
// "$", not starting with a digit. Every name joined into a statement is checked
// with it.
bool identificadorSqlValido(const QString &nome, int partes = 3);

} // namespace reinf
