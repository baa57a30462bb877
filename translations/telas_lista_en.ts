<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>QObject</name>
    <message>
        <location filename="../ui/framework/Mensagens.cpp" line="38"/>
        <source>Informação</source>
        <translation>Information</translation>
    </message>
    <message>
        <location filename="../ui/framework/Mensagens.cpp" line="42"/>
        <source>Aviso</source>
        <translation>Warning</translation>
    </message>
    <message>
        <location filename="../ui/framework/Mensagens.cpp" line="46"/>
        <source>Confirmação</source>
        <translation>Confirmation</translation>
    </message>
    <message>
        <location filename="../ui/framework/Mensagens.cpp" line="50"/>
        <source>Erro</source>
        <translation>Error</translation>
    </message>
</context>
<context>
    <name>TRptProtocolos</name>
    <message>
        <location filename="../ui/reinf/RptProtocolos.cpp" line="113"/>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <location filename="../ui/reinf/RptProtocolos.cpp" line="114"/>
        <source>Identificador</source>
        <translation>Identifier</translation>
    </message>
    <message>
        <location filename="../ui/reinf/RptProtocolos.cpp" line="115"/>
        <source>Número Protocolo</source>
        <translation>Protocol number</translation>
    </message>
    <message>
        <location filename="../ui/reinf/RptProtocolos.cpp" line="116"/>
        <source>Data Transmissão</source>
        <translation>Sent on</translation>
    </message>
    <message>
        <location filename="../ui/reinf/RptProtocolos.cpp" line="117"/>
        <source>Usuário</source>
        <translation>User</translation>
    </message>
    <message>
        <location filename="../ui/reinf/RptProtocolos.cpp" line="233"/>
        <source>Apuração Reinf - Protocolos de Autorização</source>
        <translation>Reinf Assessment - Authorisation protocols</translation>
    </message>
    <message>
        <location filename="../ui/reinf/RptProtocolos.cpp" line="236"/>
        <source>Empresa:</source>
        <translation>Company:</translation>
    </message>
    <message>
        <location filename="../ui/reinf/RptProtocolos.cpp" line="237"/>
        <source>Apuração:</source>
        <translation>Assessment:</translation>
    </message>
    <message>
        <location filename="../ui/reinf/RptProtocolos.cpp" line="238"/>
        <source>Período:</source>
        <translation>Period:</translation>
    </message>
    <message>
        <location filename="../ui/reinf/RptProtocolos.cpp" line="239"/>
        <source>Usuário Fechamento:</source>
        <translation>Closed by:</translation>
    </message>
    <message>
        <location filename="../ui/reinf/RptProtocolos.cpp" line="240"/>
        <source>Data Fechamento:</source>
        <translation>Closing date:</translation>
    </message>
    <message>
        <location filename="../ui/reinf/RptProtocolos.cpp" line="241"/>
        <source>Data Transmissão:</source>
        <translation>Sent on:</translation>
    </message>
    <message>
        <location filename="../ui/reinf/RptProtocolos.cpp" line="263"/>
        <source>Evento:</source>
        <translation>Event:</translation>
    </message>
    <message>
        <location filename="../ui/reinf/RptProtocolos.cpp" line="282"/>
        <source>Usuário:</source>
        <translation>User:</translation>
    </message>
    <message>
        <location filename="../ui/reinf/RptProtocolos.cpp" line="284"/>
        <source>Emissão:</source>
        <translation>Issued:</translation>
    </message>
    <message>
        <location filename="../ui/reinf/RptProtocolos.cpp" line="287"/>
        <source>Pag.:</source>
        <translation>Page:</translation>
    </message>
    <message>
        <location filename="../ui/reinf/RptProtocolos.cpp" line="295"/>
        <source>Não foram encontradas informações para serem apresentadas</source>
        <translation>No information was found to show</translation>
    </message>
    <message>
        <location filename="../ui/reinf/RptProtocolos.cpp" line="296"/>
        <source>Impressão de Protocolos</source>
        <translation>Protocol printing</translation>
    </message>
</context>
<context>
    <name>reinf::ui::TF_ApuracaoReinf</name>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinf.cpp" line="225"/>
        <source>Apuração REINF</source>
        <translation>REINF Assessment</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinf.cpp" line="226"/>
        <location filename="../ui/reinf/F_ApuracaoReinf.cpp" line="228"/>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinf.cpp" line="228"/>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinf.cpp" line="228"/>
        <source>Versão Reinf</source>
        <translation>Reinf version</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinf.cpp" line="228"/>
        <source>Competência</source>
        <translation>Period</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinf.cpp" line="229"/>
        <source>Ambiente</source>
        <translation>Environment</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinf.cpp" line="229"/>
        <source>Situação</source>
        <translation>Status</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinf.cpp" line="229"/>
        <source>Data Fechamento</source>
        <translation>Closing date</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinf.cpp" line="229"/>
        <source>Usuário Fechamento</source>
        <translation>Closed by</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinf.cpp" line="332"/>
        <source>Não foi informado o período da apuração.</source>
        <translation>The period of the assessment was not given.</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinf.cpp" line="333"/>
        <location filename="../ui/reinf/F_ApuracaoReinf.cpp" line="352"/>
        <source>Apuração Reinf</source>
        <translation>Reinf Assessment</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinf.cpp" line="350"/>
        <source>Já existe uma apuração cadastrada no período informado. Altere a competencia da apuração</source>
        <translation>An assessment already exists for the given period. Change the period of the assessment</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinf.cpp" line="405"/>
        <source>Data/hora do servidor é muito diferente do computador local.</source>
        <translation>The server date/time is very different from the local computer.</translation>
    </message>
    <message>
        <source>A apuração de %1 tem %2 evento(s) enviado(s) à Receita (autorizados, em processamento ou aguardando resposta) e não pode ser excluída: os recibos da Receita se perderiam.<byte value="xd"/>Para mudar o que foi enviado, abra a apuração (Altera), reabra-a e exclua os eventos na Receita.</source>
        <translation>The assessment of %1 has %2 event(s) sent to the Receita (authorised, processing or awaiting an answer) and cannot be deleted: the Receita's receipts would be lost.<byte value="xd"/>To change what was sent, open the assessment (Alter), reopen it and exclude the events at the Receita.</translation>
    </message>
</context>
<context>
    <name>reinf::ui::TF_ReinfRetorno</name>
    <message>
        <location filename="../ui/reinf/F_ReinfRetorno.cpp" line="377"/>
        <source>Mensagens de Retorno</source>
        <translation>Return messages</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ReinfRetorno.cpp" line="378"/>
        <source>Mensagens de Retorno do Evento %1</source>
        <translation>Return messages of event %1</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ReinfRetorno.cpp" line="379"/>
        <source>Situação</source>
        <translation>Status</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ReinfRetorno.cpp" line="379"/>
        <source>Nome</source>
        <translation>Name</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ReinfRetorno.cpp" line="379"/>
        <source>Documento</source>
        <translation>Document</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ReinfRetorno.cpp" line="380"/>
        <source>Mensagem</source>
        <translation>Message</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ReinfRetorno.cpp" line="380"/>
        <source>XML Envio</source>
        <translation>Sent XML</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ReinfRetorno.cpp" line="380"/>
        <source>XML Retorno</source>
        <translation>Returned XML</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ReinfRetorno.cpp" line="479"/>
        <source>XML Envio Reinf</source>
        <translation>Reinf sent XML</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ReinfRetorno.cpp" line="479"/>
        <source>XML Retorno Reinf</source>
        <translation>Reinf returned XML</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ReinfRetorno.cpp" line="482"/>
        <source>Salvar</source>
        <translation>Save</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ReinfRetorno.cpp" line="482"/>
        <source>Visualizar</source>
        <translation>View</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ReinfRetorno.cpp" line="482"/>
        <source>Cancelar</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ReinfRetorno.cpp" line="487"/>
        <source>Não foi possível gravar o arquivo %1.</source>
        <translation>The file %1 could not be written.</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ReinfRetorno.cpp" line="490"/>
        <source>Salvar XML Envio Reinf</source>
        <translation>Save Reinf sent XML</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ReinfRetorno.cpp" line="491"/>
        <source>Salvar XML Retorno Reinf</source>
        <translation>Save Reinf returned XML</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ReinfRetorno.cpp" line="495"/>
        <source>Arquivo do tipo XML (*.xml)</source>
        <translation>XML file (*.xml)</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ReinfRetorno.cpp" line="507"/>
        <source>Não foi possível abrir o arquivo %1.</source>
        <translation>The file %1 could not be opened.</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ReinfRetorno.cpp" line="1"/>
        <source>Liberar conferência</source>
        <translation>Release for checking</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ReinfRetorno.cpp" line="1"/>
        <source>Um evento marcado para conferência não é enviado nem consultado até que uma pessoa o confira na Receita e o libere.</source>
        <translation>An event marked for checking is neither sent nor queried until a person checks it at the Receita and releases it.</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ReinfRetorno.cpp" line="1"/>
        <source>A Receita disse que já recebeu o evento %1, mas a consulta do recibo não o confirmou. Confira o evento na Receita antes de liberá-lo. Liberar o evento para que o próximo envio o confira de novo pela consulta do recibo?</source>
        <translation>The Receita said it already received event %1, but the receipt lookup did not confirm it. Check the event at the Receita before releasing it. Release the event so that the next send checks it again through the receipt lookup?</translation>
    </message>
</context>
<context>
    <name>reinf::ui::TMensagens</name>
    <message>
        <location filename="../ui/framework/Mensagens.cpp" line="67"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location filename="../ui/framework/Mensagens.cpp" line="68"/>
        <source>&amp;Sim</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <location filename="../ui/framework/Mensagens.cpp" line="69"/>
        <source>&amp;Não</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <location filename="../ui/framework/Mensagens.cpp" line="70"/>
        <source>Cancelar</source>
        <translation>Cancel</translation>
    </message>
</context>
</TS>
