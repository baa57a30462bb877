#include "ui/reinf/AbaDIRF.h"

#include "host/DataModule.h"
#include "host/Erro.h"
#include "host/Rotinas.h"
#include "reinf/apuracao/ReinfApuracao.h"
#include "reinf/core/Evento9000.h"
#include "ui/framework/Exportacao.h"
#include "ui/framework/Formatos.h"
#include "ui/framework/Mensagens.h"
#include "ui/framework/Pesquisa.h"
#include "ui/reinf/F_ApuracaoReinfDetalhesR4040.h"
#include "ui/reinf/F_ApuracaoReinfDetalhesR4080.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QScrollBar>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

#include <set>

namespace reinf::ui {

namespace {

// Editable columns stand out (13303807 in the system's colour notation).
const QColor COR_EDITAVEL(255, 255, 202);
const QString FORMATO_VALOR = QStringLiteral("#,0.00");
const QString FORMATO_RODAPE = QStringLiteral(" ,0.00;- ,0.00");

// The lists. The event situation leaves out an event that another event of the
// same kind replaced, or that an exclusion (R-9000) accepted by the Receita
// excluded. An exclusion the Receita refused (or that has not gone yet) leaves
// the event as it is: still authorised, and excluded again by the next "Apurar".
QString sqlSituacao(const char *tipo) {
    return QStringLiteral(
               "LEFT JOIN dravo_fis.reinf_evento ev ON ev.id_reinf_evento = r.id_reinf_evento "
               "AND ev.id_reinf_apuracao = r.id_reinf_apuracao AND NOT EXISTS (SELECT 1 FROM "
               "dravo_fis.reinf_evento x WHERE x.id_reinf_evento_referencia = ev.id_reinf_evento "
               "AND (x.tipo_evento = '%1' OR (x.tipo_evento = 'R9000' AND x.situacao_rfb = "
               "'A')))\n")
        .arg(QString::fromLatin1(tipo));
}

const QString SITUACAO_COLUNAS = QStringLiteral(
    "coalesce(ev.situacao_rfb, 'NE') AS situacao_rfb, CASE ev.situacao_rfb WHEN 'P' THEN "
    "'Processamento' WHEN 'A' THEN 'Autorizado' ELSE 'Não Enviado' END AS situacao_rfb_desc");

QString sqlR4010() {
    return QStringLiteral(
               "SELECT r.id_reinf_4010, r.id_reinf_apuracao, r.id_reinf_evento, r.codigo_empresa, "
               "r.codigo_tipo_imposto, ti.descricao AS imposto_descricao, "
               "r.sequencial_nota_entrada, ne.nota_entrada, r.data, r.codigo_fornecedor, f.cgc, "
               "f.razao_social, r.codigo_natureza_rendimento, n.descricao, n.tributo, "
               "r.valor_bruto, r.rendimento_tributavel, r.valor_ir, ") +
           SITUACAO_COLUNAS +
           QStringLiteral(", r.data_encerramento, r.observacao, 0 AS marcado\n"
                          "FROM dravo_fis.reinf_4010 r\n"
                          "JOIN dravo_fis.tipo_imposto ti ON ti.codigo_tipo_imposto = "
                          "r.codigo_tipo_imposto\n"
                          "JOIN dravo_mat.nota_entrada ne ON ne.sequencial_nota_entrada = "
                          "r.sequencial_nota_entrada\n"
                          "JOIN dravo_mat.fornecedor f ON f.codigo_fornecedor = "
                          "r.codigo_fornecedor\n"
                          "LEFT JOIN dravo_fis.natureza_rendimentos n ON "
                          "n.codigo_natureza_rendimento = r.codigo_natureza_rendimento\n") +
           sqlSituacao("R4010") +
           QStringLiteral("WHERE r.id_reinf_apuracao = :id_reinf_apuracao\n"
                          "ORDER BY r.data, r.codigo_empresa, r.codigo_fornecedor, "
                          "r.codigo_tipo_imposto, ne.nota_entrada, r.id_reinf_4010");
}

QString sqlR4020() {
    return QStringLiteral(
               "SELECT r.id_reinf_4020, r.id_reinf_apuracao, r.id_reinf_evento, r.codigo_empresa, "
               "r.codigo_tipo_imposto, ti.descricao AS imposto_descricao, "
               "r.sequencial_nota_entrada, ne.nota_entrada, r.data, r.codigo_fornecedor, f.cgc, "
               "f.razao_social, r.codigo_natureza_rendimento, substr(n.descricao, 1, 190) AS "
               "descricao, n.tributo, r.valor_bruto, r.base_ir, r.valor_ir, r.base_agregado, "
               "r.valor_agregado, r.base_csll, r.valor_csll, r.base_cofins, r.valor_cofins, "
               "r.base_pis_pasep, r.valor_pis_pasep, ") +
           SITUACAO_COLUNAS +
           QStringLiteral(", r.data_encerramento, r.observacao, 0 AS marcado\n"
                          "FROM dravo_fis.reinf_4020 r\n"
                          "JOIN dravo_fis.tipo_imposto ti ON ti.codigo_tipo_imposto = "
                          "r.codigo_tipo_imposto\n"
                          "JOIN dravo_mat.nota_entrada ne ON ne.sequencial_nota_entrada = "
                          "r.sequencial_nota_entrada\n"
                          "JOIN dravo_mat.fornecedor f ON f.codigo_fornecedor = "
                          "r.codigo_fornecedor\n"
                          "LEFT JOIN dravo_fis.natureza_rendimentos n ON "
                          "n.codigo_natureza_rendimento = r.codigo_natureza_rendimento\n") +
           sqlSituacao("R4020") +
           QStringLiteral("WHERE r.id_reinf_apuracao = :id_reinf_apuracao\n"
                          "ORDER BY r.data, r.codigo_empresa, r.codigo_fornecedor, "
                          "r.codigo_tipo_imposto, ne.nota_entrada, r.id_reinf_4020");
}

QString sqlR4040() {
    return QStringLiteral(
               "SELECT r.id_reinf_4040, r.id_reinf_apuracao, r.id_reinf_evento, r.codigo_empresa, "
               "e.razao_social, r.data_fato_gerador, r.descricao_pagamento, "
               "r.codigo_natureza_rendimento, substr(n.descricao, 1, 190) AS descricao, "
               "n.tributo, r.valor_liquido, r.valor_base_ir, r.valor_ir, ") +
           SITUACAO_COLUNAS +
           QStringLiteral(", r.data_encerramento\n"
                          "FROM dravo_fis.reinf_4040 r\n"
                          "LEFT JOIN dravo_fis.empresa e ON e.codigo_empresa = r.codigo_empresa\n"
                          "LEFT JOIN dravo_fis.natureza_rendimentos n ON "
                          "n.codigo_natureza_rendimento = r.codigo_natureza_rendimento\n") +
           sqlSituacao("R4040") +
           QStringLiteral("WHERE r.id_reinf_apuracao = :id_reinf_apuracao\n"
                          "ORDER BY r.codigo_empresa, r.data_fato_gerador, r.id_reinf_4040");
}

QString sqlR4080() {
    return QStringLiteral(
               "SELECT r.id_reinf_4080, r.id_reinf_apuracao, r.id_reinf_evento, r.codigo_empresa, "
               "e.razao_social, r.data_recebimento, r.id_entidade_fonte_pagadora, "
               "en.codigo_entidade, en.cpf_cnpj, en.nome, r.codigo_natureza_rendimento, "
               "substr(n.descricao, 1, 190) AS descricao, n.tributo, r.valor_bruto, "
               "r.valor_base_ir, r.valor_ir, ") +
           SITUACAO_COLUNAS +
           QStringLiteral(", r.observacao\n"
                          "FROM dravo_fis.reinf_4080 r\n"
                          "LEFT JOIN dravo_fis.empresa e ON e.codigo_empresa = r.codigo_empresa\n"
                          "LEFT JOIN dravo_ven.entidade en ON en.id_entidade = "
                          "r.id_entidade_fonte_pagadora\n"
                          "LEFT JOIN dravo_fis.natureza_rendimentos n ON "
                          "n.codigo_natureza_rendimento = r.codigo_natureza_rendimento\n") +
           sqlSituacao("R4080") +
           QStringLiteral("WHERE r.id_reinf_apuracao = :id_reinf_apuracao\n"
                          "ORDER BY r.codigo_empresa, en.codigo_entidade, r.data_recebimento, "
                          "r.id_reinf_4080");
}

const char *CAMPOS_CALCULADOS_4010[] = {"RENDIMENTO_TRIBUTAVEL", "VALOR_IR"};
const char *CAMPOS_CALCULADOS_4020[] = {
    "BASE_IR",    "VALOR_IR",    "BASE_AGREGADO", "VALOR_AGREGADO", "BASE_CSLL",
    "VALOR_CSLL", "BASE_COFINS", "VALOR_COFINS",  "BASE_PIS_PASEP", "VALOR_PIS_PASEP"};

QString texto(const std::exception &e) {
    return QString::fromUtf8(e.what());
}

} // namespace

// ---------------------------------------------------------------- nature cell

QWidget *TDelegadoNatureza::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                         const QModelIndex &) const {
    auto *w = new QWidget(parent);
    w->setAutoFillBackground(true);
    auto *lay = new QHBoxLayout(w);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    auto *edit = new QLineEdit(w);
    edit->setObjectName(QStringLiteral("edtNaturezaCelula"));
    edit->setFrame(false);
    auto *botao = new QToolButton(w);
    botao->setObjectName(QStringLiteral("btnNaturezaCelula"));
    botao->setText(QStringLiteral("..."));
    botao->setToolTip(QCoreApplication::translate("reinf::ui::TAbaDIRF", "Natureza Rendimento"));
    botao->setFocusPolicy(Qt::NoFocus);
    lay->addWidget(edit, 1);
    lay->addWidget(botao);
    w->setFocusProxy(edit);
    connect(botao, &QToolButton::clicked, this, [this, w] {
        // the typed text is dropped: the search sets the code
        emit const_cast<TDelegadoNatureza *>(this)->closeEditor(w, RevertModelCache);
        QTimer::singleShot(0, this, [this] { emit pesquisar(); });
    });
    return w;
}

void TDelegadoNatureza::setEditorData(QWidget *editor, const QModelIndex &index) const {
    if (auto *edit = editor->findChild<QLineEdit *>())
        edit->setText(index.data(Qt::EditRole).toString());
}

void TDelegadoNatureza::setModelData(QWidget *editor, QAbstractItemModel *model,
                                     const QModelIndex &index) const {
    if (auto *edit = editor->findChild<QLineEdit *>())
        model->setData(index, edit->text(), Qt::EditRole);
}

void TDelegadoNatureza::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                             const QModelIndex &) const {
    QRect r = option.rect;
    r.setWidth(std::max(r.width(), 90));
    editor->setGeometry(r);
}

// ---------------------------------------------------------------- page

TAbaDIRF::TAbaDIRF(TContextoApuracao &pContexto, QWidget *parent) : TAbaEventos(pContexto, parent) {
    setObjectName(QStringLiteral("tbsDIRF"));
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(4, 4, 4, 4);

    // responsible person
    auto *cabecalho = new QWidget(this);
    cabecalho->setObjectName(QStringLiteral("pnlResponsavel"));
    auto *layCab = new QHBoxLayout(cabecalho);
    layCab->setContentsMargins(0, 0, 0, 0);
    lblResponsavel = new QLabel(cabecalho);
    lblResponsavel->setObjectName(QStringLiteral("lblResponsavel"));
    Edt_CodigoResponsavel = new TDBEdit(cabecalho);
    Edt_CodigoResponsavel->setObjectName(QStringLiteral("Edt_CodigoResponsavel"));
    Edt_CodigoResponsavel->setMaximumWidth(90);
    SpB_Responsavel = new QToolButton(cabecalho);
    SpB_Responsavel->setObjectName(QStringLiteral("SpB_Responsavel"));
    SpB_Responsavel->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    SpB_Responsavel->setFocusPolicy(Qt::NoFocus);
    Edt_NomeResponsavel = new TDBEdit(cabecalho);
    Edt_NomeResponsavel->setObjectName(QStringLiteral("Edt_NomeResponsavel"));
    Edt_NomeResponsavel->setReadOnly(true);
    Edt_NomeResponsavel->setFocusPolicy(Qt::NoFocus);
    Edt_NomeResponsavel->setMinimumWidth(320);
    layCab->addWidget(lblResponsavel);
    layCab->addWidget(Edt_CodigoResponsavel);
    layCab->addWidget(SpB_Responsavel);
    layCab->addWidget(Edt_NomeResponsavel);
    layCab->addStretch(1);
    lay->addWidget(cabecalho);
    // bound to the assessment row when the page is entered: the detail screen
    // has no row yet while it builds its pages
    Edt_CodigoResponsavel->OnExit = [this] { Edt_CodigoResponsavelExit(); };
    connect(SpB_Responsavel, &QToolButton::clicked, this,
            [this] { executar([this] { SpB_ResponsavelClick(); }); });
    auto *f3 = new QShortcut(QKeySequence(Qt::Key_F3), Edt_CodigoResponsavel);
    f3->setContext(Qt::WidgetShortcut);
    connect(f3, &QShortcut::activated, SpB_Responsavel, [this] {
        if (SpB_Responsavel->isEnabled())
            SpB_Responsavel->click();
    });

    Qr_R4010 = new TQueryEditavel(&FContexto.Banco(), this);
    Qr_R4010->setObjectName(QStringLiteral("Qr_R4010"));
    Qr_R4020 = new TQueryEditavel(&FContexto.Banco(), this);
    Qr_R4020->setObjectName(QStringLiteral("Qr_R4020"));
    Qr_R4040 = new TQueryEditavel(&FContexto.Banco(), this);
    Qr_R4040->setObjectName(QStringLiteral("Qr_R4040"));
    Qr_R4080 = new TQueryEditavel(&FContexto.Banco(), this);
    Qr_R4080->setObjectName(QStringLiteral("Qr_R4080"));
    configurarListas();

    pgctrlDIRF = new QTabWidget(this);
    pgctrlDIRF->setObjectName(QStringLiteral("pgctrlDIRF"));
    // the four sub-tabs stay in sight, their long titles shortened when the
    // page is narrow (the whole title is the tab's tip)
    pgctrlDIRF->setUsesScrollButtons(false);
    pgctrlDIRF->setElideMode(Qt::ElideRight);
    tbsR4010 = montarAba4010ou4020(true);
    tbsR4020 = montarAba4010ou4020(false);
    tbsR4040 = montarAba4040ou4080(true);
    tbsR4080 = montarAba4040ou4080(false);
    pgctrlDIRF->addTab(tbsR4010, QString());
    pgctrlDIRF->addTab(tbsR4020, QString());
    pgctrlDIRF->addTab(tbsR4040, QString());
    pgctrlDIRF->addTab(tbsR4080, QString());
    lay->addWidget(pgctrlDIRF, 1);
    connect(pgctrlDIRF, &QTabWidget::currentChanged, this, [this](int) {
        executar([this] {
            fecharListas();
            abrirAtiva();
        });
    });
    montarColunas();
    traduzir();
    aplicarEdicao(false);
    if (DataModule_Library)
        connect(&DataModule_Library->siLangDispatcher_Main, &TsiLangDispatcher::idiomaAlterado,
                this, [this](int) { retraduzir(); });
}

TAbaDIRF::~TAbaDIRF() {
    for (TQueryEditavel *q : {Qr_R4010, Qr_R4020, Qr_R4040, Qr_R4080}) {
        q->BeforePost = nullptr;
        q->AfterPost = nullptr;
        q->OnNewRecord = nullptr;
    }
}

bool TAbaDIRF::emEdicao(const TQueryEditavel &ds) const {
    return ds.State() == TDataSetState::dsEdit || ds.State() == TDataSetState::dsInsert;
}

void TAbaDIRF::executar(const std::function<void()> &pAcao) {
    if (FExecutando)
        return;
    FExecutando = true;
    try {
        pAcao();
    } catch (const std::exception &e) {
        FExecutando = false;
        mostrarErro(e, FContexto.Janela());
        return;
    }
    FExecutando = false;
}

// ---------------------------------------------------------------- building

QWidget *TAbaDIRF::montarAba4010ou4020(bool pPessoaFisica) {
    const QString n = pPessoaFisica ? QStringLiteral("4010") : QStringLiteral("4020");
    auto *aba = new QWidget(this);
    aba->setObjectName(QStringLiteral("tbsR") + n);
    auto *lay = new QVBoxLayout(aba);
    lay->setContentsMargins(2, 2, 2, 2);

    auto *topo = new QWidget(aba);
    topo->setObjectName(QStringLiteral("pnlAcoesR") + n);
    auto *layTopo = new QHBoxLayout(topo);
    layTopo->setContentsMargins(0, 0, 0, 0);
    auto *excluir = new QPushButton(topo);
    excluir->setObjectName(QStringLiteral("BtnExcluirR") + n);
    excluir->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    auto *apurar = new QPushButton(topo);
    apurar->setObjectName(QStringLiteral("BtnApurarR") + n);
    apurar->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    auto *lblFiltro = new QLabel(topo);
    lblFiltro->setObjectName(QStringLiteral("lblFiltroR") + n);
    auto *filtro = new QLineEdit(topo);
    filtro->setObjectName(QStringLiteral("edtFiltroR") + n);
    filtro->setClearButtonEnabled(true);
    filtro->setMaximumWidth(260);
    layTopo->addWidget(excluir);
    layTopo->addWidget(apurar);
    layTopo->addStretch(1);
    layTopo->addWidget(lblFiltro);
    layTopo->addWidget(filtro);
    lay->addWidget(topo);

    auto *meio = new QHBoxLayout;
    auto *grade = new TGrade(aba);
    grade->setObjectName(QStringLiteral("grdR") + n);
    grade->setRodapeVisivel(true);
    meio->addWidget(grade, 1);
    auto *direita = new QVBoxLayout;
    auto *item = new QToolButton(aba);
    item->setObjectName(QStringLiteral("btnItemExcluirR") + n);
    item->setIcon(style()->standardIcon(QStyle::SP_DialogDiscardButton));
    direita->addWidget(item);
    direita->addStretch(1);
    meio->addLayout(direita);
    lay->addLayout(meio, 1);

    auto *baixo = new QHBoxLayout;
    auto *exportar = new QPushButton(aba);
    exportar->setObjectName(QStringLiteral("btnExportarR") + n);
    exportar->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    auto *todos = new QPushButton(aba);
    todos->setObjectName(QStringLiteral("b_SelecionarTodos") + n);
    auto *nenhum = new QPushButton(aba);
    nenhum->setObjectName(QStringLiteral("b_DesmarcarTodos") + n);
    auto *inverter = new QPushButton(aba);
    inverter->setObjectName(QStringLiteral("b_InverterSelecao") + n);
    baixo->addWidget(exportar);
    baixo->addStretch(1);
    baixo->addWidget(todos);
    baixo->addWidget(nenhum);
    baixo->addWidget(inverter);
    lay->addLayout(baixo);

    auto *delegado = new TDelegadoNatureza(grade);
    connect(delegado, &TDelegadoNatureza::pesquisar, this, [this, pPessoaFisica] {
        executar([this, pPessoaFisica] { pesquisarNatureza(pPessoaFisica); });
    });
    auto *f3 = new QShortcut(QKeySequence(Qt::Key_F3), grade->vista());
    f3->setContext(Qt::WidgetShortcut);
    connect(f3, &QShortcut::activated, this, [this, grade, pPessoaFisica] {
        if (grade->colunaSelecionada() == grade->colunaDoCampo("codigo_natureza_rendimento") &&
            !grade->SomenteLeitura())
            executar([this, pPessoaFisica] { pesquisarNatureza(pPessoaFisica); });
    });
    connect(filtro, &QLineEdit::textChanged, this,
            [this, grade, filtro] { aplicarFiltro(grade, filtro); });
    auto *modelo = grade->modelo();
    auto refiltrar = [this, grade, filtro] { aplicarFiltro(grade, filtro); };
    connect(modelo, &QAbstractItemModel::modelReset, this, refiltrar);
    connect(modelo, &QAbstractItemModel::rowsInserted, this, refiltrar);
    connect(modelo, &QAbstractItemModel::dataChanged, this, refiltrar);

    const bool pf = pPessoaFisica;
    connect(apurar, &QPushButton::clicked, this,
            [this, pf] { executar([this, pf] { this->apurar(pf); }); });
    connect(excluir, &QPushButton::clicked, this,
            [this, pf] { executar([this, pf] { this->excluir(pf); }); });
    connect(item, &QToolButton::clicked, this,
            [this, pf] { executar([this, pf] { excluirItens(pf); }); });
    connect(todos, &QPushButton::clicked, this,
            [this, pf] { executar([this, pf] { marcar(pf, 1); }); });
    connect(nenhum, &QPushButton::clicked, this,
            [this, pf] { executar([this, pf] { marcar(pf, 0); }); });
    connect(inverter, &QPushButton::clicked, this,
            [this, pf] { executar([this, pf] { marcar(pf, 2); }); });
    connect(exportar, &QPushButton::clicked, this,
            [this, grade] { executar([this, grade] { this->exportar(grade); }); });

    if (pPessoaFisica) {
        BtnExcluirR4010 = excluir;
        BtnApurarR4010 = apurar;
        btnItemExcluirR4010 = item;
        btnExportarR4010 = exportar;
        b_SelecionarTodos4010 = todos;
        b_DesmarcarTodos4010 = nenhum;
        b_InverterSelecao4010 = inverter;
        edtFiltroR4010 = filtro;
        lblFiltroR4010 = lblFiltro;
        grdR4010 = grade;
        FDelegado4010 = delegado;
        grade->setDataSet(Qr_R4010);
    } else {
        BtnExcluirR4020 = excluir;
        BtnApurarR4020 = apurar;
        btnItemExcluirR4020 = item;
        btnExportarR4020 = exportar;
        b_SelecionarTodos4020 = todos;
        b_DesmarcarTodos4020 = nenhum;
        b_InverterSelecao4020 = inverter;
        edtFiltroR4020 = filtro;
        lblFiltroR4020 = lblFiltro;
        grdR4020 = grade;
        FDelegado4020 = delegado;
        grade->setDataSet(Qr_R4020);
    }
    return aba;
}

QWidget *TAbaDIRF::montarAba4040ou4080(bool pNaoIdentificado) {
    const QString n = pNaoIdentificado ? QStringLiteral("4040") : QStringLiteral("4080");
    auto *aba = new QWidget(this);
    aba->setObjectName(QStringLiteral("tbsR") + n);
    auto *lay = new QVBoxLayout(aba);
    lay->setContentsMargins(2, 2, 2, 2);
    auto *meio = new QHBoxLayout;
    auto *grade = new TGrade(aba);
    grade->setObjectName(QStringLiteral("grdR") + n);
    grade->setRodapeVisivel(true);
    grade->setSomenteLeitura(true);
    meio->addWidget(grade, 1);
    auto *direita = new QVBoxLayout;
    auto *incluir = new QToolButton(aba);
    incluir->setObjectName(QStringLiteral("btnIncluirR") + n);
    incluir->setIcon(style()->standardIcon(QStyle::SP_FileIcon));
    auto *excluir = new QToolButton(aba);
    excluir->setObjectName(QStringLiteral("btnExcluirR") + n);
    excluir->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    new TMenuGrade(grade, incluir, nullptr, excluir);
    if (pNaoIdentificado) {
        direita->addWidget(excluir);
        direita->addWidget(incluir);
    } else {
        direita->addWidget(incluir);
        direita->addWidget(excluir);
    }
    direita->addStretch(1);
    meio->addLayout(direita);
    lay->addLayout(meio, 1);
    auto *baixo = new QHBoxLayout;
    auto *exportar = new QPushButton(aba);
    exportar->setObjectName(QStringLiteral("btnExportarR") + n);
    exportar->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    baixo->addWidget(exportar);
    baixo->addStretch(1);
    lay->addLayout(baixo);
    connect(exportar, &QPushButton::clicked, this,
            [this, grade] { executar([this, grade] { this->exportar(grade); }); });
    if (pNaoIdentificado) {
        btnIncluirR4040 = incluir;
        btnExcluirR4040 = excluir;
        btnExportarR4040 = exportar;
        grdR4040 = grade;
        grade->setDataSet(Qr_R4040);
        connect(incluir, &QToolButton::clicked, this,
                [this] { executar([this] { incluir4040(); }); });
        connect(excluir, &QToolButton::clicked, this,
                [this] { executar([this] { excluir4040(); }); });
    } else {
        btnIncluirR4080 = incluir;
        btnExcluirR4080 = excluir;
        btnExportarR4080 = exportar;
        grdR4080 = grade;
        grade->setDataSet(Qr_R4080);
        connect(incluir, &QToolButton::clicked, this,
                [this] { executar([this] { incluir4080(); }); });
        connect(excluir, &QToolButton::clicked, this,
                [this] { executar([this] { excluir4080(); }); });
    }
    return aba;
}

void TAbaDIRF::configurarListas() {
    Qr_R4010->setSQL(sqlR4010());
    Qr_R4010->UpdateObject = &Upd_R4010;
    Upd_R4010.ModifySQL = QStringLiteral(
        "UPDATE dravo_fis.reinf_4010 SET codigo_natureza_rendimento = "
        ":CODIGO_NATUREZA_RENDIMENTO, rendimento_tributavel = :RENDIMENTO_TRIBUTAVEL, valor_ir = "
        ":VALOR_IR, data_encerramento = :DATA_ENCERRAMENTO, observacao = :OBSERVACAO WHERE "
        "id_reinf_4010 = :OLD_ID_REINF_4010");
    Upd_R4010.DeleteSQL =
        QStringLiteral("DELETE FROM dravo_fis.reinf_4010 WHERE id_reinf_4010 = :OLD_ID_REINF_4010");

    Qr_R4020->setSQL(sqlR4020());
    Qr_R4020->UpdateObject = &Upd_R4020;
    Upd_R4020.ModifySQL = QStringLiteral(
        "UPDATE dravo_fis.reinf_4020 SET codigo_natureza_rendimento = "
        ":CODIGO_NATUREZA_RENDIMENTO, valor_bruto = :VALOR_BRUTO, base_ir = :BASE_IR, valor_ir = "
        ":VALOR_IR, base_agregado = :BASE_AGREGADO, valor_agregado = :VALOR_AGREGADO, base_csll "
        "= :BASE_CSLL, valor_csll = :VALOR_CSLL, base_cofins = :BASE_COFINS, valor_cofins = "
        ":VALOR_COFINS, base_pis_pasep = :BASE_PIS_PASEP, valor_pis_pasep = :VALOR_PIS_PASEP, "
        "data_encerramento = :DATA_ENCERRAMENTO, observacao = :OBSERVACAO WHERE id_reinf_4020 = "
        ":OLD_ID_REINF_4020");
    Upd_R4020.DeleteSQL =
        QStringLiteral("DELETE FROM dravo_fis.reinf_4020 WHERE id_reinf_4020 = :OLD_ID_REINF_4020");

    Qr_R4040->setSQL(sqlR4040());
    Qr_R4040->UpdateObject = &Upd_R4040;
    Upd_R4040.InsertSQL = QStringLiteral(
        "INSERT INTO dravo_fis.reinf_4040 (id_reinf_4040, id_reinf_apuracao, id_reinf_evento, "
        "codigo_empresa, data_fato_gerador, descricao_pagamento, codigo_natureza_rendimento, "
        "valor_liquido, valor_base_ir, valor_ir, data_encerramento) VALUES (:ID_REINF_4040, "
        ":ID_REINF_APURACAO, :ID_REINF_EVENTO, :CODIGO_EMPRESA, :DATA_FATO_GERADOR, "
        ":DESCRICAO_PAGAMENTO, :CODIGO_NATUREZA_RENDIMENTO, :VALOR_LIQUIDO, :VALOR_BASE_IR, "
        ":VALOR_IR, :DATA_ENCERRAMENTO)");
    Upd_R4040.ModifySQL = QStringLiteral(
        "UPDATE dravo_fis.reinf_4040 SET codigo_empresa = :CODIGO_EMPRESA, data_fato_gerador = "
        ":DATA_FATO_GERADOR, descricao_pagamento = :DESCRICAO_PAGAMENTO, "
        "codigo_natureza_rendimento = :CODIGO_NATUREZA_RENDIMENTO, valor_liquido = "
        ":VALOR_LIQUIDO, valor_base_ir = :VALOR_BASE_IR, valor_ir = :VALOR_IR, "
        "data_encerramento = :DATA_ENCERRAMENTO WHERE id_reinf_4040 = :OLD_ID_REINF_4040");
    Upd_R4040.DeleteSQL =
        QStringLiteral("DELETE FROM dravo_fis.reinf_4040 WHERE id_reinf_4040 = :OLD_ID_REINF_4040");

    Qr_R4080->setSQL(sqlR4080());
    Qr_R4080->UpdateObject = &Upd_R4080;
    Upd_R4080.InsertSQL = QStringLiteral(
        "INSERT INTO dravo_fis.reinf_4080 (id_reinf_4080, id_reinf_apuracao, id_reinf_evento, "
        "codigo_empresa, data_recebimento, id_entidade_fonte_pagadora, "
        "codigo_natureza_rendimento, valor_bruto, valor_base_ir, valor_ir, observacao) VALUES "
        "(:ID_REINF_4080, :ID_REINF_APURACAO, :ID_REINF_EVENTO, :CODIGO_EMPRESA, "
        ":DATA_RECEBIMENTO, :ID_ENTIDADE_FONTE_PAGADORA, :CODIGO_NATUREZA_RENDIMENTO, "
        ":VALOR_BRUTO, :VALOR_BASE_IR, :VALOR_IR, :OBSERVACAO)");
    Upd_R4080.ModifySQL = QStringLiteral(
        "UPDATE dravo_fis.reinf_4080 SET codigo_empresa = :CODIGO_EMPRESA, data_recebimento = "
        ":DATA_RECEBIMENTO, id_entidade_fonte_pagadora = :ID_ENTIDADE_FONTE_PAGADORA, "
        "codigo_natureza_rendimento = :CODIGO_NATUREZA_RENDIMENTO, valor_bruto = :VALOR_BRUTO, "
        "valor_base_ir = :VALOR_BASE_IR, valor_ir = :VALOR_IR, observacao = :OBSERVACAO WHERE "
        "id_reinf_4080 = :OLD_ID_REINF_4080");
    Upd_R4080.DeleteSQL =
        QStringLiteral("DELETE FROM dravo_fis.reinf_4080 WHERE id_reinf_4080 = :OLD_ID_REINF_4080");

    // R-4010 / R-4020: the bookkeeping date may not pass the assessed month;
    // each post is written at once.
    for (TQueryEditavel *q : {Qr_R4010, Qr_R4020}) {
        q->BeforePost = [this](TQueryEditavel &ds) {
            TField *f = ds.FindField(QStringLiteral("DATA_ENCERRAMENTO"));
            if (f && !f->IsNull() && f->AsDate() > FFimPeriodo) {
                MessageDlg(tr("Atenção! O Campo Data Escrituração Contábil deverá ser uma data "
                              "igual ou anterior ao Período da Apuração!"),
                           TMsgDlgType::mtWarning, mbOK, FContexto.Janela());
                throw EAbort();
            }
        };
        q->AfterPost = [this](TQueryEditavel &ds) { gravarLista(ds); };
        q->AfterOpen = [this, q](TQueryEditavel &ds) {
            const bool pf = q == Qr_R4010;
            for (int i = 0; i < ds.FieldCount(); ++i) {
                const QString nome = ds.Fields(i).FieldName().toUpper();
                if (ds.Fields(i).DataType() == TFieldType::ftFloat)
                    ds.Info(i).DisplayFormat = FORMATO_VALOR;
                if (nome == QLatin1String("CODIGO_NATUREZA_RENDIMENTO"))
                    ds.Info(i).OnChange = [this, pf](TField &) {
                        if (!FDefinindoNatureza)
                            validarNatureza(pf);
                    };
            }
        };
    }
    Qr_R4040->BeforePost = [this](TQueryEditavel &ds) {
        TF_ApuracaoReinfDetalhesR4040::verificarAntesGravar(ds, FInicioPeriodo, FFimPeriodo);
    };
    Qr_R4080->BeforePost = [this](TQueryEditavel &ds) {
        TF_ApuracaoReinfDetalhesR4080::verificarAntesGravar(ds, FInicioPeriodo, FFimPeriodo);
    };
    Qr_R4040->OnNewRecord = [this](TQueryEditavel &ds) {
        ds.FieldByName(QStringLiteral("ID_REINF_4040"))
            .setValue(
                QVariant(qint64(ProximoValorSequencia(QStringLiteral("DRAVO_FIS.SQ_REINF_4040")))));
        ds.FieldByName(QStringLiteral("ID_REINF_APURACAO"))
            .setValue(QVariant(qint64(FContexto.IdApuracao())));
        for (const char *c : {"VALOR_LIQUIDO", "VALOR_BASE_IR", "VALOR_IR"})
            ds.FieldByName(QString::fromLatin1(c)).setValue(QStringLiteral("0"));
    };
    Qr_R4080->OnNewRecord = [this](TQueryEditavel &ds) {
        ds.FieldByName(QStringLiteral("ID_REINF_4080"))
            .setValue(
                QVariant(qint64(ProximoValorSequencia(QStringLiteral("DRAVO_FIS.SQ_REINF_4080")))));
        ds.FieldByName(QStringLiteral("ID_REINF_APURACAO"))
            .setValue(QVariant(qint64(FContexto.IdApuracao())));
        for (const char *c : {"VALOR_BRUTO", "VALOR_BASE_IR", "VALOR_IR"})
            ds.FieldByName(QString::fromLatin1(c)).setValue(QStringLiteral("0"));
    };
    for (TQueryEditavel *q : {Qr_R4040, Qr_R4080})
        q->AfterOpen = [](TQueryEditavel &ds) {
            for (int i = 0; i < ds.FieldCount(); ++i)
                if (ds.Fields(i).DataType() == TFieldType::ftFloat)
                    ds.Info(i).DisplayFormat = FORMATO_VALOR;
        };
}

void TAbaDIRF::montarColunas() {
    // a column is at least as wide as its title (in every language)
    const QFontMetrics medida(grdR4010->cabecalho()->font());
    QFont negrito = grdR4010->cabecalho()->font(); // band titles are bold
    negrito.setBold(true);
    const QFontMetrics medidaBanda(negrito);
    auto col = [&medida](const char *campo, const QString &titulo, const QString &banda,
                         int largura) {
        TColunaGrade c;
        c.Campo = QString::fromLatin1(campo);
        c.Titulo = titulo;
        c.Banda = banda;
        c.Largura = std::max(largura, medida.horizontalAdvance(titulo) + 16);
        return c;
    };
    auto valor = [&](const char *campo, const QString &titulo, const QString &banda) {
        // wide enough for amounts in the millions
        TColunaGrade c = col(campo, titulo, banda, 110);
        c.Soma = true;
        c.Formato = FORMATO_VALOR;
        c.FormatoRodape = FORMATO_RODAPE;
        return c;
    };
    auto editavel = [](TColunaGrade c) {
        c.SomenteLeitura = false;
        c.Cor = COR_EDITAVEL;
        return c;
    };
    const QString nenhuma;
    const QString fornecedor = tr("Fornecedor"), natureza = tr("Natureza Rendimento"),
                  rendimento = tr("Rendimento");
    for (bool pf : {true, false}) {
        TGrade *g = pf ? grdR4010 : grdR4020;
        g->limparColunas();
        // the check box column has no title (a blank one: the field's own name
        // would not fit)
        TColunaGrade marca = col("marcado", QStringLiteral(" "), nenhuma, 28);
        marca.Marca = true;
        marca.SomenteLeitura = false;
        g->adicionarColuna(marca);
        g->adicionarColuna(col("situacao_rfb_desc", tr("Situação"), nenhuma, 100));
        if (pf) {
            g->adicionarColuna(col("codigo_empresa", tr("Emp."), nenhuma, 45));
            g->adicionarColuna(col("nota_entrada", tr("Documento"), nenhuma, 80));
            g->adicionarColuna(col("data", tr("Data"), nenhuma, 85));
            g->adicionarColuna(col("imposto_descricao", tr("Imposto"), nenhuma, 230));
        } else {
            g->adicionarColuna(col("imposto_descricao", tr("Imposto"), nenhuma, 230));
            g->adicionarColuna(col("codigo_empresa", tr("Emp"), nenhuma, 45));
            g->adicionarColuna(col("nota_entrada", tr("Documento"), nenhuma, 80));
            g->adicionarColuna(col("data", tr("Data"), nenhuma, 85));
        }
        g->adicionarColuna(col("codigo_fornecedor", tr("Código"), fornecedor, 60));
        g->adicionarColuna(col("cgc", pf ? tr("CPF") : tr("CNPJ"), fornecedor, 130));
        g->adicionarColuna(col("razao_social", tr("Nome"), fornecedor, 220));
        g->adicionarColuna(editavel(col("codigo_natureza_rendimento", tr("Código"), natureza, 80)));
        TColunaGrade descricao = col("descricao", tr("Descrição"), natureza, 260);
        descricao.Memo = true;
        g->adicionarColuna(descricao);
        if (pf) {
            g->adicionarColuna(valor("valor_bruto", tr("Rendimento Bruto"), rendimento));
            g->adicionarColuna(
                valor("rendimento_tributavel", tr("Rendimento Tributável"), rendimento));
            g->adicionarColuna(valor("valor_ir", tr("Valor IR"), rendimento));
        } else {
            g->adicionarColuna(valor("valor_bruto", tr("Valor Bruto"), rendimento));
            g->adicionarColuna(valor("base_ir", tr("Base IR"), rendimento));
            g->adicionarColuna(valor("valor_ir", tr("Valor IR"), rendimento));
            g->adicionarColuna(valor("base_agregado", tr("Base Agregado"), rendimento));
            g->adicionarColuna(valor("valor_agregado", tr("Valor Agregado"), rendimento));
            g->adicionarColuna(valor("base_csll", tr("Base CSLL"), rendimento));
            g->adicionarColuna(valor("valor_csll", tr("Valor CSLL"), rendimento));
            g->adicionarColuna(valor("base_cofins", tr("Base Cofins"), rendimento));
            g->adicionarColuna(valor("valor_cofins", tr("Valor Cofins"), rendimento));
            g->adicionarColuna(valor("base_pis_pasep", tr("Base PIS/PASEP"), rendimento));
            g->adicionarColuna(valor("valor_pis_pasep", tr("Valor PIS/PASEP"), rendimento));
        }
        const QString pagamento = pf ? tr("Informações Pagamento") : tr("Informações de Pagamento");
        g->adicionarColuna(
            editavel(col("data_encerramento", tr("Data Escr. Contábil"), pagamento, 135)));
        TColunaGrade obs = editavel(col("observacao", tr("Observações"), pagamento, 200));
        obs.Memo = true;
        g->adicionarColuna(obs);
        g->vista()->setItemDelegateForColumn(g->colunaDoCampo("codigo_natureza_rendimento"),
                                             pf ? FDelegado4010 : FDelegado4020);
    }

    const QString retencao = tr("Retenção");
    grdR4040->limparColunas();
    grdR4040->adicionarColuna(col("codigo_empresa", tr("Emp."), nenhuma, 45));
    grdR4040->adicionarColuna(
        col("codigo_natureza_rendimento", tr("Natureza Rendimento"), nenhuma, 90));
    grdR4040->adicionarColuna(col("descricao", tr("Descrição"), nenhuma, 180));
    grdR4040->adicionarColuna(col("data_fato_gerador", tr("Data Fato Gerador"), nenhuma, 100));
    grdR4040->adicionarColuna(col("descricao_pagamento", tr("Descrição Pagamento"), nenhuma, 180));
    grdR4040->adicionarColuna(valor("valor_liquido", tr("Valor Líquido"), retencao));
    grdR4040->adicionarColuna(valor("valor_base_ir", tr("Valor Base IR"), retencao));
    grdR4040->adicionarColuna(valor("valor_ir", tr("Valor IR"), retencao));
    // the band's title is wider than the date: the column takes the band's width
    grdR4040->adicionarColuna(
        col("data_encerramento", tr("Data Escr. Contábil"), tr("Informações de Pagamento"),
            medidaBanda.horizontalAdvance(tr("Informações de Pagamento")) + 24));

    grdR4080->limparColunas();
    grdR4080->adicionarColuna(col("codigo_empresa", tr("Emp."), nenhuma, 45));
    grdR4080->adicionarColuna(col("codigo_entidade", tr("Código Fonte Pagadora"), nenhuma, 110));
    grdR4080->adicionarColuna(col("nome", tr("Descrição"), nenhuma, 200));
    grdR4080->adicionarColuna(
        col("codigo_natureza_rendimento", tr("Natureza Rendimento"), nenhuma, 90));
    grdR4080->adicionarColuna(col("descricao", tr("Descrição"), nenhuma, 240));
    grdR4080->adicionarColuna(col("data_recebimento", tr("Data Recebimento"), nenhuma, 100));
    grdR4080->adicionarColuna(valor("valor_bruto", tr("Valor Bruto"), retencao));
    grdR4080->adicionarColuna(valor("valor_base_ir", tr("Valor Base IR"), retencao));
    grdR4080->adicionarColuna(valor("valor_ir", tr("Valor IR"), retencao));
    grdR4080->adicionarColuna(
        col("observacao", tr("Observação"), tr("Informação de Pagamento"), 200));
}

void TAbaDIRF::traduzir() {
    lblResponsavel->setText(tr("Responsável"));
    SpB_Responsavel->setToolTip(tr("Pesquisar responsável (F3)"));
    pgctrlDIRF->setTabText(0, tr("R-4010 - Pagamentos/créditos a beneficiário pessoa física"));
    pgctrlDIRF->setTabText(1, tr("R-4020 - Pagamentos/créditos a beneficiário pessoa jurídica"));
    pgctrlDIRF->setTabText(2,
                           tr(" R-4040 - Pagamentos/créditos a beneficiários não identificados"));
    pgctrlDIRF->setTabText(3, tr("R-4080 - Retenção no recebimento"));
    for (int i = 0; i < pgctrlDIRF->count(); ++i)
        pgctrlDIRF->setTabToolTip(i, pgctrlDIRF->tabText(i).trimmed());
    for (QPushButton *b : {BtnExcluirR4010, BtnExcluirR4020})
        b->setText(tr("Excluir"));
    for (QPushButton *b : {BtnApurarR4010, BtnApurarR4020})
        b->setText(tr("Apurar"));
    for (QToolButton *b : {btnItemExcluirR4010, btnItemExcluirR4020})
        b->setToolTip(tr("Exclui Item"));
    for (QPushButton *b : {b_SelecionarTodos4010, b_SelecionarTodos4020})
        b->setText(tr("Selecionar Todos"));
    for (QPushButton *b : {b_DesmarcarTodos4010, b_DesmarcarTodos4020})
        b->setText(tr("Desmarcar Todos"));
    for (QPushButton *b : {b_InverterSelecao4010, b_InverterSelecao4020})
        b->setText(tr("Inverter Seleção"));
    for (QPushButton *b :
         {btnExportarR4010, btnExportarR4020, btnExportarR4040, btnExportarR4080}) {
        b->setText(tr("Exportar"));
        b->setToolTip(tr("Exportar a lista para uma planilha"));
    }
    for (QLabel *l : {lblFiltroR4010, lblFiltroR4020})
        l->setText(tr("Filtrar:"));
    for (QLineEdit *e : {edtFiltroR4010, edtFiltroR4020})
        e->setPlaceholderText(tr("texto de qualquer coluna"));
    for (QToolButton *b : {btnIncluirR4040, btnIncluirR4080})
        b->setToolTip(tr("Incluir"));
    for (QToolButton *b : {btnExcluirR4040, btnExcluirR4080})
        b->setToolTip(tr("Excluir"));
}

void TAbaDIRF::retraduzir() {
    traduzir();
    montarColunas();
}

// ---------------------------------------------------------------- lists

void TAbaDIRF::abrirLista(TQueryEditavel *pLista) {
    pLista->Close();
    pLista->ParamByName(QStringLiteral("id_reinf_apuracao")).setAsFloat(FContexto.IdApuracao());
    pLista->Open();
    for (TGrade *g : {grdR4010, grdR4020, grdR4040, grdR4080})
        if (g->DataSet() == pLista)
            rolarParaInicio(g);
}

void TAbaDIRF::rolarParaInicio(TGrade *pGrade) {
    // Following the current row scrolls the view to its cell; a freshly read
    // list starts at its first columns, now and once the layout has settled.
    QScrollBar *barra = pGrade->vista()->horizontalScrollBar();
    barra->setValue(barra->minimum());
    QPointer<QScrollBar> adiada = barra;
    QTimer::singleShot(0, this, [adiada] {
        if (adiada)
            adiada->setValue(adiada->minimum());
    });
}

void TAbaDIRF::fecharListas() {
    for (TQueryEditavel *q : {Qr_R4010, Qr_R4020, Qr_R4040, Qr_R4080})
        q->Close();
}

void TAbaDIRF::abrirAtiva() {
    QWidget *ativa = pgctrlDIRF->currentWidget();
    if (ativa == tbsR4010)
        abrirLista(Qr_R4010);
    else if (ativa == tbsR4020)
        abrirLista(Qr_R4020);
    else if (ativa == tbsR4040)
        abrirLista(Qr_R4040);
    else if (ativa == tbsR4080)
        abrirLista(Qr_R4080);
}

void TAbaDIRF::entrar() {
    FInicioPeriodo = FContexto.InicioPeriodo().date();
    FFimPeriodo = FContexto.FimPeriodo().date();
    TQueryEditavel &mt = FContexto.MainTable();
    if (Edt_CodigoResponsavel->DataSource() != &mt) {
        Edt_CodigoResponsavel->ligar(&mt, QStringLiteral("CODIGO_ENTIDADE"));
        Edt_NomeResponsavel->ligar(&mt, QStringLiteral("NOME"));
    }
    aplicarEdicao(FContexto.EdicaoLiberada());
    fecharListas();
    abrirAtiva();
}

void TAbaDIRF::reabrirListas() {
    if (!FInicioPeriodo.isValid()) {
        FInicioPeriodo = FContexto.InicioPeriodo().date();
        FFimPeriodo = FContexto.FimPeriodo().date();
    }
    for (TQueryEditavel *q : {Qr_R4010, Qr_R4020, Qr_R4040, Qr_R4080})
        if (q->Active())
            abrirLista(q);
}

void TAbaDIRF::aplicarEdicao(bool pLiberada) {
    FLiberada = pLiberada;
    // the code edit is read-only rather than disabled: the data-aware edit
    // enables itself whenever it shows a row
    Edt_CodigoResponsavel->setReadOnly(!pLiberada);
    BtnApurarR4010->setEnabled(pLiberada);
    // everything else of the page follows R-4010's "Apurar"
    const bool segue = BtnApurarR4010->isEnabled();
    for (QWidget *w : std::initializer_list<QWidget *>{
             SpB_Responsavel, BtnExcluirR4010, btnItemExcluirR4010, b_SelecionarTodos4010,
             b_DesmarcarTodos4010, b_InverterSelecao4010, BtnApurarR4020, BtnExcluirR4020,
             btnItemExcluirR4020, b_SelecionarTodos4020, b_DesmarcarTodos4020,
             b_InverterSelecao4020, btnIncluirR4040, btnExcluirR4040, btnIncluirR4080,
             btnExcluirR4080})
        w->setEnabled(segue);
    grdR4010->setSomenteLeitura(!segue);
    grdR4020->setSomenteLeitura(!segue);
}

void TAbaDIRF::aplicarFiltro(TGrade *pGrade, QLineEdit *pFiltro) {
    TQueryEditavel *ds = pGrade->DataSet();
    auto *modelo = pGrade->modelo();
    const QString procurado = pFiltro->text().trimmed();
    for (int r = 0; r < modelo->rowCount(); ++r) {
        bool mostra = procurado.isEmpty();
        const int linha = modelo->linhaDados(modelo->index(r, 0));
        if (!mostra && ds && ds->Active() && linha >= 0) {
            for (int c = 0; c < pGrade->ColumnCount() && !mostra; ++c) {
                const QString t = modelo->index(r, c).data(Qt::DisplayRole).toString();
                mostra = t.contains(procurado, Qt::CaseInsensitive);
            }
        }
        if (pGrade->vista()->isRowHidden(r, {}) == mostra)
            pGrade->vista()->setRowHidden(r, {}, !mostra);
    }
    pGrade->setLinhasFiltradas(!procurado.isEmpty()); // the footer sums what is shown
}

std::vector<int> TAbaDIRF::linhasVisiveis(TGrade *pGrade) const {
    std::vector<int> linhas;
    auto *modelo = pGrade->modelo();
    for (int r = 0; r < modelo->rowCount(); ++r) {
        if (pGrade->vista()->isRowHidden(r, {}))
            continue;
        const int linha = modelo->linhaDados(modelo->index(r, 0));
        if (linha >= 0)
            linhas.push_back(linha);
    }
    return linhas;
}

// A post of R-4010 / R-4020 is written at once; a row of which only the mark
// changed writes nothing (the mark is no column of the table, and a write
// would make a derived row the user's).
void TAbaDIRF::gravarLista(TQueryEditavel &pLista) {
    bool alterada = false;
    for (int i = 0; i < pLista.FieldCount() && !alterada; ++i) {
        const TField &f = pLista.Fields(i);
        if (f.FieldName().compare(QLatin1String("marcado"), Qt::CaseInsensitive) == 0)
            continue;
        const QVariant novo = f.Value(), antigo = f.OldValue();
        if (novo.isNull() != antigo.isNull())
            alterada = true;
        else if (!novo.isNull() && novo.toString() != antigo.toString()) {
            TDecimal a, b;
            const bool numeros =
                (f.DataType() == TFieldType::ftFloat || f.DataType() == TFieldType::ftInteger) &&
                TDecimal::ler(novo.toString(), a) && TDecimal::ler(antigo.toString(), b);
            alterada = !numeros || !(a == b);
        }
    }
    if (!alterada) {
        pLista.CommitUpdates();
        return;
    }
    {
        TTransacao t(pLista.Database());
        pLista.ApplyUpdates();
        t.Commit();
    }
    pLista.CommitUpdates();
    emit apuracaoAlterada();
}

// ---------------------------------------------------------------- responsible person

void TAbaDIRF::SpB_ResponsavelClick() {
    Edt_CodigoResponsavel->setFocus();
    const QVariant r = F_PesquisaGlobal5->Open(
        QStringLiteral(
            "SELECT TMP.CODIGO_ENTIDADE \"Código\", TMP.NOME \"Descrição\", TMP.CPF \"CPF\" FROM "
            "(SELECT E.CODIGO_ENTIDADE, E.NOME, SUBSTR(REPLACE(REPLACE(REPLACE(E.CPF_CNPJ,'/',''),"
            "'.',''),'-',''),1,11) CPF FROM DRAVO_VEN.ENTIDADE E INNER JOIN DRAVO_RH.FUNCIONARIO F "
            "ON (E.ID_ENTIDADE = F.ID_ENTIDADE) WHERE F.SITUACAO = 'A' AND E.TIPO_ENTIDADE = 'F') "
            "TMP ORDER BY TMP.NOME, TMP.CODIGO_ENTIDADE"),
        1, 2, 3, TPgStyle::pgWordSearch);
    if (r.isNull())
        return;
    TQueryEditavel &mt = FContexto.MainTable();
    if (!emEdicao(mt))
        mt.Edit();
    mt.FieldByName(QStringLiteral("CODIGO_ENTIDADE")).setValue(r);
    Edt_CodigoResponsavel->exibir();
    Edt_CodigoResponsavelExit();
}

void TAbaDIRF::Edt_CodigoResponsavelExit() {
    TQueryEditavel &mt = FContexto.MainTable();
    if (!mt.Active() || mt.RecNo() < 0)
        return;
    auto definir = [&mt, this](const QString &campo, const QVariant &valor) {
        TField &f = mt.FieldByName(campo);
        if (f.IsNull() == valor.isNull() && f.Value().toString() == valor.toString())
            return;
        if (!emEdicao(mt))
            mt.Edit();
        f.setValue(valor);
    };
    const QString codigo = Edt_CodigoResponsavel->text().trimmed();
    if (codigo.isEmpty()) {
        definir(QStringLiteral("ID_RESONSAVEL_BLOCO_4000"), QVariant());
        definir(QStringLiteral("NOME"), QVariant());
        return;
    }
    bool numero = false;
    const qint64 n = codigo.toLongLong(&numero);
    TQuery q(&FContexto.Banco());
    q.setSQL(QStringLiteral("SELECT CODIGO_ENTIDADE, ID_ENTIDADE, NOME, ATIVA, TIPO_ENTIDADE "
                            "FROM DRAVO_VEN.ENTIDADE WHERE CODIGO_ENTIDADE = :CODIGO_ENTIDADE"));
    if (numero) {
        q.ParamByName(QStringLiteral("CODIGO_ENTIDADE")).setAsFloat(double(n));
        q.Open();
    }
    QString aviso;
    if (!numero || q.IsEmpty())
        aviso = tr("Atenção! O Responsável ") + codigo + tr(" inválido ou não cadastrado.");
    else if (q.FieldByName(QStringLiteral("ATIVA")).AsInteger() == 0)
        aviso = tr("Atenção! O Responsável ") + '"' +
                q.FieldByName(QStringLiteral("NOME")).AsString() + '"' + tr(" Não está ativo.");
    else if (q.FieldByName(QStringLiteral("TIPO_ENTIDADE")).AsString() != QLatin1String("F"))
        aviso = tr("Atenção! O Responsável ") + '"' +
                q.FieldByName(QStringLiteral("NOME")).AsString() + '"' + tr(" Não é do tipo ") +
                '"' + tr("Pessoa Física") + '"' + '.';
    if (!aviso.isEmpty()) {
        MessageDlg(aviso, TMsgDlgType::mtWarning, mbOK, FContexto.Janela());
        definir(QStringLiteral("NOME"), QVariant());
        definir(QStringLiteral("ID_RESONSAVEL_BLOCO_4000"), QVariant());
        if (Edt_CodigoResponsavel->isVisible())
            Edt_CodigoResponsavel->setFocus();
        throw EAbort();
    }
    definir(QStringLiteral("CODIGO_ENTIDADE"), QVariant(n));
    definir(QStringLiteral("ID_RESONSAVEL_BLOCO_4000"),
            q.FieldByName(QStringLiteral("ID_ENTIDADE")).Value());
    definir(QStringLiteral("NOME"), q.FieldByName(QStringLiteral("NOME")).Value());
}

bool TAbaDIRF::verificarResponsavel() {
    // a code still in the edit is taken (and checked) first
    if (Edt_CodigoResponsavel->Modificado() && !Edt_CodigoResponsavel->executarSaida())
        return false;
    TQueryEditavel &mt = FContexto.MainTable();
    TField *f = mt.FindField(QStringLiteral("CODIGO_ENTIDADE"));
    if (f && !f->AsString().trimmed().isEmpty())
        return true;
    MessageDlg(tr("Não foi informado o Responsável pela apuração DIRF! Favor proceder com a "
                  "parametrização para continuar o processo de apuração!"),
               TMsgDlgType::mtWarning, mbOK, FContexto.Janela());
    if (Edt_CodigoResponsavel->isVisible() && Edt_CodigoResponsavel->isEnabled())
        Edt_CodigoResponsavel->setFocus();
    return false;
}

void TAbaDIRF::marcarApuracao() {
    TQueryEditavel &mt = FContexto.MainTable();
    if (!emEdicao(mt))
        mt.Edit();
    mt.FieldByName(QStringLiteral("USUARIO_APURACAO")).setValue(UsuarioBanco());
    mt.FieldByName(QStringLiteral("DATA_APURACAO")).setValue(DataHoraServidor());
}

// ---------------------------------------------------------------- derive / exclude

void TAbaDIRF::excluirEvento(bool pPessoaFisica, double pIdEvento) {
    TReinfApuracao &reinf = FContexto.Reinf();
    if (pPessoaFisica)
        reinf.ExcluirPagamentosCreditosPessoaFisica(pIdEvento);
    else
        reinf.ExcluirPagamentosCreditosPessoaJuridica(pIdEvento);
    // a refused or failed exclusion is recorded on its row and told here
    const QString erros = reinf.Evento9000().Erros();
    if (!erros.isEmpty())
        throw Erro(erros);
}

void TAbaDIRF::excluirAutorizados(bool pPessoaFisica,
                                  const TContextoApuracao::TProgresso &pProgresso) {
    TQueryEditavel &lista = pPessoaFisica ? *Qr_R4010 : *Qr_R4020;
    // the situations as they are now (a send or a consultation may have
    // changed them since the list was read)
    abrirLista(&lista);
    // one exclusion per authorised event (several rows share one)
    std::vector<double> eventos;
    std::set<qint64> vistos;
    const int cSit = lista.FieldByName(QStringLiteral("SITUACAO_RFB")).Index();
    const int cEv = lista.FieldByName(QStringLiteral("ID_REINF_EVENTO")).Index();
    for (int r = 0; r < lista.RecordCount(); ++r) {
        if (lista.valorLinha(r, cSit).toString() != QLatin1String("A"))
            continue;
        const qint64 id = lista.valorLinha(r, cEv).toLongLong();
        if (vistos.insert(id).second)
            eventos.push_back(double(id));
    }
    QStringList erros;
    for (size_t i = 0; i < eventos.size(); ++i) {
        pProgresso(tr("Excluindo eventos autorizados"), int(i) + 1, int(eventos.size()));
        try {
            excluirEvento(pPessoaFisica, eventos[i]);
        } catch (const std::exception &e) {
            erros << texto(e);
        }
    }
    if (!erros.isEmpty())
        throw Erro(erros.join(QLatin1Char('\n')));
}

void TAbaDIRF::apurar(bool pPessoaFisica) {
    TQueryEditavel &mt = FContexto.MainTable();
    if (emEdicao(mt)) {
        mt.Post();
        mt.Edit();
    }
    if (!verificarResponsavel())
        return;
    TQueryEditavel &lista = pPessoaFisica ? *Qr_R4010 : *Qr_R4020;
    const bool autorizado = lista.Active() && lista.RecNo() >= 0 &&
                            lista.FieldByName(QStringLiteral("SITUACAO_RFB")).AsString() == "A";
    const QString pergunta =
        autorizado
            ? tr("ATENÇÃO! Este evento já foi autorizado anteriormente pela Receita.\rCaso existam "
                 "alterações nos serviços já autorizados, o sistema enviará a Receita uma "
                 "instrução para excluir as informações dos Serviços Tomados.\rApós apurar será "
                 "necessário Reenviar as novas informações a Receita\rDeseja continuar?")
        : pPessoaFisica
            ? tr("Deseja apurar as informações dos Pagamentos/Créditos a Beneficiário Pessoa "
                 "Física?")
            : tr("Deseja apurar as informações dos Pagamentos/Créditos a Beneficiário Pessoa "
                 "Jurídica?");
    const QString tituloPergunta =
        autorizado      ? (pPessoaFisica
                               ? tr("Apurar R-4010 Pagamentos/Créditos a Beneficiário Pessoa Física")
                               : tr("Apurar R-4020 Pagamentos/Créditos a Beneficiário Pessoa Jurídica"))
        : pPessoaFisica ? tr("Apurar Pagamentos/Créditos a Beneficiário Pessoa Física")
                        : tr("Apurar Pagamentos/Créditos a Beneficiário Pessoa Jurídica");
    if (MessageDlg(pergunta, TMsgDlgType::mtConfirmation, mbYes | mbNo, tituloPergunta, {},
                   FContexto.Janela()) != TModalResult::mrYes)
        return;
    if (mt.FieldByName(QStringLiteral("SITUACAO")).AsString() == QLatin1String("AB")) {
        if (emEdicao(mt))
            mt.Post();
        TReinfApuracao &reinf = FContexto.Reinf();
        TDatabase &db = FContexto.Banco();
        QString erroReabrir, erroApurar;
        const QString titulo =
            pPessoaFisica ? tr("Apurar R-4010 Pagamentos/Créditos a Beneficiário Pessoa Física")
                          : tr("Apurar R-4020 Pagamentos/Créditos a Beneficiário Pessoa Jurídica");
        bool executou = false;
        FContexto.executarLongo(titulo, [&](const TContextoApuracao::TProgresso &progresso) {
            executou = true;
            // the exclusions go to the Receita, which is never done inside an
            // open transaction: each accepted one is recorded on its own
            if (reinf.PossuiFechamentoAutrorizado()) {
                try {
                    excluirAutorizados(pPessoaFisica, progresso);
                } catch (const std::exception &e) {
                    erroReabrir = texto(e);
                    return;
                }
            }
            try {
                progresso(titulo, 0, 0);
                TTransacao t(db);
                if (pPessoaFisica)
                    reinf.GerarPagamentosCreditosPessoaFisica();
                else
                    reinf.GerarPagamentosCreditosPessoaJuridica();
                t.Commit();
            } catch (const std::exception &e) {
                erroApurar = texto(e);
            }
        });
        if (!erroReabrir.isEmpty())
            MessageDlg(tr("Não foi Possível Reabrir o Reinf na Receita.\rSegue abaixo o erro "
                          "retornado.\r") +
                           erroReabrir,
                       TMsgDlgType::mtError, mbOK, tr("Reabrir Reinf"), {}, FContexto.Janela());
        else if (!erroApurar.isEmpty())
            MessageDlg(
                (pPessoaFisica
                     ? tr("Não foi Possível Apurar o R-4010 Pagamentos/Créditos a "
                          "Beneficiário Pessoa Física.\rSegue abaixo o erro retornado.\r")
                     : tr("Não foi Possível Apurar o R-4020 Pagamentos/Créditos a "
                          "Beneficiário Pessoa Jurídica.\rSegue abaixo o erro retornado.\r")) +
                    erroApurar,
                TMsgDlgType::mtError, mbOK, tr("Apurar Reinf"), {}, FContexto.Janela());
        else if (executou)
            marcarApuracao();
    }
    abrirLista(&lista);
    emit apuracaoAlterada();
}

void TAbaDIRF::excluir(bool pPessoaFisica) {
    TQueryEditavel &mt = FContexto.MainTable();
    TQueryEditavel &lista = pPessoaFisica ? *Qr_R4010 : *Qr_R4020;
    if (!lista.Active())
        abrirLista(&lista);
    const bool autorizado =
        lista.RecNo() >= 0 && lista.FieldByName(QStringLiteral("SITUACAO_RFB")).AsString() == "A";
    const QString pergunta =
        autorizado
            ? tr("ATENÇÃO! Este evento já foi autorizado anteriormente pela Receita.\rCaso existam "
                 "alterações nos serviços já autorizados, o sistema enviará a Receita uma "
                 "instrução para excluir as informações dos Serviços Tomados.\rDeseja continuar?")
        : pPessoaFisica
            ? tr("Deseja excluir as informações dos Pagamentos/Créditos a Beneficiário Pessoa "
                 "Física?")
            : tr("Deseja excluir as informações dos Pagamentos/Créditos a Beneficiário Pessoa "
                 "Jurídica?");
    const QString tituloPergunta =
        pPessoaFisica ? tr("Apurar Pagamentos/Créditos a Beneficiário Pessoa Física")
        : autorizado  ? tr("Apurar R-4020 Pagamentos/Créditos a Beneficiário Pessoa Jurídica")
                      : tr("Apurar Pagamentos/Créditos a Beneficiário Pessoa Jurídica");
    if (MessageDlg(pergunta, TMsgDlgType::mtConfirmation, mbYes | mbNo, tituloPergunta, {},
                   FContexto.Janela()) != TModalResult::mrYes)
        return;
    if (mt.FieldByName(QStringLiteral("SITUACAO")).AsString() == QLatin1String("AB")) {
        if (emEdicao(mt))
            mt.Post();
        TDatabase &db = FContexto.Banco();
        const QString tipo = pPessoaFisica ? QStringLiteral("R4010") : QStringLiteral("R4020");
        const QString tabela =
            pPessoaFisica ? QStringLiteral("reinf_4010") : QStringLiteral("reinf_4020");
        // Each row's own event decides: authorised → excluded at the Receita
        // (R-9000) and the row stays; not sent → deleted; processing or sent
        // without a known answer → nothing is done until it is settled.
        abrirLista(&lista);
        const int cSit = lista.FieldByName(QStringLiteral("SITUACAO_RFB")).Index();
        const int cEv = lista.FieldByName(QStringLiteral("ID_REINF_EVENTO")).Index();
        const int cId = lista
                            .FieldByName(pPessoaFisica ? QStringLiteral("ID_REINF_4010")
                                                       : QStringLiteral("ID_REINF_4020"))
                            .Index();
        std::set<qint64> processando, naoEnviadas;
        bool autorizados = false;
        for (int r = 0; r < lista.RecordCount(); ++r) {
            const QString sit = lista.valorLinha(r, cSit).toString();
            if (sit == QLatin1String("P"))
                processando.insert(lista.valorLinha(r, cEv).toLongLong());
            else if (sit == QLatin1String("A"))
                autorizados = true;
            else
                naoEnviadas.insert(lista.valorLinha(r, cId).toLongLong());
        }
        if (!processando.empty()) {
            MessageDlg(tr("%1 evento(s) desta lista estão em processamento ou aguardando a "
                          "resposta da Receita e não podem ser excluídos agora.\rUse "
                          "\"consultar\" no Fechamento e exclua depois que a Receita "
                          "responder.")
                           .arg(processando.size()),
                       TMsgDlgType::mtWarning, mbOK, tr("Excluir"), {}, FContexto.Janela());
            abrirLista(&lista);
            return;
        }
        QString erro;
        bool executou = false;
        FContexto.executarLongo(tr("Excluir"), [&](const TContextoApuracao::TProgresso &progresso) {
            executou = true;
            try {
                // the authorised events are excluded at the Receita (outside any
                // transaction, as every send); their rows stay
                if (autorizados)
                    excluirAutorizados(pPessoaFisica, progresso);
                {
                    TTransacao t(db);
                    const int total = lista.RecordCount();
                    int n = 0;
                    for (int r = lista.RecordCount() - 1; r >= 0; --r) {
                        progresso(tr("Excluindo"), ++n, total);
                        if (!naoEnviadas.count(lista.valorLinha(r, cId).toLongLong()))
                            continue;
                        lista.setRecNo(r);
                        lista.Delete();
                    }
                    lista.ApplyUpdates();
                    // the events left without rows and never sent go with them
                    TQuery q(&db);
                    q.setSQL(QStringLiteral(
                                 "DELETE FROM dravo_fis.reinf_evento e WHERE e.id_reinf_apuracao "
                                 "= :id_reinf_apuracao AND e.tipo_evento = '%1' AND "
                                 "e.situacao_rfb = 'NE' AND NOT EXISTS (SELECT 1 FROM "
                                 "dravo_fis.%2 r WHERE r.id_reinf_evento = e.id_reinf_evento) AND "
                                 "NOT EXISTS (SELECT 1 FROM dravo_fis.reinf_evento x WHERE "
                                 "x.id_reinf_evento_referencia = e.id_reinf_evento)")
                                 .arg(tipo, tabela));
                    q.ParamByName(QStringLiteral("id_reinf_apuracao"))
                        .setAsFloat(FContexto.IdApuracao());
                    q.ExecSQL();
                    t.Commit();
                    lista.CommitUpdates();
                }
            } catch (const std::exception &e) {
                lista.CancelUpdates();
                erro = texto(e);
            }
        });
        if (!erro.isEmpty())
            MessageDlg(tr("Não foi possivel reabrir o Reinf na Receita.\rSegue abaixo o erro "
                          "retornado.\r") +
                           erro,
                       TMsgDlgType::mtError, mbOK, tr("Reabrir Reinf"), {}, FContexto.Janela());
        else if (executou)
            marcarApuracao();
    }
    abrirLista(&lista);
    emit apuracaoAlterada();
}

void TAbaDIRF::excluirItens(bool pPessoaFisica) {
    TQueryEditavel &lista = pPessoaFisica ? *Qr_R4010 : *Qr_R4020;
    if (MessageDlg(tr("Deseja excuir Registro Gerado?"), TMsgDlgType::mtConfirmation, mbYes | mbNo,
                   pPessoaFisica ? tr("Excluir R4010") : tr("Excluir R4020"), {},
                   FContexto.Janela()) != TModalResult::mrYes)
        return;
    if (!lista.Active())
        abrirLista(&lista);
    lista.CheckBrowseMode();
    struct Item {
        qint64 id, evento;
        bool autorizado;
    };
    std::vector<Item> itens;
    const QString chave =
        pPessoaFisica ? QStringLiteral("ID_REINF_4010") : QStringLiteral("ID_REINF_4020");
    const int cMarca = lista.FieldByName(QStringLiteral("MARCADO")).Index();
    const int cId = lista.FieldByName(chave).Index();
    const int cEv = lista.FieldByName(QStringLiteral("ID_REINF_EVENTO")).Index();
    const int cSit = lista.FieldByName(QStringLiteral("SITUACAO_RFB")).Index();
    for (int r = 0; r < lista.RecordCount(); ++r)
        if (lista.valorLinha(r, cMarca).toInt() == 1)
            itens.push_back({lista.valorLinha(r, cId).toLongLong(),
                             lista.valorLinha(r, cEv).toLongLong(),
                             lista.valorLinha(r, cSit).toString() == QLatin1String("A")});
    const QString tipo = pPessoaFisica ? QStringLiteral("R4010") : QStringLiteral("R4020");
    const QString tabela =
        pPessoaFisica ? QStringLiteral("reinf_4010") : QStringLiteral("reinf_4020");
    TDatabase &db = FContexto.Banco();
    std::set<qint64> excluidos;
    for (const Item &item : itens) {
        if (item.autorizado && excluidos.insert(item.evento).second)
            excluirEvento(pPessoaFisica, double(item.evento));
        // the row, and its event when no other row of the kind still holds it
        TTransacao t(db);
        TQuery linha(&db);
        linha.setSQL(QStringLiteral("DELETE FROM dravo_fis.%1 WHERE id_%1 = :id").arg(tabela));
        linha.ParamByName(QStringLiteral("id")).setAsFloat(double(item.id));
        linha.ExecSQL();
        TQuery evento(&db);
        evento.setSQL(QStringLiteral("DELETE FROM dravo_fis.reinf_evento e WHERE "
                                     "e.id_reinf_evento = :id_reinf_evento AND e.tipo_evento = "
                                     "'%1' AND e.situacao_rfb = 'NE' AND NOT EXISTS (SELECT 1 FROM "
                                     "dravo_fis.%2 r WHERE r.id_reinf_evento = e.id_reinf_evento)")
                          .arg(tipo, tabela));
        evento.ParamByName(QStringLiteral("id_reinf_evento")).setAsFloat(double(item.evento));
        evento.ExecSQL();
        t.Commit();
    }
    abrirLista(&lista);
    if (!itens.empty())
        emit apuracaoAlterada();
}

void TAbaDIRF::marcar(bool pPessoaFisica, int pModo) {
    QPushButton *apurar = pPessoaFisica ? BtnApurarR4010 : BtnApurarR4020;
    if (!apurar->isEnabled())
        return;
    TQueryEditavel &lista = pPessoaFisica ? *Qr_R4010 : *Qr_R4020;
    TGrade *grade = pPessoaFisica ? grdR4010 : grdR4020;
    if (!lista.Active())
        abrirLista(&lista);
    if (lista.RecordCount() == 0)
        return;
    lista.CheckBrowseMode();
    lista.setRecNo(0);
    grade->expandirTudo();
    const QString chave =
        pPessoaFisica ? QStringLiteral("ID_REINF_4010") : QStringLiteral("ID_REINF_4020");
    const int cId = lista.FieldByName(chave).Index();
    std::vector<QVariant> ids;
    for (int linha : linhasVisiveis(grade))
        ids.push_back(lista.valorLinha(linha, cId));
    for (const QVariant &id : ids) {
        if (!lista.Locate(chave, id))
            continue;
        TField &marca = lista.FieldByName(QStringLiteral("MARCADO"));
        const int novo = pModo == 2 ? (marca.AsInteger() == 1 ? 0 : 1) : pModo;
        lista.Edit();
        marca.setValue(novo);
        lista.Post();
    }
}

// ---------------------------------------------------------------- nature of income

void TAbaDIRF::zerarCalculados(bool pPessoaFisica) {
    TQueryEditavel &ds = pPessoaFisica ? *Qr_R4010 : *Qr_R4020;
    if (pPessoaFisica)
        for (const char *c : CAMPOS_CALCULADOS_4010)
            ds.FieldByName(QString::fromLatin1(c)).setValue(QStringLiteral("0"));
    else
        for (const char *c : CAMPOS_CALCULADOS_4020)
            ds.FieldByName(QString::fromLatin1(c)).setValue(QStringLiteral("0"));
}

void TAbaDIRF::validarNatureza(bool pPessoaFisica) {
    TQueryEditavel &ds = pPessoaFisica ? *Qr_R4010 : *Qr_R4020;
    TGrade *grade = pPessoaFisica ? grdR4010 : grdR4020;
    if (!emEdicao(ds))
        return;
    FDefinindoNatureza = true;
    struct Guarda {
        bool &b;
        ~Guarda() { b = false; }
    } guarda{FDefinindoNatureza};
    V_OnValidade = QStringLiteral("N");
    TField &codigo = ds.FieldByName(QStringLiteral("CODIGO_NATUREZA_RENDIMENTO"));
    TField &descricao = ds.FieldByName(QStringLiteral("DESCRICAO"));
    const QString digitado = codigo.AsString().trimmed();
    if (codigo.IsNull() || digitado.isEmpty()) {
        codigo.setValue(QVariant());
        descricao.setValue(QVariant());
        zerarCalculados(pPessoaFisica);
        return;
    }
    bool inteiro = false;
    const qint64 n = digitado.toLongLong(&inteiro);
    QString aviso;
    QVariant descricaoNatureza;
    if (inteiro) {
        TQuery q(&ds.Database());
        q.setSQL(QStringLiteral(
            "SELECT n.codigo_natureza_rendimento, n.descricao, n.declarante, (SELECT count(*) "
            "FROM dravo_fis.natureza_rendimentos_impostos ni WHERE "
            "ni.codigo_natureza_rendimento = n.codigo_natureza_rendimento AND "
            "ni.codigo_tipo_imposto = :codigo_tipo_imposto) AS qtde_tipo_imposto FROM "
            "dravo_fis.natureza_rendimentos n WHERE n.codigo_natureza_rendimento = :codigo AND "
            "n.ativa = 1"));
        q.ParamByName(QStringLiteral("codigo")).setAsFloat(double(n));
        q.ParamByName(QStringLiteral("codigo_tipo_imposto"))
            .setAsFloat(ds.FieldByName(QStringLiteral("CODIGO_TIPO_IMPOSTO")).AsFloat());
        q.Open();
        if (q.IsEmpty())
            inteiro = false;
        else {
            const QString declarante = q.FieldByName(QStringLiteral("declarante")).AsString();
            const bool naoPermitida =
                (q.FieldByName(QStringLiteral("qtde_tipo_imposto")).AsInteger() == 0 &&
                 n != 12052) ||
                (pPessoaFisica && declarante == QLatin1String("PJ") && n != 12052) ||
                (!pPessoaFisica && declarante == QLatin1String("PF"));
            if (naoPermitida)
                aviso = tr("Natureza não permitida para o Imposto ") +
                        ds.FieldByName(QStringLiteral("IMPOSTO_DESCRICAO")).AsString() + '!';
            descricaoNatureza = q.FieldByName(QStringLiteral("descricao")).Value();
        }
    }
    if (!inteiro)
        aviso = tr("Código Natureza Rendimento ") + digitado + tr(" inválido ou não cadastrado.");
    if (!aviso.isEmpty()) {
        V_OnValidade = QStringLiteral("S");
        MessageDlg(aviso, TMsgDlgType::mtWarning, mbOK, FContexto.Janela());
        codigo.setValue(QVariant());
        descricao.setValue(QVariant());
        zerarCalculados(pPessoaFisica);
        QPointer<TGrade> g = grade;
        QTimer::singleShot(0, this, [g] {
            if (!g)
                return;
            g->vista()->setFocus();
            g->setColunaSelecionada(g->colunaDoCampo("descricao"));
        });
        return;
    }
    codigo.setValue(QVariant(n));
    descricao.setValue(descricaoNatureza);
    if (pPessoaFisica)
        recalcularImpostos4010();
    else
        recalcularImpostos4020();
}

void TAbaDIRF::pesquisarNatureza(bool pPessoaFisica) {
    TQueryEditavel &ds = pPessoaFisica ? *Qr_R4010 : *Qr_R4020;
    TGrade *grade = pPessoaFisica ? grdR4010 : grdR4020;
    if (!ds.Active() || ds.RecNo() < 0 || grade->SomenteLeitura())
        return;
    // the row's tax type is a numeric id of the program
    const QString sql =
        QStringLiteral(
            "select codigo_natureza_rendimento \"Código\", descricao \"Descrição\" from (select "
            "n.codigo_natureza_rendimento, substr(n.descricao, 1, 250) descricao, n.grupo from "
            "dravo_fis.natureza_rendimentos n where (n.ativa = 1 and exists (select 1 from "
            "dravo_fis.natureza_rendimentos_impostos ni where ni.codigo_natureza_rendimento = "
            "n.codigo_natureza_rendimento and ni.codigo_tipo_imposto = %1) and "
            "coalesce(n.declarante, '') in ('', 'A', '%2')) or n.codigo_natureza_rendimento = "
            "12052 order by n.grupo, n.codigo_natureza_rendimento) tmp")
            .arg(ds.FieldByName(QStringLiteral("CODIGO_TIPO_IMPOSTO")).AsInteger())
            .arg(pPessoaFisica ? QStringLiteral("PF") : QStringLiteral("PJ"));
    const QVariant escolha = F_PesquisaGlobal5->Open(sql, 1, 2, 3, TPgStyle::pgWordSearch);
    FDefinindoNatureza = true;
    try {
        if (!escolha.isNull() && !escolha.toString().isEmpty()) {
            ds.Edit();
            ds.FieldByName(QStringLiteral("CODIGO_NATUREZA_RENDIMENTO")).setValue(escolha);
            ds.FieldByName(QStringLiteral("DESCRICAO"))
                .setValue(BuscaCampo(QStringLiteral("DRAVO_FIS.NATUREZA_RENDIMENTOS"),
                                     QStringLiteral("DESCRICAO"),
                                     QStringLiteral("CODIGO_NATUREZA_RENDIMENTO"), escolha));
        }
        // recomputed even when nothing was chosen
        ds.Edit();
        if (pPessoaFisica)
            recalcularImpostos4010();
        else
            recalcularImpostos4020();
        ds.Post();
    } catch (...) {
        FDefinindoNatureza = false;
        ds.Cancel();
        throw;
    }
    FDefinindoNatureza = false;
}

void TAbaDIRF::recalcularImpostos4010() {
    TQueryEditavel &ds = *Qr_R4010;
    if (!emEdicao(ds))
        ds.Edit();
    const double natureza = ds.FieldByName(QStringLiteral("CODIGO_NATUREZA_RENDIMENTO")).AsFloat();
    const double nota = ds.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).AsFloat();
    // first: the IR kinds named in the nature's tax text, matched to the tax
    // types withheld at source whose description starts with them
    TQuery q(&ds.Database());
    q.setSQL(QStringLiteral(
        "SELECT te.base_calculo, te.imposto_creditado FROM dravo_mat.tributacao_entrada te "
        "WHERE te.sequencial_nota_entrada = :nota AND te.codigo_tipo_imposto IN (SELECT "
        "ti.codigo_tipo_imposto FROM dravo_fis.natureza_rendimentos n CROSS JOIN LATERAL "
        "unnest(string_to_array(coalesce(n.tributo, ''), ',')) AS k(bruto) CROSS JOIN LATERAL "
        "(SELECT CASE upper(trim(k.bruto)) WHEN 'AGREG' THEN 'IVA' WHEN 'PP' THEN 'PIS/PASEP' "
        "ELSE upper(trim(k.bruto)) END AS tipo) t JOIN dravo_fis.tipo_imposto ti ON "
        "ti.retencao_fonte = 1 AND t.tipo <> '' AND left(upper(ti.descricao), length(t.tipo)) "
        "= t.tipo WHERE n.codigo_natureza_rendimento = :natureza AND strpos(t.tipo, 'IR') > 0) "
        "ORDER BY te.sequencial_tributacao_entrada LIMIT 1"));
    q.ParamByName(QStringLiteral("nota")).setAsFloat(nota);
    q.ParamByName(QStringLiteral("natureza")).setAsFloat(natureza);
    q.Open();
    if (q.IsEmpty()) {
        // then: the IR tax types linked to the nature
        q.setSQL(QStringLiteral(
            "SELECT te.base_calculo, te.imposto_creditado FROM "
            "dravo_fis.natureza_rendimentos_impostos ni JOIN dravo_fis.tipo_imposto ti ON "
            "ti.codigo_tipo_imposto = ni.codigo_tipo_imposto AND strpos(upper(ti.descricao), "
            "'IR') > 0 JOIN dravo_mat.tributacao_entrada te ON te.codigo_tipo_imposto = "
            "ni.codigo_tipo_imposto AND te.sequencial_nota_entrada = :nota WHERE "
            "ni.codigo_natureza_rendimento = :natureza ORDER BY "
            "te.sequencial_tributacao_entrada LIMIT 1"));
        q.ParamByName(QStringLiteral("nota")).setAsFloat(nota);
        q.ParamByName(QStringLiteral("natureza")).setAsFloat(natureza);
        q.Open();
    }
    const bool achou = !q.IsEmpty();
    ds.FieldByName(QStringLiteral("RENDIMENTO_TRIBUTAVEL"))
        .setValue(achou ? q.FieldByName(QStringLiteral("base_calculo")).Value() : QVariant("0"));
    ds.FieldByName(QStringLiteral("VALOR_IR"))
        .setValue(achou ? q.FieldByName(QStringLiteral("imposto_creditado")).Value()
                        : QVariant("0"));
}

void TAbaDIRF::recalcularImpostos4020() {
    TQueryEditavel &ds = *Qr_R4020;
    if (!emEdicao(ds))
        ds.Edit();
    // the nature's tax types found in the invoice, each by its description: a
    // CSLL retention together with Cofins or PIS/Pasep is the aggregated one
    TQuery q(&ds.Database());
    q.setSQL(QStringLiteral(
        "WITH x AS (SELECT upper(ti.descricao) AS d, te.base_calculo AS b, te.imposto_creditado "
        "AS v FROM dravo_fis.natureza_rendimentos_impostos ni JOIN dravo_fis.tipo_imposto ti ON "
        "ti.codigo_tipo_imposto = ni.codigo_tipo_imposto JOIN dravo_fis.natureza_rendimentos n "
        "ON n.codigo_natureza_rendimento = ni.codigo_natureza_rendimento JOIN "
        "dravo_mat.tributacao_entrada te ON te.codigo_tipo_imposto = ni.codigo_tipo_imposto AND "
        "te.sequencial_nota_entrada = :nota WHERE ni.codigo_natureza_rendimento = :natureza), "
        "f AS (SELECT b, v, strpos(d, 'IR') > 0 AS ir, strpos(d, 'CSLL') > 0 AS csll, "
        "strpos(d, 'COFINS') > 0 AS cofins, (strpos(d, 'PIS') > 0 OR strpos(d, 'PASEP') > 0) "
        "AS pis FROM x), g AS (SELECT b, v, csll AND (cofins OR pis) AS agregado, ir, csll, "
        "cofins, pis FROM f) SELECT count(*) AS linhas, "
        "coalesce(sum(b) FILTER (WHERE ir AND NOT agregado), 0) AS base_ir, "
        "coalesce(sum(v) FILTER (WHERE ir AND NOT agregado), 0) AS valor_ir, "
        "coalesce(sum(b) FILTER (WHERE agregado), 0) AS base_agregado, "
        "coalesce(sum(v) FILTER (WHERE agregado), 0) AS valor_agregado, "
        "coalesce(sum(b) FILTER (WHERE csll AND NOT agregado), 0) AS base_csll, "
        "coalesce(sum(v) FILTER (WHERE csll AND NOT agregado), 0) AS valor_csll, "
        "coalesce(sum(b) FILTER (WHERE cofins AND NOT agregado), 0) AS base_cofins, "
        "coalesce(sum(v) FILTER (WHERE cofins AND NOT agregado), 0) AS valor_cofins, "
        "coalesce(sum(b) FILTER (WHERE pis AND NOT agregado), 0) AS base_pis_pasep, "
        "coalesce(sum(v) FILTER (WHERE pis AND NOT agregado), 0) AS valor_pis_pasep FROM g"));
    q.ParamByName(QStringLiteral("nota"))
        .setAsFloat(ds.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).AsFloat());
    q.ParamByName(QStringLiteral("natureza"))
        .setAsFloat(ds.FieldByName(QStringLiteral("CODIGO_NATUREZA_RENDIMENTO")).AsFloat());
    q.Open();
    for (const char *c : CAMPOS_CALCULADOS_4020) {
        const QString campo = QString::fromLatin1(c);
        ds.FieldByName(campo).setValue(q.FieldByName(campo.toLower()).Value());
    }
}

// ---------------------------------------------------------------- R-4040 / R-4080

void TAbaDIRF::incluir4040() {
    TQueryEditavel &mt = FContexto.MainTable();
    if (emEdicao(mt)) {
        mt.Post();
        mt.Edit();
    }
    if (!verificarResponsavel())
        return;
    if (!Qr_R4040->Active())
        abrirLista(Qr_R4040);
    const int posicao = Qr_R4040->RecNo();
    {
        TF_ApuracaoReinfDetalhesR4040 tela(Qr_R4040, FContexto.CodigoEmpresa(), FContexto.Janela());
        tela.NovoRegistro(Qr_R4040);
    }
    abrirLista(Qr_R4040);
    if (Qr_R4040->RecordCount() > 1 && posicao >= 0 && posicao < Qr_R4040->RecordCount())
        Qr_R4040->setRecNo(posicao);
    emit apuracaoAlterada();
}

void TAbaDIRF::excluir4040() {
    if (!Qr_R4040->Active() || Qr_R4040->RecNo() < 0)
        return;
    bool excluiu = false;
    {
        TF_ApuracaoReinfDetalhesR4040 tela(Qr_R4040, FContexto.CodigoEmpresa(), FContexto.Janela());
        excluiu = tela.ExcluiRegistro(Qr_R4040);
    }
    if (excluiu)
        emit apuracaoAlterada();
}

void TAbaDIRF::incluir4080() {
    TQueryEditavel &mt = FContexto.MainTable();
    if (emEdicao(mt)) {
        mt.Post();
        mt.Edit();
    }
    if (!verificarResponsavel())
        return;
    if (!Qr_R4080->Active())
        abrirLista(Qr_R4080);
    const int posicao = Qr_R4080->RecNo();
    {
        TF_ApuracaoReinfDetalhesR4080 tela(Qr_R4080, FContexto.CodigoEmpresa(), FContexto.Janela());
        tela.NovoRegistro(Qr_R4080);
    }
    abrirLista(Qr_R4080);
    if (Qr_R4080->RecordCount() > 1 && posicao >= 0 && posicao < Qr_R4080->RecordCount())
        Qr_R4080->setRecNo(posicao);
    emit apuracaoAlterada();
}

void TAbaDIRF::excluir4080() {
    if (!Qr_R4080->Active() || Qr_R4080->RecNo() < 0)
        return;
    bool excluiu = false;
    {
        TF_ApuracaoReinfDetalhesR4080 tela(Qr_R4080, FContexto.CodigoEmpresa(), FContexto.Janela());
        excluiu = tela.ExcluiRegistro(Qr_R4080);
    }
    if (excluiu)
        emit apuracaoAlterada();
}

void TAbaDIRF::exportar(TGrade *pGrade) {
    TQueryEditavel *ds = pGrade->DataSet();
    if (!ds || !ds->Active() || ds->IsEmpty())
        return;
    ExportarGridExcel(pGrade);
}

// ---------------------------------------------------------------- creation

TAbaEventos *criarAbaDIRF(TContextoApuracao &pContexto, QWidget *parent) {
    return new TAbaDIRF(pContexto, parent);
}

} // namespace reinf::ui
