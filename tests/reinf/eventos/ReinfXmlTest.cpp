// reinf-xml as a script sees it: its outputs and exit codes.

#include "Apoio.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace reinf::teste;

namespace {

// If REINF_BUILD_DIR is unset, qEnvironmentVariable gives an empty string and the path becomes
// "/bin/reinf-xml", so the tests need that variable to point at the build under test.
QString programa() {
    return qEnvironmentVariable("REINF_BUILD_DIR") + "/bin/reinf-xml";
}

// gtest builds a new fixture for each test, so each one has its own temporary directory, deleted
// with the fixture. Fixed file names such as "lote.xml" therefore cannot clash between tests, only
// within one.
class ReinfXml : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString pfx = pastaCerts() + "/contribuinte.pfx";
    QByteArray senha = senhaTeste();
    QString ini(const char *codigo) { return raiz() + "/examples/ini/" + codigo + ".ini"; }
    // Runs "gerar" on the example of that code and returns the path of the signed XML. The name
    // comes from the code alone, so a second call with the same code in one test writes to the
    // same path. A failed run is recorded but does not stop the test, and the path is returned
    // even then.
    QString gerar(const char *codigo, const QStringList &extra = {}) {
        const QString saida = dir.filePath(QString::fromLatin1(codigo) + ".xml");
        QByteArray out;
        // The password goes to executar apart from the argument list; the program refuses it as an
        // option, as the "--senha" case of ExitCodes expects.
        const int rc = executar(
            programa(), QStringList{"gerar", ini(codigo), "--pfx", pfx, "-o", saida} + extra, &out,
            senha);
        EXPECT_EQ(rc, 0) << out.toStdString();
        return saida;
    }
};

TEST_F(ReinfXml, GenerateValidateVerify) {
    const QString xml = gerar("R-2010");
    QByteArray out;
    EXPECT_EQ(executar(programa(), {"validar", xml}, &out), 0) << out.toStdString();
    // No --versao was given to gerar, so this also pins the layout used by default: v2_01_02.
    EXPECT_TRUE(out.contains("evtTomadorServicos-v2_01_02"));
    EXPECT_EQ(executar(programa(), {"verificar", xml, "--ca", pastaCerts() + "/ca.pem"}, &out), 0)
        << out.toStdString();
    EXPECT_FALSE(out.contains(senha));
}

TEST_F(ReinfXml, VersionAndEnvironmentOptions) {
    const QString xml = gerar("R-2060", {"--versao", "v1_05_01", "--ambiente", "homologacao"});
    QFile f(xml);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray conteudo = f.readAll();
    EXPECT_TRUE(conteudo.contains("evtInfoCPRB/v2_01_02"));
    // The environment is given by name and written as a code: "homologacao" must come out as 2.
    EXPECT_TRUE(conteudo.contains("<tpAmb>2</tpAmb>"));
}

// The codes a script can tell apart: 0 for success or help, 1 for a document that was read and
// found bad, 2 for a command line that cannot be accepted, 3 when something the command depends on
// fails, such as a missing file or schema, a wrong password or an expired certificate.
TEST_F(ReinfXml, ExitCodes) {
    const QString xml = gerar("R-4020");
    QFile f(xml);
    f.open(QIODevice::ReadOnly);
    QByteArray alterado = f.readAll();
    f.close();
    // The value changes after signing, so the signature no longer matches the content and
    // verificar must return 1. If the example lost this natRend, replace would change nothing and
    // the altered signature case would fail with 0.
    alterado.replace("<natRend>17001</natRend>", "<natRend>17002</natRend>");
    const QString mudado = dir.filePath("mudado.xml");
    QFile m(mudado);
    m.open(QIODevice::WriteOnly);
    m.write(alterado);
    // QFile buffers what is written; closing here puts the bytes in the file before another
    // process reads it.
    m.close();
    // Starts from the altered text, so this file carries both changes. That does no harm, because
    // its only case runs validar and expects the refusal of the code 7 in isenImun.
    QByteArray invalido = alterado;
    invalido.replace("<isenImun>1</isenImun>", "<isenImun>7</isenImun>");
    const QString ruim = dir.filePath("ruim.xml");
    QFile r(ruim);
    r.open(QIODevice::WriteOnly);
    r.write(invalido);
    r.close();

    struct Caso {
        const char *nome;
        QStringList args;
        // The password handed to the program in this case, empty for the commands that are run
        // without one.
        QByteArray senha;
        int codigo;
    };
    const Caso casos[] = {
        {"sem subcomando", {}, {}, 2},
        {"subcomando desconhecido", {"transmitir"}, {}, 2},
        {"opção desconhecida", {"validar", xml, "--xyz"}, {}, 2},
        {"senha na linha de comando",
         {"gerar", ini("R-2010"), "--pfx", pfx, "--senha", "x"},
         senha,
         2},
        {"gerar sem --pfx", {"gerar", ini("R-2010")}, senha, 2},
        {"versão desconhecida", {"gerar", ini("R-2010"), "--pfx", pfx, "--versao", "v9"}, senha, 2},
        {"verificar sem confiança", {"verificar", xml}, {}, 2},
        {"assinatura alterada", {"verificar", mudado, "--ca", pastaCerts() + "/ca.pem"}, {}, 1},
        {"código inválido", {"validar", ruim}, {}, 1},
        {"arquivo ausente", {"validar", dir.filePath("nada.xml")}, {}, 3},
        {"senha errada", {"gerar", ini("R-2010"), "--pfx", pfx}, "errada", 3},
        {"certificado vencido",
         {"gerar", ini("R-2010"), "--pfx", pastaCerts() + "/expirado.pfx"},
         senha,
         3},
        {"schema ausente", {"validar", xml, "--schemas", dir.path()}, {}, 3},
        {"ajuda", {"--help"}, {}, 0},
    };
    for (const auto &k : casos) {
        QByteArray out;
        EXPECT_EQ(executar(programa(), k.args, &out, k.senha), k.codigo)
            << k.nome << ": " << out.toStdString();
        // contains() finds an empty text in any output, so without this guard an empty password
        // would look like a leak. The text searched for is the fixture's password, also in the
        // case that runs with a wrong one.
        if (!senha.isEmpty()) {
            EXPECT_FALSE(out.contains(senha)) << k.nome;
        }
    }
}

// The contributor of a 2.x batch, typed with or without its punctuation: 14 characters (letters
// allowed) are a CNPJ whose root goes into the batch, 11 digits a CPF; anything else is refused.
// Each batch is built of an event of that contributor; an event of another one is refused.
TEST_F(ReinfXml, BatchContributor) {
    // R-2099 of three contributors: the demo CNPJ, an alphanumeric CNPJ and a CPF.
    auto evento = [&](const char *nome, const QByteArray &tpInsc, const QByteArray &nrInsc) {
        QFile modelo(ini("R-2099"));
        EXPECT_TRUE(modelo.open(QIODevice::ReadOnly));
        QByteArray texto = modelo.readAll();
        // Both keys are replaced as one piece, which needs them on consecutive lines with a plain
        // line feed in the example. If they were not found, the three events would all belong to
        // the demo contributor. For "demo" the replacement is equal to the original.
        texto.replace("tpInsc=1\nnrInsc=12345678000195", "tpInsc=" + tpInsc + "\nnrInsc=" + nrInsc);
        const QString arquivoIni = dir.filePath(QString::fromLatin1(nome) + ".ini");
        QFile f(arquivoIni);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(texto);
        f.close();
        const QString xml = dir.filePath(QString::fromLatin1(nome) + ".xml");
        QByteArray out;
        EXPECT_EQ(executar(programa(), {"gerar", arquivoIni, "--pfx", pfx, "-o", xml}, &out, senha),
                  0)
            << out.toStdString();
        return xml;
    };
    const QString demo = evento("demo", "1", "12345678000195");
    const QString alfa = evento("alfa", "1", "12ABC34501DE35");
    const QString cpf = evento("cpf", "2", "52998224725");
    // Each case sets just one of the last two fields. "12.ABC.345/01DE-35" loses its punctuation,
    // giving 12ABC34501DE35, and the batch gets the first eight characters, 12ABC345. Lower-case
    // letters, a wrong check digit (36 for 35) or the root alone are refused as usage, code 2; a
    // valid number that is not the event's contributor gives code 1.
    const struct {
        const char *contribuinte;
        QString evento;
        int codigo;
        const char *ideContribuinte; // expected in the batch when accepted
        const char *erro;            // expected in the output when refused
    } casos[] = {
        {"12.ABC.345/01DE-35", alfa, 0, "<tpInsc>1</tpInsc><nrInsc>12ABC345</nrInsc>", nullptr},
        {"12ABC34501DE35", alfa, 0, "<tpInsc>1</tpInsc><nrInsc>12ABC345</nrInsc>", nullptr},
        {"12.345.678/0001-95", demo, 0, "<tpInsc>1</tpInsc><nrInsc>12345678</nrInsc>", nullptr},
        {"12345678000195", demo, 0, "<tpInsc>1</tpInsc><nrInsc>12345678</nrInsc>", nullptr},
        {"529.982.247-25", cpf, 0, "<tpInsc>2</tpInsc><nrInsc>52998224725</nrInsc>", nullptr},
        {"12.abc.345/01de-35", alfa, 2, nullptr, "--contribuinte"},
        {"12.ABC.345/01DE-36", alfa, 2, nullptr, "--contribuinte"},
        {"529.982.247-26", cpf, 2, nullptr, "--contribuinte"},
        {"12.ABC.345", alfa, 2, nullptr, "--contribuinte"},
        {"11.222.333/0001-81", demo, 1, nullptr, "não do contribuinte do lote"},
        {"12.ABC.345/01DE-35", demo, 1, nullptr, "não do contribuinte do lote"},
    };
    for (const auto &c : casos) {
        // The event is part of the trace because the same contributor appears with different
        // events, once accepted and once refused.
        SCOPED_TRACE(std::string(c.contribuinte) + " " + c.evento.toStdString());
        const QString saida = dir.filePath("lote.xml");
        // The cases share one output path. A batch left by an earlier case would break the check
        // that a refusal writes nothing, or could be read as the result of a later one.
        QFile::remove(saida);
        QByteArray out;
        EXPECT_EQ(executar(programa(),
                           {"lote", c.evento, "--contribuinte", QString::fromUtf8(c.contribuinte),
                            "-o", saida},
                           &out),
                  c.codigo)
            << out.toStdString();
        QFile f(saida);
        // A non-null ideContribuinte marks a case that must be accepted. The ASSERT below ends the
        // whole test, so the remaining cases do not run if the batch is missing.
        if (c.ideContribuinte) {
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            const QByteArray lote = f.readAll();
            // Matching up to the closing tag shows that nothing follows the number: a full CNPJ of
            // 14 characters in place of the root would fail here.
            EXPECT_TRUE(lote.contains(QByteArray("<ideContribuinte>") + c.ideContribuinte +
                                      "</ideContribuinte>"))
                << lote.left(400).toStdString();
            EXPECT_TRUE(lote.contains("<evento Id=\"ID")) << lote.left(400).toStdString();
        } else {
            EXPECT_FALSE(f.exists());
            EXPECT_TRUE(out.contains(c.erro)) << out.toStdString();
        }
    }
}

// What reinf-xml must not take in silence: each bad input with its exit code and a message in
// Portuguese that names what is wrong (the key and its line, the file, the signer).
TEST_F(ReinfXml, EntradasRuinsSaoRecusadasComMotivo) {
    // The file is not closed by hand: the QFile is destroyed on return, which flushes and closes
    // it before the program is run on it.
    auto escrever = [&](const QString &nome, const QByteArray &conteudo) {
        const QString caminho = dir.filePath(nome);
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
        return caminho;
    };
    QFile modelo(ini("R-2010"));
    ASSERT_TRUE(modelo.open(QIODevice::ReadOnly));
    const QByteArray r2010 = modelo.readAll();
    // Each copy gets a single fault, so the message expected in its case can be traced to that
    // fault.
    QByteArray erroDigitado = r2010, semChave = r2010, digitos = r2010, secao = r2010;
    // The leading line feed ties the match to the start of a line, so a longer key that merely
    // ends in vlrBruto is left alone.
    erroDigitado.replace("\nvlrBruto=", "\nvlrBrutto=");
    semChave.replace("\nvlrBruto=10000.00", "");
    // Only the last digit changes, from 1 to 2: the number keeps its 14 digits and fails on the
    // check digits, not on its length.
    digitos.replace("cnpjPrestador=11222333000181", "cnpjPrestador=11222333000182");
    secao.replace("[nfs1]", "[nfs2]");
    const QString iniDigitado = escrever("digitado.ini", erroDigitado);
    const QString iniSemChave = escrever("semchave.ini", semChave);
    const QString iniDigitos = escrever("digitos.ini", digitos);
    const QString iniSecao = escrever("secao.ini", secao);

    const QString evento = gerar("R-2010");
    // Needs a name of its own: the gerar helper would write this version over R-2010.xml, and the
    // mixed batch case needs both files.
    const QString v1 = dir.filePath("R-2010-v1.xml");
    {
        QByteArray out;
        ASSERT_EQ(executar(programa(),
                           {"gerar", ini("R-2010"), "--pfx", pfx, "--versao", "v1_05_01", "-o", v1},
                           &out, senha),
                  0)
            << out.toStdString();
    }
    QFile e(evento);
    ASSERT_TRUE(e.open(QIODevice::ReadOnly));
    const QByteArray xmlEvento = e.readAll();
    const QString vazio = escrever("vazio.xml", "");
    const QString texto = escrever("texto.xml", "isto não é XML");
    // Well-formed on purpose: it must get past the XML parsing and be refused for not being an
    // answer of the service, unlike the plain text above.
    const QString html = escrever("404.xml", "<html><body>404 Not Found</body></html>");
    const QString cortado = escrever("cortado.xml", xmlEvento.left(xmlEvento.size() / 2));
    const QString outro = pastaCerts() + "/outro.pfx";

    // The line numbers expected in the messages (34 and 21) are positions in the R-2010 example,
    // so adding or removing lines above those keys there means changing them here.
    const struct Caso {
        const char *nome;
        QStringList args;
        int codigo;
        QStringList textos; // all in the output
    } casos[] = {
        {"chave digitada errada",
         {"gerar", iniDigitado, "--pfx", pfx},
         1,
         {"linha 34", "chave desconhecida vlrBrutto em [nfs1]"}},
        {"chave obrigatória ausente",
         {"gerar", iniSemChave, "--pfx", pfx},
         1,
         {"falta a chave obrigatória vlrBruto em [nfs1]"}},
        {"dígitos verificadores errados",
         {"gerar", iniDigitos, "--pfx", pfx},
         1,
         {"linha 21", "CNPJ inválido", "cnpjPrestador=11222333000182"}},
        {"grupo fora da numeração",
         {"gerar", iniSecao, "--pfx", pfx},
         1,
         {"seção desconhecida [nfs2]"}},
        {"retorno vazio", {"retorno", vazio}, 1, {"está vazio"}},
        {"retorno que não é XML", {"retorno", texto}, 1, {"não é um XML bem formado"}},
        {"evento como retorno", {"retorno", evento}, 1, {"não é uma resposta do serviço"}},
        {"página 404 como retorno", {"retorno", html}, 1, {"não é uma resposta do serviço"}},
        {"XML cortado a validar", {"validar", cortado}, 1, {"não é um XML bem formado"}},
        {"arquivo ausente", {"validar", dir.filePath("nada.xml")}, 3, {"o arquivo não existe"}},
        {"certificado de outra empresa",
         {"assinar", evento, "--pfx", outro, "-o", dir.filePath("outro.xml")},
         3,
         {"11.222.333/0001-81", "não é do contribuinte do evento", "MS0015"}},
        {"leiautes misturados no lote",
         {"lote", evento, v1, "--contribuinte", "12.345.678/0001-95"},
         1,
         {"é do leiaute 1_05_01 e o lote é do leiaute 2_01_02"}},
        {"lote 2.x sem contribuinte", {"lote", evento}, 2, {"--contribuinte"}},
        {"ajuda do subcomando", {"gerar", "--help"}, 0, {"uso: reinf-xml gerar"}},
        {"ajuda do lote", {"lote", "-h"}, 0, {"--contribuinte é obrigatório"}},
    };
    for (const Caso &c : casos) {
        QByteArray out;
        // The password is supplied in every case, also where the command has no use for it, so the
        // leak check below means something for each of them.
        EXPECT_EQ(executar(programa(), c.args, &out, senha), c.codigo)
            << c.nome << ": " << out.toStdString();
        for (const QString &t : c.textos)
            EXPECT_TRUE(QString::fromUtf8(out).contains(t))
                << c.nome << ": falta \"" << t.toStdString() << "\" em " << out.toStdString();
        EXPECT_FALSE(out.contains(senha)) << c.nome;
        // The system's own English error text must not reach the user; the missing file case
        // expects the Portuguese message instead.
        EXPECT_FALSE(out.contains("No such file")) << c.nome;
    }
    // The signing refused in the table, with another company's certificate and no --procuracao,
    // must not leave an output file behind.
    EXPECT_FALSE(QFile::exists(dir.filePath("outro.xml")));

    // With a power of attorney the other company's certificate signs; verificar names the
    // signer and says it is not the contributor.
    const QString procurador = dir.filePath("procurador.xml");
    QByteArray out;
    ASSERT_EQ(executar(programa(),
                       {"assinar", evento, "--pfx", outro, "--procuracao", "-o", procurador}, &out,
                       senha),
              0)
        << out.toStdString();
    // The code is 0 although the signer is not the contributor: the difference is reported in the
    // text only, so a script that cares about it cannot rely on the exit code.
    EXPECT_EQ(
        executar(programa(), {"verificar", procurador, "--ca", pastaCerts() + "/ca.pem"}, &out), 0)
        << out.toStdString();
    EXPECT_TRUE(out.contains("assinada por OUTRA EMPRESA TESTE SA:11222333000181"))
        << out.toStdString();
    EXPECT_TRUE(out.contains("não é o contribuinte do evento")) << out.toStdString();
    EXPECT_EQ(executar(programa(), {"verificar", evento, "--ca", pastaCerts() + "/ca.pem"}, &out),
              0);
    EXPECT_TRUE(out.contains("assinada por EMPRESA DEMO LTDA:12345678000195")) << out.toStdString();
}

TEST_F(ReinfXml, SignAgainReplacesTheSignature) {
    const QString xml = gerar("R-4099");
    const QString saida = dir.filePath("de-novo.xml");
    QByteArray out;
    EXPECT_EQ(executar(programa(), {"assinar", xml, "--pfx", pfx, "-o", saida}, &out, senha), 0)
        << out.toStdString();
    QFile f(saida);
    f.open(QIODevice::ReadOnly);
    // Signing a document that is already signed must not add a second signature, which would count
    // 2. A file that could not be opened reads as empty and counts 0, so that fails here too.
    EXPECT_EQ(f.readAll().count("<Signature xmlns="), 1);
    // One signature is not enough: it must also verify, which fails if the new one was computed
    // over content that differs from what was saved.
    EXPECT_EQ(executar(programa(), {"verificar", saida, "--ca", pastaCerts() + "/ca.pem"}, &out),
              0);
}

} // namespace
