#pragma once
// Export of a grid to a spreadsheet file: ".xlsx" (libxlsxwriter) or ".xls" (the
// BIFF8 writer), chosen by the extension of the name the user gives.

#include "ui/framework/Grade.h"

#include <QString>
#include <functional>

namespace reinf::ui {

// Asks for a file name ("Exportar dados do grid"); a name without extension gets
// ".Null"; an existing file is replaced only after "Arquivo já existe. Deseja
// substituí-lo?" is answered Yes. Empty when cancelled or declined.
QString EscolherArquivoExportacao(QWidget *pai = nullptr);
// Exports by the extension (".XLS" / ".XLSX", any case), then tells the user
// "Exportação do grid concluída."; another extension raises "Extensão de
// arquivo não suportada!".
void ExportarGridExcel(TGrade *grade);

// The export itself: what the grid shows (band titles, column titles, the rows
// in grid order with group rows, the footer sums).
void exportarGradeXlsx(TGrade *grade, const QString &arquivo);
void exportarGradeXls(TGrade *grade, const QString &arquivo);

// Tests answer the save dialog: the name typed, or "" for Cancel.
void definirRespostaArquivo(std::function<QString()> resposta);

// Excel's notation of a display format ("R$,0.00;-R$,0.00" → "\"R$\"#,##0.00;...").
QString formatoExcel(const QString &formato);

} // namespace reinf::ui
