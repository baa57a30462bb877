// The event registry against PostgreSQL.

#include "reinf/core/GenericReinf.h"
#include "host/DataModule.h"
#include "reinf/core/IdEvento.h"
#include "tests/support/BancoTeste.h"

#include <gtest/gtest.h>

using namespace reinf;
using reinf::teste::BancoTeste;

namespace {

// Both directions are checked per type, so a text entered wrongly in one direction shows up even
// when the other is right.
TEST(TipoEvento, TextosIdaEVolta) {
    struct {
        EnumTipoEvento tipo;
        const char *texto;
    } casos[] = {{EnumTipoEvento::teR1000, "R1000"}, {EnumTipoEvento::teR1070, "R1070"},
                 {EnumTipoEvento::teR2010, "R2010"}, {EnumTipoEvento::teR2020, "R2020"},
                 {EnumTipoEvento::teR2050, "R2050"}, {EnumTipoEvento::teR2055, "R2055"},
                 {EnumTipoEvento::teR2060, "R2060"}, {EnumTipoEvento::teR2098, "R2098"},
                 {EnumTipoEvento::teR2099, "R2099"}, {EnumTipoEvento::teR4010, "R4010"},
                 {EnumTipoEvento::teR4020, "R4020"}, {EnumTipoEvento::teR4040, "R4040"},
                 {EnumTipoEvento::teR4080, "R4080"}, {EnumTipoEvento::teR4099, "R4099"},
                 {EnumTipoEvento::teR9000, "R9000"}};
    for (const auto &c : casos) {
        EXPECT_EQ(TGenericReinf::tipoEventoStr(c.tipo), c.texto);
        EXPECT_EQ(TGenericReinf::tipoEvento(c.texto), c.tipo);
    }
    // Only the digits decide: "x2x0y5z5" is read as 2055, and the "R" and the hyphen may be
    // missing.
    EXPECT_EQ(TGenericReinf::tipoEvento("R-9000"), EnumTipoEvento::teR9000);
    EXPECT_EQ(TGenericReinf::tipoEvento("2010"), EnumTipoEvento::teR2010);
    EXPECT_EQ(TGenericReinf::tipoEvento("x2x0y5z5"), EnumTipoEvento::teR2055);
}

TEST(TipoEvento, SemTextoOuForaDaTabela) {
    // No digits at all, four digits of no known type, and five digits: "R20100" must not pass as
    // R2010 on its first four.
    for (const char *t : {"R", "", "R-", "R1234", "R20100"}) {
        try {
            TGenericReinf::tipoEvento(t);
            ADD_FAILURE() << t;
        } catch (const Erro &e) {
            EXPECT_EQ(e.mensagem(), "Não foi possivel converter o texto do tipo de evento");
        }
    }
    // These types exist in the enumeration but have no text. The overload with an output argument
    // leaves the caller's string untouched, and the one that returns a string gives an empty one.
    for (auto t : {EnumTipoEvento::teR1050, EnumTipoEvento::teR2030, EnumTipoEvento::teR2040,
                   EnumTipoEvento::teR2070, EnumTipoEvento::teR3010}) {
        QString saida = "mantido";
        TGenericReinf::tipoEventoStr(t, saida);
        EXPECT_EQ(saida, "mantido");
        EXPECT_EQ(TGenericReinf::tipoEventoStr(t), "");
    }
}

// Gives each test an empty event table and two assessments, 10 and 11, of company 1. The registry
// and sql() write through the connection attached to DataModule_Library, while valor() reads
// through BancoTeste, so the expectations look at what reached the database.
class Registro : public ::testing::Test {
protected:
    void SetUp() override {
        DataModule_Library = new TDataModule_Library;
        conexao = BancoTeste::instancia().conectar();
        DataModule_Library->Database1.anexar(conexao.get());
        // Events go before assessments because an event row refers to its assessment. The company
        // is not deleted, hence the "on conflict do nothing" of its insert.
        sql("delete from dravo_fis.reinf_evento");
        sql("delete from dravo_fis.reinf_apuracao");
        sql("insert into dravo_fis.empresa (codigo_empresa, razao_social, cgc, uf) values "
            "(1, 'EMPRESA', '12.345.678/0001-95', 'SP') on conflict do nothing");
        sql("insert into dravo_fis.reinf_apuracao (id_reinf_apuracao, codigo_empresa, "
            "data_inicial) "
            "values (10, 1, '2024-01-01'), (11, 1, '2024-02-01')");
    }
    // The data module holds a bare pointer to the connection, so it is destroyed here, before the
    // fixture's `conexao` member closes it.
    void TearDown() override {
        delete DataModule_Library;
        DataModule_Library = nullptr;
    }
    void sql(const QString &s) {
        TQuery q;
        q.setSQL(s);
        q.ExecSQL();
    }
    QString valor(const QString &s) { return BancoTeste::instancia().valor(s); }
    // The registry is one instance for the whole process, so the tests share it; what separates
    // them is the database cleaned in SetUp.
    TGenericReinf &r = TGenericReinf::getInstance();
    reinf::teste::Conexao conexao;
};

TEST_F(Registro, NovoEventoNascemNaoEnviado) {
    // The expected text reads as R2010, then "N" for situacao_evento, "NE" for situacao_rfb, the
    // reference, and a null event reference. The empty last argument is stored as null, and
    // coalesce is needed because a null would make the whole concatenation null.
    const double id = r.novoEvento(10, EnumTipoEvento::teR2010, "fornecedor 7", "");
    EXPECT_GT(id, 0);
    EXPECT_EQ(
        valor(QString("select tipo_evento || situacao_evento || situacao_rfb || referencia || "
                      "coalesce(id_reinf_evento_referencia::text, '<nulo>') from "
                      "dravo_fis.reinf_evento where id_reinf_evento = %1")
                  .arg(id)),
        "R2010NNEfornecedor 7<nulo>");
    // The opposite case: here the empty reference becomes null and the id of the excluded event is
    // stored. Ids are consecutive, so the exclusion gets the next one.
    const double exc = r.novoEvento(10, EnumTipoEvento::teR9000, "", QString::number(id));
    EXPECT_EQ(exc, id + 1);
    EXPECT_EQ(
        valor(QString("select coalesce(referencia, '<nulo>') || ' ' || id_reinf_evento_referencia "
                      "from dravo_fis.reinf_evento where id_reinf_evento = %1")
                  .arg(exc)),
        QString("<nulo> %1").arg(id));
    // Assessment 999 does not exist, and the refusal of the database reaches the caller as
    // ErroBanco.
    EXPECT_THROW(r.novoEvento(999, EnumTipoEvento::teR2010, "", ""), ErroBanco);
}

TEST_F(Registro, AtualizarEventoGuardaProtocoloEXmlQuandoVazios) {
    const double id = r.novoEvento(10, EnumTipoEvento::teR2010, "", "");
    r.atualizarEvento(id, "123", "primeira", QDateTime(QDate(2024, 3, 5), QTime(10, 11, 12)),
                      "<envio/>", "<retorno/>", "P");
    // An empty protocol or XML keeps what the first call stored, but message and situation are
    // replaced. A null date is not kept either: it becomes today at midnight, as the expected text
    // shows.
    r.atualizarEvento(id, "", "segunda\nlinha", QDateTime(), "", "", "NE");
    const QString linha =
        QString("select numero_protocolo || '|' || mensagem || '|' || situacao_rfb "
                "|| '|' || xml_envio || '|' || xml_retorno || '|' || "
                "to_char(data_transmissao, 'YYYY-MM-DD HH24:MI:SS') from "
                "dravo_fis.reinf_evento where id_reinf_evento = %1")
            .arg(id);
    EXPECT_EQ(valor(linha), "123|segunda\nlinha|NE|<envio/>|<retorno/>|" +
                                QDate::currentDate().toString(Qt::ISODate) + " 00:00:00");
    // The receipt comes first because the database refuses situation "A" on a row without one.
    r.registrarRecibo(id, "1-2-3");
    r.atualizarEvento(id, "456", "", QDateTime(QDate(2024, 3, 6), QTime(1, 2, 3)), "<e2/>", "",
                      "A");
    // Protocol, date and sent XML are replaced by the new values, and the empty message clears the
    // old one, hence the two bars together. The empty returned XML again leaves "<retorno/>" in
    // place.
    EXPECT_EQ(valor(linha), "456||A|<e2/>|<retorno/>|2024-03-06 01:02:03");
    // a code outside the known ones stores a null situation
    const double outro = r.novoEvento(10, EnumTipoEvento::teR2010, "", "");
    r.atualizarEvento(outro, "", "x", QDateTime(), "", "", "");
    EXPECT_EQ(valor(QString("select coalesce(situacao_rfb, '<nulo>') from dravo_fis.reinf_evento "
                            "where id_reinf_evento = %1")
                        .arg(outro)),
              "<nulo>");
    // an id that does not exist changes nothing and raises nothing
    EXPECT_NO_THROW(r.atualizarEvento(987654, "1", "x", QDateTime(), "", "", "A"));
}

TEST_F(Registro, AutorizadoIgnoraOsExcluidosPorR9000) {
    // Zero stands for "no authorised event", which works as a marker because real ids are above
    // zero.
    EXPECT_EQ(r.eventoAutorizadoNaReceita(10, EnumTipoEvento::teR2099), 0);
    const double f1 = r.novoEvento(10, EnumTipoEvento::teR2099, "", "");
    // No receipt is registered here: for a closing such as R-2099 the database accepts the
    // protocol, "p", in its place.
    r.atualizarEvento(f1, "p", "", QDateTime(), "", "", "A");
    EXPECT_EQ(r.eventoAutorizadoNaReceita(10, EnumTipoEvento::teR2099), f1);
    EXPECT_EQ(r.eventoAutorizadoNaReceita(11, EnumTipoEvento::teR2099), 0);
    // The exclusion is merely created, still "NE", and that is already enough for f1 to stop
    // counting as authorised.
    r.novoEvento(10, EnumTipoEvento::teR9000, "", QString::number(f1));
    EXPECT_EQ(r.eventoAutorizadoNaReceita(10, EnumTipoEvento::teR2099), 0);
    // A new closing counts again, because the exclusion names f1 and not the type or the
    // assessment.
    const double f2 = r.novoEvento(10, EnumTipoEvento::teR2099, "", "");
    r.atualizarEvento(f2, "p", "", QDateTime(), "", "", "A");
    EXPECT_EQ(r.eventoAutorizadoNaReceita(10, EnumTipoEvento::teR2099), f2);
}

TEST_F(Registro, ExcluirNaoEnviadoPoupaPEA) {
    // One row for each situation of the same type and assessment, plus two that differ in just the
    // type or just the assessment. Only `ne` matches all the conditions for deletion.
    const double ne = r.novoEvento(10, EnumTipoEvento::teR4010, "", "");
    const double p = r.novoEvento(10, EnumTipoEvento::teR4010, "", "");
    const double a = r.novoEvento(10, EnumTipoEvento::teR4010, "", "");
    const double outroTipo = r.novoEvento(10, EnumTipoEvento::teR4020, "", "");
    const double outraApuracao = r.novoEvento(11, EnumTipoEvento::teR4010, "", "");
    r.atualizarEvento(p, "", "", QDateTime(), "", "", "P");
    r.registrarRecibo(a, "1-10-1234-1234-1");
    r.atualizarEvento(a, "", "", QDateTime(), "", "", "A");
    r.excluirEventoNaoEnviado(10, EnumTipoEvento::teR4010);
    // The ids grow in order of creation, so the sorted list is p, a, outroTipo, outraApuracao. The
    // absence of `ne` is the actual proof of the deletion.
    EXPECT_EQ(valor("select string_agg(id_reinf_evento::text, ',' order by id_reinf_evento) from "
                    "dravo_fis.reinf_evento"),
              QString("%1,%2,%3,%4").arg(p).arg(a).arg(outroTipo).arg(outraApuracao));
    Q_UNUSED(ne);
}

// Whatever program writes the row, the database refuses: an acceptance without a
// receipt, a receipt changed, an accepted event leaving "A" without an accepted
// exclusion, and an event sent (in processing or accepted) given another id.
TEST_F(Registro, BancoRecusaAsTransicoesProibidas) {
    const double ev = r.novoEvento(10, EnumTipoEvento::teR2010, "", "");
    const double r9000 = r.novoEvento(10, EnumTipoEvento::teR9000, "", QString::number(ev));
    const double fech = r.novoEvento(10, EnumTipoEvento::teR2099, "", "");
    // Runs a command that must fail and checks the reason by a fragment of the database's message,
    // so that a refusal under another rule does not pass. A refused update changes nothing, and
    // the next step starts from the same row.
    auto recusa = [&](const QString &comando, const char *trecho) {
        SCOPED_TRACE(comando.toStdString());
        try {
            sql(comando);
            ADD_FAILURE() << "accepted";
        } catch (const ErroBanco &e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QString::fromUtf8(trecho)))
                << e.what();
        }
    };
    const QString linha = QStringLiteral(" where id_reinf_evento = %1");
    // The id goes through qint64 to be written as a plain integer, not in the format used for a
    // double.
    auto de = [&](double id) { return linha.arg(qint64(id)); };

    // "A" needs a receipt (a 1.x closing, its protocol)
    recusa("update dravo_fis.reinf_evento set situacao_rfb = 'A'" + de(ev),
           "sem o número do recibo");
    // A receipt of blanks counts as missing.
    recusa("update dravo_fis.reinf_evento set situacao_rfb = 'A', numero_recibo = ' '" + de(ev),
           "sem o número do recibo");
    recusa("update dravo_fis.reinf_evento set situacao_rfb = 'A'" + de(fech),
           "sem o número do recibo");
    // The same closing refused just above without receipt or protocol is accepted once the
    // protocol comes in the same update.
    sql("update dravo_fis.reinf_evento set situacao_rfb = 'A', numero_protocolo = '1.2'" +
        de(fech));

    // in processing under an id: settled under it, never given another
    r.marcarEnvioPendente(ev, "ID1000000000000002024050100000000000001", "<lote/>");
    recusa("update dravo_fis.reinf_evento set id_evento_envio = 'ID2'" + de(ev), "nunca gerado");
    recusa("update dravo_fis.reinf_evento set id_evento_envio = null" + de(ev), "nunca gerado");
    // The registry's own method meets the same rule as the bare SQL.
    EXPECT_THROW(r.marcarEnvioPendente(ev, "ID2", "<lote/>"), ErroBanco);
    // Situation and receipt arrive in one statement, and the id stays the same, so this is the
    // permitted way out of processing.
    sql("update dravo_fis.reinf_evento set situacao_rfb = 'A', numero_recibo = '1-1'" + de(ev));

    // accepted: its receipt stays, and it stays "A" until an accepted exclusion names it
    recusa("update dravo_fis.reinf_evento set numero_recibo = '1-2'" + de(ev),
           "não pode ser trocado");
    // Clearing the receipt is refused as an acceptance without receipt, not as an exchanged
    // receipt, so the expected fragment differs from the one above.
    recusa("update dravo_fis.reinf_evento set numero_recibo = null" + de(ev),
           "sem o número do recibo");
    for (const char *s : {"NE", "P"})
        recusa(QStringLiteral("update dravo_fis.reinf_evento set situacao_rfb = '%1'").arg(s) +
                   de(ev),
               "só deixa de valer");
    EXPECT_THROW(r.marcarEnvioPendente(ev, "ID3", "<lote/>"), ErroBanco);
    // The closing accepted by its protocol is held to the same rule as an event with a receipt.
    recusa("update dravo_fis.reinf_evento set situacao_rfb = 'P'" + de(fech), "só deixa de valer");
    // An exclusion still in processing does not release the event. After it is accepted, with its
    // own receipt, the same change to "NE" goes through.
    r.atualizarEvento(r9000, "", "", QDateTime(), "", "", "P");
    recusa("update dravo_fis.reinf_evento set situacao_rfb = 'NE'" + de(ev), "só deixa de valer");
    sql("update dravo_fis.reinf_evento set situacao_rfb = 'A', numero_recibo = '1-9'" + de(r9000));
    sql("update dravo_fis.reinf_evento set situacao_rfb = 'NE'" + de(ev));
    // Leaving "A" does not erase the receipt: "NE1-1" is the new situation followed by the old
    // receipt.
    EXPECT_EQ(valor("select situacao_rfb || numero_recibo from dravo_fis.reinf_evento" + de(ev)),
              "NE1-1");
    // what the rules allow: a message, the same receipt again
    sql("update dravo_fis.reinf_evento set mensagem = 'ok', numero_recibo = '1-9'" + de(r9000));
}

// Event ids come from the database: one contributor's ids in one second take the
// next sequence, whatever connection asks; a clock set back keeps the last second
// issued and says so; another contributor has a sequence of its own; and no two rows
// hold one id.
TEST_F(Registro, IdsDoEventoUnicosMesmoComORelogioAtrasado) {
    QDateTime agora(QDate(2026, 3, 10), QTime(10, 0, 0));
    // The clock is a static hook that reads `agora` by reference, so a new value in `agora` moves
    // the time for the calls that follow.
    TIdEvento::Relogio = [&agora] { return agora; };
    auto novo = [](const char *cnpj) {
        return TIdEvento::novo(QString::fromLatin1(cnpj), tiCNPJ, tcPessoaJuridica);
    };
    // The order matters: `a` is initialised before `b` and takes sequence 1.
    const QString a = novo("12345678000195"), b = novo("12345678000276");
    // The id is "ID", a 1, the eight-digit root 12345678 filled with zeros to fourteen digits, the
    // time 20260310100000 and the sequence 00001. The two CNPJs differ only after the root, so
    // they share one sequence.
    EXPECT_EQ(a, "ID1123456780000002026031010000000001");
    EXPECT_EQ(b, "ID1123456780000002026031010000000002"); // the same root
    EXPECT_FALSE(TIdEvento::UltimoComRelogioAtrasado);
    EXPECT_EQ(novo("98765432000198"), "ID1987654320000002026031010000000001");

    // another connection (another process or machine) in the same second
    reinf::teste::Conexao outra = BancoTeste::instancia().conectar();
    // Calls the database function directly with the fixed part of the id, "ID" up to the zeros
    // after the root. It answers 10:00:00 and sequence 3, and that number is thereby used up,
    // which is why the next id below ends in 4.
    PGresult *res = PQexec(outra.get(), "select to_char(segundo, 'HH24MISS') || '/' || sequencial "
                                        "from dravo_fis.reinf_proximo_id_evento("
                                        "'ID112345678000000', '2026-03-10 10:00:00')");
    ASSERT_EQ(PQresultStatus(res), PGRES_TUPLES_OK) << PQresultErrorMessage(res);
    EXPECT_STREQ(PQgetvalue(res, 0, 0), "100000/3");
    PQclear(res);

    // the clock set back one minute: the last second issued, the next sequence
    agora = agora.addSecs(-60);
    // The clock says 09:59:00, but the id keeps 10:00:00, so it cannot repeat one issued earlier.
    EXPECT_EQ(novo("12345678000195"), "ID1123456780000002026031010000000004");
    EXPECT_TRUE(TIdEvento::UltimoComRelogioAtrasado);
    // From 09:59:00, 61 seconds lead to 10:00:01, one second past the last issued. The sequence
    // starts again at 1 and the flag goes off.
    agora = agora.addSecs(61);
    EXPECT_EQ(novo("12345678000195"), "ID1123456780000002026031010000100001");
    EXPECT_FALSE(TIdEvento::UltimoComRelogioAtrasado);
    // Puts the system clock back, because the hook is static and refers to a local variable that
    // ends with this test.
    TIdEvento::Relogio = [] { return QDateTime::currentDateTime(); };

    // The two events belong to different assessments, so the refusal shows that an id is unique in
    // the whole table and not just within an assessment.
    const double e1 = r.novoEvento(10, EnumTipoEvento::teR2010, "", "");
    const double e2 = r.novoEvento(11, EnumTipoEvento::teR2010, "", "");
    r.marcarEnvioPendente(e1, a, "<lote/>");
    EXPECT_THROW(r.marcarEnvioPendente(e2, a, "<lote/>"), ErroBanco);
}

TEST_F(Registro, GetDataSetNaoAbre) {
    // The query comes back prepared but closed, which leaves the caller room to bind `:id` before
    // Open. The count is 0 because SetUp emptied the events.
    auto q =
        r.getDataSet("select count(*) from dravo_fis.reinf_evento where id_reinf_apuracao = :id");
    EXPECT_FALSE(q->Active());
    q->ParamByName("id").setAsFloat(10);
    q->Open();
    EXPECT_EQ(q->Fields(0).AsInteger(), 0);
}

} // namespace
