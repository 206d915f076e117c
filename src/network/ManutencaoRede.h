#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

#include "platform/Progress.h"
#include "reports/ReportServices.h"

class SelecaoRede;
class TDmHospital;

// Network maintenance without its widgets: the opening checks, the plans and hospital-care
// establishments that can be linked, and the creation of the links between every listed
// establishment and every listed plan.
class ManutencaoRede {
public:
    ManutencaoRede(ReportServices servicos, TDmHospital &hospital);

    // Warns about linked establishments with incomplete data, narrows the description lists of the
    // plan grid (put back by RestauraListas) and reads the control table. False, after the error,
    // when TA_CONTROLE_LOTE is empty: the window then offers nothing but leaving.
    bool Abre();
    void RestauraListas();

    // The plans that can take a network, by plan number, with LG_ALT_REDE and CD_STATUS_ENVIO.
    QList<QVariantMap> Planos() const;
    // The hospital-care establishments in name order: CD_CNPJ_ESTB_SAUD, CD_CNES,
    // RAZAO_SOCIAL_ESTB_SAUD, NM_MUNC, TpHospital, then ID_ESTB_SAUD and LG_URGENCIA_EMERGENCIA; for a
    // grid that fetches as it scrolls.
    static QString SqlEstabelecimentos();
    // Every row of SqlEstabelecimentos, for ">>"; progresso is told as the rows arrive.
    QList<QVariantMap> TodosEstabelecimentos(const ProgressCallback &progresso = {}) const;
    bool TemEstabelecimentoHospitalar() const;
    // The document as the establishment grid shows it: a CNPJ or a CPF by its length, else nothing.
    static QString DocumentoGrade(const QString &documento);

    // A plan row clicked: tells when the regulator does not let this plan's network change.
    void VerificaAlteracaoRede(const QString &nrRegPlano) const;

    // Links every listed establishment to every listed plan in one transaction, leaving the pairs
    // already linked, plans registered after today and, for plans of segmentation 1 or 8,
    // establishments without urgency service. Answers the links written; a database failure is
    // shown and writes nothing.
    int CriaVinculos(const SelecaoRede &selecao, const ProgressCallback &progresso = {});

    // The statements of the two lookup dialogs.
    static QString ConsultaEstabelecimentos();
    static QString ConsultaPlanos();

private:
    ReportServices m_servicos;
    TDmHospital &m_hospital;
};
