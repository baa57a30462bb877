// reinf-xml as a script sees it: its outputs and exit codes.

#include "Apoio.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace reinf::teste;

namespace {

QString programa() {
    return qEnvironmentVariable("REINF_BUILD_DIR") + "/bin/reinf-xml";
}

class ReinfXml : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString pfx = pastaCerts() + "/contribuinte.pfx";
    QByteArray senha = senhaTeste();
    QString ini(const char *codigo) { return raiz() + "/examples/ini/" + codigo + ".ini"; }
    QString gerar(const char *codigo, const QStringList &extra = {}) {
        const QString saida = dir.filePath(QString::fromLatin1(codigo) + ".xml");
        QByteArray out;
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
    EXPECT_TRUE(conteudo.contains("<tpAmb>2</tpAmb>"));
}

TEST_F(ReinfXml, ExitCodes) {
    const QString xml = gerar("R-4020");
    QFile f(xml);
    f.open(QIODevice::ReadOnly);
    QByteArray alterado = f.readAll();
    f.close();
    alterado.replace("<natRend>17001</natRend>", "<natRend>17002</natRend>");
    const QString mudado = dir.filePath("mudado.xml");
    QFile m(mudado);
    m.open(QIODevice::WriteOnly);
    m.write(alterado);
    m.close();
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
        if (!senha.isEmpty()) {
            EXPECT_FALSE(out.contains(senha)) << k.nome;
        }
    }
}

// The contributor of a 2.x batch, typed with or without its punctuation: 14 characters (letters
// allowed) are a CNPJ whose root goes into the batch, 11 digits a CPF; anything else is refused.
TEST_F(ReinfXml, BatchContributor) {
    const QString xml = gerar("R-2010");
    const struct {
        const char *contribuinte;
        int codigo;
        const char *ideContribuinte; // expected in the batch when accepted
    } casos[] = {
        {"12.ABC.345/01DE-35", 0, "<tpInsc>1</tpInsc><nrInsc>12ABC345</nrInsc>"},
        {"12ABC34501DE35", 0, "<tpInsc>1</tpInsc><nrInsc>12ABC345</nrInsc>"},
        {"11.222.333/0001-81", 0, "<tpInsc>1</tpInsc><nrInsc>11222333</nrInsc>"},
        {"11222333000181", 0, "<tpInsc>1</tpInsc><nrInsc>11222333</nrInsc>"},
        {"529.982.247-25", 0, "<tpInsc>2</tpInsc><nrInsc>52998224725</nrInsc>"},
        {"12.abc.345/01de-35", 2, nullptr},
        {"12.ABC.345/01DE-36", 2, nullptr},
        {"529.982.247-26", 2, nullptr},
        {"12.ABC.345", 2, nullptr},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.contribuinte);
        const QString saida = dir.filePath("lote.xml");
        QFile::remove(saida);
        QByteArray out;
        EXPECT_EQ(executar(programa(),
                           {"lote", xml, "--contribuinte", QString::fromUtf8(c.contribuinte), "-o",
                            saida},
                           &out),
                  c.codigo)
            << out.toStdString();
        QFile f(saida);
        if (c.ideContribuinte) {
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            const QByteArray lote = f.readAll();
            EXPECT_TRUE(lote.contains(QByteArray("<ideContribuinte>") + c.ideContribuinte +
                                      "</ideContribuinte>"))
                << lote.left(400).toStdString();
            EXPECT_TRUE(lote.contains("<evento Id=\"ID")) << lote.left(400).toStdString();
        } else {
            EXPECT_FALSE(f.exists());
            EXPECT_TRUE(out.contains("--contribuinte")) << out.toStdString();
        }
    }
}

TEST_F(ReinfXml, SignAgainReplacesTheSignature) {
    const QString xml = gerar("R-4099");
    const QString saida = dir.filePath("de-novo.xml");
    QByteArray out;
    EXPECT_EQ(executar(programa(), {"assinar", xml, "--pfx", pfx, "-o", saida}, &out, senha), 0)
        << out.toStdString();
    QFile f(saida);
    f.open(QIODevice::ReadOnly);
    EXPECT_EQ(f.readAll().count("<Signature xmlns="), 1);
    EXPECT_EQ(executar(programa(), {"verificar", saida, "--ca", pastaCerts() + "/ca.pem"}, &out),
              0);
}

} // namespace
