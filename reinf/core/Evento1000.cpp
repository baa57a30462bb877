/*
 * Turns the R-1000 rows of an assessment into events in the shared transmitter's component, sends
 * them one at a time, and stores on the assessment the validity that was accepted. Each row goes
 * through clear, load and send in that order, since the transmitter is a single instance and the
 * load writes straight into its component. The load compares the validity asked for now with the
 * one accepted for an earlier assessment of the same CNPJ root, and that decides which periods are
 * sent. The two updates at the end write the authorised dates that later loads read back.
 */
#include "reinf/core/Evento1000.h"

#include "reinf/core/Construtores.h"
#include "reinf/core/GenericReinf.h"
#include "reinf/core/Transmissor.h"

namespace reinf {

using namespace construtores;

TDadosSoftwareHouse TDadosSoftwareHouse::daInstalacao() {
    // A variable that is set but empty counts as unset, so a field cannot be blanked through the
    // environment. Each field falls back on its own: setting only REINF_SOFTHOUSE_CNPJ keeps the
    // other four defaults.
    auto valor = [](const char *variavel, const char *padrao) {
        const QString v = qEnvironmentVariable(variavel);
        return v.isEmpty() ? QString::fromUtf8(padrao) : v;
    };
    // Positional initialisation: the order has to follow the members' declaration (cnpj,
    // razaoSocial, contato, telefone, email). All are strings, so a swap would compile without
    // complaint.
    return {valor("REINF_SOFTHOUSE_CNPJ", "11222333000181"),
            valor("REINF_SOFTHOUSE_NOME", "DRAVO SISTEMAS LTDA"),
            valor("REINF_SOFTHOUSE_CONTATO", "SUPORTE DRAVO"),
            valor("REINF_SOFTHOUSE_TELEFONE", "1133334444"),
            valor("REINF_SOFTHOUSE_EMAIL", "suporte@dravo.com.br")};
}

TEvento1000::TEvento1000(double pIdApuracaoReinf) : FIdReinfApuracao(pIdApuracaoReinf) {}

void TEvento1000::apurarEvento() {
    executarRotina(QStringLiteral("GERAREVENTOR1000"), QStringLiteral("P_ID_REINF_APURACAO"),
                   FIdReinfApuracao);
}

void TEvento1000::enviar() {
    auto q = TGenericReinf::getInstance().getDataSet(QStringLiteral(
        "select e.*, a.validade_inicial_contribuinte, a.validade_final_contribuinte "
        "from dravo_fis.reinf_evento e join dravo_fis.reinf_apuracao a "
        "on a.id_reinf_apuracao = e.id_reinf_apuracao "
        "where e.id_reinf_apuracao = :id_reinf_apuracao and e.situacao_rfb = 'NE' "
        "and e.tipo_evento = :tipo_evento order by e.tipo_evento, e.id_reinf_evento"));
    q->ParamByName(QStringLiteral("id_reinf_apuracao")).setAsFloat(FIdReinfApuracao);
    q->ParamByName(QStringLiteral("tipo_evento"))
        .setAsString(TGenericReinf::tipoEventoStr(EnumTipoEvento::teR1000));
    q->Open();
    TTransmissor &t = TTransmissor::getInstance();
    // Each row is loaded again by its id, and carregarDados asks for "NE" once more, so a row
    // whose situation changed since this query was opened is not loaded from stale data.
    for (q->First(); !q->Eof(); q->Next()) {
        const double id = q->FieldByName(QStringLiteral("id_reinf_evento")).AsFloat();
        t.limparTransmissor();
        carregarDados(id);
        // An acceptance records the validity in the transaction of the result.
        t.enviarEvento(id);
    }
}

// Builds the whole event from one row. The subquery for tipo_operacao looks for an accepted R-1000
// in any assessment of the same CNPJ root, while the lateral join takes only the latest earlier
// assessment (lower id) that has both an authorised initial date and an accepted R-1000. It is a
// left join, so a first registration still returns its row, with null authorised dates.
void TEvento1000::carregarDados(double pIdEvento) {
    auto q = TGenericReinf::getInstance().getDataSet(QStringLiteral(
        "select e.id_reinf_evento as id, "
        "case when exists (select 1 from dravo_fis.reinf_evento x "
        "  join dravo_fis.reinf_apuracao xa on xa.id_reinf_apuracao = x.id_reinf_apuracao "
        "  where x.tipo_evento = 'R1000' and x.situacao_rfb = 'A' "
        "  and pkg_reinf_apuracao.raiz_cnpj(xa.codigo_empresa) = "
        "      pkg_reinf_apuracao.raiz_cnpj(a.codigo_empresa)) then 1 else 0 end "
        "  as tipo_operacao, "
        "1 as proc_emi, pkg_reinf_apuracao.buscaversaoreinf(a.data_inicial) as ver_proc, "
        "0 as tp_insc, dravo.so_numero(em.cgc) as nr_insc, "
        "a.classificacao_tributaria as class_trib, "
        "a.indicativo_escrituracao_ecd as ind_escrituracao, "
        "a.indicativo_desoneracao_folha as ind_desoneracao, "
        "a.possui_acordo_isencao_multa as ind_acordo_isen_multa, "
        "a.situacao_pessoa_juridica as ind_sit_pj, "
        "a.contato_nome as nm_ctt, a.contato_cpf as cpf_ctt, a.contato_tel_fixo as fone_fixo, "
        "a.contato_tel_celular as fone_cel, a.contato_email as email, "
        "a.validade_inicial_contribuinte, a.validade_final_contribuinte, "
        "aut.validade_inicial_autorizada, aut.validade_final_autorizada, a.ambiente as tp_amb "
        "from dravo_fis.reinf_evento e "
        "join dravo_fis.reinf_apuracao a on a.id_reinf_apuracao = e.id_reinf_apuracao "
        "join dravo_fis.empresa em on em.codigo_empresa = a.codigo_empresa "
        "left join lateral (select pa.validade_inicial_autorizada, pa.validade_final_autorizada "
        "  from dravo_fis.reinf_apuracao pa "
        "  where pa.id_reinf_apuracao < a.id_reinf_apuracao "
        "  and pkg_reinf_apuracao.raiz_cnpj(pa.codigo_empresa) = "
        "      pkg_reinf_apuracao.raiz_cnpj(a.codigo_empresa) "
        "  and pa.validade_inicial_autorizada is not null "
        "  and exists (select 1 from dravo_fis.reinf_evento pe "
        "    where pe.id_reinf_apuracao = pa.id_reinf_apuracao and pe.tipo_evento = 'R1000' "
        "    and pe.situacao_rfb = 'A') "
        "  order by pa.id_reinf_apuracao desc limit 1) aut on true "
        "where e.id_reinf_evento = :id_reinf_evento and e.tipo_evento = 'R1000' "
        "and e.situacao_rfb = 'NE'"));
    q->ParamByName(QStringLiteral("id_reinf_evento")).setAsFloat(pIdEvento);
    q->Open();
    if (q->IsEmpty())
        eventoNaoEncontrado(QStringLiteral("R-1000"), pIdEvento);

    auto campo = [&q](const char *nome) -> TField & {
        return q->FieldByName(QString::fromLatin1(nome));
    };
    // The class is checked before the component is touched: empty or non-numeric text raises here,
    // while the R1000 collection is still as it was.
    const QString textoClasse = campo("class_trib").AsString().trimmed();
    bool ok = false;
    const int classe = textoClasse.toInt(&ok);
    if (!ok)
        throw Erro(QStringLiteral("'%1' não é um valor inteiro válido").arg(textoClasse));

    TTransmissor &t = TTransmissor::getInstance();
    TR1000Collection &col = t.Componente().Eventos().ReinfEventos.R1000;
    col.Clear();
    TevtInfoContri &ev = col.New().evtInfoContri();
    ev.Sequencial = sequencial(campo("id").AsFloat());
    // 1 means the root already has an accepted R-1000, so the event alters that registration;
    // otherwise it includes a new one.
    ev.ModoLancamento = campo("tipo_operacao").AsInteger() == 1 ? toAlteracao : toInclusao;
    ev.IdeEvento.ProcEmi = peAplicEmpregador;
    ev.IdeEvento.VerProc = campo("ver_proc").AsString();
    ev.ideContri.TpInsc = tiCNPJ;
    ev.ideContri.NrInsc = campo("nr_insc").AsString();

    TInfoCadastro &cad = ev.infoContribuinte.infoCadastro();
    cad.classTrib = TTransmissor::tipoClassificacaoTributaria(classe);
    // The stored numbers become enum values as they are, so the codes in these columns and the
    // values of the enums must stay in step. Only classTrib goes through a mapping function.
    cad.indEscrituracao = static_cast<TindEscrituracao>(campo("ind_escrituracao").AsInteger());
    cad.indDesoneracao = static_cast<TindDesoneracao>(campo("ind_desoneracao").AsInteger());
    cad.indAcordoIsenMulta =
        static_cast<TindAcordoIsenMulta>(campo("ind_acordo_isen_multa").AsInteger());
    cad.indSitPJ = static_cast<TindSitPJ>(campo("ind_sit_pj").AsInteger());
    cad.Contato.nmCtt = campo("nm_ctt").AsString();
    cad.Contato.cpfCtt = campo("cpf_ctt").AsString();
    cad.Contato.foneFixo = campo("fone_fixo").AsString();
    cad.Contato.foneCel = campo("fone_cel").AsString();
    cad.Contato.email = campo("email").AsString();

    const QDate pedidaIni = campo("validade_inicial_contribuinte").AsDate();
    const QDate pedidaFim = campo("validade_final_contribuinte").AsDate();
    const QDate autorizadaIni = campo("validade_inicial_autorizada").AsDate();
    const QDate autorizadaFim = campo("validade_final_autorizada").AsDate();
    // Compared through periodo(), the same form that is sent, so a difference between dates that
    // periodo() does not keep asks for no new validity.
    const bool iguais = periodo(pedidaIni) == periodo(autorizadaIni) &&
                        periodo(pedidaFim) == periodo(autorizadaFim);
    TidePeriodo &ide = ev.infoContribuinte.idePeriodo;
    // With nothing authorised earlier, or no change, the requested validity goes out alone.
    // Otherwise idePeriodo must name the validity already held and novaValidade the one wanted:
    // held from January 2023 with no end, and now asked to end in December 2024, the event
    // identifies the open period and carries January 2023 to December 2024 as the new one. That
    // branch goes only with an alteration, since an authorised date found by the query implies an
    // accepted R-1000 of the root.
    if (!autorizadaIni.isValid() || iguais) {
        ide.IniValid = periodo(pedidaIni);
        ide.FimValid = periodo(pedidaFim);
        ev.infoContribuinte.novaValidade.limpar();
    } else {
        ide.IniValid = periodo(autorizadaIni);
        ide.FimValid = periodo(autorizadaFim);
        TidePeriodo &nova = ev.infoContribuinte.novaValidade();
        nova.IniValid = periodo(pedidaIni);
        nova.FimValid = periodo(pedidaFim);
    }

    // Cleared first so that the event carries exactly one software house, read from the
    // environment at each load.
    cad.SoftwareHouse.Clear();
    const TDadosSoftwareHouse sh = TDadosSoftwareHouse::daInstalacao();
    TSoftwareHouse &s = cad.SoftwareHouse.New();
    s.cnpjSoftHouse = sh.cnpj;
    s.nmRazao = sh.razaoSocial;
    s.nmCont = sh.contato;
    s.telefone = sh.telefone;
    s.email = sh.email;
}

// Writes to the assessment of this object and does not look at any event's situation, so the
// caller must already know that these dates were accepted.
void TEvento1000::gravarValidadeAutorizada(const QDate &pInicial, const QDate &pFinal) {
    TQuery q;
    q.setSQL(QStringLiteral(
        "update dravo_fis.reinf_apuracao set validade_inicial_autorizada = "
        "cast(nullif(:inicial, '') as date), validade_final_autorizada = "
        "cast(nullif(:final, '') as date) where id_reinf_apuracao = :id_reinf_apuracao"));
    // An invalid date reaches the column as null, through the nullif in the statement; a valid one
    // travels as ISO text and is cast back to a date.
    q.ParamByName(QStringLiteral("inicial"))
        .setAsString(pInicial.isValid() ? pInicial.toString(Qt::ISODate) : QString(""));
    q.ParamByName(QStringLiteral("final"))
        .setAsString(pFinal.isValid() ? pFinal.toString(Qt::ISODate) : QString(""));
    q.ParamByName(QStringLiteral("id_reinf_apuracao")).setAsFloat(FIdReinfApuracao);
    q.ExecSQL();
}

// The row must already be "A" when this runs: for any other situation, or another event type, the
// update matches nothing and ends without an error. Repeating it writes the same dates again as
// long as the requested validity has not changed.
void TEvento1000::gravarValidadeAutorizadaDoEvento(double pIdEvento) {
    TQuery q;
    q.setSQL(
        QStringLiteral("update dravo_fis.reinf_apuracao a set "
                       "validade_inicial_autorizada = a.validade_inicial_contribuinte, "
                       "validade_final_autorizada = a.validade_final_contribuinte "
                       "from dravo_fis.reinf_evento e where e.id_reinf_evento = :id_reinf_evento "
                       "and e.tipo_evento = 'R1000' and e.situacao_rfb = 'A' "
                       "and a.id_reinf_apuracao = e.id_reinf_apuracao"));
    q.ParamByName(QStringLiteral("id_reinf_evento")).setAsFloat(pIdEvento);
    q.ExecSQL();
}

} // namespace reinf
