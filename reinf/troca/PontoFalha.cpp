/*
 * Reads once, at first use, which point is enabled and on which pass it fires, then counts the
 * passes through that point and kills the process when the number is reached.
 */
#include "reinf/troca/PontoFalha.h"

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <string>

#include <unistd.h>

namespace reinf {

namespace {

struct PontoConfigurado {
    std::string nome;
    int vez = 1;
};

const PontoConfigurado &configurado() {
    static const PontoConfigurado p = [] {
        PontoConfigurado r;
        const char *v = std::getenv("REINF_PONTO_FALHA");
        if (!v || !*v)
            return r;
        std::string s(v);
        const auto cerquilha = s.find('#');
        if (cerquilha != std::string::npos) {
            // "http.aposEnvio#3" gives the name http.aposEnvio and 3; "#0" or a text that is no
            // number gives 1.
            r.vez = std::max(1, std::atoi(s.c_str() + cerquilha + 1));
            s.resize(cerquilha);
        }
        r.nome = s;
        return r;
    }();
    return p;
}

std::atomic<int> passagens{0};

} // namespace

bool pontoDeFalhaAtivo(const char *nome) {
    const PontoConfigurado &p = configurado();
    return !p.nome.empty() && p.nome == nome;
}

void pontoDeFalha(const char *nome) {
    if (!pontoDeFalhaAtivo(nome))
        return;
    // Only the enabled point gets here, so the shared counter holds its passes alone.
    if (++passagens >= configurado().vez)
        ::kill(::getpid(), SIGKILL);
}

} // namespace reinf
