// reinf-xml lote: builds the batch of either generation from signed events.

#include "Subcomandos.h"

#include "reinf/seguranca/Documentos.h"
#include "reinf/seguranca/Validacao.h"
#include "reinf/troca/LoteEventos.h"

namespace reinf::xmltool {

namespace {

// The contributor as the batch carries it: its punctuation (. / - and blanks) dropped, letters
// kept as typed; 14 characters are a CNPJ (an alphanumeric one too), 11 a CPF. Anything that
// is neither, or whose check digits do not hold, is a usage error.
QString inscricaoContribuinte(const QString &informado) {
    // Only these separators are dropped; another stray character stays in n and spoils the length
    // or the check digits, so the value is refused instead of being quietly repaired. For example,
    // 12.345.678/0001-95 has 18 characters and becomes 12345678000195, which has 14.
    QString n;
    for (const QChar c : informado)
        if (c != u'.' && c != u'/' && c != u'-' && !c.isSpace())
            n.append(c);
    if (n.size() == 14 && cnpjValido(n))
        return n;
    if (n.size() == 11 && cpfValido(n))
        return n;
    throw ErroUso{QStringLiteral("--contribuinte inválido: %1 (informe um CNPJ de 14 caracteres, "
                                 "letras maiúsculas permitidas, ou um CPF de 11 dígitos, com os "
                                 "dígitos verificadores corretos)")
                      .arg(informado)};
}

// The first event that does not fit raises an exception, and the output is written only after the
// loop, so a batch is produced from all the named files or not at all.
int lote(const QStringList &args) {
    const TOpcoes o(
        args, {QStringLiteral("--versao"), QStringLiteral("--contribuinte"), QStringLiteral("-o")});
    if (o.posicionais().isEmpty())
        throw ErroUso{QStringLiteral("informe os arquivos dos eventos assinados")};
    const auto versao =
        StrToVersaoReinf(o.valor(QStringLiteral("--versao"), QStringLiteral("2_01_02")));
    if (!versao)
        throw ErroUso{
            QStringLiteral("versão desconhecida: %1").arg(o.valor(QStringLiteral("--versao")))};
    QString contribuinte = o.valor(QStringLiteral("--contribuinte"));
    // A 1.x batch may go without a contributor. The variable then stays empty, the comparison in
    // the loop is skipped and GerarXML receives the empty text.
    if (versao2x(*versao) && contribuinte.isEmpty())
        throw ErroUso{QStringLiteral("informe --contribuinte (CNPJ ou CPF) para o lote 2.x")};
    if (!contribuinte.isEmpty())
        contribuinte = inscricaoContribuinte(contribuinte);
    // Every event belongs in the batch: well-formed, a known event of the batch's layout,
    // signed (2.x), and of the batch's contributor.
    QStringList documentos;
    const QString versaoLote = VersaoReinfToStr(*versao);
    for (const QString &arquivo : o.posicionais()) {
        const QByteArray xml = lerArquivo(arquivo);
        exigirXmlBemFormado(xml, arquivo);
        const auto evento = identificarEvento(xml);
        if (!evento)
            throw ErroDocumento{
                QStringLiteral("%1 não contém um evento EFD-Reinf conhecido.").arg(arquivo)};
        // An event whose namespace gave no version is let through. Otherwise the parsed versions
        // are compared and not their spelling; a version that cannot be parsed gives an empty
        // optional, which differs from the batch's and is refused.
        if (!evento->versao.isEmpty() &&
            StrToVersaoReinf(evento->versao) != std::optional<TVersaoReinf>(*versao))
            throw ErroDocumento{QStringLiteral("%1 é do leiaute %2 e o lote é do leiaute %3: um "
                                               "lote leva eventos de um só leiaute (use --versao).")
                                    .arg(arquivo, evento->versao, versaoLote)};
        // This looks only for the text in the bytes and does not check the signature itself; the
        // verificar subcommand does that.
        if (versao2x(*versao) && !xml.contains("Signature"))
            throw ErroDocumento{
                QStringLiteral("%1 não está assinado: assine-o antes (reinf-xml assinar).")
                    .arg(arquivo)};
        if (!contribuinte.isEmpty()) {
            const TContribuinteEvento c = contribuinteDoEvento(xml);
            const QString nrEvento = somenteCaracteresCnpj(c.nrInsc);
            // A CNPJ is compared by its root, because events may carry just the root and branches
            // share it: 12345678 and 12345678000195 both belong to root 12345678. A CPF has no
            // root and must match in full.
            const bool mesmo = contribuinte.size() == 14
                                   ? raizCnpj(nrEvento) == raizCnpj(contribuinte)
                                   : nrEvento == contribuinte;
            // An event in which no contributor number was found is not refused here; only a number
            // that is present and different is.
            if (!nrEvento.isEmpty() && !mesmo)
                throw ErroDocumento{QStringLiteral("%1 é do contribuinte %2, não do contribuinte "
                                                   "do lote %3.")
                                        .arg(arquivo, c.nrInsc, formatarCnpj(contribuinte))};
        }
        // The documents keep the order of the command line, which is the order GerarXML receives
        // them in.
        documentos.append(QString::fromUtf8(xml));
    }
    TLoteEventos l;
    l.GerarXML(documentos, *versao, contribuinte);
    // The files passed one by one, yet the count after assembly is what decides: a batch without
    // events is reported and never written.
    if (l.Count() == 0) {
        imprimirErro(QStringLiteral("nenhum evento encontrado nos arquivos"));
        return SaidaInvalido;
    }
    // The declaration is put in front here as bytes and names UTF-8, so the text after it has to
    // be converted with toUtf8 for the two to agree.
    escreverSaida(o.valor(QStringLiteral("-o")),
                  QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + l.XML.toUtf8());
    return SaidaOk;
}

} // namespace

REINF_SUBCOMANDO(
    registroLote, QStringLiteral("lote"),
    QStringLiteral("lote EVENTO.xml… --contribuinte CNPJ|CPF [--versao 2_01_02] [-o SAIDA.xml]"),
    QStringLiteral("monta o lote (2.x ou 1.x) com eventos assinados"), lote,
    QStringLiteral("--contribuinte é obrigatório nos leiautes 2.x (dispensado só nos 1.x); os "
                   "eventos\ndevem ser desse contribuinte, do leiaute do lote e, em 2.x, "
                   "assinados."));

} // namespace reinf::xmltool
