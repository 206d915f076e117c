#pragma once

#include <functional>

#include <QDate>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include "submission/ErroCarga.h"

// What the checks of one plan read: the plan's TB_PLANOS row, the values taken from it and the
// flags that decide which checks apply.
struct ContextoPlano {
    // What the flags depend on beyond the row.
    struct Execucao {
        QString cdOper; // the operator's registration
        bool operadoraOdontologica = false;
        bool naoAdequado = false;   // the plan is on the run's not-adapted list
        bool naConciliacao = false; // the plan is among the fee and note conciliation's plans
        // Whether the registration has a split product or copy; asked only when it matters.
        std::function<bool(const QString &nrRegPlano)> temDesdobramento;
    };

    static ContextoPlano Carrega(const QVariantMap &linha, const Execucao &execucao);

    QVariantMap linha; // every column of the row
    QString cdOper;
    int SEQ_PLANO = 0;
    QString NR_REG_PLANO;
    int SQ_DESDOBRAMENTO = 0; // NULL reads 0
    int CD_ABRANGENCIA = 0;
    int CD_TIPO_CONTRATO = 0;
    int CD_SEGMENTACAO = 0;
    int CD_TIPO_FINANC = 0;
    int CD_REGIAO_COBERTURA = 0;
    QDate DT_REGISTRO; // null when not informed
    QString LG_VB_VINCULO_ATIVO;
    QString LG_VB_VINCULO_INATIVO;
    QString nmPlano;              // trimmed, as are the three below
    QString padraoAcomodacao;     // CD_PADRAO_ACOMODACAO
    QString partcFinancPj;        // CD_PARTC_FINANC_PJ
    QString opcaoPosEstabelecido; // CD_OPCAO_POS_ESTABELECIDO

    bool transferidoOuCancelado = false;
    bool descontos = false; // "Sistema de Desconto"
    bool principal = false;
    bool foraDeComercializacao = false;
    bool naoAdequado = false;
    bool verificaRede = false;
    bool verificaRedeArea = false;
    bool notaTecnicaObrigatoria = false;

    QVariant valor(const char *coluna) const { return linha.value(QLatin1String(coluna)); }
    // A text column trimmed; NULL reads empty.
    QString texto(const char *coluna) const { return valor(coluna).toString().trimmed(); }
    // The plan's columns as the error list files them.
    PlanoDoErro planoDoErro() const;
    // Whether the collective-contract rules exempt the plan from a technical note: a company
    // contract with linked beneficiaries paid in part by the company, or post-established pricing.
    bool dispensaNotaTecnica() const;
};
