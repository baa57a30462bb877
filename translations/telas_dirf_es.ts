<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>reinf::ui::TAbaDIRF</name>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="558"/>
        <source>Atenção! O Campo Data Escrituração Contábil deverá ser uma data igual ou anterior ao Período da Apuração!</source>
        <translation>¡Atención! ¡El campo Fecha de Escrituración Contable deberá ser una fecha igual o anterior al Período de la Apuración!</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="633"/>
        <source>Fornecedor</source>
        <translation>Proveedor</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="162"/>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="633"/>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="693"/>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="708"/>
        <source>Natureza Rendimento</source>
        <translation>Naturaleza Rendimiento</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="634"/>
        <source>Rendimento</source>
        <translation>Rendimiento</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="642"/>
        <source>Situação</source>
        <translation>Situación</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="644"/>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="691"/>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="704"/>
        <source>Emp.</source>
        <translation>Emp.</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="645"/>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="651"/>
        <source>Documento</source>
        <translation>Documento</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="646"/>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="652"/>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="647"/>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="649"/>
        <source>Imposto</source>
        <translation>Impuesto</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="650"/>
        <source>Emp</source>
        <translation>Emp</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="654"/>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="657"/>
        <source>Código</source>
        <translation>Código</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="655"/>
        <source>CPF</source>
        <translation>CPF</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="655"/>
        <source>CNPJ</source>
        <translation>CNPJ</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="656"/>
        <source>Nome</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="658"/>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="694"/>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="706"/>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="709"/>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="662"/>
        <source>Rendimento Bruto</source>
        <translation>Rendimiento Bruto</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="664"/>
        <source>Rendimento Tributável</source>
        <translation>Rendimiento Tributable</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="665"/>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="669"/>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="699"/>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="713"/>
        <source>Valor IR</source>
        <translation>Valor IR</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="667"/>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="711"/>
        <source>Valor Bruto</source>
        <translation>Valor Bruto</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="668"/>
        <source>Base IR</source>
        <translation>Base IR</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="670"/>
        <source>Base Agregado</source>
        <translation>Base Agregado</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="671"/>
        <source>Valor Agregado</source>
        <translation>Valor Agregado</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="672"/>
        <source>Base CSLL</source>
        <translation>Base CSLL</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="673"/>
        <source>Valor CSLL</source>
        <translation>Valor CSLL</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="674"/>
        <source>Base Cofins</source>
        <translation>Base Cofins</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="675"/>
        <source>Valor Cofins</source>
        <translation>Valor Cofins</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="676"/>
        <source>Base PIS/PASEP</source>
        <translation>Base PIS/PASEP</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="677"/>
        <source>Valor PIS/PASEP</source>
        <translation>Valor PIS/PASEP</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="679"/>
        <source>Informações Pagamento</source>
        <translation>Informaciones Pago</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="679"/>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="701"/>
        <source>Informações de Pagamento</source>
        <translation>Informaciones de Pago</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="681"/>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="701"/>
        <source>Data Escr. Contábil</source>
        <translation>Fecha Escr. Contable</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="682"/>
        <source>Observações</source>
        <translation>Observaciones</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="689"/>
        <source>Retenção</source>
        <translation>Retención</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="695"/>
        <source>Data Fato Gerador</source>
        <translation>Fecha Hecho Generador</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="696"/>
        <source>Descrição Pagamento</source>
        <translation>Descripción Pago</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="697"/>
        <source>Valor Líquido</source>
        <translation>Valor Neto</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="698"/>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="712"/>
        <source>Valor Base IR</source>
        <translation>Valor Base IR</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="705"/>
        <source>Código Fonte Pagadora</source>
        <translation>Código Fuente Pagadora</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="710"/>
        <source>Data Recebimento</source>
        <translation>Fecha Recibimiento</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="715"/>
        <source>Observação</source>
        <translation>Observación</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="715"/>
        <source>Informação de Pagamento</source>
        <translation>Información de Pago</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="719"/>
        <source>Responsável</source>
        <translation>Responsable</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="720"/>
        <source>Pesquisar responsável (F3)</source>
        <translation>Buscar responsable (F3)</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="721"/>
        <source>R-4010 - Pagamentos/créditos a beneficiário pessoa física</source>
        <translation>R-4010 - Pagos/créditos a beneficiario persona física</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="722"/>
        <source>R-4020 - Pagamentos/créditos a beneficiário pessoa jurídica</source>
        <translation>R-4020 - Pagos/créditos a beneficiario persona jurídica</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="724"/>
        <source> R-4040 - Pagamentos/créditos a beneficiários não identificados</source>
        <translation> R-4040 - Pagos/créditos a beneficiarios no identificados</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="725"/>
        <source>R-4080 - Retenção no recebimento</source>
        <translation>R-4080 - Retención en el recibimiento</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="729"/>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="752"/>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="1168"/>
        <source>Excluir</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="731"/>
        <source>Apurar</source>
        <translation>Calcular</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="733"/>
        <source>Exclui Item</source>
        <translation>Elimina Ítem</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="735"/>
        <source>Selecionar Todos</source>
        <translation>Seleccionar Todos</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="737"/>
        <source>Desmarcar Todos</source>
        <translation>Desmarcar Todos</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="739"/>
        <source>Inverter Seleção</source>
        <translation>Invertir Selección</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="742"/>
        <source>Exportar</source>
        <translation>Exportar</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="743"/>
        <source>Exportar a lista para uma planilha</source>
        <translation>Exportar la lista a una planilla</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="746"/>
        <source>Filtrar:</source>
        <translation>Filtrar:</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="748"/>
        <source>texto de qualquer coluna</source>
        <translation>texto de cualquier columna</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="750"/>
        <source>Incluir</source>
        <translation>Incluir</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="957"/>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="959"/>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="962"/>
        <source>Atenção! O Responsável </source>
        <translation>¡Atención! El Responsable </translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="957"/>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="1367"/>
        <source> inválido ou não cadastrado.</source>
        <translation> inválido o no registrado.</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="960"/>
        <source> Não está ativo.</source>
        <translation> No está activo.</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="963"/>
        <source> Não é do tipo </source>
        <translation> No es del tipo </translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="964"/>
        <source>Pessoa Física</source>
        <translation>Persona Física</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="987"/>
        <source>Não foi informado o Responsável pela apuração DIRF! Favor proceder com a parametrização para continuar o processo de apuração!</source>
        <translation>¡No fue informado el Responsable de la apuración DIRF! ¡Favor proceder con la parametrización para continuar el proceso de apuración!</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="1061"/>
        <source>ATENÇÃO! Este evento já foi autorizado anteriormente pela Receita.<byte value="xd"/>Caso existam alterações nos serviços já autorizados, o sistema enviará a Receita uma instrução para excluir as informações dos Serviços Tomados.<byte value="xd"/>Após apurar será necessário Reenviar as novas informações a Receita<byte value="xd"/>Deseja continuar?</source>
        <translation>¡ATENCIÓN! Este evento ya fue autorizado anteriormente por la Receita.<byte value="xd"/>Si existen alteraciones en los servicios ya autorizados, el sistema enviará a la Receita una instrucción para eliminar las informaciones de los Servicios Tomados.<byte value="xd"/>Después de apurar será necesario Reenviar las nuevas informaciones a la Receita<byte value="xd"/>¿Desea continuar?</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="1066"/>
        <source>Deseja apurar as informações dos Pagamentos/Créditos a Beneficiário Pessoa Física?</source>
        <translation>¿Desea apurar las informaciones de los Pagos/Créditos a Beneficiario Persona Física?</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="1068"/>
        <source>Deseja apurar as informações dos Pagamentos/Créditos a Beneficiário Pessoa Jurídica?</source>
        <translation>¿Desea apurar las informaciones de los Pagos/Créditos a Beneficiario Persona Jurídica?</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="1072"/>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="1086"/>
        <source>Apurar R-4010 Pagamentos/Créditos a Beneficiário Pessoa Física</source>
        <translation>Calcular R-4010 Pagos/Créditos a Beneficiario Persona Física</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="1073"/>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="1087"/>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="1153"/>
        <source>Apurar R-4020 Pagamentos/Créditos a Beneficiário Pessoa Jurídica</source>
        <translation>Calcular R-4020 Pagos/Créditos a Beneficiario Persona Jurídica</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="1037"/>
        <source>Excluindo eventos autorizados</source>
        <translation>Eliminando eventos autorizados</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="1074"/>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="1152"/>
        <source>Apurar Pagamentos/Créditos a Beneficiário Pessoa Física</source>
        <translation>Calcular Pagos/Créditos a Beneficiario Persona Física</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="1075"/>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="1154"/>
        <source>Apurar Pagamentos/Créditos a Beneficiário Pessoa Jurídica</source>
        <translation>Calcular Pagos/Créditos a Beneficiario Persona Jurídica</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="1114"/>
        <source>Não foi Possível Reabrir o Reinf na Receita.<byte value="xd"/>Segue abaixo o erro retornado.<byte value="xd"/></source>
        <translation>No fue Posible Reabrir el Reinf en la Receita.<byte value="xd"/>Sigue abajo el error retornado.<byte value="xd"/></translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="1117"/>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="1210"/>
        <source>Reabrir Reinf</source>
        <translation>Reabrir Reinf</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="1121"/>
        <source>Não foi Possível Apurar o R-4010 Pagamentos/Créditos a Beneficiário Pessoa Física.<byte value="xd"/>Segue abaixo o erro retornado.<byte value="xd"/></source>
        <translation>No fue Posible Calcular el R-4010 Pagos/Créditos a Beneficiario Persona Física.<byte value="xd"/>Sigue abajo el error retornado.<byte value="xd"/></translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="1123"/>
        <source>Não foi Possível Apurar o R-4020 Pagamentos/Créditos a Beneficiário Pessoa Jurídica.<byte value="xd"/>Segue abaixo o erro retornado.<byte value="xd"/></source>
        <translation>No fue Posible Calcular el R-4020 Pagos/Créditos a Beneficiario Persona Jurídica.<byte value="xd"/>Sigue abajo el error retornado.<byte value="xd"/></translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="1126"/>
        <source>Apurar Reinf</source>
        <translation>Calcular Reinf</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="1143"/>
        <source>ATENÇÃO! Este evento já foi autorizado anteriormente pela Receita.<byte value="xd"/>Caso existam alterações nos serviços já autorizados, o sistema enviará a Receita uma instrução para excluir as informações dos Serviços Tomados.<byte value="xd"/>Deseja continuar?</source>
        <translation>¡ATENCIÓN! Este evento ya fue autorizado anteriormente por la Receita.<byte value="xd"/>Si existen alteraciones en los servicios ya autorizados, el sistema enviará a la Receita una instrucción para eliminar las informaciones de los Servicios Tomados.<byte value="xd"/>¿Desea continuar?</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="1147"/>
        <source>Deseja excluir as informações dos Pagamentos/Créditos a Beneficiário Pessoa Física?</source>
        <translation>¿Desea eliminar las informaciones de los Pagos/Créditos a Beneficiario Persona Física?</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="1149"/>
        <source>Deseja excluir as informações dos Pagamentos/Créditos a Beneficiário Pessoa Jurídica?</source>
        <translation>¿Desea eliminar las informaciones de los Pagos/Créditos a Beneficiario Persona Jurídica?</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="1180"/>
        <source>Excluindo</source>
        <translation>Eliminando</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="1207"/>
        <source>Não foi possivel reabrir o Reinf na Receita.<byte value="xd"/>Segue abaixo o erro retornado.<byte value="xd"/></source>
        <translation>No fue posible reabrir el Reinf en la Receita.<byte value="xd"/>Sigue abajo el error retornado.<byte value="xd"/></translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="1220"/>
        <source>Deseja excuir Registro Gerado?</source>
        <translation>¿Desea eliminar el Registro Generado?</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="1221"/>
        <source>Excluir R4010</source>
        <translation>Excluir R4010</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="1221"/>
        <source>Excluir R4020</source>
        <translation>Excluir R4020</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="1361"/>
        <source>Natureza não permitida para o Imposto </source>
        <translation>Naturaleza no permitida para el Impuesto </translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="1367"/>
        <source>Código Natureza Rendimento </source>
        <translation>Código Naturaleza Rendimiento </translation>
    </message>
</context>
<context>
    <name>reinf::ui::TF_ApuracaoReinfDetalhesR4040</name>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR4040.cpp" line="391"/>
        <source>Detalhes Pagamentos/Créditos a Beneficiário não Identificados</source>
        <translation>Detalles Pagos/Créditos a Beneficiario no Identificados</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR4040.cpp" line="392"/>
        <source>Data Fato Gerador</source>
        <translation>Fecha Hecho Generador</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR4040.cpp" line="393"/>
        <source>Valor Líquido</source>
        <translation>Valor Neto</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR4040.cpp" line="394"/>
        <source>Descrição Pagamento</source>
        <translation>Descripción Pago</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR4040.cpp" line="395"/>
        <source>Data Escr. Contábil</source>
        <translation>Fecha Escr. Contable</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR4040.cpp" line="411"/>
        <source>Atenção! A Natureza informada para este evento não pertente ao Grupo 19 - Pagamento a Beneficiário não Identificado – Retenção no recebimento!</source>
        <translation>¡Atención! ¡La Naturaleza informada para este evento no pertenece al Grupo 19 - Pago a Beneficiario no Identificado – Retención en el recibimiento!</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR4040.cpp" line="447"/>
        <source>Atenção! O Campo Empresa Deve ser informado!</source>
        <translation>¡Atención! ¡El Campo Empresa Debe ser informado!</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR4040.cpp" line="450"/>
        <source>Atenção! O Campo Natureza Rendimento Deve ser informado!</source>
        <translation>¡Atención! ¡El Campo Naturaleza Rendimiento Debe ser informado!</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR4040.cpp" line="453"/>
        <source>Atenção! O Campo Data Fato Gerador Deve ser informado!</source>
        <translation>¡Atención! ¡El Campo Fecha Hecho Generador Debe ser informado!</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR4040.cpp" line="457"/>
        <source>Atenção! A Data Fato Gerador deve estar compreendida no período de apuração.!</source>
        <translation>¡Atención! ¡La Fecha Hecho Generador debe estar comprendida en el período de apuración.!</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR4040.cpp" line="460"/>
        <source>Atenção! O Campo Valor Líquido Deve ser informado!</source>
        <translation>¡Atención! ¡El Campo Valor Neto Debe ser informado!</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR4040.cpp" line="463"/>
        <source>Atenção! O Campo Valor Líquido Deve ser maior que zero!</source>
        <translation>¡Atención! ¡El Campo Valor Neto Debe ser mayor que cero!</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR4040.cpp" line="466"/>
        <source>Atenção! O Campo Valor Base IR Deve ser informado!</source>
        <translation>¡Atención! ¡El Campo Valor Base IR Debe ser informado!</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR4040.cpp" line="469"/>
        <source>Atenção! O Campo Valor Base IR Deve ser maior que zero!</source>
        <translation>¡Atención! ¡El Campo Valor Base IR Debe ser mayor que cero!</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR4040.cpp" line="472"/>
        <source>Atenção! O Campo Valor IR Deve ser informado!</source>
        <translation>¡Atención! ¡El Campo Valor IR Debe ser informado!</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR4040.cpp" line="475"/>
        <source>Atenção! O Campo Valor IR Deve ser maior que zero!</source>
        <translation>¡Atención! ¡El Campo Valor IR Debe ser mayor que cero!</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR4040.cpp" line="478"/>
        <source>Atenção! O Campo Descrição Pagamento Deve ser informado!</source>
        <translation>¡Atención! ¡El Campo Descripción Pago Debe ser informado!</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR4040.cpp" line="483"/>
        <source>Atenção! O Campo Data Escrituração Contábil deve estar compreendida no Período da Apuração!</source>
        <translation>¡Atención! ¡El Campo Fecha de Escrituración Contable debe estar comprendida en el Período de la Apuración!</translation>
    </message>
</context>
<context>
    <name>reinf::ui::TF_ApuracaoReinfDetalhesR4080</name>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR4080.cpp" line="103"/>
        <source>Detalhes Retenção no Recebimento</source>
        <translation>Detalles Retención en el Recibimiento</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR4080.cpp" line="104"/>
        <source>Fonte Pagadora</source>
        <translation>Fuente Pagadora</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR4080.cpp" line="105"/>
        <source>Data Recebimento</source>
        <translation>Fecha Recibimiento</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR4080.cpp" line="106"/>
        <source>Valor Bruto</source>
        <translation>Valor Bruto</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR4080.cpp" line="107"/>
        <source>Observação</source>
        <translation>Observación</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR4080.cpp" line="108"/>
        <source>Pesquisar fonte pagadora (F3)</source>
        <translation>Buscar fuente pagadora (F3)</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR4080.cpp" line="123"/>
        <source>Atenção! A Natureza informada para este evento não pertente ao Grupo 20 - Rendimentos a Pessoa Jurídica – Retenção no recebimento!</source>
        <translation>¡Atención! ¡La Naturaleza informada para este evento no pertenece al Grupo 20 - Rendimientos a Persona Jurídica – Retención en el recibimiento!</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR4080.cpp" line="164"/>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR4080.cpp" line="166"/>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR4080.cpp" line="170"/>
        <source>Atenção! Fonte Pagadora </source>
        <translation>¡Atención! Fuente Pagadora </translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR4080.cpp" line="164"/>
        <source> inválida ou não cadastrada.</source>
        <translation> inválida o no registrada.</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR4080.cpp" line="168"/>
        <source> não é do tipo Pessoa Jurídica!</source>
        <translation> ¡no es del tipo Persona Jurídica!</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR4080.cpp" line="171"/>
        <source> Inativa!</source>
        <translation> ¡Inactiva!</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR4080.cpp" line="201"/>
        <source>Atenção! O Campo Empresa Deve ser informado!</source>
        <translation>¡Atención! ¡El Campo Empresa Debe ser informado!</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR4080.cpp" line="207"/>
        <source>Atenção! O Campo Fonte Pagadora Deve ser informado!</source>
        <translation>¡Atención! ¡El Campo Fuente Pagadora Debe ser informado!</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR4080.cpp" line="210"/>
        <source>Atenção! O Campo Natureza Rendimento Deve ser informado!</source>
        <translation>¡Atención! ¡El Campo Naturaleza Rendimiento Debe ser informado!</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR4080.cpp" line="213"/>
        <source>Atenção! O Campo Data Recebimento Deve ser informado!</source>
        <translation>¡Atención! ¡El Campo Fecha Recibimiento Debe ser informado!</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR4080.cpp" line="217"/>
        <source>Atenção! A Data do Recebimento deve estar compreendida no período de apuração.!</source>
        <translation>¡Atención! ¡La Fecha del Recibimiento debe estar comprendida en el período de apuración.!</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR4080.cpp" line="221"/>
        <source>Atenção! O Campo Valor Bruto Deve ser informado!</source>
        <translation>¡Atención! ¡El Campo Valor Bruto Debe ser informado!</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR4080.cpp" line="224"/>
        <source>Atenção! O Campo Valor Bruto Deve ser maior que zero!</source>
        <translation>¡Atención! ¡El Campo Valor Bruto Debe ser mayor que cero!</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR4080.cpp" line="227"/>
        <source>Atenção! O Campo Valor Base IR Deve ser informado!</source>
        <translation>¡Atención! ¡El Campo Valor Base IR Debe ser informado!</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR4080.cpp" line="230"/>
        <source>Atenção! O Campo Valor Base IR Deve ser maior que zero!</source>
        <translation>¡Atención! ¡El Campo Valor Base IR Debe ser mayor que cero!</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR4080.cpp" line="233"/>
        <source>Atenção! O Campo Valor IR Deve ser informado!</source>
        <translation>¡Atención! ¡El Campo Valor IR Debe ser informado!</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR4080.cpp" line="236"/>
        <source>Atenção! O Campo Valor IR Deve ser maior que zero!</source>
        <translation>¡Atención! ¡El Campo Valor IR Debe ser mayor que cero!</translation>
    </message>
</context>
<context>
    <name>reinf::ui::TF_ApuracaoReinfDetalhesRetencao</name>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR4040.cpp" line="216"/>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR4040.cpp" line="217"/>
        <source>Natureza Rendimento</source>
        <translation>Naturaleza Rendimiento</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR4040.cpp" line="218"/>
        <source>Valor Base IR</source>
        <translation>Valor Base IR</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR4040.cpp" line="219"/>
        <source>Valor IR</source>
        <translation>Valor IR</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR4040.cpp" line="220"/>
        <source>Pesquisar empresa (F3)</source>
        <translation>Buscar empresa (F3)</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR4040.cpp" line="221"/>
        <source>Pesquisar natureza de rendimento (F3)</source>
        <translation>Buscar naturaleza de rendimiento (F3)</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR4040.cpp" line="224"/>
        <source>Limpar</source>
        <translation>Limpiar</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR4040.cpp" line="226"/>
        <source>Hoje</source>
        <translation>Hoy</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR4040.cpp" line="276"/>
        <source>Atenção! Empresa </source>
        <translation>¡Atención! Empresa </translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR4040.cpp" line="276"/>
        <source> inválida ou não cadastrada.</source>
        <translation> inválida o no registrada.</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR4040.cpp" line="327"/>
        <source>Atenção! Código Natureza Rendimento </source>
        <translation>¡Atención! Código Naturaleza Rendimiento </translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR4040.cpp" line="327"/>
        <source> inválido ou não cadastrado.</source>
        <translation> inválido o no registrado.</translation>
    </message>
</context>
</TS>
