// The support log written by the assessment object itself, so that the screens' actions
// (which call it directly, as the detail screen's "Fechar Apuração", "Enviar", "Consultar" and
// "Reabrir" do) leave their lines as the automation entry's do: the action, its duration and
// outcome, the failure's reason; the level and the rotation from the settings; never the
// certificate's password.

#include "reinf/apuracao/LogSuporte.h"
#include "reinf/apuracao/ReinfApuracao.h"
#include "tests/reinf/core/AmbienteTransmissao.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace reinf;
using namespace teste_nucleo;

namespace {

class LogSuporte : public AmbienteTransmissao {
protected:
    void SetUp() override {
        AmbienteTransmissao::SetUp();
        ASSERT_TRUE(FLog.isValid());
        qputenv("REINF_LOG_PASTA", QFile::encodeName(FLog.path()));
        qunsetenv("REINF_LOG_NIVEL");
        qunsetenv("REINF_LOG_TAMANHO");
        qunsetenv("REINF_CONFIG");
        FApuracao = std::make_unique<TReinfApuracao>(AmbienteTransmissao::Apuracao);
        FApuracao->Aguardar = [](int) {};
    }
    void TearDown() override {
        FApuracao.reset();
        qunsetenv("REINF_LOG_PASTA");
        qunsetenv("REINF_LOG_NIVEL");
        qunsetenv("REINF_LOG_TAMANHO");
        AmbienteTransmissao::TearDown();
    }
    // The detail screen's "Fechar Apuração": the table events and the closings derived.
    void fecharComoATela() {
        FApuracao->gerarDadosContribuinteReinf();
        FApuracao->gerarProcessosJudiciais();
        FApuracao->gerarFechamento();
        FApuracao->gerarFechamento4099();
    }
    QString log(const QString &arquivo = QStringLiteral("reinf.log")) {
        QFile f(FLog.filePath(arquivo));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    // Whether the log has the line of that action with that outcome ("ok" or "erro...").
    static bool temLinha(const QString &texto, const QString &acao, const QString &resultado) {
        const QRegularExpression re(
            QStringLiteral("^\\S+ (INFO|ERRO) pid=\\d+ apuração 10(, evento \\d+)?: %1 \\d+ ms %2")
                .arg(QRegularExpression::escape(acao), QRegularExpression::escape(resultado)),
            QRegularExpression::MultilineOption);
        return re.match(texto).hasMatch();
    }

    QTemporaryDir FLog;
    std::unique_ptr<TReinfApuracao> FApuracao;
};

// The month closed, sent, an event consulted and the month reopened at the Receita through
// the calls the screen makes: one line per action, each with its outcome.
TEST_F(LogSuporte, AcoesDaTelaEscrevemSuasLinhas) {
    fecharComoATela();
    FApuracao->enviarApuracao();
    const double r1000 = idEvento("R1000");
    FApuracao->consultarRegistro(r1000, evento(r1000, "numero_protocolo"));
    FApuracao->reabrirReinf();
    const QString texto = log();
    const struct {
        const char *acao;
        const char *resultado;
    } linhas[] = {
        {"apuração do R-1000", "ok"},
        {"apuração do R-1070", "ok"},
        {"fechamento: apuração do R-2099", "ok"},
        {"fechamento: apuração do R-4099", "ok"},
        {"envio", "ok"},
        {"consulta", "ok"},
        {"reabertura na Receita (R-2098, R-4099)", "ok"},
    };
    for (const auto &l : linhas)
        EXPECT_TRUE(temLinha(texto, QString::fromUtf8(l.acao), QString::fromUtf8(l.resultado)))
            << l.acao << "\n"
            << texto.toStdString();
    EXPECT_TRUE(
        texto.contains(QStringLiteral("apuração 10, evento %1: consulta ").arg(qint64(r1000))))
        << texto.toStdString();
    const QByteArray senha = senhaTeste();
    ASSERT_FALSE(senha.isEmpty());
    EXPECT_FALSE(texto.contains(QString::fromUtf8(senha)));
}

// A failed action is written as an error with its reason; at level "erro" only the failures
// are written.
TEST_F(LogSuporte, FalhaComMotivoENivelDaInstalacao) {
    qputenv("REINF_LOG_NIVEL", "erro");
    fecharComoATela();
    sql("delete from dravo_nfe.parametros");
    EXPECT_THROW(FApuracao->enviarApuracao(), Erro);
    EXPECT_THROW(FApuracao->consultarRegistro(idEvento("R1000"), QStringLiteral("1")), Erro);
    const QString texto = log();
    EXPECT_TRUE(temLinha(texto, QStringLiteral("envio"),
                         QStringLiteral("erro: Não foi possivel localizar parametros NFe")))
        << texto.toStdString();
    // the consultation lets its error through without catching it: the failure is written
    EXPECT_TRUE(temLinha(texto, QStringLiteral("consulta"), QStringLiteral("erro")))
        << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("apuração do R-2099"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral(" INFO "))) << texto.toStdString();
}

// Past the size of the settings the file is rotated: the earlier lines go to reinf.log.1.
TEST_F(LogSuporte, ArquivoRodaPeloTamanho) {
    qputenv("REINF_LOG_TAMANHO", "100"); // about one line
    FApuracao->gerarDadosContribuinteReinf();
    FApuracao->gerarProcessosJudiciais();
    FApuracao->gerarFechamento();
    EXPECT_TRUE(log(QStringLiteral("reinf.log.1")).contains(QStringLiteral("R-1000")));
    EXPECT_TRUE(log().contains(QStringLiteral("R-2099")));
    EXPECT_FALSE(log().contains(QStringLiteral("R-1000")));
}

} // namespace
