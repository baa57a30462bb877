/*
 * Builds the one environment that the form-framework tests share and scripts the user's side of a
 * dialog. The first call of instancia() creates, in this order, the QApplication, the schema, the
 * connection, the data module and the message-box hook. From then on a box raised by tested code
 * is recorded in mostradas and answered from respostas, and both keep their content until
 * limpar(). quandoModal acts on windows that block their caller, while valorDb reads through the
 * library's own connection.
 */
#include "tests/ui/framework/AmbienteUi.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <memory>

namespace reinf::teste {

namespace {
// QApplication keeps a reference to argc and uses argv for its whole life, so both have static
// storage and do not sit on the constructor's stack.
int argc = 1;
char nomePrograma[] = "teste";
char *argv[] = {nomePrograma, nullptr};
} // namespace

AmbienteUi &AmbienteUi::instancia() {
    static AmbienteUi a;
    return a;
}

AmbienteUi::AmbienteUi() {
    // The platform plugin is chosen when the QApplication is built, so the default must be in the
    // environment before that; a value set by the caller wins.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!QApplication::instance())
        new QApplication(argc, argv);
    banco().executar(QStringLiteral("create schema if not exists teste"));
    FConexao = banco().conectar();
    if (!DataModule_Library)
        DataModule_Library = new TDataModule_Library();
    db().anexar(FConexao.get());
    ui::definirRespostaMensagens([this](const ui::TMensagemMostrada &m) {
        mostradas.push_back(m);
        if (!respostas.empty()) {
            auto r = respostas.front();
            respostas.pop_front();
            return r;
        }
        if (m.botoes & ui::mbYes)
            return ui::TModalResult::mrYes;
        return ui::TModalResult::mrOk;
    });
}

QStringList AmbienteUi::textos() const {
    QStringList t;
    for (const auto &m : mostradas)
        t << m.texto;
    return t;
}

void AmbienteUi::permissoes(int noInsert, int noUpdate, int noDelete) {
    // The restriction functions read dravo.usuario_permissao for the current
    // user; where the schema does not have them yet, stand-ins of the same
    // contract are created.
    banco().executar(QStringLiteral(
        "create schema if not exists dravo; create schema if not exists pkg_dravo;"
        "create table if not exists dravo.usuario_permissao (usuario name primary key,"
        " no_insert smallint not null default 0, no_update smallint not null default 0,"
        " no_delete smallint not null default 0);"
        "do $$ begin"
        " if to_regprocedure('pkg_dravo.get_no_insert()') is null then"
        "  create function pkg_dravo.get_no_insert() returns integer language sql stable as"
        "  'select no_insert::integer from dravo.usuario_permissao where usuario = current_user';"
        " end if;"
        " if to_regprocedure('pkg_dravo.get_no_update()') is null then"
        "  create function pkg_dravo.get_no_update() returns integer language sql stable as"
        "  'select no_update::integer from dravo.usuario_permissao where usuario = current_user';"
        " end if;"
        " if to_regprocedure('pkg_dravo.get_no_delete()') is null then"
        "  create function pkg_dravo.get_no_delete() returns integer language sql stable as"
        "  'select no_delete::integer from dravo.usuario_permissao where usuario = current_user';"
        " end if; end $$;"));
    // Each arg() call fills both places of its marker, so insert and update get the same value;
    // permissoes(1, 0, 0) leaves one row for current_user with no_insert 1.
    banco().executar(QStringLiteral("insert into dravo.usuario_permissao (usuario, no_insert, "
                                    "no_update, no_delete) values (current_user, %1, %2, %3) "
                                    "on conflict (usuario) do update set no_insert = %1, "
                                    "no_update = %2, no_delete = %3")
                         .arg(noInsert)
                         .arg(noUpdate)
                         .arg(noDelete));
}

void quandoModal(std::function<void(QWidget *)> acao) {
    // a modal window already on the screen is not the one awaited
    QWidget *antes = QApplication::activeModalWidget();
    if (antes && !antes->isVisible())
        antes = nullptr;
    // exec() blocks its caller, so the action is armed beforehand; the timer fires inside the
    // dialog's own event loop.
    auto *timer = new QTimer(qApp);
    auto inicio = std::make_shared<QElapsedTimer>();
    inicio->start();
    QObject::connect(timer, &QTimer::timeout, qApp, [timer, antes, acao, inicio] {
        QWidget *m = QApplication::activeModalWidget();
        // Looks every 5 ms and gives up after 10000 ms, so a dialog that fails to open ends in a
        // test failure and not in an endless wait.
        if ((!m || m == antes || !m->isVisible()) && inicio->elapsed() < 10000)
            return;
        // Stopped before acao runs, since qWait handles events and a further tick would start the
        // action a second time.
        timer->stop();
        timer->deleteLater();
        if (!m || m == antes) {
            ADD_FAILURE() << "no modal window appeared";
            return;
        }
        m->activateWindow();
        QApplication::setActiveWindow(m);
        QTest::qWait(5);
        acao(m);
    });
    timer->start(5);
}

QString valorDb(const QString &sql) {
    TQuery q(&AmbienteUi::instancia().db());
    q.setSQL(sql);
    q.Open();
    return q.IsEmpty() ? QString() : q.Fields(0).AsString();
}

} // namespace reinf::teste
