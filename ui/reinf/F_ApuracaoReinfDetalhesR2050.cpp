#include "ui/reinf/F_ApuracaoReinfDetalhesR2050.h"

#include "host/Rotinas.h"
#include "ui/framework/Mensagens.h"
#include "ui/framework/Pesquisa.h"
#include "ui/reinf/AbaServicosTomados.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace reinf {
namespace ui {

QVariant TEditCodigo::valorDigitado() const {
    static const QRegularExpression inteiro(QStringLiteral("^\\s*\\d{1,9}\\s*$"));
    FTextoInvalido = !text().trimmed().isEmpty() && !inteiro.match(text()).hasMatch();
    if (FTextoInvalido)
        return {};
    return TDBEdit::valorDigitado();
}

void TEditCodigo::exibir() {
    TField *f = campo();
    if (FTextoInvalido && f && f->IsNull()) {
        FModificado = false;
        return;
    }
    FTextoInvalido = false;
    TDBEdit::exibir();
}

namespace serie2000 {

const QColor CorEditavel(255, 255, 128); // 8454143

void mostrarDoInicio(QLineEdit *edit) {
    QObject::connect(edit, &QLineEdit::textChanged, edit, [edit] { edit->setCursorPosition(0); });
}

QString sqlEstabelecimentos(double pCodigoEmpresaApuracao) {
    // the assessment's company is a numeric id of the program
    return QStringLiteral(
               "SELECT em.codigo_empresa, em.razao_social FROM dravo_fis.empresa e, "
               "dravo_fis.empresa em WHERE e.codigo_empresa = %1 AND "
               "SUBSTR(DRAVO.so_numero(e.cgc),1,8) = SUBSTR(DRAVO.so_numero(em.cgc),1,8) "
               "ORDER BY codigo_empresa")
        .arg(qint64(pCodigoEmpresaApuracao));
}

QString sqlProcessos() {
    return QStringLiteral(
        " select s.id_reinf_processo_suspensao \"ID\", p.numero_processo \"Numero Processo\", "
        "i.descricao \"Indicativo Suspensão\", CASE p.codigo_tipo_processo WHEN 1 THEN "
        "'Administrativo' WHEN 2 THEN 'Judicial' END \"Tipo Processo\", p.inicio_validade "
        "\"Inicio Validade\", p.fim_validade \"Fim Validade\" from dravo_fis.reinf_processo p, "
        "dravo_fis.reinf_processo_suspensao s, dravo_fis.v_reinf_indicativo_suspensao i where "
        "p.id_reinf_processo = s.id_reinf_processo and s.codigo_indicativo_suspensao = i.codigo");
}

TF_PesquisaGlobal5 *dialogoPesquisa(QWidget *tela) {
    if (F_PesquisaGlobal5)
        return F_PesquisaGlobal5;
    auto *proprio = tela->findChild<TF_PesquisaGlobal5 *>(QStringLiteral("pesquisaPropria"));
    if (!proprio) {
        proprio = new TF_PesquisaGlobal5(tela);
        proprio->setObjectName(QStringLiteral("pesquisaPropria"));
    }
    return proprio;
}

namespace {
void editar(TQueryEditavel *lista) {
    if (lista->State() == TDataSetState::dsBrowse)
        lista->Edit();
}
} // namespace

void verificarEstabelecimento(TEditCodigo *edit, TQueryEditavel *lista,
                              double pCodigoEmpresaApuracao, QWidget *tela) {
    const QString texto = edit->text().trimmed();
    TField &nome = lista->FieldByName(QStringLiteral("razao_social"));
    auto limparNome = [&] {
        if (!nome.IsNull()) {
            editar(lista);
            nome.Clear();
        }
    };
    if (texto.isEmpty()) {
        limparNome();
        return;
    }
    static const QRegularExpression inteiro(QStringLiteral("^\\d{1,9}$"));
    if (!inteiro.match(texto).hasMatch()) {
        limparNome();
        MessageDlg(QCoreApplication::translate("reinf::ui::serie2000",
                                               "Náo foi informada uma empresa válida!"),
                   TMsgDlgType::mtError, mbOK, tela);
        throw EAbort();
    }
    TQuery q(&lista->Database());
    q.setSQL(QStringLiteral("SELECT em.razao_social FROM dravo_fis.empresa e, dravo_fis.empresa em "
                            "WHERE e.codigo_empresa = :empresa_apuracao AND "
                            "SUBSTR(DRAVO.so_numero(e.cgc),1,8) = "
                            "SUBSTR(DRAVO.so_numero(em.cgc),1,8) AND em.codigo_empresa = :codigo"));
    q.ParamByName(QStringLiteral("empresa_apuracao")).setAsFloat(pCodigoEmpresaApuracao);
    q.ParamByName(QStringLiteral("codigo")).setAsFloat(texto.toDouble());
    q.Open();
    if (q.IsEmpty()) {
        limparNome();
        MessageDlg(QCoreApplication::translate("reinf::ui::serie2000",
                                               "Não foi encontrada a empresa informada!"),
                   TMsgDlgType::mtError, mbOK, tela);
        throw EAbort();
    }
    editar(lista);
    nome.setValue(q.Fields(0).Value());
}

void pesquisarEstabelecimento(TEditCodigo *edit, TQueryEditavel *lista,
                              double pCodigoEmpresaApuracao, QWidget *tela) {
    const QVariant v = dialogoPesquisa(tela)->Open(sqlEstabelecimentos(pCodigoEmpresaApuracao), 1,
                                                   2, 1, TPgStyle::pgWordSearch);
    if (v.isNull())
        return;
    editar(lista);
    lista->FieldByName(QStringLiteral("CODIGO_EMPRESA")).setValue(v);
    edit->exibir();
    verificarEstabelecimento(edit, lista, pCodigoEmpresaApuracao, tela);
}

void pesquisarProcesso(TQueryEditavel *lista, QWidget *tela) {
    if (!lista->Active() || lista->RecNo() < 0)
        return;
    const QVariant v = dialogoPesquisa(tela)->Open(sqlProcessos(), 1, 2, 1, TPgStyle::pgWordSearch);
    if (v.isNull() || v.toString().isEmpty()) {
        if (lista->State() != TDataSetState::dsBrowse)
            lista->Cancel();
        return;
    }
    editar(lista);
    const QString suspensao = QStringLiteral("dravo_fis.reinf_processo_suspensao");
    const QString chave = QStringLiteral("id_reinf_processo_suspensao");
    lista->FieldByName(chave).setValue(v.toDouble());
    const QVariant indicativo =
        BuscaCampo(suspensao, QStringLiteral("codigo_indicativo_suspensao"), chave, v.toDouble());
    lista->FieldByName(QStringLiteral("descricao_indicativo_suspensao"))
        .setValue(BuscaCampo(QStringLiteral("dravo_fis.v_reinf_indicativo_suspensao"),
                             QStringLiteral("descricao"), QStringLiteral("codigo"), indicativo));
    const QVariant processo =
        BuscaCampo(suspensao, QStringLiteral("id_reinf_processo"), chave, v.toDouble());
    lista->FieldByName(QStringLiteral("numero_processo"))
        .setValue(BuscaCampo(QStringLiteral("dravo_fis.reinf_processo"),
                             QStringLiteral("numero_processo"), QStringLiteral("id_reinf_processo"),
                             processo));
}

} // namespace serie2000

using namespace serie2000;

namespace {

const char *const SqlComercializacao = R"(
select c.id_reinf_2050_comercializacao, c.id_reinf_2050, c.indicativo_comercializacao,
       c.valor_receita_bruta, v.descricao as descricao_indicativo_comerc,
       coalesce(p.valor_contrib_suspensa, 0) as valor_contrib_suspensa,
       coalesce(p.valor_contrib_suspensa_gilrat, 0) as valor_contrib_suspensa_gilrat,
       coalesce(p.valor_contrib_suspensa_senar, 0) as valor_contrib_suspensa_senar
  from dravo_fis.reinf_2050_comercializacao c
  left join dravo_fis.v_indicativo_comercializacao v on v.codigo = c.indicativo_comercializacao
  left join lateral (select sum(pp.valor_contrib_suspensa) as valor_contrib_suspensa,
                            sum(pp.valor_contrib_suspensa_gilrat) as valor_contrib_suspensa_gilrat,
                            sum(pp.valor_contrib_suspensa_senar) as valor_contrib_suspensa_senar
                       from dravo_fis.reinf_2050_processo pp
                      where pp.id_reinf_2050_comercializacao = c.id_reinf_2050_comercializacao) p
    on true
 where c.id_reinf_2050 = :id_reinf_2050
 order by c.id_reinf_2050_comercializacao)";

const char *const SqlProcessos2050 = R"(
select p.id_reinf_2050_processo, p.id_reinf_2050_comercializacao, p.id_reinf_processo_suspensao,
       p.valor_contrib_suspensa, p.valor_contrib_suspensa_gilrat, p.valor_contrib_suspensa_senar,
       i.descricao as descricao_indicativo_suspensao, pr.numero_processo
  from dravo_fis.reinf_2050_processo p
  join dravo_fis.reinf_processo_suspensao s
    on s.id_reinf_processo_suspensao = p.id_reinf_processo_suspensao
  join dravo_fis.v_reinf_indicativo_suspensao i on i.codigo = s.codigo_indicativo_suspensao
  join dravo_fis.reinf_processo pr on pr.id_reinf_processo = s.id_reinf_processo
 where p.id_reinf_2050_comercializacao = :id_reinf_2050_comercializacao
 order by p.id_reinf_2050_processo)";

void posicionar(QGridLayout *g, int linha, QLabel *rotulo, QWidget *w, int colunas = 1) {
    g->addWidget(rotulo, linha, 0);
    g->addWidget(w, linha, 1, 1, colunas);
}

// Refuses the post of a row (the user was told).
[[noreturn]] void recusar(const QString &texto, QWidget *tela) {
    MessageDlg(texto, TMsgDlgType::mtError, mbOK, tela);
    throw EAbort();
}

} // namespace

// ---------------------------------------------------------------- establishment

TF_ApuracaoReinfDetalhesR2050::TF_ApuracaoReinfDetalhesR2050(TQueryEditavel *pLista,
                                                             double pCodigoEmpresaApuracao,
                                                             QWidget *parent)
    : TF_DetailGrid5(parent), FCodigoEmpresaApuracao(pCodigoEmpresaApuracao), dsr2050(pLista) {
    setObjectName(QStringLiteral("F_ApuracaoReinfDetalhesR2050"));
    qry2050Comercializacao = new TQueryEditavel(&pLista->Database(), this);
    qry2050Comercializacao->setObjectName(QStringLiteral("qry2050Comercializacao"));
    qry2050Comercializacao->setSQL(QString::fromUtf8(SqlComercializacao));
    upd2050Comercializacao.ModifySQL = QStringLiteral(
        "update dravo_fis.reinf_2050_comercializacao set ID_REINF_2050 = :ID_REINF_2050, "
        "INDICATIVO_COMERCIALIZACAO = :INDICATIVO_COMERCIALIZACAO, VALOR_RECEITA_BRUTA = "
        ":VALOR_RECEITA_BRUTA where ID_REINF_2050_COMERCIALIZACAO = "
        ":OLD_ID_REINF_2050_COMERCIALIZACAO and INDICATIVO_COMERCIALIZACAO = "
        ":OLD_INDICATIVO_COMERCIALIZACAO and VALOR_RECEITA_BRUTA = :OLD_VALOR_RECEITA_BRUTA");
    upd2050Comercializacao.InsertSQL = QStringLiteral(
        "insert into dravo_fis.reinf_2050_comercializacao (ID_REINF_2050_COMERCIALIZACAO, "
        "ID_REINF_2050, INDICATIVO_COMERCIALIZACAO, VALOR_RECEITA_BRUTA) values "
        "(:ID_REINF_2050_COMERCIALIZACAO, :ID_REINF_2050, :INDICATIVO_COMERCIALIZACAO, "
        ":VALOR_RECEITA_BRUTA)");
    upd2050Comercializacao.DeleteSQL =
        QStringLiteral("delete from dravo_fis.reinf_2050_comercializacao where "
                       "ID_REINF_2050_COMERCIALIZACAO = :OLD_ID_REINF_2050_COMERCIALIZACAO");
    qry2050Comercializacao->UpdateObject = &upd2050Comercializacao;
    qry2050Comercializacao->OnNewRecord = [this](TQueryEditavel &q) {
        q.FieldByName(QStringLiteral("ID_REINF_2050_COMERCIALIZACAO"))
            .setValue(
                ProximoValorSequencia(QStringLiteral("dravo_fis.sq_reinf_2050_comercializacao")));
        q.FieldByName(QStringLiteral("ID_REINF_2050"))
            .setValue(dsr2050->FieldByName(QStringLiteral("ID_REINF_2050")).Value());
    };
    qry2050Comercializacao->BeforePost = [this](TQueryEditavel &q) {
        if (q.FieldByName(QStringLiteral("INDICATIVO_COMERCIALIZACAO")).IsNull())
            recusar(tr("Não foi informado o indicativo de comercialização"), this);
        if (q.FieldByName(QStringLiteral("VALOR_RECEITA_BRUTA")).IsNull())
            recusar(tr("Não foi informado o valor da receita bruta"), this);
    };
    qry2050Comercializacao->AfterPost = [](TQueryEditavel &q) { aplicarJa(q); };
    qry2050Comercializacao->AfterDelete = [](TQueryEditavel &q) { aplicarJa(q); };

    auto *lay = new QVBoxLayout(Corpo);
    auto *cab = new QGridLayout;
    lblEmpresa = new QLabel(Corpo);
    edtEmpresa = new TEditCodigo(Corpo);
    edtEmpresa->setObjectName(QStringLiteral("edtEmpresa"));
    edtEmpresa->ligar(pLista, QStringLiteral("CODIGO_EMPRESA"));
    edtEmpresa->setMaximumWidth(80);
    edtEmpresa->OnExit = [this] {
        verificarEstabelecimento(edtEmpresa, dsr2050, FCodigoEmpresaApuracao, this);
    };
    SpB_Empresa = new QToolButton(Corpo);
    SpB_Empresa->setObjectName(QStringLiteral("SpB_Empresa"));
    SpB_Empresa->setText(QStringLiteral("..."));
    edtRazaoSocial = new TDBEdit(Corpo);
    edtRazaoSocial->setObjectName(QStringLiteral("edtRazaoSocial"));
    edtRazaoSocial->ligar(pLista, QStringLiteral("razao_social"));
    edtRazaoSocial->setReadOnly(true);
    edtRazaoSocial->setFocusPolicy(Qt::NoFocus);
    mostrarDoInicio(edtRazaoSocial);
    auto *linhaEmpresa = new QHBoxLayout;
    linhaEmpresa->addWidget(edtEmpresa);
    linhaEmpresa->addWidget(SpB_Empresa);
    linhaEmpresa->addWidget(edtRazaoSocial, 1);
    cab->addWidget(lblEmpresa, 0, 0);
    cab->addLayout(linhaEmpresa, 0, 1);
    lay->addLayout(cab);

    grpContribuicoes = new QGroupBox(Corpo);
    grpContribuicoes->setObjectName(QStringLiteral("grpContribuicoes"));
    auto *g = new QGridLayout(grpContribuicoes);
    auto moeda = [&](const char *nome, const char *campo) {
        auto *e = new TDBCurrencyEdit(grpContribuicoes);
        e->setObjectName(QString::fromLatin1(nome));
        e->ligar(pLista, QString::fromLatin1(campo));
        e->setMaximumWidth(160);
        return e;
    };
    lblPrevidenciaria = new QLabel(grpContribuicoes);
    lblGilrat = new QLabel(grpContribuicoes);
    lblSenar = new QLabel(grpContribuicoes);
    edtValorContribuicao = moeda("edtValorContribuicao", "VALOR_CONTRIBUICAO");
    edtValorContribuicaoGilrat = moeda("edtValorContribuicaoGilrat", "VALOR_CONTRIBUICAO_GILRAT");
    edtValorContribuicaoSenar = moeda("edtValorContribuicaoSenar", "VALOR_CONTRIBUICAO_SENAR");
    posicionar(g, 0, lblPrevidenciaria, edtValorContribuicao);
    posicionar(g, 1, lblGilrat, edtValorContribuicaoGilrat);
    posicionar(g, 2, lblSenar, edtValorContribuicaoSenar);
    g->setColumnStretch(2, 1);
    lay->addWidget(grpContribuicoes);

    lblTipos = new QLabel(Corpo);
    QFont negrito = lblTipos->font();
    negrito.setBold(true);
    lblTipos->setFont(negrito);
    lay->addWidget(lblTipos);
    grd2050Comercializacao = new TGrade(Corpo);
    grd2050Comercializacao->setObjectName(QStringLiteral("grd2050Comercializacao"));
    grd2050Comercializacao->setSomenteLeitura(true);
    grd2050Comercializacao->setDataSet(qry2050Comercializacao);
    grd2050Comercializacao->adicionarColuna(
        coluna(QStringLiteral("descricao_indicativo_comerc"), {}, {}, 340));
    for (const char *campo : {"valor_receita_bruta", "valor_contrib_suspensa",
                              "valor_contrib_suspensa_gilrat", "valor_contrib_suspensa_senar"})
        grd2050Comercializacao->adicionarColuna(
            coluna(QString::fromLatin1(campo), {}, {}, 140, Dinheiro, true, Reais));
    lay->addWidget(grd2050Comercializacao, 1);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    btnRemoverComercializacao = botao(QStringLiteral("btnRemoverComercializacao"), Corpo);
    btnAdicionarComercializacao = botao(QStringLiteral("btnAdicionarComercializacao"), Corpo);
    btnAlterarComercializacao = botao(QStringLiteral("btnAlterarComercializacao"), Corpo);
    botoes->addWidget(btnRemoverComercializacao);
    botoes->addWidget(btnAdicionarComercializacao);
    botoes->addWidget(btnAlterarComercializacao);
    lay->addLayout(botoes);

    connect(SpB_Empresa, &QToolButton::clicked, this, [this] {
        executar([this] {
            pesquisarEstabelecimento(edtEmpresa, dsr2050, FCodigoEmpresaApuracao, this);
        });
    });
    connect(btnAdicionarComercializacao, &QPushButton::clicked, this,
            [this] { executar([this] { adicionarComercializacao(); }); });
    connect(btnAlterarComercializacao, &QPushButton::clicked, this,
            [this] { executar([this] { alterarComercializacao(); }); });
    connect(grd2050Comercializacao, &TGrade::duploClique, this,
            [this] { executar([this] { alterarComercializacao(); }); });
    connect(btnRemoverComercializacao, &QPushButton::clicked, this,
            [this] { executar([this] { removerComercializacao(); }); });
    FirstTabField = edtEmpresa;
    resize(1080, 540);
    ligarMenuGrade(grd2050Comercializacao, btnAdicionarComercializacao, btnAlterarComercializacao,
                   btnRemoverComercializacao);
    retraduzir();
}

void TF_ApuracaoReinfDetalhesR2050::retraduzir() {
    setWindowTitle(tr("R-2050 - Informações do Estabelecimento"));
    lblEmpresa->setText(tr("Empresa"));
    grpContribuicoes->setTitle(tr("Contribuições"));
    lblPrevidenciaria->setText(tr("Previdenciária"));
    lblGilrat->setText(tr("Previdenciária GILRAT"));
    lblSenar->setText(tr("Previdenciária SENAR"));
    lblTipos->setText(tr("Tipos de Comercialização"));
    btnRemoverComercializacao->setText(tr("Remover"));
    btnAdicionarComercializacao->setText(tr("Adicionar"));
    btnAlterarComercializacao->setText(tr("Alterar"));
    const QString tipo = tr("Tipo de Comercialização"),
                  total = tr("Total Suspensões por Processos");
    retitular(grd2050Comercializacao, {{tr("Ind. de Comercialização"), tipo},
                                       {tr("Valor Comercialização"), tipo},
                                       {tr("Contrib. Previdenciaria"), total},
                                       {tr("Contrib. Previdenciaria GILRAT"), total},
                                       {tr("Contrib. Previdenciaria SENAR"), total}});
}

void TF_ApuracaoReinfDetalhesR2050::changeEvent(QEvent *e) {
    if (e->type() == QEvent::LanguageChange)
        retraduzir();
    TF_DetailGrid5::changeEvent(e);
}

void TF_ApuracaoReinfDetalhesR2050::FormShow() {
    reabrirComercializacao();
}

void TF_ApuracaoReinfDetalhesR2050::reabrirComercializacao() {
    qry2050Comercializacao->Close();
    qry2050Comercializacao->ParamByName(QStringLiteral("id_reinf_2050"))
        .setAsFloat(dsr2050->FieldByName(QStringLiteral("ID_REINF_2050")).AsFloat());
    qry2050Comercializacao->Open();
}

namespace {
// A row being inserted is written first, so that its children have their parent.
void gravarPaiNovo(TF_DetailGrid5 *tela, TQueryEditavel *pai) {
    if (pai->State() != TDataSetState::dsInsert)
        return;
    tela->ExecutaOnExit();
    tela->Grava();
    pai->Edit();
}
} // namespace

void TF_ApuracaoReinfDetalhesR2050::adicionarComercializacao() {
    gravarPaiNovo(this, dsr2050);
    {
        TF_ApuracaoReinfDetalhesR2050Detalhes tela(qry2050Comercializacao, this);
        tela.NovoRegistro(qry2050Comercializacao);
    }
    reabrirComercializacao();
}

void TF_ApuracaoReinfDetalhesR2050::alterarComercializacao() {
    if (!qry2050Comercializacao->Active() || qry2050Comercializacao->IsEmpty())
        return;
    gravarPaiNovo(this, dsr2050);
    {
        TF_ApuracaoReinfDetalhesR2050Detalhes tela(qry2050Comercializacao, this);
        tela.AlteraRegistro(qry2050Comercializacao);
    }
    reabrirComercializacao();
}

void TF_ApuracaoReinfDetalhesR2050::removerComercializacao() {
    if (!qry2050Comercializacao->Active() || qry2050Comercializacao->IsEmpty())
        return;
    TTransacao t(qry2050Comercializacao->Database());
    qry2050Comercializacao->Delete();
    t.Commit();
    reabrirComercializacao();
}

// ---------------------------------------------------------------- commercialisation type

TF_ApuracaoReinfDetalhesR2050Detalhes::TF_ApuracaoReinfDetalhesR2050Detalhes(TQueryEditavel *pLista,
                                                                             QWidget *parent)
    : TF_DetailGrid5(parent), dsr2050Comercializacao(pLista) {
    setObjectName(QStringLiteral("F_ApuracaoReinfDetalhesR2050Detalhes"));
    qry2050Processos = new TQueryEditavel(&pLista->Database(), this);
    qry2050Processos->setObjectName(QStringLiteral("qry2050Processos"));
    qry2050Processos->setSQL(QString::fromUtf8(SqlProcessos2050));
    upd2050Processos.ModifySQL = QStringLiteral(
        "update dravo_fis.reinf_2050_processo set ID_REINF_2050_COMERCIALIZACAO = "
        ":ID_REINF_2050_COMERCIALIZACAO, ID_REINF_PROCESSO_SUSPENSAO = "
        ":ID_REINF_PROCESSO_SUSPENSAO, VALOR_CONTRIB_SUSPENSA = :VALOR_CONTRIB_SUSPENSA, "
        "VALOR_CONTRIB_SUSPENSA_GILRAT = :VALOR_CONTRIB_SUSPENSA_GILRAT, "
        "VALOR_CONTRIB_SUSPENSA_SENAR = :VALOR_CONTRIB_SUSPENSA_SENAR where "
        "ID_REINF_2050_PROCESSO = :OLD_ID_REINF_2050_PROCESSO and ID_REINF_PROCESSO_SUSPENSAO = "
        ":OLD_ID_REINF_PROCESSO_SUSPENSAO and VALOR_CONTRIB_SUSPENSA = :OLD_VALOR_CONTRIB_SUSPENSA "
        "and VALOR_CONTRIB_SUSPENSA_GILRAT = :OLD_VALOR_CONTRIB_SUSPENSA_GILRAT and "
        "VALOR_CONTRIB_SUSPENSA_SENAR = :OLD_VALOR_CONTRIB_SUSPENSA_SENAR");
    upd2050Processos.InsertSQL = QStringLiteral(
        "insert into dravo_fis.reinf_2050_processo (ID_REINF_2050_PROCESSO, "
        "ID_REINF_2050_COMERCIALIZACAO, ID_REINF_PROCESSO_SUSPENSAO, VALOR_CONTRIB_SUSPENSA, "
        "VALOR_CONTRIB_SUSPENSA_GILRAT, VALOR_CONTRIB_SUSPENSA_SENAR) values "
        "(:ID_REINF_2050_PROCESSO, :ID_REINF_2050_COMERCIALIZACAO, :ID_REINF_PROCESSO_SUSPENSAO, "
        ":VALOR_CONTRIB_SUSPENSA, :VALOR_CONTRIB_SUSPENSA_GILRAT, :VALOR_CONTRIB_SUSPENSA_SENAR)");
    upd2050Processos.DeleteSQL =
        QStringLiteral("delete from dravo_fis.reinf_2050_processo where ID_REINF_2050_PROCESSO = "
                       ":OLD_ID_REINF_2050_PROCESSO");
    qry2050Processos->UpdateObject = &upd2050Processos;
    qry2050Processos->OnNewRecord = [this](TQueryEditavel &q) {
        q.FieldByName(QStringLiteral("ID_REINF_2050_PROCESSO"))
            .setValue(ProximoValorSequencia(QStringLiteral("dravo_fis.sq_reinf_2050_processo")));
        q.FieldByName(QStringLiteral("ID_REINF_2050_COMERCIALIZACAO"))
            .setValue(
                dsr2050Comercializacao->FieldByName(QStringLiteral("ID_REINF_2050_COMERCIALIZACAO"))
                    .Value());
        for (const char *c : {"VALOR_CONTRIB_SUSPENSA", "VALOR_CONTRIB_SUSPENSA_GILRAT",
                              "VALOR_CONTRIB_SUSPENSA_SENAR"})
            q.FieldByName(QString::fromLatin1(c)).setValue(QStringLiteral("0"));
    };
    qry2050Processos->BeforePost = [this](TQueryEditavel &q) {
        if (q.FieldByName(QStringLiteral("id_reinf_processo_suspensao")).IsNull())
            recusar(tr("Não é foi informado o indicativo de suspensão"), this);
        bool algum = false;
        for (const char *c : {"VALOR_CONTRIB_SUSPENSA", "VALOR_CONTRIB_SUSPENSA_GILRAT",
                              "VALOR_CONTRIB_SUSPENSA_SENAR"})
            algum =
                algum || !TDecimal::deVariant(q.FieldByName(QString::fromLatin1(c)).Value()).zero();
        if (!algum)
            recusar(tr("Deve ser informado valor em ao menos um dos campos de valores suspensos"),
                    this);
    };
    qry2050Processos->AfterPost = [](TQueryEditavel &q) { aplicarJa(q); };
    qry2050Processos->AfterDelete = [](TQueryEditavel &q) { aplicarJa(q); };
    qry2050Processos->AfterOpen = [](TQueryEditavel &q) {
        q.Info(QStringLiteral("numero_processo")).EditMask =
            QStringLiteral("9999999\\.99\\.9999\\.9\\.99\\.9999;0;_");
        for (const char *c : {"valor_contrib_suspensa", "valor_contrib_suspensa_gilrat",
                              "valor_contrib_suspensa_senar"})
            q.Info(QString::fromLatin1(c)).Required = true;
    };

    auto *lay = new QVBoxLayout(Corpo);
    auto *cab = new QGridLayout;
    lblIndicador = new QLabel(Corpo);
    edtIndicador = new TDBEdit(Corpo);
    edtIndicador->setObjectName(QStringLiteral("edtIndicador"));
    edtIndicador->ligar(pLista, QStringLiteral("INDICATIVO_COMERCIALIZACAO"));
    edtIndicador->setMaximumWidth(60);
    edtIndicador->OnExit = [this] { verificarIndicador(); };
    SpB_Indicador = new QToolButton(Corpo);
    SpB_Indicador->setObjectName(QStringLiteral("SpB_Indicador"));
    SpB_Indicador->setText(QStringLiteral("..."));
    edtDescricaoIndicador = new TDBEdit(Corpo);
    edtDescricaoIndicador->setObjectName(QStringLiteral("edtDescricaoIndicador"));
    edtDescricaoIndicador->ligar(pLista, QStringLiteral("descricao_indicativo_comerc"));
    edtDescricaoIndicador->setReadOnly(true);
    edtDescricaoIndicador->setFocusPolicy(Qt::NoFocus);
    mostrarDoInicio(edtDescricaoIndicador);
    auto *linha = new QHBoxLayout;
    linha->addWidget(edtIndicador);
    linha->addWidget(SpB_Indicador);
    linha->addWidget(edtDescricaoIndicador, 1);
    cab->addWidget(lblIndicador, 0, 0);
    cab->addLayout(linha, 0, 1);
    lblValor = new QLabel(Corpo);
    edtValorComercializacao = new TDBCurrencyEdit(Corpo);
    edtValorComercializacao->setObjectName(QStringLiteral("edtValorComercializacao"));
    edtValorComercializacao->ligar(pLista, QStringLiteral("VALOR_RECEITA_BRUTA"));
    edtValorComercializacao->setMaximumWidth(160);
    cab->addWidget(lblValor, 1, 0);
    cab->addWidget(edtValorComercializacao, 1, 1, Qt::AlignLeft);
    lay->addLayout(cab);

    lblProcessos = new QLabel(Corpo);
    QFont negrito = lblProcessos->font();
    negrito.setBold(true);
    lblProcessos->setFont(negrito);
    lay->addWidget(lblProcessos);
    grd2050Processos = new TGrade(Corpo);
    grd2050Processos->setObjectName(QStringLiteral("grd2050Processos"));
    grd2050Processos->setDataSet(qry2050Processos);
    grd2050Processos->adicionarColuna(
        coluna(QStringLiteral("descricao_indicativo_suspensao"), {}, {}, 330));
    grd2050Processos->adicionarColuna(coluna(QStringLiteral("numero_processo"), {}, {}, 185));
    for (const char *campo : {"valor_contrib_suspensa", "valor_contrib_suspensa_gilrat",
                              "valor_contrib_suspensa_senar"}) {
        TColunaGrade c = coluna(QString::fromLatin1(campo), {}, {}, 120, Dinheiro, true, Reais);
        c.SomenteLeitura = false;
        c.Cor = CorEditavel;
        grd2050Processos->adicionarColuna(c);
    }
    lay->addWidget(grd2050Processos, 1);
    auto *botoes = new QHBoxLayout;
    btnPesquisarProcesso = botao(QStringLiteral("btnPesquisarProcesso"), Corpo);
    botoes->addWidget(btnPesquisarProcesso);
    botoes->addStretch();
    btnRemoverProcesso = botao(QStringLiteral("btnRemoverProcesso"), Corpo);
    btnAdicionarProcesso = botao(QStringLiteral("btnAdicionarProcesso"), Corpo);
    botoes->addWidget(btnRemoverProcesso);
    botoes->addWidget(btnAdicionarProcesso);
    lay->addLayout(botoes);

    connect(SpB_Indicador, &QToolButton::clicked, this,
            [this] { executar([this] { pesquisarIndicador(); }); });
    connect(btnAdicionarProcesso, &QPushButton::clicked, this,
            [this] { executar([this] { adicionarProcesso(); }); });
    connect(btnPesquisarProcesso, &QPushButton::clicked, this,
            [this] { executar([this] { pesquisarProcesso(qry2050Processos, this); }); });
    connect(btnRemoverProcesso, &QPushButton::clicked, this,
            [this] { executar([this] { removerProcesso(); }); });
    FirstTabField = edtIndicador;
    resize(1140, 480);
    ligarMenuGrade(grd2050Processos, btnAdicionarProcesso, nullptr, btnRemoverProcesso);
    retraduzir();
}

void TF_ApuracaoReinfDetalhesR2050Detalhes::retraduzir() {
    setWindowTitle(tr("R-2050 - Tipo de Comercialização"));
    lblIndicador->setText(tr("Ind. de Comercialização"));
    lblValor->setText(tr("Valor Comercialização"));
    lblProcessos->setText(tr("Processos Administrativos/Judiciais"));
    btnPesquisarProcesso->setText(tr("Indicativo de Suspensão..."));
    btnRemoverProcesso->setText(tr("Remover"));
    btnAdicionarProcesso->setText(tr("Adicionar"));
    const QString valores = tr("Valores Suspensos por Processos");
    retitular(grd2050Processos, {{tr("Indicativo de Suspensão"), {}},
                                 {tr("Número Processo"), {}},
                                 {tr("Contrib. Previdenciaria"), valores},
                                 {tr("Contrib. Previdenciaria GILRAT"), valores},
                                 {tr("Contrib. Previdenciaria SENAR"), valores}});
}

void TF_ApuracaoReinfDetalhesR2050Detalhes::changeEvent(QEvent *e) {
    if (e->type() == QEvent::LanguageChange)
        retraduzir();
    TF_DetailGrid5::changeEvent(e);
}

void TF_ApuracaoReinfDetalhesR2050Detalhes::FormShow() {
    reabrirProcessos();
}

void TF_ApuracaoReinfDetalhesR2050Detalhes::reabrirProcessos() {
    qry2050Processos->Close();
    qry2050Processos->ParamByName(QStringLiteral("id_reinf_2050_comercializacao"))
        .setAsFloat(
            dsr2050Comercializacao->FieldByName(QStringLiteral("ID_REINF_2050_COMERCIALIZACAO"))
                .AsFloat());
    qry2050Processos->Open();
}

void TF_ApuracaoReinfDetalhesR2050Detalhes::verificarIndicador() {
    const QString texto = edtIndicador->text().trimmed();
    TField &descricao =
        dsr2050Comercializacao->FieldByName(QStringLiteral("descricao_indicativo_comerc"));
    auto limpar = [&] {
        if (dsr2050Comercializacao->State() == TDataSetState::dsBrowse)
            dsr2050Comercializacao->Edit();
        descricao.Clear();
    };
    if (texto.isEmpty()) {
        limpar();
        return;
    }
    bool numero = false;
    const int codigo = texto.toInt(&numero);
    const QVariant achado =
        numero ? BuscaCampo(QStringLiteral("dravo_fis.v_indicativo_comercializacao"),
                            QStringLiteral("descricao"), QStringLiteral("codigo"), double(codigo))
               : QVariant();
    if (achado.isNull()) {
        limpar();
        MessageDlg(tr("Não foi encontrado o Indicativo de Comercialização informado!"),
                   TMsgDlgType::mtError, mbOK, this);
        throw EAbort();
    }
    if (dsr2050Comercializacao->State() == TDataSetState::dsBrowse)
        dsr2050Comercializacao->Edit();
    descricao.setValue(achado);
}

void TF_ApuracaoReinfDetalhesR2050Detalhes::pesquisarIndicador() {
    const QVariant v = dialogoPesquisa(this)->Open(
        QStringLiteral("select CODIGO, DESCRICAO from dravo_fis.v_indicativo_comercializacao"), 1,
        2, 1, TPgStyle::pgWordSearch);
    if (v.isNull())
        return;
    if (dsr2050Comercializacao->State() == TDataSetState::dsBrowse)
        dsr2050Comercializacao->Edit();
    dsr2050Comercializacao->FieldByName(QStringLiteral("INDICATIVO_COMERCIALIZACAO")).setValue(v);
    edtIndicador->exibir();
    verificarIndicador();
}

void TF_ApuracaoReinfDetalhesR2050Detalhes::adicionarProcesso() {
    if (dsr2050Comercializacao->State() == TDataSetState::dsInsert) {
        ExecutaOnExit();
        Grava();
        dsr2050Comercializacao->Edit();
    }
    if (!qry2050Processos->Active())
        reabrirProcessos();
    qry2050Processos->Append();
    pesquisarProcesso(qry2050Processos, this);
}

void TF_ApuracaoReinfDetalhesR2050Detalhes::removerProcesso() {
    if (!qry2050Processos->Active() || qry2050Processos->IsEmpty())
        return;
    if (qry2050Processos->State() != TDataSetState::dsBrowse)
        qry2050Processos->Cancel();
    if (qry2050Processos->IsEmpty())
        return;
    qry2050Processos->Delete();
}

void TF_ApuracaoReinfDetalhesR2050Detalhes::B_SairClick() {
    if (qry2050Processos->Active() && qry2050Processos->State() != TDataSetState::dsBrowse) {
        try {
            qry2050Processos->Post();
        } catch (const EAbort &) {
            qry2050Processos->Cancel(); // refused by its checks: the row goes
        } catch (const std::exception &e) {
            mostrarErro(e, this);
            return;
        }
    }
    TF_DetailGrid5::B_SairClick();
}

} // namespace ui
} // namespace reinf
