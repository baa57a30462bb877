#pragma once
// Data shared by the database and screen tests of today's law: an alphanumeric contributor
// (head office and a branch whose order holds letters), a numeric company whose digits look
// alike, a customer, a supplier, a product and an activity under the CPRB with the law's
// periods; an assessment of a month with one sale of the activity; the answer of a closing
// with the CPRB totals of the branch.

#include "host/DataModule.h"
#include "tests/support/BancoTeste.h"

#include <gtest/gtest.h>

#include <QString>

namespace teste_lei {

inline QString valor(const QString &sql) {
    return reinf::teste::BancoTeste::instancia().valor(sql);
}
inline void executar(const QString &sql) {
    reinf::teste::BancoTeste::instancia().executar(sql);
}
// A text as an SQL literal (test constants only).
inline QString literal(const QString &t) {
    return u'\'' + QString(t).replace(u'\'', QStringLiteral("''")) + u'\'';
}

class Lei : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        executar(R"(
insert into dravo_fis.empresa (codigo_empresa, razao_social, cgc, uf) values
 (61, 'ALFA DEMO LTDA', '12.ABC.345/0001-88', 'SP'),
 (62, 'ALFA DEMO LTDA FILIAL', '12.ABC.345/01DE-35', 'GO'),
 (63, 'NUMERICA LTDA', '11.222.333/0001-81', 'RJ')
 on conflict do nothing;
insert into dravo_ven.entidade (id_entidade, codigo_entidade, nome, tipo_entidade, cpf_cnpj)
 values (6100, 6100, 'CLIENTE', 'J', '11.222.333/0001-81') on conflict do nothing;
insert into dravo_mat.material (codigo_material, descricao, tipo) values (6100, 'PRODUTO', 'P')
 on conflict do nothing;
insert into dravo_fis.atividade_cprb (codigo_atividade, descricao, aliquota)
 values ('61000001', 'ATIVIDADE DE TESTE', 4.5) on conflict do nothing;
call pkg_reinf_apuracao.aplicar_reducao_cprb('61000001');
insert into dravo_mat.fornecedor (codigo_fornecedor, id_entidade, razao_social, cgc)
 values (6100, 6100, 'CLIENTE', '11.222.333/0001-81') on conflict do nothing;
insert into dravo_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor,
  nota_entrada, data_emissao, data_entrada, valor_total)
 values (6100, 61, 6100, 6100, date '2026-02-10', date '2026-02-10', 60000) on conflict do nothing;
)");
    }

    void SetUp() override {
        reinf::DataModule_Library = new reinf::TDataModule_Library;
        FConexao = reinf::teste::BancoTeste::instancia().conectar();
        reinf::DataModule_Library->Database1.anexar(FConexao.get());
    }
    void TearDown() override {
        delete reinf::DataModule_Library;
        reinf::DataModule_Library = nullptr;
    }

    // An assessment of the contributor for a month, with one sale of the activity.
public:
    static qint64 apuracaoComVenda(int id, const QString &mes, const QString &valorVenda) {
        executar(QStringLiteral(R"(
insert into dravo_fis.reinf_apuracao (id_reinf_apuracao, codigo_empresa, data_inicial, situacao,
  ambiente, classificacao_tributaria, indicativo_escrituracao_ecd, indicativo_desoneracao_folha,
  possui_acordo_isencao_multa, situacao_pessoa_juridica)
 values (%1, 61, date '%2-01', 'AB', 1, '06', 1, 1, 0, 0);
insert into dravo_ven.nota_saida (sequencial_nota_saida, codigo_empresa, id_entidade, serie, numero,
  data_emissao, valor_total) values (%1, 62, 6100, '1', %1, date '%2-10', %3);
insert into dravo_ven.item_saida (sequencial_item_saida, sequencial_nota_saida, item,
  codigo_material, valor_total, valor_ipi, codigo_atividade_cprb)
 values (%1, %1, 1, 6100, %3, 0, '61000001');
)")
                     .arg(id)
                     .arg(mes, valorVenda));
        return id;
    }

    reinf::teste::BancoTeste &banco() { return reinf::teste::BancoTeste::instancia(); }
    reinf::teste::Conexao FConexao;
};

// A closing answer (R-9011) with the CPRB totals of the branch.
QString respostaR9011(const QString &base, const QString &retido, const QString &suspenso) {
    return QStringLiteral(
               "<retornoLoteEventosAssincrono><retornoEventos><evento Id=\"x\"><retornoEvento>"
               "<Reinf><evtTotalContrib id=\"ID1\"><ideRecRetorno><ideStatus><cdRetorno>0"
               "</cdRetorno></ideStatus></ideRecRetorno><infoTotalContrib><indExistInfo>1"
               "</indExistInfo><ideEstab><tpInsc>1</tpInsc><nrInsc>12ABC34501DE35</nrInsc>"
               "<RCPRB><CRCPRB>298501</CRCPRB><vlrBcCPRB>%1</vlrBcCPRB><vlrCRCPRB>%2</vlrCRCPRB>"
               "<vlrCRCPRBSusp>%3</vlrCRCPRBSusp></RCPRB></ideEstab></infoTotalContrib>"
               "</evtTotalContrib></Reinf></retornoEvento></evento></retornoEventos>"
               "</retornoLoteEventosAssincrono>")
        .arg(base, retido, suspenso);
}

// The contribution the Receita's answer to the closing of `apuracaoFechada` gives.
inline void definirRetidoReceita(qint64 id, const QString &retidoReceita) {
    executar("update dravo_fis.reinf_evento set xml_retorno = " +
             literal(respostaR9011("10000,00", retidoReceita, "0,00")) +
             QStringLiteral(" where id_reinf_evento = %1").arg(id * 100 + 99));
}

// An assessment of the month whose R-2060 the Receita accepted, with its closing R-2099
// accepted and answered with CPRB totals of the given contribution (base 10000,00).
inline qint64 apuracaoFechada(int id, const QString &mes, const QString &retidoReceita) {
    Lei::apuracaoComVenda(id, mes, QStringLiteral("10000.00"));
    executar(QStringLiteral("call pkg_reinf_apuracao.gerareventor2060(%1)").arg(id));
    executar(QStringLiteral(
                 "update dravo_fis.reinf_evento set situacao_rfb = 'A', numero_recibo = '1-' || "
                 "id_reinf_evento "
                 "where id_reinf_apuracao = %1")
                 .arg(id));
    executar(
        QStringLiteral("insert into dravo_fis.reinf_evento (id_reinf_evento, id_reinf_apuracao, "
                       "tipo_evento, situacao_evento, situacao_rfb, numero_recibo) values "
                       "(%1, %2, 'R2099', 'N', 'A', '1-2-3')")
            .arg(id * 100 + 99)
            .arg(id));
    definirRetidoReceita(id, retidoReceita);
    return id;
}

} // namespace teste_lei
