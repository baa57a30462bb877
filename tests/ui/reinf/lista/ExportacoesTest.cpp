// The exports of the real libreinf.so, loaded with dlopen as a host loads it: no
// exception crosses an export (each one made to fail with REINF_TESTE_FALHA), the
// error is shown in the library's window and kept for the host, and the list
// screen opens modally and not modally.

#include "tests/support/BancoTeste.h"

#include <QApplication>
#include <QDialog>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTimer>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <libpq-fe.h>

using reinf::teste::BancoTeste;

namespace {

using FnDBSync = void (*)(void *, PGconn *);
using FnEx = void (*)(void *, bool);
using FnLibExit = void (*)();
using FnAutomacao = int (*)(const char *, char **);
using FnLiberar = void (*)(char *);

int argc = 1;
char nome[] = "teste";
char *argv[] = {nome, nullptr};

// The windows the library opened modally, as a user saw them, each closed as
// soon as it is on the screen.
struct Janela {
    QString objeto, texto;
};

class Exportacoes : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        qunsetenv("REINF_SEM_JANELAS");
        if (!QApplication::instance())
            new QApplication(argc, argv);
        const QByteArray caminho = qgetenv("REINF_BUILD_DIR") + "/lib/libreinf.so";
        lib = dlopen(caminho.constData(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(lib, nullptr) << dlerror();
        dbsync = reinterpret_cast<FnDBSync>(dlsym(lib, "DBSync"));
        telas = reinterpret_cast<FnEx>(dlsym(lib, "Ex_F_ApuracaoReinf"));
        libexit = reinterpret_cast<FnLibExit>(dlsym(lib, "LibExit"));
        automacao = reinterpret_cast<FnAutomacao>(dlsym(lib, "ReinfAutomacao"));
        liberar = reinterpret_cast<FnLiberar>(dlsym(lib, "ReinfLiberar"));
        ASSERT_TRUE(dbsync && telas && libexit && automacao && liberar);
    }
    void SetUp() override {
        qunsetenv("REINF_TESTE_FALHA");
        janelas.clear();
        conexao = BancoTeste::instancia().conectar();
        connect(vigia);
    }
    void TearDown() override {
        vigia.stop();
        QObject::disconnect(&vigia, nullptr, nullptr, nullptr);
        qunsetenv("REINF_TESTE_FALHA");
    }
    void connect(QTimer &t) {
        QObject::connect(&t, &QTimer::timeout, [this] {
            QWidget *m = QApplication::activeModalWidget();
            if (!m || !m->isVisible())
                return;
            Janela j{m->objectName(), {}};
            if (auto *caixa = qobject_cast<QMessageBox *>(m))
                j.texto = caixa->text();
            else if (auto *memo = m->findChild<QPlainTextEdit *>())
                j.texto = memo->toPlainText();
            else
                j.texto = m->windowTitle();
            janelas.push_back(j);
            if (auto *d = qobject_cast<QDialog *>(m))
                d->reject();
            else
                m->close();
        });
        t.start(10);
    }
    QJsonObject comando(const char *json, int *rc = nullptr) {
        char *resposta = nullptr;
        const int r = automacao(json, &resposta);
        if (rc)
            *rc = r;
        const QJsonObject o =
            QJsonDocument::fromJson(QByteArray(resposta ? resposta : "")).object();
        liberar(resposta);
        return o;
    }
    static inline void *lib = nullptr;
    static inline FnDBSync dbsync = nullptr;
    static inline FnEx telas = nullptr;
    static inline FnLibExit libexit = nullptr;
    static inline FnAutomacao automacao = nullptr;
    static inline FnLiberar liberar = nullptr;
    reinf::teste::Conexao conexao;
    QTimer vigia;
    std::vector<Janela> janelas;
};

// One road through the library's life, as a host walks it: each step checks that
// the export returned to its caller, what the user saw, and what the host can read.
TEST_F(Exportacoes, NoExceptionCrossesAnExport) {
    int rc = -1;
    auto ultimoErro = [this] {
        return comando(R"({"comando":"estado"})").value("ultimoErro").toString();
    };

    // the screen before DBSync: no connection, a real error, shown in a plain box
    EXPECT_NO_THROW(telas(nullptr, true));
    ASSERT_EQ(janelas.size(), 1u);
    EXPECT_FALSE(janelas[0].texto.isEmpty());
    EXPECT_TRUE(ultimoErro().startsWith("Ex_F_ApuracaoReinf: ")) << ultimoErro().toStdString();

    // DBSync made to fail: reported, the library stays unconnected
    janelas.clear();
    qputenv("REINF_TESTE_FALHA", "DBSync");
    EXPECT_NO_THROW(dbsync(nullptr, conexao.get()));
    ASSERT_EQ(janelas.size(), 1u);
    EXPECT_EQ(janelas[0].texto, "Falha de teste provocada em DBSync.");
    EXPECT_FALSE(comando(R"({"comando":"estado"})").value("conectado").toBool());
    EXPECT_EQ(ultimoErro(), "DBSync: Falha de teste provocada em DBSync.");
    qunsetenv("REINF_TESTE_FALHA");
    janelas.clear();
    EXPECT_NO_THROW(dbsync(nullptr, conexao.get()));
    EXPECT_TRUE(janelas.empty());
    EXPECT_TRUE(comando(R"({"comando":"estado"})").value("conectado").toBool());

    // connected: the error dialog of the library shows the error
    qputenv("REINF_TESTE_FALHA", "Ex_F_ApuracaoReinf");
    EXPECT_NO_THROW(telas(nullptr, true));
    ASSERT_EQ(janelas.size(), 1u);
    EXPECT_EQ(janelas[0].objeto, "F_Erro");
    EXPECT_TRUE(janelas[0].texto.contains("Falha de teste provocada em Ex_F_ApuracaoReinf"))
        << janelas[0].texto.toStdString();

    // the automation entry answers the error as JSON
    janelas.clear();
    qputenv("REINF_TESTE_FALHA", "ReinfAutomacao");
    const QJsonObject r = comando(R"({"comando":"estado"})", &rc);
    EXPECT_EQ(rc, 1);
    EXPECT_FALSE(r.value("ok").toBool());
    EXPECT_EQ(r.value("erro").toString(), "Falha de teste provocada em ReinfAutomacao.");
    EXPECT_TRUE(janelas.empty());

    // LibExit made to fail: reported, the library still works
    qputenv("REINF_TESTE_FALHA", "LibExit");
    EXPECT_NO_THROW(libexit());
    ASSERT_EQ(janelas.size(), 1u);
    EXPECT_EQ(janelas[0].objeto, "F_Erro");
    qunsetenv("REINF_TESTE_FALHA");
    EXPECT_TRUE(comando(R"({"comando":"estado"})", &rc).value("ok").toBool());
    EXPECT_EQ(rc, 0);

    // the list screen, modal: shown and waited for
    janelas.clear();
    EXPECT_NO_THROW(telas(nullptr, true));
    ASSERT_EQ(janelas.size(), 1u);
    EXPECT_EQ(janelas[0].objeto, "F_ApuracaoReinf");
    EXPECT_EQ(janelas[0].texto, "Apuração REINF");

    // not modal: the call returns with the screen open
    janelas.clear();
    EXPECT_NO_THROW(telas(nullptr, false));
    QWidget *aberta = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == "F_ApuracaoReinf" && w->isVisible())
            aberta = w;
    ASSERT_NE(aberta, nullptr);
    EXPECT_FALSE(aberta->isModal());
    EXPECT_TRUE(janelas.empty());
    aberta->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_NO_THROW(libexit());
    EXPECT_TRUE(janelas.empty());
}

} // namespace
