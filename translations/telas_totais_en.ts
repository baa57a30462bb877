<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>TPainelTotaisReceita</name>
    <message>
        <location filename="../ui/reinf/PainelTotais.cpp" line="76"/>
        <source>Totais da Receita x ERP</source>
        <translation>Receita&apos;s totals x ERP</translation>
    </message>
    <message>
        <location filename="../ui/reinf/PainelTotais.cpp" line="78"/>
        <source>Totalizador</source>
        <translation>Totalizer</translation>
    </message>
    <message>
        <location filename="../ui/reinf/PainelTotais.cpp" line="78"/>
        <source>Estabelecimento</source>
        <translation>Establishment</translation>
    </message>
    <message>
        <location filename="../ui/reinf/PainelTotais.cpp" line="78"/>
        <source>Código de receita</source>
        <translation>Revenue code</translation>
    </message>
    <message>
        <location filename="../ui/reinf/PainelTotais.cpp" line="78"/>
        <source>Base Receita</source>
        <translation>Receita base</translation>
    </message>
    <message>
        <location filename="../ui/reinf/PainelTotais.cpp" line="79"/>
        <source>Retido Receita</source>
        <translation>Receita withheld</translation>
    </message>
    <message>
        <location filename="../ui/reinf/PainelTotais.cpp" line="79"/>
        <source>Suspenso Receita</source>
        <translation>Receita suspended</translation>
    </message>
    <message>
        <location filename="../ui/reinf/PainelTotais.cpp" line="79"/>
        <source>Base ERP</source>
        <translation>ERP base</translation>
    </message>
    <message>
        <location filename="../ui/reinf/PainelTotais.cpp" line="79"/>
        <source>Retido ERP</source>
        <translation>ERP withheld</translation>
    </message>
    <message>
        <location filename="../ui/reinf/PainelTotais.cpp" line="80"/>
        <source>Suspenso ERP</source>
        <translation>ERP suspended</translation>
    </message>
    <message>
        <location filename="../ui/reinf/PainelTotais.cpp" line="80"/>
        <source>Situação</source>
        <translation>Status</translation>
    </message>
    <message>
        <location filename="../ui/reinf/PainelTotais.cpp" line="100"/>
        <source>Sem total da Receita</source>
        <translation>No Receita total</translation>
    </message>
    <message>
        <location filename="../ui/reinf/PainelTotais.cpp" line="101"/>
        <source>Diferente</source>
        <translation>Different</translation>
    </message>
    <message>
        <location filename="../ui/reinf/PainelTotais.cpp" line="102"/>
        <source>Confere</source>
        <translation>Matches</translation>
    </message>
    <message>
        <location filename="../ui/reinf/PainelTotais.cpp" line="135"/>
        <source>Não foi possível ler os totais: %1</source>
        <translation>The totals could not be read: %1</translation>
    </message>
    <message>
        <location filename="../ui/reinf/PainelTotais.cpp" line="137"/>
        <source>Nenhum total a comparar: a Receita ainda não devolveu totais de um fechamento aceito e o ERP não tem eventos aceitos.</source>
        <translation>No totals to compare: the Receita has not yet returned the totals of an accepted closing and the ERP has no accepted events.</translation>
    </message>
    <message>
        <location filename="../ui/reinf/PainelTotais.cpp" line="140"/>
        <source>Os totais da Receita conferem com os do ERP.</source>
        <translation>The Receita&apos;s totals match the ERP&apos;s.</translation>
    </message>
    <message numerus="yes">
        <location filename="../ui/reinf/PainelTotais.cpp" line="142"/>
        <source>%n diferença(s) entre os totais da Receita e os do ERP: confira antes de transmitir a DCTFWeb.</source>
        <translation>
            <numerusform>%n difference between the Receita&apos;s totals and the ERP&apos;s: check before filing the DCTFWeb.</numerusform>
            <numerusform>%n differences between the Receita&apos;s totals and the ERP&apos;s: check before filing the DCTFWeb.</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../ui/reinf/PainelTotais.cpp" line="80"/>
        <source>Eventos</source>
        <translation>Events</translation>
    </message>
    <message>
        <location filename="../ui/reinf/PainelTotais.cpp" line="80"/>
        <source>Grupo</source>
        <translation>Group</translation>
    </message>
    <message>
        <location filename="../ui/reinf/PainelTotais.cpp" line="80"/>
        <source>Prestador / natureza</source>
        <translation>Provider / nature</translation>
    </message>
    <message>
        <location filename="../ui/reinf/PainelTotais.cpp" line="80"/>
        <source>Sem fechamento aceito pela Receita (%1): não há totais da Receita a comparar.</source>
        <translation>No closing accepted by the Receita (%1): there are no Receita totals to compare.</translation>
    </message>
</context>
</TS>
