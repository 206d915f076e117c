#pragma once

#include <QString>
#include <QVariantList>

// The statements of the note and fee ties that the conciliation lists and the conciliation reports
// both read. The order, when given, is a column list of the statement's own aliases.
class ConsultasConciliacao {
public:
    // The ties of one plan or of one note (cdsPlanoNota), with the note's columns, NM_PLANO,
    // DT_REGISTRO and the plan's coverage, contract-type and segmentation descriptions.
    static QString planoNota(const QString &ordem = {});
    static QVariantList planoNotaDoPlano(const QString &cdOper, int seqPlano, const QString &nrRegPlano);
    static QVariantList planoNotaDaNota(const QString &cdOper, int cdNota);

    // The ties of one plan or of one payment (cdsPlanoTaxa), with DT_PAGAMENTO, VL_PAGAMENTO,
    // ID_PAGAMENTO and QT_BENEFICIARIOS of the payment and NM_PLANO of the plan.
    static QString planoTaxa(const QString &ordem);
    static QVariantList planoTaxaDoPlano(const QString &cdOper, int seqPlano, const QString &nrRegPlano);
    static QVariantList planoTaxaDaTaxa(const QString &cdOper, int seqTaxa);

    // Every note (cdsNotas).
    static QString notas(const QString &ordem);

    // The plans having note ties (cdsPlanosRel), by registration: a plan with a split sequence, and
    // one without only when its registration has no split product.
    static QString planosRel();
};
