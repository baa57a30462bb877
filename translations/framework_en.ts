<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>QObject</name>
    <message>
        <location filename="../ui/framework/Mensagens.cpp" line="36"/>
        <source>Informação</source>
        <translation>Information</translation>
    </message>
    <message>
        <location filename="../ui/framework/Mensagens.cpp" line="40"/>
        <source>Aviso</source>
        <translation>Warning</translation>
    </message>
    <message>
        <location filename="../ui/framework/Mensagens.cpp" line="44"/>
        <source>Confirmação</source>
        <translation>Confirmation</translation>
    </message>
    <message>
        <location filename="../ui/framework/Mensagens.cpp" line="48"/>
        <source>Erro</source>
        <translation>Error</translation>
    </message>
</context>
<context>
    <name>reinf::ui::TF_DetailGrid5</name>
    <message>
        <location filename="../ui/framework/Formularios.cpp" line="405"/>
        <location filename="../ui/framework/Formularios.cpp" line="411"/>
        <source>&amp;Novo</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <location filename="../ui/framework/Formularios.cpp" line="406"/>
        <source>Gravar e inserir um registro</source>
        <translation>Save and insert a record</translation>
    </message>
    <message>
        <location filename="../ui/framework/Formularios.cpp" line="407"/>
        <location filename="../ui/framework/Formularios.cpp" line="412"/>
        <source>&amp;Grava</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <location filename="../ui/framework/Formularios.cpp" line="408"/>
        <source>Gravar e fechar a tela</source>
        <translation>Save and close the screen</translation>
    </message>
    <message>
        <location filename="../ui/framework/Formularios.cpp" line="409"/>
        <location filename="../ui/framework/Formularios.cpp" line="413"/>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <location filename="../ui/framework/Formularios.cpp" line="410"/>
        <source>Fechar a janela</source>
        <translation>Close the window</translation>
    </message>
    <message>
        <location filename="../ui/framework/Formularios.cpp" line="414"/>
        <source>&amp;Adiciona</source>
        <translation>&amp;Add</translation>
    </message>
    <message>
        <location filename="../ui/framework/Formularios.cpp" line="415"/>
        <source>&amp;Modifica</source>
        <translation>&amp;Modify</translation>
    </message>
    <message>
        <location filename="../ui/framework/Formularios.cpp" line="416"/>
        <source>&amp;Exclui</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <location filename="../ui/framework/Formularios.cpp" line="462"/>
        <source>Deseja excluir registro?</source>
        <translation>Delete the record?</translation>
    </message>
    <message>
        <location filename="../ui/framework/Formularios.cpp" line="649"/>
        <source>Dados alterados. Deseja gravar o registro?</source>
        <translation>Data changed. Save the record?</translation>
    </message>
</context>
<context>
    <name>reinf::ui::TF_EntryGrid5</name>
    <message>
        <location filename="../ui/framework/Formularios.cpp" line="236"/>
        <location filename="../ui/framework/Formularios.cpp" line="248"/>
        <source>&amp;Novo</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <location filename="../ui/framework/Formularios.cpp" line="236"/>
        <source>Cria um novo registro</source>
        <translation>Creates a new record</translation>
    </message>
    <message>
        <location filename="../ui/framework/Formularios.cpp" line="237"/>
        <location filename="../ui/framework/Formularios.cpp" line="249"/>
        <source>&amp;Altera</source>
        <translation>&amp;Change</translation>
    </message>
    <message>
        <location filename="../ui/framework/Formularios.cpp" line="237"/>
        <source>Altera o registro corrente</source>
        <translation>Changes the current record</translation>
    </message>
    <message>
        <location filename="../ui/framework/Formularios.cpp" line="238"/>
        <location filename="../ui/framework/Formularios.cpp" line="250"/>
        <source>&amp;Exclui</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <location filename="../ui/framework/Formularios.cpp" line="238"/>
        <source>Exclui o registro corrente</source>
        <translation>Deletes the current record</translation>
    </message>
    <message>
        <location filename="../ui/framework/Formularios.cpp" line="239"/>
        <location filename="../ui/framework/Formularios.cpp" line="251"/>
        <source>&amp;Localiza</source>
        <translation>&amp;Locate</translation>
    </message>
    <message>
        <location filename="../ui/framework/Formularios.cpp" line="239"/>
        <location filename="../ui/framework/Formularios.cpp" line="240"/>
        <source>Localiza um registro</source>
        <translation>Locates a record</translation>
    </message>
    <message>
        <location filename="../ui/framework/Formularios.cpp" line="240"/>
        <source>&amp;Pesquisa</source>
        <translation>&amp;Search</translation>
    </message>
    <message>
        <location filename="../ui/framework/Formularios.cpp" line="241"/>
        <location filename="../ui/framework/Formularios.cpp" line="252"/>
        <source>&amp;Filtro</source>
        <translation>&amp;Filter</translation>
    </message>
    <message>
        <location filename="../ui/framework/Formularios.cpp" line="241"/>
        <source>Filtra os dados</source>
        <translation>Filters the data</translation>
    </message>
    <message>
        <location filename="../ui/framework/Formularios.cpp" line="242"/>
        <location filename="../ui/framework/Formularios.cpp" line="253"/>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <location filename="../ui/framework/Formularios.cpp" line="242"/>
        <source>Imprime relatório de conferência</source>
        <translation>Prints the checking report</translation>
    </message>
    <message>
        <location filename="../ui/framework/Formularios.cpp" line="243"/>
        <location filename="../ui/framework/Formularios.cpp" line="254"/>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <location filename="../ui/framework/Formularios.cpp" line="243"/>
        <source>Fechar a janela</source>
        <translation>Close the window</translation>
    </message>
    <message>
        <location filename="../ui/framework/Formularios.cpp" line="365"/>
        <source>Listagem </source>
        <translation>Listing </translation>
    </message>
</context>
<context>
    <name>reinf::ui::TF_FiltroGlobal2</name>
    <message>
        <location filename="../ui/framework/Filtro.cpp" line="15"/>
        <source>Erro no Critério de Seleção!</source>
        <translation>Error in the selection criteria!</translation>
    </message>
    <message>
        <location filename="../ui/framework/Filtro.cpp" line="18"/>
        <source>Data Inválida!
<byte value="xd"/>Formato válido : DD/MM/AAAA</source>
        <translation>Invalid date!
<byte value="xd"/>Valid format: DD/MM/YYYY</translation>
    </message>
    <message>
        <location filename="../ui/framework/Filtro.cpp" line="34"/>
        <source>Filtro</source>
        <translation>Filter</translation>
    </message>
    <message>
        <location filename="../ui/framework/Filtro.cpp" line="53"/>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <location filename="../ui/framework/Filtro.cpp" line="54"/>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <location filename="../ui/framework/Filtro.cpp" line="60"/>
        <source>Critério de Seleção</source>
        <translation>Selection criteria</translation>
    </message>
    <message>
        <location filename="../ui/framework/Filtro.cpp" line="68"/>
        <source>Inserir</source>
        <translation>Insert</translation>
    </message>
    <message>
        <location filename="../ui/framework/Filtro.cpp" line="72"/>
        <source>Excluir</source>
        <translation>Delete</translation>
    </message>
    <message>
        <location filename="../ui/framework/Filtro.cpp" line="82"/>
        <source>Campo</source>
        <translation>Field</translation>
    </message>
    <message>
        <location filename="../ui/framework/Filtro.cpp" line="83"/>
        <source>Operador</source>
        <translation>Operator</translation>
    </message>
    <message>
        <location filename="../ui/framework/Filtro.cpp" line="84"/>
        <source>Valor</source>
        <translation>Value</translation>
    </message>
</context>
<context>
    <name>reinf::ui::TF_PesquisaGlobal2</name>
    <message>
        <location filename="../ui/framework/Pesquisa.cpp" line="317"/>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Search</translation>
    </message>
</context>
<context>
    <name>reinf::ui::TF_PesquisaGlobal5</name>
    <message>
        <location filename="../ui/framework/Pesquisa.cpp" line="50"/>
        <location filename="../ui/framework/Pesquisa.cpp" line="119"/>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <location filename="../ui/framework/Pesquisa.cpp" line="51"/>
        <location filename="../ui/framework/Pesquisa.cpp" line="120"/>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <location filename="../ui/framework/Pesquisa.cpp" line="52"/>
        <location filename="../ui/framework/Pesquisa.cpp" line="121"/>
        <location filename="../ui/framework/Pesquisa.cpp" line="127"/>
        <source>&amp;Localizar</source>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <location filename="../ui/framework/Pesquisa.cpp" line="55"/>
        <location filename="../ui/framework/Pesquisa.cpp" line="123"/>
        <source>&amp;Tabela</source>
        <translation>&amp;Table</translation>
    </message>
    <message>
        <location filename="../ui/framework/Pesquisa.cpp" line="118"/>
        <source>Pesquisa</source>
        <translation>Search</translation>
    </message>
    <message>
        <location filename="../ui/framework/Pesquisa.cpp" line="122"/>
        <source>Localiza um registro</source>
        <translation>Locates a record</translation>
    </message>
    <message>
        <location filename="../ui/framework/Pesquisa.cpp" line="124"/>
        <source>&amp;Maiúsculas</source>
        <translation>&amp;Upper case</translation>
    </message>
    <message>
        <location filename="../ui/framework/Pesquisa.cpp" line="125"/>
        <source>Mi&amp;núsculas</source>
        <translation>&amp;Lower case</translation>
    </message>
    <message>
        <location filename="../ui/framework/Pesquisa.cpp" line="126"/>
        <source>&amp;Idêntico</source>
        <translation>&amp;Exact</translation>
    </message>
</context>
<context>
    <name>reinf::ui::TF_PesquisaGlobal5Report</name>
    <message>
        <location filename="../ui/framework/Pesquisa.cpp" line="377"/>
        <source>Selecionar Todos</source>
        <translation>Select all</translation>
    </message>
    <message>
        <location filename="../ui/framework/Pesquisa.cpp" line="378"/>
        <source>Desmarcar Todos</source>
        <translation>Clear all</translation>
    </message>
    <message>
        <location filename="../ui/framework/Pesquisa.cpp" line="379"/>
        <source>Inverter Seleção</source>
        <translation>Invert selection</translation>
    </message>
    <message>
        <location filename="../ui/framework/Pesquisa.cpp" line="380"/>
        <source>Todos</source>
        <translation>All</translation>
    </message>
    <message>
        <location filename="../ui/framework/Pesquisa.cpp" line="380"/>
        <source>Selecionados</source>
        <translation>Selected</translation>
    </message>
    <message>
        <location filename="../ui/framework/Pesquisa.cpp" line="380"/>
        <source>Não selecionados</source>
        <translation>Not selected</translation>
    </message>
</context>
<context>
    <name>reinf::ui::TF_Preview</name>
    <message>
        <location filename="../ui/framework/Relatorio.cpp" line="41"/>
        <source>Não foi possível iniciar a impressão.</source>
        <translation>Printing could not be started.</translation>
    </message>
    <message>
        <location filename="../ui/framework/Relatorio.cpp" line="311"/>
        <source>Gerando página %1...</source>
        <translation>Generating page %1...</translation>
    </message>
    <message>
        <location filename="../ui/framework/Relatorio.cpp" line="466"/>
        <source>Visualização</source>
        <translation>Preview</translation>
    </message>
    <message>
        <location filename="../ui/framework/Relatorio.cpp" line="486"/>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <location filename="../ui/framework/Relatorio.cpp" line="486"/>
        <source>Fechar a janela</source>
        <translation>Close the window</translation>
    </message>
    <message>
        <location filename="../ui/framework/Relatorio.cpp" line="487"/>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <location filename="../ui/framework/Relatorio.cpp" line="487"/>
        <source>Imprimir o relatório</source>
        <translation>Print the report</translation>
    </message>
    <message>
        <location filename="../ui/framework/Relatorio.cpp" line="491"/>
        <source>Primeira página</source>
        <translation>First page</translation>
    </message>
    <message>
        <location filename="../ui/framework/Relatorio.cpp" line="493"/>
        <source>Página anterior</source>
        <translation>Previous page</translation>
    </message>
    <message>
        <location filename="../ui/framework/Relatorio.cpp" line="494"/>
        <source> Paginação </source>
        <translation> Page </translation>
    </message>
    <message>
        <location filename="../ui/framework/Relatorio.cpp" line="499"/>
        <source>Ir para a página ...</source>
        <translation>Go to page ...</translation>
    </message>
    <message>
        <location filename="../ui/framework/Relatorio.cpp" line="503"/>
        <source>Próxima página</source>
        <translation>Next page</translation>
    </message>
    <message>
        <location filename="../ui/framework/Relatorio.cpp" line="505"/>
        <source>Última página</source>
        <translation>Last page</translation>
    </message>
    <message>
        <location filename="../ui/framework/Relatorio.cpp" line="507"/>
        <source> Zoom </source>
        <translation> Zoom </translation>
    </message>
    <message>
        <location filename="../ui/framework/Relatorio.cpp" line="510"/>
        <source>Largura da Página</source>
        <translation>Page width</translation>
    </message>
    <message>
        <location filename="../ui/framework/Relatorio.cpp" line="510"/>
        <source>Página Inteira</source>
        <translation>Whole page</translation>
    </message>
    <message>
        <location filename="../ui/framework/Relatorio.cpp" line="510"/>
        <source>Tamanho Normal</source>
        <translation>Normal size</translation>
    </message>
</context>
<context>
    <name>reinf::ui::TF_Single_Form5</name>
    <message>
        <location filename="../ui/framework/Formularios.cpp" line="680"/>
        <location filename="../ui/framework/Formularios.cpp" line="682"/>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <location filename="../ui/framework/Formularios.cpp" line="681"/>
        <source>Fechar a tela</source>
        <translation>Close the screen</translation>
    </message>
</context>
<context>
    <name>reinf::ui::TF_Relatorio_Default5</name>
    <message>
        <location filename="../ui/framework/Relatorio.cpp" line="98"/>
        <source>Título do Relatório</source>
        <translation>Report title</translation>
    </message>
    <message>
        <location filename="../ui/framework/Relatorio.cpp" line="105"/>
        <source>Emissão:</source>
        <translation>Issued:</translation>
    </message>
    <message>
        <location filename="../ui/framework/Relatorio.cpp" line="110"/>
        <source>Página:</source>
        <translation>Page:</translation>
    </message>
</context>
<context>
    <name>reinf::ui::TMenuGrade</name>
    <message>
        <source>&amp;Adiciona</source>
        <translation>&amp;Add</translation>
    </message>
    <message>
        <source>&amp;Modifica</source>
        <translation>&amp;Modify</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Delete</translation>
    </message>
</context>
</TS>
