#pragma once
// A page whose rows are establishments the user maintains by hand (R-2050 and
// R-2060): the list, the rectification of an authorised event (its exclusion at
// the Receita), and the edit screen opened to add, alter or remove a row.

#include "ui/framework/Formularios.h"
#include "ui/reinf/AbaEventos.h"

#include <QLabel>
#include <QPushButton>

#include <functional>
#include <memory>

namespace reinf::ui {

class TAbaEstabelecimentos : public TAbaEventos {
    Q_OBJECT
public:
    TAbaEstabelecimentos(TContextoApuracao &ctx, QWidget *parent);

    void entrar() override;
    void reabrirListas() override;
    void aplicarEdicao(bool pLiberada) override;

    TQueryEditavel *lista() const { return FLista; }

protected:
    // What each page tells: its list's statement and update object, the edit
    // screen, the checks before a post, the new row's values, the exclusion.
    void montar(const QString &sufixo, const QString &sql);
    virtual TF_DetailGrid5 *criarTela() = 0;
    virtual void verificarAntesGravar(TQueryEditavel &q) = 0;
    virtual void preencherNovo(TQueryEditavel &q) = 0;
    virtual void excluirNaReceita(double pIdEvento) = 0;
    virtual QString textoRetificar() const = 0;
    virtual QString textoFalhaRetificar() const = 0;
    virtual QString tituloRetificar() const = 0;
    // The caption of the question before the exclusion.
    virtual QString tituloPerguntaRetificar() const = 0;
    void changeEvent(QEvent *e) override;

    void adicionar();
    void alterar();
    void remover();
    void retificar();
    void aplicarRegrasLinha();
    bool apuracaoAberta();

    TQueryEditavel *FLista = nullptr;
    TUpdateSQL FUpdate;
    TGrade *FGrade = nullptr;
    QLabel *lblTitulo = nullptr;
    QPushButton *btnRetificar = nullptr, *btnRemover = nullptr, *btnAdicionar = nullptr,
                *btnAlterar = nullptr;
    QWidget *FConteudo = nullptr;
    bool FLiberada = false;
    bool FExecutando = false;
    double FEventoRemovido = 0;
};

} // namespace reinf::ui
