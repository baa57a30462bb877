/*
 * Builds an event's XML by appending to one string, while a stack of open tags supplies the
 * closing tags and the path shown in alerts. The typed writers turn a value into text and decide
 * whether it counts as empty, then pass both to escrever, which checks, escapes and appends.
 * Alerts collect in a separate list and do not stop the writing. setIdEvento has to come before
 * the first write, since an alert copies the identifier when it is made.
 */
#include "reinf/eventos/GeradorXml.h"

#include "reinf/eventos/Configuracao.h"

namespace reinf {

// Canonical decomposition splits an accented letter into base and mark, and dropping the
// nonspacing marks leaves the base: "ã" ends as "a". Characters with no such decomposition, such
// as "ø" or "º", stay as they are.
QString removerAcentos(const QString &texto) {
    bool ascii = true;
    for (QChar c : texto)
        if (c.unicode() >= 0x80) {
            ascii = false;
            break;
        }
    if (ascii)
        return texto;
    const QString decomposto = texto.normalized(QString::NormalizationForm_D);
    QString r;
    r.reserve(decomposto.size());
    for (QChar c : decomposto)
        if (c.category() != QChar::Mark_NonSpacing)
            r.append(c);
    return r.normalized(QString::NormalizationForm_C);
}

// Just U+0020 is collapsed; an inner tab or line break is kept, while whitespace of other kinds
// goes at the ends. "  A   B " becomes " A B " and then "A B".
QString normalizarTexto(const QString &texto, bool retirarAcentos) {
    QString t = retirarAcentos ? removerAcentos(texto) : texto;
    QString r;
    r.reserve(t.size());
    bool espaco = false;
    for (QChar c : t) {
        if (c == QLatin1Char(' ')) {
            if (!espaco)
                r.append(c);
            espaco = true;
        } else {
            r.append(c);
            espaco = false;
        }
    }
    return r.trimmed();
}

// A single pass keeps the ampersands it inserts from being escaped again. The input must be raw
// text, since entities already in it would be escaped once more.
QString escaparXml(const QString &texto) {
    QString r;
    r.reserve(texto.size() + 8);
    for (QChar c : texto) {
        switch (c.unicode()) {
        case '&':
            r += QLatin1String("&amp;");
            break;
        case '<':
            r += QLatin1String("&lt;");
            break;
        case '>':
            r += QLatin1String("&gt;");
            break;
        case '"':
            r += QLatin1String("&quot;");
            break;
        case '\'':
            r += QLatin1String("&#39;");
            break;
        default:
            r += c;
        }
    }
    return r;
}

TGeradorXml::TGeradorXml(bool retirarAcentos, QString formatoAlerta)
    : FRetirarAcentos(retirarAcentos),
      FFormatoAlerta(formatoAlerta.isEmpty() ? QString::fromLatin1(FormatoAlertaPadrao)
                                             : std::move(formatoAlerta)) {
    FXml.reserve(4096);
}

void TGeradorXml::declaracao() {
    FXml += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
}

void TGeradorXml::abrir(const char *tag) {
    FXml += '<';
    FXml += tag;
    FXml += '>';
    // The pointer is kept, not a copy, so the tag text must outlive the matching fechar(); string
    // literals do.
    FAbertos.push_back(tag);
}

void TGeradorXml::abrir(const char *tag, const char *atributo, const QString &valor) {
    FXml += '<';
    FXml += tag;
    FXml += ' ';
    FXml += atributo;
    FXml += "=\"";
    FXml += escaparXml(valor).toStdString();
    FXml += "\">";
    FAbertos.push_back(tag);
}

void TGeradorXml::fechar() {
    if (FAbertos.empty())
        return;
    FXml += "</";
    FXml += FAbertos.back();
    FXml += '>';
    FAbertos.pop_back();
}

QString TGeradorXml::caminho() const {
    QString r;
    for (const char *t : FAbertos) {
        if (!r.isEmpty())
            r += QLatin1Char('/');
        r += QLatin1String(t);
    }
    return r;
}

void TGeradorXml::alerta(const char *tag, const char *descricao, const QString &mensagem) {
    QString a = FFormatoAlerta;
    a.replace(QLatin1String("%TAGNIVEL%"), caminho());
    a.replace(QLatin1String("%ID%"), FIdEvento);
    a.replace(QLatin1String("%TAG%"), QLatin1String(tag));
    a.replace(QLatin1String("%DESCRICAO%"), QString::fromUtf8(descricao ? descricao : tag));
    // The message goes in last so that markers inside it, which may come from a quoted field
    // value, are not expanded.
    a.replace(QLatin1String("%MSG%"), mensagem);
    FAlertas.append(a);
}

// A limit of 0 or less turns that length check off. Lengths are taken before escaping, so "A&B"
// counts as 3. A value out of range is still written whole; a required empty one becomes an empty
// element plus an alert, and an optional empty one leaves no trace.
void TGeradorXml::escrever(const char *tag, const QString &valor, int min, int max, TOcorrencia oc,
                           const char *descricao, bool vazio) {
    if (vazio) {
        if (oc == ocOpcional)
            return;
        alerta(tag, descricao, QStringLiteral("Nenhum valor informado"));
        FXml += '<';
        FXml += tag;
        FXml += "/>";
        return;
    }
    const qsizetype tamanho = valor.size();
    if (min > 0 && tamanho < min)
        alerta(tag, descricao,
               QStringLiteral("Tamanho menor que o mínimo permitido [%1]").arg(valor));
    else if (max > 0 && tamanho > max)
        alerta(tag, descricao,
               QStringLiteral("Tamanho maior que o máximo permitido [%1]").arg(valor));
    FXml += '<';
    FXml += tag;
    FXml += '>';
    FXml += escaparXml(valor).toStdString();
    FXml += "</";
    FXml += tag;
    FXml += '>';
}

void TGeradorXml::texto(const char *tag, const QString &valor, int min, int max, TOcorrencia oc,
                        const char *descricao) {
    const QString v = normalizarTexto(valor, FRetirarAcentos);
    escrever(tag, v, min, max, oc, descricao, v.isEmpty());
}

void TGeradorXml::codigo(const char *tag, const QString &valor, int min, int max, TOcorrencia oc,
                         const char *descricao) {
    escrever(tag, valor, min, max, oc, descricao, valor.isEmpty());
}

void TGeradorXml::inteiro(const char *tag, qint64 valor, int min, int max, TOcorrencia oc,
                          const char *descricao) {
    QString v = QString::number(valor < 0 ? -valor : valor);
    // Padding is applied to the digits before the sign: -5 with min 3 gives "-005", whose length
    // is then checked as 4.
    if (v.size() < min)
        v = QString(min - v.size(), QLatin1Char('0')) + v;
    if (valor < 0)
        v.prepend(QLatin1Char('-'));
    escrever(tag, v, min, max, oc, descricao, valor == 0 && oc == ocOpcional);
}

void TGeradorXml::decimal(const char *tag, TValor valor, int min, int max, TOcorrencia oc,
                          const char *descricao) {
    escrever(tag, valor.formatar(), min, max, oc, descricao, valor.zero() && oc == ocOpcional);
}

void TGeradorXml::decimal1(const char *tag, double valor, int min, int max, TOcorrencia oc,
                           const char *descricao) {
    const QString v = formatarDecimal(valor, 1);
    // Emptiness is judged on the formatted text, so an optional value that is not exactly zero is
    // also left out when it formats as "0,0".
    escrever(tag, v, min, max, oc, descricao, oc == ocOpcional && v == QLatin1String("0,0"));
}

void TGeradorXml::data(const char *tag, const QDate &valor, TOcorrencia oc, const char *descricao) {
    const bool vazio = !valor.isValid();
    escrever(tag, vazio ? QString() : valor.toString(QStringLiteral("yyyy-MM-dd")), 10, 10, oc,
             descricao, vazio);
}

void TGeradorXml::verificarOcorrencias(const char *tag, int quantidade, int maximo,
                                       const char *descricao) {
    // Exactly maximo items pass. TEscritor calls this before opening the first item, so the alert
    // shows the path of the parent group.
    if (quantidade > maximo)
        alerta(tag, descricao,
               QStringLiteral("Número de ocorrências maior que o máximo permitido - Máximo %1")
                   .arg(maximo));
}

} // namespace reinf
