// Every kind and version against our schemas, the signature against the independent
// xmlsec1 verifier, and the errors of certificates, schemas and documents.

#include "Apoio.h"

#include "reinf/seguranca/Cripto.h"
#include "reinf/seguranca/Validacao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <xmlsec/crypto.h>
#include <xmlsec/keysmngr.h>
#include <xmlsec/xmldsig.h>
#include <xmlsec/xmltree.h>

using namespace reinf;
using namespace reinf::teste;

namespace {

// Each code serves twice: as the name of the ini example and as the text StrToTipoEvento turns
// into the kind, so an entry needs both.
const char *const Exemplos[] = {"R-1000", "R-1070", "R-2010", "R-2050", "R-2055",
                                "R-2060", "R-2098", "R-2099", "R-4010", "R-4020",
                                "R-4040", "R-4080", "R-4099", "R-9000"};

// Versions for which a schema of the kind exists in schemas/reinf.
QList<TVersaoReinf> versoesCom(TTipoEvento tipo) {
    // The cast from a counter relies on the enum values running without gaps from 0 to
    // QuantidadeVersoes - 1. The result is empty when no schema file of the kind is on disk.
    QList<TVersaoReinf> r;
    for (int v = 0; v < QuantidadeVersoes; ++v) {
        const auto versao = static_cast<TVersaoReinf>(v);
        if (QFileInfo::exists(caminhoSchema(pastaSchemas(), dadosTipoEvento(tipo).schema,
                                            VersaoReinfToStr(versao))))
            r.append(versao);
    }
    return r;
}

// Keeps the component beside the event it holds. e points into the events of c, so it is valid
// only while c lives; moving a Gerado is fine because the component itself stays where it is on
// the heap.
struct Gerado {
    std::unique_ptr<TComponenteReinf> c;
    TReinfEvento *e = nullptr;
};

// Runs the whole path for one example: a fresh component, the ini text loaded into an event, then
// the signing pass, which also validates. A schema or certificate error leaves here as an
// exception, so a caller that gets a Gerado has a signed event.
Gerado gerarExemplo(const QString &codigo, TVersaoReinf versao) {
    Gerado g;
    g.c = componente(versao);
    g.e = &g.c->Eventos().LoadFromIni(exemploIni(codigo));
    g.c->AssinarEventos();
    return g;
}

// Hands the document to the external program through a temporary file and takes exit code 0 as
// acceptance. The --id-attr option names the attribute and the element that carry the identifier,
// since without a DTD the "#id" reference would not resolve. A program that cannot start also
// gives false, so a refusal means something only next to an acceptance in the same run.
bool xmlsec1Verifica(const QByteArray &xml, const QString &elemento) {
    QTemporaryDir dir;
    const QString arq = dir.filePath("evento.xml");
    QFile f(arq);
    f.open(QIODevice::WriteOnly);
    f.write(xml);
    f.close();
    return executar("xmlsec1", {"--verify", "--id-attr:id", elemento, "--trusted-pem",
                                pastaCerts() + "/ca.pem", arq}) == 0;
}

// Crosses the examples with the versions whose schema is on disk. Since that list comes from the
// folder, a lost schema would shorten the loop in silence; the two checks on counts are there to
// notice it.
TEST(Esquemas, EveryKindAndVersionValidates) {
    int combinacoes = 0;
    for (const char *codigo : Exemplos) {
        const auto tipo = *StrToTipoEvento(QLatin1String(codigo));
        const auto versoes = versoesCom(tipo);
        EXPECT_FALSE(versoes.isEmpty()) << codigo << ": no schema";
        for (TVersaoReinf v : versoes) {
            try {
                Gerado g = gerarExemplo(codigo, v);
                EXPECT_TRUE(g.e->ErroValidacao.isEmpty());
                EXPECT_TRUE(g.e->XML().contains(
                    "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\">"));
                ++combinacoes;
            } catch (const Erro &e) {
                // Records the failure and goes on, so that one run lists the combinations that
                // break instead of stopping at the first.
                ADD_FAILURE() << codigo << " " << VersaoReinfToStr(v).toStdString() << ": "
                              << e.what();
            }
        }
    }
    // One version for each of the 14 kinds would give just 14, so this also fails when whole
    // versions have gone missing or many combinations threw.
    EXPECT_GT(combinacoes, 40);
}

TEST(Esquemas, FilledExamplesWriteNoAlerts) {
    for (const char *codigo : Exemplos) {
        Gerado g = gerarExemplo(codigo, v2_01_02);
        EXPECT_TRUE(g.e->Alertas.isEmpty()) << codigo << ": " << g.e->Alertas.toStdString();
    }
}

// A document changed in one place must be refused by the schema.
struct Mutacao {
    const char *evento;
    const char *nome;
    // de must occur in the signed text of the example and para takes its place; an empty para
    // removes the element. nome serves only to tell the rows apart in failure messages.
    const char *de, *para;
};

TEST(Esquemas, OneElementOutOfOrderOrOneCodeWrongIsRefused) {
    // Each row breaks one rule of form: the order of siblings, a code outside its list, a pattern
    // or a required element. For instance 10000,00 becomes 10000.00, where the schema wants a
    // decimal comma. The rows depend on the exact values in the ini examples, so a change there
    // must be carried over here.
    const Mutacao mutacoes[] = {
        {"R-2010", "tpAmb depois de procEmi", "<tpAmb>1</tpAmb><procEmi>1</procEmi>",
         "<procEmi>1</procEmi><tpAmb>1</tpAmb>"},
        {"R-4099", "tpAmb depois de procEmi", "<tpAmb>1</tpAmb><procEmi>1</procEmi>",
         "<procEmi>1</procEmi><tpAmb>1</tpAmb>"},
        {"R-1000", "tpAmb inexistente", "<tpAmb>1</tpAmb>", "<tpAmb>3</tpAmb>"},
        {"R-2010", "série depois do número", "<serie>1</serie><numDocto>12345</numDocto>",
         "<numDocto>12345</numDocto><serie>1</serie>"},
        {"R-2010", "indObra inexistente", "<indObra>0</indObra>", "<indObra>5</indObra>"},
        {"R-2010", "valor com ponto", "<vlrBruto>10000,00</vlrBruto>",
         "<vlrBruto>10000.00</vlrBruto>"},
        {"R-1000", "classTrib inexistente", "<classTrib>99</classTrib>",
         "<classTrib>05</classTrib>"},
        {"R-1000", "indicativo obrigatório ausente", "<indEscrituracao>1</indEscrituracao>", ""},
        {"R-1070", "indSusp inexistente", "<indSusp>01</indSusp>", "<indSusp>06</indSusp>"},
        {"R-2050", "indCom inexistente", "<indCom>1</indCom>", "<indCom>2</indCom>"},
        {"R-2055", "indAquis inexistente", "<indAquis>1</indAquis>", "<indAquis>8</indAquis>"},
        {"R-2060", "codAjuste inexistente", "<codAjuste>6</codAjuste>",
         "<codAjuste>12</codAjuste>"},
        {"R-2060", "período de ajuste como data", "<dtAjuste>2024-05</dtAjuste>",
         "<dtAjuste>2024-05-01</dtAjuste>"},
        {"R-2099", "sim/não inválido", "<evtCPRB>N</evtCPRB>", "<evtCPRB>X</evtCPRB>"},
        {"R-4010", "nome antes do CPF",
         "<cpfBenef>12345678909</cpfBenef><nmBenef>Joao Beneficiario</nmBenef>",
         "<nmBenef>Joao Beneficiario</nmBenef><cpfBenef>12345678909</cpfBenef>"},
        {"R-4010", "tpIsencao inexistente", "<tpIsencao>6</tpIsencao>",
         "<tpIsencao>13</tpIsencao>"},
        {"R-4020", "isenImun inexistente", "<isenImun>1</isenImun>", "<isenImun>9</isenImun>"},
        {"R-4020", "retenções fora de ordem",
         "<vlrBaseIR>10000,00</vlrBaseIR><vlrIR>150,00</vlrIR>",
         "<vlrIR>150,00</vlrIR><vlrBaseIR>10000,00</vlrBaseIR>"},
        {"R-4040", "data inválida", "<dtFG>2024-05-20</dtFG>", "<dtFG>2024-13-20</dtFG>"},
        {"R-4080", "natureza curta", "<natRend>20001</natRend>", "<natRend>2001</natRend>"},
        {"R-4099", "fechRet inexistente", "<fechRet>0</fechRet>", "<fechRet>2</fechRet>"},
        {"R-9000", "tipo de evento curto", "<tpEvento>R-2010</tpEvento>",
         "<tpEvento>R2010</tpEvento>"},
        {"R-2098", "período sem mês", "<perApur>2024-05</perApur>", "<perApur>2024</perApur>"},
    };
    for (const auto &m : mutacoes) {
        Gerado g = gerarExemplo(m.evento, v2_01_02);
        // The edit comes after signing, which makes the signature stale, but a schema looks at
        // form and not at digests, so a refusal still comes from the changed element.
        QString xml = g.e->XMLAssinado;
        // If the example no longer held this text, the replacement would do nothing and the schema
        // would seem too lax. The assertion names the row instead, and ends the test there.
        ASSERT_TRUE(xml.contains(QLatin1String(m.de))) << m.evento << " " << m.nome;
        xml.replace(QLatin1String(m.de), QLatin1String(m.para));
        const auto tipo = *StrToTipoEvento(QLatin1String(m.evento));
        const auto r = validarXml(
            xml.toUtf8(), caminhoSchema(pastaSchemas(), dadosTipoEvento(tipo).schema, "2_01_02"));
        // A document that breaks the schema comes back as a result with a message, not as an
        // exception; exceptions are for documents that do not parse, as a later test shows.
        EXPECT_FALSE(r.valido) << m.evento << " " << m.nome;
        EXPECT_FALSE(r.mensagem.isEmpty());
    }
}

TEST(Assinatura, IndependentVerifierAcceptsAndRefusesOneChangedCharacter) {
    // Runs our verifier and xmlsec1 on the same bytes, first intact and then altered. Agreement on
    // both guards against a mistake that our signing and our verifying might share.
    for (const char *codigo : {"R-1000", "R-2010", "R-4010", "R-4099", "R-9000"}) {
        Gerado g = gerarExemplo(codigo, v2_01_02);
        const QByteArray xml = g.e->XML().toUtf8();
        const QString elemento = g.e->elemento();
        EXPECT_TRUE(xmlsec1Verifica(xml, elemento)) << codigo;
        EXPECT_TRUE(verificarAssinatura(xml, pastaCerts() + "/ca.pem").valida) << codigo;
        // One character of the signed event: the last digit of the period or receipt.
        QByteArray alterado = xml;
        // The tag <verProc> takes 9 characters, so "ERP 2.1" starts at p + 9 and its last digit is
        // at p + 15. Turning that 1 into 2 gives "ERP 2.2": the same length and still well formed,
        // so it is the digest that no longer matches.
        const int p = alterado.indexOf("<verProc>ERP 2.1</verProc>");
        ASSERT_GT(p, 0);
        alterado[p + 15] = '2';
        EXPECT_FALSE(xmlsec1Verifica(alterado, elemento)) << codigo;
        const auto r = verificarAssinatura(alterado, pastaCerts() + "/ca.pem");
        EXPECT_FALSE(r.valida) << codigo;
        EXPECT_FALSE(r.mensagem.isEmpty());
    }
}

// Fixes the exact shape of the signed text: one certificate rather than a chain, base64 values
// without line breaks or escaped carriage returns, the reference pointing at the event's own Id,
// and the signature as the next sibling of the event inside Reinf.
TEST(Assinatura, SignedWithTheSignersCertificateOnlyAndOneLineValues) {
    Gerado g = gerarExemplo("R-2099", v2_01_02);
    const QString xml = g.e->XML();
    EXPECT_EQ(xml.count("<X509Certificate>"), 1);
    EXPECT_FALSE(xml.contains('\n'));
    EXPECT_FALSE(xml.contains("&#13;"));
    EXPECT_TRUE(xml.contains("<Reference URI=\"#" + g.e->Id + "\">"));
    EXPECT_TRUE(xml.contains("</evtFechaEvPer><Signature"));
    EXPECT_TRUE(xml.endsWith("</Signature></Reinf>"));
    EXPECT_TRUE(xml.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Reinf"));
}

TEST(Assinatura, ForeignAuthorityAndOtherCertificate) {
    Gerado g = gerarExemplo("R-2098", v2_01_02);
    const QByteArray xml = g.e->XML().toUtf8();
    // Trusting the server's certificate (not the authority) does not validate the chain.
    EXPECT_FALSE(verificarAssinatura(xml, pastaCerts() + "/servidor.pem").valida);
    // Verifying with the key of the signer's own certificate works.
    QTemporaryDir dir;
    // The signer's certificate is taken from the component and written out alone, so the next
    // check has no authority to lean on. The file is closed first so that its content is on disk
    // when the verifier reads it.
    QFile f(dir.filePath("cert.pem"));
    f.open(QIODevice::WriteOnly);
    f.write(g.c->SSL().certificado().pem());
    f.close();
    EXPECT_TRUE(verificarAssinatura(xml, f.fileName(), cvCertificado).valida);
    // The counterpart of the line above: in the same mode another certificate is refused, which
    // shows that the key comes from the given file and not from the certificate inside the
    // document.
    EXPECT_FALSE(verificarAssinatura(xml, pastaCerts() + "/servidor.pem", cvCertificado).valida);
}

// The keys of certificates verified before: with a KeyInfo already verified only the
// signature is checked, and it is still checked. The probe: a keys manager that trusts
// nothing verifies a document only through a remembered key.
TEST(Assinatura, VerifiedCertificatesAreRememberedAndTheSignatureStillChecked) {
    // This test calls xmlsec directly, so the library has to be initialised before the first keys
    // manager is created.
    inicializarCripto();
    struct Gerente {
        // Ties the manager to the scope, so that an assertion leaving the test early still
        // releases it.
        xmlSecKeysMngrPtr m = xmlSecKeysMngrCreate();
        ~Gerente() { xmlSecKeysMngrDestroy(m); }
    };
    // Both managers get the same default setup, but only confia is given the authority. The sole
    // difference between them is trust.
    Gerente confia, nada;
    ASSERT_EQ(xmlSecCryptoAppDefaultKeysMngrInit(confia.m), 0);
    ASSERT_EQ(xmlSecCryptoAppDefaultKeysMngrInit(nada.m), 0);
    ASSERT_EQ(xmlSecCryptoAppKeysMngrCertLoad(
                  confia.m, QFile::encodeName(pastaCerts() + "/ca.pem").constData(),
                  xmlSecKeyDataFormatPem, xmlSecKeyDataTypeTrusted),
              0);
    // Signs one more time with the certificate in pfx a document that gerarExemplo already signed
    // with the usual one; the checks need this later signature to be the one found. The false
    // argument skips the validity check, without which expirado.pfx could not be loaded to sign.
    auto assinado = [](const QString &pfx) {
        const auto cert = TCertificadoA1::carregar(pastaCerts() + "/" + pfx, senhaTeste(), false);
        Gerado g = gerarExemplo("R-2098", v2_01_02);
        return assinarXml(g.e->XML().toUtf8(), g.e->elemento(), *cert);
    };
    // Whether `xml` verifies with `gerente` and `lembradas`.
    auto verifica = [](const QByteArray &xml, xmlSecKeysMngrPtr gerente,
                       TChavesVerificadas &lembradas) {
        // Frees the document when the lambda returns, after the signature context that refers to
        // its nodes has been destroyed.
        std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> doc(
            xmlReadMemory(xml.constData(), int(xml.size()), nullptr, nullptr, 0), &xmlFreeDoc);
        xmlNodePtr raiz = xmlDocGetRootElement(doc.get());
        static const xmlChar *ids[] = {BAD_CAST "id", nullptr};
        // Without a DTD the parser treats id as an ordinary attribute. Registering it, with a list
        // that ends in null, lets the "#..." reference find the signed element.
        xmlSecAddIDs(doc.get(), raiz, ids);
        xmlNodePtr assinatura = xmlSecFindNode(raiz, xmlSecNodeSignature, xmlSecDSigNs);
        // A context holds the state of one verification, so each call makes its own.
        xmlSecDSigCtxPtr ctx = xmlSecDSigCtxCreate(gerente);
        // A return of 0 says that the processing ran to its end, not that the signature matches.
        // An altered document can give 0 too, so the status has to be checked as well.
        const bool ok =
            lembradas.verificar(ctx, assinatura) == 0 && ctx->status == xmlSecDSigStatusSucceeded;
        xmlSecDSigCtxDestroy(ctx);
        return ok;
    };
    const QByteArray a = assinado("contribuinte.pfx");
    QByteArray alterado = a;
    const int p = alterado.indexOf("<verProc>ERP 2.1</verProc>");
    ASSERT_GT(p, 0);
    alterado[p + 15] = '2';

    // One memory goes through the steps below, so their order matters: each expectation depends on
    // what the earlier ones left in it. Its size goes 0, 1, 1 and finally 2.
    TChavesVerificadas lembradas;
    EXPECT_FALSE(verifica(a, nada.m, lembradas)) << "nothing trusted, nothing remembered";
    EXPECT_EQ(lembradas.tamanho(), 0);
    EXPECT_TRUE(verifica(a, confia.m, lembradas));
    EXPECT_EQ(lembradas.tamanho(), 1);
    EXPECT_TRUE(verifica(a, confia.m, lembradas));
    EXPECT_EQ(lembradas.tamanho(), 1) << "the same certificate is remembered once";
    // The same call failed at the start with an empty memory. Only the remembered key has changed
    // since, so success here shows that it is used.
    EXPECT_TRUE(verifica(a, nada.m, lembradas)) << "the remembered key was used";
    EXPECT_FALSE(verifica(alterado, nada.m, lembradas)) << "the signature is still checked";
    EXPECT_FALSE(verifica(alterado, confia.m, lembradas));

    // Another certificate of the same authority is verified on its own; an expired one is
    // refused and not remembered.
    EXPECT_FALSE(verifica(assinado("outro.pfx"), nada.m, lembradas));
    // Before this call the same certificate failed with nada, so remembering one certificate does
    // not open the way to others from its authority.
    EXPECT_TRUE(verifica(assinado("outro.pfx"), confia.m, lembradas));
    EXPECT_EQ(lembradas.tamanho(), 2);
    const QByteArray vencido = assinado("expirado.pfx");
    EXPECT_FALSE(verifica(vencido, confia.m, lembradas));
    // The repeat shows that the first refusal left nothing behind that would let the second
    // through.
    EXPECT_FALSE(verifica(vencido, confia.m, lembradas));
    EXPECT_EQ(lembradas.tamanho(), 2);
}

// The verification keeps what it built for a trust file; a file rewritten in place
// must be read again, whichever way it changed (same size and second included).
TEST(Assinatura, TrustFileRewrittenInPlaceIsReadAgain) {
    // One signed document is checked against one path whose content goes from the authority to
    // another certificate and back, so the answers must go true, false, true. A result kept from
    // an earlier content would break one of them.
    Gerado g = gerarExemplo("R-2099", v2_01_02);
    const QByteArray xml = g.e->XML().toUtf8();
    QTemporaryDir dir;
    const QString confianca = dir.filePath("confianca.pem");
    auto escrever = [&](const QString &origem) {
        // Both files are closed when the lambda returns, which flushes the new content before the
        // verification that follows. The assertions inside leave only the lambda, not the test.
        QFile de(origem), para(confianca);
        ASSERT_TRUE(de.open(QIODevice::ReadOnly));
        ASSERT_TRUE(para.open(QIODevice::WriteOnly | QIODevice::Truncate));
        para.write(de.readAll());
    };
    escrever(pastaCerts() + "/ca.pem");
    EXPECT_TRUE(verificarAssinatura(xml, confianca).valida);
    escrever(pastaCerts() + "/servidor.pem");
    EXPECT_FALSE(verificarAssinatura(xml, confianca).valida);
    escrever(pastaCerts() + "/ca.pem");
    EXPECT_TRUE(verificarAssinatura(xml, confianca).valida);
    // With the file gone, whatever was kept from it must not answer in its place: the call throws
    // instead of returning a result.
    QFile::remove(confianca);
    EXPECT_THROW(verificarAssinatura(xml, confianca), EComponenteReinfException);
}

// For this kind GerarXML signs and validates by itself, so the signature is expected before
// AssinarEventos has run.
TEST(Assinatura, ExclusionIsSignedAndValidatedDuringGeneration) {
    auto c = componente();
    // The cast to a reference throws std::bad_cast if the example loads as another kind, so the
    // test cannot go on with the wrong event.
    auto &e = dynamic_cast<TevtExclusao &>(c->Eventos().LoadFromIni(exemploIni("R-9000")));
    ASSERT_TRUE(e.GerarXML());
    EXPECT_TRUE(e.XML().contains("<Signature"));
    EXPECT_FALSE(e.XMLAssinado.isEmpty());
    // The signing pass signs it again: still one signature, still valid.
    c->AssinarEventos();
    // The count includes the xmlns part because plain "<Signature" would also match
    // SignatureMethod and SignatureValue.
    EXPECT_EQ(e.XML().count("<Signature xmlns="), 1);
    EXPECT_TRUE(verificarAssinatura(e.XML().toUtf8(), pastaCerts() + "/ca.pem").valida);
}

// Follows the two ways through setXML: an unsigned text is signed and its Id read, while a signed
// one is stored as it came and leaves Id empty.
TEST(Assinatura, XmlSetterSignsReadsTheIdAndValidates) {
    auto c = componente();
    auto &gerador = c->Eventos().ReinfEventos.R2099.New().evtFechaEvPer();
    gerador.LerArqIni(exemploIni("R-2099"));
    gerador.GerarXML();
    const QString semAssinatura = gerador.XML();

    auto &e = c->Eventos().ReinfEventos.R2098.New().evtReabreEvPer(); // any record
    // The text is an R-2099 event set on an R-2098 record, so the Id and the element to sign have
    // to come from the document and not from the type of the record.
    e.setXML(semAssinatura);
    EXPECT_EQ(e.Id, gerador.Id);
    EXPECT_TRUE(e.XML().contains("<Signature"));
    // A signed document is stored unchanged.
    const QString assinado = e.XML();
    auto &outro = c->Eventos().ReinfEventos.R2098.New().evtReabreEvPer();
    // The trailing comment marks the text: signing or writing it out again would be likely to move
    // or drop it, so equality shows that the text was kept as given.
    outro.setXML(assinado + "<!-- -->");
    EXPECT_EQ(outro.XML(), assinado + "<!-- -->");
    EXPECT_TRUE(outro.Id.isEmpty());
}

TEST(Assinatura, LoadFromStringCutsEachReinfDocument) {
    auto c = componente();
    auto &a = c->Eventos().ReinfEventos.R2098.New().evtReabreEvPer();
    a.LerArqIni(exemploIni("R-2098"));
    a.GerarXML();
    auto &b = c->Eventos().ReinfEventos.R4099.New().evtFech();
    b.LerArqIni(exemploIni("R-4099"));
    b.GerarXML();
    // Loading into a fresh component makes the counts come from the text alone. Each document has
    // to land in the list of its own kind, and the second must keep its own Id.
    auto outro = componente();
    outro->Eventos().LoadFromString(a.XML() + "\n" + b.XML());
    EXPECT_EQ(outro->Eventos().ReinfEventos.R2098.Count(), 1);
    EXPECT_EQ(outro->Eventos().ReinfEventos.R4099.Count(), 1);
    EXPECT_EQ(outro->Eventos().ReinfEventos.R4099.Items(0).evtFech().Id, b.Id);
}

TEST(Erros, ValidationFailureTextsAndFlag) {
    // The same failure runs under both values of the flag. The event stores both texts either way;
    // the flag only picks which one the exception carries.
    for (bool completo : {true, false}) {
        auto c = componente();
        c->Configuracoes.Geral.ExibirErroSchema = completo;
        auto &e = c->Eventos().ReinfEventos.R2010.New().evtServTom();
        e.LerArqIni(exemploIni("R-2010"));
        // Cleared after the ini is read, so the rest of the event stays valid and the message can
        // be tied to this one field.
        e.infoServTom.ideEstabObra.idePrestServ.cnpjPrestador.clear(); // required, empty
        try {
            c->AssinarEventos();
            FAIL();
        } catch (const EComponenteReinfException &x) {
            const QString esperado = QString::fromUtf8("Falha na validação dos dados do evento: "
                                                       "evtTomadorServicos-v2_01_02\n");
            EXPECT_TRUE(e.ErroValidacao.startsWith(esperado)) << e.ErroValidacao.toStdString();
            EXPECT_TRUE(
                e.ErroValidacao.contains("cnpjPrestador(cnpjPrestador) - Nenhum valor informado."));
            EXPECT_TRUE(e.ErroValidacaoCompleto.startsWith(e.ErroValidacao + "\n"));
            // The 1 stands for the line break checked above, so the full text must hold at least
            // one more character after it, and not just repeat the short one.
            EXPECT_GT(e.ErroValidacaoCompleto.size(), e.ErroValidacao.size() + 1);
            EXPECT_EQ(x.mensagem(), completo ? e.ErroValidacaoCompleto : e.ErroValidacao);
        }
    }
}

// Points a working component at one bad certificate at a time and expects the error when signing,
// with the cause and the path in the message. The expired case relies on the validity check being
// on by default.
TEST(Erros, CertificatesAndFilesGiveClearErrors) {
    const QString certs = pastaCerts();
    const QByteArray senha = senhaTeste();
    struct Caso {
        const char *nome;
        QString arquivo;
        QByteArray senha;
        const char *mensagem;
    };
    QTemporaryDir dir;
    QFile lixo(dir.filePath("lixo.pfx"));
    lixo.open(QIODevice::WriteOnly);
    lixo.write("isto não é um pfx");
    lixo.close();
    const Caso casos[] = {
        {"senha errada", certs + "/contribuinte.pfx", QByteArray("errada-") + senha,
         "Senha incorreta para o certificado digital"},
        {"arquivo ausente", certs + "/nao-existe.pfx", senha,
         "Arquivo do certificado digital não encontrado"},
        {"vencido", certs + "/expirado.pfx", senha, "está vencido desde"},
        {"não é pfx", lixo.fileName(), senha, "não é um certificado digital PKCS#12"},
    };
    for (const auto &k : casos) {
        auto c = componente();
        c->Configuracoes.Certificados.ArquivoPFX = k.arquivo;
        c->Configuracoes.Certificados.setSenha(k.senha);
        c->Eventos().LoadFromIni(exemploIni("R-2098"));
        try {
            c->AssinarEventos();
            // Unlike FAIL, this does not leave the test, so the remaining cases still run.
            ADD_FAILURE() << k.nome;
        } catch (const ECertificadoReinfException &e) {
            EXPECT_TRUE(e.mensagem().contains(QString::fromUtf8(k.mensagem)))
                << k.nome << ": " << e.what();
            EXPECT_TRUE(e.mensagem().contains(k.arquivo)) << k.nome;
            // The wrong password is "errada-" followed by the right one, so looking for the right
            // one also catches a message that repeats the text that was tried.
            EXPECT_FALSE(e.mensagem().contains(QString::fromUtf8(senha))) << k.nome;
        }
    }
}

// The holder's text joins name and number with a colon; CertRazaoSocial() must give the part
// before it and cnpj() the 14 digits. The provider is asked about after the certificate has been
// read.
TEST(Erros, LegacyPkcs12LoadsAndNamesTheHolder) {
    auto c = componente();
    const auto &cert = c->SSL().certificado();
    EXPECT_EQ(cert.titular(), QLatin1String("EMPRESA DEMO LTDA:12345678000195"));
    EXPECT_EQ(cert.cnpj(), QLatin1String("12345678000195"));
    EXPECT_TRUE(provedorLegadoCarregado());
    EXPECT_EQ(c->SSL().CertRazaoSocial(), QLatin1String("EMPRESA DEMO LTDA"));
    // Changing the path after a certificate was loaded must lead to a new load, otherwise the
    // number of the first holder would come back. The password stays the same, as the test files
    // share it.
    c->Configuracoes.Certificados.ArquivoPFX = pastaCerts() + "/outro.pfx";
    EXPECT_EQ(c->SSL().CertCNPJ(), QLatin1String("11222333000181"));
}

TEST(Erros, ExpiredCertificateLoadsWhenValidityIsNotChecked) {
    auto c = componente();
    c->Configuracoes.Certificados.ArquivoPFX = pastaCerts() + "/expirado.pfx";
    c->Configuracoes.Certificados.VerificarValidade = false;
    EXPECT_NO_THROW(c->SSL().CarregarCertificado());
    // Confirms that the file really has expired; otherwise loading it without an error would prove
    // nothing about the setting.
    EXPECT_LT(c->SSL().CertDataVenc(), QDateTime::currentDateTimeUtc());
}

TEST(Erros, MissingSchemaAndBadDocuments) {
    auto c = componente();
    QTemporaryDir vazio;
    // An existing but empty folder makes the lookup of the schema fail, and not the path itself.
    // The end of the message shows how the file name is built: layout name, "-v", version and
    // ".xsd".
    c->Configuracoes.Arquivos.PathSchemas = vazio.path();
    c->Eventos().LoadFromIni(exemploIni("R-2098"));
    try {
        c->AssinarEventos();
        FAIL();
    } catch (const EComponenteReinfException &e) {
        EXPECT_TRUE(
            e.mensagem().startsWith(QString::fromUtf8("Arquivo de schema não encontrado: ")));
        EXPECT_TRUE(e.mensagem().endsWith("evtReabreEvPer-v2_01_02.xsd"));
    }
    const auto &cert = componente()->SSL().certificado();
    EXPECT_THROW(assinarXml("<Reinf><evtFech id=\"x\">", "evtFech", cert),
                 EComponenteReinfException);
    try {
        // The tags cross, so parsing fails before the schema matters, and this throws rather than
        // returning an invalid result. The text is a single line, hence "linha 1".
        validarXml("<Reinf><a></b></Reinf>", pastaSchemas() + "/evtFechamento-v2_01_02.xsd");
        FAIL();
    } catch (const EComponenteReinfException &e) {
        EXPECT_TRUE(e.mensagem().startsWith("Documento XML mal formado: linha 1"));
    }
    // Well formed, but the event has no id, so the signature's reference would have nothing to
    // point at. The next case has an id but lacks the element named for signing.
    EXPECT_THROW(assinarXml("<Reinf><evtFech/></Reinf>", "evtFech", cert),
                 EComponenteReinfException);
    EXPECT_THROW(assinarXml("<Reinf><evtFech id=\"ID1\"/></Reinf>", "evtServTom", cert),
                 EComponenteReinfException);
}

TEST(Erros, SignerSettingsThatCannotGiveSha256) {
    struct Caso {
        TSSLCryptLib cripto;
        TSSLXmlSignLib xml;
        const char *mensagem;
    };
    // In each row one of the two settings is to blame. The second pairs cryWinCrypt, which is
    // accepted, with xsMsXml, so the message has to name the XML library and not the cryptographic
    // one.
    const Caso casos[] = {
        {cryCapicom, xsXmlSec,
         "Necessário DigestMethod Algorithm SHA256. use cryOpenSSL ou cryWinCrypt na propriedade "
         "SSLCryptLib."},
        {cryWinCrypt, xsMsXml,
         "Necessário DigestMethod Algorithm SHA256. use xsXmlSec ou xsLibXml2 na propriedade "
         "SSLXmlSignLib."},
    };
    for (const auto &k : casos) {
        auto c = componente();
        c->Configuracoes.Geral.SSLCryptLib = k.cripto;
        c->Configuracoes.Geral.SSLXmlSignLib = k.xml;
        c->Eventos().LoadFromIni(exemploIni("R-2098"));
        try {
            c->AssinarEventos();
            ADD_FAILURE();
        } catch (const EComponenteReinfException &e) {
            EXPECT_EQ(e.mensagem(), QString::fromUtf8(k.mensagem));
        }
    }
    // What the transmitter sets works.
    auto c = componente();
    // Both values are among those the two messages above recommend, so this also checks that the
    // advice holds.
    c->Configuracoes.Geral.SSLCryptLib = cryWinCrypt;
    c->Configuracoes.Geral.SSLXmlSignLib = xsLibXml2;
    c->Eventos().LoadFromIni(exemploIni("R-2098"));
    EXPECT_NO_THROW(c->AssinarEventos());
}

TEST(Erros, GenerationErrorCarriesTheIdentifier) {
    // A writer error is re-raised as "ID: <id>\n <message>"; R-9000 keeps its own text.
    auto c = componente();
    QTemporaryDir vazio;
    c->Configuracoes.Arquivos.PathSchemas = vazio.path();
    // R-9000 validates inside GerarXML, so the empty schema folder makes that call fail without a
    // signing pass. The message must arrive without the "ID: " prefix.
    auto &e = dynamic_cast<TevtExclusao &>(c->Eventos().LoadFromIni(exemploIni("R-9000")));
    try {
        e.GerarXML();
        FAIL();
    } catch (const EComponenteReinfException &x) {
        EXPECT_FALSE(x.mensagem().startsWith("ID: "));
        EXPECT_TRUE(x.mensagem().contains(QString::fromUtf8("Arquivo de schema não encontrado")));
    }
}

} // namespace
