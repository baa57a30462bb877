#pragma once
// What the pages of the 2000 series share. TAbaSerie2000: the frame of their
// long actions (one at a time, the lists read again and the detail screen told
// at the end) and the exclusion of their events at the Receita with its answer
// reported. TAbaEstabelecimentos: a page whose rows are establishments the user
// maintains by hand (R-2050 and R-2060): the list, the defaults of a new row,
// the checks before a post, the rectification of an authorised event and the
// edit screen opened to add, alter or remove a row. The texts stay in each page,
// so that each keeps its own translation context.

#include "ui/framework/Formularios.h"
#include "ui/reinf/AbaEventos.h"

#include <QLabel>
#include <QList>
#include <QPushButton>

#include <functional>
#include <initializer_list>

namespace reinf::ui {

class TAbaSerie2000 : public TAbaEventos {
    Q_OBJECT
public:
    using TAbaEventos::TAbaEventos;

protected:
    void changeEvent(QEvent *e) override;

    // Runs `acao` as the screen's long action; nothing while one runs. The lists
    // are read again and apuracaoAlterada emitted afterwards, whatever happened.
    void executarAcao(const QString &titulo,
                      const std::function<void(const TContextoApuracao::TProgresso &)> &acao);
    // Asks the Receita's exclusion (`pedir`) and reads its answer; a refusal or a
    // failure is shown as `textoFalha` followed by the answer, under `titulo`.
    // False then.
    bool excluirNaReceita(const std::function<void()> &pedir, const QString &textoFalha,
                          const QString &titulo);
    // The exclusion of each event of `ids` (`excluir` asks one; `texto` with %1
    // for the event is the progress line); raises with every refusal or failure.
    void excluirEventos(const QList<double> &ids, const std::function<void(double)> &excluir,
                        const TContextoApuracao::TProgresso &progresso, const QString &texto);

    bool FExecutando = false;

private:
    void depoisDaAcao();
};

class TAbaEstabelecimentos : public TAbaSerie2000 {
    Q_OBJECT
public:
    using TAbaSerie2000::TAbaSerie2000;

    void entrar() override;
    void reabrirListas() override;
    void aplicarEdicao(bool pLiberada) override;

    TQueryEditavel *lista() const { return FLista; }

protected:
    // The list of `sufixo` ("2050", "2060": its table, sequence, objects' names)
    // read by `sql`; a new row gets its id, the assessment, a CNPJ inscription and
    // zero in each of `zerados`.
    void montar(const QString &sufixo, const QString &sql,
                std::initializer_list<const char *> zerados = {});
    // What each page tells: the edit screen, its own checks before a post, the
    // exclusion and its texts.
    virtual TF_DetailGrid5 *criarTela() = 0;
    virtual void verificarCampos(TQueryEditavel &q) = 0;
    virtual void pedirExclusaoNaReceita(double pIdEvento) = 0;
    // The texts of the rectification: the question and its caption, the
    // failure's text (the Receita's answer follows it) and the action's title.
    struct TTextosRetificacao {
        QString pergunta, tituloPergunta, falha, titulo;
    };
    virtual TTextosRetificacao textosRetificacao() const = 0;

    // Refuses the post of a row (the user was told).
    [[noreturn]] void recusar(const QString &texto);
    // The row's company is informed and shares the assessment's CNPJ root,
    // whatever the screen let through.
    void exigirEmpresaDaRaiz(TQueryEditavel &q, const QString &textoSemEmpresa,
                             const QString &textoNaoEncontrada);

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
    double FEventoRemovido = 0;

private:
    void montarLista(const QString &sufixo, const QString &sql,
                     std::initializer_list<const char *> zerados);
    void montarConteudo(const QString &sufixo);
    void excluirEventoSemDados();
    // Opens the edit screen on the list: `abrir` runs it (new, alter, delete).
    void abrirTela(bool gravarApuracao, const std::function<void(TF_DetailGrid5 &)> &abrir);
};

} // namespace reinf::ui
