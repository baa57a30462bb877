/*
 * Exports a grid to a spreadsheet in two stages. The grid is first flattened into rows of typed
 * cells, with number formats already translated to Excel's notation; then one of two writers turns
 * that table into a file, so both formats start from the same content. The extension of the chosen
 * name selects the writer, and failures leave as exceptions before the closing message is shown.
 * The only state kept between calls is the optional function that answers in place of the save
 * dialog.
 */
#include "ui/framework/Exportacao.h"

#include "ui/framework/Biff8.h"
#include "ui/framework/Mensagens.h"

#include <QFileDialog>
#include <QFileInfo>
#include <map>
#include <xlsxwriter.h>

namespace reinf::ui {

namespace {

// The function-local static is created on first use and handed out by reference, so the setter
// below can replace it. While it holds no function, the real dialog is shown.
std::function<QString()> &respostaArquivo() {
    static std::function<QString()> r;
    return r;
}

// One cell as the grid shows it.
struct CelulaExportada {
    // The type says which of the other members counts. A default cell is Vazia: it takes up its
    // column so that later cells stay aligned, and the writers put nothing there.
    enum { Vazia, Texto, Numero, Data } tipo = Vazia;
    QString texto;
    double numero = 0;
    QDate data;
    QString formato; // Excel number format
    bool negrito = false;
};

// The grid as rows of cells.
std::vector<std::vector<CelulaExportada>> tabelaDaGrade(TGrade *grade) {
    std::vector<std::vector<CelulaExportada>> t;
    TQueryEditavel *ds = grade->DataSet();
    // Holds the grid indexes of the exported columns; a position in this list is the column in the
    // file. With grid column 1 of 0..3 hidden, columns 0, 2 and 3 land in 0, 1 and 2. Every full
    // row must iterate over this list to stay aligned.
    std::vector<int> colunas;
    for (int c = 0; c < grade->ColumnCount(); ++c)
        if (grade->Coluna(c).Visivel && !grade->cabecalho()->isSectionHidden(c))
            colunas.push_back(c);
    auto titulo = [](const QString &s) {
        CelulaExportada e;
        e.tipo = CelulaExportada::Texto;
        e.texto = s;
        e.negrito = true;
        return e;
    };
    if (grade->temBandas()) {
        std::vector<CelulaExportada> linha;
        QString anterior;
        for (size_t i = 0; i < colunas.size(); ++i) {
            const QString b = grade->Coluna(colunas[i]).Banda;
            // A band title goes only in the first column of its run: bands A, A, B give A, blank,
            // B. The test on i writes the first title even when it equals the empty starting value
            // of anterior.
            linha.push_back(i == 0 || b != anterior ? titulo(b) : CelulaExportada{});
            anterior = b;
        }
        t.push_back(linha);
    }
    {
        std::vector<CelulaExportada> linha;
        for (int c : colunas)
            linha.push_back(titulo(grade->tituloColuna(c)));
        t.push_back(linha);
    }
    if (!ds || !ds->Active())
        return t;
    auto linhaDados = [&](int r) {
        std::vector<CelulaExportada> linha;
        for (int c : colunas) {
            CelulaExportada e;
            // A negative index means that the column has no dataset field. Such columns and null
            // values still push a blank cell, because skipping them would shift the rest of the
            // row to the left.
            const int campo = grade->campoDaColuna(c);
            const QVariant v = campo >= 0 ? ds->valorLinha(r, campo) : QVariant();
            if (campo < 0 || v.isNull()) {
                linha.push_back(e);
                continue;
            }
            const TFieldType tipo = ds->Fields(campo).DataType();
            if (tipo == TFieldType::ftInteger || tipo == TFieldType::ftFloat) {
                e.tipo = CelulaExportada::Numero;
                // Numbers are stored as numbers, not as displayed text, so the spreadsheet can
                // calculate with them. The column's own format wins over the one of the dataset
                // field.
                e.numero = TDecimal::deVariant(v).paraDouble();
                QString f = grade->Coluna(c).Formato;
                if (f.isEmpty())
                    f = ds->Info(campo).DisplayFormat;
                e.formato = formatoExcel(f);
            } else if (tipo == TFieldType::ftDate) {
                e.tipo = CelulaExportada::Data;
                // The variant may hold a plain date or a date with time; both are reduced to the
                // day. Only ftDate comes here: ftDateTime fields take the text branch below.
                e.data = v.typeId() == QMetaType::QDate ? v.toDate() : v.toDateTime().date();
            } else {
                e.tipo = CelulaExportada::Texto;
                e.texto = grade->modelo()->data(grade->modelo()->indiceDaLinha(r, c)).toString();
                if (grade->Coluna(c).Marca)
                    e.texto = ds->textoExibicao(r, campo);
            }
            linha.push_back(e);
        }
        t.push_back(linha);
    };
    TModeloDados *m = grade->modelo();
    // Without grouping, the dataset rows are exported by index. With grouping, the top-level model
    // rows are the groups, and each child index has to be mapped back to its dataset row before
    // its values can be read.
    if (m->agrupamento() < 0) {
        for (int r = 0; r < ds->RecordCount(); ++r)
            linhaDados(r);
    } else {
        for (int g = 0; g < m->rowCount(); ++g) {
            const QModelIndex pai = m->index(g, 0);
            t.push_back({titulo(m->data(pai).toString())});
            for (int r = 0; r < m->rowCount(pai); ++r)
                linhaDados(m->linhaDados(m->index(r, 0, pai)));
        }
    }
    // Only exported columns are considered, so a sum on a hidden column does not create a footer
    // row.
    bool temSoma = false;
    for (int c : colunas)
        temSoma = temSoma || grade->Coluna(c).Soma;
    if (temSoma) {
        std::vector<CelulaExportada> linha;
        for (int c : colunas) {
            CelulaExportada e;
            if (grade->Coluna(c).Soma) {
                e.tipo = CelulaExportada::Numero;
                e.numero = grade->somaColuna(c).paraDouble();
                // The footer format is looked up from specific to general: the footer's own, then
                // the column's, then the field's.
                QString f = grade->Coluna(c).FormatoRodape;
                if (f.isEmpty())
                    f = grade->Coluna(c).Formato;
                const int campo = grade->campoDaColuna(c);
                if (f.isEmpty() && campo >= 0)
                    f = ds->Info(campo).DisplayFormat;
                e.formato = formatoExcel(f);
                e.negrito = true;
            }
            linha.push_back(e);
        }
        t.push_back(linha);
    }
    return t;
}

} // namespace

// Each section between semicolons is scanned into a literal before the number, the number pattern
// and a literal after it. For "0.000 kg" the scan counts one integer zero and three decimals, then
// collects " kg", giving 0.000" kg". A blank format returns an empty string, which the writers
// take as no format.
QString formatoExcel(const QString &formato) {
    if (formato.trimmed().isEmpty())
        return {};
    QStringList saida;
    for (const QString &secao : formato.split(';')) {
        QString antes, depois, numero;
        int decimais = 0;
        bool milhar = false, decimal = false, noNumero = false, depoisNumero = false;
        int zerosInteiros = 0;
        for (QChar c : secao) {
            const bool simbolo = c == '0' || c == '#' || c == ',' || c == '.';
            // Digit symbols count only until the first other character after the number. From then
            // on they are literal text: in "0/0" the second zero belongs to the suffix, giving
            // 0"/0".
            if (simbolo && !depoisNumero) {
                noNumero = true;
                if (c == '.')
                    decimal = true;
                else if (c == ',')
                    milhar = true;
                else if (decimal)
                    ++decimais;
                else if (c == '0')
                    ++zerosInteiros;
            } else {
                if (noNumero)
                    depoisNumero = true;
                if (c == '"' || c == '\'')
                    continue;
                (depoisNumero ? depois : antes) += c;
            }
        }
        // At least one integer zero is written, so "#.00" becomes 0.00 and values below one keep
        // their leading zero. Each # after the point was counted as a decimal and comes out as 0:
        // "0.##" becomes 0.00.
        numero = milhar ? QStringLiteral("#,##") + QString(std::max(1, zerosInteiros), '0')
                        : QString(std::max(1, zerosInteiros), '0');
        if (decimais > 0)
            numero += '.' + QString(decimais, '0');
        // Quoting keeps Excel from reading letters in the text as format codes. An empty literal
        // adds nothing, not even a pair of quotes.
        auto literal = [](const QString &s) {
            if (s.isEmpty())
                return QString();
            QString e = s;
            e.replace('"', QString());
            return '"' + e + '"';
        };
        saida << literal(antes) + numero + literal(depois);
    }
    return saida.join(';');
}

// Passing an empty function brings the real dialog back.
void definirRespostaArquivo(std::function<QString()> resposta) {
    respostaArquivo() = std::move(resposta);
}

QString EscolherArquivoExportacao(QWidget *pai) {
    QString nome;
    if (respostaArquivo()) {
        nome = respostaArquivo()();
    } else {
        QFileDialog d(pai, QStringLiteral("Exportar dados do grid"));
        d.setAcceptMode(QFileDialog::AcceptSave);
        // The dialog's own overwrite question is turned off because the name may still change
        // below, and the question is asked there for both sources of the name.
        d.setOption(QFileDialog::DontConfirmOverwrite, true);
        d.setOption(QFileDialog::DontUseNativeDialog, true);
        d.setNameFilters({QStringLiteral("Excel XLSX (*.xlsx *.XLSX)"),
                          QStringLiteral("Excel XLS (*.xls *.XLS)")});
        if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty())
            return {};
        nome = d.selectedFiles().first();
    }
    if (nome.isEmpty())
        return {};
    // the default extension of the dialog is "Null"
    if (QFileInfo(nome).suffix().isEmpty())
        nome += QStringLiteral(".Null");
    // Tested after the suffix is completed, so the question concerns the file that would really be
    // written.
    if (QFileInfo::exists(nome) &&
        MessageDlg(QStringLiteral("Arquivo já existe. Deseja substituí-lo?"),
                   TMsgDlgType::mtConfirmation, mbYes | mbNo, pai) != TModalResult::mrYes)
        return {};
    return nome;
}

// A cancelled choice ends quietly. An unsupported extension throws before a writer runs, and the
// closing message is reached only when the writer returned without an exception.
void ExportarGridExcel(TGrade *grade) {
    const QString nome = EscolherArquivoExportacao(grade);
    if (nome.isEmpty())
        return;
    const QString ext = QFileInfo(nome).suffix().toUpper();
    if (ext == QLatin1String("XLS"))
        exportarGradeXls(grade, nome);
    else if (ext == QLatin1String("XLSX"))
        exportarGradeXlsx(grade, nome);
    else
        throw Erro(QStringLiteral("Extensão de arquivo não suportada!"));
    MessageDlg(QStringLiteral("Exportação do grid concluída."), TMsgDlgType::mtInformation, mbOK,
               grade);
}

void exportarGradeXls(TGrade *grade, const QString &arquivo) {
    const auto t = tabelaDaGrade(grade);
    TPlanilhaBiff8 p;
    // Table positions are used directly as zero-based sheet positions. A number without a format
    // passes -1 in place of a format index.
    for (size_t r = 0; r < t.size(); ++r)
        for (size_t c = 0; c < t[r].size(); ++c) {
            const CelulaExportada &e = t[r][c];
            switch (e.tipo) {
            case CelulaExportada::Texto:
                p.texto(int(r), int(c), e.texto, e.negrito);
                break;
            case CelulaExportada::Numero:
                p.numero(int(r), int(c), e.numero,
                         e.formato.isEmpty() ? -1 : p.formatoNumero(e.formato));
                break;
            case CelulaExportada::Data:
                p.data(int(r), int(c), e.data);
                break;
            default:
                break;
            }
        }
    p.salvar(arquivo);
}

void exportarGradeXlsx(TGrade *grade, const QString &arquivo) {
    const auto t = tabelaDaGrade(grade);
    const QByteArray caminho = arquivo.toUtf8();
    // The workbook owns the sheet and the formats created from it, so none of them is freed
    // separately here.
    lxw_workbook *wb = workbook_new(caminho.constData());
    if (!wb)
        throw Erro(QStringLiteral("Não foi possível criar o arquivo %1").arg(arquivo));
    lxw_worksheet *ws = workbook_add_worksheet(wb, "Planilha1");
    lxw_format *negrito = workbook_add_format(wb);
    format_set_bold(negrito);
    lxw_format *data = workbook_add_format(wb);
    format_set_num_format(data, "dd/mm/yyyy");
    std::map<QString, lxw_format *> formatos;
    // Creates one workbook format per combination of format text and bold, and reuses it for later
    // cells. The key gets "|b" for bold, so "0.00" and "0.00|b" stay separate entries. A null
    // pointer means the default cell format.
    auto formato = [&](const QString &f, bool emNegrito) -> lxw_format * {
        if (f.isEmpty())
            return emNegrito ? negrito : nullptr;
        const QString chave = f + (emNegrito ? "|b" : "");
        auto it = formatos.find(chave);
        if (it != formatos.end())
            return it->second;
        lxw_format *x = workbook_add_format(wb);
        format_set_num_format(x, f.toUtf8().constData());
        if (emNegrito)
            format_set_bold(x);
        formatos[chave] = x;
        return x;
    };
    // The first row is a band or title row and therefore has full width, unlike group rows. Five
    // columns give the range 0 to 4; the minimum of 1 keeps the unsigned subtraction from wrapping
    // when no column is visible.
    worksheet_set_column(ws, 0, lxw_col_t(std::max<size_t>(1, t.empty() ? 1 : t[0].size()) - 1), 16,
                         nullptr);
    for (size_t r = 0; r < t.size(); ++r)
        for (size_t c = 0; c < t[r].size(); ++c) {
            const CelulaExportada &e = t[r][c];
            const auto lr = lxw_row_t(r);
            const auto lc = lxw_col_t(c);
            switch (e.tipo) {
            case CelulaExportada::Texto:
                worksheet_write_string(ws, lr, lc, e.texto.toUtf8().constData(),
                                       e.negrito ? negrito : nullptr);
                break;
            case CelulaExportada::Numero:
                worksheet_write_number(ws, lr, lc, e.numero, formato(e.formato, e.negrito));
                break;
            case CelulaExportada::Data: {
                // The library stores the date as a serial number, so the date format has to go
                // with it or the cell would show a plain number.
                lxw_datetime d{e.data.year(), e.data.month(), e.data.day(), 0, 0, 0};
                worksheet_write_datetime(ws, lr, lc, &d, data);
                break;
            }
            default:
                break;
            }
        }
    // Closing is what assembles the file on disk, so write errors surface only here. It also frees
    // the workbook with its sheet and formats; none of those pointers may be used afterwards.
    const lxw_error erro = workbook_close(wb);
    if (erro != LXW_NO_ERROR)
        throw Erro(QStringLiteral("Não foi possível gravar o arquivo %1: %2")
                       .arg(arquivo, QString::fromUtf8(lxw_strerror(erro))));
}

} // namespace reinf::ui
