// Events per second for generate + sign + validate of a small event (R-2099) and a
// large one (R-2010 with 500 invoices), beside the raw RSA-2048 SHA-256 signature
// rate of the same key measured in the same run.

#include "reinf/eventos/IniReinf.h"
#include "reinf/troca/ComponenteReinf.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <openssl/evp.h>

using namespace reinf;
using Relogio = std::chrono::steady_clock;

namespace {

// Runs `f` repeatedly for at least `segundos` and returns the calls per second.
double porSegundo(const std::function<void()> &f, double segundos) {
    f(); // warm-up (schema parsing, certificate loading)
    // Counting starts after the warm-up call, so one-time setup cost stays out of the rate.
    int n = 0;
    const auto inicio = Relogio::now();
    double decorrido = 0;
    do {
        f();
        ++n;
        // The clock is read after each call, so the elapsed time includes the whole of the last
        // call even when it runs past the limit. Three calls ending at 2.1 s with a 2 s limit give
        // 3 / 2.1 = 1.43 per second, not 1.5.
        decorrido = std::chrono::duration<double>(Relogio::now() - inicio).count();
    } while (decorrido < segundos);
    return n / decorrido;
}

// Takes only the first line and strips surrounding whitespace, including the line end. An
// unreadable file ends the whole program with status 1, so callers need not handle failure.
QByteArray lerSenha(const QString &arquivo) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "bench-format: cannot read the test password file\n");
        std::exit(1);
    }
    return f.readLine().trimmed();
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const QString fonte = QStringLiteral(REINF_FONTE);
    const QString certs = fonte + QStringLiteral("/.var/certs");
    // The script runs only when the PFX is absent; a non-zero result stops the program before
    // anything is measured.
    if (!QFileInfo::exists(certs + QStringLiteral("/contribuinte.pfx")) &&
        std::system(QFile::encodeName(fonte + QStringLiteral("/scripts/certs.sh")).constData()) !=
            0)
        return 1;
    // Text that is not a number becomes 0, and each figure then rests on a single timed call after
    // its warm-up. The three full and two half measurements take about 4 times this value, 8 s by
    // default.
    const double segundos = argc > 1 ? std::atof(argv[1]) : 2.0;

    TComponenteReinf c;
    c.Configuracoes.Geral.VersaoDF = v2_01_02;
    c.Configuracoes.Arquivos.PathSchemas = fonte + QStringLiteral("/schemas/reinf");
    c.Configuracoes.Certificados.ArquivoPFX = certs + QStringLiteral("/contribuinte.pfx");
    c.Configuracoes.Certificados.setSenha(lerSenha(certs + QStringLiteral("/contribuinte.senha")));
    EVP_PKEY *chave = c.SSL().certificado().chave();

    // Baseline: RSA-2048 with SHA-256 over a SignedInfo-sized buffer, same key.
    const QByteArray dados(600, 'x');
    unsigned char assinatura[512];
    const double rsa = porSegundo(
        [&] {
            EVP_MD_CTX *ctx = EVP_MD_CTX_new();
            // EVP_DigestSign reads this as the buffer's capacity and overwrites it with the
            // signature's length, so it is set again on every call. An RSA-2048 signature takes
            // 256 of the 512 bytes.
            size_t tam = sizeof assinatura;
            EVP_DigestSignInit(ctx, nullptr, EVP_sha256(), nullptr, chave);
            EVP_DigestSign(ctx, assinatura, &tam,
                           reinterpret_cast<const unsigned char *>(dados.constData()),
                           static_cast<size_t>(dados.size()));
            EVP_MD_CTX_free(ctx);
        },
        segundos);

    // R-2099 from the example.
    QFile ini(fonte + QStringLiteral("/examples/ini/R-2099.ini"));
    ini.open(QIODevice::ReadOnly);
    c.Eventos().LoadFromIni(QString::fromUtf8(ini.readAll()));
    const double r2099 = porSegundo([&] { c.Eventos().GerarXMLs(); }, segundos);
    // Where the time of the small event goes.
    const double r2099Gerar = porSegundo([&] { c.Eventos().Gerar(); }, segundos / 2);
    // Each pass generates again before signing, so signing starts from newly generated XML. The
    // cost of signing alone comes from subtracting the generate-only time when printing.
    const double r2099Assinar = porSegundo(
        [&] {
            c.Eventos().Gerar();
            c.Eventos().Assinar();
        },
        segundos / 2);
    // Removes the R-2099 so that the last measurement covers the R-2010 alone.
    c.Eventos().Clear();

    // R-2010 with 500 invoices.
    auto &e = c.Eventos().ReinfEventos.R2010.New().evtServTom();
    e.Sequencial = 1;
    e.ideContri.NrInsc = QStringLiteral("12345678000195");
    e.IdeEvento.PerApur = QStringLiteral("2024-05");
    e.IdeEvento.VerProc = QStringLiteral("ERP 2.1");
    auto &o = e.infoServTom.ideEstabObra;
    o.nrInscEstab = QStringLiteral("12345678000195");
    auto &p = o.idePrestServ;
    p.cnpjPrestador = QStringLiteral("11222333000181");
    for (int i = 0; i < 500; ++i) {
        auto &nf = p.nfs.New();
        nf.serie = QStringLiteral("1");
        nf.numDocto = QString::number(1000 + i);
        // The remainder keeps the day between 1 and 28: invoice 27 gets day 28 and invoice 28
        // returns to day 1.
        nf.dtEmissaoNF = QDate(2024, 5, 1 + i % 28);
        nf.vlrBruto = 1000.0 + i;
        auto &s = nf.infoTpServ.New();
        s.tpServico = QStringLiteral("100000003");
        s.vlrBaseRet = 1000.0 + i;
        s.vlrRetencao = (1000.0 + i) * 0.11;
        // The totals grow with the invoices so that they agree with the items. Over the loop the
        // gross values 1000 to 1499 add 624,750, and the 11% retentions add 68,722.50.
        p.vlrTotalBruto += nf.vlrBruto;
        p.vlrTotalBaseRet += s.vlrBaseRet;
        p.vlrTotalRetPrinc += s.vlrRetencao;
    }
    const double r2010 = porSegundo([&] { c.Eventos().GerarXMLs(); }, segundos);
    // Read after the measurement because GerarXMLs is what produces the XML.
    const qsizetype tamanho = e.XML().size();

    std::printf("bench-format (%.1f s per figure)\n", segundos);
    std::printf("  baseline  RSA-2048 SHA-256 signatures        %10.1f /s\n", rsa);
    // The last figure is the event's time in units of one signature, less the signature it
    // contains. At 1000 signatures/s and 400 events/s, the ratio is 0.4 and the XML work 2.5 - 1 =
    // 1.5 signatures.
    std::printf("  R-2099    generate+sign+validate             %10.1f events/s   ratio to RSA %.3f"
                "   XML work per event = %.2f x one RSA signature\n",
                r2099, r2099 / rsa, rsa / r2099 - 1.0);
    // Rates become milliseconds, and each stage is the difference between successive cumulative
    // runs: 2000, 1000 and 800 per second give 0.5 ms to generate, 1 - 0.5 = 0.5 ms to sign and
    // 1.25 - 1 = 0.25 ms to validate. Since these are separate runs, noise can distort a small
    // stage.
    std::printf("            of which: generate %.3f ms, sign %.3f ms, validate %.3f ms (one RSA "
                "signature %.3f ms)\n",
                1000 / r2099Gerar, 1000 / r2099Assinar - 1000 / r2099Gerar,
                1000 / r2099 - 1000 / r2099Assinar, 1000 / rsa);
    std::printf(
        "  R-2010    500 invoices (%lld KB) gen+sign+val  %10.1f events/s   ratio to RSA %.3f"
        "   XML work per event = %.2f x one RSA signature\n",
        static_cast<long long>(tamanho / 1024), r2010, r2010 / rsa, rsa / r2010 - 1.0);
    return 0;
}
