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

// Where an A3 certificate is: its maker's PKCS#11 module, the token (its label or its
// serial number) and the key (its id in hexadecimal, the id its certificate shares).
struct TTokenA3Conf {
    QString Modulo;
    QString Token;
    QString IdChave;
    // How many wrong PINs the token takes before it locks (its maker says; PKCS#11
    // tells only "few left", "last one" and "locked").
    int TentativasPin = 3;
    // Wrong PINs this system entered since the last right one (kept by the caller).
    int ErrosPin = 0;
};

// The certificate: a PKCS#12 (.pfx) file and its password (A1), or a key in a token
// and its PIN (A3, when A3.Modulo is set). The password or PIN is the secret below.
class TCertificadosConfReinf {
public:
    TCertificadosConfReinf() = default;
    TCertificadosConfReinf(const TCertificadosConfReinf &) = delete;
    TCertificadosConfReinf &operator=(const TCertificadosConfReinf &) = delete;
    ~TCertificadosConfReinf() { limparSenha(); }

    QString ArquivoPFX;
    TTokenA3Conf A3;
    bool VerificarValidade = true;
    bool ehA3() const { return !A3.Modulo.isEmpty(); }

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
