/*
 * Sends events to the Receita in batches and follows each batch until its results are known.
 * Events enter a queue, leave it as batches, and a batch that gets a protocol waits in FEmVoo,
 * where it is consulted at intervals until it is settled or given up. A batch refused for its
 * content is halved and goes again through FReenvios. The state that must survive a stop is
 * written to the event rows before and after each request, which lets conferirPendentes resume
 * from the database alone. Callers add events, then call concluir to drain what is left;
 * consultarNoLote serves a single event of a shared batch.
 */
#include "reinf/core/EnvioLotes.h"

#include "host/Banco.h"
#include "reinf/core/IdEvento.h"
#include "reinf/core/TravaEnvio.h"
#include "reinf/troca/LoteEventos.h"
#include "reinf/troca/PontoFalha.h"

#include <QHash>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSet>
#include <QSettings>

#include <algorithm>
#include <chrono>
#include <exception>
#include <thread>

namespace reinf {

namespace {

const QString CR = QStringLiteral("\r");

// Joins lines with CR and skips empty ones, so a message never starts with a separator: "" plus
// "x" gives "x", and "a" plus "b" gives "a\rb".
void adicionarLinha(QString &mensagem, const QString &linha) {
    if (linha.isEmpty())
        return;
    if (!mensagem.isEmpty())
        mensagem += CR;
    mensagem += linha;
}

// Turns a row's situation into the status code consultarNoLote hands out: "A" is 0, "P" is 2
// (still open), and anything else, such as "NE", is 1.
int statusDaSituacao(const QString &situacao) {
    if (situacao == u"A")
        return 0;
    if (situacao == u"P")
        return 2;
    return 1;
}

// The component waits before every consultation by itself; the batched pass times
// its consultations on its own, so that wait is off while it consults.
class SemEsperaNaConsulta {
public:
    explicit SemEsperaNaConsulta(TConfiguracoesReinf &c)
        : FWs(c.WebServices), FAntes(c.WebServices.AguardarConsultaRet) {
        FWs.AguardarConsultaRet = 0;
    }
    // Restoring in the destructor covers the early returns and the exceptions of a consultation
    // alike.
    ~SemEsperaNaConsulta() { FWs.AguardarConsultaRet = FAntes; }
    SemEsperaNaConsulta(const SemEsperaNaConsulta &) = delete;
    SemEsperaNaConsulta &operator=(const SemEsperaNaConsulta &) = delete;

private:
    TWebServicesConfReinf &FWs;
    int FAntes;
};

// Consults a batch protocol. The answer, or null with the reason in `falha`.
const TRetEnvioLote *consultarProtocolo(TTransmissor &t, const QString &protocolo, QString &falha) {
    TComponenteReinf &c = t.Componente();
    // Kept local to this function on purpose: espera() reads the same setting, and would see 0 if
    // it were called while this object is alive.
    SemEsperaNaConsulta semEspera(c.Configuracoes);
    try {
        if (!c.Consultar(protocolo)) {
            falha = QStringLiteral("a consulta não foi realizada.");
            return nullptr;
        }
    } catch (const EDFeException &e) {
        falha = QString::fromUtf8(e.what());
        return nullptr;
    }
    const TRetEnvioLote &r = c.WebServices().Consultar.RetEnvioLote();
    if (!TTransmissor::respostaLegivel(r.Leitor.Arquivo)) {
        falha = QStringLiteral("a resposta da Receita não pôde ser lida.");
        return nullptr;
    }
    // The answer belongs to the component, so the caller must not keep it past the next
    // consultation.
    return &r;
}

QString textoFalhaConsulta(const QString &protocolo, const QString &motivo) {
    return QStringLiteral("Não foi possivel consultar o protocolo ") + protocolo +
           QStringLiteral(": ") + motivo;
}

} // namespace

// `ev` is null when the answer does not mention the event. Callers in this class read a negative
// result or 2 as "still open".
int TEnvioLotes::registrarEventoDoLote(TTransmissor &t, double pIdEvento, const TEventoRetorno *ev,
                                       const QString &protocoloLote, const QString &nota) {
    return t.registrarRetornoEvento(pIdEvento, ev, protocoloLote, nota, QString());
}

namespace {

// The results of a consultation by the id of each event.
QHash<QString, const TEventoRetorno *> porId(const TRetEnvioLote &r) {
    QHash<QString, const TEventoRetorno *> mapa;
    for (const TEventoRetorno &ev : r.evento)
        mapa.insert(ev.Id.trimmed(), &ev);
    return mapa;
}

} // namespace

int TEnvioLotes::loteMaximo() {
    const auto amb = QProcessEnvironment::systemEnvironment();
    QString texto = amb.value(QStringLiteral("REINF_LOTE_MAXIMO")).trimmed();
    QString origem = QStringLiteral("REINF_LOTE_MAXIMO");
    // The environment variable wins; the settings file is read only when that variable is blank
    // and REINF_CONFIG is set. `origem` follows the choice so that the error names the place to
    // correct.
    if (texto.isEmpty() && amb.contains(QStringLiteral("REINF_CONFIG"))) {
        QSettings cfg(amb.value(QStringLiteral("REINF_CONFIG")), QSettings::IniFormat);
        texto = cfg.value(QStringLiteral("envio/lote_maximo")).toString().trimmed();
        origem = QStringLiteral("envio/lote_maximo");
    }
    if (texto.isEmpty())
        return LoteMaximoPadrao;
    bool ok = false;
    const int n = texto.toInt(&ok);
    // Blank text has already returned the default, so "0", "1001" and "abc" all raise instead of
    // silently falling back to it.
    if (!ok || n < 1 || n > 1000)
        throw Erro(QStringLiteral("Número máximo de eventos por lote inválido (%1): \"%2\". "
                                  "Informe um número inteiro de 1 a 1000.")
                       .arg(origem, texto.left(40)));
    return n;
}

// Both limits are raised to at least 1. With 0 batches in flight allowed, the wait in enviarFila
// would never end, and with a batch size of 0 it would keep building empty batches.
TEnvioLotes::TEnvioLotes(int pLoteMaximo, int pLotesEmVoo)
    : FTransmissor(TTransmissor::getInstance()), FLoteMaximo(std::max(1, pLoteMaximo)),
      FLotesEmVoo(std::max(1, pLotesEmVoo)) {
    Aguardar = [](int ms) {
        if (ms > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    };
}

TEnvioLotes::~TEnvioLotes() = default;

// A non-negative EsperaConsultaMs overrides the component's setting, so 0 means "no wait" and a
// negative value means "use the configuration".
int TEnvioLotes::espera() const {
    if (EsperaConsultaMs >= 0)
        return EsperaConsultaMs;
    return std::max(0, FTransmissor.Componente().Configuracoes.WebServices.AguardarConsultaRet);
}

// Takes the single event now loaded in the component and queues it as text, so the component can
// be reused for the next one. Nothing is queued when no event is loaded.
void TEnvioLotes::adicionarCarregado(double pIdEvento) {
    TComponenteReinf &c = FTransmissor.Componente();
    if (c.Eventos().Count() == 0)
        return;
    TEventoLote e;
    e.IdEvento = pIdEvento;
    e.TipoEvento = FTransmissor.codigoTipoEventoCarregado();
    try {
        // The order matters: the id is part of the document that gets signed, so it must be set
        // before the signature, and the batch is prepared from the signed document.
        TIdEvento::atribuir(c);
        c.AssinarEventos();
        e.LoteUnico = c.PrepararEnvio();
    } catch (const std::exception &ex) {
        // The reason is left on the event's row before the exception goes on, so it can still be
        // read after the pass stops.
        TGenericReinf::getInstance().registrarMensagem(pIdEvento, QString::fromUtf8(ex.what()));
        throw;
    }
    const TLoteEventos &itens = c.WebServices().EnvioLote.Lote;
    if (itens.Count() != 1)
        throw Erro(QStringLiteral("O evento %1 deveria ser um só no lote, mas são %2.")
                       .arg(qint64(pIdEvento))
                       .arg(itens.Count()));
    e.IdXml = itens.Items(0).Id;
    e.Documento = itens.Items(0).XML;
    adicionar(e);
}

// Adding may also send: once the queue reaches the batch size, this call submits a batch and can
// wait for room in flight. The caller must therefore expect sending errors here too.
void TEnvioLotes::adicionar(const TEventoLote &pEvento) {
    FFila.push_back(pEvento);
    enviarFila(false);
}

// Each round first sends whatever is queued, including a last incomplete batch, and then consults
// or waits. It ends when nothing is queued, waiting to be resent or in flight.
void TEnvioLotes::concluir() {
    for (;;) {
        enviarFila(true);
        if (FEmVoo.empty() && FReenvios.empty() && FFila.empty())
            return;
        atenderEmVoo(true);
    }
}

// Forgets only what is in memory. The rows keep their situation and protocol, from which
// conferirPendentes can take up the batches already sent.
void TEnvioLotes::abandonar() {
    FFila.clear();
    FReenvios.clear();
    FEmVoo.clear();
}

// Sends while there is a batch to form. With `tudo` false only full batches leave the queue; with
// it true the remainder goes as well: 120 queued events and a limit of 50 give batches of 50, 50
// and 20.
void TEnvioLotes::enviarFila(bool tudo) {
    for (;;) {
        atenderEmVoo(false);
        QList<TEventoLote> lote;
        // Halves of a refused batch go before the queue and keep their size; they are not topped
        // up with queued events, which would mix new events into the search for the one at fault.
        if (!FReenvios.empty()) {
            lote = FReenvios.front();
            FReenvios.pop_front();
        } else if (int(FFila.size()) >= FLoteMaximo || (tudo && !FFila.empty())) {
            const int n = std::min<int>(FLoteMaximo, int(FFila.size()));
            for (int i = 0; i < n; ++i) {
                lote.append(FFila.front());
                FFila.pop_front();
            }
        } else {
            return;
        }
        // Holds the batch back until a place in flight is free. Each call consults the batches
        // that are due or waits for the nearest one, so the loop advances as batches settle or are
        // given up.
        while (int(FEmVoo.size()) >= FLotesEmVoo)
            atenderEmVoo(true);
        enviarLote(lote);
    }
}

// Consults the batches whose interval has passed and drops the finished ones. With `esperar` true
// and none due, it sleeps until the first is due and then tries once more, without waiting again.
void TEnvioLotes::atenderEmVoo(bool esperar) {
    if (FEmVoo.empty())
        return;
    bool consultou = false;
    for (auto it = FEmVoo.begin(); it != FEmVoo.end();) {
        // The first consultation follows the configured wait exactly; later ones are at least 200
        // ms apart, so a wait of 0 does not become a tight loop of requests. The calculation of
        // the remaining time below must use the same rule.
        const int intervalo = it->Consultas == 0 ? espera() : std::max(espera(), 200);
        if (it->Enviado.elapsed() >= intervalo) {
            consultou = true;
            if (consultarLote(*it)) {
                it = FEmVoo.erase(it);
                continue;
            }
        }
        ++it;
    }
    if (consultou || !esperar || FEmVoo.empty())
        return;
    // Nothing due yet: wait for the first batch that will be.
    qint64 falta = -1;
    for (const TLote &l : FEmVoo) {
        const int intervalo = l.Consultas == 0 ? espera() : std::max(espera(), 200);
        const qint64 f = std::max<qint64>(0, intervalo - l.Enviado.elapsed());
        // Keeps the shortest remaining time. With an interval of 5000 ms and batches sent 3000 ms
        // and 1000 ms ago, the waits are 2000 and 4000, and 2000 is used.
        falta = falta < 0 ? f : std::min(falta, f);
    }
    Aguardar(int(falta));
    atenderEmVoo(false);
}

// The progress callback doubles as the cancel button: when it returns false, the pass is
// interrupted by an exception. Without a callback nothing is reported and nothing can be
// interrupted here.
void TEnvioLotes::avisar(TProgressoEnvio::TFase fase, double pIdEvento, const QString &tipo,
                         int lote, int eventos) {
    if (!FTransmissor.AoProgredir)
        return;
    TProgressoEnvio p;
    p.Fase = fase;
    p.IdEvento = pIdEvento;
    p.TipoEvento = tipo;
    p.Lote = lote;
    p.EventosNoLote = eventos;
    if (!FTransmissor.AoProgredir(p))
        throw EEnvioInterrompido();
}

// Sends one batch and records its outcome on each row. The order is fixed: progress notices, text
// of the batch, pending mark, session check, request. An interruption during the notices therefore
// happens before any row has been marked.
void TEnvioLotes::enviarLote(QList<TEventoLote> eventos) {
    if (eventos.isEmpty())
        return;
    TTransmissor::exigirForaDeTransacao();
    TGenericReinf &registro = TGenericReinf::getInstance();
    TComponenteReinf &c = FTransmissor.Componente();
    const int numero = FLotesEnviados + 1;
    for (const TEventoLote &e : eventos)
        avisar(TProgressoEnvio::TFase::Envio, e.IdEvento, e.TipoEvento, numero,
               int(eventos.size()));

    // A batch of one is the very batch a later settlement would send again.
    QString texto;
    if (eventos.size() == 1) {
        texto = eventos.first().LoteUnico;
    } else {
        // A larger batch is assembled from the signed documents as they were stored, without
        // loading the events into the component again.
        QStringList documentos;
        for (const TEventoLote &e : eventos)
            documentos.append(e.Documento);
        TLoteEventos lote;
        lote.IdeTransmissor = c.Configuracoes.Geral.IdTransmissor;
        lote.GerarXML(documentos, FTransmissor.VersaoDF(), FTransmissor.IdContribuinte());
        texto = lote.XML;
    }

    // What is about to leave is on each row, committed, before the request.
    for (const TEventoLote &e : eventos)
        registro.marcarEnvioPendente(e.IdEvento, e.IdXml, e.LoteUnico, FTransmissor.Ambiente());
    // Nothing leaves once the connection holding the contributor's lock is gone:
    // the rows stay in doubt, to be settled by the next pass.
    if (FTransmissor.AoMarcarEnvio) {
        // The callback receives the ids only after all their rows have been marked.
        QList<double> ids;
        for (const TEventoLote &e : eventos)
            ids.append(e.IdEvento);
        FTransmissor.AoMarcarEnvio(ids);
    }
    TTravaEnvio::conferirSessao();
    ++FLotesEnviados;
    try {
        c.ReenviarLote(texto);
    } catch (const EFalhaComunicacao &ex) {
        const QString motivo = QString::fromUtf8(ex.what());
        // The pending mark is taken back only when it is certain that nothing left. In that case
        // the events can be sent again normally; otherwise the mark must stay, because a second
        // sending could duplicate an event the Receita already holds.
        if (ex.nadaEnviado()) {
            for (const TEventoLote &e : eventos)
                registro.desfazerEnvioPendente(e.IdEvento, motivo);
            throw;
        }
        const QString aviso =
            QStringLiteral("O evento foi enviado em um lote de %1, mas a resposta da Receita não "
                           "chegou: ")
                .arg(eventos.size()) +
            motivo +
            QStringLiteral("\rO evento será conferido na Receita antes de qualquer novo envio.");
        for (const TEventoLote &e : eventos)
            registro.registrarMensagem(e.IdEvento, aviso);
        throw EEnvioSemResposta(aviso);
    } catch (const EDFeException &ex) {
        // The component's other errors are treated as a request that did not go out: the mark is
        // undone on every event of the batch and the error goes on to the caller.
        for (const TEventoLote &e : eventos)
            registro.desfazerEnvioPendente(e.IdEvento, QString::fromUtf8(ex.what()));
        throw;
    }
    pontoDeFalha("envio.aposResposta");

    TEnvioLote &envio = c.WebServices().EnvioLote;
    const QString bruta = envio.RetornoWS;
    QString resposta = envio.RetWS;
    // The text stored on the rows falls back to the raw answer when the extracted one is blank.
    // Whether the answer is readable is judged on the raw one.
    if (resposta.trimmed().isEmpty())
        resposta = bruta;
    const TRetEnvioLote &ret = envio.RetEnvioLote();
    if (!TTransmissor::respostaLegivel(bruta)) {
        QString aviso = QStringLiteral("A resposta da Receita ao envio do lote não pôde ser lida; "
                                       "o evento será conferido na Receita antes de qualquer "
                                       "novo envio.");
        if (!bruta.trimmed().isEmpty())
            aviso += CR + bruta.left(2000);
        for (const TEventoLote &e : eventos)
            registro.registrarMensagem(e.IdEvento, aviso);
        throw EEnvioSemResposta(aviso);
    }
    const QString protocolo = ret.dadosRecepcaoLote.protocoloEnvio.trimmed();
    if (protocolo.isEmpty()) {
        // Only a refusal of the content proves that the batch was not accepted, so only this case
        // may lead to a new sending within the same pass.
        if (TTransmissor::recusaDoConteudo(ret)) {
            recusarLote(eventos, mensagemRetornoLote(ret), true);
            return;
        }
        // Not a refusal of the events (the service, a gateway, the certificate, the
        // header): nobody can say the batch is not held. Its events stay in doubt and
        // the pass stops; the next one asks the Receita before anything leaves again.
        const QString aviso =
            QStringLiteral("A Receita não confirmou o recebimento do lote de %1 evento(s) "
                           "(HTTP %2): ")
                .arg(eventos.size())
                .arg(envio.StatusHttp) +
            QString(mensagemRetornoLote(ret)).replace(CR, QStringLiteral("; ")) +
            QStringLiteral("\rO evento será conferido na Receita antes de qualquer novo envio.");
        for (const TEventoLote &e : eventos)
            registro.registrarMensagem(e.IdEvento, aviso);
        throw EEnvioSemResposta(aviso);
    }
    const QString mensagem = QStringLiteral("Lote %1 recebido pela Receita com %2 evento(s); "
                                            "aguardando o processamento.")
                                 .arg(protocolo)
                                 .arg(eventos.size());
    for (const TEventoLote &e : eventos) {
        QString m = mensagem;
        adicionarLinha(m, e.Nota);
        // The protocol and "P" are written before the batch joins FEmVoo. If the pass stops from
        // here on, the rows already hold what is needed to consult the batch later.
        FTransmissor.registrarResultado(e.IdEvento, protocolo, m, ret.dadosRecepcaoLote.dhRecepcao,
                                        QString(), resposta, QStringLiteral("P"), QString());
    }
    TLote emVoo;
    emVoo.Numero = numero;
    emVoo.Protocolo = protocolo;
    // `eventos` is moved away here, so whatever needs its contents or its size must come before
    // this line.
    emVoo.Eventos = std::move(eventos);
    emVoo.Enviado.start();
    FEmVoo.push_back(std::move(emVoo));
}

// Finds the events at fault by halving. If one of 4 events is bad, the batch splits into 2 and 2,
// the bad pair into 1 and 1, and only the single event refused alone keeps the refusal. A batch
// that is not divisible is refused whole.
void TEnvioLotes::recusarLote(QList<TEventoLote> eventos, const QString &motivo, bool divisivel) {
    ++FLotesRecusados;
    if (eventos.size() > 1 && divisivel) {
        // Not the month's fault: each half goes again, so that only the event at
        // fault ends refused.
        const QString nota = QStringLiteral("Um lote de %1 eventos com este evento foi recusado "
                                            "pela Receita (%2); o evento foi reenviado em outro "
                                            "lote.")
                                 .arg(eventos.size())
                                 .arg(QString(motivo).replace(CR, QStringLiteral("; ")));
        for (TEventoLote &e : eventos) {
            // The note travels with the event, so later messages about it still explain why it was
            // sent more than once.
            e.Nota = nota;
            FTransmissor.registrarResultado(e.IdEvento, QString(), nota, QDateTime(), QString(),
                                            QString(), QStringLiteral("NE"), QString());
        }
        // The second half is pushed first so that the first half ends up in front and the original
        // order is kept: 5 events become the first 2, then the other 3.
        const qsizetype meio = eventos.size() / 2;
        FReenvios.push_front(eventos.mid(meio));
        FReenvios.push_front(eventos.first(meio));
        return;
    }
    QString mensagem = QStringLiteral("Lote recusado pela Receita: ") + motivo;
    for (const TEventoLote &e : eventos) {
        QString m = mensagem;
        // A note on an event that is now alone means it came from a larger refused batch, since
        // the split is where notes are set.
        if (eventos.size() == 1 && !e.Nota.isEmpty())
            adicionarLinha(m, QStringLiteral("Enviado sozinho após a recusa de um lote maior."));
        FTransmissor.registrarResultado(e.IdEvento, QString(), m, QDateTime(), QString(), QString(),
                                        QStringLiteral("NE"), QString());
    }
}

// Consults one batch; true means it must leave FEmVoo, either settled or given up for this pass.
// Batches in flight always have at least one event, which the calls to first() rely on.
bool TEnvioLotes::consultarLote(TLote &lote) {
    TGenericReinf &registro = TGenericReinf::getInstance();
    ++lote.Consultas;
    ++FConsultas;
    avisar(TProgressoEnvio::TFase::Consulta, lote.Eventos.first().IdEvento, QString(), lote.Numero,
           int(lote.Eventos.size()));
    TTransmissor::exigirForaDeTransacao();
    QString falha;
    const TAmbienteDoEvento ambiente(FTransmissor, lote.Eventos.first().IdEvento);
    const TRetEnvioLote *r = consultarProtocolo(FTransmissor, lote.Protocolo, falha);
    if (!r) {
        // Nothing learnt: the rows keep "P" and the protocol, and say why.
        for (const TEventoLote &e : lote.Eventos)
            registro.registrarMensagem(e.IdEvento, textoFalhaConsulta(lote.Protocolo, falha));
        lote.Enviado.restart();
        // The third failed consultation gives the batch up for this pass; before that, the
        // restarted clock spaces out the next attempt.
        return ++lote.Falhas >= 3;
    }
    const int cd = r->Status.cdStatus;
    if (cd != 1 && cd != 2 && cd != 3) {
        // Refused, not found, the service's error: nothing said about the events,
        // which stay in doubt with their protocol.
        const QString m = textoFalhaConsulta(
            lote.Protocolo, QString(mensagemRetornoLote(*r)).replace(CR, QStringLiteral("; ")));
        for (const TEventoLote &e : lote.Eventos)
            registro.registrarMensagem(e.IdEvento, m);
        lote.Enviado.restart();
        return ++lote.Falhas >= 3;
    }
    if (r->evento.isEmpty()) {
        // Still processing.
        if (lote.Consultas >= ConsultasPorLote) {
            for (const TEventoLote &e : lote.Eventos)
                registro.registrarMensagem(
                    e.IdEvento, QStringLiteral("O lote %1 ainda está em processamento na "
                                               "Receita; será consultado no próximo envio.")
                                    .arg(lote.Protocolo));
            return true;
        }
        lote.Enviado.restart();
        return false;
    }
    const auto mapa = porId(*r);
    QList<TEventoLote> abertos;
    for (const TEventoLote &e : lote.Eventos) {
        // An id absent from the answer gives a null pointer, which the registration receives as
        // "no result for this event".
        const int s = registrarEventoDoLote(FTransmissor, e.IdEvento, mapa.value(e.IdXml.trimmed()),
                                            lote.Protocolo, e.Nota);
        // A row that let go of the batch's protocol (left to its receipt query, or
        // marked for a person) learns nothing more from this batch.
        if (s < 0 && registro.eventoEnviado(e.IdEvento).Protocolo.isEmpty())
            continue;
        if (s < 0 || s == 2)
            abertos.append(e);
    }
    if (abertos.isEmpty() || lote.Consultas >= ConsultasPorLote)
        return true;
    // Only the open events are followed from now on, so those already settled are not registered
    // again. The list cannot be empty here, because that case has just returned.
    lote.Eventos = abertos;
    lote.Enviado.restart();
    return false;
}

// Settles the events an earlier pass left in doubt and returns how many are still open. Shared
// batches are consulted once per protocol; the remaining events go one by one through the
// transmitter.
int TEnvioLotes::conferirPendentes(double pIdApuracaoReinf, double pExceto) {
    TTransmissor &t = TTransmissor::getInstance();
    TGenericReinf &registro = TGenericReinf::getInstance();
    // Open events whose protocol is shared with other events of the assessment.
    TQuery q;
    // The batch size is counted in the inner query, before the filter on "P". In a batch of 3 with
    // 2 events already settled, the last one still counts as part of a batch of 3 and is handled
    // here.
    q.setSQL(QStringLiteral(
        "select id_reinf_evento, numero_protocolo, id_evento_envio from ("
        "select e.id_reinf_evento, e.numero_protocolo, e.id_evento_envio, e.situacao_rfb, "
        "e.conferir_pessoa, count(*) over (partition by e.numero_protocolo) as no_lote "
        "from dravo_fis.reinf_evento e where e.id_reinf_apuracao = :id_reinf_apuracao "
        "and e.numero_protocolo is not null) x "
        "where situacao_rfb = 'P' and not conferir_pessoa and no_lote > 1 "
        "and coalesce(id_evento_envio, '') <> '' "
        "order by numero_protocolo, id_reinf_evento"));
    q.ParamByName("id_reinf_apuracao").setAsFloat(pIdApuracaoReinf);
    q.Open();
    struct TLinha {
        double Id;
        QString IdXml;
    };
    QList<QPair<QString, QList<TLinha>>> lotes;
    for (q.First(); !q.Eof(); q.Next()) {
        const QString p = q.FieldByName("numero_protocolo").AsString().trimmed();
        // Starting a group only when the protocol changes works because the query is ordered by
        // protocol; without that order one batch would be split and consulted several times.
        if (lotes.isEmpty() || lotes.last().first != p)
            lotes.append({p, {}});
        lotes.last().second.append({q.FieldByName("id_reinf_evento").AsFloat(),
                                    q.FieldByName("id_evento_envio").AsString()});
    }
    q.Close();

    QSet<qint64> doLote;
    int abertos = 0;
    for (const auto &[protocolo, linhas] : lotes) {
        // Remembered even if the consultation below fails, so that the last loop neither asks
        // about these events again nor counts them twice.
        for (const TLinha &l : linhas)
            doLote.insert(qint64(l.Id));
        t.avisar(TProgressoEnvio::TFase::Consulta, linhas.first().Id, QString());
        TTransmissor::exigirForaDeTransacao();
        QString falha;
        const TAmbienteDoEvento ambiente(t, linhas.first().Id);
        const TRetEnvioLote *r = consultarProtocolo(t, protocolo, falha);
        if (!r) {
            for (const TLinha &l : linhas)
                registro.registrarMensagem(l.Id, textoFalhaConsulta(protocolo, falha));
            abertos += int(linhas.size());
            continue;
        }
        if (const int cd = r->Status.cdStatus; cd != 1 && cd != 2 && cd != 3) {
            // Refused, not found, the service's error: the events stay in doubt unless
            // the receipt query shows them.
            const QString m = textoFalhaConsulta(
                protocolo, QString(mensagemRetornoLote(*r)).replace(CR, QStringLiteral("; ")));
            for (const TLinha &l : linhas)
                if (t.conferirPorRecibo(l.Id, m, false) != 0)
                    ++abertos;
            continue;
        }
        const auto mapa = porId(*r);
        for (const TLinha &l : linhas) {
            if (r->evento.isEmpty()) {
                ++abertos; // still processing
                continue;
            }
            const int s =
                registrarEventoDoLote(t, l.Id, mapa.value(l.IdXml.trimmed()), protocolo, QString());
            if (s < 0 || s == 2)
                ++abertos;
        }
    }
    // Every other open event: the transmitter's own settlement.
    for (const TGenericReinf::TEventoEmAberto &e : registro.eventosEmAberto(pIdApuracaoReinf)) {
        // Skips the event named by the caller and those already handled with their batch.
        if (e.IdEvento == pExceto || doLote.contains(qint64(e.IdEvento)))
            continue;
        const int r = t.conferirEvento(e.IdEvento);
        if (r < 0 || r == 2)
            ++abertos;
    }
    return abertos;
}

// Returns false, with pStatus untouched, when the event does not belong to a shared batch, so the
// caller has to consult it another way. True means the case was handled here and pStatus holds the
// outcome, even if the consultation failed.
bool TEnvioLotes::consultarNoLote(double pIdEvento, const QString &pNumeroProtocolo, int &pStatus) {
    const QString protocolo = pNumeroProtocolo.trimmed();
    if (protocolo.isEmpty())
        return false;
    TQuery q;
    q.setSQL(
        QStringLiteral("select coalesce(e.id_evento_envio, '') as id_evento_envio, "
                       "(select count(*) from dravo_fis.reinf_evento o where o.id_reinf_apuracao = "
                       "e.id_reinf_apuracao and o.numero_protocolo = :protocolo) as no_lote "
                       "from dravo_fis.reinf_evento e where e.id_reinf_evento = :id_reinf_evento"));
    q.ParamByName("protocolo").setAsString(protocolo);
    q.ParamByName("id_reinf_evento").setAsFloat(pIdEvento);
    q.Open();
    // The emptiness test comes first because the columns can only be read when there is a row. A
    // protocol carried by a single event is not a shared batch.
    if (q.IsEmpty() || q.FieldByName("no_lote").AsInteger() < 2 ||
        q.FieldByName("id_evento_envio").AsString().trimmed().isEmpty())
        return false;
    const QString idXml = q.FieldByName("id_evento_envio").AsString().trimmed();
    q.Close();
    TTransmissor &t = TTransmissor::getInstance();
    t.avisar(TProgressoEnvio::TFase::Consulta, pIdEvento, QString());
    TTransmissor::exigirForaDeTransacao();
    QString falha;
    const TAmbienteDoEvento ambiente(t, pIdEvento);
    const TRetEnvioLote *r = consultarProtocolo(t, protocolo, falha);
    if (!r) {
        TGenericReinf::getInstance().registrarMensagem(pIdEvento,
                                                       textoFalhaConsulta(protocolo, falha));
        // -1 tells that nothing was learnt, as opposed to 2, an event still being processed.
        pStatus = -1;
        return true;
    }
    if (const int cd = r->Status.cdStatus; cd != 1 && cd != 2 && cd != 3) {
        pStatus = t.conferirPorRecibo(
            pIdEvento,
            textoFalhaConsulta(protocolo,
                               QString(mensagemRetornoLote(*r)).replace(CR, QStringLiteral("; "))),
            false);
        return true;
    }
    if (r->evento.isEmpty()) {
        // The batch has no results yet, so the status comes from what the row says now: "P" gives
        // 2.
        pStatus = statusDaSituacao(TGenericReinf::getInstance().situacaoEvento(pIdEvento));
        return true;
    }
    const int s = registrarEventoDoLote(t, pIdEvento, porId(*r).value(idXml), protocolo, QString());
    // A negative registration result is replaced by the status of the row's situation, read again
    // because the registration may have changed it.
    pStatus = s < 0 ? statusDaSituacao(TGenericReinf::getInstance().situacaoEvento(pIdEvento)) : s;
    return true;
}

} // namespace reinf
