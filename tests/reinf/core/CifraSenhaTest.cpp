// The certificate password at rest: AES-256-GCM under the installation's key, one IV per
// value; what a wrong key, an altered value, a value in clear and a missing key give.

#include "reinf/seguranca/CifraSenha.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace reinf;

namespace {

// Thirty-two copies of one byte, the key length AES-256 takes. Two different characters give two
// different keys, which the wrong-key cases below depend on.
QByteArray chave(char c) {
    return QByteArray(32, c);
}

// The message of what decifrarSenha raised ("" when it raised nothing).
QString erroDe(const QString &valor, const QByteArray &k) {
    // Catches ESenhaCifrada alone, so an exception of another type leaves the helper and fails the
    // test. Because success comes back as an empty text, a contains() check on a message fragment
    // also fails when the value was decrypted after all.
    try {
        decifrarSenha(valor, k);
    } catch (const ESenhaCifrada &e) {
        return e.mensagem();
    }
    return {};
}

// Restores an environment variable when the test ends.
struct Ambiente {
    const char *nome;
    // Both initialisers read `nome`, so it must stay declared before them: members are initialised
    // in declaration order.
    QByteArray antes = qgetenv(nome);
    // Kept apart from the value because a variable set to an empty text must be restored as empty,
    // not removed.
    bool tinha = qEnvironmentVariableIsSet(nome);
    ~Ambiente() {
        if (tinha)
            qputenv(nome, antes);
        else
            qunsetenv(nome);
    }
};

TEST(CifraSenha, IdaEVoltaComUmIVPorValor) {
    const QByteArray k = chave('\x11');
    // Sizes and contents that could trip the encoding: nothing, one byte, UTF-8 beyond ASCII, many
    // cipher blocks, and a zero byte in the middle. The last gives its length, 8, because a
    // QByteArray built from the literal alone would stop at the zero.
    const QByteArray senhas[] = {QByteArray(),
                                 QByteArray("1"),
                                 QByteArray("s3nh@ do .pfx"),
                                 QStringLiteral("ção-ñ-€").toUtf8(),
                                 QByteArray(1000, 'x'),
                                 QByteArray("com\0nulo", 8)};
    for (const QByteArray &s : senhas) {
        SCOPED_TRACE(s.size());
        const QString a = cifrarSenha(s, k), b = cifrarSenha(s, k);
        EXPECT_TRUE(senhaEstaCifrada(a));
        EXPECT_TRUE(a.startsWith(QStringLiteral("aes256gcm:v1:")));
        EXPECT_NE(a, b); // a fresh IV each time
        EXPECT_EQ(decifrarSenha(a, k), s);
        EXPECT_EQ(decifrarSenha(b, k), s);
        // Short samples would be found without any leak: the empty one is contained in every text,
        // and "1" already occurs in the prefix "aes256gcm:v1:".
        if (s.size() > 3) {
            EXPECT_FALSE(a.toUtf8().contains(s));
        }
    }
    // an empty stored value is a certificate without password
    EXPECT_EQ(decifrarSenha(QString(), k), QByteArray());
    EXPECT_EQ(decifrarSenha(QStringLiteral("   "), k), QByteArray());
}

TEST(CifraSenha, ValorIlegivelDizOQueHouveSemSegredo) {
    const QByteArray k = chave('\x22'), senha("segredo-do-teste");
    const QString valor = cifrarSenha(senha, k);
    // Base64 has no ':', so the last one ends the prefix. left(corpo) keeps the prefix with the
    // key's identification, and mid(corpo) is the encoded data alone.
    const qsizetype corpo = valor.lastIndexOf(QLatin1Char(':')) + 1;
    // Every byte of IV, ciphertext and tag altered in turn.
    const QByteArray dados = QByteArray::fromBase64(valor.mid(corpo).toLatin1());
    for (qsizetype i = 0; i < dados.size(); ++i) {
        QByteArray alterado = dados;
        // Flipping one bit guarantees a different byte and keeps the length, so the failure comes
        // from the content and not from the size.
        alterado[i] = char(alterado[i] ^ 0x01);
        const QString m = erroDe(valor.left(corpo) + QString::fromLatin1(alterado.toBase64()), k);
        EXPECT_TRUE(m.contains(QStringLiteral("corrompida"))) << i << ' ' << m.toStdString();
    }
    // Each case spoils one thing and names the fragment its message must have. "AAAA" is valid
    // base64 but decodes to three bytes, too few for an IV and a tag. A different key is reported
    // as such and not as corruption.
    const struct {
        const char *caso;
        QString valor;
        QByteArray chave;
        const char *trecho;
    } casos[] = {
        {"outra chave", valor, chave('\x33'), "cifrada com outra chave"},
        {"em claro", QString::fromUtf8(senha), k, "gravada sem cifra"},
        {"cortado", valor.left(valor.size() - 8), k, "corrompida"},
        {"sem IV e tag", valor.left(corpo) + QStringLiteral("AAAA"), k, "corrompida"},
        {"base64 inválido", valor.left(corpo) + QStringLiteral("!!!!"), k, "corrompida"},
        {"sem identificação da chave", QStringLiteral("aes256gcm:v1:") + valor.mid(corpo), k,
         "corrompida"},
        {"chave curta", valor, QByteArray(16, 'k'), "32 bytes"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        const QString m = erroDe(c.valor, c.chave);
        EXPECT_TRUE(m.contains(QString::fromUtf8(c.trecho))) << m.toStdString();
        // The message must reveal neither the password, nor the stored data, nor the key. In the
        // case "em claro" the stored value is the password itself, so quoting the value would
        // expose it.
        EXPECT_FALSE(m.contains(QString::fromUtf8(senha)));
        EXPECT_FALSE(m.contains(valor.mid(corpo)));
        EXPECT_FALSE(m.toUtf8().contains(k.toBase64()));
    }
    // the value in clear says how to encrypt it
    EXPECT_TRUE(erroDe(QStringLiteral("qualquer"), k).contains(QStringLiteral("cifrar-senha")));
}

TEST(CifraSenha, ChaveDaInstalacaoDoAmbienteOuDoArquivoDeConfiguracao) {
    // Declared before the first change, so that both variables are put back however the test ends,
    // an ASSERT included.
    Ambiente env{"REINF_CHAVE_SENHAS"}, cfg{"REINF_CONFIG"};
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QByteArray k = chave('\x44');
    const QString ini = pasta.filePath(QStringLiteral("reinf.ini"));
    {
        // The inner block closes the file, and so writes it out, before the key is read from it.
        // Its key differs from the one in the environment, which shows what source answered.
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[seguranca]\nchave_senhas=" + chave('\x55').toBase64() + "\n");
    }
    qputenv("REINF_CHAVE_SENHAS", k.toBase64());
    qputenv("REINF_CONFIG", QFile::encodeName(ini));
    EXPECT_EQ(chaveSenhasInstalacao(), k); // the environment first
    const QString valor = cifrarSenha("abc", k);
    EXPECT_EQ(decifrarSenhaInstalacao(valor), "abc");

    qunsetenv("REINF_CHAVE_SENHAS");
    EXPECT_EQ(chaveSenhasInstalacao(), chave('\x55'));
    EXPECT_THROW(decifrarSenhaInstalacao(valor), ESenhaCifrada); // another key

    const struct {
        const char *caso;
        QByteArray valor; // null: unset
        const char *trecho;
    } invalidas[] = {
        {"ausente", QByteArray(), "não foi informada"},
        {"não é base64", "isto não é base64!", "inválida"},
        {"16 bytes", QByteArray(16, 'a').toBase64(), "inválida"},
        {"33 bytes", QByteArray(33, 'a').toBase64(), "inválida"},
    };
    // With the configuration still set, the valid key of the ini would answer the case "ausente"
    // and no error would come.
    qunsetenv("REINF_CONFIG");
    for (const auto &c : invalidas) {
        SCOPED_TRACE(c.caso);
        if (c.valor.isNull())
            qunsetenv("REINF_CHAVE_SENHAS");
        else
            qputenv("REINF_CHAVE_SENHAS", c.valor);
        try {
            chaveSenhasInstalacao();
            ADD_FAILURE() << "no error";
        } catch (const ESenhaCifrada &e) {
            EXPECT_TRUE(e.mensagem().contains(QString::fromUtf8(c.trecho))) << e.what();
            // An empty value is contained in any message, so the check makes sense just for the
            // cases that set one.
            if (!c.valor.isEmpty()) {
                EXPECT_FALSE(e.mensagem().toUtf8().contains(c.valor));
            }
        }
        // a stored empty password needs no key
        EXPECT_EQ(decifrarSenhaInstalacao(QString()), QByteArray());
    }
}

} // namespace
