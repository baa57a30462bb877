// The page "Produção Produtor Rural PJ / Agroindustria" (R-2050): establishment
// rows typed or altered by hand, and the rectification of an authorised one.

#include "ui/reinf/AbaSerie2000.h"

#include "host/Rotinas.h"
#include "reinf/apuracao/ReinfApuracao.h"
#include "ui/framework/Mensagens.h"
#include "ui/reinf/AbaServicosTomados.h"
#include "ui/reinf/F_ApuracaoReinfDetalhesR2050.h"

namespace reinf {
namespace ui {

using namespace serie2000;

// ---------------------------------------------------------------- R-2050

namespace {

// One row per establishment of the assessment with the sums of its types and
// processes and the situation of its event (an event whose exclusion the Receita
// accepted or is processing does not count).
const char *const Sql2050 = R"(
select r.id_reinf_2050, r.id_reinf_apuracao, r.id_reinf_evento, r.tipo_inscricao,
       substr(dravo.so_numero(em.cgc), 1, 50) as numero_inscricao,
       r.valor_contribuicao, r.valor_contribuicao_gilrat, r.valor_contribuicao_senar,
       coalesce(c.valor_receita_bruta, 0) as valor_receita_bruta,
       coalesce(p.valor_contrib_suspensa, 0) as valor_contrib_suspensa,
       coalesce(p.valor_contrib_suspensa_gilrat, 0) as valor_contrib_suspensa_gilrat,
       coalesce(p.valor_contrib_suspensa_senar, 0) as valor_contrib_suspensa_senar,
       {situacao_rfb}
       case r.tipo_inscricao when 1 then 'CNPJ' else 'Outros' end as tipo_inscricao_descricao,
       a.codigo_empresa as empresa_apuracao,
       r.codigo_empresa,
       em.razao_social
  from dravo_fis.reinf_2050 r
  join dravo_fis.reinf_apuracao a on a.id_reinf_apuracao = r.id_reinf_apuracao
  left join dravo_fis.empresa em on em.codigo_empresa = r.codigo_empresa
  left join lateral (select sum(cc.valor_receita_bruta) as valor_receita_bruta
                       from dravo_fis.reinf_2050_comercializacao cc
                      where cc.id_reinf_2050 = r.id_reinf_2050) c on true
  left join lateral (select sum(pp.valor_contrib_suspensa) as valor_contrib_suspensa,
                            sum(pp.valor_contrib_suspensa_gilrat) as valor_contrib_suspensa_gilrat,
                            sum(pp.valor_contrib_suspensa_senar) as valor_contrib_suspensa_senar
                       from dravo_fis.reinf_2050_comercializacao cc
                       join dravo_fis.reinf_2050_processo pp
                         on pp.id_reinf_2050_comercializacao = cc.id_reinf_2050_comercializacao
                      where cc.id_reinf_2050 = r.id_reinf_2050) p on true
 where r.id_reinf_apuracao = :id_reinf_apuracao
 order by r.id_reinf_2050)";

} // namespace

// Supplies what is particular to R-2050. The three contributions (social security, GILRAT and
// SENAR) are columns of the establishment row itself and must be filled in, while the gross
// revenue and the suspended amounts are summed from child rows when the list is read.
class TAbaComercializacaoProducao : public TAbaEstabelecimentos {
    Q_OBJECT
public:
    TAbaComercializacaoProducao(TContextoApuracao &ctx, QWidget *parent)
        : TAbaEstabelecimentos(ctx, parent) {
        setObjectName(QStringLiteral("tbsComercializacaoProducao"));
        // The registration number is not taken from the row: the subquery derives it from the
        // company's registration, digits only and at most 50 characters, so it changes together
        // with CODIGO_EMPRESA. The OLD_ parameters make the update miss if the company, the event
        // or one of the contributions has changed since the row was read. "is not distinct from"
        // is used for the columns that may be null, since "=" never matches null with null.
        FUpdate.ModifySQL = QStringLiteral(
            "update dravo_fis.reinf_2050 set ID_REINF_APURACAO = :ID_REINF_APURACAO, "
            "ID_REINF_EVENTO = :ID_REINF_EVENTO, TIPO_INSCRICAO = :TIPO_INSCRICAO, "
            "NUMERO_INSCRICAO = (select substr(dravo.so_numero(cgc), 1, 50) from "
            "dravo_fis.empresa where codigo_empresa = :CODIGO_EMPRESA), VALOR_CONTRIBUICAO = "
            ":VALOR_CONTRIBUICAO, VALOR_CONTRIBUICAO_GILRAT = :VALOR_CONTRIBUICAO_GILRAT, "
            "VALOR_CONTRIBUICAO_SENAR = :VALOR_CONTRIBUICAO_SENAR, CODIGO_EMPRESA = "
            ":CODIGO_EMPRESA where ID_REINF_2050 = :OLD_ID_REINF_2050 and CODIGO_EMPRESA = "
            ":OLD_CODIGO_EMPRESA and ID_REINF_EVENTO is not distinct from :OLD_ID_REINF_EVENTO "
            "and VALOR_CONTRIBUICAO is not distinct from :OLD_VALOR_CONTRIBUICAO and "
            "VALOR_CONTRIBUICAO_GILRAT is not distinct from :OLD_VALOR_CONTRIBUICAO_GILRAT and "
            "VALOR_CONTRIBUICAO_SENAR is not distinct from :OLD_VALOR_CONTRIBUICAO_SENAR");
        // The number is looked up from the company here too, in the same way as in the update, so
        // both must be changed together. If no company has the code, the subquery gives null for
        // the number.
        FUpdate.InsertSQL = QStringLiteral(
            "insert into dravo_fis.reinf_2050 (ID_REINF_2050, ID_REINF_APURACAO, ID_REINF_EVENTO, "
            "TIPO_INSCRICAO, NUMERO_INSCRICAO, VALOR_CONTRIBUICAO, VALOR_CONTRIBUICAO_GILRAT, "
            "VALOR_CONTRIBUICAO_SENAR, CODIGO_EMPRESA) values (:ID_REINF_2050, "
            ":ID_REINF_APURACAO, :ID_REINF_EVENTO, :TIPO_INSCRICAO, (select "
            "substr(dravo.so_numero(cgc), 1, 50) from dravo_fis.empresa where codigo_empresa = "
            ":CODIGO_EMPRESA), :VALOR_CONTRIBUICAO, :VALOR_CONTRIBUICAO_GILRAT, "
            ":VALOR_CONTRIBUICAO_SENAR, :CODIGO_EMPRESA)");
        // Only the key is compared, so unlike the update the delete does not depend on the other
        // columns still holding the values that were read.
        FUpdate.DeleteSQL = QStringLiteral(
            "delete from dravo_fis.reinf_2050 where ID_REINF_2050 = :OLD_ID_REINF_2050");
        // The three names listed are the contribution columns that verificarCampos requires and
        // that the update compares with their old values. The query shows the number derived from
        // the company's present registration, not the stored NUMERO_INSCRICAO.
        montar(QStringLiteral("2050"), comSituacaoEvento(Sql2050),
               {"VALOR_CONTRIBUICAO", "VALOR_CONTRIBUICAO_GILRAT", "VALOR_CONTRIBUICAO_SENAR"});
        // One flag serves both purposes here: a money column is also one that asks for a sum.
        // Columns added without it, such as the company name, get neither. Titles stay empty until
        // retraduzir sets them.
        auto add = [&](const char *campo, int largura, bool dinheiro = false) {
            FGrade->adicionarColuna(coluna(QString::fromLatin1(campo), {}, {}, largura,
                                           dinheiro ? Dinheiro : QString(), dinheiro, Reais));
        };
        add("situacao_rfb", 80);
        add("razao_social", 230);
        add("numero_inscricao", 130);
        add("valor_receita_bruta", 130, true);
        add("valor_contribuicao", 130, true);
        add("valor_contribuicao_gilrat", 120, true);
        add("valor_contribuicao_senar", 120, true);
        add("valor_contrib_suspensa", 120, true);
        add("valor_contrib_suspensa_gilrat", 140, true);
        add("valor_contrib_suspensa_senar", 140, true);
        // Comes last because the titles can only be given to columns that are already in the grid.
        retraduzir();
    }

    void retraduzir() override {
        lblTitulo->setText(
            tr("R-2050 - Comercialização da Produção por Produtor Rural PJ/Agroindústria"));
        btnRetificar->setText(tr("Retificar Evento"));
        btnRemover->setText(tr("Remover"));
        btnAdicionar->setText(tr("Adicionar"));
        btnAlterar->setText(tr("Alterar"));
        // One translated heading shared by the last three columns, whose own titles would
        // otherwise read much like those of the contributions before them. Keeping it in one
        // variable guarantees that the three texts are identical.
        const QString suspensas = tr("Contribuições Suspensas por Processos");
        // Goes by position: ten titles for the ten add calls of the constructor, in the same
        // order. Moving a column there without moving its title here would put the wrong heading
        // over the amounts.
        retitular(FGrade, {{tr("Sit. Evento"), {}},
                           {tr("Empresa"), {}},
                           {tr("Num. Inscrição"), {}},
                           {tr("Total Receita Bruta"), {}},
                           {tr("Contrib. Previdenciaria"), {}},
                           {tr("Contrib. GILRAT "), {}},
                           {tr("Contrib. SENAR"), {}},
                           {tr("Total Contrib."), suspensas},
                           {tr("Total Contrib. GILRAT"), suspensas},
                           {tr("Total Contrib. SENAR"), suspensas}});
    }

protected:
    TF_DetailGrid5 *criarTela() override {
        // The screen receives FLista itself, so what it alters is the row of this page's list.
        // Company code and parent window come from the assessment at the moment of the call.
        return new TF_ApuracaoReinfDetalhesR2050(FLista, FContexto.CodigoEmpresa(),
                                                 FContexto.Janela());
    }

    void verificarCampos(TQueryEditavel &q) override {
        // Only a missing value is refused. Zero is not null and passes, so an establishment that
        // owes nothing for one of the contributions must have 0 entered rather than the field left
        // blank.
        if (q.FieldByName(QStringLiteral("VALOR_CONTRIBUICAO")).IsNull())
            recusar(tr("Não foi informado o valor da contribuição previdenciária"));
        if (q.FieldByName(QStringLiteral("VALOR_CONTRIBUICAO_GILRAT")).IsNull())
            recusar(tr("Não foi informado o valor da contribuição GILRAT"));
        if (q.FieldByName(QStringLiteral("VALOR_CONTRIBUICAO_SENAR")).IsNull())
            recusar(tr("Não foi informado o valor da contribuição SENAR"));
        // The two texts keep apart a company that was not informed and one that was informed but
        // not found. It runs after the amounts, so a missing contribution is reported first.
        exigirEmpresaDaRaiz(q, tr("Não foi informada a empresa que comercializou a produção!"),
                            tr("Não foi encontrada a empresa informada!"));
    }

    void pedirExclusaoNaReceita(double pIdEvento) override {
        // Asks for the exclusion of the event, not of the establishment row: the argument is the
        // event's id, the one held in ID_REINF_EVENTO, and not ID_REINF_2050.
        FContexto.Reinf().excluirComercializacaoProducao(pIdEvento);
    }
    TTextosRetificacao textosRetificacao() const override {
        TTextosRetificacao t;
        // Asked before anything is sent, as the data of an authorised event can be altered only
        // after its exclusion at the Receita. The line breaks are part of the message and have to
        // be kept in translations.
        t.pergunta =
            tr("ATENÇÃO! Este evento está autorizado na Receita.\nPara alterar os dados é "
               "necessário enviar à Receita uma instrução para excluir as informações da "
               "Comrecialização da Produção.\nDeseja que o sistema envie a Receita a instrução "
               "de exclusão para continuar com a alteração?");
        t.tituloPergunta = tr("Comercialização da Produção");
        // The final line break leaves the returned error on a line of its own under this text.
        t.falha = tr("Não foi possivel excluir o evento R-2050 na Receita.\nSegue abaixo o erro "
                     "retornado.\n");
        t.titulo = tr("Excluir R-2050 Reinf");
        return t;
    }
};

// Gives access to a class declared only in this source; the caller sees it as a TAbaEventos, and
// the parent is handed on to the widget's constructor.
TAbaEventos *criarAbaComercializacaoProducao(TContextoApuracao &pContexto, QWidget *parent) {
    return new TAbaComercializacaoProducao(pContexto, parent);
}

} // namespace ui
} // namespace reinf

#include "AbaComercializacaoProducao.moc"
