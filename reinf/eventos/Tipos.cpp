/*
 * Maps event kinds, schemas and layout versions to the strings and numbers used in documents and
 * schema file names, and finds the kind and version of an existing document by searching its text.
 * The tables are indexed by enum ordinal, so their order has to follow the declarations in the
 * header. Conversions from an enum index a table directly, while those from text scan one and
 * return an empty optional when nothing matches.
 */
#include "reinf/eventos/Tipos.h"

#include <QRegularExpression>

namespace reinf {

namespace {

// Row i describes the member of TTipoEvento with ordinal i, so R-2099 stands second because
// teR2099 does. A new kind needs its row at the same position and a higher QuantidadeTiposEvento;
// a missing row would still compile and leave null pointers at the end. The namespace stem can
// differ from the schema file stem: R-2055 has "evt2055AquisicaoProdRural" in the namespace but
// "evtAquisicaoProdRural" as file name.
constexpr std::array<TDadosTipoEvento, QuantidadeTiposEvento> TabelaTipos{{
    {"R-1000", "evtInfoContribuinte", schevtInfoContribuinte, "evtInfoContri"},
    {"R-2099", "evtFechamento", schevtFechamento, "evtFechaEvPer"},
    {"R-1070", "evtTabProcesso", schevtTabProcesso, "evtTabProcesso"},
    {"R-2010", "evtTomadorServicos", schevtTomadorServicos, "evtServTom"},
    {"R-2020", "evtPrestadorServicos", schevtPrestadorServicos, "evtServPrest"},
    {"R-2030", "evtRecursoRecebidoAssociacao", schevtRecursoRecebidoAssociacao, "evtAssocDespRec"},
    {"R-2040", "evtRecursoRepassadoAssociacao", schevtRecursoRepassadoAssociacao,
     "evtAssocDespRep"},
    {"R-2050", "evtInfoProdRural", schevtInfoProdRural, "evtComProd"},
    {"R-2055", "evt2055AquisicaoProdRural", schevtAquisicaoProdRural, "evtAqProd"},
    {"R-2060", "evtInfoCPRB", schevtInfoCPRB, "evtCPRB"},
    {"R-2070", "evtPgtosDivs", schevtPgtosDivs, "evtPgtosDivs"},
    {"R-2098", "evtReabreEvPer", schevtReabreEvPer, "evtReabreEvPer"},
    {"R-3010", "evtEspDesportivo", schevtEspDesportivo, "evtEspDesportivo"},
    {"R-5001", "", schevtTotalv1, "evtTotal"},
    {"R-5011", "", schevtTotalConsolidv1, "evtTotalContrib"},
    {"R-9000", "evtExclusao", schevtExclusao, "evtExclusao"},
    {"R-1050", "evt1050TabLig", schevt1050TabLig, "evtTabLig"},
    {"R-4010", "evt4010PagtoBeneficiarioPF", schevt4010PagtoBeneficiarioPF, "evtRetPF"},
    {"R-4020", "evt4020PagtoBeneficiarioPJ", schevt4020PagtoBeneficiarioPJ, "evtRetPJ"},
    {"R-4040", "evt4040PagtoBenefNaoIdentificado", schevt4040PagtoBenefNaoIdentificado,
     "evtBenefNId"},
    {"R-4080", "evt4080RetencaoRecebimento", schevt4080RetencaoRecebimento, "evtRetRec"},
    {"R-4099", "evt4099FechamentoDirf", schevt4099FechamentoDirf, "evtFech"},
    {"R-9001", "", schevtTotal, "evtTotal"},
    {"R-9005", "", schevtRet, "evtRet"},
    {"R-9011", "", schevtTotalConsolid, "evtTotalContrib"},
    {"R-9015", "", schevtRetConsolid, "evtRetConsolid"},
}};

// Indexed by TReinfSchema: schErro has ordinal 16 and finds "Erro" there. Inserting a schema in
// the middle of the enum without doing the same here shifts the file names after it.
constexpr std::array<const char *, 29> NomesSchemas{"evtInfoContribuinte",
                                                    "evtFechamento",
                                                    "evtTabProcesso",
                                                    "evtTomadorServicos",
                                                    "evtPrestadorServicos",
                                                    "evtRecursoRecebidoAssociacao",
                                                    "evtRecursoRepassadoAssociacao",
                                                    "evtInfoProdRural",
                                                    "evtAquisicaoProdRural",
                                                    "evtInfoCPRB",
                                                    "evtPgtosDivs",
                                                    "evtReabreEvPer",
                                                    "evtEspDesportivo",
                                                    "evtTotalv1",
                                                    "evtTotalConsolidv1",
                                                    "evtExclusao",
                                                    "Erro",
                                                    "ConsultaLoteEventos",
                                                    "EnvioLoteEventos",
                                                    "evt1050TabLig",
                                                    "evt4010PagtoBeneficiarioPF",
                                                    "evt4020PagtoBeneficiarioPJ",
                                                    "evt4040PagtoBenefNaoIdentificado",
                                                    "evt4080RetencaoRecebimento",
                                                    "evt4099FechamentoDirf",
                                                    "evtTotal",
                                                    "evtRet",
                                                    "evtTotalConsolid",
                                                    "evtRetConsolid"};

// One number per TVersaoReinf member, in the same order. They are listed because the digits do not
// follow a single rule: 1_05_01 maps to 1.51, but 2_01_01 maps to 2.21.
constexpr std::array<double, QuantidadeVersoes> VersoesServico{1.30, 1.32, 1.40, 1.50,
                                                               1.51, 2.21, 2.22};

} // namespace

// at() throws std::out_of_range for a value outside the enum instead of reading past the table.
// The reference points into a constant table, so it stays valid for the whole run.
const TDadosTipoEvento &dadosTipoEvento(TTipoEvento tipo) {
    return TabelaTipos.at(static_cast<std::size_t>(tipo));
}

QString TipoEventoToStr(TTipoEvento tipo) {
    return QString::fromLatin1(dadosTipoEvento(tipo).codigo);
}

// The comparison is exact and case-sensitive, so "r-1000" gives no result.
std::optional<TTipoEvento> StrToTipoEvento(const QString &codigo) {
    for (std::size_t i = 0; i < TabelaTipos.size(); ++i)
        if (codigo == QLatin1String(TabelaTipos[i].codigo))
            return static_cast<TTipoEvento>(i);
    return std::nullopt;
}

QString SchemaReinfToStr(TReinfSchema schema) {
    return QString::fromLatin1(NomesSchemas.at(static_cast<std::size_t>(schema)));
}

// A value outside the enum gives an empty string here, whereas VersaoReinfToDbl throws.
QString VersaoReinfToStr(TVersaoReinf versao) {
    return codigo(versao);
}

double VersaoReinfToDbl(TVersaoReinf versao) {
    return VersoesServico.at(static_cast<std::size_t>(versao));
}

// Surrounding spaces and a single leading v are dropped, so " V1_05_00 " gives v1_05_00; the rest
// must equal a table code exactly.
std::optional<TVersaoReinf> StrToVersaoReinf(const QString &texto) {
    QString t = texto.trimmed();
    if (t.startsWith(QLatin1Char('v')) || t.startsWith(QLatin1Char('V')))
        t.remove(0, 1);
    return deCodigo<TVersaoReinf>(t);
}

// Compares ordinals, so new versions must be declared in ascending order: v1_05_01 is 4 and gives
// false, v2_01_01 is 5 and gives true.
bool versao2x(TVersaoReinf versao) {
    return versao >= v2_01_01;
}

// Only the returned string changes, not the configured enum. With v1_05_01, production gives
// "1_05_01" and homologation "2_01_02"; v1_05_00 stays "1_05_00" in both.
QString versaoEvento(TVersaoReinf versao, TTipoAmbiente ambiente) {
    if (ambiente == taHomologacao && versao == v1_05_01)
        return VersaoReinfToStr(v2_01_02);
    return VersaoReinfToStr(versao);
}

// Rows are tried in table order, not in the order of the elements in the document. When two rows
// share an element name, the earlier one is returned.
std::optional<TTipoEvento> tipoEventoDoXml(const QString &xml) {
    for (std::size_t i = 0; i < TabelaTipos.size(); ++i) {
        // The character after the name is not checked, so a shorter name also matches the start of
        // a longer one. "<evtRetPF" contains "<evtRet" too, and resolves to R-4010 only because
        // that row stands before R-9005; keep this in mind when reordering the table.
        const QString procura = QLatin1Char('<') + QLatin1String(TabelaTipos[i].elemento);
        if (xml.contains(procura))
            return static_cast<TTipoEvento>(i);
    }
    return std::nullopt;
}

QString caminhoSchema(const QString &pasta, TReinfSchema schema, const QString &versao) {
    QString p = pasta;
    // Either kind of slash counts as a separator, and an empty folder gets none, leaving a
    // relative name. "schemas" with schevtFechamento and "1_05_00" gives
    // "schemas/evtFechamento-v1_05_00.xsd".
    if (!p.isEmpty() && !p.endsWith(QLatin1Char('/')) && !p.endsWith(QLatin1Char('\\')))
        p += QLatin1Char('/');
    return p + SchemaReinfToStr(schema) + QStringLiteral("-v") + versao + QStringLiteral(".xsd");
}

QString versaoDoNamespace(const QString &xml) {
    // The version must stand directly before the closing quote of a default namespace, so a
    // signature namespace without such an ending is passed over. The group leaves out the "v",
    // because caminhoSchema adds its own "-v".
    static const QRegularExpression re(QStringLiteral("xmlns=\"[^\"]*/v(\\d_\\d\\d_\\d\\d)\""));
    const auto m = re.match(xml);
    return m.hasMatch() ? m.captured(1) : QString();
}

} // namespace reinf
