// The transmitter against PostgreSQL and receita-sim: configuration, both answer
// paths, consultations, and what every fault of the service leaves on the row.

#include "AmbienteTransmissao.h"
#include "reinf/core/Evento1000.h"

#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>

using namespace reinf;
using namespace teste_nucleo;

namespace {

class Transmissor : public AmbienteTransmissao {
protected:
    // The R-1000 of the assessment, derived and sent.
    double enviarR1000() {
        TEvento1000 r1000(Apuracao);
        r1000.apurarEvento();
        const double id = idEvento("R1000");
        EXPECT_GT(id, 0);
        r1000.enviar();
        return id;
    }
};

TEST(ConversoesTransmissor, ClassificacaoESuspensao) {
    const struct {
        int codigo;
        TpClassTrib membro;
    } classes[] = {{0, ct00},  {1, ct01},  {2, ct02},  {3, ct03},  {4, ct04},
                   {6, ct06},  {7, ct07},  {8, ct08},  {9, ct09},  {10, ct10},
                   {11, ct11}, {13, ct13}, {14, ct14}, {21, ct21}, {22, ct22},
                   {60, ct60}, {70, ct70}, {80, ct80}, {85, ct85}, {99, ct99}};
    for (const auto &c : classes)
        EXPECT_EQ(TTransmissor::tipoClassificacaoTributaria(c.codigo), c.membro) << c.codigo;
    const struct {
        int codigo;
        TindSusp membro;
    } suspensoes[] = {{1, siLiminarMandadoSeguranca},
                      {2, siDepositoJudicialMontanteIntegral},
                      {3, siDepositoAdministrativoMontanteIntegral},
                      {4, siAntecipacaoTutela},
                      {5, siLiminarMedidaCautelar},
                      {8, siSentencaMandadoSegurancaFavoravelContribuinte},
                      {9, siSentencaAcaoOrdinariaFavContribuinteConfirmadaPeloTRF},
                      {10, siAcordaoTRFFavoravelContribuinte},
                      {11, siAcordaoSTJRecursoEspecialFavoravelContribuinte},
                      {12, siAcordaoSTFRecursoExtraordinarioFavoravelContribuinte},
                      {13, siSentenca1instanciaNaoTransitadaJulgadoEfeitoSusp},
                      {90, siDecisaoDefinitivaAFavorDoContribuinte},
                      {92, siSemSuspensaoDaExigibilidade}};
    for (const auto &s : suspensoes)
        EXPECT_EQ(TTransmissor::indicativoDeSuspencao(s.codigo), s.membro) << s.codigo;
    for (int invalido : {5, 12, 100, -1})
        EXPECT_THROW(TTransmissor::tipoClassificacaoTributaria(invalido), Erro) << invalido;
    for (int invalido : {0, 6, 7, 91, 93})
        EXPECT_THROW(TTransmissor::indicativoDeSuspencao(invalido), Erro) << invalido;
}

TEST_F(Transmissor, ConfiguraOComponenteParaAApuracao) {
    configurar(false);
    const TConfiguracoesReinf &c = transmissor().Componente().Configuracoes;
    EXPECT_EQ(transmissor().VersaoDF(), v2_01_02);
    EXPECT_EQ(c.Geral.VersaoDF, v2_01_02);
    EXPECT_EQ(c.Geral.IdContribuinte, "12345678000195");
    EXPECT_EQ(c.WebServices.Ambiente, taHomologacao);
    EXPECT_EQ(c.WebServices.UF, "SP");
    EXPECT_EQ(c.WebServices.AguardarConsultaRet, 2000);
    EXPECT_TRUE(c.WebServices.AjustaAguardaConsultaRet);
    EXPECT_EQ(c.WebServices.Tentativas, 2);
    EXPECT_EQ(c.WebServices.IntervaloTentativas, 2000);
    EXPECT_EQ(c.WebServices.TimeOut, 5000);
    EXPECT_EQ(c.Certificados.ArquivoPFX, certs("contribuinte.pfx"));
    EXPECT_EQ(c.Certificados.senha(), senhaTeste());
    EXPECT_TRUE(c.Certificados.VerificarValidade);
    EXPECT_FALSE(c.Arquivos.Salvar);
    EXPECT_FALSE(c.Geral.Salvar);
    EXPECT_EQ(transmissor().Componente().SSL().SSLType, LT_TLSv1_2);

    // The version in force today, not the one of the assessed month.
    sql("update dravo_fis.reinf_versao_layout set inicio_periodo = "
        "date '2999-01-01' + codigo where codigo in (5, 6)");
    configurar(false);
    EXPECT_EQ(transmissor().VersaoDF(), v1_05_01);
    EXPECT_EQ(transmissor().Componente().SSL().SSLType, LT_all);
}

// The time an exchange may take: REINF_TIMEOUT_MS, else envio/timeout_ms of the REINF_CONFIG
// file, else 5 s; a value that is not a whole number of milliseconds from 1000 to 600000 stops
// the configuration with a message naming where it came from.
TEST_F(Transmissor, TempoLimiteDaTroca) {
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString ini = pasta.filePath(QStringLiteral("reinf.ini"));
    struct Restaurar {
        QByteArray timeout = qgetenv("REINF_TIMEOUT_MS"), config = qgetenv("REINF_CONFIG");
        bool tinhaTimeout = qEnvironmentVariableIsSet("REINF_TIMEOUT_MS");
        bool tinhaConfig = qEnvironmentVariableIsSet("REINF_CONFIG");
        ~Restaurar() {
            tinhaTimeout ? qputenv("REINF_TIMEOUT_MS", timeout) : qunsetenv("REINF_TIMEOUT_MS");
            tinhaConfig ? qputenv("REINF_CONFIG", config) : qunsetenv("REINF_CONFIG");
        }
    } restaurar;
    const char *erro = "Tempo limite da troca com a Receita inválido (%1): \"%2\". Informe em "
                       "milissegundos, de 1000 a 600000.";
    const struct {
        const char *ambiente; // nullptr: not set
        const char *arquivo;  // envio/timeout_ms of the REINF_CONFIG file; nullptr: no file
        int ms;               // 0: refused
        QString mensagem;
    } casos[] = {
        {nullptr, nullptr, 5000, {}},
        {"20000", nullptr, 20000, {}},
        {" 1000 ", nullptr, 1000, {}},
        {"600000", nullptr, 600000, {}},
        {nullptr, "7000", 7000, {}},
        {"9000", "7000", 9000, {}},
        {"", "7000", 7000, {}},
        {nullptr, "", 5000, {}},
        {"999", nullptr, 0,
         QString::fromUtf8(erro).arg(QStringLiteral("REINF_TIMEOUT_MS"), QStringLiteral("999"))},
        {"600001", nullptr, 0,
         QString::fromUtf8(erro).arg(QStringLiteral("REINF_TIMEOUT_MS"), QStringLiteral("600001"))},
        {"-5000", nullptr, 0,
         QString::fromUtf8(erro).arg(QStringLiteral("REINF_TIMEOUT_MS"), QStringLiteral("-5000"))},
        {"20s", nullptr, 0,
         QString::fromUtf8(erro).arg(QStringLiteral("REINF_TIMEOUT_MS"), QStringLiteral("20s"))},
        {"2.5", nullptr, 0,
         QString::fromUtf8(erro).arg(QStringLiteral("REINF_TIMEOUT_MS"), QStringLiteral("2.5"))},
        {nullptr, "cinco", 0,
         QString::fromUtf8(erro).arg(QStringLiteral("envio/timeout_ms"), QStringLiteral("cinco"))},
        {nullptr, "0", 0,
         QString::fromUtf8(erro).arg(QStringLiteral("envio/timeout_ms"), QStringLiteral("0"))},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.ambiente ? c.ambiente : "(none)") + " / " +
                     (c.arquivo ? c.arquivo : "(no file)"));
        c.ambiente ? qputenv("REINF_TIMEOUT_MS", c.ambiente) : qunsetenv("REINF_TIMEOUT_MS");
        QFile::remove(ini);
        if (c.arquivo) {
            QSettings cfg(ini, QSettings::IniFormat);
            cfg.setValue(QStringLiteral("envio/timeout_ms"), QString::fromUtf8(c.arquivo));
            cfg.sync();
            qputenv("REINF_CONFIG", QFile::encodeName(ini));
        } else {
            qunsetenv("REINF_CONFIG");
        }
        try {
            configurar(false);
            EXPECT_EQ(transmissor().Componente().Configuracoes.WebServices.TimeOut, c.ms);
            EXPECT_TRUE(c.mensagem.isEmpty()) << "accepted";
        } catch (const Erro &e) {
            EXPECT_EQ(e.mensagem(), c.mensagem);
        }
    }
}

TEST_F(Transmissor, ErrosDeConfiguracaoSemSegredo) {
    const QString senha = QString::fromUtf8(senhaTeste());
    ASSERT_FALSE(senha.isEmpty());
    const struct {
        const char *preparo;
        QString mensagem;
    } casos[] = {
        {"delete from dravo_nfe.parametros",
         "Não foi possivel localizar parametros NFe para a empresa correspondente! Verifique!"},
        {"update dravo_nfe.parametros set caminho_certificado = '/nao/existe/cert.pfx'",
         "Certificado não encontrado (/nao/existe/cert.pfx)! Verifique!"},
        {"update dravo_nfe.parametros set caminho_certificado = ''",
         "Certificado não encontrado ()! Verifique!"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.preparo);
        limparBanco();
        carregarContribuinte();
        sql(c.preparo);
        try {
            transmissor().configurarTransmissor(Apuracao);
            ADD_FAILURE() << "no error";
        } catch (const Erro &e) {
            EXPECT_EQ(e.mensagem(), c.mensagem);
            EXPECT_FALSE(e.mensagem().contains(senha));
        }
    }
}

// The password is stored encrypted under the installation's key and decrypted only to
// configure the component: neither the column, a dump of the database nor any message of
// the exchange holds it; a value that cannot be read stops the configuration with a message
// that names no secret.
TEST_F(Transmissor, SenhaDoCertificadoCifradaForaDoEnvio) {
    const QString senha = QString::fromUtf8(senhaTeste());
    ASSERT_FALSE(senha.isEmpty());
    configurar();
    const double id = enviarR1000();
    EXPECT_EQ(evento(id, "situacao_rfb"), "A") << evento(id, "mensagem").toStdString();
    const QString gravada =
        valor("select senha_certificado from dravo_nfe.parametros where codigo_empresa = 1");
    EXPECT_TRUE(gravada.startsWith(QStringLiteral("aes256gcm:v1:"))) << gravada.toStdString();
    EXPECT_FALSE(gravada.contains(senha));
    EXPECT_EQ(valor("select count(*) from dravo_fis.reinf_evento where position(" +
                    QStringLiteral("'%1'").arg(senha) +
                    " in concat(mensagem, xml_envio, xml_retorno)) > 0"),
              "0");

    QProcess dump;
    dump.start(QStringLiteral("pg_dump"), {QStringLiteral("--no-owner"), QStringLiteral("-d"),
                                           reinf::teste::BancoTeste::instancia().conninfo()});
    ASSERT_TRUE(dump.waitForFinished(120000));
    ASSERT_EQ(dump.exitCode(), 0) << dump.readAllStandardError().toStdString();
    const QByteArray copia = dump.readAllStandardOutput();
    EXPECT_TRUE(copia.contains(gravada.toUtf8())); // the column is in the dump...
    EXPECT_FALSE(copia.contains(senha.toUtf8()));  // ...and the password is not

    const QByteArray chave = qgetenv("REINF_CHAVE_SENHAS");
    const QString corpo = gravada.mid(gravada.lastIndexOf(QLatin1Char(':')) + 1);
    const struct {
        const char *caso;
        QString valor;
        QByteArray chave; // null: no key set
        const char *trecho;
    } casos[] = {
        {"em claro", senha, chave, "gravada sem cifra"},
        {"outra chave", cifrarSenha(senhaTeste(), QByteArray(32, 'o')), chave, "outra chave"},
        {"alterada",
         gravada.left(gravada.size() - corpo.size()) +
             QString(corpo).replace(0, 4, QStringLiteral("AAAA")),
         chave, "corrompida"},
        {"sem chave", gravada, QByteArray(), "não foi informada"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        TQuery q;
        q.setSQL("update dravo_nfe.parametros set senha_certificado = :senha "
                 "where codigo_empresa = 1");
        q.ParamByName("senha").setAsString(c.valor);
        q.ExecSQL();
        if (c.chave.isNull())
            qunsetenv("REINF_CHAVE_SENHAS");
        try {
            transmissor().configurarTransmissor(Apuracao);
            ADD_FAILURE() << "no error";
        } catch (const Erro &e) {
            EXPECT_TRUE(e.mensagem().contains(QString::fromUtf8(c.trecho))) << e.what();
            EXPECT_FALSE(e.mensagem().contains(senha));
            EXPECT_FALSE(e.mensagem().contains(corpo));
            EXPECT_FALSE(e.mensagem().toUtf8().contains(chave));
        }
        qputenv("REINF_CHAVE_SENHAS", chave);
    }
    // Stored again as it should be, the next configuration sends.
    TQuery q;
    q.setSQL("update dravo_nfe.parametros set senha_certificado = :senha where codigo_empresa = 1");
    q.ParamByName("senha").setAsString(senhaGravada(senhaTeste()));
    q.ExecSQL();
    configurar();
    EXPECT_EQ(transmissor().Componente().Configuracoes.Certificados.senha(), senhaTeste());
}

TEST_F(Transmissor, NovaConfiguracaoDescarregaOCertificadoAnterior) {
    configurar();
    enviarR1000();
    ASSERT_TRUE(transmissor().Componente().WebServices().Http().certificadoCarregado());
    sql("insert into dravo_nfe.parametros values (7, '" + certs("outro.pfx") + "', '" +
        senhaGravada("x") +
        "') "
        "on conflict (codigo_empresa) do update set caminho_certificado = "
        "excluded.caminho_certificado");
    sql("insert into dravo_fis.reinf_apuracao (id_reinf_apuracao, codigo_empresa, data_inicial) "
        "values (11, 7, '2024-05-01')");
    transmissor().configurarTransmissor(11);
    EXPECT_FALSE(transmissor().Componente().WebServices().Http().certificadoCarregado());
    EXPECT_FALSE(transmissor().Componente().SSL().CertificadoCarregado());
    EXPECT_EQ(transmissor().Componente().Configuracoes.Certificados.ArquivoPFX, certs("outro.pfx"));
}

TEST_F(Transmissor, EnvioAceitoGuardaProtocoloReciboEValidade) {
    configurar();
    const double id = enviarR1000();
    EXPECT_EQ(evento(id, "situacao_rfb"), "A") << evento(id, "mensagem").toStdString();
    EXPECT_FALSE(evento(id, "numero_protocolo").isEmpty());
    EXPECT_FALSE(evento(id, "numero_recibo").isEmpty());
    EXPECT_EQ(evento(id, "numero_recibo"), transmissor().UltimoRecibo());
    EXPECT_EQ(evento(id, "numero_protocolo"), transmissor().UltimoProtocolo());
    EXPECT_TRUE(evento(id, "xml_envio").contains("evtInfoContri"));
    EXPECT_TRUE(evento(id, "xml_retorno").contains("protocoloEnvio"));
    EXPECT_EQ(valor("select validade_inicial_autorizada from dravo_fis.reinf_apuracao"),
              "2024-05-01");
    EXPECT_EQ(valor("select coalesce(validade_final_autorizada::text, 'nulo') "
                    "from dravo_fis.reinf_apuracao"),
              "nulo");
    EXPECT_EQ(FEnvios, 1);

    // An accepted event is never sent again.
    TEvento1000(Apuracao).enviar();
    EXPECT_EQ(FEnvios, 1);
}

TEST_F(Transmissor, RecusaDeixaOEventoParaReenvioComAsOcorrencias) {
    configurar();
    controlar("recusar=R-1000\n");
    const double id = enviarR1000();
    EXPECT_EQ(evento(id, "situacao_rfb"), "NE");
    EXPECT_EQ(evento(id, "numero_recibo"), "");
    const QString mensagem = evento(id, "mensagem");
    EXPECT_TRUE(mensagem.contains(QRegularExpression("^MS\\d{4} - ")));
    EXPECT_EQ(valor("select coalesce(validade_inicial_autorizada::text, 'nulo') "
                    "from dravo_fis.reinf_apuracao"),
              "nulo");

    controlar({});
    TEvento1000(Apuracao).enviar();
    EXPECT_EQ(evento(id, "situacao_rfb"), "A");
    EXPECT_EQ(FEnvios, 2);
}

// A fault of the reception after the batch left: the Receita may hold it, so the
// row stays "P", recorded as sent without a known answer with its batch and the
// event's id; the pass stops. The next settlement asks the Receita (receipt query)
// and either finds the event or sends the same batch again, never a new id.
TEST_F(Transmissor, FalhasNoEnvioDeixamOEventoEmDuvidaAteAConferencia) {
    for (const char *falha : {"tempo", "http500", "malformado", "vazio", "perdida"}) {
        SCOPED_TRACE(falha);
        limparBanco();
        carregarContribuinte();
        configurar();
        transmissor().Componente().Configuracoes.WebServices.TimeOut = 1000;
        controlar(QStringLiteral("falha=%1\nfalha_em=recepcao\ntempo_ms=1500\n").arg(falha));
        TEvento1000 r1000(Apuracao);
        r1000.apurarEvento();
        const double id = idEvento("R1000");
        EXPECT_THROW(r1000.enviar(), EEnvioSemResposta);
        EXPECT_EQ(evento(id, "situacao_rfb"), "P");
        EXPECT_EQ(evento(id, "envio_pendente"), "true");
        EXPECT_EQ(evento(id, "numero_recibo"), "");
        EXPECT_EQ(evento(id, "numero_protocolo"), "");
        const QString idXml = evento(id, "id_evento_envio");
        EXPECT_EQ(idXml.size(), 36);
        EXPECT_TRUE(evento(id, "xml_envio").contains(idXml));
        EXPECT_FALSE(evento(id, "data_envio").isEmpty());
        EXPECT_FALSE(evento(id, "mensagem").isEmpty());
        EXPECT_FALSE(evento(id, "mensagem").contains(QString::fromUtf8(senhaTeste())));
        // Not sendable by a builder while unsettled.
        const int enviosAntes = FEnvios;
        r1000.enviar();
        EXPECT_EQ(FEnvios, enviosAntes);

        controlar({});
        transmissor().Componente().Configuracoes.WebServices.TimeOut = 2000;
        EXPECT_EQ(transmissor().conferirPendentes(Apuracao), 0);
        EXPECT_EQ(evento(id, "situacao_rfb"), "A") << evento(id, "mensagem").toStdString();
        EXPECT_EQ(evento(id, "envio_pendente"), "false");
        EXPECT_FALSE(evento(id, "numero_recibo").isEmpty());
        // The same event, under the same id, whether found or sent again.
        EXPECT_EQ(evento(id, "id_evento_envio"), idXml);
        // A batch the simulator kept ("perdida") is found, not sent again.
        if (QString(falha) == "perdida") {
            EXPECT_EQ(FEnvios, enviosAntes);
        }
        EXPECT_EQ(valor("select validade_inicial_autorizada from dravo_fis.reinf_apuracao"),
                  "2024-05-01");
    }
}

// The Receita's signature decides whether an answer is a result: return events signed by a
// certificate of no trusted authority are not recorded; the event stays in doubt (processing,
// with its protocol, no receipt) and the message says why. Once the service answers signed,
// the pending check settles it.
TEST_F(Transmissor, RespostaSemAssinaturaDaReceitaDeixaOEventoEmDuvida) {
    // a "Receita" whose certificate no trusted authority issued
    const QString chave = FPasta.filePath(QStringLiteral("falsa.key"));
    const QString cert = FPasta.filePath(QStringLiteral("falsa.pem"));
    const QString falsa = FPasta.filePath(QStringLiteral("falsa.pfx"));
    ASSERT_EQ(QProcess::execute(QStringLiteral("openssl"),
                                {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", chave,
                                 "-out", cert, "-days", "2", "-subj", "/CN=RECEITA FALSA"}),
              0);
    ASSERT_EQ(
        QProcess::execute(QStringLiteral("openssl"), {"pkcs12", "-export", "-inkey", chave, "-in",
                                                      cert, "-passout", "pass:", "-out", falsa}),
        0);
    const QString estado = FPasta.filePath(QStringLiteral("estado.db"));
    auto reiniciar = [&](const QString &assinatura) {
        auto conf = reinf::teste::configuracaoSimulador(FPasta);
        conf.ArquivoEstado = estado;
        conf.ArquivoAssinatura = assinatura;
        FServidor.reset();
        return reinf::teste::iniciarSimulador(FServidor, conf, FPorta);
    };
    ASSERT_EQ(reiniciar(falsa), FPorta);
    configurar();
    const double id = enviarR1000();
    EXPECT_EQ(evento(id, "situacao_rfb"), "P");
    EXPECT_FALSE(evento(id, "numero_protocolo").isEmpty());
    EXPECT_EQ(evento(id, "numero_recibo"), "");
    const QString mensagem = evento(id, "mensagem");
    EXPECT_TRUE(mensagem.contains(QStringLiteral("não é confiável"))) << mensagem.toStdString();
    EXPECT_TRUE(mensagem.contains(QStringLiteral("a assinatura da Receita não confere")))
        << mensagem.toStdString();
    EXPECT_TRUE(mensagem.contains(QStringLiteral("O resultado não foi registrado")));
    // checked again: still in doubt, never accepted
    EXPECT_EQ(transmissor().conferirPendentes(Apuracao), 1);
    EXPECT_EQ(evento(id, "situacao_rfb"), "P");

    // the service answers with the Receita's own signature: the same batch is settled
    ASSERT_EQ(reiniciar({}), FPorta);
    EXPECT_EQ(transmissor().conferirPendentes(Apuracao), 0);
    EXPECT_EQ(evento(id, "situacao_rfb"), "A") << evento(id, "mensagem").toStdString();
    EXPECT_FALSE(evento(id, "numero_recibo").isEmpty());
    EXPECT_EQ(FEnvios, 1); // consulted, never sent again
}

// A request that never reached the Receita (nobody listening) leaves the row "NE"
// with the reason; a transaction left open refuses the send before anything leaves.
TEST_F(Transmissor, NadaChegouARecepcaoOuTransacaoAberta) {
    configurar();
    TEvento1000 r1000(Apuracao);
    r1000.apurarEvento();
    const double id = idEvento("R1000");

    bancoPadrao().StartTransaction();
    try {
        r1000.enviar();
        ADD_FAILURE() << "sent inside an open transaction";
    } catch (const Erro &e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains("transação aberta")) << e.what();
    }
    bancoPadrao().Rollback();
    EXPECT_EQ(evento(id, "situacao_rfb"), "NE");
    EXPECT_EQ(FEnvios, 0);

    FServidor.reset();
    try {
        r1000.enviar();
        ADD_FAILURE() << "no error without a server";
    } catch (const EFalhaComunicacao &e) {
        EXPECT_TRUE(e.nadaEnviado());
    }
    EXPECT_EQ(evento(id, "situacao_rfb"), "NE");
    EXPECT_EQ(evento(id, "envio_pendente"), "false");
    EXPECT_FALSE(evento(id, "mensagem").isEmpty());
}

// A fault of the consultation after a send that the Receita received: the row
// stays "P" with its protocol, and a later consultation finishes it.
TEST_F(Transmissor, FalhasNaConsultaDeixamOEventoEmProcessamento) {
    for (const char *falha : {"tempo", "http500", "malformado", "vazio", "perdida", "ms0008"}) {
        SCOPED_TRACE(falha);
        limparBanco();
        carregarContribuinte();
        configurar();
        transmissor().Componente().Configuracoes.WebServices.TimeOut = 1000;
        controlar(QStringLiteral("falha=%1\nfalha_em=consulta\ntempo_ms=1500\n").arg(falha));
        const int enviosAntes = FEnvios;
        TEvento1000 r1000(Apuracao);
        r1000.apurarEvento();
        const double id = idEvento("R1000");
        r1000.enviar();
        const QString protocolo = evento(id, "numero_protocolo");
        EXPECT_EQ(evento(id, "situacao_rfb"), "P");
        EXPECT_FALSE(protocolo.isEmpty());
        EXPECT_EQ(evento(id, "numero_recibo"), "");
        EXPECT_FALSE(evento(id, "mensagem").isEmpty());
        const QString mensagem = evento(id, "mensagem");
        // Nothing accepted yet: no validity.
        EXPECT_EQ(valor("select coalesce(validade_inicial_autorizada::text, 'nulo') "
                        "from dravo_fis.reinf_apuracao"),
                  "nulo");

        // Consulting again under the same fault changes nothing that matters.
        EXPECT_EQ(transmissor().consultar(id, protocolo), QString(falha) == "ms0008" ? 2 : -1);
        EXPECT_EQ(evento(id, "situacao_rfb"), "P");
        EXPECT_EQ(evento(id, "numero_protocolo"), protocolo);
        if (QString(falha) == "ms0008") {
            EXPECT_EQ(evento(id, "mensagem"), mensagem);
        }

        controlar({});
        EXPECT_EQ(transmissor().consultar(id, protocolo), 0);
        EXPECT_EQ(evento(id, "situacao_rfb"), "A");
        EXPECT_FALSE(evento(id, "numero_recibo").isEmpty());
        // The acceptance learnt through the consultation records the validity.
        EXPECT_EQ(valor("select validade_inicial_autorizada from dravo_fis.reinf_apuracao"),
                  "2024-05-01");
        EXPECT_EQ(FEnvios, enviosAntes + 1);
    }
}

TEST_F(Transmissor, LoteAguardandoProcessamentoFicaEmProcessamento) {
    configurar();
    controlar("atraso_processamento_ms=60000\n");
    TEvento1000 r1000(Apuracao);
    r1000.apurarEvento();
    const double id = idEvento("R1000");
    transmissor().limparTransmissor();
    r1000.carregarDados(id);
    EXPECT_EQ(transmissor().enviarEvento(id), 2);
    EXPECT_EQ(evento(id, "situacao_rfb"), "P");
    EXPECT_FALSE(evento(id, "numero_protocolo").isEmpty());
}

TEST_F(Transmissor, NadaCarregadoNadaEnviado) {
    configurar();
    transmissor().limparTransmissor();
    EXPECT_EQ(transmissor().enviarEvento(12345), -1);
    EXPECT_EQ(FEnvios, 0);
}

// The older generation answers with a result per event at once.
TEST_F(Transmissor, RespostaPorEventoDosLeiautesAnteriores) {
    sql("update dravo_fis.reinf_versao_layout set inicio_periodo = "
        "date '2999-01-01' + codigo where codigo in (5, 6)");
    configurar();
    ASSERT_EQ(transmissor().VersaoDF(), v1_05_01);
    const double id = enviarR1000();
    EXPECT_EQ(evento(id, "situacao_rfb"), "A");
    const QString recibo = evento(id, "numero_recibo");
    EXPECT_FALSE(recibo.isEmpty());
    EXPECT_EQ(evento(id, "numero_protocolo"), recibo);
    EXPECT_EQ(valor("select validade_inicial_autorizada from dravo_fis.reinf_apuracao"),
              "2024-05-01");

    // A refusal: the occurrences one per line, separated by CR.
    limparBanco();
    carregarContribuinte();
    sql("update dravo_fis.reinf_versao_layout set inicio_periodo = "
        "date '2999-01-01' + codigo where codigo in (5, 6)");
    configurar();
    controlar("recusar=R-1000\n");
    const double recusado = enviarR1000();
    EXPECT_EQ(evento(recusado, "situacao_rfb"), "NE");
    EXPECT_TRUE(evento(recusado, "mensagem").contains(QRegularExpression("^MS\\d{4} - [^\\n]+$")));
}

} // namespace
