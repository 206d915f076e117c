#pragma once

#include <QList>
#include <QSet>
#include <QString>

#include "platform/DirectQuery.h"
#include "submission/ErroCarga.h"

class TDmConexao;

// The submission module: the run's error list and the queries the checks and the file share.
class TDmExportacao {
public:
    explicit TDmExportacao(TDmConexao &conexao);

    // Appends one error under the next sequence number; the only way rows are added.
    void RegistrarErro(const QString &nomeCampo, const QString &nomeErro, const PlanoDoErro &plano,
                       const QVariant &linhaArquivo = {});
    const QList<ErroCarga> &cdsErrosCarga() const { return m_erros; }
    bool TemErros() const { return m_temErros; }
    // Empties the list and clears the has-errors flag.
    void LimpaErros();
    // Keeps the first quantidade rows only.
    void DescartaErrosApos(qsizetype quantidade);

    // The network-plans test: the registration has an unsent plan in normal situation that is not
    // exclusively free choice. A send run asks it of every plan, through one statement prepared
    // for the run by ConsultaLivreEscolha.
    DirectQuery ConsultaLivreEscolha() const;
    static bool PlanoPossuiLivreEscolha(DirectQuery &consulta, const QString &nrRegPlano);

    // The plans of the fee and note conciliation, as "CD_OPER|SEQ_PLANO|NR_REG_PLANO" keys (text
    // compared without case); read anew at each call.
    QSet<QString> qryPlanosConciliacao() const;
    static QString chavePlano(const QString &cdOper, int seqPlano, const QString &nrRegPlano);

private:
    TDmConexao &m_conexao;
    QList<ErroCarga> m_erros;
    bool m_temErros = false;
};
