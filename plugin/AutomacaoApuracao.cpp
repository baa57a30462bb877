/*
 * Runs the assessment commands that arrive as JSON: find a month, derive its events, close, send,
 * consult closings, exclude, reopen and report. executarComandoApuracao picks the handler in the
 * table of comandos(), times it and logs the outcome, while the handlers leave the fiscal work to
 * TReinfApuracao. The row in reinf_apuracao carries the state between calls: apurar and fechar
 * need "AB", enviar needs "FE", and reabrir takes "FE" or "EV" back to "AB". An unmet precondition
 * throws Erro; a send, consultation or exclusion that ran but missed its purpose answers with "ok"
 * false and "erro", mostly worded from the month as resumirApuracao reads it again.
 */
#include "plugin/AutomacaoApuracao.h"

#include "reinf/apuracao/LogSuporte.h"

#include "host/Banco.h"
#include "host/DataModule.h"
#include "host/Rotinas.h"
#include "reinf/apuracao/ReinfApuracao.h"
#include "reinf/core/Evento2099.h"
#include "reinf/core/Evento4099.h"
#include "reinf/core/Evento9000.h"
#include "reinf/core/GenericReinf.h"
#include "reinf/core/TotaisReceita.h"
#include "reinf/core/Transmissor.h"
#include "reinf/seguranca/Documentos.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QThread>
#include <cstdio>
#include <exception>
#include <functional>
#include <map>

namespace reinf {

namespace {

double idApuracao(const QJsonObject &c) {
    const double id = c.value(QStringLiteral("id")).toDouble();
    if (id <= 0)
        throw Erro(QStringLiteral("Informe o id da apuração (\"id\")."));
    return id;
}

// A copy of the row at the moment it was read. It does not follow later updates, which is why
// reabrir reads the row again before it answers.
struct Apuracao {
    QString situacao;
    int codigoEmpresa = 0;
    QDate dataInicial;
};

// Throws instead of returning an empty value, so callers can use the result without testing it.
// The situation is trimmed because it is compared with two-letter codes: a blank-padded "AB "
// would match none of them.
Apuracao lerApuracao(double id) {
    TQuery q;
    q.setSQL(QStringLiteral("select situacao, codigo_empresa, data_inicial from "
                            "dravo_fis.reinf_apuracao where id_reinf_apuracao = :id"));
    q.ParamByName("id").setAsFloat(id);
    q.Open();
    if (q.IsEmpty())
        throw Erro(QStringLiteral("Apuração %1 não encontrada.").arg(qint64(id)));
    // Filled by position: the order here must stay that of the fields in Apuracao.
    return {q.FieldByName("situacao").AsString().trimmed(),
            int(q.FieldByName("codigo_empresa").AsInteger()),
            q.FieldByName("data_inicial").AsDate()};
}

// Guard for commands that are valid in one situation only; call it before any work is done. `acao`
// is an infinitive that completes the sentence: enviar on an open month gives "Não é possível
// enviar: a apuração está na situação AB."
void exigirSituacao(double id, const QString &esperada, const QString &acao) {
    const Apuracao a = lerApuracao(id);
    if (a.situacao != esperada)
        throw Erro(QStringLiteral("Não é possível %1: a apuração está na situação %2.")
                       .arg(acao, a.situacao));
}

// Row changes of the detail screen after closing or reopening.
void marcarFechada(double id) {
    // fechar calls this inside its own transaction, so "FE" is committed together with the
    // closings it stands for.
    TQuery q;
    q.setSQL(
        QStringLiteral("update dravo_fis.reinf_apuracao set usuario_fechamento = :usuario, "
                       "data_fechamento = :data, situacao = 'FE' where id_reinf_apuracao = :id"));
    q.ParamByName("usuario").setAsString(UsuarioBanco());
    q.ParamByName("data").setAsDateTime(DataHoraServidor());
    q.ParamByName("id").setAsFloat(id);
    q.ExecSQL();
}

// Serves both paths of reabrir, so it clears the transmission fields as well as the closing ones;
// for a month that was only closed the former are cleared all the same. The user and date of the
// derivation are left as they are.
void marcarAberta(double id) {
    TQuery q;
    q.setSQL(QStringLiteral(
        "update dravo_fis.reinf_apuracao set usuario_fechamento = null, data_fechamento = null, "
        "usuario_transmissao = null, data_transmissao = null, situacao = 'AB' "
        "where id_reinf_apuracao = :id"));
    q.ParamByName("id").setAsFloat(id);
    q.ExecSQL();
}

// The situation of one event row as a fiscal user reads it.
enum class TEstadoEvento {
    // situacao_rfb is "A" and neither a pending send nor a check by a person is flagged on the
    // row.
    Aceito,
    // The row has a transmission date but its code is neither "A" nor "P".
    Recusado,
    Processando,
    // envio_pendente is set: whatever code the row holds is not relied on until the doubt is
    // settled.
    EmDuvida,
    // conferir_pessoa is set; it ranks above the doubt, and apuracao.liberarConferencia is the
    // command for it.
    ParaConferir,
    // Only an R2099 or R4099 without a transmission date can get here, when
    // reinf_fechamento_liberado answers false for it.
    Retido,
    NaoEnviado,
    // Another event row points to this one through id_reinf_evento_referencia; this outranks the
    // other states.
    Excluido
};

// Without a default label the compiler can warn when a new state has no name here. The empty
// result after the switch is left for a value outside the enumeration.
QString nomeEstado(TEstadoEvento e) {
    switch (e) {
    case TEstadoEvento::Aceito:
        return QStringLiteral("aceito");
    case TEstadoEvento::Recusado:
        return QStringLiteral("recusado");
    case TEstadoEvento::Processando:
        return QStringLiteral("em processamento");
    case TEstadoEvento::EmDuvida:
        return QStringLiteral("em dúvida");
    case TEstadoEvento::ParaConferir:
        return QStringLiteral("para conferência");
    case TEstadoEvento::Retido:
        return QStringLiteral("retido");
    case TEstadoEvento::NaoEnviado:
        return QStringLiteral("não enviado");
    case TEstadoEvento::Excluido:
        return QStringLiteral("excluído");
    }
    return {};
}

// A code not listed here comes back unchanged, so the reader still sees what the row holds.
QString nomeSituacaoApuracao(const QString &s) {
    if (s == u"AB")
        return QStringLiteral("Aberta");
    if (s == u"FE")
        return QStringLiteral("Fechada");
    if (s == u"EV")
        return QStringLiteral("Enviado");
    if (s == u"PR")
        return QStringLiteral("Em processamento");
    return s;
}

// "R2010" → "R-2010".
QString tipoLegivel(const QString &tipo) {
    // The size test keeps an empty or one-character type as it is; without it "R" would become
    // "R-".
    return tipo.size() > 1 ? tipo.left(1) + QLatin1Char('-') + tipo.mid(1) : tipo;
}

// A message on one line, whole: its line breaks become " | ".
QString umaLinha(QString m) {
    // The pair "\r\n" is folded before the lone "\r", so it counts as one break. Blank pieces are
    // dropped: "a\r\n\r\nb" splits into "a", "" and "b" and comes back as "a | b". A message made
    // of blanks alone gives an empty string, which the callers take as no message.
    m.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    m.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList partes;
    for (const QString &p : m.split(QLatin1Char('\n')))
        if (!p.trimmed().isEmpty())
            partes << p.trimmed();
    return partes.join(QLatin1String(" | "));
}

// One event row as the summary, the JSON answer and the report use it. situacaoRfb keeps the
// stored code, while estado is what lerEventos concluded from several columns. The two references
// run in opposite directions: `excluido` says that another row points to this one, `temExclui`
// that this row points to another, and `exclui` has a meaning only when temExclui is true.
struct TLinhaEvento {
    double id = 0;
    QString tipo, situacaoRfb, protocolo, recibo, mensagem, referencia;
    bool excluido = false;
    bool temExclui = false;
    double exclui = 0;
    TEstadoEvento estado = TEstadoEvento::NaoEnviado;
};

// Every event of the assessment in the send order of its kinds, then by id, each with the
// situation told apart: refused (sent and answered "NE"), held back (a closing left unsent
// because an event of its series is not accepted), never sent, processing, in doubt.
QList<TLinhaEvento> lerEventos(double id) {
    TQuery q;
    // Text columns are coalesced so the comparisons below need no null case. A null from
    // reinf_fechamento_liberado counts as released, so a closing is held back only on an explicit
    // false. The array gives the order of the kinds; a kind absent from it gets a null position,
    // which PostgreSQL sorts last. A new kind therefore needs its place in the array to be listed
    // in send order.
    q.setSQL(QStringLiteral(
        "select e.id_reinf_evento, e.tipo_evento, coalesce(e.situacao_rfb, '') as situacao_rfb, "
        "coalesce(e.numero_protocolo, '') as numero_protocolo, "
        "coalesce(e.numero_recibo, '') as numero_recibo, coalesce(e.mensagem, '') as mensagem, "
        "coalesce(e.referencia, '') as referencia, e.id_reinf_evento_referencia, "
        "e.envio_pendente, e.conferir_pessoa, e.data_transmissao is not null as transmitido, "
        "exists (select 1 from dravo_fis.reinf_evento x where x.id_reinf_evento_referencia = "
        "e.id_reinf_evento) as excluido, "
        "e.tipo_evento in ('R2099', 'R4099') and not coalesce("
        "dravo_fis.reinf_fechamento_liberado(e.id_reinf_evento), true) as fechamento_retido "
        "from dravo_fis.reinf_evento e where e.id_reinf_apuracao = :id "
        "order by array_position(array['R1000', 'R1070', 'R2010', 'R2020', 'R2050', 'R2055', "
        "'R2060', 'R2098', 'R2099', 'R4010', 'R4020', 'R4040', 'R4080', 'R4099', 'R9000'], "
        "e.tipo_evento), e.id_reinf_evento"));
    q.ParamByName("id").setAsFloat(id);
    q.Open();
    QList<TLinhaEvento> eventos;
    for (q.First(); !q.Eof(); q.Next()) {
        TLinhaEvento e;
        e.id = q.FieldByName("id_reinf_evento").AsFloat();
        e.tipo = q.FieldByName("tipo_evento").AsString();
        e.situacaoRfb = q.FieldByName("situacao_rfb").AsString().trimmed();
        e.protocolo = q.FieldByName("numero_protocolo").AsString();
        e.recibo = q.FieldByName("numero_recibo").AsString();
        e.mensagem = q.FieldByName("mensagem").AsString();
        e.referencia = q.FieldByName("referencia").AsString();
        e.excluido = q.FieldByName("excluido").AsBoolean();
        // Null is told apart by a flag of its own, so that an `exclui` of 0 is not taken for a
        // real id.
        e.temExclui = !q.FieldByName("id_reinf_evento_referencia").IsNull();
        if (e.temExclui)
            e.exclui = q.FieldByName("id_reinf_evento_referencia").AsFloat();
        // The first test that holds wins, so the order is the rule. A row with code "A" and
        // envio_pendente set is in doubt, not accepted. With no flag set, code "NE" and a
        // transmission date it is refused; the same row without the date is held back if it is a
        // closing not yet released, and otherwise counts as not sent. Moving the transmission test
        // above those for "A" and "P" would turn accepted and processing events into refused ones.
        if (e.excluido)
            e.estado = TEstadoEvento::Excluido;
        else if (q.FieldByName("conferir_pessoa").AsBoolean())
            e.estado = TEstadoEvento::ParaConferir;
        else if (q.FieldByName("envio_pendente").AsBoolean())
            e.estado = TEstadoEvento::EmDuvida;
        else if (e.situacaoRfb == u"A")
            e.estado = TEstadoEvento::Aceito;
        else if (e.situacaoRfb == u"P")
            e.estado = TEstadoEvento::Processando;
        else if (q.FieldByName("transmitido").AsBoolean())
            e.estado = TEstadoEvento::Recusado;
        else if (q.FieldByName("fechamento_retido").AsBoolean())
            e.estado = TEstadoEvento::Retido;
        else
            e.estado = TEstadoEvento::NaoEnviado;
        eventos.append(e);
    }
    return eventos;
}

// What happened to the month: the assessment's situation, the events counted by situation
// and, when the month is not sent, one line saying why.
// "R-2010 (evento 42): message": an event named for the person who reads the summary.
QString eventoEMensagem(const TLinhaEvento &e, const QString &semMensagem = {}) {
    // The message is inserted last because chained arg() calls would take a "%1" inside it for a
    // marker still to be filled. `semMensagem` stands in when nothing is left of the message after
    // umaLinha.
    const QString m = umaLinha(e.mensagem);
    return QStringLiteral("%1 (evento %2): %3")
        .arg(tipoLegivel(e.tipo))
        .arg(qint64(e.id))
        .arg(m.isEmpty() ? semMensagem : m);
}

// Built by resumirApuracao and then only read. `motivo` is filled for a sent month too, but
// linha() and json() leave it out in that case, so use those instead of reading the field
// directly.
struct TResumoApuracao {
    Apuracao apuracao;
    QList<TLinhaEvento> eventos;
    std::map<TEstadoEvento, int> contagem;
    QString motivo;

    // A state without events has no entry in the map. Looking it up with find keeps the method
    // const and turns the absence into 0.
    int conta(TEstadoEvento e) const {
        const auto it = contagem.find(e);
        return it == contagem.end() ? 0 : it->second;
    }

    // Each of the eight states is present even at 0, so a reader of the answer can rely on the
    // keys. contagemTexto does the opposite and names only the states that occur.
    QJsonObject contagemJson() const {
        return {{"aceitos", conta(TEstadoEvento::Aceito)},
                {"recusados", conta(TEstadoEvento::Recusado)},
                {"emProcessamento", conta(TEstadoEvento::Processando)},
                {"emDuvida", conta(TEstadoEvento::EmDuvida)},
                {"paraConferir", conta(TEstadoEvento::ParaConferir)},
                {"retidos", conta(TEstadoEvento::Retido)},
                {"naoEnviados", conta(TEstadoEvento::NaoEnviado)},
                {"excluidos", conta(TEstadoEvento::Excluido)}};
    }

    // The counts as a sentence ("3 aceitos, 1 recusado").
    QString contagemTexto() const {
        QStringList p;
        // Adds nothing for a zero count and picks the singular for exactly 1: three accepted and
        // one refused give "3 aceitos, 1 recusado". The words are narrow literals with accents,
        // hence fromUtf8.
        auto add = [&](TEstadoEvento e, const char *um, const char *varios) {
            const int n = conta(e);
            if (n > 0)
                p << QStringLiteral("%1 %2").arg(n).arg(QString::fromUtf8(n == 1 ? um : varios));
        };
        add(TEstadoEvento::Aceito, "aceito", "aceitos");
        add(TEstadoEvento::Recusado, "recusado", "recusados");
        add(TEstadoEvento::Processando, "em processamento", "em processamento");
        add(TEstadoEvento::EmDuvida, "em dúvida", "em dúvida");
        add(TEstadoEvento::ParaConferir, "para conferência", "para conferência");
        add(TEstadoEvento::Retido, "retido", "retidos");
        add(TEstadoEvento::NaoEnviado, "não enviado", "não enviados");
        add(TEstadoEvento::Excluido, "excluído", "excluídos");
        return p.isEmpty() ? QStringLiteral("nenhum evento") : p.join(QLatin1String(", "));
    }

    // The one test of whether a month reached its end; enviar and consultarFechamentos both report
    // failure by it. It looks at the assessment's own situation, not at the counts.
    bool enviado() const { return apuracao.situacao == u"EV"; }

    // The sentence used as text, as "erro" and as the last line of the report. A sent month shows
    // its counts; any other shows its situation in words and the reason, as in "não enviada
    // (Fechada): ...".
    QString linha() const {
        const QString mes = apuracao.dataInicial.toString(QStringLiteral("MM/yyyy"));
        if (enviado())
            return QStringLiteral("Competência %1 enviada: %2.").arg(mes, contagemTexto());
        return QStringLiteral("Competência %1 não enviada (%2): %3.")
            .arg(mes, nomeSituacaoApuracao(apuracao.situacao), motivo);
    }

    // "motivo" is present only when the month is not sent, so its absence is meaningful to the
    // reader.
    QJsonObject json() const {
        QJsonObject r{{"situacao", apuracao.situacao},
                      {"situacaoNome", nomeSituacaoApuracao(apuracao.situacao)},
                      {"eventosPorSituacao", contagemJson()}};
        if (!enviado())
            r.insert(QStringLiteral("motivo"), motivo);
        return r;
    }
};

// Reads the row and its events afresh, counts the states in one pass and then builds the reason.
// Each state that keeps the month from being complete adds a clause, in a fixed order that starts
// with refusals. Two refused events and one processing give "a Receita recusou 2 evento(s); ..."
// followed by "1 evento(s) ainda em processamento ...". Accepted and excluded events add no
// clause.
TResumoApuracao resumirApuracao(double id) {
    TResumoApuracao r;
    r.apuracao = lerApuracao(id);
    r.eventos = lerEventos(id);
    for (const TLinhaEvento &e : r.eventos)
        ++r.contagem[e.estado];
    // The first event in the order of lerEventos, so the one quoted is the earliest in send order.
    // The pointer goes into r.eventos and holds only while that list is not changed. The return
    // type is written out because the lambda returns both an address and nullptr.
    auto primeiro = [&](TEstadoEvento estado) -> const TLinhaEvento * {
        for (const TLinhaEvento &e : r.eventos)
            if (e.estado == estado)
                return &e;
        return nullptr;
    };
    QStringList motivos;
    // A non-null pointer already means that the count is at least 1. Only the first refusal is
    // quoted; the number says how many there are, and the report of apuracao.eventos shows the
    // message of each.
    if (const TLinhaEvento *e = primeiro(TEstadoEvento::Recusado))
        motivos << QStringLiteral("a Receita recusou %1 evento(s); %2")
                       .arg(r.conta(TEstadoEvento::Recusado))
                       .arg(eventoEMensagem(*e, QStringLiteral("sem mensagem")));
    if (const int n = r.conta(TEstadoEvento::EmDuvida)) {
        // What the Receita answered, when it answered without confirming the batch (its
        // header refused: the certificate, the contributor), is the reason to act on.
        QString m = QStringLiteral("%1 evento(s) enviados sem resposta conhecida da Receita "
                                   "(o próximo envio os confere antes de reenviar)")
                        .arg(n);
        const TLinhaEvento *e = primeiro(TEstadoEvento::EmDuvida);
        // The message is tested first because no substitute text is passed: an empty one would
        // leave the clause ending in a bare colon.
        if (e && !umaLinha(e->mensagem).isEmpty())
            m += QStringLiteral("; ") + eventoEMensagem(*e);
        motivos << m;
    }
    if (const TLinhaEvento *e = primeiro(TEstadoEvento::ParaConferir))
        motivos << QStringLiteral("%1 evento(s) marcados para conferência por uma pessoa "
                                  "(confira na Receita e libere com "
                                  "apuracao.liberarConferencia); %2")
                       .arg(r.conta(TEstadoEvento::ParaConferir))
                       .arg(eventoEMensagem(*e));
    if (const int n = r.conta(TEstadoEvento::Processando))
        motivos << QStringLiteral("%1 evento(s) ainda em processamento na Receita (consulte de "
                                  "novo)")
                       .arg(n);
    if (const int n = r.conta(TEstadoEvento::Retido))
        motivos << QStringLiteral("%1 fechamento(s) retido(s) até que os eventos da série sejam "
                                  "aceitos")
                       .arg(n);
    // An unsent event may still carry a message, and when the first one does it is quoted as the
    // likely obstacle. With none, the count stands alone.
    if (const int n = r.conta(TEstadoEvento::NaoEnviado)) {
        QString m = QStringLiteral("%1 evento(s) não enviados").arg(n);
        const TLinhaEvento *e = primeiro(TEstadoEvento::NaoEnviado);
        if (e && !umaLinha(e->mensagem).isEmpty())
            m += QStringLiteral("; ") + eventoEMensagem(*e);
        motivos << m;
    }
    // Reached when there are no events or all are accepted or excluded, so only the assessment's
    // own situation can explain the month. An open month with freshly derived events does not come
    // here: its unsent events already gave a reason above.
    if (motivos.isEmpty()) {
        if (r.apuracao.situacao == u"AB")
            motivos << QStringLiteral("a apuração está aberta; apure, feche e envie");
        else if (r.apuracao.situacao == u"FE")
            motivos << QStringLiteral("a apuração está fechada e ainda não foi enviada");
        else
            motivos << QStringLiteral("os fechamentos ainda não foram aceitos");
    }
    r.motivo = motivos.join(QLatin1String("; "));
    return r;
}

// An answer whose command did not reach its purpose: "ok" false and the reason, the rest
// of the answer (counts, situation) kept.
void marcarFalha(QJsonObject &resposta, const QString &erro) {
    // insert replaces a value already under the key. Handlers leave "ok" out on success, and
    // executarComandoApuracao reads its absence as success, so this is the one place that marks an
    // answer as failed.
    resposta.insert(QStringLiteral("ok"), false);
    resposta.insert(QStringLiteral("erro"), erro);
}

QJsonObject localizar(const QJsonObject &c) {
    // Company 1 is assumed when "empresa" is absent or not a whole number.
    const int empresa = c.value(QStringLiteral("empresa")).toInt(1);
    // The field holds year and month only; "-01" makes it the first day, which is the form
    // data_inicial is searched by. An absent field leaves just "-01" and a month 13 is no date:
    // both come out invalid and are refused.
    const QDate mes = QDate::fromString(c.value(QStringLiteral("competencia")).toString() + "-01",
                                        QStringLiteral("yyyy-MM-dd"));
    if (!mes.isValid())
        throw Erro(QStringLiteral("Competência inválida: informe \"competencia\" como AAAA-MM."));
    TQuery q;
    q.setSQL(QStringLiteral("select id_reinf_apuracao, situacao from dravo_fis.reinf_apuracao "
                            "where codigo_empresa = :empresa and data_inicial = :data"));
    q.ParamByName("empresa").setAsInteger(empresa);
    q.ParamByName("data").setAsDate(mes);
    q.Open();
    if (q.IsEmpty())
        throw Erro(QStringLiteral("Não existe apuração da empresa %1 na competência %2.")
                       .arg(empresa)
                       .arg(mes.toString(QStringLiteral("MM/yyyy"))));
    // Read by position: 0 is the id and 1 the situation, in the order of the select above.
    return {{"id", q.Fields(0).AsFloat()}, {"situacao", q.Fields(1).AsString().trimmed()}};
}

// "Apurar" of the assessment tab: the events the user reviews before closing.
QJsonObject apurar(const QJsonObject &c) {
    const double id = idApuracao(c);
    exigirSituacao(id, QStringLiteral("AB"), QStringLiteral("apurar"));
    TReinfApuracao ap(id);
    // Opened after the situation check, so a refused command starts no transaction. The four
    // derivations and the user and date below are committed as one. Nothing here moves the
    // situation away from "AB", so the command can be given again until the month is closed.
    TTransacao t(bancoPadrao());
    ap.gerarServicosTomados();
    ap.gerarAquisicaoProducaoRural();
    ap.GerarPagamentosCreditosPessoaFisica();
    ap.GerarPagamentosCreditosPessoaJuridica();
    TQuery q;
    q.setSQL(QStringLiteral("update dravo_fis.reinf_apuracao set usuario_apuracao = :usuario, "
                            "data_apuracao = :data where id_reinf_apuracao = :id"));
    q.ParamByName("usuario").setAsString(UsuarioBanco());
    q.ParamByName("data").setAsDateTime(DataHoraServidor());
    q.ParamByName("id").setAsFloat(id);
    q.ExecSQL();
    t.Commit();
    return {{"situacao", "AB"},
            {"texto", QStringLiteral("Apuração %1 apurada.\n").arg(qint64(id))}};
}

// "Fechar Apuração": the remaining derivations and the closings, then "FE".
QJsonObject fechar(const QJsonObject &c) {
    const double id = idApuracao(c);
    exigirSituacao(id, QStringLiteral("AB"), QStringLiteral("fechar a apuração"));
    TReinfApuracao ap(id);
    // nothing of the month left out: every document has its event before closing
    QStringList faltam;
    // One entry for each kind of event with documents left out, such as "R2010: 3 documento(s)",
    // so the user sees all the gaps at once. The check comes before the transaction: a refused
    // closing has generated nothing.
    for (const auto &d : ap.documentosSemEvento())
        faltam << QStringLiteral("%1: %2 documento(s)").arg(d.TipoEvento).arg(d.Documentos);
    if (!faltam.isEmpty())
        throw Erro(QStringLiteral("A apuração não pode ser fechada: há documentos do período "
                                  "sem evento apurado (%1). Apure antes de fechar.")
                       .arg(faltam.join(QStringLiteral(", "))));
    // The order matters: first the derivations that apurar does not make, then the closing events
    // of the two series, which declare the period's events complete, and last the "FE" mark. A new
    // derivation belongs before gerarFechamento.
    TTransacao t(bancoPadrao());
    ap.gerarDadosContribuinteReinf();
    ap.gerarProcessosJudiciais();
    ap.gerarComercializacaoProducao();
    ap.GerarPagamentosCreditosNaoIdentificados();
    ap.GerarRetencaRecebimento();
    ap.gerarCPRB();
    ap.gerarFechamento();
    ap.gerarFechamento4099();
    marcarFechada(id);
    t.Commit();
    return {{"situacao", "FE"},
            {"texto", QStringLiteral("Apuração %1 fechada (FE).\n").arg(qint64(id))}};
}

// Progress on the standard error while a send or an exclusion runs: one line per batch
// (its number, size and first event) or per event sent alone, one per consultation.
class ProgressoNoErroPadrao {
public:
    // Installs a callback on the shared transmitter and keeps the one it found. The earlier
    // callback is not called meanwhile, only put back at the end. The lambda holds `this`, so the
    // object must stay where it is for as long as the callback is installed.
    ProgressoNoErroPadrao() : FTransmissor(TTransmissor::getInstance()) {
        FAntes = FTransmissor.AoProgredir;
        FTransmissor.AoProgredir = [this](const TProgressoEnvio &p) {
            const qint64 ev = qint64(p.IdEvento);
            if (p.Fase == TProgressoEnvio::TFase::Consulta) {
                // A batch number above 0 means a batch; 0 means that the event travels alone and
                // is named by its id.
                if (p.Lote > 0)
                    std::fprintf(stderr, "lote %d: consultando (%d eventos)\n", p.Lote,
                                 p.EventosNoLote);
                else
                    std::fprintf(stderr, "consultando o evento %lld\n", ev);
            } else if (p.Lote > 0) {
                // The callback may come several times for the same batch, and only the first
                // prints. Three calls for batch 2 give one line, and the next line appears with
                // batch 3.
                if (p.Lote != FLoteAvisado)
                    std::fprintf(stderr,
                                 "lote %d: enviando %d eventos, a partir do %s evento %lld\n",
                                 p.Lote, p.EventosNoLote, qPrintable(p.TipoEvento), ev);
                FLoteAvisado = p.Lote;
            } else {
                std::fprintf(stderr, "enviando %s evento %lld\n", qPrintable(p.TipoEvento), ev);
            }
            return true;
        };
    }
    // Runs as well when the command leaves by an exception. Without it the transmitter would keep
    // a lambda pointing to an object that no longer exists.
    ~ProgressoNoErroPadrao() { FTransmissor.AoProgredir = FAntes; }
    // A copy would restore the callback a second time, while the installed lambda still pointed to
    // the first object.
    ProgressoNoErroPadrao(const ProgressoNoErroPadrao &) = delete;
    ProgressoNoErroPadrao &operator=(const ProgressoNoErroPadrao &) = delete;

private:
    TTransmissor &FTransmissor;
    // May be empty when no callback was set; putting it back then simply removes ours.
    std::function<bool(const TProgressoEnvio &)> FAntes;
    // Starts at 0, which no batch uses here since batches are recognised by a number above 0, so
    // the first one is announced.
    int FLoteAvisado = 0;
};

QJsonObject enviar(const QJsonObject &c) {
    const double id = idApuracao(c);
    // Only a closed month is sent: the closing events are generated by fechar, so an open month
    // may not have them yet.
    exigirSituacao(id, QStringLiteral("FE"), QStringLiteral("enviar"));
    TReinfApuracao ap(id);
    const ProgressoNoErroPadrao progresso;
    // A pass that stops (the Receita unreachable or not confirming a batch, the
    // certificate) leaves what was sent in its recorded state: the answer says why it
    // stopped, in one line, beside what happened.
    std::exception_ptr interrupcao;
    QString motivoInterrupcao;
    // When enviarApuracao throws, gravarSituacaoAposEnvio is skipped and the summary below reads
    // the situation the row already has.
    try {
        ap.enviarApuracao();
        ap.gravarSituacaoAposEnvio();
    } catch (const std::exception &e) {
        // Keeps the exception alive beyond this block with its real type, so that it can be thrown
        // again if the summary fails too.
        interrupcao = std::current_exception();
        motivoInterrupcao = umaLinha(QString::fromUtf8(e.what()));
    }
    // The send reached its purpose when the month ended sent ("EV"); otherwise (a
    // refusal, an answer not known, an event left unsent, a closing still processing) the
    // answer says why, with what happened.
    TResumoApuracao r;
    try {
        r = resumirApuracao(id);
    } catch (...) {
        if (interrupcao)
            std::rethrow_exception(interrupcao); // the cause, not what followed it
        throw;
    }
    // The answer is made from the rows as they now stand, so an interrupted send still reports the
    // events that did go through.
    QJsonObject j = r.json();
    // These come from the same `ap` that made the send; a new object would not carry the state of
    // this run.
    j.insert(QStringLiteral("status2099"), ap.Evento2099().Status());
    j.insert(QStringLiteral("status4099"), ap.Evento4099().Status());
    if (interrupcao)
        marcarFalha(j, motivoInterrupcao);
    else if (!r.enviado())
        marcarFalha(j, r.linha());
    // the reason of an interruption is the answer's "erro" (reinf-host prints it once)
    j.insert(QStringLiteral("texto"),
             QStringLiteral("%1: %2.\n")
                 .arg(interrupcao ? QStringLiteral("Envio interrompido") : QStringLiteral("Envio"),
                      r.contagemTexto()));
    return j;
}

// The closing consultation of the detail screen, repeated while a closing is
// still processing (at most `tentativas` rounds, `intervaloMs` apart).
QJsonObject consultarFechamentos(const QJsonObject &c) {
    const double id = idApuracao(c);
    // Out-of-range values are corrected instead of refused: "tentativas" 0 becomes 1 and a
    // negative interval becomes 0. With the defaults, 10 rounds and 3000 ms, there are at most 9
    // pauses, 27 seconds in all, besides the time the consultations take.
    const int tentativas = std::max(1, c.value(QStringLiteral("tentativas")).toInt(10));
    const int intervalo = std::max(0, c.value(QStringLiteral("intervaloMs")).toInt(3000));
    TReinfApuracao ap(id);
    int rodadas = 0;
    // `rodadas` counts the rounds completed, because the break comes before the increment. If the
    // first query finds a closing and the second finds none, it ends as 1; with nothing processing
    // from the start it is 0 and the command just reports the month.
    for (; rodadas < tentativas; ++rodadas) {
        TQuery q;
        // Asked again in each round, so a closing that got its result drops out of the next one.
        // Closings that another event refers to are left aside, as lerEventos counts them as
        // excluded.
        q.setSQL(QStringLiteral(
            "select e.id_reinf_evento, e.tipo_evento, e.numero_protocolo from "
            "dravo_fis.reinf_evento e "
            "where e.id_reinf_apuracao = :id and e.tipo_evento in ('R2099', 'R4099') "
            "and e.situacao_rfb = 'P' and not exists (select 1 from dravo_fis.reinf_evento x "
            "where x.id_reinf_evento_referencia = e.id_reinf_evento) order by e.id_reinf_evento"));
        q.ParamByName("id").setAsFloat(id);
        q.Open();
        if (q.IsEmpty())
            break;
        // The pause comes after the query, so there is no wait before the first round nor once no
        // closing is left.
        if (rodadas > 0 && intervalo > 0)
            QThread::msleep(ulong(intervalo));
        for (q.First(); !q.Eof(); q.Next()) {
            const double evento = q.FieldByName("id_reinf_evento").AsFloat();
            // A closing sent without a known answer has no protocol: the
            // consultation settles it with the Receita.
            const QString protocolo = q.FieldByName("numero_protocolo").AsString();
            // The two series have separate consultations, and the situation is recorded after each
            // one under its own kind. The else branch can only be R4099, since the query admits no
            // third kind.
            if (q.FieldByName("tipo_evento").AsString() == QLatin1String("R2099")) {
                ap.consultarFechamento(evento, protocolo);
                ap.gravarSituacaoAposConsultaFechamento(EnumTipoEvento::teR2099);
            } else {
                ap.consultarFechamento4099(evento, protocolo);
                ap.gravarSituacaoAposConsultaFechamento(EnumTipoEvento::teR4099);
            }
        }
    }
    // The consultation reached its purpose when the month is sent.
    const TResumoApuracao r = resumirApuracao(id);
    QJsonObject j = r.json();
    j.insert(QStringLiteral("rodadas"), rodadas);
    if (!r.enviado())
        marcarFalha(j, r.linha());
    // The same sentence serves as text whether or not the month is sent; only "ok" and "erro" tell
    // the two apart.
    j.insert(QStringLiteral("texto"), r.linha() + QLatin1Char('\n'));
    return j;
}

QJsonObject excluir(const QJsonObject &c) {
    const double id = idApuracao(c);
    const QString tipo = c.value(QStringLiteral("tipo")).toString();
    const double evento = c.value(QStringLiteral("evento")).toDouble();
    TReinfApuracao ap(id);
    const ProgressoNoErroPadrao progresso;
    const EnumTipoEvento t = TGenericReinf::tipoEvento(tipo);
    // Called within the cases and not once at the top, because R2010 is excluded without naming an
    // event while the other kinds need one.
    auto exigirEvento = [&] {
        if (evento <= 0)
            throw Erro(QStringLiteral("Informe o evento a excluir (\"evento\")."));
    };
    switch (t) {
    case EnumTipoEvento::teR2010:
        ap.excluirServicosTomados();
        break;
    case EnumTipoEvento::teR2050:
        exigirEvento();
        ap.excluirComercializacaoProducao(evento);
        break;
    case EnumTipoEvento::teR2055:
        exigirEvento();
        ap.excluiraAquisicaoProducaoRural(evento);
        break;
    case EnumTipoEvento::teR2060:
        exigirEvento();
        ap.excluirCPRB(evento);
        break;
    case EnumTipoEvento::teR4010:
        exigirEvento();
        ap.ExcluirPagamentosCreditosPessoaFisica(evento);
        break;
    case EnumTipoEvento::teR4020:
        exigirEvento();
        ap.ExcluirPagamentosCreditosPessoaJuridica(evento);
        break;
    // Kinds without an exclusion stop here, before the summary is read.
    default:
        throw Erro(QStringLiteral("Exclusão não disponível para o evento %1.").arg(tipo));
    }
    // The exclusions of the assessment as they stand: the purpose is reached when each one
    // the Receita answered is accepted.
    std::map<TEstadoEvento, int> r9000;
    // Wider than its name: it takes the first R-9000 that is neither accepted nor processing, so
    // one in doubt or never sent also makes the answer a failure, even with "exclusoesRecusadas"
    // at 0. It points into r.eventos, so `r` must stay alive and unchanged until the pointer is
    // used below.
    const TLinhaEvento *recusada = nullptr;
    const TResumoApuracao r = resumirApuracao(id);
    // Counts all the R-9000 rows of the assessment, not just those of this call: one left
    // unsettled by an earlier exclusion shows up here too.
    for (const TLinhaEvento &e : r.eventos)
        if (e.tipo == u"R9000") {
            ++r9000[e.estado];
            if (!recusada && e.estado != TEstadoEvento::Aceito &&
                e.estado != TEstadoEvento::Processando)
                recusada = &e;
        }
    // Looks before reading because at() throws for a state that has no entry.
    auto conta = [&](TEstadoEvento e) { return r9000.count(e) ? r9000.at(e) : 0; };
    QJsonObject j{
        {"status9000", ap.Evento9000().Status()},
        {"erros", ap.Evento9000().Erros()},
        {"exclusoesAceitas", conta(TEstadoEvento::Aceito)},
        {"exclusoesRecusadas", conta(TEstadoEvento::Recusado)},
        {"exclusoesEmProcessamento", conta(TEstadoEvento::Processando)},
        {"exclusoesPendentes", conta(TEstadoEvento::EmDuvida) + conta(TEstadoEvento::NaoEnviado)}};
    const QString texto =
        QStringLiteral("Exclusões (R-9000): %1 aceita(s), %2 recusada(s), %3 em "
                       "processamento, %4 pendente(s).")
            .arg(conta(TEstadoEvento::Aceito))
            .arg(conta(TEstadoEvento::Recusado))
            .arg(conta(TEstadoEvento::Processando))
            .arg(conta(TEstadoEvento::EmDuvida) + conta(TEstadoEvento::NaoEnviado));
    j.insert(QStringLiteral("texto"), texto + QLatin1Char('\n'));
    // The row found in the table comes first, since it names an event and its message. The errors
    // gathered by Evento9000 are the reason only when no such row exists.
    if (recusada)
        marcarFalha(j, texto + QLatin1Char(' ') + eventoEMensagem(*recusada));
    else if (!ap.Evento9000().Erros().isEmpty())
        marcarFalha(j, umaLinha(ap.Evento9000().Erros()));
    return j;
}

// "evento" is the id of the R-9000 itself, not of the event it excludes. No assessment id is
// needed.
QJsonObject liberar(const QJsonObject &c) {
    const double exclusao = c.value(QStringLiteral("evento")).toDouble();
    if (exclusao <= 0)
        throw Erro(QStringLiteral("Informe o evento R-9000 (\"evento\")."));
    TEvento9000::liberarExcluido(exclusao);
    return {{"texto", QStringLiteral("Dados do evento excluído pelo R-9000 %1 liberados.\n")
                          .arg(qint64(exclusao))}};
}

// Unlike apuracao.liberarExclusao this needs both ids, the assessment's and the event's. Freeing
// the event sends nothing by itself; as the answer says, the next send checks it.
QJsonObject liberarConferencia(const QJsonObject &c) {
    const double id = idApuracao(c);
    const double evento = c.value(QStringLiteral("evento")).toDouble();
    if (evento <= 0)
        throw Erro(QStringLiteral("Informe o evento marcado para conferência (\"evento\")."));
    TReinfApuracao(id).liberarConferencia(evento);
    return {{"texto", QStringLiteral("Evento %1 liberado da conferência: o próximo envio o confere "
                                     "na Receita pela consulta do seu recibo.\n")
                          .arg(qint64(evento))}};
}

// Two situations are accepted, each with its own path, so the row is read here instead of through
// exigirSituacao. Any other one, an already open month included, is refused.
QJsonObject reabrir(const QJsonObject &c) {
    const double id = idApuracao(c);
    const Apuracao a = lerApuracao(id);
    TReinfApuracao ap(id);
    if (a.situacao == QLatin1String("FE")) {
        // For a month that was only closed, undoing the closing and marking the row are committed
        // together.
        TTransacao t(bancoPadrao());
        ap.reabrirApuracao();
        marcarAberta(id);
        t.Commit();
    } else if (a.situacao == QLatin1String("EV")) {
        // A sent month goes through reabrirReinf first; if that throws, marcarAberta is not
        // reached and this command does not mark the row as open.
        ap.reabrirReinf();
        marcarAberta(id);
    } else {
        throw Erro(QStringLiteral("Não é possível reabrir: a apuração está na situação %1.")
                       .arg(a.situacao));
    }
    // Read back from the table, so the answer shows what is stored and not what was intended.
    const QString situacao = lerApuracao(id).situacao;
    return {{"situacao", situacao},
            {"texto", QStringLiteral("Apuração %1 reaberta: %2 (%3).\n")
                          .arg(qint64(id))
                          .arg(nomeSituacaoApuracao(situacao), situacao)}};
}

// A company that is not found gives an empty string instead of an error, so the report still comes
// out with the CNPJ left blank.
QString cnpjDaEmpresa(int codigoEmpresa) {
    TQuery q;
    q.setSQL(QStringLiteral("select coalesce(cgc, '') from dravo_fis.empresa "
                            "where codigo_empresa = :empresa"));
    q.ParamByName("empresa").setAsInteger(codigoEmpresa);
    q.Open();
    return q.IsEmpty() ? QString() : formatarCnpj(q.Fields(0).AsString());
}

// The month's report for a fiscal person: the events by kind and id with their situation in
// words, the Receita's whole message under each event not accepted, a legend, the counts
// and the Receita's totals beside the ERP's.
QString relatorioEventos(double id, const TResumoApuracao &r, const TComparacaoTotais &comparacao) {
    const Apuracao &a = r.apuracao;
    QString t =
        QStringLiteral("Apuração %1 - empresa %2 (CNPJ %3), competência %4: %5 (%6)\n\n")
            .arg(qint64(id))
            .arg(a.codigoEmpresa)
            .arg(cnpjDaEmpresa(a.codigoEmpresa), a.dataInicial.toString(QStringLiteral("MM/yyyy")),
                 nomeSituacaoApuracao(a.situacao), a.situacao);
    // A negative width pads on the right, so the columns are left-aligned: "R-2010" in a width of
    // 7 gets one blank. The widths must stay equal to those of the event lines below. The receipt
    // is the last column and needs none.
    t += QStringLiteral("%1 %2 %3 %4 %5\n")
             .arg(QStringLiteral("Evento"), -7)
             .arg(QStringLiteral("Id"), -9)
             .arg(QStringLiteral("Situação"), -17)
             .arg(QStringLiteral("Protocolo"), -30)
             .arg(QStringLiteral("Recibo"));
    for (const TLinhaEvento &e : r.eventos) {
        QString situacao = nomeEstado(e.estado);
        if (e.temExclui)
            situacao += QStringLiteral(" (exclui %1)").arg(qint64(e.exclui));
        // Padding does not cut: "aceito (exclui 42)" has 18 characters in a column of 17, so the
        // rest of that line moves one place to the right. trimmed() removes the blanks left at the
        // end when protocol and receipt are empty.
        t += QStringLiteral("%1 %2 %3 %4 %5")
                 .arg(tipoLegivel(e.tipo), -7)
                 .arg(qint64(e.id), -9)
                 .arg(situacao, -17)
                 .arg(e.protocolo, -30)
                 .arg(e.recibo)
                 .trimmed() +
             QLatin1Char('\n');
        const QString m = umaLinha(e.mensagem);
        // Accepted and excluded events need no action, so their messages stay out of the report;
        // the JSON list of listarEventos still carries them.
        if (!m.isEmpty() && e.estado != TEstadoEvento::Aceito &&
            e.estado != TEstadoEvento::Excluido)
            t += QStringLiteral("        Mensagem: %1\n").arg(m);
    }
    t += QStringLiteral(
        "\nLegenda: aceito = a Receita aceitou e deu recibo; recusado = a Receita recusou (a "
        "mensagem diz o motivo: corrija e envie de novo); em processamento = a Receita recebeu e "
        "ainda não deu o resultado (consulte de novo); em dúvida = enviado sem resposta "
        "conhecida (o próximo envio confere na Receita antes de reenviar); retido = fechamento "
        "não enviado porque um evento da sua série não foi aceito; não enviado = ainda não foi "
        "à Receita; excluído = excluído na Receita por um R-9000.\n");
    t += QStringLiteral("Eventos: %1.\n\n").arg(r.contagemTexto());
    for (const QString &linha : textoComparacaoTotais(comparacao))
        t += linha + QLatin1Char('\n');
    t += QLatin1Char('\n') + r.linha() + QLatin1Char('\n');
    return t;
}

// Only reads and reports. An unsent month is a normal answer here, so "ok" is not set to false as
// enviar and consultarFechamentos do.
QJsonObject situacaoApuracao(const QJsonObject &c) {
    const double id = idApuracao(c);
    const TResumoApuracao r = resumirApuracao(id);
    QJsonObject j = r.json();
    j.insert(QStringLiteral("texto"), r.linha() + QLatin1Char('\n'));
    return j;
}

QJsonObject listarEventos(const QJsonObject &c) {
    const double id = idApuracao(c);
    // The Receita's totals of the accepted closings beside the ERP's sums of the month.
    gravarTotaisReceita(id);
    const TResumoApuracao r = resumirApuracao(id);
    QJsonArray eventos;
    for (const TLinhaEvento &l : r.eventos) {
        // "situacao" is the stored code and "situacaoNome" the state concluded from it and the
        // flags, so they can differ: an event with code "A" that another row excludes is listed as
        // "excluído". "exclui" is added only when there is a reference.
        QJsonObject e{{"id", l.id},
                      {"tipo", l.tipo},
                      {"situacao", l.situacaoRfb},
                      {"situacaoNome", nomeEstado(l.estado)},
                      {"protocolo", l.protocolo},
                      {"recibo", l.recibo},
                      {"mensagem", l.mensagem},
                      {"referencia", l.referencia},
                      {"excluido", l.excluido}};
        if (l.temExclui)
            e.insert("exclui", l.exclui);
        eventos.append(e);
    }
    QJsonArray totais;
    const TComparacaoTotais comparacao = compararTotaisReceita(id);
    for (const TComparacaoTotal &t : comparacao.linhas)
        totais.append(QJsonObject{{"totalizador", t.tipoTotalizador},
                                  {"eventos", t.origem},
                                  {"grupo", t.grupo},
                                  {"chave", t.chave},
                                  {"codigoReceita", t.codigoReceita},
                                  {"receitaBase", t.receitaBase.formatar(QLatin1Char('.'))},
                                  {"receitaRetido", t.receitaRetido.formatar(QLatin1Char('.'))},
                                  {"receitaSuspenso", t.receitaSuspenso.formatar(QLatin1Char('.'))},
                                  {"erpBase", t.erpBase.formatar(QLatin1Char('.'))},
                                  {"erpRetido", t.erpRetido.formatar(QLatin1Char('.'))},
                                  {"erpSuspenso", t.erpSuspenso.formatar(QLatin1Char('.'))},
                                  {"temReceita", t.temReceita},
                                  {"diferente", t.diferente}});
    QJsonObject j = r.json();
    j.insert(QStringLiteral("eventos"), eventos);
    j.insert(QStringLiteral("totais"), totais);
    j.insert(QStringLiteral("totaisSemFechamento"),
             QJsonArray::fromStringList(comparacao.semFechamento));
    // The report gets the same summary and comparison as the JSON fields, so text and data in one
    // answer agree.
    j.insert(QStringLiteral("texto"), relatorioEventos(id, r, comparacao));
    return j;
}

// The single list of commands: the names offered, the test for a known name and the dispatch all
// read it. It is built on the first call and not changed afterwards. A new command needs one entry
// here, and one in `leitura` of executarComandoApuracao if its success should be logged only as
// detail.
const std::map<QString, std::function<QJsonObject(const QJsonObject &)>> &comandos() {
    static const std::map<QString, std::function<QJsonObject(const QJsonObject &)>> c{
        {"apuracao.localizar", localizar},
        {"apuracao.apurar", apurar},
        {"apuracao.fechar", fechar},
        {"apuracao.enviar", enviar},
        {"apuracao.consultarFechamentos", consultarFechamentos},
        {"apuracao.excluir", excluir},
        {"apuracao.liberarExclusao", liberar},
        {"apuracao.liberarConferencia", liberarConferencia},
        {"apuracao.reabrir", reabrir},
        {"apuracao.eventos", listarEventos},
        {"apuracao.situacao", situacaoApuracao}};
    return c;
}

} // namespace

// The names come out in the sorted order of the map, not in the order written above:
// "apuracao.apurar" is first.
QStringList comandosApuracao() {
    QStringList nomes;
    for (const auto &c : comandos())
        nomes << c.first;
    return nomes;
}

// The match is exact and case-sensitive.
bool comandoApuracao(const QString &comando) {
    return comandos().count(comando) > 0;
}

// The entry point for every command of the table. The connection is checked first because the
// handlers go straight to the database.
QJsonObject executarComandoApuracao(const QJsonObject &comando) {
    if (!DataModule_Library || !DataModule_Library->Database1.Connected())
        throw Erro(
            QStringLiteral("A biblioteca não está conectada ao banco (chame DBSync antes)."));
    const QString nome = comando.value(QStringLiteral("comando")).toString();
    // The support log: the command, the ids it names, its duration and outcome; never
    // the command's other fields.
    static const QStringList leitura = {QStringLiteral("apuracao.localizar"),
                                        QStringLiteral("apuracao.eventos"),
                                        QStringLiteral("apuracao.situacao")};
    // The level for success only: a command listed above is logged as detail and the others as
    // information, while a failure is logged as an error whatever the command.
    const TNivelLog nivel = leitura.contains(nome) ? TNivelLog::Detalhe : TNivelLog::Info;
    // Takes a field only when it has the expected JSON type, so absent ones leave no trace: id 42
    // with tipo "R2010" gives " id=42 tipo=R2010". Text is cut at 20 characters to keep the log
    // line short.
    QString alvo;
    for (const char *campo : {"id", "evento", "empresa"})
        if (comando.value(QLatin1String(campo)).isDouble())
            alvo += QStringLiteral(" %1=%2")
                        .arg(QLatin1String(campo))
                        .arg(qint64(comando.value(QLatin1String(campo)).toDouble()));
    for (const char *campo : {"competencia", "tipo"})
        if (comando.value(QLatin1String(campo)).isString())
            alvo += QStringLiteral(" %1=%2").arg(
                QLatin1String(campo), comando.value(QLatin1String(campo)).toString().left(20));
    QElapsedTimer relogio;
    relogio.start();
    try {
        // A name missing from the table makes at() throw std::out_of_range, which is logged and
        // passed on like a handler's own error. A caller can ask comandoApuracao beforehand.
        QJsonObject r = comandos().at(nome)(comando);
        // An absent "ok" is an undefined value, which differs from false, so the many answers
        // without the key count as success.
        const bool atingido = r.value(QStringLiteral("ok")) != QJsonValue(false);
        const QString resultado = atingido ? r.value(QStringLiteral("texto")).toString().trimmed()
                                           : r.value(QStringLiteral("erro")).toString();
        // A send that missed its purpose is logged like "apuracao.enviar id=42 1530 ms não
        // atingido: ..." with the reason from "erro"; a success carries its "texto" instead.
        registrarLogSuporte(
            atingido ? nivel : TNivelLog::Erro,
            QStringLiteral("%1%2 %3 ms %4%5")
                .arg(nome, alvo)
                .arg(relogio.elapsed())
                .arg(atingido ? QStringLiteral("ok") : QStringLiteral("não atingido"))
                .arg(resultado.isEmpty() ? QString() : QStringLiteral(": ") + resultado));
        return r;
    } catch (const std::exception &e) {
        registrarLogSuporte(TNivelLog::Erro, QStringLiteral("%1%2 %3 ms erro: %4")
                                                 .arg(nome, alvo)
                                                 .arg(relogio.elapsed())
                                                 .arg(QString::fromUtf8(e.what())));
        // Thrown on with its original type: the log only records the failure, and the caller still
        // has to handle it.
        throw;
    }
}

} // namespace reinf
