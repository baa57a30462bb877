#pragma once
// What every form-framework test needs: one QApplication, the library's data
// module attached to the test database, a schema "teste" of its own, and message
// boxes answered by a script instead of a user.

#include "host/DataModule.h"
#include "tests/support/BancoTeste.h"
#include "ui/framework/Mensagens.h"

#include <QStringList>
#include <QWidget>
#include <deque>
#include <functional>
#include <gtest/gtest.h>

namespace reinf::teste {

class AmbienteUi {
public:
    static AmbienteUi &instancia();
    TDatabase &db() { return DataModule_Library->Database1; }
    BancoTeste &banco() { return BancoTeste::instancia(); }

    // Boxes shown since the last limpar(), and the answers still to give (OK /
    // Yes by default when the script is empty).
    std::vector<ui::TMensagemMostrada> mostradas;
    std::deque<ui::TModalResult> respostas;
    void limpar() {
        mostradas.clear();
        respostas.clear();
    }
    QStringList textos() const;

    // Permission stand-ins: the user's restrictions (1 = not allowed).
    void permissoes(int noInsert, int noUpdate, int noDelete);

private:
    AmbienteUi();
    Conexao FConexao;
};

// Runs `acao` on the next modal window that opens (a dialog shown with exec),
// as soon as it is on the screen. The window is made the active one first, so
// that keys and shortcuts reach it as they reach a user's window.
void quandoModal(std::function<void(QWidget *)> acao);

// Runs `sql` on the library's connection and returns the first column of the
// first row (for checks inside a transaction of the library).
QString valorDb(const QString &sql);

} // namespace reinf::teste
