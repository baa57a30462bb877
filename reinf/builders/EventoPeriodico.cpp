/*
 * Provides the single walk over unsent events, the cache of prepared loading queries and the
 * column readers that the builders rely on. Each enviar method is the matching carregar walk with
 * the transmitter as its callback, and the walks by row and by key both end in carregarSelecao.
 * For each row the component is emptied, then loaded, then handed on; the order matters because
 * all events pass through the same component.
 */
#include "reinf/builders/EventoPeriodico.h"

#include "host/Erro.h"
#include "reinf/core/GenericReinf.h"
#include "reinf/core/Transmissor.h"

namespace reinf {

std::unique_ptr<TQuery> TEventoPeriodico::novaConsulta(const QString &sql) {
    return TGenericReinf::getInstance().getDataSet(sql);
}

TEventoPeriodico::TCargaPreparada::TCargaPreparada(TEventoPeriodico &pConstrutor)
    : FConstrutor(pConstrutor) {
    // Counted rather than flagged, because carregarDados opens its own load inside the one that
    // the walk already holds.
    ++FConstrutor.FCargas;
}

TEventoPeriodico::TCargaPreparada::~TCargaPreparada() {
    // Only the outermost load frees the queries: a walk of two events counts 1, 2, 1, 2, 1, 0 and
    // clears once, at the end.
    if (--FConstrutor.FCargas == 0)
        FConstrutor.FConsultasCarga.clear();
}

TQuery &TEventoPeriodico::consultaCarga(const QString &sql) {
    // A query cached with no load alive would have nothing to free it at the end, so the request
    // is refused.
    if (FCargas <= 0)
        throw Erro(QStringLiteral("Consulta de carga fora de uma carga do evento."));
    // The whole SQL text is the key, so texts that differ even by a space get separate queries.
    for (auto &[texto, consulta] : FConsultasCarga)
        if (texto == sql)
            return *consulta;
    auto q = novaConsulta(sql);
    q->Prepare();
    // The vector owns the queries through pointers, so its growth does not move them and
    // references returned earlier stay valid until the cache is cleared.
    FConsultasCarga.emplace_back(sql, std::move(q));
    return *FConsultasCarga.back().second;
}

void TEventoPeriodico::executarRotina(const QString &rotina) const {
    TStoredProc sp;
    sp.setStoredProcName(QStringLiteral("DRAVO_FIS.PKG_REINF_APURACAO.") + rotina);
    sp.ParamByName(QStringLiteral("P_ID_REINF_APURACAO")).setAsFloat(FIdReinfApuracao);
    sp.ExecProc();
}

void TEventoPeriodico::executarRotina(const QString &rotina, double pIdReinfEvento) const {
    TStoredProc sp;
    sp.setStoredProcName(QStringLiteral("DRAVO_FIS.PKG_REINF_APURACAO.") + rotina);
    sp.ParamByName(QStringLiteral("P_ID_REINF_APURACAO")).setAsFloat(FIdReinfApuracao);
    sp.ParamByName(QStringLiteral("P_ID_REINF_EVENTO")).setAsFloat(pIdReinfEvento);
    sp.ExecProc();
}

TComponenteReinf &TEventoPeriodico::componente() {
    return TTransmissor::getInstance().Componente();
}

TEventoPeriodico::TAoCarregar TEventoPeriodico::enviarAoTransmissor() {
    return [](double idEvento) { TTransmissor::getInstance().enviarEvento(idEvento); };
}

void TEventoPeriodico::enviarSelecao(const QString &selecao, EnumTipoEvento tipo,
                                     const std::function<void(TDataSet &)> &carregar) {
    carregarSelecao(selecao, tipo, carregar, enviarAoTransmissor());
}

void TEventoPeriodico::enviarLinhas(const char *tabela, EnumTipoEvento tipo,
                                    const std::function<void(double)> &carregar) {
    carregarLinhas(tabela, tipo, carregar, enviarAoTransmissor());
}

void TEventoPeriodico::enviarPorChave(const QString &selecao, EnumTipoEvento tipo,
                                      const QString &chave,
                                      const std::function<void(double, double)> &carregar) {
    carregarPorChave(selecao, tipo, chave, carregar, enviarAoTransmissor());
}

void TEventoPeriodico::abrir(TQuery &q, const QString &parametro, double valor) {
    // Closed first because a cached query may still be open on the rows of the previous key.
    q.Close();
    q.ParamByName(parametro).setAsFloat(valor);
    q.Open();
}

void TEventoPeriodico::carregarPendentes(const TAoCarregar &) {
    // A builder that does not override this fails loudly instead of appearing to have nothing
    // pending.
    throw Erro(QStringLiteral("Este evento não pode ser enviado em lotes."));
}

void TEventoPeriodico::carregarSelecao(const QString &selecao, EnumTipoEvento tipo,
                                       const std::function<void(TDataSet &)> &carregar,
                                       const TAoCarregar &aoCarregar) {
    // The selection is a local query outside the cache, since it is opened once per walk and must
    // stay open while the loading queries run.
    auto q = novaConsulta(selecao);
    q->ParamByName(QStringLiteral("id_reinf_apuracao")).setAsFloat(FIdReinfApuracao);
    q->ParamByName(QStringLiteral("tipo_evento")).setAsString(TGenericReinf::tipoEventoStr(tipo));
    q->Open();
    // Held for the whole loop so that the count does not fall to 0 between two events, which would
    // discard the prepared queries.
    TCargaPreparada carga(*this);
    auto &transmissor = TTransmissor::getInstance();
    for (q->First(); !q->Eof(); q->Next()) {
        transmissor.limparTransmissor();
        const double idEvento = q->FieldByName(QStringLiteral("id_reinf_evento")).AsFloat();
        // Set before loading, so if the load or the callback raises, IdEvento() still names the
        // event that failed.
        FIdEvento = idEvento;
        carregar(*q);
        aoCarregar(idEvento);
    }
}

void TEventoPeriodico::carregarLinhas(const char *tabela, EnumTipoEvento tipo,
                                      const std::function<void(double)> &carregar,
                                      const TAoCarregar &aoCarregar) {
    // Every %1 takes the table name: reinf_2050 gives "select s.id_reinf_2050" from
    // dravo_fis.reinf_2050. The name goes into the SQL text itself, so it has to be a fixed
    // identifier of the builder.
    const QString selecao = QStringLiteral(R"(
select s.id_%1, e.id_reinf_evento
  from dravo_fis.reinf_evento e
  join dravo_fis.%1 s on s.id_reinf_evento = e.id_reinf_evento
 where e.id_reinf_apuracao = :id_reinf_apuracao
   and e.situacao_rfb = 'NE'
   and e.tipo_evento = :tipo_evento
 order by e.id_reinf_evento)")
                                .arg(QLatin1String(tabela));
    const QString coluna = QStringLiteral("id_") + QLatin1String(tabela);
    // Capturing by reference is sound because carregarSelecao finishes with the lambda before it
    // returns.
    carregarSelecao(
        selecao, tipo, [&](TDataSet &linha) { carregar(linha.FieldByName(coluna).AsFloat()); },
        aoCarregar);
}

void TEventoPeriodico::carregarPorChave(const QString &selecao, EnumTipoEvento tipo,
                                        const QString &chave,
                                        const std::function<void(double, double)> &carregar,
                                        const TAoCarregar &aoCarregar) {
    carregarSelecao(
        selecao, tipo,
        [&](TDataSet &linha) {
            carregar(linha.FieldByName(chave).AsFloat(),
                     linha.FieldByName(QStringLiteral("id_reinf_evento")).AsFloat());
        },
        aoCarregar);
}

namespace colunas {

TValor valor(TDataSet &d, const QString &campo) {
    TField &f = d.FieldByName(campo);
    if (f.IsNull())
        return {};
    // Taken as text because a double cannot hold most decimal fractions exactly, 0.10 among them.
    const QString t = f.AsString();
    if (auto v = TValor::deTexto(t))
        return *v;
    throw Erro(QStringLiteral("Valor inválido na coluna %1: %2").arg(campo, t));
}

QString texto(TDataSet &d, const QString &campo) {
    return d.FieldByName(campo).AsString();
}

qint64 inteiro(TDataSet &d, const QString &campo) {
    return d.FieldByName(campo).AsInteger();
}

QDate data(TDataSet &d, const QString &campo) {
    return d.FieldByName(campo).AsDate();
}

int sequencial(TDataSet &d, const QString &campo) {
    return sequencialDoId(inteiro(d, campo));
}

qint64 codigoSuspensao(TDataSet &d, const QString &campo) {
    const QString t = texto(d, campo).trimmed();
    bool ok = false;
    const qint64 v = t.toLongLong(&ok);
    // The limit applies to the trimmed text, not to the number: fifteen characters are refused
    // even if most are leading zeros. An empty column fails the conversion and raises too, while
    // "0012" passes and becomes 12.
    if (!ok || v < 0 || t.size() > 14)
        throw Erro(QStringLiteral("Código de suspensão inválido: %1").arg(t));
    return v;
}

void ideEvento(TIdeEvento2 &ide, TDataSet &d) {
    ide.IndRetif = trOriginal;
    ide.NrRecibo.clear();
    ide.PerApur = texto(d, QStringLiteral("per_apur"));
    ide.ProcEmi = peAplicEmpregador;
    ide.VerProc = texto(d, QStringLiteral("ver_proc"));
}

void ideContri(TideContri &ide, TDataSet &d) {
    ide.TpInsc = tiCNPJ;
    ide.NrInsc = texto(d, QStringLiteral("nr_insc"));
}

TtpProc tipoProcesso(TDataSet &d, const QString &campo) {
    // An unknown code raises instead of falling back to one of the two types.
    switch (inteiro(d, campo)) {
    case 1:
        return tpAdministrativo;
    case 2:
        return tpJudicial;
    default:
        throw Erro(
            QStringLiteral("Tipo de processo inválido (%1): %2").arg(campo, texto(d, campo)));
    }
}

} // namespace colunas

} // namespace reinf
