#pragma once

#include <QString>
#include <QVariant>

// One row of TB_PLANOS as the plan maintenance list and qelm-cli show it.
struct PlanoManutencao {
    enum class Cor { Normal, Inconsistente, Enviado };

    int SEQ_PLANO = 0;
    QString CD_OPER;
    QString NR_REG_PLANO;
    QVariant SQ_DESDOBRAMENTO; // null for a registered plan
    QString NM_PLANO;
    QString DE_TIPO_CONTRATO;
    QString DE_SEGMENTACAO;
    QString DE_ABRANGENCIA;
    QVariant TP_SITUACAO;
    QString DE_SITUACAO;
    QVariant CD_STATUS_ENVIO;
    QVariant LG_CONSISTENTE;
    QVariant LG_ALTERA_DADOS;

    int statusEnvio() const { return CD_STATUS_ENVIO.toInt(); }
    bool enviado() const { return statusEnvio() == 1; }
    bool consistente() const { return LG_CONSISTENTE.toString() == QLatin1String("S"); }
    bool copia() const { return SQ_DESDOBRAMENTO.toInt() > 50; }
    // The "Enviado" column.
    QString textoEnviado() const { return enviado() ? QStringLiteral("Sim") : QStringLiteral("Não"); }
    // Sent rows are blue whatever their consistency.
    Cor cor() const { return enviado() ? Cor::Enviado : consistente() ? Cor::Normal : Cor::Inconsistente; }
    // The split sequence the plan-information window takes: -1 for a registered plan.
    int sqDesdobramentoEdicao() const { return SQ_DESDOBRAMENTO.isNull() ? -1 : SQ_DESDOBRAMENTO.toInt(); }
};
