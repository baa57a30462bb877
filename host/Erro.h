#pragma once
// The one root of every failure the library raises. The message is the text the
// user reads (Portuguese, UTF-8); where the error was raised is kept apart for the
// technical details of the error dialog.

#include <QString>
#include <source_location>
#include <stdexcept>
#include <string>

namespace reinf {

class Erro : public std::runtime_error {
public:
    explicit Erro(const QString &mensagem,
                  std::source_location onde = std::source_location::current())
        : std::runtime_error(mensagem.toStdString()), FOnde(onde) {}
    explicit Erro(const std::string &mensagem,
                  std::source_location onde = std::source_location::current())
        : std::runtime_error(mensagem), FOnde(onde) {}
    explicit Erro(const char *mensagem, std::source_location onde = std::source_location::current())
        : std::runtime_error(mensagem), FOnde(onde) {}

    QString mensagem() const { return QString::fromUtf8(what()); }
    const std::source_location &onde() const { return FOnde; }
    // "arquivo:linha (função)" of the place that raised it.
    QString local() const {
        return QStringLiteral("%1:%2 (%3)")
            .arg(QString::fromUtf8(FOnde.file_name()))
            .arg(FOnde.line())
            .arg(QString::fromUtf8(FOnde.function_name()));
    }

private:
    std::source_location FOnde;
};

// A statement refused by the database server. The message is the server's own
// text; `sqlState()` is its five-character code ("" when the connection failed
// before the server answered).
class ErroBanco : public Erro {
public:
    ErroBanco(const QString &mensagem, const QString &sqlState,
              std::source_location onde = std::source_location::current())
        : Erro(mensagem, onde), FSqlState(sqlState) {}
    const QString &sqlState() const { return FSqlState; }

private:
    QString FSqlState;
};

} // namespace reinf
