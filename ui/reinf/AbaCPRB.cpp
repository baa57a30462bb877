// The page "CPRB" (R-2060): the establishments of the contribution on gross
// revenue, typed or altered by hand, and the rectification of an authorised one.

#include "host/Rotinas.h"
#include "reinf/apuracao/ReinfApuracao.h"
#include "ui/framework/Mensagens.h"
#include "ui/reinf/AbaSerie2000.h"
#include "ui/reinf/AbaServicosTomados.h"
#include "ui/reinf/F_ApuracaoReinfDetalhesR2060.h"

#include <QLayout>
#include <QRegularExpression>

namespace reinf {
namespace ui {

using namespace serie2000;

namespace {

// Each total comes from its own lateral subquery, so one kind of child row never multiplies
// another. An activity with revenue 1000 and two processes still gives 1000, where a single join
// of activities and processes would sum it to 2000. The subqueries return one row even with no
// children, their sums then being null and turned to 0 by coalesce. Adjustments are split by type,
// 0 into reductions and 1 into increases. There is no comma after {situacao_rfb}, so the text put
// in its place has to end with one.
const char *const Sql2060 = R"(
select r.id_reinf_2060, r.id_reinf_apuracao, r.tipo_inscricao,
       case r.tipo_inscricao when 1 then 'CNPJ' when 4 then 'CNO' end as tipo_inscricao_descricao,
       case r.tipo_inscricao when 4 then r.numero_cno else dravo.so_numero(em.cgc) end
         as numero_inscricao,
       r.numero_cno,
       coalesce(t.valor_receita_atividade, 0) as valor_receita_atividade,
       coalesce(t.valor_contrib_receita_bruta, 0) as valor_contrib_receita_bruta,
       coalesce(p.valor_cprb_processo, 0) as valor_cprb_processo,
       coalesce(aj.ajuste_reducao, 0) as ajuste_reducao,
       coalesce(aj.ajuste_acrescimo, 0) as ajuste_acrescimo,
       {situacao_rfb}
       r.id_reinf_evento,
       a.codigo_empresa as empresa_apuracao,
       r.codigo_empresa,
       em.razao_social
  from dravo_fis.reinf_2060 r
  join dravo_fis.reinf_apuracao a on a.id_reinf_apuracao = r.id_reinf_apuracao
  left join dravo_fis.empresa em on em.codigo_empresa = r.codigo_empresa
  left join lateral (select sum(tt.valor_receita_atividade) as valor_receita_atividade,
                            sum(tt.valor_contrib_receita_bruta) as valor_contrib_receita_bruta
                       from dravo_fis.reinf_2060_atividade tt
                      where tt.id_reinf_2060 = r.id_reinf_2060) t on true
  left join lateral (select sum(pp.valor_contribuicao_suspensa) as valor_cprb_processo
                       from dravo_fis.reinf_2060_atividade tt
                       join dravo_fis.reinf_2060_processo pp
                         on pp.id_reinf_2060_atividade = tt.id_reinf_2060_atividade
                      where tt.id_reinf_2060 = r.id_reinf_2060) p on true
  left join lateral (select sum(j.valor_ajuste) filter (where j.tipo_ajuste = 0) as ajuste_reducao,
                            sum(j.valor_ajuste) filter (where j.tipo_ajuste = 1) as ajuste_acrescimo
                       from dravo_fis.reinf_2060_atividade tt
                       join dravo_fis.reinf_2060_ajuste j
                         on j.id_reinf_2060_atividade = tt.id_reinf_2060_atividade
                      where tt.id_reinf_2060 = r.id_reinf_2060) aj on true
 where r.id_reinf_apuracao = :id_reinf_apuracao
 order by r.id_reinf_2060)";

} // namespace

// Supplies what is particular to R-2060: the statements, the grid columns, the checks on a row and
// the texts of the rectification. It also adds a notice that takes the place of the page's content
// for periods before the event existed.
class TAbaCPRB : public TAbaEstabelecimentos {
    Q_OBJECT
public:
    TAbaCPRB(TContextoApuracao &ctx, QWidget *parent) : TAbaEstabelecimentos(ctx, parent) {
        setObjectName(QStringLiteral("tbsCPRB"));
        // The OLD_ parameters carry the values as they were read, so the update finds no row if
        // the company, registration type or event was changed in the meantime. ID_REINF_EVENTO may
        // be null, and "is not distinct from" lets null match null; a plain "=" would never match
        // a row that has no event yet.
        FUpdate.ModifySQL = QStringLiteral(
            "update dravo_fis.reinf_2060 set ID_REINF_APURACAO = :ID_REINF_APURACAO, "
            "ID_REINF_EVENTO = :ID_REINF_EVENTO, TIPO_INSCRICAO = :TIPO_INSCRICAO, NUMERO_CNO = "
            ":NUMERO_CNO, CODIGO_EMPRESA = :CODIGO_EMPRESA where ID_REINF_2060 = "
            ":OLD_ID_REINF_2060 and CODIGO_EMPRESA = "
            ":OLD_CODIGO_EMPRESA and TIPO_INSCRICAO = :OLD_TIPO_INSCRICAO and ID_REINF_EVENTO is "
            "not distinct from :OLD_ID_REINF_EVENTO");
        FUpdate.InsertSQL = QStringLiteral(
            "insert into dravo_fis.reinf_2060 (ID_REINF_2060, ID_REINF_APURACAO, ID_REINF_EVENTO, "
            "TIPO_INSCRICAO, NUMERO_CNO, CODIGO_EMPRESA) values (:ID_REINF_2060, "
            ":ID_REINF_APURACAO, :ID_REINF_EVENTO, :TIPO_INSCRICAO, :NUMERO_CNO, :CODIGO_EMPRESA)");
        FUpdate.DeleteSQL = QStringLiteral(
            "delete from dravo_fis.reinf_2060 where ID_REINF_2060 = :OLD_ID_REINF_2060");
        montar(QStringLiteral("2060"), comSituacaoEvento(Sql2060));
        // Titles are left empty here because retraduzir fills them in. Money format and soma are
        // separate switches: the CPRB value and both adjustments are formatted as money without
        // asking for a sum, while the revenue and the suspended CPRB ask for both.
        auto add = [&](const char *campo, int largura, bool dinheiro = false, bool soma = false) {
            FGrade->adicionarColuna(coluna(QString::fromLatin1(campo), {}, {}, largura,
                                           dinheiro ? Dinheiro : QString(), soma, Reais));
        };
        add("situacao_rfb", 80);
        add("razao_social", 300);
        add("valor_contrib_receita_bruta", 120, true);
        add("numero_inscricao", 130);
        add("valor_receita_atividade", 150, true, true);
        add("valor_cprb_processo", 130, true, true);
        add("ajuste_reducao", 140, true);
        add("ajuste_acrescimo", 150, true);

        pnlAviso = new QLabel(this);
        pnlAviso->setObjectName(QStringLiteral("pnlAviso"));
        pnlAviso->setAlignment(Qt::AlignCenter);
        pnlAviso->setAutoFillBackground(true);
        QFont f = pnlAviso->font();
        f.setBold(true);
        f.setPointSize(f.pointSize() + 4);
        pnlAviso->setFont(f);
        pnlAviso->setVisible(false);
        // The page's layout has to exist by now. The label goes in beside FConteudo and not inside
        // it, so that entrar can hide the content and still show the notice.
        layout()->addWidget(pnlAviso);
        // Has to follow both the columns and the label, since it titles the first and writes the
        // text of the second.
        retraduzir();
    }

    void entrar() override {
        TQueryEditavel &m = FContexto.MainTable();
        // A new assessment that already has its start date is posted before the list is entered,
        // because establishment rows refer to it by ID_REINF_APURACAO and the list joins to it.
        // Edit then puts the row back in edit state, so that the user can go on changing the
        // assessment.
        if (m.State() == TDataSetState::dsInsert &&
            !m.FieldByName(QStringLiteral("data_inicial")).IsNull()) {
            postarApuracao(m);
            m.Edit();
        }
        const QDate competencia = FContexto.DataInicial();
        // An invalid date has to be ruled out first, as QDate orders it before any real date and
        // the notice would appear for an assessment with no start date. With 2018-06-01 the notice
        // shows and the content hides; with 2018-07-01 it is the other way round.
        const bool antes = competencia.isValid() && competencia < QDate(2018, 7, 1);
        pnlAviso->setVisible(antes);
        FConteudo->setVisible(!antes);
        TAbaEstabelecimentos::entrar();
    }

    void retraduzir() override {
        lblTitulo->setText(tr("R-2060 - Contribuição Previdenciária sobre a Receita Bruta - CPRB"));
        btnRetificar->setText(tr("Retificar Evento"));
        btnRemover->setText(tr("Remover"));
        btnAdicionar->setText(tr("Adicionar"));
        btnAlterar->setText(tr("Alterar"));
        pnlAviso->setText(tr("Evento Disponível a partir de julho de 2018"));
        // Titles are matched to columns by position, so this list must keep the order and number
        // of the add calls in the constructor. A column added there needs its title at the same
        // place here.
        retitular(FGrade, {{tr("Sit. Evento"), {}},
                           {tr("Empresa"), {}},
                           {tr("Valor da CPRB"), {}},
                           {tr("Número Inscrição"), {}},
                           {tr("Valor Receita da Atividade"), {}},
                           {tr("Total CPRB Suspensa"), {}},
                           {tr("Total Ajuste de Redução"), {}},
                           {tr("Total Ajuste de Acréscimo"), {}}});
    }

protected:
    TF_DetailGrid5 *criarTela() override {
        // The screen is given the page's own list object, so it works on the same rows the grid
        // shows. The start date is passed as well, which the R-2050 screen does not take.
        return new TF_ApuracaoReinfDetalhesR2060(FLista, FContexto.CodigoEmpresa(),
                                                 FContexto.DataInicial(), FContexto.Janela());
    }

    void verificarCampos(TQueryEditavel &q) override {
        if (q.FieldByName(QStringLiteral("tipo_inscricao")).IsNull())
            recusar(tr("Não foi informado tipo de inscrição do estabelecimento"));
        // a construction site goes by its CNO; any other establishment has none
        TField &cno = q.FieldByName(QStringLiteral("NUMERO_CNO"));
        // Type 4 is the one the list query labels CNO and numbers from numero_cno; other types
        // take their number from the company's registration.
        if (q.FieldByName(QStringLiteral("tipo_inscricao")).AsInteger() == 4) {
            const QString numero = cno.AsString().trimmed();
            if (numero.isEmpty())
                recusar(tr("Não foi informado o número do CNO do estabelecimento"));
            // Exactly 12 digits and nothing else: 11 digits or a number typed with dots and a
            // slash is refused. An empty number was dealt with above so that it gets its own
            // message. Being static, the pattern is compiled once.
            static const QRegularExpression doze(QStringLiteral("^[0-9]{12}$"));
            if (!doze.match(numero).hasMatch())
                recusar(tr("O número do CNO do estabelecimento deve ter 12 dígitos"));
        } else if (!cno.IsNull()) {
            // A row switched from type 4 to type 1 still holds the CNO typed earlier; without this
            // it would be saved with the number of a site it no longer stands for.
            cno.Clear();
        }
        exigirEmpresaDaRaiz(q, tr("Não foi informada a empresa que auferiu a receita bruta!"),
                            tr("Não foi encontrada a empresa informada!"));
    }

    void pedirExclusaoNaReceita(double pIdEvento) override {
        FContexto.Reinf().excluirCPRB(pIdEvento);
    }
    TTextosRetificacao textosRetificacao() const override {
        TTextosRetificacao t;
        t.pergunta = tr("ATENÇÃO! Este evento está autorizado na Receita.\nPara alterar os dados é "
                        "necessário enviar à Receita uma instrução para excluir as informações do "
                        "CPRB.\nDeseja que o sistema envie a Receita a instrução de exclusão para "
                        "continuar com a alteração?");
        t.tituloPergunta = tr("CPRB");
        // Ends in a line break because the error returned is to be shown right below it.
        t.falha = tr("Não foi possivel excluir o evento R-2060 na Receita.\nSegue abaixo o erro "
                     "retornado.\n");
        t.titulo = tr("Excluir R-2060 Reinf");
        return t;
    }

private:
    QLabel *pnlAviso;
};

// The class is declared only in this source, so the page is created through this function and
// handled by its caller as a TAbaEventos.
TAbaEventos *criarAbaCPRB(TContextoApuracao &pContexto, QWidget *parent) {
    return new TAbaCPRB(pContexto, parent);
}

} // namespace ui
} // namespace reinf

#include "AbaCPRB.moc"
