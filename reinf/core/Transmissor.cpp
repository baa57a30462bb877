#include "reinf/core/Transmissor.h"

#include "host/Banco.h"
#include "host/Rotinas.h"
#include "reinf/core/Evento1000.h"
#include "reinf/core/Evento9000.h"
#include "reinf/core/GenericReinf.h"
#include "reinf/core/IdEvento.h"
#include "reinf/core/TravaEnvio.h"
#include "reinf/seguranca/Certificado.h"
#include "reinf/seguranca/CifraSenha.h"
#include "reinf/seguranca/TokenA3.h"
#include "reinf/troca/PontoFalha.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSettings>
#include <QXmlStreamReader>

#include <libpq-fe.h>
#include <openssl/crypto.h>
#include <unistd.h>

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

// The occurrence of an event id the Receita already holds: the event is there (a
// send without known answer reached it), so it is never built again under a new id.
const QString CodigoEventoJaRecebido = QStringLiteral("MS9998");

bool temOcorrencia(const TIdeStatus &s, const QString &codigo) {
    for (const TRegOcorrs &o : s.regOcorrs)
        if (o.codResp.trimmed() == codigo)
            return true;
    return false;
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

// Whether a text is a whole XML document: a body cut in transit may still show
// a status and not the protocol that followed it.
bool xmlCompleto(const QString &texto) {
    QXmlStreamReader xml(texto);
    bool temElemento = false;
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement)
            temElemento = true;
    }
    return temElemento && !xml.hasError();
}

int statusDaSituacao(const QString &situacao) {
    if (situacao == u"A")
        return 0;
    if (situacao == u"P")
        return 2;
    return 1;
}

// Every status of a text (batch status and event return codes) is a number.
bool statusNumericos(const QString &texto) {
    static const QRegularExpression status(
        QStringLiteral("<([A-Za-z_][\\w.-]*:)?(cdResposta|cdRetorno)>\\s*([^<]*?)\\s*</"));
    bool algum = false;
    for (auto it = status.globalMatch(texto); it.hasNext();) {
        bool ok = false;
        it.next().captured(3).toInt(&ok);
        if (!ok)
            return false;
        algum = true;
    }
    return algum;
}

// The time an exchange with the Receita may take, the whole request (ms): REINF_TIMEOUT_MS,
// else envio/timeout_ms of the REINF_CONFIG file, else 5 s.
int timeoutTroca() {
    const auto amb = QProcessEnvironment::systemEnvironment();
    QString texto = amb.value(QStringLiteral("REINF_TIMEOUT_MS")).trimmed();
    QString origem = QStringLiteral("REINF_TIMEOUT_MS");
    if (texto.isEmpty() && amb.contains(QStringLiteral("REINF_CONFIG"))) {
        QSettings cfg(amb.value(QStringLiteral("REINF_CONFIG")), QSettings::IniFormat);
        texto = cfg.value(QStringLiteral("envio/timeout_ms")).toString().trimmed();
        origem = QStringLiteral("envio/timeout_ms");
    }
    if (texto.isEmpty())
        return 5000;
    bool ok = false;
    const int ms = texto.toInt(&ok);
    if (!ok || ms < 1000 || ms > 600000)
        throw Erro(QStringLiteral("Tempo limite da troca com a Receita inválido (%1): \"%2\". "
                                  "Informe em milissegundos, de 1000 a 600000.")
                       .arg(origem, texto.left(40)));
    return ms;
}

} // namespace

QString linhaOcorrenciaLote(const TOcorrenciaLote &o) {
    const QString codigo =
        o.CodigoTexto.trimmed().isEmpty() ? QString::number(o.Codigo) : o.CodigoTexto.trimmed();
    QString l = codigo + QStringLiteral(" - ") + o.Descricao.trimmed();
    if (!o.Localizacao.trimmed().isEmpty())
        l += QLatin1Char(' ') + o.Localizacao.trimmed();
    return l;
}

QString mensagemRetornoLote(const TRetEnvioLote &ret) {
    QString m;
    if (ret.Status.cdStatus.presente() || !ret.Status.descRetorno.trimmed().isEmpty())
        adicionarLinha(m, QStringLiteral("%1 - %2")
                              .arg(int(ret.Status.cdStatus))
                              .arg(ret.Status.descRetorno.trimmed()));
    for (const TOcorrenciaLote &o : ret.Status.Ocorrencias)
        adicionarLinha(m, linhaOcorrenciaLote(o));
    return m;
}

bool TTransmissor::respostaLegivel(const QString &pBruta) {
    return temStatusAssincrono(pBruta) && xmlCompleto(pBruta) && statusNumericos(pBruta);
}

bool TTransmissor::recusaDoConteudo(const TRetEnvioLote &pRetorno) {
    if (pRetorno.Status.cdStatus != 7 || pRetorno.Status.Ocorrencias.isEmpty())
        return false;
    bool conteudo = false;
    for (const TOcorrenciaLote &o : pRetorno.Status.Ocorrencias) {
        const QString codigo = QStringLiteral("MS%1").arg(int(o.Codigo), 4, 10, QLatin1Char('0'));
        // The header (the contributor, the certificate) is nobody's event.
        if (o.Localizacao.contains(u"ideContribuinte", Qt::CaseInsensitive) ||
            codigo == u"MS0015" || codigo == u"MS0002")
            return false;
        // The batch's schema, its events, their number.
        if (codigo == u"MS0030" || codigo == u"MS0003" || codigo == u"MS0001" ||
            o.Localizacao.contains(u"/eventos", Qt::CaseInsensitive))
            conteudo = true;
    }
    return conteudo;
}

TAmbienteDoEvento::TAmbienteDoEvento(TTransmissor &pTransmissor, double pIdEvento)
    : FWs(pTransmissor.Componente().Configuracoes.WebServices), FAntes(FWs.Ambiente) {
    const int ambiente = TGenericReinf::getInstance().ambienteEnvio(pIdEvento);
    if (ambiente >= 0)
        FWs.Ambiente = ambiente == 1 ? taHomologacao : taProducao;
}

TAmbienteDoEvento::~TAmbienteDoEvento() {
    FWs.Ambiente = FAntes;
}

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
                       "as versao, a.ambiente, p.caminho_certificado, p.senha_certificado, "
                       "e.codigo_empresa, p.modulo_pkcs11, p.token_a3, p.id_chave_a3, "
                       "p.tentativas_pin_a3, p.erros_pin_a3 "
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
    // The password is stored encrypted under the installation's key; it is decrypted here
    // only, for the component, and wiped once handed over.
    const QString senhaCifrada = q->FieldByName(QStringLiteral("senha_certificado")).AsString();
    FCodigoEmpresa = int(q->FieldByName(QStringLiteral("codigo_empresa")).AsInteger());
    FTokenA3 = {};
    FTokenA3.Modulo = q->FieldByName(QStringLiteral("modulo_pkcs11")).AsString().trimmed();
    FTokenA3.Token = q->FieldByName(QStringLiteral("token_a3")).AsString().trimmed();
    FTokenA3.IdChave = q->FieldByName(QStringLiteral("id_chave_a3")).AsString().trimmed();
    FTokenA3.TentativasPin = int(q->FieldByName(QStringLiteral("tentativas_pin_a3")).AsInteger());
    FTokenA3.ErrosPin = int(q->FieldByName(QStringLiteral("erros_pin_a3")).AsInteger());
    q->Close();
    if (!FTokenA3.Modulo.isEmpty()) {
        FCaminhoCertificado.clear();
        configurarComponente(QByteArray());
        abrirTokenA3();
        FConfigurado = true;
        if (AoConfigurar)
            AoConfigurar(FComponente->Configuracoes);
        return;
    }
    if (FCaminhoCertificado.isEmpty() || !QFileInfo(FCaminhoCertificado).isFile())
        throw Erro(QStringLiteral("Certificado não encontrado (") + FCaminhoCertificado +
                   QStringLiteral(")! Verifique!"));
    QByteArray senha = decifrarSenhaInstalacao(senhaCifrada);
    configurarComponente(senha);
    senha.fill('\0');
    FConfigurado = true;
    if (AoConfigurar)
        AoConfigurar(FComponente->Configuracoes);
}

QByteArray TTransmissor::pinDoAmbiente() {
    const QString arquivo = qEnvironmentVariable("REINF_PIN_A3_ARQUIVO");
    if (!arquivo.isEmpty()) {
        const QFileInfo info(arquivo);
        if (!info.isFile())
            throw ECertificadoReinfException(
                QStringLiteral("Arquivo do PIN do token não encontrado: %1").arg(arquivo));
        const auto outros = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                            QFileDevice::ExeGroup | QFileDevice::ReadOther |
                            QFileDevice::WriteOther | QFileDevice::ExeOther;
        if ((info.permissions() & outros) || info.ownerId() != ::getuid())
            throw ECertificadoReinfException(
                QStringLiteral("O arquivo do PIN do token %1 pode ser lido por outros usuários: "
                               "deixe-o só para o seu dono (chmod 600) e tente de novo.")
                    .arg(arquivo));
        QFile f(arquivo);
        if (!f.open(QIODevice::ReadOnly))
            throw ECertificadoReinfException(
                QStringLiteral("Não foi possível ler o arquivo do PIN do token %1.").arg(arquivo));
        QByteArray pin = f.readAll();
        // One line: the final line break is not part of the PIN.
        while (pin.endsWith('\n') || pin.endsWith('\r'))
            pin.chop(1);
        return pin;
    }
    return qgetenv("REINF_PIN_A3");
}

void TTransmissor::gravarErrosPin(int erros) {
    if (erros == FTokenA3.ErrosPin)
        return;
    TQuery q;
    q.setSQL(QStringLiteral("update dravo_nfe.parametros set erros_pin_a3 = :erros "
                            "where codigo_empresa = :empresa"));
    q.ParamByName(QStringLiteral("erros")).setAsInteger(std::min(erros, 99));
    q.ParamByName(QStringLiteral("empresa")).setAsInteger(FCodigoEmpresa);
    q.ExecSQL();
    FTokenA3.ErrosPin = erros;
    FComponente->Configuracoes.Certificados.A3.ErrosPin = erros;
}

void TTransmissor::abrirTokenA3() {
    TCertificadosConfReinf &c = FComponente->Configuracoes.Certificados;
    // The certificate is read without the PIN: one of another company is refused
    // before anything is asked or signed.
    TPedidoPin pedido;
    pedido.Token = FTokenA3.Token;
    bool achouToken = false, achouChave = false;
    QDateTime validoAte;
    for (const TInfoToken &t : listarTokens(FTokenA3.Modulo)) {
        if (t.Rotulo != FTokenA3.Token && t.Serial != FTokenA3.Token)
            continue;
        achouToken = true;
        pedido.Restantes = tentativasRestantes(FTokenA3, t.Pin);
        for (const TChaveToken &k : t.Certificados)
            if (k.Id.compare(FTokenA3.IdChave, Qt::CaseInsensitive) == 0) {
                achouChave = true;
                pedido.Titular = k.Titular;
                validoAte = k.ValidoAte;
            }
    }
    if (!achouToken)
        throw ETokenAusenteException(
            QStringLiteral("O token %1 não está conectado (módulo %2): conecte o token do "
                           "certificado digital e tente de novo.")
                .arg(descricaoToken(FTokenA3), FTokenA3.Modulo));
    if (!achouChave)
        throw ECertificadoReinfException(
            QStringLiteral("O token %1 não tem o certificado de id %2.")
                .arg(descricaoToken(FTokenA3), FTokenA3.IdChave));
    static const QRegularExpression reCnpj(QStringLiteral(":([0-9A-Z]{12}[0-9]{2})$"));
    const QString cnpj = reCnpj.match(pedido.Titular).captured(1);
    if (cnpj.left(8) != FIdContribuinte.left(8))
        throw ECertificadoReinfException(
            QStringLiteral("O certificado do token %1 (%2) não é da empresa: a raiz do CNPJ do "
                           "contribuinte é %3. Nada foi assinado nem enviado.")
                .arg(descricaoToken(FTokenA3), pedido.Titular, FIdContribuinte.left(8)));

    if (validoAte.isValid() && validoAte < QDateTime::currentDateTimeUtc())
        throw ECertificadoReinfException(
            QStringLiteral("O certificado digital do token %1 está vencido desde %2.")
                .arg(descricaoToken(FTokenA3),
                     validoAte.toLocalTime().toString(QStringLiteral("dd/MM/yyyy"))));

    // Only its last try left, or locked: the token is not tried (abrirChaveToken
    // says so) and the PIN is not asked.
    QByteArray pin;
    if (pedido.Restantes > 1)
        pin = AoPedirPin ? AoPedirPin(pedido) : pinDoAmbiente();
    c.setSenha(pin);
    OPENSSL_cleanse(pin.data(), static_cast<size_t>(pin.size()));
    try {
        FComponente->SSL().CarregarCertificado();
    } catch (const EPinTokenException &e) {
        c.setSenha(QByteArray());
        gravarErrosPin(e.erros());
        throw;
    } catch (...) {
        c.setSenha(QByteArray());
        throw;
    }
    // The token stays open for this action: the PIN is not kept.
    c.setSenha(QByteArray());
    gravarErrosPin(0);
}

QString TTransmissor::textoValidadeCertificado(const QDateTime &fim, const QDateTime &agora) {
    if (!fim.isValid())
        return {};
    const QString data = fim.toLocalTime().toString(QStringLiteral("dd/MM/yyyy"));
    if (fim < agora)
        return QStringLiteral("O certificado digital venceu em %1: nenhum evento será enviado "
                              "até que ele seja renovado.")
            .arg(data);
    const qint64 dias = agora.toLocalTime().date().daysTo(fim.toLocalTime().date());
    if (dias > DiasAvisoValidade)
        return {};
    return QStringLiteral("O certificado digital vence em %1 (%2): providencie a renovação.")
        .arg(data, dias == 0   ? QStringLiteral("hoje")
                   : dias == 1 ? QStringLiteral("amanhã")
                               : QStringLiteral("em %1 dias").arg(dias));
}

QString TTransmissor::avisoValidadeCertificado(double pIdApuracaoReinf) {
    auto q = TGenericReinf::getInstance().getDataSet(
        QStringLiteral("select p.caminho_certificado, p.senha_certificado, p.modulo_pkcs11, "
                       "p.token_a3, p.id_chave_a3 "
                       "from dravo_fis.reinf_apuracao a "
                       "join dravo_nfe.parametros p on p.codigo_empresa = a.codigo_empresa "
                       "where a.id_reinf_apuracao = :id_reinf_apuracao"));
    q->ParamByName(QStringLiteral("id_reinf_apuracao")).setAsFloat(pIdApuracaoReinf);
    q->Open();
    if (q->IsEmpty())
        return {};
    const QString caminho = q->FieldByName(QStringLiteral("caminho_certificado")).AsString();
    const QString senhaCifrada = q->FieldByName(QStringLiteral("senha_certificado")).AsString();
    const QString modulo = q->FieldByName(QStringLiteral("modulo_pkcs11")).AsString().trimmed();
    const QString token = q->FieldByName(QStringLiteral("token_a3")).AsString().trimmed();
    const QString id = q->FieldByName(QStringLiteral("id_chave_a3")).AsString().trimmed();
    q->Close();
    // What cannot be read now (no token, no file) is told by the send itself.
    QDateTime fim;
    try {
        if (!modulo.isEmpty()) {
            for (const TInfoToken &t : listarTokens(modulo))
                if (t.Rotulo == token || t.Serial == token)
                    for (const TChaveToken &k : t.Certificados)
                        if (k.Id.compare(id, Qt::CaseInsensitive) == 0)
                            fim = k.ValidoAte;
        } else if (!caminho.isEmpty() && QFileInfo(caminho).isFile()) {
            QByteArray senha = decifrarSenhaInstalacao(senhaCifrada);
            try {
                fim = TCertificadoA1::carregar(caminho, senha, false)->validoAte();
            } catch (...) {
                OPENSSL_cleanse(senha.data(), static_cast<size_t>(senha.size()));
                throw;
            }
            OPENSSL_cleanse(senha.data(), static_cast<size_t>(senha.size()));
        }
    } catch (const std::exception &) {
        return {};
    }
    return textoValidadeCertificado(fim, QDateTime::currentDateTimeUtc());
}

void TTransmissor::configurarComponente(const QByteArray &senha) {
    TConfiguracoesReinf &c = FComponente->Configuracoes;
    c.Certificados.ArquivoPFX = FCaminhoCertificado;
    c.Certificados.A3 = FTokenA3;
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
    c.WebServices.TimeOut = timeoutTroca();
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

void TTransmissor::exigirForaDeTransacao() {
    if (bancoPadrao().InTransaction())
        throw Erro(QStringLiteral("O envio à Receita não pode ser feito dentro de uma transação "
                                  "aberta: conclua ou desfaça a transação antes de enviar ou "
                                  "consultar."));
}

void TTransmissor::avisar(TProgressoEnvio::TFase fase, double pIdEvento, const QString &tipo) {
    if (!AoProgredir)
        return;
    TProgressoEnvio p;
    p.Fase = fase;
    p.IdEvento = pIdEvento;
    p.TipoEvento = tipo;
    if (!AoProgredir(p))
        throw EEnvioInterrompido();
}

int TTransmissor::enviarEvento(double pIdEvento) {
    if (FComponente->Eventos().Count() == 0)
        return -1;
    avisar(TProgressoEnvio::TFase::Envio, pIdEvento, codigoTipoEventoCarregado());
    exigirForaDeTransacao();
    TGenericReinf &registro = TGenericReinf::getInstance();
    FUltimoRecibo.clear();

    // Signing failed: nothing left. The row keeps its situation and learns why.
    QString lote;
    try {
        TIdEvento::atribuir(*FComponente);
        FComponente->AssinarEventos();
        lote = FComponente->PrepararEnvio();
    } catch (const std::exception &e) {
        registro.registrarMensagem(pIdEvento, QString::fromUtf8(e.what()));
        throw;
    }
    const TLoteEventos &itens = FComponente->WebServices().EnvioLote.Lote;
    const QString idXml = itens.Count() > 0 ? itens.Items(0).Id : QString();

    // What is about to leave is on the row, committed, before the request.
    registro.marcarEnvioPendente(pIdEvento, idXml, lote, FAmbiente);
    return transmitir(pIdEvento, lote, false, [this] { FComponente->EnviarPreparado(); });
}

int TTransmissor::transmitir(double pIdEvento, const QString &pLote, bool reenvio,
                             const std::function<void()> &envio) {
    TGenericReinf &registro = TGenericReinf::getInstance();
    const bool v2x = layout2x();
    // Nothing leaves once the connection holding the contributor's lock is gone:
    // the row stays in doubt, to be settled by the next pass.
    if (AoMarcarEnvio)
        AoMarcarEnvio({pIdEvento});
    TTravaEnvio::conferirSessao();
    try {
        envio();
    } catch (const EFalhaComunicacao &e) {
        const QString motivo = QString::fromUtf8(e.what());
        if (e.nadaEnviado()) {
            // Nothing reached the Receita. A first send goes back to "NE"; a kept
            // batch stays to be sent again as it is.
            if (reenvio)
                registro.registrarMensagem(pIdEvento, motivo);
            else
                registro.desfazerEnvioPendente(pIdEvento, motivo);
            throw;
        }
        const QString texto =
            QStringLiteral("O evento foi enviado, mas a resposta da Receita não chegou: ") +
            motivo +
            QStringLiteral("\rO evento será conferido na Receita antes de qualquer novo envio.");
        registro.registrarMensagem(pIdEvento, texto);
        throw EEnvioSemResposta(texto);
    } catch (const EDFeException &e) {
        // Raised before the request was built (no address for the service).
        if (reenvio)
            registro.registrarMensagem(pIdEvento, QString::fromUtf8(e.what()));
        else
            registro.desfazerEnvioPendente(pIdEvento, QString::fromUtf8(e.what()));
        throw;
    }
    pontoDeFalha("envio.aposResposta");

    TEnvioLote &envioLote = FComponente->WebServices().EnvioLote;
    const QString bruta = envioLote.RetornoWS;
    QString resposta = envioLote.RetWS;
    TRetEnvioLote &ret = envioLote.RetEnvioLote();

    if (v2x || ret.evento.isEmpty()) {
        // Batch path: a batch status must be there, or nobody knows what the
        // Receita did with the batch.
        if (resposta.trimmed().isEmpty())
            resposta = bruta;
        const bool legivel = v2x ? respostaLegivel(bruta) : !resposta.trimmed().isEmpty();
        if (!legivel) {
            QString texto = QStringLiteral("A resposta da Receita ao envio não pôde ser lida; o "
                                           "evento será conferido na Receita antes de qualquer "
                                           "novo envio.");
            if (!bruta.trimmed().isEmpty())
                texto += CR + bruta.left(2000);
            registro.registrarMensagem(pIdEvento, texto);
            throw EEnvioSemResposta(texto);
        }
        const QString protocolo = ret.dadosRecepcaoLote.protocoloEnvio.trimmed();
        const QDateTime data = ret.dadosRecepcaoLote.dhRecepcao;
        if (v2x && protocolo.isEmpty()) {
            if (recusaDoConteudo(ret)) {
                // The batch of this one event was refused for its content: the event
                // is not held and may be corrected and sent again.
                registrarResultado(pIdEvento, QString(), mensagemRetornoLote(ret), data, pLote,
                                   resposta, QStringLiteral("NE"), QString());
                return 1;
            }
            // A status and no protocol that does not blame the event (the service,
            // a gateway, the certificate, the header): nobody can say the batch is
            // not held. The event stays in doubt and the pass stops here.
            const QString texto =
                QStringLiteral("A Receita não confirmou o recebimento do lote (HTTP %1): ")
                    .arg(envioLote.StatusHttp) +
                mensagemRetornoLote(ret) +
                QStringLiteral("\rO evento será conferido na Receita antes de qualquer novo "
                               "envio.");
            registro.registrarMensagem(pIdEvento, texto);
            throw EEnvioSemResposta(texto);
        }
        const QString situacao = v2x ? QStringLiteral("P") : QStringLiteral("NE");
        registrarResultado(pIdEvento, protocolo, resposta, data, pLote, resposta, situacao,
                           QString());
        if (!v2x)
            return statusDaSituacao(situacao);
        int resultado = consultar(pIdEvento, protocolo);
        // The outcome the row holds now is the consultation's.
        if (FConsultaRegistrou)
            FUltimaMensagem = FMensagemConsulta;
        // The row stays "P" with its protocol when the consultation could not
        // tell: report processing, never acceptance.
        if (resultado < 0)
            resultado = 2;
        return resultado;
    }

    // Per-event path: one result per event of the batch, in the order of the answer.
    int resultado = -1;
    for (const TEventoRetorno &ev : ret.evento) {
        QString protocoloEv, mensagem;
        QString situacaoEv = QStringLiteral("NE");
        QString respostaEv = resposta;
        if (respostaEv.trimmed().isEmpty()) {
            respostaEv = bruta;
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
        registrarResultado(pIdEvento, protocoloEv, mensagem, data, pLote, respostaEv, situacaoEv,
                           situacaoEv == u"A" ? recibo : QString());
    }
    return resultado;
}

void TTransmissor::registrarResultado(double pIdEvento, const QString &protocolo,
                                      const QString &mensagem, const QDateTime &data,
                                      const QString &xmlEnvio, const QString &xmlRetorno,
                                      const QString &situacao, const QString &recibo) {
    TGenericReinf &registro = TGenericReinf::getInstance();
    TDatabase &banco = bancoPadrao();
    exigirForaDeTransacao();
    TTransacao t(banco);
    // The receipt first: the database takes no acceptance without it.
    if (situacao == u"A")
        registro.registrarRecibo(pIdEvento, recibo);
    pontoDeFalha("resultado.entreGravacoes");
    registro.atualizarEvento(pIdEvento, protocolo, mensagem, DataOuHoje(data), xmlEnvio, xmlRetorno,
                             situacao);
    if (situacao == u"A") {
        // What an acceptance must do: an R-1000 records the validity the Receita
        // holds, an R-9000 releases the excluded data. Their failure does not undo
        // the acceptance (a savepoint keeps it): the row tells it.
        const QString tipo = registro.tipoEventoGravado(pIdEvento);
        if (tipo == u"R1000" || tipo == u"R9000") {
            auto comando = [](const char *sql) {
                TQuery q;
                q.setSQL(QString::fromLatin1(sql));
                q.ExecSQL();
            };
            comando("savepoint seguimento_aceite");
            try {
                if (tipo == u"R1000")
                    TEvento1000::gravarValidadeAutorizadaDoEvento(pIdEvento);
                else
                    TEvento9000::liberarExcluido(pIdEvento);
                comando("release savepoint seguimento_aceite");
            } catch (const ErroBanco &e) {
                if (PQstatus(banco.Handle()) != CONNECTION_OK)
                    throw;
                comando("rollback to savepoint seguimento_aceite");
                registro.registrarMensagem(pIdEvento, QString::fromUtf8(e.what()));
            } catch (const Erro &e) {
                comando("rollback to savepoint seguimento_aceite");
                registro.registrarMensagem(pIdEvento, QString::fromUtf8(e.what()));
            }
        }
    }
    t.Commit();
    registrarUltimaTroca(mensagem, protocolo, data);
    FUltimoRecibo = situacao == u"A" ? recibo.trimmed() : QString();
}

int TTransmissor::consultar(double pIdEvento, const QString &pNumeroProtocolo) {
    avisar(TProgressoEnvio::TFase::Consulta, pIdEvento, QString());
    exigirForaDeTransacao();
    TGenericReinf &registro = TGenericReinf::getInstance();
    const TAmbienteDoEvento ambiente(*this, pIdEvento);
    const QString protocoloPedido = pNumeroProtocolo.trimmed();
    FConsultaRegistrou = false;
    FMensagemConsulta.clear();
    auto falhou = [&](const QString &motivo) {
        // Nothing learnt: situation and protocol stay, so the next consultation
        // resumes; the row tells what happened.
        registro.registrarMensagem(pIdEvento,
                                   QStringLiteral("Não foi possivel consultar o protocolo ") +
                                       protocoloPedido + QStringLiteral(": ") + motivo);
        return -1;
    };
    try {
        if (!FComponente->Consultar(protocoloPedido))
            return falhou(QStringLiteral("a consulta não foi realizada."));
    } catch (const EDFeException &e) {
        return falhou(QString::fromUtf8(e.what()));
    }

    TConsultar &consulta = FComponente->WebServices().Consultar;
    const bool v2x = layout2x();
    QString mensagem, situacao, protocolo, recibo;
    QDateTime data;
    int status = -1;
    bool leuAlgo = false;
    bool jaRecebido = false;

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
        if (temOcorrencia(ide, CodigoEventoJaRecebido))
            jaRecebido = true;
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

    if (v2x)
        return lerConsultaLote(pIdEvento, protocoloPedido);
    {
        TRetConsulta_R5011 &r = consulta.RetConsulta_R5011();
        const TEvtTotalContrib &t = r.evtTotalContrib;
        if (t.IdeStatus.cdRetorno.trimmed().isEmpty() && !temMs0008(t.IdeStatus))
            return falhou(QStringLiteral("a resposta da Receita não pôde ser lida."));
        if (!lerBloco(t.IdeStatus, t.InfoRecEv, t.InfoRecEv.nrProtEntr, t.InfoRecEv.nrRecArqBase,
                      false))
            return statusMantido();
    }
    if (!leuAlgo)
        return falhou(QStringLiteral("a resposta da Receita não pôde ser lida."));
    if (jaRecebido && situacao != u"A") {
        // The Receita refused this batch because it already holds the event (an
        // earlier send whose answer was lost): the event is settled by its
        // receipt, never built again under a new id.
        registro.voltarParaConferencia(
            pIdEvento, mensagem + CR +
                           QStringLiteral("O evento já está na Receita: o seu recibo será "
                                          "obtido pela consulta por chave do evento."));
        FConsultaRegistrou = true;
        FMensagemConsulta = mensagem;
        return 2;
    }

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
    // The consultation's answer is kept as the event's answer: it is the one that carries the
    // receipt and, for a closing, the Receita's totals.
    registrarResultado(pIdEvento, protocolo, mensagem, data, QString(), consulta.RetornoWS,
                       situacao, situacao == u"A" ? recibo : QString());
    FConsultaRegistrou = true;
    FMensagemConsulta = mensagem;
    return status;
}

int TTransmissor::lerConsultaLote(double pIdEvento, const QString &protocoloPedido) {
    TGenericReinf &registro = TGenericReinf::getInstance();
    TConsultar &consulta = FComponente->WebServices().Consultar;
    TRetEnvioLote &lote = consulta.RetEnvioLote();
    const QString bruta = lote.Leitor.Arquivo;
    // The Receita said nothing about the event: it stays in doubt, unless the
    // receipt query of its own id shows it now.
    auto emDuvida = [&](const QString &motivo) {
        return conferirPorRecibo(pIdEvento,
                                 QStringLiteral("Não foi possivel consultar o protocolo ") +
                                     protocoloPedido + QStringLiteral(": ") + motivo +
                                     QStringLiteral("\rO evento será conferido na Receita antes "
                                                    "de qualquer novo envio."),
                                 false);
    };
    TRetEnvioLote releitura;
    releitura.Leitor = lote.Leitor;
    if (!respostaLegivel(bruta) || !releitura.LerXml())
        return emDuvida(QStringLiteral("a resposta da Receita não pôde ser lida."));
    const int cd = lote.Status.cdStatus;
    const TEvtTotalContrib &r9011 = consulta.RetConsulta_R9011().evtTotalContrib;
    const TEvtRetCons &r9015 = consulta.RetConsulta_R9015().evtRetCons;
    if (cd == 1) {
        // Received and not yet processed, whatever the text says.
        const QString m =
            QStringLiteral("Lote %1 em processamento na Receita (%2); será consultado de novo.")
                .arg(protocoloPedido, mensagemRetornoLote(lote).replace(CR, QStringLiteral("; ")));
        registro.registrarMensagem(pIdEvento, m);
        FConsultaRegistrou = true;
        FMensagemConsulta = m;
        return 2;
    }
    if (cd != 2 && cd != 3) // refused, not found, the service's error: not about the event
        return emDuvida(mensagemRetornoLote(lote).replace(CR, QStringLiteral("; ")));

    // The row's own block: by the id it was sent with; a batch of one answers for it.
    const QString idXml = registro.idEventoEnviado(pIdEvento);
    const TEventoRetorno *proprio = nullptr;
    for (const TEventoRetorno &ev : lote.evento)
        if ((!idXml.isEmpty() && ev.Id.trimmed() == idXml) ||
            (idXml.isEmpty() && lote.evento.size() == 1))
            proprio = &ev;
    const bool comBloco = proprio && (!proprio->evtTotal.Id.isEmpty() ||
                                      !proprio->evtTotal.IdeStatus.cdRetorno.isEmpty() ||
                                      !proprio->evtRet.Id.isEmpty());
    // A closing answers with its totals (R-9011, R-9015) in place of R-9001 / R-9005.
    TEventoRetorno fechamento;
    if (!comBloco && !r9011.Id.isEmpty()) {
        fechamento.Id = idXml;
        fechamento.evtTotal.Id = r9011.Id;
        fechamento.evtTotal.IdeStatus = r9011.IdeStatus;
        fechamento.evtTotal.InfoRecEv = r9011.InfoRecEv;
        proprio = &fechamento;
    } else if (!comBloco && !r9015.Id.isEmpty()) {
        fechamento.Id = idXml;
        fechamento.evtRet.Id = r9015.Id;
        fechamento.evtRet.IdeStatus = r9015.IdeStatus;
        fechamento.evtRet.InfoRecEv = r9015.InfoRecEv;
        proprio = &fechamento;
    } else if (!comBloco) {
        return emDuvida(QStringLiteral("o lote foi processado, mas a resposta não traz o "
                                       "resultado do evento."));
    }
    return registrarRetornoEvento(pIdEvento, proprio, protocoloPedido, QString(),
                                  consulta.RetornoWS);
}

int TTransmissor::registrarRetornoEvento(double pIdEvento, const TEventoRetorno *ev,
                                         const QString &protocoloLote, const QString &nota,
                                         const QString &xmlRetorno) {
    TGenericReinf &registro = TGenericReinf::getInstance();
    if (!ev) {
        registro.registrarMensagem(
            pIdEvento, QStringLiteral("A consulta do lote %1 não trouxe o resultado do evento; "
                                      "ele será consultado de novo.")
                           .arg(protocoloLote));
        return -1;
    }
    const bool total = !ev->evtTotal.Id.isEmpty() || !ev->evtTotal.IdeStatus.cdRetorno.isEmpty();
    const TIdeStatus &ide = total ? ev->evtTotal.IdeStatus : ev->evtRet.IdeStatus;
    const TInfoRecEv &rec = total ? ev->evtTotal.InfoRecEv : ev->evtRet.InfoRecEv;
    QString recibo =
        total ? ev->evtTotal.InfoTotal.nrRecArqBase : ev->evtRet.InfoTotal.nrRecArqBase;
    if (recibo.trimmed().isEmpty())
        recibo = rec.nrRecArqBase;
    recibo = recibo.trimmed();
    QString protocolo = (total ? rec.nrProtEntr : rec.nrProtLote).trimmed();
    if (protocolo.isEmpty())
        protocolo = protocoloLote;
    const QString situacao = situacaoDoRetorno(ide.cdRetorno);
    if (situacao.isEmpty()) {
        registro.registrarMensagem(
            pIdEvento, QStringLiteral("O resultado do evento no lote %1 não pôde ser lido; ele "
                                      "será consultado de novo.")
                           .arg(protocoloLote));
        return -1;
    }
    QString mensagem;
    for (const TRegOcorrs &o : ide.regOcorrs) {
        // Nothing is recorded on an answer that carries MS0008: the status is what the
        // row holds.
        if (o.codResp.trimmed() == u"MS0008")
            return statusDaSituacao(registro.situacaoEvento(pIdEvento));
        adicionarLinha(mensagem, (o.codResp + QStringLiteral(" - ") + o.dscResp +
                                  QStringLiteral(" ") + o.localErroAviso)
                                     .trimmed());
    }
    if (!nota.isEmpty())
        adicionarLinha(mensagem, nota);
    if (situacao == u"NE" && temOcorrencia(ide, CodigoEventoJaRecebido))
        // The Receita already holds this id (an earlier send whose answer was lost):
        // the event is settled by its own receipt, never built again.
        return conferirPorRecibo(pIdEvento,
                                 mensagem + CR +
                                     QStringLiteral("O evento já está na Receita: o seu recibo "
                                                    "será obtido pela consulta por chave do "
                                                    "evento."),
                                 true);
    if (situacao == u"A" && recibo.isEmpty())
        return conferirPorRecibo(
            pIdEvento,
            QStringLiteral("A Receita respondeu que aceitou o evento, mas sem o número do "
                           "recibo; ele será conferido na Receita antes de qualquer novo envio."),
            false);
    registrarResultado(pIdEvento, protocolo, mensagem, rec.dhProcess, QString(), xmlRetorno,
                       situacao, situacao == u"A" ? recibo : QString());
    FConsultaRegistrou = true;
    FMensagemConsulta = mensagem;
    return statusDaSituacao(situacao);
}

int TTransmissor::conferirPorRecibo(double pIdEvento, const QString &motivo, bool semProtocolo) {
    TGenericReinf &registro = TGenericReinf::getInstance();
    const TAmbienteDoEvento ambiente(*this, pIdEvento);
    const TGenericReinf::TEventoEmAberto e = registro.eventoEnviado(pIdEvento);
    int recibo = -1;
    if (layout2x() && !e.IdEventoXml.isEmpty() && !e.XmlEnvio.isEmpty())
        recibo = consultarRecibo(pIdEvento, e.TipoEvento, e.IdEventoXml, e.XmlEnvio);
    if (recibo == 0) {
        FConsultaRegistrou = true;
        FMensagemConsulta = FUltimaMensagem;
        return 0;
    }
    if (recibo == 2)
        return -1; // marked for a person by the receipt query
    if (semProtocolo && recibo == 1) {
        // The duplicate answer says the Receita holds this id; its receipt query does
        // not show it. Sending it again would meet the same answer, building it again
        // would be a second event: a person must look.
        registro.marcarConferirPessoa(
            pIdEvento,
            motivo + CR +
                QStringLiteral("A Receita respondeu que já recebeu o evento %1, mas a consulta "
                               "por chave do evento não o mostra. Nada foi registrado como "
                               "aceito: confira o evento na Receita e retire a marca de "
                               "conferência para que o próximo envio o confira de novo.")
                    .arg(e.IdEventoXml));
        return -1;
    }
    if (semProtocolo)
        registro.voltarParaConferencia(pIdEvento, motivo);
    else
        registro.registrarMensagem(pIdEvento, motivo);
    return -1;
}

int TTransmissor::conferirPendentes(double pIdApuracaoReinf) {
    int abertos = 0;
    for (const TGenericReinf::TEventoEmAberto &e :
         TGenericReinf::getInstance().eventosEmAberto(pIdApuracaoReinf)) {
        const int r = conferir(e);
        if (r < 0 || r == 2)
            ++abertos;
    }
    return abertos;
}

bool TTransmissor::fechamentoLiberado(double pIdEvento) {
    TQuery q;
    q.setSQL(QStringLiteral("select coalesce(dravo_fis.reinf_fechamento_liberado("
                            "cast(:id_reinf_evento as bigint)), true)"));
    q.ParamByName(QStringLiteral("id_reinf_evento")).setAsFloat(pIdEvento);
    q.Open();
    return q.Fields(0).AsBoolean();
}

int TTransmissor::conferirEvento(double pIdEvento) {
    TGenericReinf &registro = TGenericReinf::getInstance();
    for (const TGenericReinf::TEventoEmAberto &e : registro.eventosEmAberto(FIdApuracaoReinf))
        if (e.IdEvento == pIdEvento)
            return conferir(e);
    return statusDaSituacao(registro.situacaoEvento(pIdEvento));
}

int TTransmissor::conferir(const TGenericReinf::TEventoEmAberto &e) {
    // The consultation and a re-send of the same event go where it was sent.
    const TAmbienteDoEvento ambiente(*this, e.IdEvento);
    if (!e.Protocolo.isEmpty())
        return consultar(e.IdEvento, e.Protocolo);
    if (e.XmlEnvio.isEmpty())
        return 2; // nothing kept to ask about or to send again
    avisar(TProgressoEnvio::TFase::Consulta, e.IdEvento, QString());
    exigirForaDeTransacao();
    const int recibo =
        layout2x() ? consultarRecibo(e.IdEvento, e.TipoEvento, e.IdEventoXml, e.XmlEnvio) : 1;
    if (recibo <= 0)
        return recibo;
    if (recibo == 2)
        return -1; // marked for a person: nothing goes again
    // A closing goes again only after every event of its period: a pass settles it
    // before anything else, and the periodic events derived since (a month reopened
    // here) must reach the Receita first. It stays in doubt until the pass's closings.
    if ((e.TipoEvento == u"R2099" || e.TipoEvento == u"R4099") && !fechamentoLiberado(e.IdEvento)) {
        TGenericReinf::getInstance().registrarMensagem(
            e.IdEvento, QStringLiteral("O fechamento enviado sem resposta conhecida não está na "
                                       "Receita; ele será enviado de novo (o mesmo evento) depois "
                                       "dos eventos do período que ainda não foram aceitos."));
        return -1;
    }
    // The Receita does not hold it: the same signed batch, the same id.
    avisar(TProgressoEnvio::TFase::Envio, e.IdEvento, e.TipoEvento);
    TGenericReinf::getInstance().marcarReenvio(e.IdEvento);
    FUltimoRecibo.clear();
    return transmitir(e.IdEvento, e.XmlEnvio, true,
                      [this, &e] { FComponente->ReenviarLote(e.XmlEnvio); });
}

int TTransmissor::consultarRecibo(double pIdEvento, const QString &pTipo,
                                  const QString &pIdEventoXml, const QString &pLote) {
    TGenericReinf &registro = TGenericReinf::getInstance();
    // The key of the query: the kind, the contributor's inscription and, for a
    // periodic event, its period; the event itself is found in the answer by its id.
    static const QRegularExpression contri(
        QStringLiteral("<ideContri>\\s*<tpInsc>\\s*(\\d)\\s*</tpInsc>\\s*<nrInsc>\\s*([^<\\s]+)"
                       "\\s*</nrInsc>"));
    static const QRegularExpression periodo(
        QStringLiteral("<perApur>\\s*([^<\\s]+)\\s*</perApur>"));
    const auto mc = contri.match(pLote);
    if (!mc.hasMatch() || pIdEventoXml.isEmpty()) {
        registro.registrarMensagem(
            pIdEvento, QStringLiteral("O evento enviado sem resposta não pôde ser conferido: o "
                                      "lote gravado não identifica o contribuinte ou o evento."));
        return -1;
    }
    TConsultarReciboEvento &c = FComponente->WebServices().ConsultarReciboEvento;
    c.TipoEvento = pTipo;
    c.Parametros = QStringList{mc.captured(1), mc.captured(2)};
    if (const auto mp = periodo.match(pLote); mp.hasMatch())
        c.Parametros.append(mp.captured(1));
    try {
        c.Consultar();
    } catch (const EDFeException &e) {
        registro.registrarMensagem(
            pIdEvento, QStringLiteral("O evento foi enviado sem resposta conhecida e a consulta "
                                      "do seu recibo falhou; ele será conferido de novo antes "
                                      "de qualquer novo envio: ") +
                           QString::fromUtf8(e.what()));
        return -1;
    }
    const QString bruta = c.RetornoWS;
    if (!temStatusAssincrono(bruta)) {
        registro.registrarMensagem(
            pIdEvento, QStringLiteral("O evento foi enviado sem resposta conhecida e a resposta "
                                      "da consulta do seu recibo não pôde ser lida; ele será "
                                      "conferido de novo antes de qualquer novo envio."));
        return -1;
    }
    TRetEnvioLote &ret = c.RetConsulta();
    for (const TEventoRetorno &ev : ret.evento) {
        if (ev.Id.trimmed() != pIdEventoXml)
            continue;
        QString recibo;
        QDateTime data;
        QString protocolo;
        if (!ev.evtTotal.Id.isEmpty()) {
            const TEvtTotal &t = ev.evtTotal;
            recibo = t.InfoTotal.nrRecArqBase.isEmpty() ? t.InfoRecEv.nrRecArqBase
                                                        : t.InfoTotal.nrRecArqBase;
            data = t.InfoRecEv.dhProcess;
            protocolo = t.InfoRecEv.nrProtEntr;
        } else if (!ev.evtRet.Id.isEmpty()) {
            const TevtRet &t = ev.evtRet;
            recibo = t.InfoTotal.nrRecArqBase.isEmpty() ? t.InfoRecEv.nrRecArqBase
                                                        : t.InfoTotal.nrRecArqBase;
            data = t.InfoRecEv.dhProcess;
            protocolo = t.InfoRecEv.nrProtLote;
        }
        if (recibo.trimmed().isEmpty())
            continue;
        // A receipt the ERP already records for another event is not this event's.
        if (const QString outro = registro.eventoComRecibo(recibo.trimmed(), pIdEvento);
            !outro.isEmpty()) {
            registro.marcarConferirPessoa(
                pIdEvento,
                QStringLiteral("A consulta por chave do evento %1 trouxe o recibo %2, que já é "
                               "o do evento %3. Nada foi registrado como aceito: confira o "
                               "evento na Receita e retire a marca de conferência para que o "
                               "próximo envio o confira de novo.")
                    .arg(pIdEventoXml, recibo.trimmed(), outro));
            return 2;
        }
        registrarResultado(pIdEvento, protocolo.trimmed(),
                           QStringLiteral("Recibo obtido na consulta por chave do evento: o "
                                          "evento enviado sem resposta conhecida foi recebido "
                                          "pela Receita."),
                           data, QString(), bruta, QStringLiteral("A"), recibo.trimmed());
        return 0;
    }
    // The query answered and the event is not among those the Receita holds.
    return 1;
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
