// The accounting office's month (reinf-escritorio) against PostgreSQL and a receita-sim
// of its own, with the exchange's waits shortened: two workers sharing twenty
// companies, a worker killed in the middle and the work finished by another, and the
// report's three forms held against the database.

#include "tests/support/BancoTeste.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <gtest/gtest.h>
#include <map>
#include <set>

using reinf::teste::BancoTeste;

namespace {

QString fonte() {
    return qEnvironmentVariable("REINF_SOURCE_DIR");
}
QString build() {
    return qEnvironmentVariable("REINF_BUILD_DIR");
}

struct Execucao {
    int codigo;
    QString saida;
};

// The simulator and the environment every program of the test shares.
class Ambiente {
public:
    Ambiente() {
        if (!FSim.isValid() || !FRelatorios.isValid())
            return;
        FAmb = QProcessEnvironment::systemEnvironment();
        FAmb.insert("REINF_SIM_VAR", FSim.path());
        FAmb.insert("REINF_ESCRITORIO_DIR", FSim.path() + "/escritorio");
        // The key of the stored certificate passwords, as the demo makes it.
        QProcess chave;
        chave.setWorkingDirectory(fonte());
        chave.start("bash",
                    {"-c", ". scripts/chave-senhas.sh && printf %s \"$REINF_CHAVE_SENHAS\""});
        chave.waitForFinished(60000);
        FAmb.insert("REINF_CHAVE_SENHAS", QString::fromUtf8(chave.readAllStandardOutput()));
        const Execucao s = rodar("bash", {fonte() + "/scripts/sim.sh", "start"});
        if (s.codigo != 0) {
            FErro = s.saida;
            return;
        }
        FAmb.insert("REINF_SERVICOS", FSim.path() + "/servicos.ini");
        FAmb.insert("REINF_CA_BUNDLE", fonte() + "/.var/certs/ca.pem");
        QDir().mkpath(build() + "/bin/Lib/Schemas");
        QFile::remove(build() + "/bin/Lib/Schemas/Reinf");
        QFile::link(fonte() + "/schemas/reinf", build() + "/bin/Lib/Schemas/Reinf");
        FPronto = true;
    }
    ~Ambiente() { rodar("bash", {fonte() + "/scripts/sim.sh", "stop"}); }

    bool pronto() const { return FPronto; }
    const QString &erro() const { return FErro; }
    QString relatorios() const { return FRelatorios.path(); }

    Execucao rodar(const QString &programa, const QStringList &args,
                   int limiteMs = 15 * 60 * 1000) const {
        QProcess p;
        preparar(p);
        p.start(programa, args);
        p.waitForFinished(limiteMs);
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
                QString::fromUtf8(p.readAll())};
    }
    void preparar(QProcess &p) const {
        p.setProcessEnvironment(FAmb);
        p.setWorkingDirectory(fonte());
        p.setProcessChannelMode(QProcess::MergedChannels);
    }
    void controle(const QString &texto) const {
        QFile f(FSim.path() + "/controle.ini");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(texto.toUtf8());
    }
    // Events the simulator accepted: contributor, kind, id, receipt.
    QList<QStringList> aceitos() const {
        const Execucao a = rodar("bash", {fonte() + "/scripts/sim.sh", "aceitos"});
        QList<QStringList> linhas;
        for (const QString &l : a.saida.split('\n', Qt::SkipEmptyParts))
            linhas << l.split('\t');
        return linhas;
    }

private:
    QTemporaryDir FSim, FRelatorios;
    QProcessEnvironment FAmb;
    bool FPronto = false;
    QString FErro;
};

Ambiente &ambiente() {
    static Ambiente a;
    return a;
}

QString escritorio() {
    return build() + "/bin/reinf-escritorio";
}

// The office's companies 1001..1000+n of the month, loaded into the test database.
void carregar(const QString &mes, int empresas) {
    auto &banco = BancoTeste::instancia();
    const Execucao c =
        ambiente().rodar(fonte() + "/db/demo/carregar.sh",
                         {banco.conninfo(), "--scale", "1", "--month", mes, "--escritorio",
                          QString::number(empresas), "--tamanho", "4"});
    ASSERT_EQ(c.codigo, 0) << c.saida.toStdString();
}

QStringList argumentos(const QString &mes, int empresas, const QString &trabalhador,
                       const QString &relatorio, const QStringList &extra = {}) {
    QStringList codigos;
    for (int k = 1; k <= empresas; ++k)
        codigos << QString::number(1000 + k);
    return QStringList{"--db",
                       BancoTeste::instancia().conninfo(),
                       "--competencia",
                       mes,
                       "--empresas",
                       codigos.join(','),
                       "--trabalhador",
                       trabalhador,
                       "--relatorio",
                       relatorio,
                       "--espera-ms",
                       "0",
                       "--intervalo-consulta-ms",
                       "100"} +
           extra;
}

// Waits (with a generous bound) until the SQL answers "t".
bool esperar(const QString &sql, int limiteMs = 10 * 60 * 1000) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < limiteMs) {
        if (BancoTeste::instancia().valor(sql) == "t")
            return true;
        QThread::msleep(50);
    }
    return false;
}

QString raizDe(const QString &cnpj) {
    return QString(cnpj).remove(QRegularExpression("[^0-9A-Z]")).left(8);
}

// What the database says of the month, held against the simulator and the jobs:
// every job ended, the two made to fail failed with their reason, every other
// company sent, and the Receita holds each accepted event of the ERP exactly once.
void conferirMes(const QString &mes, int empresas) {
    auto &banco = BancoTeste::instancia();
    const QString periodo = QStringLiteral("competencia = date '%1-01'").arg(mes);
    EXPECT_EQ(
        banco.valor("select count(*) from dravo_fis.reinf_escritorio_trabalho where " + periodo),
        QString::number(empresas));
    EXPECT_EQ(banco.valor("select string_agg(codigo_empresa::text, ',' order by codigo_empresa) "
                          "from dravo_fis.reinf_escritorio_trabalho where situacao <> 'ENVIADO' "
                          "and " +
                          periodo),
              "1002,1003");
    EXPECT_EQ(banco.valor("select mensagem like 'Certificado vencido em %' from "
                          "dravo_fis.reinf_escritorio_trabalho where codigo_empresa = 1002 and " +
                          periodo),
              "t");
    EXPECT_EQ(banco.valor("select mensagem like '%recusado%' and resultado->'recusas' @> "
                          "'[{\"tipo\":\"R4040\"}]' from dravo_fis.reinf_escritorio_trabalho "
                          "where codigo_empresa = 1003 and " +
                          periodo),
              "t")
        << banco
               .valor("select resultado::text from dravo_fis.reinf_escritorio_trabalho where "
                      "codigo_empresa = 1003 and " +
                      periodo)
               .toStdString();
    // The expired certificate: nothing of company 1002 was even built.
    EXPECT_EQ(banco.valor("select count(*) from dravo_fis.reinf_evento e join "
                          "dravo_fis.reinf_apuracao a using (id_reinf_apuracao) where "
                          "a.codigo_empresa = 1002 and a.data_inicial = date '" +
                          mes + "-01'"),
              "0");
    // Every company sent: all its events accepted, the assessment "EV".
    EXPECT_EQ(banco.valor("select count(*) from dravo_fis.reinf_evento e join "
                          "dravo_fis.reinf_apuracao a using (id_reinf_apuracao) where "
                          "a.codigo_empresa between 1001 and 1000 + " +
                          QString::number(empresas) +
                          " and a.codigo_empresa not in (1002, 1003) and a.data_inicial = date '" +
                          mes + "-01' and (e.situacao_rfb <> 'A' or a.situacao <> 'EV')"),
              "0");

    // The Receita's view: each event once, and per contributor as many as the ERP
    // holds accepted (an event re-built and sent again under a new id would show here).
    std::map<QString, int> porRaiz;
    std::set<QString> ids;
    for (const QStringList &l : ambiente().aceitos()) {
        ASSERT_GE(l.size(), 3);
        EXPECT_TRUE(ids.insert(l[2]).second) << "accepted twice: " << l.join(' ').toStdString();
        ++porRaiz[raizDe(l[0])];
    }
    for (int k = 1; k <= empresas; ++k) {
        const QString cnpj = banco.valor(
            QStringLiteral("select cgc from dravo_fis.empresa where codigo_empresa = %1")
                .arg(1000 + k));
        // (Every month of the program's database: the simulator holds them all.)
        const QString erp =
            banco.valor(QStringLiteral("select count(*) from dravo_fis.reinf_evento e join "
                                       "dravo_fis.reinf_apuracao a using (id_reinf_apuracao) where "
                                       "a.codigo_empresa = %1 and e.situacao_rfb = 'A'")
                            .arg(1000 + k));
        EXPECT_EQ(QString::number(porRaiz[raizDe(cnpj)]), erp) << "company " << 1000 + k;
    }
}

class Escritorio : public ::testing::Test {
protected:
    void SetUp() override {
        if (!ambiente().pronto())
            FAIL() << "receita-sim did not start: " << ambiente().erro().toStdString();
    }
};

// Twenty companies, two workers at once: every company ends "Enviado" or failed with its
// reason, each job done by one worker in one attempt; the report's three forms agree with
// the database.
TEST_F(Escritorio, DoisTrabalhadoresDividemOMes) {
    const QString mes = "2026-07";
    const int n = 20;
    ambiente().controle("recusar=R-4040\n");
    carregar(mes, n);
    if (HasFatalFailure())
        return;
    const QString relA = ambiente().relatorios() + "/a", relB = ambiente().relatorios() + "/b";
    QProcess a, b;
    ambiente().preparar(a);
    ambiente().preparar(b);
    a.start(escritorio(), argumentos(mes, n, "A", relA, {"--paralelo", "3"}));
    b.start(escritorio(), argumentos(mes, n, "B", relB, {"--paralelo", "3"}));
    ASSERT_TRUE(a.waitForFinished(15 * 60 * 1000));
    ASSERT_TRUE(b.waitForFinished(15 * 60 * 1000));
    const QString saidaA = QString::fromUtf8(a.readAll()), saidaB = QString::fromUtf8(b.readAll());
    // Not every company "Enviado": both say so by their exit code.
    EXPECT_EQ(a.exitCode(), 1) << saidaA.toStdString();
    EXPECT_EQ(b.exitCode(), 1) << saidaB.toStdString();

    auto &banco = BancoTeste::instancia();
    conferirMes(mes, n);
    // Each job ended by one of the two, once: one final line per company across both
    // outputs. (A company whose exchange failed may go back to the queue and be taken
    // again, by either; here the service answers at once, so normally each is taken once.)
    EXPECT_EQ(banco.valor("select count(*) from dravo_fis.reinf_escritorio_trabalho where "
                          "competencia = date '" +
                          mes +
                          "-01' and (tentativas not between 1 and 3 or "
                          "trabalhador not in ('A', 'B'))"),
              "0");
    std::map<QString, int> finais;
    const QRegularExpression linhaFinal("^ *(10\\d\\d) .*: (Enviado|Falhou)",
                                        QRegularExpression::MultilineOption);
    for (const QString &saida : {saidaA, saidaB})
        for (auto m = linhaFinal.globalMatch(saida); m.hasNext();)
            ++finais[m.next().captured(1)];
    EXPECT_EQ(int(finais.size()), n) << saidaA.toStdString() << saidaB.toStdString();
    for (const auto &[empresa, vezes] : finais)
        EXPECT_EQ(vezes, 1) << empresa.toStdString();
    // The certificate's password never reaches the output.
    QFile senha(fonte() + "/.var/certs/contribuinte.senha");
    ASSERT_TRUE(senha.open(QIODevice::ReadOnly));
    const QString s = QString::fromUtf8(senha.readAll()).trimmed();
    EXPECT_FALSE(saidaA.contains(s) || saidaB.contains(s));

    // The report (A's; both read the same table at their end, B's maybe earlier).
    const QString base = relA + "/escritorio-" + mes;
    QFile j(base + ".json");
    ASSERT_TRUE(j.open(QIODevice::ReadOnly));
    const QJsonObject rel = QJsonDocument::fromJson(j.readAll()).object();
    const QJsonArray empresas = rel.value("empresas").toArray();
    ASSERT_EQ(empresas.size(), n);
    // The spreadsheet's cells and the PDF's text.
    QProcess unzip;
    unzip.start("unzip",
                {"-p", base + ".xlsx", "xl/worksheets/sheet1.xml", "xl/sharedStrings.xml"});
    ASSERT_TRUE(unzip.waitForFinished(60000));
    const QString xlsx = QString::fromUtf8(unzip.readAllStandardOutput());
    QProcess pdftotext;
    pdftotext.start("pdftotext", {"-layout", base + ".pdf", "-"});
    ASSERT_TRUE(pdftotext.waitForFinished(60000));
    ASSERT_EQ(pdftotext.exitCode(), 0);
    const QString pdf = QString::fromUtf8(pdftotext.readAllStandardOutput());
    for (const QJsonValue &v : empresas) {
        const QJsonObject e = v.toObject();
        const int codigo = e.value("empresa").toInt();
        SCOPED_TRACE(codigo);
        const QString onde = QStringLiteral("codigo_empresa = %1").arg(codigo);
        const QString apuracao = "(select id_reinf_apuracao from dravo_fis.reinf_apuracao where " +
                                 onde + " and data_inicial = date '" + mes + "-01')";
        EXPECT_EQ(e.value("situacao").toString(),
                  banco.valor("select case situacao when 'ENVIADO' then 'Enviado' else 'Falhou' "
                              "end from dravo_fis.reinf_escritorio_trabalho where " +
                              onde + " and competencia = date '" + mes + "-01'"));
        EXPECT_EQ(QString::number(e.value("aceitos").toInt()),
                  banco.valor("select count(*) from dravo_fis.reinf_evento where situacao_rfb = "
                              "'A' and id_reinf_apuracao = " +
                              apuracao));
        EXPECT_EQ(QString::number(e.value("emDuvida").toInt()),
                  banco.valor("select count(*) from dravo_fis.reinf_evento where situacao_rfb = "
                              "'P' and id_reinf_apuracao = " +
                              apuracao));
        if (e.value("situacao").toString() == "Enviado") {
            // The Receita's totals stored for the month are the report's.
            EXPECT_EQ(e.value("receitaRetido").toString(),
                      banco.valor("select coalesce(sum(valor_retido), 0) from "
                                  "dravo_fis.reinf_totais_receita where id_reinf_apuracao = " +
                                  apuracao));
            EXPECT_EQ(e.value("diferenca").toString(), "0.00");
        }
        EXPECT_TRUE(xlsx.contains(e.value("cnpj").toString()));
        // The PDF's line of the company: its CNPJ, its situation, its accepted events.
        const QRegularExpression linha(QRegularExpression::escape(e.value("cnpj").toString()) +
                                       ".*" + e.value("situacao").toString() + "\\s+" +
                                       QString::number(e.value("aceitos").toInt()) + "\\s+" +
                                       QString::number(e.value("recusados").toInt()));
        EXPECT_TRUE(linha.match(pdf).hasMatch()) << pdf.toStdString();
    }
    EXPECT_TRUE(xlsx.contains("Certificado vencido em"));

    // Company 1004's certificate ends within 30 days: the company is sent, and warned of.
    EXPECT_EQ(banco.valor("select situacao = 'ENVIADO' and resultado->'certificado'->>'aviso' "
                          "like 'Certificado vence em %' from dravo_fis.reinf_escritorio_trabalho "
                          "where codigo_empresa = 1004 and competencia = date '" +
                          mes + "-01'"),
              "t");
    EXPECT_TRUE(saidaA.contains("Certificado vence em") || saidaB.contains("Certificado vence em"));

    // A run again over companies already sent takes nothing again and says they all are.
    const Execucao de_novo =
        ambiente().rodar(escritorio(), {"--db", banco.conninfo(), "--competencia", mes,
                                        "--empresas", "1001,30.004.052/0001-05", "--relatorio",
                                        ambiente().relatorios() + "/c", "--silencioso"});
    EXPECT_EQ(de_novo.codigo, 0) << de_novo.saida.toStdString();
    EXPECT_EQ(de_novo.saida.trimmed().toStdString(), ""); // quiet
    EXPECT_EQ(banco.valor("select sum(tentativas) from dravo_fis.reinf_escritorio_trabalho where "
                          "competencia = date '" +
                          mes + "-01'"),
              QString::number(n));
    // The spreadsheet's accepted-events column: per row (from row 5), column E.
    for (int i = 0; i < n; ++i) {
        const QJsonObject e = empresas[i].toObject();
        const QRegularExpression celula(QStringLiteral("<c r=\"E%1\"[^>]*><v>%2</v>")
                                            .arg(5 + i)
                                            .arg(e.value("aceitos").toInt()));
        EXPECT_TRUE(celula.match(xlsx).hasMatch()) << "row " << 5 + i;
    }
}

// A worker killed (SIGKILL, its company processes with it) in the middle of the month:
// a new run takes the pending jobs at once and the killed one's jobs once their lease
// runs out; nothing is sent twice and the month ends as if nothing had happened.
TEST_F(Escritorio, TrabalhadorMortoOutroTermina) {
    const QString mes = "2026-08";
    const int n = 8;
    // A slow service, so that the kill finds companies in the middle of their road.
    ambiente().controle("recusar=R-4040\natraso_ms=150\n");
    carregar(mes, n);
    if (HasFatalFailure())
        return;
    auto &banco = BancoTeste::instancia();
    QProcess a;
    ambiente().preparar(a);
    a.start(escritorio(), argumentos(mes, n, "A", ambiente().relatorios() + "/morto",
                                     {"--paralelo", "2", "--prazo", "2"}));
    ASSERT_TRUE(a.waitForStarted());
    // Killed once some company is done and two are on their way with events sent.
    const QString periodo = "competencia = date '" + mes + "-01'";
    ASSERT_TRUE(
        esperar("select count(*) filter (where situacao in ('ENVIADO', 'FALHOU')) >= 1 and "
                "exists (select 1 from dravo_fis.reinf_escritorio_trabalho t join "
                "dravo_fis.reinf_apuracao ap on ap.codigo_empresa = t.codigo_empresa and "
                "ap.data_inicial = t.competencia join dravo_fis.reinf_evento e on "
                "e.id_reinf_apuracao = ap.id_reinf_apuracao where t.situacao = 'EXECUTANDO' and "
                "t." +
                periodo +
                " and (e.situacao_rfb in ('P', 'A') or e.envio_pendente)) "
                "from dravo_fis.reinf_escritorio_trabalho where " +
                periodo))
        << QString::fromUtf8(a.readAll()).toStdString();
    ::kill(pid_t(a.processId()), SIGKILL);
    ASSERT_TRUE(a.waitForFinished(60000));
    // (Almost always some: a company that happened to finish between the look and the
    // kill leaves none, and the month must end right all the same.)
    const QString interrompidos = banco.valor(
        "select string_agg(codigo_empresa::text, ',') from dravo_fis.reinf_escritorio_trabalho "
        "where situacao = 'EXECUTANDO' and " +
        periodo);

    const Execucao b = ambiente().rodar(
        escritorio(), argumentos(mes, n, "B", ambiente().relatorios() + "/retomado",
                                 {"--paralelo", "2", "--prazo", "2"}));
    EXPECT_EQ(b.codigo, 1) << b.saida.toStdString();
    conferirMes(mes, n);
    // The interrupted jobs were taken over by B (their second attempt at least).
    RecordProperty("interrompidos", interrompidos.toStdString());
    if (!interrompidos.isEmpty()) {
        EXPECT_EQ(banco.valor("select bool_and(trabalhador = 'B' and tentativas >= 2) from "
                              "dravo_fis.reinf_escritorio_trabalho where codigo_empresa in (" +
                              interrompidos + ") and " + periodo),
                  "t");
    }
}

} // namespace
