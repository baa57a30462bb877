#pragma once
// The office run's report: one line per company, written as JSON (for scripts), as a
// spreadsheet (.xlsx) and as a printable PDF, all three from the same lines read from
// the job table.

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

namespace escritorio {

struct LinhaRelatorio {
    int empresa = 0;
    QString cnpj, razaoSocial;
    QString situacao; // "Enviado", "Falhou", "Pendente", "Executando"
    QString motivo;   // why it failed ("" when sent)
    int tentativas = 0;
    QString trabalhador;
    int aceitos = 0, recusados = 0, emDuvida = 0;
    // The Receita's totals of what was withheld against the ERP's (text, two decimals,
    // "." as separator, as the database's numeric gives them) and the lines that differ.
    QString receitaRetido, erpRetido, diferenca;
    int linhasDiferentes = 0;
    QString certificadoAte, avisoCertificado;
    QStringList recusas;   // "R-4040: MS9999 - …"
    QJsonObject resultado; // the company's whole outcome
};

struct Relatorio {
    QString competencia; // "AAAA-MM"
    QString geradoEm;    // ISO date and time
    QList<LinhaRelatorio> linhas;
    int enviados() const;
    int falhas() const;
};

// The line of a job from its row (situation of the job, message, outcome).
LinhaRelatorio linhaDoTrabalho(int empresa, const QString &cnpj, const QString &razaoSocial,
                               const QString &situacaoTrabalho, const QString &mensagem,
                               int tentativas, const QString &trabalhador,
                               const QJsonObject &resultado);

QJsonObject paraJson(const Relatorio &r);
// Each raises std::runtime_error naming the file when it cannot be written.
void gravarJson(const Relatorio &r, const QString &arquivo);
void gravarXlsx(const Relatorio &r, const QString &arquivo);
void gravarPdf(const Relatorio &r, const QString &arquivo);

} // namespace escritorio
