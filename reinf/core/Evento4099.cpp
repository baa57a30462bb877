/*
 * Sends the R-4099, which either closes or reopens the 4000 series. The inherited enviarFechamento
 * picks the row and calls back the load, and the same flag is given to both so that they agree on
 * which of the two is meant. The load fills the identification, the person responsible and the
 * closing code.
 */
#include "reinf/core/Evento4099.h"

#include "reinf/core/Construtores.h"
#include "reinf/core/Transmissor.h"

#include <QStringList>

namespace reinf {

using namespace construtores;

void TEvento4099::apurarEvento() {
    executarRotina(QStringLiteral("GERAREVENTOR4099"), QStringLiteral("P_ID_REINF_APURACAO"),
                   FIdReinfApuracao);
}

bool TEvento4099::enviar(bool pFechamento) {
    // pFechamento: the R-4099 that reopens the 4000 series (fechRet 1).
    return enviarFechamento(QStringLiteral("R4099"), pFechamento,
                            [this, pFechamento](double id) { carregarDados(pFechamento, id); });
}

void TEvento4099::carregarDados(bool pFechamento, double pIdEvento) {
    auto q = abrirEvento(
        QStringLiteral("R-4099"), pIdEvento,
        QStringLiteral(
            "select e.id_reinf_evento as id, to_char(a.data_inicial, 'yyyy-mm') as per_apur, "
            "1 as proc_emi, pkg_reinf_apuracao.buscaversaoreinf(a.data_inicial) as ver_proc, "
            "0 as tp_insc, dravo.so_numero(em.cgc) as nr_insc, a.contato_nome as nm_resp, "
            "a.contato_cpf as cpf_resp, a.contato_tel_celular as telefone, "
            "a.contato_email as email "
            "from dravo_fis.reinf_evento e "
            "join dravo_fis.reinf_apuracao a on a.id_reinf_apuracao = e.id_reinf_apuracao "
            "join dravo_fis.empresa em on em.codigo_empresa = a.codigo_empresa "
            "where e.id_reinf_evento = :id_reinf_evento and e.tipo_evento = 'R4099' "
            "and e.situacao_rfb = 'NE'"));

    TTransmissor &t = TTransmissor::getInstance();
    TR4099Collection &col = t.Componente().Eventos().ReinfEventos.R4099;
    col.Clear();
    TevtFech &ev = col.New().evtFech();
    identificacao(ev, *q);
    responsavel(ev.ideRespInf, *q);
    // True gives the reopening, the opposite of what the parameter's name suggests. The query
    // above does not tell the two kinds apart, so loading a row with the wrong flag would build
    // the other event without any error here.
    ev.infoFech.fechRet = pFechamento ? tfrReabertura : tfrFechamento;
}

} // namespace reinf
