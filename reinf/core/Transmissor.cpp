#include "reinf/core/Transmissor.h"

#include "host/Rotinas.h"
#include "reinf/core/Evento1000.h"
#include "reinf/core/Evento9000.h"
#include "reinf/core/GenericReinf.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <exception>
#include <optional>

namespace reinf {

namespace {

const QString CR = QStringLiteral("\r");

// Folder of the schema files: REINF_SCHEMAS when set, else "Lib/Schemas/Reinf"
// under the folder of the running program.
QString pastaSchemasPadrao() {
    const QString env = qEnvironmentVariable("REINF_SCHEMAS");
    if (!env.isEmpty())
        return env;
    QString pasta;
    if (QCoreApplication::instance())
        pasta = QCoreApplication::applicationDirPath();
    else
        pasta = QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).absolutePath();
    return QDir(pasta).filePath(QStringLiteral("Lib/Schemas/Reinf"));
}

// Joins message lines with a CR, the first without separator.
void adicionarLinha(QString &mensagem, const QString &linha) {
    if (!mensagem.isEmpty())
        mensagem += CR;
    mensagem += linha;
}

// "A" / "NE" / "P" for the return codes "0" / "1" / "2"; "" for any other.
QString situacaoDoRetorno(const QString &cdRetorno) {
    const QString c = cdRetorno.trimmed();
    if (c == u"0")
        return QStringLiteral("A");
    if (c == u"1")
        return QStringLiteral("NE");
    if (c == u"2")
        return QStringLiteral("P");
    return {};
}

int statusDoRetorno(const QString &cdRetorno) {
    return cdRetorno.trimmed().toInt();
}

bool temMs0008(const TIdeStatus &s) {
    for (const TRegOcorrs &o : s.regOcorrs)
        if (o.codResp.trimmed() == u"MS0008")
            return true;
    return false;
}

// Whether an answer of the asynchronous service carries a batch status at all:
// a body that is not the service's (an HTML error page, a cut text, nothing)
// must not read as status 0.
bool temStatusAssincrono(const QString &texto) {
    static const QRegularExpression status(
        QStringLiteral("<([A-Za-z_][\\w.-]*:)?(cdResposta|cdRetorno)[\\s>]"));
    return texto.contains(status);
}

int statusDaSituacao(const QString &situacao) {
    if (situacao == u"A")
        return 0;
    if (situacao == u"P")
        return 2;
    return 1;
}

} // namespace

TTransmissor &TTransmissor::getInstance() {
    static TTransmissor instancia;
    return instancia;
}

TTransmissor::TTransmissor() : FComponente(std::make_unique<TComponenteReinf>()) {}

TTransmissor::~TTransmissor() = default;

void TTransmissor::configurarTransmissor(double pIdApuracaoReinf) {
    FIdApuracaoReinf = pIdApuracaoReinf;
    auto q = TGenericReinf::getInstance().getDataSet(
        QStringLiteral("select dravo.so_numero(e.cgc) as cgc, e.uf, "
                       "pkg_reinf_apuracao.buscacodigoversaoreinf(localtimestamp::date) "
                       "as versao, a.ambiente, p.caminho_certificado, p.senha_certificado "
                       "from dravo_fis.reinf_apuracao a "
                       "join dravo_fis.empresa e on e.codigo_empresa = a.codigo_empresa "
                       "join dravo_nfe.parametros p on p.codigo_empresa = e.codigo_empresa "
                       "where a.id_reinf_apuracao = :id_reinf_apuracao"));
    q->ParamByName(QStringLiteral("id_reinf_apuracao")).setAsFloat(pIdApuracaoReinf);
    q->Open();
    if (q->IsEmpty())
        throw Erro(QStringLiteral("Não foi possivel localizar parametros NFe para a empresa "
                                  "correspondente! Verifique!"));
    FConfigurado = false;
    FIdContribuinte = q->FieldByName(QStringLiteral("cgc")).AsString();
    FUF = q->FieldByName(QStringLiteral("uf")).AsString();
    const qint64 versao = q->FieldByName(QStringLiteral("versao")).AsInteger();
    FVersao =
        versao >= 0 && versao < QuantidadeVersoes ? static_cast<TVersaoReinf>(versao) : v2_01_02;
    FAmbiente = int(q->FieldByName(QStringLiteral("ambiente")).AsInteger());
    FCaminhoCertificado = q->FieldByName(QStringLiteral("caminho_certificado")).AsString();
    QByteArray senha = q->FieldByName(QStringLiteral("senha_certificado")).AsString().toUtf8();
    q->Close();
    if (FCaminhoCertificado.isEmpty() || !QFileInfo(FCaminhoCertificado).isFile()) {
        senha.fill('\0');
        throw Erro(QStringLiteral("Certificado não encontrado (") + FCaminhoCertificado +
                   QStringLiteral(")! Verifique!"));
    }
    configurarComponente(senha);
    senha.fill('\0');
    FConfigurado = true;
}

void TTransmissor::configurarComponente(const QByteArray &senha) {
    TConfiguracoesReinf &c = FComponente->Configuracoes;
    c.Certificados.ArquivoPFX = FCaminhoCertificado;
    c.Certificados.setSenha(senha);
    c.Certificados.VerificarValidade = true;

    c.Geral.VersaoDF = FVersao;
    // The libraries named here only have to give SHA-256: OpenSSL and xmlsec do
    // the work whatever the names.
    c.Geral.SSLLib = libWinCrypt;
    c.Geral.SSLHttpLib = httpWinHttp;
    c.Geral.SSLCryptLib = cryWinCrypt;
    c.Geral.SSLXmlSignLib = xsLibXml2;
    c.Geral.ExibirErroSchema = true;
    c.Geral.RetirarAcentos = true;
    c.Geral.FormatoAlerta = QString::fromLatin1(FormatoAlertaPadrao);
    c.Geral.FormaEmissao = teNormal;
    c.Geral.Salvar = false;
    c.Geral.IdContribuinte = FIdContribuinte;

    // A certificate of an earlier configuration must not sign or open the channel
    // for this one.
    FComponente->SSL().DescarregarCertificado();
    FComponente->WebServices().Http().descarregarCertificado();
    FComponente->SSL().SSLDgst = dgstSHA256;
    FComponente->SSL().SSLType = layout2x() ? LT_TLSv1_2 : LT_all;
    FComponente->WebServices().Http().SSLType = FComponente->SSL().SSLType;

    c.WebServices.Ambiente = FAmbiente == 1 ? taHomologacao : taProducao;
    c.WebServices.UF = FUF;
    c.WebServices.Visualizar = false;
    c.WebServices.Salvar = false;
    c.WebServices.AjustaAguardaConsultaRet = true;
    c.WebServices.AguardarConsultaRet = 2000;
    c.WebServices.Tentativas = 2;
    c.WebServices.IntervaloTentativas = 2000;
    c.WebServices.TimeOut = 5000;
    c.WebServices.ProxyHost.clear();
    c.WebServices.ProxyPort.clear();
    c.WebServices.ProxyUser.clear();
    c.WebServices.ProxyPass.clear();

    c.Arquivos.SepararPorCNPJ = false;
    c.Arquivos.Salvar = false;
    c.Arquivos.SepararPorMes = false;
    c.Arquivos.AdicionarLiteral = false;
    c.Arquivos.PathSalvar.clear();
    c.Arquivos.PathSchemas = pastaSchemasPadrao();
}

void TTransmissor::limparTransmissor() {
    FComponente->Eventos().Clear();
}

void TTransmissor::registrarUltimaTroca(const QString &mensagem, const QString &protocolo,
                                        const QDateTime &data) {
    FUltimaMensagem = mensagem;
    FUltimoProtocolo = protocolo;
    FUltimaDataProcessamento = DataOuHoje(data);
}

QString TTransmissor::codigoTipoEventoCarregado() const {
    QString codigo;
    FComponente->Eventos().ReinfEventos.paraCada([&](TReinfEvento &e, int) {
        if (codigo.isEmpty())
            codigo = TipoEventoToStr(e.TipoEvento());
    });
    return codigo;
}

int TTransmissor::enviarEvento(double pIdEvento) {
    int resultado = -1;
    if (FComponente->Eventos().Count() == 0)
        return resultado;
    if (AoProgredir) {
        TProgressoEnvio p;
        p.Fase = TProgressoEnvio::TFase::Envio;
        p.IdEvento = pIdEvento;
        p.TipoEvento = codigoTipoEventoCarregado();
        if (!AoProgredir(p))
            throw EEnvioInterrompido();
    }
    TGenericReinf &registro = TGenericReinf::getInstance();
    const bool v2x = layout2x();
    FUltimoRecibo.clear();

    // Signing or sending failed: nothing reached the Receita (or nothing that we
    // know of). The row keeps its situation and learns why.
    try {
        FComponente->AssinarEventos();
        FComponente->Enviar();
    } catch (const std::exception &e) {
        const QString motivo = QString::fromUtf8(e.what());
        try {
            registro.registrarMensagem(pIdEvento, motivo);
        } catch (...) {
            // the error of the send is the one the caller must see
        }
        throw;
    }

    TEnvioLote &envio = FComponente->WebServices().EnvioLote;
    QString textoEnvio, resposta, protocolo;
    QString situacao = QStringLiteral("NE");
    QDateTime dataProcessamento;
    TRetEnvioLote *ret = nullptr;
    try {
        textoEnvio = envio.DadosMsg;
        resposta = envio.RetWS;
        dataProcessamento = DataServidor();
        ret = &envio.RetEnvioLote();
        if (!resposta.isEmpty()) {
            protocolo = ret->dadosRecepcaoLote.protocoloEnvio.trimmed();
            // Processing only with a protocol to consult: without one the event
            // could never leave "P" and would not be sent again.
            if (v2x && !protocolo.isEmpty())
                situacao = QStringLiteral("P");
        } else {
            resposta = envio.RetornoWS;
        }
    } catch (const std::exception &) {
        // what was read so far is recorded
    }

    const int resultadosPorEvento = ret ? int(ret->evento.size()) : 0;
    if (v2x || resultadosPorEvento == 0) {
        // Batch path.
        if (resposta.trimmed().isEmpty()) {
            const QString mensagem =
                QStringLiteral("A Receita não retornou resposta ao envio do evento.");
            registrarUltimaTroca(mensagem, QString(), dataProcessamento);
            registro.atualizarEvento(pIdEvento, QString(), mensagem, dataProcessamento, textoEnvio,
                                     QString(), QStringLiteral("NE"));
            return -1;
        }
        const QString mensagem = resposta;
        registrarUltimaTroca(mensagem, protocolo, dataProcessamento);
        std::exception_ptr erroGravacao;
        try {
            registro.atualizarEvento(pIdEvento, protocolo, mensagem, FUltimaDataProcessamento,
                                     textoEnvio, resposta, situacao);
        } catch (...) {
            erroGravacao = std::current_exception();
        }
        if (v2x && !protocolo.isEmpty()) {
            try {
                resultado = consultar(pIdEvento, protocolo);
            } catch (const std::exception &) {
                resultado = -1;
            }
            // The outcome the row holds now is the consultation's.
            if (FConsultaRegistrou)
                FUltimaMensagem = FMensagemConsulta;
            // The row stays "P" with its protocol when the consultation could not
            // tell: report processing, never acceptance.
            if (resultado < 0)
                resultado = 2;
        } else {
            resultado = statusDaSituacao(situacao);
        }
        if (erroGravacao)
            std::rethrow_exception(erroGravacao);
        return resultado;
    }

    // Per-event path: one result per event of the batch, in the order of the answer.
    for (const TEventoRetorno &ev : ret->evento) {
        QString protocoloEv, mensagem;
        QString situacaoEv = QStringLiteral("NE");
        QString respostaEv = envio.RetWS;
        const QString envioEv = envio.DadosMsg;
        if (respostaEv.trimmed().isEmpty()) {
            respostaEv = envio.RetornoWS;
            mensagem = respostaEv;
        }
        const TEvtTotal &total = ev.evtTotal;
        const QString tipo = total.InfoRecEv.tpEv.trimmed();
        const QDateTime data = total.InfoRecEv.dhProcess;
        const QString cd = total.IdeStatus.cdRetorno.trimmed();
        QString recibo;
        if (tipo == u"2099") {
            protocoloEv = total.InfoRecEv.nrProtEntr.trimmed();
            if (cd == u"2")
                situacaoEv = QStringLiteral("P");
            else if (cd == u"1")
                situacaoEv = QStringLiteral("NE");
            else if (cd == u"0")
                situacaoEv = QStringLiteral("A");
        } else {
            recibo = total.InfoTotal.nrRecArqBase.trimmed();
            if (recibo.isEmpty())
                recibo = total.InfoRecEv.nrRecArqBase.trimmed();
            protocoloEv = recibo;
            situacaoEv = cd == u"0" ? QStringLiteral("A") : QStringLiteral("NE");
        }
        for (const TRegOcorrs &o : total.IdeStatus.regOcorrs)
            adicionarLinha(mensagem, o.codResp + QStringLiteral(" - ") + o.dscResp);
        // A result without a return code says nothing: it is not an acceptance.
        resultado = cd.isEmpty() ? 1 : statusDoRetorno(cd);
        if (cd.isEmpty())
            situacaoEv = QStringLiteral("NE");
        registrarUltimaTroca(mensagem, protocoloEv, data);
        registro.atualizarEvento(pIdEvento, protocoloEv, mensagem, FUltimaDataProcessamento,
                                 envioEv, respostaEv, situacaoEv);
        if (situacaoEv == u"A" && !recibo.isEmpty()) {
            registro.registrarRecibo(pIdEvento, recibo);
            FUltimoRecibo = recibo;
        }
    }
    return resultado;
}

int TTransmissor::consultar(double pIdEvento, const QString &pNumeroProtocolo) {
    if (AoProgredir) {
        TProgressoEnvio p;
        p.Fase = TProgressoEnvio::TFase::Consulta;
        p.IdEvento = pIdEvento;
        if (!AoProgredir(p))
            throw EEnvioInterrompido();
    }
    TGenericReinf &registro = TGenericReinf::getInstance();
    const QString protocoloPedido = pNumeroProtocolo.trimmed();
    FConsultaRegistrou = false;
    FMensagemConsulta.clear();
    auto falhou = [&](const QString &motivo) {
        // Nothing learnt: situation and protocol stay, so the next consultation
        // resumes; the row tells what happened.
        try {
            registro.registrarMensagem(pIdEvento,
                                       QStringLiteral("Não foi possivel consultar o protocolo ") +
                                           protocoloPedido + QStringLiteral(": ") + motivo);
        } catch (...) {
        }
        return -1;
    };
    try {
        if (!FComponente->Consultar(protocoloPedido))
            return falhou(QStringLiteral("a consulta não foi realizada."));
    } catch (const std::exception &e) {
        return falhou(QString::fromUtf8(e.what()));
    }

    TConsultar &consulta = FComponente->WebServices().Consultar;
    const bool v2x = layout2x();
    QString mensagem, situacao, protocolo, recibo;
    QDateTime data;
    int status = -1;
    bool leuAlgo = false;

    // MS0008: nothing is recorded; the status tells what the untouched row holds.
    auto statusMantido = [&] { return statusDaSituacao(registro.situacaoEvento(pIdEvento)); };

    // One result block: return code, date, protocol and occurrences. False when
    // MS0008 was met (stop without recording).
    auto lerBloco = [&](const TIdeStatus &ide, const TInfoRecEv &rec, const QString &prot,
                        const QString &reciboBloco, bool comLocal) {
        if (!ide.cdRetorno.trimmed().isEmpty()) {
            status = statusDoRetorno(ide.cdRetorno);
            situacao = situacaoDoRetorno(ide.cdRetorno);
            leuAlgo = true;
        }
        data = rec.dhProcess;
        protocolo = prot.trimmed();
        if (!reciboBloco.trimmed().isEmpty())
            recibo = reciboBloco.trimmed();
        for (const TRegOcorrs &o : ide.regOcorrs) {
            if (o.codResp.trimmed() == u"MS0008")
                return false;
            QString linha = o.codResp + QStringLiteral(" - ") + o.dscResp;
            if (comLocal)
                linha += QStringLiteral(" ") + o.localErroAviso;
            adicionarLinha(mensagem, linha);
        }
        return true;
    };

    if (!v2x) {
        TRetConsulta_R5011 &r = consulta.RetConsulta_R5011();
        const TEvtTotalContrib &t = r.evtTotalContrib;
        if (t.IdeStatus.cdRetorno.trimmed().isEmpty() && !temMs0008(t.IdeStatus))
            return falhou(QStringLiteral("a resposta da Receita não pôde ser lida."));
        if (!lerBloco(t.IdeStatus, t.InfoRecEv, t.InfoRecEv.nrProtEntr, t.InfoRecEv.nrRecArqBase,
                      false))
            return statusMantido();
    } else {
        TRetEnvioLote &lote = consulta.RetEnvioLote();
        TRetEnvioLote releitura;
        releitura.Leitor = lote.Leitor;
        if (!temStatusAssincrono(lote.Leitor.Arquivo) || !releitura.LerXml())
            return falhou(QStringLiteral("a resposta da Receita não pôde ser lida."));
        const TStatusLote &s = lote.Status;
        status = s.cdStatus;
        leuAlgo = true;
        data = lote.dadosRecepcaoLote.dhRecepcao;
        protocolo = lote.dadosRecepcaoLote.protocoloEnvio.trimmed();
        switch (s.cdStatus) {
        case 0:
            situacao = QStringLiteral("A");
            break;
        case 1:
            situacao = s.descRetorno.toUpper().contains(u"AGUARDANDO PROCESSAMENTO")
                           ? QStringLiteral("P")
                           : QStringLiteral("NE");
            break;
        case 2:
            situacao = QStringLiteral("P");
            break;
        case 3:
        case 7: // batch refused: it can be sent again
            situacao = QStringLiteral("NE");
            break;
        default:
            situacao.clear();
        }
        for (const TOcorrenciaLote &o : s.Ocorrencias)
            adicionarLinha(mensagem, QString::number(o.Codigo) + QStringLiteral(" - ") +
                                         o.Descricao + QStringLiteral(" ") + o.Localizacao);
        for (const TEventoRetorno &ev : lote.evento) {
            if (!ev.evtTotal.Id.isEmpty()) {
                const TEvtTotal &t = ev.evtTotal;
                const QString rc = t.InfoTotal.nrRecArqBase.isEmpty() ? t.InfoRecEv.nrRecArqBase
                                                                      : t.InfoTotal.nrRecArqBase;
                if (!lerBloco(t.IdeStatus, t.InfoRecEv, t.InfoRecEv.nrProtEntr, rc, true))
                    return statusMantido();
            }
            if (!ev.evtRet.Id.isEmpty()) {
                const TevtRet &t = ev.evtRet;
                const QString rc = t.InfoTotal.nrRecArqBase.isEmpty() ? t.InfoRecEv.nrRecArqBase
                                                                      : t.InfoTotal.nrRecArqBase;
                if (!lerBloco(t.IdeStatus, t.InfoRecEv, t.InfoRecEv.nrProtLote, rc, true))
                    return statusMantido();
            }
        }
        const TEvtTotalContrib &r9011 = consulta.RetConsulta_R9011().evtTotalContrib;
        if (!r9011.Id.isEmpty() &&
            !lerBloco(r9011.IdeStatus, r9011.InfoRecEv, r9011.InfoRecEv.nrProtEntr,
                      r9011.InfoRecEv.nrRecArqBase, true))
            return statusMantido();
        const TEvtRetCons &r9015 = consulta.RetConsulta_R9015().evtRetCons;
        if (!r9015.Id.isEmpty() &&
            !lerBloco(r9015.IdeStatus, r9015.InfoRecEv, r9015.InfoRecEv.nrProtLote,
                      r9015.InfoRecEv.nrRecArqBase, true))
            return statusMantido();
    }
    if (!leuAlgo)
        return falhou(QStringLiteral("a resposta da Receita não pôde ser lida."));

    if (protocolo.isEmpty())
        protocolo = protocoloPedido;
    // The status follows what is recorded: a batch still awaiting processing
    // (code 1) is processing, not refused.
    if (!situacao.isEmpty())
        status = statusDaSituacao(situacao);
    // A code outside the known ones tells nothing about the event: it keeps the
    // situation it had, so that it can still be consulted or sent.
    if (situacao.isEmpty())
        situacao = registro.situacaoEvento(pIdEvento);
    registro.atualizarEvento(pIdEvento, protocolo, mensagem, DataOuHoje(data), QString(), QString(),
                             situacao);
    FConsultaRegistrou = true;
    FMensagemConsulta = mensagem;
    FUltimoRecibo.clear();
    if (situacao == u"A") {
        if (!recibo.isEmpty()) {
            registro.registrarRecibo(pIdEvento, recibo);
            FUltimoRecibo = recibo;
        }
        // What an acceptance learnt only now still has to do: an R-1000 records
        // the validity the Receita holds, an R-9000 releases the excluded data.
        // Their failure does not undo the acceptance: the row tells it.
        try {
            const QString tipo = registro.tipoEventoGravado(pIdEvento);
            if (tipo == u"R1000")
                TEvento1000::gravarValidadeAutorizadaDoEvento(pIdEvento);
            else if (tipo == u"R9000")
                TEvento9000::liberarExcluido(pIdEvento);
        } catch (const std::exception &e) {
            registro.registrarMensagem(pIdEvento, QString::fromUtf8(e.what()));
        }
    }
    return status;
}

TpClassTrib TTransmissor::tipoClassificacaoTributaria(int pTipo) {
    const auto m = deCodigo<TpClassTrib>(QStringLiteral("%1").arg(pTipo, 2, 10, QLatin1Char('0')));
    if (!m)
        throw Erro(QStringLiteral("Classificação tributária inválida: %1").arg(pTipo));
    return *m;
}

TindSusp TTransmissor::indicativoDeSuspencao(int pTipo) {
    const auto m = deCodigo<TindSusp>(QStringLiteral("%1").arg(pTipo, 2, 10, QLatin1Char('0')));
    if (!m)
        throw Erro(QStringLiteral("Indicativo de suspensão inválido: %1").arg(pTipo));
    return *m;
}

} // namespace reinf
