#pragma once
// xmlsec's and OpenSSL's failures as the user reads them: one sentence in Portuguese,
// never the libraries' English texts nor their function names.

#include <QString>

namespace reinf {

// One failure reported to xmlsec's error callback: its reason code (XMLSEC_ERRORS_R_*) and
// its detail, which for a certificate chain carries OpenSSL's verification error
// ("err=20;msg=unable to get local issuer certificate").
QString mensagemErroXmlSec(int pRazao, const char *pDetalhe);

// OpenSSL's verification error of a certificate chain (X509_V_ERR_*); "" when unknown.
QString mensagemErroCadeia(int pCodigo);

} // namespace reinf
