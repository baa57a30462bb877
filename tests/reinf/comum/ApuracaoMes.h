#pragma once
// A month assessed whole and closed, as the screens run it: each kind of event
// derived, then the closings. The tests and the benchmarks that send a demo month
// start from here.

#include "host/Banco.h"
#include "reinf/apuracao/ReinfApuracao.h"

namespace reinf::teste {

// Derives every event of the assessment's month and its closings (R-2099, R-4099).
// !comAquisicao leaves the acquired rural production (R-2055) to derive later.
inline void apurarEFecharMes(TReinfApuracao &a, bool comAquisicao = true) {
    a.gerarServicosTomados();
    if (comAquisicao)
        a.gerarAquisicaoProducaoRural();
    a.GerarPagamentosCreditosPessoaFisica();
    a.GerarPagamentosCreditosPessoaJuridica();
    a.gerarDadosContribuinteReinf();
    a.gerarProcessosJudiciais();
    a.gerarComercializacaoProducao();
    a.GerarPagamentosCreditosNaoIdentificados();
    a.GerarRetencaRecebimento();
    a.gerarCPRB();
    a.gerarFechamento();
    a.gerarFechamento4099();
}

// Marks the assessment closed ("FE"), as the screens do once its closings are derived.
inline void marcarFechada(double idApuracao) {
    TQuery q;
    q.setSQL(QStringLiteral("update dravo_fis.reinf_apuracao set situacao = 'FE' "
                            "where id_reinf_apuracao = :id"));
    q.ParamByName(QStringLiteral("id")).setAsFloat(idApuracao);
    q.ExecSQL();
}

} // namespace reinf::teste
