-- Code tables of the published EFD-Reinf tables and the views the screens read, and the
-- validity periods of the event layouts.

CREATE TABLE dravo_fis.reinf_codigo (
    tabela    text NOT NULL,
    codigo    text NOT NULL,
    descricao text NOT NULL,
    PRIMARY KEY (tabela, codigo)
);

-- Tax classification of the contributor (table 08).
INSERT INTO dravo_fis.reinf_codigo (tabela, codigo, descricao) VALUES
('classificacao_tributaria', '01', 'Empresa enquadrada no regime de tributação Simples Nacional com tributação previdenciária substituída'),
('classificacao_tributaria', '02', 'Empresa enquadrada no regime de tributação Simples Nacional com tributação previdenciária não substituída'),
('classificacao_tributaria', '03', 'Empresa enquadrada no regime de tributação Simples Nacional com tributação previdenciária substituída e não substituída'),
('classificacao_tributaria', '04', 'MEI - Micro Empreendedor Individual'),
('classificacao_tributaria', '06', 'Agroindústria'),
('classificacao_tributaria', '07', 'Produtor Rural Pessoa Jurídica'),
('classificacao_tributaria', '08', 'Consórcio Simplificado de Produtores Rurais'),
('classificacao_tributaria', '09', 'Órgão Gestor de Mão de Obra'),
('classificacao_tributaria', '10', 'Entidade Sindical a que se refere a Lei 12.023/2009'),
('classificacao_tributaria', '11', 'Associação Desportiva que mantém Clube de Futebol Profissional'),
('classificacao_tributaria', '13', 'Banco, caixa econômica, sociedade de crédito, financiamento e investimento e demais empresas relacionadas no parágrafo 1º do art. 22 da Lei 8.212/91'),
('classificacao_tributaria', '14', 'Sindicatos em geral, exceto aquele classificado no código [10]'),
('classificacao_tributaria', '21', 'Pessoa Física, exceto Segurado Especial'),
('classificacao_tributaria', '22', 'Segurado Especial'),
('classificacao_tributaria', '60', 'Missão Diplomática ou Repartição Consular de carreira estrangeira'),
('classificacao_tributaria', '70', 'Empresa de que trata o Decreto 5.436/2005'),
('classificacao_tributaria', '80', 'Entidade Beneficente de Assistência Social isenta de contribuições sociais'),
('classificacao_tributaria', '85', 'Administração Direta da União, Estados, Distrito Federal e Municípios; Autarquias e Fundações Públicas'),
('classificacao_tributaria', '99', 'Pessoas Jurídicas em Geral');

-- Commercialisation indicator of R-2050 (indCom).
INSERT INTO dravo_fis.reinf_codigo (tabela, codigo, descricao) VALUES
('indicativo_comercializacao', '1', 'Comercialização da Produção por Prod. Rural PJ/Agroindústria, exceto para entidades executoras do PAA'),
('indicativo_comercializacao', '7', 'Comercialização da Produção com Isenção de Contribuição Previdenciária, de acordo com a Lei n° 13.606/2018'),
('indicativo_comercializacao', '8', 'Comercialização da Produção para Entidade do Programa de Aquisição de Alimentos - PAA'),
('indicativo_comercializacao', '9', 'Comercialização direta da Produção no Mercado Externo');

-- Adjustment codes of R-2060 (codAjuste).
INSERT INTO dravo_fis.reinf_codigo (tabela, codigo, descricao) VALUES
('ajuste_2060', '1', 'Ajuste da CPRB: Adoção do Regime de Caixa'),
('ajuste_2060', '2', 'Ajuste da CPRB: Diferimento de Valores a recolher no período'),
('ajuste_2060', '3', 'Adição de valores Diferidos em Período(s) Anteriores(es)'),
('ajuste_2060', '4', 'Exportações diretas'),
('ajuste_2060', '5', 'Transporte internacional de cargas'),
('ajuste_2060', '6', 'Vendas canceladas e os descontos incondicionais concedidos'),
('ajuste_2060', '7', 'IPI, se incluído na receita bruta'),
('ajuste_2060', '8', 'ICMS, quando cobrado pelo vendedor dos bens ou prestador dos serviços na condição de substituto tributário'),
('ajuste_2060', '9', 'Receita bruta reconhecida pela construção, recuperação, reforma, ampliação ou melhoramento da infraestrutura, cuja contrapartida seja ativo intangível representativo de direito de exploração, no caso de contratos de concessão de serviços públicos'),
('ajuste_2060', '10', 'O valor do aporte de recursos realizado nos termos do art 6 §3 inciso III da Lei 11.079/2004'),
('ajuste_2060', '11', 'Demais ajustes oriundos da Legislação Tributária, estorno ou outras situações');

-- Classification of the services taken by labour assignment or contract work (table 06).
INSERT INTO dravo_fis.reinf_codigo (tabela, codigo, descricao) VALUES
('classificacao_servico', '100000001', 'Limpeza, conservação ou zeladoria'),
('classificacao_servico', '100000002', 'Vigilância ou segurança'),
('classificacao_servico', '100000003', 'Construção civil'),
('classificacao_servico', '100000004', 'Serviços de natureza rural'),
('classificacao_servico', '100000005', 'Digitação'),
('classificacao_servico', '100000006', 'Preparação de dados para processamento'),
('classificacao_servico', '100000007', 'Acabamento'),
('classificacao_servico', '100000008', 'Embalagem'),
('classificacao_servico', '100000009', 'Acondicionamento'),
('classificacao_servico', '100000010', 'Cobrança'),
('classificacao_servico', '100000011', 'Coleta ou reciclagem de lixo ou de resíduos'),
('classificacao_servico', '100000012', 'Copa'),
('classificacao_servico', '100000013', 'Hotelaria'),
('classificacao_servico', '100000014', 'Corte e ligação de serviços públicos'),
('classificacao_servico', '100000015', 'Distribuição'),
('classificacao_servico', '100000016', 'Treinamento e ensino'),
('classificacao_servico', '100000017', 'Entrega de contas e de documentos'),
('classificacao_servico', '100000018', 'Ligação de medidores'),
('classificacao_servico', '100000019', 'Leitura de medidores'),
('classificacao_servico', '100000020', 'Manutenção de instalações, de máquinas ou de equipamentos'),
('classificacao_servico', '100000021', 'Montagem'),
('classificacao_servico', '100000022', 'Operação de máquinas, de equipamentos e de veículos'),
('classificacao_servico', '100000023', 'Operação de pedágio ou de terminal de transporte'),
('classificacao_servico', '100000024', 'Operação de transporte de passageiros'),
('classificacao_servico', '100000025', 'Portaria, recepção ou ascensorista'),
('classificacao_servico', '100000026', 'Recepção, triagem ou movimentação de materiais'),
('classificacao_servico', '100000027', 'Promoção de vendas ou de eventos'),
('classificacao_servico', '100000028', 'Secretaria e expediente'),
('classificacao_servico', '100000029', 'Saúde'),
('classificacao_servico', '100000030', 'Telefonia ou telemarketing'),
('classificacao_servico', '100000031', 'Trabalho temporário na forma da Lei nº 6.019, de janeiro de 1974');

-- Suspension indicator of a process (indSusp).
INSERT INTO dravo_fis.reinf_codigo (tabela, codigo, descricao) VALUES
('indicativo_suspensao', '1', 'Liminar em Mandado de Segurança'),
('indicativo_suspensao', '2', 'Depósito Judicial do Montante Integral'),
('indicativo_suspensao', '3', 'Depósito Administrativo do Montante Integral'),
('indicativo_suspensao', '4', 'Antecipação de Tutela'),
('indicativo_suspensao', '5', 'Liminar em Medida Cautelar'),
('indicativo_suspensao', '8', 'Sentença em Mandado de Segurança Favorável ao Contribuinte'),
('indicativo_suspensao', '9', 'Sentença em Ação Ordinária Favorável ao Contribuinte e Confirmada pelo TRF'),
('indicativo_suspensao', '10', 'Acórdão do TRF Favorável ao Contribuinte'),
('indicativo_suspensao', '11', 'Acórdão do STJ em Recurso Especial Favorável ao Contribuinte'),
('indicativo_suspensao', '12', 'Acórdão do STF em Recurso Extraordinário Favorável ao Contribuinte'),
('indicativo_suspensao', '13', 'Sentença 1ª instância não transitada em julgado com efeito suspensivo'),
('indicativo_suspensao', '90', 'Decisão Definitiva a favor do contribuinte'),
('indicativo_suspensao', '92', 'Sem suspensão da exigibilidade');

CREATE VIEW dravo_fis.v_classificacao_tributaria AS
    SELECT codigo, descricao FROM dravo_fis.reinf_codigo WHERE tabela = 'classificacao_tributaria';
CREATE VIEW dravo_fis.v_indicativo_comercializacao AS
    SELECT codigo::integer AS codigo, descricao
    FROM dravo_fis.reinf_codigo WHERE tabela = 'indicativo_comercializacao';
CREATE VIEW dravo_fis.v_reinf_2060_ajuste AS
    SELECT codigo::integer AS codigo, descricao FROM dravo_fis.reinf_codigo WHERE tabela = 'ajuste_2060';
CREATE VIEW dravo_fis.v_reinf_classificacao_servicos AS
    SELECT codigo::integer AS codigo, descricao
    FROM dravo_fis.reinf_codigo WHERE tabela = 'classificacao_servico';
CREATE VIEW dravo_fis.v_reinf_indicativo_suspensao AS
    SELECT codigo::integer AS codigo, descricao
    FROM dravo_fis.reinf_codigo WHERE tabela = 'indicativo_suspensao';

-- The codes checked where they are stored.
ALTER TABLE dravo_fis.reinf_processo_suspensao ADD CONSTRAINT reinf_processo_suspensao_indicativo_ck
    CHECK (codigo_indicativo_suspensao IN (1, 2, 3, 4, 5, 8, 9, 10, 11, 12, 13, 90, 92));
ALTER TABLE dravo_fis.reinf_2050_comercializacao ADD CONSTRAINT reinf_2050_comercializacao_indicativo_ck
    CHECK (indicativo_comercializacao IN (1, 7, 8, 9));

-- Layout versions and the first period each one is required for. codigo is the position the
-- transmitter uses (0 = v1_03_00 ... 6 = v2_01_02). The dates of the 1.x layouts are the best
-- known of the public calendar; 2.1.1 is required from March 2023 and 2.1.2 from September 2023.
CREATE TABLE dravo_fis.reinf_versao_layout (
    codigo         smallint PRIMARY KEY,
    versao         text NOT NULL UNIQUE,
    versao_texto   text NOT NULL,
    inicio_periodo date NOT NULL UNIQUE
);
INSERT INTO dravo_fis.reinf_versao_layout (codigo, versao, versao_texto, inicio_periodo) VALUES
(0, 'v1_03_00', '1.03.00', DATE '2018-05-01'),
(1, 'v1_03_02', '1.03.02', DATE '2018-11-01'),
(2, 'v1_04_00', '1.04.00', DATE '2019-05-01'),
(3, 'v1_05_00', '1.05.00', DATE '2020-05-01'),
(4, 'v1_05_01', '1.05.01', DATE '2021-05-01'),
(5, 'v2_01_01', '2.01.01', DATE '2023-03-01'),
(6, 'v2_01_02', '2.01.02', DATE '2023-09-01');
