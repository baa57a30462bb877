/*
 * Runs the SQL that carries a row of dravo_fis.reinf_evento through its life and reads it back for
 * the senders. A row starts in "NE", becomes "P" with envio_pendente set just before its batch
 * leaves, and gets its outcome, with the mark lowered, from atualizarEvento. A send that did not
 * leave goes back to "NE"; one in doubt returns to "P", marked and without protocol. The state
 * lives in the table, not in the object, so the order of the calls matters: the pending mark must
 * be written before the transmission and the result after it.
 */
#include "reinf/core/GenericReinf.h"

#include "host/Rotinas.h"

namespace reinf {

// Built on the first call, which the language makes thread-safe, and shared from then on. It has
// no data members, so callers share only the access to the table.
TGenericReinf &TGenericReinf::getInstance() {
    static TGenericReinf instancia;
    return instancia;
}

// Only the SQL text is set here. The caller binds the parameters and then opens the query, as
// TEvento9000::enviar does.
std::unique_ptr<TQuery> TGenericReinf::getDataSet(const QString &pSql) const {
    auto q = std::make_unique<TQuery>();
    q->setSQL(pSql);
    return q;
}

// Searches the table of stored kinds and writes the code without its hyphen, "R-2010" becoming
// "R2010". The caller must give `saida` a meaningful value beforehand, since a kind outside the
// table does not touch it.
void TGenericReinf::tipoEventoStr(EnumTipoEvento evento, QString &saida) {
    // R-1050, R-2030, R-2040, R-2070, R-3010 and the returns are not stored by the
    // library: `saida` stays as it was.
    for (EnumTipoEvento t : TiposEventoGravados)
        if (t == evento) {
            saida = TipoEventoToStr(evento).remove(QLatin1Char('-'));
            return;
        }
}

// Starts from an empty text, so a kind that is not stored comes out as "". novoEvento and the
// look-ups by kind bind this result directly and therefore expect a kind from TiposEventoGravados.
QString TGenericReinf::tipoEventoStr(EnumTipoEvento evento) {
    QString s;
    tipoEventoStr(evento, s);
    return s;
}

// Compares digits only: "R-2010" is reduced to "2010" and matched against each stored code with
// its first two characters, "R-", cut off. The whole number must match, so "201" finds nothing.
EnumTipoEvento TGenericReinf::tipoEvento(const QString &pEventoStr) {
    QString digitos;
    for (QChar c : pEventoStr)
        if (c >= '0' && c <= '9')
            digitos += c;
    // A number outside the table would otherwise turn into some kind and make an
    // exclusion point at the wrong event: refuse it.
    if (!digitos.isEmpty())
        for (EnumTipoEvento t : TiposEventoGravados)
            if (TipoEventoToStr(t).mid(2) == digitos)
                return t;
    // Reached by a text without digits and by a number that is not stored, such as "R3010".
    // TEvento9000::liberarExcluido relies on this before it picks a release routine.
    throw Erro(QStringLiteral("Não foi possivel converter o texto do tipo de evento"));
}

double TGenericReinf::novoEvento(double pIdApuracaoReinf, EnumTipoEvento pTipoEvento,
                                 const QString &pReferencia, const QString &pIdEventoReferencia) {
    // The id is drawn from the sequence before the insert, so it can be returned without reading
    // the row back.
    const double id = ProximoValorSequencia(QStringLiteral("dravo_fis.sq_reinf_evento"));
    TQuery q;
    q.setSQL(QStringLiteral(
        "insert into dravo_fis.reinf_evento (id_reinf_evento, id_reinf_apuracao, tipo_evento, "
        "situacao_evento, situacao_rfb, referencia, id_reinf_evento_referencia) values "
        "(:id_reinf_evento, :id_reinf_apuracao, :tipo_evento, 'N', 'NE', "
        "nullif(:referencia, ''), nullif(:id_reinf_evento_referencia, '')::bigint)"));
    q.ParamByName("id_reinf_evento").setAsFloat(id);
    q.ParamByName("id_reinf_apuracao").setAsFloat(pIdApuracaoReinf);
    q.ParamByName("tipo_evento").setAsString(tipoEventoStr(pTipoEvento));
    // A null QString is bound as an empty text, which nullif in the statement turns into NULL.
    // Null and empty references are thus stored alike.
    q.ParamByName("referencia")
        .setAsString(pReferencia.isNull() ? QStringLiteral("") : pReferencia);
    // Trimmed because the text is cast to bigint: blanks alone become '' and then NULL, while any
    // other text that is not a number makes the insert fail.
    q.ParamByName("id_reinf_evento_referencia")
        .setAsString(pIdEventoReferencia.isNull() ? QStringLiteral("")
                                                  : pIdEventoReferencia.trimmed());
    q.ExecSQL();
    return id;
}

// Writes the outcome and lowers envio_pendente in one statement, so a row is not seen with its
// result recorded and still marked as unanswered. An empty `pSituacao` stores NULL as the
// situation.
void TGenericReinf::atualizarEvento(double pIdEvento, const QString &pProtocolo,
                                    const QString &pMsgRetorno, const QDateTime &pDhProcesso,
                                    const QString &pXMLEnvio, const QString &pXMLRetorno,
                                    const QString &pSituacao) {
    QString sql = QStringLiteral(
        "update dravo_fis.reinf_evento set "
        "numero_protocolo = coalesce(nullif(:numero_protocolo, ''), numero_protocolo), "
        "data_transmissao = :data_transmissao, situacao_rfb = nullif(:situacao_rfb, ''), "
        "mensagem = :mensagem, envio_pendente = false");
    // The XML columns enter the statement only when there is a text for them; otherwise a
    // consultation without XML would wipe what the send had kept.
    if (!pXMLEnvio.isEmpty())
        sql += QStringLiteral(", xml_envio = :xml_envio");
    if (!pXMLRetorno.isEmpty())
        sql += QStringLiteral(", xml_retorno = :xml_retorno");
    sql += QStringLiteral(" where id_reinf_evento = :id_reinf_evento");
    TQuery q;
    q.setSQL(sql);
    q.ParamByName("numero_protocolo")
        .setAsString(pProtocolo.isNull() ? QStringLiteral("") : pProtocolo);
    q.ParamByName("data_transmissao").setAsDateTime(DataOuHoje(pDhProcesso));
    q.ParamByName("situacao_rfb").setAsString(pSituacao.isNull() ? QStringLiteral("") : pSituacao);
    q.ParamByName("mensagem").setAsString(pMsgRetorno);
    // These conditions must stay equal to the ones that built the statement, so that each
    // parameter is bound exactly when its placeholder exists.
    if (!pXMLEnvio.isEmpty())
        q.ParamByName("xml_envio").setAsMemo(pXMLEnvio);
    if (!pXMLRetorno.isEmpty())
        q.ParamByName("xml_retorno").setAsMemo(pXMLRetorno);
    q.ParamByName("id_reinf_evento").setAsFloat(pIdEvento);
    q.ExecSQL();
}

// A row counts as excluded as soon as any other row refers to it, even if that exclusion is still
// in "NE". With events 10 and 12 authorised and row 15 referring to 10, the answer is 12. Among
// several candidates the lowest id wins.
double TGenericReinf::eventoAutorizadoNaReceita(double pIdApuracaoReinf,
                                                EnumTipoEvento pTipoEvento) {
    TQuery q;
    q.setSQL(QStringLiteral(
        "select e.id_reinf_evento from dravo_fis.reinf_evento e "
        "where e.id_reinf_apuracao = :id_reinf_apuracao and e.tipo_evento = :tipo_evento "
        "and e.situacao_rfb = 'A' and not exists (select 1 from dravo_fis.reinf_evento x "
        "where x.id_reinf_evento_referencia = e.id_reinf_evento) "
        "order by e.id_reinf_evento limit 1"));
    q.ParamByName("id_reinf_apuracao").setAsFloat(pIdApuracaoReinf);
    q.ParamByName("tipo_evento").setAsString(tipoEventoStr(pTipoEvento));
    q.Open();
    return q.IsEmpty() ? 0 : q.Fields(0).AsFloat();
}

// The situation filter protects what has already left: rows in "P" or "A" stay. Finding nothing to
// delete is not an error.
void TGenericReinf::excluirEventoNaoEnviado(double pIdReinfApuracao, EnumTipoEvento pTipoEvento) {
    TQuery q;
    q.setSQL(QStringLiteral(
        "delete from dravo_fis.reinf_evento where id_reinf_apuracao = "
        ":id_reinf_apuracao and tipo_evento = :tipo_evento and situacao_rfb = 'NE'"));
    q.ParamByName("id_reinf_apuracao").setAsFloat(pIdReinfApuracao);
    q.ParamByName("tipo_evento").setAsString(tipoEventoStr(pTipoEvento));
    q.ExecSQL();
}

void TGenericReinf::registrarRecibo(double pIdEvento, const QString &pNumeroRecibo) {
    // Leaves before the update, so an answer without a receipt cannot erase one already stored.
    if (pNumeroRecibo.trimmed().isEmpty())
        return;
    TQuery q;
    q.setSQL(QStringLiteral("update dravo_fis.reinf_evento set numero_recibo = :numero_recibo "
                            "where id_reinf_evento = :id_reinf_evento"));
    // Stored trimmed, because eventoComRecibo compares receipts by plain equality.
    q.ParamByName("numero_recibo").setAsString(pNumeroRecibo.trimmed());
    q.ParamByName("id_reinf_evento").setAsFloat(pIdEvento);
    q.ExecSQL();
}

// TEvento9000::enviar uses this to leave a failure on the row without changing its situation, so a
// row still in "NE" is taken again by the next pass.
void TGenericReinf::registrarMensagem(double pIdEvento, const QString &pMensagem) {
    TQuery q;
    q.setSQL(QStringLiteral("update dravo_fis.reinf_evento set mensagem = :mensagem "
                            "where id_reinf_evento = :id_reinf_evento"));
    q.ParamByName("mensagem").setAsString(pMensagem);
    q.ParamByName("id_reinf_evento").setAsFloat(pIdEvento);
    q.ExecSQL();
}

// After the batches are concluded, TEvento9000::enviar reads each row through this: "A" is
// accepted, "P" is still processing, and anything else, "" included, is reported as refused.
QString TGenericReinf::situacaoEvento(double pIdEvento) {
    TQuery q;
    q.setSQL(QStringLiteral("select situacao_rfb from dravo_fis.reinf_evento "
                            "where id_reinf_evento = :id_reinf_evento"));
    q.ParamByName("id_reinf_evento").setAsFloat(pIdEvento);
    q.Open();
    return q.IsEmpty() ? QString() : q.Fields(0).AsString();
}

// The text can be handed to tipoEvento, but check for "" first, since that function raises on it.
QString TGenericReinf::tipoEventoGravado(double pIdEvento) {
    TQuery q;
    q.setSQL(QStringLiteral("select tipo_evento from dravo_fis.reinf_evento "
                            "where id_reinf_evento = :id_reinf_evento"));
    q.ParamByName("id_reinf_evento").setAsFloat(pIdEvento);
    q.Open();
    return q.IsEmpty() ? QString() : q.Fields(0).AsString();
}

// The old protocol must go along with the old answer: enviarFechamento recognises a closing in
// doubt by "P", the pending mark and an empty protocol, so a leftover one would hide the row from
// it.
void TGenericReinf::marcarEnvioPendente(double pIdEvento, const QString &pIdEventoXml,
                                        const QString &pXmlLote, int pAmbiente) {
    TQuery q;
    q.setSQL(QStringLiteral(
        "update dravo_fis.reinf_evento set situacao_rfb = 'P', envio_pendente = true, "
        "id_evento_envio = :id_evento_envio, xml_envio = :xml_envio, xml_retorno = null, "
        "data_envio = localtimestamp, numero_protocolo = null, numero_recibo = null, "
        "mensagem = :mensagem, ambiente_envio = nullif(:ambiente, -1) "
        "where id_reinf_evento = :id_reinf_evento"));
    q.ParamByName("id_evento_envio").setAsString(pIdEventoXml);
    // -1 is stored as NULL by the nullif in the statement; ambienteEnvio turns it back into -1.
    q.ParamByName("ambiente").setAsInteger(pAmbiente);
    q.ParamByName("xml_envio").setAsMemo(pXmlLote);
    q.ParamByName("mensagem")
        .setAsString(QStringLiteral("Enviado à Receita; aguardando a resposta."));
    q.ParamByName("id_reinf_evento").setAsFloat(pIdEvento);
    q.ExecSQL();
    // An update that matches no row succeeds silently in SQL. Raising here keeps the caller from
    // transmitting an event whose send was not recorded.
    if (q.RowsAffected() != 1)
        throw Erro(QStringLiteral("O evento %1 não foi encontrado para registrar o envio.")
                       .arg(qint64(pIdEvento)));
}

// The condition on envio_pendente matters: once atualizarEvento has recorded an answer the mark is
// down and this changes nothing, so a settled event does not return to "NE" to be sent again.
void TGenericReinf::desfazerEnvioPendente(double pIdEvento, const QString &pMensagem) {
    TQuery q;
    q.setSQL(QStringLiteral("update dravo_fis.reinf_evento set situacao_rfb = 'NE', "
                            "envio_pendente = false, mensagem = :mensagem "
                            "where id_reinf_evento = :id_reinf_evento and envio_pendente"));
    q.ParamByName("mensagem").setAsString(pMensagem);
    q.ParamByName("id_reinf_evento").setAsFloat(pIdEvento);
    q.ExecSQL();
}

// Unlike desfazerEnvioPendente, this does not require the mark to be set, so it also works on a
// row whose result was just recorded. The signed event's id and the batch text stay, as the
// settlement needs them.
void TGenericReinf::voltarParaConferencia(double pIdEvento, const QString &pMensagem) {
    TQuery q;
    q.setSQL(QStringLiteral("update dravo_fis.reinf_evento set situacao_rfb = 'P', "
                            "envio_pendente = true, numero_protocolo = null, "
                            "mensagem = :mensagem where id_reinf_evento = :id_reinf_evento"));
    q.ParamByName("mensagem").setAsString(pMensagem);
    q.ParamByName("id_reinf_evento").setAsFloat(pIdEvento);
    q.ExecSQL();
}

// Same change as voltarParaConferencia plus conferir_pessoa, which takes the row out of
// eventosEmAberto. It still counts in possuiEventoEmAberto.
void TGenericReinf::marcarConferirPessoa(double pIdEvento, const QString &pMensagem) {
    TQuery q;
    q.setSQL(QStringLiteral("update dravo_fis.reinf_evento set situacao_rfb = 'P', "
                            "envio_pendente = true, numero_protocolo = null, "
                            "conferir_pessoa = true, "
                            "mensagem = :mensagem where id_reinf_evento = :id_reinf_evento"));
    q.ParamByName("mensagem").setAsString(pMensagem);
    q.ParamByName("id_reinf_evento").setAsFloat(pIdEvento);
    q.ExecSQL();
}

// `pExceto` keeps a row from matching its own receipt. The argument is compared as given, so it
// should come trimmed, like the stored value.
QString TGenericReinf::eventoComRecibo(const QString &pRecibo, double pExceto) {
    TQuery q;
    q.setSQL(QStringLiteral("select coalesce(nullif(id_evento_envio, ''), "
                            "id_reinf_evento::text) from dravo_fis.reinf_evento "
                            "where numero_recibo = :numero_recibo "
                            "and id_reinf_evento <> :id_reinf_evento limit 1"));
    q.ParamByName("numero_recibo").setAsString(pRecibo);
    q.ParamByName("id_reinf_evento").setAsFloat(pExceto);
    q.Open();
    return q.IsEmpty() ? QString() : q.Fields(0).AsString();
}

// The situation, event id and batch text are left alone because the same signed event goes out
// again.
void TGenericReinf::marcarReenvio(double pIdEvento) {
    TQuery q;
    q.setSQL(QStringLiteral(
        "update dravo_fis.reinf_evento set data_envio = localtimestamp, mensagem = :mensagem "
        "where id_reinf_evento = :id_reinf_evento"));
    q.ParamByName("mensagem")
        .setAsString(QStringLiteral(
            "Reenviado à Receita (o mesmo evento assinado); aguardando a resposta."));
    q.ParamByName("id_reinf_evento").setAsFloat(pIdEvento);
    q.ExecSQL();
}

// The first sort key is a boolean, and false sorts before true: with an R2099 of id 5 and an R2010
// of id 7, the list is 7, then 5. Closings are thus handled after the events they close.
QList<TGenericReinf::TEventoEmAberto> TGenericReinf::eventosEmAberto(double pIdApuracaoReinf) {
    TQuery q;
    q.setSQL(QStringLiteral(
        "select id_reinf_evento, tipo_evento, coalesce(numero_protocolo, '') as protocolo, "
        "coalesce(id_evento_envio, '') as id_evento_envio, coalesce(xml_envio, '') as xml_envio, "
        "envio_pendente from dravo_fis.reinf_evento "
        "where id_reinf_apuracao = :id_reinf_apuracao and situacao_rfb = 'P' "
        "and not conferir_pessoa "
        "order by tipo_evento in ('R2099', 'R4099'), id_reinf_evento"));
    q.ParamByName("id_reinf_apuracao").setAsFloat(pIdApuracaoReinf);
    q.Open();
    QList<TEventoEmAberto> lista;
    for (q.First(); !q.Eof(); q.Next()) {
        TEventoEmAberto e;
        e.IdEvento = q.FieldByName("id_reinf_evento").AsFloat();
        e.TipoEvento = q.FieldByName("tipo_evento").AsString();
        // A protocol of blanks alone becomes "", so callers can test for a missing one with
        // isEmpty.
        e.Protocolo = q.FieldByName("protocolo").AsString().trimmed();
        e.IdEventoXml = q.FieldByName("id_evento_envio").AsString();
        e.XmlEnvio = q.FieldByName("xml_envio").AsString();
        e.EnvioPendente = q.FieldByName("envio_pendente").AsBoolean();
        lista.append(e);
    }
    return lista;
}

// Reads one row with no filter on situation or on conferir_pessoa. Without a row the default
// structure is returned, so test IdEvento for 0 before using the rest.
TGenericReinf::TEventoEmAberto TGenericReinf::eventoEnviado(double pIdEvento) {
    TQuery q;
    q.setSQL(QStringLiteral(
        "select id_reinf_evento, tipo_evento, coalesce(numero_protocolo, '') as protocolo, "
        "coalesce(id_evento_envio, '') as id_evento_envio, coalesce(xml_envio, '') as xml_envio, "
        "envio_pendente from dravo_fis.reinf_evento where id_reinf_evento = :id_reinf_evento"));
    q.ParamByName("id_reinf_evento").setAsFloat(pIdEvento);
    q.Open();
    TEventoEmAberto e;
    if (q.IsEmpty())
        return e;
    e.IdEvento = q.FieldByName("id_reinf_evento").AsFloat();
    e.TipoEvento = q.FieldByName("tipo_evento").AsString();
    e.Protocolo = q.FieldByName("protocolo").AsString().trimmed();
    e.IdEventoXml = q.FieldByName("id_evento_envio").AsString().trimmed();
    e.XmlEnvio = q.FieldByName("xml_envio").AsString();
    e.EnvioPendente = q.FieldByName("envio_pendente").AsBoolean();
    return e;
}

// A missing row and a row without a recorded environment both give -1.
int TGenericReinf::ambienteEnvio(double pIdEvento) {
    TQuery q;
    q.setSQL(QStringLiteral("select coalesce(ambiente_envio, -1) from dravo_fis.reinf_evento "
                            "where id_reinf_evento = :id_reinf_evento"));
    q.ParamByName("id_reinf_evento").setAsFloat(pIdEvento);
    q.Open();
    return q.IsEmpty() ? -1 : int(q.Fields(0).AsInteger());
}

// Null, blanks and a missing row all come back as "".
QString TGenericReinf::idEventoEnviado(double pIdEvento) {
    TQuery q;
    q.setSQL(QStringLiteral("select coalesce(id_evento_envio, '') from dravo_fis.reinf_evento "
                            "where id_reinf_evento = :id_reinf_evento"));
    q.ParamByName("id_reinf_evento").setAsFloat(pIdEvento);
    q.Open();
    return q.IsEmpty() ? QString() : q.Fields(0).AsString().trimmed();
}

// Rows marked for a person are counted too, so this can be true while eventosEmAberto returns an
// empty list.
bool TGenericReinf::possuiEventoEmAberto(double pIdApuracaoReinf) {
    TQuery q;
    q.setSQL(QStringLiteral("select 1 from dravo_fis.reinf_evento where id_reinf_apuracao = "
                            ":id_reinf_apuracao and situacao_rfb = 'P' limit 1"));
    q.ParamByName("id_reinf_apuracao").setAsFloat(pIdApuracaoReinf);
    q.Open();
    return !q.IsEmpty();
}

} // namespace reinf
