<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>QObject</name>
    <message>
        <location filename="../ui/framework/Mensagens.cpp" line="36"/>
        <source>Informação</source>
        <translation>Información</translation>
    </message>
    <message>
        <location filename="../ui/framework/Mensagens.cpp" line="40"/>
        <source>Aviso</source>
        <translation>Aviso</translation>
    </message>
    <message>
        <location filename="../ui/framework/Mensagens.cpp" line="44"/>
        <source>Confirmação</source>
        <translation>Confirmación</translation>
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
        <translation>&amp;Nuevo</translation>
    </message>
    <message>
        <location filename="../ui/framework/Formularios.cpp" line="406"/>
        <source>Gravar e inserir um registro</source>
        <translation>Grabar e insertar un registro</translation>
    </message>
    <message>
        <location filename="../ui/framework/Formularios.cpp" line="407"/>
        <location filename="../ui/framework/Formularios.cpp" line="412"/>
        <source>&amp;Grava</source>
        <translation>&amp;Graba</translation>
    </message>
    <message>
        <location filename="../ui/framework/Formularios.cpp" line="408"/>
        <source>Gravar e fechar a tela</source>
        <translation>Grabar y cerrar la pantalla</translation>
    </message>
    <message>
        <location filename="../ui/framework/Formularios.cpp" line="409"/>
        <location filename="../ui/framework/Formularios.cpp" line="413"/>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <location filename="../ui/framework/Formularios.cpp" line="410"/>
        <source>Fechar a janela</source>
        <translation>Cerrar la ventana</translation>
    </message>
    <message>
        <location filename="../ui/framework/Formularios.cpp" line="414"/>
        <source>&amp;Adiciona</source>
        <translation>&amp;Agrega</translation>
    </message>
    <message>
        <location filename="../ui/framework/Formularios.cpp" line="415"/>
        <source>&amp;Modifica</source>
        <translation>&amp;Modifica</translation>
    </message>
    <message>
        <location filename="../ui/framework/Formularios.cpp" line="416"/>
        <source>&amp;Exclui</source>
        <translation>&amp;Elimina</translation>
    </message>
    <message>
        <location filename="../ui/framework/Formularios.cpp" line="462"/>
        <source>Deseja excluir registro?</source>
        <translation>¿Desea eliminar el registro?</translation>
    </message>
    <message>
        <location filename="../ui/framework/Formularios.cpp" line="649"/>
        <source>Dados alterados. Deseja gravar o registro?</source>
        <translation>Datos modificados. ¿Desea grabar el registro?</translation>
    </message>
</context>
<context>
    <name>reinf::ui::TF_EntryGrid5</name>
    <message>
        <location filename="../ui/framework/Formularios.cpp" line="236"/>
        <location filename="../ui/framework/Formularios.cpp" line="248"/>
        <source>&amp;Novo</source>
        <translation>&amp;Nuevo</translation>
    </message>
    <message>
        <location filename="../ui/framework/Formularios.cpp" line="236"/>
        <source>Cria um novo registro</source>
        <translation>Crea un nuevo registro</translation>
    </message>
    <message>
        <location filename="../ui/framework/Formularios.cpp" line="237"/>
        <location filename="../ui/framework/Formularios.cpp" line="249"/>
        <source>&amp;Altera</source>
        <translation>&amp;Modifica</translation>
    </message>
    <message>
        <location filename="../ui/framework/Formularios.cpp" line="237"/>
        <source>Altera o registro corrente</source>
        <translation>Modifica el registro actual</translation>
    </message>
    <message>
        <location filename="../ui/framework/Formularios.cpp" line="238"/>
        <location filename="../ui/framework/Formularios.cpp" line="250"/>
        <source>&amp;Exclui</source>
        <translation>&amp;Elimina</translation>
    </message>
    <message>
        <location filename="../ui/framework/Formularios.cpp" line="238"/>
        <source>Exclui o registro corrente</source>
        <translation>Elimina el registro actual</translation>
    </message>
    <message>
        <location filename="../ui/framework/Formularios.cpp" line="239"/>
        <location filename="../ui/framework/Formularios.cpp" line="251"/>
        <source>&amp;Localiza</source>
        <translation>&amp;Localiza</translation>
    </message>
    <message>
        <location filename="../ui/framework/Formularios.cpp" line="239"/>
        <location filename="../ui/framework/Formularios.cpp" line="240"/>
        <source>Localiza um registro</source>
        <translation>Localiza un registro</translation>
    </message>
    <message>
        <location filename="../ui/framework/Formularios.cpp" line="240"/>
        <source>&amp;Pesquisa</source>
        <translation>&amp;Búsqueda</translation>
    </message>
    <message>
        <location filename="../ui/framework/Formularios.cpp" line="241"/>
        <location filename="../ui/framework/Formularios.cpp" line="252"/>
        <source>&amp;Filtro</source>
        <translation>&amp;Filtro</translation>
    </message>
    <message>
        <location filename="../ui/framework/Formularios.cpp" line="241"/>
        <source>Filtra os dados</source>
        <translation>Filtra los datos</translation>
    </message>
    <message>
        <location filename="../ui/framework/Formularios.cpp" line="242"/>
        <location filename="../ui/framework/Formularios.cpp" line="253"/>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprime</translation>
    </message>
    <message>
        <location filename="../ui/framework/Formularios.cpp" line="242"/>
        <source>Imprime relatório de conferência</source>
        <translation>Imprime informe de conferencia</translation>
    </message>
    <message>
        <location filename="../ui/framework/Formularios.cpp" line="243"/>
        <location filename="../ui/framework/Formularios.cpp" line="254"/>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <location filename="../ui/framework/Formularios.cpp" line="243"/>
        <source>Fechar a janela</source>
        <translation>Cerrar la ventana</translation>
    </message>
    <message>
        <location filename="../ui/framework/Formularios.cpp" line="365"/>
        <source>Listagem </source>
        <translation>Listado </translation>
    </message>
</context>
<context>
    <name>reinf::ui::TF_FiltroGlobal2</name>
    <message>
        <location filename="../ui/framework/Filtro.cpp" line="15"/>
        <source>Erro no Critério de Seleção!</source>
        <translation>¡Error en el criterio de selección!</translation>
    </message>
    <message>
        <location filename="../ui/framework/Filtro.cpp" line="18"/>
        <source>Data Inválida!
<byte value="xd"/>Formato válido : DD/MM/AAAA</source>
        <translation>¡Fecha inválida!
<byte value="xd"/>Formato válido: DD/MM/AAAA</translation>
    </message>
    <message>
        <location filename="../ui/framework/Filtro.cpp" line="34"/>
        <source>Filtro</source>
        <translation>Filtro</translation>
    </message>
    <message>
        <location filename="../ui/framework/Filtro.cpp" line="53"/>
        <source>&amp;OK</source>
        <translation>&amp;Aceptar</translation>
    </message>
    <message>
        <location filename="../ui/framework/Filtro.cpp" line="54"/>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancela</translation>
    </message>
    <message>
        <location filename="../ui/framework/Filtro.cpp" line="60"/>
        <source>Critério de Seleção</source>
        <translation>Criterio de selección</translation>
    </message>
    <message>
        <location filename="../ui/framework/Filtro.cpp" line="68"/>
        <source>Inserir</source>
        <translation>Insertar</translation>
    </message>
    <message>
        <location filename="../ui/framework/Filtro.cpp" line="72"/>
        <source>Excluir</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <location filename="../ui/framework/Filtro.cpp" line="82"/>
        <source>Campo</source>
        <translation>Campo</translation>
    </message>
    <message>
        <location filename="../ui/framework/Filtro.cpp" line="83"/>
        <source>Operador</source>
        <translation>Operador</translation>
    </message>
    <message>
        <location filename="../ui/framework/Filtro.cpp" line="84"/>
        <source>Valor</source>
        <translation>Valor</translation>
    </message>
</context>
<context>
    <name>reinf::ui::TF_PesquisaGlobal2</name>
    <message>
        <location filename="../ui/framework/Pesquisa.cpp" line="317"/>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Buscar</translation>
    </message>
</context>
<context>
    <name>reinf::ui::TF_PesquisaGlobal5</name>
    <message>
        <location filename="../ui/framework/Pesquisa.cpp" line="50"/>
        <location filename="../ui/framework/Pesquisa.cpp" line="119"/>
        <source>&amp;OK</source>
        <translation>&amp;Aceptar</translation>
    </message>
    <message>
        <location filename="../ui/framework/Pesquisa.cpp" line="51"/>
        <location filename="../ui/framework/Pesquisa.cpp" line="120"/>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancela</translation>
    </message>
    <message>
        <location filename="../ui/framework/Pesquisa.cpp" line="52"/>
        <location filename="../ui/framework/Pesquisa.cpp" line="121"/>
        <location filename="../ui/framework/Pesquisa.cpp" line="127"/>
        <source>&amp;Localizar</source>
        <translation>&amp;Localizar</translation>
    </message>
    <message>
        <location filename="../ui/framework/Pesquisa.cpp" line="55"/>
        <location filename="../ui/framework/Pesquisa.cpp" line="123"/>
        <source>&amp;Tabela</source>
        <translation>&amp;Tabla</translation>
    </message>
    <message>
        <location filename="../ui/framework/Pesquisa.cpp" line="118"/>
        <source>Pesquisa</source>
        <translation>Búsqueda</translation>
    </message>
    <message>
        <location filename="../ui/framework/Pesquisa.cpp" line="122"/>
        <source>Localiza um registro</source>
        <translation>Localiza un registro</translation>
    </message>
    <message>
        <location filename="../ui/framework/Pesquisa.cpp" line="124"/>
        <source>&amp;Maiúsculas</source>
        <translation>&amp;Mayúsculas</translation>
    </message>
    <message>
        <location filename="../ui/framework/Pesquisa.cpp" line="125"/>
        <source>Mi&amp;núsculas</source>
        <translation>Mi&amp;núsculas</translation>
    </message>
    <message>
        <location filename="../ui/framework/Pesquisa.cpp" line="126"/>
        <source>&amp;Idêntico</source>
        <translation>&amp;Idéntico</translation>
    </message>
</context>
<context>
    <name>reinf::ui::TF_PesquisaGlobal5Report</name>
    <message>
        <location filename="../ui/framework/Pesquisa.cpp" line="377"/>
        <source>Selecionar Todos</source>
        <translation>Seleccionar todos</translation>
    </message>
    <message>
        <location filename="../ui/framework/Pesquisa.cpp" line="378"/>
        <source>Desmarcar Todos</source>
        <translation>Desmarcar todos</translation>
    </message>
    <message>
        <location filename="../ui/framework/Pesquisa.cpp" line="379"/>
        <source>Inverter Seleção</source>
        <translation>Invertir selección</translation>
    </message>
    <message>
        <location filename="../ui/framework/Pesquisa.cpp" line="380"/>
        <source>Todos</source>
        <translation>Todos</translation>
    </message>
    <message>
        <location filename="../ui/framework/Pesquisa.cpp" line="380"/>
        <source>Selecionados</source>
        <translation>Seleccionados</translation>
    </message>
    <message>
        <location filename="../ui/framework/Pesquisa.cpp" line="380"/>
        <source>Não selecionados</source>
        <translation>No seleccionados</translation>
    </message>
</context>
<context>
    <name>reinf::ui::TF_Preview</name>
    <message>
        <location filename="../ui/framework/Relatorio.cpp" line="41"/>
        <source>Não foi possível iniciar a impressão.</source>
        <translation>No fue posible iniciar la impresión.</translation>
    </message>
    <message>
        <location filename="../ui/framework/Relatorio.cpp" line="311"/>
        <source>Gerando página %1...</source>
        <translation>Generando página %1...</translation>
    </message>
    <message>
        <location filename="../ui/framework/Relatorio.cpp" line="466"/>
        <source>Visualização</source>
        <translation>Vista previa</translation>
    </message>
    <message>
        <location filename="../ui/framework/Relatorio.cpp" line="486"/>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <location filename="../ui/framework/Relatorio.cpp" line="486"/>
        <source>Fechar a janela</source>
        <translation>Cerrar la ventana</translation>
    </message>
    <message>
        <location filename="../ui/framework/Relatorio.cpp" line="487"/>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprime</translation>
    </message>
    <message>
        <location filename="../ui/framework/Relatorio.cpp" line="487"/>
        <source>Imprimir o relatório</source>
        <translation>Imprimir el informe</translation>
    </message>
    <message>
        <location filename="../ui/framework/Relatorio.cpp" line="491"/>
        <source>Primeira página</source>
        <translation>Primera página</translation>
    </message>
    <message>
        <location filename="../ui/framework/Relatorio.cpp" line="493"/>
        <source>Página anterior</source>
        <translation>Página anterior</translation>
    </message>
    <message>
        <location filename="../ui/framework/Relatorio.cpp" line="494"/>
        <source> Paginação </source>
        <translation> Paginación </translation>
    </message>
    <message>
        <location filename="../ui/framework/Relatorio.cpp" line="499"/>
        <source>Ir para a página ...</source>
        <translation>Ir a la página ...</translation>
    </message>
    <message>
        <location filename="../ui/framework/Relatorio.cpp" line="503"/>
        <source>Próxima página</source>
        <translation>Página siguiente</translation>
    </message>
    <message>
        <location filename="../ui/framework/Relatorio.cpp" line="505"/>
        <source>Última página</source>
        <translation>Última página</translation>
    </message>
    <message>
        <location filename="../ui/framework/Relatorio.cpp" line="507"/>
        <source> Zoom </source>
        <translation> Zoom </translation>
    </message>
    <message>
        <location filename="../ui/framework/Relatorio.cpp" line="510"/>
        <source>Largura da Página</source>
        <translation>Ancho de página</translation>
    </message>
    <message>
        <location filename="../ui/framework/Relatorio.cpp" line="510"/>
        <source>Página Inteira</source>
        <translation>Página entera</translation>
    </message>
    <message>
        <location filename="../ui/framework/Relatorio.cpp" line="510"/>
        <source>Tamanho Normal</source>
        <translation>Tamaño normal</translation>
    </message>
</context>
<context>
    <name>reinf::ui::TF_Single_Form5</name>
    <message>
        <location filename="../ui/framework/Formularios.cpp" line="680"/>
        <location filename="../ui/framework/Formularios.cpp" line="682"/>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <location filename="../ui/framework/Formularios.cpp" line="681"/>
        <source>Fechar a tela</source>
        <translation>Cerrar la pantalla</translation>
    </message>
</context>
<context>
    <name>reinf::ui::TF_Relatorio_Default5</name>
    <message>
        <location filename="../ui/framework/Relatorio.cpp" line="98"/>
        <source>Título do Relatório</source>
        <translation>Título del informe</translation>
    </message>
    <message>
        <location filename="../ui/framework/Relatorio.cpp" line="105"/>
        <source>Emissão:</source>
        <translation>Emisión:</translation>
    </message>
    <message>
        <location filename="../ui/framework/Relatorio.cpp" line="110"/>
        <source>Página:</source>
        <translation>Página:</translation>
    </message>
</context>
<context>
    <name>reinf::ui::TMenuGrade</name>
    <message>
        <source>&amp;Adiciona</source>
        <translation>&amp;Agrega</translation>
    </message>
    <message>
        <source>&amp;Modifica</source>
        <translation>&amp;Modifica</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Elimina</translation>
    </message>
</context>
</TS>
