/*
 * Builds the query, grid and export button that the DIRF lists have in common, and reads their
 * rows for the assessment the page currently holds. The constructor makes only the query, so a
 * subclass has to run montarGrade and montarRodape before abrir, traduzir or coluna, which use the
 * grid or the button. Clicks travel from ligar through executar to the page. The SELECT set by a
 * subclass must have the parameter id_reinf_apuracao, and must call its own table r when it
 * includes juncaoSituacao.
 */
#include "ui/reinf/ListaDIRF.h"

#include "ui/framework/Exportacao.h"
#include "ui/reinf/AbaDIRF.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace reinf::ui {

namespace {

// Editable columns stand out (13303807 in the system's colour notation).
const QColor COR_EDITAVEL(255, 255, 202);
const QString FORMATO_VALOR = QStringLiteral("#,0.00");
const QString FORMATO_RODAPE = QStringLiteral(" ,0.00;- ,0.00");

} // namespace

TListaDIRF::TListaDIRF(TAbaDIRF &pPagina, const QString &pEvento)
    : QWidget(&pPagina), FPagina(pPagina), FEvento(pEvento) {
    setObjectName(QStringLiteral("tbsR") + pEvento);
    Qr = new TQueryEditavel(&contexto().Banco(), this);
    Qr->setObjectName(QStringLiteral("Qr_R") + pEvento);
    Qr->UpdateObject = &Upd;
}

TListaDIRF::~TListaDIRF() {
    // Qr is a child object and outlives this body, while the subclass part that its handlers
    // captured is already destroyed. Detaching them here keeps a late post or new row from calling
    // into it.
    Qr->BeforePost = nullptr;
    Qr->AfterPost = nullptr;
    Qr->OnNewRecord = nullptr;
}

TContextoApuracao &TListaDIRF::contexto() const {
    return FPagina.contexto();
}

void TListaDIRF::executar(const std::function<void()> &pAcao) {
    FPagina.executar(pAcao);
}

void TListaDIRF::ligar(QAbstractButton *pBotao, const std::function<void()> &pAcao) {
    // The action is copied into the connection, so a temporary lambda may be passed. With this as
    // context, the connection ends together with the list.
    connect(pBotao, &QAbstractButton::clicked, this, [this, pAcao] { executar(pAcao); });
}

bool TListaDIRF::emEdicao(const TQueryEditavel &ds) const {
    return ds.State() == TDataSetState::dsEdit || ds.State() == TDataSetState::dsInsert;
}

QVBoxLayout *TListaDIRF::montarGrade(QVBoxLayout *pLay) {
    auto *meio = new QHBoxLayout;
    grd = new TGrade(this);
    grd->setObjectName(QStringLiteral("grdR") + FEvento);
    grd->setRodapeVisivel(true);
    meio->addWidget(grd, 1);
    auto *direita = new QVBoxLayout;
    meio->addLayout(direita);
    pLay->addLayout(meio, 1);
    return direita;
}

QHBoxLayout *TListaDIRF::montarRodape(QVBoxLayout *pLay) {
    auto *baixo = new QHBoxLayout;
    btnExportar = new QPushButton(this);
    btnExportar->setObjectName(QStringLiteral("btnExportarR") + FEvento);
    btnExportar->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    baixo->addWidget(btnExportar);
    baixo->addStretch(1);
    pLay->addLayout(baixo);
    ligar(btnExportar, [this] {
        if (Qr->Active() && !Qr->IsEmpty())
            ExportarGridExcel(grd);
    });
    return baixo;
}

void TListaDIRF::traduzir() {
    btnExportar->setText(tr("Exportar"));
    btnExportar->setToolTip(tr("Exportar a lista para uma planilha"));
}

void TListaDIRF::abrir() {
    // Closing first makes Open run the SELECT again with the id set in between, so the same call
    // serves a refresh and a change of assessment.
    Qr->Close();
    Qr->ParamByName(QStringLiteral("id_reinf_apuracao")).setAsFloat(contexto().IdApuracao());
    Qr->Open();
    rolarParaInicio();
}

void TListaDIRF::rolarParaInicio() {
    // Following the current row scrolls the view to its cell; a freshly read
    // list starts at its first columns, now and once the layout has settled.
    QScrollBar *barra = grd->vista()->horizontalScrollBar();
    barra->setValue(barra->minimum());
    // The scroll bar may be destroyed before the timer fires, hence the guarded pointer checked
    // inside the lambda.
    QPointer<QScrollBar> adiada = barra;
    QTimer::singleShot(0, this, [adiada] {
        if (adiada)
            adiada->setValue(adiada->minimum());
    });
}

TColunaGrade TListaDIRF::coluna(const char *campo, const QString &titulo, const QString &banda,
                                int largura) const {
    const QFontMetrics medida(grd->cabecalho()->font());
    TColunaGrade c;
    c.Campo = QString::fromLatin1(campo);
    c.Titulo = titulo;
    c.Banda = banda;
    // The wider of the two wins: a title measuring 120 pixels in a column asked for at 60 gives
    // 136, the 16 being room around the text.
    c.Largura = std::max(largura, medida.horizontalAdvance(titulo) + 16);
    return c;
}

TColunaGrade TListaDIRF::colunaValor(const char *campo, const QString &titulo,
                                     const QString &banda) const {
    TColunaGrade c = coluna(campo, titulo, banda, 110);
    c.Soma = true;
    c.Formato = FORMATO_VALOR;
    c.FormatoRodape = FORMATO_RODAPE;
    return c;
}

TColunaGrade TListaDIRF::editavel(TColunaGrade c) {
    c.SomenteLeitura = false;
    c.Cor = COR_EDITAVEL;
    return c;
}

// Needs the fields of an opened dataset, so it is called from AfterOpen. Only ftFloat fields get
// the format; fields of other types, such as integer ones, keep theirs.
void TListaDIRF::formatarValores(TQueryEditavel &ds) {
    for (int i = 0; i < ds.FieldCount(); ++i)
        if (ds.Fields(i).DataType() == TFieldType::ftFloat)
            ds.Info(i).DisplayFormat = FORMATO_VALOR;
}

// The event situation leaves out an event that another event of the same kind
// replaced, or that an exclusion (R-9000) accepted by the Receita excluded. An
// exclusion the Receita refused (or that has not gone yet) leaves the event as
// it is: still authorised, and excluded again by the next "Apurar".
QString TListaDIRF::juncaoSituacao(const char *tipo) {
    // As a LEFT JOIN it keeps rows that have no event, or whose event was left out, with every ev
    // column null; colunasSituacao then shows them as not sent. Moving the NOT EXISTS to a WHERE
    // clause would drop rows or change that result.
    return QStringLiteral(
               "LEFT JOIN dravo_fis.reinf_evento ev ON ev.id_reinf_evento = r.id_reinf_evento "
               "AND ev.id_reinf_apuracao = r.id_reinf_apuracao AND NOT EXISTS (SELECT 1 FROM "
               "dravo_fis.reinf_evento x WHERE x.id_reinf_evento_referencia = ev.id_reinf_evento "
               "AND (x.tipo_evento = '%1' OR (x.tipo_evento = 'R9000' AND x.situacao_rfb = "
               "'A')))\n")
        .arg(QString::fromLatin1(tipo));
}

QString TListaDIRF::colunasSituacao() {
    // A null situation becomes 'NE', while the ELSE describes as not sent whatever is neither 'P'
    // nor 'A'. The raw code stays available in situacao_rfb, which the lists compare when they
    // exclude.
    return QStringLiteral(
        "coalesce(ev.situacao_rfb, 'NE') AS situacao_rfb, CASE ev.situacao_rfb WHEN 'P' THEN "
        "'Processamento' WHEN 'A' THEN 'Autorizado' ELSE 'Não Enviado' END AS situacao_rfb_desc");
}

} // namespace reinf::ui
