-- What the role dravo_user may do: read the ERP, write the Reinf assessment, use the
-- hand-over table and run the stored routines.
GRANT USAGE ON SCHEMA dravo, dravo_fis, dravo_mat, dravo_ven, dravo_nfe, dravo_fin, dravo_pec,
    dravo_rh, pkg_reinf_apuracao, pkg_dravo, pkg_erro, pkg_inconsistencia_contabil TO dravo_user;

GRANT SELECT ON ALL TABLES IN SCHEMA dravo_fis, dravo_mat, dravo_ven, dravo_nfe, dravo_fin,
    dravo_pec, dravo_rh TO dravo_user;
GRANT SELECT ON dravo.empresas_permitidas, dravo.versao_esquema, dravo.usuario_permissao
    TO dravo_user;
GRANT SELECT, INSERT, UPDATE, DELETE ON dravo.dravo_session TO dravo_user;

GRANT INSERT, UPDATE, DELETE ON
    dravo_fis.reinf_apuracao, dravo_fis.reinf_evento, dravo_fis.reinf_apuracao_processo,
    dravo_fis.reinf_servicos_tomados,
    dravo_fis.reinf_2050, dravo_fis.reinf_2050_comercializacao, dravo_fis.reinf_2050_processo,
    dravo_fis.reinf_2055, dravo_fis.reinf_2055_aquisicao, dravo_fis.reinf_2055_processo,
    dravo_fis.reinf_2060, dravo_fis.reinf_2060_atividade, dravo_fis.reinf_2060_ajuste,
    dravo_fis.reinf_2060_processo,
    dravo_fis.reinf_4010, dravo_fis.reinf_4020, dravo_fis.reinf_4040, dravo_fis.reinf_4080
    TO dravo_user;
GRANT DELETE ON dravo_fis.inconsistencia_contabilizacao, dravo_fis.inconsistencia_pendente
    TO dravo_user;
GRANT INSERT ON dravo_fis.inconsistencia_pendente TO dravo_user;
GRANT USAGE, SELECT ON ALL SEQUENCES IN SCHEMA dravo_fis TO dravo_user;
