<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="pt_BR">
<context>
    <name>reinf::TF_Erro</name>
    <message><source>Mensagem</source><translation>Mensaje</translation></message>
    <message><source>Copiar informações técnicas</source><translation>Copiar información técnica</translation></message>
    <message><source>Fechar</source><translation>Cerrar</translation></message>
</context>
<context>
    <name>reinf::TF_ProcessarContabilizacaoInconsistencia</name>
    <message><source>Inconsistências Contábeis</source><translation>Inconsistencias Contables</translation></message>
    <message><source>&amp;Imprime</source><translation>&amp;Imprime</translation></message>
    <message><source>Relação Inconsistências Contabilização</source><translation>Relación de Inconsistencias de Contabilización</translation></message>
</context>
</TS>
