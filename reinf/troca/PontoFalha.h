#pragma once
// Fault points for the tests of the durable send: places where the process can
// be made to die at once (SIGKILL, nothing cleaned up), to prove that a send
// survives a crash at that moment. Only a test enables them, through the
// environment variable REINF_PONTO_FALHA:
//   REINF_PONTO_FALHA=<point>      dies the first time the point is reached
//   REINF_PONTO_FALHA=<point>#<n>  dies the n-th time (1 = the first)
// Points:
//   http.aposEnvio          the whole request of a send left, no answer read yet
//   envio.aposResposta      the answer of a send was read, nothing of it recorded
//   resultado.entreGravacoes inside the transaction that records a result, after
//                           the situation and before the receipt and follow-ups
// Unset (every installation), a point costs one look-up of a cached value.

namespace reinf {

// Whether the point named is the one enabled (it may still wait for its n-th pass).
bool pontoDeFalhaAtivo(const char *nome);
// Kills the process when the point is the one enabled and its count is reached.
void pontoDeFalha(const char *nome);

} // namespace reinf
