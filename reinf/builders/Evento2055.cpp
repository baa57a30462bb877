#include "reinf/builders/Evento2055.h"

#include "host/Erro.h"

namespace reinf {

namespace {

// tipo_inscricao holds the layout's code of the producer: 1 CNPJ, 2 CPF.
const char *const SqlCabecalho = R"(
select e.id_reinf_evento as id,
       to_char(a.data_inicial, 'YYYY-MM') as per_apur,
       pkg_reinf_apuracao.buscaversaoreinf(a.data_inicial) as ver_proc,
       dravo.so_numero(em.cgc) as nr_insc,
       dravo.so_numero(em_2055.cgc) as nr_inscestab,
       coalesce(r.tipo_inscricao, 0) as tp_inscprod,
       dravo.so_numero(coalesce(r.numero_inscricao, '0')) as nr_inscprod
  from dravo_fis.reinf_2055 r
  join dravo_fis.reinf_evento e on e.id_reinf_evento = r.id_reinf_evento
  join dravo_fis.reinf_apuracao a on a.id_reinf_apuracao = e.id_reinf_apuracao
  join dravo_fis.empresa em on em.codigo_empresa = a.codigo_empresa
  join dravo_fis.empresa em_2055 on em_2055.codigo_empresa = r.codigo_empresa
 where r.id_reinf_2055 = :id_reinf_2055
   and e.situacao_rfb = 'NE')";

const char *const SqlAquisicoes = R"(
select q.id_reinf_2055_aquisicao, q.ind_aquisicao, q.indopccp,
       coalesce(q.valor_receita_bruta, 0) as vlr_recbruta,
       coalesce(q.valor_contribuicao, 0) as vlr_cpapur,
       coalesce(q.valor_contribuicao_gilrat, 0) as vlr_ratapur,
       coalesce(q.valor_contribuicao_senar, 0) as vlr_senarapur
  from dravo_fis.reinf_2055_aquisicao q
 where q.id_reinf_2055 = :id_reinf_2055
 order by q.id_reinf_2055_aquisicao)";

const char *const SqlProcessos = R"(
select pr.codigo_tipo_processo as tp_proc, pr.numero_processo as nr_proc,
       ps.codigo_suspensao as cod_susp,
       coalesce(p.valor_contrib_suspensa, 0) as vlr_cpsusp,
       coalesce(p.valor_contrib_suspensa_gilrat, 0) as vlr_ratsusp,
       coalesce(p.valor_contrib_suspensa_senar, 0) as vlr_senarsusp
  from dravo_fis.reinf_2055_processo p
  join dravo_fis.reinf_processo_suspensao ps
    on ps.id_reinf_processo_suspensao = p.id_reinf_processo_suspensao
  join dravo_fis.reinf_processo pr on pr.id_reinf_processo = ps.id_reinf_processo
 where p.id_reinf_2055_aquisicao = :id_reinf_2055_aquisicao
 order by p.id_reinf_2055_processo)";

// The producer's inscription: 2 is a CPF; 1 (and a row without a type) a CNPJ.
TtpInsc tipoInscricaoProdutor(TDataSet &d) {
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
                      "APURARPRODUCAORURAL", "GERAREVENTOEXCLUSAOR2055", SqlCabecalho) {}

void TEvento2055::limparColecao() {
    eventos().R2055.Clear();
}

void TEvento2055::preencher(TDataSet &d, double pIdReinf2055) {
    TQuery *const aquisicoes = &consultaCarga(QString::fromUtf8(SqlAquisicoes));
    TQuery *const processos = &consultaCarga(QString::fromUtf8(SqlProcessos));
    auto &evt = eventos().R2055.New().evtAqProd();
    colunas::identificacao(evt, d);

    auto &adq = evt.infoAquisProd.ideEstabAdquir;
    adq.tpInscAdq = tiCNPJ;
    adq.nrInscAdq = colunas::texto(d, QStringLiteral("nr_inscestab"));
    adq.tpInscProd = tipoInscricaoProdutor(d);
    adq.nrInscProd = colunas::texto(d, QStringLiteral("nr_inscprod"));

    abrir(*aquisicoes, QStringLiteral("id_reinf_2055"), pIdReinf2055);
    // the producer's option (indOpcCP) is the first acquisition's, written only when "S"
    adq.indOpcCP.clear();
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
        paraCadaLinha(*processos, QStringLiteral("id_reinf_2055_aquisicao"),
                      q.FieldByName(QStringLiteral("id_reinf_2055_aquisicao")).AsFloat(),
                      [&](TDataSet &p) {
                          auto &proc = det.infoProcJud.New();
                          proc.nrProc = colunas::texto(p, QStringLiteral("nr_proc"));
                          proc.codSusp = colunas::texto(p, QStringLiteral("cod_susp"));
                          proc.vlrCPNRet = colunas::valor(p, QStringLiteral("vlr_cpsusp"));
                          proc.vlrRatNRet = colunas::valor(p, QStringLiteral("vlr_ratsusp"));
                          proc.vlrSenarNRet = colunas::valor(p, QStringLiteral("vlr_senarsusp"));
                      });
    }
}

} // namespace reinf
