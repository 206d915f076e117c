-- Gives every list of the payment statement rows and shows each state of a plan's fee: a plan
-- cancelled before 2000, one received by partial transfer of beneficiaries, fees paid before, on
-- and after the fee cut-off (10/06/2005), a plan paid twice over and the unpaid plan "Hospitalar
-- Clássico" (a quarter paid) already in the demo. "Essencial Adesão" gets its state, so that it
-- lacks only a technical note, which the note conciliation can give it.
INSERT INTO RL_PLANOS_UF (CD_OPER, SEQ_PLANO, NR_REG_PLANO, CD_UF) VALUES ('123455', 14, '452114995', 'SP');
INSERT INTO TB_PLANOS (SEQ_PLANO, CD_OPER, NR_REG_PLANO, NM_PLANO, CD_SEGMENTACAO, CD_TIPO_CONTRATO,
    CD_ABRANGENCIA, CD_SITUACAO, DT_SITUACAO, TP_SITUACAO, TP_TRANSFERENCIA, DT_TRANSFERENCIA,
    CD_CNPJ_ORIGEM, NM_OPER_ORIGEM, DT_REGISTRO, CD_STATUS_ENVIO)
VALUES (23, '123455', '452121993', 'Ambulatorial Pioneiro', 1, 1, 3, 3, '1999-09-30 00:00:00', 'C', NULL,
        NULL, NULL, NULL, '1998-03-10 00:00:00', 0),
       (24, '123455', '452122991', 'Adesão Serrana', 6, 3, 3, 4, '2006-11-01 00:00:00', 'T', 'B',
        '2006-11-01 00:00:00', '29876543000159', 'Saúde Serrana Assistência Médica Ltda',
        '2001-05-14 00:00:00', 0);
INSERT INTO TB_TAXA (SEQ_TAXA, CD_OPER, ID_PAGAMENTO, DT_PAGAMENTO, VL_PAGAMENTO, QT_PRODUTOS, QT_BENEFICIARIOS,
    CD_TIPO_DOC, QT_SALDO, LG_NOVO)
VALUES (5, '123455', '200504150051', '2005-04-15 00:00:00', 500, 1.0, 11000.0, 'GRU', 0.4, 'S'),
       (6, '123455', '200506100062', '2005-06-10 00:00:00', 500, 1.0, 11000.0, 'GRU', 0.4, 'S'),
       (7, '123455', '200611200073', '2006-11-20 00:00:00', 1000, 2.0, 12500.0, 'GRU', 2.0, 'S');
-- "Hospitalar Vale do Ribeira" paid 0,6 by each of two fees.
INSERT INTO RL_PLANOS_TAXA (CD_OPER, SEQ_PLANO, NR_REG_PLANO, SEQ_TAXA, VL_PROPORCAO_UTILIZADA, LG_ALTERA)
VALUES ('123455', 20, '452118997', 5, 0.6, 'S'), ('123455', 20, '452118997', 6, 0.6, 'S');
