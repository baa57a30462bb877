#pragma once
// A small writer of the older Excel workbook format: BIFF8 records inside a
// compound document (the OLE2 container with one "Workbook" stream). One sheet
// of text, number and date cells.

#include <QByteArray>
#include <QDate>
#include <QString>
#include <vector>

namespace reinf::ui {

class TPlanilhaBiff8 {
public:
    // Cell formats: general, bold (titles), number with a format code, date.
    enum class TEstilo { Geral, Negrito, Numero, Data };

    explicit TPlanilhaBiff8(QString nomePlanilha = QStringLiteral("Planilha1"));
    // The number formats used by Numero cells ("#,##0.00", "0.00%", ...).
    int formatoNumero(const QString &codigo);
    void texto(int linha, int coluna, const QString &valor, bool negrito = false);
    void numero(int linha, int coluna, double valor, int formato = -1);
    void data(int linha, int coluna, const QDate &valor);

    // The whole file. Raises when the sheet is larger than the format allows
    // (65 536 rows, 256 columns).
    QByteArray gerar() const;
    void salvar(const QString &arquivo) const;

    static constexpr int MAX_LINHAS = 65536, MAX_COLUNAS = 256;

private:
    struct Celula {
        int linha, coluna;
        enum { Texto, Numero, Data } tipo;
        int indiceTexto;
        double valor;
        int xf;
    };
    QByteArray workbook() const;
    QString FNome;
    std::vector<Celula> FCelulas;
    std::vector<QString> FTextos;
    std::vector<QString> FFormatos; // custom formats, numbered from 164
};

// The compound document with one stream (exposed for tests of the container).
QByteArray documentoComposto(const QString &nomeStream, const QByteArray &conteudo);

} // namespace reinf::ui
