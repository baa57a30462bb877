<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>QObject</name>
    <message>
        <location filename="../ui/framework/Mensagens.cpp" line="38"/>
        <source>Informação</source>
        <translation>Información</translation>
    </message>
    <message>
        <location filename="../ui/framework/Mensagens.cpp" line="42"/>
        <source>Aviso</source>
        <translation>Aviso</translation>
    </message>
    <message>
        <location filename="../ui/framework/Mensagens.cpp" line="46"/>
        <source>Confirmação</source>
        <translation>Confirmación</translation>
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
        <translation>Identificador</translation>
    </message>
    <message>
        <location filename="../ui/reinf/RptProtocolos.cpp" line="115"/>
        <source>Número Protocolo</source>
        <translation>Número de protocolo</translation>
    </message>
    <message>
        <location filename="../ui/reinf/RptProtocolos.cpp" line="116"/>
        <source>Data Transmissão</source>
        <translation>Fecha de transmisión</translation>
    </message>
    <message>
        <location filename="../ui/reinf/RptProtocolos.cpp" line="117"/>
        <source>Usuário</source>
        <translation>Usuario</translation>
    </message>
    <message>
        <location filename="../ui/reinf/RptProtocolos.cpp" line="233"/>
        <source>Apuração Reinf - Protocolos de Autorização</source>
        <translation>Apuración Reinf - Protocolos de autorización</translation>
    </message>
    <message>
        <location filename="../ui/reinf/RptProtocolos.cpp" line="236"/>
        <source>Empresa:</source>
        <translation>Empresa:</translation>
    </message>
    <message>
        <location filename="../ui/reinf/RptProtocolos.cpp" line="237"/>
        <source>Apuração:</source>
        <translation>Apuración:</translation>
    </message>
    <message>
        <location filename="../ui/reinf/RptProtocolos.cpp" line="238"/>
        <source>Período:</source>
        <translation>Período:</translation>
    </message>
    <message>
        <location filename="../ui/reinf/RptProtocolos.cpp" line="239"/>
        <source>Usuário Fechamento:</source>
        <translation>Usuario de cierre:</translation>
    </message>
    <message>
        <location filename="../ui/reinf/RptProtocolos.cpp" line="240"/>
        <source>Data Fechamento:</source>
        <translation>Fecha de cierre:</translation>
    </message>
    <message>
        <location filename="../ui/reinf/RptProtocolos.cpp" line="241"/>
        <source>Data Transmissão:</source>
        <translation>Fecha de transmisión:</translation>
    </message>
    <message>
        <location filename="../ui/reinf/RptProtocolos.cpp" line="263"/>
        <source>Evento:</source>
        <translation>Evento:</translation>
    </message>
    <message>
        <location filename="../ui/reinf/RptProtocolos.cpp" line="282"/>
        <source>Usuário:</source>
        <translation>Usuario:</translation>
    </message>
    <message>
        <location filename="../ui/reinf/RptProtocolos.cpp" line="284"/>
        <source>Emissão:</source>
        <translation>Emisión:</translation>
    </message>
    <message>
        <location filename="../ui/reinf/RptProtocolos.cpp" line="287"/>
        <source>Pag.:</source>
        <translation>Pág.:</translation>
    </message>
    <message>
        <location filename="../ui/reinf/RptProtocolos.cpp" line="295"/>
        <source>Não foram encontradas informações para serem apresentadas</source>
        <translation>No se encontraron informaciones para presentar</translation>
    </message>
    <message>
        <location filename="../ui/reinf/RptProtocolos.cpp" line="296"/>
        <source>Impressão de Protocolos</source>
        <translation>Impresión de protocolos</translation>
    </message>
</context>
<context>
    <name>reinf::ui::TF_ApuracaoReinf</name>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinf.cpp" line="225"/>
        <source>Apuração REINF</source>
        <translation>Apuración REINF</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinf.cpp" line="226"/>
        <location filename="../ui/reinf/F_ApuracaoReinf.cpp" line="228"/>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinf.cpp" line="228"/>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinf.cpp" line="228"/>
        <source>Versão Reinf</source>
        <translation>Versión Reinf</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinf.cpp" line="228"/>
        <source>Competência</source>
        <translation>Período</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinf.cpp" line="229"/>
        <source>Ambiente</source>
        <translation>Ambiente</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinf.cpp" line="229"/>
        <source>Situação</source>
        <translation>Situación</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinf.cpp" line="229"/>
        <source>Data Fechamento</source>
        <translation>Fecha de cierre</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinf.cpp" line="229"/>
        <source>Usuário Fechamento</source>
        <translation>Usuario de cierre</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinf.cpp" line="332"/>
        <source>Não foi informado o período da apuração.</source>
        <translation>No se informó el período de la apuración.</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinf.cpp" line="333"/>
        <location filename="../ui/reinf/F_ApuracaoReinf.cpp" line="352"/>
        <source>Apuração Reinf</source>
        <translation>Apuración Reinf</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinf.cpp" line="350"/>
        <source>Já existe uma apuração cadastrada no período informado. Altere a competencia da apuração</source>
        <translation>Ya existe una apuración registrada en el período informado. Modifique el período de la apuración</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinf.cpp" line="405"/>
        <source>Data/hora do servidor é muito diferente do computador local.</source>
        <translation>La fecha/hora del servidor es muy diferente de la del computador local.</translation>
    </message>
    <message>
        <source>A apuração de %1 tem %2 evento(s) enviado(s) à Receita (autorizados, em processamento ou aguardando resposta) e não pode ser excluída: os recibos da Receita se perderiam.<byte value="xd"/>Para mudar o que foi enviado, abra a apuração (Altera), reabra-a e exclua os eventos na Receita.</source>
        <translation>La apuración de %1 tiene %2 evento(s) enviado(s) a la Receita (autorizados, en procesamiento o esperando respuesta) y no puede eliminarse: los recibos de la Receita se perderían.<byte value="xd"/>Para cambiar lo enviado, abra la apuración (Modifica), reábrala y excluya los eventos en la Receita.</translation>
    </message>
</context>
<context>
    <name>reinf::ui::TF_ReinfRetorno</name>
    <message>
        <location filename="../ui/reinf/F_ReinfRetorno.cpp" line="377"/>
        <source>Mensagens de Retorno</source>
        <translation>Mensajes de retorno</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ReinfRetorno.cpp" line="378"/>
        <source>Mensagens de Retorno do Evento %1</source>
        <translation>Mensajes de retorno del evento %1</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ReinfRetorno.cpp" line="379"/>
        <source>Situação</source>
        <translation>Situación</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ReinfRetorno.cpp" line="379"/>
        <source>Nome</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ReinfRetorno.cpp" line="379"/>
        <source>Documento</source>
        <translation>Documento</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ReinfRetorno.cpp" line="380"/>
        <source>Mensagem</source>
        <translation>Mensaje</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ReinfRetorno.cpp" line="380"/>
        <source>XML Envio</source>
        <translation>XML envío</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ReinfRetorno.cpp" line="380"/>
        <source>XML Retorno</source>
        <translation>XML retorno</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ReinfRetorno.cpp" line="479"/>
        <source>XML Envio Reinf</source>
        <translation>XML de envío Reinf</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ReinfRetorno.cpp" line="479"/>
        <source>XML Retorno Reinf</source>
        <translation>XML de retorno Reinf</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ReinfRetorno.cpp" line="482"/>
        <source>Salvar</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ReinfRetorno.cpp" line="482"/>
        <source>Visualizar</source>
        <translation>Visualizar</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ReinfRetorno.cpp" line="482"/>
        <source>Cancelar</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ReinfRetorno.cpp" line="487"/>
        <source>Não foi possível gravar o arquivo %1.</source>
        <translation>No fue posible grabar el archivo %1.</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ReinfRetorno.cpp" line="490"/>
        <source>Salvar XML Envio Reinf</source>
        <translation>Guardar XML de envío Reinf</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ReinfRetorno.cpp" line="491"/>
        <source>Salvar XML Retorno Reinf</source>
        <translation>Guardar XML de retorno Reinf</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ReinfRetorno.cpp" line="495"/>
        <source>Arquivo do tipo XML (*.xml)</source>
        <translation>Archivo del tipo XML (*.xml)</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ReinfRetorno.cpp" line="507"/>
        <source>Não foi possível abrir o arquivo %1.</source>
        <translation>No fue posible abrir el archivo %1.</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ReinfRetorno.cpp" line="1"/>
        <source>Liberar conferência</source>
        <translation>Liberar verificación</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ReinfRetorno.cpp" line="1"/>
        <source>Um evento marcado para conferência não é enviado nem consultado até que uma pessoa o confira na Receita e o libere.</source>
        <translation>Un evento marcado para verificación no se envía ni se consulta hasta que una persona lo verifique en la Receita y lo libere.</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ReinfRetorno.cpp" line="1"/>
        <source>A Receita disse que já recebeu o evento %1, mas a consulta do recibo não o confirmou. Confira o evento na Receita antes de liberá-lo. Liberar o evento para que o próximo envio o confira de novo pela consulta do recibo?</source>
        <translation>La Receita dijo que ya recibió el evento %1, pero la consulta del recibo no lo confirmó. Verifique el evento en la Receita antes de liberarlo. ¿Liberar el evento para que el próximo envío lo verifique de nuevo mediante la consulta del recibo?</translation>
    </message>
</context>
<context>
    <name>reinf::ui::TMensagens</name>
    <message>
        <location filename="../ui/framework/Mensagens.cpp" line="67"/>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <location filename="../ui/framework/Mensagens.cpp" line="68"/>
        <source>&amp;Sim</source>
        <translation>&amp;Sí</translation>
    </message>
    <message>
        <location filename="../ui/framework/Mensagens.cpp" line="69"/>
        <source>&amp;Não</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <location filename="../ui/framework/Mensagens.cpp" line="70"/>
        <source>Cancelar</source>
        <translation>Cancelar</translation>
    </message>
</context>
</TS>
