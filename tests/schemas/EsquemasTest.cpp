// The event schemas of schemas/reinf: every sample event of tests/schemas/amostras
// validates against the schema of its kind and of every layout version the sample
// stands for, and every mutation of a sample that a writer bug could produce
// (elements out of order, a required one missing, a bad code, a too-long text, a
// malformed date or amount, a repetition beyond the limit) is refused.

#include <gtest/gtest.h>

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlschemas.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The two folders come from macros that the build has to define as string literals; without them
// this file does not compile. Keeping them as fs::path lets the tests join file names with the /
// operator.
const fs::path PastaEsquemas = REINF_SCHEMAS_DIR;
const fs::path PastaAmostras = REINF_AMOSTRAS_DIR;

// Oldest to newest, and the order counts: faixa cuts its ranges by position in this list. The text
// is used as it stands in schema file names and in the namespace, and versaoDaAmostra relies on a
// version being seven characters long. A new version goes in at its place in the sequence, and the
// last versions in Tipos and Amostras then decide which kinds reach it.
const std::vector<std::string> Versoes = {"1_03_00", "1_03_02", "1_04_00", "1_05_00",
                                          "1_05_01", "2_01_01", "2_01_02"};

// libxml2 objects have to be released by the library's own functions, so a plain delete would be
// wrong. unique_ptr does not call its deleter for a null pointer, which lets a failed parse be
// held and tested safely.
struct LiberaDoc {
    void operator()(xmlDoc *d) const { xmlFreeDoc(d); }
};
// The parser context is needed just while a schema is compiled. The schema that comes out of it is
// a separate object and outlives it.
struct LiberaParser {
    void operator()(xmlSchemaParserCtxt *c) const { xmlSchemaFreeParserCtxt(c); }
};
// Runs when the cache inside esquema is destroyed at program exit, as that map owns the compiled
// schemas.
struct LiberaEsquema {
    void operator()(xmlSchema *s) const { xmlSchemaFree(s); }
};
// Frees the validation context but not the schema it was created from; that one stays in the cache
// for the next validation.
struct LiberaValidador {
    void operator()(xmlSchemaValidCtxt *c) const { xmlSchemaFreeValidCtxt(c); }
};
using Doc = std::unique_ptr<xmlDoc, LiberaDoc>;
using Esquema = std::unique_ptr<xmlSchema, LiberaEsquema>;

// Callback in the form libxml2 asks for structured errors. destino is the pointer given at
// registration and must be a std::string that is still alive while the library works. Messages are
// appended, so one run that finds several errors reports them together.
void juntaErroLibxml(void *destino, xmlErrorPtr erro) {
    auto *texto = static_cast<std::string *>(destino);
    if (erro && erro->message)
        *texto += erro->message;
}

// Reads in binary so that the bytes arrive unchanged, which the byte for byte comparison with the
// generator's output needs. A file that cannot be opened throws, while an empty file gives an
// empty string.
std::string lerArquivo(const fs::path &caminho) {
    std::ifstream in(caminho, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + caminho.string());
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Compiled schemas, kept for the whole program (each file is compiled once).
xmlSchema *esquema(const std::string &arquivo) {
    // The map owns the schemas through unique_ptr, so the raw pointers handed out stay valid when
    // more entries are added. Callers must not free them. A file that fails to compile throws
    // before it is stored, so a later call tries it again and reports the error again.
    static std::map<std::string, Esquema> cache;
    auto it = cache.find(arquivo);
    if (it != cache.end())
        return it->second.get();
    // The parser gets a path and not the text of the file, so a relative schema location inside
    // the schema is resolved from the folder the file is in.
    const std::string caminho = (PastaEsquemas / arquivo).string();
    // Declared before the parser, and therefore destroyed after it, because the parser keeps a
    // pointer to this string as the target of its error callback.
    std::string erros;
    std::unique_ptr<xmlSchemaParserCtxt, LiberaParser> parser(
        xmlSchemaNewParserCtxt(caminho.c_str()));
    if (!parser)
        throw std::runtime_error("no parser for " + caminho);
    // Has to come before xmlSchemaParse, otherwise the reasons for a failed compilation would not
    // reach erros and the exception below would carry no detail.
    xmlSchemaSetParserStructuredErrors(parser.get(), juntaErroLibxml, &erros);
    Esquema s(xmlSchemaParse(parser.get()));
    if (!s)
        throw std::runtime_error("schema " + arquivo + " does not compile: " + erros);
    // emplace returns the position of the new entry together with a flag; first->second is the
    // stored owner, and get lends its pointer.
    return cache.emplace(arquivo, std::move(s)).first->second.get();
}

// Turns text into a tree or throws, so callers never see a null document. The name amostra.xml is
// just a label for the in-memory document and no such file is opened. The options forbid network
// access and keep the parser from printing; a malformed text shows up as the null result tested
// below.
Doc lerDoc(const std::string &texto) {
    Doc d(xmlReadMemory(texto.data(), static_cast<int>(texto.size()), "amostra.xml", nullptr,
                        XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
    if (!d)
        throw std::runtime_error("sample is not well-formed");
    return d;
}

// Outcome of one validation. erros holds the library's messages and serves the failure texts of
// the tests; the verdict itself is taken from valido.
struct Resultado {
    bool valido;
    std::string erros;
};

// Validates a parsed tree against one schema file, named relative to the schema folder. A schema
// that is absent or does not compile makes esquema throw, so it fails the test and cannot be taken
// for a refusal, which matters to the mutations that expect one.
Resultado validar(xmlDoc *doc, const std::string &arquivoEsquema) {
    std::unique_ptr<xmlSchemaValidCtxt, LiberaValidador> ctx(
        xmlSchemaNewValidCtxt(esquema(arquivoEsquema)));
    Resultado r{false, {}};
    xmlSchemaSetValidStructuredErrors(ctx.get(), juntaErroLibxml, &r.erros);
    // libxml2 returns 0 for a valid document, a positive code for an invalid one and a negative
    // one for an internal error. Both nonzero kinds count as not valid here.
    r.valido = xmlSchemaValidateDoc(ctx.get(), doc) == 0;
    return r;
}

// A sample is written for one version; it stands for others of the same
// structure with its namespace moved to that version.
std::string amostraNaVersao(const std::string &arquivo, const std::string &versao) {
    std::string texto = lerArquivo(PastaAmostras / arquivo);
    // The search is on plain text, so the sample must write its root exactly so: no prefix, xmlns
    // as the first attribute and double quotes around the value.
    const auto ini = texto.find("<Reinf xmlns=\"");
    if (ini == std::string::npos)
        throw std::runtime_error(arquivo + ": no Reinf root");
    // Looks for the version behind /schemas/ so that a /v earlier in the text cannot be taken for
    // it. The namespace has to end in a slash, v and the version, directly followed by the closing
    // quote.
    const auto v = texto.find("/v", texto.find("/schemas/", ini));
    const auto aspas = texto.find('"', v);
    // Replaces what lies between /v and the quote. With /v2_01_02 the quote stands 9 characters
    // after v, so 9 - 2 = 7 characters go and the new version takes their place. Just this one
    // spot changes; a namespace declared further down, such as that of a signature, is left as it
    // is.
    texto.replace(v + 2, aspas - v - 2, versao);
    return texto;
}

// ---------------------------------------------------------------------------
// Which schema files exist: schema stem, first and last version.
struct Tipo {
    // raiz is the stem of the schema file name, which need not be the name of the event element
    // nor the stem in the namespace. evento appears just in a failure message. Both versions are
    // included in the range and must be entries of Versoes.
    std::string evento, raiz, primeira, ultima;
};
// The reference list for three tests: the one on the folder's content, the one on sample coverage
// and the one on namespaces. A new kind or a later last version therefore needs its schema files
// and at least one row in Amostras as well. A kind can end early: evtPgtosDivs stops at 1_05_01,
// which gives it five versions out of the seven.
const std::vector<Tipo> Tipos = {
    {"R-1000", "evtInfoContribuinte", "1_03_00", "2_01_02"},
    {"R-1050", "evt1050TabLig", "2_01_01", "2_01_02"},
    {"R-1070", "evtTabProcesso", "1_03_00", "2_01_02"},
    {"R-2010", "evtTomadorServicos", "1_03_00", "2_01_02"},
    {"R-2020", "evtPrestadorServicos", "1_03_00", "2_01_02"},
    {"R-2030", "evtRecursoRecebidoAssociacao", "1_03_00", "2_01_02"},
    {"R-2040", "evtRecursoRepassadoAssociacao", "1_03_00", "2_01_02"},
    {"R-2050", "evtInfoProdRural", "1_03_00", "2_01_02"},
    {"R-2055", "evtAquisicaoProdRural", "1_05_00", "2_01_02"},
    {"R-2060", "evtInfoCPRB", "1_03_00", "2_01_02"},
    {"R-2070", "evtPgtosDivs", "1_03_00", "1_05_01"},
    {"R-2098", "evtReabreEvPer", "1_03_00", "2_01_02"},
    {"R-2099", "evtFechamento", "1_03_00", "2_01_02"},
    {"R-3010", "evtEspDesportivo", "1_03_00", "2_01_02"},
    {"R-4010", "evt4010PagtoBeneficiarioPF", "2_01_01", "2_01_02"},
    {"R-4020", "evt4020PagtoBeneficiarioPJ", "2_01_01", "2_01_02"},
    {"R-4040", "evt4040PagtoBenefNaoIdentificado", "2_01_01", "2_01_02"},
    {"R-4080", "evt4080RetencaoRecebimento", "2_01_01", "2_01_02"},
    {"R-4099", "evt4099FechamentoDirf", "2_01_01", "2_01_02"},
    {"R-9000", "evtExclusao", "1_03_00", "2_01_02"},
};

// Returns the versions from primeira to ultima, both included. For 1_05_00 and 2_01_02 these are
// positions 3 to 6 of Versoes, that is four versions. Both arguments must be in the list and in
// that order, because the search results are used without a check.
std::vector<std::string> faixa(const std::string &primeira, const std::string &ultima) {
    auto a = std::find(Versoes.begin(), Versoes.end(), primeira);
    auto b = std::find(Versoes.begin(), Versoes.end(), ultima);
    // The + 1 makes the last version part of the result, as the end of an iterator range is
    // exclusive. Iterators do not convert to std::string, so the braces pick the vector's range
    // constructor and not a list of two elements.
    return {a, b + 1};
}

// ---------------------------------------------------------------------------
// Valid samples: each file and the versions whose schema it must satisfy.
struct Amostra {
    // raiz chooses the schema and arquivo the text. The range says under which versions the
    // sample's structure holds, whatever version its own file name carries; amostraNaVersao adapts
    // the namespace for the others.
    std::string raiz, arquivo, primeira, ultima;
};
// A kind gets a further row where its structure changes between versions. evtFechamento has three:
// 1_03_00 to 1_04_00, 1_05_00 alone, and 1_05_01 to 2_01_02, which is 3 + 1 + 3 = 7 versions.
// Ranges of one kind may overlap, as the rows for changes and exclusions do, but together they
// must leave no version of the kind uncovered.
const std::vector<Amostra> Amostras = {
    {"evtInfoContribuinte", "evtInfoContribuinte-v1_05_01.xml", "1_03_00", "1_05_01"},
    {"evtInfoContribuinte", "evtInfoContribuinte-v2_01_02.xml", "2_01_01", "2_01_02"},
    {"evtInfoContribuinte", "evtInfoContribuinte-v2_01_02-alteracao.xml", "2_01_01", "2_01_02"},
    {"evtInfoContribuinte", "evtInfoContribuinte-v2_01_02-exclusao.xml", "1_03_00", "2_01_02"},
    {"evt1050TabLig", "evt1050TabLig-v2_01_02.xml", "2_01_01", "2_01_02"},
    {"evt1050TabLig", "evt1050TabLig-v2_01_02-exclusao.xml", "2_01_01", "2_01_02"},
    {"evtTabProcesso", "evtTabProcesso-v1_03_02.xml", "1_03_00", "1_03_02"},
    {"evtTabProcesso", "evtTabProcesso-v2_01_02.xml", "1_04_00", "2_01_02"},
    {"evtTabProcesso", "evtTabProcesso-v2_01_02-alteracao.xml", "1_03_00", "2_01_02"},
    {"evtTabProcesso", "evtTabProcesso-v2_01_02-exclusao.xml", "1_03_00", "2_01_02"},
    {"evtTomadorServicos", "evtTomadorServicos-v2_01_02.xml", "1_03_00", "2_01_02"},
    {"evtPrestadorServicos", "evtPrestadorServicos-v2_01_02.xml", "1_03_00", "2_01_02"},
    {"evtRecursoRecebidoAssociacao", "evtRecursoRecebidoAssociacao-v2_01_02.xml", "1_03_00",
     "2_01_02"},
    {"evtRecursoRecebidoAssociacao", "evtRecursoRecebidoAssociacao-v2_01_02-exterior.xml",
     "2_01_01", "2_01_02"},
    {"evtRecursoRepassadoAssociacao", "evtRecursoRepassadoAssociacao-v2_01_02.xml", "1_03_00",
     "2_01_02"},
    {"evtInfoProdRural", "evtInfoProdRural-v2_01_02.xml", "1_03_00", "2_01_02"},
    {"evtAquisicaoProdRural", "evtAquisicaoProdRural-v2_01_02.xml", "1_05_00", "2_01_02"},
    {"evtInfoCPRB", "evtInfoCPRB-v2_01_02.xml", "1_03_00", "2_01_02"},
    {"evtPgtosDivs", "evtPgtosDivs-v1_05_01.xml", "1_03_00", "1_05_01"},
    {"evtReabreEvPer", "evtReabreEvPer-v2_01_02.xml", "1_03_00", "2_01_02"},
    {"evtFechamento", "evtFechamento-v1_04_00.xml", "1_03_00", "1_04_00"},
    {"evtFechamento", "evtFechamento-v1_05_00.xml", "1_05_00", "1_05_00"},
    {"evtFechamento", "evtFechamento-v2_01_02.xml", "1_05_01", "2_01_02"},
    {"evtEspDesportivo", "evtEspDesportivo-v2_01_02.xml", "1_03_00", "2_01_02"},
    {"evt4010PagtoBeneficiarioPF", "evt4010PagtoBeneficiarioPF-v2_01_01.xml", "2_01_01", "2_01_01"},
    {"evt4010PagtoBeneficiarioPF", "evt4010PagtoBeneficiarioPF-v2_01_02.xml", "2_01_02", "2_01_02"},
    {"evt4020PagtoBeneficiarioPJ", "evt4020PagtoBeneficiarioPJ-v2_01_01.xml", "2_01_01", "2_01_01"},
    {"evt4020PagtoBeneficiarioPJ", "evt4020PagtoBeneficiarioPJ-v2_01_02.xml", "2_01_02", "2_01_02"},
    {"evt4040PagtoBenefNaoIdentificado", "evt4040PagtoBenefNaoIdentificado-v2_01_01.xml", "2_01_01",
     "2_01_01"},
    {"evt4040PagtoBenefNaoIdentificado", "evt4040PagtoBenefNaoIdentificado-v2_01_02.xml", "2_01_02",
     "2_01_02"},
    {"evt4080RetencaoRecebimento", "evt4080RetencaoRecebimento-v2_01_01.xml", "2_01_01", "2_01_01"},
    {"evt4080RetencaoRecebimento", "evt4080RetencaoRecebimento-v2_01_02.xml", "2_01_02", "2_01_02"},
    {"evt4099FechamentoDirf", "evt4099FechamentoDirf-v2_01_02.xml", "2_01_01", "2_01_02"},
    {"evtExclusao", "evtExclusao-v2_01_02.xml", "1_03_00", "2_01_02"},
};

// One sample under one version, the unit that a single run of the parameterized test checks.
struct CasoValido {
    std::string raiz, arquivo, versao;
};
// Expands the ranges in Amostras into single cases. The row of evtFechamento-v1_04_00.xml becomes
// three: 1_03_00, 1_03_02 and 1_04_00. The coverage test calls this same function, so what it
// counts as covered is what AmostraValida runs.
std::vector<CasoValido> casosValidos() {
    std::vector<CasoValido> casos;
    for (const auto &a : Amostras)
        for (const auto &v : faixa(a.primeira, a.ultima))
            casos.push_back({a.raiz, a.arquivo, v});
    return casos;
}
// GoogleTest accepts just letters, digits and underscores in the name of a parameterized case, so
// other characters become underscores: evtFechamento-v1_04_00.xml turns into
// evtFechamento_v1_04_00_xml. The cast is needed because isalnum is undefined for a negative char.
// The parameter is a copy, so the caller's string is not touched.
std::string nomeCaso(std::string s) {
    for (char &c : s)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return s;
}

// GoogleTest finds this function through the namespace of the type, so it has to stay in the same
// namespace as CasoValido. Without it a failing case would be shown as a dump of bytes.
void PrintTo(const CasoValido &c, std::ostream *os) {
    *os << c.arquivo << " em " << c.versao;
}

// Holds no state of its own; it ties the suite name to its parameter type. Cases share nothing but
// the schema cache.
class AmostraValida : public ::testing::TestWithParam<CasoValido> {};

// The sample text is moved to the version, parsed, and checked against the file named from raiz
// and the same version, so namespace and schema agree by construction. What remains to be tested
// is the structure and the content. An exception on the way, such as an unreadable sample, is
// reported by GoogleTest as a failure of this case.
TEST_P(AmostraValida, ValidaContraOEsquemaDaVersao) {
    const auto &c = GetParam();
    Doc doc = lerDoc(amostraNaVersao(c.arquivo, c.versao));
    const auto r = validar(doc.get(), c.raiz + "-v" + c.versao + ".xsd");
    EXPECT_TRUE(r.valido) << c.arquivo << " under " << c.versao << ": " << r.erros;
}
INSTANTIATE_TEST_SUITE_P(Amostras, AmostraValida, ::testing::ValuesIn(casosValidos()),
                         [](const auto &info) {
                             // File and version together make the name unique, as each sample file
                             // has one row in Amostras. GoogleTest refuses duplicate names within
                             // a suite, so a second row for the same file must not repeat a
                             // version.
                             return nomeCaso(info.param.arquivo + "_em_" + info.param.versao);
                         });

// Every kind and version has its file, and so has every return layout; every file compiles,
// nothing else is there, and every sample is checked under every version of its kind.
TEST(Esquemas, UmArquivoPorTipoEVersaoECadaUmCompila) {
    // Names that must exist, built from Tipos and not from the folder, so that a file lost from
    // the folder is noticed.
    std::set<std::string> esperados;
    for (const auto &t : Tipos)
        for (const auto &v : faixa(t.primeira, t.ultima))
            esperados.insert(t.raiz + "-v" + v + ".xsd");
    // the Receita's return layouts (its answers) sit beside the event layouts
    for (const char *retorno :
         {"retornoLoteEventosAssincrono-v1_00_00.xsd", "evtTotal-v2_01_02.xsd",
          "evtRet-v2_01_02.xsd", "evtTotalContrib-v2_01_02.xsd", "evtRetCons-v2_01_02.xsd",
          "tiposRetorno-v2_01_02.xsd"})
        esperados.insert(retorno);
    // Names that do exist. The iterator does not go into subfolders, which leaves out the
    // generator's folder, and other extensions are skipped. The signature schema is excluded by
    // name because it belongs to no kind or version.
    std::set<std::string> presentes;
    for (const auto &e : fs::directory_iterator(PastaEsquemas))
        if (e.path().extension() == ".xsd" && e.path().filename() != "xmldsig-core-schema.xsd")
            presentes.insert(e.path().filename().string());
    // Comparing whole sets finds both a missing file and a surplus one. As an expectation and not
    // an assertion it lets the compilation below run in any case.
    EXPECT_EQ(presentes, esperados);
    // Goes through the expected names, so a missing file is reported here too, by name, while a
    // surplus file shows up just in the comparison above.
    for (const auto &arquivo : esperados)
        EXPECT_NO_THROW(esquema(arquivo)) << arquivo;
}

// Guards the tables themselves: a version in Tipos without a sample would otherwise lead to no
// case at all, and nothing would fail. It compares names and validates nothing; the validation is
// done by AmostraValida on the same list of cases.
TEST(Esquemas, TodaVersaoDeCadaTipoTemAmostraValida) {
    std::set<std::string> cobertos;
    for (const auto &c : casosValidos())
        cobertos.insert(c.raiz + "-v" + c.versao);
    for (const auto &t : Tipos)
        for (const auto &v : faixa(t.primeira, t.ultima))
            EXPECT_TRUE(cobertos.count(t.raiz + "-v" + v)) << t.evento << " " << v;
}

// The namespace of each file is the one the writers put on the root.
TEST(Esquemas, NamespaceDoArquivoSegueRaizEVersao) {
    // Holds the kinds whose namespace stem differs from the file stem. For the one listed, the
    // file evtAquisicaoProdRural-v2_01_02.xsd must declare a namespace with
    // evt2055AquisicaoProdRural in it. A kind that is not in the map uses its file stem.
    const std::map<std::string, std::string> stemNamespace = {
        {"evtAquisicaoProdRural", "evt2055AquisicaoProdRural"}};
    for (const auto &t : Tipos)
        for (const auto &v : faixa(t.primeira, t.ultima)) {
            // Searches the raw text and not the compiled schema, so the attribute has to be
            // written with double quotes and without blanks around the equals sign.
            const std::string texto = lerArquivo(PastaEsquemas / (t.raiz + "-v" + v + ".xsd"));
            auto ns = stemNamespace.count(t.raiz) ? stemNamespace.at(t.raiz) : t.raiz;
            EXPECT_NE(texto.find("targetNamespace=\"http://www.reinf.esocial.gov.br/schemas/" + ns +
                                 "/v" + v + "\""),
                      std::string::npos)
                << t.raiz << " " << v;
        }
}

// The committed files are exactly what the generator writes.
TEST(Esquemas, ArquivosIguaisASaidaDoGerador) {
    // A writable array and not a pointer to a literal, because mkdtemp writes the name it created
    // over the six X characters, which must end the text.
    char modelo[] = "/tmp/reinf-esquemas-XXXXXX";
    ASSERT_NE(mkdtemp(modelo), nullptr);
    // Copied after mkdtemp has run; before that the array would still hold the pattern and not the
    // name of the folder.
    const fs::path destino = modelo;
    // The command passes through a shell, so both paths stand in single quotes and may contain
    // blanks. The target folder is the script's one argument.
    const std::string comando = "bash '" + (PastaEsquemas / "gerador" / "gerar.sh").string() +
                                "' '" + destino.string() + "'";
    // An assertion, since comparing the output of a generator that failed would say nothing. It
    // returns from the test at once, which also skips the removal of the folder at the end.
    ASSERT_EQ(std::system(comando.c_str()), 0) << comando;
    std::size_t comparados = 0;
    // Walks the generated files, so a generated file that is absent from the schema folder is
    // found. The opposite case, a file in the folder that the generator does not write, is not
    // seen in this loop.
    for (const auto &e : fs::directory_iterator(destino)) {
        const auto nome = e.path().filename();
        ASSERT_TRUE(fs::exists(PastaEsquemas / nome)) << nome << " is not committed";
        // Compares full contents as bytes; a change in line ends or blanks is a difference too.
        // The test goes on after a mismatch, so one run names all files that differ.
        EXPECT_EQ(lerArquivo(e.path()), lerArquivo(PastaEsquemas / nome))
            << nome << " differs from the generator's output";
        ++comparados;
    }
    // A generator that ends with success but writes nothing would pass the loop without a single
    // comparison; this count rules that out.
    EXPECT_GT(comparados, 0u);
    fs::remove_all(destino);
}

// ---------------------------------------------------------------------------
// Mutations. A path names elements by local name from the event element down,
// "a/b[2]/c" meaning the second b child.
xmlNode *filho(xmlNode *pai, const std::string &nome, int ordem) {
    // Finds the child with the given name and position, counting from 1. The decrement stands last
    // in the condition, so it runs just for elements whose name matches. With nfs and ordem 2 the
    // first nfs lowers it to 1 and the second to 0, which returns that node. Blank text between
    // elements is skipped, and null is returned if there are too few.
    for (xmlNode *n = pai->children; n; n = n->next)
        if (n->type == XML_ELEMENT_NODE && nome == reinterpret_cast<const char *>(n->name) &&
            --ordem == 0)
            return n;
    return nullptr;
}
// Walks down from the document root, which the path itself does not name, so paths begin with one
// of its children such as the event element or Signature. Names are compared without regard to
// their namespace. An empty path would give the root itself.
xmlNode *achar(xmlDoc *doc, const std::string &caminho) {
    xmlNode *atual = xmlDocGetRootElement(doc);
    std::stringstream partes(caminho);
    std::string parte;
    while (atual && std::getline(partes, parte, '/')) {
        int ordem = 1;
        // Without brackets the first child of that name is meant. For nfs[2] the text after the
        // bracket is 2], of which stoi reads the 2 and stops, and the name is then cut back to
        // nfs.
        const auto col = parte.find('[');
        if (col != std::string::npos) {
            ordem = std::stoi(parte.substr(col + 1));
            parte = parte.substr(0, col);
        }
        atual = filho(atual, parte, ordem);
    }
    // A wrong path throws so that the case fails. If it were ignored, an unchanged sample would be
    // validated, and a mutation that is expected to be accepted would pass without testing
    // anything.
    if (!atual)
        throw std::runtime_error("no element at " + caminho);
    return atual;
}
// Skips the text nodes that line breaks and indentation leave between elements; a swap with one of
// those would not change the order of elements.
xmlNode *proximoElemento(xmlNode *n) {
    for (n = n->next; n; n = n->next)
        if (n->type == XML_ELEMENT_NODE)
            return n;
    return nullptr;
}

// The operations fall into two groups. SoVersao and Namespace are carried out on the text before
// it is parsed, in EsquemaDecide; the others change the parsed tree, in aplicar. A new operation
// has to be placed in one of the two.
enum class Op {
    Trocar,    // swap the element with the next element sibling
    Remover,   // drop the element (several paths separated by ';', one after the other)
    Texto,     // replace its text
    Repetir,   // append N copies after it
    Inserir,   // add <valor> as an element named arg after it (same namespace)
    Atributo,  // set the id attribute of the element
    SoVersao,  // no change: validate under the version given in valor
    Namespace, // the root namespace with the event stem given in valor
};

struct Mutacao {
    // Used unfiltered as the GoogleTest case name, so it may hold just letters, digits and
    // underscores and must be unique in the table.
    std::string nome;    // case name
    std::string amostra; // sample file, optionally "@version" to move it to another version
    Op op;
    // Left empty for SoVersao and Namespace, which do not look up an element.
    std::string caminho; // element the operation acts on
    // Trocar and Remover do not read it. For Repetir it is the number of copies added, so the
    // final count also includes the elements the sample already has.
    std::string valor;   // text, count, element name=value or version
    bool valido;         // expected outcome
};

// Gives the part before the @. Without one, find returns npos and substr keeps the whole text.
std::string arquivoDaAmostra(const std::string &amostra) {
    return amostra.substr(0, amostra.find('@'));
}
// A version after the @ wins: evtRecursoRecebidoAssociacao-v2_01_02.xml@1_03_00 gives 1_03_00.
// Otherwise the seven characters behind -v are taken, and the fixed length leaves out suffixes, so
// evtRecursoRecebidoAssociacao-v2_01_02-exterior.xml gives 2_01_02. The file name must contain -v.
std::string versaoDaAmostra(const std::string &amostra) {
    const auto arroba = amostra.find('@');
    if (arroba != std::string::npos)
        return amostra.substr(arroba + 1);
    return amostra.substr(amostra.find("-v") + 2, 7);
}
// Cuts at the first -v, which drops version, suffix and extension at once, and a trailing @version
// with them. The caller can therefore pass the amostra field as it is.
std::string raizDaAmostra(const std::string &arquivo) {
    return arquivo.substr(0, arquivo.find("-v"));
}

// Changes the tree in place; the caller keeps ownership of the document. Nodes that are added
// become part of the tree and are freed with it.
void aplicar(xmlDoc *doc, const Mutacao &m) {
    // These two have already taken effect on the text. Going on would look up their empty path and
    // act on the root.
    if (m.op == Op::SoVersao || m.op == Op::Namespace)
        return;
    // Handled apart from the switch because its path can be a list, which achar does not
    // understand.
    if (m.op == Op::Remover) {
        std::stringstream caminhos(m.caminho);
        std::string c;
        // Each path is looked up after the earlier removals. That is why SemNfs gives the same
        // path twice: once the first nfs is gone, the second has become the first.
        while (std::getline(caminhos, c, ';')) {
            xmlNode *n = achar(doc, c);
            // xmlFreeNode does not detach the node from its parent. Without the unlink the tree
            // would keep a pointer to freed memory, and freeing the document would release it a
            // second time.
            xmlUnlinkNode(n);
            xmlFreeNode(n);
        }
        return;
    }
    xmlNode *n = achar(doc, m.caminho);
    switch (m.op) {
    case Op::Trocar: {
        // The path has to point to an element whose next sibling has another name, since swapping
        // two of the same name leaves an order the schema still accepts. This is why
        // ProcessoAntesDasNotas acts on nfs[2] and not on the first nfs.
        xmlNode *prox = proximoElemento(n);
        if (!prox)
            throw std::runtime_error("nothing after " + m.caminho);
        xmlUnlinkNode(prox);
        // Puts the following element in front of n, so A B becomes B A while both keep their
        // contents.
        xmlAddPrevSibling(n, prox);
        break;
    }
    case Op::Texto:
        // Replaces all that the element contained. The library reads the value as XML text, so an
        // ampersand in a row would have to be written as an entity. An empty value leaves an empty
        // element, which is a different case from removing it: VlrTotalRetPrincAusente removes the
        // element and ValorVazio empties it.
        xmlNodeSetContent(n, reinterpret_cast<const xmlChar *>(m.valor.c_str()));
        break;
    case Op::Repetir:
        // The 1 asks for a deep copy with attributes and children. Each copy goes directly after
        // n, so the repeated elements stay together and just their number is put to the test.
        // InfoTpServ9 adds 8 copies and expects acceptance, InfoTpServ10 adds 9 and expects
        // refusal.
        for (int i = 0; i < std::stoi(m.valor); ++i)
            xmlAddNextSibling(n, xmlCopyNode(n, 1));
        break;
    case Op::Inserir: {
        // Splits at the first equals sign: vlrTotalOutros=1,00 becomes an element vlrTotalOutros
        // with the text 1,00.
        const auto igual = m.valor.find('=');
        // Takes over the namespace of n, so that a refusal is due to the element's name or place
        // and not to a foreign namespace. The library copies both strings, which makes the
        // temporaries from substr sufficient.
        xmlNode *novo = xmlNewDocNode(
            doc, n->ns, reinterpret_cast<const xmlChar *>(m.valor.substr(0, igual).c_str()),
            reinterpret_cast<const xmlChar *>(m.valor.substr(igual + 1).c_str()));
        xmlAddNextSibling(n, novo);
        break;
    }
    case Op::Atributo:
        // Overwrites the id if the element has one and creates it otherwise.
        xmlSetProp(n, reinterpret_cast<const xmlChar *>("id"),
                   reinterpret_cast<const xmlChar *>(m.valor.c_str()));
        break;
    // Named one by one, without a default, so that a compiler that warns about switches can point
    // out an operation added to Op later.
    case Op::Remover:
    case Op::SoVersao:
    case Op::Namespace:
        break; // handled above or on the text
    }
}

// Samples that several rows use. The version in the file name also decides the schema a row is
// checked against, so rows on an older layout take a constant such as R1000_1 or R2099_104.
const char *const R1000 = "evtInfoContribuinte-v2_01_02.xml";
const char *const R1000_1 = "evtInfoContribuinte-v1_05_01.xml";
const char *const R1070 = "evtTabProcesso-v2_01_02.xml";
const char *const R1070_1 = "evtTabProcesso-v1_03_02.xml";
const char *const R2010 = "evtTomadorServicos-v2_01_02.xml";
const char *const R2099 = "evtFechamento-v2_01_02.xml";
const char *const R2099_104 = "evtFechamento-v1_04_00.xml";
const char *const R4010 = "evt4010PagtoBeneficiarioPF-v2_01_02.xml";

// Path beginnings for the rows below. They end in an element name without a slash, so a row can
// add a child, as in Cad + "/classTrib", or a position, as in Pgto4010 + "[2]/indDecTerc". They
// have to be defined before Mutacoes, which is initialized from them in the order of the file.
const std::string Cad = "evtInfoContri/infoContri/inclusao/infoCadastro";
const std::string Prest = "evtServTom/infoServTom/ideEstabObra/idePrestServ";
const std::string Pgto4010 = "evtRetPF/ideEstab/ideBenef/idePgto/infoPgto";

// The test compares acceptance with refusal and not the reason, so a row should disturb one thing
// and leave the rest of the sample valid. Limits come in pairs where possible: nmCtt passes with
// 70 characters and fails with 71, and an amount passes as 12345678901,00 (11 + 1 + 2 = 14
// characters) and fails with one digit more. The accepted half shows that the refusal comes from
// the limit and not from the way the sample was changed.
const std::vector<Mutacao> Mutacoes = {
    // Envelope and identifier.
    {"IdCurto", R2010, Op::Atributo, "evtServTom", "ID112345678000000202404011030000004", false},
    {"IdSemPrefixo", R2010, Op::Atributo, "evtServTom", "XX1123456780000002024040110300000042",
     false},
    {"IdTipoInscricao5", R2010, Op::Atributo, "evtServTom", "ID5123456780000002024040110300000042",
     false},
    {"IdCnpjAlfanumerico", R2010, Op::Atributo, "evtServTom",
     "ID1AB12CD340000002024040110300000042", true},
    {"SemAssinatura", R2010, Op::Remover, "Signature", "", false},
    {"AssinaturaSemDigestValue", R2010, Op::Remover, "Signature/SignedInfo/Reference/DigestValue",
     "", false},
    {"AssinaturaAntesDoEvento", R2010, Op::Trocar, "evtServTom", "", false},
    {"NamespaceDeOutraVersao", R4010, Op::SoVersao, "", "2_01_01", false},
    // ideEvento and ideContri.
    {"TpAmbInvalido", R2010, Op::Texto, "evtServTom/ideEvento/tpAmb", "3", false},
    {"ProcEmiZero", R2010, Op::Texto, "evtServTom/ideEvento/procEmi", "0", false},
    {"IndRetifAusente", R2010, Op::Remover, "evtServTom/ideEvento/indRetif", "", false},
    {"NrReciboAusente", R2010, Op::Remover, "evtServTom/ideEvento/nrRecibo", "", true},
    {"PerApurComDia", R2010, Op::Texto, "evtServTom/ideEvento/perApur", "2024-03-01", false},
    {"PerApurMes13", R2010, Op::Texto, "evtServTom/ideEvento/perApur", "2024-13", false},
    {"PerApurSemHifen", R2010, Op::Texto, "evtServTom/ideEvento/perApur", "202403", false},
    {"VerProcVazio", R2010, Op::Texto, "evtServTom/ideEvento/verProc", "", false},
    {"VerProcLongo", R2010, Op::Texto, "evtServTom/ideEvento/verProc", "123456789012345678901",
     false},
    {"IdeEventoForaDeOrdem", R2010, Op::Trocar, "evtServTom/ideEvento/perApur", "", false},
    {"IdeContriAntesDeIdeEvento", R2010, Op::Trocar, "evtServTom/ideEvento", "", false},
    {"NrInscComMascara", R2010, Op::Texto, "evtServTom/ideContri/nrInsc", "12.345.678", false},
    {"NrInscCnpjCompleto", R2010, Op::Texto, "evtServTom/ideContri/nrInsc", "12345678000195", true},
    {"NrInscCpf", R2010, Op::Texto, "evtServTom/ideContri/nrInsc", "12345678909", true},
    {"NrInscNoveDigitos", R2010, Op::Texto, "evtServTom/ideContri/nrInsc", "123456789", false},
    {"NatJurLongo", R1000, Op::Texto, "evtInfoContri/ideContri/infoComplContri/natJur", "20621",
     false},
    // R-1000.
    {"ClassTribInexistente", R1000, Op::Texto, Cad + "/classTrib", "05", false},
    {"IndSitPJ5", R1000, Op::Texto, Cad + "/indSitPJ", "5", false},
    {"IndSitPJAusente", R1000, Op::Remover, Cad + "/indSitPJ", "", true},
    {"ContatoSemCpf", R1000, Op::Remover, Cad + "/contato/cpfCtt", "", false},
    {"CpfCttDezDigitos", R1000, Op::Texto, Cad + "/contato/cpfCtt", "1234567890", false},
    {"NmCtt71", R1000, Op::Texto, Cad + "/contato/nmCtt", std::string(71, 'a'), false},
    {"NmCtt70", R1000, Op::Texto, Cad + "/contato/nmCtt", std::string(70, 'a'), true},
    {"Email61", R1000, Op::Texto, Cad + "/contato/email", std::string(61, 'e'), false},
    {"SoftHouseAntesDoContato", R1000, Op::Trocar, Cad + "/contato", "", false},
    {"SoftHouse100", R1000, Op::Repetir, Cad + "/softHouse", "98", false},
    {"SoftHouse99", R1000, Op::Repetir, Cad + "/softHouse", "97", true},
    {"DtObitoInvalida", R1000, Op::Texto, Cad + "/dtObito", "2024-02-30", false},
    {"DtObitoDataBrasileira", R1000, Op::Texto, Cad + "/dtObito", "31/01/2024", false},
    {"IndUniaoEm1x", R1000_1, Op::Inserir,
     "evtInfoContri/infoContri/inclusao/infoCadastro/indSitPJ", "indUniao=0", false},
    {"DtObitoEm1x", R1000_1, Op::Inserir, "evtInfoContri/infoContri/inclusao/infoCadastro/indSitPJ",
     "dtObito=2024-01-31", false},
    {"IniValidAusente", R1000, Op::Remover, "evtInfoContri/infoContri/inclusao/idePeriodo/iniValid",
     "", false},
    {"InclusaoSemInfoCadastro", R1000, Op::Remover, Cad, "", false},
    {"IdeEFRInvalido", R1000, Op::Texto, Cad + "/infoEFR/ideEFR", "X", false},
    // R-1070.
    {"IdVaraDoisDigitosEm2x", R1070, Op::Texto,
     "evtTabProcesso/infoProcesso/inclusao/ideProcesso/dadosProcJud/idVara", "07", false},
    {"IdVaraQuatroDigitosEm1_03_02", R1070_1, Op::Texto,
     "evtTabProcesso/infoProcesso/inclusao/ideProcesso/dadosProcJud/idVara", "0007", false},
    {"IndSusp06", R1070, Op::Texto,
     "evtTabProcesso/infoProcesso/inclusao/ideProcesso/infoSusp/indSusp", "06", false},
    {"CodSuspSemZeros", R1070, Op::Texto,
     "evtTabProcesso/infoProcesso/inclusao/ideProcesso/infoSusp/codSusp", "123", false},
    {"InfoSusp51", R1070, Op::Repetir, "evtTabProcesso/infoProcesso/inclusao/ideProcesso/infoSusp",
     "50", false},
    {"SemInfoSusp", R1070, Op::Remover,
     "evtTabProcesso/infoProcesso/inclusao/ideProcesso/infoSusp;"
     "evtTabProcesso/infoProcesso/inclusao/ideProcesso/infoSusp",
     "", false},
    {"UmaInfoSusp", R1070, Op::Remover, "evtTabProcesso/infoProcesso/inclusao/ideProcesso/infoSusp",
     "", true},
    {"NrProc22", R1070, Op::Texto, "evtTabProcesso/infoProcesso/inclusao/ideProcesso/nrProc",
     std::string(22, '1'), false},
    {"CodMunicSeisDigitos", R1070, Op::Texto,
     "evtTabProcesso/infoProcesso/inclusao/ideProcesso/dadosProcJud/codMunic", "355030", false},
    // R-2010: amounts, order, codes, repetitions.
    {"ValorComPonto", R2010, Op::Texto, Prest + "/vlrTotalBruto", "15000.00", false},
    {"ValorUmaDecimal", R2010, Op::Texto, Prest + "/vlrTotalBruto", "15000,0", false},
    {"ValorSemDecimais", R2010, Op::Texto, Prest + "/vlrTotalBruto", "15000", false},
    {"ValorComMilhar", R2010, Op::Texto, Prest + "/vlrTotalBruto", "15.000,00", false},
    {"ValorNegativo", R2010, Op::Texto, Prest + "/vlrTotalBruto", "-1,00", false},
    {"ValorZerosAEsquerda", R2010, Op::Texto, Prest + "/vlrTotalBruto", "0015000,00", false},
    {"ValorQuinzeCaracteres", R2010, Op::Texto, Prest + "/vlrTotalBruto", "123456789012,00", false},
    {"ValorQuatorzeCaracteres", R2010, Op::Texto, Prest + "/vlrTotalBruto", "12345678901,00", true},
    {"ValorZero", R2010, Op::Texto, Prest + "/vlrTotalRetPrinc", "0,00", true},
    {"ValorVazio", R2010, Op::Texto, Prest + "/vlrTotalRetPrinc", "", false},
    {"VlrTotalRetPrincAusente", R2010, Op::Remover, Prest + "/vlrTotalRetPrinc", "", false},
    {"VlrTotalRetAdicAusente", R2010, Op::Remover, Prest + "/vlrTotalRetAdic", "", true},
    {"TotaisForaDeOrdem", R2010, Op::Trocar, Prest + "/vlrTotalBaseRet", "", false},
    {"IndCPRBAntesDosTotais", R2010, Op::Trocar, Prest + "/vlrTotalNRetAdic", "", false},
    {"IndObra3", R2010, Op::Texto, "evtServTom/infoServTom/ideEstabObra/indObra", "3", false},
    {"TpInscEstabCpf", R2010, Op::Texto, "evtServTom/infoServTom/ideEstabObra/tpInscEstab", "2",
     false},
    {"CnpjPrestadorCurto", R2010, Op::Texto, Prest + "/cnpjPrestador", "1122233300018", false},
    {"Serie6", R2010, Op::Texto, Prest + "/nfs/serie", "123456", false},
    {"NumDocto16", R2010, Op::Texto, Prest + "/nfs/numDocto", std::string(16, '9'), false},
    {"DtEmissaoComHora", R2010, Op::Texto, Prest + "/nfs/dtEmissaoNF", "2024-03-05T10:00:00",
     false},
    {"Obs256", R2010, Op::Texto, Prest + "/nfs/obs", std::string(256, 'o'), false},
    {"NfsSemInfoTpServ", R2010, Op::Remover, Prest + "/nfs/infoTpServ", "", false},
    {"InfoTpServ10", R2010, Op::Repetir, Prest + "/nfs/infoTpServ", "9", false},
    {"InfoTpServ9", R2010, Op::Repetir, Prest + "/nfs/infoTpServ", "8", true},
    {"TpServicoComLetra", R2010, Op::Texto, Prest + "/nfs/infoTpServ/tpServico", "10000000A",
     false},
    {"UmaNfsSo", R2010, Op::Remover, Prest + "/nfs[2]", "", true},
    {"SemNfs", R2010, Op::Remover, Prest + "/nfs;" + Prest + "/nfs", "", false},
    {"ProcessoAntesDasNotas", R2010, Op::Trocar, Prest + "/nfs[2]", "", false},
    {"ProcAdicAntesDoPrincipal", R2010, Op::Trocar, Prest + "/infoProcRetPr", "", false},
    {"InfoProcRetPr51", R2010, Op::Repetir, Prest + "/infoProcRetPr", "50", false},
    {"CodSuspPrincComLetra", R2010, Op::Texto, Prest + "/infoProcRetPr/codSuspPrinc", "1A", false},
    {"TpProcRetPrinc3", R2010, Op::Texto, Prest + "/infoProcRetPr/tpProcRetPrinc", "3", false},
    {"ElementoDesconhecido", R2010, Op::Inserir, Prest + "/indCPRB", "vlrTotalOutros=1,00", false},
    // R-2099.
    {"EvtAquisAusente", R2099, Op::Remover, "evtFechaEvPer/infoFech/evtAquis", "", false},
    {"EvtPgtosEm2x", R2099, Op::Inserir, "evtFechaEvPer/infoFech/evtAquis", "evtPgtos=N", false},
    {"EvtAquisEm1_04_00", R2099_104, Op::Inserir, "evtFechaEvPer/infoFech/evtCPRB", "evtAquis=N",
     false},
    {"EvtServTmMinusculo", R2099, Op::Texto, "evtFechaEvPer/infoFech/evtServTm", "s", false},
    {"IndRetifNoFechamento", R2099, Op::Inserir, "evtFechaEvPer/ideEvento/perApur", "indRetif=1",
     false},
    {"RespInfSemCpf", R2099, Op::Remover, "evtFechaEvPer/ideRespInf/cpfResp", "", false},
    {"SemRespInf", R2099, Op::Remover, "evtFechaEvPer/ideRespInf", "", true},
    {"InfoFechAntesDeRespInf", R2099, Op::Trocar, "evtFechaEvPer/ideRespInf", "", false},
    // R-4010.
    {"NatRendQuatroDigitos", R4010, Op::Texto, "evtRetPF/ideEstab/ideBenef/idePgto/natRend", "1205",
     false},
    {"CompFPComDia", R4010, Op::Texto, Pgto4010 + "/compFP", "2024-02-01", false},
    {"CompFPAno", R4010, Op::Texto, Pgto4010 + "/compFP", "2024", true},
    {"IndDecTercN", R4010, Op::Texto, Pgto4010 + "[2]/indDecTerc", "X", false},
    {"PercSCPDuasDecimais", R4010, Op::Texto, Pgto4010 + "/percSCP", "12,50", false},
    {"QtdMesesRRASemDecimal", R4010, Op::Texto, Pgto4010 + "/infoRRA/qtdMesesRRA", "36", false},
    {"IndTpDeducao6", R4010, Op::Texto, Pgto4010 + "/detDed/indTpDeducao", "6", false},
    {"DetDed26", R4010, Op::Repetir, Pgto4010 + "/detDed", "25", false},
    {"DetDed25", R4010, Op::Repetir, Pgto4010 + "/detDed", "24", true},
    {"TpIsencao12", R4010, Op::Texto, Pgto4010 + "/rendIsento/tpIsencao", "12", false},
    {"RendIsentoAntesDeDetDed", R4010, Op::Trocar, Pgto4010 + "/detDed", "", false},
    {"InfoPgtoExtAntesDeInfoProcJud", R4010, Op::Trocar, Pgto4010 + "/infoProcJud", "", false},
    {"FrmTributAusente", R4010, Op::Remover, Pgto4010 + "/infoPgtoExt/frmTribut", "", false},
    {"IndNIF4", R4010, Op::Texto, Pgto4010 + "/infoPgtoExt/indNIF", "4", false},
    {"Observ201", R4010, Op::Texto, Pgto4010 + "/observ", std::string(201, 'x'), false},
    {"ObservIdePgto31", R4010, Op::Texto, "evtRetPF/ideEstab/ideBenef/idePgto/observ",
     std::string(31, 'x'), false},
    {"DtFGAusente", R4010, Op::Remover, Pgto4010 + "/dtFG", "", false},
    {"VlrRendBrutoAusente", R4010, Op::Remover, Pgto4010 + "/vlrRendBruto", "", false},
    {"RelDep4", R4010, Op::Texto, "evtRetPF/ideEstab/ideBenef/ideDep/relDep", "4", false},
    {"IdePgto101", R4010, Op::Repetir, "evtRetPF/ideEstab/ideBenef/idePgto", "100", false},
    {"IdeOpSaudeAntesDeIdePgto", R4010, Op::Trocar, "evtRetPF/ideEstab/ideBenef/idePgto", "",
     false},
    {"CpfBenefAusente", R4010, Op::Remover, "evtRetPF/ideEstab/ideBenef/cpfBenef", "", false},
    {"DespProcJudSemAdvogados", R4010, Op::Remover,
     Pgto4010 + "/infoProcJud/despProcJud/vlrDespAdvogados", "", false},
    // R-1050.
    {"TpEntLig5", "evt1050TabLig-v2_01_02.xml", Op::Texto,
     "evtTabLig/infoLig/alteracao/ideEntLig/tpEntLig", "5", false},
    {"CnpjLigAusente", "evt1050TabLig-v2_01_02.xml", Op::Remover,
     "evtTabLig/infoLig/alteracao/ideEntLig/cnpjLig", "", false},
    {"NovaValidadeAntesDaIdentificacao", "evt1050TabLig-v2_01_02.xml", Op::Trocar,
     "evtTabLig/infoLig/alteracao/ideEntLig", "", false},
    // R-2020.
    {"TpInscTomadorCpf", "evtPrestadorServicos-v2_01_02.xml", Op::Texto,
     "evtServPrest/infoServPrest/ideEstabPrest/ideTomador/tpInscTomador", "2", false},
    {"IndObraDepoisDosTotais", "evtPrestadorServicos-v2_01_02.xml", Op::Trocar,
     "evtServPrest/infoServPrest/ideEstabPrest/ideTomador/indObra", "", false},
    // R-2030 and R-2040.
    {"TpRepasse6", "evtRecursoRecebidoAssociacao-v2_01_02.xml", Op::Texto,
     "evtAssocDespRec/ideContri/ideEstab/recursosRec/infoRecurso/tpRepasse", "6", false},
    {"EmpresaExteriorEm1x", "evtRecursoRecebidoAssociacao-v2_01_02-exterior.xml", Op::SoVersao, "",
     "1_05_01", false},
    {"SemCnpjOrigRecursoEm1x", "evtRecursoRecebidoAssociacao-v2_01_02.xml@1_03_00", Op::Remover,
     "evtAssocDespRec/ideContri/ideEstab/recursosRec/cnpjOrigRecurso", "", false},
    {"SemCnpjOrigRecursoEm2x", "evtRecursoRecebidoAssociacao-v2_01_02.xml", Op::Remover,
     "evtAssocDespRec/ideContri/ideEstab/recursosRec/cnpjOrigRecurso", "", true},
    {"PgtoResidBRAntesDoNrInsc", "evtPgtosDivs-v1_05_01.xml", Op::Trocar,
     "evtPgtosDivs/ideBenef/ideEstab/nrInsc", "", false},
    {"IdVaraQuatroDigitosEm1_03_00", "evtTabProcesso-v2_01_02.xml", Op::SoVersao, "", "1_03_00",
     false},
    {"DescRecurso21", "evtRecursoRepassadoAssociacao-v2_01_02.xml", Op::Texto,
     "evtAssocDespRep/ideContri/ideEstab/recursosRep/infoRecurso/descRecurso", std::string(21, 'd'),
     false},
    {"IdeEstabForaDeIdeContri", "evtRecursoRecebidoAssociacao-v2_01_02.xml", Op::Trocar,
     "evtAssocDespRec/ideContri/nrInsc", "", false},
    // R-2050.
    {"IndCom2", "evtInfoProdRural-v2_01_02.xml", Op::Texto,
     "evtComProd/infoComProd/ideEstab/tipoCom/indCom", "2", false},
    {"TipoCom5", "evtInfoProdRural-v2_01_02.xml", Op::Repetir,
     "evtComProd/infoComProd/ideEstab/tipoCom", "3", false},
    {"TipoCom4", "evtInfoProdRural-v2_01_02.xml", Op::Repetir,
     "evtComProd/infoComProd/ideEstab/tipoCom", "2", true},
    {"VlrSenarApurAusente", "evtInfoProdRural-v2_01_02.xml", Op::Remover,
     "evtComProd/infoComProd/ideEstab/vlrSenarApur", "", false},
    // R-2055.
    {"IndAquis8", "evtAquisicaoProdRural-v2_01_02.xml", Op::Texto,
     "evtAqProd/infoAquisProd/ideEstabAdquir/ideProdutor/detAquis/indAquis", "8", false},
    {"IndOpcCPAusente", "evtAquisicaoProdRural-v2_01_02.xml", Op::Remover,
     "evtAqProd/infoAquisProd/ideEstabAdquir/ideProdutor/indOpcCP", "", true},
    {"NamespaceComARaizDoEsquema", "evtAquisicaoProdRural-v2_01_02.xml", Op::Namespace, "",
     "evtAquisicaoProdRural", false},
    {"NamespaceDeOutroEvento", R2010, Op::Namespace, "", "evtPrestadorServicos", false},
    // R-2060.
    {"CodAjuste12", "evtInfoCPRB-v2_01_02.xml", Op::Texto,
     "evtCPRB/infoCPRB/ideEstab/tipoCod/tipoAjuste/codAjuste", "12", false},
    {"DtAjusteComDia", "evtInfoCPRB-v2_01_02.xml", Op::Texto,
     "evtCPRB/infoCPRB/ideEstab/tipoCod/tipoAjuste/dtAjuste", "2024-02-01", false},
    {"InfoProcAntesDoAjuste", "evtInfoCPRB-v2_01_02.xml", Op::Trocar,
     "evtCPRB/infoCPRB/ideEstab/tipoCod/tipoAjuste[2]", "", false},
    {"VlrCPRBSuspAusente", "evtInfoCPRB-v2_01_02.xml", Op::Remover,
     "evtCPRB/infoCPRB/ideEstab/tipoCod/infoProc/vlrCPRBSusp", "", false},
    // R-2098.
    {"ReaberturaComIndRetif", "evtReabreEvPer-v2_01_02.xml", Op::Inserir,
     "evtReabreEvPer/ideEvento/perApur", "indRetif=1", false},
    {"ReaberturaComCorpo", "evtReabreEvPer-v2_01_02.xml", Op::Inserir, "evtReabreEvPer/ideContri",
     "infoFech=S", false},
    // R-3010.
    {"DtApuracaoSoMes", "evtEspDesportivo-v2_01_02.xml", Op::Texto,
     "evtEspDesportivo/ideEvento/dtApuracao", "2024-03", false},
    {"TpIngresso5", "evtEspDesportivo-v2_01_02.xml", Op::Texto,
     "evtEspDesportivo/ideContri/ideEstab/boletim/receitaIngressos/tpIngresso", "5", false},
    {"ReceitaTotalAntesDoBoletim", "evtEspDesportivo-v2_01_02.xml", Op::Trocar,
     "evtEspDesportivo/ideContri/ideEstab/boletim", "", false},
    // R-4020.
    {"IsenImun4", "evt4020PagtoBeneficiarioPJ-v2_01_02.xml", Op::Texto,
     "evtRetPJ/ideEstab/ideBenef/isenImun", "4", false},
    {"RetencoesDepoisDoProcesso", "evt4020PagtoBeneficiarioPJ-v2_01_02.xml", Op::Trocar,
     "evtRetPJ/ideEstab/ideBenef/idePgto/infoPgto/retencoes", "", false},
    {"RelFontPgAusente", "evt4020PagtoBeneficiarioPJ-v2_01_02.xml", Op::Remover,
     "evtRetPJ/ideEstab/ideBenef/idePgto/infoPgto/infoPgtoExt/relFontPg", "", false},
    {"SemRetencoes", "evt4020PagtoBeneficiarioPJ-v2_01_02.xml", Op::Remover,
     "evtRetPJ/ideEstab/ideBenef/idePgto/infoPgto/retencoes", "", true},
    {"SemIdePgto", "evt4020PagtoBeneficiarioPJ-v2_01_02.xml", Op::Remover,
     "evtRetPJ/ideEstab/ideBenef/idePgto", "", false},
    {"DtEscrContEm2_01_01", "evt4020PagtoBeneficiarioPJ-v2_01_01.xml", Op::Inserir,
     "evtRetPJ/ideEstab/ideBenef/idePgto/infoPgto/paisResidExt", "dtEscrCont=2024-03-31", false},
    // R-4040.
    {"InfoPgto32", "evt4040PagtoBenefNaoIdentificado-v2_01_02.xml", Op::Repetir,
     "evtBenefNId/ideEstab/ideNat/infoPgto", "31", false},
    {"InfoPgto31", "evt4040PagtoBenefNaoIdentificado-v2_01_02.xml", Op::Repetir,
     "evtBenefNId/ideEstab/ideNat/infoPgto", "30", true},
    {"DescrAusente", "evt4040PagtoBenefNaoIdentificado-v2_01_02.xml", Op::Remover,
     "evtBenefNId/ideEstab/ideNat/infoPgto/descr", "", false},
    {"IdeEvtAdicNove", "evt4040PagtoBenefNaoIdentificado-v2_01_02.xml", Op::Texto,
     "evtBenefNId/ideEstab/ideEvtAdic", "123456789", false},
    // R-4080.
    {"VlrIRAusente", "evt4080RetencaoRecebimento-v2_01_02.xml", Op::Remover,
     "evtRetRec/ideEstab/ideFont/ideRend/infoRec/vlrIR", "", false},
    {"ObservDoRecebimentoEm2_01_01", "evt4080RetencaoRecebimento-v2_01_01.xml", Op::Inserir,
     "evtRetRec/ideEstab/ideFont/ideRend/infoRec/vlrIR", "observ=Fatura", false},
    {"IdeRend101", "evt4080RetencaoRecebimento-v2_01_02.xml", Op::Repetir,
     "evtRetRec/ideEstab/ideFont/ideRend", "100", false},
    // R-4099.
    {"FechRet2", "evt4099FechamentoDirf-v2_01_02.xml", Op::Texto, "evtFech/infoFech/fechRet", "2",
     false},
    {"FechRetAusente", "evt4099FechamentoDirf-v2_01_02.xml", Op::Remover,
     "evtFech/infoFech/fechRet", "", false},
    // R-9000.
    {"TpEventoSemHifen", "evtExclusao-v2_01_02.xml", Op::Texto, "evtExclusao/infoExclusao/tpEvento",
     "R2010", false},
    {"TpEventoR1000", "evtExclusao-v2_01_02.xml", Op::Texto, "evtExclusao/infoExclusao/tpEvento",
     "R-1000", false},
    {"TpEventoR4010", "evtExclusao-v2_01_02.xml", Op::Texto, "evtExclusao/infoExclusao/tpEvento",
     "R-4010", true},
    {"PerApurDoDia", "evtExclusao-v2_01_02.xml", Op::Texto, "evtExclusao/infoExclusao/perApur",
     "2024-03-17", true},
    {"PerApurAno", "evtExclusao-v2_01_02.xml", Op::Texto, "evtExclusao/infoExclusao/perApur",
     "2024", false},
    {"NrRecEvt53", "evtExclusao-v2_01_02.xml", Op::Texto, "evtExclusao/infoExclusao/nrRecEvt",
     std::string(53, '1'), false},
    {"IdeEventoComPeriodo", "evtExclusao-v2_01_02.xml", Op::Inserir,
     "evtExclusao/ideEvento/verProc", "perApur=2024-03", false},
};

// Shows a failing case by its name and sample. It must stay in the namespace of Mutacao for
// GoogleTest to find it.
void PrintTo(const Mutacao &m, std::ostream *os) {
    *os << m.nome << " (" << m.amostra << ")";
}

// A second suite apart from AmostraValida, since its parameter type and its expected outcome
// differ.
class MutacaoDeAmostra : public ::testing::TestWithParam<Mutacao> {};

// Works in a fixed order: choose the version, change the text, parse, change the tree, validate.
// The tree is validated directly, without being written out and read again.
TEST_P(MutacaoDeAmostra, EsquemaDecide) {
    const auto &m = GetParam();
    // With SoVersao both the namespace and the schema follow valor, so a refusal comes from the
    // structure. NamespaceDeOutraVersao, for example, moves the 2_01_02 sample of
    // evt4010PagtoBeneficiarioPF to 2_01_01 and checks it against the 2_01_01 schema.
    const std::string versao = m.op == Op::SoVersao ? m.valor : versaoDaAmostra(m.amostra);
    std::string texto = amostraNaVersao(arquivoDaAmostra(m.amostra), versao);
    // Done on the text because the parser binds elements to their namespace while it reads; the
    // tree would otherwise need a change at each element.
    if (m.op == Op::Namespace) {
        // The 9 is the length of /schemas/, so ini is the start of the event stem, and the stem
        // ends at the next /v. In NamespaceDeOutroEvento the stem is replaced by
        // evtPrestadorServicos while the version behind it stays.
        const auto ini = texto.find("/schemas/") + 9;
        texto.replace(ini, texto.find("/v", ini) - ini, m.valor);
    }
    Doc doc = lerDoc(texto);
    aplicar(doc.get(), m);
    // The schema is chosen from the sample's file name and not from the namespace in the text. A
    // Namespace mutation is thus checked against the schema of its original kind, where its root
    // no longer belongs.
    const auto r = validar(doc.get(), raizDaAmostra(m.amostra) + "-v" + versao + ".xsd");
    // When a mutation that should be refused gets through, there are no messages to show, so the
    // text says accepted instead. In the opposite case it lists what the schema objected to.
    EXPECT_EQ(r.valido, m.valido) << m.nome << ": " << (r.erros.empty() ? "accepted" : r.erros);
}
// The names go in without nomeCaso, so a name with a hyphen, a blank or a duplicate is rejected by
// GoogleTest when the cases are registered.
INSTANTIATE_TEST_SUITE_P(Mutacoes, MutacaoDeAmostra, ::testing::ValuesIn(Mutacoes),
                         [](const auto &info) { return info.param.nome; });

} // namespace
