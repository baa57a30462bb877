// The returns viewer "Mensagens de Retorno" and the protocol report, driven as a
// user drives them, over event rows of a small assessment in PostgreSQL.

#include "host/DataModule.h"
#include "host/Rotinas.h"
#include "host/ui/F_Erro.h"
#include "tests/ui/framework/AmbienteUi.h"
#include "tests/ui/reinf/retorno/EventosRetorno.h"
#include "ui/reinf/F_ReinfRetorno.h"
#include "ui/reinf/RptProtocolos.h"
#include "ui/reinf/Telas.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QPaintEngine>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace reinf;
using namespace reinf::ui;
using reinf::teste::AmbienteUi;
using namespace reinf::teste::retorno;

namespace {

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
    amb.banco().executar("update dravo_fis.reinf_evento set situacao_rfb = 'A', numero_recibo = "
                         "'1-6' where "
                         "id_reinf_evento = 6");
    t->show();
    QApplication::processEvents();
    EXPECT_EQ(t->cdsRetorno->RecordCount(), 1);
}

// An event the send marked for a person (the Receita said it holds it, its receipt
// lookup did not prove it) shows as such, with its message, even an R-2010 whose answer
// names no invoice; "Liberar conferência" is offered on its row only, asks first, and
// clears the mark, so the next send settles the event by its receipt lookup.
TEST_F(Retorno, EventMarkedForAPersonIsReleasedFromTheViewer) {
    const QString mensagem = QStringLiteral("A Receita já recebeu o evento; a consulta do recibo "
                                            "não o confirmou.");
    // the R-1000 in processing and an R-2010 whose answer names no invoice
    amb.banco().executar("update dravo_fis.reinf_evento set situacao_rfb = 'P', xml_retorno = "
                         "null, conferir_pessoa = true, mensagem = " +
                         sqlTexto(mensagem) + " where id_reinf_evento in (3, 6)");
    auto marcado = [&](int evento) {
        return amb.banco().valor(QStringLiteral("select conferir_pessoa from "
                                                "dravo_fis.reinf_evento where id_reinf_evento = %1")
                                     .arg(evento));
    };
    {
        auto t = abrir(EnumTipoEvento::teR2010);
        QStringList linhas;
        for (int i = 0; i < t->cdsRetorno->RecordCount(); ++i)
            linhas << celula(*t, i, "SITUACAO") + '|' + celula(*t, i, "MENSAGEM");
        EXPECT_TRUE(linhas.contains("Para Conferência|" + mensagem))
            << linhas.join('\n').toStdString();
    }
    auto t = abrir(EnumTipoEvento::teR1000);
    ASSERT_EQ(t->cdsRetorno->RecordCount(), 2);
    EXPECT_EQ(celula(*t, 0, "SITUACAO"), "Com Erro");
    EXPECT_EQ(celula(*t, 1, "SITUACAO"), "Para Conferência");
    EXPECT_FALSE(t->btnLiberarConferencia->isEnabled()); // the first row is not marked
    auto irPara = [&](int linha) {
        QTreeView *v = t->grdRetorno->vista();
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {},
                          v->visualRect(t->grdRetorno->modelo()->indiceDaLinha(
                                            linha, TF_ReinfRetorno::colSituacao))
                              .center());
        QApplication::processEvents();
    };
    irPara(1);
    ASSERT_TRUE(t->btnLiberarConferencia->isEnabled());
    EXPECT_EQ(t->btnLiberarConferencia->text(), "Liberar conferência");

    // "No": nothing changes
    amb.limpar();
    amb.respostas = {TModalResult::mrNo};
    QTest::mouseClick(t->btnLiberarConferencia, Qt::LeftButton);
    ASSERT_EQ(amb.mostradas.size(), 1u);
    EXPECT_TRUE(amb.mostradas[0].texto.contains("já recebeu o evento 6"))
        << amb.mostradas[0].texto.toStdString();
    EXPECT_EQ(marcado(6), "t");

    // "Yes": the mark cleared, the row read again as an event in processing
    amb.limpar();
    amb.respostas = {TModalResult::mrYes};
    QTest::mouseClick(t->btnLiberarConferencia, Qt::LeftButton);
    EXPECT_EQ(amb.mostradas.size(), 1u);
    EXPECT_EQ(marcado(6), "f");
    EXPECT_EQ(marcado(3), "t"); // another event's mark stays
    ASSERT_EQ(t->cdsRetorno->RecordCount(), 2);
    EXPECT_EQ(celula(*t, 1, "SITUACAO"), "Em Processamento");
    irPara(1);
    EXPECT_FALSE(t->btnLiberarConferencia->isEnabled());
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

// A failure of the viewer reaches the host's error dialog once it is installed
// (its text shown, the technical one to copy), not a plain box.
TEST_F(Retorno, AnErrorOfTheViewerGoesToTheErrorDialog) {
    auto t = abrir(EnumTipoEvento::teR1000);
    abrirArquivoExterno = [](const QString &) { return false; };
    TF_Erro dialogo;
    instalarTratadorExcecao([&](QObject *s, const std::exception &e) { dialogo.Translate(s, e); });
    int vezes = 0;
    QString mostrado;
    teste::quandoModal([&](QWidget *w) {
        if (w == &dialogo) {
            ++vezes;
            mostrado = dialogo.Memo1->toPlainText();
        }
        static_cast<QDialog *>(w)->reject();
    });
    amb.respostas = {TModalResult::mrNo};
    clicarXml(*t, 0, TF_ReinfRetorno::colXmlEnvio);
    instalarTratadorExcecao({});
    EXPECT_EQ(vezes, 1);
    ASSERT_EQ(amb.mostradas.size(), 1u) << amb.textos().join('|').toStdString(); // the question
    EXPECT_TRUE(mostrado.contains("reinf.txt")) << mostrado.toStdString();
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
    // the kinds the fixture lacks, accepted at the Receita
    amb.banco().executar(
        "insert into dravo_fis.reinf_evento (id_reinf_evento, id_reinf_apuracao, tipo_evento,"
        " situacao_rfb, numero_protocolo, data_transmissao) values"
        " (21, 1, 'R2060', 'A', '1.2.202503.0000000021', '2025-04-02 09:26'),"
        " (22, 1, 'R4020', 'A', '1.4.202503.0000000022', '2025-04-02 09:31'),"
        " (23, 1, 'R4040', 'A', '1.4.202503.0000000023', '2025-04-02 09:31'),"
        " (24, 1, 'R4080', 'A', '1.4.202503.0000000024', '2025-04-02 09:31'),"
        " (25, 1, 'R2098', 'A', '1.2.202503.0000000025', '2025-04-02 09:29'),"
        " (26, 1, 'R4099', 'A', '1.4.202503.0000000026', '2025-04-02 09:35')");
    TRptProtocolos rpt;
    ASSERT_TRUE(rpt.carregar(1));
    QStringList linhas;
    for (const auto &l : rpt.linhas)
        linhas << QStringLiteral("%1|%2|%3|%4")
                      .arg(l.tipoEvento)
                      .arg(l.idEvento)
                      .arg(l.documento, l.numeroProtocolo);
    // every kind sent, grouped by kind in the order of sending: the latest R-1000 only; R-1070
    // per process (its two suspensions make one row); R-2010 per supplier (the one excluded by
    // R-9000 and the one without protocol left out); the exclusions with what they excluded
    EXPECT_EQ(linhas, (QStringList{
                          "R1000|12||1.1.202503.0000000012",
                          "R1070|13|Nº Processo: 0001234-56.2024.4.03.6100|1.1.202503.0000000013",
                          "R2010|4|Cnpj: 33.444.555/0001-66|1.2.202503.0000000004",
                          "R2050|14|Cnpj: 11.222.333/0001-81|1.2.202503.0000000014",
                          "R2055|17||1.2.202503.0000000017",
                          "R2060|21||1.2.202503.0000000021",
                          "R4010|16||1.4.202503.0000000016",
                          "R4020|22||1.4.202503.0000000022",
                          "R4040|23||1.4.202503.0000000023",
                          "R4080|24||1.4.202503.0000000024",
                          "R2098|25||1.2.202503.0000000025",
                          "R2099|15||1.2.202503.0000000015",
                          "R4099|26||1.4.202503.0000000026",
                          "R9000|8|Exclusão: R-1000|1.9.202503.0000000008",
                          "R9000|20|Exclusão: R-2010|1.9.202503.0000000020",
                      }));
    EXPECT_EQ(rpt.empresa, "01 - Matriz Alfa Ltda");
    EXPECT_EQ(rpt.apuracao, "1");
    // the month by its name, in the language of the screens
    EXPECT_EQ(rpt.periodo, "Março/2025");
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

// A paint device that keeps the text drawn on it.
class FolhaDeTextos : public QPaintDevice {
    class Motor : public QPaintEngine {
    public:
        QStringList textos;
        bool begin(QPaintDevice *) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState &) override {}
        void drawPath(const QPainterPath &) override {}
        void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
        void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
        void drawTextItem(const QPointF &, const QTextItem &t) override { textos << t.text(); }
        Type type() const override { return QPaintEngine::User; }
    };
    mutable Motor motor;

public:
    QPaintEngine *paintEngine() const override { return &motor; }
    int metric(PaintDeviceMetric m) const override {
        switch (m) {
        case PdmWidth:
            return 800;
        case PdmHeight:
            return 1200;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDepth:
            return 32;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        default:
            return 0;
        }
    }
    QString texto() const { return motor.textos.join(QLatin1Char('|')); }
};

// Receipt numbers as the Receita gives them (30 characters, and a longer one)
// and a long process identifier print whole, never cut with an ellipsis.
TEST_F(Retorno, ProtocolReportPrintsReceiptsWhole) {
    TRptProtocolos rpt;
    rpt.logoVisivel = false;
    const QString recibos[] = {"1.2.202612.0000000000000000001",
                               "1.2.202612.000000000000000000000000000001"};
    for (int i = 0; i < 2; ++i) {
        TRptProtocolos::Linha l;
        l.tipoEvento = "R1070";
        l.idEvento = 20 + i;
        l.documento = "Nº Processo: 50012345620214036100";
        l.numeroProtocolo = recibos[i];
        l.usuarioTransmissao = "ana.fiscal.da.silva";
        l.dataTransmissao = QDateTime(QDate(2026, 12, 15), QTime(12, 35));
        rpt.linhas.push_back(l);
    }
    FolhaDeTextos folha;
    {
        QPainter p(&folha);
        rpt.desenharPagina(p, 1);
    }
    const QString texto = folha.texto();
    for (const QString &r : recibos)
        EXPECT_TRUE(texto.contains(r)) << r.toStdString() << " in " << texto.toStdString();
    EXPECT_TRUE(texto.contains("50012345620214036100")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("ana.fiscal.da.silva")) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QChar(0x2026))) << texto.toStdString();
}

TEST_F(Retorno, ViewerFollowsTheLanguageOfTheLibrary) {
    auto t = abrir(EnumTipoEvento::teR2010);
    DataModule_Library->siLangDispatcher_Main.setActiveLanguage(2);
    EXPECT_EQ(t->windowTitle(), "Mensajes de retorno del evento R-2010");
    EXPECT_EQ(t->grdRetorno->tituloColuna(TF_ReinfRetorno::colMensagem), "Mensaje");
    EXPECT_EQ(t->B_Sair->text(), "&Salir");
    EXPECT_EQ(t->btnLiberarConferencia->text(), "Liberar verificación");
    DataModule_Library->siLangDispatcher_Main.setActiveLanguage(3);
    EXPECT_EQ(t->windowTitle(), "Return messages of event R-2010");
    EXPECT_EQ(t->grdRetorno->tituloColuna(TF_ReinfRetorno::colXmlRetorno), "Returned XML");
    EXPECT_EQ(t->btnLiberarConferencia->text(), "Release for checking");
    DataModule_Library->siLangDispatcher_Main.setActiveLanguage(1);
    EXPECT_EQ(t->windowTitle(), "Mensagens de Retorno do Evento R-2010");
    EXPECT_EQ(t->B_Sair->text(), "&Sair");
}

} // namespace
