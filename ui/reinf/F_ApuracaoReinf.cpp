/*
 * Lists the monthly assessments of the company chosen in a combo box and opens a detail screen to
 * add, change or delete one. The company query and the combo run in step, row for row: choosing an
 * item moves the query's record, and B_LocalizaClick() reopens the main query with that company's
 * code. Handlers on the main query fill the defaults of a new record, refuse a second assessment
 * in the same month and write each post straight away. The function at the end creates the screen,
 * either modeless or modal after comparing the server's clock with the local one.
 */
#include "ui/reinf/F_ApuracaoReinf.h"

#include "host/DataModule.h"
#include "host/Rotinas.h"
#include "reinf/apuracao/ReinfApuracao.h"
#include "ui/reinf/Telas.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QProcessEnvironment>
#include <QSettings>
#include <QVBoxLayout>
#include <memory>

namespace reinf::ui {

// The most recently constructed screen; null when that one has been destroyed.
TF_ApuracaoReinf *F_ApuracaoReinf = nullptr;
// When set, replaces the system clock in executarApuracaoReinf(), so the clock comparison can be
// driven with a chosen time.
std::function<QDateTime()> relogioLocal;

namespace {

// The assessments of one company (0: of every company), newest first. The
// markers let the filter dialog and the title clicks rewrite the condition and
// the order.
const char *const SQL_APURACOES = R"(SELECT * FROM (
SELECT A.ID_REINF_APURACAO, A.CODIGO_EMPRESA,
       TO_CHAR(E.CODIGO_EMPRESA, '09') || ' - ' || E.RAZAO_SOCIAL AS RAZAO_SOCIAL,
       A.DATA_INICIAL,
       (CASE EXTRACT(MONTH FROM A.DATA_INICIAL)
          WHEN 1 THEN 'Janeiro' WHEN 2 THEN 'Fevereiro' WHEN 3 THEN 'Março'
          WHEN 4 THEN 'Abril' WHEN 5 THEN 'Maio' WHEN 6 THEN 'Junho'
          WHEN 7 THEN 'Julho' WHEN 8 THEN 'Agosto' WHEN 9 THEN 'Setembro'
          WHEN 10 THEN 'Outubro' WHEN 11 THEN 'Novembro' ELSE 'Dezembro' END)
         || '/' || TO_CHAR(A.DATA_INICIAL, 'YYYY') AS COMPETENCIA,
       A.USUARIO_APURACAO, A.DATA_APURACAO, A.USUARIO_FECHAMENTO, A.DATA_FECHAMENTO,
       A.USUARIO_TRANSMISSAO, A.DATA_TRANSMISSAO,
       A.SITUACAO,
       CASE A.SITUACAO WHEN 'AB' THEN 'Aberto' WHEN 'FE' THEN 'Fechado'
                       WHEN 'EV' THEN 'Enviado' WHEN 'PR' THEN 'Em Processamento' END
         AS SITUACAO_DESC,
       A.AMBIENTE,
       CASE A.AMBIENTE WHEN 0 THEN 'Produção' WHEN 1 THEN 'Homologação' END AS AMBIENTE_DESC,
       A.CLASSIFICACAO_TRIBUTARIA, A.INDICATIVO_ESCRITURACAO_ECD,
       A.INDICATIVO_DESONERACAO_FOLHA, A.POSSUI_ACORDO_ISENCAO_MULTA,
       A.SITUACAO_PESSOA_JURIDICA, A.CONTATO_NOME, A.CONTATO_CPF, A.CONTATO_TEL_FIXO,
       A.CONTATO_TEL_CELULAR, A.CONTATO_EMAIL,
       SUBSTR(PKG_REINF_APURACAO.BUSCAVERSAOREINF(A.DATA_INICIAL), 1, 20) AS VERSAO,
       A.USUARIO_ALTERACAO, A.DATA_ALTERACAO, A.VALIDADE_INICIAL_CONTRIBUINTE,
       A.VALIDADE_FINAL_CONTRIBUINTE, A.ID_RESONSAVEL_BLOCO_4000,
       ENT.CODIGO_ENTIDADE, ENT.NOME
  FROM DRAVO_FIS.REINF_APURACAO A
  JOIN DRAVO_FIS.EMPRESA E ON A.CODIGO_EMPRESA = E.CODIGO_EMPRESA
  LEFT JOIN DRAVO_VEN.ENTIDADE ENT ON ENT.ID_ENTIDADE = A.ID_RESONSAVEL_BLOCO_4000
 WHERE E.CODIGO_EMPRESA = CASE WHEN CAST(:CODIGO_EMPRESA AS integer) = 0
                               THEN E.CODIGO_EMPRESA
                               ELSE CAST(:CODIGO_EMPRESA AS integer) END
) T
/* Clausula WHERE */
/* Clausula ORDER BY */
ORDER BY DATA_INICIAL DESC)";

// The columns written by both insert and update.
const char *const COLUNAS_GRAVADAS[] = {
    "usuario_apuracao",
    "data_apuracao",
    "usuario_fechamento",
    "data_fechamento",
    "usuario_transmissao",
    "data_transmissao",
    "situacao",
    "ambiente",
    "classificacao_tributaria",
    "indicativo_escrituracao_ecd",
    "indicativo_desoneracao_folha",
    "possui_acordo_isencao_multa",
    "situacao_pessoa_juridica",
    "contato_nome",
    "contato_cpf",
    "contato_tel_fixo",
    "contato_tel_celular",
    "contato_email",
    "usuario_alteracao",
    "data_alteracao",
    "validade_inicial_contribuinte",
    "validade_final_contribuinte",
    "id_resonsavel_bloco_4000",
};

// Builds pairs such as "situacao = :situacao" from COLUNAS_GRAVADAS. The company and data_inicial
// are not in that list, so an update never changes them; MainTableAntesDeGravar() relies on this
// when it checks the month only for new records.
QString sqlAtualizacao() {
    QStringList sets;
    for (const char *c : COLUNAS_GRAVADAS)
        sets << QStringLiteral("%1 = :%1").arg(QLatin1String(c));
    return QStringLiteral("UPDATE DRAVO_FIS.REINF_APURACAO SET ") +
           sets.join(QStringLiteral(", ")) +
           QStringLiteral(" WHERE ID_REINF_APURACAO = :ID_REINF_APURACAO");
}

// The parameters are derived from the finished column list, so names and values cannot get out of
// order. The three columns put first are written by the insert alone.
QString sqlInclusao() {
    QStringList colunas{QStringLiteral("id_reinf_apuracao"), QStringLiteral("codigo_empresa"),
                        QStringLiteral("data_inicial")};
    for (const char *c : COLUNAS_GRAVADAS)
        colunas << QLatin1String(c);
    QStringList valores;
    for (const QString &c : colunas)
        valores << QLatin1Char(':') + c;
    return QStringLiteral("INSERT INTO DRAVO_FIS.REINF_APURACAO (") +
           colunas.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
           valores.join(QStringLiteral(", ")) + QLatin1Char(')');
}

// preencherEmpresas() reads this result by position, code in column 1 and name in column 2, so the
// order of the selected columns must stay. Companies registered as a branch of another company
// with COLIGADA = 0 are left out.
const char *const SQL_EMPRESAS =
    "SELECT E.UF, E.CODIGO_EMPRESA, "
    "TO_CHAR(E.CODIGO_EMPRESA, '09') || ' - ' || E.RAZAO_SOCIAL AS RAZAO_SOCIAL "
    "FROM DRAVO_FIS.EMPRESA E "
    "WHERE E.CODIGO_EMPRESA NOT IN (SELECT F.CODIGO_EMPRESA_FILIAL FROM DRAVO_FIS.FILIAL F "
    "WHERE F.CODIGO_EMPRESA <> F.CODIGO_EMPRESA_FILIAL AND F.COLIGADA = 0) "
    "ORDER BY E.CODIGO_EMPRESA";

// The company's latest assessment (TIPO 1) before the fixed defaults (TIPO 2).
const char *const SQL_DADOS_INICIAIS = R"(SELECT * FROM (
SELECT 1 AS TIPO, R.AMBIENTE,
       CASE R.AMBIENTE WHEN 0 THEN 'Produção' WHEN 1 THEN 'Homologação' END AS AMBIENTE_DESC,
       R.CLASSIFICACAO_TRIBUTARIA, R.INDICATIVO_ESCRITURACAO_ECD,
       R.INDICATIVO_DESONERACAO_FOLHA, R.POSSUI_ACORDO_ISENCAO_MULTA,
       R.SITUACAO_PESSOA_JURIDICA, R.CONTATO_NOME, R.CONTATO_CPF, R.CONTATO_TEL_FIXO,
       R.CONTATO_TEL_CELULAR, R.CONTATO_EMAIL,
       COALESCE(R.VALIDADE_INICIAL_CONTRIBUINTE, R.DATA_INICIAL) AS VALIDADE_INICIAL_CONTRIBUINTE,
       COALESCE(R.VALIDADE_FINAL_CONTRIBUINTE, DATE '2099-12-31') AS VALIDADE_FINAL_CONTRIBUINTE
  FROM DRAVO_FIS.REINF_APURACAO R
 WHERE R.ID_REINF_APURACAO = (SELECT MAX(X.ID_REINF_APURACAO) FROM DRAVO_FIS.REINF_APURACAO X
                               WHERE X.CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS integer))
UNION ALL
SELECT 2, CAST(:AMBIENTE_PADRAO AS smallint),
       CASE CAST(:AMBIENTE_PADRAO AS smallint) WHEN 0 THEN 'Produção' ELSE 'Homologação' END,
       '06', 0, 0, 0, 0, NULL, NULL, NULL, NULL, NULL,
       CAST(DATE_TRUNC('month', LOCALTIMESTAMP) AS date), DATE '2099-12-31'
) T ORDER BY TIPO LIMIT 1)";

// The environment of a company's first assessment: the installation's setting
// REINF_AMBIENTE, or the key apuracao/ambiente of the REINF_CONFIG file (0
// production, 1 homologation); production when neither is given.
int ambientePadraoInstalacao() {
    const auto amb = QProcessEnvironment::systemEnvironment();
    QString texto = amb.value(QStringLiteral("REINF_AMBIENTE")).trimmed();
    QString origem = QStringLiteral("REINF_AMBIENTE");
    // A non-blank variable wins over the file. origem changes along with the text so that the
    // error below names the setting that was really read.
    if (texto.isEmpty() && amb.contains(QStringLiteral("REINF_CONFIG"))) {
        QSettings cfg(amb.value(QStringLiteral("REINF_CONFIG")), QSettings::IniFormat);
        texto = cfg.value(QStringLiteral("apuracao/ambiente")).toString().trimmed();
        origem = QStringLiteral("apuracao/ambiente");
    }
    if (texto.isEmpty())
        return 0;
    // Only the exact texts are accepted after trimming: " 1 " gives 1, while "01" or "2" raises
    // the error instead of silently choosing an environment.
    if (texto != u"0" && texto != u"1")
        throw Erro(QStringLiteral("Ambiente padrão da instalação inválido (%1): \"%2\". Informe 0 "
                                  "(Produção) ou 1 (Homologação).")
                       .arg(origem, texto.left(20)));
    return texto.toInt();
}

} // namespace

// Sets up the queries and their handlers first, then the widgets, and calls retraduzir() last
// because it writes to the label and the grid columns. No query is opened here; FormShow() does
// that.
TF_ApuracaoReinf::TF_ApuracaoReinf(QWidget *parent) : TF_EntryGrid5(parent) {
    setObjectName(QStringLiteral("F_ApuracaoReinf"));
    F_ApuracaoReinf = this;
    resize(960, 560);

    MainTable->setSQL(QString::fromUtf8(SQL_APURACOES));
    MainTable->ParamByName(QStringLiteral("CODIGO_EMPRESA")).setAsFloat(0);
    // The main query joins tables and computes columns, so the statements that write a row are
    // given explicitly and touch REINF_APURACAO alone.
    UPD_MainTable.ModifySQL = sqlAtualizacao();
    UPD_MainTable.InsertSQL = sqlInclusao();
    UPD_MainTable.DeleteSQL = QStringLiteral(
        "DELETE FROM DRAVO_FIS.REINF_APURACAO WHERE ID_REINF_APURACAO = :OLD_ID_REINF_APURACAO");
    MainTable->AfterOpen = [this](TQueryEditavel &d) { MainTableDepoisDeAbrir(d); };
    MainTable->AfterInsert = [this](TQueryEditavel &d) { MainTableNovoRegistro(d); };
    MainTable->BeforePost = [this](TQueryEditavel &d) { MainTableAntesDeGravar(d); };
    MainTable->AfterPost = [this](TQueryEditavel &d) { MainTableDepoisDeGravar(d); };

    qryEmpresa = new TQueryEditavel(nullptr, this);
    qryEmpresa->setObjectName(QStringLiteral("qryEmpresa"));
    qryEmpresa->setSQL(QString::fromUtf8(SQL_EMPRESAS));
    qryEmpresa->CanModify = false;
    qryDadosIniciais = new TQueryEditavel(nullptr, this);
    qryDadosIniciais->setObjectName(QStringLiteral("qryDadosIniciais"));
    qryDadosIniciais->setSQL(QString::fromUtf8(SQL_DADOS_INICIAIS));
    qryDadosIniciais->CanModify = false;

    auto *lay = new QVBoxLayout(Corpo);
    lay->setContentsMargins(6, 6, 6, 6);
    auto *linha = new QHBoxLayout;
    lblEmpresa = new QLabel(Corpo);
    lblEmpresa->setObjectName(QStringLiteral("lblEmpresa"));
    cmbEmpresa = new QComboBox(Corpo);
    cmbEmpresa->setObjectName(QStringLiteral("cmbEmpresa"));
    cmbEmpresa->setMinimumWidth(420);
    cmbEmpresa->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    lblEmpresa->setBuddy(cmbEmpresa);
    linha->addWidget(lblEmpresa);
    linha->addWidget(cmbEmpresa);
    linha->addStretch(1);
    lay->addLayout(linha);

    grdPrincipal = new TGrade(Corpo);
    grdPrincipal->setObjectName(QStringLiteral("grdPrincipal"));
    struct Col {
        const char *campo;
        int largura;
    };
    // The order is tied to the titles in retraduzir(), which are assigned by index; a column added
    // or moved here must be added or moved there too.
    const Col colunas[] = {{"ID_REINF_APURACAO", 60}, {"CODIGO_EMPRESA", 70},
                           {"VERSAO", 100},           {"COMPETENCIA", 140},
                           {"AMBIENTE_DESC", 110},    {"SITUACAO_DESC", 130},
                           {"DATA_FECHAMENTO", 130},  {"USUARIO_FECHAMENTO", 150}};
    for (const Col &c : colunas) {
        TColunaGrade col;
        col.Campo = QString::fromLatin1(c.campo);
        col.Largura = c.largura;
        col.SomenteLeitura = true;
        grdPrincipal->adicionarColuna(col);
    }
    grdPrincipal->setSomenteLeitura(true);
    grdPrincipal->setDataSet(MainTable);
    lay->addWidget(grdPrincipal, 1);
    Grid = grdPrincipal;
    // Goes through the button rather than calling B_AlteraClick(), so a double click does nothing
    // while changing is disabled.
    connect(grdPrincipal, &TGrade::duploClique, this, [this] {
        if (B_Altera->isEnabled())
            B_Altera->click();
    });
    connect(grdPrincipal, &TGrade::tituloClicado, this,
            [this](int c) { executar([this, c] { CliqueTitulo(c); }); });

    connect(cmbEmpresa, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int i) {
        // Ignores the signals raised while the combo is being filled, the -1 of an empty combo,
        // and a choice made while there is no open query to position.
        if (FPreenchendoEmpresas || i < 0 || !qryEmpresa->Active())
            return;
        executar([this, i] {
            // Item i was added from row i, so the index serves as the record number. The move must
            // come before the reload, which takes the company from the current record.
            qryEmpresa->setRecNo(i);
            B_LocalizaClick();
        });
    });

    // Without the data module there is no language dispatcher to follow, and the screen keeps the
    // texts set just below.
    if (DataModule_Library)
        connect(&DataModule_Library->siLangDispatcher_Main, &TsiLangDispatcher::idiomaAlterado,
                this, [this] { retraduzir(); });
    retraduzir();
}

TF_ApuracaoReinf::~TF_ApuracaoReinf() {
    // A newer screen may have taken over the global pointer; only the one it still points to may
    // clear it.
    if (F_ApuracaoReinf == this)
        F_ApuracaoReinf = nullptr;
}

void TF_ApuracaoReinf::retraduzir() {
    setWindowTitle(tr("Apuração REINF"));
    lblEmpresa->setText(tr("Empresa"));
    const QString titulos[] = {
        tr("ID"),       tr("Empresa"),  tr("Versão Reinf"),    tr("Competência"),
        tr("Ambiente"), tr("Situação"), tr("Data Fechamento"), tr("Usuário Fechamento")};
    // Bounded by both the grid and the array, so a column beyond the eighth keeps its title
    // instead of reading past the end.
    for (int i = 0; i < grdPrincipal->ColumnCount() && i < 8; ++i)
        grdPrincipal->Coluna(i).Titulo = titulos[i];
    // The titles were changed in place, so the model has to announce it for the header to be
    // redrawn.
    grdPrincipal->modelo()->headerDataChanged(Qt::Horizontal, 0, grdPrincipal->ColumnCount() - 1);
}

// The companies come first, because the search takes its code from the current company record.
// Filling the combo does not trigger a search, so the explicit call is the one that loads the
// list.
void TF_ApuracaoReinf::FormShow() {
    TF_EntryGrid5::FormShow();
    preencherEmpresas();
    B_LocalizaClick();
}

void TF_ApuracaoReinf::preencherEmpresas() {
    // Mutes the combo's handler, since clear(), addItem() and setCurrentIndex() all can emit the
    // index change and would each start a search.
    FPreenchendoEmpresas = true;
    try {
        qryEmpresa->Open();
        cmbEmpresa->clear();
        // TO_CHAR with '09' leaves a leading blank for the sign (company 1 becomes " 01 - ..."),
        // which trimmed() removes. The code goes in as item data for escolherEmpresa().
        for (int i = 0; i < qryEmpresa->RecordCount(); ++i)
            cmbEmpresa->addItem(qryEmpresa->valorLinha(i, 2).toString().trimmed(),
                                qryEmpresa->valorLinha(i, 1));
        // With the handler muted, record and combo must be brought to the first row by hand, or
        // the search would use a company other than the one displayed.
        qryEmpresa->First();
        cmbEmpresa->setCurrentIndex(qryEmpresa->IsEmpty() ? -1 : 0);
    } catch (...) {
        // Must be reset on failure too, otherwise every later choice in the combo would be
        // ignored.
        FPreenchendoEmpresas = false;
        throw;
    }
    FPreenchendoEmpresas = false;
}

// Returns 0 when no company is loaded, a value the main query reads as "every company". The
// const_cast serves only to read the field.
double TF_ApuracaoReinf::empresaAtual() const {
    if (!qryEmpresa->Active() || qryEmpresa->IsEmpty())
        return 0;
    return const_cast<TQueryEditavel *>(qryEmpresa)
        ->FieldByName(QStringLiteral("CODIGO_EMPRESA"))
        .AsFloat();
}

// Selects a company by code and reloads its assessments. An unknown code returns false and leaves
// both the selection and the list as they were.
bool TF_ApuracaoReinf::escolherEmpresa(double codigoEmpresa) {
    const int i = cmbEmpresa->findData(QVariant(qint64(codigoEmpresa)));
    int achado = i;
    // findData() depends on how the stored variant compares with a qint64, so a miss is retried by
    // comparing the codes as numbers.
    if (achado < 0)
        for (int k = 0; k < cmbEmpresa->count(); ++k)
            if (cmbEmpresa->itemData(k).toDouble() == codigoEmpresa)
                achado = k;
    if (achado < 0)
        return false;
    // Setting the index it already has emits no signal, so the reload is asked for directly; in
    // the other case the combo's handler performs it.
    if (cmbEmpresa->currentIndex() == achado) {
        executar([this] { B_LocalizaClick(); });
        return true;
    }
    cmbEmpresa->setCurrentIndex(achado);
    return true;
}

void TF_ApuracaoReinf::B_LocalizaClick() {
    TF_EntryGrid5::B_LocalizaClick();
    // The query is closed first so that the new company takes effect when it is opened again.
    MainTable->Close();
    MainTable->ParamByName(QStringLiteral("CODIGO_EMPRESA")).setAsFloat(empresaAtual());
    MainTable->Open();
}

// Hooked to AfterOpen, so the masks and date formats are applied on each reload made by
// B_LocalizaClick().
void TF_ApuracaoReinf::MainTableDepoisDeAbrir(TQueryEditavel &d) {
    d.Info(QStringLiteral("contato_tel_fixo")).EditMask = QStringLiteral("!\\(99\\)9999-9999;0;_");
    d.Info(QStringLiteral("contato_tel_celular")).EditMask =
        QStringLiteral("!\\(99\\)99999-9999;0;_");
    d.Info(QStringLiteral("contato_cpf")).EditMask = QStringLiteral("000.000.000\\-00;0;_");
    d.Info(QStringLiteral("data_fechamento")).DisplayFormat = QStringLiteral("dd/mm/yyyy hh:nn");
    d.Info(QStringLiteral("data_transmissao")).DisplayFormat = QStringLiteral("dd/mm/yyyy hh:nn");
}

// Fills a new record from one row of defaults: the company's assessment with the highest ID, or
// the fixed values when it has none. The UNION ends in LIMIT 1 over a branch that needs no table,
// so there is a row in both cases. If the last assessment used environment 1, the new one starts
// with 1 even where the installation's default is 0.
void TF_ApuracaoReinf::MainTableNovoRegistro(TQueryEditavel &d) {
    const double empresa = empresaAtual();
    qryDadosIniciais->Close();
    qryDadosIniciais->ParamByName(QStringLiteral("CODIGO_EMPRESA")).setAsFloat(empresa);
    qryDadosIniciais->ParamByName(QStringLiteral("AMBIENTE_PADRAO"))
        .setAsInteger(ambientePadraoInstalacao());
    qryDadosIniciais->Open();
    auto campo = [&d](const char *nome) -> TField & {
        return d.FieldByName(QString::fromLatin1(nome));
    };
    auto inicial = [this](const char *nome) {
        return qryDadosIniciais->FieldByName(QString::fromLatin1(nome)).Value();
    };
    campo("codigo_empresa").setValue(empresa);
    // The name and the descriptions are computed by the main SELECT and are not written to the
    // table; they are set here so that the new row shows them before a reload.
    campo("razao_social")
        .setValue(qryEmpresa->FieldByName(QStringLiteral("RAZAO_SOCIAL")).AsString());
    // The number is taken when the record is started, not when it is posted, so an abandoned
    // record leaves a gap in the IDs.
    campo("id_reinf_apuracao")
        .setValue(ProximoValorSequencia(QStringLiteral("dravo_fis.sq_reinf_apuracao")));
    campo("situacao").setValue(QStringLiteral("AB"));
    campo("situacao_desc").setValue(QStringLiteral("Aberto"));
    for (const char *c :
         {"ambiente", "ambiente_desc", "classificacao_tributaria", "indicativo_escrituracao_ecd",
          "indicativo_desoneracao_folha", "possui_acordo_isencao_multa", "situacao_pessoa_juridica",
          "contato_nome", "contato_cpf", "contato_tel_fixo", "contato_tel_celular",
          "contato_email"})
        campo(c).setValue(inicial(c));
    // The version is computed in the SELECT from data_inicial, which this method does not fill, so
    // there is nothing to show yet.
    campo("versao").setValue(QVariant());
    // The start is null only if the earlier assessment has neither a validity start nor a
    // data_inicial; both validity dates are then left unset.
    if (qryDadosIniciais->FieldByName(QStringLiteral("validade_inicial_contribuinte")).IsNull())
        return;
    campo("validade_inicial_contribuinte").setValue(inicial("validade_inicial_contribuinte"));
    campo("validade_final_contribuinte").setValue(inicial("validade_final_contribuinte"));
}

// Runs before each post and cancels it by throwing EAbort once the message has told the user the
// reason.
void TF_ApuracaoReinf::MainTableAntesDeGravar(TQueryEditavel &d) {
    if (d.FieldByName(QStringLiteral("data_inicial")).IsNull()) {
        MessageDlg(tr("Não foi informado o período da apuração."), TMsgDlgType::mtError, mbOK,
                   tr("Apuração Reinf"), {}, this);
        throw EAbort();
    }
    // An update does not write the company or data_inicial, so it cannot move a row into an
    // occupied month. The check would also find the row itself.
    if (d.State() != TDataSetState::dsInsert)
        return;
    TQuery q(&d.Database());
    // Allows one assessment per company and calendar month, whatever the day: 10 February of a
    // leap year searches from the 1st to the 29th. Truncating to the month, adding one month and
    // taking away a day gives the right end for any month length.
    q.setSQL(QStringLiteral(
        "SELECT 1 FROM DRAVO_FIS.REINF_APURACAO WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA "
        "AND DATA_INICIAL BETWEEN CAST(DATE_TRUNC('month', CAST(:DATA_INICIAL AS date)) AS date) "
        "AND CAST(DATE_TRUNC('month', CAST(:DATA_INICIAL AS date)) + INTERVAL '1 month' "
        "- INTERVAL '1 day' AS date)"));
    q.ParamByName(QStringLiteral("CODIGO_EMPRESA"))
        .setAsFloat(d.FieldByName(QStringLiteral("codigo_empresa")).AsFloat());
    q.ParamByName(QStringLiteral("DATA_INICIAL"))
        .setAsDate(d.FieldByName(QStringLiteral("data_inicial")).AsDate());
    q.Open();
    if (!q.IsEmpty()) {
        MessageDlg(tr("Já existe uma apuração cadastrada no período informado. Altere a "
                      "competencia da apuração"),
                   TMsgDlgType::mtError, mbOK, tr("Apuração Reinf"), {}, this);
        throw EAbort();
    }
}

void TF_ApuracaoReinf::MainTableDepoisDeGravar(TQueryEditavel &d) {
    // every post of the assessment row is written at once
    Ativa_Desativa_Botoes();
    // The order matters: if applying throws, CommitUpdates() is not reached and the changes are
    // not marked as done.
    d.ApplyUpdates();
    d.CommitUpdates();
}

// Creates a detail screen for one operation and destroys it on return, also when the operation
// throws. The operation must therefore be finished by then and keep no reference to the screen.
// The parent does not delete it twice, as a destroyed QObject leaves its parent's list.
void TF_ApuracaoReinf::abrirDetalhes(const std::function<void(TF_DetailGrid5 &)> &operacao) {
    std::unique_ptr<TF_DetailGrid5> detalhes(criarApuracaoReinfDetalhes(this));
    operacao(*detalhes);
}

void TF_ApuracaoReinf::B_NovoClick() {
    abrirDetalhes([this](TF_DetailGrid5 &f) { f.NovoRegistro(MainTable); });
}

void TF_ApuracaoReinf::B_AlteraClick() {
    abrirDetalhes([this](TF_DetailGrid5 &f) { f.AlteraRegistro(MainTable); });
}

void TF_ApuracaoReinf::B_ExcluiClick() {
    // What the Receita holds is never deleted here: the receipts, protocols and
    // signed XML of the month would go while the Receita keeps the events.
    if (MainTable->Active() && MainTable->RecNo() >= 0) {
        // The check needs a current record; without one the request goes on to ExcluiRegistro() as
        // it is.
        const double id = MainTable->FieldByName(QStringLiteral("ID_REINF_APURACAO")).AsFloat();
        // Counted at the moment of the request rather than taken from the grid, whose SITUACAO may
        // be older than the events. A single event is enough to refuse.
        const qint64 naReceita = TReinfApuracao(id).eventosNaReceita();
        if (naReceita > 0) {
            MessageDlg(
                tr("A apuração de %1 tem %2 evento(s) enviado(s) à Receita (autorizados, em "
                   "processamento ou aguardando resposta) e não pode ser excluída: os recibos "
                   "da Receita se perderiam.\rPara mudar o que foi enviado, abra a apuração "
                   "(Altera), reabra-a e exclua os eventos na Receita.")
                    .arg(MainTable->FieldByName(QStringLiteral("COMPETENCIA")).AsString())
                    .arg(naReceita),
                TMsgDlgType::mtError, mbOK, tr("Apuração Reinf"), {}, this);
            return;
        }
    }
    abrirDetalhes([this](TF_DetailGrid5 &f) {
        // The buttons are refreshed only when the detail screen reports that the deletion took
        // place.
        if (f.ExcluiRegistro(MainTable))
            Ativa_Desativa_Botoes();
    });
}

// ---------------------------------------------------------------- the export's flow

bool relogiosCompativeis(const QDateTime &servidor, const QDateTime &local) {
    // The limit is inclusive and holds in both directions: 12:00 against 15:00 is exactly 10 800
    // 000 ms and passes, one second more does not. msecsTo() compares in UTC, so differing time
    // zones do not count as a difference.
    constexpr qint64 limite = 3 * 3600 * 1000LL;
    const qint64 diferenca = servidor.msecsTo(local);
    return diferenca <= limite && diferenca >= -limite;
}

// Returns true when the screen was opened, whatever the user did in it, and false when the clocks
// differ too much. The clock test applies to the modal path only.
bool executarApuracaoReinf(bool modal) {
    auto *tela = new TF_ApuracaoReinf(nullptr);
    // Owns the screen on the modal path and if anything throws, so it is destroyed on leaving the
    // function.
    std::unique_ptr<TF_ApuracaoReinf> dono(tela);
    const QDateTime servidor = DataHoraServidor();
    const QDateTime local = relogioLocal ? relogioLocal() : QDateTime::currentDateTime();
    if (!modal) {
        // A modeless screen outlives this function: Qt deletes it on close, and ownership is
        // released below so that it is not deleted on return as well.
        tela->setAttribute(Qt::WA_DeleteOnClose);
        tela->setModal(false);
        tela->show();
        dono.release();
        return true;
    }
    if (!relogiosCompativeis(servidor, local)) {
        MessageDlg(TF_ApuracaoReinf::tr("Data/hora do servidor é muito diferente do computador "
                                        "local."),
                   TMsgDlgType::mtWarning, mbOK);
        return false;
    }
    tela->exec();
    return true;
}

} // namespace reinf::ui
