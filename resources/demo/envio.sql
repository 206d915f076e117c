-- Completes three registrations of the demo operator so that they pass every submission check:
-- "Clássico Estadual" and "Vida Plena" get their technical notes (and "Vida Plena" the state where
-- its network is), and the two split products of "Master Empresarial" get the data they lacked.
-- The other plans keep their instructive errors.
UPDATE TB_PLANOS SET DT_INI_COMERC = '2009-01-05 00:00:00' WHERE SEQ_PLANO = 18;
UPDATE TB_PLANOS SET CD_CLASSIF_PRODUTO = 1, DT_INI_COMERC = '2009-01-05 00:00:00', LG_COMERCIALIZADO = 'S',
    LG_TOTAL_LIVRE_ESCOLHA = 'N', CD_PARTC_FINANC_PJ = 'C', CD_TIPO_FINANC = 1, LG_VB_VINCULO_ATIVO = 'S',
    LG_VB_VINCULO_INATIVO = 'N', LG_VB_SEM_VINCULO = 'N'
WHERE SEQ_PLANO = 19;
INSERT INTO TB_NOTA_TECNICA (CD_NOTA, CD_OPER, NR_PROTOCOLO, DT_PROTOCOLO, NM_ARQV, NM_PLANO_NTA, NR_REG_PLANO_NTA,
    ID_ABRG, NR_MES_INIC, NR_ANO_INIC, NR_MES_FIM, NR_ANO_FIM, LG_REGISTRO, LG_NOVO)
VALUES (6, '123455', '339020007012009', '2009-01-15 00:00:00', '123455452115993150109100000.NTA',
        'Clássico Estadual', '452115993', 'UNICA', 1, 2009, 12, 2009, 'N', 'S'),
       (7, '123455', '339020007022009', '2009-01-16 00:00:00', '123455452117999160109100000.NTA',
        'Vida Plena', '452117999', 'UNICA', 1, 2009, 12, 2009, 'N', 'S');
INSERT INTO RL_PLANOS_NOTA_TECNICA (CD_OPER, SEQ_PLANO, NR_REG_PLANO, CD_NOTA, LG_ALTERA)
VALUES ('123455', 15, '452115993', 6, 'N'), ('123455', 17, '452117999', 7, 'N');
UPDATE RL_PLANOS_UF SET CD_UF = 'RJ' WHERE SEQ_PLANO = 17;
