#pragma once
// Enumerations of the EFD-Reinf layouts and their code tables. A code is indexed by
// the member's ordinal; readers convert back with the same tables (deCodigo).

#include <QString>
#include <array>
#include <cstddef>
#include <optional>

namespace reinf {

// Event kinds of the component, in the order of its tables.
enum class TTipoEvento {
    teR1000,
    teR2099,
    teR1070,
    teR2010,
    teR2020,
    teR2030,
    teR2040,
    teR2050,
    teR2055,
    teR2060,
    teR2070,
    teR2098,
    teR3010,
    teR5001,
    teR5011,
    teR9000,
    teR1050,
    teR4010,
    teR4020,
    teR4040,
    teR4080,
    teR4099,
    teR9001,
    teR9005,
    teR9011,
    teR9015
};
inline constexpr int QuantidadeTiposEvento = 26;

// Schema files; the stem of a file is the member's name without "sch".
enum TReinfSchema {
    schevtInfoContribuinte,
    schevtFechamento,
    schevtTabProcesso,
    schevtTomadorServicos,
    schevtPrestadorServicos,
    schevtRecursoRecebidoAssociacao,
    schevtRecursoRepassadoAssociacao,
    schevtInfoProdRural,
    schevtAquisicaoProdRural,
    schevtInfoCPRB,
    schevtPgtosDivs,
    schevtReabreEvPer,
    schevtEspDesportivo,
    schevtTotalv1,
    schevtTotalConsolidv1,
    schevtExclusao,
    schErro,
    schConsultaLoteEventos,
    schEnvioLoteEventos,
    schevt1050TabLig,
    schevt4010PagtoBeneficiarioPF,
    schevt4020PagtoBeneficiarioPJ,
    schevt4040PagtoBenefNaoIdentificado,
    schevt4080RetencaoRecebimento,
    schevt4099FechamentoDirf,
    schevtTotal,
    schevtRet,
    schevtTotalConsolid,
    schevtRetConsolid
};

enum TVersaoReinf { v1_03_00, v1_03_02, v1_04_00, v1_05_00, v1_05_01, v2_01_01, v2_01_02 };
inline constexpr int QuantidadeVersoes = 7;

enum TContribuinte { tcPessoaJuridica, tcOrgaoPublico, tcPessoaFisica };
enum TTipoAmbiente { taProducao, taHomologacao };
enum TTipoOperacao { toInclusao, toAlteracao, toExclusao };

enum TtpInsc { tiCNPJ, tiCPF, tiCAEPF, tiCNO };
enum TprocEmi { peNenhum, peAplicEmpregador, peAplicGoverno };
enum TIndRetificacao { trOriginal, trRetificacao };
enum TpClassTrib {
    ct00,
    ct01,
    ct02,
    ct03,
    ct04,
    ct06,
    ct07,
    ct08,
    ct09,
    ct10,
    ct11,
    ct13,
    ct14,
    ct21,
    ct22,
    ct60,
    ct70,
    ct80,
    ct85,
    ct99
};
enum TindEscrituracao { ieNaoObrig, ieObrig };
enum TindDesoneracao { idNaoAplic, idAplic };
enum TindAcordoIsenMulta { aiSemAcordo, aiComAcordo };
enum TindSitPJ { spNormal, spExtincao, spFusao, spCisao, spIncorporacao };
enum TtpSimNao { tpSim, tpNao };
enum TtpProc { tpAdministrativo, tpJudicial };
enum TindAutoria { taContribuinte, taOutraEntidade };
enum TindSusp {
    siLiminarMandadoSeguranca,
    siDepositoJudicialMontanteIntegral,
    siDepositoAdministrativoMontanteIntegral,
    siAntecipacaoTutela,
    siLiminarMedidaCautelar,
    siSentencaMandadoSegurancaFavoravelContribuinte,
    siSentencaAcaoOrdinariaFavContribuinteConfirmadaPeloTRF,
    siAcordaoTRFFavoravelContribuinte,
    siAcordaoSTJRecursoEspecialFavoravelContribuinte,
    siAcordaoSTFRecursoExtraordinarioFavoravelContribuinte,
    siSentenca1instanciaNaoTransitadaJulgadoEfeitoSusp,
    siDecisaoDefinitivaAFavorDoContribuinte,
    siSemSuspensaoDaExigibilidade
};
enum TpindObra {
    ioNaoeObraDeConstrucaoCivil,
    ioObradeConstrucaoCivilTotal,
    ioObradeConstrucaoCivilParcial
};
enum TpindCPRB {
    icNaoContribuintePrevidenciariaReceitaBruta,
    icContribuintePrevidenciaReceitaBruta
};
enum TindCom { icProdRural, icProdIsenta, icPAA, icMercExterno };
enum TdetAquis {
    iaProdRuralPF,
    iaProdRuraPFPAA,
    iaPF,
    iaIsentaPFPAA,
    iaProdRuraPJPAA,
    iaIsentaPJPAA,
    iaExternoPF
};
enum TtpAjuste { taReducao, taAcrescimo };
enum TcodAjuste {
    caRegimeCaixa,
    caDifValRecPer,
    caAdiValDif,
    caExpDiretas,
    caTransInternacional,
    caVendasCanceladas,
    caIPI,
    caICMS,
    caReceBruta,
    caValAporte,
    caOutras
};
enum TindNIF { nifCom, nifDispensado, nifNaoExige };
enum TindTpDeducao {
    itdOficial,
    itdPrivada,
    itdFapi,
    itdFunpresp,
    itdPensao,
    itdDependentes,
    itdDescontoSimplMensal
};
enum TtpIsencao {
    tiIsenta,
    tiAjudaViagem,
    tiIndenizaRescisao,
    tiAbono,
    tiSocioMicroempresa,
    tiPensaoAposentadoria,
    tiComplAposentadoria,
    tiAjudaCusto,
    tiRendimentosSemRetencao,
    tiJurosMoraRecebidos,
    tiResgatePrevidencia,
    tiOutros
};
enum TindPerReferencia { iprMensal, iprDecTerceiro };
enum TindOrigemRecursos { iorProprios, iorTerceiros };
enum TtpEntLig {
    telFundoInvestimento,
    telFundoInvestImobiliario,
    telClubeInvestimento,
    telSociedadeParticipacao
};
enum TtpFechRet { tfrFechamento, tfrReabertura };
enum TtpIsencaoImunidade { tiiNenhum, tiiTributacaoNormal, tiiEducacao, tiiFilanRecreCultCien };
enum TtpDependente {
    ttdConjuge,
    ttdUniaoEstavel,
    ttdFilhoOuEnteado,
    ttdIrmaoNetoBisneto,
    ttdPaisAvoBisavo,
    ttdMenorComGuarda,
    ttdIncapaz,
    ttdExConjuge,
    ttdAgregadoOutros
};
// Kinds of the events that the library does not build (sports associations and events).
enum TtpRepasse {
    trpPatrocinio,
    trpLicenciamentoMarcas,
    trpTransmissaoEspetaculos,
    trpPublicidade,
    trpOutros
};
enum TtpCompeticao { tcoOficial, tcoNaoOficial };
enum TcategEvento { ceInternacional, ceInterestadual, ceEstadual, ceLocal };
enum TtpIngresso { tinArquibancada, tinGeral, tinCadeiras, tinCamarote };
enum TtpReceita { treTransmissao, trePropaganda, trePublicidade, treSorteio, treOutros };

// Code tables -------------------------------------------------------------------

template <typename E> struct TabelaCodigos; // specialised per enumeration: `codigos`

#define REINF_CODIGOS(E, ...)                                                                      \
    template <> struct TabelaCodigos<E> { static constexpr std::array codigos{__VA_ARGS__}; };

REINF_CODIGOS(TtpInsc, "1", "2", "3", "4")
REINF_CODIGOS(TprocEmi, "0", "1", "2")
REINF_CODIGOS(TIndRetificacao, "1", "2")
REINF_CODIGOS(TTipoAmbiente, "1", "2")
REINF_CODIGOS(TTipoOperacao, "inclusao", "alteracao", "exclusao")
REINF_CODIGOS(TpClassTrib, "00", "01", "02", "03", "04", "06", "07", "08", "09", "10", "11", "13",
              "14", "21", "22", "60", "70", "80", "85", "99")
REINF_CODIGOS(TindEscrituracao, "0", "1")
REINF_CODIGOS(TindDesoneracao, "0", "1")
REINF_CODIGOS(TindAcordoIsenMulta, "0", "1")
REINF_CODIGOS(TindSitPJ, "0", "1", "2", "3", "4")
REINF_CODIGOS(TtpSimNao, "S", "N")
REINF_CODIGOS(TtpProc, "1", "2")
REINF_CODIGOS(TindAutoria, "1", "2")
REINF_CODIGOS(TindSusp, "01", "02", "03", "04", "05", "08", "09", "10", "11", "12", "13", "90",
              "92")
REINF_CODIGOS(TpindObra, "0", "1", "2")
REINF_CODIGOS(TpindCPRB, "0", "1")
REINF_CODIGOS(TindCom, "1", "7", "8", "9")
REINF_CODIGOS(TdetAquis, "1", "2", "3", "4", "5", "6", "7")
REINF_CODIGOS(TtpAjuste, "0", "1")
REINF_CODIGOS(TcodAjuste, "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11")
REINF_CODIGOS(TindNIF, "1", "2", "3")
REINF_CODIGOS(TindTpDeducao, "1", "2", "3", "4", "5", "7", "8")
REINF_CODIGOS(TtpIsencao, "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "99")
REINF_CODIGOS(TindPerReferencia, "1", "2")
REINF_CODIGOS(TindOrigemRecursos, "1", "2")
REINF_CODIGOS(TtpEntLig, "1", "2", "3", "4")
REINF_CODIGOS(TtpFechRet, "0", "1")
REINF_CODIGOS(TtpIsencaoImunidade, "", "1", "2", "3")
// Nine members for the ten published codes: each member takes the code of its meaning;
// "8" has no member.
REINF_CODIGOS(TtpDependente, "1", "2", "3", "6", "9", "10", "11", "12", "99")
REINF_CODIGOS(TtpRepasse, "1", "2", "3", "4", "5")
REINF_CODIGOS(TtpCompeticao, "1", "2")
REINF_CODIGOS(TcategEvento, "1", "2", "3", "4")
REINF_CODIGOS(TtpIngresso, "1", "2", "3", "4")
REINF_CODIGOS(TtpReceita, "1", "2", "3", "4", "5")
REINF_CODIGOS(TContribuinte, "1", "2", "3")
REINF_CODIGOS(TVersaoReinf, "1_03_00", "1_03_02", "1_04_00", "1_05_00", "1_05_01", "2_01_01",
              "2_01_02")

#undef REINF_CODIGOS

// The code of a member ("" for a value outside the table).
template <typename E> QString codigo(E valor) {
    const auto &t = TabelaCodigos<E>::codigos;
    const auto i = static_cast<std::size_t>(valor);
    return i < t.size() ? QString::fromLatin1(t[i]) : QString();
}

// The member of a code; nothing when the code is not in the table.
template <typename E> std::optional<E> deCodigo(const QString &texto) {
    const auto &t = TabelaCodigos<E>::codigos;
    for (std::size_t i = 0; i < t.size(); ++i)
        if (texto == QLatin1String(t[i]))
            return static_cast<E>(i);
    return std::nullopt;
}

// The event-kind table ----------------------------------------------------------

struct TDadosTipoEvento {
    const char *codigo;        // "R-1000"
    const char *namespaceStem; // "evtInfoContribuinte" ("" for return events)
    TReinfSchema schema;       // the schema file
    const char *elemento;      // "evtInfoContri"
};

const TDadosTipoEvento &dadosTipoEvento(TTipoEvento tipo);
QString TipoEventoToStr(TTipoEvento tipo); // "R-1000"
std::optional<TTipoEvento> StrToTipoEvento(const QString &codigo);
QString SchemaReinfToStr(TReinfSchema schema); // "evtInfoContribuinte"
QString VersaoReinfToStr(TVersaoReinf versao); // "1_03_00"
double VersaoReinfToDbl(TVersaoReinf versao);  // 1.30 … 2.22 (the service version)
std::optional<TVersaoReinf> StrToVersaoReinf(const QString &texto); // "2_01_02" or "v2_01_02"
bool versao2x(TVersaoReinf versao);

// The version string that an event carries: the configured version, except that
// homologation under v1_05_01 uses "2_01_02".
QString versaoEvento(TVersaoReinf versao, TTipoAmbiente ambiente);

// The first event element name of the table that `xml` contains after a "<".
std::optional<TTipoEvento> tipoEventoDoXml(const QString &xml);

// Base of every EFD-Reinf namespace.
inline constexpr const char *NamespaceBaseReinf = "http://www.reinf.esocial.gov.br/schemas/";

// `pasta` + stem + "-v" + version + ".xsd" (a "/" is put between when missing).
QString caminhoSchema(const QString &pasta, TReinfSchema schema, const QString &versao);

// "2_01_02" from a namespace ".../v2_01_02" declared in the document, or "".
QString versaoDoNamespace(const QString &xml);

} // namespace reinf
