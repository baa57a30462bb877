// The assessment detail screen as its user drives it: the demo month assessed,
// closed, sent and reopened at the Receita; a refusal shown and corrected; the
// closings' consultation; the edit rules; a send stopped and resumed; the texts in
// each language.

#include "AmbienteDetalhes.h"

#include "host/DataModule.h"
#include "host/ui/F_Erro.h"
#include "reinf/core/TotaisReceita.h"
#include "ui/reinf/DetalhesProgresso.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <algorithm>

using namespace reinf;
using namespace reinf::ui;
using namespace teste_detalhes;

namespace {

QString situacao(TF_ApuracaoReinfDetalhes &t) {
    return t.MainTable().FieldByName(QStringLiteral("SITUACAO")).AsString().trimmed();
}

QColor fundo(QWidget *w) {
    return w->palette().color(QPalette::Window);
}

void irParaFechamento(TF_ApuracaoReinfDetalhes &t) {
    t.pgctrlApuracao->setCurrentWidget(t.tbFechamento);
    QApplication::processEvents();
}

bool contem(const QStringList &textos, const QString &parte) {
    for (const QString &t : textos)
        if (t.contains(parte))
            return true;
    return false;
}

class Detalhes : public AmbienteDetalhes {
protected:
    // "Fechar Apuração" clicked and accepted.
    void fechar(TF_ApuracaoReinfDetalhes &t) {
        irParaFechamento(t);
        ASSERT_EQ(t.btnFechar->text(), QStringLiteral("Fechar Apuração"));
        clicar(t.btnFechar);
        ASSERT_EQ(situacao(t), QStringLiteral("FE")) << ui().textos().join('|').toStdString();
    }
    // "Enviar Eventos" clicked and confirmed.
    void enviar(TF_ApuracaoReinfDetalhes &t) {
        irParaFechamento(t);
        clicar(t.btnEnviar, {TModalResult::mrYes});
    }
    // The month assessed as a new user does it: only the tab's "Apurar", which
    // derives every group of the month (the demo company has its DIRF responsible
    // person), asks first what it will do, shows one progress and tells per group
    // what was derived.
    void apurarMes(TF_ApuracaoReinfDetalhes &t) {
        t.pgctrlApuracao->setCurrentWidget(t.tbApuracao);
        ui().limpar();
        FPassos.clear();
        clicar(t.btnApurar, {TModalResult::mrYes});
        ASSERT_EQ(ui().mostradas.size(), 2u) << ui().textos().join('|').toStdString();
        EXPECT_EQ(ui().mostradas[0].titulo, "Apurar Reinf");
        EXPECT_EQ(ui().mostradas[0].texto,
                  "Serão apurados os eventos do período:\r"
                  "- R-2010 Serviços Tomados\r"
                  "- R-2055 Aquisição de Produção Rural\r"
                  "- R-4010 Pagamentos/Créditos a Beneficiário Pessoa Física\r"
                  "- R-4020 Pagamentos/Créditos a Beneficiário Pessoa Jurídica\r"
                  "Os eventos ainda não enviados destes grupos serão apurados de novo.\r"
                  "Deseja continuar?");
        QString resumo = QStringLiteral("Apuração concluída:");
        for (const char *tipo : {"R2010", "R2055", "R4010", "R4020"}) {
            const QString n =
                contar(QStringLiteral("e.tipo_evento = '%1'").arg(tipo), t.IdApuracao());
            EXPECT_NE(n, "0") << tipo;
            resumo += QStringLiteral("\r- %1: %2 evento(s), %2 a enviar")
                          .arg(t.nomeGrupo(QString::fromLatin1(tipo)), n);
        }
        EXPECT_EQ(ui().mostradas[1].texto, resumo);
        EXPECT_EQ(ui().mostradas[1].tipo, TMsgDlgType::mtInformation);
        // one progress, a step per group
        ASSERT_EQ(FPassos.size(), 4u);
        EXPECT_EQ(FPassos[0].texto, "Apurando R-2010 Serviços Tomados");
        EXPECT_EQ(FPassos[3].texto,
                  "Apurando R-4020 Pagamentos/Créditos a Beneficiário Pessoa Jurídica");
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(FPassos[i].atual, i + 1);
            EXPECT_EQ(FPassos[i].total, 4);
        }
    }
    QString contar(const QString &condicao, double id) {
        return valor(QStringLiteral("select count(*) from dravo_fis.reinf_evento e where "
                                    "e.id_reinf_apuracao = %1 and %2")
                         .arg(qint64(id))
                         .arg(condicao));
    }
};

// The totals of the demo month sent and accepted: "Totais conferem." with every group of
// R-9011 and R-9015 present; one cent more in an accepted R-2055 is marked on its line only.
static void conferirTotaisDoMes(TF_ApuracaoReinfDetalhes &t) {
    const double id = t.IdApuracao();
    auto *resumo = t.tbFechamento->pnlTotaisReceita->findChild<QLabel *>(QStringLiteral("lblTotaisResumo"));
    ASSERT_NE(resumo, nullptr);
    EXPECT_EQ(resumo->text(), QStringLiteral("Os totais da Receita conferem com os do ERP."));
    reinf::TComparacaoTotais totais = reinf::compararTotaisReceita(id);
    QStringList texto = reinf::textoComparacaoTotais(totais);
    EXPECT_EQ(texto.last(), QStringLiteral("Totais conferem.")) << texto.join('\n').toStdString();
    EXPECT_TRUE(totais.semFechamento.isEmpty());
    for (const char *origem : {"R-2010", "R-2050", "R-2055", "R-2060", "R-4010/R-4020"})
        EXPECT_FALSE(texto.filter(QString::fromLatin1(origem)).isEmpty())
            << origem << "\n"
            << texto.join('\n').toStdString();

    const QString aquisicao = reinf::teste::valorDb(
        QStringLiteral(
            "select min(q.id_reinf_2055_aquisicao) from dravo_fis.reinf_2055_aquisicao q "
            "join dravo_fis.reinf_2055 r on r.id_reinf_2055 = q.id_reinf_2055 "
            "join dravo_fis.reinf_evento e on e.id_reinf_evento = r.id_reinf_evento "
            "where e.situacao_rfb = 'A' and e.id_reinf_apuracao = %1 "
            "and q.valor_contribuicao > 0")
            .arg(qint64(id)));
    ASSERT_FALSE(aquisicao.isEmpty());
    const QString alterar = QStringLiteral("update dravo_fis.reinf_2055_aquisicao set "
                                           "valor_contribuicao = valor_contribuicao %1 0.01 "
                                           "where id_reinf_2055_aquisicao = %2");
    reinf::teste::valorDb(alterar.arg(QStringLiteral("+"), aquisicao) +
                          QStringLiteral(" returning 1"));
    totais = reinf::compararTotaisReceita(id);
    texto = reinf::textoComparacaoTotais(totais);
    reinf::teste::valorDb(alterar.arg(QStringLiteral("-"), aquisicao) +
                          QStringLiteral(" returning 1"));
    ASSERT_EQ(totais.diferencas(), 1) << texto.join('\n').toStdString();
    for (const reinf::TComparacaoTotal &l : totais.linhas)
        if (l.diferente) {
            EXPECT_EQ(l.origem, QStringLiteral("R-2055"));
            EXPECT_EQ(l.grupo, QStringLiteral("RAquis"));
            EXPECT_EQ(l.erpRetido.emCentavos() - l.receitaRetido.emCentavos(), 1);
        }
    EXPECT_EQ(texto.filter(QStringLiteral("DIFERENTE")).size(), 1);
    EXPECT_TRUE(texto.filter(QStringLiteral("DIFERENTE")).first().contains(u"R-2055"));
}

// The whole demo month from the detail screen: "Apurar", "Fechar Apuração",
// "Enviar Eventos" with its progress, every event accepted and the assessment
// "Enviado"; then "Reabrir" at the Receita.
TEST_F(Detalhes, MesInteiroAteEnviadoEReaberturaNaReceita) {
    naTela(FApuracaoDemo, [&](TF_ApuracaoReinfDetalhes &t) {
        EXPECT_EQ(t.windowTitle(), QStringLiteral("Apuração Reinf Detalhes"));
        EXPECT_EQ(t.pgctrlApuracao->currentWidget(), t.tbParametros);
        EXPECT_EQ(t.pnlSituacao->text(), QStringLiteral("Aberto"));
        EXPECT_EQ(fundo(t.pnlSituacao), CoresSituacao::NaoEnviado);
        // the company never sent R-1000: its first one goes anyway, nothing to
        // alter; the open month's environment is the user's
        EXPECT_FALSE(t.tbParametros->btnAlterarContribuinte->isVisible());
        EXPECT_TRUE(t.tbParametros->cmbAmbiente->isEnabled());
        EXPECT_TRUE(t.tbParametros->cmbClassificacao->isEnabled());

        t.pgctrlApuracao->setCurrentWidget(t.tbApuracao);
        EXPECT_TRUE(t.tbApuracao->pnlBotaoApurar->isVisible());
        apurarMes(t);
        EXPECT_FALSE(t.tbApuracao->edtUsuarioApuracao->text().isEmpty());

        fechar(t);
        EXPECT_EQ(t.pnlSituacao->text(), QStringLiteral("Fechado"));
        EXPECT_EQ(t.btnFechar->text(), QStringLiteral("Reabrir"));
        EXPECT_TRUE(t.btnEnviar->isEnabled());
        // closed: the closings appear, every group not sent is red
        for (const char *g : {"R1000", "R2010", "R2055", "R4010", "R4020", "R2099", "R4099"})
            EXPECT_EQ(t.painel(g)->Cor, CoresSituacao::NaoEnviado) << g;
        EXPECT_EQ(t.painel("R2020")->Cor, CoresSituacao::SemInformacao);

        const int aEnviar = contar("coalesce(e.situacao_rfb, 'NE') = 'NE'", FApuracaoDemo).toInt();
        ASSERT_GT(aEnviar, 10);
        ui().limpar();
        FPassos.clear();
        enviar(t);
        ASSERT_FALSE(ui().mostradas.empty());
        EXPECT_EQ(ui().mostradas[0].texto, "Deseja enviar o Reinf para a Receita?");
        EXPECT_EQ(ui().mostradas[0].titulo, "Enviar Apuração");
        EXPECT_EQ(situacao(t), QStringLiteral("EV")) << ui().textos().join('|').toStdString();
        EXPECT_EQ(t.pnlSituacao->text(), QStringLiteral("Enviado"));
        EXPECT_EQ(fundo(t.pnlSituacao), CoresSituacao::Autorizado);
        EXPECT_FALSE(t.btnEnviar->isEnabled());
        EXPECT_EQ(contar("coalesce(e.situacao_rfb, 'NE') <> 'A'", FApuracaoDemo), "0");
        EXPECT_EQ(valor(QStringLiteral("select situacao from dravo_fis.reinf_apuracao where "
                                       "id_reinf_apuracao = %1")
                            .arg(qint64(FApuracaoDemo))),
                  "EV");
        for (const char *g : {"R1000", "R2010", "R2055", "R4010", "R4020", "R2099", "R4099"}) {
            EXPECT_EQ(t.painel(g)->Cor, CoresSituacao::Autorizado) << g;
            EXPECT_FALSE(t.painel(g)->LinkErro->isVisible()) << g;
        }
        // the progress told each event of the count taken before the send, the
        // periodic ones with their batch, and the consultations of the batches
        ASSERT_FALSE(FPassos.empty());
        EXPECT_EQ(FEventosEnviados, aEnviar);
        EXPECT_EQ(FPassos.back().total, aEnviar);
        EXPECT_EQ(FPassos.back().atual, aEnviar);
        EXPECT_EQ(FPassos.front().texto,
                  QStringLiteral("Enviando evento R-1000 (1 de %1)").arg(aEnviar));
        int passoEnvio = 0;
        bool emLote = false, consultaDeLote = false;
        for (const TPasso &p : FPassos) {
            EXPECT_EQ(p.total, aEnviar) << p.texto.toStdString();
            if (p.texto.startsWith("Enviando evento ")) {
                EXPECT_EQ(p.atual, ++passoEnvio) << p.texto.toStdString();
                EXPECT_TRUE(
                    p.texto.contains(QStringLiteral("(%1 de %2)").arg(passoEnvio).arg(aEnviar)))
                    << p.texto.toStdString();
                emLote = emLote || (p.texto.contains("R-2010") &&
                                    p.texto.contains(QRegularExpression(", lote 1 com \\d+ ")));
            }
            consultaDeLote = consultaDeLote || p.texto.startsWith("Consultando o lote ");
        }
        EXPECT_EQ(passoEnvio, aEnviar);
        EXPECT_TRUE(emLote);
        EXPECT_TRUE(consultaDeLote);
        EXPECT_FALSE(t.pnlProgresso->isVisible());

        // the Receita's totals of the month in its own grouping beside the ERP's: they match,
        // rural production sold and bought and the CPRB among the lines; the closing tab's
        // panel, refreshed by the send, says so
        try {
            conferirTotaisDoMes(t);
        } catch (const std::exception &e) {
            ADD_FAILURE() << e.what();
        }

        // reopened at the Receita after the confirmation
        ui().limpar();
        clicar(t.btnFechar, {TModalResult::mrYes});
        EXPECT_TRUE(contem(ui().textos(), "já foi enviado a Receita"));
        ASSERT_FALSE(ui().mostradas.empty());
        EXPECT_EQ(ui().mostradas[0].titulo, "Reabrir Reinf");
        EXPECT_EQ(situacao(t), QStringLiteral("AB")) << ui().textos().join('|').toStdString();
        EXPECT_EQ(t.btnFechar->text(), QStringLiteral("Fechar Apuração"));
        EXPECT_EQ(contar("e.tipo_evento = 'R2098' and e.situacao_rfb = 'A'", FApuracaoDemo), "1");
        EXPECT_EQ(contar("e.tipo_evento = 'R4099' and e.situacao_rfb = 'A'", FApuracaoDemo), "2");
        EXPECT_TRUE(t.tbFechamento->edtUsuarioFechamento->text().isEmpty());
        // R-1000 is at the Receita with the data as they are: nothing to alter;
        // the month is open again, its environment the user's
        t.pgctrlApuracao->setCurrentWidget(t.tbParametros);
        EXPECT_FALSE(t.tbParametros->btnAlterarContribuinte->isVisible());
        EXPECT_TRUE(t.tbParametros->cmbAmbiente->isEnabled());
    });
    EXPECT_EQ(valor(QStringLiteral("select situacao from dravo_fis.reinf_apuracao where "
                                   "id_reinf_apuracao = %1")
                        .arg(qint64(FApuracaoDemo))),
              "AB");
}

// Without the person responsible for the 4000 series, "Apurar" says that R-4010
// and R-4020 are left out and where to give the person; "Fechar Apuração" then
// refuses, naming the groups, their documents and the DIRF page. With the person
// given on the DIRF page, "Apurar" again and the month closes.
TEST_F(Detalhes, SemResponsavelDIRFFecharRecusaENomeiaAPagina) {
    const QString codigo = valor("select en.codigo_entidade from dravo_ven.entidade en join "
                                 "dravo_fis.reinf_apuracao a on a.id_resonsavel_bloco_4000 = "
                                 "en.id_entidade where a.id_reinf_apuracao = " +
                                 QString::number(qint64(FApuracaoDemo)));
    ASSERT_FALSE(codigo.isEmpty());
    sql(QStringLiteral("update dravo_fis.reinf_apuracao set id_resonsavel_bloco_4000 = null "
                       "where id_reinf_apuracao = %1")
            .arg(qint64(FApuracaoDemo)));
    const QString semDIRF = "R-4010 e R-4020 não serão apurados: não foi informado o Responsável "
                            "pela apuração DIRF. Informe-o na página DIRF desta aba e apure de "
                            "novo.";
    naTela(FApuracaoDemo, [&](TF_ApuracaoReinfDetalhes &t) {
        t.pgctrlApuracao->setCurrentWidget(t.tbApuracao);
        ui().limpar();
        clicar(t.btnApurar, {TModalResult::mrYes});
        ASSERT_EQ(ui().mostradas.size(), 2u) << ui().textos().join('|').toStdString();
        EXPECT_EQ(ui().mostradas[0].texto,
                  "Serão apurados os eventos do período:\r"
                  "- R-2010 Serviços Tomados\r"
                  "- R-2055 Aquisição de Produção Rural\r"
                  "Os eventos ainda não enviados destes grupos serão apurados de novo.\r" +
                      semDIRF + "\rDeseja continuar?");
        EXPECT_TRUE(ui().mostradas[1].texto.endsWith(semDIRF))
            << ui().mostradas[1].texto.toStdString();
        EXPECT_NE(contar("e.tipo_evento = 'R2010'", FApuracaoDemo), "0");
        EXPECT_NE(contar("e.tipo_evento = 'R2055'", FApuracaoDemo), "0");
        EXPECT_EQ(contar("e.tipo_evento in ('R4010', 'R4020')", FApuracaoDemo), "0");

        irParaFechamento(t);
        ui().limpar();
        clicar(t.btnFechar);
        ASSERT_EQ(ui().mostradas.size(), 1u) << ui().textos().join('|').toStdString();
        const QString recusa = ui().mostradas[0].texto;
        EXPECT_EQ(ui().mostradas[0].titulo, "Fechar Apuração");
        EXPECT_EQ(ui().mostradas[0].tipo, TMsgDlgType::mtWarning);
        EXPECT_TRUE(recusa.startsWith("A apuração não pode ser fechada: há documentos do período "
                                      "sem evento apurado.\r- R-4010 Pagamentos/Créditos a "
                                      "Beneficiário Pessoa Física: "))
            << recusa.toStdString();
        EXPECT_TRUE(recusa.endsWith("\rR-4010 e R-4020 precisam do Responsável pela apuração "
                                    "DIRF: informe-o na página DIRF da aba Apuração e use "
                                    "\"Apurar\"."))
            << recusa.toStdString();
        EXPECT_FALSE(recusa.contains("R-2010")) << recusa.toStdString();
        EXPECT_EQ(situacao(t), QStringLiteral("AB"));
        EXPECT_EQ(contar("e.tipo_evento in ('R1000', 'R2099', 'R4099')", FApuracaoDemo), "0");

        // the person given on the DIRF page; "Apurar" derives the payments, whose
        // documents are the ones the refusal counted
        t.pgctrlApuracao->setCurrentWidget(t.tbApuracao);
        t.pgctrlEventos->setCurrentWidget(t.tbsDIRF);
        auto *responsavel = t.tbsDIRF->findChild<TDBEdit *>("Edt_CodigoResponsavel");
        ASSERT_NE(responsavel, nullptr);
        responsavel->setFocus();
        responsavel->selectAll();
        QTest::keyClicks(responsavel, codigo);
        QTest::keyClick(responsavel, Qt::Key_Tab);
        if (responsavel->Modificado())
            responsavel->executarSaida();
        clicar(t.btnApurar, {TModalResult::mrYes});
        const QString pf = valor(QStringLiteral("select count(distinct sequencial_nota_entrada) "
                                                "from dravo_fis.reinf_4010 where "
                                                "id_reinf_apuracao = %1")
                                     .arg(qint64(FApuracaoDemo)));
        const QString pj = valor(QStringLiteral("select count(*) from dravo_fis.reinf_4020 "
                                                "where id_reinf_apuracao = %1")
                                     .arg(qint64(FApuracaoDemo)));
        EXPECT_NE(pf, "0");
        EXPECT_NE(pj, "0");
        EXPECT_TRUE(recusa.contains(
            QStringLiteral("Pessoa Física: %1 documento(s)\r- R-4020 Pagamentos/Créditos a "
                           "Beneficiário Pessoa Jurídica: %2 documento(s)\r")
                .arg(pf, pj)))
            << recusa.toStdString();
        fechar(t);
    });
}

// Declining a confirmation changes nothing.
TEST_F(Detalhes, ConfirmacaoRecusadaNaoMudaNada) {
    const double id = criarMesVazio();
    naTela(id, [&](TF_ApuracaoReinfDetalhes &t) {
        fechar(t);
        clicar(t.btnEnviar, {TModalResult::mrNo});
        EXPECT_EQ(FEventosEnviados, 0);
        EXPECT_EQ(situacao(t), QStringLiteral("FE"));
        t.pgctrlApuracao->setCurrentWidget(t.tbApuracao);
    });
    EXPECT_EQ(contar("e.situacao_rfb = 'A'", id), "0");
}

// A refused R-2010: its panel red with the error link (nothing is processing),
// the closing not sent, the assessment still "FE"; corrected and sent again.
TEST_F(Detalhes, RecusaMostradaPeloLinkECorrigida) {
    naTela(FApuracaoDemo, [&](TF_ApuracaoReinfDetalhes &t) {
        t.pgctrlApuracao->setCurrentWidget(t.tbApuracao);
        clicar(t.btnApurar);
        fechar(t);
        // closed: contributor data, competence and every assessment action locked
        t.pgctrlApuracao->setCurrentWidget(t.tbParametros);
        for (QWidget *w :
             {static_cast<QWidget *>(t.tbParametros->cmbClassificacao),
              static_cast<QWidget *>(t.tbParametros->edtContatoNome),
              static_cast<QWidget *>(t.tbParametros->edtValidadeInicial),
              static_cast<QWidget *>(t.edtCompetencia), static_cast<QWidget *>(t.btnApurar),
              static_cast<QWidget *>(t.tbParametros->btnAlterarContribuinte)})
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        EXPECT_FALSE(t.EdicaoLiberada());

        controlar("recusar=R-2010\n");
        enviar(t);
        EXPECT_EQ(situacao(t), QStringLiteral("FE"));
        TPainelEvento *p = t.painel("R2010");
        EXPECT_EQ(p->Cor, CoresSituacao::NaoEnviado);
        EXPECT_TRUE(p->LinkErro->isVisible());
        EXPECT_TRUE(p->IconeErro->isVisible());
        EXPECT_FALSE(p->LinkConsulta->isVisible());
        EXPECT_EQ(contar("e.tipo_evento = 'R2010' and e.situacao_rfb = 'P'", FApuracaoDemo), "0");
        // the closing waits for the refused events
        EXPECT_EQ(contar("e.tipo_evento = 'R2099' and e.situacao_rfb = 'A'", FApuracaoDemo), "0");
        EXPECT_EQ(t.painel("R1000")->Cor, CoresSituacao::Autorizado);
        EXPECT_FALSE(t.painel("R1000")->LinkErro->isVisible());

        // the error link opens the returns viewer of R-2010 (whatever window it is,
        // it is closed again)
        ui().limpar();
        bool abriu = false;
        QTimer fechador;
        QObject::connect(&fechador, &QTimer::timeout, [&] {
            if (QWidget *m = QApplication::activeModalWidget(); m && m != &t) {
                abriu = true;
                m->close();
            }
        });
        fechador.start(20);
        clicarLink(p->LinkErro);
        fechador.stop();
        EXPECT_TRUE(abriu || !ui().mostradas.empty());

        controlar({});
        enviar(t);
        EXPECT_EQ(situacao(t), QStringLiteral("EV")) << ui().textos().join('|').toStdString();
        EXPECT_FALSE(p->LinkErro->isVisible());
        EXPECT_EQ(p->Cor, CoresSituacao::Autorizado);
    });
}

// R-2099 accepted and R-4099 still processing: "Em Processamento" with the later
// transmission time; a processing closing without protocol is refused with the
// protocol message.
TEST_F(Detalhes, FechamentoEmProcessamentoEConsulta) {
    const double id = criarMesVazio();
    naTela(id, [&](TF_ApuracaoReinfDetalhes &t) {
        fechar(t);
        FAntesDeCadaEvento = [&](const TProgressoEnvio &p) {
            if (p.TipoEvento == u"R-4099")
                controlar("atraso_processamento_ms=600000\n");
        };
        enviar(t);
        FAntesDeCadaEvento = nullptr;
        EXPECT_EQ(contar("e.tipo_evento = 'R2099' and e.situacao_rfb = 'A'", id), "1");
        EXPECT_EQ(contar("e.tipo_evento = 'R4099' and e.situacao_rfb = 'P'", id), "1");
        EXPECT_EQ(situacao(t), QStringLiteral("PR")) << ui().textos().join('|').toStdString();
        EXPECT_EQ(t.pnlSituacao->text(), QStringLiteral("Em Processamento"));
        EXPECT_EQ(fundo(t.pnlSituacao), CoresSituacao::Processamento);
        EXPECT_EQ(
            valor(QStringLiteral("select (a.data_transmissao = (select max(e.data_transmissao) "
                                 "from dravo_fis.reinf_evento e where e.id_reinf_apuracao = "
                                 "a.id_reinf_apuracao and e.tipo_evento in ('R2099', "
                                 "'R4099')))::text from dravo_fis.reinf_apuracao a where "
                                 "a.id_reinf_apuracao = %1")
                      .arg(qint64(id))),
            "true");
        EXPECT_FALSE(t.btnFechar->isEnabled());
        EXPECT_FALSE(t.btnEnviar->isEnabled());
        TPainelEvento *p = t.painel("R4099");
        EXPECT_EQ(p->Cor, CoresSituacao::Processamento);
        EXPECT_TRUE(p->LinkConsulta->isVisible());
        EXPECT_FALSE(p->LinkErro->isVisible());
        EXPECT_FALSE(t.painel("R2099")->LinkConsulta->isVisible());

        // the protocol lost: the message, nothing changes
        const QString protocolo =
            valor(QStringLiteral("select numero_protocolo from dravo_fis.reinf_evento where "
                                 "id_reinf_apuracao = %1 and tipo_evento = 'R4099'")
                      .arg(qint64(id)));
        ASSERT_FALSE(protocolo.isEmpty());
        sql(QStringLiteral("update dravo_fis.reinf_evento set numero_protocolo = null where "
                           "id_reinf_apuracao = %1 and tipo_evento = 'R4099'")
                .arg(qint64(id)));
        ui().limpar();
        clicarLink(p->LinkConsulta);
        EXPECT_TRUE(ui().textos().contains(
            "Não foi encontrado o número de protocolo do fechamento atual. Favor consultar o "
            "administrador do sistema."))
            << ui().textos().join('|').toStdString();
        EXPECT_EQ(situacao(t), QStringLiteral("PR"));
    });
}

// A closing refused when its processing ends does not leave the month stuck in
// "Em Processamento": while it processes it is consulted again (the panel's link
// or the toolbar's "Consultar"); the refusal read, the month is "Fechado" again
// with the refusal on the closing's panel and "Enviar Eventos" enabled, and the
// next send ends "Enviado".
TEST_F(Detalhes, FechamentoRecusadoAoConsultarVoltaAFechadoEEnviaDeNovo) {
    const double id = criarMesVazio();
    naTela(id, [&](TF_ApuracaoReinfDetalhes &t) {
        fechar(t);
        FAntesDeCadaEvento = [&](const TProgressoEnvio &p) {
            if (p.TipoEvento == u"R-4099")
                controlar("atraso_processamento_ms=600000\nrecusar=R-4099\n");
        };
        enviar(t);
        FAntesDeCadaEvento = nullptr;
        ASSERT_EQ(situacao(t), QStringLiteral("PR")) << ui().textos().join('|').toStdString();
        EXPECT_FALSE(t.btnEnviar->isEnabled());
        EXPECT_FALSE(t.btnFechar->isEnabled());
        TPainelEvento *p = t.painel("R4099");
        EXPECT_TRUE(p->LinkConsulta->isVisible());

        // still processing: consulted again from the toolbar, nothing changes
        EXPECT_TRUE(t.btnConsultar->isVisible());
        clicar(t.btnConsultar);
        EXPECT_EQ(situacao(t), QStringLiteral("PR"));
        EXPECT_EQ(contar("e.tipo_evento = 'R4099' and e.situacao_rfb = 'P'", id), "1");

        // processed and refused: back to "Fechado", the refusal on the panel
        controlar("processamento_concluido=1\n");
        ui().limpar();
        clicarLink(p->LinkConsulta);
        EXPECT_EQ(situacao(t), QStringLiteral("FE")) << ui().textos().join('|').toStdString();
        EXPECT_EQ(t.pnlSituacao->text(), QStringLiteral("Fechado"));
        EXPECT_EQ(valor(QStringLiteral("select situacao from dravo_fis.reinf_apuracao where "
                                       "id_reinf_apuracao = %1")
                            .arg(qint64(id))),
                  "FE");
        EXPECT_TRUE(t.btnEnviar->isEnabled());
        EXPECT_TRUE(t.btnFechar->isEnabled());
        EXPECT_FALSE(t.btnConsultar->isVisible());
        EXPECT_EQ(p->Cor, CoresSituacao::NaoEnviado);
        EXPECT_TRUE(p->LinkErro->isVisible());
        EXPECT_FALSE(p->LinkConsulta->isVisible());
        EXPECT_EQ(t.painel("R2099")->Cor, CoresSituacao::Autorizado);

        // sent again: "Enviado"
        controlar({});
        enviar(t);
        EXPECT_EQ(situacao(t), QStringLiteral("EV")) << ui().textos().join('|').toStdString();
        EXPECT_EQ(contar("e.tipo_evento = 'R4099' and e.situacao_rfb = 'A'", id), "1");
    });
}

// "Alterar dados na Receita" is offered only when the contributor data differ
// from what the authorised R-1000 declared; once clicked, the next closing and
// send carry an R-1000 alteration, accepted by the simulator. The environment is
// the user's while the month is open, and stays with a closed month once the
// company sent anything.
TEST_F(Detalhes, DadosDoContribuinteAlteradosVaoComoR1000DeAlteracao) {
    const double id = criarMesVazio();
    auto parametros = [](TF_ApuracaoReinfDetalhes &t) {
        t.pgctrlApuracao->setCurrentWidget(t.tbApuracao);
        t.pgctrlApuracao->setCurrentWidget(t.tbParametros);
        QApplication::processEvents();
    };
    naTela(id, [&](TF_ApuracaoReinfDetalhes &t) {
        parametros(t);
        // nothing at the Receita yet: the first R-1000 goes anyway
        EXPECT_FALSE(t.tbParametros->btnAlterarContribuinte->isVisible());
        EXPECT_TRUE(t.tbParametros->cmbAmbiente->isEnabled());
        fechar(t);
        parametros(t);
        EXPECT_TRUE(t.tbParametros->cmbAmbiente->isEnabled()); // the company never sent anything
        enviar(t);
        ASSERT_EQ(situacao(t), QStringLiteral("EV")) << ui().textos().join('|').toStdString();
        parametros(t);
        EXPECT_FALSE(t.tbParametros->cmbAmbiente->isEnabled());
        // the Receita's clock an hour ahead of the server's: a change marked now is
        // still a change after what the Receita holds
        sql(QStringLiteral("update dravo_fis.reinf_evento set data_transmissao = "
                           "data_transmissao + interval '1 hour' where id_reinf_apuracao = %1 "
                           "and tipo_evento = 'R1000' and situacao_rfb = 'A'")
                .arg(qint64(id)));
        irParaFechamento(t);
        clicar(t.btnFechar, {TModalResult::mrYes}); // reopened at the Receita
        ASSERT_EQ(situacao(t), QStringLiteral("AB"));
        parametros(t);
        EXPECT_TRUE(t.tbParametros->cmbAmbiente->isEnabled());
        // the data agree with the authorised R-1000
        EXPECT_FALSE(t.tbParametros->btnAlterarContribuinte->isVisible());

        // the contact the R-1000 declared: any item changed is offered, and only while
        // it differs (CPF and phones read by their digits, the e-mail in any case)
        auto digitar = [](TDBEdit *e, const QString &texto) {
            e->setFocus();
            e->selectAll();
            QTest::keyClick(e, Qt::Key_Delete);
            for (const QChar c : texto) { // accented letters too, as a keyboard sends them
                QKeyEvent tecla(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
                QApplication::sendEvent(e, &tecla);
            }
            QTest::keyClick(e, Qt::Key_Tab);
            if (e->Modificado())
                e->executarSaida();
        };
        const struct {
            TDBEdit *edit;
            const char *campo;
            QString outro; // differs from what was declared
            QString igual; // the declared value written another way ("" = as declared)
        } contatos[] = {
            {t.tbParametros->edtContatoNome, "CONTATO_NOME", QStringLiteral("Outra Pessoa"), {}},
            {t.tbParametros->edtContatoCpf, "CONTATO_CPF", QStringLiteral("52998224725"), {}},
            {t.tbParametros->edtContatoTelFixo,
             "CONTATO_TEL_FIXO",
             QStringLiteral("6132221111"),
             {}},
            {t.tbParametros->edtContatoTelCelular,
             "CONTATO_TEL_CELULAR",
             QStringLiteral("61988887777"),
             {}},
            {t.tbParametros->edtContatoEmail, "CONTATO_EMAIL",
             QStringLiteral("outro@empresa.com.br"), QStringLiteral("upper")},
        };
        for (const auto &c : contatos) {
            SCOPED_TRACE(c.campo);
            const QString declarado = t.MainTable().FieldByName(c.campo).AsString();
            digitar(c.edit, c.outro);
            ASSERT_NE(t.MainTable().FieldByName(c.campo).AsString(), declarado);
            EXPECT_TRUE(t.tbParametros->btnAlterarContribuinte->isVisible());
            digitar(c.edit, c.igual.isEmpty() ? declarado : declarado.toUpper());
            EXPECT_FALSE(t.tbParametros->btnAlterarContribuinte->isVisible());
        }

        // another tax classification chosen: offered
        const QString antes = t.MainTable().FieldByName("CLASSIFICACAO_TRIBUTARIA").AsString();
        int outra = -1;
        for (int i = 0; i < t.tbParametros->cmbClassificacao->count() && outra < 0; ++i)
            if (!t.tbParametros->cmbClassificacao->itemText(i).startsWith(antes))
                outra = i;
        ASSERT_GE(outra, 0);
        t.tbParametros->cmbClassificacao->setCurrentIndex(outra);
        emit t.tbParametros->cmbClassificacao->activated(outra);
        const QString nova = t.MainTable().FieldByName("CLASSIFICACAO_TRIBUTARIA").AsString();
        ASSERT_NE(nova, antes);
        EXPECT_TRUE(t.tbParametros->btnAlterarContribuinte->isVisible());
        ui().limpar();
        clicar(t.tbParametros->btnAlterarContribuinte, {TModalResult::mrYes});
        EXPECT_EQ(ui().textos(),
                  QStringList({"ATENÇÃO!  Este processo atualizará as informações do contribuinte "
                               "do Reinf na Receita. Deseja continuar?"}));
        EXPECT_FALSE(t.tbParametros->btnAlterarContribuinte->isVisible()); // marked to go

        fechar(t);
        parametros(t);
        EXPECT_FALSE(t.tbParametros->cmbAmbiente->isEnabled()); // closed, the company sent before
        EXPECT_EQ(contar("e.tipo_evento = 'R1000' and e.situacao_rfb = 'NE'", id), "1");
        enviar(t);
        EXPECT_EQ(situacao(t), QStringLiteral("EV")) << ui().textos().join('|').toStdString();
    });
    EXPECT_EQ(contar("e.tipo_evento = 'R1000' and e.situacao_rfb = 'A'", id), "2");
    const QString xml = valor(QStringLiteral("select xml_envio from dravo_fis.reinf_evento where "
                                             "id_reinf_apuracao = %1 and tipo_evento = 'R1000' "
                                             "order by id_reinf_evento desc limit 1")
                                  .arg(qint64(id)));
    EXPECT_TRUE(xml.contains("<alteracao>")) << xml.left(400).toStdString();
    EXPECT_FALSE(xml.contains("<inclusao>"));
    int r1000 = 0;
    for (const auto &e : FServidor->aceitos())
        r1000 += e.tipo == QStringLiteral("R-1000") ? 1 : 0;
    EXPECT_EQ(r1000, 2);
}

// A failing closing step rolls everything back and says why.
TEST_F(Detalhes, ErroAoFecharDesfazTudo) {
    const double id = criarMesVazio();
    const QString rotina = valor(
        "select p.oid::regprocedure::text from pg_proc p join pg_namespace n on n.oid = "
        "p.pronamespace where n.nspname = 'pkg_reinf_apuracao' and p.proname = 'gerareventor4099'");
    ASSERT_FALSE(rotina.isEmpty());
    sql(QStringLiteral("alter routine %1 rename to gerareventor4099_fora").arg(rotina));
    naTela(id, [&](TF_ApuracaoReinfDetalhes &t) {
        irParaFechamento(t);
        ui().limpar();
        clicar(t.btnFechar);
        ASSERT_EQ(ui().mostradas.size(), 1u);
        EXPECT_TRUE(ui().mostradas[0].texto.startsWith("Atenção!\r"));
        EXPECT_EQ(ui().mostradas[0].tipo, TMsgDlgType::mtError);
        EXPECT_EQ(situacao(t), QStringLiteral("AB"));
        EXPECT_EQ(t.btnFechar->text(), QStringLiteral("Fechar Apuração"));
        EXPECT_TRUE(t.EdicaoLiberada());
    });
    sql(QStringLiteral("alter routine pkg_reinf_apuracao.gerareventor4099_fora%1 rename to "
                       "gerareventor4099")
            .arg(rotina.mid(rotina.indexOf('('))));
    EXPECT_EQ(contar("true", id), "0"); // R-1000 and R-2099 of the failed closing are gone
    EXPECT_EQ(valor(QStringLiteral("select situacao from dravo_fis.reinf_apuracao where "
                                   "id_reinf_apuracao = %1")
                        .arg(qint64(id))),
              "AB");
}

// An error raised by an action of the screen reaches the host's error dialog (its
// readable text, the raw one to copy), not a plain box; the action left nothing
// behind. Here "Apurar" meets its stored routine gone.
TEST_F(Detalhes, ErroDaTelaVaiParaODialogoDeErros) {
    const QString rotina =
        valor("select p.oid::regprocedure::text from pg_proc p join pg_namespace n on n.oid = "
              "p.pronamespace where n.nspname = 'pkg_reinf_apuracao' and p.proname = "
              "'apurarproducaorural'");
    ASSERT_FALSE(rotina.isEmpty());
    sql(QStringLiteral("alter routine %1 rename to apurarproducaorural_fora").arg(rotina));
    TF_Erro dialogo;
    instalarTratadorExcecao([&](QObject *s, const std::exception &e) { dialogo.Translate(s, e); });
    int vezes = 0;
    QString mostrado, tecnico;
    naTela(FApuracaoDemo, [&](TF_ApuracaoReinfDetalhes &t) {
        reinf::teste::quandoModal([&](QWidget *w) {
            if (w == &dialogo) {
                ++vezes;
                mostrado = dialogo.Memo1->toPlainText();
                tecnico = dialogo.informacoesTecnicas();
            }
            static_cast<QDialog *>(w)->reject();
        });
        t.pgctrlApuracao->setCurrentWidget(t.tbApuracao);
        ui().limpar();
        clicar(t.btnApurar, {TModalResult::mrYes});
        // only the question went through a plain box
        EXPECT_EQ(ui().mostradas.size(), 1u) << ui().textos().join('|').toStdString();
        EXPECT_EQ(situacao(t), QStringLiteral("AB"));
        EXPECT_TRUE(t.btnApurar->isEnabled());
    });
    instalarTratadorExcecao({});
    sql(QStringLiteral("alter routine pkg_reinf_apuracao.apurarproducaorural_fora%1 rename to "
                       "apurarproducaorural")
            .arg(rotina.mid(rotina.indexOf('('))));
    EXPECT_EQ(vezes, 1);
    EXPECT_TRUE(mostrado.contains("apurarproducaorural")) << mostrado.toStdString();
    EXPECT_TRUE(tecnico.contains("****** Mensagem Técnica ******"));
    // the derivation before it (R-2010) went back with it
    EXPECT_EQ(contar("true", FApuracaoDemo), "0");
}

// A fault of the Receita's service: the error is shown, nothing is marked, the
// closing tab and the header follow what was recorded; the password never shows.
TEST_F(Detalhes, FalhaDoServicoDeixaATelaAtualizada) {
    const double id = criarMesVazio();
    naTela(id, [&](TF_ApuracaoReinfDetalhes &t) {
        fechar(t);
        // the answer to the first batch is lost
        controlar("falha=vazio\nfalha_em=recepcao\n");
        ui().limpar();
        enviar(t);
        EXPECT_TRUE(contem(ui().textos(), "Erro ao Tentar Transmitir. "))
            << ui().textos().join('|').toStdString();
        EXPECT_FALSE(contem(ui().textos(), senhaCertificado()));
        EXPECT_EQ(situacao(t), QStringLiteral("FE"));
        EXPECT_TRUE(t.btnEnviar->isEnabled());
        // the panel shows what was recorded on the row
        const QString r1000 = valor(
            QStringLiteral("select coalesce(situacao_rfb, 'NE') from dravo_fis.reinf_evento where "
                           "id_reinf_apuracao = %1 and tipo_evento = 'R1000'")
                .arg(qint64(id)));
        EXPECT_EQ(t.painel("R1000")->Cor, corSituacaoEvento(r1000)) << r1000.toStdString();
        EXPECT_EQ(t.painel("R2099")->Cor, CoresSituacao::NaoEnviado);
        EXPECT_FALSE(t.pnlProgresso->isVisible());
        EXPECT_TRUE(t.pgctrlApuracao->isEnabled());
        // the service is back: the same screen sends
        controlar({});
        enviar(t);
        EXPECT_EQ(situacao(t), QStringLiteral("EV")) << ui().textos().join('|').toStdString();
    });
}

// "Parar" in the middle of a send, one event per batch and in batches of three:
// the send ends before the next event (or batch) leaves. What left keeps its
// recorded state, what did not leave stays "NE" without protocol and with nothing
// pending, the assessment stays "FE"; the next send settles and goes on from
// there, each event sent once; a second click during a send does nothing.
class PararEnvio : public Detalhes, public ::testing::WithParamInterface<int> {};

TEST_P(PararEnvio, NoMeioDoEnvioERetomar) {
    const int loteMaximo = GetParam();
    qputenv("REINF_LOTE_MAXIMO", QByteArray::number(loteMaximo));
    struct Restaurar {
        ~Restaurar() { qunsetenv("REINF_LOTE_MAXIMO"); }
    } restaurar;
    naTela(FApuracaoDemo, [&](TF_ApuracaoReinfDetalhes &t) {
        apurarMes(t);
        fechar(t);
        const int total = contar("coalesce(e.situacao_rfb, 'NE') = 'NE'", FApuracaoDemo).toInt();
        ASSERT_GT(total, 10);
        int cliquesDuplos = 0;
        // the events announced, with their batch (0: alone); the stop comes at the
        // eighth event, or in batches at the second event of the second batch
        std::vector<std::pair<qint64, int>> anunciados;
        int noSegundoLote = 0;
        FAntesDeCadaEvento = [&](const TProgressoEnvio &p) {
            if (p.Fase != TProgressoEnvio::TFase::Envio)
                return;
            anunciados.emplace_back(qint64(p.IdEvento), p.Lote);
            const bool parar =
                loteMaximo == 1 ? FEventosEnviados == 8 : p.Lote == 2 && ++noSegundoLote == 2;
            if (FEventosEnviados == 3) {
                // the window is busy: a second "Enviar" does nothing
                EXPECT_TRUE(t.pnlProgresso->isVisible());
                EXPECT_TRUE(t.ocupado());
                EXPECT_FALSE(t.btnEnviar->isEnabled());
                QTest::mouseClick(t.btnEnviar, Qt::LeftButton);
                t.btnEnviarClick();
                ++cliquesDuplos;
            }
            if (parar)
                QTest::mouseClick(t.pnlProgresso->btnParar, Qt::LeftButton);
        };
        ui().limpar();
        enviar(t);
        FAntesDeCadaEvento = nullptr;
        EXPECT_EQ(cliquesDuplos, 1);
        ASSERT_GE(anunciados.size(), 8u);
        // the event of the stop did not leave, nor did the events announced before
        // it in its batch
        size_t saiu = anunciados.size() - 1;
        const int loteParado = anunciados.back().second;
        if (loteParado > 0)
            while (saiu > 0 && anunciados[saiu - 1].second == loteParado)
                --saiu;
        if (loteMaximo == 1) {
            EXPECT_EQ(anunciados.size(), 8u);
            EXPECT_EQ(loteParado, 0);
            EXPECT_EQ(saiu, 7u);
        } else {
            EXPECT_EQ(loteParado, 2);
            EXPECT_EQ(saiu, anunciados.size() - 2);
            EXPECT_EQ(std::count_if(anunciados.begin(), anunciados.end(),
                                    [](const auto &a) { return a.second == 1; }),
                      loteMaximo);
        }
        QStringList saidos;
        for (size_t i = 0; i < saiu; ++i)
            saidos << QString::number(anunciados[i].first);
        const QString ids = saidos.join(',');
        EXPECT_EQ(contar(QStringLiteral("e.id_reinf_evento in (%1) and e.situacao_rfb in ('A', "
                                        "'P')")
                             .arg(ids),
                         FApuracaoDemo),
                  QString::number(saiu));
        EXPECT_EQ(contar(QStringLiteral("e.id_reinf_evento not in (%1) and "
                                        "(coalesce(e.situacao_rfb, 'NE') <> 'NE' or "
                                        "e.numero_protocolo is not null or e.envio_pendente)")
                             .arg(ids),
                         FApuracaoDemo),
                  "0");
        EXPECT_EQ(situacao(t), QStringLiteral("FE"));
        EXPECT_EQ(t.painel("R1000")->Cor, CoresSituacao::Autorizado);
        EXPECT_EQ(t.painel("R2099")->Cor, CoresSituacao::NaoEnviado);
        // only the confirmation of the first click and the stop were shown
        ASSERT_EQ(ui().mostradas.size(), 2u) << ui().textos().join('|').toStdString();
        EXPECT_TRUE(ui().mostradas[1].texto.startsWith("Envio interrompido"));
        EXPECT_EQ(ui().mostradas[1].titulo, "Enviar Apuração");
        EXPECT_TRUE(t.btnEnviar->isEnabled());
        EXPECT_FALSE(t.pnlProgresso->isVisible());

        FEventosEnviados = 0;
        FPassos.clear();
        enviar(t);
        EXPECT_EQ(situacao(t), QStringLiteral("EV")) << ui().textos().join('|').toStdString();
        EXPECT_EQ(FEventosEnviados, total - int(saiu));
        ASSERT_FALSE(FPassos.empty());
        EXPECT_EQ(FPassos.back().total, total - int(saiu));
        EXPECT_EQ(contar("coalesce(e.situacao_rfb, 'NE') <> 'A'", FApuracaoDemo), "0");
        EXPECT_EQ(t.painel("R2099")->Cor, CoresSituacao::Autorizado);
    });
}

INSTANTIATE_TEST_SUITE_P(Lotes, PararEnvio, ::testing::Values(1, 3));

// The screen in each language of the host.
TEST_F(Detalhes, TextosEmCadaIdioma) {
    struct Caso {
        int idioma;
        const char *titulo, *fechamento, *enviar, *legenda, *r2010;
    };
    const Caso casos[] = {
        {1, "Apuração Reinf Detalhes", "Fechamento", "Enviar Eventos", "Não Enviado",
         "R-2010 - Serviços Tomados"},
        {2, "Apuración Reinf Detalles", "Cierre", "Enviar Eventos", "No Enviado",
         "R-2010 - Servicios Tomados"},
        {3, "Reinf Assessment Details", "Closing", "Send Events", "Not Sent",
         "R-2010 - Services Taken"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.idioma);
        DataModule_Library->siLangDispatcher_Main.setActiveLanguage(c.idioma);
        naTela(FApuracaoDemo, [&](TF_ApuracaoReinfDetalhes &t) {
            EXPECT_EQ(t.windowTitle(), QString::fromUtf8(c.titulo));
            EXPECT_EQ(t.pgctrlApuracao->tabText(2), QString::fromUtf8(c.fechamento));
            EXPECT_EQ(t.btnEnviar->text(), QString::fromUtf8(c.enviar));
            EXPECT_EQ(t.findChild<QLabel *>("lblLegenda0")->text(), QString::fromUtf8(c.legenda));
            EXPECT_EQ(t.painel("R2010")->Titulo->text(), QString::fromUtf8(c.r2010));
        });
    }
    // switching the language of an open screen retranslates it
    DataModule_Library->siLangDispatcher_Main.setActiveLanguage(1);
    naTela(FApuracaoDemo, [&](TF_ApuracaoReinfDetalhes &t) {
        DataModule_Library->siLangDispatcher_Main.setActiveLanguage(3);
        QApplication::processEvents();
        EXPECT_EQ(t.tbFechamento->btnProtocolo->text(), QStringLiteral("Sending Protocol"));
        DataModule_Library->siLangDispatcher_Main.setActiveLanguage(1);
        QApplication::processEvents();
        EXPECT_EQ(t.tbFechamento->btnProtocolo->text(), QStringLiteral("Protocolo Envio"));
    });
}

// A box the screen really shows (no responder): its caption, and buttons in the
// host's language; "Não" declines.
TEST_F(Detalhes, CaixaMostradaComTituloEBotoesNoIdioma) {
    struct Caso {
        int idioma;
        const char *titulo, *sim, *nao;
    };
    const Caso casos[] = {{1, "Enviar Apuração", "&Sim", "&Não"},
                          {2, "Enviar Apuración", "&Sí", "&No"},
                          {3, "Send Assessment", "&Yes", "&No"}};
    const double id = criarMesVazio();
    const TRespostaMensagem responder = respostaMensagens();
    struct Restaurar {
        TRespostaMensagem r;
        ~Restaurar() {
            definirRespostaMensagens(r);
            DataModule_Library->siLangDispatcher_Main.setActiveLanguage(1);
        }
    } restaurar{responder};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.idioma);
        DataModule_Library->siLangDispatcher_Main.setActiveLanguage(c.idioma);
        naTela(id, [&](TF_ApuracaoReinfDetalhes &t) {
            irParaFechamento(t);
            clicar(t.btnFechar);
            ASSERT_EQ(situacao(t), QStringLiteral("FE"));
            limparRespostaMensagens();
            QStringList botoes;
            QString titulo;
            bool vista = false;
            reinf::teste::quandoModal([&](QWidget *janela) {
                auto *caixa = qobject_cast<QMessageBox *>(janela);
                vista = caixa != nullptr;
                if (!caixa)
                    return;
                titulo = caixa->windowTitle();
                for (QAbstractButton *b : caixa->buttons())
                    botoes << b->text();
                QTest::mouseClick(caixa->button(QMessageBox::No), Qt::LeftButton);
            });
            QTest::mouseClick(t.btnEnviar, Qt::LeftButton);
            definirRespostaMensagens(responder);
            EXPECT_TRUE(vista);
            EXPECT_EQ(titulo, QString::fromUtf8(c.titulo));
            EXPECT_TRUE(botoes.contains(QString::fromUtf8(c.sim)))
                << botoes.join('|').toStdString();
            EXPECT_TRUE(botoes.contains(QString::fromUtf8(c.nao)))
                << botoes.join('|').toStdString();
            // declined: nothing sent
            EXPECT_EQ(FEventosEnviados, 0);
            EXPECT_EQ(situacao(t), QStringLiteral("FE"));
            // reopened for the next language
            clicar(t.btnFechar);
            EXPECT_EQ(situacao(t), QStringLiteral("AB"));
        });
    }
}

TEST(TipoEventoDoGrupo, DigitosDoTexto) {
    EXPECT_EQ(tipoEventoDoGrupo("R2010"), EnumTipoEvento::teR2010);
    EXPECT_EQ(tipoEventoDoGrupo("R-4099"), EnumTipoEvento::teR4099);
    EXPECT_EQ(tipoEventoDoGrupo("R1050"), EnumTipoEvento::teR1050);
    for (const char *ruim : {"R", "", "R3010", "R2070"})
        EXPECT_THROW(
            {
                try {
                    tipoEventoDoGrupo(ruim);
                } catch (const std::exception &e) {
                    EXPECT_STREQ(e.what(), "Não foi possivel converter o texto do tipo de evento");
                    throw;
                }
            },
            std::exception)
            << ruim;
}

TEST(TempoDecorrido, Texto) {
    EXPECT_EQ(textoTempoDecorrido(0), "0:00");
    EXPECT_EQ(textoTempoDecorrido(65000), "1:05");
    EXPECT_EQ(textoTempoDecorrido(3605000), "1:00:05");
}

} // namespace
