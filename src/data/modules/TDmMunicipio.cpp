/*
 * Loads the states and their municipalities once, at construction, and answers
 * municipality-to-state lookups with a fresh query each time. UfsComMunicipios reads the states
 * first, then files each row of any municipality statement under its state.
 */
#include "TDmMunicipio.h"

#include <QHash>
#include <QSqlQuery>

#include "data/TDmConexao.h"
#include "data/modules/SqlRows.h"
#include "platform/SqlConnection.h"

TDmMunicipio::TDmMunicipio(TDmConexao &conexao)
    : m_conexao(conexao),
      m_ufs(UfsComMunicipios(
          conexao.ADOConnection(),
          QStringLiteral("SELECT ID_MUNC, CD_UF, NM_MUNC FROM TB_MUNICIPIOS ORDER BY NM_MUNC COLLATE PTBR")))
{
}

QString TDmMunicipio::UfDoMunicipio(int idMunc) const
{
    return SqlRows::value(m_conexao.ADOConnection(),
                          QStringLiteral("SELECT CD_UF FROM TB_MUNICIPIOS WHERE ID_MUNC = ?"), {idMunc})
        .toString();
}

QList<TDmMunicipio::Uf> TDmMunicipio::UfsComMunicipios(const QSqlDatabase &db, const QString &sqlMunicipios,
                                                       const QVariantList &params)
{
    QList<Uf> ufs;
    QHash<QString, qsizetype> posicao; // CD_UF compares without regard to case, as in the database
    QSqlQuery estados = SqlConnection::exec(
        db, QStringLiteral("SELECT CD_UF, NM_UF, CD_REGIAO_BRASIL FROM TB_UFS ORDER BY CD_UF"));
    while (estados.next()) {
        // The position is taken before the append, so it indexes this entry. Two codes that differ
        // only in case share one key, and the later one wins.
        posicao.insert(estados.value(0).toString().toUpper(), ufs.size());
        ufs.append({estados.value(0).toString(), estados.value(1).toString(), estados.value(2).toInt(), {}});
    }
    QSqlQuery municipios = SqlConnection::exec(db, sqlMunicipios, params);
    while (municipios.next()) {
        // The statement's columns are read by position: 0 is ID_MUNC, 1 is CD_UF and 2 is NM_MUNC.
        const Municipio municipio{municipios.value(0).toInt(), municipios.value(1).toString(),
                                  municipios.value(2).toString()};
        const auto uf = posicao.constFind(municipio.CD_UF.toUpper());
        // A municipality whose state is missing is dropped. A state with no municipalities stays
        // in the list with an empty one.
        if (uf != posicao.constEnd())
            ufs[*uf].Municipios.append(municipio);
    }
    return ufs;
}
