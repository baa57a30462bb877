// The returns viewer "Mensagens de Retorno" and the protocol report, driven as a
// user drives them, over event rows of a small assessment in PostgreSQL.

#include "host/DataModule.h"
#include "host/Rotinas.h"
#include "tests/ui/framework/AmbienteUi.h"
#include "ui/reinf/F_ReinfRetorno.h"
#include "ui/reinf/RptProtocolos.h"
#include "ui/reinf/Telas.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace reinf;
using namespace reinf::ui;
using reinf::teste::AmbienteUi;

namespace {

// An answer of the Receita with one occurrence per (where, text).
QString retorno(const std::vector<std::pair<QString, QString>> &ocorrencias) {
    QString oc;
    for (const auto &[local, texto] : ocorrencias)
        oc += QStringLiteral("<regOcorrs><tpOcorr>1</tpOcorr><localErroAviso>%1</localErroAviso>"
                             "<codResp>MS1051</codResp><dscResp>%2</dscResp></regOcorrs>")
                  .arg(local, texto);
    return QStringLiteral("<Reinf xmlns=\"http://www.reinf.esocial.gov.br/schemas/evtTotal/"
                          "v2_01_02\"><evtTotal id=\"ID1\"><ideRecRetorno><ideStatus>"
                          "<cdRetorno>1</cdRetorno><descRetorno>ERRO</descRetorno>%1"
                          "</ideStatus></ideRecRetorno></evtTotal></Reinf>")
        .arg(oc);
}

const QString NFS = "/Reinf/evtServTom/infoServTom/ideEstabObra/idePrestServ/nfs[%1]/infoTpServ";
const QString XML_ENVIO_1000 =
    "<Reinf xmlns=\"http://www.reinf.esocial.gov.br/schemas/evtInfoContribuinte/v2_01_02\">"
    "<evtInfoContri id=\"ID1112223330000002025010112000000001\"/></Reinf>";

QString sqlTexto(const QString &t) {
    return QStringLiteral("'") + QString(t).replace('\'', "''") + QStringLiteral("'");
}

// Assessment 1 of company 1 with events of several kinds and situations;
// assessment 2 has nothing accepted.
void criarEventos(teste::BancoTeste &b) {
    const QString r2010a = retorno({{NFS.arg(1) + "/vlrRetencao", "Retenção maior que a base."},
                                    {NFS.arg(1) + "/vlrBaseRet", "Base de cálculo inválida."},
                                    {"/Reinf/evtServTom/ideContri", "Contribuinte sem R-1000."},
                                    {NFS.arg(2) + "/tpServico", "Tipo de serviÃ§o inexistente."}});
    const QString r2010b =
        retorno({{"/Reinf/evtServTom", "Evento R-2010 recusado pelo controle do simulador."}});
    b.executar(
        "delete from dravo_fis.reinf_evento; delete from dravo_fis.reinf_apuracao;"
        "delete from dravo_fis.reinf_processo_suspensao; delete from dravo_fis.reinf_processo;"
        "delete from dravo_mat.item_entrada; delete from dravo_mat.nota_entrada;"
        "delete from dravo_mat.material; delete from dravo_mat.fornecedor;"
        "delete from dravo_pec.pecuarista; delete from dravo_ven.entidade;"
        "delete from dravo_fis.filial; delete from dravo_fis.empresa;"
        "insert into dravo_fis.empresa (codigo_empresa, razao_social, cgc, uf) values"
        " (1, 'Matriz Alfa Ltda', '11222333000181', 'SP'),"
        " (2, 'Filial Alfa Campinas', '11.222.333/0002-62', 'SP');"
        "insert into dravo_ven.entidade (id_entidade, codigo_entidade, nome, tipo_entidade,"
        " cpf_cnpj) values (10, 10, 'Prestadora Delta Ltda', 'J', '33444555000166'),"
        " (11, 11, 'João Produtor Rural', 'F', '52998224725'),"
        " (12, 12, 'Outra Entidade Mesmo CPF', 'F', '52998224725');"
        "insert into dravo_pec.pecuarista (id_pecuarista, id_entidade) values (1, 11);"
        "insert into dravo_mat.fornecedor (codigo_fornecedor, id_entidade, razao_social, cgc)"
        " values (100, 10, 'Prestadora Delta Ltda', '33.444.555/0001-66');"
        "insert into dravo_mat.material (codigo_material, descricao, tipo) values"
        " (1, 'Limpeza', 'S');"
        "insert into dravo_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa,"
        " codigo_fornecedor, nota_entrada, data_emissao, data_entrada) values"
        " (1001, 1, 100, 502, '2025-03-05', '2025-03-05'),"
        " (1000, 1, 100, 501, '2025-03-02', '2025-03-02'),"
        " (1002, 2, 100, 503, '2025-03-09', '2025-03-09');"
        "insert into dravo_mat.item_entrada (sequencial_item_entrada, sequencial_nota_entrada,"
        " item, codigo_material, valor_total) values (1, 1000, 1, 1, 100), (2, 1000, 2, 1, 50),"
        " (3, 1001, 1, 1, 70), (4, 1002, 1, 1, 10);"
        "insert into dravo_fis.reinf_apuracao (id_reinf_apuracao, codigo_empresa, data_inicial,"
        " situacao, usuario_fechamento, data_fechamento, data_transmissao) values"
        " (1, 1, '2025-03-01', 'EV', 'fiscal', '2025-04-02 09:15', '2025-04-02 09:30'),"
        " (2, 1, '2025-04-01', 'AB', null, null, null);"
        "insert into dravo_fis.reinf_evento (id_reinf_evento, id_reinf_apuracao, tipo_evento,"
        " situacao_rfb, numero_protocolo, data_transmissao, mensagem, xml_envio, xml_retorno,"
        " id_reinf_evento_referencia) values"
        " (1, 1, 'R2010', 'NE', null, null, 'Com erro', '<Reinf/>', " +
        sqlTexto(r2010a) +
        ", null),"
        " (2, 1, 'R2010', 'P', '1.2.202503.0000000001', null, null, '<Reinf/>', "
        "   '<Reinf><cdRetorno>2</cdRetorno></Reinf>', null),"
        " (3, 1, 'R2010', 'NE', null, null, null, '<Reinf/>', " +
        sqlTexto(r2010b) +
        ", null),"
        " (4, 1, 'R2010', 'A', '1.2.202503.0000000004', '2025-04-02 09:20', null, null, null,"
        "  null),"
        " (5, 1, 'R1000', 'NE', null, null, 'MS0021 - contribuinte sem cadastro', " +
        sqlTexto(XML_ENVIO_1000) +
        ", null, null),"
        " (6, 1, 'R1000', 'P', '1.1.202503.0000000006', null, 'Em processamento', null, null,"
        "  null),"
        " (7, 1, 'R1000', 'NE', null, null, 'excluído', null, null, null),"
        " (8, 1, 'R9000', 'A', '1.9.202503.0000000008', '2025-04-02 09:40', null, null, null, 7),"
        " (9, 1, 'R2050', 'NE', null, null, 'Erro na comercialização', null, null, null),"
        " (10, 1, 'R2055', 'P', null, null, null, null, null, null),"
        " (11, 1, 'R1000', 'A', '1.1.202503.0000000011', '2025-04-01 08:00', null, null, null,"
        "  null),"
        " (12, 1, 'R1000', 'A', '1.1.202503.0000000012', '2025-04-02 08:00', null, null, null,"
        "  null),"
        " (13, 1, 'R1070', 'A', '1.1.202503.0000000013', '2025-04-02 08:05', null, null, null,"
        "  null),"
        " (14, 1, 'R2050', 'A', '1.2.202503.0000000014', '2025-04-02 09:25', null, null, null,"
        "  null),"
        " (15, 1, 'R2099', 'A', '1.2.202503.0000000015', '2025-04-02 09:30', null, null, null,"
        "  null),"
        " (16, 1, 'R4010', 'A', '1.4.202503.0000000016', '2025-04-02 09:31', null, null, null,"
        "  null),"
        " (17, 1, 'R2055', 'A', '1.2.202503.0000000017', '2025-04-02 09:32', null, null, null,"
        "  null),"
        " (18, 1, 'R2010', 'A', null, '2025-04-02 09:33', null, null, null, null),"
        " (19, 1, 'R2010', 'A', '1.2.202503.0000000019', '2025-04-02 09:34', null, null, null,"
        "  null),"
        " (20, 1, 'R9000', 'A', '1.9.202503.0000000020', '2025-04-02 09:41', null, null, null, 19);"
        "insert into dravo_fis.reinf_servicos_tomados (id_reinf_apuracao, id_reinf_evento,"
        " sequencial_item_entrada) values (1, 1, 1), (1, 1, 2), (1, 1, 3), (1, 3, 4);"
        "insert into dravo_fis.reinf_2050 (id_reinf_2050, id_reinf_apuracao, id_reinf_evento,"
        " codigo_empresa) values (1, 1, 9, 2), (2, 1, 14, 1);"
        "insert into dravo_fis.reinf_2055 (id_reinf_2055, id_reinf_apuracao, id_reinf_evento,"
        " codigo_empresa, tipo_inscricao, numero_inscricao) values (1, 1, 10, 1, 2, '52998224725');"
        "insert into dravo_fis.reinf_processo (id_reinf_processo, numero_processo,"
        " codigo_tipo_processo, inicio_validade) values (1, '0001234-56.2024.4.03.6100', 2,"
        " '2024-01-01');"
        "insert into dravo_fis.reinf_processo_suspensao (id_reinf_processo_suspensao,"
        " id_reinf_processo, codigo_suspensao, codigo_indicativo_suspensao, data_decisao) values"
        " (1, 1, '01', 1, '2024-02-01'), (2, 1, '02', 4, '2024-03-01');"
        "insert into dravo_fis.reinf_apuracao_processo (id_reinf_evento,"
        " id_reinf_processo_suspensao, tipo_operacao) values (13, 1, 'I'), (13, 2, 'I');");
    // the accepted R-2010 (4) and the one excluded by R-9000 (19) with their invoice
    b.executar("insert into dravo_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa,"
               " codigo_fornecedor, nota_entrada, data_emissao, data_entrada) values"
               " (1003, 1, 100, 504, '2025-03-10', '2025-03-10');"
               "insert into dravo_mat.item_entrada (sequencial_item_entrada,"
               " sequencial_nota_entrada, item, codigo_material, valor_total) values"
               " (5, 1003, 1, 1, 20), (6, 1003, 2, 1, 30);"
               "insert into dravo_fis.reinf_servicos_tomados (id_reinf_apuracao, id_reinf_evento,"
               " sequencial_item_entrada) values (1, 4, 5), (1, 19, 6);");
}

class Retorno : public ::testing::Test {
protected:
    void SetUp() override {
        amb.limpar();
        criarEventos(amb.banco());
        abrirArquivoExterno = nullptr;
    }
    void TearDown() override { abrirArquivoExterno = nullptr; }
    // The viewer as shown, with its rows as the user reads them.
    std::unique_ptr<TF_ReinfRetorno> abrir(EnumTipoEvento tipo, double apuracao = 1) {
        auto t = std::make_unique<TF_ReinfRetorno>(tipo, apuracao);
        t->show();
        QApplication::processEvents();
        return t;
    }
    static QString celula(TF_ReinfRetorno &t, int linha, const char *campo) {
        TQueryEditavel &d = *t.cdsRetorno;
        return d.valorLinha(linha, d.FieldByName(campo).Index()).toString();
    }
    // Clicks the "..." button of a row's XML column.
    static void clicarXml(TF_ReinfRetorno &t, int linha, int coluna) {
        QTreeView *v = t.grdRetorno->vista();
        const QRect celula = v->visualRect(t.grdRetorno->modelo()->indiceDaLinha(linha, coluna));
        ASSERT_TRUE(celula.isValid());
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {},
                          TBotaoCelula::retanguloBotao(celula).center());
    }
    AmbienteUi &amb = AmbienteUi::instancia();
};

TEST_F(Retorno, ServicesTakenMessagesAreSplitByInvoice) {
    auto t = abrir(EnumTipoEvento::teR2010);
    EXPECT_EQ(t->windowTitle(), "Mensagens de Retorno do Evento R-2010");
    ASSERT_EQ(t->cdsRetorno->RecordCount(), 4);
    struct Esperado {
        const char *documento, *mensagem;
    };
    const Esperado esperado[] = {
        // event 1: invoice 501 (nfs[1]) with two lines, 502 (nfs[2]) with one, corrected
        // from bytes read one by one, then the message that names no invoice (two
        // invoices: no document)
        {"501", "1 - Retenção maior que a base.\r2 - Base de cálculo inválida."},
        {"502", "1 - Tipo de serviço inexistente."},
        {"", "1 - Contribuinte sem R-1000."},
        // event 3: one invoice, so its message belongs to it
        {"503", "1 - Evento R-2010 recusado pelo controle do simulador."},
    };
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(celula(*t, i, "DOCUMENTO"), esperado[i].documento);
        EXPECT_EQ(celula(*t, i, "MENSAGEM"), esperado[i].mensagem);
        EXPECT_EQ(celula(*t, i, "NOME"), "Prestadora Delta Ltda");
        EXPECT_EQ(celula(*t, i, "SITUACAO"), "Com Erro");
        EXPECT_EQ(celula(*t, i, "BOTA_XML_ENVIO"), "<Reinf/>");
    }
    // the event still processing without messages (2) and the accepted ones are not listed;
    // the whole message of the current row is shown below the grid, one line each
    EXPECT_EQ(t->memMensagem->toPlainText(),
              "1 - Retenção maior que a base.\n2 - Base de cálculo inválida.");
    EXPECT_FALSE(t->grdRetorno->cabecalho()->isSectionHidden(TF_ReinfRetorno::colNome));
    EXPECT_FALSE(t->grdRetorno->cabecalho()->isSectionHidden(TF_ReinfRetorno::colDocumento));
}

TEST_F(Retorno, CaptionsColumnsAndRowsPerKind) {
    struct Caso {
        EnumTipoEvento tipo;
        const char *titulo;
        bool nome, documento;
        QStringList linhas; // situation|name|document|message
    };
    const Caso casos[] = {
        {EnumTipoEvento::teR1000,
         "Mensagens de Retorno do Evento R-1000",
         false,
         false,
         {"Com Erro|||MS0021 - contribuinte sem cadastro", "Em Processamento|||Em processamento"}},
        {EnumTipoEvento::teR2050,
         "Mensagens de Retorno do Evento R-2050",
         false,
         true,
         {"Com Erro||11.222.333/0002-62|Erro na comercialização"}},
        {EnumTipoEvento::teR2055,
         "Mensagens de Retorno do Evento R-2055",
         true,
         true,
         {"Em Processamento|João Produtor Rural|52998224725|"}},
        {EnumTipoEvento::teR2099, "Mensagens de Retorno do Evento R-2099", false, false, {}},
        {EnumTipoEvento::teR4080, "Mensagens de Retorno do Evento R-4080", true, true, {}},
        {EnumTipoEvento::teR9000, "Mensagens de Retorno", false, false, {}},
        {EnumTipoEvento::teR2098, "Mensagens de Retorno", false, false, {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.titulo);
        auto t = abrir(c.tipo);
        EXPECT_EQ(t->windowTitle(), c.titulo);
        EXPECT_EQ(!t->grdRetorno->cabecalho()->isSectionHidden(TF_ReinfRetorno::colNome), c.nome);
        EXPECT_EQ(!t->grdRetorno->cabecalho()->isSectionHidden(TF_ReinfRetorno::colDocumento),
                  c.documento);
        QStringList linhas;
        for (int i = 0; i < t->cdsRetorno->RecordCount(); ++i)
            linhas << QStringList{celula(*t, i, "SITUACAO"), celula(*t, i, "NOME"),
                                  celula(*t, i, "DOCUMENTO"), celula(*t, i, "MENSAGEM")}
                          .join('|');
        EXPECT_EQ(linhas, c.linhas);
    }
    // showing again reads the rows again instead of adding to them
    auto t = abrir(EnumTipoEvento::teR1000);
    t->hide();
    amb.banco().executar("update dravo_fis.reinf_evento set situacao_rfb = 'A' where "
                         "id_reinf_evento = 6");
    t->show();
    QApplication::processEvents();
    EXPECT_EQ(t->cdsRetorno->RecordCount(), 1);
}

TEST_F(Retorno, XmlButtonsSaveViewOrCancel) {
    auto t = abrir(EnumTipoEvento::teR1000);
    ASSERT_EQ(t->cdsRetorno->RecordCount(), 2);
    EXPECT_EQ(celula(*t, 0, "BOTA_XML_ENVIO"), XML_ENVIO_1000.left(20));
    EXPECT_EQ(celula(*t, 0, "BOTA_XML_RETORNO"), "VAZIO");
    EXPECT_EQ(celula(*t, 1, "BOTA_XML_ENVIO"), "VAZIO");
    QStringList abertos;
    abrirArquivoExterno = [&](const QString &arquivo) {
        abertos << arquivo;
        return true;
    };
    auto ler = [](const QString &arquivo) {
        QFile f(arquivo);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    };
    // "Visualizar": written to reinf.txt of the temporary folder and opened
    const QString temporario = PastaTemporaria() + "reinf.txt";
    QFile::remove(temporario);
    amb.respostas = {TModalResult::mrNo};
    clicarXml(*t, 0, TF_ReinfRetorno::colXmlEnvio);
    ASSERT_EQ(amb.mostradas.size(), 1u);
    EXPECT_EQ(amb.mostradas[0].texto, "XML Envio Reinf");
    EXPECT_EQ(amb.mostradas[0].botoes, mbYes | mbNo | mbCancel);
    EXPECT_EQ(abertos, QStringList{temporario});
    EXPECT_EQ(ler(temporario), XML_ENVIO_1000);

    // "Salvar": the save dialog, the extension added to the typed name
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    amb.limpar();
    amb.respostas = {TModalResult::mrYes};
    QString tituloDialogo;
    // the save dialog is answered as soon as it is on the screen
    QTimer espera;
    QObject::connect(&espera, &QTimer::timeout, [&] {
        auto *d = t->findChild<QFileDialog *>("SaveDialog1");
        if (!d || !d->isVisible())
            return;
        espera.stop();
        tituloDialogo = d->windowTitle();
        d->selectFile(pasta.filePath("evento1000"));
        QMetaObject::invokeMethod(d, "accept");
    });
    espera.start(5);
    clicarXml(*t, 0, TF_ReinfRetorno::colXmlEnvio);
    EXPECT_EQ(tituloDialogo, "Salvar XML Envio Reinf");
    EXPECT_EQ(ler(pasta.filePath("evento1000.xml")), XML_ENVIO_1000);

    // "Cancelar": nothing written, nothing opened
    amb.limpar();
    amb.respostas = {TModalResult::mrCancel};
    QFile::remove(temporario);
    clicarXml(*t, 0, TF_ReinfRetorno::colXmlEnvio);
    EXPECT_EQ(amb.mostradas.size(), 1u);
    EXPECT_FALSE(QFile::exists(temporario));
    EXPECT_EQ(abertos.size(), 1);

    // a button over an empty XML does nothing at all
    amb.limpar();
    clicarXml(*t, 0, TF_ReinfRetorno::colXmlRetorno);
    clicarXml(*t, 1, TF_ReinfRetorno::colXmlEnvio);
    EXPECT_TRUE(amb.mostradas.empty());

    // an opener that fails is told, not ignored
    abrirArquivoExterno = [](const QString &) { return false; };
    amb.respostas = {TModalResult::mrNo};
    clicarXml(*t, 0, TF_ReinfRetorno::colXmlEnvio);
    ASSERT_EQ(amb.mostradas.size(), 2u);
    EXPECT_EQ(amb.mostradas[1].tipo, TMsgDlgType::mtError);
    EXPECT_TRUE(amb.mostradas[1].texto.contains("reinf.txt"));
}

TEST_F(Retorno, ViewerOpensModallyFromTheCallOfTheScreens) {
    QString titulo;
    int linhas = -1;
    teste::quandoModal([&](QWidget *w) {
        auto *t = qobject_cast<TF_ReinfRetorno *>(w);
        ASSERT_NE(t, nullptr);
        titulo = t->windowTitle();
        linhas = t->cdsRetorno->RecordCount();
        QTest::keyClick(t, Qt::Key_Escape);
    });
    mostrarReinfRetorno(nullptr, EnumTipoEvento::teR2010, 1);
    EXPECT_EQ(titulo, "Mensagens de Retorno do Evento R-2010");
    EXPECT_EQ(linhas, 4);
}

TEST(MensagensRetorno, ReadingTheAnswer) {
    // three occurrences, two of invoice 1 and one of invoice 2: two rows
    auto m = mensagensPorNota(
        retorno({{NFS.arg(1), "a"}, {NFS.arg(1) + "/x", "b"}, {NFS.arg(2) + "/vlrBase", "c"}}));
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[0].indice, 1);
    EXPECT_EQ(m[0].mensagem, "1 - a\r2 - b");
    EXPECT_EQ(m[1].indice, 2);
    EXPECT_EQ(m[1].mensagem, "1 - c");
    // no occurrence: no row; not XML: no row and no failure
    EXPECT_TRUE(mensagensPorNota(retorno({})).empty());
    EXPECT_TRUE(mensagensPorNota("<Reinf><cdRetorno>2").empty());
    EXPECT_TRUE(mensagensPorNota("").empty());
    // an invoice named again after another gathers in its own row
    m = mensagensPorNota(retorno({{NFS.arg(3), "a"}, {NFS.arg(1), "b"}, {NFS.arg(3), "c"}}));
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[0].indice, 3);
    EXPECT_EQ(m[0].mensagem, "1 - a\r2 - c");
    // text put right only when it was UTF-8 read byte by byte
    EXPECT_EQ(corrigirUtf8("DescriÃ§Ã£o"), "Descrição");
    EXPECT_EQ(corrigirUtf8("Descrição"), "Descrição");
    EXPECT_EQ(corrigirUtf8("plain"), "plain");
}

TEST_F(Retorno, ProtocolReportRows) {
    TRptProtocolos rpt;
    ASSERT_TRUE(rpt.carregar(1));
    QStringList linhas;
    for (const auto &l : rpt.linhas)
        linhas << QStringLiteral("%1|%2|%3|%4")
                      .arg(l.tipoEvento)
                      .arg(l.idEvento)
                      .arg(l.documento, l.numeroProtocolo);
    // the latest R-1000 only; R-1070 per suspension; R-2010 per supplier (the one
    // excluded by R-9000 and the one without protocol left out); never R-2055 nor the
    // 4000 series
    EXPECT_EQ(linhas, (QStringList{
                          "R1000|12||1.1.202503.0000000012",
                          "R1070|13|Nº Processo: 0001234-56.2024.4.03.6100|1.1.202503.0000000013",
                          "R1070|13|Nº Processo: 0001234-56.2024.4.03.6100|1.1.202503.0000000013",
                          "R2010|4|Cnpj: 33.444.555/0001-66|1.2.202503.0000000004",
                          "R2050|14|Cnpj: 11.222.333/0001-81|1.2.202503.0000000014",
                          "R2099|15||1.2.202503.0000000015",
                      }));
    EXPECT_EQ(rpt.empresa, "01 - Matriz Alfa Ltda");
    EXPECT_EQ(rpt.apuracao, "1");
    EXPECT_EQ(rpt.periodo, "03/2025");
    EXPECT_EQ(rpt.usuarioFechamento, "fiscal");
    EXPECT_EQ(rpt.dataFechamento, "02/04/2025 09:15");
    EXPECT_EQ(rpt.dataTransmissao, "02/04/2025 09:30");
    EXPECT_EQ(rpt.linhas.front().usuarioEmissao, teste::valorDb("select current_user"));
    EXPECT_EQ(rpt.paginas(), 1);
}

TEST_F(Retorno, ProtocolReportInThePreviewPrintableToPdf) {
    // nothing accepted: the box instead of the report
    mostrarProtocolos(nullptr, 2);
    ASSERT_EQ(amb.mostradas.size(), 1u);
    EXPECT_EQ(amb.mostradas[0].texto, "Não foram encontradas informações para serem apresentadas");
    EXPECT_EQ(amb.mostradas[0].tipo, TMsgDlgType::mtInformation);

    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString pdf = pasta.filePath("protocolos.pdf");
    int paginas = 0;
    QString titulo;
    teste::quandoModal([&](QWidget *w) {
        auto *p = qobject_cast<TF_Preview *>(w);
        ASSERT_NE(p, nullptr);
        paginas = p->totalPaginas();
        titulo = p->windowTitle();
        p->arquivoPdf = pdf;
        QTest::keyClick(p, Qt::Key_P, Qt::ControlModifier);
        QTest::keyClick(p, Qt::Key_Escape);
    });
    amb.limpar();
    mostrarProtocolos(nullptr, 1);
    EXPECT_TRUE(amb.mostradas.empty()) << amb.textos().join("\n").toStdString();
    EXPECT_EQ(paginas, 1);
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(5).startsWith("%PDF"));
}

// Many events of one kind run over pages; a group that fits in a page is not split.
TEST(RptProtocolos, PagesKeepGroupsTogether) {
    TRptProtocolos rpt;
    auto linha = [](const char *tipo, int id) {
        TRptProtocolos::Linha l;
        l.tipoEvento = tipo;
        l.idEvento = id;
        return l;
    };
    const double util = rpt.tamanhoPagina().height() - 2 * TRptProtocolos::MARGEM -
                        TRptProtocolos::ALTURA_CABECALHO - TRptProtocolos::ALTURA_RODAPE;
    const int porPagina = int((util - TRptProtocolos::ALTURA_GRUPO) / TRptProtocolos::ALTURA_LINHA);
    // a first group filling most of the page, then a small one that does not fit after it
    for (int i = 0; i < porPagina - 2; ++i)
        rpt.linhas.push_back(linha("R2010", i));
    for (int i = 0; i < 5; ++i)
        rpt.linhas.push_back(linha("R2050", 1000 + i));
    const auto &paginas = rpt.itensPorPagina();
    ASSERT_EQ(paginas.size(), 2u);
    EXPECT_TRUE(paginas[1].front().grupo);
    EXPECT_EQ(rpt.linhas[size_t(paginas[1].front().linha)].tipoEvento, "R2050");
    EXPECT_EQ(paginas[1].size(), 6u);
    // every row is on exactly one page
    size_t linhas = 0;
    for (const auto &p : paginas)
        for (const auto &it : p)
            linhas += it.grupo ? 0 : 1;
    EXPECT_EQ(linhas, rpt.linhas.size());
}

TEST_F(Retorno, ViewerFollowsTheLanguageOfTheLibrary) {
    auto t = abrir(EnumTipoEvento::teR2010);
    DataModule_Library->siLangDispatcher_Main.setActiveLanguage(2);
    EXPECT_EQ(t->windowTitle(), "Mensajes de retorno del evento R-2010");
    EXPECT_EQ(t->grdRetorno->tituloColuna(TF_ReinfRetorno::colMensagem), "Mensaje");
    EXPECT_EQ(t->B_Sair->text(), "&Salir");
    DataModule_Library->siLangDispatcher_Main.setActiveLanguage(3);
    EXPECT_EQ(t->windowTitle(), "Return messages of event R-2010");
    EXPECT_EQ(t->grdRetorno->tituloColuna(TF_ReinfRetorno::colXmlRetorno), "Returned XML");
    DataModule_Library->siLangDispatcher_Main.setActiveLanguage(1);
    EXPECT_EQ(t->windowTitle(), "Mensagens de Retorno do Evento R-2010");
    EXPECT_EQ(t->B_Sair->text(), "&Sair");
}

} // namespace
