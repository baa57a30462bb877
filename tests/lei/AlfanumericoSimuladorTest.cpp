// A contributor whose CNPJ is alphanumeric, end to end against receita-sim: R-1000, R-2010
// and R-4020 are written, signed with its alphanumeric e-CNPJ, validated, sent and accepted;
// the closings' totals come back per establishment and revenue code, are stored and match what
// the ERP declared for the month, also where one beneficiary's payments by two establishments
// went in one event; a real difference is marked.

#include "../reinf/core/AmbienteTransmissao.h"
#include "reinf/apuracao/ReinfApuracao.h"
#include "reinf/core/TotaisReceita.h"

using namespace reinf;
using namespace teste_nucleo;

namespace {

class ContribuinteAlfanumerico : public AmbienteTransmissao {
protected:
    void SetUp() override {
        AmbienteTransmissao::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(QFile::exists(certs(QStringLiteral("contribuinte-alfa.pfx"))))
            << "scripts/certs.sh makes it";
        sql("update dravo_fis.empresa set cgc = '12.ABC.345/0001-88' where codigo_empresa = 1");
        reinf::TQuery q;
        q.setSQL("update dravo_nfe.parametros set caminho_certificado = :caminho "
                 "where codigo_empresa = 1");
        q.ParamByName("caminho").setAsString(certs(QStringLiteral("contribuinte-alfa.pfx")));
        q.ExecSQL();
        // a branch whose order holds letters, a provider of services and its invoices of May
        // 2024 to the branch and to the head office, each with the 11 % retention and income
        // tax withheld
        reinf::teste::BancoTeste::instancia().executar(R"(
insert into dravo_fis.empresa (codigo_empresa, razao_social, cgc, uf) values
 (71, 'EMPRESA DEMO LTDA FILIAL', '12.ABC.345/01DE-35', 'GO') on conflict (codigo_empresa)
 do update set cgc = excluded.cgc;
insert into dravo_fis.tipo_imposto (codigo_tipo_imposto, descricao, codigo_receita, retencao_fonte)
 values (7101, 'IRRF - Imposto de Renda Retido na Fonte', '1708', 1) on conflict do nothing;
insert into dravo_fis.natureza_rendimentos (codigo_natureza_rendimento, descricao, grupo, tributo,
  declarante) values (15003, 'Serviços profissionais', 15, 'IR', 'PJ') on conflict do nothing;
insert into dravo_fis.natureza_rendimentos_impostos values (15003, 7101) on conflict do nothing;
insert into dravo_ven.entidade (id_entidade, codigo_entidade, nome, tipo_entidade, cpf_cnpj)
 values (7100, 7100, 'PRESTADORA ALFA LTDA', 'J', 'AB.1CD.2EF/0001-70') on conflict do nothing;
insert into dravo_mat.fornecedor (codigo_fornecedor, id_entidade, razao_social, cgc,
  codigo_natureza_rendimento) values (7100, 7100, 'PRESTADORA ALFA LTDA', 'AB.1CD.2EF/0001-70', 15003)
 on conflict do nothing;
insert into dravo_mat.material (codigo_material, descricao, tipo, codigo_tipo_servico)
 values (7100, 'Serviço de limpeza', 'S', 100000001) on conflict do nothing;
insert into dravo_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor,
  especie, serie, nota_entrada, data_emissao, data_entrada, valor_total)
 values (7100, 71, 7100, 'NFS', '1', 7100, date '2024-05-10', date '2024-05-10', 1000.00),
        (7101, 1, 7100, 'NFS', '1', 7101, date '2024-05-12', date '2024-05-12', 2000.00)
 on conflict do nothing;
insert into dravo_mat.item_entrada (sequencial_item_entrada, sequencial_nota_entrada, item,
  codigo_material, quantidade, valor_total, prev_possui_contribuicao, codigo_tipo_servico,
  prev_base_calculo, prev_aliquota, prev_retencao_principal)
 values (7100, 7100, 1, 7100, 1, 1000.00, 1, 100000001, 1000.00, 11, 110.00),
        (7101, 7101, 1, 7100, 1, 2000.00, 1, 100000001, 2000.00, 11, 220.00)
 on conflict do nothing;
insert into dravo_mat.tributacao_entrada (sequencial_tributacao_entrada, sequencial_nota_entrada,
  codigo_tipo_imposto, codigo_natureza_rendimento, base_calculo, aliquota, imposto_creditado)
 values (7100, 7100, 7101, 15003, 1000.00, 1.5, 15.00),
        (7101, 7101, 7101, 15003, 2000.00, 1.5, 30.00) on conflict do nothing;
)");
        FApuracao = std::make_unique<TReinfApuracao>(AmbienteTransmissao::Apuracao);
        FApuracao->Aguardar = [](int) {};
    }
    std::unique_ptr<TReinfApuracao> FApuracao;
};

TEST_F(ContribuinteAlfanumerico, EventosAceitosETotaisConferem) {
    configurar();
    FApuracao->gerarServicosTomados();
    FApuracao->GerarPagamentosCreditosPessoaJuridica();
    FApuracao->gerarDadosContribuinteReinf();
    FApuracao->gerarFechamento();
    FApuracao->gerarFechamento4099();
    FApuracao->enviarApuracao();

    for (const char *tipo : {"R1000", "R2010", "R4020", "R2099", "R4099"}) {
        SCOPED_TRACE(tipo);
        const double id = idEvento(tipo);
        ASSERT_GT(id, 0);
        EXPECT_EQ(evento(id, "situacao_rfb"), "A") << evento(id, "mensagem").toStdString();
        const QString xml = evento(id, "xml_envio");
        // the contributor is the 8-character root, letters kept, in nrInsc and in the id
        EXPECT_TRUE(xml.contains("<nrInsc>12ABC345</nrInsc>")) << xml.left(600).toStdString();
        EXPECT_TRUE(xml.contains("id=\"ID112ABC345000000")) << xml.left(600).toStdString();
        EXPECT_TRUE(xml.contains("<Signature")) << "signed";
    }
    for (const char *estab : {"12ABC34501DE35", "12ABC345000188"})
        EXPECT_EQ(valor(QStringLiteral("select count(*) from dravo_fis.reinf_evento "
                                       "where tipo_evento = 'R2010' and xml_envio like "
                                       "'%<nrInscEstab>%1</nrInscEstab>%' and xml_envio like "
                                       "'%<cnpjPrestador>AB1CD2EF000170</cnpjPrestador>%'")
                            .arg(QLatin1String(estab))),
                  "1")
            << estab;
    EXPECT_TRUE(
        evento(idEvento("R4020"), "xml_envio").contains("<cnpjBenef>AB1CD2EF000170</cnpjBenef>"));
    EXPECT_EQ(FApuracao->situacaoAposEnvio(), "EV");

    // the provider's one R-4020 of the month carries both invoices under one establishment
    // (the highest-coded, the branch), while each R-2010 went under its invoice's establishment
    EXPECT_EQ(valor("select count(*) from dravo_fis.reinf_evento where tipo_evento = 'R4020'"),
              "1");
    EXPECT_EQ(valor("select count(*) from dravo_fis.reinf_evento where tipo_evento = 'R2010'"),
              "2");
    EXPECT_TRUE(evento(idEvento("R4020"), "xml_envio")
                    .contains("<nrInscEstab>12ABC34501DE35</nrInscEstab>"));

    // the Receita's totals of both closings in its grouping (R-9011 per provider, R-9015 per
    // revenue code and nature of income, no establishment) beside what the ERP declared: a month
    // sent and accepted as it stands matches line by line; the provider's two invoices of two
    // establishments make one line
    EXPECT_EQ(gravarTotaisReceita(AmbienteTransmissao::Apuracao), 2)
        << evento(idEvento("R2099"), "xml_retorno").toStdString() << "\n"
        << evento(idEvento("R4099"), "xml_retorno").toStdString();
    const struct {
        const char *totalizador, *grupo, *chave, *codigo, *origem;
        qint64 base, retido;
    } esperadas[] = {
        {"R9011", "RTom", "AB1CD2EF000170", "116201", "R-2010", 300000, 33000},
        {"R9015", "totApurMen", "15003", "170801", "R-4010/R-4020/R-4040/R-4080", 0, 4500},
    };
    TComparacaoTotais comparacao = compararTotaisReceita(AmbienteTransmissao::Apuracao);
    QStringList texto = textoComparacaoTotais(comparacao);
    EXPECT_TRUE(comparacao.semFechamento.isEmpty());
    ASSERT_EQ(comparacao.linhas.size(), 2) << texto.join('\n').toStdString();
    for (int i = 0; i < 2; ++i) {
        const auto &e = esperadas[i];
        const TComparacaoTotal &l = comparacao.linhas[i];
        SCOPED_TRACE(std::string(e.totalizador) + " " + e.chave + " " + e.codigo);
        EXPECT_EQ(l.tipoTotalizador, e.totalizador);
        EXPECT_EQ(l.grupo, e.grupo);
        EXPECT_EQ(l.chave, e.chave);
        EXPECT_EQ(l.codigoReceita, e.codigo);
        EXPECT_EQ(l.origem, e.origem);
        EXPECT_TRUE(l.temReceita);
        EXPECT_EQ(l.receitaBase, TValor::centavos(e.base));
        EXPECT_EQ(l.receitaRetido, TValor::centavos(e.retido));
        EXPECT_EQ(l.erpBase, TValor::centavos(e.base));
        EXPECT_EQ(l.erpRetido, TValor::centavos(e.retido));
        EXPECT_FALSE(l.diferente) << texto.join('\n').toStdString();
    }
    EXPECT_EQ(texto.last(), "Totais conferem.");

    // a real difference is still marked, on its own line only: the Receita's income tax one
    // cent above what the ERP declared
    sql("update dravo_fis.reinf_totais_receita set valor_retido = valor_retido + 0.01 "
        "where codigo_receita like '1708%'");
    comparacao = compararTotaisReceita(AmbienteTransmissao::Apuracao);
    texto = textoComparacaoTotais(comparacao);
    ASSERT_EQ(comparacao.linhas.size(), 2) << texto.join('\n').toStdString();
    for (const TComparacaoTotal &l : comparacao.linhas)
        EXPECT_EQ(l.diferente, l.tipoTotalizador == "R9015") << texto.join('\n').toStdString();
    EXPECT_EQ(comparacao.linhas[1].receitaRetido, TValor::centavos(4501));
    EXPECT_EQ(comparacao.linhas[1].erpRetido, TValor::centavos(4500));
    EXPECT_EQ(texto.filter("DIFERENTE").size(), 1);
    EXPECT_EQ(texto.last(), "1 diferença(s) entre a Receita e o ERP.");
}

} // namespace
