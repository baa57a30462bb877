// libFuzzer target over the readers of the service's answers: whatever the
// bytes, the readers return without crashing, hanging or leaking.

#include "reinf/troca/Retorno.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho) {
    const QString texto =
        QString::fromUtf8(reinterpret_cast<const char *>(dados), static_cast<qsizetype>(tamanho));
    reinf::TRetEnvioLote lote;
    lote.Leitor.Arquivo = texto;
    lote.LerXml();
    for (const auto &e : lote.evento)
        (void)e.evtTotal.InfoTotal.RTom.vlrTotalBaseRet.emCentavos();
    reinf::TevtRet ret;
    ret.Leitor.Arquivo = texto;
    ret.LerXML();
    reinf::TRetConsulta_R5011 r5011;
    r5011.Leitor.Arquivo = texto;
    r5011.LerXml();
    reinf::TRetConsulta_R9015 r9015;
    r9015.Leitor.Arquivo = texto;
    r9015.LerXml();
    (void)lote.SalvarINI();
    (void)reinf::conteudoInternoXml(texto, "Reinf");
    return 0;
}
