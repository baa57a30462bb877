#pragma once
// Errors of the event component.

#include "host/Erro.h"

namespace reinf {

// Root of the errors of the electronic-document components.
class EDFeException : public Erro {
public:
    using Erro::Erro;
};

// An error of the EFD-Reinf component: generation, signature, validation.
class EComponenteReinfException : public EDFeException {
public:
    using EDFeException::EDFeException;
};

// A certificate that cannot be used: missing or unreadable file, wrong password,
// expired. The message names the file, never the password.
class ECertificadoReinfException : public EComponenteReinfException {
public:
    using EComponenteReinfException::EComponenteReinfException;
};

// An index outside an owning list.
class EListError : public Erro {
public:
    using Erro::Erro;
};

// Bad ini text: a value that is not a number, a date or a known code.
class EIniReinfException : public EComponenteReinfException {
public:
    using EComponenteReinfException::EComponenteReinfException;
};

} // namespace reinf
