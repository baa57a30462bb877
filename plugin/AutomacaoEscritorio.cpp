/*
 * Takes one company and one month from certificate check to a JSON outcome. After the arguments
 * are validated, empresaDoMes works in two stages: it drives the assessment through
 * executarComandoApuracao, then reads counts and totals back from the database to say how far it
 * got. The assessment id links them: while it is zero the second stage is skipped. A standard
 * exception in either stage becomes "motivo", and the presence of that key decides between success
 * and failure. The transmitter is shared by the process, so its waits are changed only for the
 * length of the first stage.
 */
#include "plugin/AutomacaoEscritorio.h"

#include "host/Banco.h"
#include "plugin/AutomacaoApuracao.h"
#include "reinf/core/TotaisReceita.h"
#include "reinf/core/Transmissor.h"
#include "reinf/seguranca/Certificado.h"
#include "reinf/seguranca/CifraSenha.h"

#include <QDateTime>
#include <QFileInfo>
#include <QJsonArray>

namespace reinf {

namespace {

const QString Enviado = QStringLiteral("Enviado");
const QString Falhou = QStringLiteral("Falhou");

// A reason of the company's failure: it ends the company's road, not the run.
class EFalhaEmpresa : public Erro {
public:
    using Erro::Erro;
};

struct Empresa {
    int codigo = 0;
    QString cnpj, razaoSocial;
    // False when the left join found no parameters row; the path and the password are then empty
    // strings through coalesce.
    bool temParametros = false;
    QString caminhoCertificado, senhaCifrada;
};

// The left join keeps a company that has no parameters row, so an absent certificate gets its own
// message in conferirCertificado instead of passing for an unregistered company.
Empresa lerEmpresa(int codigo) {
    TQuery q;
    q.setSQL(QStringLiteral(
        "select e.cgc, e.razao_social, p.codigo_empresa is not null as tem_parametros, "
        "coalesce(p.caminho_certificado, '') as caminho_certificado, "
        "coalesce(p.senha_certificado, '') as senha_certificado "
        "from dravo_fis.empresa e left join dravo_nfe.parametros p "
        "on p.codigo_empresa = e.codigo_empresa where e.codigo_empresa = :empresa"));
    q.ParamByName("empresa").setAsInteger(codigo);
    q.Open();
    if (q.IsEmpty())
        throw EFalhaEmpresa(QStringLiteral("Empresa %1 não cadastrada.").arg(codigo));
    Empresa e;
    e.codigo = codigo;
    e.cnpj = q.FieldByName("cgc").AsString();
    e.razaoSocial = q.FieldByName("razao_social").AsString();
    e.temParametros = q.FieldByName("tem_parametros").AsBoolean();
    e.caminhoCertificado = q.FieldByName("caminho_certificado").AsString();
    e.senhaCifrada = q.FieldByName("senha_certificado").AsString();
    return e;
}

// The company's certificate, read once and checked before any event is built: an
// expired (or not yet valid) certificate ends the company's road with nothing sent;
// one that ends within 30 days is reported.
QJsonObject conferirCertificado(const Empresa &e) {
    if (!e.temParametros || e.caminhoCertificado.isEmpty())
        throw EFalhaEmpresa(QStringLiteral("A empresa %1 não tem certificado cadastrado "
                                           "(parâmetros NFe): nada foi enviado.")
                                .arg(e.codigo));
    if (!QFileInfo(e.caminhoCertificado).isFile())
        throw EFalhaEmpresa(QStringLiteral("Certificado não encontrado (%1): nada foi enviado.")
                                .arg(e.caminhoCertificado));
    std::unique_ptr<TCertificadoA1> c;
    {
        // The decrypted password exists only in this block. Both ways out overwrite it with zeros,
        // because destroying a QByteArray frees its memory without clearing it.
        QByteArray senha = decifrarSenhaInstalacao(e.senhaCifrada);
        try {
            c = TCertificadoA1::carregar(e.caminhoCertificado, senha, false);
        } catch (...) {
            senha.fill('\0');
            throw;
        }
        senha.fill('\0');
    }
    // The comparisons use UTC on both sides; only the dates shown in messages are turned to local
    // time.
    const QDateTime agora = QDateTime::currentDateTimeUtc();
    const QDateTime ate = c->validoAte().toUTC();
    const QString fim = c->validoAte().toLocalTime().toString(QStringLiteral("dd/MM/yyyy"));
    QJsonObject r{{"arquivo", e.caminhoCertificado},
                  {"titular", c->titular()},
                  {"validoAte", c->validoAte().toUTC().toString(Qt::ISODate)}};
    if (ate < agora)
        throw EFalhaEmpresa(QStringLiteral("Certificado vencido em %1 (%2): nada foi enviado.")
                                .arg(fim, e.caminhoCertificado));
    if (c->validoDe().toUTC() > agora)
        throw EFalhaEmpresa(
            QStringLiteral("Certificado válido somente a partir de %1 (%2): nada foi enviado.")
                .arg(c->validoDe().toLocalTime().toString(QStringLiteral("dd/MM/yyyy")),
                     e.caminhoCertificado));
    // daysTo counts changes of calendar date, not periods of 24 hours: from 23:00 on the 9th to
    // 01:00 on the 10th is 1, and 0 means it ends later today in UTC. The expiry test above has
    // already ruled out negative values. 30 days gives the notice, 31 does not.
    const qint64 dias = agora.daysTo(ate);
    if (dias <= 30)
        r.insert("aviso", QStringLiteral("Certificado vence em %1 (%2 dias).").arg(fim).arg(dias));
    return r;
}

struct Apuracao {
    // A double because the id travels as a JSON number, which is exact for whole numbers up to
    // 2^53. Zero stands for no assessment.
    double id = 0;
    QString situacao;
};

// The assessment of the company and month, found as the automation entry finds it.
Apuracao localizar(int empresa, const QDate &mes) {
    const QJsonObject r =
        executarComandoApuracao({{"comando", "apuracao.localizar"},
                                 {"empresa", empresa},
                                 {"competencia", mes.toString(QStringLiteral("yyyy-MM"))}});
    return {r.value(QStringLiteral("id")).toDouble(),
            r.value(QStringLiteral("situacao")).toString()};
}

// Asks the database each time, since the commands change the situation behind a value read
// earlier. An unknown id gives an empty string, and the trim keeps padding from defeating
// comparisons with codes such as "FE".
QString situacaoApuracao(double id) {
    TQuery q;
    q.setSQL(QStringLiteral(
        "select situacao from dravo_fis.reinf_apuracao where id_reinf_apuracao = :id"));
    q.ParamByName("id").setAsFloat(id);
    q.Open();
    return q.IsEmpty() ? QString() : q.Fields(0).AsString().trimmed();
}

// `extra` carries the command's own options. The name and the id are inserted last, so they
// replace keys of the same name in it.
QJsonObject executar(const QString &comando, double id, QJsonObject extra = {}) {
    extra.insert("comando", comando);
    extra.insert("id", id);
    return executarComandoApuracao(extra);
}

// The events of the assessment by situation, as the database holds them. An event
// excluded by an accepted R-9000 is not counted.
struct Contagem {
    // Each event read falls into exactly one of these four counts.
    int aceitos = 0, recusados = 0, emDuvida = 0, naoEnviados = 0;
    QJsonArray recusas;
};

Contagem contar(double id) {
    Contagem c;
    TQuery q;
    q.setSQL(QStringLiteral(
        "select e.tipo_evento, coalesce(e.situacao_rfb, 'NE') as situacao, "
        "coalesce(e.mensagem, '') as mensagem, "
        "(e.numero_protocolo is not null or e.envio_pendente) as enviado "
        "from dravo_fis.reinf_evento e where e.id_reinf_apuracao = :id "
        "and not exists (select 1 from dravo_fis.reinf_evento x "
        "where x.id_reinf_evento_referencia = e.id_reinf_evento and x.situacao_rfb = 'A') "
        "order by e.id_reinf_evento"));
    q.ParamByName("id").setAsFloat(id);
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
        // A null situation arrives as "NE". A refusal is recognised by two signs together: the
        // event was sent (it has a protocol number or a pending send) and it carries a message. An
        // "NE" event with a message but neither sign of sending counts as not sent.
        const QString s = q.FieldByName("situacao").AsString();
        if (s == QLatin1String("A")) {
            ++c.aceitos;
        } else if (s == QLatin1String("P")) {
            ++c.emDuvida;
        } else if (q.FieldByName("enviado").AsBoolean() &&
                   !q.FieldByName("mensagem").AsString().trimmed().isEmpty()) {
            ++c.recusados;
            // The list stops at 20 entries while the count goes on: 35 refusals give recusados 35
            // and 20 messages. The first refusal is always listed, so a count above zero
            // guarantees that recusas is not empty.
            if (c.recusas.size() < 20)
                c.recusas.append(QJsonObject{
                    {"tipo", q.FieldByName("tipo_evento").AsString()},
                    {"mensagem", q.FieldByName("mensagem").AsString().simplified().left(500)}});
        } else {
            ++c.naoEnviados;
        }
    }
    return c;
}

// The Receita's totals beside the ERP's: the sums of what was withheld and the
// lines that differ.
QJsonObject totais(double id) {
    gravarTotaisReceita(id);
    const QList<TComparacaoTotal> linhas = compararTotais(id);
    TValor receita, erp;
    int diferencas = 0;
    QJsonArray detalhe;
    for (const TComparacaoTotal &t : linhas) {
        // The sums take in every line, not just those that differ, so opposite differences cancel
        // out: one line at +10,00 and another at -10,00 give a "diferenca" of zero with
        // "linhasDiferentes" 2. Read both to judge whether the totals agree.
        receita += t.receitaRetido;
        erp += t.erpRetido;
        if (t.diferente)
            ++diferencas;
        detalhe.append(QJsonObject{{"totalizador", t.tipoTotalizador},
                                   {"eventos", t.origem},
                                   {"grupo", t.grupo},
                                   {"chave", t.chave},
                                   {"codigoReceita", t.codigoReceita},
                                   {"receitaRetido", t.receitaRetido.formatar(QLatin1Char('.'))},
                                   {"erpRetido", t.erpRetido.formatar(QLatin1Char('.'))},
                                   {"temReceita", t.temReceita},
                                   {"diferente", t.diferente}});
    }
    return {{"receitaRetido", receita.formatar(QLatin1Char('.'))},
            {"erpRetido", erp.formatar(QLatin1Char('.'))},
            {"diferenca", (receita - erp).formatar(QLatin1Char('.'))},
            {"linhasDiferentes", diferencas},
            {"linhas", detalhe}};
}

// The exchange's waits, shortened for this command when asked (tests, a simulator
// that answers at once); the transmitter's own settings come back afterwards.
class EsperasDaTroca {
public:
    explicit EsperasDaTroca(int esperaMs)
        : FT(TTransmissor::getInstance()), FAntes(FT.AoConfigurar) {
        // A negative wait leaves the hook untouched; the destructor then merely puts back the same
        // one. Zero is a valid wait.
        if (esperaMs < 0)
            return;
        // The previous hook is copied into the new one and runs first, so its other settings still
        // apply and only the two waits are overridden.
        FT.AoConfigurar = [antes = FAntes, esperaMs](TConfiguracoesReinf &c) {
            if (antes)
                antes(c);
            c.WebServices.AguardarConsultaRet = esperaMs;
            c.WebServices.IntervaloTentativas = esperaMs;
        };
    }
    ~EsperasDaTroca() { FT.AoConfigurar = FAntes; }
    EsperasDaTroca(const EsperasDaTroca &) = delete;
    EsperasDaTroca &operator=(const EsperasDaTroca &) = delete;

private:
    // Must stay declared before FAntes: members are initialised in declaration order, and FAntes
    // is copied out of FT.
    TTransmissor &FT;
    std::function<void(TConfiguracoesReinf &)> FAntes;
};

// Called from catch handlers. After a failed statement PostgreSQL refuses further queries in the
// open transaction, so the counts that follow need this rollback. Its own failure is swallowed to
// keep the original reason.
void desfazerTransacaoAberta() noexcept {
    try {
        if (bancoPadrao().InTransaction())
            bancoPadrao().Rollback();
    } catch (...) {
    }
}

QJsonObject empresaDoMes(const QJsonObject &c) {
    // toInt gives 0 for a missing key and also for text, so "empresa":"12" is refused just like an
    // absent company.
    const int empresa = c.value(QStringLiteral("empresa")).toInt();
    if (empresa <= 0)
        throw Erro(QStringLiteral("Informe a empresa (\"empresa\")."));
    // "2024-05" becomes "2024-05-01", the first day of the month; "2024-13" or a missing period
    // gives an invalid date.
    const QDate mes = QDate::fromString(c.value(QStringLiteral("competencia")).toString() + "-01",
                                        QStringLiteral("yyyy-MM-dd"));
    if (!mes.isValid())
        throw Erro(QStringLiteral("Competência inválida: informe \"competencia\" como AAAA-MM."));
    // An absent "esperaMs" becomes -1, which keeps the transmitter's own waits. The other two are
    // clamped: at least one attempt, and no negative interval.
    const int esperaMs = c.value(QStringLiteral("esperaMs")).toInt(-1);
    const int tentativas = std::max(1, c.value(QStringLiteral("tentativasConsulta")).toInt(10));
    const int intervalo = std::max(0, c.value(QStringLiteral("intervaloConsultaMs")).toInt(3000));

    QJsonObject r{{"empresa", empresa}, {"competencia", mes.toString(QStringLiteral("yyyy-MM"))}};
    double id = 0;
    // Whether the road stopped in the exchange with the Receita (no answer, the service
    // down): a passing reason, worth another pass later, which first settles what was
    // left in doubt.
    bool naTroca = false;
    try {
        const Empresa e = lerEmpresa(empresa);
        r.insert("cnpj", e.cnpj);
        r.insert("razaoSocial", e.razaoSocial);
        r.insert("certificado", conferirCertificado(e));
        const Apuracao a = localizar(empresa, mes);
        id = a.id;
        r.insert("apuracao", id);
        // Lives until the end of the try block, so the transmitter's hook is restored before the
        // catch handler or the counts run, on failure too.
        EsperasDaTroca esperas(esperaMs);
        // A run again resumes where the last one stopped: an assessment already
        // closed goes straight to the send, which first settles with the Receita
        // whatever was left without a known answer.
        if (a.situacao == QLatin1String("AB")) {
            executar(QStringLiteral("apuracao.apurar"), id);
            executar(QStringLiteral("apuracao.fechar"), id);
        }
        naTroca = true;
        // Read again because a.situacao dates from before the closing. The consultation below runs
        // even when nothing is sent here, so a repeated run still asks about closings sent
        // earlier.
        if (situacaoApuracao(id) == QLatin1String("FE"))
            executar(QStringLiteral("apuracao.enviar"), id);
        executar(QStringLiteral("apuracao.consultarFechamentos"), id,
                 {{"tentativas", tentativas}, {"intervaloMs", intervalo}});
        // Reached only when the send and the consultation both returned; an exception in either
        // leaves the flag true for "transitoria".
        naTroca = false;
    } catch (const std::exception &ex) {
        desfazerTransacaoAberta();
        r.insert("motivo", QString::fromUtf8(ex.what()));
    }
    if (id > 0) {
        // Runs after a failure as well, so the answer shows what was accepted before the road
        // stopped.
        try {
            const Contagem n = contar(id);
            const QString sit = situacaoApuracao(id);
            r.insert("situacaoApuracao", sit);
            r.insert("aceitos", n.aceitos);
            r.insert("recusados", n.recusados);
            r.insert("emDuvida", n.emDuvida);
            r.insert("naoEnviados", n.naoEnviados);
            r.insert("recusas", n.recusas);
            // Comes after the counts so that they stay in the answer if it throws. In that case
            // the choice of reason below is skipped and the exception's text becomes "motivo",
            // unless one is already there.
            r.insert("totais", totais(id));
            // The earliest failure keeps its place as the reason; after it come refusals, then
            // events in doubt, then a final situation other than "EV". With 3 refused and 2 in
            // doubt the reason names the refusals, yet "transitoria" is still true because of the
            // 2.
            if (!r.contains("motivo")) {
                if (n.recusados > 0) {
                    // The first refusal says whom to call; the report lists the others.
                    const QJsonObject primeira = n.recusas.first().toObject();
                    // The type and the message go into one arg call, which replaces both places at
                    // once; chained calls could take a "%3" inside the Receita's text for a
                    // placeholder.
                    r.insert("motivo",
                             QStringLiteral("%1 evento(s) recusado(s) pela Receita; %2: %3")
                                 .arg(n.recusados)
                                 .arg(primeira.value("tipo").toString(),
                                      primeira.value("mensagem").toString().left(200)));
                } else if (n.emDuvida > 0)
                    r.insert("motivo", QStringLiteral("%1 evento(s) sem resposta conhecida da "
                                                      "Receita (em processamento).")
                                           .arg(n.emDuvida));
                else if (sit != QLatin1String("EV"))
                    r.insert("motivo",
                             QStringLiteral("A apuração terminou na situação %1.").arg(sit));
            }
        } catch (const std::exception &ex) {
            desfazerTransacaoAberta();
            if (!r.contains("motivo"))
                r.insert("motivo", QString::fromUtf8(ex.what()));
        }
    }
    r.insert("situacao", r.contains("motivo") ? Falhou : Enviado);
    r.insert("transitoria",
             r.contains("motivo") && (naTroca || r.value(QStringLiteral("emDuvida")).toInt() > 0));
    // The answer carries no "ok" key, so ReinfAutomacao adds "ok" true even to a "Falhou". Callers
    // must read "situacao" to learn the company's outcome.
    return r;
}

} // namespace

bool comandoEscritorio(const QString &comando) {
    return comandosEscritorio().contains(comando);
}

QStringList comandosEscritorio() {
    return {QStringLiteral("escritorio.empresa")};
}

// The command's name is not looked at here: a second name added to comandosEscritorio would also
// run empresaDoMes until this function tells them apart.
QJsonObject executarComandoEscritorio(const QJsonObject &comando) {
    return empresaDoMes(comando);
}

} // namespace reinf
