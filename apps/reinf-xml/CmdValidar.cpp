// reinf-xml validar: validates an event against the schema of its kind and version.

#include "Subcomandos.h"

#include "reinf/eventos/Excecoes.h"
#include "reinf/seguranca/Validacao.h"

#include <cstdio>

namespace reinf::xmltool {

namespace {

// The schema is picked from two facts about the document, its event type and its layout version.
// The type has to be recognised, but the version can be supplied by the user.
int validar(const QStringList &args) {
    const TOpcoes o(args, {QStringLiteral("--schemas"), QStringLiteral("--versao")});
    const QString arquivo = o.arquivo("arquivo XML do evento");
    const QByteArray xml = lerArquivo(arquivo);
    exigirXmlBemFormado(xml, arquivo);
    const auto evento = identificarEvento(xml);
    if (!evento)
        throw EComponenteReinfException(
            QStringLiteral("%1 não contém um evento EFD-Reinf conhecido.").arg(arquivo));
    // The version found in the document is only the starting value: --versao replaces it even when
    // it is present. The option goes through StrToVersaoReinf and back, so the schema name is
    // built from the canonical spelling and not from what was typed.
    QString versao = evento->versao;
    if (o.tem(QStringLiteral("--versao"))) {
        const auto v = StrToVersaoReinf(o.valor(QStringLiteral("--versao")));
        if (!v)
            throw ErroUso{
                QStringLiteral("versão desconhecida: %1").arg(o.valor(QStringLiteral("--versao")))};
        versao = VersaoReinfToStr(*v);
    }
    // This test follows the option, since --versao is the way out for an event whose namespace
    // gives no version.
    if (versao.isEmpty())
        throw EComponenteReinfException(
            QStringLiteral("%1: a versão do leiaute não está no namespace; use --versao.")
                .arg(arquivo));
    const TReinfSchema schema = dadosTipoEvento(evento->tipo).schema;
    // This name serves the messages only; the path of the schema is worked out separately by
    // caminhoSchema.
    const QString nome = SchemaReinfToStr(schema) + QStringLiteral("-v") + versao;
    const TResultadoValidacao r = validarXml(xml, caminhoSchema(pastaSchemas(o), schema, versao));
    // A failed validation is a normal result, printed with the validator's message and returned as
    // SaidaInvalido, not thrown.
    if (!r.valido) {
        imprimirErro(QStringLiteral("%1: inválido (%2)\n%3").arg(arquivo, nome, r.mensagem));
        return SaidaInvalido;
    }
    std::printf("%s: válido (%s)\n", qPrintable(arquivo), qPrintable(nome));
    return SaidaOk;
}

} // namespace

REINF_SUBCOMANDO(regValidar, QStringLiteral("validar"),
                 QStringLiteral("validar EVENTO.xml [--schemas PASTA] [--versao v2_01_02]"),
                 QStringLiteral("valida o evento pelo schema do seu tipo e versão"), validar);

} // namespace reinf::xmltool
