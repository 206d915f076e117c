#pragma once

#include <QList>
#include <QStringList>
#include <QVariantMap>

#include "common/FiltroCondicao.h"

class TDmConexao;
class TOperadora;

// The release for rectification without its widgets: the registered plans already sent to the
// regulator, and their release, after which they can be edited and sent again.
class LiberaRetificacao {
public:
    LiberaRetificacao(TDmConexao &conexao, const TOperadora &operadora);

    // The operator's registered plans with CD_STATUS_ENVIO 1: the TB_PLANOS columns with
    // DE_TIPO_CONTRATO, DE_ABRANGENCIA and DE_SEGMENTACAO, by registration number. filtro is the
    // filter frame's condition on those columns.
    QList<QVariantMap> Planos(const FiltroCondicao::Condicao &filtro = {}) const;

    // Releases each registration whose registered plan is sent: CD_STATUS_ENVIO 2 on it and on
    // its split products and copies that were sent, in one transaction. Answers the rows released
    // (SEQ_PLANO, NR_REG_PLANO, SQ_DESDOBRAMENTO, NM_PLANO); throws QelmError, with nothing
    // changed, when the writing fails.
    QList<QVariantMap> Libera(const QStringList &nrRegPlanos);

private:
    TDmConexao &m_conexao;
    QString m_cdOper;
};
