<?xml version='1.0' encoding='utf-8'?>
<TS version="2.1" language="es_ES">
<context>
    <name>reinf::ui::TAbaAquisicaoProducaoRural</name>
    <message>
        <location filename="../ui/reinf/AbaAquisicaoProducaoRural.cpp" line="150" />
        <source>R-2055 - Aquisição Produção Rural</source>
        <translation>R-2055 - Adquisición de Producción Rural</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaAquisicaoProducaoRural.cpp" line="151" />
        <source>Apurar</source>
        <translation>Calcular</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaAquisicaoProducaoRural.cpp" line="152" />
        <source>Excluir</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaAquisicaoProducaoRural.cpp" line="153" />
        <source>Exportar</source>
        <translation>Exportar</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaAquisicaoProducaoRural.cpp" line="154" />
        <source>Contribuições Suspensas por Processos</source>
        <translation>Contribuciones Suspendidas por Procesos</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaAquisicaoProducaoRural.cpp" line="155" />
        <source>Sit. Evento</source>
        <translation>Sit. Evento</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaAquisicaoProducaoRural.cpp" line="156" />
        <source>Emp.</source>
        <translation>Emp.</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaAquisicaoProducaoRural.cpp" line="157" />
        <source>CPF/CNPJ</source>
        <translation>CPF/CNPJ</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaAquisicaoProducaoRural.cpp" line="158" />
        <source>Razão Social</source>
        <translation>Razón Social</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaAquisicaoProducaoRural.cpp" line="159" />
        <source>Incidência Folha</source>
        <translation>Incidencia Nómina</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaAquisicaoProducaoRural.cpp" line="160" />
        <source>Indicativo Aquisição</source>
        <translation>Indicativo Adquisición</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaAquisicaoProducaoRural.cpp" line="161" />
        <source>Total Receita Bruta</source>
        <translation>Total Ingreso Bruto</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaAquisicaoProducaoRural.cpp" line="162" />
        <source>Contrib. Previdencia</source>
        <translation>Contrib. Previsional</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaAquisicaoProducaoRural.cpp" line="163" />
        <location filename="../ui/reinf/AbaAquisicaoProducaoRural.cpp" line="167" />
        <source>Contrib. GILRAT</source>
        <translation>Contrib. GILRAT</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaAquisicaoProducaoRural.cpp" line="164" />
        <location filename="../ui/reinf/AbaAquisicaoProducaoRural.cpp" line="168" />
        <source>Contrib. SENAR</source>
        <translation>Contrib. SENAR</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaAquisicaoProducaoRural.cpp" line="165" />
        <source>Funrural</source>
        <translation>Funrural</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaAquisicaoProducaoRural.cpp" line="166" />
        <source>Total Contrib.</source>
        <translation>Total Contrib.</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaAquisicaoProducaoRural.cpp" line="202" />
        <source>Excluindo na Receita o evento %1</source>
        <translation>Excluyendo en la Receita el evento %1</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaAquisicaoProducaoRural.cpp" line="226" />
        <source>Deseja apurar as informações da Produção Rural?</source>
        <translation>¿Desea calcular las informaciones de la Producción Rural?</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaAquisicaoProducaoRural.cpp" line="228" />
        <source>Apurar Produção Rural</source>
        <translation>Calcular Producción Rural</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaAquisicaoProducaoRural.cpp" line="236" />
        <source>Não foi Possível Reabrir o Reinf na Receita.
Segue abaixo o erro retornado.
</source>
        <translation>No fue posible reabrir el Reinf en la Receita.
Sigue abajo el error devuelto.
</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaAquisicaoProducaoRural.cpp" line="243" />
        <source>Apurando a Aquisição de Produção Rural</source>
        <translation>Calculando la Adquisición de Producción Rural</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaAquisicaoProducaoRural.cpp" line="249" />
        <source>Não foi Possível Apurar o Aquisição de Produção Rural.
Segue abaixo o erro retornado.
</source>
        <translation>No fue posible calcular la Adquisición de Producción Rural.
Sigue abajo el error devuelto.
</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaAquisicaoProducaoRural.cpp" line="266" />
        <source>Deseja excluir as informações da Produção Rural?</source>
        <translation>¿Desea eliminar las informaciones de la Producción Rural?</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaAquisicaoProducaoRural.cpp" line="268" />
        <source>Excluir Produção Rural</source>
        <translation>Eliminar Producción Rural</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaAquisicaoProducaoRural.cpp" line="272" />
        <source>Não foi possivel reabrir o Reinf na Receita.
Segue abaixo o erro retornado.
</source>
        <translation>No fue posible reabrir el Reinf en la Receita.
Sigue abajo el error devuelto.
</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaAquisicaoProducaoRural.cpp" line="309" />
        <source>Excluindo a Produção Rural</source>
        <translation>Eliminando la Producción Rural</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaAquisicaoProducaoRural.cpp" line="342" />
        <source>Não foi possivel excluir Aquisição de Produção Rural.
Segue abaixo o erro retornado.
</source>
        <translation>No fue posible eliminar la Adquisición de Producción Rural.
Sigue abajo el error devuelto.
</translation>
    </message>
</context>
<context>
    <name>reinf::ui::TAbaCPRB</name>
    <message>
        <source>Não foi informado o número do CNO do estabelecimento</source>
        <translation>No se informó el número CNO del establecimiento</translation>
    </message>
    <message>
        <source>O número do CNO do estabelecimento deve ter 12 dígitos</source>
        <translation>El número CNO del establecimiento debe tener 12 dígitos</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaCPRB.cpp" line="126" />
        <source>R-2060 - Contribuição Previdenciária sobre a Receita Bruta - CPRB</source>
        <translation>R-2060 - Contribución Previsional sobre el Ingreso Bruto - CPRB</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaCPRB.cpp" line="127" />
        <source>Retificar Evento</source>
        <translation>Rectificar Evento</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaCPRB.cpp" line="128" />
        <source>Remover</source>
        <translation>Quitar</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaCPRB.cpp" line="129" />
        <source>Adicionar</source>
        <translation>Agregar</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaCPRB.cpp" line="130" />
        <source>Alterar</source>
        <translation>Modificar</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaCPRB.cpp" line="131" />
        <source>Evento Disponível a partir de julho de 2018</source>
        <translation>Evento disponible a partir de julio de 2018</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaCPRB.cpp" line="132" />
        <source>Sit. Evento</source>
        <translation>Sit. Evento</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaCPRB.cpp" line="133" />
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaCPRB.cpp" line="134" />
        <source>Valor da CPRB</source>
        <translation>Valor de la CPRB</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaCPRB.cpp" line="135" />
        <source>Número Inscrição</source>
        <translation>Número Inscripción</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaCPRB.cpp" line="136" />
        <source>Valor Receita da Atividade</source>
        <translation>Valor Ingreso de la Actividad</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaCPRB.cpp" line="137" />
        <source>Total CPRB Suspensa</source>
        <translation>Total CPRB Suspendida</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaCPRB.cpp" line="138" />
        <source>Total Ajuste de Redução</source>
        <translation>Total Ajuste de Reducción</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaCPRB.cpp" line="139" />
        <source>Total Ajuste de Acréscimo</source>
        <translation>Total Ajuste de Aumento</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaCPRB.cpp" line="161" />
        <source>Não foi informado tipo de inscrição do estabelecimento</source>
        <translation>No fue informado el tipo de inscripción del establecimiento</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaCPRB.cpp" line="164" />
        <source>Não foi informada a empresa que auferiu a receita bruta!</source>
        <translation>¡No fue informada la empresa que obtuvo el ingreso bruto!</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaCPRB.cpp" line="171" />
        <source>Não foi encontrada a empresa informada!</source>
        <translation>¡No fue encontrada la empresa informada!</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaCPRB.cpp" line="176" />
        <source>ATENÇÃO! Este evento está autorizado na Receita.
Para alterar os dados é necessário enviar à Receita uma instrução para excluir as informações do CPRB.
Deseja que o sistema envie a Receita a instrução de exclusão para continuar com a alteração?</source>
        <translation>¡ATENCIÓN! Este evento está autorizado en la Receita.
Para modificar los datos es necesario enviar a la Receita una instrucción para excluir las informaciones de la CPRB.
¿Desea que el sistema envíe a la Receita la instrucción de exclusión para continuar con la modificación?</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaCPRB.cpp" line="182" />
        <source>Não foi possivel excluir o evento R-2060 na Receita.
Segue abaixo o erro retornado.
</source>
        <translation>No fue posible excluir el evento R-2060 en la Receita.
Sigue abajo el error devuelto.
</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaCPRB.cpp" line="185" />
        <source>Excluir R-2060 Reinf</source>
        <translation>Excluir R-2060 Reinf</translation>
    </message>
</context>
<context>
    <name>reinf::ui::TAbaComercializacaoProducao</name>
    <message>
        <location filename="../ui/reinf/AbaComercializacaoProducao.cpp" line="312" />
        <source>R-2050 - Comercialização da Produção por Produtor Rural PJ/Agroindústria</source>
        <translation>R-2050 - Comercialización de la Producción por Productor Rural PJ/Agroindustria</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaComercializacaoProducao.cpp" line="313" />
        <source>Retificar Evento</source>
        <translation>Rectificar Evento</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaComercializacaoProducao.cpp" line="314" />
        <source>Remover</source>
        <translation>Quitar</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaComercializacaoProducao.cpp" line="315" />
        <source>Adicionar</source>
        <translation>Agregar</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaComercializacaoProducao.cpp" line="316" />
        <source>Alterar</source>
        <translation>Modificar</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaComercializacaoProducao.cpp" line="317" />
        <source>Contribuições Suspensas por Processos</source>
        <translation>Contribuciones Suspendidas por Procesos</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaComercializacaoProducao.cpp" line="318" />
        <source>Sit. Evento</source>
        <translation>Sit. Evento</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaComercializacaoProducao.cpp" line="319" />
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaComercializacaoProducao.cpp" line="320" />
        <source>Num. Inscrição</source>
        <translation>Núm. Inscripción</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaComercializacaoProducao.cpp" line="321" />
        <source>Total Receita Bruta</source>
        <translation>Total Ingreso Bruto</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaComercializacaoProducao.cpp" line="322" />
        <source>Contrib. Previdenciaria</source>
        <translation>Contrib. Previsional</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaComercializacaoProducao.cpp" line="323" />
        <source>Contrib. GILRAT </source>
        <translation>Contrib. GILRAT </translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaComercializacaoProducao.cpp" line="324" />
        <source>Contrib. SENAR</source>
        <translation>Contrib. SENAR</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaComercializacaoProducao.cpp" line="325" />
        <source>Total Contrib.</source>
        <translation>Total Contrib.</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaComercializacaoProducao.cpp" line="326" />
        <source>Total Contrib. GILRAT</source>
        <translation>Total Contrib. GILRAT</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaComercializacaoProducao.cpp" line="327" />
        <source>Total Contrib. SENAR</source>
        <translation>Total Contrib. SENAR</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaComercializacaoProducao.cpp" line="352" />
        <source>Não foi informado o valor da contribuição previdenciária</source>
        <translation>No fue informado el valor de la contribución previsional</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaComercializacaoProducao.cpp" line="354" />
        <source>Não foi informado o valor da contribuição GILRAT</source>
        <translation>No fue informado el valor de la contribución GILRAT</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaComercializacaoProducao.cpp" line="356" />
        <source>Não foi informado o valor da contribuição SENAR</source>
        <translation>No fue informado el valor de la contribución SENAR</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaComercializacaoProducao.cpp" line="359" />
        <source>Não foi informada a empresa que comercializou a produção!</source>
        <translation>¡No fue informada la empresa que comercializó la producción!</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaComercializacaoProducao.cpp" line="366" />
        <source>Não foi encontrada a empresa informada!</source>
        <translation>¡No fue encontrada la empresa informada!</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaComercializacaoProducao.cpp" line="373" />
        <source>ATENÇÃO! Este evento está autorizado na Receita.
Para alterar os dados é necessário enviar à Receita uma instrução para excluir as informações da Comrecialização da Produção.
Deseja que o sistema envie a Receita a instrução de exclusão para continuar com a alteração?</source>
        <translation>¡ATENCIÓN! Este evento está autorizado en la Receita.
Para modificar los datos es necesario enviar a la Receita una instrucción para excluir las informaciones de la Comercialización de la Producción.
¿Desea que el sistema envíe a la Receita la instrucción de exclusión para continuar con la modificación?</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaComercializacaoProducao.cpp" line="379" />
        <source>Não foi possivel excluir o evento R-2050 na Receita.
Segue abaixo o erro retornado.
</source>
        <translation>No fue posible excluir el evento R-2050 en la Receita.
Sigue abajo el error devuelto.
</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaComercializacaoProducao.cpp" line="382" />
        <source>Excluir R-2050 Reinf</source>
        <translation>Excluir R-2050 Reinf</translation>
    </message>
</context>
<context>
    <name>reinf::ui::TAbaServicosTomados</name>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaServicosTomados.cpp" line="276" />
        <source>R-2010 - Retenção Contribuição Previdenciária - Serviços Tomados</source>
        <translation>R-2010 - Retención de la Contribución Previsional - Servicios Tomados</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaServicosTomados.cpp" line="277" />
        <source>Apurar</source>
        <translation>Calcular</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaServicosTomados.cpp" line="278" />
        <source>Evento Reinf</source>
        <translation>Evento Reinf</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaServicosTomados.cpp" line="278" />
        <source>Prestador</source>
        <translation>Prestador</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaServicosTomados.cpp" line="279" />
        <source>Nota Fiscal</source>
        <translation>Factura</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaServicosTomados.cpp" line="279" />
        <source>Item</source>
        <translation>Ítem</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaServicosTomados.cpp" line="280" />
        <source>Retenção Principal</source>
        <translation>Retención Principal</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaServicosTomados.cpp" line="281" />
        <source>Processo Principal</source>
        <translation>Proceso Principal</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaServicosTomados.cpp" line="282" />
        <source>Retenção Adicional</source>
        <translation>Retención Adicional</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaServicosTomados.cpp" line="283" />
        <source>Processo Adicional</source>
        <translation>Proceso Adicional</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaServicosTomados.cpp" line="283" />
        <location filename="../ui/reinf/AbaServicosTomados.cpp" line="311" />
        <source>Total Retenção</source>
        <translation>Total Retención</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaServicosTomados.cpp" line="284" />
        <source>Id Evento</source>
        <translation>Id Evento</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaServicosTomados.cpp" line="285" />
        <source>Situação</source>
        <translation>Situación</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaServicosTomados.cpp" line="286" />
        <source>CNPJ</source>
        <translation>CNPJ</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaServicosTomados.cpp" line="287" />
        <source>Razão Social</source>
        <translation>Razón Social</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaServicosTomados.cpp" line="288" />
        <source>CPRB</source>
        <translation>CPRB</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaServicosTomados.cpp" line="289" />
        <source>Esp</source>
        <translation>Esp</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaServicosTomados.cpp" line="290" />
        <source>Série</source>
        <translation>Serie</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaServicosTomados.cpp" line="291" />
        <source>Documento</source>
        <translation>Documento</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaServicosTomados.cpp" line="292" />
        <source>Emissão</source>
        <translation>Emisión</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaServicosTomados.cpp" line="293" />
        <source>Categoria</source>
        <translation>Categoría</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaServicosTomados.cpp" line="294" />
        <location filename="../ui/reinf/AbaServicosTomados.cpp" line="297" />
        <source>Valor</source>
        <translation>Valor</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaServicosTomados.cpp" line="295" />
        <source>Código</source>
        <translation>Código</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaServicosTomados.cpp" line="296" />
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaServicosTomados.cpp" line="298" />
        <source>Base Cálculo</source>
        <translation>Base Cálculo</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaServicosTomados.cpp" line="299" />
        <source>Alíquota</source>
        <translation>Alícuota</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaServicosTomados.cpp" line="300" />
        <location filename="../ui/reinf/AbaServicosTomados.cpp" line="309" />
        <source>Valor Retenção</source>
        <translation>Valor Retención</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaServicosTomados.cpp" line="301" />
        <source>Retenção Sub.</source>
        <translation>Retención Sub.</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaServicosTomados.cpp" line="302" />
        <location filename="../ui/reinf/AbaServicosTomados.cpp" line="310" />
        <source>Não Retidos</source>
        <translation>No Retenidos</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaServicosTomados.cpp" line="303" />
        <source>Base 15 anos</source>
        <translation>Base 15 años</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaServicosTomados.cpp" line="304" />
        <source>Alíq. 15 anos</source>
        <translation>Alíc. 15 años</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaServicosTomados.cpp" line="305" />
        <source>Base 20 anos</source>
        <translation>Base 20 años</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaServicosTomados.cpp" line="306" />
        <source>Alíq. 20 anos</source>
        <translation>Alíc. 20 años</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaServicosTomados.cpp" line="307" />
        <source>Base 25 anos</source>
        <translation>Base 25 años</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaServicosTomados.cpp" line="308" />
        <source>Alíq. 25 anos</source>
        <translation>Alíc. 25 años</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaServicosTomados.cpp" line="330" />
        <source>Deseja apurar as informações dos Serviços Tomados?</source>
        <translation>¿Desea calcular las informaciones de los Servicios Tomados?</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaServicosTomados.cpp" line="335" />
        <source>Apurar Serviços Tomados</source>
        <translation>Calcular Servicios Tomados</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaServicosTomados.cpp" line="339" />
        <source>Excluindo na Receita os eventos autorizados</source>
        <translation>Excluyendo en la Receita los eventos autorizados</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaServicosTomados.cpp" line="344" />
        <source>Não foi possivel reabrir o Reinf na Receita.
Segue abaixo o erro retornado.
</source>
        <translation>No fue posible reabrir el Reinf en la Receita.
Sigue abajo el error devuelto.
</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaServicosTomados.cpp" line="350" />
        <source>Apurando os Serviços Tomados</source>
        <translation>Calculando los Servicios Tomados</translation>
    </message>
</context>
<context>
    <name>reinf::ui::TF_ApuracaoReinfDetalhesR2050</name>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2050.cpp" line="237" />
        <source>Não foi informado o indicativo de comercialização</source>
        <translation>No fue informado el indicativo de comercialización</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2050.cpp" line="239" />
        <source>Não foi informado o valor da receita bruta</source>
        <translation>No fue informado el valor del ingreso bruto</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2050.cpp" line="337" />
        <source>R-2050 - Informações do Estabelecimento</source>
        <translation>R-2050 - Informaciones del Establecimiento</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2050.cpp" line="338" />
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2050.cpp" line="339" />
        <source>Contribuições</source>
        <translation>Contribuciones</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2050.cpp" line="340" />
        <source>Previdenciária</source>
        <translation>Previsional</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2050.cpp" line="341" />
        <source>Previdenciária GILRAT</source>
        <translation>Previsional GILRAT</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2050.cpp" line="342" />
        <source>Previdenciária SENAR</source>
        <translation>Previsional SENAR</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2050.cpp" line="343" />
        <source>Tipos de Comercialização</source>
        <translation>Tipos de Comercialización</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2050.cpp" line="344" />
        <source>Remover</source>
        <translation>Quitar</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2050.cpp" line="345" />
        <source>Adicionar</source>
        <translation>Agregar</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2050.cpp" line="346" />
        <source>Alterar</source>
        <translation>Modificar</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2050.cpp" line="347" />
        <source>Tipo de Comercialização</source>
        <translation>Tipo de Comercialización</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2050.cpp" line="348" />
        <source>Total Suspensões por Processos</source>
        <translation>Total Suspensiones por Procesos</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2050.cpp" line="349" />
        <source>Ind. de Comercialização</source>
        <translation>Ind. de Comercialización</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2050.cpp" line="350" />
        <source>Valor Comercialização</source>
        <translation>Valor Comercialización</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2050.cpp" line="351" />
        <source>Contrib. Previdenciaria</source>
        <translation>Contrib. Previsional</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2050.cpp" line="352" />
        <source>Contrib. Previdenciaria GILRAT</source>
        <translation>Contrib. Previsional GILRAT</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2050.cpp" line="353" />
        <source>Contrib. Previdenciaria SENAR</source>
        <translation>Contrib. Previsional SENAR</translation>
    </message>
</context>
<context>
    <name>reinf::ui::TF_ApuracaoReinfDetalhesR2050Detalhes</name>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2050.cpp" line="455" />
        <source>Não é foi informado o indicativo de suspensão</source>
        <translation>No fue informado el indicativo de suspensión</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2050.cpp" line="462" />
        <source>Deve ser informado valor em ao menos um dos campos de valores suspensos</source>
        <translation>Debe informarse un valor en al menos uno de los campos de valores suspendidos</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2050.cpp" line="549" />
        <source>R-2050 - Tipo de Comercialização</source>
        <translation>R-2050 - Tipo de Comercialización</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2050.cpp" line="550" />
        <source>Ind. de Comercialização</source>
        <translation>Ind. de Comercialización</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2050.cpp" line="551" />
        <source>Valor Comercialização</source>
        <translation>Valor Comercialización</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2050.cpp" line="552" />
        <source>Processos Administrativos/Judiciais</source>
        <translation>Procesos Administrativos/Judiciales</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2050.cpp" line="553" />
        <source>Indicativo de Suspensão...</source>
        <translation>Indicativo de Suspensión...</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2050.cpp" line="554" />
        <source>Remover</source>
        <translation>Quitar</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2050.cpp" line="555" />
        <source>Adicionar</source>
        <translation>Agregar</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2050.cpp" line="556" />
        <source>Valores Suspensos por Processos</source>
        <translation>Valores Suspendidos por Procesos</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2050.cpp" line="557" />
        <source>Indicativo de Suspensão</source>
        <translation>Indicativo de Suspensión</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2050.cpp" line="558" />
        <source>Número Processo</source>
        <translation>Número Proceso</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2050.cpp" line="559" />
        <source>Contrib. Previdenciaria</source>
        <translation>Contrib. Previsional</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2050.cpp" line="560" />
        <source>Contrib. Previdenciaria GILRAT</source>
        <translation>Contrib. Previsional GILRAT</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2050.cpp" line="561" />
        <source>Contrib. Previdenciaria SENAR</source>
        <translation>Contrib. Previsional SENAR</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2050.cpp" line="604" />
        <source>Não foi encontrado o Indicativo de Comercialização informado!</source>
        <translation>¡No fue encontrado el Indicativo de Comercialización informado!</translation>
    </message>
</context>
<context>
    <name>reinf::ui::TF_ApuracaoReinfDetalhesR2060</name>
    <message>
        <source>Número CNO</source>
        <translation>Número CNO</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2060.cpp" line="150" />
        <source>Não foi informado o código de atividade economica</source>
        <translation>No fue informado el código de actividad económica</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2060.cpp" line="152" />
        <source>Não foi informado o valor da receita da atividade</source>
        <translation>No fue informado el valor del ingreso de la actividad</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2060.cpp" line="154" />
        <source>Não foi informado o valor da CPRB</source>
        <translation>No fue informado el valor de la CPRB</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2060.cpp" line="237" />
        <source>R-2060 - Informações do Estabelecimento</source>
        <translation>R-2060 - Informaciones del Establecimiento</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2060.cpp" line="238" />
        <source>Tipo Inscrição</source>
        <translation>Tipo Inscripción</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2060.cpp" line="239" />
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2060.cpp" line="240" />
        <source>Tipos de Atividade Economica</source>
        <translation>Tipos de Actividad Económica</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2060.cpp" line="241" />
        <source>Remover</source>
        <translation>Quitar</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2060.cpp" line="242" />
        <source>Adicionar</source>
        <translation>Agregar</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2060.cpp" line="243" />
        <source>Alterar</source>
        <translation>Modificar</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2060.cpp" line="244" />
        <source>Ajustes da Contribuição</source>
        <translation>Ajustes de la Contribución</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2060.cpp" line="245" />
        <source>Código da Atividade Economica</source>
        <translation>Código de la Actividad Económica</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2060.cpp" line="246" />
        <source>Valor da CPRB</source>
        <translation>Valor de la CPRB</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2060.cpp" line="247" />
        <source>Total da CPRB Suspensa</source>
        <translation>Total de la CPRB Suspendida</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2060.cpp" line="248" />
        <source>Valor Receita da Atividade</source>
        <translation>Valor Ingreso de la Actividad</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2060.cpp" line="249" />
        <source>Total Exclusões Receita Bruta</source>
        <translation>Total Exclusiones Ingreso Bruto</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2060.cpp" line="250" />
        <source>Total Adições Receita Bruta</source>
        <translation>Total Adiciones Ingreso Bruto</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2060.cpp" line="251" />
        <source>Base Calculo CPRB</source>
        <translation>Base Cálculo CPRB</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2060.cpp" line="252" />
        <source>CNPJ</source>
        <translation>CNPJ</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2060.cpp" line="252" />
        <source>CNO</source>
        <translation>CNO</translation>
    </message>
</context>
<context>
    <name>reinf::ui::TF_ApuracaoReinfDetalhesR2060Detalhes</name>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2060.cpp" line="345" />
        <source>Não foi informado ajuste de suspensão</source>
        <translation>No fue informado el ajuste</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2060.cpp" line="347" />
        <source>Não foi informado o tipo de ajuste de suspensão</source>
        <translation>No fue informado el tipo de ajuste</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2060.cpp" line="349" />
        <source>Não foi informado o valor do ajuste de suspensão</source>
        <translation>No fue informado el valor del ajuste</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2060.cpp" line="351" />
        <source>Não foi informado a descrição resumida do ajuste de suspensão</source>
        <translation>No fue informada la descripción resumida del ajuste</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2060.cpp" line="359" />
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2060.cpp" line="556" />
        <source>Ajuste de Redução</source>
        <translation>Ajuste de Reducción</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2060.cpp" line="360" />
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2060.cpp" line="556" />
        <source>Ajuste de Acréscimo</source>
        <translation>Ajuste de Aumento</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2060.cpp" line="392" />
        <source>Não é foi informado o indicativo de suspensão</source>
        <translation>No fue informado el indicativo de suspensión</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2060.cpp" line="394" />
        <source>Deve ser informado valor da contribuição suspensa</source>
        <translation>Debe informarse el valor de la contribución suspendida</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2060.cpp" line="534" />
        <source>R-2060 - Atividade Economica</source>
        <translation>R-2060 - Actividad Económica</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2060.cpp" line="535" />
        <source>Atividade Economica</source>
        <translation>Actividad Económica</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2060.cpp" line="536" />
        <source>Valor Receita da Atividade</source>
        <translation>Valor Ingreso de la Actividad</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2060.cpp" line="537" />
        <source>Valor CPRB</source>
        <translation>Valor CPRB</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2060.cpp" line="538" />
        <source>Ajustes da Contribuição</source>
        <translation>Ajustes de la Contribución</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2060.cpp" line="539" />
        <source>Processos de Suspensão da CPRB</source>
        <translation>Procesos de Suspensión de la CPRB</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2060.cpp" line="540" />
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2060.cpp" line="550" />
        <source>Tipo</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2060.cpp" line="541" />
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2060.cpp" line="551" />
        <source>Valor do Ajuste</source>
        <translation>Valor del Ajuste</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2060.cpp" line="542" />
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2060.cpp" line="552" />
        <source>Descrição Resumida do Ajuste</source>
        <translation>Descripción Resumida del Ajuste</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2060.cpp" line="543" />
        <source>Ajuste...</source>
        <translation>Ajuste...</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2060.cpp" line="544" />
        <source>Indicativo de Suspensão...</source>
        <translation>Indicativo de Suspensión...</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2060.cpp" line="546" />
        <source>Remover</source>
        <translation>Quitar</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2060.cpp" line="548" />
        <source>Adicionar</source>
        <translation>Agregar</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2060.cpp" line="549" />
        <source>Ajuste</source>
        <translation>Ajuste</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2060.cpp" line="553" />
        <source>Indicativo de Suspensão</source>
        <translation>Indicativo de Suspensión</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2060.cpp" line="554" />
        <source>Número do Processo</source>
        <translation>Número del Proceso</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2060.cpp" line="555" />
        <source>Valor da Contribuição Suspensa</source>
        <translation>Valor de la Contribución Suspendida</translation>
    </message>
</context>
<context>
    <name>reinf::ui::serie2000</name>
    <message>
        <location filename="../ui/reinf/AbaServicosTomados.cpp" line="64" />
        <source>ATENÇÃO! Este evento já foi autorizado anteriormente pela Receita.
Caso existam alterações nos serviços já autorizados, o sistema enviará a Receita uma instrução para excluir as informações dos Serviços Tomados.
Após apurar será necessário Reenviar as novas informações a Receita
Deseja continuar?</source>
        <translation>¡ATENCIÓN! Este evento ya fue autorizado anteriormente por la Receita.
Si existen modificaciones en los servicios ya autorizados, el sistema enviará a la Receita una instrucción para excluir las informaciones de los Servicios Tomados.
Después de calcular será necesario reenviar las nuevas informaciones a la Receita
¿Desea continuar?</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaServicosTomados.cpp" line="72" />
        <source>ATENÇÃO! Este evento já foi autorizado anteriormente pela Receita.
Caso existam alterações nos serviços já autorizados, o sistema enviará a Receita uma instrução para excluir as informações dos Serviços Tomados.
Deseja continuar?</source>
        <translation>¡ATENCIÓN! Este evento ya fue autorizado anteriormente por la Receita.
Si existen modificaciones en los servicios ya autorizados, el sistema enviará a la Receita una instrucción para excluir las informaciones de los Servicios Tomados.
¿Desea continuar?</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2050.cpp" line="96" />
        <source>Náo foi informada uma empresa válida!</source>
        <translation>¡No fue informada una empresa válida!</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2050.cpp" line="109" />
        <source>Não foi encontrada a empresa informada!</source>
        <translation>¡No fue encontrada la empresa informada!</translation>
    </message>
</context>
</TS>