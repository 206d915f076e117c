#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

class TDmConexao;
class TOperadora;

// The query of transferred and cancelled plans without its widgets: the two read-only lists and
// the texts of their status bars.
class PlanosTransfCancel {
public:
    PlanosTransfCancel(TDmConexao &conexao, const TOperadora &operadora);

    // CD_OPER, SEQ_PLANO, NM_PLANO, NR_REG_PLANO, DE_SITUACAO, DT_REGISTRO, DT_TRANSFERENCIA,
    // DE_ABRANGENCIA, DE_TIPO_CONTRATO, DE_SEGMENTACAO, CD_CNPJ_DESTINO, NM_OPER_DESTINO.
    QList<QVariantMap> Transferidos() const;
    // The same with DT_SITUACAO in place of the three transfer columns.
    QList<QVariantMap> Cancelados() const;

    static QString StatusTransferidos(int quantidade);
    static QString StatusCancelados(int quantidade);

private:
    QList<QVariantMap> planos(const QString &colunas, const QString &tipoSituacao) const;

    TDmConexao &m_conexao;
    QString m_cdOper;
};
