// Readers of the service's answers: values, letter case, lists, the 2.x and
// 1.x forms, and hostile or malformed input.

#include "reinf/troca/Retorno.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

using namespace reinf;

namespace {

// An asynchronous answer with two events of different kinds, an evtRet and an evtTotal, each a
// complete Reinf document nested in retornoEvento. Amounts are written with comma and with point
// to exercise both readings. The text starts right after the opening parenthesis because an XML
// declaration must be the first thing in a document.
const char *const ConsultaAssincrona = R"(<?xml version="1.0" encoding="UTF-8"?>
<Reinf xmlns="http://www.reinf.esocial.gov.br/schemas/retornoLoteEventosAssincrono/v1_00_00">
 <retornoLoteEventosAssincrono>
  <ideContribuinte><tpInsc>1</tpInsc><nrInsc>12345678</nrInsc></ideContribuinte>
  <status><cdResposta>3</cdResposta><descResposta>Lote processado com erros</descResposta>
   <ocorrencias>
    <ocorrencia><tipo>1</tipo><localizacao>/Reinf/a</localizacao><codigo>MS0015</codigo><descricao>Primeira</descricao></ocorrencia>
    <ocorrencia><tipo>2</tipo><localizacao>/Reinf/b</localizacao><codigo>MS1089</codigo><descricao>Segunda</descricao></ocorrencia>
    <ocorrencia><tipo>1</tipo><localizacao>/Reinf/c</localizacao><codigo>MS1474</codigo><descricao>Terceira &amp; última</descricao></ocorrencia>
   </ocorrencias>
  </status>
  <dadosRecepcaoLote><dhRecepcao>2024-03-05T10:11:12.345-03:00</dhRecepcao><versaoAplicativoRecepcao>1.0</versaoAplicativoRecepcao><protocoloEnvio>1.2.202403.0000000000000000042</protocoloEnvio></dadosRecepcaoLote>
  <dadosProcessamentoLote><versaoAplicativoProcessamentoLote>2.0</versaoAplicativoProcessamentoLote></dadosProcessamentoLote>
  <retornoEventos>
   <evento Id="ID1123456780000002024030510111200001"><retornoEvento>
    <Reinf xmlns="http://www.reinf.esocial.gov.br/schemas/evtRet/v2_01_02"><evtRet id="RET1">
     <ideEvento><perApur>2024-02</perApur></ideEvento>
     <ideContri><tpInsc>1</tpInsc><nrInsc>12345678</nrInsc></ideContri>
     <ideRecRetorno><ideStatus><cdRetorno>1</cdRetorno><descRetorno>ERRO</descRetorno>
      <regOcorrs><tpOcorr>1</tpOcorr><localErroAviso>/evtRet</localErroAviso><codResp>MS1089</codResp><dscResp>Duplicado</dscResp></regOcorrs>
     </ideStatus></ideRecRetorno>
     <infoRecEv><nrProtLote>1.2.3</nrProtLote><dhProcess>2024-03-05T10:12:00</dhProcess><tpEv>4020</tpEv><idEv>ID1123456780000002024030510111200001</idEv><hash>abc=</hash></infoRecEv>
     <infoTotal><nrRecArqBase>11111-11-1111-1111-11111</nrRecArqBase>
      <ideEstab><tpInsc>1</tpInsc><nrInsc>12345678000199</nrInsc><nrInscBenef>98765432000198</nrInscBenef>
       <totApurMen><CRMen>5952</CRMen><vlrBaseCRMen>1.234,56</vlrBaseCRMen><natRend>17001</natRend><vlrCRMenInf>57,41</vlrCRMenInf><vlrCRMenCalc>57.41</vlrCRMenCalc></totApurMen>
       <totApurQui><perApurQui>1</perApurQui><CRQui>5952</CRQui><vlrBaseCRQui>10</vlrBaseCRQui></totApurQui>
      </ideEstab>
     </infoTotal>
    </evtRet></Reinf>
   </retornoEvento></evento>
   <evento Id="ID1123456780000002024030510111200002"><retornoEvento>
    <Reinf xmlns="http://www.reinf.esocial.gov.br/schemas/evtTotal/v2_01_02"><evtTotal id="TOT2">
     <ideEvento><perApur>2024-02</perApur></ideEvento>
     <ideRecRetorno><ideStatus><cdRetorno>0</cdRetorno><descRetorno>SUCESSO</descRetorno></ideStatus></ideRecRetorno>
     <infoRecEv><nrProtEntr>1.2.4</nrProtEntr><dhProcess>2024-03-05T10:12:01</dhProcess><tpEv>2010</tpEv></infoRecEv>
     <infoTotal><nrRecArqBase>22222-22-2222-2222-22222</nrRecArqBase>
      <RTom><cnpjPrestador>11222333000181</cnpjPrestador><vlrTotalBaseRet>1000,00</vlrTotalBaseRet><vlrTotalRetPrinc>110,00</vlrTotalRetPrinc>
       <infoCRTom><CRTom>116201</CRTom><VlrCRTom>110,00</VlrCRTom></infoCRTom><infoCRTom><CRTom>116202</CRTom><VlrCRTom>0,01</VlrCRTom></infoCRTom>
      </RTom>
      <RCPRB><codRec>298501</codRec><vlrCPApurTotal>45,5</vlrCPApurTotal></RCPRB><RCPRB><codRec>298502</codRec></RCPRB>
     </infoTotal>
    </evtTotal></Reinf>
   </retornoEvento></evento>
  </retornoEventos>
 </retornoLoteEventosAssincrono>
</Reinf>)";

// The 1.x form of the same kind of answer. The status uses cdStatus and descRetorno, the
// occurrence gives its place as localizacaoErroAviso, the event's id is lower case, and the nested
// Reinf sits directly in evento with no retornoEvento around it.
const char *const EnvioSincrono =
    R"(<Reinf xmlns="http://www.reinf.esocial.gov.br/schemas/retornoLoteEventos/v1_05_01">
<retornoLoteEventos id="LOTE9">
 <ideTransmissor><IdTransmissor>12345678000199</IdTransmissor></ideTransmissor>
 <status><cdStatus>1</cdStatus><descRetorno>Processado</descRetorno>
  <dadosRegistroOcorrenciaLote><ocorrencias><tipo>2</tipo><localizacaoErroAviso>lote</localizacaoErroAviso><codigo>7</codigo><descricao>Aviso</descricao></ocorrencias></dadosRegistroOcorrenciaLote>
 </status>
 <retornoEventos>
  <evento id="ID1"><Reinf xmlns="http://www.reinf.esocial.gov.br/schemas/evtTotal/v1_05_01"><evtTotal id="R5001A">
   <ideRecRetorno><ideStatus><cdRetorno>0</cdRetorno></ideStatus></ideRecRetorno>
   <infoRecEv><nrProtEntr>P1</nrProtEntr><dhProcess>2019-01-02T03:04:05</dhProcess><tpEv>1000</tpEv></infoRecEv>
   <infoTotal><nrRecArqBase>REC-1</nrRecArqBase></infoTotal>
  </evtTotal></Reinf></evento>
  <evento id="ID2"><Reinf xmlns="http://www.reinf.esocial.gov.br/schemas/evtTotal/v1_05_01"><evtTotal id="R5001B">
   <ideRecRetorno><ideStatus><cdRetorno>1</cdRetorno>
    <regOcorrs><tpOcorr>1</tpOcorr><codResp>MS0015</codResp><dscResp>Certificado</dscResp></regOcorrs>
    <regOcorrs><tpOcorr>2</tpOcorr><codResp>MS1474</codResp><dscResp>Nome</dscResp></regOcorrs>
   </ideStatus></ideRecRetorno>
  </evtTotal></Reinf></evento>
 </retornoEventos>
</retornoLoteEventos></Reinf>)";

// Reads a text the way the callers do: the text goes into Leitor.Arquivo first, then LerXml parses
// it. The object is returned even when reading fails, so a test can check what a refused text left
// in the fields. Pass ok to learn the result, since it is otherwise dropped.
TRetEnvioLote lerLote(const QString &texto, bool *ok = nullptr) {
    TRetEnvioLote r;
    r.Leitor.Arquivo = texto;
    const bool lido = r.LerXml();
    if (ok)
        *ok = lido;
    return r;
}

} // namespace

// With both separators present, the last one is the decimal mark: 1.234,56 and 1,234.56 both give
// 123456 cents. A text that is not a number gives 0 as a whole, so 12a,00 is not read as 12. The
// third decimal is rounded, taking 1,005 to 101 and 1,004 to 100. The sixteen nines would still
// fit in 64 bits as cents, so the 0 there comes from a limit of the reader itself.
TEST(Valores, DecimaisNasDuasFormas) {
    struct Caso {
        const char *texto;
        std::int64_t centavos;
    } casos[] = {
        {"1.234,56", 123456},
        {"1234.56", 123456},
        {"1234,56", 123456},
        {"1,234.56", 123456},
        {"1.234.567,8", 123456780},
        {"0,01", 1},
        {"  45,5 ", 4550},
        {"-12,30", -1230},
        {"7", 700},
        {",5", 50},
        {"", 0},
        {"abc", 0},
        {"12a,00", 0},
        {"1,005", 101},
        {"1,004", 100},
        {"9999999999999999", 0},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(LeituraRetorno::decimal(QString::fromUtf8(c.texto)).emCentavos(), c.centavos)
            << c.texto;
    // Written back with a point, two decimals and no thousands separator, whichever form was read.
    EXPECT_EQ(LeituraRetorno::textoDecimal(TValor::centavos(123456)), "1234.56");
    // The whole part of -5 cents is zero, so the sign has to be handled apart from it or it would
    // be lost.
    EXPECT_EQ(LeituraRetorno::textoDecimal(TValor::centavos(-5)), "-0.05");
}

// Integers are made from the digits found, with everything else skipped: MS0030 gives 30 and 1-2-3
// gives 123, the hyphens being neither signs nor ends. A text without digits gives 0, which the
// caller cannot tell from a real zero.
TEST(Valores, InteirosEDatas) {
    struct Caso {
        const char *texto;
        int valor;
    } inteiros[] = {{"MS0030", 30}, {" 12 ", 12}, {"", 0}, {"x", 0}, {"1-2-3", 123}};
    for (const Caso &c : inteiros)
        EXPECT_EQ(LeituraRetorno::inteiro(QString::fromUtf8(c.texto)), c.valor) << c.texto;

    // The fraction and the offset are dropped and the clock time is kept as written. Converting by
    // the offset would make the result depend on the time zone of the machine.
    EXPECT_EQ(LeituraRetorno::dataHora("2024-03-05T10:11:12.345-03:00"),
              QDateTime(QDate(2024, 3, 5), QTime(10, 11, 12)));
    // A date without a time is accepted and means midnight.
    EXPECT_EQ(LeituraRetorno::dataHora("2024-03-05"), QDateTime(QDate(2024, 3, 5), QTime(0, 0)));
    // A day-first date gives an invalid value, not a guess, so callers must check isValid() before
    // using it.
    EXPECT_FALSE(LeituraRetorno::dataHora("05/03/2024").isValid());
    EXPECT_FALSE(LeituraRetorno::dataHora("").isValid());
}

// Follows one full answer from the batch status down to the totals of each event. The sizes are
// checked with ASSERT because the indexing after them would otherwise run past the end of a list.
TEST(RetEnvioLote, ConsultaAssincronaComDoisEventos) {
    bool ok = false;
    const TRetEnvioLote r = lerLote(QString::fromUtf8(ConsultaAssincrona), &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(r.IdeContribuinte.TpInsc, tiCNPJ);
    EXPECT_EQ(r.IdeContribuinte.NrInsc, "12345678");
    // The answer says cdResposta and descResposta, yet the values land in the same two fields that
    // the 1.x names fill, so callers need not know the generation.
    EXPECT_EQ(r.Status.cdStatus, 3);
    EXPECT_EQ(r.Status.descRetorno, "Lote processado com erros");
    ASSERT_EQ(r.Status.Ocorrencias.size(), 3);
    // The third description is written with &amp;amp; in the fixture and must arrive decoded, with
    // its accent intact.
    const char *descricoes[] = {"Primeira", "Segunda", "Terceira & última"};
    // The occurrence codes are kept as numbers, so MS0015 becomes 15 and loses both prefix and
    // zeros.
    const int codigos[] = {15, 1089, 1474};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(r.Status.Ocorrencias[i].Descricao, QString::fromUtf8(descricoes[i]));
        EXPECT_EQ(r.Status.Ocorrencias[i].Codigo, codigos[i]);
    }
    EXPECT_EQ(r.Status.Ocorrencias[1].Tipo, 2);
    EXPECT_EQ(r.Status.Ocorrencias[2].Localizacao, "/Reinf/c");
    // The protocol stays a text. Its zeros are significant, and read as a number it would no
    // longer match.
    EXPECT_EQ(r.dadosRecepcaoLote.protocoloEnvio, "1.2.202403.0000000000000000042");
    EXPECT_EQ(r.dadosRecepcaoLote.dhRecepcao, QDateTime(QDate(2024, 3, 5), QTime(10, 11, 12)));
    EXPECT_EQ(r.dadosProcessamentoLote.versaoAplicativoProcessamentoLote, "2.0");

    ASSERT_EQ(r.evento.size(), 2);
    const TEventoRetorno &ret = r.evento[0];
    EXPECT_EQ(ret.Id, "ID1123456780000002024030510111200001");
    // Each event fills one of the two structures, and the empty Id of the other is how a caller
    // tells which kind came.
    EXPECT_TRUE(ret.evtTotal.Id.isEmpty());
    EXPECT_EQ(ret.evtRet.Id, "RET1");
    // The event's own document is also kept as text, so that it can be handed to another reader,
    // as the R-9011 and R-9015 tests do.
    EXPECT_TRUE(ret.ArquivoReinf.contains("<evtRet id=\"RET1\">"));
    EXPECT_EQ(ret.evtRet.IdeStatus.cdRetorno, "1");
    ASSERT_EQ(ret.evtRet.IdeStatus.regOcorrs.size(), 1);
    // Unlike the batch occurrences, the code of an event's occurrence stays a text with its
    // prefix.
    EXPECT_EQ(ret.evtRet.IdeStatus.regOcorrs[0].codResp, "MS1089");
    EXPECT_EQ(ret.evtRet.IdeStatus.regOcorrs[0].localErroAviso, "/evtRet");
    EXPECT_EQ(ret.evtRet.InfoRecEv.nrProtLote, "1.2.3");
    EXPECT_EQ(ret.evtRet.InfoTotal.nrRecArqBase, "11111-11-1111-1111-11111");
    const auto &estab = ret.evtRet.InfoTotal.ideEstab;
    EXPECT_EQ(estab.nrInscBenef, "98765432000198");
    ASSERT_EQ(estab.Totais.totApurMen.size(), 1);
    // The monthly, fortnightly and other period totals share one structure, so CRMen is read into
    // CR, without the suffix that the element carries.
    EXPECT_EQ(estab.Totais.totApurMen[0].CR, "5952");
    EXPECT_EQ(estab.Totais.totApurMen[0].vlrBaseCR.emCentavos(), 123456);
    // One is written 57,41 and the other 57.41, so they are equal only if both forms are read to
    // the same amount.
    EXPECT_EQ(estab.Totais.totApurMen[0].vlrCRInf, estab.Totais.totApurMen[0].vlrCRCalc);
    ASSERT_EQ(estab.Totais.totApurQui.size(), 1);
    // The same holds for the period: perApurQui arrives as perApur.
    EXPECT_EQ(estab.Totais.totApurQui[0].perApur, "1");

    const TEventoRetorno &tot = r.evento[1];
    EXPECT_TRUE(tot.evtRet.Id.isEmpty());
    EXPECT_EQ(tot.evtTotal.Id, "TOT2");
    EXPECT_EQ(tot.evtTotal.IdeStatus.cdRetorno, "0");
    EXPECT_EQ(tot.evtTotal.InfoRecEv.nrProtEntr, "1.2.4");
    EXPECT_EQ(tot.evtTotal.InfoTotal.nrRecArqBase, "22222-22-2222-2222-22222");
    EXPECT_EQ(tot.evtTotal.InfoTotal.RTom.vlrTotalBaseRet.emCentavos(), 100000);
    ASSERT_EQ(tot.evtTotal.InfoTotal.RTom.infoCRTom.size(), 2);
    // The second entry is checked, with its single cent, to show that repeated elements become
    // separate items and that small amounts survive.
    EXPECT_EQ(tot.evtTotal.InfoTotal.RTom.infoCRTom[1].VlrCRTom.emCentavos(), 1);
    ASSERT_EQ(tot.evtTotal.InfoTotal.RCPRB.size(), 2);
    // codRec is a number here, while the CR codes of the other totals are texts.
    EXPECT_EQ(tot.evtTotal.InfoTotal.RCPRB[0].codRec, 298501);
    EXPECT_EQ(tot.evtTotal.InfoTotal.RCPRB[0].vlrCPApurTotal.emCentavos(), 4550);
}

// Elements are matched by the part of the name after the prefix, ignoring letter case. A parser
// that insisted on declared namespaces would refuse the x: prefix and lose the protocol.
TEST(RetEnvioLote, NomesEmQualquerCaixaEComPrefixo) {
    // The same answer written with other letter case and prefixes, one of
    // them not declared.
    const QString texto = QStringLiteral(
        "<ns2:REINF xmlns:ns2=\"urn:x\"><ns2:RetornoLoteEventosAssincrono>"
        "<STATUS><CDRESPOSTA>1</CDRESPOSTA><DescResposta>Lote Aguardando Processamento"
        "</DescResposta></STATUS><x:dadosrecepcaolote><PROTOCOLOENVIO>9.9</PROTOCOLOENVIO>"
        "</x:dadosrecepcaolote></ns2:RetornoLoteEventosAssincrono></ns2:REINF>");
    bool ok = false;
    const TRetEnvioLote r = lerLote(texto, &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(r.Status.cdStatus, 1);
    EXPECT_EQ(r.Status.descRetorno, "Lote Aguardando Processamento");
    EXPECT_EQ(r.dadosRecepcaoLote.protocoloEnvio, "9.9");
}

// When the answer has no batch element, just an ideStatus under the root, its code and description
// still reach Status. Without that a refusal would look like an answer with nothing in it.
TEST(RetEnvioLote, RespostaDeErroSoComIdeStatus) {
    const QString texto = QStringLiteral(
        "<Reinf xmlns=\"http://www.reinf.esocial.gov.br/schemas/retornoLoteEventosAssincrono/"
        "v1_00_00\"><ideStatus><cdRetorno>7</cdRetorno><descRetorno>Lote recusado</descRetorno>"
        "</ideStatus></Reinf>");
    bool ok = false;
    const TRetEnvioLote r = lerLote(texto, &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(r.Status.cdStatus, 7);
    EXPECT_EQ(r.Status.descRetorno, "Lote recusado");
    // No protocol and no events: a readable answer is not the same as an accepted batch.
    EXPECT_TRUE(r.dadosRecepcaoLote.protocoloEnvio.isEmpty());
    EXPECT_TRUE(r.evento.isEmpty());
}

// The same reader and fields serve the synchronous form, with no hint from the caller about which
// form the text has.
TEST(RetEnvioLote, RespostaSincronaComEventos) {
    bool ok = false;
    const TRetEnvioLote r = lerLote(QString::fromUtf8(EnvioSincrono), &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(r.Id, "LOTE9");
    EXPECT_EQ(r.IdeTransmissor.IdTransmissor, "12345678000199");
    EXPECT_EQ(r.Status.cdStatus, 1);
    ASSERT_EQ(r.Status.Ocorrencias.size(), 1);
    // localizacaoErroAviso of this form shares the field that localizacao fills in the
    // asynchronous one.
    EXPECT_EQ(r.Status.Ocorrencias[0].Localizacao, "lote");
    ASSERT_EQ(r.evento.size(), 2);
    EXPECT_EQ(r.evento[0].Id, "ID1");
    // In this fixture the receipt is inside infoTotal. Other answers bring it in infoRecEv, and
    // the two are kept in separate fields.
    EXPECT_EQ(r.evento[0].evtTotal.InfoTotal.nrRecArqBase, "REC-1");
    EXPECT_EQ(r.evento[0].evtTotal.InfoRecEv.tpEv, "1000");
    EXPECT_EQ(r.evento[0].evtTotal.InfoRecEv.dhProcess,
              QDateTime(QDate(2019, 1, 2), QTime(3, 4, 5)));
    // regOcorrs repeats directly under ideStatus with no list element around it, so each sibling
    // has to become an item.
    ASSERT_EQ(r.evento[1].evtTotal.IdeStatus.regOcorrs.size(), 2);
    EXPECT_EQ(r.evento[1].evtTotal.IdeStatus.regOcorrs[1].codResp, "MS1474");
    EXPECT_EQ(r.evento[1].evtTotal.IdeStatus.regOcorrs[1].tpOcorr, 2);
}

// LerXml reports trouble by returning false and does not throw. A text with nothing recognizable
// is still a successful read: an empty text, an HTML page and a plain message all give true with
// the fields at their defaults. Callers therefore cannot take true as proof that the service
// answered with a batch.
TEST(RetEnvioLote, EntradasRuinsNuncaLevantamErro) {
    struct Caso {
        const char *nome;
        QString texto;
        bool lido;
    };
    // Well formed, with every tag closed, so the refusal comes from the depth of 5000 and not from
    // the syntax.
    const QString profundo = QString("<a>").repeated(5000) + QString("</a>").repeated(5000);
    // Each entity repeats the one before it ten times, so &amp;c; stands for 10 x 10 x 10 = 1000
    // characters. The document is refused instead of being expanded.
    const QString risos = QStringLiteral(
        "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b "
        "\"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\"><!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">]>"
        "<retornoLoteEventosAssincrono><status><descResposta>&c;</descResposta></status>"
        "</retornoLoteEventosAssincrono>");
    // The entity points to a local file. The read must fail, and nothing from that file may appear
    // in descRetorno.
    const QString externa = QStringLiteral(
        "<!DOCTYPE r [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><retornoLoteEventosAssincrono>"
        "<status><descResposta>&x;</descResposta></status></retornoLoteEventosAssincrono>");
    // The filler alone has the maximum length, so the 30 characters of the opening tag push the
    // text over the limit whatever its value.
    const QString enorme = QStringLiteral("<retornoLoteEventosAssincrono>") +
                           QString(TDocumentoRetorno::TamanhoMaximo, u'x');
    const Caso casos[] = {
        {"vazio", QString(), true},
        {"outra raiz", QStringLiteral("<html><body>erro</body></html>"), true},
        {"texto solto", QStringLiteral("Service Unavailable"), true},
        {"truncado", QStringLiteral("<retornoLoteEventosAssincrono><status><cdResp"), false},
        {"aninhamento profundo", profundo, false},
        {"entidades em cascata", risos, false},
        {"entidade externa", externa, false},
        {"grande demais", enorme, false},
    };
    for (const Caso &c : casos) {
        // Starts as the opposite of the expected result, so the check cannot pass unless the
        // helper really wrote to it.
        bool ok = !c.lido;
        const TRetEnvioLote r = lerLote(c.texto, &ok);
        EXPECT_EQ(ok, c.lido) << c.nome;
        // Checked for the refused texts too: a failed read must not leave half of a status behind
        // for the caller to act on.
        EXPECT_EQ(r.Status.cdStatus, 0) << c.nome;
        EXPECT_TRUE(r.Status.descRetorno.isEmpty()) << c.nome;
        EXPECT_TRUE(r.evento.isEmpty()) << c.nome;
    }
}

// The consolidated totals come in two shapes: a document with the totalizer, and a plain Reinf
// answer with a status and a list of events. Both are read into evtTotalContrib.
TEST(RetConsulta, TotaisConsolidadosDoisFormatos) {
    const QString r9011 = QStringLiteral(
        "<Reinf xmlns=\"http://www.reinf.esocial.gov.br/schemas/evtTotalContrib/v2_01_02\">"
        "<evtTotalContrib id=\"C1\"><ideEvento><perApur>2024-02</perApur></ideEvento>"
        "<ideContri><tpInsc>1</tpInsc><nrInsc>12345678</nrInsc></ideContri>"
        "<ideRecRetorno><ideStatus><cdRetorno>0</cdRetorno><descRetorno>OK</descRetorno>"
        "</ideStatus></ideRecRetorno><infoRecEv><nrProtEntr>PROT</nrProtEntr>"
        "<dhProcess>2024-03-01T08:00:00</dhProcess></infoRecEv><infoTotalContrib>"
        "<indExistInfo>1</indExistInfo><identEscritDCTF>D1</identEscritDCTF>"
        "<RTom><cnpjPrestador>A</cnpjPrestador><vlrTotalBaseRet>10,00</vlrTotalBaseRet></RTom>"
        "<RTom><cnpjPrestador>B</cnpjPrestador><vlrTotalBaseRet>20.50</vlrTotalBaseRet></RTom>"
        "</infoTotalContrib></evtTotalContrib></Reinf>");
    TRetConsulta_R9011 c;
    c.Leitor.Arquivo = r9011;
    ASSERT_TRUE(c.LerXml());
    const auto &e = c.evtTotalContrib;
    EXPECT_EQ(e.Id, "C1");
    EXPECT_EQ(e.IdeEvento.perApur, "2024-02");
    EXPECT_EQ(e.IdeContrib.NrInsc, "12345678");
    EXPECT_EQ(e.IdeStatus.cdRetorno, "0");
    EXPECT_EQ(e.InfoRecEv.nrProtEntr, "PROT");
    EXPECT_EQ(e.InfoTotalContrib.identEscritDCTF, "D1");
    ASSERT_EQ(e.InfoTotalContrib.RTom.size(), 2);
    // This entry is written with a point and its neighbour with a comma, so the form is decided
    // for each amount on its own.
    EXPECT_EQ(e.InfoTotalContrib.RTom[1].vlrTotalBaseRet.emCentavos(), 2050);
    // The text that was read is kept unchanged in XML, so it can be stored or shown as it came.
    EXPECT_EQ(c.XML, r9011);

    // Without the totalizer: the status and the events of a Reinf answer.
    TRetConsulta_R5011 s;
    s.Leitor.Arquivo = QStringLiteral(
        "<Reinf><ideStatus><cdRetorno>1</cdRetorno><regOcorrs><codResp>MS0008</codResp>"
        "</regOcorrs></ideStatus><retornoEventos><evento><nrRecibo>R1</nrRecibo>"
        "<situacaoEvento>1</situacaoEvento></evento><evento><nrRecibo>R2</nrRecibo></evento>"
        "</retornoEventos></Reinf>");
    ASSERT_TRUE(s.LerXml());
    // An empty Id with a filled status is how this second shape shows itself to the caller.
    EXPECT_TRUE(s.evtTotalContrib.Id.isEmpty());
    EXPECT_EQ(s.evtTotalContrib.IdeStatus.cdRetorno, "1");
    ASSERT_EQ(s.evtTotalContrib.IdeStatus.regOcorrs.size(), 1);
    EXPECT_EQ(s.evtTotalContrib.IdeStatus.regOcorrs[0].codResp, "MS0008");
    // The second event lacks situacaoEvento and still counts as an item, so a missing child does
    // not discard its parent.
    ASSERT_EQ(s.evtTotalContrib.RetornoEventos.size(), 2);
    EXPECT_EQ(s.evtTotalContrib.RetornoEventos[1].nrRecibo, "R2");
}

// The closing has two groups of totals that use the same element names: infoCR_CNR, with its lists
// inside Totais, and infoTotalCR, which has them directly. Each group gets a different period
// here, monthly in one and daily in the other, so that a mix-up shows.
TEST(RetConsulta, FechamentoDasRetencoes) {
    TRetConsulta_R9015 c;
    c.Leitor.Arquivo = QStringLiteral(
        "<Reinf><evtRetCons id=\"F1\"><ideRecRetorno><ideStatus><cdRetorno>0</cdRetorno>"
        "</ideStatus></ideRecRetorno><infoRecEv><nrProtLote>PL</nrProtLote>"
        "<fechRet>0</fechRet></infoRecEv><infoCR_CNR><indExistInfo>1</indExistInfo>"
        "<totApurMen><CRMen>5952</CRMen><vlrCRMenInf>1,00</vlrCRMenInf>"
        "<vlrCRMenDCTF>1,00</vlrCRMenDCTF></totApurMen></infoCR_CNR><infoTotalCR>"
        "<totApurDia><perApurDia>15</perApurDia><CRDia>0561</CRDia>"
        "<vlrCRDiaSuspDCTF>3,33</vlrCRDiaSuspDCTF></totApurDia></infoTotalCR></evtRetCons>"
        "</Reinf>");
    ASSERT_TRUE(c.LerXml());
    const auto &e = c.evtRetCons;
    EXPECT_EQ(e.Id, "F1");
    EXPECT_EQ(e.InfoRecEv.nrProtLote, "PL");
    EXPECT_EQ(e.InfoRecEv.fechRet, "0");
    ASSERT_EQ(e.infoCR_CNR.Totais.totApurMen.size(), 1);
    EXPECT_EQ(e.infoCR_CNR.Totais.totApurMen[0].vlrCRDCTF.emCentavos(), 100);
    // The document has one totApurMen, and it belongs to infoCR_CNR. A search through all
    // descendants of the event would wrongly bring it here as well.
    EXPECT_TRUE(e.infoTotalCR.totApurMen.isEmpty());
    ASSERT_EQ(e.infoTotalCR.totApurDia.size(), 1);
    EXPECT_EQ(e.infoTotalCR.totApurDia[0].perApur, "15");
    // vlrCRDiaSuspDCTF loses the period in its name like the other amounts, and 3,33 becomes 333
    // cents.
    EXPECT_EQ(e.infoTotalCR.totApurDia[0].vlrCRSuspDCTF.emCentavos(), 333);
}

// A 1.x answer of success with amounts of 0,00: every number that was read is
// listed, zeros included, so that success is not mistaken for absence; an
// element that was not there is not listed.
TEST(Listagem, ZerosLidosSaoListadosAusentesNao) {
    const QString sucesso = QString::fromUtf8(
        R"(<Reinf xmlns="http://www.reinf.esocial.gov.br/schemas/retornoLoteEventos/v1_05_01">
<retornoLoteEventos id="LOTE0">
 <status><cdStatus>0</cdStatus><descRetorno>Sucesso</descRetorno></status>
 <retornoEventos>
  <evento id="ID1"><Reinf xmlns="http://www.reinf.esocial.gov.br/schemas/evtTotal/v1_05_01"><evtTotal id="R5001Z">
   <ideRecRetorno><ideStatus><cdRetorno>0</cdRetorno></ideStatus></ideRecRetorno>
   <infoTotal><nrRecArqBase>REC-0</nrRecArqBase>
    <RTom><cnpjPrestador>12345678000195</cnpjPrestador><vlrTotalBaseRet>0,00</vlrTotalBaseRet><vlrTotalRetPrinc>0.00</vlrTotalRetPrinc></RTom>
   </infoTotal>
  </evtTotal></Reinf></evento>
 </retornoEventos>
</retornoLoteEventos></Reinf>)");
    const TRetEnvioLote r = lerLote(sucesso);
    // The empty first argument is the prefix of the keys, so they start at the fields of the
    // answer itself. listar hands each field to s, and camposComoJson gathers them into one JSON
    // object.
    const QJsonObject o = QJsonDocument::fromJson(camposComoJson([&](const TListaCampos &s) {
                                                      r.listar({}, s);
                                                  }).toUtf8())
                              .object();
    // Presence is checked before the value because reading a missing key from a QJsonObject raises
    // no error and just yields the default.
    ASSERT_TRUE(o.contains("Status.cdStatus"));
    // The default of -1 keeps a real zero apart from a value that is not a number, which with the
    // usual default would also come out as 0.
    EXPECT_EQ(o.value("Status.cdStatus").toInt(-1), 0);
    const QString rtom = QStringLiteral("evento[0].evtTotal.InfoTotal.RTom.");
    // One amount is written 0,00 and the other 0.00, and both must count as read.
    for (const char *lido : {"vlrTotalBaseRet", "vlrTotalRetPrinc"}) {
        ASSERT_TRUE(o.contains(rtom + lido)) << lido;
        EXPECT_EQ(o.value(rtom + lido).toDouble(-1), 0.0) << lido;
    }
    for (const char *ausente : {"vlrTotalRetAdic", "vlrTotalNRetPrinc", "vlrTotalNRetAdic"})
        EXPECT_FALSE(o.contains(rtom + ausente)) << ausente;
    // With no occurrences in the answer there must be no key for index 0, not an entry full of
    // blanks.
    EXPECT_FALSE(o.contains("Status.Ocorrencias[0].Codigo"));
}

// The keys are paths of field names with zero-based indexes for lists. Programs that look values
// up by these keys depend on their exact spelling, so renaming a field in a listing changes what
// they find.
TEST(Listagem, ChavesComONomeDosCampos) {
    const TRetEnvioLote r = lerLote(QString::fromUtf8(ConsultaAssincrona));
    const QJsonObject o = QJsonDocument::fromJson(camposComoJson([&](const TListaCampos &s) {
                                                      r.listar({}, s);
                                                  }).toUtf8())
                              .object();
    EXPECT_EQ(o.value("Status.cdStatus").toInt(), 3);
    EXPECT_EQ(o.value("dadosRecepcaoLote.protocoloEnvio").toString(),
              "1.2.202403.0000000000000000042");
    EXPECT_EQ(o.value("evento[1].evtTotal.IdeStatus.cdRetorno").toString(), "0");
    EXPECT_EQ(o.value("evento[0].evtRet.IdeStatus.regOcorrs[0].codResp").toString(), "MS1089");
    // The listing puts back the suffix of the period, giving vlrBaseCRMen for the field vlrBaseCR,
    // and leaves Totais out of the path. The amount goes out as a number in units, so 123456 cents
    // become 1234.56.
    EXPECT_DOUBLE_EQ(
        o.value("evento[0].evtRet.InfoTotal.ideEstab.totApurMen[0].vlrBaseCRMen").toDouble(),
        1234.56);
    // The first event is an evtRet, so the unused structure beside it must not add keys.
    EXPECT_FALSE(o.contains("evento[0].evtTotal.Id"));
    // The INI output uses the same keys, and its text is decoded, with a plain ampersand and
    // accents.
    EXPECT_TRUE(r.SalvarINI().contains("Status.Ocorrencias[2].Descricao=Terceira & última"));
}

// ------------------------------------------------------------ answers written by hand from the
// published return layouts (tests/reinf/troca/respostas), not by our own writer

namespace {

// REINF_RESPOSTAS_DIR must be a string literal set by the build, since it is joined to the slash
// at compile time. The check is EXPECT because ASSERT cannot be used in a function that returns a
// value. A file that does not open gives an empty text, which LerXml accepts, so the failure
// recorded here is the one to look at first.
QString resposta(const char *arquivo) {
    QFile f(QStringLiteral(REINF_RESPOSTAS_DIR "/") + QString::fromLatin1(arquivo));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << arquivo;
    return QString::fromUtf8(f.readAll());
}

} // namespace

// A batch received and a batch refused differ in more than the code: the first has a protocol and
// no events yet, the second has occurrences and no protocol.
TEST(RespostasDoLeiaute, LoteRecebidoERecusado) {
    bool ok = false;
    const TRetEnvioLote recebido = lerLote(resposta("lote-recebido.xml"), &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(int(recebido.Status.cdStatus), 1);
    EXPECT_EQ(recebido.Status.descRetorno, "Lote Aguardando Processamento");
    EXPECT_EQ(recebido.dadosRecepcaoLote.protocoloEnvio, "1.2.202611.00000000000421703");
    EXPECT_EQ(recebido.dadosRecepcaoLote.dhRecepcao,
              QDateTime(QDate(2026, 11, 3), QTime(9, 15, 22)));
    EXPECT_EQ(recebido.IdeContribuinte.NrInsc, "12345678");
    // The batch is still waiting to be processed, so the missing events are expected and the read
    // is nevertheless a success.
    EXPECT_TRUE(recebido.evento.isEmpty());

    const TRetEnvioLote recusado = lerLote(resposta("lote-recusado.xml"), &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(int(recusado.Status.cdStatus), 7);
    EXPECT_TRUE(recusado.dadosRecepcaoLote.protocoloEnvio.isEmpty());
    ASSERT_EQ(recusado.Status.Ocorrencias.size(), 2);
    EXPECT_EQ(int(recusado.Status.Ocorrencias[0].Codigo), 15); // MS0015
    EXPECT_EQ(int(recusado.Status.Ocorrencias[0].Tipo), 1);
    EXPECT_EQ(recusado.Status.Ocorrencias[0].Localizacao,
              "/Reinf/envioLoteEventos/ideContribuinte");
    EXPECT_TRUE(recusado.Status.Ocorrencias[0].Descricao.startsWith("O certificado digital"));
    EXPECT_EQ(int(recusado.Status.Ocorrencias[1].Codigo), 30);
    // An occurrence may come without a location. It is kept with an empty text, so callers should
    // not count on having one.
    EXPECT_TRUE(recusado.Status.Ocorrencias[1].Localizacao.isEmpty());
}

// One answer carries an accepted and a refused event, so the outcome has to be taken from each
// event's own status. The batch code is 3 for the whole.
TEST(RespostasDoLeiaute, R9001AceitoERecusado) {
    bool ok = false;
    const TRetEnvioLote r = lerLote(resposta("consulta-r9001.xml"), &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(int(r.Status.cdStatus), 3);
    EXPECT_EQ(r.dadosProcessamentoLote.versaoAplicativoProcessamentoLote,
              "ProcessamentoReinf 2.7.1");
    ASSERT_EQ(r.evento.size(), 2);

    // A reference into r, which therefore has to stay alive and unchanged while the checks run.
    const TEvtTotal &aceito = r.evento[0].evtTotal;
    EXPECT_EQ(r.evento[0].Id, "ID1123456780000002026110309151200001");
    EXPECT_TRUE(r.evento[0].evtRet.Id.isEmpty());
    // The return document has an Id of its own, different from the one of the event that was sent.
    EXPECT_EQ(aceito.Id, "ID1123456780000002026110309160000011");
    EXPECT_EQ(aceito.IdeEvento.perApur, "2026-10");
    EXPECT_EQ(aceito.IdeStatus.cdRetorno, "0");
    EXPECT_TRUE(aceito.IdeStatus.regOcorrs.isEmpty());
    // the receipt in infoRecEv, its first child; nothing of it in infoTotal
    EXPECT_EQ(aceito.InfoRecEv.nrRecArqBase, "20415-03-2010-2611-20415");
    EXPECT_TRUE(aceito.InfoTotal.nrRecArqBase.isEmpty());
    EXPECT_EQ(aceito.InfoRecEv.nrProtEntr, "1.2.202611.00000000000421703");
    EXPECT_EQ(aceito.InfoRecEv.tpEv, "R-2010");
    // idEv and the wrapper's Id both name the event that was sent, and they are what links an
    // answer to its event.
    EXPECT_EQ(aceito.InfoRecEv.idEv, r.evento[0].Id);
    EXPECT_EQ(aceito.InfoRecEv.dhProcess, QDateTime(QDate(2026, 11, 3), QTime(9, 16)));
    EXPECT_EQ(aceito.InfoTotal.RTom.cnpjPrestador, "11222333000181");
    EXPECT_EQ(aceito.InfoTotal.RTom.vlrTotalBaseRet.emCentavos(), 1500000);
    ASSERT_EQ(aceito.InfoTotal.RTom.infoCRTom.size(), 1);
    EXPECT_EQ(aceito.InfoTotal.RTom.infoCRTom[0].CRTom, "116201");
    EXPECT_EQ(aceito.InfoTotal.RTom.infoCRTom[0].VlrCRTom.emCentavos(), 165000);
    // presente() tells an amount that came in the answer from one that did not, which its value in
    // cents alone would not show if it were zero.
    EXPECT_TRUE(aceito.InfoTotal.RTom.infoCRTom[0].VlrCRTomSusp.presente());

    const TEvtTotal &recusado = r.evento[1].evtTotal;
    EXPECT_EQ(recusado.IdeStatus.cdRetorno, "1");
    EXPECT_EQ(recusado.InfoRecEv.tpEv, "R-2055");
    // A refused event has no receipt, and the field stays empty instead of taking the one from the
    // event before.
    EXPECT_TRUE(recusado.InfoRecEv.nrRecArqBase.isEmpty());
    ASSERT_EQ(recusado.IdeStatus.regOcorrs.size(), 1);
    const TRegOcorrs &o = recusado.IdeStatus.regOcorrs[0];
    EXPECT_EQ(int(o.tpOcorr), 1);
    EXPECT_EQ(o.codResp, "MS1089");
    EXPECT_EQ(o.localErroAviso, "/Reinf/evtAqProd/infoAquisProd/ideEstabAdquir");
    EXPECT_TRUE(o.dscResp.startsWith("Já existe evento para o mesmo período"));
}

// cdRetorno 0 together with an occurrence: a filled regOcorrs does not mean refusal, so the type
// of each occurrence has to be looked at.
TEST(RespostasDoLeiaute, R9005ComAviso) {
    const TRetEnvioLote r = lerLote(resposta("consulta-r9005-avisos.xml"));
    ASSERT_EQ(r.evento.size(), 1);
    const TevtRet &e = r.evento[0].evtRet;
    EXPECT_TRUE(r.evento[0].evtTotal.Id.isEmpty());
    EXPECT_EQ(e.IdeStatus.cdRetorno, "0");
    ASSERT_EQ(e.IdeStatus.regOcorrs.size(), 1);
    EXPECT_EQ(int(e.IdeStatus.regOcorrs[0].tpOcorr), 2); // a warning: the event is accepted
    EXPECT_EQ(e.IdeStatus.regOcorrs[0].codResp, "MS1474");
    EXPECT_EQ(e.InfoRecEv.nrRecArqBase, "31877-04-4010-2611-31877");
    EXPECT_EQ(e.InfoRecEv.nrProtLote, "1.2.202611.00000000000421788");
    EXPECT_EQ(e.InfoRecEv.tpEv, "R-4010");
    EXPECT_EQ(e.IdeEvento.perApur, "2026-10");
    const TIdeEstabRet &estab = e.InfoTotal.ideEstab;
    EXPECT_EQ(estab.nrInscBenef, "52998224725");
    EXPECT_EQ(estab.nmBenef, "JOSE DA SILVA");
    ASSERT_EQ(estab.Totais.totApurMen.size(), 1);
    const TTotApur &t = estab.Totais.totApurMen[0];
    // The code stays a text, since its leading zero would vanish in a number.
    EXPECT_EQ(t.CR, "058801");
    EXPECT_EQ(t.natRend, "10002");
    EXPECT_EQ(t.vlrBaseCR.emCentavos(), 800000);
    // The informed and the calculated amounts are separate fields that happen to agree here, both
    // at 1320,15.
    EXPECT_EQ(t.vlrCRInf.emCentavos(), 132015);
    EXPECT_EQ(t.vlrCRCalc.emCentavos(), 132015);
}

// The consolidated answer is read in two steps. The batch reader finds the event, then the R-9011
// reader parses that event's document again to fill the totals by kind.
TEST(RespostasDoLeiaute, R9011SemEstabelecimentoComComlEAquis) {
    const TRetEnvioLote lote = lerLote(resposta("consulta-r9011.xml"));
    ASSERT_EQ(lote.evento.size(), 1);
    // as the consultation hands it over: the item's document to the R-9011 reader
    TRetConsulta_R9011 r;
    r.Leitor.Arquivo = lote.evento[0].ArquivoReinf;
    ASSERT_TRUE(r.LerXml());
    const TEvtTotalContrib &t = r.evtTotalContrib;
    EXPECT_EQ(t.Id, "ID1123456780000002026110414210000031");
    EXPECT_EQ(t.IdeStatus.cdRetorno, "0");
    EXPECT_EQ(t.InfoRecEv.nrProtEntr, "1.2.202611.00000000000422950");
    EXPECT_EQ(t.InfoRecEv.nrRecArqBase, "40233-09-2099-2611-40233");
    EXPECT_EQ(t.InfoRecEv.tpEv, "R-2099");
    EXPECT_EQ(t.InfoTotalContrib.indExistInfo, "1");
    EXPECT_EQ(t.InfoTotalContrib.identEscritDCTF, "202611000123456");
    ASSERT_EQ(t.InfoTotalContrib.RTom.size(), 2);
    // A registration with letters passes through unchanged, so it must be held as text.
    EXPECT_EQ(t.InfoTotalContrib.RTom[1].cnpjPrestador, "12ABC34501DE35");
    EXPECT_EQ(t.InfoTotalContrib.RTom[1].vlrTotalBaseRet.emCentavos(), 200000);
    ASSERT_EQ(t.InfoTotalContrib.RTom[1].infoCRTom.size(), 1);
    EXPECT_EQ(t.InfoTotalContrib.RTom[1].infoCRTom[0].VlrCRTom.emCentavos(), 18000);
    // The suspended amount is kept beside the full one and is not subtracted: 180,00 and 40,00
    // stay as they came.
    EXPECT_EQ(t.InfoTotalContrib.RTom[1].infoCRTom[0].VlrCRTomSusp.emCentavos(), 4000);
    ASSERT_EQ(t.InfoTotalContrib.RComl.size(), 2);
    EXPECT_EQ(t.InfoTotalContrib.RComl[0].CRComl, "165701");
    EXPECT_EQ(t.InfoTotalContrib.RComl[0].vlrCRComl.emCentavos(), 120000);
    EXPECT_EQ(t.InfoTotalContrib.RComl[1].CRComl, "121302");
    // The element is absent for this code, which is different from a suspended amount of zero.
    EXPECT_FALSE(t.InfoTotalContrib.RComl[1].vlrCRComlSusp.presente());
    ASSERT_EQ(t.InfoTotalContrib.RAquis.size(), 2);
    EXPECT_EQ(t.InfoTotalContrib.RAquis[0].CRAquis, "165601");
    EXPECT_EQ(t.InfoTotalContrib.RAquis[0].vlrCRAquis.emCentavos(), 96000);
    EXPECT_EQ(t.InfoTotalContrib.RAquis[0].vlrCRAquisSusp.emCentavos(), 12000);
    EXPECT_EQ(t.InfoTotalContrib.RAquis[1].CRAquis, "121306");
    ASSERT_EQ(t.InfoTotalContrib.RCPRB.size(), 1);
    // Here the code is the text CRCPRB, whereas the evtTotal structure reads a numeric codRec for
    // the group of the same name.
    EXPECT_EQ(t.InfoTotalContrib.RCPRB[0].CRCPRB, "298501");
    EXPECT_EQ(t.InfoTotalContrib.RCPRB[0].vlrCRCPRB.emCentavos(), 27000);
}

// The same two steps as for R-9011, with the closing of the withholdings as the second reader.
TEST(RespostasDoLeiaute, R9015PorCodigoENaturezaDeRendimento) {
    const TRetEnvioLote lote = lerLote(resposta("consulta-r9015.xml"));
    ASSERT_EQ(lote.evento.size(), 1);
    TRetConsulta_R9015 r;
    r.Leitor.Arquivo = lote.evento[0].ArquivoReinf;
    ASSERT_TRUE(r.LerXml());
    const TEvtRetCons &t = r.evtRetCons;
    EXPECT_EQ(t.IdeStatus.cdRetorno, "0");
    EXPECT_EQ(t.InfoRecEv.nrRecArqBase, "40301-02-4099-2611-40301");
    EXPECT_EQ(t.InfoRecEv.nrProtLote, "1.2.202611.00000000000423011");
    EXPECT_EQ(t.InfoRecEv.tpEv, "R-4099");
    EXPECT_EQ(t.InfoRecEv.fechRet, "0");
    EXPECT_EQ(t.infoCR_CNR.identEscritDCTF, "202611000123457");
    const QList<TTotApur> &men = t.infoCR_CNR.Totais.totApurMen;
    ASSERT_EQ(men.size(), 3);
    EXPECT_EQ(men[1].CR, "170801");
    EXPECT_EQ(men[1].natRend, "17001");
    EXPECT_EQ(men[1].vlrCRDCTF.emCentavos(), 7500);
    // Same code as the entry before but another nature of income. The two must remain separate
    // items, so CR alone does not identify an entry in this list.
    EXPECT_EQ(men[2].CR, "170801");
    EXPECT_EQ(men[2].natRend, "17005");
    EXPECT_EQ(men[2].vlrCRDCTF.emCentavos(), 3000);
    EXPECT_FALSE(men[2].vlrCRSuspDCTF.presente());
    // the totals per code stay apart from those per nature
    ASSERT_EQ(t.infoTotalCR.totApurMen.size(), 2);
    EXPECT_TRUE(t.infoTotalCR.totApurMen[1].natRend.isEmpty());
    // The total of code 170801 equals its two entries by nature, 7500 + 3000 = 10500 cents. Adding
    // both lists together would count every amount twice.
    EXPECT_EQ(t.infoTotalCR.totApurMen[1].vlrCRDCTF.emCentavos(), 10500);
}
