/*
 * Builds and draws the printable list of the protocols of one assessment. carregar reads the rows
 * and the header data, itensPorPagina splits the rows into pages by event kind, and desenharPagina
 * paints one page from that split. carregar must come first, as it also discards the previous
 * paging. Paging and drawing advance by the same height constants, so a change of height in one
 * has to be made in the other. mostrarProtocolos runs the whole path and opens the preview, or
 * shows a message when there is nothing to print.
 */
#include "ui/reinf/RptProtocolos.h"

#include "host/Rotinas.h"
#include "ui/framework/Mensagens.h"
#include "ui/reinf/F_ApuracaoReinfDetalhes.h"
#include "ui/reinf/Telas.h"

#include <QPainter>

namespace reinf::ui {

namespace {

// Every event of the assessment that the Receita accepted, with a protocol, and that
// no later event excluded or replaced, grouped by kind in the order they are sent:
// the latest R-1000; R-1070 per suspended process; R-2010 per supplier; R-2050,
// R-2060 and R-4040 per establishment; R-2055 per producer; R-4010 and R-4020 per
// beneficiary; R-4080 per paying source; the reopening (R-2098), the latest
// R-2099, the R-4099 (closing or reopening) and the exclusions (R-9000, with the
// kind and receipt of the event they excluded). An event without the rows its
// document comes from is listed without a document.
const char *const SQL_PROTOCOLOS = R"(
WITH EV AS (
SELECT E.*, A.USUARIO_TRANSMISSAO,
       CASE E.TIPO_EVENTO WHEN 'R1000' THEN 1 WHEN 'R1070' THEN 2 WHEN 'R2010' THEN 3
            WHEN 'R2050' THEN 4 WHEN 'R2055' THEN 5 WHEN 'R2060' THEN 6 WHEN 'R4010' THEN 7
            WHEN 'R4020' THEN 8 WHEN 'R4040' THEN 9 WHEN 'R4080' THEN 10 WHEN 'R2098' THEN 11
            WHEN 'R2099' THEN 12 WHEN 'R4099' THEN 13 ELSE 14 END AS ORDEM,
       ROW_NUMBER() OVER (PARTITION BY E.TIPO_EVENTO
                          ORDER BY E.DATA_TRANSMISSAO DESC NULLS LAST, E.ID_REINF_EVENTO DESC)
           AS ULTIMO
  FROM DRAVO_FIS.REINF_EVENTO E
  JOIN DRAVO_FIS.REINF_APURACAO A ON A.ID_REINF_APURACAO = E.ID_REINF_APURACAO
 WHERE E.ID_REINF_APURACAO = CAST(:ID_REINF_APURACAO AS bigint)
   AND E.SITUACAO_RFB = 'A' AND E.NUMERO_PROTOCOLO IS NOT NULL
   AND NOT EXISTS (SELECT 1 FROM DRAVO_FIS.REINF_EVENTO X
                    WHERE X.ID_REINF_EVENTO_REFERENCIA = E.ID_REINF_EVENTO)
),
DOC AS (
SELECT DISTINCT EV.ID_REINF_EVENTO, 'Nº Processo: ' || P.NUMERO_PROCESSO AS DOCUMENTO
  FROM EV
  JOIN DRAVO_FIS.REINF_APURACAO_PROCESSO AP ON AP.ID_REINF_EVENTO = EV.ID_REINF_EVENTO
  JOIN DRAVO_FIS.REINF_PROCESSO_SUSPENSAO PS
    ON PS.ID_REINF_PROCESSO_SUSPENSAO = AP.ID_REINF_PROCESSO_SUSPENSAO
  JOIN DRAVO_FIS.REINF_PROCESSO P ON P.ID_REINF_PROCESSO = PS.ID_REINF_PROCESSO
 WHERE EV.TIPO_EVENTO = 'R1070'
UNION
SELECT EV.ID_REINF_EVENTO, 'Cnpj: ' || DRAVO.FORMATA_CNPJ(DRAVO.SO_NUMERO(F.CGC))
  FROM EV
  JOIN DRAVO_FIS.REINF_SERVICOS_TOMADOS ST ON ST.ID_REINF_EVENTO = EV.ID_REINF_EVENTO
  JOIN DRAVO_MAT.ITEM_ENTRADA I ON I.SEQUENCIAL_ITEM_ENTRADA = ST.SEQUENCIAL_ITEM_ENTRADA
  JOIN DRAVO_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA
  JOIN DRAVO_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR
 WHERE EV.TIPO_EVENTO = 'R2010'
UNION
SELECT EV.ID_REINF_EVENTO, 'Cnpj: ' || DRAVO.FORMATA_CNPJ(DRAVO.SO_NUMERO(EM.CGC))
  FROM EV
  JOIN DRAVO_FIS.REINF_2050 R ON R.ID_REINF_EVENTO = EV.ID_REINF_EVENTO
  JOIN DRAVO_FIS.EMPRESA EM ON EM.CODIGO_EMPRESA = R.CODIGO_EMPRESA
UNION
SELECT EV.ID_REINF_EVENTO, 'Cnpj: ' || DRAVO.FORMATA_CNPJ(DRAVO.SO_NUMERO(EM.CGC))
  FROM EV
  JOIN DRAVO_FIS.REINF_2060 R ON R.ID_REINF_EVENTO = EV.ID_REINF_EVENTO
  JOIN DRAVO_FIS.EMPRESA EM ON EM.CODIGO_EMPRESA = R.CODIGO_EMPRESA
UNION
SELECT EV.ID_REINF_EVENTO,
       CASE R.TIPO_INSCRICAO WHEN 1 THEN 'Cnpj: ' ELSE 'CPF: ' END
       || DRAVO.FORMATA_CNPJ(R.NUMERO_INSCRICAO)
  FROM EV
  JOIN DRAVO_FIS.REINF_2055 R ON R.ID_REINF_EVENTO = EV.ID_REINF_EVENTO
UNION
SELECT EV.ID_REINF_EVENTO,
       CASE WHEN EV.TIPO_EVENTO = 'R4010' THEN 'CPF: ' ELSE 'Cnpj: ' END
       || DRAVO.FORMATA_CNPJ(COALESCE(EN.CPF_CNPJ, F.CGC))
  FROM EV
  JOIN (SELECT ID_REINF_EVENTO, CODIGO_FORNECEDOR FROM DRAVO_FIS.REINF_4010
        UNION SELECT ID_REINF_EVENTO, CODIGO_FORNECEDOR FROM DRAVO_FIS.REINF_4020) R
    ON R.ID_REINF_EVENTO = EV.ID_REINF_EVENTO
  JOIN DRAVO_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = R.CODIGO_FORNECEDOR
  LEFT JOIN DRAVO_VEN.ENTIDADE EN ON EN.ID_ENTIDADE = F.ID_ENTIDADE
UNION
SELECT EV.ID_REINF_EVENTO, 'Cnpj: ' || DRAVO.FORMATA_CNPJ(DRAVO.SO_NUMERO(EM.CGC))
  FROM EV
  JOIN DRAVO_FIS.REINF_4040 R ON R.ID_REINF_EVENTO = EV.ID_REINF_EVENTO
  JOIN DRAVO_FIS.EMPRESA EM ON EM.CODIGO_EMPRESA = R.CODIGO_EMPRESA
UNION
SELECT EV.ID_REINF_EVENTO, 'Cnpj: ' || DRAVO.FORMATA_CNPJ(EN.CPF_CNPJ)
  FROM EV
  JOIN DRAVO_FIS.REINF_4080 R ON R.ID_REINF_EVENTO = EV.ID_REINF_EVENTO
  JOIN DRAVO_VEN.ENTIDADE EN ON EN.ID_ENTIDADE = R.ID_ENTIDADE_FONTE_PAGADORA
UNION
SELECT EV.ID_REINF_EVENTO,
       'Exclusão: ' || LEFT(X.TIPO_EVENTO, 1) || '-' || SUBSTR(X.TIPO_EVENTO, 2)
       || COALESCE(' recibo ' || X.NUMERO_RECIBO, '')
  FROM EV
  JOIN DRAVO_FIS.REINF_EVENTO X ON X.ID_REINF_EVENTO = EV.ID_REINF_EVENTO_REFERENCIA
 WHERE EV.TIPO_EVENTO = 'R9000'
)
SELECT CAST(CURRENT_USER AS text) AS USUARIO_EMISSAO, EV.ID_REINF_EVENTO, EV.NUMERO_PROTOCOLO,
       EV.DATA_TRANSMISSAO, EV.USUARIO_TRANSMISSAO, EV.TIPO_EVENTO, DOC.DOCUMENTO, EV.ORDEM
  FROM EV
  LEFT JOIN DOC ON DOC.ID_REINF_EVENTO = EV.ID_REINF_EVENTO
 WHERE EV.TIPO_EVENTO NOT IN ('R1000', 'R2099') OR EV.ULTIMO = 1
 ORDER BY EV.ORDEM, EV.DATA_TRANSMISSAO, EV.ID_REINF_EVENTO, DOC.DOCUMENTO)";

// TO_CHAR with '09' pads to two digits and keeps a place for the sign, so company 5 comes as a
// space followed by 05. That leading space is why carregar trims the text.
const char *const SQL_CABECALHO =
    "SELECT TO_CHAR(E.CODIGO_EMPRESA, '09') || ' - ' || E.RAZAO_SOCIAL AS RAZAO_SOCIAL, "
    "A.ID_REINF_APURACAO, A.DATA_INICIAL, A.USUARIO_FECHAMENTO, A.DATA_FECHAMENTO, "
    "A.DATA_TRANSMISSAO FROM DRAVO_FIS.REINF_APURACAO A "
    "JOIN DRAVO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = A.CODIGO_EMPRESA "
    "WHERE A.ID_REINF_APURACAO = :ID_REINF_APURACAO";

// A date that isn't set prints as blank. In the format MM is the month and mm the minutes.
QString dataHora(const QDateTime &d) {
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy HH:mm")) : QString();
}

// Puts a hyphen after the first character, R1070 becoming R-1070; a text of one character or none
// is returned unchanged.
QString codigoEvento(const QString &tipo) {
    return tipo.size() > 1 ? tipo.left(1) + QLatin1Char('-') + tipo.mid(1) : tipo;
}

// The report's columns: title and left edge / width in report pixels.
struct ColunaRpt {
    // The text is only marked for translation in the table below, under the context
    // TRptProtocolos, and is translated with tr() when the page is drawn.
    const char *titulo;
    double x, largura;
    bool direita;
};
// The order must match the array valores in desenharPagina, which pairs values and columns by
// index. Each column ends a few pixels before the next begins, as 58 + 222 = 280 against 285, and
// the last ends at 718, which the page has to hold between its margins.
constexpr ColunaRpt COLUNAS[] = {
    {QT_TRANSLATE_NOOP("TRptProtocolos", "ID"), 0, 50, true},
    {QT_TRANSLATE_NOOP("TRptProtocolos", "Identificador"), 58, 222, false},
    {QT_TRANSLATE_NOOP("TRptProtocolos", "Número Protocolo"), 285, 190, false},
    {QT_TRANSLATE_NOOP("TRptProtocolos", "Data Transmissão"), 480, 110, false},
    {QT_TRANSLATE_NOOP("TRptProtocolos", "Usuário"), 595, 123, false}};

} // namespace

// Returns false when the assessment has no accepted protocol to list, and then skips the header
// query, so the header fields keep what they had.
bool TRptProtocolos::carregar(double pIdApuracao) {
    linhas.clear();
    // The pages store indexes into linhas, so they are void once it is refilled; without this
    // reset old indexes would be drawn against new rows.
    FPaginado = false;
    TQuery q;
    // The query numbers the events of each kind from the newest, and its last filter uses that
    // number only for R1000 and R2099, so three accepted R2099 print as one row while three R2010
    // print as three. An event linked to several different documents gives one row for each, and
    // one without a document still comes through the left join with that field empty.
    q.setSQL(QString::fromUtf8(SQL_PROTOCOLOS));
    q.ParamByName(QStringLiteral("ID_REINF_APURACAO")).setAsFloat(pIdApuracao);
    q.Open();
    // The rows are kept in the query's order. itensPorPagina groups only neighbours of the same
    // kind, so another sort order would break a kind into several groups.
    for (q.First(); !q.Eof(); q.Next()) {
        Linha l;
        l.tipoEvento = q.FieldByName(QStringLiteral("TIPO_EVENTO")).AsString();
        l.idEvento = q.FieldByName(QStringLiteral("ID_REINF_EVENTO")).AsInteger();
        l.documento = q.FieldByName(QStringLiteral("DOCUMENTO")).AsString();
        l.numeroProtocolo = q.FieldByName(QStringLiteral("NUMERO_PROTOCOLO")).AsString();
        l.usuarioTransmissao = q.FieldByName(QStringLiteral("USUARIO_TRANSMISSAO")).AsString();
        l.usuarioEmissao = q.FieldByName(QStringLiteral("USUARIO_EMISSAO")).AsString();
        l.dataTransmissao = q.FieldByName(QStringLiteral("DATA_TRANSMISSAO")).AsDateTime();
        l.ordem = int(q.FieldByName(QStringLiteral("ORDEM")).AsInteger());
        linhas.push_back(l);
    }
    if (linhas.empty())
        return false;
    TQuery c;
    c.setSQL(QString::fromUtf8(SQL_CABECALHO));
    c.ParamByName(QStringLiteral("ID_REINF_APURACAO")).setAsFloat(pIdApuracao);
    c.Open();
    // If the assessment's header isn't found, the rows still print and these fields are left as
    // they were.
    if (!c.IsEmpty()) {
        empresa = c.FieldByName(QStringLiteral("RAZAO_SOCIAL")).AsString().trimmed();
        apuracao = QString::number(c.FieldByName(QStringLiteral("ID_REINF_APURACAO")).AsInteger());
        periodo = textoCompetencia(c.FieldByName(QStringLiteral("DATA_INICIAL")).AsDate());
        usuarioFechamento = c.FieldByName(QStringLiteral("USUARIO_FECHAMENTO")).AsString();
        dataFechamento = dataHora(c.FieldByName(QStringLiteral("DATA_FECHAMENTO")).AsDateTime());
        dataTransmissao = dataHora(c.FieldByName(QStringLiteral("DATA_TRANSMISSAO")).AsDateTime());
    }
    return true;
}

void TRptProtocolos::carregarLogo() {
    if (FLogoCarregado || !logoVisivel)
        return;
    // Set before the attempt, so a failed load isn't repeated for each page drawn. While the logo
    // is hidden the flag stays clear, and showing it later still loads it.
    FLogoCarregado = true;
    try {
        if (auto l = LogotipoEmpresa())
            logo = *l;
    } catch (...) {
        // no logo: the image stays empty
    }
}

// Works out the pages on the first call and returns the stored ones until carregar clears
// FPaginado. The reference points to a member, so it's good only until the next paging.
const std::vector<std::vector<TRptProtocolos::Item>> &TRptProtocolos::itensPorPagina() {
    if (FPaginado)
        return FPaginas;
    FPaginado = true;
    FPaginas.clear();
    // Height left for groups and rows once both margins, the header and the footer are taken off.
    const double util = tamanhoPagina().height() - 2 * MARGEM - ALTURA_CABECALHO - ALTURA_RODAPE;
    std::vector<Item> pagina;
    double usado = 0;
    for (size_t i = 0; i < linhas.size();) {
        // Finds the end of the run of rows of one kind: fim is one past its last row, and the
        // outer loop goes on from there, which is why its header has no increment.
        size_t fim = i;
        while (fim < linhas.size() && linhas[fim].tipoEvento == linhas[i].tipoEvento)
            ++fim;
        // Whole height of the group, its title included. With 900 available and 700 used, a group
        // of 300 moves to a new page, because 1000 is over 900 and 300 fits in one page. A group
        // of 1000 would fit in none, so it starts where it is and is split by the inner loop.
        const double grupo = ALTURA_GRUPO + double(fim - i) * ALTURA_LINHA;
        // a group that fits in a page starts on a new page rather than being split
        if (!pagina.empty() && usado + grupo > util && grupo <= util) {
            FPaginas.push_back(std::move(pagina));
            // A moved-from vector has no guaranteed content, so it is cleared before being used
            // again.
            pagina.clear();
            usado = 0;
        }
        // A title item carries the index of the group's first row, from which the drawing takes
        // the event kind.
        pagina.push_back({true, int(i)});
        usado += ALTURA_GRUPO;
        for (size_t k = i; k < fim; ++k) {
            // When a row no longer fits, the page is closed and the group's title is repeated at
            // the top of the next, so no continued row stands without its kind. The height used
            // then restarts at the title's height, not at 0.
            if (usado + ALTURA_LINHA > util) {
                FPaginas.push_back(std::move(pagina));
                pagina.clear();
                pagina.push_back({true, int(i)});
                usado = ALTURA_GRUPO;
            }
            pagina.push_back({false, int(k)});
            usado += ALTURA_LINHA;
        }
        i = fim;
    }
    // The last page is added even if it's empty, so there is at least one page: a report without
    // rows still draws its header and footer.
    FPaginas.push_back(std::move(pagina));
    return FPaginas;
}

int TRptProtocolos::paginas() {
    return int(itensPorPagina().size());
}

// Pages count from 1, and a number outside the range draws nothing. The logo is loaded here, on
// first need, and not by carregar.
void TRptProtocolos::desenharPagina(QPainter &p, int pagina) {
    carregarLogo();
    const auto &paginas = itensPorPagina();
    if (pagina < 1 || pagina > int(paginas.size()))
        return;
    const double w = tamanhoPagina().width() - 2 * MARGEM;
    const double h = tamanhoPagina().height();
    // A text too wide for its place is cut with an ellipsis; a row's value (a
    // receipt number above all) is first drawn smaller, down to 7 pixels, and a
    // column title down to 8, so that they print whole whatever font stands in
    // for Arial on the machine.
    auto texto = [&p](const QRectF &r, const QString &t, int tamanho, bool negrito,
                      Qt::Alignment a = Qt::AlignLeft | Qt::AlignVCenter, int menor = 0) {
        QFont f(QStringLiteral("Arial"));
        f.setBold(negrito);
        f.setPixelSize(tamanho);
        // Each turn measures the text at the size now set and goes one pixel down while it's too
        // wide. From 11 with a minimum of 7 it may try 10, 9, 8 and 7; what is still too wide at 7
        // is cut by elidedText. With the default minimum of 0 the loop doesn't run and the text is
        // only cut.
        for (int px = tamanho - 1;
             px >= menor && menor > 0 && QFontMetrics(f).horizontalAdvance(t) > int(r.width());
             --px)
            f.setPixelSize(px);
        p.setFont(f);
        p.setPen(Qt::black);
        p.drawText(r, int(a | Qt::TextSingleLine),
                   QFontMetrics(f).elidedText(t, Qt::ElideRight, int(r.width())));
    };
    // header
    double y = MARGEM;
    if (logoVisivel && !logo.isNull())
        p.drawImage(QRectF(MARGEM, y, 130, 55), logo);
    texto(QRectF(MARGEM + 140, y, w - 140, 30), tr("Apuração Reinf - Protocolos de Autorização"),
          18, true, Qt::AlignRight | Qt::AlignVCenter);
    y += 62;
    // The position in this array sets the place on the page: the first entry gets the full width,
    // the rest fill two columns from left to right.
    const std::pair<QString, QString> campos[] = {{tr("Empresa:"), empresa},
                                                  {tr("Apuração:"), apuracao},
                                                  {tr("Período:"), periodo},
                                                  {tr("Usuário Fechamento:"), usuarioFechamento},
                                                  {tr("Data Fechamento:"), dataFechamento},
                                                  {tr("Data Transmissão:"), dataTransmissao}};
    // the company on a line of its own, the others two by line
    texto(QRectF(MARGEM, y, 150, 16), campos[0].first, 11, true);
    texto(QRectF(MARGEM + 152, y, w - 152, 16), campos[0].second, 11, false);
    for (int i = 1; i < 6; ++i) {
        // An even i - 1 goes to the left half and an odd one to the right, with a new line after
        // each pair. For i = 4 that is the right half at y + 32, and for i = 5 the left half at y
        // + 48.
        const double x = MARGEM + ((i - 1) % 2) * (w / 2);
        const double yy = y + (1 + (i - 1) / 2) * 16;
        texto(QRectF(x, yy, 150, 16), campos[i].first, 11, true);
        texto(QRectF(x + 152, yy, w / 2 - 156, 16), campos[i].second, 11, false);
    }
    // Measured from the end of the header area, so that after the 22 pixels added below the rows
    // start exactly where the paging assumes. The fields above end 126 pixels under the margin, so
    // ALTURA_CABECALHO needs at least 148 to keep the two apart.
    y = MARGEM + ALTURA_CABECALHO - 22;
    p.fillRect(QRectF(MARGEM, y, w, 20), QColor(220, 220, 220));
    for (const ColunaRpt &c : COLUNAS)
        texto(QRectF(MARGEM + c.x + 2, y, c.largura - 4, 20), tr(c.titulo), 11, true,
              (c.direita ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter, 8);
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(QPointF(MARGEM, y + 20), QPointF(MARGEM + w, y + 20));
    y += 22;
    // groups and rows
    for (const Item &it : paginas[size_t(pagina - 1)]) {
        // Both kinds of item point to a row: for a title it's the first of the group, for the rest
        // the one to print.
        const Linha &l = linhas[size_t(it.linha)];
        if (it.grupo) {
            texto(QRectF(MARGEM, y + 4, 60, 18), tr("Evento:"), 12, true);
            texto(QRectF(MARGEM + 62, y + 4, 200, 18), codigoEvento(l.tipoEvento), 12, true);
            // The same height that itensPorPagina counted for a title, though the text itself
            // takes less.
            y += ALTURA_GRUPO;
            continue;
        }
        // Same order as COLUNAS. A row without a document or a transmission date prints an empty
        // cell.
        const QString valores[] = {QString::number(l.idEvento), l.documento, l.numeroProtocolo,
                                   dataHora(l.dataTransmissao), l.usuarioTransmissao};
        for (int c = 0; c < 5; ++c)
            texto(QRectF(MARGEM + COLUNAS[c].x + 2, y, COLUNAS[c].largura - 4, ALTURA_LINHA),
                  valores[c], 11, false,
                  (COLUNAS[c].direita ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter, 7);
        y += ALTURA_LINHA;
    }
    // footer
    const double yr = h - MARGEM - ALTURA_RODAPE + 6;
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(QPointF(MARGEM, yr), QPointF(MARGEM + w, yr));
    // The query puts the database's current user in each row, so the first one serves for the
    // whole report. An empty list, which still has one page, prints no user.
    const QString usuario = linhas.empty() ? QString() : linhas.front().usuarioEmissao;
    texto(QRectF(MARGEM, yr + 4, 180, 18), QStringLiteral("CORVANTA Software"), 10, true);
    texto(QRectF(MARGEM + 190, yr + 4, 55, 18), tr("Usuário:"), 10, true);
    texto(QRectF(MARGEM + 247, yr + 4, 150, 18), usuario, 10, false);
    texto(QRectF(MARGEM + 400, yr + 4, 60, 18), tr("Emissão:"), 10, true);
    texto(QRectF(MARGEM + 462, yr + 4, 120, 18),
          emissao.toString(QStringLiteral("dd/MM/yyyy H:mm")), 10, false);
    texto(QRectF(MARGEM + w - 90, yr + 4, 40, 18), tr("Pag.:"), 10, true);
    texto(QRectF(MARGEM + w - 48, yr + 4, 48, 18), QString::number(pagina), 10, false,
          Qt::AlignRight | Qt::AlignVCenter);
}

void mostrarProtocolos(QWidget *parent, double pIdApuracao) {
    // Declared before the preview, and so destroyed after it: the preview receives only a pointer
    // to the report and draws its pages through it.
    TRptProtocolos rpt;
    // With no rows the user gets a message, not a page with only a header.
    if (!rpt.carregar(pIdApuracao)) {
        MessageDlg(TRptProtocolos::tr("Não foram encontradas informações para serem apresentadas"),
                   TMsgDlgType::mtInformation, mbOK, TRptProtocolos::tr("Impressão de Protocolos"),
                   {}, parent);
        return;
    }
    TF_Preview preview(parent);
    preview.setObjectName(QStringLiteral("F_Preview"));
    preview.Execute(&rpt);
}

} // namespace reinf::ui
