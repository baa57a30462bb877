<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>reinf::ui::TDetalhesProgresso</name>
    <message>
        <location filename="../ui/reinf/DetalhesProgresso.cpp" line="48"/>
        <source>Parando antes do próximo envio...</source>
        <translation>Stopping before the next send...</translation>
    </message>
    <message>
        <location filename="../ui/reinf/DetalhesProgresso.cpp" line="68"/>
        <source>Parar</source>
        <translation>Stop</translation>
    </message>
    <message>
        <location filename="../ui/reinf/DetalhesProgresso.cpp" line="69"/>
        <source>Interrompe o envio antes do próximo evento ou lote; o que já foi enviado continua registrado e o próximo envio continua a partir dele</source>
        <translation>Stops the send before the next event or batch; what was already sent stays recorded and the next send goes on from there</translation>
    </message>
    <message>
        <location filename="../ui/reinf/DetalhesProgresso.cpp" line="114"/>
        <source>Tempo decorrido: %1</source>
        <translation>Time elapsed: %1</translation>
    </message>
</context>
<context>
    <name>reinf::ui::TF_ApuracaoReinfDetalhes</name>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="307"/>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1502"/>
        <source>&amp;Consultar</source>
        <translation>&amp;Consult</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="308"/>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1503"/>
        <source>A consulta só pode ser realizada na situação Em Processamento</source>
        <translation>The consultation can only be made in the situation Processing</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="396"/>
        <source>Empresa Contribuinte</source>
        <translation>Taxpayer Company</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="397"/>
        <source>Competência</source>
        <translation>Period</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="398"/>
        <source>Versão</source>
        <translation>Version</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="422"/>
        <source>Ambiente</source>
        <translation>Environment</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="424"/>
        <source>Classificação Tributária</source>
        <translation>Tax Classification</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="425"/>
        <source>Obrigatoriedade ECD</source>
        <translation>ECD Obligation</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="428"/>
        <source>Desoneração da Folha pela CPRB</source>
        <translation>Payroll Relief by CPRB</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="430"/>
        <source>Acordo Intern. Isenção Multa</source>
        <translation>Intl. Fine Exemption Agreement</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="432"/>
        <source>Situação PJ</source>
        <translation>Legal Entity Situation</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="442"/>
        <source>Início</source>
        <translation>Start</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="443"/>
        <source>Fim</source>
        <translation>End</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="458"/>
        <source>Usuário:</source>
        <translation>User:</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="459"/>
        <source>Data:</source>
        <translation>Date:</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="490"/>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1510"/>
        <source>Contato</source>
        <translation>Contact</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="491"/>
        <source>CPF</source>
        <translation>CPF</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="492"/>
        <source>Telefone Fixo</source>
        <translation>Landline</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="493"/>
        <source>Telefone Celular</source>
        <translation>Mobile Phone</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="494"/>
        <source>E-mail</source>
        <translation>E-mail</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="515"/>
        <source>Ultima Apuração:</source>
        <translation>Last Assessment:</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="545"/>
        <source>Indisponível no momento</source>
        <translation>Not available at the moment</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="641"/>
        <source>Não Enviado</source>
        <translation>Not Sent</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="642"/>
        <source>Autorizado</source>
        <translation>Authorised</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="643"/>
        <source>Processamento</source>
        <translation>Processing</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="644"/>
        <source>Sem Informação</source>
        <translation>No Information</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="683"/>
        <source>Ultimo Fechamento:</source>
        <translation>Last Closing:</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="691"/>
        <source>Ultima Transmissão:</source>
        <translation>Last Transmission:</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="764"/>
        <source>Produção</source>
        <translation>Production</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="764"/>
        <source>Homologação</source>
        <translation>Testing</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="766"/>
        <source>Empresa Não obrigada à ECD</source>
        <translation>Company not obliged to ECD</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="766"/>
        <source>Empresa obrigada à ECD</source>
        <translation>Company obliged to ECD</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="768"/>
        <source>Não aplicável</source>
        <translation>Not applicable</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="769"/>
        <source>Empresa enquadrada nos termos da Lei 12.546/2011 e alterações</source>
        <translation>Company under Law 12.546/2011 and amendments</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="770"/>
        <source>Sem acordo</source>
        <translation>No agreement</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="770"/>
        <source>Com acordo</source>
        <translation>With agreement</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="771"/>
        <source>Situação Normal</source>
        <translation>Normal Situation</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="772"/>
        <source>Extinção</source>
        <translation>Extinction</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="773"/>
        <source>Fusão</source>
        <translation>Merger</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="774"/>
        <source>Cisão</source>
        <translation>Split</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="775"/>
        <source>Incorporação</source>
        <translation>Incorporation</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="976"/>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1540"/>
        <source>Reabrir</source>
        <translation>Reopen</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="978"/>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1542"/>
        <source>Fechar Apuração</source>
        <translation>Close Assessment</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1140"/>
        <source>ATENÇÃO! O Reinf deste período já foi enviado a Receita, este processo irá realizar a reabertura do Reinf na Receita<byte value="xd"/>Deseja Continuar?</source>
        <translation>ATTENTION! The Reinf of this period was already sent to the Receita, this process will reopen the Reinf at the Receita<byte value="xd"/>Do you want to continue?</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1142"/>
        <source>Reabrir Reinf</source>
        <translation>Reopen Reinf</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1146"/>
        <source>Fechando a apuração</source>
        <translation>Closing the assessment</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1146"/>
        <source>Reabrindo a apuração</source>
        <translation>Reopening the assessment</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1164"/>
        <source>Enviando a reabertura à Receita</source>
        <translation>Sending the reopening to the Receita</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1186"/>
        <source>Gerando %1</source>
        <translation>Generating %1</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1213"/>
        <source>Atenção!<byte value="xd"/></source>
        <translation>Attention!<byte value="xd"/></translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1214"/>
        <source>Apuração Reinf</source>
        <translation>Reinf Assessment</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1227"/>
        <source>Deseja enviar o Reinf para a Receita?</source>
        <translation>Do you want to send the Reinf to the Receita?</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1228"/>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1295"/>
        <source>Enviar Apuração</source>
        <translation>Send Assessment</translation>
    </message>
    <message>
        <source>Digite o PIN do token %1 do certificado digital %2.&#xd;Restam %3 tentativa(s) de PIN antes do bloqueio do token.</source>
        <translation>Enter the PIN of token %1 of digital certificate %2.&#xd;%3 PIN attempt(s) left before the token locks.</translation>
    </message>
    <message>
        <source>PIN do Certificado A3</source>
        <translation>A3 Certificate PIN</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1233"/>
        <source>Enviando eventos à Receita</source>
        <translation>Sending events to the Receita</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1255"/>
        <source>Enviando evento %1 (%2 de %3)</source>
        <translation>Sending event %1 (%2 of %3)</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1257"/>
        <source>, lote %1 com %2 evento(s)</source>
        <translation>, batch %1 with %2 event(s)</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1262"/>
        <source>Consultando o lote %1 com %2 evento(s) (%3 de %4 enviados)</source>
        <translation>Consulting batch %1 with %2 event(s) (%3 of %4 sent)</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1268"/>
        <source>Consultando o resultado (%1 de %2 enviados)</source>
        <translation>Consulting the result (%1 of %2 sent)</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1293"/>
        <source>Envio interrompido. O que já foi enviado continua registrado; o próximo envio continua a partir do evento seguinte.</source>
        <translation>Send stopped. What was already sent stays recorded; the next send goes on from the following event.</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1325"/>
        <source>Consultando evento %1 de %2</source>
        <translation>Consulting event %1 of %2</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1342"/>
        <source>Consultando eventos</source>
        <translation>Consulting events</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1363"/>
        <source>Consultando o fechamento</source>
        <translation>Consulting the closing</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1401"/>
        <source>Não foi encontrado o número de protocolo do fechamento atual. Favor consultar o administrador do sistema.</source>
        <translation>The protocol number of the current closing was not found. Please consult the system administrator.</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1403"/>
        <source>Consultar Fechamento</source>
        <translation>Consult Closing</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1409"/>
        <source>Consultando %1</source>
        <translation>Consulting %1</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1448"/>
        <source>Deseja apurar todas as informações do período?</source>
        <translation>Do you want to assess all the information of the period?</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1449"/>
        <source>Apurar Reinf</source>
        <translation>Assess Reinf</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1458"/>
        <source>Apurando o período</source>
        <translation>Assessing the period</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1460"/>
        <source>Apurando R-2010</source>
        <translation>Assessing R-2010</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1477"/>
        <source>ATENÇÃO!  Este processo atualizará as informações do contribuinte do Reinf na Receita. Deseja continuar?</source>
        <translation>ATTENTION!  This process will update the taxpayer&apos;s Reinf information at the Receita. Do you want to continue?</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1479"/>
        <source>Salvar dados contribuinte</source>
        <translation>Save contributor data</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1501"/>
        <source>Apuração Reinf Detalhes</source>
        <translation>Reinf Assessment Details</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1506"/>
        <source>Dados do Contribuinte</source>
        <translation>Taxpayer Data</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1507"/>
        <source>Apuração</source>
        <translation>Assessment</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1508"/>
        <source>Fechamento</source>
        <translation>Closing</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1509"/>
        <source>Validade dos Dados do Contribuinte</source>
        <translation>Validity of the Taxpayer Data</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1511"/>
        <source>Ultima Alteração</source>
        <translation>Last Change</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1512"/>
        <source>Alterar dados na Receita</source>
        <translation>Change data at the Receita</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1513"/>
        <source>Alterações nos dados do contribuinte deverão ser salvas para que sejam transmistidas posteriormente</source>
        <translation>Changes to the taxpayer data must be saved so that they are transmitted later</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1515"/>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1529"/>
        <source>Apurar</source>
        <translation>Assess</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1516"/>
        <source>Serviços Tomados</source>
        <translation>Services Taken</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1517"/>
        <source>Serviços Prestados</source>
        <translation>Services Rendered</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1518"/>
        <source>Recebido Associação Desportiva</source>
        <translation>Received by Sports Association</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1519"/>
        <source>Repassado Associação Desportiva</source>
        <translation>Passed to Sports Association</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1520"/>
        <source>Produção Produtor Rural PJ / Agroindustria</source>
        <translation>Rural Producer Production PJ / Agroindustry</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1521"/>
        <source>Aquisição Produção Rural</source>
        <translation>Rural Production Purchase</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1522"/>
        <source>CPRB</source>
        <translation>CPRB</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1523"/>
        <source>Espetáculos Desportivos</source>
        <translation>Sports Events</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1524"/>
        <source>DIRF</source>
        <translation>DIRF</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1532"/>
        <source>erros de envio</source>
        <translation>sending errors</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1534"/>
        <source>consultar</source>
        <translation>consult</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1543"/>
        <source>Enviar Eventos</source>
        <translation>Send Events</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1544"/>
        <source>Protocolo Envio</source>
        <translation>Sending Protocol</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="38"/>
        <source>R-1000 - Informações do Contribuinte</source>
        <translation>R-1000 - Taxpayer Information</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="42"/>
        <source>R-1050 - Tabela de entidades ligadas</source>
        <translation>R-1050 - Table of related entities</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="46"/>
        <source>R-1070 -  Processos Administrativos/Judiciais</source>
        <translation>R-1070 - Administrative/Judicial Proceedings</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="50"/>
        <source>R-2010 - Serviços Tomados</source>
        <translation>R-2010 - Services Taken</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="52"/>
        <source>R-2020 - Serviços Prestados</source>
        <translation>R-2020 - Services Rendered</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="55"/>
        <source>R-2030 -  Recebidos por Associação Desportiva</source>
        <translation>R-2030 - Received by Sports Association</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="59"/>
        <source>R-2040 -  Repassados p Associação Desportiva </source>
        <translation>R-2040 - Passed to Sports Association</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="63"/>
        <source>R-2050 - Produção Produtor Rural PJ / Agroindustria</source>
        <translation>R-2050 - Rural Producer Production PJ / Agroindustry</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="67"/>
        <source>  R-2055 - Aquisição de Produção Rural</source>
        <translation>R-2055 - Rural Production Purchase</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="71"/>
        <source>R-2060 - CPRB </source>
        <translation>R-2060 - CPRB</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="73"/>
        <source>R-2070 - DIRF</source>
        <translation>R-2070 - DIRF</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="75"/>
        <source>R-2099 - Fechamento</source>
        <translation>R-2099 - Closing</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="77"/>
        <source>R-4010 - Pagamentos/créditos a beneficiário PF</source>
        <translation>R-4010 - Payments/credits to individual beneficiary</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="81"/>
        <source>R-4020 - Pagamentos/créditos a beneficiário PJ</source>
        <translation>R-4020 - Payments/credits to legal-entity beneficiary</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="85"/>
        <source>R-4040 - Pagamentos/créditos a beneficiários não identificados</source>
        <translation>R-4040 - Payments/credits to unidentified beneficiaries</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="89"/>
        <source>R-4080 - Retenção no recebimento</source>
        <translation>R-4080 - Withholding on receipt</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="92"/>
        <source>R-4099 - Fechamento/ Reabertura</source>
        <translation>R-4099 - Closing/ Reopening</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1564"/>
        <source>Aberto</source>
        <translation>Open</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1565"/>
        <source>Fechado</source>
        <translation>Closed</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1566"/>
        <source>Enviado</source>
        <translation>Sent</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1567"/>
        <source>Em Processamento</source>
        <translation>Processing</translation>
    </message>
    <message>
        <source>R-2010 Serviços Tomados</source>
        <translation>R-2010 Services Taken</translation>
    </message>
    <message>
        <source>R-2055 Aquisição de Produção Rural</source>
        <translation>R-2055 Acquisition of Rural Production</translation>
    </message>
    <message>
        <source>R-4010 Pagamentos/Créditos a Beneficiário Pessoa Física</source>
        <translation>R-4010 Payments/Credits to Natural Person Beneficiaries</translation>
    </message>
    <message>
        <source>R-4020 Pagamentos/Créditos a Beneficiário Pessoa Jurídica</source>
        <translation>R-4020 Payments/Credits to Legal Person Beneficiaries</translation>
    </message>
    <message>
        <source>R-4010 e R-4020 não serão apurados: não foi informado o Responsável pela apuração DIRF. Informe-o na página DIRF desta aba e apure de novo.</source>
        <translation>R-4010 and R-4020 will not be assessed: the person responsible for the DIRF assessment was not given. Give it on this tab's DIRF page and assess again.</translation>
    </message>
    <message>
        <source>Serão apurados os eventos do período:</source>
        <translation>The period's events to be assessed:</translation>
    </message>
    <message>
        <source>Os eventos ainda não enviados destes grupos serão apurados de novo.</source>
        <translation>The events of these groups not yet sent will be assessed again.</translation>
    </message>
    <message>
        <source>Deseja continuar?</source>
        <translation>Do you want to continue?</translation>
    </message>
    <message>
        <source>Apurando %1</source>
        <translation>Assessing %1</translation>
    </message>
    <message>
        <source>Apuração concluída:</source>
        <translation>Assessment done:</translation>
    </message>
    <message>
        <source>- %1: %2 evento(s), %3 a enviar</source>
        <translation>- %1: %2 event(s), %3 to send</translation>
    </message>
    <message>
        <source>A apuração não pode ser fechada: há documentos do período sem evento apurado.</source>
        <translation>The assessment cannot be closed: documents of the period have no assessed event.</translation>
    </message>
    <message>
        <source>- %1: %2 documento(s)</source>
        <translation>- %1: %2 document(s)</translation>
    </message>
    <message>
        <source>R-4010 e R-4020 precisam do Responsável pela apuração DIRF: informe-o na página DIRF da aba Apuração e use &quot;Apurar&quot;.</source>
        <translation>R-4010 and R-4020 need the person responsible for the DIRF assessment: give it on the DIRF page of the Assessment tab and use &quot;Assess&quot;.</translation>
    </message>
    <message>
        <source>Use &quot;Apurar&quot; na aba Apuração e feche de novo.</source>
        <translation>Use &quot;Assess&quot; on the Assessment tab and close again.</translation>
    </message>
</context>
</TS>
