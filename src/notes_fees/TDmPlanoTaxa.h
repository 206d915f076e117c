#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

#include "platform/Money.h"

class TDmConexao;

// The ties between the operator's fee payments (TB_TAXA) and the plans they pay (RL_PLANOS_TAXA).
class TDmPlanoTaxa {
public:
    explicit TDmPlanoTaxa(TDmConexao &conexao);

    // The rows of cdsPlanoTaxa: the tie's columns with DT_PAGAMENTO, VL_PAGAMENTO, ID_PAGAMENTO and
    // QT_BENEFICIARIOS of the payment and NM_PLANO of the plan, by payment then plan.
    QList<QVariantMap> AbrePlanoTaxaPorPlano(const QString &cdOper, int seqPlano,
                                             const QString &nrRegPlano) const;
    QList<QVariantMap> AbrePlanoTaxaPorTaxa(const QString &cdOper, int seqTaxa) const;

    // The plan's shares added up, each share taken at the 4 decimals of its column.
    Money TotalPagoPlano(const QString &cdOper, int seqPlano, const QString &nrRegPlano) const;
    // Paid when the shares add up to exactly 1.
    bool PlanoPago(const QString &cdOper, int seqPlano, const QString &nrRegPlano) const;
    bool TaxaTemVinculo(const QString &cdOper, int seqTaxa) const;

private:
    QList<QVariantMap> abrePlanoTaxa(const QVariantList &params) const;

    TDmConexao &m_conexao;
};
