/*
 * Asks the Receita for the result of events already sent and carries the answer into the month's
 * situation and the screen. A group either has its events consulted one by one or, when it is a
 * closing, is consulted by the protocol on its row. The situation query belongs to the closing
 * helper and is shared: methods here reopen it and move its cursor, and later steps read whatever
 * row it stands on. Long work runs through the screen's executarLongo, and the screen is refreshed
 * afterwards even when the work fails.
 */
#include "ui/reinf/DetalhesConsultas.h"

#include "host/DataModule.h"
#include "host/Rotinas.h"
#include "reinf/apuracao/ReinfApuracao.h"
#include "reinf/core/Evento2099.h"
#include "reinf/core/Evento4099.h"
#include "ui/reinf/DetalhesFechamento.h"
#include "ui/reinf/DetalhesProgresso.h"
#include "ui/reinf/F_ApuracaoReinfDetalhes.h"

namespace reinf::ui {

namespace {

// The three window counts cover the whole result, so each row carries the same totals. A null
// situacao_rfb is counted as 'NE'. An event that an R9000 event refers to is left out of both the
// rows and the totals.
const char *const SQL_CONSULTA_REGISTROS = R"(
select e.id_reinf_evento, e.situacao_evento, e.situacao_rfb, e.numero_protocolo, e.numero_recibo,
       count(*) filter (where e.situacao_rfb = 'A') over () as autorizados,
       count(*) filter (where e.situacao_rfb = 'P') over () as em_processamento,
       count(*) filter (where coalesce(e.situacao_rfb, 'NE') = 'NE') over () as nao_enviados
from dravo_fis.reinf_evento e
where e.id_reinf_apuracao = :id_reinf_apuracao and e.tipo_evento = :tipo_evento
  and not exists (select 1 from dravo_fis.reinf_evento x
                  where x.tipo_evento = 'R9000' and x.id_reinf_evento_referencia = e.id_reinf_evento)
order by e.id_reinf_evento)";

bool ehFechamento(const QString &pGrupo) {
    return pGrupo == u"R2099" || pGrupo == u"R4099";
}

} // namespace

TConsultasReceita::TConsultasReceita(TF_ApuracaoReinfDetalhes &pTela,
                                     TDetalhesFechamento &pFechamento)
    : FTela(pTela), FFechamento(pFechamento),
      qryConsultaRegistros(std::make_unique<TQuery>(&DataModule_Library->Database1)) {
    // The SQL is set once; each consultation only closes the query, binds new parameters and opens
    // it again.
    qryConsultaRegistros->setSQL(QString::fromUtf8(SQL_CONSULTA_REGISTROS));
}

// Defined here because the header only forward-declares TQuery, and unique_ptr needs the complete
// type to delete it.
TConsultasReceita::~TConsultasReceita() = default;

void TConsultasReceita::atualizarTela() {
    FTela.atualizarFechamento();
    FTela.atualizarCorCabecalho();
}

void TConsultasReceita::consultaRegistros(EnumTipoEvento pTipo) {
    TQuery &q = *qryConsultaRegistros;
    q.Close();
    q.ParamByName(QStringLiteral("id_reinf_apuracao")).setAsFloat(FTela.IdApuracao());
    q.ParamByName(QStringLiteral("tipo_evento")).setAsString(TGenericReinf::tipoEventoStr(pTipo));
    q.Open();
    // Ids and protocols are copied out before the first consultation, so the loop that talks to
    // the Receita does not depend on the query's cursor. The total in processing is the same on
    // each row, so the first row decides for the group: at 0 nothing is consulted. Rows with a
    // blank protocol are skipped.
    std::vector<std::pair<double, QString>> eventos;
    if (!q.IsEmpty() && q.FieldByName(QStringLiteral("em_processamento")).AsInteger() > 0)
        for (q.First(); !q.Eof(); q.Next()) {
            const QString protocolo = q.FieldByName(QStringLiteral("numero_protocolo")).AsString();
            if (!protocolo.trimmed().isEmpty())
                eventos.emplace_back(q.FieldByName(QStringLiteral("id_reinf_evento")).AsFloat(),
                                     protocolo);
        }
    int i = 0;
    for (const auto &[id, protocolo] : eventos) {
        ++i;
        FTela.pnlProgresso->informar(tr("Consultando evento %1 de %2").arg(i).arg(eventos.size()),
                                     i, int(eventos.size()));
        try {
            // Only std::exception is swallowed; anything else ends the loop and reaches the
            // caller.
            FTela.Reinf().consultarRegistro(id, protocolo);
        } catch (const std::exception &) {
            // one event's failure does not stop the others
        }
    }
}

void TConsultasReceita::consultarGrupo(const QString &pGrupo) {
    const TPainelEvento *painel = FFechamento.painel(pGrupo);
    if (painel && painel->Leitura == TLeituraPainel::Fechamento) {
        consultaFechamento(pGrupo);
        return;
    }
    // Resolved before the try, so a text that names no event kind raises at once, with nothing
    // started and no screen refresh.
    const EnumTipoEvento tipo = tipoEventoDoGrupo(pGrupo);
    try {
        FTela.executarLongo(tr("Consultando eventos"), [&](const TContextoApuracao::TProgresso &) {
            consultaRegistros(tipo);
            seguirFechamentos();
        });
    } catch (...) {
        // Some events may have been settled before the failure, so the screen is refreshed before
        // the exception goes on.
        atualizarTela();
        throw;
    }
    atualizarTela();
}

void TConsultasReceita::consultarEmProcessamento() {
    FFechamento.abrirSituacaoEvento();
    TQuery &q = *FFechamento.qrySituacaoEvento;
    // The groups are collected first because consultaFechamento reopens this same query, which
    // would break a loop still walking it. If one closing raises, those after it are not
    // consulted.
    QStringList processando;
    for (q.First(); !q.Eof(); q.Next()) {
        const QString g = q.FieldByName(QStringLiteral("evento")).AsString();
        if (ehFechamento(g) && q.FieldByName(QStringLiteral("situacao_rfb")).AsString() == u"P")
            processando << g;
    }
    for (const QString &g : processando)
        consultaFechamento(g);
    if (processando.isEmpty()) {
        seguirFechamentos();
        atualizarTela();
    }
}

void TConsultasReceita::seguirFechamentos() {
    // Only a month in processing may change here. The new situation is stored with the later
    // transmission time of the two closings, and nothing is written while they still give "PR".
    if (FTela.situacaoAtual() != u"PR")
        return;
    TReinfApuracao &r = FTela.Reinf();
    const QString nova = r.situacaoPelosFechamentos();
    if (nova != u"PR")
        FTela.gravarSituacao(
            nova, std::max(r.Evento2099().DataTransmissao(), r.Evento4099().DataTransmissao()));
}

// The cursor is part of the result: on true it stays on the group's row for the caller to read, on
// false it has run past the last row.
bool TConsultasReceita::irParaGrupo(const QString &g) {
    TQuery &q = *FFechamento.qrySituacaoEvento;
    for (q.First(); !q.Eof(); q.Next())
        if (q.FieldByName(QStringLiteral("evento")).AsString() == g)
            return true;
    return false;
}

void TConsultasReceita::consultaFechamento(const QString &pGrupo) {
    try {
        FTela.executarLongo(tr("Consultando o fechamento"),
                            [&](const TContextoApuracao::TProgresso &progresso) {
                                consultarFechamentoNaReceita(pGrupo, progresso);
                            });
    } catch (...) {
        atualizarTela();
        throw;
    }
    atualizarTela();
}

void TConsultasReceita::consultarFechamentoNaReceita(
    const QString &pGrupo, const std::function<void(const QString &, int, int)> &progresso) {
    TQuery &q = *FFechamento.qrySituacaoEvento;
    // Reopened so that the checks below see current situations. An empty pGrupo then takes the
    // group of the row the query stands on.
    FFechamento.abrirSituacaoEvento();
    QString grupo = pGrupo;
    if (!grupo.isEmpty())
        irParaGrupo(grupo);
    else if (!q.IsEmpty() && q.RecNo() >= 0)
        grupo = q.FieldByName(QStringLiteral("evento")).AsString();
    // 1. a processing group that is not a closing is consulted first
    if (!grupo.isEmpty() && !ehFechamento(grupo) && irParaGrupo(grupo)) {
        if (q.FieldByName(QStringLiteral("situacao_rfb")).AsString() == u"P" ||
            q.FieldByName(QStringLiteral("em_processamento")).AsInteger() > 0)
            consultaRegistros(tipoEventoDoGrupo(grupo));
        // The consultation may have changed the group's situation, so the rows are read again.
        // This also loses the position, which the steps below set anew.
        FFechamento.abrirSituacaoEvento();
    }
    // 2. without a closing row there is nothing to consult
    if (!irParaGrupo(QStringLiteral("R2099")) && !irParaGrupo(QStringLiteral("R4099")))
        return;
    // Step 2 may have left the cursor on the other closing: for "R4099" with both rows present it
    // stopped at R2099. Moving again makes the situation and protocol read below those of the
    // requested group. A group that is not a closing ends here.
    if (grupo.isEmpty() || !irParaGrupo(grupo) || !ehFechamento(grupo))
        return;
    // 3. only a processing closing is consulted
    if (q.FieldByName(QStringLiteral("situacao_rfb")).AsString() != u"P")
        return;
    consultarFechamentoDaLinha(grupo, progresso);
}

// Needs the situation query on the row of `grupo`, which must be "R2099" or "R4099", since
// anything but "R2099" is treated as R-4099. A missing protocol shows an error message and returns
// normally, without raising.
void TConsultasReceita::consultarFechamentoDaLinha(
    const QString &grupo, const std::function<void(const QString &, int, int)> &progresso) {
    TQuery &q = *FFechamento.qrySituacaoEvento;
    const QString protocolo = q.FieldByName(QStringLiteral("numero_protocolo")).AsString();
    if (q.FieldByName(QStringLiteral("numero_protocolo")).IsNull() ||
        protocolo.trimmed().isEmpty()) {
        MessageDlg(tr("Não foi encontrado o número de protocolo do fechamento atual. Favor "
                      "consultar o administrador do sistema."),
                   TMsgDlgType::mtError, mbOK, tr("Consultar Fechamento"), {}, &FTela);
        return;
    }
    const double id = q.FieldByName(QStringLiteral("id_reinf_evento")).AsFloat();
    progresso(tr("Consultando %1")
                  .arg(grupo == u"R2099" ? QStringLiteral("R-2099") : QStringLiteral("R-4099")),
              0, 0);
    TReinfApuracao &r = FTela.Reinf();
    EnumTipoEvento tipo;
    QDateTime data;
    if (grupo == u"R2099") {
        r.consultarFechamento(id, protocolo);
        tipo = EnumTipoEvento::teR2099;
        data = r.Evento2099().DataTransmissao();
    } else {
        r.consultarFechamento4099(id, protocolo);
        tipo = EnumTipoEvento::teR4099;
        data = r.Evento4099().DataTransmissao();
    }
    // An empty answer means the month keeps its situation, so nothing is stored.
    const QString nova = r.situacaoAposConsultaFechamento(tipo);
    if (!nova.isEmpty())
        FTela.gravarSituacao(nova, data);
}

} // namespace reinf::ui
