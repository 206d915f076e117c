#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include "data/TOperadora.h"

class TDmConexao;

// The main data module: the operator record of the run, the descriptions of the plan codes and the
// shared queries of the plan, network and establishment windows.
class TDMReqInfo {
public:
    // Reads the operator and the reference descriptions; beneficiary-count validation starts off.
    explicit TDMReqInfo(TDmConexao &conexao);

    const TOperadora &Operadora() const { return m_operadora; }

    // The split sequence the next product of a registration number gets: 1 when it has none.
    int ProximoSqDesdobramento(const QString &nrRegPlano) const;
    // Empty for an unknown code.
    QString DescricaoClassifProduto(int codigo) const { return m_classifProduto.value(codigo); }
    QString DescricaoTipoFinanc(int codigo) const { return m_tipoFinanciamento.value(codigo); }

    void DefineValidaQtdBeneficiarios(bool valida) { m_validaQtdBeneficiarios = valida; }
    bool ValidaQtdBeneficiarios() const { return m_validaQtdBeneficiarios; }
    // The error that refuses a QT_BENEFICIARIO_INFORMADO_OPER typed into the split-product list of
    // linhas rows; empty when the value is accepted or the validation is off.
    QString ErroQtdBeneficiarios(const QVariant &valor, int linhas) const;

    QList<QVariantMap> ADOTbOperadoras() const;
    // The operator's legal-person data.
    QList<QVariantMap> ADOTbDadosPessoas() const;
    // Plans (split products included) whose lot lets their network change.
    QList<QVariantMap> ADOqryPegaPlanos() const;
    // The plan links of one establishment.
    QList<QVariantMap> QrySelHospital(int idEstbSaud) const;
    QList<QVariantMap> ADOTbMunicipios() const;
    QList<QVariantMap> ADOTbUfs() const;

    // Code → description, read once.
    const QMap<int, QString> &ADOTaTipoSegmentacao() const { return m_segmentacao; }
    const QMap<int, QString> &ADOTaTipoContrato() const { return m_tipoContrato; }
    const QMap<int, QString> &ADOTaTipoAbrangencia() const { return m_abrangencia; }
    const QMap<int, QString> &TaClassifEstabSaude() const { return m_classifEstabSaude; }

private:
    QList<QVariantMap> linhas(const QString &sql, const QVariantList &params = {}) const;

    TDmConexao &m_conexao;
    TOperadora m_operadora;
    bool m_validaQtdBeneficiarios = false;
    QMap<int, QString> m_segmentacao;
    QMap<int, QString> m_tipoContrato;
    QMap<int, QString> m_abrangencia;
    QMap<int, QString> m_classifEstabSaude;
    QMap<int, QString> m_classifProduto;
    QMap<int, QString> m_tipoFinanciamento;
};
