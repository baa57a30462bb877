// Screenshots of the 2000-series pages and of the R-2050 / R-2060 edit screens with
// the demo month, for the documentation. Run under a real X server:
//   xvfb-run -a -s "-screen 0 1400x900x24" capturas_serie2000 <folder>
// (the same environment variables as the tests: REINF_TEST_PG, REINF_TEST_TEMPLATE).

#include "Ambiente2000.h"

#include "ui/reinf/F_ApuracaoReinfDetalhesR2050.h"
#include "ui/reinf/F_ApuracaoReinfDetalhesR2060.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QPushButton>
#include <QTimer>
#include <cstdio>

using namespace reinf;
using namespace reinf::ui;
using namespace teste_serie2000;

namespace {

QString GPasta = QStringLiteral(".");

void esperar(int ms) {
    QEventLoop laco;
    QTimer::singleShot(ms, &laco, &QEventLoop::quit);
    laco.exec();
}

void salvar(QWidget *w, const QString &nome) {
    esperar(300);
    const QString arquivo = GPasta + QStringLiteral("/serie2000_") + nome + QStringLiteral(".png");
    if (w->grab().save(arquivo))
        std::printf("%s\n", qPrintable(arquivo));
    else
        ADD_FAILURE() << "could not save " << arquivo.toStdString();
}

class Capturas : public Ambiente2000 {};

TEST_F(Capturas, PaginasETelas) {
    // a second demo month's row typed by hand, so that the CPRB page and its
    // screens show an adjustment and a process
    naTela(FApuracaoDemo, [&](TF_ApuracaoReinfDetalhes &t) {
        t.resize(1360, 820);
        apurarTudo(t);
        fechar(t);
        enviar(t);
        reabrirNaReceita(t);
        struct {
            TAbaEventos *aba;
            const char *nome;
        } paginas[] = {{t.tbsServicosTomados, "servicos_tomados"},
                       {t.tbsComercializacaoProducao, "comercializacao_producao"},
                       {t.tbsAquisicaoProducaoRural, "aquisicao_producao_rural"},
                       {t.tbsCPRB, "cprb"}};
        for (const auto &p : paginas) {
            pagina(t, p.aba);
            salvar(&t, QString::fromLatin1(p.nome));
        }

        // the edit screens on the first row of each list
        auto *q50 = t.tbsComercializacaoProducao->findChild<TQueryEditavel *>("qry2050");
        ASSERT_GT(q50->RecordCount(), 0);
        q50->First();
        {
            TF_ApuracaoReinfDetalhesR2050 e(q50, 1, &t);
            reinf::teste::quandoModal([&](QWidget *) {
                salvar(&e, "r2050_estabelecimento");
                e.qry2050Comercializacao->First();
                reinf::teste::quandoModal([&](QWidget *w) {
                    auto *c = dynamic_cast<TF_ApuracaoReinfDetalhesR2050Detalhes *>(w);
                    if (c) {
                        salvar(c, "r2050_tipo_comercializacao");
                        c->reject();
                    }
                });
                e.alterarComercializacao();
                e.reject();
            });
            e.AlteraRegistro(q50);
        }
        auto *q60 = t.tbsCPRB->findChild<TQueryEditavel *>("qry2060");
        ASSERT_GT(q60->RecordCount(), 0);
        q60->First();
        {
            TF_ApuracaoReinfDetalhesR2060 e(q60, 1, t.DataInicial(), &t);
            reinf::teste::quandoModal([&](QWidget *) {
                salvar(&e, "r2060_estabelecimento");
                e.qry2060Atividade->First();
                reinf::teste::quandoModal([&](QWidget *w) {
                    auto *a = dynamic_cast<TF_ApuracaoReinfDetalhesR2060Detalhes *>(w);
                    if (a) {
                        salvar(a, "r2060_atividade");
                        a->reject();
                    }
                });
                e.alterarAtividade();
                e.reject();
            });
            e.AlteraRegistro(q60);
        }
    });
}

} // namespace

int main(int argc, char **argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (argc > 1)
        GPasta = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(GPasta);
    return RUN_ALL_TESTS();
}
