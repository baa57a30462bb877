<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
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
</context>
<context>
    <name>reinf::ui::TF_ReinfRetorno</name>
    <message>
        <location filename="../ui/reinf/F_ReinfRetorno.cpp" line="363"/>
        <source>Mensagens de Retorno</source>
        <translation>Return messages</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ReinfRetorno.cpp" line="364"/>
        <source>Mensagens de Retorno do Evento %1</source>
        <translation>Return messages of event %1</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ReinfRetorno.cpp" line="365"/>
        <source>Situação</source>
        <translation>Status</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ReinfRetorno.cpp" line="365"/>
        <source>Nome</source>
        <translation>Name</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ReinfRetorno.cpp" line="365"/>
        <source>Documento</source>
        <translation>Document</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ReinfRetorno.cpp" line="366"/>
        <source>Mensagem</source>
        <translation>Message</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ReinfRetorno.cpp" line="366"/>
        <source>XML Envio</source>
        <translation>Sent XML</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ReinfRetorno.cpp" line="366"/>
        <source>XML Retorno</source>
        <translation>Returned XML</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ReinfRetorno.cpp" line="465"/>
        <source>XML Envio Reinf</source>
        <translation>Reinf sent XML</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ReinfRetorno.cpp" line="465"/>
        <source>XML Retorno Reinf</source>
        <translation>Reinf returned XML</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ReinfRetorno.cpp" line="468"/>
        <source>Salvar</source>
        <translation>Save</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ReinfRetorno.cpp" line="468"/>
        <source>Visualizar</source>
        <translation>View</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ReinfRetorno.cpp" line="468"/>
        <source>Cancelar</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ReinfRetorno.cpp" line="473"/>
        <source>Não foi possível gravar o arquivo %1.</source>
        <translation>The file %1 could not be written.</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ReinfRetorno.cpp" line="476"/>
        <source>Salvar XML Envio Reinf</source>
        <translation>Save Reinf sent XML</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ReinfRetorno.cpp" line="477"/>
        <source>Salvar XML Retorno Reinf</source>
        <translation>Save Reinf returned XML</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ReinfRetorno.cpp" line="481"/>
        <source>Arquivo do tipo XML (*.xml)</source>
        <translation>XML file (*.xml)</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ReinfRetorno.cpp" line="493"/>
        <source>Não foi possível abrir o arquivo %1.</source>
        <translation>The file %1 could not be opened.</translation>
    </message>
</context>
<context>
    <name>TRptProtocolos</name>
    <message>
        <location filename="../ui/reinf/RptProtocolos.cpp" line="112"/>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <location filename="../ui/reinf/RptProtocolos.cpp" line="113"/>
        <source>Identificador</source>
        <translation>Identifier</translation>
    </message>
    <message>
        <location filename="../ui/reinf/RptProtocolos.cpp" line="114"/>
        <source>Número Protocolo</source>
        <translation>Protocol number</translation>
    </message>
    <message>
        <location filename="../ui/reinf/RptProtocolos.cpp" line="115"/>
        <source>Data Transmissão</source>
        <translation>Sent on</translation>
    </message>
    <message>
        <location filename="../ui/reinf/RptProtocolos.cpp" line="116"/>
        <source>Usuário</source>
        <translation>User</translation>
    </message>
    <message>
        <location filename="../ui/reinf/RptProtocolos.cpp" line="232"/>
        <source>Apuração Reinf - Protocolos de Autorização</source>
        <translation>Reinf Assessment - Authorisation protocols</translation>
    </message>
    <message>
        <location filename="../ui/reinf/RptProtocolos.cpp" line="235"/>
        <source>Empresa:</source>
        <translation>Company:</translation>
    </message>
    <message>
        <location filename="../ui/reinf/RptProtocolos.cpp" line="236"/>
        <source>Apuração:</source>
        <translation>Assessment:</translation>
    </message>
    <message>
        <location filename="../ui/reinf/RptProtocolos.cpp" line="237"/>
        <source>Período:</source>
        <translation>Period:</translation>
    </message>
    <message>
        <location filename="../ui/reinf/RptProtocolos.cpp" line="238"/>
        <source>Usuário Fechamento:</source>
        <translation>Closed by:</translation>
    </message>
    <message>
        <location filename="../ui/reinf/RptProtocolos.cpp" line="239"/>
        <source>Data Fechamento:</source>
        <translation>Closing date:</translation>
    </message>
    <message>
        <location filename="../ui/reinf/RptProtocolos.cpp" line="240"/>
        <source>Data Transmissão:</source>
        <translation>Sent on:</translation>
    </message>
    <message>
        <location filename="../ui/reinf/RptProtocolos.cpp" line="259"/>
        <source>Evento:</source>
        <translation>Event:</translation>
    </message>
    <message>
        <location filename="../ui/reinf/RptProtocolos.cpp" line="278"/>
        <source>Usuário:</source>
        <translation>User:</translation>
    </message>
    <message>
        <location filename="../ui/reinf/RptProtocolos.cpp" line="280"/>
        <source>Emissão:</source>
        <translation>Issued:</translation>
    </message>
    <message>
        <location filename="../ui/reinf/RptProtocolos.cpp" line="283"/>
        <source>Pag.:</source>
        <translation>Page:</translation>
    </message>
    <message>
        <location filename="../ui/reinf/RptProtocolos.cpp" line="291"/>
        <source>Não foram encontradas informações para serem apresentadas</source>
        <translation>No information was found to show</translation>
    </message>
    <message>
        <location filename="../ui/reinf/RptProtocolos.cpp" line="292"/>
        <source>Impressão de Protocolos</source>
        <translation>Protocol printing</translation>
    </message>
</context>
</TS>
