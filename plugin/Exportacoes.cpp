#include "plugin/Exportacoes.h"

#include "host/Erro.h"
#include "plugin/Biblioteca.h"
#include "ui/reinf/F_ApuracaoReinf.h"

#include <QJsonDocument>
#include <cstdlib>
#include <cstring>
#include <exception>

namespace {

// Library initialisation when the host loads the library.
__attribute__((constructor)) void aoCarregar() {
    try {
        reinf::inicializarBiblioteca();
    } catch (...) {
        // the objects are made again at DBSync, which reports what fails
    }
}

char *duplicar(const QByteArray &texto) {
    char *r = static_cast<char *>(std::malloc(size_t(texto.size()) + 1));
    if (r)
        std::memcpy(r, texto.constData(), size_t(texto.size()) + 1);
    return r;
}

// Runs the body of an export: no exception leaves it; an error is reported
// through the error dialog (relatarErroExportacao).
template <class F> void protegido(const char *exportacao, F &&corpo) noexcept {
    try {
        reinf::falhaDeTeste(exportacao);
        corpo();
    } catch (const std::exception &e) {
        reinf::relatarErroExportacao(exportacao, QString::fromUtf8(e.what()));
    } catch (...) {
        reinf::relatarErroExportacao(exportacao, QStringLiteral("Erro desconhecido."));
    }
}

} // namespace

extern "C" {

void DBSync(void *, PGconn *handle) {
    protegido("DBSync", [handle] { reinf::sincronizarBanco(handle); });
}

void Ex_F_ApuracaoReinf(void *, bool modal) {
    protegido("Ex_F_ApuracaoReinf", [modal] { reinf::ui::executarApuracaoReinf(modal); });
}

void LibExit(void) {
    protegido("LibExit", [] { reinf::finalizarBiblioteca(); });
}

int ReinfAutomacao(const char *comandoJson, char **respostaJson) {
    if (respostaJson)
        *respostaJson = nullptr;
    try {
        QJsonObject resposta;
        int rc = 0;
        try {
            reinf::falhaDeTeste("ReinfAutomacao");
            QJsonParseError erro{};
            const QJsonDocument doc =
                QJsonDocument::fromJson(QByteArray(comandoJson ? comandoJson : ""), &erro);
            if (!doc.isObject())
                throw reinf::Erro(
                    QStringLiteral("Comando de automação inválido: %1").arg(erro.errorString()));
            resposta = reinf::executarAutomacao(doc.object());
            // A command that ran but did not reach its purpose answers "ok" false itself,
            // with its reason and what it did.
            if (resposta.value(QStringLiteral("ok")) == QJsonValue(false))
                rc = 1;
            else
                resposta.insert(QStringLiteral("ok"), true);
        } catch (const std::exception &e) {
            resposta = QJsonObject{{"ok", false}, {"erro", QString::fromUtf8(e.what())}};
            rc = 1;
        } catch (...) {
            resposta = QJsonObject{{"ok", false}, {"erro", QStringLiteral("Erro desconhecido.")}};
            rc = 1;
        }
        if (respostaJson)
            *respostaJson = duplicar(QJsonDocument(resposta).toJson(QJsonDocument::Compact));
        return rc;
    } catch (...) {
        // not even the answer could be built (out of memory)
        return 2;
    }
}

void ReinfLiberar(char *resposta) {
    std::free(resposta);
}
}
