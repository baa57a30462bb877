/*
 * Keeps the R-4080 list, whose rows are typed one at a time and stored in reinf_4080. Qr reads a
 * row together with the names that describe it, the edit screen changes it through the same Qr,
 * and Upd writes back only the columns of the table itself. The paying source is stored as an
 * entity id; its code, document and name are looked up at each read. The check before writing is
 * left to the screen's class.
 */
#include "ui/reinf/ListaR4080.h"

#include "ui/reinf/AbaDIRF.h"
#include "ui/reinf/F_ApuracaoReinfDetalhesR4080.h"

namespace reinf::ui {

TListaR4080::TListaR4080(TAbaDIRF &pPagina)
    : TListaInformadaDIRF(pPagina, QStringLiteral("4080"), false) {
    // Sorted by company, then by the code of the paying source and the date, with the row id last
    // so that rows equal in the others keep a fixed order. A row whose entity isn't found is kept
    // by the left join with an empty code and name, and PostgreSQL sorts it after the others of
    // its company.
    Qr->setSQL(
        QStringLiteral(
            "SELECT r.id_reinf_4080, r.id_reinf_apuracao, r.id_reinf_evento, r.codigo_empresa, "
            "e.razao_social, r.data_recebimento, r.id_entidade_fonte_pagadora, "
            "en.codigo_entidade, en.cpf_cnpj, en.nome, r.codigo_natureza_rendimento, "
            "substr(n.descricao, 1, 190) AS descricao, n.tributo, r.valor_bruto, "
            "r.valor_base_ir, r.valor_ir, ") +
        colunasSituacao() +
        QStringLiteral(", r.observacao\n"
                       "FROM dravo_fis.reinf_4080 r\n"
                       "LEFT JOIN dravo_fis.empresa e ON e.codigo_empresa = r.codigo_empresa\n"
                       "LEFT JOIN dravo_ven.entidade en ON en.id_entidade = "
                       "r.id_entidade_fonte_pagadora\n"
                       "LEFT JOIN dravo_fis.natureza_rendimentos n ON "
                       "n.codigo_natureza_rendimento = r.codigo_natureza_rendimento\n") +
        juncaoSituacao("R4080") +
        QStringLiteral("WHERE r.id_reinf_apuracao = :id_reinf_apuracao\n"
                       "ORDER BY r.codigo_empresa, en.codigo_entidade, r.data_recebimento, "
                       "r.id_reinf_4080"));
    // Only the source's id is written. The code and name shown in the grid are joined columns, so
    // a change made to them alone would not be saved.
    Upd.InsertSQL = QStringLiteral(
        "INSERT INTO dravo_fis.reinf_4080 (id_reinf_4080, id_reinf_apuracao, id_reinf_evento, "
        "codigo_empresa, data_recebimento, id_entidade_fonte_pagadora, "
        "codigo_natureza_rendimento, valor_bruto, valor_base_ir, valor_ir, observacao) VALUES "
        "(:ID_REINF_4080, :ID_REINF_APURACAO, :ID_REINF_EVENTO, :CODIGO_EMPRESA, "
        ":DATA_RECEBIMENTO, :ID_ENTIDADE_FONTE_PAGADORA, :CODIGO_NATUREZA_RENDIMENTO, "
        ":VALOR_BRUTO, :VALOR_BASE_IR, :VALOR_IR, :OBSERVACAO)");
    Upd.ModifySQL = QStringLiteral(
        "UPDATE dravo_fis.reinf_4080 SET codigo_empresa = :CODIGO_EMPRESA, data_recebimento = "
        ":DATA_RECEBIMENTO, id_entidade_fonte_pagadora = :ID_ENTIDADE_FONTE_PAGADORA, "
        "codigo_natureza_rendimento = :CODIGO_NATUREZA_RENDIMENTO, valor_bruto = :VALOR_BRUTO, "
        "valor_base_ir = :VALOR_BASE_IR, valor_ir = :VALOR_IR, observacao = :OBSERVACAO WHERE "
        "id_reinf_4080 = :OLD_ID_REINF_4080");
    // Deletes by the key the row had when it was read, as the update does.
    Upd.DeleteSQL =
        QStringLiteral("DELETE FROM dravo_fis.reinf_4080 WHERE id_reinf_4080 = :OLD_ID_REINF_4080");
}

void TListaR4080::montarColunas() {
    const QString nenhuma, retencao = tr("Retenção");
    grd->limparColunas();
    grd->adicionarColuna(coluna("codigo_empresa", tr("Emp."), nenhuma, 45));
    grd->adicionarColuna(coluna("codigo_entidade", tr("Código Fonte Pagadora"), nenhuma, 110));
    // Two columns carry the same title: this one is the paying source's name, the later one the
    // nature's description, which the select cuts at 190 characters.
    grd->adicionarColuna(coluna("nome", tr("Descrição"), nenhuma, 200));
    grd->adicionarColuna(
        coluna("codigo_natureza_rendimento", tr("Natureza Rendimento"), nenhuma, 90));
    grd->adicionarColuna(coluna("descricao", tr("Descrição"), nenhuma, 240));
    grd->adicionarColuna(coluna("data_recebimento", tr("Data Recebimento"), nenhuma, 100));
    grd->adicionarColuna(colunaValor("valor_bruto", tr("Valor Bruto"), retencao));
    grd->adicionarColuna(colunaValor("valor_base_ir", tr("Valor Base IR"), retencao));
    grd->adicionarColuna(colunaValor("valor_ir", tr("Valor IR"), retencao));
    grd->adicionarColuna(
        coluna("observacao", tr("Observação"), tr("Informação de Pagamento"), 200));
}

std::unique_ptr<TF_ApuracaoReinfDetalhesRetencao> TListaR4080::criarTela() {
    // Hands over the list's own query rather than a copy, so what the screen edits is the row the
    // grid shows.
    return std::make_unique<TF_ApuracaoReinfDetalhesR4080>(Qr, contexto().CodigoEmpresa(),
                                                           contexto().Janela());
}

void TListaR4080::verificarAntesGravar(TQueryEditavel &ds, const QDate &pInicio,
                                       const QDate &pFim) {
    // A static call: the check needs no open screen, only the row and the two dates of the period.
    TF_ApuracaoReinfDetalhesR4080::verificarAntesGravar(ds, pInicio, pFim);
}

std::vector<const char *> TListaR4080::valoresIniciais() const {
    return {"VALOR_BRUTO", "VALOR_BASE_IR", "VALOR_IR"};
}

} // namespace reinf::ui
