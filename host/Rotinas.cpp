/*
 * Runs short queries on the database session and adds small helpers for record changes, folders
 * and dates. Each query is a local object that is given its SQL, bound, opened and read before the
 * function returns. Database errors reach the caller as exceptions, except that the sequence
 * routine rewords them and the logo routine turns them into null. Nothing is cached here: the
 * current company lives in the session, where EmpresaAtual and LogotipoEmpresa ask for it.
 */
#include "host/Rotinas.h"

#include "host/DataModule.h"

#include <QDir>
#include <QRegularExpression>

namespace reinf {

// The rows are copied into the list before the delete, in n_value order. A row "*BDE*USER" with
// value "ana" becomes "USER=ana". If the delete fails, its exception leaves and no list is
// returned.
QStringList LerParametrosConexao(TDatabase &db) {
    QStringList linhas;
    TQuery q(&db);
    q.setSQL(QStringLiteral("select name, c_value from dravo.dravo_session "
                            "where name like '*BDE*%' order by n_value"));
    q.Open();
    for (q.First(); !q.Eof(); q.Next())
        linhas << q.FieldByName("name").AsString().replace(QStringLiteral("*BDE*"), QString()) +
                      "=" + q.FieldByName("c_value").AsString();
    q.Close();
    TQuery d(&db);
    d.setSQL(QStringLiteral("delete from dravo.dravo_session where name like '*BDE*%'"));
    d.ExecSQL();
    return linhas;
}

// An invalid name is raised inside the try on purpose: it ends in the same message as a missing
// sequence. Exceptions that are not an Erro pass through unchanged.
double ProximoValorSequencia(const QString &nomeSequencia) {
    const QString nome = nomeSequencia.trimmed();
    try {
        if (!identificadorSqlValido(nome))
            throw Erro(QStringLiteral("nome inválido"));
        TQuery q;
        q.setSQL(QStringLiteral("SELECT nextval(:nome) AS SEQUENCIAL"));
        q.ParamByName("nome").setAsString(nome);
        q.Open();
        return q.FieldByName("SEQUENCIAL").AsFloat();
    } catch (const Erro &) {
        throw Erro(QStringLiteral("Sequence ") + nome + QStringLiteral(" não existe!"));
    }
}

QDateTime DataHoraServidor() {
    TQuery q;
    q.setSQL(QStringLiteral("SELECT localtimestamp(0) AS \"Data\""));
    q.Open();
    return q.FieldByName("Data").AsDateTime();
}

// The value still carries the time of day, so a caller that wants only the day must format it that
// way. The column has no alias and is read by position.
QDateTime DataServidor() {
    TQuery q;
    q.setSQL(QStringLiteral("select localtimestamp(0)"));
    q.Open();
    return q.Fields(0).AsDateTime();
}

// session_user is the login role; unlike current_user it does not change when the connection
// switches role.
QString UsuarioBanco() {
    TQuery q;
    q.setSQL(QStringLiteral("select upper(session_user) AS \"USER\""));
    q.Open();
    return q.FieldByName("USER").AsString();
}

int EmpresaAtual() {
    TQuery q;
    q.setSQL(QStringLiteral("select pkg_dravo.get_empresa() AS EMPRESA"));
    q.Open();
    return int(q.FieldByName("EMPRESA").AsInteger());
}

QString NomeEmpresa(double codigoEmpresa) {
    if (codigoEmpresa <= 0)
        return QStringLiteral("<Todas>");
    TQuery q;
    q.setSQL(QStringLiteral(
        "select RAZAO_SOCIAL NOME from DRAVO_FIS.EMPRESA WHERE Codigo_Empresa=:empresa"));
    q.ParamByName("empresa").setAsFloat(codigoEmpresa);
    q.Open();
    return q.IsEmpty() ? QString() : q.FieldByName("NOME").AsString().toUpper();
}

std::unique_ptr<QImage> LogotipoEmpresa() {
    try {
        TQuery q;
        q.setSQL(QStringLiteral("SELECT LOGOTIPO FROM DRAVO_FIS.EMPRESA"
                                " WHERE CODIGO_EMPRESA = pkg_dravo.get_empresa()"));
        q.Open();
        if (q.IsEmpty() || q.FieldByName("LOGOTIPO").IsNull())
            return nullptr;
        auto img = std::make_unique<QImage>();
        // No format is given, so Qt recognises the image type from the bytes themselves.
        if (!img->loadFromData(q.FieldByName("LOGOTIPO").AsBytes()))
            return nullptr;
        return img;
    } catch (...) {
        return nullptr;
    }
}

// Names cannot be bound as parameters, so they are checked and joined into the text, while values
// are bound as strings. Only the first row is read; no row gives a null QVariant. Each name in
// `parametros` must occur in the statement, or the call raises.
QVariant BuscaCampo(const QString &tabela, const QString &campo, const QString &campoChave,
                    const QVariant &valorChave, const QString &condicao,
                    const std::map<QString, QVariant> &parametros) {
    for (const QString &n : {tabela, campo, campoChave})
        if (!identificadorSqlValido(n))
            throw Erro(QStringLiteral("Identificador inválido em BuscaCampo: %1").arg(n));
    if (condicao.contains(';'))
        throw Erro(QStringLiteral("Condição inválida em BuscaCampo"));
    QString sql = QStringLiteral("SELECT ") + campo + " FROM " + tabela + " WHERE " + campoChave +
                  " = :busca_chave";
    // The parentheses keep an OR inside the condition from widening the match: "uf = :uf OR uf IS
    // NULL" still applies only to rows with the requested key.
    if (!condicao.isEmpty())
        sql += QStringLiteral("\nAND (") + condicao + ")";
    TQuery q;
    q.setSQL(sql);
    q.ParamByName("busca_chave").setAsString(valorChave.toString());
    for (const auto &[nome, valor] : parametros) {
        TParam *p = q.FindParam(nome);
        if (!p)
            throw Erro(QStringLiteral("Parâmetro %1 ausente da condição de BuscaCampo").arg(nome));
        p->setAsString(valor.toString());
    }
    q.Open();
    return q.IsEmpty() ? QVariant() : q.Fields(0).Value();
}

// A modified blob counts in whatever state the dataset is. Otherwise an edit compares old and new
// values, and an insert counts as changed once a field is not null, even if a default filled it.
bool RegistroAlterado(TDataSet *ds) {
    if (!ds || !ds->Active() || ds->IsEmpty())
        return false;
    const auto estado = ds->State();
    for (int i = 0; i < ds->FieldCount(); ++i) {
        const TField &f = ds->Fields(i);
        if (f.IsBlob() && ds->blobModificado(i))
            return true;
        if (estado == TDataSetState::dsEdit) {
            const QVariant novo = f.Value(), velho = f.OldValue();
            // Compared as text, so a null that became an empty string is no change.
            if (novo.toString() != velho.toString())
                return true;
        } else if (estado == TDataSetState::dsInsert && !f.IsNull()) {
            return true;
        }
    }
    return false;
}

QString PastaTemporaria() {
    QString p = QDir::tempPath();
    if (!p.endsWith('/'))
        p += '/';
    return p;
}

// Today comes from this machine's clock, not the server's; a valid date keeps its time.
QDateTime DataOuHoje(const QDateTime &data) {
    return data.isValid() ? data : QDate::currentDate().startOfDay();
}

} // namespace reinf
