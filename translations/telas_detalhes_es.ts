<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>reinf::ui::TDetalhesProgresso</name>
    <message>
        <location filename="../ui/reinf/DetalhesProgresso.cpp" line="48"/>
        <source>Parando após o evento em andamento...</source>
        <translation>Deteniendo después del evento en curso...</translation>
    </message>
    <message>
        <location filename="../ui/reinf/DetalhesProgresso.cpp" line="68"/>
        <source>Parar</source>
        <translation>Detener</translation>
    </message>
    <message>
        <location filename="../ui/reinf/DetalhesProgresso.cpp" line="69"/>
        <source>Interrompe o envio antes do próximo evento; o que já foi enviado continua registrado e o próximo envio continua a partir dele</source>
        <translation>Interrumpe el envío antes del próximo evento; lo ya enviado sigue registrado y el próximo envío continúa a partir de él</translation>
    </message>
    <message>
        <location filename="../ui/reinf/DetalhesProgresso.cpp" line="113"/>
        <source>Tempo decorrido: %1</source>
        <translation>Tiempo transcurrido: %1</translation>
    </message>
</context>
<context>
    <name>reinf::ui::TF_ApuracaoReinfDetalhes</name>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="303"/>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1480"/>
        <source>&amp;Consultar</source>
        <translation>&amp;Consultar</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="304"/>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1481"/>
        <source>A consulta só pode ser realizada na situação Em Processamento</source>
        <translation>La consulta solo puede realizarse en la situación En Procesamiento</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="392"/>
        <source>Empresa Contribuinte</source>
        <translation>Empresa Contribuyente</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="393"/>
        <source>Competência</source>
        <translation>Competencia</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="394"/>
        <source>Versão</source>
        <translation>Versión</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="418"/>
        <source>Ambiente</source>
        <translation>Ambiente</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="420"/>
        <source>Classificação Tributária</source>
        <translation>Clasificación Tributaria</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="421"/>
        <source>Obrigatoriedade ECD</source>
        <translation>Obligatoriedad ECD</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="424"/>
        <source>Desoneração da Folha pela CPRB</source>
        <translation>Exoneración de la Nómina por la CPRB</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="426"/>
        <source>Acordo Intern. Isenção Multa</source>
        <translation>Acuerdo Intern. Exención Multa</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="428"/>
        <source>Situação PJ</source>
        <translation>Situación PJ</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="438"/>
        <source>Início</source>
        <translation>Inicio</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="439"/>
        <source>Fim</source>
        <translation>Fin</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="454"/>
        <source>Usuário:</source>
        <translation>Usuario:</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="455"/>
        <source>Data:</source>
        <translation>Fecha:</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="486"/>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1488"/>
        <source>Contato</source>
        <translation>Contacto</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="487"/>
        <source>CPF</source>
        <translation>CPF</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="488"/>
        <source>Telefone Fixo</source>
        <translation>Teléfono Fijo</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="489"/>
        <source>Telefone Celular</source>
        <translation>Teléfono Celular</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="490"/>
        <source>E-mail</source>
        <translation>E-mail</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="511"/>
        <source>Ultima Apuração:</source>
        <translation>Última Apuración:</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="541"/>
        <source>Indisponível no momento</source>
        <translation>No disponible por el momento</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="637"/>
        <source>Não Enviado</source>
        <translation>No Enviado</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="638"/>
        <source>Autorizado</source>
        <translation>Autorizado</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="639"/>
        <source>Processamento</source>
        <translation>Procesamiento</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="640"/>
        <source>Sem Informação</source>
        <translation>Sin Información</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="679"/>
        <source>Ultimo Fechamento:</source>
        <translation>Último Cierre:</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="687"/>
        <source>Ultima Transmissão:</source>
        <translation>Última Transmisión:</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="760"/>
        <source>Produção</source>
        <translation>Producción</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="760"/>
        <source>Homologação</source>
        <translation>Homologación</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="762"/>
        <source>Empresa Não obrigada à ECD</source>
        <translation>Empresa No obligada a la ECD</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="762"/>
        <source>Empresa obrigada à ECD</source>
        <translation>Empresa obligada a la ECD</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="764"/>
        <source>Não aplicável</source>
        <translation>No aplicable</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="765"/>
        <source>Empresa enquadrada nos termos da Lei 12.546/2011 e alterações</source>
        <translation>Empresa encuadrada en los términos de la Ley 12.546/2011 y modificaciones</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="766"/>
        <source>Sem acordo</source>
        <translation>Sin acuerdo</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="766"/>
        <source>Com acordo</source>
        <translation>Con acuerdo</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="767"/>
        <source>Situação Normal</source>
        <translation>Situación Normal</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="768"/>
        <source>Extinção</source>
        <translation>Extinción</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="769"/>
        <source>Fusão</source>
        <translation>Fusión</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="770"/>
        <source>Cisão</source>
        <translation>Escisión</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="771"/>
        <source>Incorporação</source>
        <translation>Incorporación</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="966"/>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1518"/>
        <source>Reabrir</source>
        <translation>Reabrir</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="968"/>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1520"/>
        <source>Fechar Apuração</source>
        <translation>Cerrar Apuración</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1130"/>
        <source>ATENÇÃO! O Reinf deste período já foi enviado a Receita, este processo irá realizar a reabertura do Reinf na Receita<byte value="xd"/>Deseja Continuar?</source>
        <translation>¡ATENCIÓN! El Reinf de este período ya fue enviado a la Receita, este proceso realizará la reapertura del Reinf en la Receita<byte value="xd"/>¿Desea Continuar?</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1135"/>
        <source>Fechando a apuração</source>
        <translation>Cerrando la apuración</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1135"/>
        <source>Reabrindo a apuração</source>
        <translation>Reabriendo la apuración</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1153"/>
        <source>Enviando a reabertura à Receita</source>
        <translation>Enviando la reapertura a la Receita</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1175"/>
        <source>Gerando %1</source>
        <translation>Generando %1</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1202"/>
        <source>Atenção!<byte value="xd"/></source>
        <translation>¡Atención!<byte value="xd"/></translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1216"/>
        <source>Deseja enviar o Reinf para a Receita?</source>
        <translation>¿Desea enviar el Reinf a la Receita?</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1222"/>
        <source>Enviando eventos à Receita</source>
        <translation>Enviando eventos a la Receita</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1241"/>
        <source>Enviando evento %1 (%2 de %3)</source>
        <translation>Enviando evento %1 (%2 de %3)</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1248"/>
        <source>Consultando o resultado (%1 de %2 enviados)</source>
        <translation>Consultando el resultado (%1 de %2 enviados)</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1273"/>
        <source>Envio interrompido. O que já foi enviado continua registrado; o próximo envio continua a partir do evento seguinte.</source>
        <translation>Envío interrumpido. Lo ya enviado sigue registrado; el próximo envío continúa a partir del evento siguiente.</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1305"/>
        <source>Consultando evento %1 de %2</source>
        <translation>Consultando evento %1 de %2</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1322"/>
        <source>Consultando eventos</source>
        <translation>Consultando eventos</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1343"/>
        <source>Consultando o fechamento</source>
        <translation>Consultando el cierre</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1381"/>
        <source>Não foi encontrado o número de protocolo do fechamento atual. Favor consultar o administrador do sistema.</source>
        <translation>No se encontró el número de protocolo del cierre actual. Favor consultar al administrador del sistema.</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1389"/>
        <source>Consultando %1</source>
        <translation>Consultando %1</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1428"/>
        <source>Deseja apurar todas as informações do período?</source>
        <translation>¿Desea apurar todas las informaciones del período?</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1437"/>
        <source>Apurando o período</source>
        <translation>Apurando el período</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1439"/>
        <source>Apurando R-2010</source>
        <translation>Apurando R-2010</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1456"/>
        <source>ATENÇÃO!  Este processo atualizará as informações do contribuinte do Reinf na Receita. Deseja continuar?</source>
        <translation>¡ATENCIÓN!  Este proceso actualizará las informaciones del contribuyente del Reinf en la Receita. ¿Desea continuar?</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1479"/>
        <source>Apuração Reinf Detalhes</source>
        <translation>Apuración Reinf Detalles</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1484"/>
        <source>Dados do Contribuinte</source>
        <translation>Datos del Contribuyente</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1485"/>
        <source>Apuração</source>
        <translation>Apuración</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1486"/>
        <source>Fechamento</source>
        <translation>Cierre</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1487"/>
        <source>Validade dos Dados do Contribuinte</source>
        <translation>Validez de los Datos del Contribuyente</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1489"/>
        <source>Ultima Alteração</source>
        <translation>Última Modificación</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1490"/>
        <source>Alterar dados na Receita</source>
        <translation>Modificar datos en la Receita</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1491"/>
        <source>Alterações nos dados do contribuinte deverão ser salvas para que sejam transmistidas posteriormente</source>
        <translation>Las modificaciones en los datos del contribuyente deberán guardarse para que sean transmitidas posteriormente</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1493"/>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1507"/>
        <source>Apurar</source>
        <translation>Apurar</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1494"/>
        <source>Serviços Tomados</source>
        <translation>Servicios Tomados</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1495"/>
        <source>Serviços Prestados</source>
        <translation>Servicios Prestados</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1496"/>
        <source>Recebido Associação Desportiva</source>
        <translation>Recibido Asociación Deportiva</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1497"/>
        <source>Repassado Associação Desportiva</source>
        <translation>Repasado Asociación Deportiva</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1498"/>
        <source>Produção Produtor Rural PJ / Agroindustria</source>
        <translation>Producción Productor Rural PJ / Agroindustria</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1499"/>
        <source>Aquisição Produção Rural</source>
        <translation>Adquisición Producción Rural</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1500"/>
        <source>CPRB</source>
        <translation>CPRB</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1501"/>
        <source>Espetáculos Desportivos</source>
        <translation>Espectáculos Deportivos</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1502"/>
        <source>DIRF</source>
        <translation>DIRF</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1510"/>
        <source>erros de envio</source>
        <translation>errores de envío</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1512"/>
        <source>consultar</source>
        <translation>consultar</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1521"/>
        <source>Enviar Eventos</source>
        <translation>Enviar Eventos</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1522"/>
        <source>Protocolo Envio</source>
        <translation>Protocolo Envío</translation>
    </message>
</context>
<context>
    <name>reinf::ui::TF_ApuracaoReinfDetalhes</name>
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
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1542"/>
        <source>Aberto</source>
        <translation>Abierto</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1543"/>
        <source>Fechado</source>
        <translation>Cerrado</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1544"/>
        <source>Enviado</source>
        <translation>Enviado</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhes.cpp" line="1545"/>
        <source>Em Processamento</source>
        <translation>En Procesamiento</translation>
    </message>
</context>
</TS>
