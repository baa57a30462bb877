// reinf-xml gerar: ini text → signed and validated event XML.

#include "Subcomandos.h"

#include "reinf/troca/ComponenteReinf.h"

#include <cstdio>

namespace reinf::xmltool {

namespace {

int gerar(const QStringList &args) {
    const TOpcoes o(args, {QStringLiteral("--pfx"), QStringLiteral("-o"),
                           QStringLiteral("--versao"), QStringLiteral("--ambiente"),
                           QStringLiteral("--contribuinte"), QStringLiteral("--schemas")});
    const QString ini = o.arquivo("arquivo .ini do evento");
    if (!o.tem(QStringLiteral("--pfx")))
        throw ErroUso{QStringLiteral("informe o certificado com --pfx ARQ.pfx")};
    const auto versao =
        StrToVersaoReinf(o.valor(QStringLiteral("--versao"), QStringLiteral("v2_01_02")));
    if (!versao)
        throw ErroUso{QStringLiteral("versão desconhecida: %1 (v1_03_00 … v2_01_02)")
                          .arg(o.valor(QStringLiteral("--versao")))};
    const QString ambiente = o.valor(QStringLiteral("--ambiente"), QStringLiteral("producao"));
    if (ambiente != QLatin1String("producao") && ambiente != QLatin1String("homologacao"))
        throw ErroUso{
            QStringLiteral("ambiente desconhecido: %1 (producao ou homologacao)").arg(ambiente)};
    const QString contribuinte = o.valor(QStringLiteral("--contribuinte"), QStringLiteral("pj"));
    TContribuinte tipo = tcPessoaJuridica;
    if (contribuinte == QLatin1String("orgao"))
        tipo = tcOrgaoPublico;
    else if (contribuinte == QLatin1String("pf"))
        tipo = tcPessoaFisica;
    else if (contribuinte != QLatin1String("pj"))
        throw ErroUso{QStringLiteral("tipo de contribuinte desconhecido: %1 (pj, orgao ou pf)")
                          .arg(contribuinte)};

    TComponenteReinf c;
    auto &conf = c.Configuracoes;
    conf.Geral.VersaoDF = *versao;
    conf.Geral.TipoContribuinte = tipo;
    conf.Geral.ExibirErroSchema = true;
    conf.WebServices.Ambiente =
        ambiente == QLatin1String("homologacao") ? taHomologacao : taProducao;
    conf.Arquivos.PathSchemas = pastaSchemas(o);
    conf.Certificados.ArquivoPFX = o.valor(QStringLiteral("--pfx"));
    conf.Certificados.setSenha(senhaCertificado(conf.Certificados.ArquivoPFX));
    c.SSL().CarregarCertificado();

    TReinfEvento &evento = c.Eventos().LoadFromIni(QString::fromUtf8(lerArquivo(ini)));
    try {
        c.Eventos().GerarXMLs();
    } catch (const EComponenteReinfException &e) {
        if (!evento.ErroValidacao.isEmpty()) {
            imprimirErro(e.mensagem());
            return SaidaInvalido;
        }
        throw;
    }
    if (!evento.Alertas.isEmpty())
        imprimirErro(QStringLiteral("alertas:\n") + evento.Alertas);
    escreverSaida(o.valor(QStringLiteral("-o")), evento.XML().toUtf8());
    return SaidaOk;
}

} // namespace

REINF_SUBCOMANDO(regGerar, QStringLiteral("gerar"),
                 QStringLiteral("gerar EVENTO.ini --pfx ARQ.pfx [-o SAIDA.xml] [--versao v2_01_02] "
                                "[--ambiente producao|homologacao] [--contribuinte pj|orgao|pf] "
                                "[--schemas PASTA]"),
                 QStringLiteral("gera o XML do evento descrito no ini, assinado e validado"),
                 gerar);

} // namespace reinf::xmltool
