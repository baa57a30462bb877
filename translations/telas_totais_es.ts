<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>TPainelTotaisReceita</name>
    <message>
        <location filename="../ui/reinf/PainelTotais.cpp" line="76"/>
        <source>Totais da Receita x ERP</source>
        <translation>Totales de la Receita x ERP</translation>
    </message>
    <message>
        <location filename="../ui/reinf/PainelTotais.cpp" line="78"/>
        <source>Totalizador</source>
        <translation>Totalizador</translation>
    </message>
    <message>
        <location filename="../ui/reinf/PainelTotais.cpp" line="78"/>
        <source>Estabelecimento</source>
        <translation>Establecimiento</translation>
    </message>
    <message>
        <location filename="../ui/reinf/PainelTotais.cpp" line="78"/>
        <source>Código de receita</source>
        <translation>Código de ingreso</translation>
    </message>
    <message>
        <location filename="../ui/reinf/PainelTotais.cpp" line="78"/>
        <source>Base Receita</source>
        <translation>Base Receita</translation>
    </message>
    <message>
        <location filename="../ui/reinf/PainelTotais.cpp" line="79"/>
        <source>Retido Receita</source>
        <translation>Retenido Receita</translation>
    </message>
    <message>
        <location filename="../ui/reinf/PainelTotais.cpp" line="79"/>
        <source>Suspenso Receita</source>
        <translation>Suspendido Receita</translation>
    </message>
    <message>
        <location filename="../ui/reinf/PainelTotais.cpp" line="79"/>
        <source>Base ERP</source>
        <translation>Base ERP</translation>
    </message>
    <message>
        <location filename="../ui/reinf/PainelTotais.cpp" line="79"/>
        <source>Retido ERP</source>
        <translation>Retenido ERP</translation>
    </message>
    <message>
        <location filename="../ui/reinf/PainelTotais.cpp" line="80"/>
        <source>Suspenso ERP</source>
        <translation>Suspendido ERP</translation>
    </message>
    <message>
        <location filename="../ui/reinf/PainelTotais.cpp" line="80"/>
        <source>Situação</source>
        <translation>Situación</translation>
    </message>
    <message>
        <location filename="../ui/reinf/PainelTotais.cpp" line="100"/>
        <source>Sem total da Receita</source>
        <translation>Sin total de la Receita</translation>
    </message>
    <message>
        <location filename="../ui/reinf/PainelTotais.cpp" line="101"/>
        <source>Diferente</source>
        <translation>Diferente</translation>
    </message>
    <message>
        <location filename="../ui/reinf/PainelTotais.cpp" line="102"/>
        <source>Confere</source>
        <translation>Coincide</translation>
    </message>
    <message>
        <location filename="../ui/reinf/PainelTotais.cpp" line="135"/>
        <source>Não foi possível ler os totais: %1</source>
        <translation>No fue posible leer los totales: %1</translation>
    </message>
    <message>
        <location filename="../ui/reinf/PainelTotais.cpp" line="137"/>
        <source>Nenhum total a comparar: a Receita ainda não devolveu totais de um fechamento aceito e o ERP não tem eventos aceitos.</source>
        <translation>Ningún total para comparar: la Receita aún no devolvió totales de un cierre aceptado y el ERP no tiene eventos aceptados.</translation>
    </message>
    <message>
        <location filename="../ui/reinf/PainelTotais.cpp" line="140"/>
        <source>Os totais da Receita conferem com os do ERP.</source>
        <translation>Los totales de la Receita coinciden con los del ERP.</translation>
    </message>
    <message numerus="yes">
        <location filename="../ui/reinf/PainelTotais.cpp" line="142"/>
        <source>%n diferença(s) entre os totais da Receita e os do ERP: confira antes de transmitir a DCTFWeb.</source>
        <translation>
            <numerusform>%n diferencia entre los totales de la Receita y los del ERP: verifique antes de transmitir la DCTFWeb.</numerusform>
            <numerusform>%n diferencias entre los totales de la Receita y los del ERP: verifique antes de transmitir la DCTFWeb.</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../ui/reinf/PainelTotais.cpp" line="80"/>
        <source>Eventos</source>
        <translation>Eventos</translation>
    </message>
    <message>
        <location filename="../ui/reinf/PainelTotais.cpp" line="80"/>
        <source>Grupo</source>
        <translation>Grupo</translation>
    </message>
    <message>
        <location filename="../ui/reinf/PainelTotais.cpp" line="80"/>
        <source>Prestador / natureza</source>
        <translation>Prestador / naturaleza</translation>
    </message>
    <message>
        <location filename="../ui/reinf/PainelTotais.cpp" line="80"/>
        <source>Sem fechamento aceito pela Receita (%1): não há totais da Receita a comparar.</source>
        <translation>Sin cierre aceptado por la Receita (%1): no hay totales de la Receita para comparar.</translation>
    </message>
</context>
</TS>
