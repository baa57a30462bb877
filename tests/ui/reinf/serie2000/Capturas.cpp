// Screenshots of the 2000-series pages and of the R-2050 / R-2060 edit screens with
// the demo month, for the documentation. Run under a real X server:
//   xvfb-run -a -s "-screen 0 1400x900x24" capturas_serie2000 docs/screenshots
// (the same environment variables as the tests: REINF_TEST_PG, REINF_TEST_TEMPLATE).
//
// The month is assessed (R-2010 by the general "Apurar", R-2055 by its page),
// closed (R-2050 and R-2060 derived), one CPRB activity given an adjustment and a
// suspension process as a user types them, and sent to receita-sim: the pages
// show the authorised month. The edit screens are opened on the rows that have
// the most to show.

#include "Ambiente2000.h"

#include "ui/reinf/F_ApuracaoReinfDetalhesR2050.h"
#include "ui/reinf/F_ApuracaoReinfDetalhesR2060.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QPushButton>
#include <QTest>
#include <cstdio>

using namespace reinf;
using namespace reinf::ui;
using namespace teste_serie2000;

namespace {

QString GPasta = QStringLiteral(".");

void salvar(QWidget *w, const QString &nome) {
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    const QString arquivo = GPasta + QStringLiteral("/serie2000_") + nome + QStringLiteral(".png");
    if (w->grab().save(arquivo))
        std::printf("%s\n", qPrintable(arquivo));
    else
        ADD_FAILURE() << "could not save " << arquivo.toStdString();
}

// Leaves an edit screen without its questions (nothing was changed).
void fecharSemPerguntar(QWidget *w) {
    if (auto *d = qobject_cast<QDialog *>(w); d && d->isVisible())
        d->QDialog::done(QDialog::Rejected);
}

// Moves a list to the first row whose numeric field is above zero.
bool irParaPositivo(TQueryEditavel &q, const QString &campo) {
    const int f = q.FieldByName(campo).Index();
    for (int i = 0; i < q.RecordCount(); ++i)
        if (q.valorLinha(i, f).toDouble() > 0) {
            q.setRecNo(i);
            return true;
        }
    return false;
}

class Capturas : public Ambiente2000 {};

TEST_F(Capturas, PaginasETelas) {
    naTela(FApuracaoDemo, [&](TF_ApuracaoReinfDetalhes &t) {
        t.resize(1360, 820);
        apurarTudo(t);
        auto *p55 = pagina(t, t.tbsAquisicaoProducaoRural);
        clicar(p55->findChild<QPushButton *>(QStringLiteral("btnApurarR2055")),
               {TModalResult::mrYes});
        fechar(t);
        // what a user adds to the first activity of the first CPRB establishment
        const QString atividade =
            valor("select min(t.id_reinf_2060_atividade) from dravo_fis.reinf_2060_atividade t "
                  "join dravo_fis.reinf_2060 r using (id_reinf_2060) where "
                  "r.id_reinf_apuracao = :id",
                  FApuracaoDemo);
        ASSERT_FALSE(atividade.isEmpty());
        sql("insert into dravo_fis.reinf_2060_ajuste (id_reinf_2060_ajuste, "
            "id_reinf_2060_atividade, tipo_ajuste, codigo_ajuste, valor_ajuste, descricao_ajuste, "
            "data_ajuste) values (nextval('dravo_fis.sq_reinf_2060_ajuste'), " +
            atividade + ", 0, 4, 1250.00, 'Exportação direta', '2026-10')");
        sql("insert into dravo_fis.reinf_2060_processo (id_reinf_2060_processo, "
            "id_reinf_2060_atividade, id_reinf_processo_suspensao, valor_contribuicao_suspensa) "
            "values (nextval('dravo_fis.sq_reinf_2060_processo'), " +
            atividade + ", 4, 310.45)");
        enviar(t);

        const struct {
            TAbaEventos *aba;
            const char *nome;
        } paginas[] = {{t.tbsServicosTomados, "r2010"},
                       {t.tbsComercializacaoProducao, "r2050"},
                       {t.tbsAquisicaoProducaoRural, "r2055"},
                       {t.tbsCPRB, "r2060"}};
        for (const auto &p : paginas) {
            pagina(t, p.aba);
            salvar(&t, QString::fromLatin1(p.nome));
        }

        // R-2050: the establishment with suspended contributions, and its type
        // that has processes
        auto *q50 = t.tbsComercializacaoProducao->findChild<TQueryEditavel *>("qry2050");
        ASSERT_TRUE(q50 && q50->RecordCount() > 0);
        if (!irParaPositivo(*q50, QStringLiteral("valor_contrib_suspensa")))
            q50->First();
        bool estabelecimento50 = false, tipo = false;
        {
            TF_ApuracaoReinfDetalhesR2050 e(q50, 1, &t);
            reinf::teste::quandoModal([&](QWidget *w) {
                estabelecimento50 = true;
                salvar(w, QStringLiteral("edicao_r2050"));
                if (!irParaPositivo(*e.qry2050Comercializacao,
                                    QStringLiteral("valor_contrib_suspensa")))
                    e.qry2050Comercializacao->First();
                reinf::teste::quandoModal([&](QWidget *w2) {
                    tipo = dynamic_cast<TF_ApuracaoReinfDetalhesR2050Detalhes *>(w2) != nullptr;
                    salvar(w2, QStringLiteral("edicao_r2050_detalhes"));
                    fecharSemPerguntar(w2);
                });
                QTest::mouseClick(e.btnAlterarComercializacao, Qt::LeftButton);
                fecharSemPerguntar(w);
            });
            e.AlteraRegistro(q50);
        }
        EXPECT_TRUE(estabelecimento50);
        EXPECT_TRUE(tipo);

        // R-2060: the establishment whose activity got the adjustment and the process
        auto *q60 = t.tbsCPRB->findChild<TQueryEditavel *>("qry2060");
        ASSERT_TRUE(q60 && q60->RecordCount() > 0);
        if (!irParaPositivo(*q60, QStringLiteral("ajuste_reducao")))
            q60->First();
        bool estabelecimento60 = false, ativ = false;
        {
            TF_ApuracaoReinfDetalhesR2060 e(q60, 1, t.DataInicial(), &t);
            reinf::teste::quandoModal([&](QWidget *w) {
                estabelecimento60 = true;
                salvar(w, QStringLiteral("edicao_r2060"));
                if (!irParaPositivo(*e.qry2060Atividade, QStringLiteral("valor_ajuste_exclusoes")))
                    e.qry2060Atividade->First();
                reinf::teste::quandoModal([&](QWidget *w2) {
                    auto *a = dynamic_cast<TF_ApuracaoReinfDetalhesR2060Detalhes *>(w2);
                    ativ = a != nullptr;
                    if (a)
                        a->grd2060Ajustes->vista()->setFocus();
                    salvar(w2, QStringLiteral("edicao_r2060_detalhes"));
                    fecharSemPerguntar(w2);
                });
                QTest::mouseClick(e.btnAlterarAtividade, Qt::LeftButton);
                fecharSemPerguntar(w);
            });
            e.AlteraRegistro(q60);
        }
        EXPECT_TRUE(estabelecimento60);
        EXPECT_TRUE(ativ);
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
