#pragma once
// Check digits of the Brazilian registration numbers.

#include <QString>

namespace reinf {

// 14 characters (punctuation ignored): 12 letters or digits and 2 check digits,
// modulus 11 with each character worth its code minus 48 (so "A" is 17): the
// numeric CNPJ and the alphanumeric one from July 2026 alike. Repeated digits
// ("00000000000000") are refused.
bool cnpjValido(const QString &cnpj);
// 11 digits (punctuation ignored), modulus 11.
bool cpfValido(const QString &cpf);
// The two check digits of the 12 first characters of a CNPJ ("" when invalid).
QString digitosCnpj(const QString &base12);

} // namespace reinf
