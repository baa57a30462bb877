#pragma once
// The test A3 token of a test program: a private copy of the SoftHSM2 token that
// scripts/token.sh makes (so that programs running side by side never share its PIN
// counter), its module, label and PIN; it can be removed from its slot and put back;
// and the attributes of a key read straight from the token through PKCS#11.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <dlfcn.h>
#include <p11-kit/pkcs11.h>

#include <memory>
#include <optional>
#include <vector>

namespace reinf::teste {

class TokenTeste {
public:
    static constexpr const char *Rotulo = "REINF TESTE A3";

    // Makes the token when missing and copies it; SOFTHSM2_CONF points at the copy
    // for the rest of the process (before the module is first loaded).
    static TokenTeste &instancia() {
        static TokenTeste t;
        return t;
    }

    const QString &modulo() const { return FModulo; }
    QByteArray pin() const { return FPin; }
    bool valido() const { return !FModulo.isEmpty() && !FPin.isEmpty() && FPasta.isValid(); }

    // The token leaves its slot (its folder moves out of the token folder): a module
    // loaded afterwards does not see it. `recolocar` puts it back.
    bool retirar() {
        const QStringList dentro = QDir(FPasta.filePath(QStringLiteral("tokens")))
                                       .entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        if (dentro.size() != 1)
            return false;
        FRetirado = dentro.first();
        return QDir().rename(FPasta.filePath(QStringLiteral("tokens/") + FRetirado),
                             FPasta.filePath(FRetirado));
    }
    bool recolocar() {
        return !FRetirado.isEmpty() &&
               QDir().rename(FPasta.filePath(FRetirado),
                             FPasta.filePath(QStringLiteral("tokens/") + FRetirado));
    }

    // A key's boolean attributes (CKA_EXTRACTABLE, CKA_SENSITIVE, …) read from the
    // token; nullopt when the key or the attribute cannot be read. Call it when no
    // certificate of the token is open in the process.
    std::optional<bool> atributoChave(const QByteArray &id, CK_ATTRIBUTE_TYPE atributo) const {
        void *so = dlopen(QFile::encodeName(FModulo).constData(), RTLD_NOW | RTLD_LOCAL);
        if (!so)
            return std::nullopt;
        std::optional<bool> r;
        auto obter = reinterpret_cast<CK_C_GetFunctionList>(dlsym(so, "C_GetFunctionList"));
        CK_FUNCTION_LIST_PTR f = nullptr;
        if (obter && obter(&f) == CKR_OK) {
            const CK_RV ini = f->C_Initialize(nullptr);
            if (ini == CKR_OK || ini == CKR_CRYPTOKI_ALREADY_INITIALIZED) {
                r = lerAtributo(f, id, atributo);
                if (ini == CKR_OK)
                    f->C_Finalize(nullptr);
            }
        }
        dlclose(so);
        return r;
    }

    // Enters a PIN the way the maker's tool would (pkcs11-tool): true when accepted.
    bool entrarPinNaFerramenta(const QByteArray &pin) const {
        QProcess p;
        p.start(QStringLiteral("pkcs11-tool"),
                {QStringLiteral("--module"), FModulo, QStringLiteral("--token-label"),
                 QString::fromLatin1(Rotulo), QStringLiteral("--login"), QStringLiteral("--pin"),
                 QString::fromUtf8(pin), QStringLiteral("--list-objects")});
        p.waitForFinished(60000);
        return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }

private:
    TokenTeste() {
        const QByteArray fonteEnv = qgetenv("REINF_SOURCE_DIR");
        const QString fonte = fonteEnv.isEmpty() ? QStringLiteral(REINF_SOURCE_DIR_PADRAO)
                                                 : QString::fromLocal8Bit(fonteEnv);
        const QString origem = fonte + QStringLiteral("/.var/softhsm");
        QProcess p;
        p.start(fonte + QStringLiteral("/scripts/token.sh"), {});
        p.waitForFinished(300000);
        for (const char *m : {"/usr/lib/softhsm/libsofthsm2.so",
                              "/usr/lib/x86_64-linux-gnu/softhsm/libsofthsm2.so"})
            if (QFile::exists(QString::fromLatin1(m))) {
                FModulo = QString::fromLatin1(m);
                break;
            }
        QFile pin(origem + QStringLiteral("/pin"));
        if (pin.open(QIODevice::ReadOnly))
            FPin = pin.readAll().trimmed();
        QProcess copia;
        copia.start(QStringLiteral("cp"), {QStringLiteral("-a"), origem + QStringLiteral("/tokens"),
                                           FPasta.filePath(QStringLiteral("tokens"))});
        copia.waitForFinished(60000);
        const QString conf = FPasta.filePath(QStringLiteral("softhsm2.conf"));
        QFile c(conf);
        if (c.open(QIODevice::WriteOnly))
            c.write(QStringLiteral("directories.tokendir = %1/\nobjectstore.backend = file\n"
                                   "log.level = ERROR\nslots.removable = true\n")
                        .arg(FPasta.filePath(QStringLiteral("tokens")))
                        .toUtf8());
        c.close();
        qputenv("SOFTHSM2_CONF", QFile::encodeName(conf));
    }

    std::optional<bool> lerAtributo(CK_FUNCTION_LIST_PTR f, const QByteArray &id,
                                    CK_ATTRIBUTE_TYPE atributo) const {
        CK_ULONG n = 0;
        if (f->C_GetSlotList(CK_TRUE, nullptr, &n) != CKR_OK || n == 0)
            return std::nullopt;
        std::vector<CK_SLOT_ID> ids(n);
        f->C_GetSlotList(CK_TRUE, ids.data(), &n);
        for (CK_ULONG i = 0; i < n; ++i) {
            CK_TOKEN_INFO info{};
            if (f->C_GetTokenInfo(ids[i], &info) != CKR_OK ||
                QByteArray(reinterpret_cast<const char *>(info.label), 32).trimmed() != Rotulo)
                continue;
            CK_SESSION_HANDLE s = 0;
            if (f->C_OpenSession(ids[i], CKF_SERIAL_SESSION, nullptr, nullptr, &s) != CKR_OK)
                return std::nullopt;
            const CK_RV login =
                f->C_Login(s, CKU_USER,
                           reinterpret_cast<CK_UTF8CHAR_PTR>(const_cast<char *>(FPin.constData())),
                           static_cast<CK_ULONG>(FPin.size()));
            std::optional<bool> r;
            if (login == CKR_OK || login == CKR_USER_ALREADY_LOGGED_IN) {
                CK_OBJECT_CLASS classe = CKO_PRIVATE_KEY;
                QByteArray idb = QByteArray::fromHex(id);
                CK_ATTRIBUTE busca[] = {{CKA_CLASS, &classe, sizeof classe},
                                        {CKA_ID, idb.data(), static_cast<CK_ULONG>(idb.size())}};
                CK_OBJECT_HANDLE h = 0;
                CK_ULONG achados = 0;
                if (f->C_FindObjectsInit(s, busca, 2) == CKR_OK) {
                    f->C_FindObjects(s, &h, 1, &achados);
                    f->C_FindObjectsFinal(s);
                }
                CK_BBOOL valor = CK_FALSE;
                CK_ATTRIBUTE a = {atributo, &valor, sizeof valor};
                if (achados == 1 && f->C_GetAttributeValue(s, h, &a, 1) == CKR_OK)
                    r = valor == CK_TRUE;
                if (login == CKR_OK)
                    f->C_Logout(s);
            }
            f->C_CloseSession(s);
            return r;
        }
        return std::nullopt;
    }

    QTemporaryDir FPasta;
    QString FModulo;
    QByteArray FPin;
    QString FRetirado;
};

} // namespace reinf::teste
