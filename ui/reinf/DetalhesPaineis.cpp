/*
 * Builds a grid of event panels from one constant table and shows each group's situation in it.
 * The constructor creates all the widgets once; afterwards the owner resets them with limpar(),
 * finds a panel by its group with painel() and hands it to mostrar() with the row and the colour
 * to paint. linksDoPainel() decides from the row which links appear, and a click reaches the
 * owner's callbacks with the group as sole argument. Titles and links get their text in
 * retraduzir(), which the constructor does not call.
 */
#include "ui/reinf/DetalhesPaineis.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace reinf::ui {

using namespace detalhes;

// One row per panel, in the order they are shown: the kind, the group as
// stored, the title, whether the panel offers the returns viewer, and how it
// reads its row of the situation query.
struct TDefinicaoPainel {
    EnumTipoEvento tipo;
    // Plain ASCII, as it is read with fromLatin1; it is the key painel() searches for and the
    // suffix of the object names, as in "pnlR2010".
    const char *grupo;
    // UTF-8 source text that is also the translation key, so changing it, even by a space,
    // detaches the title from its existing translation.
    const char *titulo;
    // When false, mostrar() keeps the error icon and link hidden even if the row carries messages,
    // as for R2020.
    bool erros;
    TLeituraPainel leitura;
};

namespace {

constexpr TLeituraPainel GRUPO = TLeituraPainel::Grupo, FECHAMENTO = TLeituraPainel::Fechamento;

// The position in this table sets the cell: nine panels go in a column, so these 17 fill column 0
// and rows 0 to 7 of column 1. An 18th entry would land on the legend's cell unless
// montarLegenda() moves too. QT_TRANSLATE_NOOP only marks the titles for extraction; the lookup
// happens in retraduzir().
const TDefinicaoPainel DEFINICOES_PAINEIS[] = {
    {EnumTipoEvento::teR1000, "R1000",
     QT_TRANSLATE_NOOP("reinf::ui::TF_ApuracaoReinfDetalhes",
                       "R-1000 - Informações do Contribuinte"),
     true, GRUPO},
    {EnumTipoEvento::teR1050, "R1050",
     QT_TRANSLATE_NOOP("reinf::ui::TF_ApuracaoReinfDetalhes",
                       "R-1050 - Tabela de entidades ligadas"),
     true, GRUPO},
    {EnumTipoEvento::teR1070, "R1070",
     QT_TRANSLATE_NOOP("reinf::ui::TF_ApuracaoReinfDetalhes",
                       "R-1070 -  Processos Administrativos/Judiciais"),
     true, GRUPO},
    {EnumTipoEvento::teR2010, "R2010",
     QT_TRANSLATE_NOOP("reinf::ui::TF_ApuracaoReinfDetalhes", "R-2010 - Serviços Tomados"), true,
     GRUPO},
    {EnumTipoEvento::teR2020, "R2020",
     QT_TRANSLATE_NOOP("reinf::ui::TF_ApuracaoReinfDetalhes", "R-2020 - Serviços Prestados"), false,
     GRUPO},
    {EnumTipoEvento::teR2030, "R2030",
     QT_TRANSLATE_NOOP("reinf::ui::TF_ApuracaoReinfDetalhes",
                       "R-2030 -  Recebidos por Associação Desportiva"),
     false, GRUPO},
    {EnumTipoEvento::teR2040, "R2040",
     QT_TRANSLATE_NOOP("reinf::ui::TF_ApuracaoReinfDetalhes",
                       "R-2040 -  Repassados p Associação Desportiva "),
     false, GRUPO},
    {EnumTipoEvento::teR2050, "R2050",
     QT_TRANSLATE_NOOP("reinf::ui::TF_ApuracaoReinfDetalhes",
                       "R-2050 - Produção Produtor Rural PJ / Agroindustria"),
     true, GRUPO},
    {EnumTipoEvento::teR2055, "R2055",
     QT_TRANSLATE_NOOP("reinf::ui::TF_ApuracaoReinfDetalhes",
                       "  R-2055 - Aquisição de Produção Rural"),
     true, GRUPO},
    {EnumTipoEvento::teR2060, "R2060",
     QT_TRANSLATE_NOOP("reinf::ui::TF_ApuracaoReinfDetalhes", "R-2060 - CPRB "), true, GRUPO},
    {EnumTipoEvento::teR2070, "R2070",
     QT_TRANSLATE_NOOP("reinf::ui::TF_ApuracaoReinfDetalhes", "R-2070 - DIRF"), false, GRUPO},
    {EnumTipoEvento::teR2099, "R2099",
     QT_TRANSLATE_NOOP("reinf::ui::TF_ApuracaoReinfDetalhes", "R-2099 - Fechamento"), true,
     FECHAMENTO},
    {EnumTipoEvento::teR4010, "R4010",
     QT_TRANSLATE_NOOP("reinf::ui::TF_ApuracaoReinfDetalhes",
                       "R-4010 - Pagamentos/créditos a beneficiário PF"),
     true, GRUPO},
    {EnumTipoEvento::teR4020, "R4020",
     QT_TRANSLATE_NOOP("reinf::ui::TF_ApuracaoReinfDetalhes",
                       "R-4020 - Pagamentos/créditos a beneficiário PJ"),
     true, GRUPO},
    {EnumTipoEvento::teR4040, "R4040",
     QT_TRANSLATE_NOOP("reinf::ui::TF_ApuracaoReinfDetalhes",
                       "R-4040 - Pagamentos/créditos a beneficiários não identificados"),
     true, GRUPO},
    {EnumTipoEvento::teR4080, "R4080",
     QT_TRANSLATE_NOOP("reinf::ui::TF_ApuracaoReinfDetalhes", "R-4080 - Retenção no recebimento"),
     true, GRUPO},
    {EnumTipoEvento::teR4099, "R4099",
     QT_TRANSLATE_NOOP("reinf::ui::TF_ApuracaoReinfDetalhes", "R-4099 - Fechamento/ Reabertura"),
     true, FECHAMENTO},
};

// Which links a panel shows for its row: a closing offers its errors while it
// was not sent and carries a message, and its consultation while processing; a
// group offers both while any of its events is processing.
struct TLinksPainel {
    // linksDoPainel() fills these by position and both are bool, so swapping them would still
    // compile but exchange the links.
    bool erro, consulta;
};

// A group in "A" with Processando 2 gives {true, true}; a closing with the same values gives
// {false, false}, because its counter is not read.
TLinksPainel linksDoPainel(TLeituraPainel pLeitura, const TSituacaoGrupo &s) {
    // Both conditions are needed: a row in "A" with ComMensagem 3 leaves this false.
    const bool mensagem = s.SituacaoRfb == u"NE" && s.ComMensagem > 0;
    if (pLeitura == TLeituraPainel::Fechamento)
        return {mensagem, s.SituacaoRfb == u"P"};
    const bool consulta = s.SituacaoRfb == u"P" || s.Processando > 0;
    return {mensagem || consulta, consulta};
}

} // namespace

// Both callbacks must hold a target, since a click calls them unchecked and an empty std::function
// throws.
TPaineisEventos::TPaineisEventos(std::function<void(const QString &)> aoErros,
                                 std::function<void(const QString &)> aoConsultar, QWidget *parent)
    : QWidget(parent), FAoErros(std::move(aoErros)), FAoConsultar(std::move(aoConsultar)) {
    auto *grade = new QGridLayout(this);
    grade->setContentsMargins(0, 0, 0, 0);
    grade->setSpacing(4);
    // The vector grows only during construction, so the pointers painel() hands out later stay
    // valid for the life of this widget.
    FPaineis.reserve(std::size(DEFINICOES_PAINEIS));
    int i = 0;
    for (const TDefinicaoPainel &d : DEFINICOES_PAINEIS)
        montarPainel(d, grade, i++);
    montarLegenda(grade);
}

// Creates the widgets of one panel, wires its clicks and appends it to FPaineis. Qt parents own
// the widgets; the struct holds plain pointers to them.
void TPaineisEventos::montarPainel(const TDefinicaoPainel &d, QGridLayout *grade, int posicao) {
    TPainelEvento p;
    p.Tipo = d.tipo;
    p.Grupo = QString::fromLatin1(d.grupo);
    p.TemErros = d.erros;
    p.Leitura = d.leitura;
    p.TituloPt = QString::fromUtf8(d.titulo);
    p.Painel = new QFrame(this);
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
    // The lambdas capture this copy of the group, because p is a local that is gone when a click
    // arrives.
    const QString grupo = p.Grupo;
    auto erros = [this, grupo] { FAoErros(grupo); };
    auto consulta = [this, grupo] { FAoConsultar(grupo); };
    aoClicar(p.IconeErro, erros);
    // The signal passes the href, which is dropped: each link has its own handler, and the icon
    // beside it shares that handler.
    connect(p.LinkErro, &QLabel::linkActivated, this, [erros](const QString &) { erros(); });
    aoClicar(p.IconeConsulta, consulta);
    connect(p.LinkConsulta, &QLabel::linkActivated, this,
            [consulta](const QString &) { consulta(); });
    // Fills column by column: position 8 goes to row 8 of column 0, position 9 to row 0 of column
    // 1.
    grade->addWidget(p.Painel, posicao % 9, posicao / 9);
    FPaineis.push_back(p);
}

void TPaineisEventos::montarLegenda(QGridLayout *grade) {
    auto *legenda = new QFrame(this);
    legenda->setObjectName(QStringLiteral("pnlLegenda"));
    auto *lv = new QGridLayout(legenda);
    // These colours are the ones the legend explains, so a situation painted in another colour
    // would have no entry here.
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
        FRotulos.adicionar(r, texto);
        // Two entries per row, each taking a swatch column and a label column: entry 3 goes to row
        // 1, columns 2 and 3.
        lv->addWidget(amostra, li / 2, (li % 2) * 2);
        lv->addWidget(r, li / 2, (li % 2) * 2 + 1);
        ++li;
    }
    grade->addWidget(legenda, 8, 1);
}

// Linear search with an exact, case-sensitive match, so "r2010" finds nothing and the caller must
// check for null.
TPainelEvento *TPaineisEventos::painel(const QString &pGrupo) {
    for (TPainelEvento &p : FPaineis)
        if (p.Grupo == pGrupo)
            return &p;
    return nullptr;
}

// Resets every panel, so that after a reload the groups without a row stay grey instead of keeping
// their former situation.
void TPaineisEventos::limpar() {
    for (TPainelEvento &p : FPaineis) {
        p.Cor = CoresSituacao::SemInformacao;
        pintarFundo(p.Painel, p.Cor);
        for (QWidget *w :
             {static_cast<QWidget *>(p.IconeErro), static_cast<QWidget *>(p.LinkErro),
              static_cast<QWidget *>(p.IconeConsulta), static_cast<QWidget *>(p.LinkConsulta)})
            w->setVisible(false);
        corTexto(p.Titulo, QColor(128, 128, 128));
    }
}

// The colour comes from the caller and is not derived from the row here; the row decides only the
// links.
void TPaineisEventos::mostrar(TPainelEvento &p, const TSituacaoGrupo &s, const QColor &pCor) {
    const TLinksPainel links = linksDoPainel(p.Leitura, s);
    p.IconeErro->setVisible(links.erro && p.TemErros);
    p.LinkErro->setVisible(links.erro && p.TemErros);
    p.IconeConsulta->setVisible(links.consulta);
    p.LinkConsulta->setVisible(links.consulta);
    p.Cor = pCor;
    pintarFundo(p.Painel, pCor);
    // Undoes the grey title left by limpar().
    corTexto(p.Titulo, Qt::black);
}

// Gives the panels their first texts as well as those of a new language; visibility and colours
// are left alone.
void TPaineisEventos::retraduzir() {
    FRotulos.retraduzir();
    for (TPainelEvento &p : FPaineis) {
        p.Titulo->setText(QCoreApplication::translate(CONTEXTO, p.TituloPt.toUtf8().constData()));
        // The anchor makes the label emit linkActivated; its href value is not used by the
        // handlers.
        p.LinkErro->setText(QStringLiteral("<a href=\"erros\">%1</a>").arg(tr("erros de envio")));
        p.LinkConsulta->setText(
            QStringLiteral("<a href=\"consultar\">%1</a>").arg(tr("consultar")));
    }
}

} // namespace reinf::ui
