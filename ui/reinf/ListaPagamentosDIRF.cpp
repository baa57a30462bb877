/*
 * Drives a list of supplier income rows: it derives them, lets the user edit, filter and mark
 * them, and deletes them or has their events excluded at the Receita. The subclass supplies the
 * table, the event kind, the texts, the amount columns and the derivation itself. An edit in the
 * grid passes BeforePost and then AfterPost, where gravar writes it in a transaction of its own.
 * Deriving and excluding both send exclusions first, outside a transaction, and change local rows
 * afterwards. The field MARCADO carries the user's selection from the grid to excluirItens.
 */
#include "ui/reinf/ListaPagamentosDIRF.h"

#include "host/Erro.h"
#include "host/Rotinas.h"
#include "reinf/apuracao/ReinfApuracao.h"
#include "reinf/core/Evento9000.h"
#include "ui/framework/Mensagens.h"
#include "ui/framework/Pesquisa.h"
#include "ui/reinf/AbaDIRF.h"
#include "ui/reinf/DelegadoNatureza.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

namespace reinf::ui {

namespace {

// The message is read as UTF-8 so that accented letters survive on their way to the error box.
QString texto(const std::exception &e) {
    return QString::fromUtf8(e.what());
}

} // namespace

// ---------------------------------------------------------------- building

TListaPagamentosDIRF::TListaPagamentosDIRF(TAbaDIRF &pPagina, const QString &pEvento)
    : TListaDIRF(pPagina, pEvento) {
    // The dataset handlers are set before montar hands Qr to the grid, so an edit made there
    // already finds its checks and its writing in place.
    configurarGravacao();
    montar();
}

void TListaPagamentosDIRF::montar() {
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(2, 2, 2, 2);
    auto *topo = new QWidget(this);
    topo->setObjectName(QStringLiteral("pnlAcoesR") + FEvento);
    auto *layTopo = new QHBoxLayout(topo);
    layTopo->setContentsMargins(0, 0, 0, 0);
    BtnExcluir = new QPushButton(topo);
    BtnExcluir->setObjectName(QStringLiteral("BtnExcluirR") + FEvento);
    BtnExcluir->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    BtnApurar = new QPushButton(topo);
    BtnApurar->setObjectName(QStringLiteral("BtnApurarR") + FEvento);
    BtnApurar->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    lblFiltro = new QLabel(topo);
    lblFiltro->setObjectName(QStringLiteral("lblFiltroR") + FEvento);
    edtFiltro = new QLineEdit(topo);
    edtFiltro->setObjectName(QStringLiteral("edtFiltroR") + FEvento);
    edtFiltro->setClearButtonEnabled(true);
    edtFiltro->setMaximumWidth(260);
    layTopo->addWidget(BtnExcluir);
    layTopo->addWidget(BtnApurar);
    layTopo->addStretch(1);
    layTopo->addWidget(lblFiltro);
    layTopo->addWidget(edtFiltro);
    lay->addWidget(topo);

    QVBoxLayout *direita = montarGrade(lay);
    btnItemExcluir = new QToolButton(this);
    btnItemExcluir->setObjectName(QStringLiteral("btnItemExcluirR") + FEvento);
    btnItemExcluir->setIcon(style()->standardIcon(QStyle::SP_DialogDiscardButton));
    direita->addWidget(btnItemExcluir);
    direita->addStretch(1);
    QHBoxLayout *baixo = montarRodape(lay);
    b_SelecionarTodos = new QPushButton(this);
    b_SelecionarTodos->setObjectName(QStringLiteral("b_SelecionarTodos") + FEvento);
    b_DesmarcarTodos = new QPushButton(this);
    b_DesmarcarTodos->setObjectName(QStringLiteral("b_DesmarcarTodos") + FEvento);
    b_InverterSelecao = new QPushButton(this);
    b_InverterSelecao->setObjectName(QStringLiteral("b_InverterSelecao") + FEvento);
    baixo->addWidget(b_SelecionarTodos);
    baixo->addWidget(b_DesmarcarTodos);
    baixo->addWidget(b_InverterSelecao);

    ligarNatureza();
    connect(edtFiltro, &QLineEdit::textChanged, this, [this] { aplicarFiltro(); });
    auto *modelo = grd->modelo();
    // Which rows are hidden is known to the view and not to the model. A reset or an insertion
    // therefore brings rows that are visible whatever the filter says, and an edit can make a row
    // start or stop matching, so each of these applies the filter again.
    auto refiltrar = [this] { aplicarFiltro(); };
    connect(modelo, &QAbstractItemModel::modelReset, this, refiltrar);
    connect(modelo, &QAbstractItemModel::rowsInserted, this, refiltrar);
    connect(modelo, &QAbstractItemModel::dataChanged, this, refiltrar);
    ligar(BtnApurar, [this] { apurar(); });
    ligar(BtnExcluir, [this] { excluir(); });
    ligar(btnItemExcluir, [this] { excluirItens(); });
    ligar(b_SelecionarTodos, [this] { marcar(TMarcacao::Marcar); });
    ligar(b_DesmarcarTodos, [this] { marcar(TMarcacao::Desmarcar); });
    ligar(b_InverterSelecao, [this] { marcar(TMarcacao::Inverter); });
    grd->setDataSet(Qr);
}

// The bookkeeping date may not pass the assessed month; each post is written at
// once; a typed nature of income is checked.
void TListaPagamentosDIRF::configurarGravacao() {
    Qr->BeforePost = [this](TQueryEditavel &ds) {
        // An empty date passes, and so does the last day of the period; only a later one is
        // refused. EAbort stops the post once the user has been told why.
        TField *f = ds.FindField(QStringLiteral("DATA_ENCERRAMENTO"));
        if (f && !f->IsNull() && f->AsDate() > FPagina.fimPeriodo()) {
            MessageDlg(tr("Atenção! O Campo Data Escrituração Contábil deverá ser uma data "
                          "igual ou anterior ao Período da Apuração!"),
                       TMsgDlgType::mtWarning, mbOK, contexto().Janela());
            throw EAbort();
        }
    };
    Qr->AfterPost = [this](TQueryEditavel &ds) { gravar(ds); };
    Qr->AfterOpen = [this](TQueryEditavel &ds) {
        formatarValores(ds);
        TField *natureza = ds.FindField(QStringLiteral("CODIGO_NATUREZA_RENDIMENTO"));
        // The change handler is attached at each opening because it is set by field index.
        // FDefinindoNatureza holds the check back while it is set, so that a value written under
        // it does not start validarNatureza again.
        if (natureza)
            ds.Info(natureza->Index()).OnChange = [this](TField &) {
                if (!FDefinindoNatureza)
                    validarNatureza();
            };
    };
}

void TListaPagamentosDIRF::montarColunas() {
    const QString nenhuma;
    const QString fornecedor = tr("Fornecedor"), natureza = tr("Natureza Rendimento"),
                  rendimento = tr("Rendimento");
    grd->limparColunas();
    // the check box column has no title (a blank one: the field's own name
    // would not fit)
    TColunaGrade marca = coluna("marcado", QStringLiteral(" "), nenhuma, 28);
    marca.Marca = true;
    marca.SomenteLeitura = false;
    grd->adicionarColuna(marca);
    grd->adicionarColuna(coluna("situacao_rfb_desc", tr("Situação"), nenhuma, 100));
    adicionarColunasDocumento();
    grd->adicionarColuna(coluna("codigo_fornecedor", tr("Código"), fornecedor, 60));
    grd->adicionarColuna(coluna("cgc", tituloDocumentoBeneficiario(), fornecedor, 130));
    grd->adicionarColuna(coluna("razao_social", tr("Nome"), fornecedor, 220));
    grd->adicionarColuna(
        editavel(coluna("codigo_natureza_rendimento", tr("Código"), natureza, 80)));
    TColunaGrade descricao = coluna("descricao", tr("Descrição"), natureza, 260);
    descricao.Memo = true;
    grd->adicionarColuna(descricao);
    adicionarColunasValores(rendimento);
    const QString pagamento = bandaPagamento();
    grd->adicionarColuna(
        editavel(coluna("data_encerramento", tr("Data Escr. Contábil"), pagamento, 135)));
    TColunaGrade obs = editavel(coluna("observacao", tr("Observações"), pagamento, 200));
    obs.Memo = true;
    grd->adicionarColuna(obs);
    // The index is looked up by field name, once the columns are in place, because
    // adicionarColunasDocumento decides how many columns come before this one. A fixed number
    // could put the delegate on another column.
    grd->vista()->setItemDelegateForColumn(grd->colunaDoCampo("codigo_natureza_rendimento"),
                                           FDelegado);
}

void TListaPagamentosDIRF::traduzir() {
    TListaDIRF::traduzir();
    BtnExcluir->setText(tr("Excluir"));
    BtnApurar->setText(tr("Apurar"));
    btnItemExcluir->setToolTip(tr("Exclui Item"));
    b_SelecionarTodos->setText(tr("Selecionar Todos"));
    b_DesmarcarTodos->setText(tr("Desmarcar Todos"));
    b_InverterSelecao->setText(tr("Inverter Seleção"));
    lblFiltro->setText(tr("Filtrar:"));
    edtFiltro->setPlaceholderText(tr("texto de qualquer coluna"));
}

void TListaPagamentosDIRF::habilitar(bool pLiberada) {
    // BtnApurar is not in this list: its state is left as it is here, and marcar goes by it. The
    // filter and the export also stay usable when the assessment is locked, since they change no
    // row.
    for (QWidget *w : std::initializer_list<QWidget *>{
             BtnExcluir, btnItemExcluir, b_SelecionarTodos, b_DesmarcarTodos, b_InverterSelecao})
        w->setEnabled(pLiberada);
    grd->setSomenteLeitura(!pLiberada);
}

// ---------------------------------------------------------------- filter and marks

void TListaPagamentosDIRF::aplicarFiltro() {
    // A row is shown when the displayed text of at least one column contains the filter, whatever
    // the case; blanks around the filter do not count, and a blank one shows everything. While a
    // filter is set, a grid row with no dataset row behind it (linhaDados below zero) is hidden.
    auto *modelo = grd->modelo();
    const QString procurado = edtFiltro->text().trimmed();
    for (int r = 0; r < modelo->rowCount(); ++r) {
        bool mostra = procurado.isEmpty();
        const int linha = modelo->linhaDados(modelo->index(r, 0));
        if (!mostra && Qr->Active() && linha >= 0) {
            for (int c = 0; c < grd->ColumnCount() && !mostra; ++c) {
                const QString t = modelo->index(r, c).data(Qt::DisplayRole).toString();
                mostra = t.contains(procurado, Qt::CaseInsensitive);
            }
        }
        // Equality here means the row is in the wrong state: hidden though it should show, or
        // visible though it should not. Touching only those rows spares the view work, as this
        // runs on every key typed and every data change.
        if (grd->vista()->isRowHidden(r, {}) == mostra)
            grd->vista()->setRowHidden(r, {}, !mostra);
    }
    grd->setLinhasFiltradas(!procurado.isEmpty()); // the footer sums what is shown
}

// The numbers returned are dataset rows, not grid rows, so they can go straight to valorLinha.
// Rows without data behind them are skipped.
std::vector<int> TListaPagamentosDIRF::linhasVisiveis() const {
    std::vector<int> linhas;
    auto *modelo = grd->modelo();
    for (int r = 0; r < modelo->rowCount(); ++r) {
        if (grd->vista()->isRowHidden(r, {}))
            continue;
        const int linha = modelo->linhaDados(modelo->index(r, 0));
        if (linha >= 0)
            linhas.push_back(linha);
    }
    return linhas;
}

void TListaPagamentosDIRF::marcar(TMarcacao pModo) {
    if (!BtnApurar->isEnabled())
        return;
    if (!Qr->Active())
        abrir();
    if (Qr->RecordCount() == 0)
        return;
    // A row still being edited is settled before the marks are changed, because the loop below
    // moves the current row.
    Qr->CheckBrowseMode();
    Qr->setRecNo(0);
    grd->expandirTudo();
    const int cId = Qr->FieldByName(chave()).Index();
    // The keys of the visible rows are gathered before the first change. Each Post signals the
    // model, which runs the filter again and may hide rows, so a loop over the grid itself could
    // lose its place; a key found again with Locate does not depend on position.
    std::vector<QVariant> ids;
    for (int linha : linhasVisiveis())
        ids.push_back(Qr->valorLinha(linha, cId));
    for (const QVariant &id : ids) {
        if (!Qr->Locate(chave(), id))
            continue;
        TField &marca = Qr->FieldByName(QStringLiteral("MARCADO"));
        // Inverter turns 1 into 0 and any other value into 1. The other two modes are cast
        // directly to the stored value, so their enum values must agree with what excluirItens
        // reads, where 1 means marked. The Post that follows reaches gravar, which sees that only
        // the mark differs.
        const int novo =
            pModo == TMarcacao::Inverter ? (marca.AsInteger() == 1 ? 0 : 1) : int(pModo);
        Qr->Edit();
        marca.setValue(novo);
        Qr->Post();
    }
}

// A post is written at once; a row of which only the mark changed writes
// nothing (the mark is no column of the table, and a write would make a
// derived row the user's).
void TListaPagamentosDIRF::gravar(TQueryEditavel &pLista) {
    // Compares each field with its old value and stops at the first real difference. Going from
    // null to a value, or back, counts as a change even when the text would be the same.
    bool alterada = false;
    for (int i = 0; i < pLista.FieldCount() && !alterada; ++i) {
        const TField &f = pLista.Fields(i);
        if (f.FieldName().compare(QLatin1String("marcado"), Qt::CaseInsensitive) == 0)
            continue;
        const QVariant novo = f.Value(), antigo = f.OldValue();
        if (novo.isNull() != antigo.isNull())
            alterada = true;
        else if (!novo.isNull() && novo.toString() != antigo.toString()) {
            // Numbers that differ as text are compared as decimals: "10.50" against "10.5" is no
            // change and writes nothing. If either side cannot be read as a number, the difference
            // in text decides.
            TDecimal a, b;
            const bool numeros =
                (f.DataType() == TFieldType::ftFloat || f.DataType() == TFieldType::ftInteger) &&
                TDecimal::ler(novo.toString(), a) && TDecimal::ler(antigo.toString(), b);
            alterada = !numeros || !(a == b);
        }
    }
    if (!alterada) {
        // Without ApplyUpdates before it, this accepts the row as it stands and sends no SQL, so
        // the mark does not stay behind as a pending update for the next write.
        pLista.CommitUpdates();
        return;
    }
    {
        // The database commit comes before CommitUpdates. If ApplyUpdates raises, neither the
        // commit nor the lines after the block are reached, so the pending change is not taken as
        // written and the page is not told of one.
        TTransacao t(pLista.Database());
        pLista.ApplyUpdates();
        t.Commit();
    }
    pLista.CommitUpdates();
    emit FPagina.apuracaoAlterada();
}

// ---------------------------------------------------------------- derive / exclude

void TListaPagamentosDIRF::excluirEvento(double pIdEvento) {
    TReinfApuracao &reinf = contexto().Reinf();
    excluirNaReceita(reinf, pIdEvento);
    // a refused or failed exclusion is recorded on its row and told here
    const QString erros = reinf.Evento9000().Erros();
    if (!erros.isEmpty())
        throw Erro(erros);
}

void TListaPagamentosDIRF::excluirAutorizados(const TContextoApuracao::TProgresso &pProgresso) {
    // the situations as they are now (a send or a consultation may have
    // changed them since the list was read)
    abrir();
    // one exclusion per authorised event (several rows share one)
    std::vector<double> eventos;
    std::set<qint64> vistos;
    const int cSit = Qr->FieldByName(QStringLiteral("SITUACAO_RFB")).Index();
    const int cEv = Qr->FieldByName(QStringLiteral("ID_REINF_EVENTO")).Index();
    for (int r = 0; r < Qr->RecordCount(); ++r) {
        if (Qr->valorLinha(r, cSit).toString() != QLatin1String("A"))
            continue;
        const qint64 id = Qr->valorLinha(r, cEv).toLongLong();
        // insert reports true only the first time an id is seen: rows with events 7, 7 and 9 give
        // the list 7, 9, in the order of the rows, and the progress counts to 2.
        if (vistos.insert(id).second)
            eventos.push_back(double(id));
    }
    QStringList erros;
    for (size_t i = 0; i < eventos.size(); ++i) {
        pProgresso(tr("Excluindo eventos autorizados"), int(i) + 1, int(eventos.size()));
        // A failure is kept and the loop goes on, so one refused event does not hold back the
        // others. With three events and the second refused, the first and third are still
        // excluded, and the caller then gets one exception with the second's message.
        try {
            excluirEvento(eventos[i]);
        } catch (const std::exception &e) {
            erros << texto(e);
        }
    }
    if (!erros.isEmpty())
        throw Erro(erros.join(QLatin1Char('\n')));
}

// A closed or empty list counts as not authorised, so the plain question is asked.
bool TListaPagamentosDIRF::eventoAtualAutorizado() const {
    return Qr->Active() && Qr->RecNo() >= 0 &&
           Qr->FieldByName(QStringLiteral("SITUACAO_RFB")).AsString() == "A";
}

bool TListaPagamentosDIRF::confirmar(const QString &pPerguntaAutorizado,
                                     const QString &pTituloAutorizado,
                                     const QString &pPergunta) const {
    // The current row's event already authorised by the Receita asks its own question.
    const bool autorizado = eventoAtualAutorizado();
    return MessageDlg(autorizado ? pPerguntaAutorizado : pPergunta, TMsgDlgType::mtConfirmation,
                      mbYes | mbNo, autorizado ? pTituloAutorizado : textos().tituloSimples, {},
                      contexto().Janela()) == TModalResult::mrYes;
}

void TListaPagamentosDIRF::apurar() {
    if (!FPagina.gravarEVerificarResponsavel())
        return;
    TQueryEditavel &mt = contexto().MainTable();
    const TTextos t = textos();
    if (!confirmar(tr("ATENÇÃO! Este evento já foi autorizado anteriormente pela Receita.\rCaso "
                      "existam alterações nos serviços já autorizados, o sistema enviará a "
                      "Receita uma instrução para excluir as informações dos Serviços Tomados."
                      "\rApós apurar será necessário Reenviar as novas informações a Receita"
                      "\rDeseja continuar?"),
                   t.tituloEvento, t.perguntaApurar))
        return;
    // Only an assessment in situation 'AB' is derived; in any other the list is just read again.
    // The reading also follows a failed run, since some exclusions may have been accepted before
    // the error.
    if (mt.FieldByName(QStringLiteral("SITUACAO")).AsString() == QLatin1String("AB"))
        executarApuracao();
    abrir();
    emit FPagina.apuracaoAlterada();
}

void TListaPagamentosDIRF::executarApuracao() {
    TQueryEditavel &mt = contexto().MainTable();
    // A pending edit of the assessment is posted first, so that the derivation does not start from
    // a half-edited record.
    if (emEdicao(mt))
        mt.Post();
    TReinfApuracao &reinf = contexto().Reinf();
    TDatabase &db = contexto().Banco();
    const TTextos t = textos();
    QString erroReabrir, erroApurar;
    // Stays false if executarLongo returns without running the action; then no error is shown and
    // the assessment is not marked. The lambda works on these locals by reference, so it has to be
    // finished when executarLongo returns.
    bool executou = false;
    contexto().executarLongo(t.tituloEvento, [&](const TContextoApuracao::TProgresso &progresso) {
        executou = true;
        // the exclusions go to the Receita, which is never done inside an open
        // transaction: each accepted one is recorded on its own
        if (reinf.PossuiFechamentoAutrorizado()) {
            // Authorised events are excluded only when the assessment has an authorised closing.
            // If that fails, the return skips gerar, so the existing rows are not derived again
            // while the Receita still holds the old events.
            try {
                excluirAutorizados(progresso);
            } catch (const std::exception &e) {
                erroReabrir = texto(e);
                return;
            }
        }
        try {
            progresso(t.tituloEvento, 0, 0);
            // The whole derivation shares one transaction: an exception from gerar leaves before
            // Commit, and its text is shown once the long action has ended.
            TTransacao transacao(db);
            gerar(reinf);
            transacao.Commit();
        } catch (const std::exception &e) {
            erroApurar = texto(e);
        }
    });
    if (!erroReabrir.isEmpty())
        MessageDlg(tr("Não foi Possível Reabrir o Reinf na Receita.\rSegue abaixo o erro "
                      "retornado.\r") +
                       erroReabrir,
                   TMsgDlgType::mtError, mbOK, tr("Reabrir Reinf"), {}, contexto().Janela());
    else if (!erroApurar.isEmpty())
        MessageDlg(t.erroApurar + erroApurar, TMsgDlgType::mtError, mbOK, tr("Apurar Reinf"), {},
                   contexto().Janela());
    else if (executou)
        FPagina.marcarApuracao();
}

void TListaPagamentosDIRF::excluir() {
    TQueryEditavel &mt = contexto().MainTable();
    if (!Qr->Active())
        abrir();
    const TTextos t = textos();
    if (!confirmar(tr("ATENÇÃO! Este evento já foi autorizado anteriormente pela Receita.\rCaso "
                      "existam alterações nos serviços já autorizados, o sistema enviará a "
                      "Receita uma instrução para excluir as informações dos Serviços Tomados."
                      "\rDeseja continuar?"),
                   t.tituloExcluirAutorizado, t.perguntaExcluir))
        return;
    // The left side is tested first, so executarExclusao runs only in situation 'AB'. Its false
    // means that nothing was tried: the list is read again, but no change is announced.
    if (mt.FieldByName(QStringLiteral("SITUACAO")).AsString() == QLatin1String("AB") &&
        !executarExclusao()) {
        abrir();
        return;
    }
    abrir();
    emit FPagina.apuracaoAlterada();
}

// Each row's own event decides: authorised → excluded at the Receita (R-9000)
// and the row stays; not sent → deleted; processing or sent without a known
// answer → nothing is done until it is settled (false: the list is left as it
// is, nothing was tried).
bool TListaPagamentosDIRF::executarExclusao() {
    TQueryEditavel &mt = contexto().MainTable();
    if (emEdicao(mt))
        mt.Post();
    abrir();
    const int cSit = Qr->FieldByName(QStringLiteral("SITUACAO_RFB")).Index();
    const int cEv = Qr->FieldByName(QStringLiteral("ID_REINF_EVENTO")).Index();
    const int cId = Qr->FieldByName(chave()).Index();
    // The first set holds events and the second holds rows. Three processing rows on events 4, 4
    // and 6 are thus reported as 2 events, while each unsent row is listed by its own key.
    // Whatever is neither 'P' nor 'A' counts as not sent.
    std::set<qint64> processando, naoEnviadas;
    bool autorizados = false;
    for (int r = 0; r < Qr->RecordCount(); ++r) {
        const QString sit = Qr->valorLinha(r, cSit).toString();
        if (sit == QLatin1String("P"))
            processando.insert(Qr->valorLinha(r, cEv).toLongLong());
        else if (sit == QLatin1String("A"))
            autorizados = true;
        else
            naoEnviadas.insert(Qr->valorLinha(r, cId).toLongLong());
    }
    // Tested before anything is sent or deleted, so a single processing event blocks the whole
    // exclusion and it cannot end half done for that reason.
    if (!processando.empty()) {
        MessageDlg(tr("%1 evento(s) desta lista estão em processamento ou aguardando a "
                      "resposta da Receita e não podem ser excluídos agora.\rUse "
                      "\"consultar\" no Fechamento e exclua depois que a Receita "
                      "responder.")
                       .arg(processando.size()),
                   TMsgDlgType::mtWarning, mbOK, tr("Excluir"), {}, contexto().Janela());
        return false;
    }
    QString erro;
    bool executou = false;
    contexto().executarLongo(tr("Excluir"), [&](const TContextoApuracao::TProgresso &progresso) {
        executou = true;
        try {
            // the authorised events are excluded at the Receita (outside any
            // transaction, as every send); their rows stay
            if (autorizados)
                excluirAutorizados(progresso);
            // Comes after the exclusions at the Receita: if one of them failed, the exception
            // skips this call and no unsent row is deleted. excluirAutorizados reads the list
            // again, which is why the rows are handed over by key and not by position.
            excluirNaoEnviadas(naoEnviadas, progresso);
        } catch (const std::exception &e) {
            // Deletions already made in the dataset but not committed are undone, so they cannot
            // go out with a later ApplyUpdates.
            Qr->CancelUpdates();
            erro = texto(e);
        }
    });
    if (!erro.isEmpty())
        MessageDlg(tr("Não foi possivel reabrir o Reinf na Receita.\rSegue abaixo o erro "
                      "retornado.\r") +
                       erro,
                   TMsgDlgType::mtError, mbOK, tr("Reabrir Reinf"), {}, contexto().Janela());
    else if (executou)
        FPagina.marcarApuracao();
    // True even after an error, because part of the work may have been done; the caller then reads
    // the list again and announces the change.
    return true;
}

// The rows never sent are deleted, and with them the events they leave
// without rows that were never sent either.
void TListaPagamentosDIRF::excluirNaoEnviadas(const std::set<qint64> &pNaoEnviadas,
                                              const TContextoApuracao::TProgresso &pProgresso) {
    TDatabase &db = contexto().Banco();
    TTransacao t(db);
    const int cId = Qr->FieldByName(chave()).Index();
    const int total = Qr->RecordCount();
    int n = 0;
    // Goes from the last row to the first because a deletion moves up the rows after it: without
    // row 2, the old row 3 becomes row 2, and a forward loop would skip it. The total is taken
    // beforehand, so the progress does not shrink.
    for (int r = Qr->RecordCount() - 1; r >= 0; --r) {
        pProgresso(tr("Excluindo"), ++n, total);
        if (!pNaoEnviadas.count(Qr->valorLinha(r, cId).toLongLong()))
            continue;
        Qr->setRecNo(r);
        Qr->Delete();
    }
    // The row deletions must reach the database before the next statement, whose NOT EXISTS keeps
    // an event while a row still points to it. Events that another event refers to are kept as
    // well. Both steps share the transaction.
    Qr->ApplyUpdates();
    TQuery q(&db);
    q.setSQL(QStringLiteral("DELETE FROM dravo_fis.reinf_evento e WHERE e.id_reinf_apuracao "
                            "= :id_reinf_apuracao AND e.tipo_evento = '%1' AND "
                            "e.situacao_rfb = 'NE' AND NOT EXISTS (SELECT 1 FROM "
                            "dravo_fis.%2 r WHERE r.id_reinf_evento = e.id_reinf_evento) AND "
                            "NOT EXISTS (SELECT 1 FROM dravo_fis.reinf_evento x WHERE "
                            "x.id_reinf_evento_referencia = e.id_reinf_evento)")
                 .arg(tipoEvento(), tabela()));
    q.ParamByName(QStringLiteral("id_reinf_apuracao")).setAsFloat(contexto().IdApuracao());
    q.ExecSQL();
    t.Commit();
    // The pending deletions are given up only after the commit; had anything failed before,
    // executarExclusao could still cancel them.
    Qr->CommitUpdates();
}

void TListaPagamentosDIRF::excluirItens() {
    if (MessageDlg(tr("Deseja excuir Registro Gerado?"), TMsgDlgType::mtConfirmation, mbYes | mbNo,
                   textos().tituloExcluirItens, {}, contexto().Janela()) != TModalResult::mrYes)
        return;
    if (!Qr->Active())
        abrir();
    Qr->CheckBrowseMode();
    struct Item {
        qint64 id, evento;
        bool autorizado;
    };
    std::vector<Item> itens;
    const int cMarca = Qr->FieldByName(QStringLiteral("MARCADO")).Index();
    const int cId = Qr->FieldByName(chave()).Index();
    const int cEv = Qr->FieldByName(QStringLiteral("ID_REINF_EVENTO")).Index();
    const int cSit = Qr->FieldByName(QStringLiteral("SITUACAO_RFB")).Index();
    // Reads the dataset and not the grid, so a marked row counts even when the filter hides it.
    // Key, event and situation are copied before the first deletion, and the loop below needs
    // nothing more from the list.
    for (int r = 0; r < Qr->RecordCount(); ++r)
        if (Qr->valorLinha(r, cMarca).toInt() == 1)
            itens.push_back({Qr->valorLinha(r, cId).toLongLong(),
                             Qr->valorLinha(r, cEv).toLongLong(),
                             Qr->valorLinha(r, cSit).toString() == QLatin1String("A")});
    std::set<qint64> excluidos;
    for (const Item &item : itens) {
        // Rows that share an authorised event cause one exclusion: two marked rows on event 12
        // send it once and are then deleted one by one. If the exclusion raises, the loop ends
        // before this row is deleted, while rows handled earlier stay deleted, as excluirItem
        // commits each on its own.
        if (item.autorizado && excluidos.insert(item.evento).second)
            excluirEvento(double(item.evento));
        excluirItem(item.id, item.evento);
    }
    abrir();
    if (!itens.empty())
        emit FPagina.apuracaoAlterada();
}

// The row, and its event when no other row of the kind still holds it.
void TListaPagamentosDIRF::excluirItem(qint64 pId, qint64 pEvento) {
    TDatabase &db = contexto().Banco();
    TTransacao t(db);
    TQuery linha(&db);
    // The table's name also gives its key column: for reinf_4010 the statement deletes from
    // dravo_fis.reinf_4010 where id_reinf_4010 = :id.
    linha.setSQL(QStringLiteral("DELETE FROM dravo_fis.%1 WHERE id_%1 = :id").arg(tabela()));
    linha.ParamByName(QStringLiteral("id")).setAsFloat(double(pId));
    linha.ExecSQL();
    TQuery evento(&db);
    // Runs after the row is gone, so NOT EXISTS sees only the other rows of the event. Of three
    // rows sharing one, only the last deletion removes the event, and only if it is still 'NE'; an
    // authorised event stays on record.
    evento.setSQL(QStringLiteral("DELETE FROM dravo_fis.reinf_evento e WHERE "
                                 "e.id_reinf_evento = :id_reinf_evento AND e.tipo_evento = "
                                 "'%1' AND e.situacao_rfb = 'NE' AND NOT EXISTS (SELECT 1 FROM "
                                 "dravo_fis.%2 r WHERE r.id_reinf_evento = e.id_reinf_evento)")
                      .arg(tipoEvento(), tabela()));
    evento.ParamByName(QStringLiteral("id_reinf_evento")).setAsFloat(double(pEvento));
    evento.ExecSQL();
    t.Commit();
}

} // namespace reinf::ui
