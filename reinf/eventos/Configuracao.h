#pragma once
// Settings of the event component, read by the writers, the signer and the exchange.

#include "reinf/eventos/Tipos.h"

#include <QByteArray>
#include <QString>

namespace reinf {

enum TSSLLib { libNone, libOpenSSL, libCapicom, libWinCrypt, libCustom };
enum TSSLCryptLib { cryNone, cryOpenSSL, cryCapicom, cryWinCrypt };
enum TSSLHttpLib { httpNone, httpWinINet, httpWinHttp, httpOpenSSL, httpIndy };
enum TSSLXmlSignLib { xsNone, xsXmlSec, xsMsXml, xsMsXmlCapicom, xsLibXml2 };
enum TSSLType { LT_all, LT_SSLv2, LT_SSLv3, LT_TLSv1, LT_TLSv1_1, LT_TLSv1_2, LT_TLSv1_3 };
enum TSSLDgst { dgstMD2, dgstMD4, dgstMD5, dgstRMD160, dgstSHA, dgstSHA1, dgstSHA256, dgstSHA512 };
enum TFormaEmissao { teNormal, teContingencia };

inline constexpr const char *FormatoAlertaPadrao =
    "TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%.";

// Section "Reinf" of the general settings.
struct TGeralConfReinf {
    TVersaoReinf VersaoDF = v1_03_00;
    QString IdContribuinte; // CNPJ or CPF, digits
    QString IdTransmissor;
    TContribuinte TipoContribuinte = tcPessoaJuridica;
    bool ExibirErroSchema = false;
    bool RetirarAcentos = true;
    bool Salvar = false;
    QString FormatoAlerta = QString::fromLatin1(FormatoAlertaPadrao);
    TFormaEmissao FormaEmissao = teNormal;
    // Libraries of the secure channel. Whatever is chosen, the work is done by
    // OpenSSL and xmlsec; the values only have to be able to give SHA-256.
    TSSLLib SSLLib = libOpenSSL;
    TSSLCryptLib SSLCryptLib = cryOpenSSL;
    TSSLHttpLib SSLHttpLib = httpOpenSSL;
    TSSLXmlSignLib SSLXmlSignLib = xsXmlSec;
};

// Web-service settings.
struct TWebServicesConfReinf {
    TTipoAmbiente Ambiente = taProducao;
    QString UF;
    bool Visualizar = false;
    bool Salvar = false;
    bool AjustaAguardaConsultaRet = false;
    int AguardarConsultaRet = 0; // ms
    int Tentativas = 5;
    int IntervaloTentativas = 1000; // ms
    int TimeOut = 5000;             // ms
    QString ProxyHost, ProxyPort, ProxyUser, ProxyPass;
};

// File settings.
struct TArquivosConfReinf {
    QString PathSchemas; // folder of the schema files, with or without a final "/"
    QString PathSalvar;
    QString PathReinf;
    bool Salvar = false;
    bool SepararPorCNPJ = false;
    bool SepararPorMes = false;
    bool AdicionarLiteral = false;
};

// The certificate: a PKCS#12 (.pfx) file and its password.
class TCertificadosConfReinf {
public:
    TCertificadosConfReinf() = default;
    TCertificadosConfReinf(const TCertificadosConfReinf &) = delete;
    TCertificadosConfReinf &operator=(const TCertificadosConfReinf &) = delete;
    ~TCertificadosConfReinf() { limparSenha(); }

    QString ArquivoPFX;
    bool VerificarValidade = true;

    // The password is kept only in memory and wiped when replaced or destroyed.
    void setSenha(const QByteArray &senha) {
        limparSenha();
        FSenha = senha;
        FSenha.detach();
    }
    void setSenha(const QString &senha) { setSenha(senha.toUtf8()); }
    const QByteArray &senha() const { return FSenha; }

private:
    void limparSenha();
    QByteArray FSenha;
};

struct TConfiguracoesReinf {
    TGeralConfReinf Geral;
    TWebServicesConfReinf WebServices;
    TArquivosConfReinf Arquivos;
    TCertificadosConfReinf Certificados;
};

} // namespace reinf
