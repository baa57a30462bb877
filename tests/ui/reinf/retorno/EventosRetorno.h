/*
 * Resets the test database to one fixed data set and builds the XML answers stored in it.
 * criarEventos() is the entry point: it makes two answers with retorno(), quotes them with
 * sqlTexto() and writes them into the events, together with the companies, invoices and processes
 * those events refer to. Tests compare many of the ids and texts literally, and the screenshots
 * add their own rows on top, so a change here shows in both.
 */
#pragma once
// Event rows of a small assessment for the returns viewer and the protocol
// report: refused, processing, accepted and excluded events of several kinds,
// with the Receita's answers.

#include "tests/support/BancoTeste.h"

#include <QString>
#include <utility>
#include <vector>

namespace reinf::teste::retorno {

// An answer of the Receita with one occurrence per (where, text).
inline QString retorno(const std::vector<std::pair<QString, QString>> &ocorrencias) {
    QString oc;
    // The path is what ties a message to an invoice: one with nfs[2] belongs to the second, one
    // without nfs names none. The two-argument arg() fills %1 and %2 in one pass, so a percent
    // sign in the path is not taken for a placeholder. Nothing is escaped: a text with < or &
    // would make the answer malformed.
    for (const auto &[local, texto] : ocorrencias)
        oc += QStringLiteral("<regOcorrs><tpOcorr>1</tpOcorr><localErroAviso>%1</localErroAviso>"
                             "<codResp>MS1051</codResp><dscResp>%2</dscResp></regOcorrs>")
                  .arg(local, texto);
    // With an empty list the status has no regOcorrs but the document is still well formed, the
    // case for which the tests expect no message row.
    return QStringLiteral("<Reinf xmlns=\"http://www.reinf.esocial.gov.br/schemas/evtTotal/"
                          "v2_01_02\"><evtTotal id=\"ID1\"><ideRecRetorno><ideStatus>"
                          "<cdRetorno>1</cdRetorno><descRetorno>ERRO</descRetorno>%1"
                          "</ideStatus></ideRecRetorno></evtTotal></Reinf>")
        .arg(oc);
}

// The %1 is the invoice's place within the event, counted from 1, not its number or id. arg()
// returns a new string, so the constant keeps its placeholder for the next use.
inline const QString NFS =
    "/Reinf/evtServTom/infoServTom/ideEstabObra/idePrestServ/nfs[%1]/infoTpServ";
inline const QString XML_ENVIO_1000 =
    "<Reinf xmlns=\"http://www.reinf.esocial.gov.br/schemas/evtInfoContribuinte/v2_01_02\">"
    "<evtInfoContri id=\"ID1112223330000002025010112000000001\"/></Reinf>";

// Makes an SQL literal by doubling each single quote: D'Oeste becomes 'D''Oeste'. The copy is
// needed because replace() changes its string in place. A null QString gives '', an empty text and
// not SQL NULL.
inline QString sqlTexto(const QString &t) {
    return QStringLiteral("'") + QString(t).replace('\'', "''") + QStringLiteral("'");
}

// Assessment 1 of company 1 with events of several kinds and situations;
// assessment 2 has nothing accepted.
inline void criarEventos(BancoTeste &b) {
    // The occurrence that names no invoice comes before the one for nfs[2], yet the viewer is
    // expected to list 501, 502 and then the row without document. The garbled "serviÃ§o" is UTF-8
    // read one byte per character and must stay so: the test expects the viewer to show "serviço".
    const QString r2010a = retorno({{NFS.arg(1) + "/vlrRetencao", "Retenção maior que a base."},
                                    {NFS.arg(1) + "/vlrBaseRet", "Base de cálculo inválida."},
                                    {"/Reinf/evtServTom/ideContri", "Contribuinte sem R-1000."},
                                    {NFS.arg(2) + "/tpServico", "Tipo de serviÃ§o inexistente."}});
    // No nfs in the path, but event 3 holds only item 4, from invoice 503, so the viewer can still
    // give the message a document; in event 1, with two invoices, it cannot.
    const QString r2010b =
        retorno({{"/Reinf/evtServTom", "Evento R-2010 recusado pelo controle do simulador."}});
    // The deletes go from rows that hold an id to the rows it names, such as items, then invoices,
    // then suppliers; the inserts go the other way. Some events are there to be left out of the
    // protocol report: 11 is an R-1000 older than 12, 18 has no protocol, 19 is excluded by 20
    // through id_reinf_evento_referencia. Entities 11 and 12 share a CPF, but only 11 is a
    // pecuarista, and event 10 must show that one name. Invoice 1001 is inserted before 1000,
    // while nfs[1] of event 1 has to lead to 1000, number 501.
    b.executar(
        "delete from dravo_fis.reinf_evento; delete from dravo_fis.reinf_apuracao;"
        "delete from dravo_fis.reinf_processo_suspensao; delete from dravo_fis.reinf_processo;"
        "delete from dravo_mat.item_entrada; delete from dravo_mat.nota_entrada;"
        "delete from dravo_mat.material; delete from dravo_mat.fornecedor;"
        "delete from dravo_pec.pecuarista; delete from dravo_ven.entidade;"
        "delete from dravo_fis.filial; delete from dravo_fis.empresa;"
        "insert into dravo_fis.empresa (codigo_empresa, razao_social, cgc, uf) values"
        " (1, 'Matriz Alfa Ltda', '11222333000181', 'SP'),"
        " (2, 'Filial Alfa Campinas', '11.222.333/0002-62', 'SP');"
        "insert into dravo_ven.entidade (id_entidade, codigo_entidade, nome, tipo_entidade,"
        " cpf_cnpj) values (10, 10, 'Prestadora Delta Ltda', 'J', '33444555000166'),"
        " (11, 11, 'João Produtor Rural', 'F', '52998224725'),"
        " (12, 12, 'Outra Entidade Mesmo CPF', 'F', '52998224725');"
        "insert into dravo_pec.pecuarista (id_pecuarista, id_entidade) values (1, 11);"
        "insert into dravo_mat.fornecedor (codigo_fornecedor, id_entidade, razao_social, cgc)"
        " values (100, 10, 'Prestadora Delta Ltda', '33.444.555/0001-66');"
        "insert into dravo_mat.material (codigo_material, descricao, tipo) values"
        " (1, 'Limpeza', 'S');"
        "insert into dravo_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa,"
        " codigo_fornecedor, nota_entrada, data_emissao, data_entrada) values"
        " (1001, 1, 100, 502, '2025-03-05', '2025-03-05'),"
        " (1000, 1, 100, 501, '2025-03-02', '2025-03-02'),"
        " (1002, 2, 100, 503, '2025-03-09', '2025-03-09');"
        "insert into dravo_mat.item_entrada (sequencial_item_entrada, sequencial_nota_entrada,"
        " item, codigo_material, valor_total) values (1, 1000, 1, 1, 100), (2, 1000, 2, 1, 50),"
        " (3, 1001, 1, 1, 70), (4, 1002, 1, 1, 10);"
        "insert into dravo_fis.reinf_apuracao (id_reinf_apuracao, codigo_empresa, data_inicial,"
        " situacao, usuario_fechamento, data_fechamento, data_transmissao) values"
        " (1, 1, '2025-03-01', 'EV', 'fiscal', '2025-04-02 09:15', '2025-04-02 09:30'),"
        " (2, 1, '2025-04-01', 'AB', null, null, null);"
        "insert into dravo_fis.reinf_evento (id_reinf_evento, id_reinf_apuracao, tipo_evento,"
        " situacao_rfb, numero_protocolo, data_transmissao, mensagem, xml_envio, xml_retorno,"
        " id_reinf_evento_referencia) values"
        " (1, 1, 'R2010', 'NE', null, null, 'Com erro', '<Reinf/>', " +
        sqlTexto(r2010a) +
        ", null),"
        " (2, 1, 'R2010', 'P', '1.2.202503.0000000001', null, null, '<Reinf/>', "
        "   '<Reinf><cdRetorno>2</cdRetorno></Reinf>', null),"
        " (3, 1, 'R2010', 'NE', null, null, null, '<Reinf/>', " +
        sqlTexto(r2010b) +
        ", null),"
        " (4, 1, 'R2010', 'A', '1.2.202503.0000000004', '2025-04-02 09:20', null, null, null,"
        "  null),"
        " (5, 1, 'R1000', 'NE', null, null, 'MS0021 - contribuinte sem cadastro', " +
        sqlTexto(XML_ENVIO_1000) +
        ", null, null),"
        " (6, 1, 'R1000', 'P', '1.1.202503.0000000006', null, 'Em processamento', null, null,"
        "  null),"
        " (7, 1, 'R1000', 'NE', null, null, 'excluído', null, null, null),"
        " (8, 1, 'R9000', 'A', '1.9.202503.0000000008', '2025-04-02 09:40', null, null, null, 7),"
        " (9, 1, 'R2050', 'NE', null, null, 'Erro na comercialização', null, null, null),"
        " (10, 1, 'R2055', 'P', null, null, null, null, null, null),"
        " (11, 1, 'R1000', 'A', '1.1.202503.0000000011', '2025-04-01 08:00', null, null, null,"
        "  null),"
        " (12, 1, 'R1000', 'A', '1.1.202503.0000000012', '2025-04-02 08:00', null, null, null,"
        "  null),"
        " (13, 1, 'R1070', 'A', '1.1.202503.0000000013', '2025-04-02 08:05', null, null, null,"
        "  null),"
        " (14, 1, 'R2050', 'A', '1.2.202503.0000000014', '2025-04-02 09:25', null, null, null,"
        "  null),"
        " (15, 1, 'R2099', 'A', '1.2.202503.0000000015', '2025-04-02 09:30', null, null, null,"
        "  null),"
        " (16, 1, 'R4010', 'A', '1.4.202503.0000000016', '2025-04-02 09:31', null, null, null,"
        "  null),"
        " (17, 1, 'R2055', 'A', '1.2.202503.0000000017', '2025-04-02 09:32', null, null, null,"
        "  null),"
        " (18, 1, 'R2010', 'A', null, '2025-04-02 09:33', null, null, null, null),"
        " (19, 1, 'R2010', 'A', '1.2.202503.0000000019', '2025-04-02 09:34', null, null, null,"
        "  null),"
        " (20, 1, 'R9000', 'A', '1.9.202503.0000000020', '2025-04-02 09:41', null, null, null, 19);"
        "insert into dravo_fis.reinf_servicos_tomados (id_reinf_apuracao, id_reinf_evento,"
        " sequencial_item_entrada) values (1, 1, 1), (1, 1, 2), (1, 1, 3), (1, 3, 4);"
        "insert into dravo_fis.reinf_2050 (id_reinf_2050, id_reinf_apuracao, id_reinf_evento,"
        " codigo_empresa) values (1, 1, 9, 2), (2, 1, 14, 1);"
        "insert into dravo_fis.reinf_2055 (id_reinf_2055, id_reinf_apuracao, id_reinf_evento,"
        " codigo_empresa, tipo_inscricao, numero_inscricao) values (1, 1, 10, 1, 2, '52998224725');"
        "insert into dravo_fis.reinf_processo (id_reinf_processo, numero_processo,"
        " codigo_tipo_processo, inicio_validade) values (1, '0001234-56.2024.4.03.6100', 2,"
        " '2024-01-01');"
        "insert into dravo_fis.reinf_processo_suspensao (id_reinf_processo_suspensao,"
        " id_reinf_processo, codigo_suspensao, codigo_indicativo_suspensao, data_decisao) values"
        " (1, 1, '01', 1, '2024-02-01'), (2, 1, '02', 4, '2024-03-01');"
        "insert into dravo_fis.reinf_apuracao_processo (id_reinf_evento,"
        " id_reinf_processo_suspensao, tipo_operacao) values (13, 1, 'I'), (13, 2, 'I');");
    // the accepted R-2010 (4) and the one excluded by R-9000 (19) with their invoice
    b.executar("insert into dravo_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa,"
               " codigo_fornecedor, nota_entrada, data_emissao, data_entrada) values"
               " (1003, 1, 100, 504, '2025-03-10', '2025-03-10');"
               "insert into dravo_mat.item_entrada (sequencial_item_entrada,"
               " sequencial_nota_entrada, item, codigo_material, valor_total) values"
               " (5, 1003, 1, 1, 20), (6, 1003, 2, 1, 30);"
               "insert into dravo_fis.reinf_servicos_tomados (id_reinf_apuracao, id_reinf_evento,"
               " sequencial_item_entrada) values (1, 4, 5), (1, 19, 6);");
}

} // namespace reinf::teste::retorno
