#pragma once
// Check digits of the Brazilian registration numbers.

#include <QString>

namespace reinf {

// 14 characters (its punctuation . / - and blanks ignored): 12 digits or upper-case letters
// and 2 check digits, modulus 11 with each character worth its code minus 48 (so "A" is 17):
// the numeric CNPJ and the alphanumeric one from July 2026 alike. Lower-case letters and
// repeated digits ("00000000000000") are refused.
bool cnpjValido(const QString &cnpj);
// 11 digits (punctuation ignored), modulus 11.
bool cpfValido(const QString &cpf);
// The two check digits of the 12 first characters of a CNPJ ("" when invalid).
QString digitosCnpj(const QString &base12);

// The characters of a registration number that count: digits and letters, the letters in
// upper case (an alphanumeric CNPJ keeps them); punctuation and blanks go.
QString somenteCaracteresCnpj(const QString &numero);
// A CNPJ as 99.999.999/9999-99 with its letters (12.ABC.345/01DE-35), an 11-character CPF
// as 999.999.999-99; anything else as its significant characters.
QString formatarCnpj(const QString &numero);
// The CNPJ root: the first 8 significant characters, letters kept.
QString raizCnpj(const QString &numero);

} // namespace reinf
