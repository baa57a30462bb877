#include "reinf/core/Evento9000.h"

#include "reinf/core/Construtores.h"
#include "reinf/core/EnvioLotes.h"
#include "reinf/core/Transmissor.h"
#include "reinf/core/TravaEnvio.h"

#include <QList>
#include <QPair>
#include <algorithm>

namespace reinf {

using namespace construtores;

namespace {

// The release routine of an excluded kind; "" for kinds without one.
QString rotinaLiberacao(EnumTipoEvento tipo) {
    switch (tipo) {
    case EnumTipoEvento::teR2010:
        return QStringLiteral("LIBERARR2010EXCLUIDO");
    case EnumTipoEvento::teR2050:
        return QStringLiteral("LIBERARR2050EXCLUIDO");
    case EnumTipoEvento::teR2055:
        return QStringLiteral("LIBERARR2055EXCLUIDO");
    case EnumTipoEvento::teR2060:
        return QStringLiteral("LIBERARR2060EXCLUIDO");
    case EnumTipoEvento::teR4010:
        return QStringLiteral("LIBERARR4010EXCLUIDO");
    case EnumTipoEvento::teR4020:
        return QStringLiteral("LIBERARR4020EXCLUIDO");
    case EnumTipoEvento::teR4040:
        return QStringLiteral("LIBERARR4040EXCLUIDO");
    case EnumTipoEvento::teR4080:
        return QStringLiteral("LIBERARR4080EXCLUIDO");
    default:
        return {};
    }
}

} // namespace

void TEvento9000::apurarEvento(const QString &pTipoEvento) {
    TStoredProc sp;
    sp.setStoredProcName(QStringLiteral("DRAVO_FIS.PKG_REINF_APURACAO.GERAREVENTOEXCLUSAO"));
    sp.ParamByName(QStringLiteral("P_ID_REINF_APURACAO")).setAsFloat(FIdReinfApuracao);
    sp.ParamByName(QStringLiteral("P_TIPO_EVENTO")).setAsString(pTipoEvento);
    sp.ExecProc();
}

void TEvento9000::liberarExcluido(double pIdExclusao) {
    auto q = TGenericReinf::getInstance().getDataSet(QStringLiteral(
        "select er.tipo_evento, e.id_reinf_apuracao from dravo_fis.reinf_evento e "
        "join dravo_fis.reinf_evento er on er.id_reinf_evento = e.id_reinf_evento_referencia "
        "where e.id_reinf_evento = :id_reinf_evento and e.tipo_evento = 'R9000'"));
    q->ParamByName(QStringLiteral("id_reinf_evento")).setAsFloat(pIdExclusao);
    q->Open();
    if (q->IsEmpty())
        return;
    const QString rotina = rotinaLiberacao(TGenericReinf::tipoEvento(q->Fields(0).AsString()));
    const double apuracao = q->Fields(1).AsFloat();
    q->Close();
    if (rotina.isEmpty())
        return;
    // The release writes the contributor's period: one writer at a time.
    TTravaEnvio trava(apuracao);
    executarRotina(rotina, QStringLiteral("P_ID_REINF_EVENTO"), pIdExclusao);
}

void TEvento9000::enviar() {
    FErros.clear();
    auto q = TGenericReinf::getInstance().getDataSet(QStringLiteral(
        "select er.tipo_evento as tipo_evento_referencia, e.id_reinf_evento "
        "from dravo_fis.reinf_evento e "
        "join dravo_fis.reinf_evento er on er.id_reinf_evento = e.id_reinf_evento_referencia "
        "where e.id_reinf_apuracao = :id_reinf_apuracao and e.situacao_rfb = 'NE' "
        "and e.tipo_evento = 'R9000' order by e.id_reinf_evento"));
    q->ParamByName(QStringLiteral("id_reinf_apuracao")).setAsFloat(FIdReinfApuracao);
    q->Open();
    QList<double> ids;
    for (q->First(); !q->Eof(); q->Next())
        ids.append(q->FieldByName(QStringLiteral("id_reinf_evento")).AsFloat());
    q->Close();

    TTransmissor &t = TTransmissor::getInstance();
    TGenericReinf &registro = TGenericReinf::getInstance();
    auto anotar = [&](double id, const QString &texto) {
        if (!FErros.isEmpty())
            FErros += QStringLiteral("\r");
        FErros += texto;
        try {
            registro.registrarMensagem(id, texto);
        } catch (...) {
            // the row could not take it; the pass still reports it
        }
    };
    // Under the 2.x layouts several exclusions go in batches, as the periodic events do;
    // each row's result is read back and told as the single send tells it.
    const int loteMaximo = t.layout2x() ? TEnvioLotes::loteMaximo() : 1;
    if (ids.size() > 1 && loteMaximo > 1) {
        TEnvioLotes lotes(loteMaximo);
        try {
            for (const double id : ids) {
                FIdEvento = id;
                // As in the single send: a row that cannot be loaded or signed is told on
                // the row and the pass goes on; a stop, an answer not known or the
                // database gone end the pass.
                try {
                    t.limparTransmissor();
                    carregarDados(id);
                    lotes.adicionarCarregado(id);
                } catch (const EEnvioInterrompido &) {
                    throw;
                } catch (const EEnvioSemResposta &) {
                    throw;
                } catch (const ErroBanco &) {
                    throw;
                } catch (const std::exception &e) {
                    anotar(id, QString::fromUtf8(e.what()));
                }
            }
            lotes.concluir();
        } catch (...) {
            // What is in flight stays "P" with its protocol: the next pass settles it.
            lotes.abandonar();
            throw;
        }
        FStatus = 0;
        for (const double id : ids) {
            const QString situacao = registro.situacaoEvento(id).trimmed();
            if (situacao == u"A")
                continue;
            if (situacao == u"P") {
                FStatus = std::max(FStatus, 2);
                continue;
            }
            FStatus = FStatus == 2 ? 2 : 1;
            auto m = registro.getDataSet(
                QStringLiteral("select coalesce(mensagem, '') from dravo_fis.reinf_evento "
                               "where id_reinf_evento = :id_reinf_evento"));
            m->ParamByName(QStringLiteral("id_reinf_evento")).setAsFloat(id);
            m->Open();
            const QString mensagem = m->IsEmpty() ? QString() : m->Fields(0).AsString();
            m->Close();
            const QString texto = QStringLiteral("Não foi possivel realizar a exclusão do evento "
                                                 "previamente transmitido. Segue abaixo o retorno "
                                                 "da Receita.\r") +
                                  mensagem;
            // One line per distinct answer: a batch refused whole answers the same for all.
            if (FErros.contains(texto))
                registro.registrarMensagem(id, texto);
            else
                anotar(id, texto);
        }
        return;
    }
    for (const double id : ids) {
        FIdEvento = id;
        try {
            t.limparTransmissor();
            carregarDados(id);
            FStatus = t.enviarEvento(id);
        } catch (const EEnvioInterrompido &) {
            throw;
        } catch (const EEnvioSemResposta &) {
            throw; // settled by the next pass before anything else leaves
        } catch (const ErroBanco &) {
            throw; // the database is gone or refused: the pass stops here
        } catch (const std::exception &e) {
            FStatus = -1;
            anotar(id, QString::fromUtf8(e.what()));
            continue;
        }
        if (FStatus != 0) {
            // Still processing: the release follows the acceptance the
            // consultation brings. Refused: the row tells why.
            if (FStatus != 2)
                anotar(id, QStringLiteral("Não foi possivel realizar a exclusão do evento "
                                          "previamente transmitido. Segue abaixo o retorno da "
                                          "Receita.\r") +
                               t.UltimaMensagem());
            continue;
        }
        // The release of the excluded data went with the acceptance, in the
        // transaction that recorded it.
    }
}

void TEvento9000::carregarDados(double vIdEvento) {
    auto q = TGenericReinf::getInstance().getDataSet(QStringLiteral(
        "select er.id_reinf_evento as id, 1 as proc_emi, "
        "pkg_reinf_apuracao.buscaversaoreinf(a.data_inicial) as ver_proc, 0 as tp_insc, "
        "dravo.so_numero(em.cgc) as nr_insc, "
        "substr(ev.tipo_evento, 1, 1) || '-' || substr(ev.tipo_evento, 2, 10) as tp_evento, "
        "trim(coalesce(ev.numero_recibo, ev.numero_protocolo)) as nr_rec_evt, "
        "to_char(a.data_inicial, 'yyyy-mm') as per_apu "
        "from dravo_fis.reinf_evento er "
        "join dravo_fis.reinf_apuracao a on a.id_reinf_apuracao = er.id_reinf_apuracao "
        "join dravo_fis.reinf_evento ev on ev.id_reinf_evento = er.id_reinf_evento_referencia "
        "join dravo_fis.empresa em on em.codigo_empresa = a.codigo_empresa "
        "where er.id_reinf_evento = :id_reinf_evento and er.tipo_evento = 'R9000' "
        "and er.situacao_rfb = 'NE'"));
    q->ParamByName(QStringLiteral("id_reinf_evento")).setAsFloat(vIdEvento);
    q->Open();
    if (q->IsEmpty())
        eventoNaoEncontrado(QStringLiteral("R-9000"), vIdEvento);
    auto campo = [&q](const char *nome) -> TField & {
        return q->FieldByName(QString::fromLatin1(nome));
    };
    TTransmissor &t = TTransmissor::getInstance();
    TR9000Collection &col = t.Componente().Eventos().ReinfEventos.R9000;
    col.Clear();
    TevtExclusao &ev = col.New().evtExclusao();
    ev.Sequencial = sequencial(campo("id").AsFloat());
    ev.IdeEvento.ProcEmi = peAplicEmpregador;
    ev.IdeEvento.VerProc = campo("ver_proc").AsString();
    ev.ideContri.TpInsc = tiCNPJ;
    ev.ideContri.NrInsc = campo("nr_insc").AsString();
    ev.infoExclusao.tpEvento = campo("tp_evento").AsString();
    ev.infoExclusao.nrRecEvt = campo("nr_rec_evt").AsString();
    ev.infoExclusao.perApu = campo("per_apu").AsString();
}

} // namespace reinf
