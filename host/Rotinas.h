#pragma once
// Small database routines shared by the whole library. All run on the data
// module's Database1 and release their statements before returning.

#include "host/Banco.h"

#include <QDate>
#include <QDateTime>
#include <QImage>
#include <QString>
#include <QVariant>
#include <map>
#include <memory>

namespace reinf {

// The host's connection parameters left in dravo.dravo_session ("*BDE*" rows of
// this session): one "name=value" line each, every "*BDE*" removed from the name.
// The rows are consumed (deleted).
QStringList LerParametrosConexao(TDatabase &db);

// Next value of a sequence; any failure becomes "Sequence <name> não existe!".
double ProximoValorSequencia(const QString &nomeSequencia);
QDateTime DataHoraServidor();
QDateTime DataServidor();
QString UsuarioBanco();
int EmpresaAtual();
// "<Todas>" for a code ≤ 0; the company's name in upper case, "" when missing.
QString NomeEmpresa(double codigoEmpresa);
// The current company's logo; null when there is none or it cannot be read.
std::unique_ptr<QImage> LogotipoEmpresa();
// One column by key: table, column and key column are program constants checked as
// identifiers; the key value is bound. The optional condition is program text whose
// values are named parameters (":uf"), bound from `parametros`.
QVariant BuscaCampo(const QString &tabela, const QString &campo, const QString &campoChave,
                    const QVariant &valorChave, const QString &condicao = {},
                    const std::map<QString, QVariant> &parametros = {});
// Whether the current record of a dataset in edit or insert state was changed.
bool RegistroAlterado(TDataSet *dataset);
// The user's temporary folder, with a trailing separator.
QString PastaTemporaria();
// The date itself when valid, else today (no time).
QDateTime DataOuHoje(const QDateTime &data);

template <class T> T Iif(bool condicao, const T &seVerdadeiro, const T &seFalso) {
    return condicao ? seVerdadeiro : seFalso;
}

} // namespace reinf
