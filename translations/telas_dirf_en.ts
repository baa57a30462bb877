<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>reinf::ui::TAbaDIRF</name>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="558"/>
        <source>Atenção! O Campo Data Escrituração Contábil deverá ser uma data igual ou anterior ao Período da Apuração!</source>
        <translation>Attention! The Bookkeeping Date field must be a date on or before the Assessment Period!</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="633"/>
        <source>Fornecedor</source>
        <translation>Supplier</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="162"/>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="633"/>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="693"/>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="708"/>
        <source>Natureza Rendimento</source>
        <translation>Income Nature</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="634"/>
        <source>Rendimento</source>
        <translation>Income</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="642"/>
        <source>Situação</source>
        <translation>Status</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="644"/>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="691"/>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="704"/>
        <source>Emp.</source>
        <translation>Co.</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="645"/>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="651"/>
        <source>Documento</source>
        <translation>Document</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="646"/>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="652"/>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="647"/>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="649"/>
        <source>Imposto</source>
        <translation>Tax</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="650"/>
        <source>Emp</source>
        <translation>Co</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="654"/>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="657"/>
        <source>Código</source>
        <translation>Code</translation>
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
        <translation>Name</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="658"/>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="694"/>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="706"/>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="709"/>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="662"/>
        <source>Rendimento Bruto</source>
        <translation>Gross Income</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="664"/>
        <source>Rendimento Tributável</source>
        <translation>Taxable Income</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="665"/>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="669"/>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="699"/>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="713"/>
        <source>Valor IR</source>
        <translation>IR Amount</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="667"/>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="711"/>
        <source>Valor Bruto</source>
        <translation>Gross Amount</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="668"/>
        <source>Base IR</source>
        <translation>IR Base</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="670"/>
        <source>Base Agregado</source>
        <translation>Aggregated Base</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="671"/>
        <source>Valor Agregado</source>
        <translation>Aggregated Amount</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="672"/>
        <source>Base CSLL</source>
        <translation>CSLL Base</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="673"/>
        <source>Valor CSLL</source>
        <translation>CSLL Amount</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="674"/>
        <source>Base Cofins</source>
        <translation>Cofins Base</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="675"/>
        <source>Valor Cofins</source>
        <translation>Cofins Amount</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="676"/>
        <source>Base PIS/PASEP</source>
        <translation>PIS/PASEP Base</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="677"/>
        <source>Valor PIS/PASEP</source>
        <translation>PIS/PASEP Amount</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="679"/>
        <source>Informações Pagamento</source>
        <translation>Payment Information</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="679"/>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="701"/>
        <source>Informações de Pagamento</source>
        <translation>Payment Information</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="681"/>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="701"/>
        <source>Data Escr. Contábil</source>
        <translation>Bookkeeping Date</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="682"/>
        <source>Observações</source>
        <translation>Remarks</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="689"/>
        <source>Retenção</source>
        <translation>Withholding</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="695"/>
        <source>Data Fato Gerador</source>
        <translation>Taxable Event Date</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="696"/>
        <source>Descrição Pagamento</source>
        <translation>Payment Description</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="697"/>
        <source>Valor Líquido</source>
        <translation>Net Amount</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="698"/>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="712"/>
        <source>Valor Base IR</source>
        <translation>IR Base Amount</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="705"/>
        <source>Código Fonte Pagadora</source>
        <translation>Paying Source Code</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="710"/>
        <source>Data Recebimento</source>
        <translation>Receipt Date</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="715"/>
        <source>Observação</source>
        <translation>Remark</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="715"/>
        <source>Informação de Pagamento</source>
        <translation>Payment Information</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="719"/>
        <source>Responsável</source>
        <translation>Responsible</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="720"/>
        <source>Pesquisar responsável (F3)</source>
        <translation>Search responsible person (F3)</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="721"/>
        <source>R-4010 - Pagamentos/créditos a beneficiário pessoa física</source>
        <translation>R-4010 - Payments/credits to natural-person beneficiary</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="722"/>
        <source>R-4020 - Pagamentos/créditos a beneficiário pessoa jurídica</source>
        <translation>R-4020 - Payments/credits to legal-person beneficiary</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="724"/>
        <source> R-4040 - Pagamentos/créditos a beneficiários não identificados</source>
        <translation> R-4040 - Payments/credits to unidentified beneficiaries</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="725"/>
        <source>R-4080 - Retenção no recebimento</source>
        <translation>R-4080 - Withholding on receipt</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="729"/>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="752"/>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="1168"/>
        <source>Excluir</source>
        <translation>Delete</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="731"/>
        <source>Apurar</source>
        <translation>Assess</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="733"/>
        <source>Exclui Item</source>
        <translation>Delete Item</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="735"/>
        <source>Selecionar Todos</source>
        <translation>Select All</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="737"/>
        <source>Desmarcar Todos</source>
        <translation>Unselect All</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="739"/>
        <source>Inverter Seleção</source>
        <translation>Invert Selection</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="742"/>
        <source>Exportar</source>
        <translation>Export</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="743"/>
        <source>Exportar a lista para uma planilha</source>
        <translation>Export the list to a spreadsheet</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="746"/>
        <source>Filtrar:</source>
        <translation>Filter:</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="748"/>
        <source>texto de qualquer coluna</source>
        <translation>text of any column</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="750"/>
        <source>Incluir</source>
        <translation>Add</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="957"/>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="959"/>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="962"/>
        <source>Atenção! O Responsável </source>
        <translation>Attention! The Responsible person </translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="957"/>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="1367"/>
        <source> inválido ou não cadastrado.</source>
        <translation> is invalid or not registered.</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="960"/>
        <source> Não está ativo.</source>
        <translation> Is not active.</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="963"/>
        <source> Não é do tipo </source>
        <translation> Is not of type </translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="964"/>
        <source>Pessoa Física</source>
        <translation>Natural Person</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="987"/>
        <source>Não foi informado o Responsável pela apuração DIRF! Favor proceder com a parametrização para continuar o processo de apuração!</source>
        <translation>The person responsible for the DIRF assessment was not given! Please set it up to continue the assessment!</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="1061"/>
        <source>ATENÇÃO! Este evento já foi autorizado anteriormente pela Receita.<byte value="xd"/>Caso existam alterações nos serviços já autorizados, o sistema enviará a Receita uma instrução para excluir as informações dos Serviços Tomados.<byte value="xd"/>Após apurar será necessário Reenviar as novas informações a Receita<byte value="xd"/>Deseja continuar?</source>
        <translation>ATTENTION! This event was already authorised by the Receita.<byte value="xd"/>If the authorised services changed, the system will send the Receita an instruction to exclude the Services Taken information.<byte value="xd"/>After assessing, the new information must be sent to the Receita again<byte value="xd"/>Do you want to continue?</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="1066"/>
        <source>Deseja apurar as informações dos Pagamentos/Créditos a Beneficiário Pessoa Física?</source>
        <translation>Do you want to assess the Payments/Credits to Natural-Person Beneficiaries?</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="1068"/>
        <source>Deseja apurar as informações dos Pagamentos/Créditos a Beneficiário Pessoa Jurídica?</source>
        <translation>Do you want to assess the Payments/Credits to Legal-Person Beneficiaries?</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="1072"/>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="1086"/>
        <source>Apurar R-4010 Pagamentos/Créditos a Beneficiário Pessoa Física</source>
        <translation>Assess R-4010 Payments/Credits to Natural-Person Beneficiaries</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="1073"/>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="1087"/>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="1153"/>
        <source>Apurar R-4020 Pagamentos/Créditos a Beneficiário Pessoa Jurídica</source>
        <translation>Assess R-4020 Payments/Credits to Legal-Person Beneficiaries</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="1037"/>
        <source>Excluindo eventos autorizados</source>
        <translation>Excluding authorised events</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="1074"/>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="1152"/>
        <source>Apurar Pagamentos/Créditos a Beneficiário Pessoa Física</source>
        <translation>Assess Payments/Credits to Natural Person Beneficiaries</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="1075"/>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="1154"/>
        <source>Apurar Pagamentos/Créditos a Beneficiário Pessoa Jurídica</source>
        <translation>Assess Payments/Credits to Legal Person Beneficiaries</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="1114"/>
        <source>Não foi Possível Reabrir o Reinf na Receita.<byte value="xd"/>Segue abaixo o erro retornado.<byte value="xd"/></source>
        <translation>The Reinf could not be reopened at the Receita.<byte value="xd"/>The error returned follows.<byte value="xd"/></translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="1117"/>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="1210"/>
        <source>Reabrir Reinf</source>
        <translation>Reopen Reinf</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="1121"/>
        <source>Não foi Possível Apurar o R-4010 Pagamentos/Créditos a Beneficiário Pessoa Física.<byte value="xd"/>Segue abaixo o erro retornado.<byte value="xd"/></source>
        <translation>R-4010 Payments/Credits to Natural-Person Beneficiaries could not be assessed.<byte value="xd"/>The error returned follows.<byte value="xd"/></translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="1123"/>
        <source>Não foi Possível Apurar o R-4020 Pagamentos/Créditos a Beneficiário Pessoa Jurídica.<byte value="xd"/>Segue abaixo o erro retornado.<byte value="xd"/></source>
        <translation>R-4020 Payments/Credits to Legal-Person Beneficiaries could not be assessed.<byte value="xd"/>The error returned follows.<byte value="xd"/></translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="1126"/>
        <source>Apurar Reinf</source>
        <translation>Assess Reinf</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="1143"/>
        <source>ATENÇÃO! Este evento já foi autorizado anteriormente pela Receita.<byte value="xd"/>Caso existam alterações nos serviços já autorizados, o sistema enviará a Receita uma instrução para excluir as informações dos Serviços Tomados.<byte value="xd"/>Deseja continuar?</source>
        <translation>ATTENTION! This event was already authorised by the Receita.<byte value="xd"/>If the authorised services changed, the system will send the Receita an instruction to exclude the Services Taken information.<byte value="xd"/>Do you want to continue?</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="1147"/>
        <source>Deseja excluir as informações dos Pagamentos/Créditos a Beneficiário Pessoa Física?</source>
        <translation>Do you want to delete the Payments/Credits to Natural-Person Beneficiaries?</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="1149"/>
        <source>Deseja excluir as informações dos Pagamentos/Créditos a Beneficiário Pessoa Jurídica?</source>
        <translation>Do you want to delete the Payments/Credits to Legal-Person Beneficiaries?</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="1180"/>
        <source>Excluindo</source>
        <translation>Deleting</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="1207"/>
        <source>Não foi possivel reabrir o Reinf na Receita.<byte value="xd"/>Segue abaixo o erro retornado.<byte value="xd"/></source>
        <translation>The Reinf could not be reopened at the Receita.<byte value="xd"/>The error returned follows.<byte value="xd"/></translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="1220"/>
        <source>Deseja excuir Registro Gerado?</source>
        <translation>Do you want to delete the Generated Record?</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="1221"/>
        <source>Excluir R4010</source>
        <translation>Delete R4010</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="1221"/>
        <source>Excluir R4020</source>
        <translation>Delete R4020</translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="1361"/>
        <source>Natureza não permitida para o Imposto </source>
        <translation>Nature not allowed for the Tax </translation>
    </message>
    <message>
        <location filename="../ui/reinf/AbaDIRF.cpp" line="1367"/>
        <source>Código Natureza Rendimento </source>
        <translation>Income Nature Code </translation>
    </message>
</context>
<context>
    <name>reinf::ui::TF_ApuracaoReinfDetalhesR4040</name>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR4040.cpp" line="391"/>
        <source>Detalhes Pagamentos/Créditos a Beneficiário não Identificados</source>
        <translation>Details of Payments/Credits to Unidentified Beneficiaries</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR4040.cpp" line="392"/>
        <source>Data Fato Gerador</source>
        <translation>Taxable Event Date</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR4040.cpp" line="393"/>
        <source>Valor Líquido</source>
        <translation>Net Amount</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR4040.cpp" line="394"/>
        <source>Descrição Pagamento</source>
        <translation>Payment Description</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR4040.cpp" line="395"/>
        <source>Data Escr. Contábil</source>
        <translation>Bookkeeping Date</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR4040.cpp" line="411"/>
        <source>Atenção! A Natureza informada para este evento não pertente ao Grupo 19 - Pagamento a Beneficiário não Identificado – Retenção no recebimento!</source>
        <translation>Attention! The Nature given for this event does not belong to Group 19 - Payment to Unidentified Beneficiary – Withholding on receipt!</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR4040.cpp" line="447"/>
        <source>Atenção! O Campo Empresa Deve ser informado!</source>
        <translation>Attention! The Company field must be given!</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR4040.cpp" line="450"/>
        <source>Atenção! O Campo Natureza Rendimento Deve ser informado!</source>
        <translation>Attention! The Income Nature field must be given!</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR4040.cpp" line="453"/>
        <source>Atenção! O Campo Data Fato Gerador Deve ser informado!</source>
        <translation>Attention! The Taxable Event Date field must be given!</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR4040.cpp" line="457"/>
        <source>Atenção! A Data Fato Gerador deve estar compreendida no período de apuração.!</source>
        <translation>Attention! The Taxable Event Date must lie within the assessment period.!</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR4040.cpp" line="460"/>
        <source>Atenção! O Campo Valor Líquido Deve ser informado!</source>
        <translation>Attention! The Net Amount field must be given!</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR4040.cpp" line="463"/>
        <source>Atenção! O Campo Valor Líquido Deve ser maior que zero!</source>
        <translation>Attention! The Net Amount field must be greater than zero!</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR4040.cpp" line="466"/>
        <source>Atenção! O Campo Valor Base IR Deve ser informado!</source>
        <translation>Attention! The IR Base Amount field must be given!</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR4040.cpp" line="469"/>
        <source>Atenção! O Campo Valor Base IR Deve ser maior que zero!</source>
        <translation>Attention! The IR Base Amount field must be greater than zero!</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR4040.cpp" line="472"/>
        <source>Atenção! O Campo Valor IR Deve ser informado!</source>
        <translation>Attention! The IR Amount field must be given!</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR4040.cpp" line="475"/>
        <source>Atenção! O Campo Valor IR Deve ser maior que zero!</source>
        <translation>Attention! The IR Amount field must be greater than zero!</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR4040.cpp" line="478"/>
        <source>Atenção! O Campo Descrição Pagamento Deve ser informado!</source>
        <translation>Attention! The Payment Description field must be given!</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR4040.cpp" line="483"/>
        <source>Atenção! O Campo Data Escrituração Contábil deve estar compreendida no Período da Apuração!</source>
        <translation>Attention! The Bookkeeping Date field must lie within the Assessment Period!</translation>
    </message>
</context>
<context>
    <name>reinf::ui::TF_ApuracaoReinfDetalhesR4080</name>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR4080.cpp" line="103"/>
        <source>Detalhes Retenção no Recebimento</source>
        <translation>Details of Withholding on Receipt</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR4080.cpp" line="104"/>
        <source>Fonte Pagadora</source>
        <translation>Paying Source</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR4080.cpp" line="105"/>
        <source>Data Recebimento</source>
        <translation>Receipt Date</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR4080.cpp" line="106"/>
        <source>Valor Bruto</source>
        <translation>Gross Amount</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR4080.cpp" line="107"/>
        <source>Observação</source>
        <translation>Remark</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR4080.cpp" line="108"/>
        <source>Pesquisar fonte pagadora (F3)</source>
        <translation>Search paying source (F3)</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR4080.cpp" line="123"/>
        <source>Atenção! A Natureza informada para este evento não pertente ao Grupo 20 - Rendimentos a Pessoa Jurídica – Retenção no recebimento!</source>
        <translation>Attention! The Nature given for this event does not belong to Group 20 - Income of Legal Persons – Withholding on receipt!</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR4080.cpp" line="164"/>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR4080.cpp" line="166"/>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR4080.cpp" line="170"/>
        <source>Atenção! Fonte Pagadora </source>
        <translation>Attention! Paying Source </translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR4080.cpp" line="164"/>
        <source> inválida ou não cadastrada.</source>
        <translation> is invalid or not registered.</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR4080.cpp" line="168"/>
        <source> não é do tipo Pessoa Jurídica!</source>
        <translation> is not a Legal Person!</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR4080.cpp" line="171"/>
        <source> Inativa!</source>
        <translation> is Inactive!</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR4080.cpp" line="201"/>
        <source>Atenção! O Campo Empresa Deve ser informado!</source>
        <translation>Attention! The Company field must be given!</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR4080.cpp" line="207"/>
        <source>Atenção! O Campo Fonte Pagadora Deve ser informado!</source>
        <translation>Attention! The Paying Source field must be given!</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR4080.cpp" line="210"/>
        <source>Atenção! O Campo Natureza Rendimento Deve ser informado!</source>
        <translation>Attention! The Income Nature field must be given!</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR4080.cpp" line="213"/>
        <source>Atenção! O Campo Data Recebimento Deve ser informado!</source>
        <translation>Attention! The Receipt Date field must be given!</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR4080.cpp" line="217"/>
        <source>Atenção! A Data do Recebimento deve estar compreendida no período de apuração.!</source>
        <translation>Attention! The Receipt Date must lie within the assessment period.!</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR4080.cpp" line="221"/>
        <source>Atenção! O Campo Valor Bruto Deve ser informado!</source>
        <translation>Attention! The Gross Amount field must be given!</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR4080.cpp" line="224"/>
        <source>Atenção! O Campo Valor Bruto Deve ser maior que zero!</source>
        <translation>Attention! The Gross Amount field must be greater than zero!</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR4080.cpp" line="227"/>
        <source>Atenção! O Campo Valor Base IR Deve ser informado!</source>
        <translation>Attention! The IR Base Amount field must be given!</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR4080.cpp" line="230"/>
        <source>Atenção! O Campo Valor Base IR Deve ser maior que zero!</source>
        <translation>Attention! The IR Base Amount field must be greater than zero!</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR4080.cpp" line="233"/>
        <source>Atenção! O Campo Valor IR Deve ser informado!</source>
        <translation>Attention! The IR Amount field must be given!</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR4080.cpp" line="236"/>
        <source>Atenção! O Campo Valor IR Deve ser maior que zero!</source>
        <translation>Attention! The IR Amount field must be greater than zero!</translation>
    </message>
</context>
<context>
    <name>reinf::ui::TF_ApuracaoReinfDetalhesRetencao</name>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR4040.cpp" line="216"/>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR4040.cpp" line="217"/>
        <source>Natureza Rendimento</source>
        <translation>Income Nature</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR4040.cpp" line="218"/>
        <source>Valor Base IR</source>
        <translation>IR Base Amount</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR4040.cpp" line="219"/>
        <source>Valor IR</source>
        <translation>IR Amount</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR4040.cpp" line="220"/>
        <source>Pesquisar empresa (F3)</source>
        <translation>Search company (F3)</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR4040.cpp" line="221"/>
        <source>Pesquisar natureza de rendimento (F3)</source>
        <translation>Search income nature (F3)</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR4040.cpp" line="224"/>
        <source>Limpar</source>
        <translation>Clear</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR4040.cpp" line="226"/>
        <source>Hoje</source>
        <translation>Today</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR4040.cpp" line="276"/>
        <source>Atenção! Empresa </source>
        <translation>Attention! Company </translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR4040.cpp" line="276"/>
        <source> inválida ou não cadastrada.</source>
        <translation> is invalid or not registered.</translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR4040.cpp" line="327"/>
        <source>Atenção! Código Natureza Rendimento </source>
        <translation>Attention! Income Nature Code </translation>
    </message>
    <message>
        <location filename="../ui/reinf/F_ApuracaoReinfDetalhesR4040.cpp" line="327"/>
        <source> inválido ou não cadastrado.</source>
        <translation> is invalid or not registered.</translation>
    </message>
</context>
</TS>
