-- Registrations that show each answer of the adaptation list: "Hospitalar Vale do Ribeira" (lot 22,
-- segmentation) has its network but may not be split; "Executivo Litoral" (lot 24, coverage only)
-- can be adapted; "Coletivo Integrado" (lot 4, contract type) has no establishment yet.
-- "Integral Apartamento" (lot 2) gets the establishment its lot asks for.
INSERT INTO TB_PLANOS (SEQ_PLANO, CD_OPER, NR_REG_PLANO, SQ_DESDOBRAMENTO, NM_PLANO, CD_SEGMENTACAO,
    CD_TIPO_CONTRATO, CD_ABRANGENCIA, CD_TIPO_FINANC, CD_CLASSIF_PRODUTO, CD_SITUACAO, DT_SITUACAO, TP_SITUACAO,
    DT_REGISTRO, DT_INI_COMERC, LG_CANCELADO, LG_CONF_SEGM, LG_CONSISTENTE, CD_PADRAO_ACOMODACAO,
    CD_PARTC_FINANC_PJ, LG_FM_COPARTICIPACAO, LG_FM_FRANQUIA, LG_VB_VINCULO_ATIVO, LG_VB_VINCULO_INATIVO,
    LG_VB_SEM_VINCULO, LG_TOTAL_LIVRE_ESCOLHA, CD_STATUS_ENVIO, LG_COMERCIALIZADO, LG_ALTERA_DADOS)
VALUES (20, '123455', '452118997', NULL, 'Hospitalar Vale do Ribeira', 9, 2, 3, 1, 1, 1, '2003-02-11 00:00:00',
        'N', '2003-02-11 00:00:00', '2003-03-03 00:00:00', 'N', 'N', 'N', 'C', 'C', 'N', 'N', 'S', 'N', 'N', 'N',
        0, 'S', 'N'),
       (21, '123455', '452119995', NULL, 'Executivo Litoral', 7, 2, 6, 1, 1, 1, '2003-06-17 00:00:00', 'N',
        '2003-06-17 00:00:00', '2003-07-01 00:00:00', 'N', 'N', 'N', 'I', 'C', 'S', 'N', 'S', 'S', 'N', 'N', 0,
        'S', 'N'),
       (22, '123455', '452120993', NULL, 'Coletivo Integrado', 6, 6, 3, 1, 1, 1, '2004-01-20 00:00:00', 'N',
        '2004-01-20 00:00:00', '2004-02-02 00:00:00', 'N', 'N', 'N', 'C', 'S', 'N', 'N', 'S', 'N', 'S', 'N', 0,
        'S', 'N');
INSERT INTO TA_CONTROLE_LOTE (CD_OPER, SEQ_PLANO, NR_REG_PLANO, CD_LOTE, DE_LOTE, LG_ALT_SEGM, LG_ALT_CONT,
    LG_ALT_ABRA, LG_ALT_REFE, LG_ALT_REDE, LG_SEM_ALT, LG_REG_PROC, LG_COMERC_PROD, LG_ENVIOU_REDE)
VALUES ('123455', 20, '452118997', 22,
        'Lote 22 - Adequação sem desdobramento do plano, com rede hospitalar obrigatória',
        'S', 'N', 'N', 'N', 'S', 'N', NULL, 'S', 'N'),
       ('123455', 21, '452119995', 24,
        'Lote 24 - Adequação sem desdobramento do plano, com rede hospitalar obrigatória',
        'N', 'N', 'S', 'N', 'S', 'N', NULL, 'S', 'N'),
       ('123455', 22, '452120993', 4, 'Lote 04 - Adequação com rede hospitalar obrigatória',
        'N', 'S', 'N', 'N', 'S', 'N', NULL, 'S', 'N');
INSERT INTO RL_PLANOS_ESTAB_SAUDE (CD_OPER, SEQ_PLANO, NR_REG_PLANO, ID_ESTB_SAUD, DT_VINCULO, LG_NOVO)
VALUES ('123455', 2, '452102999', 2, '2001-05-02 00:00:00', 'N'),
       ('123455', 20, '452118997', 29, '2003-03-03 00:00:00', 'N'),
       ('123455', 21, '452119995', 22, '2003-07-01 00:00:00', 'N'),
       ('123455', 21, '452119995', 23, '2005-04-12 00:00:00', 'N');
