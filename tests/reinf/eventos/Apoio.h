#pragma once
// Fixtures of the event component's tests: the test certificates (made by
// scripts/certs.sh when missing), the schema folder and the ini examples.

#include "reinf/troca/ComponenteReinf.h"

#include <QByteArray>
#include <QString>
#include <memory>

namespace reinf::teste {

QString raiz();                            // the source tree
QString pastaCerts();                      // .var/certs, made on first use
QString pastaSchemas();                    // schemas/reinf
QString exemploIni(const QString &codigo); // the text of examples/ini/<R-XXXX>.ini
QByteArray senhaTeste();                   // the password of the test .pfx files

// A component configured with the contributor's certificate and our schemas.
std::unique_ptr<TComponenteReinf> componente(TVersaoReinf versao = v2_01_02,
                                             TTipoAmbiente ambiente = taProducao);

// Runs a program and returns its exit code; its output goes to `saida`.
int executar(const QString &programa, const QStringList &args, QByteArray *saida = nullptr,
             const QByteArray &senhaAmbiente = QByteArray());

} // namespace reinf::teste
