/*
 * Builds and runs the contributor tab: tax indicators, validity dates, contact data and the button
 * that marks a change for the Receita. The constructor only creates the widgets; ligarCampos ties
 * them to the screen's dataset, abrirListasConstantes fills the lookups and retraduzir gives the
 * texts. atualizarRegra then decides what may be edited from the month's situation and from
 * database functions. It also reloads the authorised R-1000, which is kept in FR1000Autorizado and
 * compared with the current row to show or hide the button. The button's handler stamps the row
 * with user and time and runs the rules again.
 */
#include "ui/reinf/DetalhesContribuinte.h"

#include "host/DataModule.h"
#include "host/Rotinas.h"
#include "reinf/eventos/GeradorXml.h"
#include "ui/reinf/F_ApuracaoReinfDetalhes.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QVBoxLayout>

namespace reinf::ui {

using detalhes::editando;

TDetalhesContribuinte::TDetalhesContribuinte(TF_ApuracaoReinfDetalhes &pTela, QTabWidget *pAbas)
    : QWidget(nullptr), FTela(pTela) {
    setObjectName(QStringLiteral("tbParametros"));
    // The widget starts without a parent; addTab gives it to the tab widget, which owns it from
    // then on.
    pAbas->addTab(this, QString());
    auto *l = new QVBoxLayout(this);
    // Each montar method creates the panel that the following addWidget places, so it has to run
    // first; before it the pointer refers to no widget.
    montarIndicadores();
    l->addWidget(pnlContribuinte);
    montarValidadeEAlteracao();
    auto *linha = new QHBoxLayout;
    linha->addWidget(grpValidade, 1);
    linha->addWidget(grpUltimaAlteracao, 1);
    l->addLayout(linha);
    montarContato();
    l->addWidget(grpContato);
    l->addStretch();
}

void TDetalhesContribuinte::montarIndicadores() {
    pnlContribuinte = new QFrame(this);
    pnlContribuinte->setObjectName(QStringLiteral("pnlContribuinte"));
    auto *g = new QGridLayout(pnlContribuinte);
    // Creates one labelled lookup together with the query behind it. The query goes out through
    // the reference `lista`, so a single call sets both members. Each logical row takes two grid
    // rows, label above and combo below: linha 1 uses grid rows 2 and 3. The label stays without
    // text until FRotulos translates it.
    auto lookup = [&](const char *nome, const char *nomeLista, const char *rotulo, int linha,
                      int coluna, TQueryEditavel *&lista) {
        auto *r = new QLabel(pnlContribuinte);
        FRotulos.adicionar(r, rotulo);
        auto *c = new TDBLookupComboBox(pnlContribuinte);
        c->setObjectName(QString::fromLatin1(nome));
        lista = new TQueryEditavel(&DataModule_Library->Database1, this);
        lista->setObjectName(QString::fromLatin1(nomeLista));
        g->addWidget(r, linha * 2, coluna);
        g->addWidget(c, linha * 2 + 1, coluna);
        return c;
    };
    // QT_TR_NOOP only marks the literal for the translation tools and returns it unchanged, so
    // FRotulos can keep the source text and translate it at each language change.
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
}

void TDetalhesContribuinte::montarValidadeEAlteracao() {
    grpValidade = new QGroupBox(this);
    grpValidade->setObjectName(QStringLiteral("grpValidade"));
    auto *gv = new QGridLayout(grpValidade);
    auto *rIni = new QLabel(grpValidade), *rFim = new QLabel(grpValidade);
    FRotulos.adicionar(rIni, QT_TR_NOOP("Início"));
    FRotulos.adicionar(rFim, QT_TR_NOOP("Fim"));
    edtValidadeInicial = new TDBDateEdit(grpValidade);
    edtValidadeInicial->setObjectName(QStringLiteral("edtValidadeInicial"));
    edtValidadeFinal = new TDBDateEdit(grpValidade);
    edtValidadeFinal->setObjectName(QStringLiteral("edtValidadeFinal"));
    gv->addWidget(rIni, 0, 0);
    gv->addWidget(edtValidadeInicial, 1, 0);
    gv->addWidget(rFim, 0, 1);
    gv->addWidget(edtValidadeFinal, 1, 1);

    grpUltimaAlteracao = new QGroupBox(this);
    grpUltimaAlteracao->setObjectName(QStringLiteral("grpUltimaAlteracao"));
    auto *gu = new QGridLayout(grpUltimaAlteracao);
    auto *rUsu = new QLabel(grpUltimaAlteracao), *rData = new QLabel(grpUltimaAlteracao);
    FRotulos.adicionar(rUsu, QT_TR_NOOP("Usuário:"));
    FRotulos.adicionar(rData, QT_TR_NOOP("Data:"));
    edtUsuarioAlteracao = new TDBEdit(grpUltimaAlteracao);
    edtUsuarioAlteracao->setObjectName(QStringLiteral("edtUsuarioAlteracao"));
    // User and date are written by btnAlterarContribuinteClick and not typed, hence both edits are
    // read-only.
    edtUsuarioAlteracao->setReadOnly(true);
    edtDataAlteracao = new TDBDateEdit(grpUltimaAlteracao);
    edtDataAlteracao->setObjectName(QStringLiteral("edtDataAlteracao"));
    edtDataAlteracao->setReadOnly(true);
    btnAlterarContribuinte = new QPushButton(grpUltimaAlteracao);
    btnAlterarContribuinte->setObjectName(QStringLiteral("btnAlterarContribuinte"));
    // The handler runs through the screen's executar, like the environment combo's handler in
    // ligarCampos.
    connect(btnAlterarContribuinte, &QPushButton::clicked, this,
            [this] { FTela.executar([this] { btnAlterarContribuinteClick(); }); });
    gu->addWidget(rUsu, 0, 0);
    gu->addWidget(edtUsuarioAlteracao, 0, 1);
    gu->addWidget(rData, 1, 0);
    gu->addWidget(edtDataAlteracao, 1, 1);
    gu->addWidget(btnAlterarContribuinte, 2, 0, 1, 2);
}

void TDetalhesContribuinte::montarContato() {
    grpContato = new QGroupBox(this);
    grpContato->setObjectName(QStringLiteral("grpContato"));
    auto *gc = new QGridLayout(grpContato);
    // Same layout as the indicators, with `largura` as the number of grid columns covered. The
    // contact name covers columns 0 and 1, which leaves column 2 for the CPF; the two phones and
    // the e-mail fill the three columns of the next row.
    auto edit = [&](const char *nome, const char *rotulo, int linha, int coluna, int largura) {
        auto *r = new QLabel(grpContato);
        FRotulos.adicionar(r, rotulo);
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
}

// Binds each editor to its column in the screen's dataset. Call it once per tab: the connection at
// the end is added again by each call, and the handler would then run more than once for a choice.
void TDetalhesContribuinte::ligarCampos(TQueryEditavel *ds) {
    const std::pair<TDBEdit *, const char *> edits[] = {
        {edtContatoNome, "CONTATO_NOME"},        {edtContatoCpf, "CONTATO_CPF"},
        {edtContatoTelFixo, "CONTATO_TEL_FIXO"}, {edtContatoTelCelular, "CONTATO_TEL_CELULAR"},
        {edtContatoEmail, "CONTATO_EMAIL"},      {edtUsuarioAlteracao, "USUARIO_ALTERACAO"}};
    const std::pair<TDBLookupComboBox *, const char *> listas[] = {
        {cmbAmbiente, "AMBIENTE"},
        {cmbClassificacao, "CLASSIFICACAO_TRIBUTARIA"},
        {cmbObrigaECD, "INDICATIVO_ESCRITURACAO_ECD"},
        {cmbDesoneraFolha, "INDICATIVO_DESONERACAO_FOLHA"},
        {cmbAcordoMulta, "POSSUI_ACORDO_ISENCAO_MULTA"},
        {cmbSituacaoPJ, "SITUACAO_PESSOA_JURIDICA"}};
    for (const auto &[c, campo] : listas)
        c->ligar(ds, QString::fromLatin1(campo));
    edtValidadeInicial->ligar(ds, QStringLiteral("VALIDADE_INICIAL_CONTRIBUINTE"));
    edtValidadeFinal->ligar(ds, QStringLiteral("VALIDADE_FINAL_CONTRIBUINTE"));
    for (const auto &[e, campo] : edits)
        e->ligar(ds, QString::fromLatin1(campo));
    edtDataAlteracao->ligar(ds, QStringLiteral("DATA_ALTERACAO"));
    // activated fires only for a choice made by the user, not when the program changes the combo.
    // The description column is optional, so it is looked up with FindField, and it is written
    // only while the row is being edited or inserted.
    connect(cmbAmbiente, qOverload<int>(&QComboBox::activated), this, [this] {
        FTela.executar([this] {
            TQueryEditavel &t = FTela.MainTable();
            if (TField *f = t.FindField(QStringLiteral("AMBIENTE_DESC")); f && editando(t))
                f->setValue(cmbAmbiente->currentText());
        });
    });
}

// Fills the in-memory lists with texts in the current language, so it has to run again after a
// language change. The codes are what the bound columns store and must stay as they are; only the
// texts may vary.
void TDetalhesContribuinte::abrirListasConstantes() {
    auto constante = [](TQueryEditavel *q, const std::vector<std::pair<QVariant, QString>> &itens) {
        q->abrirMemoria({{QStringLiteral("codigo"), TFieldType::ftInteger},
                         {QStringLiteral("descricao"), TFieldType::ftString},
                         {QStringLiteral("descricao_completa"), TFieldType::ftString}});
        for (const auto &[codigo, texto] : itens) {
            q->Append();
            q->FieldByName(QStringLiteral("codigo")).setValue(codigo);
            q->FieldByName(QStringLiteral("descricao")).setValue(texto);
            // Joins code and text for display: code 2 with "Fusão" reads "2 - Fusão". The
            // environment lookup shows the plain text, and the other constant lists show this
            // joined one.
            q->FieldByName(QStringLiteral("descricao_completa"))
                .setValue(codigo.toString() + QStringLiteral(" - ") + texto);
            q->Post();
        }
        // Each Append leaves the cursor on the new row, so the list is put back at its start.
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
    for (const auto &[c, q] :
         {std::pair{cmbObrigaECD, qryObrigaECD}, std::pair{cmbDesoneraFolha, qryDesoneraFolha},
          std::pair{cmbAcordoMulta, qryAcordoMulta}, std::pair{cmbSituacaoPJ, qrySituacaoPJ}})
        c->setLista(q, QStringLiteral("codigo"), QStringLiteral("descricao_completa"));
    // The tax classifications come from the database, not from constants, so without a connection
    // this lookup gets no list while the others still work.
    if (DataModule_Library->Database1.Connected()) {
        qryClassificacao->setSQL(
            QStringLiteral("select codigo, codigo || ' - ' || descricao as descricao "
                           "from dravo_fis.v_classificacao_tributaria order by codigo"));
        qryClassificacao->Open();
        cmbClassificacao->setLista(qryClassificacao, QStringLiteral("codigo"),
                                   QStringLiteral("descricao"));
    }
}

// The environment combo is locked whatever the argument says; only atualizarRegra can enable it
// again. Calling this after atualizarRegra therefore leaves the environment locked until the rules
// run once more.
void TDetalhesContribuinte::liberarEdicao(bool pLiberada) {
    cmbAmbiente->setEnabled(false);
    btnAlterarContribuinte->setEnabled(pLiberada);
}

double TDetalhesContribuinte::valorFuncaoContribuinte(const QString &pFuncao) {
    // the function names are program constants; the keys are bound
    TQuery q(&FTela.Banco());
    // A function name cannot be a bound parameter, so it is joined into the text and must come
    // from a literal in this class. The keys are bound as floating-point values, and the casts
    // turn them into the bigint arguments.
    q.setSQL(QStringLiteral("select pkg_reinf_apuracao.") + pFuncao +
             QStringLiteral("(cast(:codigo_empresa as bigint), cast(:id_reinf_apuracao as "
                            "bigint)) as valor"));
    q.ParamByName(QStringLiteral("codigo_empresa")).setAsFloat(FTela.CodigoEmpresa());
    q.ParamByName(QStringLiteral("id_reinf_apuracao")).setAsFloat(FTela.IdApuracao());
    q.Open();
    // No row counts as 0, which the callers, comparing with 1, take as not enabled.
    return q.IsEmpty() ? 0 : q.Fields(0).AsFloat();
}

void TDetalhesContribuinte::atualizarRegra() {
    const double habilitar = valorFuncaoContribuinte(QStringLiteral("habilitarDadosContribuinte"));
    // The authorised R-1000 must be read before the button is updated, because the button depends
    // on comparing the row with it.
    lerR1000Autorizado();
    atualizarBotaoAlterar();
    const QString situacao = FTela.situacaoAtual();
    // Two conditions are needed: the month is open ("AB") and the database function answers 1.
    // With any other situation all these fields are disabled, whatever the function says.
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
    // Looks at all of the company's assessments, not just this month: one event authorised, in
    // processing or with a pending send is enough to lock the environment. With a count of 0 a
    // closed month may still change it. Situations other than "AB" and "FE" keep it locked without
    // asking.
    if (situacao == u"FE") {
        TQuery q(&FTela.Banco());
        q.setSQL(QStringLiteral(
            "select count(*) from pkg_reinf_apuracao.apuracoes_contribuinte(cast(:codigo_empresa "
            "as bigint)) o join dravo_fis.reinf_evento e on e.id_reinf_apuracao = "
            "o.id_reinf_apuracao where e.situacao_rfb in ('A', 'P') or e.envio_pendente"));
        q.ParamByName(QStringLiteral("codigo_empresa")).setAsFloat(FTela.CodigoEmpresa());
        q.Open();
        // An aggregate without group by gives exactly one row, so no test for an empty result is
        // needed.
        ambiente = q.Fields(0).AsInteger() == 0;
    }
    cmbAmbiente->setEnabled(ambiente);
}

void TDetalhesContribuinte::lerR1000Autorizado() {
    // Cleared first, so that an empty answer or a failed query leaves no R-1000 from an earlier
    // read. An empty optional means that no authorised R-1000 was found.
    FR1000Autorizado.reset();
    TQuery q(&FTela.Banco());
    q.setSQL(QStringLiteral(
        "select class_trib, ind_escrituracao, ind_desoneracao, ind_acordo_isen_multa, "
        "ind_sit_pj, data_transmissao, nm_ctt, cpf_ctt, fone_fixo, fone_cel, email "
        "from pkg_reinf_apuracao.dadosr1000autorizado("
        "cast(:codigo_empresa as bigint), cast(:id_reinf_apuracao as bigint))"));
    q.ParamByName(QStringLiteral("codigo_empresa")).setAsFloat(FTela.CodigoEmpresa());
    q.ParamByName(QStringLiteral("id_reinf_apuracao")).setAsFloat(FTela.IdApuracao());
    q.Open();
    if (q.IsEmpty())
        return;
    TR1000Autorizado r;
    // Columns are read by position: 0 to 4 are the codes, 5 the transmission time, 6 to 10 the
    // contact. The order of the select must match the field arrays in difereDoR1000Autorizado. For
    // example, contact item 3 is column 9, fone_cel, and is compared with CONTATO_TEL_CELULAR.
    for (int i = 0; i < 5; ++i)
        r.Codigos[i] = q.Fields(i).AsString().trimmed();
    r.DataTransmissao = q.Fields(5).AsDateTime();
    for (int i = 0; i < 5; ++i)
        r.Contato[i] = q.Fields(6 + i).AsString().trimmed();
    // Stored only after all columns were read, so a failure on the way does not leave a
    // half-filled record.
    FR1000Autorizado = r;
}

// Needs FR1000Autorizado to hold a value, which atualizarBotaoAlterar checks before calling.
// Returns true at the first difference, codes first and then contact.
bool TDetalhesContribuinte::difereDoR1000Autorizado(TQueryEditavel &t) const {
    static const char *const campos[] = {"CLASSIFICACAO_TRIBUTARIA", "INDICATIVO_ESCRITURACAO_ECD",
                                         "INDICATIVO_DESONERACAO_FOLHA",
                                         "POSSUI_ACORDO_ISENCAO_MULTA", "SITUACAO_PESSOA_JURIDICA"};
    for (int i = 0; i < 5; ++i) {
        const QString atual = t.FieldByName(QString::fromLatin1(campos[i])).AsString().trimmed();
        QString declarado = FR1000Autorizado->Codigos[i];
        if (declarado.isEmpty() && i == 4)
            declarado = QStringLiteral("0"); // a normal situation is not declared
        bool n1 = false, n2 = false;
        const int a = atual.toInt(&n1), d = declarado.toInt(&n2);
        // Codes are compared as numbers when both sides are numeric, so "01" equals "1". If either
        // side is not a number, such as an empty text, the trimmed texts are compared.
        if ((n1 && n2) ? a != d : atual != declarado)
            return true;
    }
    // The contact as the R-1000 carries it: texts without accents and repeated
    // spaces (as the event's writer puts them), CPF and phones by their digits,
    // the e-mail whatever its case; an item left empty is not declared.
    static const char *const contato[] = {"CONTATO_NOME", "CONTATO_CPF", "CONTATO_TEL_FIXO",
                                          "CONTATO_TEL_CELULAR", "CONTATO_EMAIL"};
    // Both sides go through the same steps, so differences of form do not count as changes. Items
    // 1 to 3 keep only their digits, so "(00) 1234-5678" and "0012345678" are equal; item 4, the
    // e-mail, is compared in lower case.
    auto normal = [](int i, QString v) {
        v = normalizarTexto(v, true);
        if (i >= 1 && i <= 3)
            v.remove(QRegularExpression(QStringLiteral("[^0-9]")));
        return i == 4 ? v.toLower() : v;
    };
    for (int i = 0; i < 5; ++i)
        if (normal(i, t.FieldByName(QString::fromLatin1(contato[i])).AsString()) !=
            normal(i, FR1000Autorizado->Contato[i]))
            return true;
    return false;
}

void TDetalhesContribuinte::atualizarBotaoAlterar() {
    // Offered while the contributor data differ from what the Receita holds (the
    // authorised R-1000) and the change is not marked to go yet. Before any
    // R-1000 was authorised there is nothing to alter: the first one goes anyway.
    bool diferem = false;
    TQueryEditavel *t = FTela.linhaAtual();
    if (FR1000Autorizado && t) {
        diferem = difereDoR1000Autorizado(*t);
        const TField &alteracao = t->FieldByName(QStringLiteral("DATA_ALTERACAO"));
        // A mark counts only when it is strictly later than the transmission time. Without a mark,
        // or without a valid transmission time, a difference keeps the button visible.
        if (diferem && !alteracao.IsNull() && FR1000Autorizado->DataTransmissao.isValid() &&
            alteracao.AsDateTime() > FR1000Autorizado->DataTransmissao)
            diferem = false; // marked: the next closing derives the alteration
    }
    // With no current row or no authorised R-1000, `diferem` is still false and the button is
    // hidden.
    btnAlterarContribuinte->setVisible(diferem);
}

void TDetalhesContribuinte::btnAlterarContribuinteClick() {
    // Any answer other than Yes leaves before the dataset is touched.
    if (MessageDlg(tr("ATENÇÃO!  Este processo atualizará as informações do contribuinte do Reinf "
                      "na Receita. Deseja continuar?"),
                   TMsgDlgType::mtConfirmation, mbYes | mbNo, tr("Salvar dados contribuinte"), {},
                   &FTela) != TModalResult::mrYes)
        return;
    TQueryEditavel &t = FTela.MainTable();
    // Pending edits are posted first, so the user's changes are stored before the row is opened
    // again to receive the mark.
    FTela.postarSeEditando();
    t.Edit();
    t.FieldByName(QStringLiteral("USUARIO_ALTERACAO")).setValue(UsuarioBanco());
    // The mark is "changed after the R-1000 the Receita holds was processed". That time is the
    // Receita's clock, to the millisecond, and the server's is taken to the second: a change
    // marked within the same second, or with the two clocks apart, would read as older and
    // nothing would go. The mark is therefore never before that processing.
    QDateTime marca = DataHoraServidor();
    // The test includes equality because atualizarBotaoAlterar needs a strictly later mark. With
    // processing at 10:00:05.300 and a server time of 10:00:05, the mark becomes 10:00:06.300; a
    // server time of 10:00:09 is kept as it is.
    if (FR1000Autorizado && FR1000Autorizado->DataTransmissao.isValid() &&
        marca <= FR1000Autorizado->DataTransmissao)
        marca = FR1000Autorizado->DataTransmissao.addSecs(1);
    t.FieldByName(QStringLiteral("DATA_ALTERACAO")).setValue(marca);
    t.Post();
    // Post ends the edit state, so the row is opened again and the user can go on editing.
    t.Edit();
    // Run after the mark is stored: the button's rule now finds DATA_ALTERACAO later than the
    // R-1000 and hides the button, though the data still differ.
    atualizarRegra();
}

void TDetalhesContribuinte::retraduzir() {
    FRotulos.retraduzir();
    grpValidade->setTitle(tr("Validade dos Dados do Contribuinte"));
    grpContato->setTitle(tr("Contato"));
    grpUltimaAlteracao->setTitle(tr("Ultima Alteração"));
    btnAlterarContribuinte->setText(tr("Alterar dados na Receita"));
    btnAlterarContribuinte->setToolTip(tr("Alterações nos dados do contribuinte deverão ser salvas "
                                          "para que sejam transmistidas posteriormente"));
    // the lookups show their texts in the language too
    if (qryAmbiente->Active())
        abrirListasConstantes();
}

} // namespace reinf::ui
