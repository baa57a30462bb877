/*
 * Answers one HTTP request to a simulated tax event service, speaking both a JSON-free REST
 * exchange (2.x) and a SOAP one (1.x). A request enters at atender, which settles the configured
 * faults, examines a 2.x batch without the state's lock, then takes the lock and a transaction for
 * whatever touches the state. Each event is examined first, judged by julgar and aplicarRegras
 * next, and stored with its result under the protocol of its batch; the queries later rebuild
 * answers from those stored results. After the lock is released, REST answers are checked against
 * the published layouts, and only then are answer faults and delays applied.
 */
#include "apps/receita-sim/RegrasServico.h"

#include "apps/receita-sim/EstadoServico.h"
#include "apps/receita-sim/FalhasSimulador.h"
#include "apps/receita-sim/RespostasServico.h"
#include "apps/receita-sim/TotaisSimulador.h"
#include "apps/receita-sim/ValidacaoEvento.h"
#include "apps/receita-sim/ValidacaoRetorno.h"
#include "apps/receita-sim/XmlSimulador.h"

#include <QCache>
#include <QDateTime>
#include <QRegularExpression>
#include <QUrl>

#include <algorithm>
#include <cstdio>
#include <functional>

#include <mutex>
#include <optional>
#include <vector>

namespace receita_sim {

using reinf::TNoRetorno;
using reinf::TTipoEvento;
using R = TRespostasServico;

namespace {

// The occurrence of an event whose id the service already holds (the service
// publishes none for it; this is the simulator's own).
constexpr const char *CodigoDuplicado = "MS9998";

// Wall-clock milliseconds since the epoch, independent of time zone; the recebidoMs and prontoMs
// of batches are on this same scale and are compared with it.
qint64 agoraMs() {
    return QDateTime::currentMSecsSinceEpoch();
}

} // namespace

// Holds all that the requests share. Its methods take no lock on the state themselves: they count
// on atender holding trava, except lerLoteAssincrono, which runs without it. Members are
// initialised in declaration order, so estado must stay declared above respostas, whose
// constructor is given it.
struct TSimuladorReceita::Estado {
    explicit Estado(const TConfiguracaoSimulador &c)
        : conf(c), estado(c.ArquivoEstado), validador(c), respostas(estado, c) {}

    TConfiguracaoSimulador conf;
    // Guards the state, the cache of ready answers and the layout counters. It is not recursive,
    // so code running under it must not call conferirLeiaute, aceitos or respostasForaDoLeiaute,
    // which lock it again.
    std::mutex trava;
    TEstadoServico estado;
    // Examines the events of the 1.x exchange, one at a time under trava; 2.x batches use the lent
    // validators instead.
    TValidadorEventos validador;
    TRespostasServico respostas;
    TContadorFalhas falhas;
    // Validators lent to the receptions of batches, which examine their events before taking
    // the state's lock: each holds its own schemas and keys manager, used by one request at
    // a time; one is made when none is free.
    std::mutex travaValidadores;
    // Grows to the largest number of batches examined at the same time and is not trimmed.
    // travaValidadores is held just to take one out or put one back, not during an examination.
    std::vector<std::unique_ptr<TValidadorEventos>> validadoresLivres;
    // The answer to the query of a processed batch, built and signed at its first query and
    // given as it is to the next ones (the service's result of a batch does not change), by
    // protocol, with the batch's contributor; the most recent ones, up to 64 MB.
    struct RespostaPronta {
        // Kept beside the body so that the certificate can still be compared with the batch's
        // contributor when the answer comes from the cache.
        QString contribuinte;
        QByteArray corpo;
    };
    // The limit is counted in kilobytes, the unit of the cost given at insertion: 64 * 1024 KB is
    // 64 MB. The cache owns its entries and deletes the least recently used ones when the limit is
    // passed.
    QCache<QString, RespostaPronta> respostasProntas{64 * 1024};
    // The answers checked against the published return layouts, and those they refuse.
    int respostasConferidas = 0;
    QStringList foraDoLeiaute;

    // ---------------------------------------------------------- one event

    Resultado avaliar(const QByteArray &xml, const QString &cnpjCertificado,
                      const TControleSimulador &controle) {
        // Examination and judgement in one step, for the 1.x path, where both happen under the
        // state's lock.
        return julgar(validador.examinar(xml, cnpjCertificado), controle);
    }

    // An event examined (its checks need no state) judged by the control file and the
    // service's rules, against the state.
    Resultado julgar(EventoExaminado ex, const TControleSimulador &controle) {
        // r refers to the result inside ex, so the returns below need std::move: a plain return of
        // a reference would copy the result.
        Resultado &r = ex.resultado;
        // An event that failed its examination stops here. The rules do not see it, so its kind is
        // not marked as refused in its period, and r.tipo is dereferenced only after this test.
        if (!r.aceito())
            return std::move(r);
        const QString codigoTipo = reinf::TipoEventoToStr(*r.tipo);
        // Compares kinds without hyphens or case, so a control value of r2010 or R-2010 both match
        // the kind R-2010. An empty value matches no kind, which leaves the control switched off.
        auto doTipo = [&codigoTipo](const QString &tipo) {
            return !tipo.isEmpty() &&
                   QString(tipo).remove(u'-').compare(QString(codigoTipo).remove(u'-'),
                                                      Qt::CaseInsensitive) == 0;
        };
        // A refusal ordered by the control file returns before the rules run, so it leaves the
        // state as it was and does not hold back a later closing of the period.
        if (doTipo(controle.recusar)) {
            r.ocorrencias.append(
                {QStringLiteral("MS9999"),
                 QStringLiteral("Evento %1 recusado pelo controle do simulador.").arg(codigoTipo),
                 QStringLiteral("/Reinf/") + ex.nomeElemento});
            return std::move(r);
        }
        if (doTipo(controle.duplicar)) {
            // The duplicate answer for an id the service does not hold.
            r.ocorrencias.append(
                {QString::fromLatin1(CodigoDuplicado),
                 QStringLiteral("O evento %1 já foi recebido; um evento com o mesmo "
                                "identificador não é aceito outra vez.")
                     .arg(r.id),
                 QStringLiteral("/Reinf/") + ex.nomeElemento + QStringLiteral("/@id")});
            return std::move(r);
        }
        // The rules work on r in place while reading the event's node from ex; both stay alive
        // because ex belongs to this call.
        aplicarRegras(r, ex.no(), raiz(r.nrInsc), ex.nomeElemento);
        return std::move(r);
    }

    // The service's rules. They decide first and change the state only for an
    // accepted event: a refused one (also an event whose id the service
    // already holds, refused after the other rules) changes nothing but the
    // kinds refused in its period, and never gets a receipt.
    void aplicarRegras(Resultado &r, const TNoRetorno &e, const QString &contribuinte,
                       const QString &nomeElemento) {
        using enum TTipoEvento;
        const TTipoEvento t = *r.tipo;
        // Closings, reopenings and refused kinds are looked up by contributor and this key, so
        // events that share a key open and close together.
        const QString chave = R::chavePeriodo(r);
        // Refusing just adds an occurrence and lets the flow continue: the amounts and instalments
        // are still filled in below, and the common test of r.aceito() then ends the refused case.
        // The chain of conditions gives at most one refusal.
        auto recusar = [&](const char *codigo, const QString &texto) {
            r.ocorrencias.append({QString::fromLatin1(codigo), texto, {}});
        };
        // Held back until the repeated id has been ruled out. Suppose R-2098 reopens a period,
        // R-2099 closes it again and the same R-2098 is resent: the period is closed, so its rule
        // passes and efeito is set, but the id is already held, and the period stays closed
        // because efeito is not run. The lambdas capture by value what they need.
        std::function<void()> efeito; // what acceptance changes besides the receipt
        if (t != teR1000 && !estado.registrado(contribuinte)) {
            recusar("MS0021", QStringLiteral("O contribuinte não está cadastrado: envie antes o "
                                             "evento R-1000."));
        } else if (t == teR9000) {
            // The receipt must exist, belong to this contributor and not be excluded already; the
            // three failures share one message. This branch has no test of a closed period, so an
            // exclusion is accepted in one too.
            const QString numero = e.texto("nrRecEvt");
            const auto recibo = estado.recibo(numero);
            if (!recibo || recibo->contribuinte != contribuinte || recibo->excluido)
                recusar("MS0062", QStringLiteral("O recibo %1 não corresponde a um evento ativo do "
                                                 "contribuinte.")
                                      .arg(numero));
            else
                efeito = [this, numero] { estado.excluirRecibo(numero); };
        } else if (t == teR2098) {
            // R-2098 reopens what R-2099 closed, so this hand-built key has to equal the one
            // chavePeriodo gives for R-2099. For perApur 2024-05 it is 2000|2024-05.
            const QString periodo = QStringLiteral("2000|") + r.perApur;
            if (!estado.fechado(contribuinte, periodo))
                recusar("MS0072", QStringLiteral("O período %1 não está fechado.").arg(r.perApur));
            else
                efeito = [this, contribuinte, periodo] { estado.reabrir(contribuinte, periodo); };
        } else if (t == teR2099 || t == teR4099) {
            r.fechRet = e.texto("fechRet");
            // R-4099 both closes and reopens, as fechRet tells: 1 reopens, any other value closes.
            // For R-2099 fechRet is recorded but the event is handled as a closing whatever it
            // holds.
            const bool reabertura = t == teR4099 && r.fechRet == u"1";
            const QStringList recusados = estado.recusados(contribuinte, chave);
            if (reabertura) {
                if (!estado.fechado(contribuinte, chave))
                    recusar("MS0072",
                            QStringLiteral("O período %1 não está fechado.").arg(r.perApur));
                else
                    efeito = [this, contribuinte, chave] { estado.reabrir(contribuinte, chave); };
            } else if (estado.fechado(contribuinte, chave)) {
                // Tested before the refused kinds, so a second closing is told that the period is
                // closed even if events were refused after the first one.
                recusar("MS0070", QStringLiteral("O período %1 já está fechado.").arg(r.perApur));
            } else if (!recusados.isEmpty()) {
                // The message lists the kinds still refused. Each leaves the list when an event of
                // that kind is accepted in the period, after which the closing can be sent again.
                recusar("MS0071", QStringLiteral("O período %1 tem eventos recusados (%2): "
                                                 "corrija-os antes do fechamento.")
                                      .arg(r.perApur, recusados.join(QStringLiteral(", "))));
            } else {
                efeito = [this, contribuinte, chave] { estado.fechar(contribuinte, chave); };
            }
        } else if (t != teR1000 && t != teR1070 && t != teR1050 &&
                   estado.fechado(contribuinte, chave)) {
            // Reached by the periodic events. R-1000, R-1070 and R-1050 are let through whatever
            // the state of the period, while exclusions, closings and reopenings were decided in
            // the branches above.
            recusar("MS0073",
                    QStringLiteral("O período %1 está fechado: reabra-o antes de enviar eventos.")
                        .arg(r.perApur));
        }
        // Filled before the acceptance test, so the stored result of a refused R-2010 carries its
        // amounts too.
        if (t == teR2010) {
            r.cnpjPrestador = e.texto("cnpjPrestador");
            r.base = e.decimal("vlrTotalBaseRet");
            r.retPrinc = e.decimal("vlrTotalRetPrinc");
        }
        r.parcelas = parcelasParaTexto(parcelasDoEvento(t, e));
        const QString tipoTxt = reinf::TipoEventoToStr(t);
        if (!r.aceito()) {
            // Closings are left out on purpose of the rule: an R-2099 refused for pending kinds
            // would otherwise join that same list and block each later attempt to close the
            // period.
            if (!r.perApur.isEmpty() && t != teR2099 && t != teR4099)
                estado.marcarRecusado(contribuinte, chave, tipoTxt);
            return;
        }
        // An id the service already holds: refused, and no second receipt.
        if (const QString recibo = estado.reciboDoId(contribuinte, r.id); !recibo.isEmpty()) {
            r.ocorrencias.append(
                {QString::fromLatin1(CodigoDuplicado),
                 QStringLiteral("O evento %1 já foi recebido e tem o recibo %2; "
                                "um evento com o mesmo identificador não é "
                                "aceito outra vez.")
                     .arg(r.id, recibo),
                 QStringLiteral("/Reinf/") + nomeElemento + QStringLiteral("/@id")});
            // Leaves without marking the kind as refused, so sending an accepted event twice does
            // not stop the period from being closed.
            return;
        }
        // From here on the event is accepted, and this is where the state starts to change.
        if (efeito)
            efeito();
        if (t == teR1000)
            estado.registrar(contribuinte);
        // Works by kind, not by event: if two R-2010 were refused in the period, one accepted
        // R-2010 clears the mark for both.
        if (!r.perApur.isEmpty())
            estado.liberarRecusado(contribuinte, chave, tipoTxt);
        // Drawn last, so refused and repeated events use up no receipt number.
        r.recibo = respostas.novoRecibo();
    }

    // ---------------------------------------------------------- 2.x

    // A batch of the 2.x exchange as read, before any state is seen: its refusal when its
    // form is wrong, or its contributor and its events examined.
    struct LoteLido {
        // When set, the batch goes no further: receberAssincrono returns it as the answer, and the
        // events are left empty.
        std::optional<TRespostaSimulador> recusa;
        QString contribuinte;
        // In the order of the batch, which is the order of judgement. The id is the one on the
        // enclosing evento element, kept as a fallback for an event whose own id could not be
        // read.
        std::vector<std::pair<QString, EventoExaminado>> eventos; // id, event
    };

    // Reads a batch and examines its events (XML, schema, signature, certificate): the
    // work of a reception that needs no state, done outside the state's lock.
    LoteLido lerLoteAssincrono(const QByteArray &corpo, const QString &cnpj,
                               const TControleSimulador &controle) {
        LoteLido lido;
        // The lambda's auto return type drops the reference that std::move gives, so each refusal
        // leaves as a LoteLido of its own, moved out of lido.
        auto recusar = [&lido](TRespostaSimulador r) {
            lido.recusa = std::move(r);
            return std::move(lido);
        };
        Doc doc = lerXml(corpo);
        xmlNode *r = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
        // Covers both a body that is not XML and a root in another namespace; in the first case
        // the message carries an empty namespace. Exactly one version is accepted here, unlike the
        // 1.x reception, which takes any version.
        if (!r || nsDe(r) != R::base() + QStringLiteral("envioLoteEventosAssincrono/v1_00_00"))
            return recusar(
                R::recusaLote(400, {},
                              {QStringLiteral("MS0030"),
                               QStringLiteral("O lote está em desconformidade com o esquema "
                                              "XSD. O namespace %1 informado no documento XML "
                                              "não é um namespace reconhecido.")
                                   .arg(r ? nsDe(r) : QString()),
                               QStringLiteral("/Reinf")}));
        xmlNode *envio = filho(r, "envioLoteEventos");
        xmlNode *ide = filho(envio, "ideContribuinte");
        xmlNode *nr = filho(ide, "nrInsc");
        // libxml2 allocates this text for the caller. It is copied into the QString before xmlFree
        // releases it, and the early returns come after that, so no path leaks it.
        xmlChar *v = nr ? xmlNodeGetContent(nr) : nullptr;
        const QString contribuinte =
            v ? QString::fromUtf8(reinterpret_cast<const char *>(v)).trimmed() : QString();
        xmlFree(v);
        if (contribuinte.isEmpty())
            return recusar(R::recusaLote(
                400, {},
                {QStringLiteral("MS0002"), QStringLiteral("O lote não identifica o contribuinte."),
                 QStringLiteral("/Reinf/envioLoteEventos/ideContribuinte")}));
        // The first eight characters of a CNPJ are shared by all establishments of a company, so a
        // branch's certificate serves for the whole company. An empty certificate number matches
        // no contributor and is refused.
        if (cnpj.left(8) != raiz(contribuinte).left(8))
            return recusar(R::recusaLote(
                422, contribuinte,
                {QStringLiteral("MS0015"),
                 QStringLiteral("O certificado digital utilizado não pertence ao contribuinte "
                                "nem a quem tenha procuração para representá-lo."),
                 QStringLiteral("/Reinf/envioLoteEventos/ideContribuinte/nrInsc")}));
        QList<QPair<QString, QByteArray>> eventos;
        // Siblings include the white space between elements, hence the test of the name. Each
        // event is serialised on its own because the validator takes a whole document as bytes.
        for (xmlNode *ev = filho(filho(envio, "eventos"), "evento"); ev; ev = ev->next)
            if (nomeLocal(ev, "evento"))
                eventos.append({atributo(ev, "Id"), serializar(doc.get(), primeiroElemento(ev))});
        // The count is checked before any event is examined, so an oversized batch costs neither
        // schema nor signature work. The limit itself is allowed: with a limit of 50, 50 events
        // pass and 51 are refused.
        if (eventos.isEmpty() || eventos.size() > controle.limiteEventosLote)
            return recusar(
                R::recusaLote(400, contribuinte,
                              {QStringLiteral("MS0003"),
                               QStringLiteral("O lote deve ter de 1 a %1 eventos; tem %2.")
                                   .arg(controle.limiteEventosLote)
                                   .arg(eventos.size()),
                               QStringLiteral("/Reinf/envioLoteEventos/eventos")}));
        std::unique_ptr<TValidadorEventos> emprestado;
        {
            std::lock_guard t(travaValidadores);
            if (!validadoresLivres.empty()) {
                emprestado = std::move(validadoresLivres.back());
                validadoresLivres.pop_back();
            }
        }
        // Made outside travaValidadores, so that building a validator does not hold up other
        // receptions that just want to take or return one.
        if (!emprestado)
            emprestado = std::make_unique<TValidadorEventos>(conf);
        lido.contribuinte = contribuinte;
        for (const auto &[id, xml] : eventos)
            lido.eventos.emplace_back(id, emprestado->examinar(xml, cnpj));
        // Returned only after the last event. Should an examination throw, the unique_ptr destroys
        // the validator instead, and a later batch makes another.
        std::lock_guard t(travaValidadores);
        validadoresLivres.push_back(std::move(emprestado));
        return lido;
    }

    // The reception of a batch read: the batch and the result of each event, judged in
    // their order against the state (under the state's lock).
    TRespostaSimulador receberAssincrono(LoteLido lido, const TControleSimulador &controle) {
        // A refused batch ends before novoProtocolo and novoLote: it gets no protocol, is not
        // stored and cannot be queried.
        if (lido.recusa)
            return *lido.recusa;
        const QString &contribuinte = lido.contribuinte;
        Lote l;
        l.protocolo = respostas.novoProtocolo();
        l.contribuinte = raiz(contribuinte);
        l.versao = QStringLiteral("1_00_00");
        l.recebidoMs = agoraMs();
        // The events are judged right away, but their results stay hidden until this moment.
        // Received at 10000 with 3000 ms of processing, the batch answers as waiting at 12999 and
        // as processed at 13000.
        l.prontoMs = l.recebidoMs + controle.processamentoMs(int(lido.eventos.size()));
        l.dhRecepcao = agora();
        estado.novoLote(l);
        int ordem = 0;
        // Each event sees the effects of those before it, so an R-1000 followed by an R-2010 of
        // the same new contributor can both be accepted; in the opposite order the R-2010 is
        // refused.
        for (auto &[id, ex] : lido.eventos) {
            Resultado res = julgar(std::move(ex), controle);
            // Without an id of its own the event takes the one from the batch, so that the query
            // can still tell the sender which event failed.
            if (res.id.isEmpty())
                res.id = id;
            estado.gravarResultado(l.protocolo, ordem++, res, R::chavePeriodo(res));
        }
        TRespostaSimulador s;
        // The batch counts as received even if each of its events was refused; the sender learns
        // of refusals through the query.
        s.Status = 201;
        s.Corpo = R::respostaAssincrona(
            R::ideContribuinte(l.contribuinte) +
            R::status(1, QStringLiteral("Lote Aguardando Processamento")) + R::dadosRecepcao(l));
        return s;
    }

    TRespostaSimulador consultarAssincrono(const QString &protocolo, const QString &cnpj,
                                           const TControleSimulador &controle) {
        // This fault changes the content of the answer, so it neither reads the ready answers nor
        // leaves its own among them.
        const bool ms0008 = controle.atinge("consulta") && controle.falha == u"ms0008";
        // Only batches already answered as processed are in the cache, so no test of prontoMs is
        // needed on this path. The pointer belongs to the cache and is used before anything else
        // can be inserted.
        if (const RespostaPronta *pronta = ms0008 ? nullptr : respostasProntas.object(protocolo)) {
            if (cnpj.left(8) != pronta->contribuinte.left(8))
                return certificadoDeOutro(pronta->contribuinte);
            TRespostaSimulador s;
            s.Corpo = pronta->corpo;
            // Tells atender that this same body went through the layout check when it was first
            // given, so it is counted but not validated again.
            s.Conferida = true;
            return s;
        }
        const std::optional<Lote> achado = estado.lote(protocolo);
        // 1.x batches live in the same store; through this query they are answered as if the
        // protocol did not exist.
        if (!achado || !achado->assincrono)
            return R::recusaLote(404, {},
                                 {QStringLiteral("MS0004"),
                                  QStringLiteral("Protocolo %1 não encontrado.").arg(protocolo),
                                  {}});
        const Lote &l = *achado;
        if (cnpj.left(8) != l.contribuinte.left(8))
            return certificadoDeOutro(l.contribuinte);
        const QString cabecalho = R::ideContribuinte(l.contribuinte);
        TRespostaSimulador s;
        // The control file can end the wait early through processamentoConcluido. An answer given
        // that way enters the cache like any other, and so remains the batch's answer afterwards.
        if (agoraMs() < l.prontoMs && !controle.processamentoConcluido) {
            s.Corpo = R::respostaAssincrona(
                cabecalho + R::status(1, QStringLiteral("Lote Aguardando Processamento")) +
                R::dadosRecepcao(l));
            return s;
        }
        bool erros = false;
        QString eventos;
        for (const Resultado &r : l.resultados) {
            erros = erros || !r.aceito();
            // The two-argument form of arg replaces both markers in one pass, so a percent sign
            // followed by a digit inside an id or an event's text is not taken for a marker.
            eventos +=
                QStringLiteral("<evento Id=\"%1\"><retornoEvento>%2</retornoEvento></evento>")
                    .arg(esc(r.id), respostas.eventoRetorno2x(r, l, ms0008));
        }
        s.Corpo = R::respostaAssincrona(
            cabecalho +
            (erros ? R::status(3, QStringLiteral("Lote processado com erros em alguns eventos"))
                   : R::status(2, QStringLiteral("Lote processado com sucesso"))) +
            R::dadosRecepcao(l) +
            QStringLiteral("<dadosProcessamentoLote><versaoAplicativoProcessamentoLote>"
                           "receita-sim "
                           "1.0</versaoAplicativoProcessamentoLote></dadosProcessamentoLote>"
                           "<retornoEventos>") +
            eventos + QStringLiteral("</retornoEventos>"));
        // The cost is the size in whole kilobytes, with a minimum of 1: 500 bytes cost 1 and 10240
        // bytes cost 10. The cache takes ownership of the new entry and deletes it at once if it
        // alone exceeds the limit, in which case the next query builds the answer again.
        if (!ms0008)
            respostasProntas.insert(protocolo, new RespostaPronta{l.contribuinte, s.Corpo},
                                    std::max<qsizetype>(1, s.Corpo.size() / 1024));
        return s;
    }

    // The same refusal for a stored batch and a ready answer, so the cache does not change what a
    // foreign certificate is told.
    static TRespostaSimulador certificadoDeOutro(const QString &contribuinte) {
        return R::recusaLote(422, contribuinte,
                             {QStringLiteral("MS0015"),
                              QStringLiteral("O certificado digital utilizado não pertence ao "
                                             "contribuinte do lote."),
                              {}});
    }

    // ---------------------------------------------------------- 1.x

    TRespostaSimulador receberSoap(const QByteArray &corpo, const QString &cnpj,
                                   const TControleSimulador &controle) {
        Doc doc = lerXml(corpo);
        xmlNode *n = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
        n = filho(filho(filho(n, "Body"), "ReceberLoteEventos"), "loteEventos");
        xmlNode *reinfLote = primeiroElemento(n);
        const QString ns = nsDe(reinfLote);
        // Only the start of the namespace is fixed, so any version of the 1.x batch is taken and
        // echoed in the answer.
        if (!reinfLote || !ns.startsWith(R::base() + QStringLiteral("envioLoteEventos/v")))
            return R::falhaSoap(400, QStringLiteral("Envelope ou lote inválido."));
        // The last segment of the namespace without its leading v: one ending in /v1_05_01 gives
        // 1_05_01.
        const QString versao = ns.section(u'/', -1).mid(1);
        // The batch is kept under the id of its answer; a closing accepted in it
        // is kept apart under the protocol by which its totals are consulted.
        Lote l;
        // The number is padded with zeros to 18 digits, so 42 becomes ID000000000000000042. This
        // id goes into the answer as the id of retornoLoteEventos.
        l.protocolo = QStringLiteral("ID%1").arg(estado.proximoNumero(), 18, 10, QLatin1Char('0'));
        l.assincrono = false;
        // The sender's root comes from the certificate, as the 1.x batch is stored for whoever
        // transmits it; a closing takes the contributor from its own event below.
        l.contribuinte = raiz(cnpj);
        l.versao = versao;
        l.dhRecepcao = agora();
        l.recebidoMs = agoraMs();
        l.prontoMs = l.recebidoMs + controle.processamentoMs(1); // what a closing waits
        estado.novoLote(l);
        QString eventos;
        bool erros = false;
        int ordem = 0;
        for (xmlNode *ev = filho(filho(reinfLote, "loteEventos"), "evento"); ev; ev = ev->next) {
            if (!nomeLocal(ev, "evento"))
                continue;
            // Examined and judged one after the other, so an event sees the effects of the
            // previous ones, and its result is part of this same answer rather than of a later
            // query.
            Resultado r = avaliar(serializar(doc.get(), primeiroElemento(ev)), cnpj, controle);
            if (r.id.isEmpty())
                r.id = atributo(ev, "id");
            erros = erros || !r.aceito();
            QString protocolo;
            // Just an accepted R-2099 goes to a protocol of its own. A refused one is stored with
            // the other events and answered at once, with an empty protocol.
            const bool fechamento = r.tipo == TTipoEvento::teR2099 && r.aceito();
            if (fechamento) {
                // The closing is processed apart; its totals come by consultation.
                Lote f = l;
                // The copy keeps the reception times and the 1.x mark, so the closing waits until
                // the prontoMs computed above. It is the single result of its own batch, at
                // position 0, where consultarSoap looks for it, and ordem does not advance.
                f.protocolo = protocolo = respostas.novoProtocolo();
                f.contribuinte = raiz(r.nrInsc);
                f.versao = r.versao;
                estado.novoLote(f);
                estado.gravarResultado(f.protocolo, 0, r, R::chavePeriodo(r));
            } else {
                estado.gravarResultado(l.protocolo, ordem++, r, R::chavePeriodo(r));
            }
            eventos += QStringLiteral("<evento id=\"%1\">%2</evento>")
                           .arg(esc(r.id), respostas.evtTotal1x(r, protocolo, fechamento));
        }
        TRespostaSimulador s;
        s.ContentType = "text/xml; charset=utf-8";
        // Each refusal affects the status of the whole batch: one refused event among many is
        // enough for code 2.
        s.Corpo = R::envelope(
            QStringLiteral("<ReceberLoteEventosResponse xmlns=\"http://sped.fazenda.gov.br/\">"
                           "<ReceberLoteEventosResult><Reinf "
                           "xmlns=\"%1retornoLoteEventos/v%2\">"
                           "<retornoLoteEventos id=\"%3\"><ideTransmissor><IdTransmissor>%4"
                           "</IdTransmissor></ideTransmissor><status><cdStatus>%5</cdStatus>"
                           "<descRetorno>%6</descRetorno></status><retornoEventos>")
                .arg(R::base(), versao, l.protocolo, esc(cnpj),
                     erros ? QStringLiteral("2") : QStringLiteral("1"),
                     erros ? QStringLiteral("Lote processado com erros")
                           : QStringLiteral("Lote processado com sucesso")) +
            eventos +
            QStringLiteral("</retornoEventos></retornoLoteEventos></Reinf>"
                           "</ReceberLoteEventosResult></ReceberLoteEventosResponse>"));
        return s;
    }

    TRespostaSimulador consultarSoap(const QByteArray &corpo, const QString &cnpj,
                                     const TControleSimulador &controle) {
        reinf::TDocumentoRetorno leitura;
        if (!leitura.carregar(QString::fromUtf8(corpo)))
            return R::falhaSoap(400, QStringLiteral("Envelope inválido."));
        const TNoRetorno body = leitura.raiz().elemento("Body");
        // Two operations ask for the same totals and differ in their element and in the name of
        // the contributor's field. The one found also names the response elements.
        const bool novo = body.elemento("ConsultaResultadoFechamento2099").valido();
        const QString operacao = novo ? QStringLiteral("ConsultaResultadoFechamento2099")
                                      : QStringLiteral("ConsultaInformacoesConsolidadas");
        const QString nrInsc =
            novo ? body.texto("nrInsc") : body.texto("numeroInscricaoContribuinte");
        const QString protocolo = body.texto("numeroProtocoloFechamento");
        // Catches the case where neither operation is present, since the older one was merely
        // assumed above.
        if (!body.elemento(operacao.toLatin1().constData()))
            return R::falhaSoap(400, QStringLiteral("Operação desconhecida."));
        if (cnpj.left(8) != raiz(nrInsc).left(8))
            return R::falhaSoap(403, QStringLiteral("Certificado não pertence ao contribuinte."));
        // A protocol of the 2.x exchange is dropped here and treated as unknown, the counterpart
        // of the test in consultarAssincrono.
        std::optional<Lote> l = estado.lote(protocolo);
        if (l && l->assincrono)
            l.reset();
        Resultado r;
        const QString versao = l && !l->versao.isEmpty() ? l->versao : QStringLiteral("1_05_01");
        // An unknown protocol is not a SOAP fault: it is answered with a normal totals document
        // whose result holds the occurrence, in version 1_05_01 for want of a batch to take it
        // from.
        if (!l || l->resultados.isEmpty()) {
            r.ocorrencias.append({QStringLiteral("MS0004"),
                                  QStringLiteral("Protocolo %1 não encontrado.").arg(protocolo),
                                  {}});
        } else {
            r = l->resultados.first();
        }
        const bool processando = l && agoraMs() < l->prontoMs;
        const bool ms0008 = controle.atinge("consulta") && controle.falha == u"ms0008";
        const QString contri = raiz(nrInsc);
        const QString chave = QStringLiteral("2000|") + r.perApur;
        // The totals are computed at the time of the query from the events then accepted under the
        // period's key, and are included only when the closing was accepted and its wait is over.
        // Until then the block holds just indExistInfo.
        const QString conteudo =
            QStringLiteral("<Reinf xmlns=\"%1evtTotalContrib/v%2\"><evtTotalContrib "
                           "id=\"%3\"><ideEvento>%4</ideEvento><ideContri><tpInsc>1"
                           "</tpInsc><nrInsc>%5</nrInsc></ideContri>%6<infoRecEv>"
                           "<nrProtEntr>%7</nrProtEntr><dhProcess>%8</dhProcess>"
                           "<tpEv>2099</tpEv><idEv>%9</idEv>")
                .arg(R::base(), versao, respostas.novoIdRetorno(contri),
                     tag(QStringLiteral("perApur"), r.perApur), esc(contri),
                     ms0008 ? R::ideStatus(r, false, true) : R::ideStatus(r, processando),
                     esc(protocolo), agora(), esc(r.id)) +
            QStringLiteral("</infoRecEv><infoTotalContrib><indExistInfo>1</indExistInfo>"
                           "%1</infoTotalContrib></evtTotalContrib></Reinf>")
                .arg(r.aceito() && !processando ? R::blocoRTom(estado.aceitos(contri, chave))
                                                : QString());
        TRespostaSimulador s;
        s.ContentType = "text/xml; charset=utf-8";
        // The first marker appears four times, and arg replaces each of them with the operation's
        // name, so the response elements match the request.
        s.Corpo = R::envelope(QStringLiteral("<%1Response xmlns=\"http://sped.fazenda.gov.br/\">"
                                             "<%1Result>%2</%1Result></%1Response>")
                                  .arg(operacao, conteudo));
        return s;
    }

    // ---------------------------------------------------------- receipt query

    // GET /consulta/reciboevento/<kind>/<tpInsc>/<nrInsc>[/<value>…]: the
    // accepted, not excluded events of that kind of the contributor whose
    // elements hold every further value given (a period, an establishment, a
    // counterpart…), each with its receipt. Events of a batch still being
    // processed are not shown.
    TRespostaSimulador consultarRecibo(const QString &resto, const QString &cnpj) {
        QStringList partes;
        // Split before decoding, so that an encoded slash inside a value does not cut it in two.
        // For R2010/1/12345678/2024-05 the parts are the kind, the registration type, the number
        // and one filter.
        for (const QString &p : resto.split(u'/', Qt::SkipEmptyParts))
            partes.append(QUrl::fromPercentEncoding(p.toUtf8()));
        QString codigo = partes.value(0).toUpper();
        // Accepts the kind without its hyphen: r2010 is raised to R2010 and becomes R-2010, while
        // R-2010 has six characters and is left alone.
        if (codigo.size() == 5 && codigo.startsWith(u'R'))
            codigo.insert(1, u'-');
        const auto tipo = reinf::StrToTipoEvento(codigo);
        TRespostaSimulador s;
        auto recusa = [&](int http, const QString &contribuinte, const Ocorrencia &o) {
            s.Status = http;
            s.Corpo =
                R::respostaRecibos(contribuinte, 1, QStringLiteral("Consulta recusada."), {o}, {});
            return s;
        };
        // A kind known to the library but with an empty namespace stem is refused like an unknown
        // one.
        if (!tipo || reinf::dadosTipoEvento(*tipo).namespaceStem[0] == 0)
            return recusa(400, {},
                          {QStringLiteral("MS0006"),
                           QStringLiteral("Tipo de evento desconhecido: %1.").arg(partes.value(0)),
                           {}});
        // Also protects the access to partes[2] below.
        if (partes.size() < 3)
            return recusa(400, {},
                          {QStringLiteral("MS0002"),
                           QStringLiteral("A consulta não identifica o contribuinte."),
                           {}});
        const QString contribuinte = raiz(partes[2]);
        if (cnpj.left(8) != contribuinte.left(8))
            return recusa(422, contribuinte,
                          {QStringLiteral("MS0015"),
                           QStringLiteral("O certificado digital utilizado não pertence ao "
                                          "contribuinte nem a quem tenha procuração para "
                                          "representá-lo."),
                           {}});
        const QStringList filtros = partes.mid(3);
        // Read once, so that the whole list is judged at the same instant and a batch cannot
        // become ready halfway through.
        const qint64 agoraMs_ = agoraMs();
        QString eventos;
        for (const auto &[r, l] :
             estado.recibosDoTipo(contribuinte, reinf::TipoEventoToStr(*tipo))) {
            if (agoraMs_ < l.prontoMs)
                continue;
            // A filter matches a value in any element of the event, and their order does not
            // matter. With no filters the test is true and the kind's events are all listed.
            if (!std::all_of(filtros.cbegin(), filtros.cend(),
                             [&](const QString &f) { return r.valores.contains(f); }))
                continue;
            eventos +=
                QStringLiteral("<evento id=\"%1\"><retornoEvento>%2</retornoEvento></evento>")
                    .arg(esc(r.id), respostas.eventoRetorno2x(r, l, false, true));
        }
        // Finding nothing is not an HTTP error: the status is left as it was, and the occurrence
        // tells the caller that the list is empty.
        if (eventos.isEmpty())
            s.Corpo = R::respostaRecibos(
                contribuinte, 1, QStringLiteral("Nenhum evento encontrado."),
                {{QStringLiteral("MS0008"),
                  QStringLiteral("Não há informações a retornar para a consulta."),
                  {},
                  2}},
                {});
        else
            s.Corpo = R::respostaRecibos(contribuinte, 0, QStringLiteral("SUCESSO"), {}, eventos);
        return s;
    }

    TRespostaSimulador rotear(const std::string &metodo, const QString &c, const QByteArray &corpo,
                              const QString &cnpj, const TControleSimulador &controle) {
        if (metodo == "POST" && c == u"/recepcao/lotes")
            return receberAssincrono(lerLoteAssincrono(corpo, cnpj, controle), controle);
        // Compiled once, on first use. The protocol must be a single segment: a further slash
        // makes the path fall through to the 404.
        static const QRegularExpression consultaLote(QStringLiteral("^/consulta/lotes/([^/]+)$"));
        if (const auto m = consultaLote.match(c); metodo == "GET" && m.hasMatch())
            return consultarAssincrono(m.captured(1), cnpj, controle);
        // The rest may be empty or hold any number of segments; consultarRecibo does the checking
        // and refuses a missing kind.
        static const QRegularExpression recibo(QStringLiteral("^/consulta/reciboevento/(.*)$"));
        if (const auto m = recibo.match(c); metodo == "GET" && m.hasMatch())
            return consultarRecibo(m.captured(1), cnpj);
        // Only the end of the path is compared, so the SOAP services answer under any prefix.
        if (metodo == "POST" && c.endsWith(u"RecepcaoLoteReinf.svc"))
            return receberSoap(corpo, cnpj, controle);
        if (metodo == "POST" && c.endsWith(u"ConsultasReinf.svc"))
            return consultarSoap(corpo, cnpj, controle);
        TRespostaSimulador s;
        s.Status = 404;
        s.ContentType = "text/plain";
        s.Corpo = "recurso desconhecido";
        return s;
    }
};

TSimuladorReceita::TSimuladorReceita(const TConfiguracaoSimulador &configuracao)
    : F(std::make_unique<Estado>(configuracao)) {}

// Defined here, where Estado is complete, because the unique_ptr needs its full definition to
// destroy it.
TSimuladorReceita::~TSimuladorReceita() = default;

// Must be called without trava held, since it takes the lock itself, and takes it only after the
// validation so that other requests are not kept waiting by it. A failure is recorded and printed
// but does not change the answer.
void TSimuladorReceita::conferirLeiaute(const TRespostaSimulador &s) {
    const QString erro = validarRespostaPublicada(s.Corpo, F->conf.PastaSchemas);
    std::lock_guard trava(F->trava);
    ++F->respostasConferidas;
    if (erro.isEmpty())
        return;
    F->foraDoLeiaute.append(erro);
    std::fprintf(stderr, "receita-sim: resposta fora do leiaute publicado: %s\n", qPrintable(erro));
}

// Both values are read under one lock, so the list of refused answers matches the count.
std::pair<int, QStringList> TSimuladorReceita::respostasForaDoLeiaute() {
    std::lock_guard trava(F->trava);
    return {F->respostasConferidas, F->foraDoLeiaute};
}

QList<EventoAceito> TSimuladorReceita::aceitos() {
    std::lock_guard trava(F->trava);
    return F->estado.todosAceitos();
}

TRespostaSimulador TSimuladorReceita::atender(const std::string &metodo, const std::string &caminho,
                                              const QByteArray &corpo,
                                              const QString &cnpjCertificado) {
    // Read for each request, so a changed control file takes effect without a restart. The copy is
    // local, which lets a fault be cleared below for this request alone.
    TControleSimulador controle = TControleSimulador::ler(F->conf.ArquivoControle);
    const QString c = QString::fromStdString(caminho);
    // Covers both exchanges: /consulta in the 2.x paths and ConsultasReinf.svc in SOAP. What does
    // not match counts as a reception for the faults.
    const bool consulta = c.contains(u"/consulta", Qt::CaseInsensitive) ||
                          c.contains(u"Consultas", Qt::CaseInsensitive);
    // Remembered before falha may be cleared. The connection is then closed on each answered
    // request while this fault is configured, although only the requests it hits are marked as
    // lost.
    const bool perdidaConfigurada = controle.falha == u"perdida";
    // A fault of the answer is counted when it changes one, after the request.
    if (!falhaNaResposta(controle) &&
        !F->falhas.contar(controle, consulta ? "consulta" : "recepcao"))
        controle.falha.clear(); // this request is not hit
    // Such a fault answers in place of the service: the batch is not read, the state is not
    // touched and the answer is not checked against the layouts.
    if (auto falha = respostaDeFalha(controle, consulta)) {
        falha->AtrasoMs += controle.atrasoMs;
        return *falha;
    }
    // A batch received is read and its events examined before the state's lock, which
    // only the rules and the state's reads and writes need: batches of many contributors
    // are checked side by side.
    std::optional<Estado::LoteLido> lido;
    if (metodo == "POST" && c == u"/recepcao/lotes")
        lido = F->lerLoteAssincrono(corpo, cnpjCertificado, controle);
    TRespostaSimulador s;
    {
        std::lock_guard trava(F->trava);
        try {
            // Declared inside the scope of the lock, so the transaction ends before the lock is
            // released. confirmar is reached only when the handling did not throw; a refusal is a
            // normal result and is confirmed as well.
            TEstadoServico::Transacao transacao(F->estado);
            s = lido ? F->receberAssincrono(std::move(*lido), controle)
                     : F->rotear(metodo, c, corpo, cnpjCertificado, controle);
            transacao.confirmar();
        } catch (const EEstadoServico &e) {
            // Starts from an empty answer, so nothing built before the failure reaches the client.
            // This return also skips the layout check, the answer faults and the configured delay.
            // Exceptions of other types pass on to the caller.
            s = TRespostaSimulador();
            s.Status = 500;
            s.Corpo = R::respostaAssincrona(
                R::status(99, QStringLiteral("Erro interno do serviço: %1").arg(e.what())));
            return s;
        }
    }
    // Only the REST paths are checked against the published layouts. It has to stay outside the
    // block above, because both branches lock trava again.
    if (c.startsWith(u"/recepcao") || c.startsWith(u"/consulta")) {
        if (s.Conferida) {
            std::lock_guard trava(F->trava);
            ++F->respostasConferidas;
        } else {
            conferirLeiaute(s);
        }
    }
    // Applied after the layout check, so an answer altered by a fault is not recorded as one that
    // the simulator built wrongly.
    aplicarFalhaNaResposta(controle, consulta, F->falhas, s);
    // Added to any delay already set by the answer's fault, so the two accumulate.
    s.AtrasoMs += controle.atrasoMs;
    s.Perdida = controle.falha == u"perdida";
    s.FecharConexao = perdidaConfigurada;
    return s;
}

} // namespace receita_sim
