#pragma once

#include "network/VinculoPlanoEstab.h"
#include "widgets/TfrmModDialogo.h"

class QLineEdit;
class QTableView;

// The link date of one plan's marked links: the plan, the establishments and one date for all.
class TfrmCadVinculoPlanoEstab : public TfrmModDialogo {
    Q_OBJECT

public:
    // vinculos: the marked rows of the plan's links (ID_ESTB_SAUD, DT_VINCULO, LG_NOVO,
    // CD_CNPJ_ESTB_SAUD, RAZAO_SOCIAL_ESTB_SAUD).
    TfrmCadVinculoPlanoEstab(TDmConexao &conexao, const QString &cdOper, const QString &nrRegPlano,
                             const QString &nmPlano, const QDate &dataRegistro, const QList<QVariantMap> &vinculos,
                             QWidget *parent = nullptr);

    void Confirma();

private:
    VinculoPlanoEstab m_vinculo;
    QLineEdit *m_data;
};
