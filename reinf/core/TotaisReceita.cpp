#include "reinf/core/TotaisReceita.h"

#include "host/Banco.h"
#include "reinf/troca/RetornoXml.h"

#include <QMap>

namespace reinf {

namespace {

using Chave = std::pair<QString, QString>; // establishment, revenue code

struct Acumulador {
    QMap<Chave, TTotalReceita> linhas;
    QList<Chave> ordem;

    void somar(const QString &tot, const QString &estab, const QString &cr, TValor base,
               TValor retido, TValor suspenso) {
        if (cr.isEmpty() && base.zero() && retido.zero() && suspenso.zero())
            return;
        const Chave k{estab, cr};
        auto it = linhas.find(k);
        if (it == linhas.end()) {
            it = linhas.insert(k, TTotalReceita{tot, estab, cr, {}, {}, {}});
            ordem.append(k);
        }
        it->base += base;
        it->retido += retido;
        it->suspenso += suspenso;
    }
};

// The groups that carry the establishment: each `ideEstab`, or the block itself.
QList<TNoRetorno> estabelecimentos(const TNoRetorno &bloco) {
    QList<TNoRetorno> l = bloco.elementos("ideEstab");
    if (l.isEmpty())
        l.append(bloco);
    return l;
}

QString inscricao(const TNoRetorno &estab) {
    return estab.nome().compare(QLatin1String("ideEstab"), Qt::CaseInsensitive) == 0
               ? estab.texto("nrInsc")
               : QString();
}

void lerR9011(const TNoRetorno &evt, QList<TTotalReceita> &saida) {
    const TNoRetorno info = evt.elemento("infoTotalContrib");
    if (!info)
        return;
    Acumulador a;
    const QString tot = QStringLiteral("R9011");
    for (const TNoRetorno &estab : estabelecimentos(info)) {
        const QString nr = inscricao(estab);
        for (const TNoRetorno &rtom : estab.elementos("RTom")) {
            const QList<TNoRetorno> crs = rtom.elementos("infoCRTom");
            TValor base = rtom.decimal("vlrTotalBaseRet");
            if (crs.isEmpty()) {
                a.somar(tot, nr, QString(), base, rtom.decimal("vlrTotalRetPrinc"),
                        rtom.decimal("vlrTotalNRetPrinc"));
                continue;
            }
            for (const TNoRetorno &cr : crs) {
                // the base belongs to the service taken once, not to each of its codes
                a.somar(tot, nr, cr.texto("CRTom"), base, cr.decimal("VlrCRTom"),
                        cr.decimal("VlrCRTomSusp"));
                base = {};
            }
        }
        for (const TNoRetorno &rc : estab.elementos("RCPRB"))
            a.somar(tot, nr, rc.texto("CRCPRB"), rc.decimal("vlrBcCPRB"), rc.decimal("vlrCRCPRB"),
                    rc.decimal("vlrCRCPRBSusp"));
    }
    for (const Chave &k : a.ordem)
        saida.append(a.linhas.value(k));
}

// The value the DCTFWeb receives when the answer gives it, else the one informed.
TValor valorDctf(const TNoRetorno &n, const char *dctf, const char *informado) {
    return n.texto(dctf).isEmpty() ? n.decimal(informado) : n.decimal(dctf);
}

void lerR9015(const TNoRetorno &evt, QList<TTotalReceita> &saida) {
    const TNoRetorno info = evt.elemento("infoCR_CNR");
    if (!info)
        return;
    Acumulador a;
    const QString tot = QStringLiteral("R9015");
    for (const TNoRetorno &estab : estabelecimentos(info)) {
        const QString nr = inscricao(estab);
        for (const TNoRetorno &m : estab.elementos("totApurMen"))
            a.somar(tot, nr, m.texto("CRMen"), m.decimal("vlrBaseCRMen"),
                    valorDctf(m, "vlrCRMenDCTF", "vlrCRMenInf"),
                    valorDctf(m, "vlrCRMenSuspDCTF", "vlrCRMenSuspInf"));
    }
    for (const Chave &k : a.ordem)
        saida.append(a.linhas.value(k));
}

TValor valorColuna(const TQuery &q, int coluna) {
    return TValor::deTexto(q.Fields(coluna).AsString()).value_or(TValor{});
}

} // namespace

QList<TTotalReceita> lerTotaisReceita(const QString &xmlRetorno) {
    QList<TTotalReceita> saida;
    if (xmlRetorno.trimmed().isEmpty())
        return saida;
    TDocumentoRetorno doc;
    if (!doc.carregar(xmlRetorno))
        return saida;
    const TNoRetorno raiz = doc.raiz();
    for (const TNoRetorno &evt : raiz.elementos("evtTotalContrib"))
        lerR9011(evt, saida);
    for (const TNoRetorno &evt : raiz.elementos("evtRetCons"))
        lerR9015(evt, saida);
    return saida;
}

int gravarTotaisReceita(double pIdReinfApuracao) {
    TQuery fechamentos;
    fechamentos.setSQL(
        QStringLiteral("select e.id_reinf_evento, e.xml_retorno, e.numero_recibo "
                       "from dravo_fis.reinf_evento e "
                       "where e.id_reinf_apuracao = :id_reinf_apuracao and e.situacao_rfb = 'A' "
                       "and e.tipo_evento in ('R2099', 'R4099') and e.xml_retorno is not null "
                       "order by e.id_reinf_evento"));
    fechamentos.ParamByName("id_reinf_apuracao").setAsFloat(pIdReinfApuracao);
    fechamentos.Open();

    TDatabase &db = fechamentos.Database();
    const bool propria = !db.InTransaction();
    if (propria)
        db.StartTransaction();
    int gravadas = 0;
    try {
        for (; !fechamentos.Eof(); fechamentos.Next()) {
            const double idEvento = fechamentos.Fields(0).AsFloat();
            const QList<TTotalReceita> totais = lerTotaisReceita(fechamentos.Fields(1).AsString());
            TQuery apagar;
            apagar.setSQL(QStringLiteral("delete from dravo_fis.reinf_totais_receita "
                                         "where id_reinf_evento = :id_reinf_evento"));
            apagar.ParamByName("id_reinf_evento").setAsFloat(idEvento);
            apagar.ExecSQL();
            for (const TTotalReceita &t : totais) {
                TQuery ins;
                ins.setSQL(QStringLiteral(
                    "insert into dravo_fis.reinf_totais_receita (id_reinf_apuracao, "
                    "id_reinf_evento, tipo_totalizador, numero_recibo, numero_inscricao_estab, "
                    "codigo_receita, valor_base, valor_retido, valor_suspenso) values "
                    "(:id_reinf_apuracao, :id_reinf_evento, :tipo_totalizador, "
                    "nullif(:numero_recibo, ''), :numero_inscricao_estab, :codigo_receita, "
                    ":valor_base, :valor_retido, :valor_suspenso)"));
                ins.ParamByName("id_reinf_apuracao").setAsFloat(pIdReinfApuracao);
                ins.ParamByName("id_reinf_evento").setAsFloat(idEvento);
                ins.ParamByName("tipo_totalizador").setAsString(t.tipoTotalizador);
                ins.ParamByName("numero_recibo").setAsString(fechamentos.Fields(2).AsString());
                ins.ParamByName("numero_inscricao_estab").setAsString(t.nrInscEstab);
                ins.ParamByName("codigo_receita").setAsString(t.codigoReceita);
                // amounts travel as their exact decimal text
                ins.ParamByName("valor_base").setAsString(t.base.formatar(QLatin1Char('.')));
                ins.ParamByName("valor_retido").setAsString(t.retido.formatar(QLatin1Char('.')));
                ins.ParamByName("valor_suspenso")
                    .setAsString(t.suspenso.formatar(QLatin1Char('.')));
                ins.ExecSQL();
                ++gravadas;
            }
        }
        if (propria)
            db.Commit();
    } catch (...) {
        if (propria && db.InTransaction())
            db.Rollback();
        throw;
    }
    return gravadas;
}

QList<TComparacaoTotal> compararTotais(double pIdReinfApuracao) {
    TQuery q;
    q.setSQL(QStringLiteral(
        "select tipo_totalizador, numero_inscricao_estab, codigo_receita, receita_base, "
        "receita_retido, receita_suspenso, erp_base, erp_retido, erp_suspenso, "
        "case when tem_receita then 1 else 0 end, case when diferente then 1 else 0 end "
        "from pkg_reinf_apuracao.comparar_totais(:id_reinf_apuracao)"));
    q.ParamByName("id_reinf_apuracao").setAsFloat(pIdReinfApuracao);
    q.Open();
    QList<TComparacaoTotal> linhas;
    for (; !q.Eof(); q.Next()) {
        TComparacaoTotal c;
        c.tipoTotalizador = q.Fields(0).AsString();
        c.nrInscEstab = q.Fields(1).AsString();
        c.codigoReceita = q.Fields(2).AsString();
        c.receitaBase = valorColuna(q, 3);
        c.receitaRetido = valorColuna(q, 4);
        c.receitaSuspenso = valorColuna(q, 5);
        c.erpBase = valorColuna(q, 6);
        c.erpRetido = valorColuna(q, 7);
        c.erpSuspenso = valorColuna(q, 8);
        c.temReceita = q.Fields(9).AsString() == QLatin1String("1");
        c.diferente = q.Fields(10).AsString() == QLatin1String("1");
        linhas.append(c);
    }
    return linhas;
}

QStringList textoComparacaoTotais(const QList<TComparacaoTotal> &linhas) {
    QStringList t;
    t << QStringLiteral("Totais da Receita x ERP (base / retido / suspenso)");
    int diferencas = 0;
    for (const TComparacaoTotal &c : linhas) {
        if (c.diferente)
            ++diferencas;
        t << QStringLiteral("%1 %2 CR %3  Receita %4 / %5 / %6  ERP %7 / %8 / %9%10")
                 .arg(c.tipoTotalizador,
                      c.nrInscEstab.isEmpty() ? QStringLiteral("-") : c.nrInscEstab,
                      c.codigoReceita,
                      c.temReceita ? c.receitaBase.formatar() : QStringLiteral("-"),
                      c.temReceita ? c.receitaRetido.formatar() : QStringLiteral("-"),
                      c.temReceita ? c.receitaSuspenso.formatar() : QStringLiteral("-"),
                      c.erpBase.formatar(), c.erpRetido.formatar(), c.erpSuspenso.formatar())
                 .arg(c.diferente ? QStringLiteral("  DIFERENTE") : QString());
    }
    t << (diferencas == 0
              ? QStringLiteral("Totais conferem.")
              : QStringLiteral("%1 diferença(s) entre a Receita e o ERP.").arg(diferencas));
    return t;
}

} // namespace reinf
