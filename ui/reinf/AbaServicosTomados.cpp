// The page "Serviços Tomados" (R-2010) and what the 2000-series pages share.

#include "ui/reinf/AbaServicosTomados.h"

#include "host/Rotinas.h"
#include "reinf/apuracao/ReinfApuracao.h"
#include "reinf/core/Evento9000.h"
#include "ui/framework/Mensagens.h"
#include "ui/reinf/AbaSerie2000.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace reinf {
namespace ui {
namespace serie2000 {

TColunaGrade coluna(const QString &campo, const QString &titulo, const QString &banda, int largura,
                    const QString &formato, bool soma, const QString &formatoRodape) {
    TColunaGrade c;
    c.Campo = campo;
    c.Titulo = titulo;
    c.Banda = banda;
    c.Largura = largura;
    c.Formato = formato;
    c.Soma = soma;
    c.FormatoRodape = formatoRodape;
    return c;
}

QLabel *tituloPagina(QWidget *pai) {
    auto *l = new QLabel(pai);
    l->setObjectName(QStringLiteral("lblTitulo"));
    QFont f = l->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 1);
    l->setFont(f);
    return l;
}

// In a dialog a QPushButton starts as autoDefault, so Enter could press it while the user is
// elsewhere on the page. The text is left empty for the page to set.
QPushButton *botao(const QString &nome, QWidget *pai) {
    auto *b = new QPushButton(pai);
    b->setObjectName(nome);
    b->setAutoDefault(false);
    return b;
}

bool confirmar(const QString &texto, QWidget *pai, const QString &titulo) {
    return MessageDlg(texto, TMsgDlgType::mtConfirmation, mbYes | mbNo, titulo, {}, pai) ==
           TModalResult::mrYes;
}

void mostrarFalha(const QString &texto, QWidget *pai, const QString &titulo) {
    MessageDlg(texto, TMsgDlgType::mtError, mbOK, titulo, {}, pai);
}

void avisar(const QString &texto, QWidget *pai, const QString &titulo) {
    MessageDlg(texto, TMsgDlgType::mtWarning, mbOK, titulo, {}, pai);
}

// The context is named by hand because a free function has no class tr() to supply it. The text is
// looked up at each call, so it follows the current language.
QString textoAutorizadoApurar() {
    return QCoreApplication::translate(
        "reinf::ui::serie2000",
        "ATENÇÃO! Este evento já foi autorizado anteriormente pela Receita.\n"
        "Caso existam alterações nos serviços já autorizados, o sistema enviará a "
        "Receita uma instrução para excluir as informações dos Serviços Tomados.\n"
        "Após apurar será necessário Reenviar as novas informações a Receita\n"
        "Deseja continuar?");
}

QString textoAutorizadoExcluir() {
    return QCoreApplication::translate(
        "reinf::ui::serie2000",
        "ATENÇÃO! Este evento já foi autorizado anteriormente pela Receita.\n"
        "Caso existam alterações nos serviços já autorizados, o sistema enviará a "
        "Receita uma instrução para excluir as informações dos Serviços Tomados.\n"
        "Deseja continuar?");
}

// Without a current row the result is empty, which does not equal AB, so a missing assessment
// counts as not open. The text is trimmed because the comparisons are exact and a padded value
// would fail them.
QString situacaoApuracao(TContextoApuracao &ctx) {
    TQueryEditavel &m = ctx.MainTable();
    if (!m.Active() || m.IsEmpty())
        return {};
    return m.FieldByName(QStringLiteral("situacao")).AsString().trimmed();
}

// The two steps are separate because a row posted earlier can still have its change pending in the
// query, and that one is written too. A caller that wants the row to stay in edit has to call Edit
// again, as abrirTela does.
void postarApuracao(TQueryEditavel &m) {
    if (m.State() == TDataSetState::dsEdit || m.State() == TDataSetState::dsInsert)
        m.Post();
    if (m.UpdatesPending()) {
        m.ApplyUpdates();
        m.CommitUpdates();
    }
}

// A row already in edit or insert is left in that state, so the user's unsaved values stay.
// Nothing is posted here: the stamp waits in the row until the next Post.
void carimbarApuracao(TQueryEditavel &m) {
    if (m.State() == TDataSetState::dsBrowse)
        m.Edit();
    m.FieldByName(QStringLiteral("usuario_apuracao")).setValue(UsuarioBanco());
    m.FieldByName(QStringLiteral("data_apuracao")).setValue(DataHoraServidor());
}

// The query has to name its row table r, with id_reinf_evento, and put the placeholder before
// another column, since the replacement ends in a comma. The result is NE for a row without event
// and for an event whose R9000 exclusion is in A or P. Event 70 in A with an R9000 in P referring
// to it thus reads NE, and aplicarRegrasLinha lets its row be altered again.
QString comSituacaoEvento(const char *sql) {
    return QString::fromUtf8(sql).replace(
        QStringLiteral("{situacao_rfb}"),
        QStringLiteral("coalesce((select ev.situacao_rfb from dravo_fis.reinf_evento ev "
                       "where ev.id_reinf_evento = r.id_reinf_evento and not exists (select 1 "
                       "from dravo_fis.reinf_evento x where x.id_reinf_evento_referencia = "
                       "ev.id_reinf_evento and x.tipo_evento = 'R9000' and x.situacao_rfb in "
                       "('A', 'P'))), 'NE') as situacao_rfb,"));
}

// The query has to bring a situacao_rfb column. An empty result means no current row and matches
// neither A nor NE.
QString situacaoLinha(TQueryEditavel &lista) {
    if (!lista.Active() || lista.IsEmpty() || lista.RecNo() < 0)
        return {};
    return lista.FieldByName(QStringLiteral("situacao_rfb")).AsString().trimmed();
}

// Called after each post and delete of the establishments' list, so that no row waits in the
// query. If ApplyUpdates throws, CommitUpdates is not reached.
void aplicarJa(TQueryEditavel &lista) {
    if (!lista.UpdatesPending())
        return;
    lista.ApplyUpdates();
    lista.CommitUpdates();
}

// Reads whatever Evento9000 holds at that moment, so it has to follow its request directly;
// excluirEventos calls it once per event for that reason. An empty text means accepted.
void exigirExclusaoAceita(TReinfApuracao &reinf) {
    const QString erros = reinf.Evento9000().Erros();
    if (!erros.isEmpty())
        throw Erro(erros);
}

// Titles go to columns by position, so the list has to follow the order in which the columns were
// added; a surplus on either side is left alone.
void retitular(TGrade *grade, const QList<QPair<QString, QString>> &titulos) {
    // a column is never narrower than its title in the language shown
    const QFontMetrics fm(grade->cabecalho()->font());
    for (int i = 0; i < grade->ColumnCount() && i < titulos.size(); ++i) {
        TColunaGrade &c = grade->Coluna(i);
        c.Titulo = titulos[i].first;
        c.Banda = titulos[i].second;
        // A title 85 pixels wide asks for 105: a column of 70 grows to 105 and one of 130 keeps
        // its width. Columns of width 0 or less are skipped. Widths only grow here, so a shorter
        // language afterwards does not narrow them.
        const int minimo = fm.horizontalAdvance(c.Titulo) + 20;
        if (c.Largura > 0 && c.Largura < minimo) {
            c.Largura = minimo;
            grade->vista()->setColumnWidth(i, minimo);
        }
    }
    // the footer of sums keeps its height when the window is short
    grade->rodape()->setMinimumHeight(grade->rodape()->sizeHint().height());
    // So far the new titles are only in the column records; the header is repainted and the model
    // reloaded to show them. Expanding comes last so that it acts on the reloaded rows.
    grade->cabecalho()->viewport()->update();
    grade->modelo()->recarregar();
    grade->expandirTudo();
}

} // namespace serie2000
} // namespace ui
} // namespace reinf

namespace reinf {
namespace ui {

using namespace serie2000;

namespace {

// The items of the incoming invoices taken into the assessment's R-2010 events,
// with their retentions and the sums of their suspension processes.
const char *const SqlServicosTomados = R"(
select n.codigo_empresa,
       lpad(n.codigo_empresa::text, 2, '0') || ' - ' || e.razao_social as empresa,
       t.id_reinf_evento,
       t.sequencial_item_entrada,
       r.situacao_rfb as evento_situacao,
       r.situacao_rfb,
       dravo.formata_cnpj(f.cgc) as cnpj_prestador,
       f.razao_social as razao_social_prestador,
       case f.previdencia_sobre_receita_bru when 1 then 'Sim' else 'Não' end as cprb,
       n.especie, n.serie, n.nota_entrada, n.data_emissao, n.data_entrada,
       c.descricao as categoria,
       n.valor_total as valor_nota,
       i.codigo_material,
       m.descricao as material,
       i.valor_total as valor_item,
       i.prev_base_calculo, i.prev_aliquota, i.prev_retencao_principal,
       i.prev_retencao_subcontratado,
       coalesce(pp.prev_processo_principal, 0) as prev_processo_principal,
       i.prev_base_15_anos, i.prev_aliquota_15_anos,
       i.prev_base_20_anos, i.prev_aliquota_20_anos,
       i.prev_base_25_anos, i.prev_aliquota_25_anos,
       i.prev_retencao_adicional,
       coalesce(pp.prev_processo_adicional, 0) as prev_processo_adicional,
       (coalesce(i.prev_retencao_principal, 0)
          - (coalesce(i.prev_retencao_subcontratado, 0) + coalesce(pp.prev_processo_principal, 0)))
       + (coalesce(i.prev_retencao_adicional, 0) - coalesce(pp.prev_processo_adicional, 0))
         as prev_total_geral
  from dravo_fis.reinf_servicos_tomados t
  join dravo_mat.item_entrada i on i.sequencial_item_entrada = t.sequencial_item_entrada
  join dravo_mat.nota_entrada n on n.sequencial_nota_entrada = i.sequencial_nota_entrada
  join dravo_mat.fornecedor f on f.codigo_fornecedor = n.codigo_fornecedor
  left join dravo_mat.categoria_nota_entrada c
    on c.sequencial_categoria_entrada = n.sequencial_categoria_entrada
  join dravo_mat.material m on m.codigo_material = i.codigo_material
  join dravo_fis.empresa e on e.codigo_empresa = n.codigo_empresa
  left join dravo_fis.reinf_evento r on r.id_reinf_evento = t.id_reinf_evento
  left join (select ip.sequencial_item_entrada,
                    sum(ip.valor) filter (where ip.tipo = 'P') as prev_processo_principal,
                    sum(ip.valor) filter (where ip.tipo = 'A') as prev_processo_adicional
               from dravo_mat.item_entrada_processo ip
              group by ip.sequencial_item_entrada) pp
    on pp.sequencial_item_entrada = i.sequencial_item_entrada
 where t.id_reinf_apuracao = :id_reinf_apuracao
 order by n.codigo_empresa, f.razao_social, n.nota_entrada, i.item)";

} // namespace

// Shows the service items already taken into the assessment, grouped by company. The user edits
// nothing here; on this page the rows change through apurar, after which executarAcao rereads the
// list. The class is declared in a source file, so its moc output is included at the end.
class TAbaServicosTomados : public TAbaSerie2000 {
    Q_OBJECT
public:
    // Builds the page without opening the list, which waits for entrar to set the assessment's id.
    // retraduzir runs last because it writes to the label, the button and the columns created
    // above it.
    TAbaServicosTomados(TContextoApuracao &ctx, QWidget *parent) : TAbaSerie2000(ctx, parent) {
        setObjectName(QStringLiteral("tbsServicosTomados"));
        qryServicosTomados = new TQueryEditavel(&ctx.Banco(), this);
        qryServicosTomados->setObjectName(QStringLiteral("qryServicosTomados"));
        qryServicosTomados->setSQL(QString::fromUtf8(SqlServicosTomados));
        qryServicosTomados->CanModify = false;
        // the caption of the company's group rows
        qryServicosTomados->AfterOpen = [](TQueryEditavel &q) {
            q.Info(QStringLiteral("empresa")).DisplayLabel = tr("Empresa");
        };

        auto *lay = new QVBoxLayout(this);
        auto *topo = new QHBoxLayout;
        lblTitulo = tituloPagina(this);
        topo->addWidget(lblTitulo, 1);
        btnApurarServicosTomados = botao(QStringLiteral("btnApurarServicosTomados"), this);
        // Two conditions make the button usable: fechamentoAutorizado shows it and aplicarEdicao
        // enables it.
        btnApurarServicosTomados->setVisible(false);
        topo->addWidget(btnApurarServicosTomados);
        lay->addLayout(topo);

        grdServicosTomados = new TGrade(this);
        grdServicosTomados->setObjectName(QStringLiteral("grdServicosTomados"));
        grdServicosTomados->setSomenteLeitura(true);
        grdServicosTomados->setDataSet(qryServicosTomados);
        // Titles and bands start empty and are filled by position in retraduzir, so a column
        // added, moved or removed here needs the same change in the title list there.
        const QString banda;
        auto add = [&](const char *campo, int largura, const QString &formato = {},
                       bool soma = false) {
            grdServicosTomados->adicionarColuna(
                coluna(QString::fromLatin1(campo), {}, banda, largura, formato, soma));
        };
        add("id_reinf_evento", 70);
        // The same value as situacao_rfb, selected twice: this name feeds the grid, the other is
        // what situacaoLinha looks for. It is null for an item without event.
        add("evento_situacao", 60);
        add("cnpj_prestador", 130);
        add("razao_social_prestador", 220);
        add("cprb", 45);
        add("especie", 45);
        add("serie", 45);
        add("nota_entrada", 105);
        add("data_emissao", 80);
        add("categoria", 140);
        add("valor_nota", 95, Dinheiro); // repeated on each item: a sum would count it again
        add("codigo_material", 60);
        add("material", 230);
        add("valor_item", 95, Dinheiro, true);
        add("prev_base_calculo", 95, Dinheiro, true);
        add("prev_aliquota", 70, Aliquota);
        add("prev_retencao_principal", 100, Dinheiro, true);
        add("prev_retencao_subcontratado", 95, Dinheiro, true);
        add("prev_processo_principal", 90, Dinheiro, true);
        add("prev_base_15_anos", 95, Dinheiro, true);
        add("prev_aliquota_15_anos", 80, Aliquota);
        add("prev_base_20_anos", 95, Dinheiro, true);
        add("prev_aliquota_20_anos", 80, Aliquota);
        add("prev_base_25_anos", 95, Dinheiro, true);
        add("prev_aliquota_25_anos", 80, Aliquota);
        add("prev_retencao_adicional", 100, Dinheiro, true);
        add("prev_processo_adicional", 90, Dinheiro, true);
        // What remains after subcontracted and suspended amounts, with nulls counted as zero.
        // Principal 110 less 10 subcontracted and 20 in process leaves 80; additional 30 less 5 in
        // process leaves 25; the total is 105.
        add("prev_total_geral", 100, Dinheiro, true);
        grdServicosTomados->setAgrupamento(QStringLiteral("empresa"));
        lay->addWidget(grdServicosTomados, 1);

        connect(btnApurarServicosTomados, &QPushButton::clicked, this, [this] { apurar(); });
        retraduzir();
    }

    void entrar() override { reabrirListas(); }

    // Closing first makes Open run the query again with the id read now. Grouping and expansion
    // come after it, so they act on the new rows.
    void reabrirListas() override {
        qryServicosTomados->Close();
        qryServicosTomados->ParamByName(QStringLiteral("id_reinf_apuracao"))
            .setAsFloat(FContexto.IdApuracao());
        qryServicosTomados->Open();
        grdServicosTomados->setAgrupamento(QStringLiteral("empresa"));
        grdServicosTomados->expandirTudo();
    }

    void aplicarEdicao(bool pLiberada) override { btnApurarServicosTomados->setEnabled(pLiberada); }

    void fechamentoAutorizado(bool pAutorizado) override {
        btnApurarServicosTomados->setVisible(pAutorizado);
    }

    void retraduzir() override {
        lblTitulo->setText(tr("R-2010 - Retenção Contribuição Previdenciária - Serviços Tomados"));
        btnApurarServicosTomados->setText(tr("Apurar"));
        if (qryServicosTomados->Active())
            qryServicosTomados->Info(QStringLiteral("empresa")).DisplayLabel = tr("Empresa");
        const QString evento = tr("Evento Reinf"), prestador = tr("Prestador"),
                      nota = tr("Nota Fiscal"), item = tr("Item"),
                      principal = tr("Retenção Principal"),
                      procPrincipal = tr("Processo Principal"),
                      adicional = tr("Retenção Adicional"),
                      procAdicional = tr("Processo Adicional"), total = tr("Total Retenção");
        // Titles such as Valor and Valor Retenção occur twice and are told apart by their band;
        // what ties a pair to its field is its position, which follows the add calls of the
        // constructor.
        retitular(grdServicosTomados, {{tr("Id Evento"), evento},
                                       {tr("Situação"), evento},
                                       {tr("CNPJ"), prestador},
                                       {tr("Razão Social"), prestador},
                                       {tr("CPRB"), prestador},
                                       {tr("Esp"), nota},
                                       {tr("Série"), nota},
                                       {tr("Documento"), nota},
                                       {tr("Emissão"), nota},
                                       {tr("Categoria"), nota},
                                       {tr("Valor"), nota},
                                       {tr("Código"), item},
                                       {tr("Descrição"), item},
                                       {tr("Valor"), item},
                                       {tr("Base Cálculo"), principal},
                                       {tr("Alíquota"), principal},
                                       {tr("Valor Retenção"), principal},
                                       {tr("Retenção Sub."), principal},
                                       {tr("Não Retidos"), procPrincipal},
                                       {tr("Base 15 anos"), adicional},
                                       {tr("Alíq. 15 anos"), adicional},
                                       {tr("Base 20 anos"), adicional},
                                       {tr("Alíq. 20 anos"), adicional},
                                       {tr("Base 25 anos"), adicional},
                                       {tr("Alíq. 25 anos"), adicional},
                                       {tr("Valor Retenção"), adicional},
                                       {tr("Não Retidos"), procAdicional},
                                       {tr("Total Retenção"), total}});
    }

private:
    // "Apurar" of the page, shown once the month's closing is authorised: the
    // authorised R-2010 events are excluded at the Receita first, then the items
    // are derived again.
    void apurar() {
        if (FExecutando)
            return;
        // Only the list's current row is looked at, and the result only picks the wording of the
        // question: the exclusion is requested either way.
        const bool autorizado = situacaoLinha(*qryServicosTomados) == QLatin1String("A");
        if (!confirmar(autorizado ? textoAutorizadoApurar()
                                  : tr("Deseja apurar as informações dos Serviços Tomados?"),
                       FContexto.Janela(), tr("Apurar Serviços Tomados")))
            return;
        executarAcao(tr("Apurar Serviços Tomados"), [&](const auto &progresso) {
            // Read again after the question, because the row may have changed meanwhile. Leaving
            // here derives nothing, though the lists are still reread.
            if (situacaoApuracao(FContexto) != QLatin1String("AB"))
                return;
            postarApuracao(FContexto.MainTable());
            progresso(tr("Excluindo na Receita os eventos autorizados"), 0, 0);
            // On a refusal, already shown, the items stay as they are, so new ones are not derived
            // while the Receita still holds the authorised events.
            if (!excluirNaReceita([this] { FContexto.Reinf().excluirServicosTomados(); },
                                  tr("Não foi possivel reabrir o Reinf na Receita.\nSegue abaixo "
                                     "o erro retornado.\n"),
                                  tr("Reabrir Reinf")))
                return;
            progresso(tr("Apurando os Serviços Tomados"), 0, 0);
            // The transaction covers the derivation alone. The exclusion at the Receita is already
            // done and is not undone if gerarServicosTomados throws; in that case neither Commit
            // nor the stamp is reached.
            TTransacao t(FContexto.Banco());
            FContexto.Reinf().gerarServicosTomados();
            t.Commit();
            // The stamp comes after the commit and leaves the row in edit, to be written with its
            // next post.
            carimbarApuracao(FContexto.MainTable());
        });
    }

    TQueryEditavel *qryServicosTomados;
    TGrade *grdServicosTomados;
    QLabel *lblTitulo;
    QPushButton *btnApurarServicosTomados;
};

TAbaEventos *criarAbaServicosTomados(TContextoApuracao &pContexto, QWidget *parent) {
    return new TAbaServicosTomados(pContexto, parent);
}

} // namespace ui
} // namespace reinf

#include "AbaServicosTomados.moc"
