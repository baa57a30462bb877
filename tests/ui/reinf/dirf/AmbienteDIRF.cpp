/*
 * Gives UI tests of the DIRF tab a known month in the database and drives the screens as a user
 * would. The tab can be reached in two ways: naTela opens the real detail screen from the list and
 * runs the test's action inside it, while abrirPagina hosts the tab alone in a plain window over a
 * test context. The helpers share FTela and FAba; FTela is set only while a naTela action runs,
 * and principal() uses it to choose which dataset to read. Tests that send events need
 * iniciarSimulador first, which points the shared transmitter at a local server.
 */
#include "tests/ui/reinf/dirf/AmbienteDIRF.h"

#include "reinf/seguranca/CifraSenha.h"

#include <QApplication>
#include <QTabBar>
#include <QTest>

namespace teste_dirf {

// Entry goes through the caller's function, so the test decides how text reaches a widget. The
// values agree with the data of carregarMes: 400001 is an active paying source, 20001 an active
// nature, and the date falls in May 2024. The tax is 1.5% of the gross amount: 12.345,67 x 0,015 =
// 185,18505, rounded to 185,19.
void digitarRetencaoR4080(reinf::ui::TF_ApuracaoReinfDetalhesR4080 &t,
                          const std::function<void(QWidget *, const QString &)> &digitar) {
    digitar(t.Edit_CodigoEmpresa, QStringLiteral("1"));
    digitar(t.Edit_CodigoEntidade, QStringLiteral("400001"));
    digitar(t.Edit_CodigoNaturezaRendimento, QStringLiteral("20001"));
    digitar(t.Edt_DataRecebimento, QStringLiteral("20/05/2024"));
    digitar(t.Edt_ValorBruto, QStringLiteral("12.345,67"));
    digitar(t.Edit_ValorBaseIR, QStringLiteral("12.345,67"));
    digitar(t.Edit_ValorIR, QStringLiteral("185,19"));
}

void carregarMes() {
    auto &b = reinf::teste::BancoTeste::instancia();
    // Rows that refer to others are deleted first, such as taxes before their invoices. Month data
    // is rebuilt with fixed keys, while reference rows stay from test to test, hence their "on
    // conflict" clauses. Natures also get declarante and ativa reset, undoing a test's change to
    // them. The layout versions are updated, not inserted, so codes 5 and 6 must already exist.
    b.executar(QStringLiteral(
        "delete from dravo_fis.reinf_evento; delete from dravo_fis.reinf_apuracao;"
        "delete from dravo_mat.tributacao_entrada; delete from dravo_mat.nota_entrada;"
        "delete from dravo_nfe.parametros;"
        "update dravo_fis.reinf_versao_layout set inicio_periodo = v.inicio from (values "
        "(5, date '2023-03-01'), (6, date '2023-09-01')) v(codigo, inicio) "
        "where reinf_versao_layout.codigo = v.codigo;"
        // companies: 1 and its branch 2 share the root of the test certificate, 7 does not
        "insert into dravo_fis.empresa (codigo_empresa, razao_social, cgc, uf) values "
        "(1, 'Agroindústria Teste Ltda', '12.345.678/0001-95', 'SP'), "
        "(2, 'Agroindústria Teste Ltda - Filial', dravo.formata_cnpj('123456780002' || "
        "dravo.cnpj_digitos('123456780002')), 'GO'), "
        "(7, 'Outra Raiz Ltda', '98.765.432/0001-98', 'RJ') on conflict do nothing;"
        "insert into dravo_fis.tipo_imposto (codigo_tipo_imposto, descricao, codigo_receita, "
        "retencao_fonte) values (1, 'IRRF - Imposto de Renda Retido na Fonte', '1708', 1), "
        "(2, 'CSRF - CSLL/COFINS/PIS-PASEP retenção agregada', '5952', 1), "
        "(4, 'IRRF - Rendimentos do trabalho sem vínculo', '0588', 1) on conflict do nothing;"
        "insert into dravo_fis.natureza_rendimentos (codigo_natureza_rendimento, descricao, "
        "grupo, tributo, declarante, ativa) values "
        "(10002, 'Rendimento do trabalho sem vínculo empregatício', 10, 'IR', 'PF', 1), "
        "(12052, 'Rendimentos com data de escrituração contábil', 12, 'IR', 'A', 1), "
        "(15001, 'Serviços de limpeza, conservação, segurança e vigilância', 15, "
        "'IR, CSLL, Cofins, PP', 'PJ', 1), "
        "(15003, 'Serviços profissionais prestados por pessoa jurídica', 15, 'IR, Agreg', 'PJ', "
        "1), (17001, 'Manutenção de bens imóveis, instalações, máquinas e equipamentos', 17, "
        "'Agreg', 'PJ', 1), (19001, 'Pagamento a beneficiário não identificado', 19, 'IR', 'A', "
        "1), (20001, 'Serviços prestados a órgãos públicos com retenção no recebimento', 20, "
        "'IR', 'PJ', 1), (20009, 'Rendimento antigo com retenção no recebimento', 20, 'IR', "
        "'PJ', 0) on conflict (codigo_natureza_rendimento) do update set declarante = "
        "excluded.declarante, ativa = excluded.ativa;"
        "insert into dravo_fis.natureza_rendimentos_impostos values (10002, 4), (10002, 1), "
        "(12052, 1), (12052, 4), (15001, 1), (15001, 2), (15003, 1), (15003, 2), (17001, 2), "
        "(19001, 1), (20001, 1), (20009, 1) on conflict do nothing;"
        // persons: responsible employees, paying sources, suppliers
        "insert into dravo_ven.entidade (id_entidade, codigo_entidade, nome, tipo_entidade, "
        "cpf_cnpj, ativa) values "
        "(500001, 500001, 'Marcos Responsável', 'F', '529.982.247-25', 1), "
        "(500002, 500002, 'Paula Inativa', 'F', '111.444.777-35', 0), "
        "(400001, 400001, 'Fonte Pagadora Um S.A.', 'J', '11.222.333/0001-81', 1), "
        "(400002, 400002, 'Fonte Encerrada S.A.', 'J', '11.444.777/0001-61', 0), "
        "(100001, 100001, 'Ana Souza', 'F', '390.533.447-05', 1), "
        "(100002, 100002, 'Bruno Lima', 'F', '123.456.789-09', 1), "
        "(100003, 100003, 'Carla Pereira', 'F', '987.654.321-00', 1), "
        "(1, 1, 'Prestadora Um Ltda', 'J', '45.723.174/0001-10', 1), "
        "(2, 2, 'Manutenção Dois Ltda', 'J', '04.252.011/0001-10', 1) on conflict do nothing;"
        "insert into dravo_rh.funcionario (id_funcionario, id_entidade, codigo_empresa, "
        "matricula, situacao) values (1, 500001, 1, 1001, 'A'), (2, 500002, 1, 1002, 'A') on "
        "conflict do nothing;"
        "insert into dravo_mat.fornecedor (codigo_fornecedor, id_entidade, razao_social, cgc, "
        "codigo_natureza_rendimento) values (100001, 100001, 'Ana Souza', '390.533.447-05', "
        "10002), (100002, 100002, 'Bruno Lima', '123.456.789-09', 10002), (100003, 100003, "
        "'Carla Pereira', '987.654.321-00', 10002), (1, 1, 'Prestadora Um Ltda', "
        "'45.723.174/0001-10', 15003), (2, 2, 'Manutenção Dois Ltda', '04.252.011/0001-10', "
        "17001) on conflict do nothing;"
        // invoices of May 2024: Ana has two, Bruno and Carla one each (IR of work
        // without employment bond); Prestadora Um IR + CSRF, Manutenção Dois CSRF only
        "insert into dravo_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, "
        "codigo_fornecedor, nota_entrada, data_emissao, data_entrada, valor_total) values "
        "(1, 1, 100001, 101, '2024-05-03', '2024-05-03', 1000.00), "
        "(2, 1, 100001, 102, '2024-05-10', '2024-05-10', 2000.00), "
        "(3, 1, 100002, 201, '2024-05-12', '2024-05-12', 1500.00), "
        "(4, 1, 100003, 301, '2024-05-20', '2024-05-20', 800.00), "
        "(5, 1, 1, 501, '2024-05-15', '2024-05-15', 10000.00), "
        "(6, 1, 2, 601, '2024-05-18', '2024-05-18', 3000.00);"
        "insert into dravo_mat.tributacao_entrada (sequencial_tributacao_entrada, "
        "sequencial_nota_entrada, codigo_tipo_imposto, codigo_natureza_rendimento, "
        "base_calculo, aliquota, imposto_creditado) values "
        "(1, 1, 4, 10002, 1000.00, 1.5, 15.00), (2, 2, 4, 10002, 2000.00, 1.5, 30.00), "
        "(3, 3, 4, 10002, 1500.00, 1.5, 22.50), (4, 4, 4, 10002, 800.00, 1.5, 12.00), "
        "(5, 5, 1, 15003, 10000.00, 1.5, 150.00), (6, 5, 2, 15003, 10000.00, 4.65, 465.00), "
        "(7, 6, 2, 17001, 3000.00, 4.65, 139.50);"
        "insert into dravo_fis.reinf_apuracao (id_reinf_apuracao, codigo_empresa, "
        "data_inicial, situacao, ambiente, classificacao_tributaria, "
        "indicativo_escrituracao_ecd, indicativo_desoneracao_folha, "
        "possui_acordo_isencao_multa, situacao_pessoa_juridica, contato_nome, contato_cpf, "
        "contato_tel_fixo, contato_tel_celular, contato_email, "
        "validade_inicial_contribuinte) values (10, 1, '2024-05-01', 'AB', 1, '06', 1, 0, 0, "
        "0, 'Marcos Responsavel', '52998224725', '1133334444', '11999998888', "
        "'fiscal@demo.com.br', '2024-05-01');"));
}

void AmbienteDIRF::SetUp() {
    amb.limpar();
    carregarMes();
}

// Order matters. The raw pointers go first because the windows they point into are about to be
// destroyed, and the page's window goes before the context the page was built on. The transmitter
// is a singleton that outlives the test, so its progress hook is removed here or it would keep
// changing settings in later tests.
void AmbienteDIRF::TearDown() {
    FAba = nullptr;
    FTela = nullptr;
    FJanela.reset();
    FContexto.reset();
    FLista.reset();
    reinf::TTransmissor::getInstance().AoProgredir = nullptr;
    FServidor.reset();
    reinf::teste::AmbienteUi::instancia().limpar();
}

// The list is created on the first call and reused by later calls in the same test. The action
// runs inside the modal screen, so the handler must be registered before the click that opens it.
// An ASSERT that fails in here, as in the other helpers, leaves only that helper; the calling test
// goes on.
void AmbienteDIRF::naTela(const std::function<void(reinf::ui::TF_ApuracaoReinfDetalhes &)> &acao) {
    if (!FLista) {
        FLista = std::make_unique<reinf::ui::TF_ApuracaoReinf>();
        FLista->show();
        ASSERT_TRUE(FLista->escolherEmpresa(1));
    }
    // the month as the database holds it now
    FLista->B_LocalizaClick();
    ASSERT_TRUE(FLista->MainTable->Locate(QStringLiteral("ID_REINF_APURACAO"), Apuracao));
    bool executou = false;
    reinf::teste::quandoModal([&](QWidget *janela) {
        auto *tela = dynamic_cast<reinf::ui::TF_ApuracaoReinfDetalhes *>(janela);
        // If another kind of window comes up, the action is skipped and the final EXPECT fails, so
        // a test cannot pass without having run its action.
        executou = tela != nullptr;
        if (!tela)
            return;
        // the closings' waits are for the real service
        tela->Reinf().Aguardar = [](int) {};
        tela->resize(1180, 760);
        FTela = tela;
        // Selecting the page before the action sets FAba, which the action's helpers use.
        paginaDIRF();
        acao(*tela);
        FAba = nullptr;
        FTela = nullptr;
        // The answer is queued before the click, because a question asked while leaving would have
        // to be answered during that click. It is cleared afterwards so an unused "No" does not
        // answer some later dialog.
        amb.respostas = {reinf::ui::TModalResult::mrNo};
        QTest::mouseClick(tela->B_Sair, Qt::LeftButton);
        amb.respostas.clear();
        if (tela->isVisible()) {
            // a check refused to let the user leave: the test left bad input behind
            ADD_FAILURE() << "the detail screen did not close: "
                          << amb.textos().join('|').toStdString();
            // Hidden by force so the modal call can return and the test reports its failure
            // instead of hanging.
            tela->setVisible(false);
        }
    });
    QTest::mouseClick(FLista->B_Altera, Qt::LeftButton);
    EXPECT_TRUE(executou);
}

void AmbienteDIRF::aba(QWidget *pAba) {
    ASSERT_NE(FTela, nullptr);
    // QTabWidget keeps its pages in an inner stacked widget, so the tab widget is two parents up
    // from the page.
    auto *abas = qobject_cast<QTabWidget *>(pAba->parentWidget()->parentWidget());
    ASSERT_NE(abas, nullptr);
    // a click on the tab's title, as a user changes tabs
    QTabBar *barra = abas->tabBar();
    const int i = abas->indexOf(pAba);
    ASSERT_GE(i, 0);
    const QPoint centro = barra->tabRect(i).center();
    if (barra->rect().contains(centro))
        QTest::mouseClick(barra, Qt::LeftButton, {}, centro);
    else
        abas->setCurrentIndex(i); // behind the tab bar's scroll buttons: the keyboard's way

    // Lets pending events from the change run before the check, which also catches a change of tab
    // that was refused.
    QApplication::processEvents();
    ASSERT_EQ(abas->currentWidget(), pAba);
}

// tbApuracao comes first so that the tab bar holding tbsDIRF is on show when it is clicked. FAba
// is taken from the screen afresh here and is valid until naTela clears it.
void AmbienteDIRF::paginaDIRF() {
    ASSERT_NE(FTela, nullptr);
    aba(FTela->tbApuracao);
    aba(FTela->tbsDIRF);
    FAba = qobject_cast<reinf::ui::TAbaDIRF *>(FTela->tbsDIRF);
    ASSERT_NE(FAba, nullptr);
}

// Reads the dataset of the open screen or context without querying the database, so a change shows
// up once that dataset has it. Padding blanks are trimmed for comparison.
QString AmbienteDIRF::situacao() {
    return principal().FieldByName(QStringLiteral("SITUACAO")).AsString().trimmed();
}

// Must be called from within a naTela action. The button is checked first because a click on a
// disabled one does nothing and would surface only as a puzzling wrong state. On success the DIRF
// page is selected again, so the test can go on using FAba.
void AmbienteDIRF::fechar(const QString &pSituacaoEsperada) {
    ASSERT_NE(FTela, nullptr);
    aba(FTela->tbFechamento);
    ASSERT_TRUE(FTela->btnFechar->isEnabled());
    QTest::mouseClick(FTela->btnFechar, Qt::LeftButton);
    ASSERT_EQ(situacao(), pSituacaoEsperada) << amb.textos().join('|').toStdString();
    paginaDIRF();
}

void AmbienteDIRF::enviar() {
    ASSERT_NE(FTela, nullptr);
    aba(FTela->tbFechamento);
    ASSERT_TRUE(FTela->btnEnviar->isEnabled());
    QTest::mouseClick(FTela->btnEnviar, Qt::LeftButton);
    // On failure the message lists the events with their type, status and message. The coalesce
    // matters: in SQL a null message would make the whole concatenation null, and string_agg would
    // drop that event from the list.
    ASSERT_EQ(situacao(), QStringLiteral("EV"))
        << amb.textos().join('|').toStdString() << " | "
        << valor(QStringLiteral("select string_agg(tipo_evento || ' ' || situacao_rfb || ' ' || "
                                "coalesce(mensagem, ''), ' | ') from dravo_fis.reinf_evento"))
               .toStdString();
    paginaDIRF();
}

// Inside naTela the screen's dataset wins, even if a context exists too. Outside it, abrirPagina
// must have created FContexto.
reinf::ui::TQueryEditavel &AmbienteDIRF::principal() {
    return FTela ? FTela->MainTable() : FContexto->MainTable();
}

// Replaces the whole file, so earlier instructions do not add up. The file is closed on return,
// which flushes the text before the test's next step.
void AmbienteDIRF::controlar(const QString &texto) {
    QFile f(FPasta.filePath(QStringLiteral("controle.ini")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(texto.toUtf8());
}

// A second call builds a new window and page over the same context, so what the context holds
// carries over, as when a user comes back to the page. The old window takes its page with it.
void AmbienteDIRF::abrirPagina() {
    if (!FContexto)
        FContexto = std::make_unique<TContextoTeste>(Apuracao);
    FJanela = std::make_unique<QWidget>();
    auto *lay = new QVBoxLayout(FJanela.get());
    FAba = static_cast<reinf::ui::TAbaDIRF *>(reinf::ui::criarAbaDIRF(*FContexto, FJanela.get()));
    lay->addWidget(FAba);
    FJanela->resize(1400, 700);
    FJanela->show();
    // Keyboard focus needs an active window; informarResponsavel and digitarCelula depend on it.
    QApplication::setActiveWindow(FJanela.get());
    FAba->aplicarEdicao(FContexto->EdicaoLiberada());
    FAba->entrar();
}

// The old content is selected and deleted before typing, so codes do not run together; an empty
// code simply leaves the field cleared.
void AmbienteDIRF::informarResponsavel(const QString &codigo) {
    FAba->Edt_CodigoResponsavel->setFocus();
    FAba->Edt_CodigoResponsavel->selectAll();
    QTest::keyClick(FAba->Edt_CodigoResponsavel, Qt::Key_Delete);
    QTest::keyClicks(FAba->Edt_CodigoResponsavel, codigo);
    QTest::keyClick(FAba->Edt_CodigoResponsavel, Qt::Key_Tab);
    // leaving the edit runs its check; in case the focus did not move (offscreen)
    if (FAba->Edt_CodigoResponsavel->Modificado())
        FAba->Edt_CodigoResponsavel->executarSaida();
}

void AmbienteDIRF::clicar(QAbstractButton *b) {
    QTest::mouseClick(b, Qt::LeftButton);
}

// linhaDados counts data rows, which the grid's model translates into its own index. The text goes
// in through the cell's editor, so the grid's editing rules apply as they do for a user.
void AmbienteDIRF::digitarCelula(reinf::ui::TGrade *grade, int linhaDados, const QString &campo,
                                 const QString &texto) {
    const int coluna = grade->colunaDoCampo(campo);
    ASSERT_GE(coluna, 0) << campo.toStdString();
    const QModelIndex i = grade->modelo()->indiceDaLinha(linhaDados, coluna);
    ASSERT_TRUE(i.isValid());
    grade->vista()->setFocus();
    grade->vista()->setCurrentIndex(i);
    QTest::keyClick(grade->vista(), Qt::Key_F2);
    // F2 should have moved the focus to the cell's editor. If the view still has it, the cell did
    // not open for editing and the keys would go to the grid.
    QWidget *editor = QApplication::focusWidget();
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(editor, grade->vista()) << "no cell editor opened";
    if (auto *le = qobject_cast<QLineEdit *>(editor))
        le->selectAll();
    QTest::keyClicks(editor, texto);
    QTest::keyClick(editor, Qt::Key_Return);
    // Qt's standard delegate queues the commit when Return is pressed, so without this the new
    // value might not be in the model yet when the test reads it.
    QApplication::processEvents();
}

// Returns the text as displayed, so expected values must be written in the grid's format. An
// invalid index yields an empty string, whereas digitarCelula fails the test.
QString AmbienteDIRF::celula(reinf::ui::TGrade *grade, int linhaDados, const QString &campo) {
    const QModelIndex i = grade->modelo()->indiceDaLinha(linhaDados, grade->colunaDoCampo(campo));
    return i.data(Qt::DisplayRole).toString();
}

void AmbienteDIRF::iniciarSimulador() {
    // An empty control file is written before the server starts, so the test begins without
    // special instructions.
    controlar({});
    receita_sim::TConfiguracaoSimulador conf;
    conf.ArquivoCA = certs(QStringLiteral("ca.pem"));
    conf.PastaSchemas = fonte() + QStringLiteral("/schemas/reinf");
    conf.ArquivoControle = FPasta.filePath(QStringLiteral("controle.ini"));
    FServidor = std::make_unique<receita_sim::TServidorSimulador>(
        conf, certs(QStringLiteral("servidor.pem")), certs(QStringLiteral("servidor.key")));
    // The server must start first: the service table given to the transmitter is built from the
    // port returned here.
    FPorta = FServidor->iniciar();
    ASSERT_GT(FPorta, 0);
    reinf::TTransmissor::getInstance().Componente().WebServices().setServicos(
        reinf::TServicosReinf::deTexto(receita_sim::tabelaServicos(FPorta)));
    // When a screen starts the exchange, the test has no moment of its own to shorten the waits,
    // so they are set from the progress hook, which runs during the exchange.
    reinf::TTransmissor::getInstance().AoProgredir = [](const reinf::TProgressoEnvio &) {
        // the exchange's own waits are for the real service
        auto &ws = reinf::TTransmissor::getInstance().Componente().Configuracoes.WebServices;
        ws.AguardarConsultaRet = 0;
        ws.Tentativas = 1;
        ws.IntervaloTentativas = 0;
        ws.TimeOut = 5000;
        return true;
    };
    // carregarMes empties this table, so after one call per test company 1 has a single row of
    // parameters.
    reinf::TQuery q(&TContextoTeste::banco());
    q.setSQL(QStringLiteral("insert into dravo_nfe.parametros (codigo_empresa, "
                            "caminho_certificado, senha_certificado) values (1, :caminho, "
                            ":senha)"));
    q.ParamByName(QStringLiteral("caminho")).setAsString(certs(QStringLiteral("contribuinte.pfx")));
    QFile f(certs(QStringLiteral("contribuinte.senha")));
    // The password is trimmed after reading, as a line break at the end of the file would
    // otherwise be encrypted as part of it.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // stored as the installation stores it: encrypted under its key
    q.ParamByName(QStringLiteral("senha"))
        .setAsString(reinf::cifrarSenha(f.readAll().trimmed(), reinf::chaveSenhasInstalacao()));
    q.ExecSQL();
}

// For tests that use the transmitter directly. The waits are set after configurarTransmissor so
// that nothing it loads can replace them; keep the four values in step with those in
// iniciarSimulador's hook.
void AmbienteDIRF::configurarTransmissor() {
    auto &transmissor = reinf::TTransmissor::getInstance();
    transmissor.configurarTransmissor(Apuracao);
    auto &ws = transmissor.Componente().Configuracoes.WebServices;
    ws.AguardarConsultaRet = 0;
    ws.Tentativas = 1;
    ws.IntervaloTentativas = 0;
    ws.TimeOut = 5000;
}

} // namespace teste_dirf
