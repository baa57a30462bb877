#pragma once
// Walks of the common blocks, used by every layout file.

#include "reinf/eventos/Percurso.h"
#include "reinf/eventos/ReinfEvento.h"

namespace reinf::blocos {

constexpr TOcorrencia req = ocObrigatorio;
constexpr TOcorrencia opt = ocOpcional;

template <typename V> void ambienteProcesso(V &v, TIdeEvento &i) {
    if constexpr (V::Escrita)
        v.codigo("tpAmb", v.ambiente(), 1, 1, req);
    v.codigo("procEmi", i.ProcEmi, 1, 1, req);
    v.texto("verProc", i.VerProc, 1, 20, req);
}

// Form A: tpAmb, procEmi, verProc.
template <typename V> void ideEventoA(V &v, TIdeEvento &i) {
    v.grupo("ideEvento", [&] { ambienteProcesso(v, i); });
}

// Form B: [indRetif, nrRecibo], perApur, tpAmb, procEmi, verProc.
template <typename V> void ideEventoB(V &v, TIdeEvento2 &i, bool comIndRetif) {
    v.grupo("ideEvento", [&] {
        if (v.se(comIndRetif))
            v.codigo("indRetif", i.IndRetif, 1, 1, req);
        if (v.se(i.IndRetif == trRetificacao))
            v.texto("nrRecibo", i.NrRecibo, 1, 40, req);
        v.texto("perApur", i.PerApur, 7, 7, req);
        ambienteProcesso(v, i);
    });
}

// Form C: indRetif, [nrRecibo], dtApuracao, tpAmb, procEmi, verProc.
template <typename V> void ideEventoC(V &v, TIdeEvento3 &i) {
    v.grupo("ideEvento", [&] {
        v.codigo("indRetif", i.IndRetif, 1, 1, req);
        if (v.se(i.IndRetif == trRetificacao))
            v.texto("nrRecibo", i.NrRecibo, 1, 40, req);
        v.data("dtApuracao", i.dtApuracao, req);
        ambienteProcesso(v, i);
    });
}

// tpInsc, nrInsc (by the contributor type), infoComplContri: the content of ideContri.
template <typename V> void camposIdeContri(V &v, TideContri &c) {
    v.codigo("tpInsc", c.TpInsc, 1, 1, req);
    if constexpr (V::Escrita) {
        if (v.tipoContribuinte() == tcOrgaoPublico || v.tipoContribuinte() == tcPessoaFisica)
            v.texto("nrInsc", c.NrInsc, 11, 14, req);
        else if (c.TpInsc == tiCPF)
            v.texto("nrInsc", c.NrInsc, 11, 11, req);
        else
            v.texto("nrInsc", c.NrInsc.left(8), 8, 8, req);
    } else {
        v.texto("nrInsc", c.NrInsc, 0, 0, req);
    }
    v.grupoSe(!c.infoComplContri.natJur.isEmpty(), "infoComplContri",
              [&] { v.texto("natJur", c.infoComplContri.natJur, 1, 4, req); });
}

template <typename V> void ideContri(V &v, TideContri &c) {
    v.grupo("ideContri", [&] { camposIdeContri(v, c); });
}

// iniValid (required), fimValid (optional).
template <typename V> void periodo(V &v, TidePeriodo &p) {
    v.texto("iniValid", p.IniValid, 7, 7, req);
    v.texto("fimValid", p.FimValid, 7, 7, opt);
}

// The table events' mode: read from the event's own section as "ModoLancamento".
template <typename V> void modoLancamento(V &v, const QString &elemento, TTipoOperacao &modo) {
    if constexpr (!V::Escrita)
        v.naSecao(elemento, [&] { v.codigo("ModoLancamento", modo, 0, 0, req); });
}

// The operation group named after the mode (inclusao, alteracao, exclusao).
template <typename V, typename F> void operacao(V &v, TTipoOperacao modo, F &&f) {
    if constexpr (V::Escrita) {
        const QByteArray tag = codigo(modo).toLatin1();
        v.gerador().abrir(tag.constData());
        f();
        v.gerador().fechar();
    } else {
        f();
    }
}

// ideRespInf, written only when both the name and the CPF are given.
template <typename V> void responsavel(V &v, TideRespInf &r) {
    v.grupoSe(!r.nmResp.isEmpty() && !r.cpfResp.isEmpty(), "ideRespInf", [&] {
        v.texto("nmResp", r.nmResp, 1, 70, req);
        v.texto("cpfResp", r.cpfResp, 11, 11, req);
        v.texto("telefone", r.telefone, 1, 13, opt);
        v.texto("email", r.email, 1, 60, opt);
    });
}

} // namespace reinf::blocos

#define REINF_CORPO_EVENTO(Classe)                                                                 \
    void Classe::escreverCorpo(TEscritor &v) {                                                     \
        corpo(v, *this);                                                                           \
    }                                                                                              \
    void Classe::lerCorpo(TLeitorIni &v) {                                                         \
        corpo(v, *this);                                                                           \
    }
