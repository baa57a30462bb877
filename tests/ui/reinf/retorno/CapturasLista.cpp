// Screenshots of the list screen, the returns viewer with a refused R-2010 and the
// protocol report's preview, for docs/screenshots. Run under a real X server:
//   xvfb-run -a -s "-screen 0 1280x800x24" capturas_telas_lista <folder>
// (REINF_TEST_PG and REINF_TEST_TEMPLATE as for the tests).

#include "host/DataModule.h"
#include "tests/ui/reinf/retorno/EventosRetorno.h"
#include "ui/reinf/F_ApuracaoReinf.h"
#include "ui/reinf/F_ReinfRetorno.h"
#include "ui/reinf/RptProtocolos.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QTimer>
#include <cstdio>

using namespace reinf;
using namespace reinf::ui;

namespace {

// Runs a local event loop for at least ms milliseconds instead of sleeping, so the paint, layout
// and timer events of a window just shown are handled before it is grabbed.
void esperar(int ms) {
    QEventLoop laco;
    QTimer::singleShot(ms, &laco, &QEventLoop::quit);
    laco.exec();
}

// The image format follows from the file's extension, .png in each call here. A missing or
// read-only folder makes save() return false, which is printed and handed back for the exit code.
bool salvar(QWidget *w, const QString &arquivo) {
    const bool ok = w->grab().save(arquivo);
    std::printf("%s %s\n", ok ? "saved" : "FAILED", qPrintable(arquivo));
    return ok;
}

// A company's year of assessments in every situation, beside the events of the
// viewer's assessment.
void criarApuracoes(teste::BancoTeste &b) {
    // Needs criarEventos() first: both updates touch rows it inserts. The series adds ids 101 to
    // 109 for the months after its March and April 2025: g = 1 gives 2025-05-01, g = 9 gives
    // 2026-01-01. SQL arrays count from 1, so g = 7 is 'PR', 8 'FE' and 9 'AB'; for g = 9 the
    // cases without else leave the closing user and time null.
    b.executar(
        "update dravo_fis.reinf_apuracao set usuario_transmissao = 'ana.fiscal' where "
        "id_reinf_apuracao = 1;"
        "update dravo_fis.empresa set razao_social = 'DRAVO Indústria e Comércio Ltda' where "
        "codigo_empresa = 1;"
        "insert into dravo_fis.reinf_apuracao (id_reinf_apuracao, codigo_empresa, data_inicial,"
        " situacao, ambiente, classificacao_tributaria, usuario_fechamento, data_fechamento)"
        " select 100 + g, 1, date '2025-04-01' + make_interval(months => g),"
        " (array['EV','EV','EV','EV','EV','EV','PR','FE','AB'])[g], case when g < 3 then 1 else 0"
        " end, '99', case when g < 9 then 'ana.fiscal' end,"
        " case when g < 9 then timestamp '2025-03-05 09:12' + make_interval(months => g,"
        " hours => g) end from generate_series(1, 9) g;");
}

} // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    const QString pasta = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(pasta);
    teste::BancoTeste &banco = teste::BancoTeste::instancia();
    teste::retorno::criarEventos(banco);
    criarApuracoes(banco);
    auto conexao = banco.conectar();
    DataModule_Library = new TDataModule_Library();
    // The data module gets only the raw pointer. conexao keeps the ownership and, declared at this
    // level of main, lives until after desanexar() at the end.
    DataModule_Library->Database1.anexar(conexao.get());
    bool ok = true;
    {
        TF_ApuracaoReinf lista;
        lista.setModal(false);
        lista.show();
        esperar(400);
        lista.grdPrincipal->vista()->setFocus();
        esperar(200);
        // With &= the call runs whatever ok holds, so one failed picture does not keep the later
        // ones from being taken.
        ok &= salvar(&lista, pasta + "/lista_apuracoes.png");
    }
    {
        TF_ReinfRetorno retorno(EnumTipoEvento::teR2010, 1);
        retorno.setModal(false);
        retorno.show();
        esperar(400);
        retorno.grdRetorno->vista()->setFocus();
        esperar(200);
        ok &= salvar(&retorno, pasta + "/retorno_r2010_recusado.png");
    }
    {
        // every kind of event sent in the month, the kinds the fixture lacks accepted too
        banco.executar(
            "insert into dravo_fis.reinf_evento (id_reinf_evento, id_reinf_apuracao, tipo_evento,"
            " situacao_rfb, numero_protocolo, data_transmissao) values"
            " (21, 1, 'R2060', 'A', '1.2.202503.0000000021', '2025-04-02 09:26'),"
            " (22, 1, 'R4020', 'A', '1.4.202503.0000000022', '2025-04-02 09:31'),"
            " (23, 1, 'R4040', 'A', '1.4.202503.0000000023', '2025-04-02 09:31'),"
            " (24, 1, 'R4080', 'A', '1.4.202503.0000000024', '2025-04-02 09:31'),"
            " (25, 1, 'R2098', 'A', '1.2.202503.0000000025', '2025-04-02 09:29'),"
            " (26, 1, 'R4099', 'A', '1.4.202503.0000000026', '2025-04-02 09:35')");
        TRptProtocolos rpt;
        if (!rpt.carregar(1)) {
            std::printf("FAILED: no protocol to show\n");
            return 1;
        }
        // Declared after rpt, so it is destroyed first and does not outlive the report it was
        // given.
        TF_Preview preview;
        preview.setModal(false);
        preview.anexar(&rpt);
        preview.resize(1100, 760);
        preview.show();
        esperar(300);
        preview.NumEdit1->setFocus();
        preview.AdrockComboBox1->setCurrentIndex(0);
        // setCurrentIndex() does not emit activated(), which Qt keeps for a choice made by the
        // user, so the signal is sent by hand.
        emit preview.AdrockComboBox1->activated(0); // the page width
        esperar(400);
        ok &= salvar(&preview, pasta + "/protocolos_preview.png");
    }
    // The screens were destroyed with their blocks, so the connection is detached and the module
    // deleted with none of them left.
    DataModule_Library->Database1.desanexar();
    delete DataModule_Library;
    DataModule_Library = nullptr;
    return ok ? 0 : 1;
}
