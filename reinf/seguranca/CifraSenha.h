#pragma once
// The certificate password at rest: AES-256-GCM with a key that the installation keeps
// outside the database, a random 12-byte IV per value and the 16-byte tag, stored as text
//   aes256gcm:v1:<key id>:<base64 of IV, ciphertext and tag>
// The key id (8 hex digits of a SHA-256 of the key) tells a value made under another key
// from a value that was altered, without telling anything of the key.
//
// The key: REINF_CHAVE_SENHAS, else the key seguranca/chave_senhas of the ini file named
// by REINF_CONFIG; 32 bytes written in base64 (`openssl rand -base64 32`).
//
// No text raised here carries the password, the key or the stored value.

#include "host/Erro.h"

#include <QByteArray>
#include <QString>

namespace reinf {

// A stored password that cannot be read: no key, a key that is not the one that
// encrypted it, a value altered or cut, a value not encrypted at all.
class ESenhaCifrada : public Erro {
public:
    using Erro::Erro;
};

// The installation's key (32 bytes). Raises ESenhaCifrada when none is set or it is not
// 32 bytes of base64.
QByteArray chaveSenhasInstalacao();

// Whether a stored text has the form of an encrypted value (it may still be altered).
bool senhaEstaCifrada(const QString &pValor);

// Encrypts a password under a 32-byte key; each call draws a new IV.
QString cifrarSenha(const QByteArray &pSenha, const QByteArray &pChave);

// The password of a stored value. An empty value is an empty password (a certificate
// without one). Raises ESenhaCifrada for a value in clear, made under another key, or
// altered.
QByteArray decifrarSenha(const QString &pValor, const QByteArray &pChave);

// The same with the installation's key: what the sending path calls.
QByteArray decifrarSenhaInstalacao(const QString &pValor);

} // namespace reinf
