#include "reinf/builders/Evento4010.h"

#include "reinf/builders/Beneficiarios.h"

namespace reinf {

namespace {

const char *const Tabela = "reinf_4010";

// compFP for a nature of group 10 or of the thirteenth salary; dtEscrCont for nature
// 12052 only.
const char *const ColunasPagamento = R"(
       reinf.data as dt_fg,
       case when nr.grupo = 10 or nr.decimo_terceiro = 'S' then reinf.data end as comp_fp,
       case when coalesce(nr.decimo_terceiro, 'N') = 'S' then 'S' else '' end as ind_dec_terc,
       coalesce(ne.valor_total, 0) as vlr_recbruta,
       coalesce(reinf.rendimento_tributavel, 0) as vlr_rendtrib,
       coalesce(reinf.valor_ir, 0) as vlr_ir,
       case when reinf.codigo_natureza_rendimento = 12052 then reinf.data_encerramento end
           as dt_escrcont,
       reinf.observacao as observacao)";

} // namespace

void TEvento4010::ApurarEvento() {
    executarRotina(QStringLiteral("APURARCREDITOPESSOAFISICA"));
}

void TEvento4010::gerarEventoExclusao(double pIdReinfEvento) {
    executarRotina(QStringLiteral("GERAREVENTOEXCLUSAOR4010"), pIdReinfEvento);
}

void TEvento4010::Enviar() {
    enviarPorChave(beneficiarios::sqlSelecao(Tabela), EnumTipoEvento::teR4010,
                   QStringLiteral("codigo_fornecedor"), [this](double chave, double idEvento) {
                       carregarDados(FIdReinfApuracao, chave, idEvento);
                   });
}

bool TEvento4010::carregarDados(double pIdApuracao, double pCodigoFornecedor, double pIdEvento) {
    TCargaPreparada carga(*this);
    TQuery *const cabecalho = &consultaCarga(beneficiarios::sqlCabecalho(Tabela));
    TQuery *const naturezas = &consultaCarga(beneficiarios::sqlNaturezas(Tabela));
    TQuery *const pagamentos =
        &consultaCarga(beneficiarios::sqlPagamentos(QString::fromUtf8(ColunasPagamento), Tabela));

    auto &colecao = eventos().R4010;
    colecao.Clear();
    beneficiarios::vincular(*cabecalho, pIdApuracao, pCodigoFornecedor, pIdEvento);
    cabecalho->Open();
    if (cabecalho->IsEmpty())
        return false;

    auto &d = *cabecalho;
    auto &evt = colecao.New().evtRetPF();
    colunas::identificacao(evt, d);

    auto &estab = evt.ideEstab;
    estab.tpInscEstab = tiCNPJ;
    estab.nrInscEstab = colunas::texto(d, QStringLiteral("nr_inscestab"));
    auto &benef = estab.ideBenef;
    benef.cpfBenef = colunas::texto(d, QStringLiteral("nr_inscbenef"));
    benef.nmBenef.clear();
    benef.ideEvtAdic = colunas::texto(d, QStringLiteral("ide_evt_adic"));
    benef.ideDep.Clear();
    const QString paisResidExt = colunas::texto(d, QStringLiteral("pais_resid_ext"));

    beneficiarios::carregarNaturezas(
        *naturezas, *pagamentos, pIdApuracao, pCodigoFornecedor, pIdEvento, benef.idePgto,
        [&](auto &i, TDataSet &p) {
            i.dtFG = colunas::data(p, QStringLiteral("dt_fg"));
            i.compFP = colunas::data(p, QStringLiteral("comp_fp"));
            i.indDecTerc = colunas::texto(p, QStringLiteral("ind_dec_terc"));
            i.vlrRendBruto = colunas::valor(p, QStringLiteral("vlr_recbruta"));
            i.vlrRendTrib = colunas::valor(p, QStringLiteral("vlr_rendtrib"));
            i.vlrIR = colunas::valor(p, QStringLiteral("vlr_ir"));
            i.dtEscrCont = colunas::data(p, QStringLiteral("dt_escrcont"));
            i.observ = colunas::texto(p, QStringLiteral("observacao"));
            i.paisResidExt = paisResidExt;
        });
    return true;
}

void TEvento4010::carregarPendentes(const TAoCarregar &aoCarregar) {
    carregarPorChave(
        beneficiarios::sqlSelecao(Tabela), EnumTipoEvento::teR4010,
        QStringLiteral("codigo_fornecedor"),
        [this](double chave, double idEvento) { carregarDados(FIdReinfApuracao, chave, idEvento); },
        aoCarregar);
}

} // namespace reinf
