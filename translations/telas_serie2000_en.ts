<?xml version='1.0' encoding='utf-8'?>
<TS version="2.1" language="en_US">
<context>
    <name>reinf::ui::TAbaAquisicaoProducaoRural</name>
    <message>
        <location filename="../ui/reinf/AbaAquisicaoProducaoRural.cpp" line="150" />
        <source>R-2055 - Aquisição Produção Rural</source>
        <translation>R-2055 - Rural Production Acquisition</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaAquisicaoProducaoRural.cpp" line="151" />
        <source>Apurar</source>
        <translation>Assess</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaAquisicaoProducaoRural.cpp" line="152" />
        <source>Excluir</source>
        <translation>Delete</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaAquisicaoProducaoRural.cpp" line="153" />
        <source>Exportar</source>
        <translation>Export</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaAquisicaoProducaoRural.cpp" line="154" />
        <source>Contribuições Suspensas por Processos</source>
        <translation>Contributions Suspended by Lawsuits</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaAquisicaoProducaoRural.cpp" line="155" />
        <source>Sit. Evento</source>
        <translation>Event Status</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaAquisicaoProducaoRural.cpp" line="156" />
        <source>Emp.</source>
        <translation>Co.</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaAquisicaoProducaoRural.cpp" line="157" />
        <source>CPF/CNPJ</source>
        <translation>CPF/CNPJ</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaAquisicaoProducaoRural.cpp" line="158" />
        <source>Razão Social</source>
        <translation>Company Name</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaAquisicaoProducaoRural.cpp" line="159" />
        <source>Incidência Folha</source>
        <translation>Payroll Basis</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaAquisicaoProducaoRural.cpp" line="160" />
        <source>Indicativo Aquisição</source>
        <translation>Acquisition Indicator</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaAquisicaoProducaoRural.cpp" line="161" />
        <source>Total Receita Bruta</source>
        <translation>Total Gross Revenue</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaAquisicaoProducaoRural.cpp" line="162" />
        <source>Contrib. Previdencia</source>
        <translation>Social Security Contrib.</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaAquisicaoProducaoRural.cpp" line="163" />
        <location filename="../ui/reinf/AbaAquisicaoProducaoRural.cpp" line="167" />
        <source>Contrib. GILRAT</source>
        <translation>GILRAT Contrib.</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaAquisicaoProducaoRural.cpp" line="164" />
        <location filename="../ui/reinf/AbaAquisicaoProducaoRural.cpp" line="168" />
        <source>Contrib. SENAR</source>
        <translation>SENAR Contrib.</translation>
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
        <translation>Excluding event %1 at the Receita</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaAquisicaoProducaoRural.cpp" line="226" />
        <source>Deseja apurar as informações da Produção Rural?</source>
        <translation>Do you want to assess the Rural Production information?</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaAquisicaoProducaoRural.cpp" line="228" />
        <source>Apurar Produção Rural</source>
        <translation>Assess Rural Production</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaAquisicaoProducaoRural.cpp" line="236" />
        <source>Não foi Possível Reabrir o Reinf na Receita.
Segue abaixo o erro retornado.
</source>
        <translation>The Reinf could not be reopened at the Receita.
The error returned follows.
</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaAquisicaoProducaoRural.cpp" line="243" />
        <source>Apurando a Aquisição de Produção Rural</source>
        <translation>Assessing the Rural Production Acquisition</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaAquisicaoProducaoRural.cpp" line="249" />
        <source>Não foi Possível Apurar o Aquisição de Produção Rural.
Segue abaixo o erro retornado.
</source>
        <translation>The Rural Production Acquisition could not be assessed.
The error returned follows.
</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaAquisicaoProducaoRural.cpp" line="266" />
        <source>Deseja excluir as informações da Produção Rural?</source>
        <translation>Do you want to delete the Rural Production information?</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaAquisicaoProducaoRural.cpp" line="268" />
        <source>Excluir Produção Rural</source>
        <translation>Delete Rural Production</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaAquisicaoProducaoRural.cpp" line="272" />
        <source>Não foi possivel reabrir o Reinf na Receita.
Segue abaixo o erro retornado.
</source>
        <translation>The Reinf could not be reopened at the Receita.
The error returned follows.
</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaAquisicaoProducaoRural.cpp" line="309" />
        <source>Excluindo a Produção Rural</source>
        <translation>Deleting the Rural Production</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaAquisicaoProducaoRural.cpp" line="342" />
        <source>Não foi possivel excluir Aquisição de Produção Rural.
Segue abaixo o erro retornado.
</source>
        <translation>The Rural Production Acquisition could not be deleted.
The error returned follows.
</translation>
    </message>
</context>
<context>
    <name>reinf::ui::TAbaCPRB</name>
    <message>
        <source>Não foi informado o número do CNO do estabelecimento</source>
        <translation>The establishment's CNO number was not given</translation>
    </message>
    <message>
        <source>O número do CNO do estabelecimento deve ter 12 dígitos</source>
        <translation>The establishment's CNO number must have 12 digits</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaCPRB.cpp" line="126" />
        <source>R-2060 - Contribuição Previdenciária sobre a Receita Bruta - CPRB</source>
        <translation>R-2060 - Social Security Contribution on Gross Revenue - CPRB</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaCPRB.cpp" line="127" />
        <source>Retificar Evento</source>
        <translation>Rectify Event</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaCPRB.cpp" line="128" />
        <source>Remover</source>
        <translation>Remove</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaCPRB.cpp" line="129" />
        <source>Adicionar</source>
        <translation>Add</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaCPRB.cpp" line="130" />
        <source>Alterar</source>
        <translation>Change</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaCPRB.cpp" line="131" />
        <source>Evento Disponível a partir de julho de 2018</source>
        <translation>Event available from July 2018</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaCPRB.cpp" line="132" />
        <source>Sit. Evento</source>
        <translation>Event Status</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaCPRB.cpp" line="133" />
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaCPRB.cpp" line="134" />
        <source>Valor da CPRB</source>
        <translation>CPRB Amount</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaCPRB.cpp" line="135" />
        <source>Número Inscrição</source>
        <translation>Registration Number</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaCPRB.cpp" line="136" />
        <source>Valor Receita da Atividade</source>
        <translation>Activity Revenue</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaCPRB.cpp" line="137" />
        <source>Total CPRB Suspensa</source>
        <translation>Total Suspended CPRB</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaCPRB.cpp" line="138" />
        <source>Total Ajuste de Redução</source>
        <translation>Total Reduction Adjustment</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaCPRB.cpp" line="139" />
        <source>Total Ajuste de Acréscimo</source>
        <translation>Total Increase Adjustment</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaCPRB.cpp" line="161" />
        <source>Não foi informado tipo de inscrição do estabelecimento</source>
        <translation>The establishment registration type was not given</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaCPRB.cpp" line="164" />
        <source>Não foi informada a empresa que auferiu a receita bruta!</source>
        <translation>The company that earned the gross revenue was not given!</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaCPRB.cpp" line="171" />
        <source>Não foi encontrada a empresa informada!</source>
        <translation>The company given was not found!</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaCPRB.cpp" line="176" />
        <source>ATENÇÃO! Este evento está autorizado na Receita.
Para alterar os dados é necessário enviar à Receita uma instrução para excluir as informações do CPRB.
Deseja que o sistema envie a Receita a instrução de exclusão para continuar com a alteração?</source>
        <translation>ATTENTION! This event is authorised at the Receita.
To change its data an instruction to exclude the CPRB information must be sent to the Receita.
Do you want the system to send the exclusion instruction to the Receita and go on with the change?</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaCPRB.cpp" line="182" />
        <source>Não foi possivel excluir o evento R-2060 na Receita.
Segue abaixo o erro retornado.
</source>
        <translation>Event R-2060 could not be excluded at the Receita.
The error returned follows.
</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaCPRB.cpp" line="185" />
        <source>Excluir R-2060 Reinf</source>
        <translation>Exclude R-2060 Reinf</translation>
    </message>
</context>
<context>
    <name>reinf::ui::TAbaComercializacaoProducao</name>
    <message>
        <location filename="../ui/reinf/AbaComercializacaoProducao.cpp" line="312" />
        <source>R-2050 - Comercialização da Produção por Produtor Rural PJ/Agroindústria</source>
        <translation>R-2050 - Production Sold by Rural Producer PJ/Agroindustry</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaComercializacaoProducao.cpp" line="313" />
        <source>Retificar Evento</source>
        <translation>Rectify Event</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaComercializacaoProducao.cpp" line="314" />
        <source>Remover</source>
        <translation>Remove</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaComercializacaoProducao.cpp" line="315" />
        <source>Adicionar</source>
        <translation>Add</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaComercializacaoProducao.cpp" line="316" />
        <source>Alterar</source>
        <translation>Change</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaComercializacaoProducao.cpp" line="317" />
        <source>Contribuições Suspensas por Processos</source>
        <translation>Contributions Suspended by Lawsuits</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaComercializacaoProducao.cpp" line="318" />
        <source>Sit. Evento</source>
        <translation>Event Status</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaComercializacaoProducao.cpp" line="319" />
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaComercializacaoProducao.cpp" line="320" />
        <source>Num. Inscrição</source>
        <translation>Registration No.</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaComercializacaoProducao.cpp" line="321" />
        <source>Total Receita Bruta</source>
        <translation>Total Gross Revenue</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaComercializacaoProducao.cpp" line="322" />
        <source>Contrib. Previdenciaria</source>
        <translation>Social Security Contrib.</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaComercializacaoProducao.cpp" line="323" />
        <source>Contrib. GILRAT </source>
        <translation>GILRAT Contrib. </translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaComercializacaoProducao.cpp" line="324" />
        <source>Contrib. SENAR</source>
        <translation>SENAR Contrib.</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaComercializacaoProducao.cpp" line="325" />
        <source>Total Contrib.</source>
        <translation>Total Contrib.</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaComercializacaoProducao.cpp" line="326" />
        <source>Total Contrib. GILRAT</source>
        <translation>Total GILRAT Contrib.</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaComercializacaoProducao.cpp" line="327" />
        <source>Total Contrib. SENAR</source>
        <translation>Total SENAR Contrib.</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaComercializacaoProducao.cpp" line="352" />
        <source>Não foi informado o valor da contribuição previdenciária</source>
        <translation>The social security contribution amount was not given</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaComercializacaoProducao.cpp" line="354" />
        <source>Não foi informado o valor da contribuição GILRAT</source>
        <translation>The GILRAT contribution amount was not given</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaComercializacaoProducao.cpp" line="356" />
        <source>Não foi informado o valor da contribuição SENAR</source>
        <translation>The SENAR contribution amount was not given</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaComercializacaoProducao.cpp" line="359" />
        <source>Não foi informada a empresa que comercializou a produção!</source>
        <translation>The company that sold the production was not given!</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaComercializacaoProducao.cpp" line="366" />
        <source>Não foi encontrada a empresa informada!</source>
        <translation>The company given was not found!</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaComercializacaoProducao.cpp" line="373" />
        <source>ATENÇÃO! Este evento está autorizado na Receita.
Para alterar os dados é necessário enviar à Receita uma instrução para excluir as informações da Comrecialização da Produção.
Deseja que o sistema envie a Receita a instrução de exclusão para continuar com a alteração?</source>
        <translation>ATTENTION! This event is authorised at the Receita.
To change its data an instruction to exclude the Production Sold information must be sent to the Receita.
Do you want the system to send the exclusion instruction to the Receita and go on with the change?</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaComercializacaoProducao.cpp" line="379" />
        <source>Não foi possivel excluir o evento R-2050 na Receita.
Segue abaixo o erro retornado.
</source>
        <translation>Event R-2050 could not be excluded at the Receita.
The error returned follows.
</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaComercializacaoProducao.cpp" line="382" />
        <source>Excluir R-2050 Reinf</source>
        <translation>Exclude R-2050 Reinf</translation>
    </message>
</context>
<context>
    <name>reinf::ui::TAbaServicosTomados</name>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaServicosTomados.cpp" line="276" />
        <source>R-2010 - Retenção Contribuição Previdenciária - Serviços Tomados</source>
        <translation>R-2010 - Social Security Withholding - Services Taken</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaServicosTomados.cpp" line="277" />
        <source>Apurar</source>
        <translation>Assess</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaServicosTomados.cpp" line="278" />
        <source>Evento Reinf</source>
        <translation>Reinf Event</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaServicosTomados.cpp" line="278" />
        <source>Prestador</source>
        <translation>Provider</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaServicosTomados.cpp" line="279" />
        <source>Nota Fiscal</source>
        <translation>Invoice</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaServicosTomados.cpp" line="279" />
        <source>Item</source>
        <translation>Item</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaServicosTomados.cpp" line="280" />
        <source>Retenção Principal</source>
        <translation>Main Withholding</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaServicosTomados.cpp" line="281" />
        <source>Processo Principal</source>
        <translation>Main Lawsuit</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaServicosTomados.cpp" line="282" />
        <source>Retenção Adicional</source>
        <translation>Additional Withholding</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaServicosTomados.cpp" line="283" />
        <source>Processo Adicional</source>
        <translation>Additional Lawsuit</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaServicosTomados.cpp" line="283" />
        <location filename="../ui/reinf/AbaServicosTomados.cpp" line="311" />
        <source>Total Retenção</source>
        <translation>Total Withholding</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaServicosTomados.cpp" line="284" />
        <source>Id Evento</source>
        <translation>Event Id</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaServicosTomados.cpp" line="285" />
        <source>Situação</source>
        <translation>Status</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaServicosTomados.cpp" line="286" />
        <source>CNPJ</source>
        <translation>CNPJ</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaServicosTomados.cpp" line="287" />
        <source>Razão Social</source>
        <translation>Company Name</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaServicosTomados.cpp" line="288" />
        <source>CPRB</source>
        <translation>CPRB</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaServicosTomados.cpp" line="289" />
        <source>Esp</source>
        <translation>Type</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaServicosTomados.cpp" line="290" />
        <source>Série</source>
        <translation>Series</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaServicosTomados.cpp" line="291" />
        <source>Documento</source>
        <translation>Document</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaServicosTomados.cpp" line="292" />
        <source>Emissão</source>
        <translation>Issue Date</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaServicosTomados.cpp" line="293" />
        <source>Categoria</source>
        <translation>Category</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaServicosTomados.cpp" line="294" />
        <location filename="../ui/reinf/AbaServicosTomados.cpp" line="297" />
        <source>Valor</source>
        <translation>Amount</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaServicosTomados.cpp" line="295" />
        <source>Código</source>
        <translation>Code</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaServicosTomados.cpp" line="296" />
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaServicosTomados.cpp" line="298" />
        <source>Base Cálculo</source>
        <translation>Tax Base</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaServicosTomados.cpp" line="299" />
        <source>Alíquota</source>
        <translation>Rate</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaServicosTomados.cpp" line="300" />
        <location filename="../ui/reinf/AbaServicosTomados.cpp" line="309" />
        <source>Valor Retenção</source>
        <translation>Withheld</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaServicosTomados.cpp" line="301" />
        <source>Retenção Sub.</source>
        <translation>Subcontr. Withheld</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaServicosTomados.cpp" line="302" />
        <location filename="../ui/reinf/AbaServicosTomados.cpp" line="310" />
        <source>Não Retidos</source>
        <translation>Not Withheld</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaServicosTomados.cpp" line="303" />
        <source>Base 15 anos</source>
        <translation>Base 15 years</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaServicosTomados.cpp" line="304" />
        <source>Alíq. 15 anos</source>
        <translation>Rate 15 years</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaServicosTomados.cpp" line="305" />
        <source>Base 20 anos</source>
        <translation>Base 20 years</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaServicosTomados.cpp" line="306" />
        <source>Alíq. 20 anos</source>
        <translation>Rate 20 years</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaServicosTomados.cpp" line="307" />
        <source>Base 25 anos</source>
        <translation>Base 25 years</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaServicosTomados.cpp" line="308" />
        <source>Alíq. 25 anos</source>
        <translation>Rate 25 years</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaServicosTomados.cpp" line="330" />
        <source>Deseja apurar as informações dos Serviços Tomados?</source>
        <translation>Do you want to assess the Services Taken information?</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaServicosTomados.cpp" line="335" />
        <source>Apurar Serviços Tomados</source>
        <translation>Assess Services Taken</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaServicosTomados.cpp" line="339" />
        <source>Excluindo na Receita os eventos autorizados</source>
        <translation>Excluding the authorised events at the Receita</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaServicosTomados.cpp" line="344" />
        <source>Não foi possivel reabrir o Reinf na Receita.
Segue abaixo o erro retornado.
</source>
        <translation>The Reinf could not be reopened at the Receita.
The error returned follows.
</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaServicosTomados.cpp" line="350" />
        <source>Apurando os Serviços Tomados</source>
        <translation>Assessing the Services Taken</translation>
    </message>
</context>
<context>
    <name>reinf::ui::TF_ApuracaoReinfDetalhesR2050</name>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2050.cpp" line="237" />
        <source>Não foi informado o indicativo de comercialização</source>
        <translation>The sale indicator was not given</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2050.cpp" line="239" />
        <source>Não foi informado o valor da receita bruta</source>
        <translation>The gross revenue amount was not given</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2050.cpp" line="337" />
        <source>R-2050 - Informações do Estabelecimento</source>
        <translation>R-2050 - Establishment Information</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2050.cpp" line="338" />
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2050.cpp" line="339" />
        <source>Contribuições</source>
        <translation>Contributions</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2050.cpp" line="340" />
        <source>Previdenciária</source>
        <translation>Social Security</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2050.cpp" line="341" />
        <source>Previdenciária GILRAT</source>
        <translation>Social Security GILRAT</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2050.cpp" line="342" />
        <source>Previdenciária SENAR</source>
        <translation>Social Security SENAR</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2050.cpp" line="343" />
        <source>Tipos de Comercialização</source>
        <translation>Sale Types</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2050.cpp" line="344" />
        <source>Remover</source>
        <translation>Remove</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2050.cpp" line="345" />
        <source>Adicionar</source>
        <translation>Add</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2050.cpp" line="346" />
        <source>Alterar</source>
        <translation>Change</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2050.cpp" line="347" />
        <source>Tipo de Comercialização</source>
        <translation>Sale Type</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2050.cpp" line="348" />
        <source>Total Suspensões por Processos</source>
        <translation>Total Suspended by Lawsuits</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2050.cpp" line="349" />
        <source>Ind. de Comercialização</source>
        <translation>Sale Indicator</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2050.cpp" line="350" />
        <source>Valor Comercialização</source>
        <translation>Sale Amount</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2050.cpp" line="351" />
        <source>Contrib. Previdenciaria</source>
        <translation>Social Security Contrib.</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2050.cpp" line="352" />
        <source>Contrib. Previdenciaria GILRAT</source>
        <translation>Social Security GILRAT</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2050.cpp" line="353" />
        <source>Contrib. Previdenciaria SENAR</source>
        <translation>Social Security SENAR</translation>
    </message>
</context>
<context>
    <name>reinf::ui::TF_ApuracaoReinfDetalhesR2050Detalhes</name>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2050.cpp" line="455" />
        <source>Não é foi informado o indicativo de suspensão</source>
        <translation>The suspension indicator was not given</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2050.cpp" line="462" />
        <source>Deve ser informado valor em ao menos um dos campos de valores suspensos</source>
        <translation>An amount must be given in at least one of the suspended amount fields</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2050.cpp" line="549" />
        <source>R-2050 - Tipo de Comercialização</source>
        <translation>R-2050 - Sale Type</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2050.cpp" line="550" />
        <source>Ind. de Comercialização</source>
        <translation>Sale Indicator</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2050.cpp" line="551" />
        <source>Valor Comercialização</source>
        <translation>Sale Amount</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2050.cpp" line="552" />
        <source>Processos Administrativos/Judiciais</source>
        <translation>Administrative/Judicial Lawsuits</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2050.cpp" line="553" />
        <source>Indicativo de Suspensão...</source>
        <translation>Suspension Indicator...</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2050.cpp" line="554" />
        <source>Remover</source>
        <translation>Remove</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2050.cpp" line="555" />
        <source>Adicionar</source>
        <translation>Add</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2050.cpp" line="556" />
        <source>Valores Suspensos por Processos</source>
        <translation>Amounts Suspended by Lawsuits</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2050.cpp" line="557" />
        <source>Indicativo de Suspensão</source>
        <translation>Suspension Indicator</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2050.cpp" line="558" />
        <source>Número Processo</source>
        <translation>Lawsuit Number</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2050.cpp" line="559" />
        <source>Contrib. Previdenciaria</source>
        <translation>Social Security Contrib.</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2050.cpp" line="560" />
        <source>Contrib. Previdenciaria GILRAT</source>
        <translation>Social Security GILRAT</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2050.cpp" line="561" />
        <source>Contrib. Previdenciaria SENAR</source>
        <translation>Social Security SENAR</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2050.cpp" line="604" />
        <source>Não foi encontrado o Indicativo de Comercialização informado!</source>
        <translation>The sale indicator given was not found!</translation>
    </message>
</context>
<context>
    <name>reinf::ui::TF_ApuracaoReinfDetalhesR2060</name>
    <message>
        <source>Número CNO</source>
        <translation>CNO Number</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2060.cpp" line="150" />
        <source>Não foi informado o código de atividade economica</source>
        <translation>The economic activity code was not given</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2060.cpp" line="152" />
        <source>Não foi informado o valor da receita da atividade</source>
        <translation>The activity revenue was not given</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2060.cpp" line="154" />
        <source>Não foi informado o valor da CPRB</source>
        <translation>The CPRB amount was not given</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2060.cpp" line="237" />
        <source>R-2060 - Informações do Estabelecimento</source>
        <translation>R-2060 - Establishment Information</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2060.cpp" line="238" />
        <source>Tipo Inscrição</source>
        <translation>Registration Type</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2060.cpp" line="239" />
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2060.cpp" line="240" />
        <source>Tipos de Atividade Economica</source>
        <translation>Economic Activities</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2060.cpp" line="241" />
        <source>Remover</source>
        <translation>Remove</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2060.cpp" line="242" />
        <source>Adicionar</source>
        <translation>Add</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2060.cpp" line="243" />
        <source>Alterar</source>
        <translation>Change</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2060.cpp" line="244" />
        <source>Ajustes da Contribuição</source>
        <translation>Contribution Adjustments</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2060.cpp" line="245" />
        <source>Código da Atividade Economica</source>
        <translation>Economic Activity Code</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2060.cpp" line="246" />
        <source>Valor da CPRB</source>
        <translation>CPRB Amount</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2060.cpp" line="247" />
        <source>Total da CPRB Suspensa</source>
        <translation>Total Suspended CPRB</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2060.cpp" line="248" />
        <source>Valor Receita da Atividade</source>
        <translation>Activity Revenue</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2060.cpp" line="249" />
        <source>Total Exclusões Receita Bruta</source>
        <translation>Total Gross Revenue Exclusions</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2060.cpp" line="250" />
        <source>Total Adições Receita Bruta</source>
        <translation>Total Gross Revenue Additions</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2060.cpp" line="251" />
        <source>Base Calculo CPRB</source>
        <translation>CPRB Base</translation>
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
        <translation>The adjustment was not given</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2060.cpp" line="347" />
        <source>Não foi informado o tipo de ajuste de suspensão</source>
        <translation>The adjustment type was not given</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2060.cpp" line="349" />
        <source>Não foi informado o valor do ajuste de suspensão</source>
        <translation>The adjustment amount was not given</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2060.cpp" line="351" />
        <source>Não foi informado a descrição resumida do ajuste de suspensão</source>
        <translation>The short description of the adjustment was not given</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2060.cpp" line="359" />
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2060.cpp" line="556" />
        <source>Ajuste de Redução</source>
        <translation>Reduction Adjustment</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2060.cpp" line="360" />
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2060.cpp" line="556" />
        <source>Ajuste de Acréscimo</source>
        <translation>Increase Adjustment</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2060.cpp" line="392" />
        <source>Não é foi informado o indicativo de suspensão</source>
        <translation>The suspension indicator was not given</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2060.cpp" line="394" />
        <source>Deve ser informado valor da contribuição suspensa</source>
        <translation>The suspended contribution amount must be given</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2060.cpp" line="534" />
        <source>R-2060 - Atividade Economica</source>
        <translation>R-2060 - Economic Activity</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2060.cpp" line="535" />
        <source>Atividade Economica</source>
        <translation>Economic Activity</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2060.cpp" line="536" />
        <source>Valor Receita da Atividade</source>
        <translation>Activity Revenue</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2060.cpp" line="537" />
        <source>Valor CPRB</source>
        <translation>CPRB Amount</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2060.cpp" line="538" />
        <source>Ajustes da Contribuição</source>
        <translation>Contribution Adjustments</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2060.cpp" line="539" />
        <source>Processos de Suspensão da CPRB</source>
        <translation>CPRB Suspension Lawsuits</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2060.cpp" line="540" />
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2060.cpp" line="550" />
        <source>Tipo</source>
        <translation>Type</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2060.cpp" line="541" />
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2060.cpp" line="551" />
        <source>Valor do Ajuste</source>
        <translation>Adjustment Amount</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2060.cpp" line="542" />
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2060.cpp" line="552" />
        <source>Descrição Resumida do Ajuste</source>
        <translation>Adjustment Short Description</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2060.cpp" line="543" />
        <source>Ajuste...</source>
        <translation>Adjustment...</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2060.cpp" line="544" />
        <source>Indicativo de Suspensão...</source>
        <translation>Suspension Indicator...</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2060.cpp" line="546" />
        <source>Remover</source>
        <translation>Remove</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2060.cpp" line="548" />
        <source>Adicionar</source>
        <translation>Add</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2060.cpp" line="549" />
        <source>Ajuste</source>
        <translation>Adjustment</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2060.cpp" line="553" />
        <source>Indicativo de Suspensão</source>
        <translation>Suspension Indicator</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2060.cpp" line="554" />
        <source>Número do Processo</source>
        <translation>Lawsuit Number</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2060.cpp" line="555" />
        <source>Valor da Contribuição Suspensa</source>
        <translation>Suspended Contribution</translation>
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
        <translation>ATTENTION! This event was already authorised by the Receita.
If the services already authorised have changed, the system will send the Receita an instruction to exclude the Services Taken information.
After assessing, the new information must be sent to the Receita again
Do you want to continue?</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaServicosTomados.cpp" line="72" />
        <source>ATENÇÃO! Este evento já foi autorizado anteriormente pela Receita.
Caso existam alterações nos serviços já autorizados, o sistema enviará a Receita uma instrução para excluir as informações dos Serviços Tomados.
Deseja continuar?</source>
        <translation>ATTENTION! This event was already authorised by the Receita.
If the services already authorised have changed, the system will send the Receita an instruction to exclude the Services Taken information.
Do you want to continue?</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2050.cpp" line="96" />
        <source>Náo foi informada uma empresa válida!</source>
        <translation>A valid company was not given!</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR2050.cpp" line="109" />
        <source>Não foi encontrada a empresa informada!</source>
        <translation>The company given was not found!</translation>
    </message>
</context>
</TS>