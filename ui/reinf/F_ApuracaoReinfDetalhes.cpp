#include "ui/reinf/F_ApuracaoReinfDetalhes.h"

#include "host/DataModule.h"
#include "host/Rotinas.h"
#include "reinf/apuracao/ReinfApuracao.h"
#include "reinf/core/Evento2099.h"
#include "reinf/core/Evento4099.h"
#include "reinf/core/Transmissor.h"
#include "reinf/eventos/GeradorXml.h"
#include "ui/reinf/DetalhesProgresso.h"
#include "ui/reinf/F_ApuracaoReinf.h"
#include "ui/reinf/Telas.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSplitter>
#include <QStyle>
#include <QVBoxLayout>

namespace reinf::ui {

namespace {

const char *const CONTEXTO = "reinf::ui::TF_ApuracaoReinfDetalhes";

// The panels of the closing tab, in the order they are shown.
struct TDefinicaoPainel {
    EnumTipoEvento tipo;
    const char *grupo;
    const char *titulo;
    bool erros;
};
const TDefinicaoPainel DEFINICOES_PAINEIS[] = {
    {EnumTipoEvento::teR1000, "R1000",
     QT_TRANSLATE_NOOP("reinf::ui::TF_ApuracaoReinfDetalhes",
                       "R-1000 - Informações do Contribuinte"),
     true},
    {EnumTipoEvento::teR1050, "R1050",
     QT_TRANSLATE_NOOP("reinf::ui::TF_ApuracaoReinfDetalhes",
                       "R-1050 - Tabela de entidades ligadas"),
     true},
    {EnumTipoEvento::teR1070, "R1070",
     QT_TRANSLATE_NOOP("reinf::ui::TF_ApuracaoReinfDetalhes",
                       "R-1070 -  Processos Administrativos/Judiciais"),
     true},
    {EnumTipoEvento::teR2010, "R2010",
     QT_TRANSLATE_NOOP("reinf::ui::TF_ApuracaoReinfDetalhes", "R-2010 - Serviços Tomados"), true},
    {EnumTipoEvento::teR2020, "R2020",
     QT_TRANSLATE_NOOP("reinf::ui::TF_ApuracaoReinfDetalhes", "R-2020 - Serviços Prestados"),
     false},
    {EnumTipoEvento::teR2030, "R2030",
     QT_TRANSLATE_NOOP("reinf::ui::TF_ApuracaoReinfDetalhes",
                       "R-2030 -  Recebidos por Associação Desportiva"),
     false},
    {EnumTipoEvento::teR2040, "R2040",
     QT_TRANSLATE_NOOP("reinf::ui::TF_ApuracaoReinfDetalhes",
                       "R-2040 -  Repassados p Associação Desportiva "),
     false},
    {EnumTipoEvento::teR2050, "R2050",
     QT_TRANSLATE_NOOP("reinf::ui::TF_ApuracaoReinfDetalhes",
                       "R-2050 - Produção Produtor Rural PJ / Agroindustria"),
     true},
    {EnumTipoEvento::teR2055, "R2055",
     QT_TRANSLATE_NOOP("reinf::ui::TF_ApuracaoReinfDetalhes",
                       "  R-2055 - Aquisição de Produção Rural"),
     true},
    {EnumTipoEvento::teR2060, "R2060",
     QT_TRANSLATE_NOOP("reinf::ui::TF_ApuracaoReinfDetalhes", "R-2060 - CPRB "), true},
    {EnumTipoEvento::teR2070, "R2070",
     QT_TRANSLATE_NOOP("reinf::ui::TF_ApuracaoReinfDetalhes", "R-2070 - DIRF"), false},
    {EnumTipoEvento::teR2099, "R2099",
     QT_TRANSLATE_NOOP("reinf::ui::TF_ApuracaoReinfDetalhes", "R-2099 - Fechamento"), true},
    {EnumTipoEvento::teR4010, "R4010",
     QT_TRANSLATE_NOOP("reinf::ui::TF_ApuracaoReinfDetalhes",
                       "R-4010 - Pagamentos/créditos a beneficiário PF"),
     true},
    {EnumTipoEvento::teR4020, "R4020",
     QT_TRANSLATE_NOOP("reinf::ui::TF_ApuracaoReinfDetalhes",
                       "R-4020 - Pagamentos/créditos a beneficiário PJ"),
     true},
    {EnumTipoEvento::teR4040, "R4040",
     QT_TRANSLATE_NOOP("reinf::ui::TF_ApuracaoReinfDetalhes",
                       "R-4040 - Pagamentos/créditos a beneficiários não identificados"),
     true},
    {EnumTipoEvento::teR4080, "R4080",
     QT_TRANSLATE_NOOP("reinf::ui::TF_ApuracaoReinfDetalhes", "R-4080 - Retenção no recebimento"),
     true},
    {EnumTipoEvento::teR4099, "R4099",
     QT_TRANSLATE_NOOP("reinf::ui::TF_ApuracaoReinfDetalhes", "R-4099 - Fechamento/ Reabertura"),
     true},
};

// One row per event group that has events: the ten counted groups over their
// events, then the latest R-2099 and R-4099 once the assessment is closed. Events
// that an R-9000 references are left out everywhere.
const char *const SQL_SITUACAO_EVENTO = R"(
with apuracao as (
    select a.id_reinf_apuracao, a.situacao from dravo_fis.reinf_apuracao a
    where a.id_reinf_apuracao = cast(:id_reinf_apuracao as bigint)),
ev as (
    select e.tipo_evento, coalesce(e.situacao_rfb, 'NE') as situacao_rfb, e.id_reinf_evento,
           e.numero_protocolo, e.data_transmissao,
           case when coalesce(e.situacao_rfb, 'NE') = 'NE'
                 and coalesce(left(e.mensagem, 100), '') <> '' then 1 else 0 end as com_mensagem
    from dravo_fis.reinf_evento e join apuracao a on a.id_reinf_apuracao = e.id_reinf_apuracao
    where e.tipo_evento <> 'R9000'
      and not exists (select 1 from dravo_fis.reinf_evento x
                      where x.tipo_evento = 'R9000' and x.id_reinf_evento_referencia = e.id_reinf_evento))
select case when count(*) filter (where ev.situacao_rfb = 'NE') > 0 then 'NE'
            when count(*) filter (where ev.situacao_rfb = 'P') > 0 then 'P'
            when count(*) filter (where ev.situacao_rfb = 'A') > 0 then 'A' end as situacao_rfb,
       g.evento, max(ev.com_mensagem) as exibe_informacao,
       cast(null as bigint) as id_reinf_evento, cast(null as text) as numero_protocolo,
       cast(null as timestamp) as data_transmissao,
       count(*) filter (where ev.situacao_rfb = 'P') as em_processamento,
       count(*) filter (where ev.situacao_rfb = 'NE') as nao_enviados,
       count(*) filter (where ev.situacao_rfb = 'A') as autorizados, g.ordem
from (values ('R1000', 1), ('R1070', 2), ('R2010', 3), ('R2050', 4), ('R2055', 5), ('R2060', 6),
             ('R4010', 7), ('R4020', 8), ('R4040', 9), ('R4080', 10)) as g(evento, ordem)
join ev on ev.tipo_evento = g.evento
group by g.evento, g.ordem
union all
select ev.situacao_rfb, g.evento, ev.com_mensagem, ev.id_reinf_evento, ev.numero_protocolo,
       ev.data_transmissao, 0, 0, 0, g.ordem
from (values ('R2099', 11), ('R4099', 12)) as g(evento, ordem)
join ev on ev.tipo_evento = g.evento
join apuracao a on a.situacao in ('FE', 'EV', 'PR')
where ev.id_reinf_evento = (select max(u.id_reinf_evento) from ev u where u.tipo_evento = g.evento)
order by 10)";

const char *const SQL_CONSULTA_REGISTROS = R"(
select e.id_reinf_evento, e.situacao_evento, e.situacao_rfb, e.numero_protocolo, e.numero_recibo,
       count(*) filter (where e.situacao_rfb = 'A') over () as autorizados,
       count(*) filter (where e.situacao_rfb = 'P') over () as em_processamento,
       count(*) filter (where coalesce(e.situacao_rfb, 'NE') = 'NE') over () as nao_enviados
from dravo_fis.reinf_evento e
where e.id_reinf_apuracao = :id_reinf_apuracao and e.tipo_evento = :tipo_evento
  and not exists (select 1 from dravo_fis.reinf_evento x
                  where x.tipo_evento = 'R9000' and x.id_reinf_evento_referencia = e.id_reinf_evento)
order by e.id_reinf_evento)";

// The events a send will still try (not sent or refused), and those a
// consultation may still settle.
const char *const SQL_PENDENTES = R"(
select count(*) from dravo_fis.reinf_evento e
where e.id_reinf_apuracao = :id_reinf_apuracao
  and e.tipo_evento in ('R1000', 'R1070', 'R2010', 'R2050', 'R2055', 'R2060', 'R4010', 'R4020',
                        'R4040', 'R4080', 'R2099', 'R4099')
  and coalesce(e.situacao_rfb, 'NE') = 'NE'
  and not exists (select 1 from dravo_fis.reinf_evento x
                  where x.tipo_evento = 'R9000' and x.id_reinf_evento_referencia = e.id_reinf_evento))";

void pintarFundo(QWidget *w, const QColor &cor) {
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, cor);
    w->setPalette(p);
}

void corTexto(QLabel *l, const QColor &cor) {
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, cor);
    l->setPalette(p);
}

QLabel *novoLink(QWidget *pai, const QString &nome) {
    auto *l = new QLabel(pai);
    l->setObjectName(nome);
    l->setCursor(Qt::PointingHandCursor);
    l->setTextFormat(Qt::RichText);
    l->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    return l;
}

QLabel *novoIcone(QWidget *pai, const QString &nome, QStyle::StandardPixmap icone) {
    auto *l = new QLabel(pai);
    l->setObjectName(nome);
    l->setCursor(Qt::PointingHandCursor);
    l->setPixmap(pai->style()->standardIcon(icone).pixmap(16, 16));
    l->setFixedSize(18, 18);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

// A label that answers a click (the icons of the panels).
class TFiltroClique : public QObject {
public:
    TFiltroClique(QObject *pai, std::function<void()> acao)
        : QObject(pai), FAcao(std::move(acao)) {}

protected:
    bool eventFilter(QObject *o, QEvent *e) override {
        if (e->type() == QEvent::MouseButtonRelease) {
            FAcao();
            return true;
        }
        return QObject::eventFilter(o, e);
    }

private:
    std::function<void()> FAcao;
};

void aoClicar(QLabel *l, std::function<void()> acao) {
    l->installEventFilter(new TFiltroClique(l, std::move(acao)));
}

bool editando(const TQueryEditavel &t) {
    return t.State() == TDataSetState::dsEdit || t.State() == TDataSetState::dsInsert;
}

} // namespace

// ---------------------------------------------------------------- helpers

QString sqlSituacaoEvento() {
    return QString::fromUtf8(SQL_SITUACAO_EVENTO);
}

QColor corSituacaoApuracao(const QString &s) {
    const QString v = s.trimmed();
    if (v == u"AB" || v == u"FE")
        return CoresSituacao::NaoEnviado;
    if (v == u"EV")
        return CoresSituacao::Autorizado;
    if (v == u"PR")
        return CoresSituacao::Processamento;
    return {};
}

QColor corSituacaoEvento(const QString &s) {
    const QString v = s.trimmed();
    if (v == u"NE")
        return CoresSituacao::NaoEnviado;
    if (v == u"A")
        return CoresSituacao::Autorizado;
    if (v == u"P")
        return CoresSituacao::Processamento;
    return {};
}

EnumTipoEvento tipoEventoDoGrupo(const QString &pGrupo) {
    QString digitos;
    for (QChar c : pGrupo)
        if (c.isDigit())
            digitos += c;
    static const std::pair<int, EnumTipoEvento> tabela[] = {
        {1000, EnumTipoEvento::teR1000}, {1050, EnumTipoEvento::teR1050},
        {1070, EnumTipoEvento::teR1070}, {2010, EnumTipoEvento::teR2010},
        {2020, EnumTipoEvento::teR2020}, {2050, EnumTipoEvento::teR2050},
        {2055, EnumTipoEvento::teR2055}, {2060, EnumTipoEvento::teR2060},
        {2098, EnumTipoEvento::teR2098}, {2099, EnumTipoEvento::teR2099},
        {4010, EnumTipoEvento::teR4010}, {4020, EnumTipoEvento::teR4020},
        {4040, EnumTipoEvento::teR4040}, {4080, EnumTipoEvento::teR4080},
        {4099, EnumTipoEvento::teR4099}, {9000, EnumTipoEvento::teR9000}};
    bool ok = false;
    const int numero = digitos.toInt(&ok);
    if (ok)
        for (const auto &[n, t] : tabela)
            if (n == numero)
                return t;
    throw Erro(QStringLiteral("Não foi possivel converter o texto do tipo de evento"));
}

QString textoCompetencia(const QDate &pData) {
    if (!pData.isValid())
        return {};
    // the month's name in the language of the screens
    const int idioma =
        DataModule_Library ? DataModule_Library->siLangDispatcher_Main.ActiveLanguage() : 1;
    const QLocale local = idioma == 2   ? QLocale(QLocale::Spanish, QLocale::Spain)
                          : idioma == 3 ? QLocale(QLocale::English, QLocale::UnitedStates)
                                        : QLocale(QLocale::Portuguese, QLocale::Brazil);
    QString mes = local.standaloneMonthName(pData.month(), QLocale::LongFormat);
    if (!mes.isEmpty())
        mes[0] = mes[0].toUpper();
    return mes + QLatin1Char('/') + QString::number(pData.year());
}

// ---------------------------------------------------------------- competence edit

TEditCompetencia::TEditCompetencia(QWidget *parent) : TDBDateEdit(parent) {}

void TEditCompetencia::exibir() {
    TDBDateEdit::exibir();
    if (hasFocus())
        return;
    TField *f = campo();
    if (f && !f->IsNull()) {
        FExibindo = true;
        setText(textoCompetencia(f->AsDate()));
        FExibindo = false;
        FModificado = false;
    }
}

void TEditCompetencia::focusInEvent(QFocusEvent *e) {
    TDBDateEdit::exibir();
    TDBDateEdit::focusInEvent(e);
}

void TEditCompetencia::focusOutEvent(QFocusEvent *e) {
    TDBDateEdit::focusOutEvent(e);
    exibir();
}

// ---------------------------------------------------------------- the screen

TF_ApuracaoReinfDetalhes::TF_ApuracaoReinfDetalhes(QWidget *parent) : TF_DetailGrid5(parent) {
    setObjectName(QStringLiteral("F_ApuracaoReinfDetalhes"));
    btnConsultar = criarBotao(QStringLiteral("btnConsultar"), tr("&Consultar"),
                              tr("A consulta só pode ser realizada na situação Em Processamento"),
                              QStyle::SP_BrowserReload);
    btnConsultar->setVisible(false);
    FAcaoConsultar = ToolBar1->actions().isEmpty() ? nullptr : ToolBar1->actions().last();
    if (FAcaoConsultar)
        FAcaoConsultar->setVisible(false);
    connect(btnConsultar, &QToolButton::clicked, this,
            [this] { executar([this] { btnConsultarClick(); }); });

    qrySituacaoEvento = std::make_unique<TQuery>(&DataModule_Library->Database1);
    qrySituacaoEvento->setSQL(QString::fromUtf8(SQL_SITUACAO_EVENTO));
    qryConsultaRegistros = std::make_unique<TQuery>(&DataModule_Library->Database1);
    qryConsultaRegistros->setSQL(QString::fromUtf8(SQL_CONSULTA_REGISTROS));

    auto *corpo = new QVBoxLayout(Corpo);
    corpo->setContentsMargins(6, 6, 6, 6);
    montarCabecalho();
    pnlProgresso = new TDetalhesProgresso(Corpo);
    pgctrlApuracao = new QTabWidget(Corpo);
    pgctrlApuracao->setObjectName(QStringLiteral("pgctrlApuracao"));
    montarContribuinte();
    montarApuracao();
    montarFechamento();
    corpo->addWidget(pnlProgresso);
    corpo->addWidget(pgctrlApuracao, 1);
    connect(pgctrlApuracao, &QTabWidget::currentChanged, this,
            [this](int i) { executar([&] { aoMudarAbaApuracao(i); }); });
    connect(pgctrlEventos, &QTabWidget::currentChanged, this,
            [this](int i) { executar([&] { aoMudarAbaEventos(i); }); });
    connect(&DataModule_Library->siLangDispatcher_Main, &TsiLangDispatcher::idiomaAlterado, this,
            [this] { retraduzir(); });

    // bound to the list screen's dataset while it exists
    if (F_ApuracaoReinf)
        ligarCampos(F_ApuracaoReinf->MainTable);
    abrirListasConstantes();
    FirstTabField = cmbClassificacao;
    resize(1180, 800);
    retraduzir();

    // An A3 token's PIN, asked in a masked box when an action of this screen opens the
    // token (the transmitter keeps it only until the token is open).
    TTransmissor &transmissor = TTransmissor::getInstance();
    FPedirPinAnterior = transmissor.AoPedirPin;
    transmissor.AoPedirPin = [this](const TPedidoPin &p) {
        const QString texto =
            tr("Digite o PIN do token %1 do certificado digital %2.\rRestam %3 tentativa(s) de "
               "PIN antes do bloqueio do token.")
                .arg(p.Token, p.Titular)
                .arg(p.Restantes);
        return PedirSegredo(tr("PIN do Certificado A3"), texto, this).value_or(QByteArray());
    };
}

TF_ApuracaoReinfDetalhes::~TF_ApuracaoReinfDetalhes() {
    TTransmissor::getInstance().AoPedirPin = std::move(FPedirPinAnterior);
    // the pages may still talk to the assessment object while they go
    qDeleteAll(FAbas);
    FAbas.clear();
}

// ------------------------------------------------------------ layout

void TF_ApuracaoReinfDetalhes::montarCabecalho() {
    auto *cab = new QFrame(Corpo);
    cab->setObjectName(QStringLiteral("pnlCabecalho"));
    auto *g = new QGridLayout(cab);
    g->setContentsMargins(0, 0, 0, 0);
    lblEmpresa = new QLabel(cab);
    lblCompetencia = new QLabel(cab);
    lblVersao = new QLabel(cab);
    edtRazaoSocial = new TDBEdit(cab);
    edtRazaoSocial->setObjectName(QStringLiteral("edtRazaoSocial"));
    edtRazaoSocial->setReadOnly(true);
    edtRazaoSocial->setFocusPolicy(Qt::NoFocus);
    edtCompetencia = new TEditCompetencia(cab);
    edtCompetencia->setObjectName(QStringLiteral("edtCompetencia"));
    edtCompetencia->OnExit = [this] { competenciaDigitada(); };
    edtVersao = new TDBEdit(cab);
    edtVersao->setObjectName(QStringLiteral("edtVersao"));
    edtVersao->setReadOnly(true);
    edtVersao->setFocusPolicy(Qt::NoFocus);
    pnlSituacao = new QLabel(cab);
    pnlSituacao->setObjectName(QStringLiteral("pnlSituacao"));
    pnlSituacao->setAlignment(Qt::AlignCenter);
    pnlSituacao->setMinimumWidth(170);
    pnlSituacao->setMinimumHeight(40);
    QFont f = pnlSituacao->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 3);
    pnlSituacao->setFont(f);
    pintarFundo(pnlSituacao, CoresSituacao::NaoEnviado);
    corTexto(pnlSituacao, Qt::white);
    g->addWidget(lblEmpresa, 0, 0);
    g->addWidget(lblCompetencia, 0, 1);
    g->addWidget(lblVersao, 0, 2);
    g->addWidget(edtRazaoSocial, 1, 0);
    g->addWidget(edtCompetencia, 1, 1);
    g->addWidget(edtVersao, 1, 2);
    g->addWidget(pnlSituacao, 0, 3, 2, 1);
    g->setColumnStretch(0, 4);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(2, 1);
    static_cast<QVBoxLayout *>(Corpo->layout())->addWidget(cab);
    FRotulos.push_back({lblEmpresa, QT_TR_NOOP("Empresa Contribuinte")});
    FRotulos.push_back({lblCompetencia, QT_TR_NOOP("Competência")});
    FRotulos.push_back({lblVersao, QT_TR_NOOP("Versão")});
}

void TF_ApuracaoReinfDetalhes::montarContribuinte() {
    tbParametros = new QWidget;
    tbParametros->setObjectName(QStringLiteral("tbParametros"));
    pgctrlApuracao->addTab(tbParametros, QString());
    auto *l = new QVBoxLayout(tbParametros);

    pnlContribuinte = new QFrame(tbParametros);
    pnlContribuinte->setObjectName(QStringLiteral("pnlContribuinte"));
    auto *g = new QGridLayout(pnlContribuinte);
    auto lookup = [&](const char *nome, const char *nomeLista, const char *rotulo, int linha,
                      int coluna, TQueryEditavel *&lista) {
        auto *r = new QLabel(pnlContribuinte);
        FRotulos.push_back({r, rotulo});
        auto *c = new TDBLookupComboBox(pnlContribuinte);
        c->setObjectName(QString::fromLatin1(nome));
        lista = new TQueryEditavel(&DataModule_Library->Database1, this);
        lista->setObjectName(QString::fromLatin1(nomeLista));
        g->addWidget(r, linha * 2, coluna);
        g->addWidget(c, linha * 2 + 1, coluna);
        return c;
    };
    cmbAmbiente = lookup("cmbAmbiente", "qryAmbiente", QT_TR_NOOP("Ambiente"), 0, 0, qryAmbiente);
    cmbClassificacao = lookup("cmbClassificacao", "qryClassificacao",
                              QT_TR_NOOP("Classificação Tributária"), 0, 1, qryClassificacao);
    cmbObrigaECD = lookup("cmbObrigaECD", "qryObrigaECD", QT_TR_NOOP("Obrigatoriedade ECD"), 1, 0,
                          qryObrigaECD);
    cmbDesoneraFolha = lookup("cmbDesoneraFolha", "qryDesoneraFolha",
                              QT_TR_NOOP("Desoneração da Folha pela CPRB"), 1, 1, qryDesoneraFolha);
    cmbAcordoMulta = lookup("cmbAcordoMulta", "qryAcordoMulta",
                            QT_TR_NOOP("Acordo Intern. Isenção Multa"), 2, 0, qryAcordoMulta);
    cmbSituacaoPJ =
        lookup("cmbSituacaoPJ", "qrySituacaoPJ", QT_TR_NOOP("Situação PJ"), 2, 1, qrySituacaoPJ);
    g->setColumnStretch(0, 1);
    g->setColumnStretch(1, 1);
    l->addWidget(pnlContribuinte);

    auto *linha = new QHBoxLayout;
    grpValidade = new QGroupBox(tbParametros);
    grpValidade->setObjectName(QStringLiteral("grpValidade"));
    auto *gv = new QGridLayout(grpValidade);
    auto *rIni = new QLabel(grpValidade), *rFim = new QLabel(grpValidade);
    FRotulos.push_back({rIni, QT_TR_NOOP("Início")});
    FRotulos.push_back({rFim, QT_TR_NOOP("Fim")});
    edtValidadeInicial = new TDBDateEdit(grpValidade);
    edtValidadeInicial->setObjectName(QStringLiteral("edtValidadeInicial"));
    edtValidadeFinal = new TDBDateEdit(grpValidade);
    edtValidadeFinal->setObjectName(QStringLiteral("edtValidadeFinal"));
    gv->addWidget(rIni, 0, 0);
    gv->addWidget(edtValidadeInicial, 1, 0);
    gv->addWidget(rFim, 0, 1);
    gv->addWidget(edtValidadeFinal, 1, 1);
    linha->addWidget(grpValidade, 1);

    grpUltimaAlteracao = new QGroupBox(tbParametros);
    grpUltimaAlteracao->setObjectName(QStringLiteral("grpUltimaAlteracao"));
    auto *gu = new QGridLayout(grpUltimaAlteracao);
    auto *rUsu = new QLabel(grpUltimaAlteracao), *rData = new QLabel(grpUltimaAlteracao);
    FRotulos.push_back({rUsu, QT_TR_NOOP("Usuário:")});
    FRotulos.push_back({rData, QT_TR_NOOP("Data:")});
    edtUsuarioAlteracao = new TDBEdit(grpUltimaAlteracao);
    edtUsuarioAlteracao->setObjectName(QStringLiteral("edtUsuarioAlteracao"));
    edtUsuarioAlteracao->setReadOnly(true);
    edtDataAlteracao = new TDBDateEdit(grpUltimaAlteracao);
    edtDataAlteracao->setObjectName(QStringLiteral("edtDataAlteracao"));
    edtDataAlteracao->setReadOnly(true);
    btnAlterarContribuinte = new QPushButton(grpUltimaAlteracao);
    btnAlterarContribuinte->setObjectName(QStringLiteral("btnAlterarContribuinte"));
    connect(btnAlterarContribuinte, &QPushButton::clicked, this,
            [this] { executar([this] { btnAlterarContribuinteClick(); }); });
    gu->addWidget(rUsu, 0, 0);
    gu->addWidget(edtUsuarioAlteracao, 0, 1);
    gu->addWidget(rData, 1, 0);
    gu->addWidget(edtDataAlteracao, 1, 1);
    gu->addWidget(btnAlterarContribuinte, 2, 0, 1, 2);
    linha->addWidget(grpUltimaAlteracao, 1);
    l->addLayout(linha);

    grpContato = new QGroupBox(tbParametros);
    grpContato->setObjectName(QStringLiteral("grpContato"));
    auto *gc = new QGridLayout(grpContato);
    auto edit = [&](const char *nome, const char *rotulo, int linha, int coluna, int largura) {
        auto *r = new QLabel(grpContato);
        FRotulos.push_back({r, rotulo});
        auto *e = new TDBEdit(grpContato);
        e->setObjectName(QString::fromLatin1(nome));
        gc->addWidget(r, linha * 2, coluna, 1, largura);
        gc->addWidget(e, linha * 2 + 1, coluna, 1, largura);
        return e;
    };
    edtContatoNome = edit("edtContatoNome", QT_TR_NOOP("Contato"), 0, 0, 2);
    edtContatoCpf = edit("edtContatoCpf", QT_TR_NOOP("CPF"), 0, 2, 1);
    edtContatoTelFixo = edit("edtContatoTelFixo", QT_TR_NOOP("Telefone Fixo"), 1, 0, 1);
    edtContatoTelCelular = edit("edtContatoTelCelular", QT_TR_NOOP("Telefone Celular"), 1, 1, 1);
    edtContatoEmail = edit("edtContatoEmail", QT_TR_NOOP("E-mail"), 1, 2, 1);
    edtContatoEmail->setCharCase(TDBEdit::TCharCase::Minusculas);
    l->addWidget(grpContato);
    l->addStretch();
}

void TF_ApuracaoReinfDetalhes::montarApuracao() {
    tbApuracao = new QWidget;
    tbApuracao->setObjectName(QStringLiteral("tbApuracao"));
    pgctrlApuracao->addTab(tbApuracao, QString());
    auto *l = new QVBoxLayout(tbApuracao);
    pnlBotaoApurar = new QFrame(tbApuracao);
    pnlBotaoApurar->setObjectName(QStringLiteral("pnlBotaoApurar"));
    auto *h = new QHBoxLayout(pnlBotaoApurar);
    h->setContentsMargins(0, 0, 0, 0);
    btnApurar = new QPushButton(pnlBotaoApurar);
    btnApurar->setObjectName(QStringLiteral("btnApurar"));
    btnApurar->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
    connect(btnApurar, &QPushButton::clicked, this,
            [this] { executar([this] { btnApurarClick(); }); });
    lblUltimaApuracao = new QLabel(pnlBotaoApurar);
    FRotulos.push_back({lblUltimaApuracao, QT_TR_NOOP("Ultima Apuração:")});
    edtDataApuracao = new TDBEdit(pnlBotaoApurar);
    edtDataApuracao->setObjectName(QStringLiteral("edtDataApuracao"));
    edtDataApuracao->setReadOnly(true);
    edtDataApuracao->setFocusPolicy(Qt::NoFocus);
    edtUsuarioApuracao = new TDBEdit(pnlBotaoApurar);
    edtUsuarioApuracao->setObjectName(QStringLiteral("edtUsuarioApuracao"));
    edtUsuarioApuracao->setReadOnly(true);
    edtUsuarioApuracao->setFocusPolicy(Qt::NoFocus);
    h->addWidget(btnApurar);
    h->addSpacing(20);
    h->addWidget(lblUltimaApuracao);
    h->addWidget(edtDataApuracao);
    h->addWidget(edtUsuarioApuracao);
    h->addStretch();
    l->addWidget(pnlBotaoApurar);

    pgctrlEventos = new QTabWidget(tbApuracao);
    pgctrlEventos->setObjectName(QStringLiteral("pgctrlEventos"));
    auto indisponivel = [&](const char *nome) {
        auto *w = new QWidget;
        w->setObjectName(QString::fromLatin1(nome));
        auto *v = new QVBoxLayout(w);
        auto *b = new QPushButton(w);
        b->setObjectName(QString::fromLatin1(nome) + QStringLiteral("_btnApurar"));
        b->setEnabled(false);
        auto *r = new QLabel(w);
        r->setAlignment(Qt::AlignCenter);
        lblIndisponiveis[FIndisponiveis.size()] = r;
        FIndisponiveis.push_back(w);
        FRotulos.push_back({r, QT_TR_NOOP("Indisponível no momento")});
        auto *hb = new QHBoxLayout;
        hb->addWidget(b);
        hb->addStretch();
        v->addLayout(hb);
        v->addWidget(r, 1);
        w->setProperty("botaoApurar", QVariant::fromValue<QObject *>(b));
        return w;
    };
    tbsServicosTomados = criarAbaServicosTomados(*this, pgctrlEventos);
    tbsComercializacaoProducao = criarAbaComercializacaoProducao(*this, pgctrlEventos);
    tbsAquisicaoProducaoRural = criarAbaAquisicaoProducaoRural(*this, pgctrlEventos);
    tbsCPRB = criarAbaCPRB(*this, pgctrlEventos);
    tbsDIRF = criarAbaDIRF(*this, pgctrlEventos);
    FAbas = {tbsServicosTomados, tbsComercializacaoProducao, tbsAquisicaoProducaoRural, tbsCPRB,
             tbsDIRF};
    pgctrlEventos->addTab(tbsServicosTomados, QString());
    pgctrlEventos->addTab(indisponivel("tbsServicosPrestados"), QString());
    pgctrlEventos->addTab(indisponivel("tbsRecebidoAssociacao"), QString());
    pgctrlEventos->addTab(indisponivel("tbsRepassadoAssociacao"), QString());
    pgctrlEventos->addTab(tbsComercializacaoProducao, QString());
    pgctrlEventos->addTab(tbsAquisicaoProducaoRural, QString());
    pgctrlEventos->addTab(tbsCPRB, QString());
    pgctrlEventos->addTab(indisponivel("tbsEspetaculosDesportivos"), QString());
    pgctrlEventos->addTab(tbsDIRF, QString());
    for (TAbaEventos *a : FAbas)
        connect(a, &TAbaEventos::apuracaoAlterada, this,
                [this] { executar([this] { aoAlterarApuracao(); }); });
    l->addWidget(pgctrlEventos, 1);
}

void TF_ApuracaoReinfDetalhes::montarFechamento() {
    tbFechamento = new QWidget;
    tbFechamento->setObjectName(QStringLiteral("tbFechamento"));
    pgctrlApuracao->addTab(tbFechamento, QString());
    // above: the event panels and, beside them, the closing and the send; below,
    // across the whole width, the Receita's totals beside the ERP's (a splitter
    // between them)
    auto *raiz = new QVBoxLayout(tbFechamento);
    raiz->setContentsMargins(4, 4, 4, 4);
    auto *divisor = new QSplitter(Qt::Vertical, tbFechamento);
    divisor->setObjectName(QStringLiteral("spltFechamento"));
    divisor->setChildrenCollapsible(false);
    raiz->addWidget(divisor);
    auto *topo = new QWidget(divisor);
    auto *l = new QHBoxLayout(topo);
    l->setContentsMargins(0, 0, 0, 0);

    auto *grade = new QGridLayout;
    grade->setSpacing(4);
    int i = 0;
    for (const TDefinicaoPainel &d : DEFINICOES_PAINEIS) {
        TPainelEvento p;
        p.Tipo = d.tipo;
        p.Grupo = QString::fromLatin1(d.grupo);
        p.TemErros = d.erros;
        p.TituloPt = QString::fromUtf8(d.titulo);
        p.Painel = new QFrame(topo);
        p.Painel->setObjectName(QStringLiteral("pnl") + p.Grupo);
        p.Painel->setFrameShape(QFrame::StyledPanel);
        p.Painel->setMinimumHeight(46);
        auto *v = new QVBoxLayout(p.Painel);
        v->setContentsMargins(6, 3, 6, 3);
        v->setSpacing(2);
        p.Titulo = new QLabel(p.Painel);
        p.Titulo->setObjectName(QStringLiteral("lbl") + p.Grupo);
        QFont f = p.Titulo->font();
        f.setBold(true);
        p.Titulo->setFont(f);
        v->addWidget(p.Titulo);
        auto *links = new QHBoxLayout;
        links->setSpacing(6);
        p.IconeErro =
            novoIcone(p.Painel, QStringLiteral("imgErro") + p.Grupo, QStyle::SP_MessageBoxCritical);
        p.LinkErro = novoLink(p.Painel, QStringLiteral("lnkErro") + p.Grupo);
        p.IconeConsulta =
            novoIcone(p.Painel, QStringLiteral("imgConsulta") + p.Grupo, QStyle::SP_BrowserReload);
        p.LinkConsulta = novoLink(p.Painel, QStringLiteral("lnkConsulta") + p.Grupo);
        links->addWidget(p.IconeErro);
        links->addWidget(p.LinkErro);
        links->addSpacing(12);
        links->addWidget(p.IconeConsulta);
        links->addWidget(p.LinkConsulta);
        links->addStretch();
        v->addLayout(links);
        const QString grupo = p.Grupo;
        auto erros = [this, grupo] {
            executar([&] {
                if (TPainelEvento *pe = painel(grupo))
                    mostrarErros(*pe);
            });
        };
        auto consulta = [this, grupo] { executar([&] { consultarGrupo(grupo); }); };
        aoClicar(p.IconeErro, erros);
        connect(p.LinkErro, &QLabel::linkActivated, this, [erros](const QString &) { erros(); });
        aoClicar(p.IconeConsulta, consulta);
        connect(p.LinkConsulta, &QLabel::linkActivated, this,
                [consulta](const QString &) { consulta(); });
        grade->addWidget(p.Painel, i % 9, i / 9);
        FPaineis.push_back(p);
        ++i;
    }
    // the legend closes the second column
    auto *legenda = new QFrame(topo);
    legenda->setObjectName(QStringLiteral("pnlLegenda"));
    auto *lv = new QGridLayout(legenda);
    const std::pair<QColor, const char *> itens[] = {
        {CoresSituacao::NaoEnviado, QT_TR_NOOP("Não Enviado")},
        {CoresSituacao::Autorizado, QT_TR_NOOP("Autorizado")},
        {CoresSituacao::Processamento, QT_TR_NOOP("Processamento")},
        {CoresSituacao::SemInformacao, QT_TR_NOOP("Sem Informação")}};
    int li = 0;
    for (const auto &[cor, texto] : itens) {
        auto *amostra = new QFrame(legenda);
        amostra->setFixedSize(16, 16);
        pintarFundo(amostra, cor);
        auto *r = new QLabel(legenda);
        r->setObjectName(QStringLiteral("lblLegenda%1").arg(li));
        FRotulos.push_back({r, texto});
        FLegenda.push_back(r);
        lv->addWidget(amostra, li / 2, (li % 2) * 2);
        lv->addWidget(r, li / 2, (li % 2) * 2 + 1);
        ++li;
    }
    grade->addWidget(legenda, 8, 1);
    l->addLayout(grade, 1);

    auto *direita = new QVBoxLayout;
    auto bloco = [&](QLabel *&rotulo, const char *texto, TDBEdit *&e1, const char *n1, TDBEdit *&e2,
                     const char *n2) {
        auto *box = new QGroupBox(topo);
        auto *g = new QGridLayout(box);
        rotulo = new QLabel(box);
        FRotulos.push_back({rotulo, texto});
        e1 = new TDBEdit(box);
        e1->setObjectName(QString::fromLatin1(n1));
        e1->setReadOnly(true);
        e1->setFocusPolicy(Qt::NoFocus);
        e2 = new TDBEdit(box);
        e2->setObjectName(QString::fromLatin1(n2));
        e2->setReadOnly(true);
        e2->setFocusPolicy(Qt::NoFocus);
        g->addWidget(rotulo, 0, 0, 1, 2);
        g->addWidget(e1, 1, 0);
        g->addWidget(e2, 1, 1);
        direita->addWidget(box);
        return g;
    };
    QGridLayout *gf =
        bloco(lblUltimoFechamento, QT_TR_NOOP("Ultimo Fechamento:"), edtUsuarioFechamento,
              "edtUsuarioFechamento", edtDataFechamento, "edtDataFechamento");
    btnFechar = new QPushButton(topo);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    btnFechar->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    connect(btnFechar, &QPushButton::clicked, this, [this] { btnFecharClick(); });
    gf->addWidget(btnFechar, 2, 0, 1, 2);
    QGridLayout *gt =
        bloco(lblUltimaTransmissao, QT_TR_NOOP("Ultima Transmissão:"), edtDataTransmissao,
              "edtDataTransmissao", edtUsuarioTransmissao, "edtUsuarioTransmissao");
    btnEnviar = new QPushButton(topo);
    btnEnviar->setObjectName(QStringLiteral("btnEnviar"));
    btnEnviar->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    connect(btnEnviar, &QPushButton::clicked, this, [this] { btnEnviarClick(); });
    btnProtocolo = new QPushButton(topo);
    btnProtocolo->setObjectName(QStringLiteral("btnProtocolo"));
    btnProtocolo->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    connect(btnProtocolo, &QPushButton::clicked, this,
            [this] { executar([this] { btnProtocoloClick(); }); });
    gt->addWidget(btnEnviar, 2, 0);
    gt->addWidget(btnProtocolo, 2, 1);
    lblValidadeCertificado = new QLabel(topo);
    lblValidadeCertificado->setObjectName(QStringLiteral("lblValidadeCertificado"));
    lblValidadeCertificado->setWordWrap(true);
    corTexto(lblValidadeCertificado, QColor(192, 0, 0));
    lblValidadeCertificado->setVisible(false);
    gt->addWidget(lblValidadeCertificado, 3, 0, 1, 2);
    direita->addStretch();
    auto *colunaDireita = new QWidget(topo);
    colunaDireita->setLayout(direita);
    direita->setContentsMargins(0, 0, 0, 0);
    colunaDireita->setFixedWidth(380);
    l->addWidget(colunaDireita);
    pnlTotaisReceita = criarPainelTotaisReceita(divisor);
    // the panels keep their height; the totals take the rest
    divisor->setStretchFactor(0, 0);
    divisor->setStretchFactor(1, 1);
}

void TF_ApuracaoReinfDetalhes::ligarCampos(TQueryEditavel *ds) {
    if (!ds || FLigadoA == ds)
        return;
    FLigadoA = ds;
    edtRazaoSocial->ligar(ds, QStringLiteral("RAZAO_SOCIAL"));
    edtCompetencia->ligar(ds, QStringLiteral("DATA_INICIAL"));
    edtVersao->ligar(ds, QStringLiteral("VERSAO"));
    cmbAmbiente->ligar(ds, QStringLiteral("AMBIENTE"));
    cmbClassificacao->ligar(ds, QStringLiteral("CLASSIFICACAO_TRIBUTARIA"));
    cmbObrigaECD->ligar(ds, QStringLiteral("INDICATIVO_ESCRITURACAO_ECD"));
    cmbDesoneraFolha->ligar(ds, QStringLiteral("INDICATIVO_DESONERACAO_FOLHA"));
    cmbAcordoMulta->ligar(ds, QStringLiteral("POSSUI_ACORDO_ISENCAO_MULTA"));
    cmbSituacaoPJ->ligar(ds, QStringLiteral("SITUACAO_PESSOA_JURIDICA"));
    edtValidadeInicial->ligar(ds, QStringLiteral("VALIDADE_INICIAL_CONTRIBUINTE"));
    edtValidadeFinal->ligar(ds, QStringLiteral("VALIDADE_FINAL_CONTRIBUINTE"));
    edtContatoNome->ligar(ds, QStringLiteral("CONTATO_NOME"));
    edtContatoCpf->ligar(ds, QStringLiteral("CONTATO_CPF"));
    edtContatoTelFixo->ligar(ds, QStringLiteral("CONTATO_TEL_FIXO"));
    edtContatoTelCelular->ligar(ds, QStringLiteral("CONTATO_TEL_CELULAR"));
    edtContatoEmail->ligar(ds, QStringLiteral("CONTATO_EMAIL"));
    edtUsuarioAlteracao->ligar(ds, QStringLiteral("USUARIO_ALTERACAO"));
    edtDataAlteracao->ligar(ds, QStringLiteral("DATA_ALTERACAO"));
    edtDataApuracao->ligar(ds, QStringLiteral("DATA_APURACAO"));
    edtUsuarioApuracao->ligar(ds, QStringLiteral("USUARIO_APURACAO"));
    edtUsuarioFechamento->ligar(ds, QStringLiteral("USUARIO_FECHAMENTO"));
    edtDataFechamento->ligar(ds, QStringLiteral("DATA_FECHAMENTO"));
    edtDataTransmissao->ligar(ds, QStringLiteral("DATA_TRANSMISSAO"));
    edtUsuarioTransmissao->ligar(ds, QStringLiteral("USUARIO_TRANSMISSAO"));
    connect(cmbAmbiente, qOverload<int>(&QComboBox::activated), this, [this] {
        executar([this] {
            TQueryEditavel &t = MainTable();
            if (TField *f = t.FindField(QStringLiteral("AMBIENTE_DESC")); f && editando(t))
                f->setValue(cmbAmbiente->currentText());
        });
    });
    connect(ds, &TQueryEditavel::campoAlterado, this, [this](int) {
        atualizarCorCabecalho();
        atualizarBotaoAlterarContribuinte();
    });
    connect(ds, &TQueryEditavel::registroMovido, this, [this](int) { atualizarCorCabecalho(); });
}

void TF_ApuracaoReinfDetalhes::abrirListasConstantes() {
    auto constante = [](TQueryEditavel *q, const std::vector<std::pair<QVariant, QString>> &itens) {
        q->abrirMemoria({{QStringLiteral("codigo"), TFieldType::ftInteger},
                         {QStringLiteral("descricao"), TFieldType::ftString},
                         {QStringLiteral("descricao_completa"), TFieldType::ftString}});
        for (const auto &[codigo, texto] : itens) {
            q->Append();
            q->FieldByName(QStringLiteral("codigo")).setValue(codigo);
            q->FieldByName(QStringLiteral("descricao")).setValue(texto);
            q->FieldByName(QStringLiteral("descricao_completa"))
                .setValue(codigo.toString() + QStringLiteral(" - ") + texto);
            q->Post();
        }
        q->First();
    };
    constante(qryAmbiente, {{0, tr("Produção")}, {1, tr("Homologação")}});
    constante(qryObrigaECD,
              {{0, tr("Empresa Não obrigada à ECD")}, {1, tr("Empresa obrigada à ECD")}});
    constante(qryDesoneraFolha,
              {{0, tr("Não aplicável")},
               {1, tr("Empresa enquadrada nos termos da Lei 12.546/2011 e alterações")}});
    constante(qryAcordoMulta, {{0, tr("Sem acordo")}, {1, tr("Com acordo")}});
    constante(qrySituacaoPJ, {{0, tr("Situação Normal")},
                              {1, tr("Extinção")},
                              {2, tr("Fusão")},
                              {3, tr("Cisão")},
                              {4, tr("Incorporação")}});
    cmbAmbiente->setLista(qryAmbiente, QStringLiteral("codigo"), QStringLiteral("descricao"));
    cmbObrigaECD->setLista(qryObrigaECD, QStringLiteral("codigo"),
                           QStringLiteral("descricao_completa"));
    cmbDesoneraFolha->setLista(qryDesoneraFolha, QStringLiteral("codigo"),
                               QStringLiteral("descricao_completa"));
    cmbAcordoMulta->setLista(qryAcordoMulta, QStringLiteral("codigo"),
                             QStringLiteral("descricao_completa"));
    cmbSituacaoPJ->setLista(qrySituacaoPJ, QStringLiteral("codigo"),
                            QStringLiteral("descricao_completa"));
    if (DataModule_Library->Database1.Connected()) {
        qryClassificacao->setSQL(
            QStringLiteral("select codigo, codigo || ' - ' || descricao as descricao "
                           "from dravo_fis.v_classificacao_tributaria order by codigo"));
        qryClassificacao->Open();
        cmbClassificacao->setLista(qryClassificacao, QStringLiteral("codigo"),
                                   QStringLiteral("descricao"));
    }
}

// ------------------------------------------------------------ contract

void TF_ApuracaoReinfDetalhes::B_NovoClick() {
    liberarEdicao(true);
    TF_DetailGrid5::B_NovoClick();
}

TReinfApuracao &TF_ApuracaoReinfDetalhes::Reinf() {
    if (!FReinf || FReinf->IdApuracaoReinf() != IdApuracao())
        FReinf = std::make_unique<TReinfApuracao>(IdApuracao());
    return *FReinf;
}

TDatabase &TF_ApuracaoReinfDetalhes::Banco() {
    return TF_DetailGrid5::MainTable ? TF_DetailGrid5::MainTable->Database()
                                     : DataModule_Library->Database1;
}

double TF_ApuracaoReinfDetalhes::IdApuracao() {
    return MainTable().FieldByName(QStringLiteral("ID_REINF_APURACAO")).AsFloat();
}

double TF_ApuracaoReinfDetalhes::CodigoEmpresa() {
    return MainTable().FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsFloat();
}

QDate TF_ApuracaoReinfDetalhes::DataInicial() {
    return MainTable().FieldByName(QStringLiteral("DATA_INICIAL")).AsDate();
}

void TF_ApuracaoReinfDetalhes::executarLongo(const QString &titulo,
                                             const std::function<void(const TProgresso &)> &acao) {
    // a second click while an action runs does nothing
    if (FOcupado)
        return;
    FOcupado = true;
    const bool barra = Panel_ToolBar->isEnabled(), abas = pgctrlApuracao->isEnabled();
    Panel_ToolBar->setEnabled(false);
    pgctrlApuracao->setEnabled(false);
    pnlProgresso->iniciar(titulo);
    QApplication::setOverrideCursor(Qt::BusyCursor);
    auto fim = [&] {
        QApplication::restoreOverrideCursor();
        pnlProgresso->terminar();
        Panel_ToolBar->setEnabled(barra);
        pgctrlApuracao->setEnabled(abas);
        FOcupado = false;
    };
    try {
        acao([this](const QString &texto, int atual, int total) {
            pnlProgresso->informar(texto, atual, total);
        });
    } catch (...) {
        fim();
        throw;
    }
    fim();
}

TPainelEvento *TF_ApuracaoReinfDetalhes::painel(const QString &pGrupo) {
    for (TPainelEvento &p : FPaineis)
        if (p.Grupo == pGrupo)
            return &p;
    return nullptr;
}

// ------------------------------------------------------------ show / close

void TF_ApuracaoReinfDetalhes::FormShow() {
    ligarCampos(TF_DetailGrid5::MainTable);
    // one assessment object per row (B_Novo moves to a new row)
    if (!FReinf || FReinf->IdApuracaoReinf() != IdApuracao())
        FReinf = std::make_unique<TReinfApuracao>(IdApuracao());
    // the pages' lists (thousands of rows in a large month) are read when the
    // "Apuração" tab is first entered, not before the screen can be used
    FListasPendentes = true;
    pgctrlApuracao->setCurrentWidget(tbParametros);
    abrirListasConstantes();
    abrirSituacaoEvento();
    atualizarRegraEdicao();
    atualizarCorCabecalho();
    V_OnValidade = QStringLiteral("N");
}

void TF_ApuracaoReinfDetalhes::done(int r) {
    if (FOcupado)
        return; // the window stays while an action runs
    TF_DetailGrid5::done(r);
    if (!isVisible())
        FReinf.reset();
}

void TF_ApuracaoReinfDetalhes::closeEvent(QCloseEvent *e) {
    if (FOcupado) {
        e->ignore();
        return;
    }
    TF_DetailGrid5::closeEvent(e);
}

// ------------------------------------------------------------ refreshes

QString TF_ApuracaoReinfDetalhes::situacaoAtual() {
    TQueryEditavel &t = MainTable();
    if (!t.Active() || t.RecNo() < 0)
        return QStringLiteral("AB");
    return t.FieldByName(QStringLiteral("SITUACAO")).AsString().trimmed();
}

void TF_ApuracaoReinfDetalhes::abrirSituacaoEvento() {
    qrySituacaoEvento->Close();
    qrySituacaoEvento->ParamByName(QStringLiteral("id_reinf_apuracao")).setAsFloat(IdApuracao());
    qrySituacaoEvento->Open();
}

void TF_ApuracaoReinfDetalhes::atualizarRegraEdicao() {
    const QString s = situacaoAtual();
    liberarEdicao(!(s == u"FE" || s == u"EV" || s == u"PR"));
    atualizarRegraContribuinte();
}

void TF_ApuracaoReinfDetalhes::liberarEdicao(bool pLiberada) {
    FEdicaoLiberada = pLiberada;
    edtCompetencia->setEnabled(pLiberada && MainTable().State() == TDataSetState::dsInsert);
    cmbAmbiente->setEnabled(false);
    btnFechar->setEnabled(true);
    btnApurar->setEnabled(pLiberada);
    btnAlterarContribuinte->setEnabled(pLiberada);
    for (TAbaEventos *a : FAbas)
        a->aplicarEdicao(pLiberada);
}

double TF_ApuracaoReinfDetalhes::valorFuncaoContribuinte(const QString &pFuncao) {
    // the function names are program constants; the keys are bound
    TQuery q(&Banco());
    q.setSQL(QStringLiteral("select pkg_reinf_apuracao.") + pFuncao +
             QStringLiteral("(cast(:codigo_empresa as bigint), cast(:id_reinf_apuracao as "
                            "bigint)) as valor"));
    q.ParamByName(QStringLiteral("codigo_empresa")).setAsFloat(CodigoEmpresa());
    q.ParamByName(QStringLiteral("id_reinf_apuracao")).setAsFloat(IdApuracao());
    q.Open();
    return q.IsEmpty() ? 0 : q.Fields(0).AsFloat();
}

void TF_ApuracaoReinfDetalhes::atualizarRegraContribuinte() {
    const double habilitar = valorFuncaoContribuinte(QStringLiteral("habilitarDadosContribuinte"));
    lerR1000Autorizado();
    atualizarBotaoAlterarContribuinte();
    const QString situacao = situacaoAtual();
    const bool dados = situacao == u"AB" && habilitar == 1;
    for (QWidget *w :
         {static_cast<QWidget *>(cmbClassificacao), static_cast<QWidget *>(cmbObrigaECD),
          static_cast<QWidget *>(cmbDesoneraFolha), static_cast<QWidget *>(cmbAcordoMulta),
          static_cast<QWidget *>(cmbSituacaoPJ), static_cast<QWidget *>(edtContatoNome),
          static_cast<QWidget *>(edtContatoCpf), static_cast<QWidget *>(edtContatoTelFixo),
          static_cast<QWidget *>(edtContatoTelCelular), static_cast<QWidget *>(edtContatoEmail),
          static_cast<QWidget *>(edtUsuarioAlteracao), static_cast<QWidget *>(edtDataAlteracao)})
        w->setEnabled(dados);
    const bool validade =
        dados && valorFuncaoContribuinte(QStringLiteral("habilitarValidadeContribuinte")) == 1;
    edtValidadeInicial->setEnabled(validade);
    edtValidadeFinal->setEnabled(validade);
    // The environment is the user's while the month is open; once the company sent
    // anything in an environment, a closed month keeps its own.
    bool ambiente = situacao == u"AB";
    if (situacao == u"FE") {
        TQuery q(&Banco());
        q.setSQL(QStringLiteral(
            "select count(*) from pkg_reinf_apuracao.apuracoes_contribuinte(cast(:codigo_empresa "
            "as bigint)) o join dravo_fis.reinf_evento e on e.id_reinf_apuracao = "
            "o.id_reinf_apuracao where e.situacao_rfb in ('A', 'P') or e.envio_pendente"));
        q.ParamByName(QStringLiteral("codigo_empresa")).setAsFloat(CodigoEmpresa());
        q.Open();
        ambiente = q.Fields(0).AsInteger() == 0;
    }
    cmbAmbiente->setEnabled(ambiente);
}

void TF_ApuracaoReinfDetalhes::lerR1000Autorizado() {
    FR1000Autorizado.reset();
    TQuery q(&Banco());
    q.setSQL(QStringLiteral(
        "select class_trib, ind_escrituracao, ind_desoneracao, ind_acordo_isen_multa, "
        "ind_sit_pj, data_transmissao, nm_ctt, cpf_ctt, fone_fixo, fone_cel, email "
        "from pkg_reinf_apuracao.dadosr1000autorizado("
        "cast(:codigo_empresa as bigint), cast(:id_reinf_apuracao as bigint))"));
    q.ParamByName(QStringLiteral("codigo_empresa")).setAsFloat(CodigoEmpresa());
    q.ParamByName(QStringLiteral("id_reinf_apuracao")).setAsFloat(IdApuracao());
    q.Open();
    if (q.IsEmpty())
        return;
    TR1000Autorizado r;
    for (int i = 0; i < 5; ++i)
        r.Codigos[i] = q.Fields(i).AsString().trimmed();
    r.DataTransmissao = q.Fields(5).AsDateTime();
    for (int i = 0; i < 5; ++i)
        r.Contato[i] = q.Fields(6 + i).AsString().trimmed();
    FR1000Autorizado = r;
}

void TF_ApuracaoReinfDetalhes::atualizarBotaoAlterarContribuinte() {
    // Offered while the contributor data differ from what the Receita holds (the
    // authorised R-1000) and the change is not marked to go yet. Before any
    // R-1000 was authorised there is nothing to alter: the first one goes anyway.
    bool diferem = false;
    TQueryEditavel *t = TF_DetailGrid5::MainTable;
    if (FR1000Autorizado && t && t->Active() && t->RecNo() >= 0) {
        static const char *const campos[] = {
            "CLASSIFICACAO_TRIBUTARIA", "INDICATIVO_ESCRITURACAO_ECD",
            "INDICATIVO_DESONERACAO_FOLHA", "POSSUI_ACORDO_ISENCAO_MULTA",
            "SITUACAO_PESSOA_JURIDICA"};
        for (int i = 0; i < 5 && !diferem; ++i) {
            const QString atual =
                t->FieldByName(QString::fromLatin1(campos[i])).AsString().trimmed();
            QString declarado = FR1000Autorizado->Codigos[i];
            if (declarado.isEmpty() && i == 4)
                declarado = QStringLiteral("0"); // a normal situation is not declared
            bool n1 = false, n2 = false;
            const int a = atual.toInt(&n1), d = declarado.toInt(&n2);
            diferem = (n1 && n2) ? a != d : atual != declarado;
        }
        // The contact as the R-1000 carries it: texts without accents and repeated
        // spaces (as the event's writer puts them), CPF and phones by their digits,
        // the e-mail whatever its case; an item left empty is not declared.
        static const char *const contato[] = {"CONTATO_NOME", "CONTATO_CPF", "CONTATO_TEL_FIXO",
                                              "CONTATO_TEL_CELULAR", "CONTATO_EMAIL"};
        auto normal = [](int i, QString v) {
            v = normalizarTexto(v, true);
            if (i >= 1 && i <= 3)
                v.remove(QRegularExpression(QStringLiteral("[^0-9]")));
            return i == 4 ? v.toLower() : v;
        };
        for (int i = 0; i < 5 && !diferem; ++i)
            diferem = normal(i, t->FieldByName(QString::fromLatin1(contato[i])).AsString()) !=
                      normal(i, FR1000Autorizado->Contato[i]);
        const TField &alteracao = t->FieldByName(QStringLiteral("DATA_ALTERACAO"));
        if (diferem && !alteracao.IsNull() && FR1000Autorizado->DataTransmissao.isValid() &&
            alteracao.AsDateTime() > FR1000Autorizado->DataTransmissao)
            diferem = false; // marked: the next closing derives the alteration
    }
    btnAlterarContribuinte->setVisible(diferem);
}

void TF_ApuracaoReinfDetalhes::atualizarCorCabecalho() {
    TQueryEditavel *t = TF_DetailGrid5::MainTable;
    if (!t || !t->Active() || t->RecNo() < 0)
        return;
    const QString s = t->FieldByName(QStringLiteral("SITUACAO")).AsString();
    QColor cor = corSituacaoApuracao(s);
    if (!cor.isValid())
        cor = CoresSituacao::SemInformacao;
    pintarFundo(pnlSituacao, cor);
    QString texto = t->FieldByName(QStringLiteral("SITUACAO_DESC")).AsString();
    pnlSituacao->setText(tr(texto.toUtf8().constData()));
}

void TF_ApuracaoReinfDetalhes::atualizarFechamento() {
    const QString s = situacaoAtual();
    btnEnviar->setEnabled(s == u"FE");
    // a month in processing is consulted again from the toolbar too
    btnConsultar->setVisible(s == u"PR");
    btnConsultar->setEnabled(s == u"PR");
    if (FAcaoConsultar)
        FAcaoConsultar->setVisible(s == u"PR");
    // The certificate's end near (30 days) or past.
    const QString aviso = IdApuracao() > 0 ? Reinf().avisoValidadeCertificado() : QString();
    lblValidadeCertificado->setText(aviso);
    lblValidadeCertificado->setVisible(!aviso.isEmpty());
    btnFechar->setEnabled(s != u"PR");
    if (s == u"FE" || s == u"EV")
        btnFechar->setText(tr("Reabrir"));
    else if (s == u"AB")
        btnFechar->setText(tr("Fechar Apuração"));
    btnFechar->setProperty("acaoReabrir", s == u"FE" || s == u"EV");

    for (TPainelEvento &p : FPaineis) {
        p.Cor = CoresSituacao::SemInformacao;
        pintarFundo(p.Painel, p.Cor);
        for (QWidget *w :
             {static_cast<QWidget *>(p.IconeErro), static_cast<QWidget *>(p.LinkErro),
              static_cast<QWidget *>(p.IconeConsulta), static_cast<QWidget *>(p.LinkConsulta)})
            w->setVisible(false);
        corTexto(p.Titulo, QColor(128, 128, 128));
    }
    abrirSituacaoEvento();
    QColor cor = CoresSituacao::SemInformacao;
    for (qrySituacaoEvento->First(); !qrySituacaoEvento->Eof(); qrySituacaoEvento->Next()) {
        const QString sit =
            qrySituacaoEvento->FieldByName(QStringLiteral("situacao_rfb")).AsString();
        const QString grupo = qrySituacaoEvento->FieldByName(QStringLiteral("evento")).AsString();
        const qint64 exibe =
            qrySituacaoEvento->FieldByName(QStringLiteral("exibe_informacao")).AsInteger();
        const qint64 processando =
            qrySituacaoEvento->FieldByName(QStringLiteral("em_processamento")).AsInteger();
        if (const QColor c = corSituacaoEvento(sit); c.isValid())
            cor = c;
        TPainelEvento *p = painel(grupo);
        if (!p)
            continue;
        bool consulta, erro;
        if (grupo == u"R2099" || grupo == u"R4099") {
            erro = sit == u"NE" && exibe > 0;
            consulta = sit == u"P";
        } else {
            consulta = sit == u"P" || processando > 0;
            erro = (sit == u"NE" && exibe > 0) || consulta;
        }
        p->IconeErro->setVisible(erro && p->TemErros);
        p->LinkErro->setVisible(erro && p->TemErros);
        p->IconeConsulta->setVisible(consulta);
        p->LinkConsulta->setVisible(consulta);
        p->Cor = cor;
        pintarFundo(p->Painel, cor);
        corTexto(p->Titulo, Qt::black);
    }
    atualizarPainelTotaisReceita(pnlTotaisReceita, IdApuracao());
}

// ------------------------------------------------------------ tab changes

void TF_ApuracaoReinfDetalhes::aoMudarAbaApuracao(int indice) {
    QWidget *w = pgctrlApuracao->widget(indice);
    if (!TF_DetailGrid5::MainTable || !isVisible())
        return;
    if (w == tbFechamento) {
        atualizarFechamento();
    } else if (w == tbParametros) {
        atualizarRegraEdicao();
    } else if (w == tbApuracao) {
        if (FListasPendentes) {
            FListasPendentes = false;
            for (TAbaEventos *a : {tbsServicosTomados, tbsAquisicaoProducaoRural})
                a->reabrirListas();
        }
        pgctrlEventos->setCurrentWidget(tbsServicosTomados);
        const bool autorizado = Reinf().PossuiFechamentoAutrorizado();
        pnlBotaoApurar->setVisible(!autorizado);
        for (TAbaEventos *a : FAbas)
            a->fechamentoAutorizado(autorizado);
    }
}

void TF_ApuracaoReinfDetalhes::aoMudarAbaEventos(int indice) {
    if (!TF_DetailGrid5::MainTable || !isVisible())
        return;
    auto *aba = qobject_cast<TAbaEventos *>(pgctrlEventos->widget(indice));
    if (!aba)
        return;
    if (aba == tbsDIRF) {
        const QDate d = DataInicial();
        V_DataInicioPeriodo = QDateTime(QDate(d.year(), d.month(), 1), QTime(0, 0));
        V_DataUltimoDiaPeriodo =
            QDateTime(QDate(d.year(), d.month(), d.daysInMonth()), QTime(23, 59, 59, 999));
    }
    aba->entrar();
}

void TF_ApuracaoReinfDetalhes::aoAlterarApuracao() {
    atualizarCorCabecalho();
    atualizarRegraEdicao();
    if (pgctrlApuracao->currentWidget() == tbFechamento)
        atualizarFechamento();
}

void TF_ApuracaoReinfDetalhes::reabrirListasDasAbas() {
    for (TAbaEventos *a : FAbas)
        a->reabrirListas();
}

// ------------------------------------------------------------ row helpers

void TF_ApuracaoReinfDetalhes::postarSeEditando() {
    if (editando(MainTable()))
        MainTable().Post();
}

void TF_ApuracaoReinfDetalhes::editarApuracao() {
    if (!editando(MainTable()) && MainTable().RecNo() >= 0)
        MainTable().Edit();
}

void TF_ApuracaoReinfDetalhes::competenciaDigitada() {
    TQueryEditavel &t = MainTable();
    TField &f = t.FieldByName(QStringLiteral("DATA_INICIAL"));
    if (!f.IsNull()) {
        const QDate d = f.AsDate();
        const QDate primeiro(d.year(), d.month(), 1);
        if (d != primeiro && editando(t))
            f.setValue(primeiro);
        TQuery q(&Banco());
        q.setSQL(QStringLiteral(
            "select pkg_reinf_apuracao.buscaversaoreinf(cast(:p_data_inicial as date)) "
            "as versao"));
        q.ParamByName(QStringLiteral("p_data_inicial")).setAsDate(primeiro);
        q.Open();
        if (editando(t) && !q.IsEmpty()) {
            t.FieldByName(QStringLiteral("VERSAO")).setValue(q.Fields(0).AsString().left(20));
            static const char *const meses[] = {"Janeiro",  "Fevereiro", "Março",    "Abril",
                                                "Maio",     "Junho",     "Julho",    "Agosto",
                                                "Setembro", "Outubro",   "Novembro", "Dezembro"};
            if (TField *c = t.FindField(QStringLiteral("COMPETENCIA")))
                c->setValue(QString::fromUtf8(meses[primeiro.month() - 1]) + QLatin1Char('/') +
                            QString::number(primeiro.year()));
        }
    }
}

void TF_ApuracaoReinfDetalhes::gravarSituacao(const QString &pSituacao, const QDateTime &pData) {
    TQueryEditavel &t = MainTable();
    editarApuracao();
    if (pSituacao == u"FE" && situacaoAtual() == u"PR") {
        // a closing refused or not sent: back to "Fechado", from where it is sent
        // again; the transmission stays recorded
        t.FieldByName(QStringLiteral("SITUACAO")).setValue(pSituacao);
        t.FieldByName(QStringLiteral("SITUACAO_DESC")).setValue(QStringLiteral("Fechado"));
    } else if (pSituacao == u"EV" || pSituacao == u"PR") {
        t.FieldByName(QStringLiteral("SITUACAO")).setValue(pSituacao);
        t.FieldByName(QStringLiteral("SITUACAO_DESC"))
            .setValue(pSituacao == u"EV" ? QStringLiteral("Enviado")
                                         : QStringLiteral("Em Processamento"));
        t.FieldByName(QStringLiteral("USUARIO_TRANSMISSAO")).setValue(UsuarioBanco());
        t.FieldByName(QStringLiteral("DATA_TRANSMISSAO")).setValue(DataOuHoje(pData));
    }
    t.Post();
    t.Edit();
}

int TF_ApuracaoReinfDetalhes::contarPendentes(bool) {
    TQuery q(&Banco());
    q.setSQL(QString::fromUtf8(SQL_PENDENTES));
    q.ParamByName(QStringLiteral("id_reinf_apuracao")).setAsFloat(IdApuracao());
    q.Open();
    return int(q.Fields(0).AsInteger());
}

// ------------------------------------------------------------ actions

void TF_ApuracaoReinfDetalhes::btnFecharClick() {
    if (FOcupado)
        return;
    const QString s = situacaoAtual();
    if (s == u"PR")
        return;
    if (s == u"EV" &&
        MessageDlg(tr("ATENÇÃO! O Reinf deste período já foi enviado a Receita, este processo irá "
                      "realizar a reabertura do Reinf na Receita\rDeseja Continuar?"),
                   TMsgDlgType::mtConfirmation, mbYes | mbNo, tr("Reabrir Reinf"), {},
                   this) != TModalResult::mrYes)
        return;
    if (s == u"AB") {
        bool apurados = false;
        executar([&] {
            postarSeEditando();
            apurados = documentosApurados();
        });
        if (!apurados)
            return;
    }
    TDatabase &db = Banco();
    const QString titulo = s == u"AB" ? tr("Fechando a apuração") : tr("Reabrindo a apuração");
    try {
        executarLongo(titulo, [&](const TProgresso &progresso) {
            postarSeEditando();
            TQueryEditavel &t = MainTable();
            auto marcarAberta = [&] {
                editarApuracao();
                for (const char *c : {"USUARIO_FECHAMENTO", "DATA_FECHAMENTO",
                                      "USUARIO_TRANSMISSAO", "DATA_TRANSMISSAO"})
                    t.FieldByName(QString::fromLatin1(c)).Clear();
                t.FieldByName(QStringLiteral("SITUACAO")).setValue(QStringLiteral("AB"));
                t.FieldByName(QStringLiteral("SITUACAO_DESC")).setValue(QStringLiteral("Aberto"));
                t.Post();
            };
            if (s == u"EV") {
                // The reopening events leave the machine one by one, each result
                // committed as it comes (as every send does); only the row's change
                // is a transaction of its own.
                progresso(tr("Enviando a reabertura à Receita"), 0, 0);
                Reinf().reabrirReinf();
                TTransacao tr(db);
                marcarAberta();
                tr.Commit();
                return;
            }
            if (!db.InTransaction())
                db.StartTransaction();
            if (s == u"AB") {
                TReinfApuracao &r = Reinf();
                const std::pair<const char *, std::function<void()>> passos[] = {
                    {"R-1000", [&] { r.gerarDadosContribuinteReinf(); }},
                    {"R-1070", [&] { r.gerarProcessosJudiciais(); }},
                    {"R-2050", [&] { r.gerarComercializacaoProducao(); }},
                    {"R-4040", [&] { r.GerarPagamentosCreditosNaoIdentificados(); }},
                    {"R-4080", [&] { r.GerarRetencaRecebimento(); }},
                    {"R-2060", [&] { r.gerarCPRB(); }},
                    {"R-2099", [&] { r.gerarFechamento(); }},
                    {"R-4099", [&] { r.gerarFechamento4099(); }}};
                int i = 0;
                for (const auto &[evento, passo] : passos) {
                    progresso(tr("Gerando %1").arg(QString::fromLatin1(evento)), ++i, 8);
                    passo();
                }
                editarApuracao();
                t.FieldByName(QStringLiteral("USUARIO_FECHAMENTO")).setValue(UsuarioBanco());
                t.FieldByName(QStringLiteral("DATA_FECHAMENTO")).setValue(DataHoraServidor());
                t.FieldByName(QStringLiteral("SITUACAO")).setValue(QStringLiteral("FE"));
                t.FieldByName(QStringLiteral("SITUACAO_DESC")).setValue(QStringLiteral("Fechado"));
                t.Post();
            } else if (s == u"FE") {
                Reinf().reabrirApuracao();
                marcarAberta();
            }
            if (db.InTransaction())
                db.Commit();
        });
    } catch (const EAbort &) {
        if (db.InTransaction())
            db.Rollback();
    } catch (const std::exception &e) {
        if (db.InTransaction())
            db.Rollback();
        // the row shows what the database holds again
        executar([this] {
            MainTable().CancelUpdates();
            MainTable().Refresh();
        });
        MessageDlg(tr("Atenção!\r") + QString::fromUtf8(e.what()), TMsgDlgType::mtError, mbOK,
                   tr("Apuração Reinf"), {}, this);
    }
    executar([this] {
        editarApuracao();
        atualizarFechamento();
        atualizarCorCabecalho();
        atualizarRegraEdicao();
    });
}

void TF_ApuracaoReinfDetalhes::btnEnviarClick() {
    if (FOcupado)
        return;
    if (MessageDlg(tr("Deseja enviar o Reinf para a Receita?"), TMsgDlgType::mtConfirmation,
                   mbYes | mbNo, tr("Enviar Apuração"), {}, this) != TModalResult::mrYes)
        return;
    TTransmissor &transmissor = TTransmissor::getInstance();
    bool interrompido = false;
    executar([&] {
        executarLongo(tr("Enviando eventos à Receita"), [&](const TProgresso &progresso) {
            postarSeEditando();
            const int total = contarPendentes(true);
            int enviados = 0, consultados = 0;
            // The screen's observer runs after the one installed before it (if any)
            // and is removed again whatever happens.
            auto anterior = transmissor.AoProgredir;
            struct Restaurar {
                TTransmissor &t;
                std::function<bool(const TProgressoEnvio &)> f;
                ~Restaurar() { t.AoProgredir = std::move(f); }
            } restaurar{transmissor, anterior};
            transmissor.AoProgredir = [&](const TProgressoEnvio &p) {
                if (anterior && !anterior(p))
                    return false;
                if (pnlProgresso->pararPedido())
                    return false;
                // A refused batch sent again in halves counts its events again.
                const int de = std::max(total, enviados + 1);
                if (p.Fase == TProgressoEnvio::TFase::Envio) {
                    ++enviados;
                    QString texto =
                        tr("Enviando evento %1 (%2 de %3)").arg(p.TipoEvento).arg(enviados).arg(de);
                    if (p.Lote > 0)
                        texto += tr(", lote %1 com %2 evento(s)").arg(p.Lote).arg(p.EventosNoLote);
                    progresso(texto, enviados, de);
                } else {
                    ++consultados;
                    const QString texto =
                        p.Lote > 0 ? tr("Consultando o lote %1 com %2 evento(s) (%3 de %4 "
                                        "enviados)")
                                         .arg(p.Lote)
                                         .arg(p.EventosNoLote)
                                         .arg(enviados)
                                         .arg(std::max(total, enviados))
                                   : tr("Consultando o resultado (%1 de %2 enviados)")
                                         .arg(enviados)
                                         .arg(std::max(total, enviados));
                    progresso(texto, enviados, std::max(total, enviados));
                }
                return !pnlProgresso->pararPedido();
            };
            try {
                Reinf().enviarApuracao();
            } catch (const std::exception &) {
                interrompido = pnlProgresso->pararPedido();
                // what was sent keeps its state; the row and the screen follow it
                gravarSituacao(Reinf().situacaoAposEnvio(),
                               std::max(Reinf().Evento2099().DataTransmissao(),
                                        Reinf().Evento4099().DataTransmissao()));
                if (!interrompido)
                    throw;
                return;
            }
            gravarSituacao(Reinf().situacaoAposEnvio(),
                           std::max(Reinf().Evento2099().DataTransmissao(),
                                    Reinf().Evento4099().DataTransmissao()));
        });
    });
    if (interrompido)
        MessageDlg(tr("Envio interrompido. O que já foi enviado continua registrado; o próximo "
                      "envio continua a partir do evento seguinte."),
                   TMsgDlgType::mtInformation, mbOK, tr("Enviar Apuração"), {}, this);
    executar([this] {
        atualizarRegraEdicao();
        atualizarCorCabecalho();
        atualizarFechamento();
        reabrirListasDasAbas();
    });
}

void TF_ApuracaoReinfDetalhes::consultaRegistros(EnumTipoEvento pTipo) {
    qryConsultaRegistros->Close();
    qryConsultaRegistros->ParamByName(QStringLiteral("id_reinf_apuracao")).setAsFloat(IdApuracao());
    qryConsultaRegistros->ParamByName(QStringLiteral("tipo_evento"))
        .setAsString(TGenericReinf::tipoEventoStr(pTipo));
    qryConsultaRegistros->Open();
    std::vector<std::pair<double, QString>> eventos;
    if (!qryConsultaRegistros->IsEmpty() &&
        qryConsultaRegistros->FieldByName(QStringLiteral("em_processamento")).AsInteger() > 0)
        for (qryConsultaRegistros->First(); !qryConsultaRegistros->Eof();
             qryConsultaRegistros->Next()) {
            const QString protocolo =
                qryConsultaRegistros->FieldByName(QStringLiteral("numero_protocolo")).AsString();
            if (!protocolo.trimmed().isEmpty())
                eventos.emplace_back(
                    qryConsultaRegistros->FieldByName(QStringLiteral("id_reinf_evento")).AsFloat(),
                    protocolo);
        }
    int i = 0;
    for (const auto &[id, protocolo] : eventos) {
        ++i;
        pnlProgresso->informar(tr("Consultando evento %1 de %2").arg(i).arg(eventos.size()), i,
                               int(eventos.size()));
        try {
            Reinf().consultarRegistro(id, protocolo);
        } catch (const std::exception &) {
            // one event's failure does not stop the others
        }
    }
}

void TF_ApuracaoReinfDetalhes::consultarGrupo(const QString &pGrupo) {
    if (pGrupo == u"R2099" || pGrupo == u"R4099") {
        consultaFechamento(pGrupo);
        return;
    }
    const EnumTipoEvento tipo = tipoEventoDoGrupo(pGrupo);
    try {
        executarLongo(tr("Consultando eventos"), [&](const TProgresso &) {
            consultaRegistros(tipo);
            seguirFechamentos();
        });
    } catch (...) {
        atualizarFechamento();
        atualizarCorCabecalho();
        throw;
    }
    atualizarFechamento();
    atualizarCorCabecalho();
}

void TF_ApuracaoReinfDetalhes::btnConsultarClick() {
    // every closing still processing is consulted; with none, the month follows
    // what its closings hold
    abrirSituacaoEvento();
    QStringList processando;
    for (qrySituacaoEvento->First(); !qrySituacaoEvento->Eof(); qrySituacaoEvento->Next()) {
        const QString g = qrySituacaoEvento->FieldByName(QStringLiteral("evento")).AsString();
        if ((g == u"R2099" || g == u"R4099") &&
            qrySituacaoEvento->FieldByName(QStringLiteral("situacao_rfb")).AsString() == u"P")
            processando << g;
    }
    for (const QString &g : processando)
        consultaFechamento(g);
    if (processando.isEmpty()) {
        seguirFechamentos();
        atualizarFechamento();
        atualizarCorCabecalho();
    }
}

void TF_ApuracaoReinfDetalhes::seguirFechamentos() {
    if (situacaoAtual() != u"PR")
        return;
    const QString nova = Reinf().situacaoPelosFechamentos();
    if (nova != u"PR")
        gravarSituacao(nova, std::max(Reinf().Evento2099().DataTransmissao(),
                                      Reinf().Evento4099().DataTransmissao()));
}

void TF_ApuracaoReinfDetalhes::consultaFechamento(const QString &pGrupo) {
    auto finalizar = [this] {
        atualizarFechamento();
        atualizarCorCabecalho();
    };
    try {
        executarLongo(tr("Consultando o fechamento"), [&](const TProgresso &progresso) {
            abrirSituacaoEvento();
            auto irPara = [&](const QString &g) {
                for (qrySituacaoEvento->First(); !qrySituacaoEvento->Eof();
                     qrySituacaoEvento->Next())
                    if (qrySituacaoEvento->FieldByName(QStringLiteral("evento")).AsString() == g)
                        return true;
                return false;
            };
            QString grupo = pGrupo;
            if (!grupo.isEmpty())
                irPara(grupo);
            else if (!qrySituacaoEvento->IsEmpty() && qrySituacaoEvento->RecNo() >= 0)
                grupo = qrySituacaoEvento->FieldByName(QStringLiteral("evento")).AsString();
            // 1. a processing group that is not a closing is consulted first
            if (!grupo.isEmpty() && grupo != u"R2099" && grupo != u"R4099" && irPara(grupo)) {
                const QString sit =
                    qrySituacaoEvento->FieldByName(QStringLiteral("situacao_rfb")).AsString();
                if (sit == u"P" ||
                    qrySituacaoEvento->FieldByName(QStringLiteral("em_processamento")).AsInteger() >
                        0)
                    consultaRegistros(tipoEventoDoGrupo(grupo));
                abrirSituacaoEvento();
            }
            // 2. without a closing row there is nothing to consult
            if (!irPara(QStringLiteral("R2099")) && !irPara(QStringLiteral("R4099")))
                return;
            if (grupo.isEmpty() || !irPara(grupo))
                return;
            if (grupo != u"R2099" && grupo != u"R4099")
                return;
            // 3. only a processing closing is consulted
            if (qrySituacaoEvento->FieldByName(QStringLiteral("situacao_rfb")).AsString() != u"P")
                return;
            const QString protocolo =
                qrySituacaoEvento->FieldByName(QStringLiteral("numero_protocolo")).AsString();
            if (qrySituacaoEvento->FieldByName(QStringLiteral("numero_protocolo")).IsNull() ||
                protocolo.trimmed().isEmpty()) {
                MessageDlg(tr("Não foi encontrado o número de protocolo do fechamento atual. Favor "
                              "consultar o administrador do sistema."),
                           TMsgDlgType::mtError, mbOK, tr("Consultar Fechamento"), {}, this);
                return;
            }
            const double id =
                qrySituacaoEvento->FieldByName(QStringLiteral("id_reinf_evento")).AsFloat();
            progresso(
                tr("Consultando %1")
                    .arg(grupo == u"R2099" ? QStringLiteral("R-2099") : QStringLiteral("R-4099")),
                0, 0);
            TReinfApuracao &r = Reinf();
            EnumTipoEvento tipo;
            QDateTime data;
            if (grupo == u"R2099") {
                r.consultarFechamento(id, protocolo);
                tipo = EnumTipoEvento::teR2099;
                data = r.Evento2099().DataTransmissao();
            } else {
                r.consultarFechamento4099(id, protocolo);
                tipo = EnumTipoEvento::teR4099;
                data = r.Evento4099().DataTransmissao();
            }
            const QString nova = r.situacaoAposConsultaFechamento(tipo);
            if (!nova.isEmpty())
                gravarSituacao(nova, data);
        });
    } catch (...) {
        finalizar();
        throw;
    }
    finalizar();
}

void TF_ApuracaoReinfDetalhes::mostrarErros(const TPainelEvento &p) {
    if (!p.TemErros)
        return;
    mostrarReinfRetorno(this, p.Tipo, IdApuracao());
}

void TF_ApuracaoReinfDetalhes::btnProtocoloClick() {
    mostrarProtocolos(this, IdApuracao());
}

bool TF_ApuracaoReinfDetalhes::possuiResponsavelDIRF() {
    TField *f = MainTable().FindField(QStringLiteral("CODIGO_ENTIDADE"));
    return f && !f->AsString().trimmed().isEmpty();
}

QString TF_ApuracaoReinfDetalhes::nomeGrupo(const QString &pTipoEvento) const {
    if (pTipoEvento == u"R2010")
        return tr("R-2010 Serviços Tomados");
    if (pTipoEvento == u"R2055")
        return tr("R-2055 Aquisição de Produção Rural");
    if (pTipoEvento == u"R4010")
        return tr("R-4010 Pagamentos/Créditos a Beneficiário Pessoa Física");
    if (pTipoEvento == u"R4020")
        return tr("R-4020 Pagamentos/Créditos a Beneficiário Pessoa Jurídica");
    return pTipoEvento;
}

void TF_ApuracaoReinfDetalhes::btnApurarClick() {
    if (FOcupado)
        return;
    postarSeEditando();
    const bool pagamentos = possuiResponsavelDIRF();
    QStringList grupos = {nomeGrupo(QStringLiteral("R2010")), nomeGrupo(QStringLiteral("R2055"))};
    if (pagamentos)
        grupos << nomeGrupo(QStringLiteral("R4010")) << nomeGrupo(QStringLiteral("R4020"));
    const QString semDIRF =
        tr("R-4010 e R-4020 não serão apurados: não foi informado o Responsável pela apuração "
           "DIRF. Informe-o na página DIRF desta aba e apure de novo.");
    QString pergunta = tr("Serão apurados os eventos do período:") + QLatin1Char('\r');
    for (const QString &g : grupos)
        pergunta += QStringLiteral("- ") + g + QLatin1Char('\r');
    pergunta += tr("Os eventos ainda não enviados destes grupos serão apurados de novo.") +
                QLatin1Char('\r');
    if (!pagamentos)
        pergunta += semDIRF + QLatin1Char('\r');
    pergunta += tr("Deseja continuar?");
    if (MessageDlg(pergunta, TMsgDlgType::mtConfirmation, mbYes | mbNo, tr("Apurar Reinf"), {},
                   this) != TModalResult::mrYes)
        return;
    auto finalizar = [this] {
        reabrirListasDasAbas();
        atualizarRegraEdicao();
    };
    std::vector<TReinfApuracao::TGrupoApurado> apurados;
    TDatabase &db = Banco();
    try {
        executarLongo(tr("Apurando o período"), [&](const TProgresso &progresso) {
            TTransacao transacao(db);
            apurados =
                Reinf().apurarPeriodo(pagamentos, [&](const QString &tipo, int passo, int passos) {
                    progresso(tr("Apurando %1").arg(nomeGrupo(tipo)), passo, passos);
                });
            TQueryEditavel &t = MainTable();
            editarApuracao();
            t.FieldByName(QStringLiteral("USUARIO_APURACAO")).setValue(UsuarioBanco());
            t.FieldByName(QStringLiteral("DATA_APURACAO")).setValue(DataHoraServidor());
            t.Post();
            transacao.Commit();
            t.Edit();
        });
    } catch (...) {
        executar([this] {
            MainTable().CancelUpdates();
            MainTable().Refresh();
        });
        finalizar();
        throw;
    }
    finalizar();
    QString resumo = tr("Apuração concluída:") + QLatin1Char('\r');
    for (const TReinfApuracao::TGrupoApurado &g : apurados)
        resumo += tr("- %1: %2 evento(s), %3 a enviar")
                      .arg(nomeGrupo(g.TipoEvento))
                      .arg(g.Eventos)
                      .arg(g.AEnviar) +
                  QLatin1Char('\r');
    if (!pagamentos)
        resumo += semDIRF;
    MessageDlg(resumo.trimmed(), TMsgDlgType::mtInformation, mbOK, tr("Apurar Reinf"), {}, this);
}

bool TF_ApuracaoReinfDetalhes::documentosApurados() {
    const auto faltam = Reinf().documentosSemEvento();
    if (faltam.empty())
        return true;
    QString texto = tr("A apuração não pode ser fechada: há documentos do período sem evento "
                       "apurado.") +
                    QLatin1Char('\r');
    bool pagamentos = false;
    for (const TReinfApuracao::TDocumentosSemEvento &d : faltam) {
        texto += tr("- %1: %2 documento(s)").arg(nomeGrupo(d.TipoEvento)).arg(d.Documentos) +
                 QLatin1Char('\r');
        pagamentos = pagamentos || d.TipoEvento.startsWith(QStringLiteral("R40"));
    }
    if (pagamentos && !possuiResponsavelDIRF())
        texto += tr("R-4010 e R-4020 precisam do Responsável pela apuração DIRF: informe-o na "
                    "página DIRF da aba Apuração e use \"Apurar\".");
    else
        texto += tr("Use \"Apurar\" na aba Apuração e feche de novo.");
    MessageDlg(texto, TMsgDlgType::mtWarning, mbOK, tr("Fechar Apuração"), {}, this);
    return false;
}

void TF_ApuracaoReinfDetalhes::btnAlterarContribuinteClick() {
    if (MessageDlg(tr("ATENÇÃO!  Este processo atualizará as informações do contribuinte do Reinf "
                      "na Receita. Deseja continuar?"),
                   TMsgDlgType::mtConfirmation, mbYes | mbNo, tr("Salvar dados contribuinte"), {},
                   this) != TModalResult::mrYes)
        return;
    TQueryEditavel &t = MainTable();
    postarSeEditando();
    t.Edit();
    t.FieldByName(QStringLiteral("USUARIO_ALTERACAO")).setValue(UsuarioBanco());
    // The mark is "changed after the R-1000 the Receita holds was processed". That time is the
    // Receita's clock, to the millisecond, and the server's is taken to the second: a change
    // marked within the same second, or with the two clocks apart, would read as older and
    // nothing would go. The mark is therefore never before that processing.
    QDateTime marca = DataHoraServidor();
    if (FR1000Autorizado && FR1000Autorizado->DataTransmissao.isValid() &&
        marca <= FR1000Autorizado->DataTransmissao)
        marca = FR1000Autorizado->DataTransmissao.addSecs(1);
    t.FieldByName(QStringLiteral("DATA_ALTERACAO")).setValue(marca);
    t.Post();
    t.Edit();
    atualizarRegraContribuinte();
}

// ------------------------------------------------------------ language

void TF_ApuracaoReinfDetalhes::changeEvent(QEvent *e) {
    if (e->type() == QEvent::LanguageChange)
        retraduzir();
    TF_DetailGrid5::changeEvent(e);
}

void TF_ApuracaoReinfDetalhes::retraduzir() {
    setWindowTitle(tr("Apuração Reinf Detalhes"));
    btnConsultar->setText(tr("&Consultar"));
    btnConsultar->setToolTip(tr("A consulta só pode ser realizada na situação Em Processamento"));
    for (const auto &[rotulo, texto] : FRotulos)
        rotulo->setText(tr(texto));
    pgctrlApuracao->setTabText(0, tr("Dados do Contribuinte"));
    pgctrlApuracao->setTabText(1, tr("Apuração"));
    pgctrlApuracao->setTabText(2, tr("Fechamento"));
    grpValidade->setTitle(tr("Validade dos Dados do Contribuinte"));
    grpContato->setTitle(tr("Contato"));
    grpUltimaAlteracao->setTitle(tr("Ultima Alteração"));
    btnAlterarContribuinte->setText(tr("Alterar dados na Receita"));
    btnAlterarContribuinte->setToolTip(tr("Alterações nos dados do contribuinte deverão ser salvas "
                                          "para que sejam transmistidas posteriormente"));
    btnApurar->setText(tr("Apurar"));
    const char *const abas[] = {QT_TR_NOOP("Serviços Tomados"),
                                QT_TR_NOOP("Serviços Prestados"),
                                QT_TR_NOOP("Recebido Associação Desportiva"),
                                QT_TR_NOOP("Repassado Associação Desportiva"),
                                QT_TR_NOOP("Produção Produtor Rural PJ / Agroindustria"),
                                QT_TR_NOOP("Aquisição Produção Rural"),
                                QT_TR_NOOP("CPRB"),
                                QT_TR_NOOP("Espetáculos Desportivos"),
                                QT_TR_NOOP("DIRF")};
    for (int i = 0; i < pgctrlEventos->count() && i < 9; ++i)
        pgctrlEventos->setTabText(i, tr(abas[i]));
    for (QWidget *w : FIndisponiveis)
        if (auto *b = qobject_cast<QPushButton *>(w->property("botaoApurar").value<QObject *>()))
            b->setText(tr("Apurar"));
    for (TPainelEvento &p : FPaineis) {
        p.Titulo->setText(QCoreApplication::translate(CONTEXTO, p.TituloPt.toUtf8().constData()));
        p.LinkErro->setText(QStringLiteral("<a href=\"erros\">%1</a>").arg(tr("erros de envio")));
        p.LinkConsulta->setText(
            QStringLiteral("<a href=\"consultar\">%1</a>").arg(tr("consultar")));
    }
    const QString s = TF_DetailGrid5::MainTable && TF_DetailGrid5::MainTable->Active()
                          ? situacaoAtual()
                          : QString();
    if (s == u"FE" || s == u"EV")
        btnFechar->setText(tr("Reabrir"));
    else if (s != u"PR")
        btnFechar->setText(tr("Fechar Apuração"));
    btnEnviar->setText(tr("Enviar Eventos"));
    btnProtocolo->setText(tr("Protocolo Envio"));
    // the lookups show their texts in the language too
    if (qryAmbiente->Active())
        abrirListasConstantes();
    atualizarCorCabecalho();
    pnlProgresso->retraduzir();
    for (TAbaEventos *a : FAbas)
        a->retraduzir();
}

// ------------------------------------------------------------ factory

TF_DetailGrid5 *criarApuracaoReinfDetalhes(QWidget *parent) {
    return new TF_ApuracaoReinfDetalhes(parent);
}

} // namespace reinf::ui

// the status texts of the header, translated through the screen's context
[[maybe_unused]] static const char *const SITUACOES[] = {
    QT_TRANSLATE_NOOP("reinf::ui::TF_ApuracaoReinfDetalhes", "Aberto"),
    QT_TRANSLATE_NOOP("reinf::ui::TF_ApuracaoReinfDetalhes", "Fechado"),
    QT_TRANSLATE_NOOP("reinf::ui::TF_ApuracaoReinfDetalhes", "Enviado"),
    QT_TRANSLATE_NOOP("reinf::ui::TF_ApuracaoReinfDetalhes", "Em Processamento")};
