#pragma once
// Process-wide start of the cryptographic libraries, done once: OpenSSL's `legacy`
// and `default` providers (so that a .pfx exported with RC2-40 or 3DES loads),
// libxml2's parser and xmlsec with its OpenSSL engine. Every code that loads a
// certificate, signs or verifies calls it first; further calls do nothing.

#include <QString>

namespace reinf {

void inicializarCripto();

// True when the `legacy` provider could be loaded.
bool provedorLegadoCarregado();

// The last error that xmlsec reported on this thread (its own text, no secrets).
QString ultimoErroXmlSec();
void limparErroXmlSec();

} // namespace reinf
