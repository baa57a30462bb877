// reinf-xml gerar: ini text → signed and validated event XML.

#include "Subcomandos.h"

#include "reinf/eventos/IniReinf.h"
#include "reinf/seguranca/Documentos.h"
#include "reinf/troca/ComponenteReinf.h"

#include <cstdio>

namespace reinf::xmltool {

namespace {

// The keys that hold a CNPJ or a CPF by their name: "cnpj…" a CNPJ, "cpf…" a CPF, "nrInsc…"
// either by its length (14 characters a CNPJ, 11 digits a CPF). The reason of a wrong one,
// "" when it holds.
QString inscricaoErrada(const QString &chave, const QString &valor) {
    // A value left with no characters after the filter holds by definition, so a blank key yields
    // no complaint about check digits here. Whether the key had to be filled is settled in gerar,
    // from texto.ausentes().
    const QString n = somenteCaracteresCnpj(valor);
    if (n.isEmpty())
        return {};
    const QString c = chave.toLower();
    // The key is matched by prefix and without regard to case, so CnpjPrestador and cnpjPrestador
    // get the same check. Under this prefix the whole value has to be a CNPJ whatever its length.
    if (c.startsWith(QLatin1String("cnpj")))
        return cnpjValido(valor) ? QString()
                                 : QStringLiteral("CNPJ inválido (dígitos verificadores)");
    if (c.startsWith(QLatin1String("cpf")))
        return cpfValido(valor) ? QString()
                                : QStringLiteral("CPF inválido (dígitos verificadores)");
    if (c.startsWith(QLatin1String("nrinsc"))) {
        // Only the two full lengths are checked. An 8-character root such as 12345678 matches
        // neither size and reaches the empty return, since it carries no check digits to test.
        if (n.size() == 14 && !cnpjValido(n))
            return QStringLiteral("CNPJ inválido (dígitos verificadores)");
        if (n.size() == 11 && !cpfValido(n))
            return QStringLiteral("CPF inválido (dígitos verificadores)");
    }
    return {};
}

// Whether the generated XML has an element of that name.
bool temElemento(const QString &xml, const QString &nome) {
    // The character after the name is part of each search: looking for "<nrInsc" alone would also
    // find <nrInscEstab>. The three forms are a plain start tag, one with attributes and an empty
    // element; the comparison is case-sensitive.
    return xml.contains(QLatin1Char('<') + nome + QLatin1Char('>')) ||
           xml.contains(QLatin1Char('<') + nome + QLatin1Char(' ')) ||
           xml.contains(QLatin1Char('<') + nome + QLatin1String("/>"));
}

// The options are checked first, then the certificate is loaded, then the ini is read, and the
// output comes last. Faults in the ini and schema failures are printed and give SaidaInvalido,
// while usage errors and the other failures leave as exceptions. Each early return comes before
// escreverSaida, so a refused event leaves the output untouched.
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
    // The initial value is already the answer for "pj"; the last branch of the chain exists only
    // to refuse words that are none of the three.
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
    // senhaCertificado may stop at a terminal prompt, so it comes after the option checks: a
    // mistyped --ambiente is reported without asking for a password. The path and the password
    // both have to be set before CarregarCertificado uses the configuration.
    conf.Certificados.setSenha(senhaCertificado(conf.Certificados.ArquivoPFX));
    c.SSL().CarregarCertificado();

    // LoadFromIni has to run before naoLidas() and ausentes() are asked, because it is the reading
    // of the event that settles which keys were used and which were missed. The returned reference
    // is kept because GerarXMLs later works on the same event, and ErroValidacao, XML() and
    // Alertas are then read from it.
    const TIniReinf texto = TIniReinf::deTexto(QString::fromUtf8(lerArquivo(ini)));
    TReinfEvento &evento = c.Eventos().LoadFromIni(texto);
    // What the event does not know is refused before anything is signed: a misspelled key
    // would leave its field empty without a word.
    QStringList erros;
    // An entry with an empty chave stands for a whole section that was not read, so its message
    // names the section and the event type. Otherwise the section is known and only the key is at
    // fault.
    for (const TIniReinf::TChave &k : texto.naoLidas())
        erros << (k.chave.isEmpty()
                      ? QStringLiteral("%1, linha %2: seção desconhecida [%3] (não é um grupo do "
                                       "evento %4 ou a numeração pulou um item)")
                            .arg(ini)
                            .arg(k.linha)
                            .arg(k.secao, TipoEventoToStr(evento.TipoEvento()))
                      : QStringLiteral("%1, linha %2: chave desconhecida %3 em [%4] (não é um "
                                       "campo deste grupo)")
                            .arg(ini)
                            .arg(k.linha)
                            .arg(k.chave, k.secao));
    // These messages join the list of unknown keys instead of stopping at the first, so one run
    // shows both kinds of mistake with their line numbers.
    for (const TIniReinf::TChave &k : texto.chaves()) {
        const QString motivo = inscricaoErrada(k.chave, texto.valor(k.secao, k.chave));
        if (!motivo.isEmpty())
            erros << QStringLiteral("%1, linha %2: %3 em [%4] %5=%6")
                         .arg(ini)
                         .arg(k.linha)
                         .arg(motivo, k.secao, k.chave, texto.valor(k.secao, k.chave));
    }
    if (!erros.isEmpty()) {
        imprimirErro(erros.join(QLatin1Char('\n')));
        return SaidaInvalido;
    }
    try {
        // A filled ErroValidacao marks the exception as a verdict on the event's content and
        // becomes SaidaInvalido. With it empty the cause lies elsewhere, and the exception goes on
        // to the caller unchanged.
        c.Eventos().GerarXMLs();
    } catch (const EComponenteReinfException &e) {
        if (!evento.ErroValidacao.isEmpty()) {
            imprimirErro(e.mensagem());
            return SaidaInvalido;
        }
        throw;
    }
    // An absent key leaves its field empty: a mandatory element the event writes is then
    // refused rather than written as zero or blank.
    for (const TIniReinf::TChave &k : texto.ausentes())
        if (temElemento(evento.XML(), k.chave))
            erros << QStringLiteral("%1, linha %2: falta a chave obrigatória %3 em [%4]")
                         .arg(ini)
                         .arg(k.linha)
                         .arg(k.chave, k.secao);
    // The list was empty when generation began, so what it holds now comes from the missing keys
    // alone. The XML exists by this point but is dropped without being written.
    if (!erros.isEmpty()) {
        imprimirErro(erros.join(QLatin1Char('\n')));
        return SaidaInvalido;
    }
    // Alerts do not stop the output. They go to stderr, which keeps stdout pure XML when no -o is
    // given.
    if (!evento.Alertas.isEmpty())
        imprimirErro(QStringLiteral("alertas:\n") + evento.Alertas);
    escreverSaida(o.valor(QStringLiteral("-o")), evento.XML().toUtf8());
    return SaidaOk;
}

} // namespace

// The usage text repeats by hand the option names that gerar passes to TOpcoes. An option added to
// the text alone would be refused as unknown at run time.
REINF_SUBCOMANDO(regGerar, QStringLiteral("gerar"),
                 QStringLiteral("gerar EVENTO.ini --pfx ARQ.pfx [-o SAIDA.xml] [--versao v2_01_02] "
                                "[--ambiente producao|homologacao] [--contribuinte pj|orgao|pf] "
                                "[--schemas PASTA]"),
                 QStringLiteral("gera o XML do evento descrito no ini, assinado e validado"),
                 gerar);

} // namespace reinf::xmltool
