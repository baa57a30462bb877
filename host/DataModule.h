#pragma once
// The library's data module: its one database component (Database1, "Data_Base"),
// the interface-language dispatcher and the translation of the grid texts.

#include "host/Banco.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <map>
#include <memory>
#include <vector>

class QTranslator;

namespace reinf {

// The interface language every translated window follows: 1 Portuguese (the
// source texts), 2 Spanish, 3 English.
class TsiLangDispatcher : public QObject {
    Q_OBJECT
public:
    explicit TsiLangDispatcher(QObject *parent = nullptr);
    ~TsiLangDispatcher() override;

    static QStringList Langs() { return {"Portuguese", "Spanish", "English"}; }
    int ActiveLanguage() const { return FActiveLanguage; }
    // Out of range falls back to 1. Installs or removes the translator.
    void setActiveLanguage(int idioma);

signals:
    void idiomaAlterado(int idioma);

private:
    int FActiveLanguage = 1;
    // One translator per translation file of the language: the host's windows,
    // the form framework and each group of screens keep their own file.
    std::vector<std::unique_ptr<QTranslator>> FTradutores;
};

// Texts of the grid and editor controls, from "traducaodevexpress.ini" beside the
// host program: one section per language, "key=text" lines.
class TcxLocalizer {
public:
    bool Active() const { return FActive; }
    int LanguageIndex() const { return FLanguageIndex; }
    QStringList Languages() const { return FIdiomas; }
    // Loads the file; false (and inactive) when it does not exist.
    bool LoadFromFile(const QString &arquivo);
    // Selects a language (clamped to those present) and activates.
    void setLanguageIndex(int i);
    QString texto(const QString &chave, const QString &padrao) const;

private:
    bool FActive = false;
    int FLanguageIndex = 0;
    QStringList FIdiomas;
    std::vector<std::map<QString, QString>> FTextos;
};

class TDataModule_Library {
public:
    TDataModule_Library();
    ~TDataModule_Library();

    TDatabase Database1{QStringLiteral("Data_Base")};
    TsiLangDispatcher siLangDispatcher_Main;
    TcxLocalizer cxLocalizer;

    // Runs only when Database1 opens a connection by itself: role, national
    // settings, and the company of the parameter "DEFAULT COMPANY" (1 by default).
    void Database1AfterConnect(TDatabase &db);
    // Selects the company that the company-dependent routines use on this
    // connection.
    void SetEmpresa(double codigoEmpresa);

private:
    void DataModuleCreate();
};

// The one instance, created at library load and freed by LibExit.
extern TDataModule_Library *DataModule_Library;

// Folder of the host's executable (not of the library).
QString pastaExecutavel();

} // namespace reinf
