<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="pt_BR">
<context>
    <name>reinf::TF_Erro</name>
    <message><source>Mensagem</source><translation>Message</translation></message>
    <message><source>Copiar informações técnicas</source><translation>Copy technical information</translation></message>
    <message><source>Fechar</source><translation>Close</translation></message>
</context>
<context>
    <name>reinf::TF_ProcessarContabilizacaoInconsistencia</name>
    <message><source>Inconsistências Contábeis</source><translation>Accounting Inconsistencies</translation></message>
    <message><source>&amp;Imprime</source><translation>&amp;Print</translation></message>
    <message><source>Relação Inconsistências Contabilização</source><translation>Accounting Inconsistencies Report</translation></message>
</context>
</TS>
