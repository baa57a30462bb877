// The page "Produção Produtor Rural PJ / Agroindustria" (R-2050), and the frame it
// shares with the CPRB page: establishment rows typed or altered by hand.

#include "ui/reinf/AbaComercializacaoProducao.h"

#include "host/Rotinas.h"
#include "reinf/apuracao/ReinfApuracao.h"
#include "ui/framework/Mensagens.h"
#include "ui/reinf/AbaServicosTomados.h"
#include "ui/reinf/F_ApuracaoReinfDetalhesR2050.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace reinf {
namespace ui {

using namespace serie2000;

// ---------------------------------------------------------------- shared frame

TAbaEstabelecimentos::TAbaEstabelecimentos(TContextoApuracao &ctx, QWidget *parent)
    : TAbaEventos(ctx, parent) {}

void TAbaEstabelecimentos::montar(const QString &sufixo, const QString &sql) {
    FLista = new TQueryEditavel(&FContexto.Banco(), this);
    FLista->setObjectName(QStringLiteral("qry") + sufixo);
    FLista->setSQL(sql);
    FLista->UpdateObject = &FUpdate;
    FLista->AfterOpen = [](TQueryEditavel &q) {
        q.Info(QStringLiteral("numero_inscricao")).EditMask = MascaraCnpj;
    };
    FLista->OnNewRecord = [this](TQueryEditavel &q) { preencherNovo(q); };
    FLista->BeforePost = [this](TQueryEditavel &q) { verificarAntesGravar(q); };
    FLista->AfterPost = [](TQueryEditavel &q) { aplicarJa(q); };
    FLista->BeforeDelete = [this](TQueryEditavel &q) {
        FEventoRemovido = q.FieldByName(QStringLiteral("id_reinf_evento")).AsFloat();
    };
    FLista->AfterDelete = [this](TQueryEditavel &q) {
        aplicarJa(q);
        // the row's event, never sent and now without data, goes with it
        if (FEventoRemovido <= 0)
            return;
        TQuery ev(&FContexto.Banco());
        ev.setSQL(QStringLiteral(
            "delete from dravo_fis.reinf_evento e where e.id_reinf_evento = :id "
            "and e.situacao_rfb = 'NE' and e.tipo_evento in ('R2050', 'R2060') "
            "and not exists (select 1 from dravo_fis.reinf_2050 r where r.id_reinf_evento = "
            "e.id_reinf_evento) and not exists (select 1 from dravo_fis.reinf_2060 r where "
            "r.id_reinf_evento = e.id_reinf_evento) and not exists (select 1 from "
            "dravo_fis.reinf_evento x where x.id_reinf_evento_referencia = e.id_reinf_evento)"));
        ev.ParamByName(QStringLiteral("id")).setAsFloat(FEventoRemovido);
        ev.ExecSQL();
    };
    FLista->AfterScroll = [this](TQueryEditavel &) { aplicarRegrasLinha(); };
    connect(FLista, &TQueryEditavel::aberto, this, [this] { aplicarRegrasLinha(); });
    connect(FLista, &TQueryEditavel::registroMovido, this, [this](int) { aplicarRegrasLinha(); });

    FConteudo = new QWidget(this);
    auto *externo = new QVBoxLayout(this);
    externo->setContentsMargins(0, 0, 0, 0);
    externo->addWidget(FConteudo);
    auto *lay = new QVBoxLayout(FConteudo);
    auto *topo = new QHBoxLayout;
    lblTitulo = tituloPagina(FConteudo);
    topo->addWidget(lblTitulo, 1);
    btnRetificar =
        botao(QStringLiteral("btnExcluir") + sufixo + QStringLiteral("Receita"), FConteudo);
    btnRemover = botao(QStringLiteral("btnRemover") + sufixo, FConteudo);
    btnAdicionar = botao(QStringLiteral("btnAdicionar") + sufixo, FConteudo);
    btnAlterar = botao(QStringLiteral("btnAlterar") + sufixo, FConteudo);
    for (QPushButton *b : {btnRetificar, btnRemover, btnAdicionar, btnAlterar})
        topo->addWidget(b);
    lay->addLayout(topo);
    FGrade = new TGrade(FConteudo);
    FGrade->setObjectName(QStringLiteral("grd") + sufixo);
    FGrade->setSomenteLeitura(true);
    FGrade->setDataSet(FLista);
    lay->addWidget(FGrade, 1);

    connect(btnRetificar, &QPushButton::clicked, this, [this] { retificar(); });
    connect(btnAdicionar, &QPushButton::clicked, this, [this] { adicionar(); });
    connect(btnAlterar, &QPushButton::clicked, this, [this] { alterar(); });
    connect(btnRemover, &QPushButton::clicked, this, [this] { remover(); });
    new TMenuGrade(FGrade, btnAdicionar, btnAlterar, btnRemover);
    aplicarRegrasLinha();
}

void TAbaEstabelecimentos::entrar() {
    reabrirListas();
}

void TAbaEstabelecimentos::reabrirListas() {
    FLista->Close();
    FLista->ParamByName(QStringLiteral("id_reinf_apuracao")).setAsFloat(FContexto.IdApuracao());
    FLista->Open();
    aplicarRegrasLinha();
}

void TAbaEstabelecimentos::aplicarEdicao(bool pLiberada) {
    FLiberada = pLiberada;
    aplicarRegrasLinha();
}

bool TAbaEstabelecimentos::apuracaoAberta() {
    try {
        return situacaoApuracao(FContexto) == QLatin1String("AB");
    } catch (...) {
        return false;
    }
}

// "Retificar Evento" only on an authorised row of an open assessment; "Alterar"
// and "Remover" on an unsent row (or an empty list) of an open assessment.
void TAbaEstabelecimentos::aplicarRegrasLinha() {
    if (!btnRetificar)
        return;
    const bool aberta = FLiberada && apuracaoAberta();
    const QString sit = situacaoLinha(*FLista);
    const bool vazia = !FLista->Active() || FLista->IsEmpty();
    btnRetificar->setEnabled(aberta && sit == QLatin1String("A"));
    btnAdicionar->setEnabled(aberta);
    btnAlterar->setEnabled(aberta && (vazia || sit == QLatin1String("NE")));
    btnRemover->setEnabled(aberta && (vazia || sit == QLatin1String("NE")));
}

void TAbaEstabelecimentos::changeEvent(QEvent *e) {
    if (e->type() == QEvent::LanguageChange)
        retraduzir();
    TAbaEventos::changeEvent(e);
}

namespace {
// The assessment row being inserted is written first (the rows need their parent).
void gravarApuracaoNova(TContextoApuracao &ctx) {
    TQueryEditavel &m = ctx.MainTable();
    if (m.State() != TDataSetState::dsInsert)
        return;
    postarApuracao(m);
    m.Edit();
}
} // namespace

void TAbaEstabelecimentos::adicionar() {
    try {
        gravarApuracaoNova(FContexto);
        std::unique_ptr<TF_DetailGrid5> tela(criarTela());
        tela->NovoRegistro(FLista);
    } catch (const std::exception &e) {
        mostrarErro(e, FContexto.Janela());
    }
    reabrirListas();
    emit apuracaoAlterada();
}

void TAbaEstabelecimentos::alterar() {
    if (!FLista->Active() || FLista->IsEmpty()) {
        adicionar(); // an empty list starts a new row
        return;
    }
    try {
        gravarApuracaoNova(FContexto);
        std::unique_ptr<TF_DetailGrid5> tela(criarTela());
        tela->AlteraRegistro(FLista);
    } catch (const std::exception &e) {
        mostrarErro(e, FContexto.Janela());
    }
    reabrirListas();
    emit apuracaoAlterada();
}

void TAbaEstabelecimentos::remover() {
    if (!FLista->Active() || FLista->IsEmpty())
        return;
    try {
        std::unique_ptr<TF_DetailGrid5> tela(criarTela());
        tela->ExcluiRegistro(FLista);
    } catch (const std::exception &e) {
        mostrarErro(e, FContexto.Janela());
    }
    reabrirListas();
    emit apuracaoAlterada();
}

void TAbaEstabelecimentos::retificar() {
    if (FExecutando || situacaoLinha(*FLista) != QLatin1String("A"))
        return;
    if (!confirmar(textoRetificar(), FContexto.Janela(), tituloPerguntaRetificar()))
        return;
    const double evento = FLista->FieldByName(QStringLiteral("id_reinf_evento")).AsFloat();
    FExecutando = true;
    try {
        FContexto.executarLongo(tituloRetificar(), [&](const TContextoApuracao::TProgresso &prog) {
            prog(tituloRetificar(), 0, 0);
            try {
                excluirNaReceita(evento);
                exigirExclusaoAceita(FContexto.Reinf());
            } catch (const std::exception &e) {
                mostrarFalha(textoFalhaRetificar() + QString::fromUtf8(e.what()),
                             FContexto.Janela(), tituloRetificar());
            }
        });
    } catch (...) {
        FExecutando = false;
        reabrirListas();
        emit apuracaoAlterada();
        throw;
    }
    FExecutando = false;
    reabrirListas();
    emit apuracaoAlterada();
}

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
       coalesce((select ev.situacao_rfb from dravo_fis.reinf_evento ev
                  where ev.id_reinf_evento = r.id_reinf_evento
                    and not exists (select 1 from dravo_fis.reinf_evento x
                                     where x.id_reinf_evento_referencia = ev.id_reinf_evento
                                       and x.tipo_evento = 'R9000'
                                       and x.situacao_rfb in ('A', 'P'))), 'NE') as situacao_rfb,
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

// The company is checked against the assessment's CNPJ root again when the row
// is written, whatever the screen let through.
const char *const EstabelecimentoDaRaiz =
    "SELECT count(*) FROM dravo_fis.empresa e, dravo_fis.empresa em WHERE e.codigo_empresa = "
    ":empresa_apuracao AND SUBSTR(DRAVO.so_numero(e.cgc),1,8) = "
    "SUBSTR(DRAVO.so_numero(em.cgc),1,8) AND em.codigo_empresa = :codigo";

} // namespace

class TAbaComercializacaoProducao : public TAbaEstabelecimentos {
    Q_OBJECT
public:
    TAbaComercializacaoProducao(TContextoApuracao &ctx, QWidget *parent)
        : TAbaEstabelecimentos(ctx, parent) {
        setObjectName(QStringLiteral("tbsComercializacaoProducao"));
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
        FUpdate.InsertSQL = QStringLiteral(
            "insert into dravo_fis.reinf_2050 (ID_REINF_2050, ID_REINF_APURACAO, ID_REINF_EVENTO, "
            "TIPO_INSCRICAO, NUMERO_INSCRICAO, VALOR_CONTRIBUICAO, VALOR_CONTRIBUICAO_GILRAT, "
            "VALOR_CONTRIBUICAO_SENAR, CODIGO_EMPRESA) values (:ID_REINF_2050, "
            ":ID_REINF_APURACAO, :ID_REINF_EVENTO, :TIPO_INSCRICAO, (select "
            "substr(dravo.so_numero(cgc), 1, 50) from dravo_fis.empresa where codigo_empresa = "
            ":CODIGO_EMPRESA), :VALOR_CONTRIBUICAO, :VALOR_CONTRIBUICAO_GILRAT, "
            ":VALOR_CONTRIBUICAO_SENAR, :CODIGO_EMPRESA)");
        FUpdate.DeleteSQL = QStringLiteral(
            "delete from dravo_fis.reinf_2050 where ID_REINF_2050 = :OLD_ID_REINF_2050");
        montar(QStringLiteral("2050"), QString::fromUtf8(Sql2050));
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
        retraduzir();
    }

    void retraduzir() override {
        lblTitulo->setText(
            tr("R-2050 - Comercialização da Produção por Produtor Rural PJ/Agroindústria"));
        btnRetificar->setText(tr("Retificar Evento"));
        btnRemover->setText(tr("Remover"));
        btnAdicionar->setText(tr("Adicionar"));
        btnAlterar->setText(tr("Alterar"));
        const QString suspensas = tr("Contribuições Suspensas por Processos");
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
        return new TF_ApuracaoReinfDetalhesR2050(FLista, FContexto.CodigoEmpresa(),
                                                 FContexto.Janela());
    }

    void preencherNovo(TQueryEditavel &q) override {
        q.FieldByName(QStringLiteral("ID_REINF_2050"))
            .setValue(ProximoValorSequencia(QStringLiteral("dravo_fis.sq_reinf_2050")));
        q.FieldByName(QStringLiteral("ID_REINF_APURACAO")).setValue(FContexto.IdApuracao());
        q.FieldByName(QStringLiteral("TIPO_INSCRICAO")).setValue(1.0);
        for (const char *c :
             {"VALOR_CONTRIBUICAO", "VALOR_CONTRIBUICAO_GILRAT", "VALOR_CONTRIBUICAO_SENAR"})
            q.FieldByName(QString::fromLatin1(c)).setValue(QStringLiteral("0"));
    }

    void verificarAntesGravar(TQueryEditavel &q) override {
        auto recusar = [this](const QString &texto) {
            MessageDlg(texto, TMsgDlgType::mtError, mbOK, FContexto.Janela());
            throw EAbort();
        };
        if (q.FieldByName(QStringLiteral("VALOR_CONTRIBUICAO")).IsNull())
            recusar(tr("Não foi informado o valor da contribuição previdenciária"));
        if (q.FieldByName(QStringLiteral("VALOR_CONTRIBUICAO_GILRAT")).IsNull())
            recusar(tr("Não foi informado o valor da contribuição GILRAT"));
        if (q.FieldByName(QStringLiteral("VALOR_CONTRIBUICAO_SENAR")).IsNull())
            recusar(tr("Não foi informado o valor da contribuição SENAR"));
        TField &empresa = q.FieldByName(QStringLiteral("CODIGO_EMPRESA"));
        if (empresa.IsNull())
            recusar(tr("Não foi informada a empresa que comercializou a produção!"));
        TQuery raiz(&FContexto.Banco());
        raiz.setSQL(QString::fromUtf8(EstabelecimentoDaRaiz));
        raiz.ParamByName(QStringLiteral("empresa_apuracao")).setAsFloat(FContexto.CodigoEmpresa());
        raiz.ParamByName(QStringLiteral("codigo")).setAsFloat(empresa.AsFloat());
        raiz.Open();
        if (raiz.Fields(0).AsInteger() == 0)
            recusar(tr("Não foi encontrada a empresa informada!"));
    }

    void excluirNaReceita(double pIdEvento) override {
        FContexto.Reinf().excluirComercializacaoProducao(pIdEvento);
    }
    QString textoRetificar() const override {
        return tr("ATENÇÃO! Este evento está autorizado na Receita.\nPara alterar os dados é "
                  "necessário enviar à Receita uma instrução para excluir as informações da "
                  "Comrecialização da Produção.\nDeseja que o sistema envie a Receita a instrução "
                  "de exclusão para continuar com a alteração?");
    }
    QString textoFalhaRetificar() const override {
        return tr("Não foi possivel excluir o evento R-2050 na Receita.\nSegue abaixo o erro "
                  "retornado.\n");
    }
    QString tituloRetificar() const override { return tr("Excluir R-2050 Reinf"); }
    QString tituloPerguntaRetificar() const override { return tr("Comercialização da Produção"); }
};

TAbaEventos *criarAbaComercializacaoProducao(TContextoApuracao &pContexto, QWidget *parent) {
    return new TAbaComercializacaoProducao(pContexto, parent);
}

} // namespace ui
} // namespace reinf

#include "AbaComercializacaoProducao.moc"
