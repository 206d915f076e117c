#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>

class TDmConexao;

// The link-date change of one plan's marked links without its widgets: the date they have in
// common, the checks of a new date and its writing.
class VinculoPlanoEstab {
public:
    enum class Resultado { Recusado, Gravado, Falhou };

    // cdOper: the operator's registration; vinculos: the marked rows of the plan's links
    // (SEQ_PLANO, ID_ESTB_SAUD, DT_VINCULO, LG_NOVO, CD_CNPJ_ESTB_SAUD, RAZAO_SOCIAL_ESTB_SAUD).
    VinculoPlanoEstab(TDmConexao &conexao, const QString &cdOper, const QString &nrRegPlano,
                      const QDate &dataRegistro, const QList<QVariantMap> &vinculos);

    const QList<QVariantMap> &Vinculos() const { return m_vinculos; }
    // The first link date found, or none when two links have different dates.
    QDate DataComum() const;
    // Refuses a missing date, one before the plan's registration or after today (error shown);
    // otherwise re-dates the new links in one transaction and says when links were left as they were.
    Resultado Confirma(const QDate &data);

private:
    TDmConexao &m_conexao;
    QString m_cdOper;
    QString m_nrRegPlano;
    QDate m_dataRegistro;
    QList<QVariantMap> m_vinculos;
};
