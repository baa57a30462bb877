#pragma once
// The event writer: builds the XML text with no indentation, formats each value by
// its type, and records an alert (never an error) for a required empty value or a
// length out of range.

#include "reinf/eventos/Valor.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <string>
#include <vector>

namespace reinf {

enum TOcorrencia { ocObrigatorio, ocOpcional };

// Accents removed ("ação" → "acao").
QString removerAcentos(const QString &texto);
// The text value rule: accents removed (when asked), runs of spaces collapsed, trimmed.
QString normalizarTexto(const QString &texto, bool retirarAcentos = true);
// &, <, >, " and ' escaped.
QString escaparXml(const QString &texto);

class TGeradorXml {
public:
    explicit TGeradorXml(bool retirarAcentos = true, QString formatoAlerta = QString());

    // What %ID% shows in the alerts (the event identifier).
    void setIdEvento(const QString &id) { FIdEvento = id; }

    void declaracao();
    void abrir(const char *tag);
    void abrir(const char *tag, const char *atributo, const QString &valor);
    void fechar();

    void texto(const char *tag, const QString &valor, int min, int max, TOcorrencia oc,
               const char *descricao = nullptr);
    // Decimal digits left-padded with "0" to `min`; optional 0 is left out.
    void inteiro(const char *tag, qint64 valor, int min, int max, TOcorrencia oc,
                 const char *descricao = nullptr);
    // Two decimals, "," separator; optional 0 is left out.
    void decimal(const char *tag, TValor valor, int min, int max, TOcorrencia oc,
                 const char *descricao = nullptr);
    // One decimal ("12,5"); optional 0 is left out.
    void decimal1(const char *tag, double valor, int min, int max, TOcorrencia oc,
                  const char *descricao = nullptr);
    // YYYY-MM-DD; the null date is empty.
    void data(const char *tag, const QDate &valor, TOcorrencia oc, const char *descricao = nullptr);
    // A text written as given (codes, already formatted values): no accent or space
    // rule, still escaped and length-checked.
    void codigo(const char *tag, const QString &valor, int min, int max, TOcorrencia oc,
                const char *descricao = nullptr);

    // The alert of a repeated group with more items than allowed.
    void verificarOcorrencias(const char *tag, int quantidade, int maximo,
                              const char *descricao = nullptr);
    void alerta(const char *tag, const char *descricao, const QString &mensagem);

    const std::string &xml() const { return FXml; }
    QString xmlTexto() const { return QString::fromUtf8(FXml.data(), qsizetype(FXml.size())); }
    const QStringList &alertas() const { return FAlertas; }
    int nivel() const { return static_cast<int>(FAbertos.size()); }

private:
    void escrever(const char *tag, const QString &valor, int min, int max, TOcorrencia oc,
                  const char *descricao, bool vazio);
    QString caminho() const;

    bool FRetirarAcentos;
    QString FFormatoAlerta;
    QString FIdEvento;
    std::string FXml;
    std::vector<const char *> FAbertos;
    QStringList FAlertas;
};

} // namespace reinf
