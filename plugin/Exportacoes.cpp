#include "plugin/Exportacoes.h"

#include "host/Erro.h"
#include "plugin/Biblioteca.h"

#include <QJsonDocument>
#include <cstdlib>
#include <cstring>
#include <exception>

namespace {

// Library initialisation when the host loads the library.
__attribute__((constructor)) void aoCarregar() {
    reinf::inicializarBiblioteca();
}

char *duplicar(const QByteArray &texto) {
    char *r = static_cast<char *>(std::malloc(size_t(texto.size()) + 1));
    if (r)
        std::memcpy(r, texto.constData(), size_t(texto.size()) + 1);
    return r;
}

} // namespace

extern "C" {

void DBSync(void *, PGconn *handle) {
    reinf::sincronizarBanco(handle);
}

void LibExit(void) {
    reinf::finalizarBiblioteca();
}

int ReinfAutomacao(const char *comandoJson, char **respostaJson) {
    QJsonObject resposta;
    int rc = 0;
    try {
        QJsonParseError erro{};
        const QJsonDocument doc =
            QJsonDocument::fromJson(QByteArray(comandoJson ? comandoJson : ""), &erro);
        if (!doc.isObject())
            throw reinf::Erro(
                QStringLiteral("Comando de automação inválido: %1").arg(erro.errorString()));
        resposta = reinf::executarAutomacao(doc.object());
        resposta.insert(QStringLiteral("ok"), true);
    } catch (const std::exception &e) {
        resposta = QJsonObject{{"ok", false}, {"erro", QString::fromUtf8(e.what())}};
        rc = 1;
    }
    if (respostaJson)
        *respostaJson = duplicar(QJsonDocument(resposta).toJson(QJsonDocument::Compact));
    return rc;
}

void ReinfLiberar(char *resposta) {
    std::free(resposta);
}
}
