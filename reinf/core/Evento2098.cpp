/*
 * Sends the reopening events of an assessment and keeps the last event's id and result for the
 * caller. Each unsent row is loaded into the shared transmitter's component after it is cleared,
 * and then sent. The event has no body of its own beyond the common identification.
 */
#include "reinf/core/Evento2098.h"

#include "reinf/core/Construtores.h"
#include "reinf/core/Transmissor.h"

namespace reinf {

using namespace construtores;

void TEvento2098::apurarEvento() {
    executarRotina(QStringLiteral("GERAREVENTOR2098"), QStringLiteral("P_ID_REINF_APURACAO"),
                   FIdReinfApuracao);
}

void TEvento2098::enviar() {
    TTransmissor &t = TTransmissor::getInstance();
    for (const double id : eventosNaoEnviados(FIdReinfApuracao, EnumTipoEvento::teR2098)) {
        t.limparTransmissor();
        // Set before the load, so that IdEvento names the event being worked on even if the load
        // or the send raises. FStatus changes only once enviarEvento returns; with nothing to send
        // it keeps its value, -1 in a new object.
        FIdEvento = id;
        carregarDados(id);
        FStatus = t.enviarEvento(id);
    }
}

void TEvento2098::carregarDados(double pIdEvento) {
    auto q = abrirEvento(
        QStringLiteral("R-2098"), pIdEvento,
        QStringLiteral(
            "select e.id_reinf_evento as id, to_char(a.data_inicial, 'yyyy-mm') as per_apur, "
            "1 as proc_emi, pkg_reinf_apuracao.buscaversaoreinf(a.data_inicial) as ver_proc, "
            "0 as tp_insc, dravo.so_numero(em.cgc) as nr_insc "
            "from dravo_fis.reinf_evento e "
            "join dravo_fis.reinf_apuracao a on a.id_reinf_apuracao = e.id_reinf_apuracao "
            "join dravo_fis.empresa em on em.codigo_empresa = a.codigo_empresa "
            "where e.id_reinf_evento = :id_reinf_evento and e.tipo_evento = 'R2098' "
            "and e.situacao_rfb = 'NE'"));
    TTransmissor &t = TTransmissor::getInstance();
    TR2098Collection &col = t.Componente().Eventos().ReinfEventos.R2098;
    col.Clear();
    TevtReabreEvPer &ev = col.New().evtReabreEvPer();
    identificacao(ev, *q);
}

} // namespace reinf
