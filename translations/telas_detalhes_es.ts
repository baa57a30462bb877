<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>reinf::ui::TDetalhesProgresso</name>
    <message>
        <location filename="../ui/reinf/DetalhesProgresso.cpp" line="48"/>
        <source>Parando antes do próximo envio...</source>
        <translation>Deteniendo antes del próximo envío...</translation>
    </message>
    <message>
        <location filename="../ui/reinf/DetalhesProgresso.cpp" line="68"/>
        <source>Parar</source>
        <translation>Detener</translation>
    </message>
    <message>
        <location filename="../ui/reinf/DetalhesProgresso.cpp" line="69"/>
        <source>Interrompe o envio antes do próximo evento ou lote; o que já foi enviado continua registrado e o próximo envio continua a partir dele</source>
        <translation>Interrumpe el envío antes del próximo evento o lote; lo que ya fue enviado sigue registrado y el próximo envío continúa a partir de él</translation>
    </message>
    <message>
        <location filename="../ui/reinf/DetalhesProgresso.cpp" line="114"/>
        <source>Tempo decorrido: %1</source>
        <translation>Tiempo transcurrido: %1</translation>
    </message>
</context>
<context>
    <name>reinf::ui::TF_ApuracaoReinfDetalhes</name>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="307"/>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1502"/>
        <source>&amp;Consultar</source>
        <translation>&amp;Consultar</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="308"/>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1503"/>
        <source>A consulta só pode ser realizada na situação Em Processamento</source>
        <translation>La consulta solo puede realizarse en la situación En Procesamiento</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="396"/>
        <source>Empresa Contribuinte</source>
        <translation>Empresa Contribuyente</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="397"/>
        <source>Competência</source>
        <translation>Competencia</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="398"/>
        <source>Versão</source>
        <translation>Versión</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="422"/>
        <source>Ambiente</source>
        <translation>Ambiente</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="424"/>
        <source>Classificação Tributária</source>
        <translation>Clasificación Tributaria</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="425"/>
        <source>Obrigatoriedade ECD</source>
        <translation>Obligatoriedad ECD</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="428"/>
        <source>Desoneração da Folha pela CPRB</source>
        <translation>Exoneración de la Nómina por la CPRB</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="430"/>
        <source>Acordo Intern. Isenção Multa</source>
        <translation>Acuerdo Intern. Exención Multa</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="432"/>
        <source>Situação PJ</source>
        <translation>Situación PJ</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="442"/>
        <source>Início</source>
        <translation>Inicio</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="443"/>
        <source>Fim</source>
        <translation>Fin</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="458"/>
        <source>Usuário:</source>
        <translation>Usuario:</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="459"/>
        <source>Data:</source>
        <translation>Fecha:</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="490"/>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1510"/>
        <source>Contato</source>
        <translation>Contacto</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="491"/>
        <source>CPF</source>
        <translation>CPF</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="492"/>
        <source>Telefone Fixo</source>
        <translation>Teléfono Fijo</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="493"/>
        <source>Telefone Celular</source>
        <translation>Teléfono Celular</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="494"/>
        <source>E-mail</source>
        <translation>E-mail</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="515"/>
        <source>Ultima Apuração:</source>
        <translation>Última Apuración:</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="545"/>
        <source>Indisponível no momento</source>
        <translation>No disponible por el momento</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="641"/>
        <source>Não Enviado</source>
        <translation>No Enviado</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="642"/>
        <source>Autorizado</source>
        <translation>Autorizado</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="643"/>
        <source>Processamento</source>
        <translation>Procesamiento</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="644"/>
        <source>Sem Informação</source>
        <translation>Sin Información</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="683"/>
        <source>Ultimo Fechamento:</source>
        <translation>Último Cierre:</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="691"/>
        <source>Ultima Transmissão:</source>
        <translation>Última Transmisión:</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="764"/>
        <source>Produção</source>
        <translation>Producción</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="764"/>
        <source>Homologação</source>
        <translation>Homologación</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="766"/>
        <source>Empresa Não obrigada à ECD</source>
        <translation>Empresa No obligada a la ECD</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="766"/>
        <source>Empresa obrigada à ECD</source>
        <translation>Empresa obligada a la ECD</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="768"/>
        <source>Não aplicável</source>
        <translation>No aplicable</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="769"/>
        <source>Empresa enquadrada nos termos da Lei 12.546/2011 e alterações</source>
        <translation>Empresa encuadrada en los términos de la Ley 12.546/2011 y modificaciones</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="770"/>
        <source>Sem acordo</source>
        <translation>Sin acuerdo</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="770"/>
        <source>Com acordo</source>
        <translation>Con acuerdo</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="771"/>
        <source>Situação Normal</source>
        <translation>Situación Normal</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="772"/>
        <source>Extinção</source>
        <translation>Extinción</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="773"/>
        <source>Fusão</source>
        <translation>Fusión</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="774"/>
        <source>Cisão</source>
        <translation>Escisión</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="775"/>
        <source>Incorporação</source>
        <translation>Incorporación</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="976"/>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1540"/>
        <source>Reabrir</source>
        <translation>Reabrir</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="978"/>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1542"/>
        <source>Fechar Apuração</source>
        <translation>Cerrar Apuración</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1140"/>
        <source>ATENÇÃO! O Reinf deste período já foi enviado a Receita, este processo irá realizar a reabertura do Reinf na Receita<byte value="xd"/>Deseja Continuar?</source>
        <translation>¡ATENCIÓN! El Reinf de este período ya fue enviado a la Receita, este proceso realizará la reapertura del Reinf en la Receita<byte value="xd"/>¿Desea Continuar?</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1142"/>
        <source>Reabrir Reinf</source>
        <translation>Reabrir Reinf</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1146"/>
        <source>Fechando a apuração</source>
        <translation>Cerrando la apuración</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1146"/>
        <source>Reabrindo a apuração</source>
        <translation>Reabriendo la apuración</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1164"/>
        <source>Enviando a reabertura à Receita</source>
        <translation>Enviando la reapertura a la Receita</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1186"/>
        <source>Gerando %1</source>
        <translation>Generando %1</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1213"/>
        <source>Atenção!<byte value="xd"/></source>
        <translation>¡Atención!<byte value="xd"/></translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1214"/>
        <source>Apuração Reinf</source>
        <translation>Apuración Reinf</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1227"/>
        <source>Deseja enviar o Reinf para a Receita?</source>
        <translation>¿Desea enviar el Reinf a la Receita?</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1228"/>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1295"/>
        <source>Enviar Apuração</source>
        <translation>Enviar Apuración</translation>
    </message>
    <message>
        <source>Digite o PIN do token %1 do certificado digital %2.&#xd;Restam %3 tentativa(s) de PIN antes do bloqueio do token.</source>
        <translation>Digite el PIN del token %1 del certificado digital %2.&#xd;Quedan %3 intento(s) de PIN antes del bloqueo del token.</translation>
    </message>
    <message>
        <source>PIN do Certificado A3</source>
        <translation>PIN del Certificado A3</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1233"/>
        <source>Enviando eventos à Receita</source>
        <translation>Enviando eventos a la Receita</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1255"/>
        <source>Enviando evento %1 (%2 de %3)</source>
        <translation>Enviando evento %1 (%2 de %3)</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1257"/>
        <source>, lote %1 com %2 evento(s)</source>
        <translation>, lote %1 con %2 evento(s)</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1262"/>
        <source>Consultando o lote %1 com %2 evento(s) (%3 de %4 enviados)</source>
        <translation>Consultando el lote %1 con %2 evento(s) (%3 de %4 enviados)</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1268"/>
        <source>Consultando o resultado (%1 de %2 enviados)</source>
        <translation>Consultando el resultado (%1 de %2 enviados)</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1293"/>
        <source>Envio interrompido. O que já foi enviado continua registrado; o próximo envio continua a partir do evento seguinte.</source>
        <translation>Envío interrumpido. Lo ya enviado sigue registrado; el próximo envío continúa a partir del evento siguiente.</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1325"/>
        <source>Consultando evento %1 de %2</source>
        <translation>Consultando evento %1 de %2</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1342"/>
        <source>Consultando eventos</source>
        <translation>Consultando eventos</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1363"/>
        <source>Consultando o fechamento</source>
        <translation>Consultando el cierre</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1401"/>
        <source>Não foi encontrado o número de protocolo do fechamento atual. Favor consultar o administrador do sistema.</source>
        <translation>No se encontró el número de protocolo del cierre actual. Favor consultar al administrador del sistema.</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1403"/>
        <source>Consultar Fechamento</source>
        <translation>Consultar Cierre</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1409"/>
        <source>Consultando %1</source>
        <translation>Consultando %1</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1448"/>
        <source>Deseja apurar todas as informações do período?</source>
        <translation>¿Desea apurar todas las informaciones del período?</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1449"/>
        <source>Apurar Reinf</source>
        <translation>Calcular Reinf</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1458"/>
        <source>Apurando o período</source>
        <translation>Calculando el período</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1460"/>
        <source>Apurando R-2010</source>
        <translation>Calculando R-2010</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1477"/>
        <source>ATENÇÃO!  Este processo atualizará as informações do contribuinte do Reinf na Receita. Deseja continuar?</source>
        <translation>¡ATENCIÓN!  Este proceso actualizará las informaciones del contribuyente del Reinf en la Receita. ¿Desea continuar?</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1479"/>
        <source>Salvar dados contribuinte</source>
        <translation>Guardar datos del contribuyente</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1501"/>
        <source>Apuração Reinf Detalhes</source>
        <translation>Apuración Reinf Detalles</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1506"/>
        <source>Dados do Contribuinte</source>
        <translation>Datos del Contribuyente</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1507"/>
        <source>Apuração</source>
        <translation>Apuración</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1508"/>
        <source>Fechamento</source>
        <translation>Cierre</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1509"/>
        <source>Validade dos Dados do Contribuinte</source>
        <translation>Validez de los Datos del Contribuyente</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1511"/>
        <source>Ultima Alteração</source>
        <translation>Última Modificación</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1512"/>
        <source>Alterar dados na Receita</source>
        <translation>Modificar datos en la Receita</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1513"/>
        <source>Alterações nos dados do contribuinte deverão ser salvas para que sejam transmistidas posteriormente</source>
        <translation>Las modificaciones en los datos del contribuyente deberán guardarse para que sean transmitidas posteriormente</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1515"/>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1529"/>
        <source>Apurar</source>
        <translation>Calcular</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1516"/>
        <source>Serviços Tomados</source>
        <translation>Servicios Tomados</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1517"/>
        <source>Serviços Prestados</source>
        <translation>Servicios Prestados</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1518"/>
        <source>Recebido Associação Desportiva</source>
        <translation>Recibido Asociación Deportiva</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1519"/>
        <source>Repassado Associação Desportiva</source>
        <translation>Repasado Asociación Deportiva</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1520"/>
        <source>Produção Produtor Rural PJ / Agroindustria</source>
        <translation>Producción Productor Rural PJ / Agroindustria</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1521"/>
        <source>Aquisição Produção Rural</source>
        <translation>Adquisición Producción Rural</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1522"/>
        <source>CPRB</source>
        <translation>CPRB</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1523"/>
        <source>Espetáculos Desportivos</source>
        <translation>Espectáculos Deportivos</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1524"/>
        <source>DIRF</source>
        <translation>DIRF</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1532"/>
        <source>erros de envio</source>
        <translation>errores de envío</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1534"/>
        <source>consultar</source>
        <translation>consultar</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1543"/>
        <source>Enviar Eventos</source>
        <translation>Enviar Eventos</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1544"/>
        <source>Protocolo Envio</source>
        <translation>Protocolo Envío</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="38"/>
        <source>R-1000 - Informações do Contribuinte</source>
        <translation>R-1000 - Informaciones del Contribuyente</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="42"/>
        <source>R-1050 - Tabela de entidades ligadas</source>
        <translation>R-1050 - Tabla de entidades vinculadas</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="46"/>
        <source>R-1070 -  Processos Administrativos/Judiciais</source>
        <translation>R-1070 - Procesos Administrativos/Judiciales</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="50"/>
        <source>R-2010 - Serviços Tomados</source>
        <translation>R-2010 - Servicios Tomados</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="52"/>
        <source>R-2020 - Serviços Prestados</source>
        <translation>R-2020 - Servicios Prestados</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="55"/>
        <source>R-2030 -  Recebidos por Associação Desportiva</source>
        <translation>R-2030 - Recibidos por Asociación Deportiva</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="59"/>
        <source>R-2040 -  Repassados p Associação Desportiva </source>
        <translation>R-2040 - Repasados a Asociación Deportiva</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="63"/>
        <source>R-2050 - Produção Produtor Rural PJ / Agroindustria</source>
        <translation>R-2050 - Producción Productor Rural PJ / Agroindustria</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="67"/>
        <source>  R-2055 - Aquisição de Produção Rural</source>
        <translation>R-2055 - Adquisición de Producción Rural</translation>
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
        <translation>R-2099 - Cierre</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="77"/>
        <source>R-4010 - Pagamentos/créditos a beneficiário PF</source>
        <translation>R-4010 - Pagos/créditos a beneficiario PF</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="81"/>
        <source>R-4020 - Pagamentos/créditos a beneficiário PJ</source>
        <translation>R-4020 - Pagos/créditos a beneficiario PJ</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="85"/>
        <source>R-4040 - Pagamentos/créditos a beneficiários não identificados</source>
        <translation>R-4040 - Pagos/créditos a beneficiarios no identificados</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="89"/>
        <source>R-4080 - Retenção no recebimento</source>
        <translation>R-4080 - Retención en el cobro</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="92"/>
        <source>R-4099 - Fechamento/ Reabertura</source>
        <translation>R-4099 - Cierre/ Reapertura</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1564"/>
        <source>Aberto</source>
        <translation>Abierto</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1565"/>
        <source>Fechado</source>
        <translation>Cerrado</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1566"/>
        <source>Enviado</source>
        <translation>Enviado</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1567"/>
        <source>Em Processamento</source>
        <translation>En Procesamiento</translation>
    </message>
    <message>
        <source>R-2010 Serviços Tomados</source>
        <translation>R-2010 Servicios Tomados</translation>
    </message>
    <message>
        <source>R-2055 Aquisição de Produção Rural</source>
        <translation>R-2055 Adquisición de Producción Rural</translation>
    </message>
    <message>
        <source>R-4010 Pagamentos/Créditos a Beneficiário Pessoa Física</source>
        <translation>R-4010 Pagos/Créditos a Beneficiario Persona Física</translation>
    </message>
    <message>
        <source>R-4020 Pagamentos/Créditos a Beneficiário Pessoa Jurídica</source>
        <translation>R-4020 Pagos/Créditos a Beneficiario Persona Jurídica</translation>
    </message>
    <message>
        <source>R-4010 e R-4020 não serão apurados: não foi informado o Responsável pela apuração DIRF. Informe-o na página DIRF desta aba e apure de novo.</source>
        <translation>R-4010 y R-4020 no serán apurados: no se informó el Responsable de la apuración DIRF. Infórmelo en la página DIRF de esta pestaña y apure de nuevo.</translation>
    </message>
    <message>
        <source>Serão apurados os eventos do período:</source>
        <translation>Se apurarán los eventos del período:</translation>
    </message>
    <message>
        <source>Os eventos ainda não enviados destes grupos serão apurados de novo.</source>
        <translation>Los eventos aún no enviados de estos grupos se apurarán de nuevo.</translation>
    </message>
    <message>
        <source>Deseja continuar?</source>
        <translation>¿Desea continuar?</translation>
    </message>
    <message>
        <source>Apurando %1</source>
        <translation>Apurando %1</translation>
    </message>
    <message>
        <source>Apuração concluída:</source>
        <translation>Apuración concluida:</translation>
    </message>
    <message>
        <source>- %1: %2 evento(s), %3 a enviar</source>
        <translation>- %1: %2 evento(s), %3 por enviar</translation>
    </message>
    <message>
        <source>A apuração não pode ser fechada: há documentos do período sem evento apurado.</source>
        <translation>La apuración no puede cerrarse: hay documentos del período sin evento apurado.</translation>
    </message>
    <message>
        <source>- %1: %2 documento(s)</source>
        <translation>- %1: %2 documento(s)</translation>
    </message>
    <message>
        <source>R-4010 e R-4020 precisam do Responsável pela apuração DIRF: informe-o na página DIRF da aba Apuração e use &quot;Apurar&quot;.</source>
        <translation>R-4010 y R-4020 necesitan el Responsable de la apuración DIRF: infórmelo en la página DIRF de la pestaña Apuración y use &quot;Apurar&quot;.</translation>
    </message>
    <message>
        <source>Use &quot;Apurar&quot; na aba Apuração e feche de novo.</source>
        <translation>Use &quot;Apurar&quot; en la pestaña Apuración y cierre de nuevo.</translation>
    </message>
</context>
</TS>
