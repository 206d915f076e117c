#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

#include "reports/ReportServices.h"

// The second page of network maintenance without its widgets: the plans whose network may change,
// the links of one plan, their removal, and the count of plans still without a network.
class VerificacaoVinculo {
public:
    explicit VerificacaoVinculo(ReportServices servicos);

    // The plans whose lot lets their network change, with DE_TIPO_CONTRATO, DE_SEGMENTACAO and
    // DE_ABRANGENCIA from the shared description lists (empty for a code they leave out).
    QList<QVariantMap> Planos() const;
    // The links of one plan (RL_PLANOS_ESTAB_SAUDE columns) with the establishment's
    // CD_CNPJ_ESTB_SAUD and RAZAO_SOCIAL_ESTB_SAUD and the plan's NM_PLANO.
    QList<QVariantMap> Vinculos(int seqPlano) const;
    // Only links this program created (LG_NOVO "S") may be removed or re-dated.
    static bool VinculoNovo(const QVariantMap &vinculo);

    // Asks, then deletes in one transaction the marked links that are new and whose plan was not
    // sent, and says why any were kept. True when the transaction was committed.
    bool ExcluiVinculos(const QList<QVariantMap> &marcados);
    // False, after the warning, for a plan sent and accepted.
    bool PodeAlterarData(int seqPlano) const;

    int PlanosSemRede() const;
    // "Checar Vínculo".
    void ChecaVinculo() const;
    // Leaving the window: warns while plans without a network remain.
    void Sair() const;
    static QString TextoPlanosSemRede(int quantidade);

private:
    ReportServices m_servicos;
};
