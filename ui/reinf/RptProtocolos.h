#pragma once
// "Apuração Reinf - Protocolos de Autorização": the authorisation protocols of an
// assessment's accepted events, grouped by event kind, on A4 pages.

#include "ui/framework/Relatorio.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QImage>
#include <vector>

namespace reinf::ui {

class TRptProtocolos : public TRelatorio {
    Q_DECLARE_TR_FUNCTIONS(TRptProtocolos)
public:
    struct Linha {
        QString tipoEvento; // "R1000" …
        qint64 idEvento = 0;
        QString documento, numeroProtocolo, usuarioTransmissao, usuarioEmissao;
        QDateTime dataTransmissao;
        int ordem = 0;
    };
    // A page holds group headers and rows; a group is never split when it fits
    // in a page.
    struct Item {
        bool grupo = false;
        int linha = -1; // index in linhas (rows) or the first row of the group
    };

    // Reads the protocols and the assessment's header. False when there is no
    // protocol to show.
    bool carregar(double pIdApuracao);

    std::vector<Linha> linhas;
    QString empresa, apuracao, periodo, usuarioFechamento, dataFechamento, dataTransmissao;
    QDateTime emissao = QDateTime::currentDateTime();
    QImage logo;
    bool logoVisivel = true;

    int paginas() override;
    void desenharPagina(QPainter &p, int pagina) override;
    // The items of each page (built on first use).
    const std::vector<std::vector<Item>> &itensPorPagina();

    static constexpr double MARGEM = 37.8, ALTURA_CABECALHO = 150, ALTURA_RODAPE = 34,
                            ALTURA_GRUPO = 24, ALTURA_LINHA = 18;

private:
    void carregarLogo();
    bool FLogoCarregado = false;
    std::vector<std::vector<Item>> FPaginas;
    bool FPaginado = false;
};

} // namespace reinf::ui
