#include "plugin/AutomacaoApuracao.h"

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

#include <QJsonArray>
#include <QThread>
#include <cstdio>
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

struct Apuracao {
    QString situacao;
    int codigoEmpresa = 0;
    QDate dataInicial;
};

Apuracao lerApuracao(double id) {
    TQuery q;
    q.setSQL(QStringLiteral("select situacao, codigo_empresa, data_inicial from "
                            "dravo_fis.reinf_apuracao where id_reinf_apuracao = :id"));
    q.ParamByName("id").setAsFloat(id);
    q.Open();
    if (q.IsEmpty())
        throw Erro(QStringLiteral("Apuração %1 não encontrada.").arg(qint64(id)));
    return {q.FieldByName("situacao").AsString().trimmed(),
            int(q.FieldByName("codigo_empresa").AsInteger()),
            q.FieldByName("data_inicial").AsDate()};
}

void exigirSituacao(double id, const QString &esperada, const QString &acao) {
    const Apuracao a = lerApuracao(id);
    if (a.situacao != esperada)
        throw Erro(QStringLiteral("Não é possível %1: a apuração está na situação %2.")
                       .arg(acao, a.situacao));
}

// Row changes of the detail screen after closing or reopening.
void marcarFechada(double id) {
    TQuery q;
    q.setSQL(
        QStringLiteral("update dravo_fis.reinf_apuracao set usuario_fechamento = :usuario, "
                       "data_fechamento = :data, situacao = 'FE' where id_reinf_apuracao = :id"));
    q.ParamByName("usuario").setAsString(UsuarioBanco());
    q.ParamByName("data").setAsDateTime(DataHoraServidor());
    q.ParamByName("id").setAsFloat(id);
    q.ExecSQL();
}

void marcarAberta(double id) {
    TQuery q;
    q.setSQL(QStringLiteral(
        "update dravo_fis.reinf_apuracao set usuario_fechamento = null, data_fechamento = null, "
        "usuario_transmissao = null, data_transmissao = null, situacao = 'AB' "
        "where id_reinf_apuracao = :id"));
    q.ParamByName("id").setAsFloat(id);
    q.ExecSQL();
}

QJsonObject localizar(const QJsonObject &c) {
    const int empresa = c.value(QStringLiteral("empresa")).toInt(1);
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
    return {{"id", q.Fields(0).AsFloat()}, {"situacao", q.Fields(1).AsString().trimmed()}};
}

// "Apurar" of the assessment tab: the events the user reviews before closing.
QJsonObject apurar(const QJsonObject &c) {
    const double id = idApuracao(c);
    exigirSituacao(id, QStringLiteral("AB"), QStringLiteral("apurar"));
    TReinfApuracao ap(id);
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
    return {{"situacao", "AB"}};
}

// "Fechar Apuração": the remaining derivations and the closings, then "FE".
QJsonObject fechar(const QJsonObject &c) {
    const double id = idApuracao(c);
    exigirSituacao(id, QStringLiteral("AB"), QStringLiteral("fechar a apuração"));
    TReinfApuracao ap(id);
    // nothing of the month left out: every document has its event before closing
    QStringList faltam;
    for (const auto &d : ap.documentosSemEvento())
        faltam << QStringLiteral("%1: %2 documento(s)").arg(d.TipoEvento).arg(d.Documentos);
    if (!faltam.isEmpty())
        throw Erro(QStringLiteral("A apuração não pode ser fechada: há documentos do período "
                                  "sem evento apurado (%1). Apure antes de fechar.")
                       .arg(faltam.join(QStringLiteral(", "))));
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
    return {{"situacao", "FE"}};
}

QJsonObject enviar(const QJsonObject &c) {
    const double id = idApuracao(c);
    exigirSituacao(id, QStringLiteral("FE"), QStringLiteral("enviar"));
    TReinfApuracao ap(id);
    // Progress on the standard error, per batch and per event, while the send runs.
    TTransmissor &t = TTransmissor::getInstance();
    struct Observador {
        TTransmissor &t;
        std::function<bool(const TProgressoEnvio &)> antes;
        ~Observador() { t.AoProgredir = antes; }
    } observador{t, t.AoProgredir};
    int loteAvisado = 0;
    t.AoProgredir = [&loteAvisado](const TProgressoEnvio &p) {
        const qint64 ev = qint64(p.IdEvento);
        if (p.Fase == TProgressoEnvio::TFase::Consulta) {
            if (p.Lote > 0)
                std::fprintf(stderr, "lote %d: consultando (%d eventos)\n", p.Lote,
                             p.EventosNoLote);
            else
                std::fprintf(stderr, "consultando o evento %lld\n", ev);
        } else if (p.Lote > 0) {
            if (p.Lote != loteAvisado)
                std::fprintf(stderr, "lote %d: enviando %d eventos\n", p.Lote, p.EventosNoLote);
            loteAvisado = p.Lote;
            std::fprintf(stderr, "  %s evento %lld\n", qPrintable(p.TipoEvento), ev);
        } else {
            std::fprintf(stderr, "enviando %s evento %lld\n", qPrintable(p.TipoEvento), ev);
        }
        return true;
    };
    ap.enviarApuracao();
    ap.gravarSituacaoAposEnvio();
    return {{"situacao", lerApuracao(id).situacao},
            {"status2099", ap.Evento2099().Status()},
            {"status4099", ap.Evento4099().Status()}};
}

// The closing consultation of the detail screen, repeated while a closing is
// still processing (at most `tentativas` rounds, `intervaloMs` apart).
QJsonObject consultarFechamentos(const QJsonObject &c) {
    const double id = idApuracao(c);
    const int tentativas = std::max(1, c.value(QStringLiteral("tentativas")).toInt(10));
    const int intervalo = std::max(0, c.value(QStringLiteral("intervaloMs")).toInt(3000));
    TReinfApuracao ap(id);
    int rodadas = 0;
    for (; rodadas < tentativas; ++rodadas) {
        TQuery q;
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
        if (rodadas > 0 && intervalo > 0)
            QThread::msleep(ulong(intervalo));
        for (q.First(); !q.Eof(); q.Next()) {
            const double evento = q.FieldByName("id_reinf_evento").AsFloat();
            // A closing sent without a known answer has no protocol: the
            // consultation settles it with the Receita.
            const QString protocolo = q.FieldByName("numero_protocolo").AsString();
            if (q.FieldByName("tipo_evento").AsString() == QLatin1String("R2099")) {
                ap.consultarFechamento(evento, protocolo);
                ap.gravarSituacaoAposConsultaFechamento(EnumTipoEvento::teR2099);
            } else {
                ap.consultarFechamento4099(evento, protocolo);
                ap.gravarSituacaoAposConsultaFechamento(EnumTipoEvento::teR4099);
            }
        }
    }
    return {{"situacao", lerApuracao(id).situacao}, {"rodadas", rodadas}};
}

QJsonObject excluir(const QJsonObject &c) {
    const double id = idApuracao(c);
    const QString tipo = c.value(QStringLiteral("tipo")).toString();
    const double evento = c.value(QStringLiteral("evento")).toDouble();
    TReinfApuracao ap(id);
    const EnumTipoEvento t = TGenericReinf::tipoEvento(tipo);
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
    default:
        throw Erro(QStringLiteral("Exclusão não disponível para o evento %1.").arg(tipo));
    }
    return {{"status9000", ap.Evento9000().Status()}, {"erros", ap.Evento9000().Erros()}};
}

QJsonObject liberar(const QJsonObject &c) {
    const double exclusao = c.value(QStringLiteral("evento")).toDouble();
    if (exclusao <= 0)
        throw Erro(QStringLiteral("Informe o evento R-9000 (\"evento\")."));
    TEvento9000::liberarExcluido(exclusao);
    return {};
}

QJsonObject reabrir(const QJsonObject &c) {
    const double id = idApuracao(c);
    const Apuracao a = lerApuracao(id);
    TReinfApuracao ap(id);
    if (a.situacao == QLatin1String("FE")) {
        TTransacao t(bancoPadrao());
        ap.reabrirApuracao();
        marcarAberta(id);
        t.Commit();
    } else if (a.situacao == QLatin1String("EV")) {
        ap.reabrirReinf();
        marcarAberta(id);
    } else {
        throw Erro(QStringLiteral("Não é possível reabrir: a apuração está na situação %1.")
                       .arg(a.situacao));
    }
    return {{"situacao", lerApuracao(id).situacao}};
}

QJsonObject listarEventos(const QJsonObject &c) {
    const double id = idApuracao(c);
    TQuery q;
    q.setSQL(QStringLiteral(
        "select e.id_reinf_evento, e.tipo_evento, coalesce(e.situacao_rfb, '') as situacao_rfb, "
        "coalesce(e.numero_protocolo, '') as numero_protocolo, "
        "coalesce(e.numero_recibo, '') as numero_recibo, coalesce(e.mensagem, '') as mensagem, "
        "coalesce(e.referencia, '') as referencia, e.id_reinf_evento_referencia, "
        "exists (select 1 from dravo_fis.reinf_evento x where x.id_reinf_evento_referencia = "
        "e.id_reinf_evento) as excluido "
        "from dravo_fis.reinf_evento e where e.id_reinf_apuracao = :id "
        "order by e.id_reinf_evento"));
    q.ParamByName("id").setAsFloat(id);
    q.Open();
    QJsonArray eventos;
    QString tabela = QStringLiteral("%1 %2 %3 %4 %5 %6\n")
                         .arg(QStringLiteral("evento"), -9)
                         .arg(QStringLiteral("tipo"), -6)
                         .arg(QStringLiteral("sit"), -4)
                         .arg(QStringLiteral("protocolo"), -30)
                         .arg(QStringLiteral("recibo"), -26)
                         .arg(QStringLiteral("mensagem"));
    for (q.First(); !q.Eof(); q.Next()) {
        QJsonObject e{{"id", q.FieldByName("id_reinf_evento").AsFloat()},
                      {"tipo", q.FieldByName("tipo_evento").AsString()},
                      {"situacao", q.FieldByName("situacao_rfb").AsString()},
                      {"protocolo", q.FieldByName("numero_protocolo").AsString()},
                      {"recibo", q.FieldByName("numero_recibo").AsString()},
                      {"mensagem", q.FieldByName("mensagem").AsString()},
                      {"referencia", q.FieldByName("referencia").AsString()},
                      {"excluido", q.FieldByName("excluido").AsBoolean()}};
        if (!q.FieldByName("id_reinf_evento_referencia").IsNull())
            e.insert("exclui", q.FieldByName("id_reinf_evento_referencia").AsFloat());
        eventos.append(e);
        QString msg = e.value("mensagem").toString().replace('\r', " | ").replace('\n', " | ");
        if (msg.size() > 70)
            msg = msg.left(67) + "...";
        QString sit = e.value("situacao").toString();
        if (e.value("excluido").toBool())
            sit += "*";
        tabela += QStringLiteral("%1 %2 %3 %4 %5 %6\n")
                      .arg(qint64(e.value("id").toDouble()), -9)
                      .arg(e.value("tipo").toString(), -6)
                      .arg(sit, -4)
                      .arg(e.value("protocolo").toString(), -30)
                      .arg(e.value("recibo").toString(), -26)
                      .arg(msg);
    }
    // The Receita's totals of the accepted closings beside the ERP's sums of the month.
    gravarTotaisReceita(id);
    QJsonArray totais;
    const QList<TComparacaoTotal> comparacao = compararTotais(id);
    for (const TComparacaoTotal &t : comparacao)
        totais.append(QJsonObject{{"totalizador", t.tipoTotalizador},
                                  {"estabelecimento", t.nrInscEstab},
                                  {"codigoReceita", t.codigoReceita},
                                  {"receitaRetido", t.receitaRetido.formatar(QLatin1Char('.'))},
                                  {"erpRetido", t.erpRetido.formatar(QLatin1Char('.'))},
                                  {"diferente", t.diferente}});
    for (const QString &linha : textoComparacaoTotais(comparacao))
        tabela += linha + QLatin1Char('\n');
    const Apuracao a = lerApuracao(id);
    tabela += QStringLiteral("apuração %1, competência %2: situação %3 (* = excluído por R-9000)\n")
                  .arg(qint64(id))
                  .arg(a.dataInicial.toString(QStringLiteral("MM/yyyy")), a.situacao);
    return {{"eventos", eventos}, {"situacao", a.situacao}, {"totais", totais}, {"texto", tabela}};
}

const std::map<QString, std::function<QJsonObject(const QJsonObject &)>> &comandos() {
    static const std::map<QString, std::function<QJsonObject(const QJsonObject &)>> c{
        {"apuracao.localizar", localizar},
        {"apuracao.apurar", apurar},
        {"apuracao.fechar", fechar},
        {"apuracao.enviar", enviar},
        {"apuracao.consultarFechamentos", consultarFechamentos},
        {"apuracao.excluir", excluir},
        {"apuracao.liberarExclusao", liberar},
        {"apuracao.reabrir", reabrir},
        {"apuracao.eventos", listarEventos}};
    return c;
}

} // namespace

bool comandoApuracao(const QString &comando) {
    return comandos().count(comando) > 0;
}

QJsonObject executarComandoApuracao(const QJsonObject &comando) {
    if (!DataModule_Library || !DataModule_Library->Database1.Connected())
        throw Erro(
            QStringLiteral("A biblioteca não está conectada ao banco (chame DBSync antes)."));
    return comandos().at(comando.value(QStringLiteral("comando")).toString())(comando);
}

} // namespace reinf
