#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include "data/modules/TdmInfoPlano.h"
#include "plans/CriticaAreaAtuacao.h"

// One plan row as the plan-information window holds it while the user edits: the stored row, the
// values of the controls, the chosen area and the ticked items. Nothing of it reaches the data
// file before the confirmation.
struct PlanoEmEdicao {
    TdmInfoPlano::Plano chave;
    QVariantMap linha; // the stored TB_PLANOS row with the descriptions of its codes

    QString NM_PLANO;
    int CD_CLASSIF_PRODUTO = 0; // 0 while none is chosen
    // Dates as typed, dd/mm/yyyy; blank when not given.
    QString DT_INI_COMERC;
    QString LG_COMERCIALIZADO; // "S", "N", or empty while unanswered
    QString DT_ULTIMA_COMERCIALIZACAO;
    QString DT_ULT_PROTOCOLO_NTA;
    QString NR_ULT_PROTOCOLO_NTA;
    int CD_TIPO_FINANC = 0;            // 1, 2, 3; 0 while none is chosen
    QString CD_OPCAO_POS_ESTABELECIDO; // "R", "C" or empty
    QString CD_PADRAO_ACOMODACAO;      // "I", "C" or empty
    QString CD_PARTC_FINANC_PJ;        // "C", "S" or empty
    bool LG_FM_COPARTICIPACAO = false;
    bool LG_FM_FRANQUIA = false;
    bool LG_VB_VINCULO_ATIVO = false;
    bool LG_VB_VINCULO_INATIVO = false;
    bool LG_VB_SEM_VINCULO = false;
    QString LG_TOTAL_LIVRE_ESCOLHA; // "S", "N", or empty while unanswered

    QStringList ufs;                                 // RL_PLANOS_UF
    QList<CriticaAreaAtuacao::Municipio> municipios; // RL_PLANOS_MUNICIPIO
    QSet<int> coberturas;                            // RL_PLANOS_TIPO_COBERTURA
    QSet<int> servicos;                              // RL_PLANOS_SERV_OPC

    int codigo(const char *coluna) const { return linha.value(QLatin1String(coluna)).toInt(); }
    // -1 for NULL, a registered plan.
    int sqDesdobramento() const
    {
        const QVariant sq = linha.value(QStringLiteral("SQ_DESDOBRAMENTO"));
        return sq.isNull() ? -1 : sq.toInt();
    }
    bool registrado() const { return sqDesdobramento() <= 0; }
    bool desdobrado() const { return sqDesdobramento() > 0 && !copia(); }
    bool copia() const { return sqDesdobramento() > 50; }
    bool coletivo() const { return codigo("CD_TIPO_CONTRATO") == 2 || codigo("CD_TIPO_CONTRATO") == 3; }
    bool odontologico() const { return codigo("CD_SEGMENTACAO") == 4; }
    bool acomodacaoAplica() const
    {
        const int segmentacao = codigo("CD_SEGMENTACAO");
        return segmentacao != 1 && segmentacao != 4 && segmentacao != 8;
    }
    bool enviado() const { return codigo("CD_STATUS_ENVIO") == 1; }
    bool livreEscolha() const { return LG_TOTAL_LIVRE_ESCOLHA == QLatin1String("S"); }
    QList<int> idsMunicipios() const
    {
        QList<int> ids;
        for (const CriticaAreaAtuacao::Municipio &municipio : municipios)
            ids << municipio.ID_MUNC;
        return ids;
    }
};
