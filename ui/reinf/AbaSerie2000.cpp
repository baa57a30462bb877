/*
 * Runs the long actions of the event pages one at a time and, for pages whose rows the user
 * maintains, joins an editable list, its grid and its buttons. A row change goes from a button
 * through abrirTela to the edit screen; the list's hooks check it, write it at once and, after a
 * removal, clear its event. An exclusion goes through executarAcao, which rereads the lists and
 * emits apuracaoAlterada at its end. montar has to run before the page is entered, since it
 * creates the list.
 */
#include "ui/reinf/AbaSerie2000.h"

#include "host/Rotinas.h"
#include "reinf/apuracao/ReinfApuracao.h"
#include "ui/framework/Mensagens.h"
#include "ui/reinf/AbaServicosTomados.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <memory>

namespace reinf {
namespace ui {

using namespace serie2000;

// ---------------------------------------------------------------- the pages' frame

void TAbaSerie2000::changeEvent(QEvent *e) {
    if (e->type() == QEvent::LanguageChange)
        retraduzir();
    TAbaEventos::changeEvent(e);
}

// The flag is cleared before depoisDaAcao on both ways out, and an exception goes on to the caller
// only after the lists are reread. Callers pass lambdas that capture their locals by reference, so
// executarLongo has to finish the action before it returns.
void TAbaSerie2000::executarAcao(
    const QString &titulo, const std::function<void(const TContextoApuracao::TProgresso &)> &acao) {
    if (FExecutando)
        return;
    FExecutando = true;
    try {
        FContexto.executarLongo(titulo, acao);
    } catch (...) {
        FExecutando = false;
        depoisDaAcao();
        throw;
    }
    FExecutando = false;
    depoisDaAcao();
}

void TAbaSerie2000::depoisDaAcao() {
    try {
        // A failed reread is shown here and not thrown, so the signal is still emitted and the
        // exception executarAcao is about to rethrow is not replaced.
        reabrirListas();
    } catch (const std::exception &e) {
        mostrarErro(e, FContexto.Janela());
    }
    emit apuracaoAlterada();
}

bool TAbaSerie2000::excluirNaReceita(const std::function<void()> &pedir, const QString &textoFalha,
                                     const QString &titulo) {
    try {
        pedir();
        exigirExclusaoAceita(FContexto.Reinf());
    } catch (const std::exception &e) {
        mostrarFalha(textoFalha + QString::fromUtf8(e.what()), FContexto.Janela(), titulo);
        return false;
    }
    return true;
}

void TAbaSerie2000::excluirEventos(const QList<double> &ids,
                                   const std::function<void(double)> &excluir,
                                   const TContextoApuracao::TProgresso &progresso,
                                   const QString &texto) {
    // Refusals are gathered so that one does not stop the rest: with events 10, 11 and 12 and 11
    // refused, 12 is still asked and the error raised at the end carries the text of 11. An empty
    // list asks nothing and raises nothing.
    QStringList erros;
    for (int i = 0; i < ids.size(); ++i) {
        // The id is held as a double, and the cast keeps a large one from being printed with an
        // exponent; i counts the events already handled, so the first of three shows 0 of 3.
        progresso(texto.arg(qint64(ids[i])), i, int(ids.size()));
        excluir(ids[i]);
        try {
            exigirExclusaoAceita(FContexto.Reinf());
        } catch (const std::exception &e) {
            erros << QString::fromUtf8(e.what());
        }
    }
    if (!erros.isEmpty())
        throw Erro(erros.join(QLatin1Char('\n')));
}

// ---------------------------------------------------------------- establishments

void TAbaEstabelecimentos::montar(const QString &sufixo, const QString &sql,
                                  std::initializer_list<const char *> zerados) {
    // The list comes first because the grid is bound to it, and the rules last because they set
    // the buttons montarConteudo creates.
    montarLista(sufixo, sql, zerados);
    montarConteudo(sufixo);
    aplicarRegrasLinha();
}

void TAbaEstabelecimentos::montarLista(const QString &sufixo, const QString &sql,
                                       std::initializer_list<const char *> zerados) {
    FLista = new TQueryEditavel(&FContexto.Banco(), this);
    FLista->setObjectName(QStringLiteral("qry") + sufixo);
    FLista->setSQL(sql);
    FLista->UpdateObject = &FUpdate;
    FLista->AfterOpen = [](TQueryEditavel &q) {
        q.Info(QStringLiteral("numero_inscricao")).EditMask = MascaraCnpj;
    };
    // The hook runs long after this call, when the array behind the initializer_list is gone, so
    // the pointers are copied; the names they point to have to outlive the page, as string
    // literals do.
    const QList<const char *> zeros(zerados);
    FLista->OnNewRecord = [this, sufixo, zeros](TQueryEditavel &q) {
        q.FieldByName(QStringLiteral("ID_REINF_") + sufixo)
            .setValue(ProximoValorSequencia(QStringLiteral("dravo_fis.sq_reinf_") + sufixo));
        q.FieldByName(QStringLiteral("ID_REINF_APURACAO")).setValue(FContexto.IdApuracao());
        q.FieldByName(QStringLiteral("TIPO_INSCRICAO")).setValue(1.0);
        for (const char *c : zeros)
            q.FieldByName(QString::fromLatin1(c)).setValue(QStringLiteral("0"));
    };
    FLista->BeforePost = [this](TQueryEditavel &q) { verificarCampos(q); };
    FLista->AfterPost = [](TQueryEditavel &q) { aplicarJa(q); };
    // The event's id is kept now because after the delete the list no longer stands on the removed
    // row.
    FLista->BeforeDelete = [this](TQueryEditavel &q) {
        FEventoRemovido = q.FieldByName(QStringLiteral("id_reinf_evento")).AsFloat();
    };
    FLista->AfterDelete = [this](TQueryEditavel &q) {
        // The delete has to reach the database first; otherwise the not exists tests of
        // excluirEventoSemDados would still find the row and keep its event.
        aplicarJa(q);
        excluirEventoSemDados();
    };
    FLista->AfterScroll = [this](TQueryEditavel &) { aplicarRegrasLinha(); };
    connect(FLista, &TQueryEditavel::aberto, this, [this] { aplicarRegrasLinha(); });
    connect(FLista, &TQueryEditavel::registroMovido, this, [this](int) { aplicarRegrasLinha(); });
}

// The removed row's event, never sent and now without data, goes with it.
void TAbaEstabelecimentos::excluirEventoSemDados() {
    if (FEventoRemovido <= 0)
        return;
    TQuery ev(&FContexto.Banco());
    // The conditions stand in the statement, so an event that fails one simply stays. If two rows
    // share the unsent event 70, removing the first leaves it in place and removing the second
    // deletes it, provided no other event refers to it.
    ev.setSQL(QStringLiteral(
        "delete from dravo_fis.reinf_evento e where e.id_reinf_evento = :id "
        "and e.situacao_rfb = 'NE' and e.tipo_evento in ('R2050', 'R2060') "
        "and not exists (select 1 from dravo_fis.reinf_2050 r where r.id_reinf_evento = "
        "e.id_reinf_evento) and not exists (select 1 from dravo_fis.reinf_2060 r where "
        "r.id_reinf_evento = e.id_reinf_evento) and not exists (select 1 from "
        "dravo_fis.reinf_evento x where x.id_reinf_evento_referencia = e.id_reinf_evento)"));
    ev.ParamByName(QStringLiteral("id")).setAsFloat(FEventoRemovido);
    ev.ExecSQL();
}

void TAbaEstabelecimentos::montarConteudo(const QString &sufixo) {
    FConteudo = new QWidget(this);
    auto *externo = new QVBoxLayout(this);
    externo->setContentsMargins(0, 0, 0, 0);
    externo->addWidget(FConteudo);
    auto *lay = new QVBoxLayout(FConteudo);
    auto *topo = new QHBoxLayout;
    lblTitulo = tituloPagina(FConteudo);
    topo->addWidget(lblTitulo, 1);
    btnRetificar =
        botao(QStringLiteral("btnExcluir") + sufixo + QStringLiteral("Receita"), FConteudo);
    btnRemover = botao(QStringLiteral("btnRemover") + sufixo, FConteudo);
    btnAdicionar = botao(QStringLiteral("btnAdicionar") + sufixo, FConteudo);
    btnAlterar = botao(QStringLiteral("btnAlterar") + sufixo, FConteudo);
    for (QPushButton *b : {btnRetificar, btnRemover, btnAdicionar, btnAlterar})
        topo->addWidget(b);
    lay->addLayout(topo);
    FGrade = new TGrade(FConteudo);
    FGrade->setObjectName(QStringLiteral("grd") + sufixo);
    FGrade->setSomenteLeitura(true);
    FGrade->setDataSet(FLista);
    lay->addWidget(FGrade, 1);

    connect(btnRetificar, &QPushButton::clicked, this, [this] { retificar(); });
    connect(btnAdicionar, &QPushButton::clicked, this, [this] { adicionar(); });
    connect(btnAlterar, &QPushButton::clicked, this, [this] { alterar(); });
    connect(btnRemover, &QPushButton::clicked, this, [this] { remover(); });
    new TMenuGrade(FGrade, btnAdicionar, btnAlterar, btnRemover);
}

void TAbaEstabelecimentos::entrar() {
    reabrirListas();
}

void TAbaEstabelecimentos::reabrirListas() {
    FLista->Close();
    FLista->ParamByName(QStringLiteral("id_reinf_apuracao")).setAsFloat(FContexto.IdApuracao());
    FLista->Open();
    aplicarRegrasLinha();
}

void TAbaEstabelecimentos::aplicarEdicao(bool pLiberada) {
    FLiberada = pLiberada;
    aplicarRegrasLinha();
}

// A failed read counts as not open, so the buttons go grey and no exception leaves the list's
// scroll hooks.
bool TAbaEstabelecimentos::apuracaoAberta() {
    try {
        return situacaoApuracao(FContexto) == QLatin1String("AB");
    } catch (...) {
        return false;
    }
}

// "Retificar Evento" only on an authorised row of an open assessment; "Alterar"
// and "Remover" on an unsent row (or an empty list) of an open assessment.
void TAbaEstabelecimentos::aplicarRegrasLinha() {
    // The hooks are set before the buttons exist; until then there is nothing to enable.
    if (!btnRetificar)
        return;
    const bool aberta = FLiberada && apuracaoAberta();
    // In an open assessment a row in A gets Retificar and Adicionar, one in NE gets Adicionar,
    // Alterar and Remover, and one in another situation gets Adicionar alone.
    const QString sit = situacaoLinha(*FLista);
    const bool vazia = !FLista->Active() || FLista->IsEmpty();
    btnRetificar->setEnabled(aberta && sit == QLatin1String("A"));
    btnAdicionar->setEnabled(aberta);
    btnAlterar->setEnabled(aberta && (vazia || sit == QLatin1String("NE")));
    btnRemover->setEnabled(aberta && (vazia || sit == QLatin1String("NE")));
}

void TAbaEstabelecimentos::recusar(const QString &texto) {
    MessageDlg(texto, TMsgDlgType::mtError, mbOK, FContexto.Janela());
    throw EAbort();
}

void TAbaEstabelecimentos::exigirEmpresaDaRaiz(TQueryEditavel &q, const QString &textoSemEmpresa,
                                               const QString &textoNaoEncontrada) {
    TField &empresa = q.FieldByName(QStringLiteral("CODIGO_EMPRESA"));
    if (empresa.IsNull())
        recusar(textoSemEmpresa);
    // Roots are compared on the first eight digits: 12345678000195 and 12345678000276 both give
    // 12345678 and pass. A company code that is not registered also counts zero and is refused
    // with textoNaoEncontrada.
    TQuery raiz(&FContexto.Banco());
    raiz.setSQL(QStringLiteral(
        "SELECT count(*) FROM dravo_fis.empresa e, dravo_fis.empresa em WHERE e.codigo_empresa = "
        ":empresa_apuracao AND SUBSTR(DRAVO.so_numero(e.cgc),1,8) = "
        "SUBSTR(DRAVO.so_numero(em.cgc),1,8) AND em.codigo_empresa = :codigo"));
    raiz.ParamByName(QStringLiteral("empresa_apuracao")).setAsFloat(FContexto.CodigoEmpresa());
    raiz.ParamByName(QStringLiteral("codigo")).setAsFloat(empresa.AsFloat());
    raiz.Open();
    if (raiz.Fields(0).AsInteger() == 0)
        recusar(textoNaoEncontrada);
}

void TAbaEstabelecimentos::abrirTela(bool gravarApuracao,
                                     const std::function<void(TF_DetailGrid5 &)> &abrir) {
    try {
        // the assessment row being inserted is written first (the rows need their parent)
        TQueryEditavel &m = FContexto.MainTable();
        // Edit puts the row back in edit after the post, so the user can go on with the
        // assessment. remover passes false, as a removal needs no new parent row.
        if (gravarApuracao && m.State() == TDataSetState::dsInsert) {
            postarApuracao(m);
            m.Edit();
        }
        std::unique_ptr<TF_DetailGrid5> tela(criarTela());
        abrir(*tela);
    } catch (const std::exception &e) {
        mostrarErro(e, FContexto.Janela());
    }
    reabrirListas();
    emit apuracaoAlterada();
}

void TAbaEstabelecimentos::adicionar() {
    abrirTela(true, [this](TF_DetailGrid5 &tela) { tela.NovoRegistro(FLista); });
}

void TAbaEstabelecimentos::alterar() {
    if (!FLista->Active() || FLista->IsEmpty()) {
        adicionar(); // an empty list starts a new row
        return;
    }
    abrirTela(true, [this](TF_DetailGrid5 &tela) { tela.AlteraRegistro(FLista); });
}

void TAbaEstabelecimentos::remover() {
    if (!FLista->Active() || FLista->IsEmpty())
        return;
    abrirTela(false, [this](TF_DetailGrid5 &tela) { tela.ExcluiRegistro(FLista); });
}

void TAbaEstabelecimentos::retificar() {
    if (FExecutando || situacaoLinha(*FLista) != QLatin1String("A"))
        return;
    const TTextosRetificacao textos = textosRetificacao();
    if (!confirmar(textos.pergunta, FContexto.Janela(), textos.tituloPergunta))
        return;
    const double evento = FLista->FieldByName(QStringLiteral("id_reinf_evento")).AsFloat();
    executarAcao(textos.titulo, [&](const TContextoApuracao::TProgresso &prog) {
        prog(textos.titulo, 0, 0);
        // The result can be ignored: a refusal has been shown already and no step depends on it.
        // executarAcao then rereads the list, which brings the row's new situation.
        excluirNaReceita([&] { pedirExclusaoNaReceita(evento); }, textos.falha, textos.titulo);
    });
}

} // namespace ui
} // namespace reinf
