/*
 * Reads a plan's coverage area through one of two statements prepared once, the municipality one
 * or the state one as the coverage kind decides, and keeps the last result.
 */
#include "AreaAbrangencia.h"

AreaAbrangencia::AreaAbrangencia(const QSqlDatabase &db, const QString &cdOper)
    : m_cdOper(cdOper),
      m_qryMunicipios(
          db,
          QStringLiteral("SELECT PM.SEQ_PLANO, PM.ID_MUNC, M.CD_UF, M.NM_MUNC FROM RL_PLANOS_MUNICIPIO PM, "
                         "TB_MUNICIPIOS M WHERE PM.CD_OPER = ? AND M.ID_MUNC = PM.ID_MUNC "
                         "AND PM.SEQ_PLANO = ?")),
      m_qryUfs(db, QStringLiteral("SELECT PUF.SEQ_PLANO, PUF.CD_UF, M.NM_UF FROM RL_PLANOS_UF PUF, TB_UFS M "
                                  "WHERE PUF.CD_OPER = ? AND M.CD_UF = PUF.CD_UF AND PUF.SEQ_PLANO = ?"))
{
}

const AreaAbrangencia::Area &AreaAbrangencia::Abre(int cdAbrangencia, int seqPlano)
{
    const bool municipios = porMunicipio(cdAbrangencia);
    // The kept area is reused only for the same plan and the same kind: plan 7 asked with kind 4
    // and then with kind 2 reads twice, since the second call needs states.
    if (m_lida && m_seqPlano == seqPlano && m_porMunicipio == municipios)
        return m_area;
    // Emptied first, so rows of an earlier plan are never mixed with this one's.
    m_area = {};
    DirectQuery &query = municipios ? m_qryMunicipios : m_qryUfs;
    query.exec({m_cdOper, seqPlano});
    while (query.next()) {
        if (municipios)
            m_area.municipios.append(
                {query.value(1).toInt(), query.value(2).toString(), query.value(3).toString()});
        else
            m_area.ufs.append(query.value(1).toString());
    }
    // Releases the statement's result so it can be bound and run again.
    query.finish();
    m_seqPlano = seqPlano;
    m_porMunicipio = municipios;
    m_lida = true;
    return m_area;
}
