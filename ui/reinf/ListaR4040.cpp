/*
 * Keeps the R-4040 list, whose rows are typed in an edit screen and stored in reinf_4040. The
 * constructor gives Qr its select and Upd the three statements that write a changed row back,
 * while montarColunas shows the same fields in the grid. The edit screen works on that same Qr,
 * and its class also holds the check made before a row is written. A new stored field has to be
 * added to the select, the insert and the update.
 */
#include "ui/reinf/ListaR4040.h"

#include "ui/reinf/AbaDIRF.h"
#include "ui/reinf/F_ApuracaoReinfDetalhesR4040.h"

#include <QFontMetrics>

namespace reinf::ui {

TListaR4040::TListaR4040(TAbaDIRF &pPagina)
    : TListaInformadaDIRF(pPagina, QStringLiteral("4040"), true) {
    // The status columns and their join come from helpers shared through the base class, so the
    // commas and line ends around them belong to this text. The left joins keep a row in the list
    // even when its company or nature isn't found.
    Qr->setSQL(
        QStringLiteral(
            "SELECT r.id_reinf_4040, r.id_reinf_apuracao, r.id_reinf_evento, "
            "r.codigo_empresa, e.razao_social, r.data_fato_gerador, "
            "r.descricao_pagamento, r.codigo_natureza_rendimento, substr(n.descricao, 1, "
            "190) AS descricao, n.tributo, r.valor_liquido, r.valor_base_ir, r.valor_ir, ") +
        colunasSituacao() +
        QStringLiteral(", r.data_encerramento\n"
                       "FROM dravo_fis.reinf_4040 r\n"
                       "LEFT JOIN dravo_fis.empresa e ON e.codigo_empresa = r.codigo_empresa\n"
                       "LEFT JOIN dravo_fis.natureza_rendimentos n ON "
                       "n.codigo_natureza_rendimento = r.codigo_natureza_rendimento\n") +
        juncaoSituacao("R4040") +
        QStringLiteral("WHERE r.id_reinf_apuracao = :id_reinf_apuracao\n"
                       "ORDER BY r.codigo_empresa, r.data_fato_gerador, r.id_reinf_4040"));
    Upd.InsertSQL = QStringLiteral(
        "INSERT INTO dravo_fis.reinf_4040 (id_reinf_4040, id_reinf_apuracao, id_reinf_evento, "
        "codigo_empresa, data_fato_gerador, descricao_pagamento, codigo_natureza_rendimento, "
        "valor_liquido, valor_base_ir, valor_ir, data_encerramento) VALUES (:ID_REINF_4040, "
        ":ID_REINF_APURACAO, :ID_REINF_EVENTO, :CODIGO_EMPRESA, :DATA_FATO_GERADOR, "
        ":DESCRICAO_PAGAMENTO, :CODIGO_NATUREZA_RENDIMENTO, :VALOR_LIQUIDO, :VALOR_BASE_IR, "
        ":VALOR_IR, :DATA_ENCERRAMENTO)");
    // The row is found by the OLD_ value of its key, the one it had before editing. The assessment
    // and event ids are not set here, so editing a row can't move it to another assessment.
    Upd.ModifySQL = QStringLiteral(
        "UPDATE dravo_fis.reinf_4040 SET codigo_empresa = :CODIGO_EMPRESA, data_fato_gerador = "
        ":DATA_FATO_GERADOR, descricao_pagamento = :DESCRICAO_PAGAMENTO, "
        "codigo_natureza_rendimento = :CODIGO_NATUREZA_RENDIMENTO, valor_liquido = "
        ":VALOR_LIQUIDO, valor_base_ir = :VALOR_BASE_IR, valor_ir = :VALOR_IR, "
        "data_encerramento = :DATA_ENCERRAMENTO WHERE id_reinf_4040 = :OLD_ID_REINF_4040");
    Upd.DeleteSQL =
        QStringLiteral("DELETE FROM dravo_fis.reinf_4040 WHERE id_reinf_4040 = :OLD_ID_REINF_4040");
}

void TListaR4040::montarColunas() {
    const QString nenhuma, retencao = tr("Retenção");
    // Clearing first lets the columns be built again without doubling them.
    grd->limparColunas();
    grd->adicionarColuna(coluna("codigo_empresa", tr("Emp."), nenhuma, 45));
    grd->adicionarColuna(
        coluna("codigo_natureza_rendimento", tr("Natureza Rendimento"), nenhuma, 90));
    grd->adicionarColuna(coluna("descricao", tr("Descrição"), nenhuma, 180));
    grd->adicionarColuna(coluna("data_fato_gerador", tr("Data Fato Gerador"), nenhuma, 100));
    grd->adicionarColuna(coluna("descricao_pagamento", tr("Descrição Pagamento"), nenhuma, 180));
    grd->adicionarColuna(colunaValor("valor_liquido", tr("Valor Líquido"), retencao));
    grd->adicionarColuna(colunaValor("valor_base_ir", tr("Valor Base IR"), retencao));
    grd->adicionarColuna(colunaValor("valor_ir", tr("Valor IR"), retencao));
    // the band's title is wider than the date: the column takes the band's width
    // (band titles are bold)
    QFont negrito = grd->cabecalho()->font();
    // Measured in bold to match how the title is drawn; with the normal font the width would come
    // out too small. The 24 pixels are room beyond the text.
    negrito.setBold(true);
    const QString pagamento = tr("Informações de Pagamento");
    grd->adicionarColuna(coluna("data_encerramento", tr("Data Escr. Contábil"), pagamento,
                                QFontMetrics(negrito).horizontalAdvance(pagamento) + 24));
}

std::unique_ptr<TF_ApuracaoReinfDetalhesRetencao> TListaR4040::criarTela() {
    // The caller owns the screen, but the screen uses the list's Qr, which must outlive it.
    return std::make_unique<TF_ApuracaoReinfDetalhesR4040>(Qr, contexto().CodigoEmpresa(),
                                                           contexto().Janela());
}

void TListaR4040::verificarAntesGravar(TQueryEditavel &ds, const QDate &pInicio,
                                       const QDate &pFim) {
    TF_ApuracaoReinfDetalhesR4040::verificarAntesGravar(ds, pInicio, pFim);
}

std::vector<const char *> TListaR4040::valoresIniciais() const {
    // These names must be fields of the select above.
    return {"VALOR_LIQUIDO", "VALOR_BASE_IR", "VALOR_IR"};
}

} // namespace reinf::ui
