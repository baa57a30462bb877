/*
 * Turns one stored row of reinf_2055 into an R-2055 event that pairs the acquiring establishment
 * with a rural producer. The constructor gives the base class the table, the routine names and the
 * header columns, with no extra joins because no header total is computed. preencher takes both
 * inscriptions from the header row, then walks the acquisitions and, inside each, the judicial
 * processes that suspend part of the contribution.
 */
#include "reinf/builders/Evento2055.h"

#include "host/Erro.h"

namespace reinf {

namespace {

// tipo_inscricao holds the layout's code of the producer: 1 CNPJ, 2 CPF.
const char *const ColunasCabecalho = R"(
       dravo.so_numero(est.cgc) as nr_inscestab,
       coalesce(r.tipo_inscricao, 0) as tp_inscprod,
       dravo.so_numero(coalesce(r.numero_inscricao, '0')) as nr_inscprod)";

// The order by id also decides which acquisition is the first, and so whose indopccp speaks for
// the whole event in preencher.
const char *const SqlAquisicoes = R"(
select q.id_reinf_2055_aquisicao, q.ind_aquisicao, q.indopccp,
       coalesce(q.valor_receita_bruta, 0) as vlr_recbruta,
       coalesce(q.valor_contribuicao, 0) as vlr_cpapur,
       coalesce(q.valor_contribuicao_gilrat, 0) as vlr_ratapur,
       coalesce(q.valor_contribuicao_senar, 0) as vlr_senarapur
  from dravo_fis.reinf_2055_aquisicao q
 where q.id_reinf_2055 = :id_reinf_2055
 order by q.id_reinf_2055_aquisicao)";

// The producer's inscription: 2 is a CPF; 1 (and a row without a type) a CNPJ.
TtpInsc tipoInscricaoProdutor(TDataSet &d) {
    // ColunasCabecalho turns a null tipo_inscricao into 0, so a row without a type lands in case 0
    // and is declared as a CNPJ. Another code, such as 3, stops the load with an error that shows
    // the value.
    switch (colunas::inteiro(d, QStringLiteral("tp_inscprod"))) {
    case 2:
        return tiCPF;
    case 0:
    case 1:
        return tiCNPJ;
    default:
        throw Erro(QStringLiteral("Tipo de inscrição do produtor inválido: %1")
                       .arg(colunas::texto(d, QStringLiteral("tp_inscprod"))));
    }
}

} // namespace

TEvento2055::TEvento2055(double pIdApuracaoReinf)
    : TEventoPorLinha(pIdApuracaoReinf, "reinf_2055", EnumTipoEvento::teR2055,
                      "APURARPRODUCAORURAL", "GERAREVENTOEXCLUSAOR2055", ColunasCabecalho) {}

void TEvento2055::limparColecao() {
    eventos().R2055.Clear();
}

void TEvento2055::preencher(TDataSet &d, double pIdReinf2055) {
    TQuery *const aquisicoes = &consultaCarga(QString::fromUtf8(SqlAquisicoes));
    // Static, so the text is put together on the first call and reused for later events; it
    // depends on constants alone.
    static const QString sqlDosProcessos =
        sqlProcessos("reinf_2055_processo", "id_reinf_2055_aquisicao", ValoresProcessoRural);
    TQuery *const processos = &consultaCarga(sqlDosProcessos);
    auto &evt = eventos().R2055.New().evtAqProd();
    colunas::identificacao(evt, d);

    auto &adq = evt.infoAquisProd.ideEstabAdquir;
    adq.tpInscAdq = tiCNPJ;
    adq.nrInscAdq = colunas::texto(d, QStringLiteral("nr_inscestab"));
    adq.tpInscProd = tipoInscricaoProdutor(d);
    adq.nrInscProd = colunas::texto(d, QStringLiteral("nr_inscprod"));

    // Opened by hand rather than through paraCadaLinha, because the first row is needed for the
    // producer's option before the loop over the acquisitions starts.
    abrir(*aquisicoes, QStringLiteral("id_reinf_2055"), pIdReinf2055);
    // the producer's option (indOpcCP) is the first acquisition's, written only when "S"
    adq.indOpcCP.clear();
    // The empty test comes first so that no column is read without a row. Trimming lets a padded
    // "S " count as "S"; with another value, or without acquisitions, indOpcCP stays empty.
    if (!aquisicoes->IsEmpty() &&
        colunas::texto(*aquisicoes, QStringLiteral("indopccp")).trimmed() == QLatin1String("S"))
        adq.indOpcCP = QStringLiteral("S");

    adq.detAquis.Clear();
    for (aquisicoes->First(); !aquisicoes->Eof(); aquisicoes->Next()) {
        auto &q = *aquisicoes;
        auto &det = adq.detAquis.New();
        // the stored acquisition indicator is the layout's code, 1 … 7
        det.indAquis = colunas::codigoLeiaute<TdetAquis>(q, QStringLiteral("ind_aquisicao"),
                                                         "Indicativo de aquisição");
        det.vlrBruto = colunas::valor(q, QStringLiteral("vlr_recbruta"));
        det.vlrCPDescPR = colunas::valor(q, QStringLiteral("vlr_cpapur"));
        det.vlrRatDescPR = colunas::valor(q, QStringLiteral("vlr_ratapur"));
        det.vlrSenarDesc = colunas::valor(q, QStringLiteral("vlr_senarapur"));
        det.infoProcJud.Clear();
        // The id is read from the acquisition the outer loop stands on, so each detAquis receives
        // the processes of its own row. This inner walk must finish before aquisicoes moves on.
        paraCadaLinha(
            *processos, QStringLiteral("id_reinf_2055_aquisicao"),
            q.FieldByName(QStringLiteral("id_reinf_2055_aquisicao")).AsFloat(), [&](TDataSet &p) {
                auto &proc = det.infoProcJud.New();
                proc.nrProc = colunas::texto(p, QStringLiteral("nr_proc"));
                proc.codSusp = colunas::texto(p, QStringLiteral("cod_susp"));
                lerValoresProcessoRural(p, proc.vlrCPNRet, proc.vlrRatNRet, proc.vlrSenarNRet);
            });
    }
}

} // namespace reinf
