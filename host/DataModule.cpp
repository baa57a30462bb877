/*
 * Sets up the state the library shares: its database session, the interface language and a table
 * of translated texts. A data module owns the database, and its constructor hooks the session
 * setup to that database's connect event before loading the texts from an ini file beside the
 * executable. On connecting, the hook takes on the role, runs the NLS procedure and selects the
 * company, in that order. The language dispatcher works separately, replacing its whole set of Qt
 * translators on each change and then emitting a signal.
 */
#include "host/DataModule.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTextStream>
#include <QTranslator>

namespace reinf {

TDataModule_Library *DataModule_Library = nullptr;

TDatabase &bancoPadrao() {
    if (!DataModule_Library)
        throw Erro(QStringLiteral("O módulo de dados da biblioteca não foi criado."));
    return DataModule_Library->Database1;
}

QString pastaExecutavel() {
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    // Without an application object applicationDirPath has nothing to work from, so Linux's link
    // to the running binary is followed: /opt/app/prog gives /opt/app.
    return QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).absolutePath();
}

// ---------------------------------------------------------------- dispatcher

TsiLangDispatcher::TsiLangDispatcher(QObject *parent) : QObject(parent) {}

TsiLangDispatcher::~TsiLangDispatcher() {
    if (QCoreApplication::instance())
        for (auto &t : FTradutores)
            QCoreApplication::removeTranslator(t.get());
}

void TsiLangDispatcher::setActiveLanguage(int idioma) {
    // The range check also protects the TEXTOS_QT lookup below, which is indexed with idioma - 1.
    if (idioma < 1 || idioma > 3)
        idioma = 1;
    if (QCoreApplication::instance())
        for (auto &t : FTradutores)
            QCoreApplication::removeTranslator(t.get());
    FTradutores.clear();
    FActiveLanguage = idioma;
    // Qt's own texts (the file dialogs, the edit menus) in the same language when
    // the system has them; ours are installed after them and so come first.
    static const char *const TEXTOS_QT[] = {"qtbase_pt_BR", "qtbase_es", nullptr};
    // Language 3 has a null entry because Qt's built-in texts are already English.
    if (const char *qt = TEXTOS_QT[idioma - 1]) {
        auto t = std::make_unique<QTranslator>();
        if (t->load(QString::fromLatin1(qt), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
            if (QCoreApplication::instance())
                QCoreApplication::installTranslator(t.get());
            FTradutores.push_back(std::move(t));
        }
    }
    // Counts Qt's own translator, if loaded, so that the folder loop stops only for files of ours.
    // With one Qt translator and two embedded files, 3 > 1 ends the search and translations/ is
    // not read.
    const size_t tradutoresQt = FTradutores.size();
    if (idioma != 1) {
        // Every "<name>_es.qm" (or "_en.qm") embedded under :/i18n, else beside the
        // program in translations/.
        const QString sufixo = idioma == 2 ? QStringLiteral("_es.qm") : QStringLiteral("_en.qm");
        for (const QString &pasta :
             {QStringLiteral(":/i18n"), pastaExecutavel() + QStringLiteral("/translations")}) {
            const QStringList arquivos =
                QDir(pasta).entryList({QStringLiteral("*") + sufixo}, QDir::Files, QDir::Name);
            for (const QString &arquivo : arquivos) {
                auto t = std::make_unique<QTranslator>();
                if (!t->load(arquivo, pasta))
                    continue;
                if (QCoreApplication::instance())
                    QCoreApplication::installTranslator(t.get());
                FTradutores.push_back(std::move(t));
            }
            if (FTradutores.size() > tradutoresQt)
                break;
        }
    }
    emit idiomaAlterado(FActiveLanguage);
}

// ---------------------------------------------------------------- localizer

bool TcxLocalizer::LoadFromFile(const QString &arquivo) {
    QFile f(arquivo);
    // The old content goes before the file is opened, so after a failed load texto returns the
    // defaults.
    FIdiomas.clear();
    FTextos.clear();
    FActive = false;
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QTextStream in(&f);
    while (!in.atEnd()) {
        const QString linha = in.readLine().trimmed();
        if (linha.isEmpty() || linha.startsWith(';'))
            continue;
        if (linha.startsWith('[') && linha.endsWith(']')) {
            // Both lists grow together: a section's position is its language index in each.
            FIdiomas << linha.mid(1, linha.size() - 2);
            FTextos.emplace_back();
            continue;
        }
        const int igual = linha.indexOf('=');
        // Splits at the first "=", so "a = b=c" stores " b=c" under "a"; only the key is trimmed
        // here. Lines without a key or ahead of the first section are dropped, and a repeated key
        // keeps its last value.
        if (igual > 0 && !FTextos.empty())
            FTextos.back()[linha.left(igual).trimmed()] = linha.mid(igual + 1);
    }
    return true;
}

void TcxLocalizer::setLanguageIndex(int i) {
    if (FIdiomas.isEmpty())
        return;
    // Clamping lets a file with a single section still serve: index 1 becomes 0.
    FLanguageIndex = std::clamp(i, 0, int(FIdiomas.size()) - 1);
    FActive = true;
}

QString TcxLocalizer::texto(const QString &chave, const QString &padrao) const {
    if (!FActive || FLanguageIndex >= int(FTextos.size()))
        return padrao;
    auto it = FTextos[size_t(FLanguageIndex)].find(chave);
    return it == FTextos[size_t(FLanguageIndex)].end() ? padrao : it->second;
}

// ---------------------------------------------------------------- data module

TDataModule_Library::TDataModule_Library() {
    Database1.AfterConnect = [this](TDatabase &db) { Database1AfterConnect(db); };
    DataModuleCreate();
}

TDataModule_Library::~TDataModule_Library() = default;

void TDataModule_Library::DataModuleCreate() {
    const QString arquivo =
        QDir(pastaExecutavel()).filePath(QStringLiteral("traducaodevexpress.ini"));
    if (QFileInfo::exists(arquivo) && cxLocalizer.LoadFromFile(arquivo))
        cxLocalizer.setLanguageIndex(1);
}

void TDataModule_Library::Database1AfterConnect(TDatabase &db) {
    // PostgreSQL grants roles to logins instead of guarding them with a password:
    // the installation's role password authenticated the connection itself
    // (TDatabase::Conectar); here the role is taken on.
    TQuery papel(&db);
    papel.setSQL(QStringLiteral("select 1 from pg_roles where rolname = 'dravo_user' and "
                                "pg_has_role('dravo_user', 'MEMBER')"));
    papel.Open();
    // When no row comes back, the session keeps the login's role for the calls below.
    if (!papel.IsEmpty()) {
        TQuery set(&db);
        set.setSQL(QStringLiteral("SET ROLE dravo_user"));
        set.ExecSQL();
    }
    TStoredProc nls(&db);
    nls.setStoredProcName(QStringLiteral("DRAVO.SET_NLS_PARAMETERS"));
    nls.ExecProc();

    bool ok = false;
    double empresa = db.Param(QStringLiteral("DEFAULT COMPANY")).trimmed().toDouble(&ok);
    // An absent or non-numeric parameter selects company 1, while "0" converts and is passed on as
    // 0.
    if (!ok)
        empresa = 1;
    TStoredProc set(&db);
    set.setStoredProcName(QStringLiteral("DRAVO.PKG_DRAVO.SET_EMPRESA"));
    set.ParamByName(QStringLiteral("p_empresa")).setAsFloat(empresa);
    set.ExecProc();
}

// Switches the company on the current connection without reconnecting; the "DEFAULT COMPANY"
// parameter stays as it was, so a later Conectar selects that one again.
void TDataModule_Library::SetEmpresa(double codigoEmpresa) {
    TStoredProc set(&Database1);
    set.setStoredProcName(QStringLiteral("DRAVO.PKG_DRAVO.SET_EMPRESA"));
    set.ParamByName(QStringLiteral("p_empresa")).setAsFloat(codigoEmpresa);
    set.ExecProc();
}

} // namespace reinf
