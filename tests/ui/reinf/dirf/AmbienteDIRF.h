#pragma once
// The DIRF page over a real assessment: the test database with a small fiscal
// month (companies, suppliers with their invoices and withheld taxes, natures of
// income, paying sources, employees) and a receita-sim on loopback HTTPS that the
// transmitter of the process talks to. The page is reached as a user reaches it:
// the list screen "Apuração REINF", "Altera" on the month, the detail screen's
// "Apuração" tab and its "DIRF" page. A stand-in of the detail screen
// (TContextoTeste) remains for what only it can give the page: a screen that is
// busy with another action when the page asks to run one.

#include "apps/receita-sim/SimuladorReceita.h"
#include "reinf/apuracao/ReinfApuracao.h"
#include "reinf/core/Transmissor.h"
#include "tests/ui/framework/AmbienteUi.h"
#include "tests/ui/reinf/AmbienteMesDemo.h"
#include "ui/framework/Pesquisa.h"
#include "ui/reinf/AbaDIRF.h"
#include "ui/reinf/F_ApuracaoReinf.h"
#include "ui/reinf/F_ApuracaoReinfDetalhes.h"
#include "ui/reinf/F_ApuracaoReinfDetalhesR4080.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <memory>

namespace teste_dirf {

using teste_reinf::certs;
using teste_reinf::fonte;

// What the detail screen gives its pages, over the assessment row of one id.
class TContextoTeste : public reinf::ui::TContextoApuracao {
public:
    explicit TContextoTeste(double pIdApuracao)
        : FReinf(pIdApuracao), FMain(&banco()), FJanela(new QWidget) {
        FMain.setSQL(QStringLiteral(
            "SELECT a.*, e.codigo_entidade, e.nome FROM dravo_fis.reinf_apuracao a LEFT JOIN "
            "dravo_ven.entidade e ON e.id_entidade = a.id_resonsavel_bloco_4000 WHERE "
            "a.id_reinf_apuracao = :id"));
        FMain.ParamByName(QStringLiteral("id")).setAsFloat(pIdApuracao);
        FUpd.ModifySQL = QStringLiteral(
            "UPDATE dravo_fis.reinf_apuracao SET id_resonsavel_bloco_4000 = "
            ":ID_RESONSAVEL_BLOCO_4000, usuario_apuracao = :USUARIO_APURACAO, data_apuracao = "
            ":DATA_APURACAO WHERE id_reinf_apuracao = :OLD_ID_REINF_APURACAO");
        FMain.UpdateObject = &FUpd;
        FMain.Open();
        FReinf.Aguardar = [](int) {};
    }
    ~TContextoTeste() override { delete FJanela; }

    static reinf::TDatabase &banco() { return reinf::teste::AmbienteUi::instancia().db(); }
    reinf::TReinfApuracao &Reinf() override { return FReinf; }
    reinf::ui::TQueryEditavel &MainTable() override { return FMain; }
    reinf::TDatabase &Banco() override { return banco(); }
    double IdApuracao() override { return FMain.FieldByName("ID_REINF_APURACAO").AsFloat(); }
    double CodigoEmpresa() override { return FMain.FieldByName("CODIGO_EMPRESA").AsFloat(); }
    QDate DataInicial() override { return FMain.FieldByName("DATA_INICIAL").AsDate(); }
    QDateTime InicioPeriodo() override {
        const QDate d = DataInicial();
        return QDate(d.year(), d.month(), 1).startOfDay();
    }
    QDateTime FimPeriodo() override {
        const QDate d = DataInicial();
        const QDate ultimo(d.year(), d.month(), d.daysInMonth());
        return QDateTime(ultimo, QTime(23, 59, 59, 999));
    }
    bool EdicaoLiberada() override {
        return FMain.FieldByName("SITUACAO").AsString() == QLatin1String("AB");
    }
    void executarLongo(const QString &titulo,
                       const std::function<void(const TProgresso &)> &acao) override {
        ++longos;
        ultimoTitulo = titulo;
        // a screen busy with another action runs nothing
        if (!ocupado)
            acao([this](const QString &, int, int) { ++passosProgresso; });
    }
    QWidget *Janela() override { return FJanela; }

    // Writes the assessment row's cached changes (the detail screen's save).
    void gravar() {
        FMain.CheckBrowseMode();
        reinf::TTransacao t(banco());
        FMain.ApplyUpdates();
        t.Commit();
        FMain.CommitUpdates();
    }

    int longos = 0, passosProgresso = 0;
    bool ocupado = false;
    QString ultimoTitulo;

private:
    reinf::TReinfApuracao FReinf;
    reinf::ui::TQueryEditavel FMain;
    reinf::ui::TUpdateSQL FUpd;
    QWidget *FJanela;
};

// The fiscal month of the tests (May 2024) of company 1, whose CNPJ root is the
// test certificate's.
void carregarMes();

// The R-4080 row the tests type on its edit screen, each field typed with
// `digitar`: company 1, paying source 400001, nature 20001, received on
// 20/05/2024, 12.345,67 gross and IR base, 185,19 IR (its remark left to the test).
void digitarRetencaoR4080(reinf::ui::TF_ApuracaoReinfDetalhesR4080 &t,
                          const std::function<void(QWidget *, const QString &)> &digitar);

class AmbienteDIRF : public ::testing::Test {
protected:
    static constexpr double Apuracao = 10;

    static void SetUpTestSuite() {
        teste_reinf::prepararCertificados();
        reinf::teste::AmbienteUi::instancia();
        if (!reinf::ui::F_PesquisaGlobal5)
            reinf::ui::F_PesquisaGlobal5 = new reinf::ui::TF_PesquisaGlobal5;
    }

    void SetUp() override;
    void TearDown() override;

    // Runs SQL on the library's connection; the first column of the first row.
    static QString valor(const QString &sql) { return reinf::teste::valorDb(sql); }
    static void sql(const QString &s) {
        reinf::TQuery q(&TContextoTeste::banco());
        q.setSQL(s);
        q.ExecSQL();
    }
    // The detail screen of the month (assessment 10), opened from the list
    // screen with "Altera" (modal), its "Apuração" tab and "DIRF" page made the
    // current ones; `acao` runs while it is shown, then "Sair" closes it (a
    // pending change of the assessment row is not kept). FTela and FAba point at
    // the screen and its page meanwhile.
    void naTela(const std::function<void(reinf::ui::TF_ApuracaoReinfDetalhes &)> &acao);
    // The "DIRF" page of the shown detail screen made current again.
    void paginaDIRF();
    // A tab of the shown detail screen made current, as a click on it does.
    void aba(QWidget *pAba);
    // "Fechar Apuração" / "Reabrir" and "Enviar Eventos" of the closing tab,
    // each checked to reach its situation; back on the DIRF page afterwards.
    void fechar(const QString &pSituacaoEsperada = QStringLiteral("FE"));
    void enviar();
    QString situacao();
    // The assessment row the page works on: the detail screen's when it is
    // shown, else the stand-in's.
    reinf::ui::TQueryEditavel &principal();
    // The simulator's control file (faults, refusals).
    void controlar(const QString &texto);

    // The page inside a window, entered as the detail screen enters it, over
    // the stand-in of the detail screen.
    void abrirPagina();
    // Types the responsible person's code and leaves the edit.
    void informarResponsavel(const QString &codigo);
    void clicar(QAbstractButton *b);
    // Types a text into a cell of a grid as a user does (the cell editor, Enter).
    void digitarCelula(reinf::ui::TGrade *grade, int linhaDados, const QString &campo,
                       const QString &texto);
    QString celula(reinf::ui::TGrade *grade, int linhaDados, const QString &campo);
    // A receita-sim of this test, the transmitter pointed at it and company 1's
    // certificate parameters.
    void iniciarSimulador();
    // The transmitter configured for the assessment, without the exchange's waits.
    void configurarTransmissor();

    reinf::teste::AmbienteUi &amb = reinf::teste::AmbienteUi::instancia();
    std::unique_ptr<reinf::ui::TF_ApuracaoReinf> FLista;
    reinf::ui::TF_ApuracaoReinfDetalhes *FTela = nullptr;
    std::unique_ptr<TContextoTeste> FContexto;
    std::unique_ptr<QWidget> FJanela;
    reinf::ui::TAbaDIRF *FAba = nullptr;
    QTemporaryDir FPasta;
    std::unique_ptr<receita_sim::TServidorSimulador> FServidor;
    int FPorta = 0;
};

} // namespace teste_dirf
