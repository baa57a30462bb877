// The page "Aquisição Produção Rural" (R-2055): the producers of the month, their
// derivation, the exclusion of the authorised ones at the Receita and the deletion
// of the others, and the export of the list.

#include "host/Rotinas.h"
#include "reinf/apuracao/ReinfApuracao.h"
#include "ui/framework/Exportacao.h"
#include "ui/framework/Mensagens.h"
#include "ui/reinf/AbaSerie2000.h"
#include "ui/reinf/AbaServicosTomados.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QSet>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace reinf {
namespace ui {

using namespace serie2000;

namespace {

// One row per producer of the assessment with its acquisition, the producer's
// name, the suspended sums of its processes and the situation of its event (an
// event whose exclusion the Receita accepted or is processing does not count).
const char *const Sql2055 = R"(
select r.id_reinf_2055, r.id_reinf_apuracao, r.id_reinf_evento, r.tipo_inscricao,
       dravo.so_numero(em.cgc) as numero_inscricao_estab,
       dravo.so_numero(r.numero_inscricao) as numero_inscricao,
       dravo.formata_cnpj(r.numero_inscricao) as cpf_cnpj,
       coalesce(en.nome, f.razao_social) as razao_social,
       case when aq.indopccp = 'S' then 'Sim' else 'Não' end as incidencia_funrural,
       aq.valor_contribuicao, aq.valor_contribuicao_gilrat, aq.valor_contribuicao_senar,
       coalesce(aq.valor_contribuicao, 0) + coalesce(aq.valor_contribuicao_gilrat, 0)
         + coalesce(aq.valor_contribuicao_senar, 0) as total_cont_gilrat_senar,
       aq.valor_receita_bruta,
       coalesce(p.valor_contrib_suspensa, 0) as valor_contrib_suspensa,
       coalesce(p.valor_contrib_suspensa_gilrat, 0) as valor_contrib_suspensa_gilrat,
       coalesce(p.valor_contrib_suspensa_senar, 0) as valor_contrib_suspensa_senar,
       {situacao_rfb}
       case r.tipo_inscricao when 1 then 'CNPJ' when 2 then 'CPF' end as tipo_inscricao_descricao,
       a.codigo_empresa as empresa_apuracao,
       r.codigo_empresa,
       em.razao_social as razao_social_empresa,
       aq.ind_aquisicao
  from dravo_fis.reinf_2055 r
  join dravo_fis.reinf_apuracao a on a.id_reinf_apuracao = r.id_reinf_apuracao
  join dravo_fis.empresa em on em.codigo_empresa = r.codigo_empresa
  left join dravo_fis.reinf_2055_aquisicao aq on aq.id_reinf_2055 = r.id_reinf_2055
  left join dravo_mat.fornecedor f on f.codigo_fornecedor = r.codigo_fornecedor
  left join lateral (select e2.nome
                       from dravo_ven.entidade e2
                       left join dravo_pec.pecuarista pc on pc.id_entidade = e2.id_entidade
                      where e2.cpf_cnpj = r.numero_inscricao
                      order by e2.id_entidade
                      limit 1) en on true
  left join lateral (select sum(pp.valor_contrib_suspensa) as valor_contrib_suspensa,
                            sum(pp.valor_contrib_suspensa_gilrat) as valor_contrib_suspensa_gilrat,
                            sum(pp.valor_contrib_suspensa_senar) as valor_contrib_suspensa_senar
                       from dravo_fis.reinf_2055_processo pp
                      where pp.id_reinf_2055_aquisicao = aq.id_reinf_2055_aquisicao) p on true
 where r.id_reinf_apuracao = :id_reinf_apuracao
 order by r.codigo_empresa, coalesce(en.nome, f.razao_social), r.id_reinf_2055)";

} // namespace

// One query, qry2055, feeds the grid and also drives both actions: they walk its rows to learn
// each event's situation and delete through its cursor. "Apurar" and "Excluir" follow the same
// path: confirm, run inside executarAcao, check that the assessment is still "AB", ask the
// exclusion of the authorised events at the Receita, change the tables in one transaction, then
// stamp the assessment. Deleting a row runs antesExcluir and depoisExcluir, so the dependent
// tables are handled there and not in the loop.
class TAbaAquisicaoProducaoRural : public TAbaSerie2000 {
    Q_OBJECT
public:
    TAbaAquisicaoProducaoRural(TContextoApuracao &ctx, QWidget *parent)
        : TAbaSerie2000(ctx, parent) {
        setObjectName(QStringLiteral("tbsAquisicaoProducaoRural"));
        qry2055 = new TQueryEditavel(&ctx.Banco(), this);
        qry2055->setObjectName(QStringLiteral("qry2055"));
        // Sql2055 carries a {situacao_rfb} mark that is not SQL, so the text has to pass through
        // comSituacaoEvento before the query can take it.
        qry2055->setSQL(comSituacaoEvento(Sql2055));
        // A listed row joins several tables, so the statement names the one the row stands for.
        // The acquisitions and processes need their own deletes, made in antesExcluir.
        upd2055.DeleteSQL = QStringLiteral(
            "delete from DRAVO_FIS.REINF_2055 where ID_REINF_2055 = :OLD_ID_REINF_2055");
        qry2055->UpdateObject = &upd2055;
        qry2055->AfterOpen = [](TQueryEditavel &q) {
            q.Info(QStringLiteral("numero_inscricao_estab")).EditMask = MascaraCnpj;
        };
        // These two hooks surround each Delete of the query: the first clears the child rows, the
        // second writes the producer's delete and then tries to remove its event. Deleting a row
        // of qry2055 anywhere therefore takes this whole chain with it.
        qry2055->BeforeDelete = [this](TQueryEditavel &q) { antesExcluir(q); };
        qry2055->AfterDelete = [this](TQueryEditavel &q) { depoisExcluir(q); };

        auto *lay = new QVBoxLayout(this);
        auto *topo = new QHBoxLayout;
        lblTitulo = tituloPagina(this);
        topo->addWidget(lblTitulo, 1);
        btnApurarR2055 = botao(QStringLiteral("btnApurarR2055"), this);
        btnLimparProducaoRural = botao(QStringLiteral("btnLimparProducaoRural"), this);
        btnExportar2055 = new QToolButton(this);
        btnExportar2055->setObjectName(QStringLiteral("btnExportar2055"));
        btnExportar2055->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
        topo->addWidget(btnApurarR2055);
        topo->addWidget(btnLimparProducaoRural);
        topo->addWidget(btnExportar2055);
        lay->addLayout(topo);

        grd2055 = new TGrade(this);
        grd2055->setObjectName(QStringLiteral("grd2055"));
        grd2055->setSomenteLeitura(true);
        grd2055->setDataSet(qry2055);
        // The order of these calls matters: retraduzir gives the titles as a list without field
        // names, so the n-th title belongs to the n-th column added here. A column added, removed
        // or moved needs the same change there. Passing true gives the column the money format.
        auto add = [&](const char *campo, int largura, bool dinheiro = false) {
            grd2055->adicionarColuna(coluna(QString::fromLatin1(campo), {}, {}, largura,
                                            dinheiro ? Dinheiro : QString(), dinheiro, Reais));
        };
        add("situacao_rfb", 60);
        add("codigo_empresa", 45);
        add("cpf_cnpj", 135);
        add("razao_social", 220);
        add("incidencia_funrural", 90);
        add("ind_aquisicao", 105);
        add("valor_receita_bruta", 115, true);
        add("valor_contribuicao", 110, true);
        add("valor_contribuicao_gilrat", 100, true);
        add("valor_contribuicao_senar", 100, true);
        add("total_cont_gilrat_senar", 100, true);
        add("valor_contrib_suspensa", 100, true);
        add("valor_contrib_suspensa_gilrat", 100, true);
        add("valor_contrib_suspensa_senar", 100, true);
        lay->addWidget(grd2055, 1);

        connect(btnApurarR2055, &QPushButton::clicked, this, [this] { apurar(); });
        connect(btnLimparProducaoRural, &QPushButton::clicked, this, [this] { excluir(); });
        connect(btnExportar2055, &QToolButton::clicked, this, [this] { exportar(); });
        // Comes last because it writes to the title, the buttons and the grid's columns, all of
        // which must exist by then.
        retraduzir();
    }

    void entrar() override { reabrirListas(); }

    // The assessment's id is read from the context at each call, so the list follows a change of
    // month. The query is closed before the parameter changes and opened again to fetch with the
    // new value.
    void reabrirListas() override {
        qry2055->Close();
        qry2055->ParamByName(QStringLiteral("id_reinf_apuracao"))
            .setAsFloat(FContexto.IdApuracao());
        qry2055->Open();
    }

    // Only the two actions that change data follow the edit state. Export stays available, as it
    // only reads the list.
    void aplicarEdicao(bool pLiberada) override {
        btnApurarR2055->setEnabled(pLiberada);
        btnLimparProducaoRural->setEnabled(pLiberada);
    }

    void retraduzir() override {
        lblTitulo->setText(tr("R-2055 - Aquisição Produção Rural"));
        btnApurarR2055->setText(tr("Apurar"));
        btnLimparProducaoRural->setText(tr("Excluir"));
        btnExportar2055->setToolTip(tr("Exportar"));
        const QString suspensas = tr("Contribuições Suspensas por Processos");
        // Fourteen titles for the fourteen columns, matched by position. The last three share the
        // text on suspended contributions, which tells them apart from the earlier GILRAT and
        // SENAR columns of the same title.
        retitular(grd2055, {{tr("Sit. Evento"), {}},
                            {tr("Emp."), {}},
                            {tr("CPF/CNPJ"), {}},
                            {tr("Razão Social"), {}},
                            {tr("Incidência Folha"), {}},
                            {tr("Indicativo Aquisição"), {}},
                            {tr("Total Receita Bruta"), {}},
                            {tr("Contrib. Previdencia"), {}},
                            {tr("Contrib. GILRAT"), {}},
                            {tr("Contrib. SENAR"), {}},
                            {tr("Funrural"), {}},
                            {tr("Total Contrib."), suspensas},
                            {tr("Contrib. GILRAT"), suspensas},
                            {tr("Contrib. SENAR"), suspensas}});
    }

private:
    // The events of the listed rows in situation "A" (each once), in list order.
    QList<double> eventosAutorizados(bool somenteAutorizados) {
        QList<double> ids;
        // The walk moves the query's own cursor, so the controls are detached while it runs and
        // the current row is noted to be restored afterwards.
        qry2055->DisableControls();
        const int posicao = qry2055->RecNo();
        for (qry2055->First(); !qry2055->Eof(); qry2055->Next()) {
            TField &ev = qry2055->FieldByName(QStringLiteral("id_reinf_evento"));
            // A producer without an event has nothing to exclude. The join gives one row per
            // acquisition, so a producer with two acquisitions shows the same event twice; it is
            // added once, and its exclusion is asked once.
            if (ev.IsNull() || ids.contains(ev.AsFloat()))
                continue;
            if (!somenteAutorizados || situacaoLinha(*qry2055) == QLatin1String("A"))
                ids.append(ev.AsFloat());
        }
        // Puts the cursor back on the user's row, which confirmarPelaLinha reads to choose its
        // question. Positions count from 0, so with an empty list the test 0 < 0 fails and no move
        // is tried.
        if (posicao >= 0 && posicao < qry2055->RecordCount())
            qry2055->setRecNo(posicao);
        qry2055->EnableControls();
        return ids;
    }

    // Asks the exclusion of each authorised producer's event; false when the
    // Receita refused one or a send failed (the user was told with `textoFalha`).
    bool excluirAutorizados(const TContextoApuracao::TProgresso &progresso,
                            const QString &textoFalha) {
        return excluirNaReceita(
            [&] {
                // The list of ids is complete before the first exclusion is asked, so the sending
                // does not depend on the query's cursor.
                excluirEventos(
                    eventosAutorizados(true),
                    [this](double id) { FContexto.Reinf().excluiraAquisicaoProducaoRural(id); },
                    progresso, tr("Excluindo na Receita o evento %1"));
            },
            textoFalha, tr("Reabrir Reinf"));
    }

    // Only the row under the cursor chooses the wording of the question. The action that follows
    // covers the whole list, whichever row was selected.
    bool confirmarPelaLinha(const QString &textoAutorizado, const QString &textoPrimeiraVez) {
        const bool autorizado = situacaoLinha(*qry2055) == QLatin1String("A");
        return confirmar(autorizado ? textoAutorizado : textoPrimeiraVez, FContexto.Janela(),
                         tr("Apurar Produção Rural"));
    }

    // "Apurar": the authorised producers are excluded at the Receita first (only
    // once the month's closing is authorised), then the month is derived again.
    void apurar() {
        // Tested before the question, so a click during a running action does not even open the
        // confirmation.
        if (FExecutando)
            return;
        if (!confirmarPelaLinha(textoAutorizadoApurar(),
                                tr("Deseja apurar as informações da Produção Rural?")))
            return;
        executarAcao(tr("Apurar Produção Rural"), [this](
                                                      const TContextoApuracao::TProgresso &prog) {
            // The situation is read again here, after the user has answered; anything other than
            // "AB" ends the action with nothing changed.
            if (situacaoApuracao(FContexto) != QLatin1String("AB"))
                return;
            postarApuracao(FContexto.MainTable());
            // The order of the two tests is needed: excluirAutorizados sends requests to the
            // Receita, and && keeps it from running when there is no authorised closing. In that
            // case the derivation goes ahead directly. A failed exclusion returns before the
            // derivation, so the stored rows stay as they were.
            if (FContexto.Reinf().PossuiFechamentoAutrorizado() &&
                !excluirAutorizados(prog, tr("Não foi Possível Reabrir o Reinf na Receita.\nSegue "
                                             "abaixo o erro retornado.\n")))
                return;
            prog(tr("Apurando a Aquisição de Produção Rural"), 0, 0);
            try {
                // Commit is reached only when the derivation ends without an exception. On a
                // failure `t` is destroyed before the handler runs, so the transaction object no
                // longer exists while the message waits for the user.
                TTransacao t(FContexto.Banco());
                FContexto.Reinf().gerarAquisicaoProducaoRural();
                t.Commit();
            } catch (const std::exception &e) {
                mostrarFalha(tr("Não foi Possível Apurar o Aquisição de Produção Rural.\nSegue "
                                "abaixo o erro retornado.\n") +
                                 QString::fromUtf8(e.what()),
                             FContexto.Janela(), tr("Apurar Reinf"));
                return;
            }
            // Reached only on success, since each failure above returns first; a failed derivation
            // does not stamp the assessment.
            carimbarApuracao(FContexto.MainTable());
        });
    }

    // "Excluir": each producer's own event decides. An authorised one is excluded
    // at the Receita (R-9000) and its rows stay; one not sent is deleted with its
    // acquisitions and processes; while any is processing or sent without a known
    // answer nothing is done, until the Receita's answer is read.
    void excluir() {
        if (FExecutando)
            return;
        if (!confirmarPelaLinha(textoAutorizadoExcluir(),
                                tr("Deseja excluir as informações da Produção Rural?")))
            return;
        executarAcao(tr("Excluir Produção Rural"), [this](
                                                       const TContextoApuracao::TProgresso &prog) {
            if (situacaoApuracao(FContexto) != QLatin1String("AB"))
                return;
            postarApuracao(FContexto.MainTable());
            // the situations as they are now
            reabrirListas();
            // The two sets hold different keys: event ids in processando, producer ids in
            // naoEnviados. Being sets, they ignore the repeated rows of a producer: one with two
            // acquisitions and an event in "P" counts as 1 in the message.
            QSet<qint64> processando, naoEnviados;
            for (qry2055->First(); !qry2055->Eof(); qry2055->Next()) {
                const QString sit = situacaoLinha(*qry2055);
                // Whatever is neither "P" nor "A" is marked for deletion, so a new situation code
                // would fall into that group unless it is handled here.
                if (sit == QLatin1String("P"))
                    processando.insert(
                        qint64(qry2055->FieldByName(QStringLiteral("id_reinf_evento")).AsFloat()));
                else if (sit != QLatin1String("A"))
                    naoEnviados.insert(
                        qint64(qry2055->FieldByName(QStringLiteral("id_reinf_2055")).AsFloat()));
            }
            // One event in "P" stops the action for the whole list, before any request is sent or
            // any row deleted.
            if (!processando.isEmpty()) {
                MessageDlg(tr("%1 evento(s) desta lista estão em processamento ou aguardando a "
                              "resposta da Receita e não podem ser excluídos agora.\rUse "
                              "\"consultar\" no Fechamento e exclua depois que a Receita "
                              "responder.")
                               .arg(processando.size()),
                           TMsgDlgType::mtWarning, mbOK, tr("Excluir Produção Rural"), {},
                           FContexto.Janela());
                return;
            }
            const QString falha = tr(
                "Não foi possivel reabrir o Reinf na Receita.\nSegue abaixo o erro retornado.\n");
            // Goes before the local deletes because a rollback cannot undo what the Receita has
            // accepted. naoEnviados was filled earlier, so the producers whose events are excluded
            // here are not in it and keep their rows.
            if (!excluirAutorizados(prog, falha))
                return;
            try {
                // One transaction covers all the producers: if the third fails, Commit is not
                // reached for the first two either. EAbort has its own handler, ahead of the
                // general one, so that the user does not get a second message.
                TTransacao t(FContexto.Banco());
                excluirLinhas(prog, naoEnviados);
                t.Commit();
            } catch (const EAbort &) {
                return; // the row deletion told the user already
            } catch (const std::exception &e) {
                mostrarFalha(falha + QString::fromUtf8(e.what()), FContexto.Janela(),
                             tr("Reabrir Reinf"));
                return;
            }
            carimbarApuracao(FContexto.MainTable());
        });
    }

    // Deletes the listed producers of `pIds` (a producer listed twice, once per
    // acquisition, is deleted once).
    void excluirLinhas(const TContextoApuracao::TProgresso &prog, const QSet<qint64> &pIds) {
        QSet<qint64> excluidos;
        // Taken before the loop, because the deletes shrink the list while the progress needs a
        // fixed total.
        const int total = qry2055->RecordCount();
        int feitos = 0;
        qry2055->DisableControls();
        try {
            qry2055->First();
            while (!qry2055->IsEmpty() && !qry2055->Eof()) {
                const qint64 id =
                    qint64(qry2055->FieldByName(QStringLiteral("id_reinf_2055")).AsFloat());
                prog(tr("Excluindo a Produção Rural"), feitos++, total);
                // With rows of producers 7, 7 and 9, all in pIds, the first 7 is deleted, the
                // second is passed over because 7 is already in excluidos, and 9 is deleted.
                // Progress counts rows visited: 0, 1 and 2 of 3.
                if (excluidos.contains(id) || !pIds.contains(id)) {
                    qry2055->Next();
                    continue;
                }
                // No Next follows: the loop counts on the delete leaving the cursor on the
                // following row, and a Next here would skip that one. Exceptions from the two
                // delete hooks also come out at this call.
                qry2055->Delete();
                excluidos.insert(id);
            }
        } catch (...) {
            // The controls must be attached again on this path too, or the grid would stay frozen.
            // The exception then goes on to excluir, which leaves without committing.
            qry2055->EnableControls();
            throw;
        }
        qry2055->EnableControls();
    }

    // Before a row goes: the processes of its acquisitions, then the acquisitions.
    void antesExcluir(TQueryEditavel &q) {
        // Kept in a field because depoisExcluir runs when the row is gone and can no longer be
        // asked for its event.
        FEventoExcluido = q.FieldByName(QStringLiteral("id_reinf_evento")).AsFloat();
        try {
            const double id = q.FieldByName(QStringLiteral("id_reinf_2055")).AsFloat();
            TQuery processos(&FContexto.Banco());
            // The processes go first because they are found through the acquisitions: in the
            // opposite order the subselect would return nothing and the processes would be left
            // behind. Both deletes go by producer, so they take all its acquisitions, not just the
            // one on the current row.
            processos.setSQL(QStringLiteral(
                "DELETE FROM DRAVO_FIS.REINF_2055_PROCESSO WHERE id_REINF_2055_AQUISICAO IN "
                "(SELECT id_REINF_2055_AQUISICAO FROM DRAVO_FIS.REINF_2055_AQUISICAO WHERE "
                "id_REINF_2055 = :id_REINF_2055)"));
            processos.ParamByName(QStringLiteral("id_REINF_2055")).setAsFloat(id);
            processos.ExecSQL();
            TQuery aquisicoes(&FContexto.Banco());
            aquisicoes.setSQL(QStringLiteral(
                "DELETE FROM DRAVO_FIS.REINF_2055_AQUISICAO WHERE id_REINF_2055 = :id_REINF_2055"));
            aquisicoes.ParamByName(QStringLiteral("id_REINF_2055")).setAsFloat(id);
            aquisicoes.ExecSQL();
        } catch (const std::exception &e) {
            mostrarFalha(tr("Não foi possivel excluir Aquisição de Produção Rural.\nSegue abaixo o "
                            "erro retornado.\n") +
                             QString::fromUtf8(e.what()),
                         FContexto.Janela(), tr("Excluir Produção Rural"));
            // Replaces the original error, already shown, and stops the producer's own delete. It
            // passes through excluirLinhas to excluir, which returns in silence.
            throw EAbort();
        }
    }

    // The delete is written at once; the producer's event, never sent and now
    // without data, goes with it.
    void depoisExcluir(TQueryEditavel &q) {
        // Must come before the event's delete: while the producer's row is still in the table, the
        // first "not exists" below fails and the event would stay.
        aplicarJa(q);
        if (FEventoExcluido <= 0)
            return;
        TQuery ev(&FContexto.Banco());
        // The conditions decide, not the caller: the event goes only if it is an R2055 in
        // situation 'NE', no other producer row uses it and no other event refers to it. Otherwise
        // the statement deletes no row and raises no error.
        ev.setSQL(QStringLiteral(
            "delete from dravo_fis.reinf_evento e where e.id_reinf_evento = :id "
            "and e.tipo_evento = 'R2055' and e.situacao_rfb = 'NE' "
            "and not exists (select 1 from dravo_fis.reinf_2055 r where r.id_reinf_evento = "
            "e.id_reinf_evento) "
            "and not exists (select 1 from dravo_fis.reinf_evento x where "
            "x.id_reinf_evento_referencia = e.id_reinf_evento)"));
        ev.ParamByName(QStringLiteral("id")).setAsFloat(FEventoExcluido);
        ev.ExecSQL();
    }

    void exportar() {
        // A query not yet opened, or one without rows, gives no file and no message.
        if (!qry2055->Active() || qry2055->IsEmpty())
            return;
        try {
            ExportarGridExcel(grd2055);
        } catch (...) {
            // an export that could not be written leaves everything as it was
        }
    }

    TQueryEditavel *qry2055;
    TUpdateSQL upd2055;
    TGrade *grd2055;
    QLabel *lblTitulo;
    QPushButton *btnApurarR2055, *btnLimparProducaoRural;
    QToolButton *btnExportar2055;
    // Passes the event's id from antesExcluir to depoisExcluir and is overwritten at each delete.
    // Zero or less means there is no event to remove.
    double FEventoExcluido = 0;
};

// The page's class exists only in this source, so other code creates it here and uses it through
// TAbaEventos. The query receives the address of the context's connection, which must therefore
// outlive the page.
TAbaEventos *criarAbaAquisicaoProducaoRural(TContextoApuracao &pContexto, QWidget *parent) {
    return new TAbaAquisicaoProducaoRural(pContexto, parent);
}

} // namespace ui
} // namespace reinf

#include "AbaAquisicaoProducaoRural.moc"
