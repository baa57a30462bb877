/*
 * Lists in a grid the pending or refused events of one type in one assessment, with the full
 * message of the current row below and buttons to save or view each XML. The constructor builds
 * the widgets over an in-memory dataset, and showing the screen runs carregar, which fills it from
 * the query of sqlEventos. An R-2010 event takes a longer path: its answer XML is split by invoice
 * through mensagensPorNota, so one event can give several rows. Grid, memo and buttons all work
 * from that dataset, partly by fixed field positions. Releasing an event marked for checking ends
 * in a new load.
 */
#include "ui/reinf/F_ReinfRetorno.h"

#include "host/DataModule.h"
#include "host/Rotinas.h"
#include "reinf/apuracao/ReinfApuracao.h"
#include "ui/reinf/Telas.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSplitter>
#include <QStringDecoder>
#include <QUrl>
#include <QVBoxLayout>
#include <QXmlStreamReader>
#include <map>

namespace reinf::ui {

// When set, botaoXml calls this in place of the desktop's own opener; a false result is reported
// as a file that could not be opened.
std::function<bool(const QString &)> abrirArquivoExterno;

// ---------------------------------------------------------------- reading the answer

std::vector<TOcorrenciaRetorno> lerOcorrenciasRetorno(const QString &xmlRetorno) {
    // Occurrences come out in document order. Text that is empty or has no dscResp gives an empty
    // vector.
    std::vector<TOcorrenciaRetorno> r;
    QXmlStreamReader x(xmlRetorno);
    // The last location read, held until the next description takes it; a location is therefore
    // paired only with a description that comes after it.
    QString local;
    // atEnd is also true after a parse error, so a broken XML ends the loop and keeps the
    // occurrences read before the break.
    while (!x.atEnd()) {
        if (x.readNext() != QXmlStreamReader::StartElement)
            continue;
        // name() leaves out the namespace prefix, so the tags match whatever prefix the answer
        // uses.
        const auto nome = x.name();
        if (nome == u"localErroAviso") {
            // Reads up to the closing tag. Child elements are included because the default
            // behaviour would raise an error on them and end the reading.
            local = x.readElementText(QXmlStreamReader::IncludeChildElements);
        } else if (nome == u"dscResp") {
            r.push_back({local, x.readElementText(QXmlStreamReader::IncludeChildElements)});
            // Without this, a later description that has no location of its own would be filed
            // under the previous one's invoice.
            local.clear();
        }
    }
    return r;
}

// Groups keep the order in which their invoices first appear in the answer, and messages that name
// no invoice form one group at the end.
std::vector<TMensagemNota> mensagensPorNota(const QString &xmlRetorno) {
    // Captures the N of a location such as "nfs[3]/infoTpServ", giving 3. The search is not
    // anchored, so a longer path around it matches too, but "nfs[3]" alone does not.
    static const QRegularExpression nota(QStringLiteral("nfs\\[(\\d+)\\]/infoTpServ"));
    std::vector<TMensagemNota> porNota;
    // Invoice number to its index in porNota. The vector linhas runs parallel to porNota, so both
    // must grow together.
    std::map<int, size_t> posicao;
    std::vector<int> linhas; // lines of each message so far
    TMensagemNota semNota;
    int linhasSemNota = 0;
    // Adds one numbered line to a message: the texts A and B give "1 - A\r2 - B". The '\r' is the
    // separator that TLinhaUnica and the memo later replace.
    auto acrescentar = [](TMensagemNota &m, int &contador, const QString &texto) {
        if (contador > 0)
            m.mensagem += QLatin1Char('\r');
        // The text goes in with the last arg call, so a "%1" inside it is left as it is.
        m.mensagem += QStringLiteral("%1 - %2").arg(contador + 1).arg(corrigirUtf8(texto));
        ++contador;
    };
    for (const TOcorrenciaRetorno &o : lerOcorrenciasRetorno(xmlRetorno)) {
        const QRegularExpressionMatch m = nota.match(o.local);
        if (!m.hasMatch()) {
            acrescentar(semNota, linhasSemNota, o.descricao);
            continue;
        }
        // Digits too large for an int give 0, which carregarServicosTomados treats as no invoice.
        const int n = m.captured(1).toInt();
        auto it = posicao.find(n);
        if (it == posicao.end()) {
            // The size is taken before the push_back below, so it is the index the new group is
            // about to get.
            it = posicao.emplace(n, porNota.size()).first;
            porNota.push_back({n, {}});
            linhas.push_back(0);
        }
        // The element is looked up again here, after any push_back, since growing the vectors
        // would invalidate a reference taken earlier.
        acrescentar(porNota[it->second], linhas[it->second], o.descricao);
    }
    if (linhasSemNota > 0)
        porNota.push_back(std::move(semNota));
    return porNota;
}

// Repairs UTF-8 bytes that were read as Latin-1: "Ã§" (bytes C3 A7) becomes "ç". Text that does
// not fit that pattern comes back unchanged.
QString corrigirUtf8(const QString &texto) {
    // A character above 0xFF cannot stand for a single Latin-1 byte, so the text was not misread
    // this way; past this test toLatin1 loses nothing.
    for (QChar c : texto)
        if (c.unicode() > 0xFF)
            return texto;
    const QByteArray bytes = texto.toLatin1();
    // Stateless makes a sequence cut off at the end count as an error instead of being kept for a
    // next call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // Assigning to a QString is what runs the decoding, so hasError has a meaning only after this
    // line.
    const QString lido = utf8.decode(bytes);
    // Correct accented text normally ends here: a lone "ç" is byte E7, which is not valid UTF-8.
    // Plain ASCII decodes to itself.
    if (utf8.hasError())
        return texto;
    return lido;
}

// The code shown to the user, "R-2010" for teR2010. An empty result marks a type this screen does
// not handle: the constructor derives FConhecido from it and carregar then reads nothing.
QString codigoEventoRetorno(EnumTipoEvento tipo) {
    using enum EnumTipoEvento;
    switch (tipo) {
    case teR1000:
    case teR1070:
    case teR2010:
    case teR2050:
    case teR2055:
    case teR2060:
    case teR2099:
    case teR4010:
    case teR4020:
    case teR4040:
    case teR4080:
    case teR4099: {
        const QString s = TGenericReinf::tipoEventoStr(tipo); // "R2010"
        return s.left(1) + QLatin1Char('-') + s.mid(1);
    }
    default:
        return {};
    }
}

// ---------------------------------------------------------------- the button of a cell

TBotaoCelula::TBotaoCelula(TGrade *grade, std::function<void(int)> aoClicar)
    : QStyledItemDelegate(grade), FGrade(grade), FAoClicar(std::move(aoClicar)) {}

// The button sits at the right edge, at most 22 pixels wide: a cell from x 0 to 99 gives a button
// from 78 to 99. Painting and click test both use this rectangle, so what is drawn is what reacts.
QRect TBotaoCelula::retanguloBotao(const QRect &celula) {
    const int w = std::min(22, celula.width());
    return QRect(celula.right() - w + 1, celula.top() + 1, w, celula.height() - 2);
}

void TBotaoCelula::paint(QPainter *p, const QStyleOptionViewItem &opcao,
                         const QModelIndex &i) const {
    // The text is painted in a copy of the option whose right edge stops short of the button, so a
    // long value is cut there and not drawn under it.
    QStyleOptionViewItem texto = opcao;
    texto.rect.setRight(retanguloBotao(opcao.rect).left() - 2);
    QStyledItemDelegate::paint(p, texto, i);
    QStyleOptionButton b;
    b.rect = retanguloBotao(opcao.rect);
    b.text = QStringLiteral("...");
    b.state = QStyle::State_Enabled | QStyle::State_Raised;
    // The option may carry no widget; the application's style then draws the button.
    const QWidget *w = opcao.widget;
    (w ? w->style() : QApplication::style())->drawControl(QStyle::CE_PushButton, &b, p, w);
}

bool TBotaoCelula::editorEvent(QEvent *e, QAbstractItemModel *modelo,
                               const QStyleOptionViewItem &opcao, const QModelIndex &i) {
    // Acts on the release of the left button inside the button's rectangle; other events go on to
    // the base class.
    if (e->type() == QEvent::MouseButtonRelease) {
        auto *m = static_cast<QMouseEvent *>(e);
        if (m->button() == Qt::LeftButton &&
            retanguloBotao(opcao.rect).contains(m->position().toPoint())) {
            // The view's index is translated to a row of the dataset, which is what the callback
            // expects. A negative row calls nothing, yet the click still counts as handled.
            const int linha = FGrade->modelo()->linhaDados(i);
            if (linha >= 0 && FAoClicar)
                FAoClicar(linha);
            return true;
        }
    }
    return QStyledItemDelegate::editorEvent(e, modelo, opcao, i);
}

// ---------------------------------------------------------------- the screen

namespace {
// The lines of a message on one line of the grid, " | " between them.
class TLinhaUnica : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Changes only what is painted: "1 - A\r2 - B" shows as "1 - A | 2 - B", while the dataset
    // keeps the '\r' for the memo.
    QString displayText(const QVariant &valor, const QLocale &local) const override {
        QString t = QStyledItemDelegate::displayText(valor, local);
        t.replace(QLatin1Char('\r'), QStringLiteral(" | "));
        return t;
    }
};
} // namespace

namespace {

// The rows of every kind: its events of the assessment that were refused, never
// sent or are still processing, leaving out the ones an exclusion refers to.
// NOME, DOCUMENTO (and for R-2010 the supplier and establishment) come from the
// event's own rows.
QString sqlEventos(EnumTipoEvento tipo) {
    using enum EnumTipoEvento;
    // Types without a name or document still select both columns, as typed nulls, so
    // adicionarLinha can read the same fields for every type.
    QString juncao, nome = QStringLiteral("CAST(NULL AS text)"),
                    documento = QStringLiteral("CAST(NULL AS text)"), extra;
    // Each branch joins a lateral query limited to one row, so an event with many detail rows is
    // not repeated. As the join is an inner one, an event with no detail row is left out.
    switch (tipo) {
    case teR2010:
        // Supplier and establishment come from the first pair in code order;
        // carregarServicosTomados needs both as parameters of the invoice query.
        juncao = QStringLiteral(
            "JOIN LATERAL (SELECT N.CODIGO_FORNECEDOR, N.CODIGO_EMPRESA, "
            "F.RAZAO_SOCIAL AS NOME_PRESTADOR "
            "FROM DRAVO_FIS.REINF_SERVICOS_TOMADOS ST "
            "JOIN DRAVO_MAT.ITEM_ENTRADA I ON I.SEQUENCIAL_ITEM_ENTRADA = "
            "ST.SEQUENCIAL_ITEM_ENTRADA "
            "JOIN DRAVO_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = "
            "I.SEQUENCIAL_NOTA_ENTRADA "
            "JOIN DRAVO_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR "
            "WHERE ST.ID_REINF_EVENTO = E.ID_REINF_EVENTO "
            "GROUP BY N.CODIGO_FORNECEDOR, N.CODIGO_EMPRESA, F.RAZAO_SOCIAL "
            "ORDER BY N.CODIGO_FORNECEDOR, N.CODIGO_EMPRESA LIMIT 1) G ON TRUE");
        nome = QStringLiteral("G.NOME_PRESTADOR");
        extra = QStringLiteral(", G.CODIGO_FORNECEDOR, G.CODIGO_EMPRESA");
        break;
    case teR2050:
    case teR2060:
        // The two types differ only in their table. No name is selected, and the constructor hides
        // that column for them.
        juncao =
            QStringLiteral("JOIN LATERAL (SELECT LEFT(DRAVO.SO_NUMERO(EM.CGC), 50) AS DOC "
                           "FROM DRAVO_FIS.%1 R "
                           "JOIN DRAVO_FIS.EMPRESA EM ON EM.CODIGO_EMPRESA = R.CODIGO_EMPRESA "
                           "WHERE R.ID_REINF_EVENTO = E.ID_REINF_EVENTO LIMIT 1) G ON TRUE")
                .arg(tipo == teR2050 ? QStringLiteral("REINF_2050") : QStringLiteral("REINF_2060"));
        documento = QStringLiteral("G.DOC");
        break;
    case teR2055:
        // Several entities may share the number: one with a PECUARISTA row comes first, then the
        // lowest id. As the name is a subquery, a number with no entity gives a null name and
        // keeps the event.
        juncao = QStringLiteral(
            "JOIN LATERAL (SELECT R.NUMERO_INSCRICAO AS DOC, "
            "(SELECT ENT.NOME FROM DRAVO_VEN.ENTIDADE ENT "
            "LEFT JOIN DRAVO_PEC.PECUARISTA P ON P.ID_ENTIDADE = ENT.ID_ENTIDADE "
            "WHERE ENT.CPF_CNPJ = R.NUMERO_INSCRICAO "
            "ORDER BY P.ID_PECUARISTA NULLS LAST, ENT.ID_ENTIDADE LIMIT 1) AS NOME "
            "FROM DRAVO_FIS.REINF_2055 R WHERE R.ID_REINF_EVENTO = E.ID_REINF_EVENTO "
            "ORDER BY R.ID_REINF_2055 LIMIT 1) G ON TRUE");
        nome = QStringLiteral("G.NOME");
        documento = QStringLiteral("G.DOC");
        break;
    case teR4010:
    case teR4020:
        // Left joins keep the event, with name and document null, when the supplier or its entity
        // is not found.
        juncao =
            QStringLiteral(
                "JOIN LATERAL (SELECT ENT.NOME, ENT.CPF_CNPJ AS DOC FROM DRAVO_FIS.%1 R "
                "LEFT JOIN DRAVO_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = R.CODIGO_FORNECEDOR "
                "LEFT JOIN DRAVO_VEN.ENTIDADE ENT ON ENT.ID_ENTIDADE = F.ID_ENTIDADE "
                "WHERE R.ID_REINF_EVENTO = E.ID_REINF_EVENTO LIMIT 1) G ON TRUE")
                .arg(tipo == teR4010 ? QStringLiteral("REINF_4010") : QStringLiteral("REINF_4020"));
        nome = QStringLiteral("G.NOME");
        documento = QStringLiteral("G.DOC");
        break;
    case teR4040:
        juncao =
            QStringLiteral("JOIN LATERAL (SELECT EM.RAZAO_SOCIAL AS NOME, EM.CGC AS DOC "
                           "FROM DRAVO_FIS.REINF_4040 R "
                           "LEFT JOIN DRAVO_FIS.EMPRESA EM ON EM.CODIGO_EMPRESA = R.CODIGO_EMPRESA "
                           "WHERE R.ID_REINF_EVENTO = E.ID_REINF_EVENTO LIMIT 1) G ON TRUE");
        nome = QStringLiteral("G.NOME");
        documento = QStringLiteral("G.DOC");
        break;
    case teR4080:
        juncao = QStringLiteral("JOIN LATERAL (SELECT ENT.NOME, ENT.CPF_CNPJ AS DOC "
                                "FROM DRAVO_FIS.REINF_4080 R "
                                "LEFT JOIN DRAVO_VEN.ENTIDADE ENT "
                                "ON ENT.ID_ENTIDADE = R.ID_ENTIDADE_FONTE_PAGADORA "
                                "WHERE R.ID_REINF_EVENTO = E.ID_REINF_EVENTO LIMIT 1) G ON TRUE");
        nome = QStringLiteral("G.NOME");
        documento = QStringLiteral("G.DOC");
        break;
    // No join and no extra columns: the event is listed with its message, name and document null.
    default:
        break;
    }
    // The mark for checking is tested first, so an event in 'P' that also has CONFERIR_PESSOA
    // shows 'Para Conferência'. All five pieces go in with one arg call, which does not search the
    // inserted SQL for placeholders.
    return QStringLiteral("SELECT E.ID_REINF_EVENTO, "
                          "CASE WHEN E.CONFERIR_PESSOA THEN 'Para Conferência' "
                          "WHEN E.SITUACAO_RFB = 'P' THEN 'Em Processamento' ELSE 'Com Erro' END "
                          "AS SITUACAO, %1 AS NOME, %2 AS DOCUMENTO, E.MENSAGEM, E.XML_ENVIO, "
                          "E.XML_RETORNO, E.CONFERIR_PESSOA%3 FROM DRAVO_FIS.REINF_EVENTO E %4 "
                          "WHERE E.ID_REINF_APURACAO = :ID_REINF_APURACAO "
                          "AND E.SITUACAO_RFB IN ('NE', 'P') AND E.TIPO_EVENTO = '%5' "
                          "AND NOT EXISTS (SELECT 1 FROM DRAVO_FIS.REINF_EVENTO X "
                          "WHERE X.ID_REINF_EVENTO_REFERENCIA = E.ID_REINF_EVENTO) "
                          "ORDER BY E.ID_REINF_EVENTO")
        .arg(nome, documento, extra, juncao, TGenericReinf::tipoEventoStr(tipo));
}

// The invoices of an R-2010 event in the order its builder sends them; INDICE is
// the N of "nfs[N]".
const char *const SQL_NOTAS_2010 = R"(SELECT N.SERIE, N.NOTA_ENTRADA AS NUM_DOCTO, N.DATA_EMISSAO,
       SUM(I.VALOR_TOTAL) AS VALOR_TOTAL, N.SEQUENCIAL_NOTA_ENTRADA,
       ROW_NUMBER() OVER (ORDER BY N.NOTA_ENTRADA, N.SEQUENCIAL_NOTA_ENTRADA) AS INDICE
  FROM DRAVO_FIS.REINF_SERVICOS_TOMADOS ST
  JOIN DRAVO_MAT.ITEM_ENTRADA I ON I.SEQUENCIAL_ITEM_ENTRADA = ST.SEQUENCIAL_ITEM_ENTRADA
  JOIN DRAVO_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA
  JOIN DRAVO_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR
 WHERE ST.ID_REINF_APURACAO = :ID_REINF_APURACAO
   AND ST.ID_REINF_EVENTO = :ID_REINF_EVENTO
   AND N.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR
   AND N.CODIGO_EMPRESA = :CODIGO_EMPRESA
 GROUP BY N.SERIE, N.NOTA_ENTRADA, N.DATA_EMISSAO, N.SEQUENCIAL_NOTA_ENTRADA
 ORDER BY N.NOTA_ENTRADA, N.SEQUENCIAL_NOTA_ENTRADA)";

// 14 characters as 99.999.999/9999-99 (letters of an alphanumeric CNPJ kept).
QString mascaraCnpj(const QString &doc) {
    // "12345678000195" becomes "12.345.678/0001-95". Text of another length, the empty one
    // included, is returned as it came.
    if (doc.size() != 14)
        return doc;
    return doc.left(2) + '.' + doc.mid(2, 3) + '.' + doc.mid(5, 3) + '/' + doc.mid(8, 4) + '-' +
           doc.mid(12, 2);
}

// The fields of the viewer's rows.
std::vector<std::pair<QString, TFieldType>> camposRetorno() {
    // The order matters: positions 2, 3 and 4 (MENSAGEM, XML_ENVIO, XML_RETORNO) are read by
    // number in the constructor and in botaoXml. It is not the order of the grid's columns.
    return {{QStringLiteral("NOME"), TFieldType::ftString},
            {QStringLiteral("DOCUMENTO"), TFieldType::ftString},
            {QStringLiteral("MENSAGEM"), TFieldType::ftMemo},
            {QStringLiteral("XML_ENVIO"), TFieldType::ftMemo},
            {QStringLiteral("XML_RETORNO"), TFieldType::ftMemo},
            {QStringLiteral("BOTA_XML_ENVIO"), TFieldType::ftString},
            {QStringLiteral("BOTA_XML_RETORNO"), TFieldType::ftString},
            {QStringLiteral("SITUACAO"), TFieldType::ftString},
            {QStringLiteral("ID_REINF_EVENTO"), TFieldType::ftFloat},
            {QStringLiteral("CONFERIR_PESSOA"), TFieldType::ftBoolean}};
}

// The short text of an XML cell: its first 20 characters, or "VAZIO" when there is none, so the
// grid does not have to show a whole document.
QString marcadorXml(const QVariant &xml) {
    const QString t = xml.toString();
    return t.isEmpty() ? QStringLiteral("VAZIO") : t.left(20);
}

} // namespace

// Builds the screen without reading the database; the rows arrive with the first show event.
TF_ReinfRetorno::TF_ReinfRetorno(EnumTipoEvento pTipoEvento, double pIdApuracao, QWidget *parent)
    : TF_Single_Form5(parent), FTipoEvento(pTipoEvento), FIdApuracao(pIdApuracao) {
    setObjectName(QStringLiteral("F_ReinfRetorno"));
    resize(1140, 540);
    FConhecido = !codigoEventoRetorno(pTipoEvento).isEmpty();

    cdsRetorno = new TQueryEditavel(nullptr, this);
    cdsRetorno->setObjectName(QStringLiteral("cdsRetorno"));
    cdsRetorno->abrirMemoria(camposRetorno());

    auto *lay = new QVBoxLayout(Corpo);
    lay->setContentsMargins(6, 6, 6, 6);
    auto *divisor = new QSplitter(Qt::Vertical, Corpo);
    grdRetorno = new TGrade(divisor);
    grdRetorno->setObjectName(QStringLiteral("grdRetorno"));
    struct Col {
        const char *campo;
        int largura;
        bool memo;
    };
    // The titles in retraduzir follow this same order, and the col... indexes used below point
    // into it, so a column that is moved or added must be changed in those places too.
    const Col colunas[] = {{"SITUACAO", 100, false},       {"NOME", 210, false},
                           {"DOCUMENTO", 95, false},       {"MENSAGEM", 440, true},
                           {"BOTA_XML_ENVIO", 120, false}, {"BOTA_XML_RETORNO", 120, false}};
    for (const Col &c : colunas) {
        TColunaGrade col;
        col.Campo = QString::fromLatin1(c.campo);
        col.Largura = c.largura;
        col.Memo = c.memo;
        grdRetorno->adicionarColuna(col);
    }
    grdRetorno->setSomenteLeitura(true);
    grdRetorno->setDataSet(cdsRetorno);
    // The view does not take ownership of a column delegate; the grid passed as parent is what
    // frees it.
    grdRetorno->vista()->setItemDelegateForColumn(colMensagem, new TLinhaUnica(grdRetorno));
    // The row is copied into the inner lambda; true asks for the XML sent, false, in the next
    // column, for the answer.
    grdRetorno->vista()->setItemDelegateForColumn(colXmlEnvio,
                                                  new TBotaoCelula(grdRetorno, [this](int l) {
                                                      executar([this, l] { botaoXml(l, true); });
                                                  }));
    grdRetorno->vista()->setItemDelegateForColumn(colXmlRetorno,
                                                  new TBotaoCelula(grdRetorno, [this](int l) {
                                                      executar([this, l] { botaoXml(l, false); });
                                                  }));
    memMensagem = new QPlainTextEdit(divisor);
    memMensagem->setObjectName(QStringLiteral("memMensagem"));
    memMensagem->setReadOnly(true);
    divisor->setStretchFactor(0, 3);
    divisor->setStretchFactor(1, 1);
    lay->addWidget(divisor);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    btnLiberarConferencia = new QPushButton(Corpo);
    btnLiberarConferencia->setObjectName(QStringLiteral("btnLiberarConferencia"));
    btnLiberarConferencia->setEnabled(false);
    connect(btnLiberarConferencia, &QPushButton::clicked, this,
            [this] { executar([this] { liberarConferencia(); }); });
    botoes->addWidget(btnLiberarConferencia);
    lay->addLayout(botoes);
    // Keeps the memo and the release button in step with the current row. A negative row means
    // there is none: the memo is emptied and the button disabled. Each '\r' becomes a line break,
    // giving every numbered message its own line.
    connect(cdsRetorno, &TQueryEditavel::registroMovido, this, [this](int linha) {
        memMensagem->setPlainText(
            linha >= 0 ? cdsRetorno->valorLinha(linha, 2).toString().replace('\r', '\n')
                       : QString());
        btnLiberarConferencia->setEnabled(linha >= 0 && linhaParaConferir(linha));
    });

    // The types for which sqlEventos fills NOME; the two lists must change together.
    const bool nome =
        FTipoEvento == EnumTipoEvento::teR2010 || FTipoEvento == EnumTipoEvento::teR2055 ||
        FTipoEvento == EnumTipoEvento::teR4010 || FTipoEvento == EnumTipoEvento::teR4020 ||
        FTipoEvento == EnumTipoEvento::teR4040 || FTipoEvento == EnumTipoEvento::teR4080;
    // Documents exist for two more types. In R-2010 the column holds the invoice number found by
    // carregarServicosTomados, not a value of the event query.
    const bool documento =
        nome || FTipoEvento == EnumTipoEvento::teR2050 || FTipoEvento == EnumTipoEvento::teR2060;
    grdRetorno->Coluna(colNome).Visivel = nome;
    grdRetorno->Coluna(colDocumento).Visivel = documento;
    grdRetorno->cabecalho()->setSectionHidden(colNome, !nome);
    grdRetorno->cabecalho()->setSectionHidden(colDocumento, !documento);

    // The screen is the context of the connection, so the lambda is no longer called once the
    // screen is destroyed.
    if (DataModule_Library)
        connect(&DataModule_Library->siLangDispatcher_Main, &TsiLangDispatcher::idiomaAlterado,
                this, [this] { retraduzir(); });
    retraduzir();
}

void TF_ReinfRetorno::retraduzir() {
    const QString codigo = codigoEventoRetorno(FTipoEvento);
    setWindowTitle(codigo.isEmpty() ? tr("Mensagens de Retorno")
                                    : tr("Mensagens de Retorno do Evento %1").arg(codigo));
    const QString titulos[] = {tr("Situação"), tr("Nome"),      tr("Documento"),
                               tr("Mensagem"), tr("XML Envio"), tr("XML Retorno")};
    for (int i = 0; i < 6; ++i)
        grdRetorno->Coluna(i).Titulo = titulos[i];
    // The titles were written straight into the columns, so the model has to announce the change
    // of sections 0 to 5 for the header to show them.
    grdRetorno->modelo()->headerDataChanged(Qt::Horizontal, 0, 5);
    btnLiberarConferencia->setText(tr("Liberar conferência"));
    btnLiberarConferencia->setToolTip(
        tr("Um evento marcado para conferência não é enviado nem consultado até que uma pessoa "
           "o confira na Receita e o libere."));
}

void TF_ReinfRetorno::showEvent(QShowEvent *e) {
    TF_Single_Form5::showEvent(e);
    // Every show event reads the rows again, so a screen hidden and shown once more is up to date.
    executar([this] { carregar(); });
}

void TF_ReinfRetorno::adicionarLinha(TQuery &evento, const QString &documento,
                                     const QString &mensagem) {
    // Document and message come as arguments because they differ between the rows of one R-2010
    // event; the remaining values are the event's own and repeat in each of its rows.
    const QVariant xmlEnvio = evento.FieldByName(QStringLiteral("XML_ENVIO")).Value();
    const QVariant xmlRetorno = evento.FieldByName(QStringLiteral("XML_RETORNO")).Value();
    cdsRetorno->Append();
    cdsRetorno->FieldByName(QStringLiteral("ID_REINF_EVENTO"))
        .setValue(evento.FieldByName(QStringLiteral("ID_REINF_EVENTO")).AsFloat());
    cdsRetorno->FieldByName(QStringLiteral("CONFERIR_PESSOA"))
        .setValue(evento.FieldByName(QStringLiteral("CONFERIR_PESSOA")).AsBoolean());
    const QString nome = evento.FieldByName(QStringLiteral("NOME")).AsString();
    const QString situacao = evento.FieldByName(QStringLiteral("SITUACAO")).AsString();
    cdsRetorno->FieldByName(QStringLiteral("SITUACAO")).setValue(situacao);
    cdsRetorno->FieldByName(QStringLiteral("NOME")).setValue(nome);
    cdsRetorno->FieldByName(QStringLiteral("DOCUMENTO")).setValue(documento);
    cdsRetorno->FieldByName(QStringLiteral("MENSAGEM")).setValue(mensagem);
    cdsRetorno->FieldByName(QStringLiteral("XML_ENVIO")).setValue(xmlEnvio);
    cdsRetorno->FieldByName(QStringLiteral("XML_RETORNO")).setValue(xmlRetorno);
    // The markers are what the grid shows; the full XML stays in the two fields above for
    // botaoXml.
    cdsRetorno->FieldByName(QStringLiteral("BOTA_XML_ENVIO")).setValue(marcadorXml(xmlEnvio));
    cdsRetorno->FieldByName(QStringLiteral("BOTA_XML_RETORNO")).setValue(marcadorXml(xmlRetorno));
    cdsRetorno->Post();
}

void TF_ReinfRetorno::carregar() {
    cdsRetorno->DisableControls();
    // The destructor turns the controls on again on every way out, including the early return
    // below and an exception from the query.
    struct Religa {
        TQueryEditavel *d;
        ~Religa() { d->EnableControls(); }
    } religa{cdsRetorno};
    cdsRetorno->abrirMemoria(camposRetorno());
    // Disabled before anything can return or fail, so the button does not stay enabled for a row
    // of the previous load.
    btnLiberarConferencia->setEnabled(false);
    if (!FConhecido)
        return;
    TQuery q;
    q.setSQL(sqlEventos(FTipoEvento));
    q.ParamByName(QStringLiteral("ID_REINF_APURACAO")).setAsFloat(FIdApuracao);
    q.Open();
    if (FTipoEvento == EnumTipoEvento::teR2010) {
        carregarServicosTomados(q);
    } else {
        // Only these two types have their document formatted here; the others show it as the query
        // returns it.
        const bool mascara =
            FTipoEvento == EnumTipoEvento::teR2050 || FTipoEvento == EnumTipoEvento::teR2060;
        for (q.First(); !q.Eof(); q.Next()) {
            QString documento = q.FieldByName(QStringLiteral("DOCUMENTO")).AsString();
            if (mascara)
                documento = mascaraCnpj(documento);
            adicionarLinha(q, documento, q.FieldByName(QStringLiteral("MENSAGEM")).AsString());
        }
    }
    cdsRetorno->First();
    // Sets the button for the first row explicitly, without depending on a registroMovido signal
    // while the controls are disabled.
    btnLiberarConferencia->setEnabled(cdsRetorno->RecordCount() > 0 && linhaParaConferir(0));
}

void TF_ReinfRetorno::carregarServicosTomados(TQuery &q) {
    // One query object serves all the events; it is closed before each new set of parameters.
    TQuery notas;
    notas.setSQL(QString::fromUtf8(SQL_NOTAS_2010));
    for (q.First(); !q.Eof(); q.Next()) {
        const QString retorno = q.FieldByName(QStringLiteral("XML_RETORNO")).AsString();
        const std::vector<TMensagemNota> mensagens = mensagensPorNota(retorno);
        // An event whose answer holds no occurrence gives no row unless it is marked for checking,
        // so one still being processed without messages does not appear.
        if (mensagens.empty()) {
            // an event marked for a person is shown with its own message, whatever answer
            // it holds
            if (q.FieldByName(QStringLiteral("CONFERIR_PESSOA")).AsBoolean())
                adicionarLinha(q, QString(), q.FieldByName(QStringLiteral("MENSAGEM")).AsString());
            continue;
        }
        notas.Close();
        notas.ParamByName(QStringLiteral("ID_REINF_APURACAO")).setAsFloat(FIdApuracao);
        notas.ParamByName(QStringLiteral("ID_REINF_EVENTO"))
            .setAsFloat(q.FieldByName(QStringLiteral("ID_REINF_EVENTO")).AsFloat());
        notas.ParamByName(QStringLiteral("CODIGO_FORNECEDOR"))
            .setAsFloat(q.FieldByName(QStringLiteral("CODIGO_FORNECEDOR")).AsFloat());
        notas.ParamByName(QStringLiteral("CODIGO_EMPRESA"))
            .setAsFloat(q.FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsFloat());
        notas.Open();
        // From the N of "nfs[N]" to the invoice's number, as numbered by ROW_NUMBER in the query.
        // The match holds only while that order equals the order in which the invoices were sent.
        std::map<qint64, QString> porIndice;
        for (notas.First(); !notas.Eof(); notas.Next())
            porIndice[notas.FieldByName(QStringLiteral("INDICE")).AsInteger()] =
                notas.FieldByName(QStringLiteral("NUM_DOCTO")).AsString();
        for (const TMensagemNota &m : mensagens) {
            // A single invoice takes every message, even one without an index. With 1 = "500" and
            // 2 = "501", index 2 gives "501", while index 7 or a message without invoice leaves
            // the document empty. The count test keeps operator[] from inserting an entry.
            QString documento;
            if (porIndice.size() == 1)
                documento = porIndice.begin()->second;
            else if (m.indice > 0 && porIndice.count(m.indice))
                documento = porIndice[m.indice];
            adicionarLinha(q, documento, m.mensagem);
        }
    }
}

void TF_ReinfRetorno::botaoXml(int linha, bool envio) {
    if (linha < 0 || linha >= cdsRetorno->RecordCount())
        return;
    // Positions 3 and 4 of camposRetorno hold the full texts, not the 20-character markers the
    // user clicked on.
    const QString xml = cdsRetorno->valorLinha(linha, envio ? 3 : 4).toString();
    if (xml.isEmpty())
        return;
    const QString titulo = envio ? tr("XML Envio Reinf") : tr("XML Retorno Reinf");
    // The standard buttons are relabelled: Yes saves, No views, and any other result does nothing.
    const TModalResult r = MessageDlg(
        titulo, TMsgDlgType::mtConfirmation, mbYes | mbNo | mbCancel, titulo,
        {{mbYes, tr("Salvar")}, {mbNo, tr("Visualizar")}, {mbCancel, tr("Cancelar")}}, this);
    // The file is replaced and written as UTF-8. The flush is tested as well because a buffered
    // write can succeed and the disk still refuse the data afterwards.
    auto gravar = [](const QString &arquivo, const QString &texto) {
        QFile f(arquivo);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(texto.toUtf8()) < 0 ||
            !f.flush())
            throw Erro(tr("Não foi possível gravar o arquivo %1.").arg(arquivo));
    };
    if (r == TModalResult::mrYes) {
        QFileDialog SaveDialog1(this, envio ? tr("Salvar XML Envio Reinf")
                                            : tr("Salvar XML Retorno Reinf"));
        SaveDialog1.setObjectName(QStringLiteral("SaveDialog1"));
        SaveDialog1.setOption(QFileDialog::DontUseNativeDialog);
        SaveDialog1.setAcceptMode(QFileDialog::AcceptSave);
        SaveDialog1.setNameFilter(tr("Arquivo do tipo XML (*.xml)"));
        // A name typed without an extension gets one: "retorno" is saved as "retorno.xml".
        SaveDialog1.setDefaultSuffix(QStringLiteral("xml"));
        if (SaveDialog1.exec() != QDialog::Accepted || SaveDialog1.selectedFiles().isEmpty())
            return;
        gravar(SaveDialog1.selectedFiles().constFirst(), xml);
    } else if (r == TModalResult::mrNo) {
        // The name is fixed, so each viewing overwrites the text of the one before, whether it was
        // the XML sent or the answer.
        const QString arquivo = PastaTemporaria() + QStringLiteral("reinf.txt");
        gravar(arquivo, xml);
        const bool aberto = abrirArquivoExterno
                                ? abrirArquivoExterno(arquivo)
                                : QDesktopServices::openUrl(QUrl::fromLocalFile(arquivo));
        if (!aberto)
            throw Erro(tr("Não foi possível abrir o arquivo %1.").arg(arquivo));
    }
}

bool TF_ReinfRetorno::linhaParaConferir(int linha) const {
    // The field is looked up by name, so this test does not depend on the order in camposRetorno.
    // A null counts as not marked. The row must exist; callers check that first.
    return cdsRetorno
        ->valorLinha(linha, cdsRetorno->FieldByName(QStringLiteral("CONFERIR_PESSOA")).Index())
        .toBool();
}

void TF_ReinfRetorno::liberarConferencia() {
    // RecNo is used as the row index of valorLinha, and a negative value means no current row. The
    // mark is tested again here and not left to the button's state alone.
    const int linha = cdsRetorno->RecNo();
    if (linha < 0 || !linhaParaConferir(linha))
        return;
    const double evento =
        cdsRetorno
            ->valorLinha(linha, cdsRetorno->FieldByName(QStringLiteral("ID_REINF_EVENTO")).Index())
            .toDouble();
    // The id is turned into an integer for the text: as a double, arg would write 1234567 as
    // 1.23457e+06. Any answer but Yes leaves the event as it is.
    if (MessageDlg(tr("A Receita disse que já recebeu o evento %1, mas a consulta do recibo não "
                      "o confirmou. Confira o evento na Receita antes de liberá-lo. Liberar o "
                      "evento para que o próximo envio o confira de novo pela consulta do "
                      "recibo?")
                       .arg(qint64(evento)),
                   TMsgDlgType::mtConfirmation, mbYes | mbNo, tr("Liberar conferência"), {},
                   this) != TModalResult::mrYes)
        return;
    // The new load comes only after the release has returned; if it throws, the rows on screen
    // stay as they were.
    TReinfApuracao(FIdApuracao).liberarConferencia(evento);
    carregar();
}

void mostrarReinfRetorno(QWidget *parent, EnumTipoEvento pTipo, double pIdApuracao) {
    // The screen lives on the stack and runs modally, so the caller goes on only after the user
    // closes it.
    TF_ReinfRetorno tela(pTipo, pIdApuracao, parent);
    tela.exec();
}

} // namespace reinf::ui
