// The assessment object on a month without movement: send order, closings with
// their wait and consultation, the marking of the assessment, reopening, the
// wrapped error, and the exclusion pass.

#include "reinf/apuracao/ReinfApuracao.h"
#include "AmbienteTransmissao.h"
#include "reinf/core/Evento2099.h"
#include "reinf/core/Evento4099.h"
#include "reinf/core/Evento9000.h"

#include <QElapsedTimer>
#include <QList>
#include <QThread>

using namespace reinf;
using namespace teste_nucleo;

namespace {

TEST(SituacaoAposEnvio, CombinaOsDoisFechamentos) {
    const struct {
        int s2099, s4099;
        const char *situacao;
    } casos[] = {{0, 0, "EV"}, {0, 2, "PR"}, {2, 0, "PR"}, {2, 2, "PR"}, {1, 2, ""}, {2, 1, ""},
                 {0, 1, ""},   {-1, 0, ""},  {0, -1, ""},  {-1, -1, ""}, {3, 0, ""}, {0, 3, ""}};
    for (const auto &c : casos)
        EXPECT_EQ(TReinfApuracao::combinarSituacao(c.s2099, c.s4099), c.situacao)
            << c.s2099 << "/" << c.s4099;
}

class Apuracao : public AmbienteTransmissao {
protected:
    void SetUp() override {
        AmbienteTransmissao::SetUp();
        FApuracao = std::make_unique<TReinfApuracao>(AmbienteTransmissao::Apuracao);
        FApuracao->Aguardar = [this](int ms) { FEsperas.append(ms); };
    }
    void fechar() {
        FApuracao->gerarDadosContribuinteReinf();
        FApuracao->gerarFechamento();
        FApuracao->gerarFechamento4099();
    }
    QString situacaoApuracao() { return valor("select situacao from dravo_fis.reinf_apuracao"); }
    std::unique_ptr<TReinfApuracao> FApuracao;
    QList<int> FEsperas;
};

TEST_F(Apuracao, EnviaTudoEMarcaEnviado) {
    fechar();
    FApuracao->enviarApuracao();
    for (const char *tipo : {"R1000", "R2099", "R4099"}) {
        SCOPED_TRACE(tipo);
        EXPECT_EQ(evento(idEvento(tipo), "situacao_rfb"), "A")
            << evento(idEvento(tipo), "mensagem").toStdString();
    }
    // The R-2099 of a month without movement says so.
    EXPECT_TRUE(evento(idEvento("R2099"), "xml_envio").contains("<evtServTm>N</evtServTm>"));
    EXPECT_FALSE(evento(idEvento("R2099"), "xml_envio").contains(">S<"));
    EXPECT_TRUE(evento(idEvento("R4099"), "xml_envio").contains("<fechRet>0</fechRet>"));
    EXPECT_EQ(FApuracao->Evento2099().Status(), 0);
    EXPECT_EQ(FApuracao->Evento4099().Status(), 0);
    EXPECT_TRUE(FEsperas.isEmpty()); // accepted at once: no wait, no consultation
    EXPECT_TRUE(FApuracao->PossuiFechamentoAutrorizado());
    EXPECT_EQ(FApuracao->situacaoAposEnvio(), "EV");
    EXPECT_TRUE(FApuracao->gravarSituacaoAposEnvio());
    EXPECT_EQ(situacaoApuracao(), "EV");
    EXPECT_FALSE(valor("select data_transmissao from dravo_fis.reinf_apuracao").isEmpty());
    EXPECT_EQ(FEnvios, 3);

    // Sending again sends nothing.
    FApuracao->enviarApuracao();
    EXPECT_EQ(FEnvios, 3);
    EXPECT_EQ(FApuracao->Evento2099().Status(), -1);

    // Reopening at the Receita: R-2098, then R-4099 with fechRet 1.
    FApuracao->reabrirReinf();
    EXPECT_EQ(evento(idEvento("R2098"), "situacao_rfb"), "A");
    EXPECT_TRUE(evento(idEvento("R4099"), "xml_envio").contains("<fechRet>1</fechRet>"));
    EXPECT_EQ(evento(idEvento("R4099"), "situacao_rfb"), "A");
}

TEST_F(Apuracao, FechamentosEmProcessamentoEsperamEConsultam) {
    fechar();
    configurar();
    FApuracao->enviarEventosTabela();
    ASSERT_EQ(evento(idEvento("R1000"), "situacao_rfb"), "A");
    // The simulator fixes a batch's processing time when it receives it.
    controlar("atraso_processamento_ms=3000\n");
    FApuracao->enviarFechamentos();
    // Both closings were received before the send returned: 3 s from here both
    // have their results, however slow the machine was while sending.
    QElapsedTimer desdeOEnvio;
    desdeOEnvio.start();
    EXPECT_EQ(FEsperas, QList<int>({3000, 3000}));
    EXPECT_EQ(FApuracao->Evento2099().Status(), 2);
    EXPECT_EQ(FApuracao->Evento4099().Status(), 2);
    EXPECT_EQ(evento(idEvento("R2099"), "situacao_rfb"), "P");
    EXPECT_EQ(FApuracao->situacaoAposEnvio(), "PR");
    EXPECT_TRUE(FApuracao->gravarSituacaoAposEnvio());
    EXPECT_EQ(situacaoApuracao(), "PR");

    // Processing done: the closing consultation of R-2099 first settles every open
    // event of the assessment, R-4099 among them, so both closings are accepted and
    // the assessment can be marked "EV" from either; consulting R-4099 agrees.
    controlar({});
    QThread::msleep(ulong(std::max<qint64>(0, 3200 - desdeOEnvio.elapsed())));
    const auto &f2099 = FApuracao->Evento2099();
    FApuracao->consultarFechamento(f2099.IdEvento(), f2099.NumeroProtocolo());
    EXPECT_EQ(f2099.Status(), 0);
    EXPECT_EQ(evento(idEvento("R4099"), "situacao_rfb"), "A");
    EXPECT_EQ(FApuracao->situacaoAposConsultaFechamento(EnumTipoEvento::teR2099), "EV");
    const auto &f4099 = FApuracao->Evento4099();
    FApuracao->consultarFechamento4099(f4099.IdEvento(), f4099.NumeroProtocolo());
    EXPECT_EQ(FApuracao->situacaoAposConsultaFechamento(EnumTipoEvento::teR4099), "EV");
    EXPECT_TRUE(FApuracao->gravarSituacaoAposConsultaFechamento(EnumTipoEvento::teR4099));
    EXPECT_EQ(situacaoApuracao(), "EV");
    EXPECT_FALSE(evento(idEvento("R2099"), "numero_recibo").isEmpty());
}

TEST_F(Apuracao, FechamentoRetidoPorEventoNaoAutorizado) {
    fechar();
    controlar("recusar=R-1000\n");
    FApuracao->enviarApuracao();
    EXPECT_EQ(evento(idEvento("R1000"), "situacao_rfb"), "NE");
    EXPECT_EQ(evento(idEvento("R2099"), "situacao_rfb"), "NE");
    EXPECT_EQ(evento(idEvento("R2099"), "numero_protocolo"), "");
    EXPECT_EQ(FApuracao->Evento2099().Status(), -1);
    // R-4099 waits only for the 4000 series: it is sent, and refused because the
    // contributor is not registered.
    EXPECT_EQ(evento(idEvento("R4099"), "situacao_rfb"), "NE");
    EXPECT_TRUE(evento(idEvento("R4099"), "mensagem").contains("MS0021"));
    EXPECT_EQ(FApuracao->Evento4099().Status(), 1);
    EXPECT_TRUE(FEsperas.isEmpty());
    EXPECT_EQ(FApuracao->situacaoAposEnvio(), "");
    EXPECT_FALSE(FApuracao->gravarSituacaoAposEnvio());
    EXPECT_EQ(situacaoApuracao(), "FE");
}

TEST_F(Apuracao, FechamentoJaAutorizadoEmEnvioAnteriorContaComoAceito) {
    fechar();
    controlar("recusar=R-2099\n");
    FApuracao->enviarApuracao();
    EXPECT_EQ(evento(idEvento("R2099"), "situacao_rfb"), "NE");
    EXPECT_EQ(evento(idEvento("R4099"), "situacao_rfb"), "A");
    EXPECT_EQ(FApuracao->situacaoAposEnvio(), "");
    EXPECT_FALSE(FApuracao->gravarSituacaoAposEnvio());
    EXPECT_EQ(situacaoApuracao(), "FE");

    // The cause removed, the next send resends only the R-2099; the R-4099 was
    // already authorised, so the month is sent.
    controlar("");
    FApuracao->enviarApuracao();
    EXPECT_EQ(evento(idEvento("R2099"), "situacao_rfb"), "A");
    EXPECT_EQ(FApuracao->Evento2099().Status(), 0);
    EXPECT_EQ(FApuracao->Evento4099().Status(), -1);
    EXPECT_EQ(FApuracao->situacaoAposEnvio(), "EV");
    EXPECT_TRUE(FApuracao->gravarSituacaoAposEnvio());
    EXPECT_EQ(situacaoApuracao(), "EV");
}

TEST_F(Apuracao, ErrosDoEnvioSaoEmbrulhados) {
    fechar();
    sql("delete from dravo_nfe.parametros");
    try {
        FApuracao->enviarApuracao();
        ADD_FAILURE() << "no error";
    } catch (const Erro &e) {
        EXPECT_EQ(e.mensagem(), "Erro ao Tentar Transmitir. Não foi possivel localizar parametros "
                                "NFe para a empresa correspondente! Verifique!");
    }
    // The other operations let the error through as it is.
    try {
        FApuracao->consultarRegistro(1, "1");
        ADD_FAILURE() << "no error";
    } catch (const Erro &e) {
        EXPECT_EQ(e.mensagem(), "Não foi possivel localizar parametros NFe para a empresa "
                                "correspondente! Verifique!");
    }
    // The local reopening needs no certificate.
    EXPECT_NO_THROW(FApuracao->reabrirApuracao());
}

// An exclusion the Receita refuses stays "NE" with a message that says so; the
// pass goes on with the next exclusion.
TEST_F(Apuracao, ExclusaoRecusadaFicaComAMensagem) {
    fechar();
    FApuracao->enviarApuracao();
    sql("insert into dravo_fis.reinf_evento (id_reinf_evento, id_reinf_apuracao, tipo_evento, "
        "situacao_rfb, numero_protocolo, numero_recibo) values "
        "(900, 10, 'R2010', 'A', '1.2.3', '99999-99-9999-9999-99999'), "
        "(901, 10, 'R2010', 'A', '77777-77-7777-7777-77777', null)");
    sql("insert into dravo_fis.reinf_evento (id_reinf_evento, id_reinf_apuracao, tipo_evento, "
        "situacao_rfb, id_reinf_evento_referencia) values (910, 10, 'R9000', 'NE', 900), "
        "(911, 10, 'R9000', 'NE', 901)");
    TEvento9000 r9000(AmbienteTransmissao::Apuracao);
    EXPECT_NO_THROW(r9000.enviar());
    for (double id : {910.0, 911.0}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(evento(id, "situacao_rfb"), "NE");
        EXPECT_TRUE(evento(id, "mensagem")
                        .startsWith("Não foi possivel realizar a exclusão do evento previamente "
                                    "transmitido. Segue abaixo o retorno da Receita.\r"));
    }
    // The receipt, or the protocol when there is no receipt.
    EXPECT_TRUE(evento(910, "xml_envio").contains("<nrRecEvt>99999-99-9999-9999-99999</nrRecEvt>"));
    EXPECT_TRUE(evento(911, "xml_envio").contains("<nrRecEvt>77777-77-7777-7777-77777</nrRecEvt>"));
    EXPECT_TRUE(evento(910, "xml_envio").contains("<tpEvento>R-2010</tpEvento>"));
    EXPECT_FALSE(r9000.Erros().isEmpty());
}

} // namespace
