// Screenshots of the framework for the documentation: a list screen with a
// banded, summed and grouped grid, and the preview of its listing. Run under a
// real X server:  xvfb-run -a -s "-screen 0 1280x800x24" capturas_uiframework <folder>

#include "host/DataModule.h"
#include "tests/support/BancoTeste.h"
#include "ui/framework/Formularios.h"
#include "ui/framework/Relatorio.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <cstdio>

using namespace reinf;
using namespace reinf::ui;

namespace {

// List screen whose constructor sets the query, the title, the grid's columns and the grouping;
// MainTable and Corpo come from the base class. The rows are read from teste.servico, so main has
// to create that table before the screen opens its query.
class TelaServicos : public TF_EntryGrid5 {
public:
    TelaServicos() {
        setWindowTitle(QStringLiteral("Serviços Tomados"));
        // The outer select lets a condition or an order name the result columns directly. empresa
        // sorts first to match the grouping below; documento is text, so the first group runs
        // 1021, 5540, 88 and not by number.
        MainTable->setSQL(
            "select * from (select s.empresa, s.id_evento, s.situacao, s.cnpj, s.razao_social, "
            "s.documento, s.emissao, s.valor_nota, s.base, s.retencao from teste.servico s) t\n"
            "/* Clausula WHERE */\n/* Clausula ORDER BY */\nORDER BY \"empresa\", \"documento\"");
        auto *lay = new QVBoxLayout(Corpo);
        auto *titulo = new QLabel(
            QStringLiteral("R-2010 - Retenção Contribuição Previdenciária - Serviços Tomados"),
            Corpo);
        QFont f = titulo->font();
        f.setBold(true);
        f.setPointSize(f.pointSize() + 2);
        titulo->setFont(f);
        lay->addWidget(titulo);
        Grid = new TGrade(Corpo);
        lay->addWidget(Grid);
        Grid->setDataSet(MainTable);
        // Fills one column description and hands it to the grid. The order of the calls below is
        // the order of the columns, and neighbours with the same banda text belong under one
        // heading.
        auto col = [&](const char *campo, const char *t, const char *banda, int largura,
                       const char *formato = "", bool soma = false) {
            TColunaGrade c;
            c.Campo = campo;
            c.Titulo = QString::fromUtf8(t);
            c.Banda = QString::fromUtf8(banda);
            c.Largura = largura;
            c.Formato = QString::fromUtf8(formato);
            c.Soma = soma;
            Grid->adicionarColuna(c);
        };
        col("id_evento", "Id Evento", "Evento Reinf", 70);
        col("situacao", "Situação", "Evento Reinf", 70);
        col("cnpj", "CNPJ", "Prestador", 130);
        col("razao_social", "Razão Social", "Prestador", 210);
        col("documento", "Documento", "Nota Fiscal", 80);
        col("emissao", "Emissão", "Nota Fiscal", 85);
        // Only the three money columns are summed; over the five sample rows valor_nota comes to
        // 62440.95 and retencao to 6868.50.
        col("valor_nota", "Valor", "Nota Fiscal", 100, ",0.00", true);
        col("base", "Base Cálculo", "Retenção Principal", 100, ",0.00", true);
        col("retencao", "Valor Retenção", "Retenção Principal", 105, "R$,0.00;-R$,0.00", true);
        Grid->setAgrupamento("empresa");
        // empresa groups the rows without having a column of its own, so its caption is given
        // through the field's DisplayLabel.
        MainTable->AfterOpen = [](TQueryEditavel &d) {
            d.Info("empresa").DisplayLabel = "Empresa";
        };
        connect(Grid, &TGrade::tituloClicado, this,
                [this](int c) { executar([&] { CliqueTitulo(c); }); });
        resize(1100, 560);
    }
};

// grabWindow reads the pixels on the screen, so the window must already be shown and painted;
// pending events are handled first for that reason. A failed save is printed to stderr and the run
// goes on.
void salvar(QWidget *w, const QString &arquivo) {
    QApplication::processEvents();
    const QPixmap p = w->screen()->grabWindow(w->winId());
    if (!p.save(arquivo))
        std::fprintf(stderr, "could not save %s\n", qPrintable(arquivo));
    else
        std::printf("%s\n", qPrintable(arquivo));
}

} // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    const QString pasta = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(pasta);
    auto &banco = teste::BancoTeste::instancia();
    // retencao is 11 % of base rounded to cents in each row, such as 30890.40 giving 3397.94. The
    // three functions return 0, so no insert, update or delete restriction applies to the screen.
    banco.executar(
        "create schema if not exists teste;"
        "create table teste.servico (empresa text, id_evento bigint, situacao text, cnpj text,"
        " razao_social text, documento text, emissao date, valor_nota numeric(15,2),"
        " base numeric(15,2), retencao numeric(15,2));"
        "insert into teste.servico values"
        " ('01 - DRAVO MATRIZ', 1201, 'A', '12.345.678/0001-95', 'Limpeza Predial Ltda', '1021',"
        "  '2024-03-04', 12500.00, 12500.00, 1375.00),"
        " ('01 - DRAVO MATRIZ', 1202, 'A', '98.765.432/0001-10', 'Vigilância Segura S/A', '5540',"
        "  '2024-03-11', 30890.40, 30890.40, 3397.94),"
        " ('01 - DRAVO MATRIZ', 1203, 'NE', '11.222.333/0001-81', 'Manutenção Elétrica ME', '88',"
        "  '2024-03-19', 4200.00, 4200.00, 462.00),"
        " ('02 - DRAVO FILIAL SP', 1204, 'P', '45.987.321/0001-04', 'Transportes Rápidos Ltda', "
        "'301',"
        "  '2024-03-07', 8750.55, 8750.55, 962.56),"
        " ('02 - DRAVO FILIAL SP', 1205, 'A', '12.345.678/0001-95', 'Limpeza Predial Ltda', '1034',"
        "  '2024-03-28', 6100.00, 6100.00, 671.00);"
        "create schema if not exists pkg_dravo;"
        "create or replace function pkg_dravo.get_no_insert() returns integer language sql as "
        "'select 0';"
        "create or replace function pkg_dravo.get_no_update() returns integer language sql as "
        "'select 0';"
        "create or replace function pkg_dravo.get_no_delete() returns integer language sql as "
        "'select 0';");
    auto conexao = banco.conectar();
    DataModule_Library = new TDataModule_Library();
    DataModule_Library->Database1.anexar(conexao.get());

    // Waits inside an event loop, so the windows go on painting and their timers still fire, which
    // a plain sleep would prevent.
    auto esperar = [](int ms) {
        QEventLoop laco;
        QTimer::singleShot(ms, &laco, &QEventLoop::quit);
        laco.exec();
    };
    {
        // This inner block ends before the connection is detached, so both windows are gone by
        // then; preview is declared after listagem and is destroyed before the report it was
        // given.
        TelaServicos tela;
        tela.setModal(false);
        tela.show();
        esperar(400);
        tela.Grid->vista()->setFocus();
        esperar(200);
        salvar(&tela, pasta + "/lista-grade-bandas-soma-grupo.png");
        TF_Listagem5 listagem;
        listagem.CriaRelatorio(tela.Grid);
        listagem.QRLabelTitulo->Texto = QStringLiteral("Listagem ") + tela.windowTitle();
        TF_Preview preview;
        preview.setModal(false);
        preview.anexar(&listagem);
        preview.resize(1100, 760);
        preview.show();
        esperar(300);
        preview.NumEdit1->setFocus();
        // setCurrentIndex does not emit activated, so the signal that a user's choice would raise
        // is sent by hand.
        preview.AdrockComboBox1->setCurrentIndex(1);
        emit preview.AdrockComboBox1->activated(1); // the whole page
        esperar(300);
        salvar(&preview, pasta + "/preview-listagem.png");
    }
    // The data module lets go of the connection while it is still alive, as conexao lasts until
    // main returns.
    DataModule_Library->Database1.desanexar();
    delete DataModule_Library;
    DataModule_Library = nullptr;
    return 0;
}
