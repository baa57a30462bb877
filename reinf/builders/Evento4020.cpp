#include "reinf/builders/Evento4020.h"

#include "reinf/builders/Beneficiarios.h"

namespace reinf {

namespace {

const char *const Tabela = "reinf_4020";

// dtEscrCont for nature 12052 only; indFciScp 1 for a nature of an FCI/SCP.
const char *const ColunasPagamento = R"(
       reinf.data as dt_fg,
       coalesce(ne.valor_total, 0) as vlr_recbruta,
       case when coalesce(nr.fci, 'N') = 'S' then '1' else '' end as ind_fci_scp,
       case when reinf.codigo_natureza_rendimento = 12052 then reinf.data_encerramento end
           as dt_escrcont,
       reinf.observacao as observacao,
       coalesce(reinf.base_ir, 0) as vlr_base_ir, coalesce(reinf.valor_ir, 0) as vlr_ir,
       coalesce(reinf.base_agregado, 0) as vlr_base_agreg,
       coalesce(reinf.valor_agregado, 0) as vlr_agreg,
       coalesce(reinf.base_csll, 0) as vlr_base_csll, coalesce(reinf.valor_csll, 0) as vlr_csll,
       coalesce(reinf.base_cofins, 0) as vlr_base_cofins,
       coalesce(reinf.valor_cofins, 0) as vlr_cofins,
       coalesce(reinf.base_pis_pasep, 0) as vlr_base_pp,
       coalesce(reinf.valor_pis_pasep, 0) as vlr_pp)";

} // namespace

void TEvento4020::ApurarEvento() {
    executarRotina(QStringLiteral("APURARCREDITOPESSOAJURIDICA"));
}

void TEvento4020::gerarEventoExclusao(double pIdReinfEvento) {
    executarRotina(QStringLiteral("GERAREVENTOEXCLUSAOR4020"), pIdReinfEvento);
}

void TEvento4020::Enviar() {
    enviarPorChave(beneficiarios::sqlSelecao(Tabela), EnumTipoEvento::teR4020,
                   QStringLiteral("codigo_fornecedor"), [this](double chave, double idEvento) {
                       carregarDados(FIdReinfApuracao, chave, idEvento);
                   });
}

bool TEvento4020::carregarDados(double pIdApuracao, double pCodigoFornecedor, double pIdEvento) {
    TCargaPreparada carga(*this);
    TQuery *const cabecalho = &consultaCarga(beneficiarios::sqlCabecalho(Tabela));
    TQuery *const naturezas = &consultaCarga(beneficiarios::sqlNaturezas(Tabela));
    TQuery *const pagamentos =
        &consultaCarga(beneficiarios::sqlPagamentos(QString::fromUtf8(ColunasPagamento), Tabela));

    auto &colecao = eventos().R4020;
    colecao.Clear();
    beneficiarios::vincular(*cabecalho, pIdApuracao, pCodigoFornecedor, pIdEvento);
    cabecalho->Open();
    if (cabecalho->IsEmpty())
        return false;

    auto &d = *cabecalho;
    auto &evt = colecao.New().evtRetPJ();
    colunas::identificacao(evt, d);

    auto &estab = evt.ideEstab;
    estab.tpInscEstab = tiCNPJ;
    estab.nrInscEstab = colunas::texto(d, QStringLiteral("nr_inscestab"));
    auto &benef = estab.ideBenef;
    benef.cnpjBenef = colunas::texto(d, QStringLiteral("nr_inscbenef"));
    benef.isenImun = tiiNenhum;
    benef.ideEvtAdic = colunas::texto(d, QStringLiteral("ide_evt_adic"));
    const QString paisResidExt = colunas::texto(d, QStringLiteral("pais_resid_ext"));

    beneficiarios::carregarNaturezas(
        *naturezas, *pagamentos, pIdApuracao, pCodigoFornecedor, pIdEvento, benef.idePgto,
        [&](auto &i, TDataSet &p) {
            i.dtFG = colunas::data(p, QStringLiteral("dt_fg"));
            i.vlrBruto = colunas::valor(p, QStringLiteral("vlr_recbruta"));
            i.indFciScp = colunas::texto(p, QStringLiteral("ind_fci_scp"));
            i.indJud = QStringLiteral("N");
            i.dtEscrCont = colunas::data(p, QStringLiteral("dt_escrcont"));
            i.observ = colunas::texto(p, QStringLiteral("observacao"));
            auto &r = i.retencoes;
            r.vlrBaseIR = colunas::valor(p, QStringLiteral("vlr_base_ir"));
            r.vlrIR = colunas::valor(p, QStringLiteral("vlr_ir"));
            r.vlrBaseAgreg = colunas::valor(p, QStringLiteral("vlr_base_agreg"));
            r.vlrAgreg = colunas::valor(p, QStringLiteral("vlr_agreg"));
            r.vlrBaseCSLL = colunas::valor(p, QStringLiteral("vlr_base_csll"));
            r.vlrCSLL = colunas::valor(p, QStringLiteral("vlr_csll"));
            r.vlrBaseCofins = colunas::valor(p, QStringLiteral("vlr_base_cofins"));
            r.vlrCofins = colunas::valor(p, QStringLiteral("vlr_cofins"));
            r.vlrBasePP = colunas::valor(p, QStringLiteral("vlr_base_pp"));
            r.vlrPP = colunas::valor(p, QStringLiteral("vlr_pp"));
            i.paisResidExt = paisResidExt;
        });
    return true;
}

void TEvento4020::carregarPendentes(const TAoCarregar &aoCarregar) {
    carregarPorChave(
        beneficiarios::sqlSelecao(Tabela), EnumTipoEvento::teR4020,
        QStringLiteral("codigo_fornecedor"),
        [this](double chave, double idEvento) { carregarDados(FIdReinfApuracao, chave, idEvento); },
        aoCarregar);
}

} // namespace reinf
