#pragma once

#include <QString>
#include <QVariant>

// One row of the submission window's working list: a plan not sent yet.
struct PlanoLista {
    bool Checado = false;
    QString nm_plano; // a split's name starts with five blanks
    QVariant dt_registro;
    QVariant id_contrato;
    QVariant id_abrangencia;
    QVariant id_segmentacao;
    int Seq_Plano = 0;
    QString NR_REG_PLANO;
    QString lg_Consistente;
    int SeqDesdobramento = 0; // 0 for a main plan
    QVariant CdStatusEnvio;
    QString TP_TRANSFERENCIA;

    bool principal() const { return SeqDesdobramento == 0; }
    bool consistente() const { return lg_Consistente == QLatin1String("S"); }
};

// A plan processed in a run, and whether it may be sent.
struct TPlanoValido {
    int SEQ_PLANO = 0;
    QString NR_REG_PLANO;
    int SQ_DESDOBRAMENTO = 0;
    bool valido = false;
};

// A plan written to the submission file, in file order.
struct TEnvio {
    int SEQ_PLANO = 0;
    QString NM_PLANO;
    QString arquivo;
    QString NR_REG_PLANO;
    QVariant CD_STATUS_ENVIO;
    int SQ_DESDOBRAMENTO = 0;
};
