/*
 * Turns the outcome of each company's job into a report row and writes the rows as JSON, a
 * spreadsheet or a printable PDF. `linhaDoTrabalho` does the reading of the job's result; the
 * writers use the row's fields, and `paraJson` also copies the raw totals. Amounts travel as
 * decimal text and are formatted or converted only at output. Each writer prepares its file apart
 * from the target, replaces the target at the end, and throws a `std::runtime_error` naming the
 * file on failure.
 */
#include "apps/reinf-escritorio/Relatorio.h"

#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <stdexcept>
#include <xlsxwriter.h>

namespace escritorio {

namespace {

// Builds the exception without throwing it, so that the `throw` stays visible at the point of
// failure.
std::runtime_error erroArquivo(const QString &arquivo, const QString &detalhe = {}) {
    QString t = QStringLiteral("não foi possível gravar o relatório %1").arg(arquivo);
    if (!detalhe.isEmpty())
        t += QStringLiteral(": ") + detalhe;
    return std::runtime_error(t.toStdString());
}

// Works by position: "2024-05" gives "05/2024". The character between year and month is skipped,
// not checked.
QString competenciaTexto(const QString &aaaaMm) {
    return aaaaMm.mid(5, 2) + QLatin1Char('/') + aaaaMm.left(4);
}

// "12345.6" → "12.345,60" (the money columns of the printed report).
QString moeda(const QString &valor) {
    // Without this an empty amount would print as ",00"; a blank cell shows that there is no
    // value.
    if (valor.isEmpty())
        return {};
    QString v = valor;
    // The sign is set aside so that the grouping counts digits only; left in, "-123456" would
    // become "-.123.456".
    const bool negativo = v.startsWith(QLatin1Char('-'));
    if (negativo)
        v.remove(0, 1);
    QString inteiro = v.section(QLatin1Char('.'), 0, 0);
    // Pads or cuts to two places, without rounding: "6" gives "60", a missing part gives "00" and
    // "129" gives "12".
    QString dec = v.section(QLatin1Char('.'), 1, 1).leftJustified(2, QLatin1Char('0'), true);
    // Goes from right to left so that an inserted dot does not shift the positions still to come:
    // "1234567" becomes "1234.567" at 4, then "1.234.567" at 1.
    for (int i = inteiro.size() - 3; i > 0; i -= 3)
        inteiro.insert(i, QLatin1Char('.'));
    return (negativo ? QStringLiteral("-") : QString()) + inteiro + QLatin1Char(',') + dec;
}

// Joins the message, the refusals and the certificate warning for the single reasons column of the
// spreadsheet and the PDF, leaving out the empty ones. The JSON keeps the three apart.
QString motivoCompleto(const LinhaRelatorio &l) {
    QStringList partes;
    if (!l.motivo.isEmpty())
        partes << l.motivo;
    partes << l.recusas;
    if (!l.avisoCertificado.isEmpty())
        partes << l.avisoCertificado;
    return partes.join(QStringLiteral(" | "));
}

} // namespace

// Compares with the exact text set by `linhaDoTrabalho`, so the two must change together. Running
// and pending rows count neither here nor in `falhas`, and the two counts may add up to less than
// the number of rows.
int Relatorio::enviados() const {
    return int(std::count_if(linhas.begin(), linhas.end(),
                             [](const LinhaRelatorio &l) { return l.situacao == u"Enviado"; }));
}

int Relatorio::falhas() const {
    return int(std::count_if(linhas.begin(), linhas.end(),
                             [](const LinhaRelatorio &l) { return l.situacao == u"Falhou"; }));
}

// Reads the job's result leniently: a missing key or a value of another type gives 0 or an empty
// string, so a job that has not produced a result still makes a row.
LinhaRelatorio linhaDoTrabalho(int empresa, const QString &cnpj, const QString &razaoSocial,
                               const QString &situacaoTrabalho, const QString &mensagem,
                               int tentativas, const QString &trabalhador,
                               const QJsonObject &resultado) {
    LinhaRelatorio l;
    l.empresa = empresa;
    l.cnpj = cnpj;
    l.razaoSocial = razaoSocial;
    l.tentativas = tentativas;
    l.trabalhador = trabalhador;
    // Kept whole because `paraJson` copies the "totais" object from it, with more than the fields
    // picked out below.
    l.resultado = resultado;
    // A state that is not one of the three named here is shown as pending.
    if (situacaoTrabalho == u"ENVIADO")
        l.situacao = QStringLiteral("Enviado");
    else if (situacaoTrabalho == u"FALHOU")
        l.situacao = QStringLiteral("Falhou");
    else if (situacaoTrabalho == u"EXECUTANDO")
        l.situacao = QStringLiteral("Executando");
    else
        l.situacao = QStringLiteral("Pendente");
    // The job's message is dropped once it is sent; refusals and the certificate warning are still
    // filled in below.
    l.motivo = l.situacao == u"Enviado" ? QString() : mensagem;
    l.aceitos = resultado.value("aceitos").toInt();
    l.recusados = resultado.value("recusados").toInt();
    l.emDuvida = resultado.value("emDuvida").toInt();
    const QJsonObject t = resultado.value("totais").toObject();
    l.receitaRetido = t.value("receitaRetido").toString();
    l.erpRetido = t.value("erpRetido").toString();
    l.diferenca = t.value("diferenca").toString();
    l.linhasDiferentes = t.value("linhasDiferentes").toInt();
    const QJsonObject c = resultado.value("certificado").toObject();
    // Keeps the first ten characters, the date of an ISO timestamp: "2025-03-31T23:59:59" gives
    // "2025-03-31".
    l.certificadoAte = c.value("validoAte").toString().left(10);
    l.avisoCertificado = c.value("aviso").toString();
    for (const QJsonValue &v : resultado.value("recusas").toArray()) {
        const QJsonObject o = v.toObject();
        l.recusas << o.value("tipo").toString() + QStringLiteral(": ") +
                         o.value("mensagem").toString();
    }
    return l;
}

// Amounts stay strings here, so no digit is lost to floating point. The "totais" key is absent
// from a company whose result has none, since Qt does not store an undefined value.
QJsonObject paraJson(const Relatorio &r) {
    QJsonArray empresas;
    for (const LinhaRelatorio &l : r.linhas)
        empresas.append(QJsonObject{{"empresa", l.empresa},
                                    {"cnpj", l.cnpj},
                                    {"razaoSocial", l.razaoSocial},
                                    {"situacao", l.situacao},
                                    {"motivo", l.motivo},
                                    {"tentativas", l.tentativas},
                                    {"trabalhador", l.trabalhador},
                                    {"aceitos", l.aceitos},
                                    {"recusados", l.recusados},
                                    {"emDuvida", l.emDuvida},
                                    {"receitaRetido", l.receitaRetido},
                                    {"erpRetido", l.erpRetido},
                                    {"diferenca", l.diferenca},
                                    {"linhasDiferentes", l.linhasDiferentes},
                                    {"certificadoValidoAte", l.certificadoAte},
                                    {"avisoCertificado", l.avisoCertificado},
                                    {"recusas", QJsonArray::fromStringList(l.recusas)},
                                    {"totais", l.resultado.value("totais")}});
    return {{"competencia", r.competencia},
            {"geradoEm", r.geradoEm},
            {"empresas", empresas},
            {"resumo", QJsonObject{{"empresas", int(r.linhas.size())},
                                   {"enviadas", r.enviados()},
                                   {"falhas", r.falhas()}}}};
}

void gravarJson(const Relatorio &r, const QString &arquivo) {
    QSaveFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly))
        throw erroArquivo(arquivo, f.errorString());
    // The result of `write` needs no test: `QSaveFile` remembers a write error and `commit` then
    // fails, leaving the previous file as it was.
    f.write(QJsonDocument(paraJson(r)).toJson(QJsonDocument::Indented));
    if (!f.commit())
        throw erroArquivo(arquivo, f.errorString());
}

void gravarXlsx(const Relatorio &r, const QString &arquivo) {
    // Written beside and renamed over the target, so that a failure leaves no half file.
    const QString temporario = arquivo + QStringLiteral(".tmp");
    // libxlsxwriter takes a C path, so the name is converted to the file system's encoding. The
    // array must stay alive while the pointer is used.
    const QByteArray caminho = QFile::encodeName(temporario);
    lxw_workbook *wb = workbook_new(caminho.constData());
    if (!wb)
        throw erroArquivo(arquivo);
    // The sheet and the formats belong to the workbook and are freed with it.
    lxw_worksheet *ws = workbook_add_worksheet(wb, "Empresas");
    lxw_format *negrito = workbook_add_format(wb);
    format_set_bold(negrito);
    lxw_format *dinheiro = workbook_add_format(wb);
    format_set_num_format(dinheiro, "#,##0.00");
    const QString titulo = QStringLiteral("EFD-Reinf: mês do escritório, competência %1")
                               .arg(competenciaTexto(r.competencia));
    worksheet_write_string(ws, 0, 0, titulo.toUtf8().constData(), negrito);
    const QString resumo = QStringLiteral("%1 empresas: %2 enviadas, %3 com falha. Gerado em %4")
                               .arg(r.linhas.size())
                               .arg(r.enviados())
                               .arg(r.falhas())
                               .arg(r.geradoEm);
    worksheet_write_string(ws, 1, 0, resumo.toUtf8().constData(), nullptr);
    // The order of these titles is the column numbering used below: the cells are written by
    // index, 0 to 13, so a new column means changing the titles, the indexes and the widths.
    const char *cabecalho[] = {"Empresa",           "CNPJ",
                               "Razão social",      "Situação",
                               "Aceitos",           "Recusados",
                               "Em dúvida",         "Retido Receita",
                               "Retido ERP",        "Diferença",
                               "Linhas diferentes", "Certificado válido até",
                               "Tentativas",        "Motivo / recusas"};
    const int colunas = int(sizeof cabecalho / sizeof *cabecalho);
    // Rows count from 0: title in 0, summary in 1, a blank row, titles in 3 and the companies from
    // 4 on.
    for (int c = 0; c < colunas; ++c)
        worksheet_write_string(ws, 3, lxw_col_t(c), cabecalho[c], negrito);
    lxw_row_t linha = 4;
    // Holds `linha` by reference, as `valor` does, so both follow the row as the loop advances it.
    // Writing the CNPJ as text keeps its leading zeros.
    auto texto = [&](int c, const QString &t) {
        worksheet_write_string(ws, linha, lxw_col_t(c), t.toUtf8().constData(), nullptr);
    };
    // An empty amount leaves the cell blank instead of showing 0.00, which would read as a real
    // zero.
    auto valor = [&](int c, const QString &t) {
        if (t.isEmpty())
            return;
        // The cell shows the database's value; the text itself goes in the JSON.
        worksheet_write_number(ws, linha, lxw_col_t(c), t.toDouble(), dinheiro);
    };
    for (const LinhaRelatorio &l : r.linhas) {
        worksheet_write_number(ws, linha, 0, l.empresa, nullptr);
        texto(1, l.cnpj);
        texto(2, l.razaoSocial);
        texto(3, l.situacao);
        worksheet_write_number(ws, linha, 4, l.aceitos, nullptr);
        worksheet_write_number(ws, linha, 5, l.recusados, nullptr);
        worksheet_write_number(ws, linha, 6, l.emDuvida, nullptr);
        valor(7, l.receitaRetido);
        valor(8, l.erpRetido);
        valor(9, l.diferenca);
        worksheet_write_number(ws, linha, 10, l.linhasDiferentes, nullptr);
        texto(11, l.certificadoAte);
        worksheet_write_number(ws, linha, 12, l.tentativas, nullptr);
        texto(13, motivoCompleto(l));
        ++linha;
    }
    // Widths are in characters: the CNPJ, the company name, the three amounts and the reasons.
    worksheet_set_column(ws, 1, 1, 20, nullptr);
    worksheet_set_column(ws, 2, 2, 40, nullptr);
    worksheet_set_column(ws, 7, 9, 15, nullptr);
    worksheet_set_column(ws, 13, 13, 80, nullptr);
    // The file is written here, so this is where a full disk or a bad path shows up. The call
    // frees the workbook even when it fails; `wb` must not be used afterwards.
    const lxw_error e = workbook_close(wb);
    if (e != LXW_NO_ERROR) {
        QFile::remove(temporario);
        throw erroArquivo(arquivo, QString::fromUtf8(lxw_strerror(e)));
    }
    // `QFile::rename` does not overwrite, so the old report has to go first. This is reached only
    // after the new one is complete.
    QFile::remove(arquivo);
    if (!QFile::rename(temporario, arquivo)) {
        QFile::remove(temporario);
        throw erroArquivo(arquivo);
    }
}

// Lays the table out by hand, with `y` as the running position on the page. The inner block ends
// the life of the writer, and so closes its file, before the rename.
void gravarPdf(const Relatorio &r, const QString &arquivo) {
    const QString temporario = arquivo + QStringLiteral(".tmp");
    {
        QPdfWriter pdf(temporario);
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                      QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
        pdf.setResolution(300);
        pdf.setTitle(QStringLiteral("EFD-Reinf %1").arg(r.competencia));
        pdf.setCreator(QStringLiteral("reinf-escritorio"));
        QPainter p;
        if (!p.begin(&pdf))
            throw erroArquivo(arquivo);
        const QRect area = pdf.pageLayout().paintRectPixels(pdf.resolution());
        // Positions are in device pixels: 300 / 25.4 is about 11.81 per millimetre, so the 12 mm
        // column is 141 pixels wide after truncation.
        const double mm = pdf.resolution() / 25.4;
        QFont fonte(QStringLiteral("DejaVu Sans"));
        fonte.setPointSizeF(7);
        QFont titulo = fonte;
        titulo.setPointSizeF(11);
        titulo.setBold(true);
        QFont cab = fonte;
        cab.setBold(true);
        // Column widths in millimetres; the last one takes what is left.
        const QList<double> larguras{12, 32, 48, 16, 14, 17, 16, 22, 22, 20};
        const QStringList cabecalho{"Empresa",    "CNPJ",      "Razão social",    "Situação",
                                    "Aceitos",    "Recusados", "Em dúvida",       "Retido Receita",
                                    "Retido ERP", "Diferença", "Motivo / recusas"};
        // Column edges: the left side, one for each of the ten widths, and the right side, 12 in
        // all for 11 columns. Column `c` runs from `x[c]` to `x[c + 1]`. The widths add up to 219
        // mm.
        QList<int> x{area.left()};
        for (double l : larguras)
            x << x.last() + int(l * mm);
        x << area.right();
        const int pad = int(0.8 * mm);
        int pagina = 1;
        int y = 0;
        // Prints the current page number, so it must run before `pagina` is raised and before the
        // new page starts.
        auto rodape = [&] {
            p.setFont(fonte);
            p.drawText(QRect(area.left(), area.bottom() - int(5 * mm), area.width(), int(5 * mm)),
                       Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Página %1").arg(pagina));
        };
        // Starts a page: puts `y` back at the top, prints title, summary and column titles, and
        // leaves `y` at the first row. It must end with the normal font set, because the row
        // heights are measured with the painter's current font.
        auto cabecalhoPagina = [&] {
            y = area.top();
            p.setFont(titulo);
            const int ht = int(7 * mm);
            p.drawText(QRect(area.left(), y, area.width(), ht), Qt::AlignLeft | Qt::AlignVCenter,
                       QStringLiteral("EFD-Reinf: mês do escritório, competência %1")
                           .arg(competenciaTexto(r.competencia)));
            y += ht;
            p.setFont(fonte);
            const int hr = int(5 * mm);
            p.drawText(QRect(area.left(), y, area.width(), hr), Qt::AlignLeft | Qt::AlignVCenter,
                       QStringLiteral("%1 empresas: %2 enviadas, %3 com falha. Gerado em %4")
                           .arg(r.linhas.size())
                           .arg(r.enviados())
                           .arg(r.falhas())
                           .arg(r.geradoEm));
            y += hr + int(2 * mm);
            p.setFont(cab);
            const int hc = int(6 * mm);
            // Columns 4 to 9 hold counts and amounts and are aligned right, here and in the rows
            // below.
            for (int c = 0; c < cabecalho.size(); ++c)
                p.drawText(QRect(x[c] + pad, y, x[c + 1] - x[c] - 2 * pad, hc),
                           Qt::AlignVCenter | (c >= 4 && c <= 9 ? Qt::AlignRight : Qt::AlignLeft),
                           cabecalho[c]);
            y += hc;
            p.drawLine(area.left(), y, area.right(), y);
            p.setFont(fonte);
        };
        cabecalhoPagina();
        for (const LinhaRelatorio &l : r.linhas) {
            // One cell for each column title, in the same order; the loops below use the index for
            // both edges and alignment.
            const QStringList celulas{QString::number(l.empresa),
                                      l.cnpj,
                                      l.razaoSocial,
                                      l.situacao,
                                      QString::number(l.aceitos),
                                      QString::number(l.recusados),
                                      QString::number(l.emDuvida),
                                      moeda(l.receitaRetido),
                                      moeda(l.erpRetido),
                                      moeda(l.diferenca),
                                      motivoCompleto(l)};
            // The row is as tall as its longest wrapped cell.
            int h = int(5 * mm);
            for (int c = 0; c < celulas.size(); ++c) {
                // Measured with the same width and wrapping as the drawing below, or the text
                // could be cut. The height of 100000 just leaves room to wrap, and wrapping
                // anywhere breaks long words that have no spaces.
                const QRect b = p.boundingRect(QRect(0, 0, x[c + 1] - x[c] - 2 * pad, 100000),
                                               Qt::TextWordWrap | Qt::TextWrapAnywhere, celulas[c]);
                h = std::max(h, b.height() + 2 * pad);
            }
            // The last 6 mm are kept for the 5 mm footer and a small gap. A row that would enter
            // them goes whole to the next page: footer with the old number, new page, number
            // raised, headings again.
            if (y + h > area.bottom() - int(6 * mm)) {
                rodape();
                pdf.newPage();
                ++pagina;
                cabecalhoPagina();
            }
            for (int c = 0; c < celulas.size(); ++c)
                p.drawText(QRect(x[c] + pad, y + pad, x[c + 1] - x[c] - 2 * pad, h - 2 * pad),
                           Qt::TextWordWrap | Qt::TextWrapAnywhere | Qt::AlignTop |
                               (c >= 4 && c <= 9 ? Qt::AlignRight : Qt::AlignLeft),
                           celulas[c]);
            y += h;
            p.setPen(QPen(Qt::lightGray, 0));
            p.drawLine(area.left(), y, area.right(), y);
            // Text is drawn with the pen too, so black must come back before the next row.
            p.setPen(QPen(Qt::black, 0));
        }
        // The loop prints a footer only on leaving a page, so the last one gets its footer here. A
        // report without companies still has one page with headings and footer.
        rodape();
        // Finishing the document can fail as well; throwing here leaves the earlier report
        // untouched.
        if (!p.end())
            throw erroArquivo(arquivo);
    }
    // As in `gravarXlsx`, the old file is removed first because the rename refuses an existing
    // target; if the rename fails, the temporary file is cleared away.
    QFile::remove(arquivo);
    if (!QFile::rename(temporario, arquivo)) {
        QFile::remove(temporario);
        throw erroArquivo(arquivo);
    }
}

} // namespace escritorio
