#!/usr/bin/env bash
# Writes the XML Schemas of every event kind and layout version that the
# library produces.
#
#   schemas/reinf/gerador/gerar.sh [FOLDER]
#
# FOLDER defaults to schemas/reinf (the folder above this script). Only bash
# and coreutils are needed. The committed .xsd files are this script's output;
# run it again after changing it and commit both.
set -euo pipefail

AQUI="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
DESTINO="${1:-$(dirname "$AQUI")}"
mkdir -p "$DESTINO"

BASE="http://www.reinf.esocial.gov.br/schemas/"
VERSOES_1=(1_03_00 1_03_02 1_04_00 1_05_00 1_05_01)
VERSOES_2=(2_01_01 2_01_02)

# Position of each version string in the layout list, for comparisons.
declare -A ORDEM=([1_03_00]=0 [1_03_02]=1 [1_04_00]=2 [1_05_00]=3 [1_05_01]=4 [2_01_01]=5 [2_01_02]=6)
# True when the version being written is at least $1.
desde() { ((ORDEM[$V] >= ORDEM[$1])); }
# True when the version being written is at most $1.
ate() { ((ORDEM[$V] <= ORDEM[$1])); }
e2x() { desde 2_01_01; }

# ---------------------------------------------------------------------------
# Writing helpers. Everything goes to standard output, indented by $N.
N=0
out() { printf '%*s%s\n' $((N * 2)) '' "$1"; }

# Occurrence: "1" (default, exactly once), "0" (optional), "A-B" with B a
# number or n (unbounded). Leaves the attributes in $O (no subshells: the
# script writes thousands of elements).
occ() {
    local o="${1:-1}" a b
    O=""
    case "$o" in
    1) ;;
    0) O=' minOccurs="0"' ;;
    *-*)
        a="${o%-*}" b="${o#*-}"
        if [ "$b" = n ]; then b=unbounded; fi
        if [ "$a" != 1 ]; then O=" minOccurs=\"$a\""; fi
        if [ "$b" != 1 ]; then O="$O maxOccurs=\"$b\""; fi
        ;;
    *) echo "ocorrencia invalida: $o" >&2 && exit 1 ;;
    esac
}

# el NAME TYPE [OCC]: an element of a named type.
el() {
    occ "${3:-1}"
    out "<xs:element name=\"$1\" type=\"$2\"$O/>"
}

# Inline simple types: the element opens, the restriction goes inside.
abre_simples() { # NAME BASE OCC
    occ "$3"
    out "<xs:element name=\"$1\"$O>"
    N=$((N + 1))
    out '<xs:simpleType>'
    N=$((N + 1))
    out "<xs:restriction base=\"$2\">"
    N=$((N + 1))
}
fecha_simples() {
    N=$((N - 1))
    out '</xs:restriction>'
    N=$((N - 1))
    out '</xs:simpleType>'
    N=$((N - 1))
    out '</xs:element>'
}
# txt NAME MIN MAX [OCC]: free text of MIN to MAX characters.
txt() {
    abre_simples "$1" xs:string "${4:-1}"
    out "<xs:minLength value=\"$2\"/>"
    out "<xs:maxLength value=\"$3\"/>"
    fecha_simples
}
# pat NAME REGEX [OCC]: text that matches REGEX as a whole.
pat() {
    abre_simples "$1" xs:string "${3:-1}"
    out "<xs:pattern value=\"$2\"/>"
    fecha_simples
}
# cod NAME "C1 C2 …" [OCC]: one of the listed codes.
cod() {
    local c
    abre_simples "$1" xs:string "${3:-1}"
    for c in $2; do out "<xs:enumeration value=\"$c\"/>"; done
    fecha_simples
}
# grp NAME [OCC] … fim: an element holding a sequence.
grp() {
    occ "${2:-1}"
    out "<xs:element name=\"$1\"$O>"
    N=$((N + 1))
    out '<xs:complexType>'
    N=$((N + 1))
    out '<xs:sequence>'
    N=$((N + 1))
}
fim() {
    N=$((N - 1))
    out '</xs:sequence>'
    N=$((N - 1))
    out '</xs:complexType>'
    N=$((N - 1))
    out '</xs:element>'
}
escolha() {
    out '<xs:choice>'
    N=$((N + 1))
}
fim_escolha() {
    N=$((N - 1))
    out '</xs:choice>'
}
# Several amounts of the same presence: valores OCC NAME…
valores() {
    local o="$1" n
    shift
    for n in "$@"; do el "$n" TS_valor "$o"; done
}

# ---------------------------------------------------------------------------
# Types shared by every event.
tipos_comuns() {
    cat <<'EOF'
  <!-- Identifier of the event: ID, inscription type, 14 characters of the
       contributor's number, timestamp AAAAMMDDHHMMSS, 5-digit sequence. -->
  <xs:simpleType name="TS_id">
    <xs:restriction base="xs:ID">
      <xs:length value="36"/>
      <xs:pattern value="ID[1-4][0-9A-Z]{14}[0-9]{14}[0-9]{5}"/>
    </xs:restriction>
  </xs:simpleType>
  <xs:simpleType name="TS_tpAmb">
    <xs:restriction base="xs:string">
      <xs:enumeration value="1"/>
      <xs:enumeration value="2"/>
    </xs:restriction>
  </xs:simpleType>
  <xs:simpleType name="TS_procEmi">
    <xs:restriction base="xs:string">
      <xs:enumeration value="1"/>
      <xs:enumeration value="2"/>
    </xs:restriction>
  </xs:simpleType>
  <xs:simpleType name="TS_verProc">
    <xs:restriction base="xs:string">
      <xs:minLength value="1"/>
      <xs:maxLength value="20"/>
    </xs:restriction>
  </xs:simpleType>
  <xs:simpleType name="TS_indRetif">
    <xs:restriction base="xs:string">
      <xs:enumeration value="1"/>
      <xs:enumeration value="2"/>
    </xs:restriction>
  </xs:simpleType>
  <xs:simpleType name="TS_nrRecibo">
    <xs:restriction base="xs:string">
      <xs:minLength value="1"/>
      <xs:maxLength value="40"/>
    </xs:restriction>
  </xs:simpleType>
  <!-- Period AAAA-MM. -->
  <xs:simpleType name="TS_periodo">
    <xs:restriction base="xs:gYearMonth">
      <xs:pattern value="[0-9]{4}-[0-9]{2}"/>
    </xs:restriction>
  </xs:simpleType>
  <!-- Year AAAA. -->
  <xs:simpleType name="TS_ano">
    <xs:restriction base="xs:gYear">
      <xs:pattern value="[0-9]{4}"/>
    </xs:restriction>
  </xs:simpleType>
  <!-- Date AAAA-MM-DD, no time zone. -->
  <xs:simpleType name="TS_data">
    <xs:restriction base="xs:date">
      <xs:pattern value="[0-9]{4}-[0-9]{2}-[0-9]{2}"/>
    </xs:restriction>
  </xs:simpleType>
  <xs:simpleType name="TS_tpInsc">
    <xs:restriction base="xs:string">
      <xs:enumeration value="1"/>
      <xs:enumeration value="2"/>
      <xs:enumeration value="3"/>
      <xs:enumeration value="4"/>
    </xs:restriction>
  </xs:simpleType>
  <!-- Contributor: the 8-character root of a CNPJ, an 11-digit CPF, or a
       full 14-character number. A CNPJ may be alphanumeric. -->
  <xs:simpleType name="TS_nrInscContri">
    <xs:restriction base="xs:string">
      <xs:pattern value="[0-9A-Z]{8}|[0-9]{11}|[0-9A-Z]{12}[0-9]{2}"/>
    </xs:restriction>
  </xs:simpleType>
  <!-- Establishment or party: CPF (11), CNO (12), CNPJ or CAEPF (14). -->
  <xs:simpleType name="TS_nrInsc">
    <xs:restriction base="xs:string">
      <xs:pattern value="[0-9]{11,12}|[0-9A-Z]{12}[0-9]{2}"/>
    </xs:restriction>
  </xs:simpleType>
  <!-- CPF (11) or CNPJ (14). -->
  <xs:simpleType name="TS_cpfCnpj">
    <xs:restriction base="xs:string">
      <xs:pattern value="[0-9]{11}|[0-9A-Z]{12}[0-9]{2}"/>
    </xs:restriction>
  </xs:simpleType>
  <xs:simpleType name="TS_cnpj">
    <xs:restriction base="xs:string">
      <xs:pattern value="[0-9A-Z]{12}[0-9]{2}"/>
    </xs:restriction>
  </xs:simpleType>
  <xs:simpleType name="TS_cpf">
    <xs:restriction base="xs:string">
      <xs:pattern value="[0-9]{11}"/>
    </xs:restriction>
  </xs:simpleType>
  <!-- Amount with two decimals and a comma, at most 14 characters
       with the comma: 0,00 … 99999999999,99. -->
  <xs:simpleType name="TS_valor">
    <xs:restriction base="xs:string">
      <xs:maxLength value="14"/>
      <xs:pattern value="(0|[1-9][0-9]{0,10}),[0-9]{2}"/>
    </xs:restriction>
  </xs:simpleType>
  <!-- Number with one decimal and a comma, at most 4 characters: 0,0 … 99,9. -->
  <xs:simpleType name="TS_valor1">
    <xs:restriction base="xs:string">
      <xs:maxLength value="4"/>
      <xs:pattern value="(0|[1-9][0-9]?),[0-9]"/>
    </xs:restriction>
  </xs:simpleType>
  <xs:simpleType name="TS_simNao">
    <xs:restriction base="xs:string">
      <xs:enumeration value="S"/>
      <xs:enumeration value="N"/>
    </xs:restriction>
  </xs:simpleType>
  <xs:simpleType name="TS_tpProc">
    <xs:restriction base="xs:string">
      <xs:enumeration value="1"/>
      <xs:enumeration value="2"/>
    </xs:restriction>
  </xs:simpleType>
  <xs:simpleType name="TS_nrProc">
    <xs:restriction base="xs:string">
      <xs:minLength value="1"/>
      <xs:maxLength value="21"/>
    </xs:restriction>
  </xs:simpleType>
  <xs:simpleType name="TS_codSusp">
    <xs:restriction base="xs:string">
      <xs:pattern value="[0-9]{1,14}"/>
    </xs:restriction>
  </xs:simpleType>
  <xs:simpleType name="TS_natRend">
    <xs:restriction base="xs:string">
      <xs:pattern value="[0-9]{5}"/>
    </xs:restriction>
  </xs:simpleType>
  <xs:simpleType name="TS_nome">
    <xs:restriction base="xs:string">
      <xs:minLength value="1"/>
      <xs:maxLength value="70"/>
    </xs:restriction>
  </xs:simpleType>
  <xs:simpleType name="TS_telefone">
    <xs:restriction base="xs:string">
      <xs:minLength value="1"/>
      <xs:maxLength value="13"/>
    </xs:restriction>
  </xs:simpleType>
  <xs:simpleType name="TS_email">
    <xs:restriction base="xs:string">
      <xs:minLength value="1"/>
      <xs:maxLength value="60"/>
    </xs:restriction>
  </xs:simpleType>
  <xs:simpleType name="TS_uf">
    <xs:restriction base="xs:string">
      <xs:pattern value="[A-Z]{2}"/>
    </xs:restriction>
  </xs:simpleType>
  <xs:simpleType name="TS_codMunic">
    <xs:restriction base="xs:string">
      <xs:pattern value="[0-9]{7}"/>
    </xs:restriction>
  </xs:simpleType>
EOF
}

# ---------------------------------------------------------------------------
# Envelope: schema element, Reinf root, event element, signature.
# abre_evento SCHEMA_STEM NAMESPACE_STEM EVENT_ELEMENT
abre_evento() {
    local ns="$BASE$2/v$V"
    cat <<EOF
<?xml version="1.0" encoding="UTF-8"?>
<!-- Event $KIND ($3), layout version $V. Written by gerador/gerar.sh. -->
<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema"
           xmlns:ds="http://www.w3.org/2000/09/xmldsig#"
           xmlns="$ns"
           targetNamespace="$ns"
           elementFormDefault="qualified"
           attributeFormDefault="unqualified">
  <xs:import namespace="http://www.w3.org/2000/09/xmldsig#" schemaLocation="xmldsig-core-schema.xsd"/>
EOF
    tipos_comuns
    N=1
    out '<xs:element name="Reinf">'
    N=2
    out '<xs:complexType>'
    N=3
    out '<xs:sequence>'
    N=4
    out "<xs:element name=\"$3\">"
    N=5
    out '<xs:complexType>'
    N=6
    out '<xs:sequence>'
    N=7
}
fecha_evento() {
    N=6
    out '</xs:sequence>'
    out '<xs:attribute name="id" type="TS_id" use="required"/>'
    N=5
    out '</xs:complexType>'
    N=4
    out '</xs:element>'
    out '<xs:element ref="ds:Signature"/>'
    N=3
    out '</xs:sequence>'
    N=2
    out '</xs:complexType>'
    N=1
    out '</xs:element>'
    echo '</xs:schema>'
}

# ---------------------------------------------------------------------------
# Common blocks.
ide_evento_a() {
    grp ideEvento
    el tpAmb TS_tpAmb
    el procEmi TS_procEmi
    el verProc TS_verProc
    fim
}
# Periodic events. $1: "com" writes indRetif (required), "sem" leaves it out
# (the closings); $2: perApur (default) or dtApuracao.
ide_evento_b() {
    grp ideEvento
    if [ "$1" = com ]; then
        el indRetif TS_indRetif
    fi
    el nrRecibo TS_nrRecibo 0
    if [ "${2:-perApur}" = dtApuracao ]; then
        el dtApuracao TS_data
    else
        el perApur TS_periodo
    fi
    el tpAmb TS_tpAmb
    el procEmi TS_procEmi
    el verProc TS_verProc
    fim
}
info_compl_contri() {
    grp infoComplContri 0
    pat natJur '[0-9]{1,4}'
    fim
}
ide_contri() {
    grp ideContri
    el tpInsc TS_tpInsc
    el nrInsc TS_nrInscContri
    info_compl_contri
    fim
}
# Validity period group: iniValid required, fimValid optional.
periodo() { # NAME [OCC]
    grp "$1" "${2:-1}"
    el iniValid TS_periodo
    el fimValid TS_periodo 0
    fim
}
resp_inf() {
    grp ideRespInf 0
    el nmResp TS_nome
    el cpfResp TS_cpf
    el telefone TS_telefone 0
    el email TS_email 0
    fim
}

# ---------------------------------------------------------------------------
# R-1000
r1000_cadastro() {
    grp infoCadastro
    cod classTrib "00 01 02 03 04 06 07 08 09 10 11 13 14 21 22 60 70 80 85 99"
    cod indEscrituracao "0 1"
    cod indDesoneracao "0 1"
    cod indAcordoIsenMulta "0 1"
    cod indSitPJ "0 1 2 3 4" 0
    if e2x; then
        cod indUniao "0 1" 0
        el dtTransfFinsLucr TS_data 0
        el dtObito TS_data 0
    fi
    grp contato
    el nmCtt TS_nome
    el cpfCtt TS_cpf
    el foneFixo TS_telefone 0
    el foneCel TS_telefone 0
    el email TS_email 0
    fim
    grp softHouse 0-99
    el cnpjSoftHouse TS_cnpj
    txt nmRazao 1 100
    el nmCont TS_nome
    el telefone TS_telefone 0
    el email TS_email 0
    fim
    grp infoEFR 0
    el ideEFR TS_simNao
    el cnpjEFR TS_cnpj 0
    fim
    fim
}
r1000() {
    abre_evento evtInfoContribuinte evtInfoContribuinte evtInfoContri
    ide_evento_a
    ide_contri
    grp infoContri
    escolha
    grp inclusao
    periodo idePeriodo
    r1000_cadastro
    fim
    grp alteracao
    periodo idePeriodo
    r1000_cadastro
    periodo novaValidade 0
    fim
    grp exclusao
    periodo idePeriodo
    fim
    fim_escolha
    fim
    fecha_evento
}

# ---------------------------------------------------------------------------
# R-1050 (2.x)
r1050_ide() { # with tpEntLig or not
    grp ideEntLig
    if [ "$1" = com ]; then
        cod tpEntLig "1 2 3 4"
    fi
    el cnpjLig TS_cnpj
    el iniValid TS_periodo
    el fimValid TS_periodo 0
    fim
}
r1050() {
    abre_evento evt1050TabLig evt1050TabLig evtTabLig
    ide_evento_a
    ide_contri
    grp infoLig
    escolha
    grp inclusao
    r1050_ide com
    fim
    grp alteracao
    r1050_ide com
    periodo novaValidade 0
    fim
    grp exclusao
    r1050_ide sem
    fim
    fim_escolha
    fim
    fecha_evento
}

# ---------------------------------------------------------------------------
# R-1070
r1070_ide() { # completo | exclusao
    grp ideProcesso
    el tpProc TS_tpProc
    el nrProc TS_nrProc
    el iniValid TS_periodo
    el fimValid TS_periodo 0
    if [ "$1" = completo ]; then
        cod indAutoria "1 2"
        grp infoSusp 1-50
        pat codSusp '[0-9]{14}' 0
        cod indSusp "01 02 03 04 05 08 09 10 11 12 13 90 92"
        el dtDecisao TS_data
        el indDeposito TS_simNao
        fim
        grp dadosProcJud 0
        el ufVara TS_uf
        el codMunic TS_codMunic
        if ate 1_03_02; then
            pat idVara '[0-9]{2}'
        else
            pat idVara '[0-9]{4}'
        fi
        fim
    fi
    fim
}
r1070() {
    abre_evento evtTabProcesso evtTabProcesso evtTabProcesso
    ide_evento_a
    ide_contri
    grp infoProcesso
    escolha
    grp inclusao
    r1070_ide completo
    fim
    grp alteracao
    r1070_ide completo
    periodo novaValidade 0
    fim
    grp exclusao
    r1070_ide exclusao
    fim
    fim_escolha
    fim
    fecha_evento
}

# ---------------------------------------------------------------------------
# R-2010 and R-2020 share the invoices and the process lists.
nfs() {
    grp nfs 1-999
    txt serie 1 5
    txt numDocto 1 15
    el dtEmissaoNF TS_data
    el vlrBruto TS_valor
    txt obs 1 255 0
    grp infoTpServ 1-9
    pat tpServico '[0-9]{1,9}'
    valores 1 vlrBaseRet vlrRetencao
    valores 0 vlrRetSub vlrNRetPrinc vlrServicos15 vlrServicos20 vlrServicos25 vlrAdicional vlrNRetAdic
    fim
    fim
    grp infoProcRetPr 0-50
    el tpProcRetPrinc TS_tpProc
    el nrProcRetPrinc TS_nrProc
    el codSuspPrinc TS_codSusp 0
    el valorPrinc TS_valor
    fim
    grp infoProcRetAd 0-50
    el tpProcRetAdic TS_tpProc
    el nrProcRetAdic TS_nrProc
    el codSuspAdic TS_codSusp 0
    el valorAdic TS_valor
    fim
}
totais_servico() {
    valores 1 vlrTotalBruto vlrTotalBaseRet vlrTotalRetPrinc
    valores 0 vlrTotalRetAdic vlrTotalNRetPrinc vlrTotalNRetAdic
}
r2010() {
    abre_evento evtTomadorServicos evtTomadorServicos evtServTom
    ide_evento_b com
    ide_contri
    grp infoServTom
    grp ideEstabObra
    cod tpInscEstab "1 4"
    el nrInscEstab TS_nrInsc
    cod indObra "0 1 2"
    grp idePrestServ
    el cnpjPrestador TS_cnpj
    totais_servico
    cod indCPRB "0 1"
    nfs
    fim
    fim
    fim
    fecha_evento
}
r2020() {
    abre_evento evtPrestadorServicos evtPrestadorServicos evtServPrest
    ide_evento_b com
    ide_contri
    grp infoServPrest
    grp ideEstabPrest
    cod tpInscEstabPrest "1"
    el nrInscEstabPrest TS_nrInsc
    grp ideTomador
    cod tpInscTomador "1 4"
    el nrInscTomador TS_nrInsc
    cod indObra "0 1 2"
    totais_servico
    nfs
    fim
    fim
    fim
    fecha_evento
}

# ---------------------------------------------------------------------------
# R-2030 and R-2040: sports associations; ideContri holds the establishment.
info_recurso_assoc() {
    grp infoRecurso 1-500
    cod tpRepasse "1 2 3 4 5"
    txt descRecurso 1 20
    el vlrBruto TS_valor
    el vlrRetApur TS_valor
    fim
    grp infoProc 0-50
    el tpProc TS_tpProc
    el nrProc TS_nrProc
    el codSusp TS_codSusp 0
    el vlrNRet TS_valor
    fim
}
r2030() {
    abre_evento evtRecursoRecebidoAssociacao evtRecursoRecebidoAssociacao evtAssocDespRec
    ide_evento_b com
    grp ideContri
    el tpInsc TS_tpInsc
    el nrInsc TS_nrInscContri
    grp ideEstab
    cod tpInscEstab "1"
    el nrInscEstab TS_nrInsc
    grp recursosRec 1-500
    if e2x; then
        # 2.x: a resource from a foreign company has no CNPJ, only its name.
        el cnpjOrigRecurso TS_cnpj 0
        el recEmprExt TS_simNao 0
        el nmEmprExt TS_nome 0
    else
        el cnpjOrigRecurso TS_cnpj
    fi
    valores 1 vlrTotalRec vlrTotalRet
    valores 0 vlrTotalNRet
    info_recurso_assoc
    fim
    fim
    fim
    fecha_evento
}
r2040() {
    abre_evento evtRecursoRepassadoAssociacao evtRecursoRepassadoAssociacao evtAssocDespRep
    ide_evento_b com
    grp ideContri
    el tpInsc TS_tpInsc
    el nrInsc TS_nrInscContri
    grp ideEstab
    cod tpInscEstab "1"
    el nrInscEstab TS_nrInsc
    grp recursosRep 1-500
    el cnpjAssocDesp TS_cnpj
    valores 1 vlrTotalRep vlrTotalRet
    valores 0 vlrTotalNRet
    info_recurso_assoc
    fim
    fim
    fim
    fecha_evento
}

# ---------------------------------------------------------------------------
# R-2050
r2050() {
    abre_evento evtInfoProdRural evtInfoProdRural evtComProd
    ide_evento_b com
    ide_contri
    grp infoComProd
    grp ideEstab
    el tpInscEstab TS_tpInsc
    el nrInscEstab TS_nrInsc
    valores 1 vlrRecBrutaTotal vlrCPApur vlrRatApur vlrSenarApur
    valores 0 vlrCPSuspTotal vlrRatSuspTotal vlrSenarSuspTotal
    grp tipoCom 1-4
    cod indCom "1 7 8 9"
    el vlrRecBruta TS_valor
    grp infoProc 0-50
    el tpProc TS_tpProc
    el nrProc TS_nrProc
    el codSusp TS_codSusp 0
    valores 0 vlrCPSusp vlrRatSusp vlrSenarSusp
    fim
    fim
    fim
    fim
    fecha_evento
}

# ---------------------------------------------------------------------------
# R-2055 (from 1_05_00); its namespace stem differs from its schema stem.
r2055() {
    abre_evento evtAquisicaoProdRural evt2055AquisicaoProdRural evtAqProd
    ide_evento_b com
    ide_contri
    grp infoAquisProd
    grp ideEstabAdquir
    el tpInscAdq TS_tpInsc
    el nrInscAdq TS_nrInsc
    grp ideProdutor
    cod tpInscProd "1 2"
    el nrInscProd TS_cpfCnpj
    cod indOpcCP "S N" 0
    grp detAquis 1-4
    cod indAquis "1 2 3 4 5 6 7"
    valores 1 vlrBruto vlrCPDescPR vlrRatDescPR vlrSenarDesc
    grp infoProcJud 0-50
    el nrProcJud TS_nrProc
    el codSusp TS_codSusp 0
    valores 0 vlrCPNRet vlrRatNRet vlrSenarNRet
    fim
    fim
    fim
    fim
    fim
    fecha_evento
}

# ---------------------------------------------------------------------------
# R-2060
r2060() {
    abre_evento evtInfoCPRB evtInfoCPRB evtCPRB
    ide_evento_b com
    ide_contri
    grp infoCPRB
    grp ideEstab
    el tpInscEstab TS_tpInsc
    el nrInscEstab TS_nrInsc
    valores 1 vlrRecBrutaTotal vlrCPApurTotal
    valores 0 vlrCPRBSuspTotal
    grp tipoCod 1-999
    pat codAtivEcon '[0-9]{1,8}'
    valores 1 vlrRecBrutaAtiv vlrExcRecBruta vlrAdicRecBruta vlrBcCPRB
    valores 0 vlrCPRBapur
    grp tipoAjuste 0-999
    cod tpAjuste "0 1"
    cod codAjuste "1 2 3 4 5 6 7 8 9 10 11"
    el vlrAjuste TS_valor
    txt descAjuste 1 20
    el dtAjuste TS_periodo
    fim
    grp infoProc 0-50
    el tpProc TS_tpProc
    el nrProc TS_nrProc
    el codSusp TS_codSusp 0
    el vlrCPRBSusp TS_valor
    fim
    fim
    fim
    fim
    fecha_evento
}

# ---------------------------------------------------------------------------
# R-2070 (1.x): payments to beneficiaries.
r2070() {
    abre_evento evtPgtosDivs evtPgtosDivs evtPgtosDivs
    ide_evento_b com
    ide_contri
    grp ideBenef
    pat codPgto '[0-9]{4}'
    cod tpInscBenef "1 2" 0
    el nrInscBenef TS_cpfCnpj 0
    txt nmRazaoBenef 1 150
    grp infoResidExt 0
    grp infoEnder
    pat paisResid '[0-9]{3}'
    txt dscLograd 1 80
    txt nrLograd 1 10 0
    txt complem 1 30 0
    txt bairro 1 60 0
    txt cidade 1 40 0
    txt codPostal 1 12 0
    fim
    grp infoFiscal
    cod indNIF "1 2 3"
    txt nifBenef 1 20 0
    pat relFontePagad '[0-9]{3}' 0
    fim
    fim
    grp infoMolestia 0
    el dtLaudo TS_data
    fim
    grp ideEstab 1-n
    el tpInsc TS_tpInsc
    el nrInsc TS_nrInsc
    grp pgtoResidBR 0
    grp pgtoPF 0-n
    el dtPgto TS_data
    el indSuspExig TS_simNao
    el indDecTerceiro TS_simNao
    el vlrRendTributavel TS_valor
    el vlrIRRF TS_valor 0
    grp detDeducao 0-5
    cod indTpDeducao "1 2 3 4 5"
    el vlrDeducao TS_valor
    fim
    grp rendIsento 0-n
    cod tpIsencao "1 2 3 4 5 6 7 8 9"
    el vlrIsento TS_valor
    txt descRendimento 1 100 0
    fim
    grp detCompet 0-n
    cod indPerReferencia "1 2"
    el perRefPagto TS_periodo
    el vlrRendTributavel TS_valor
    fim
    grp compJud 0
    el vlrCompAnoCalend TS_valor 0
    el vlrCompAnoAnt TS_valor 0
    fim
    grp infoRRA 0
    cod tpProcRRA "1 2"
    el nrProcRRA TS_nrProc 0
    cod codSusp "0" 0
    cod indOrigemRecursos "1 2"
    txt descRRA 1 50 0
    pat qtdMesesRRA '[0-9]{1,4}'
    el cnpjOrigRecursos TS_cnpj 0
    fim
    grp infoProcJud 0
    el nrProcJud TS_nrProc
    el codSusp TS_codSusp 0
    cod indOrigemRecursos "1 2"
    fim
    fim
    grp pgtoPJ 0-n
    el dtPagto TS_data
    el vlrRendTributavel TS_valor
    el vlrRet TS_valor 0
    grp infoProcJud 0-n
    el nrProcJud TS_nrProc
    el codSusp TS_codSusp 0
    cod indOrigemRecursos "1 2"
    fim
    fim
    fim
    grp pgtoResidExt 0
    el dtPagto TS_data
    pat tpRendimento '[0-9]{3}'
    pat formaTributacao '[0-9]{2}'
    el vlrPgto TS_valor
    el vlrRet TS_valor
    fim
    fim
    fim
    fecha_evento
}

# ---------------------------------------------------------------------------
# R-2098 and R-2099
r2098() {
    abre_evento evtReabreEvPer evtReabreEvPer evtReabreEvPer
    ide_evento_b sem
    ide_contri
    fecha_evento
}
r2099() {
    local n
    abre_evento evtFechamento evtFechamento evtFechaEvPer
    ide_evento_b sem
    ide_contri
    resp_inf
    grp infoFech
    for n in evtServTm evtServPr evtAssDespRec evtAssDespRep evtComProd evtCPRB; do
        el "$n" TS_simNao
    done
    if desde 1_05_00; then
        el evtAquis TS_simNao
    fi
    # Written only for periods up to 2018-10.
    if ate 1_05_00; then
        el evtPgtos TS_simNao 0
        el compSemMovto TS_periodo 0
    fi
    fim
    fecha_evento
}

# ---------------------------------------------------------------------------
# R-3010: sports events, dated by day.
r3010() {
    abre_evento evtEspDesportivo evtEspDesportivo evtEspDesportivo
    ide_evento_b com dtApuracao
    grp ideContri
    el tpInsc TS_tpInsc
    el nrInsc TS_nrInscContri
    grp ideEstab
    cod tpInscEstab "1"
    el nrInscEstab TS_nrInsc
    grp boletim 1-n
    txt nrBoletim 1 4
    cod tpCompeticao "1 2"
    cod categEvento "1 2 3 4"
    txt modDesportiva 1 100
    txt nomeCompeticao 1 100
    el cnpjMandante TS_cnpj
    el cnpjVisitante TS_cnpj 0
    txt nomeVisitante 1 80 0
    txt pracaDesportiva 1 100
    el codMunic TS_codMunic 0
    el uf TS_uf
    pat qtdePagantes '[0-9]{1,7}'
    pat qtdeNaoPagantes '[0-9]{1,7}'
    grp receitaIngressos 1-n
    cod tpIngresso "1 2 3 4"
    txt descIngr 1 30
    pat qtdeIngrVenda '[0-9]{1,7}'
    pat qtdeIngrVendidos '[0-9]{1,7}'
    pat qtdeIngrDev '[0-9]{1,7}'
    el precoIndiv TS_valor
    el vlrTotal TS_valor
    fim
    grp outrasReceitas 0-n
    cod tpReceita "1 2 3 4 5"
    el vlrReceita TS_valor
    txt descReceita 1 20
    fim
    fim
    grp receitaTotal
    valores 1 vlrReceitaTotal vlrCP
    valores 0 vlrCPSuspTotal
    valores 1 vlrReceitaClubes vlrRetParc
    grp infoProc 0-50
    el tpProc TS_tpProc
    el nrProc TS_nrProc
    el codSusp TS_codSusp 0
    el vlrCPSusp TS_valor
    fim
    fim
    fim
    fim
    fecha_evento
}

# ---------------------------------------------------------------------------
# R-9000
r9000() {
    local tipos="R-2010 R-2020 R-2030 R-2040 R-2050 R-2060 R-3010"
    desde 1_05_00 && tipos="$tipos R-2055"
    if e2x; then
        tipos="$tipos R-4010 R-4020 R-4040 R-4080"
    else
        tipos="$tipos R-2070"
    fi
    abre_evento evtExclusao evtExclusao evtExclusao
    ide_evento_a
    ide_contri
    grp infoExclusao
    cod tpEvento "$tipos"
    txt nrRecEvt 1 52
    out '<xs:element name="perApur">'
    out '  <xs:simpleType>'
    out '    <xs:union memberTypes="TS_periodo TS_data"/>'
    out '  </xs:simpleType>'
    out '</xs:element>'
    fim
    fecha_evento
}

# ---------------------------------------------------------------------------
# 4000 series (2.x). Elements of 2_01_02 only are written when desde 2_01_02.
v212() { desde 2_01_02; }

info_proc_ret_ir() { # the R-4040 and R-4080 form
    grp infoProcRet 0-50
    el tpProcRet TS_tpProc
    el nrProcRet TS_nrProc
    el codSusp TS_codSusp 0
    valores 0 vlrBaseSuspIR vlrNIR vlrDepIR
    fim
}
desp_proc_jud() {
    grp despProcJud 0
    valores 1 vlrDespCustas vlrDespAdvogados
    grp ideAdv 0-99
    cod tpInscAdv "1 2"
    el nrInscAdv TS_cpfCnpj
    el vlrAdv TS_valor 0
    fim
    fim
}
info_proc_jud() {
    grp infoProcJud 0
    el nrProc TS_nrProc
    cod indOrigRec "1 2"
    el cnpjOrigRecurso TS_cnpj 0
    txt desc 1 50 0
    desp_proc_jud
    fim
}
info_pgto_ext() { # com_rel: R-4020 writes relFontPg
    grp infoPgtoExt 0
    cod indNIF "1 2 3"
    txt nifBenef 1 30 0
    if [ "$1" = com_rel ]; then
        pat relFontPg '[0-9]{3}'
    fi
    pat frmTribut '[0-9]{2}'
    grp endExt 0
    txt dscLograd 1 80 0
    txt nrLograd 1 10 0
    txt complem 1 30 0
    txt bairro 1 60 0
    txt cidade 1 40 0
    txt estado 1 40 0
    txt codPostal 1 12 0
    txt telef 1 15 0
    fim
    fim
}
pgto_comum() { # fields of infoPgto shared by R-4010 and R-4020, after the amounts
    cod indFciScp "1 2" 0
    el nrInscFciScp TS_cnpj 0
    el percSCP TS_valor1 0
    el indJud TS_simNao 0
    pat paisResidExt '[0-9]{1,3}' 0
    if v212; then
        el dtEscrCont TS_data 0
        txt observ 1 200 0
    fi
}
reemb() { # NAME
    grp "$1" 0-99
    cod tpInsc "1 2"
    el nrInsc TS_cpfCnpj
    valores 0 vlrReemb vlrReembAnt
    fim
}
r4010() {
    abre_evento evt4010PagtoBeneficiarioPF evt4010PagtoBeneficiarioPF evtRetPF
    ide_evento_b com
    ide_contri
    grp ideEstab
    el tpInscEstab TS_tpInsc
    el nrInscEstab TS_nrInsc
    grp ideBenef
    el cpfBenef TS_cpf
    el nmBenef TS_nome 0
    if v212; then txt ideEvtAdic 1 8 0; fi
    grp ideDep 0-999
    el cpfDep TS_cpf
    cod relDep "1 2 3 6 8 9 10 11 12 99"
    txt descrDep 1 30 0
    fim
    grp idePgto 0-100
    el natRend TS_natRend
    txt observ 1 30 0
    grp infoPgto 1-999
    el dtFG TS_data
    out '<xs:element name="compFP" minOccurs="0">'
    out '  <xs:simpleType>'
    out '    <xs:union memberTypes="TS_periodo TS_ano"/>'
    out '  </xs:simpleType>'
    out '</xs:element>'
    cod indDecTerc "S" 0
    el vlrRendBruto TS_valor
    valores 0 vlrRendTrib vlrIR
    el indRRA TS_simNao 0
    pgto_comum
    grp detDed 0-25
    cod indTpDeducao "1 2 3 4 5 7 8"
    el vlrDeducao TS_valor
    el infoEntid TS_simNao 0
    el nrInscPrevComp TS_cnpj 0
    el vlrPatrocFunp TS_valor 0
    grp benefPen 0-99
    el cpfDep TS_cpf
    el vlrDepen TS_valor
    fim
    fim
    grp rendIsento 0-25
    cod tpIsencao "1 2 3 4 5 6 7 8 9 10 11 99"
    el vlrIsento TS_valor
    txt descRendimento 1 100 0
    el dtLaudo TS_data 0
    fim
    grp infoProcRet 0-50
    el tpProcRet TS_tpProc
    el nrProcRet TS_nrProc
    el codSusp TS_codSusp 0
    valores 0 vlrNRetido vlrDepJud vlrCmpAnoCal vlrCmpAnoAnt vlrRendSusp
    grp dedSusp 0-25
    cod indTpDeducao "1 2 3 4 5 7 8"
    el vlrDedSusp TS_valor 0
    grp benefPen 0-99
    el cpfDep TS_cpf
    el vlrDepenSusp TS_valor
    fim
    fim
    fim
    grp infoRRA 0
    el tpProcRRA TS_tpProc
    el nrProcRRA TS_nrProc 0
    cod indOrigRec "1 2"
    txt descRRA 1 50 0
    el qtdMesesRRA TS_valor1
    el cnpjOrigRecurso TS_cnpj 0
    desp_proc_jud
    fim
    info_proc_jud
    info_pgto_ext sem_rel
    fim
    fim
    grp ideOpSaude 0-99
    el nrInsc TS_cnpj
    txt regANS 1 6 0
    el vlrSaude TS_valor
    reemb infoReemb
    grp infoDependPl 0-99
    el cpfDep TS_cpf
    el vlrSaude TS_valor
    reemb infoReembDep
    fim
    fim
    fim
    fim
    fecha_evento
}
r4020() {
    abre_evento evt4020PagtoBeneficiarioPJ evt4020PagtoBeneficiarioPJ evtRetPJ
    ide_evento_b com
    ide_contri
    grp ideEstab
    el tpInscEstab TS_tpInsc
    el nrInscEstab TS_nrInsc
    grp ideBenef
    el cnpjBenef TS_cnpj
    el nmBenef TS_nome 0
    cod isenImun "1 2 3" 0
    if v212; then txt ideEvtAdic 1 8 0; fi
    grp idePgto 1-100
    el natRend TS_natRend
    txt observ 1 30 0
    grp infoPgto 1-999
    el dtFG TS_data
    el vlrBruto TS_valor
    pgto_comum
    grp retencoes 0
    valores 0 vlrBaseIR vlrIR vlrBaseAgreg vlrAgreg vlrBaseCSLL vlrCSLL vlrBaseCofins vlrCofins vlrBasePP vlrPP
    fim
    grp infoProcRet 0-50
    el tpProcRet TS_tpProc
    el nrProcRet TS_nrProc
    el codSusp TS_codSusp 0
    valores 0 vlrBaseSuspIR vlrNIR vlrDepIR vlrBaseSuspCSLL vlrNCSLL vlrDepCSLL \
        vlrBaseSuspCofins vlrNCofins vlrDepCofins vlrBaseSuspPP vlrNPP vlrDepPP
    fim
    info_proc_jud
    info_pgto_ext com_rel
    fim
    fim
    fim
    fim
    fecha_evento
}
r4040() {
    abre_evento evt4040PagtoBenefNaoIdentificado evt4040PagtoBenefNaoIdentificado evtBenefNId
    ide_evento_b com
    ide_contri
    grp ideEstab
    el tpInscEstab TS_tpInsc
    el nrInscEstab TS_nrInsc
    if v212; then txt ideEvtAdic 1 8 0; fi
    grp ideNat 1-n
    el natRend TS_natRend
    grp infoPgto 1-31
    el dtFG TS_data
    el vlrLiq TS_valor 0
    el vlrBaseIR TS_valor
    el vlrIR TS_valor 0
    if v212; then el dtEscrCont TS_data 0; fi
    txt descr 1 200
    info_proc_ret_ir
    fim
    fim
    fim
    fecha_evento
}
r4080() {
    abre_evento evt4080RetencaoRecebimento evt4080RetencaoRecebimento evtRetRec
    ide_evento_b com
    ide_contri
    grp ideEstab
    el tpInscEstab TS_tpInsc
    el nrInscEstab TS_nrInsc
    grp ideFont
    el cnpjFont TS_cnpj
    grp ideRend 1-100
    el natRend TS_natRend
    txt observ 1 200 0
    grp infoRec 1-999
    el dtFG TS_data
    valores 1 vlrBruto vlrBaseIR vlrIR
    if v212; then txt observ 1 200 0; fi
    info_proc_ret_ir
    fim
    fim
    fim
    fim
    fecha_evento
}
r4099() {
    abre_evento evt4099FechamentoDirf evt4099FechamentoDirf evtFech
    ide_evento_b sem
    ide_contri
    resp_inf
    grp infoFech
    cod fechRet "0 1"
    fim
    fecha_evento
}

# ---------------------------------------------------------------------------
# Which kind is written under which versions, and under which file stem.
#   kind  function  schema stem  first version  last version
TABELA="
R-1000 r1000 evtInfoContribuinte 1_03_00 2_01_02
R-1050 r1050 evt1050TabLig 2_01_01 2_01_02
R-1070 r1070 evtTabProcesso 1_03_00 2_01_02
R-2010 r2010 evtTomadorServicos 1_03_00 2_01_02
R-2020 r2020 evtPrestadorServicos 1_03_00 2_01_02
R-2030 r2030 evtRecursoRecebidoAssociacao 1_03_00 2_01_02
R-2040 r2040 evtRecursoRepassadoAssociacao 1_03_00 2_01_02
R-2050 r2050 evtInfoProdRural 1_03_00 2_01_02
R-2055 r2055 evtAquisicaoProdRural 1_05_00 2_01_02
R-2060 r2060 evtInfoCPRB 1_03_00 2_01_02
R-2070 r2070 evtPgtosDivs 1_03_00 1_05_01
R-2098 r2098 evtReabreEvPer 1_03_00 2_01_02
R-2099 r2099 evtFechamento 1_03_00 2_01_02
R-3010 r3010 evtEspDesportivo 1_03_00 2_01_02
R-4010 r4010 evt4010PagtoBeneficiarioPF 2_01_01 2_01_02
R-4020 r4020 evt4020PagtoBeneficiarioPJ 2_01_01 2_01_02
R-4040 r4040 evt4040PagtoBenefNaoIdentificado 2_01_01 2_01_02
R-4080 r4080 evt4080RetencaoRecebimento 2_01_01 2_01_02
R-4099 r4099 evt4099FechamentoDirf 2_01_01 2_01_02
R-9000 r9000 evtExclusao 1_03_00 2_01_02
"

while read -r KIND funcao raiz primeira ultima; do
    [ -n "$KIND" ] || continue
    for V in "${VERSOES_1[@]}" "${VERSOES_2[@]}"; do
        if desde "$primeira" && ate "$ultima"; then
            N=0
            "$funcao" >"$DESTINO/$raiz-v$V.xsd"
        fi
    done
done <<<"$TABELA"

# The signature schema is written by hand beside the event schemas.
ORIGEM="$(dirname "$AQUI")"
if ! [ "$ORIGEM" -ef "$DESTINO" ]; then
    cp "$ORIGEM/xmldsig-core-schema.xsd" "$DESTINO/"
fi
