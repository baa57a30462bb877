/*
 * Reads the simulator's settings and applies the fault they name at one of two points.
 * respostaDeFalha builds an answer that stands in for the service's, while aplicarFalhaNaResposta
 * rewrites one already made; their fault names do not overlap. The second counts its hits itself
 * through TContadorFalhas, but the first does no counting, so a limit on its faults depends on the
 * caller using contar. The counter keeps its state between requests under a mutex.
 */
#include "apps/receita-sim/FalhasSimulador.h"

#include "apps/receita-sim/RespostasServico.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>

namespace receita_sim {

TControleSimulador TControleSimulador::ler(const QString &arquivo) {
    TControleSimulador c;
    QFile f(arquivo);
    if (arquivo.isEmpty() || !f.open(QIODevice::ReadOnly))
        return c;
    // The raw bytes are kept because TContadorFalhas compares them to notice a changed file.
    c.texto = f.readAll();
    for (const QString &l : QString::fromUtf8(c.texto).split(u'\n')) {
        // Splits at the first equals sign, so a value may contain others. A line without one, or
        // starting with one, is skipped.
        const qsizetype i = l.indexOf(u'=');
        if (i <= 0 || l.trimmed().startsWith(u'#'))
            continue;
        // A repeated key takes its last value. Text that is not a number reads as 0 and negative
        // delays are raised to 0, but a limit of events that is not positive becomes 50.
        const QString k = l.left(i).trimmed(), v = l.mid(i + 1).trimmed();
        if (k == u"atraso_ms")
            c.atrasoMs = qMax(0, v.toInt());
        else if (k == u"atraso_processamento_ms")
            c.atrasoProcessamentoMs = qMax(0, v.toInt());
        else if (k == u"atraso_processamento_evento_ms")
            c.atrasoProcessamentoEventoMs = qMax(0, v.toInt());
        else if (k == u"processamento_concluido")
            c.processamentoConcluido = v.toInt() == 1;
        else if (k == u"limite_eventos_lote")
            c.limiteEventosLote = v.toInt() > 0 ? v.toInt() : 50;
        else if (k == u"falha_vezes")
            c.falhaVezes = qMax(0, v.toInt());
        else if (k == u"falha")
            c.falha = v;
        else if (k == u"falha_em")
            c.falhaEm = v;
        else if (k == u"tempo_ms")
            c.tempoMs = v.toInt();
        else if (k == u"recusar")
            c.recusar = v;
        else if (k == u"duplicar")
            c.duplicar = v;
    }
    return c;
}

bool TControleSimulador::atinge(const char *onde) const {
    // The name of the fault is not checked: any text that is not empty hits.
    return !falha.isEmpty() && (falhaEm == u"todas" || falhaEm == QLatin1String(onde));
}

bool TContadorFalhas::contar(const TControleSimulador &controle, const char *onde) {
    // Requests the fault does not aim at leave the counter untouched.
    if (!controle.atinge(onde))
        return false;
    std::lock_guard trava(FTrava);
    // Any change of the text, even in a comment, starts the count again.
    if (controle.texto != FTexto) {
        FTexto = controle.texto;
        FVezes = 0;
    }
    // With falha_vezes=2 the first two calls raise FVezes to 2 and return true; the third returns
    // false. Zero sets no limit.
    if (controle.falhaVezes > 0 && FVezes >= controle.falhaVezes)
        return false;
    ++FVezes;
    return true;
}

std::optional<TRespostaSimulador> respostaDeFalha(const TControleSimulador &controle,
                                                  bool consulta) {
    if (!controle.atinge(consulta ? "consulta" : "recepcao") || controle.falha == u"ms0008")
        return std::nullopt;
    TRespostaSimulador s;
    if (controle.falha == u"tempo") {
        s.AtrasoMs = controle.tempoMs;
        s.Status = 503;
        // With tempo_ms at 0 or below there is nothing to hold, so the function ends with no fault
        // and the service answers.
        if (s.AtrasoMs > 0)
            return s;
    } else if (controle.falha == u"http500") {
        s.Status = 500;
        s.ContentType = "text/html";
        s.Corpo = "<html><body><h1>500 Internal Server Error</h1></body></html>";
        return s;
    } else if (controle.falha == u"malformado") {
        // The status still reports success, so a client can notice this fault by the body alone.
        s.Status = consulta ? 200 : 201;
        s.Corpo = "<Reinf><retornoLoteEventosAssincrono><status><cdResposta>2</cdResp";
        return s;
    } else if (controle.falha == u"vazio") {
        s.Status = consulta ? 200 : 201;
        return s;
    }
    // Reached also by faults that are not handled here, such as perdida.
    return std::nullopt;
}

bool falhaNaResposta(const TControleSimulador &controle) {
    return controle.falha == u"cortada" || controle.falha == u"erro_servico" ||
           controle.falha == u"protocolo_desconhecido" || controle.falha == u"status1_sem_texto";
}

void aplicarFalhaNaResposta(const TControleSimulador &controle, bool consulta,
                            TContadorFalhas &contador, TRespostaSimulador &s) {
    const char *onde = consulta ? "consulta" : "recepcao";
    if (!falhaNaResposta(controle) || !controle.atinge(onde))
        return;
    // Only the 2.x batch answers (reception and consultation of a protocol) carry a
    // batch status to play with.
    static const QRegularExpression status1(
        QStringLiteral("<cdResposta>\\s*1\\s*</cdResposta>\\s*<descResposta>[^<]*</descResposta>"));
    static const QRegularExpression protocolo(
        QStringLiteral("<protocoloEnvio>\\s*([^<\\s]+)\\s*</protocoloEnvio>"));
    const QString corpo = QString::fromUtf8(s.Corpo);
    const qsizetype fimStatus = corpo.indexOf(u"</status>");
    if (!corpo.contains(u"retornoLoteEventosAssincrono") || fimStatus < 0)
        return;
    // Status 1 marks a batch still waiting to be processed, which the last two faults require.
    const bool processando = corpo.contains(status1);
    if (controle.falha == u"cortada") {
        if (!contador.contar(controle, onde))
            return;
        // Keeps the text up to the end of the first closing status tag: if it starts at 120, the
        // first 129 characters remain.
        s.Corpo = corpo.left(fimStatus + qsizetype(qstrlen("</status>"))).toUtf8();
    } else if (controle.falha == u"erro_servico") {
        if (!contador.contar(controle, onde))
            return;
        // Starting from a fresh answer drops everything set in the service's own, not just its
        // body.
        s = TRespostaSimulador();
        s.Status = 500;
        s.Corpo = TRespostasServico::respostaAssincrona(TRespostasServico::status(
            99, QStringLiteral("Erro interno do serviço: tente novamente mais tarde.")));
    } else if (controle.falha == u"protocolo_desconhecido") {
        // contar comes last because it counts as it answers: a request that fails an earlier test
        // must not use up one of falha_vezes.
        if (!consulta || !processando || !contador.contar(controle, onde))
            return;
        // The protocol is taken from the body being replaced; if none is found there, the message
        // carries an empty one.
        s = TRespostasServico::recusaLote(
            404, {},
            {QStringLiteral("MS0004"),
             QStringLiteral("Protocolo %1 não encontrado.").arg(protocolo.match(corpo).captured(1)),
             {}});
    } else if (controle.falha == u"status1_sem_texto") {
        if (!processando || !contador.contar(controle, onde))
            return;
        // Code 1 stays and just the description changes, so a client that goes by the text behaves
        // differently from one that goes by the code. The copy is needed because replace changes
        // the string in place.
        s.Corpo = QString(corpo)
                      .replace(status1, QStringLiteral("<cdResposta>1</cdResposta>"
                                                       "<descResposta>Lote recebido com "
                                                       "sucesso.</descResposta>"))
                      .toUtf8();
    }
}

} // namespace receita_sim
