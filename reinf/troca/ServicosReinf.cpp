/*
 * Finds the URL of a service for an environment and a version in an ini table. carregar chooses
 * the text, deTexto turns it into ordered sections of key and value pairs, and url searches the
 * section of the environment. An entry that is not found gives an empty string and no exception,
 * so callers must test for it.
 */
#include "reinf/troca/ServicosReinf.h"

#include "host/Erro.h"

#include <QFile>
#include <QStringList>

#include <cmath>
#include <cstdlib>

namespace reinf {

namespace {

// Production and restricted production (homologation) hosts of the two
// generations of the service.
constexpr const char *TabelaPadrao = R"([Reinf_H]
EnviarLoteEventos_1.30=https://preprodefdreinf.receita.fazenda.gov.br/RecepcaoLoteReinf.svc
ConsultarLoteEventos_1.30=https://preprodefdreinf.receita.fazenda.gov.br/ConsultasReinf.svc
EnviarLoteEventos_1.32=https://preprodefdreinf.receita.fazenda.gov.br/WsREINF/RecepcaoLoteReinf.svc
ConsultarLoteEventos_1.32=https://preprodefdreinf.receita.fazenda.gov.br/WsREINF/ConsultasReinf.svc
EnviarLoteEventos_1.40=https://preprodefdreinf.receita.fazenda.gov.br/WsREINF/RecepcaoLoteReinf.svc
ConsultarLoteEventos_1.40=https://preprodefdreinf.receita.fazenda.gov.br/WsREINFConsultas/ConsultasReinf.svc
EnviarLoteEventos_2.10=https://pre-reinf.receita.economia.gov.br/recepcao/lotes
ConsultarLoteEventos_2.10=https://pre-reinf.receita.economia.gov.br/consulta

[Reinf_P]
EnviarLoteEventos_1.30=https://reinf.receita.fazenda.gov.br/RecepcaoLoteReinf.svc
ConsultarLoteEventos_1.30=https://reinf.receita.fazenda.gov.br/ConsultasReinf.svc
EnviarLoteEventos_1.32=https://reinf.receita.fazenda.gov.br/WsREINF/RecepcaoLoteReinf.svc
ConsultarLoteEventos_1.32=https://reinf.receita.fazenda.gov.br/WsREINF/ConsultasReinf.svc
EnviarLoteEventos_1.40=https://reinf.receita.fazenda.gov.br/WsREINF/RecepcaoLoteReinf.svc
ConsultarLoteEventos_1.40=https://reinf.receita.fazenda.gov.br/WsREINFConsultas/ConsultasReinf.svc
EnviarLoteEventos_2.10=https://reinf.receita.economia.gov.br/recepcao/lotes
ConsultarLoteEventos_2.10=https://reinf.receita.economia.gov.br/consulta
)";

// Versions are compared in hundredths so that 1.40 read from text equals 1.40
// computed.
long centesimos(double v) {
    // 1.15 * 100.0 lands just below 115 in binary floating point; rounding gives 115 where
    // truncation would give 114.
    return std::lround(v * 100.0);
}

} // namespace

QString textoVersaoServico(double versao) {
    // Keys are matched as text, so two fixed decimals are needed: 2.1 must become "2.10".
    return QString::number(versao, 'f', 2);
}

QString TServicosReinf::textoPadrao() {
    return QString::fromLatin1(TabelaPadrao);
}

TServicosReinf TServicosReinf::deTexto(const QString &ini) {
    TServicosReinf t;
    const QStringList linhas = ini.split(u'\n');
    for (QString linha : linhas) {
        // Trimming also removes the carriage return left by files with CRLF line ends.
        linha = linha.trimmed();
        if (linha.isEmpty() || linha.startsWith(u';') || linha.startsWith(u'#'))
            continue;
        if (linha.startsWith(u'[') && linha.endsWith(u']')) {
            // A repeated section name adds a second entry, and secao returns only the first.
            t.FSecoes.append({linha.mid(1, linha.size() - 2).trimmed(), {}});
            continue;
        }
        const qsizetype igual = linha.indexOf(u'=');
        // Skips lines without a key and lines ahead of the first section. Only the first "="
        // splits, so a URL may contain others.
        if (igual <= 0 || t.FSecoes.isEmpty())
            continue;
        t.FSecoes.last().second.append(
            {linha.left(igual).trimmed(), linha.mid(igual + 1).trimmed()});
    }
    return t;
}

TServicosReinf TServicosReinf::carregar() {
    const QByteArray arquivo = qgetenv("REINF_SERVICOS");
    // A variable that is set but empty counts as unset.
    if (arquivo.isEmpty())
        return deTexto(textoPadrao());
    QFile f(QString::fromLocal8Bit(arquivo));
    if (!f.open(QIODevice::ReadOnly))
        throw Erro(QStringLiteral("Não foi possível ler a tabela de serviços REINF_SERVICOS (%1).")
                       .arg(f.fileName()));
    return deTexto(QString::fromUtf8(f.readAll()));
}

QList<QPair<QString, QString>> TServicosReinf::secao(const QString &nome) const {
    for (const auto &s : FSecoes)
        if (s.first.compare(nome, Qt::CaseInsensitive) == 0)
            return s.second;
    return {};
}

QString TServicosReinf::url(TTipoAmbiente ambiente, const QString &servico, double versao) const {
    // Any environment other than taHomologacao reads the production section.
    const auto chaves =
        secao(ambiente == taHomologacao ? QStringLiteral("Reinf_H") : QStringLiteral("Reinf_P"));
    const QString nome = servico.toUpper();
    const QString exata = nome + u'_' + textoVersaoServico(versao);
    for (const auto &[chave, valor] : chaves)
        if (chave.compare(exata, Qt::CaseInsensitive) == 0 && !valor.isEmpty())
            return valor;

    const QString prefixo = nome + u'_';
    const long pedida = centesimos(versao);
    // Starts below every version so that the first acceptable key wins. With keys 1.40 and 2.10, a
    // request for 2.22 compares 140 and 210 with 222 and takes 2.10; a request for 1.50 takes
    // 1.40.
    long melhor = -1;
    QString achada;
    for (const auto &[chave, valor] : chaves) {
        const QString k = chave.toUpper();
        if (!k.startsWith(prefixo))
            continue;
        bool ok = false;
        // A key whose ending is not a number is no versioned key of this service and is passed
        // over.
        const double v = k.mid(prefixo.size()).toDouble(&ok);
        if (!ok)
            continue;
        const long c = centesimos(v);
        // The strict comparison keeps the first of two keys with the same version.
        if (c <= pedida && c > melhor) {
            melhor = c;
            achada = valor;
        }
    }
    if (melhor >= 0)
        return achada;
    // Reached when every versioned key is above the request. Version 1.20 gets here with the
    // compiled-in table and, as that has no bare names, ends with an empty URL.
    for (const auto &[chave, valor] : chaves)
        if (chave.compare(servico, Qt::CaseInsensitive) == 0)
            return valor;
    return {};
}

} // namespace reinf
