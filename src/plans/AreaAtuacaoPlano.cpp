/*
 * Serves the plan's coverage-area page with lists of states and municipalities filtered against
 * what the PlanoEmEdicao already holds. It also makes the moves that add to or remove from
 * plano.ufs and plano.municipios. Carrega must run first, since the state lists read m_ufs. A
 * state's municipalities are read from TdmInfoPlano on first request and cached per state code.
 * Each one read is also indexed by id, and IncluiMunicipios accepts only ids found there. State
 * codes are compared trimmed and upper-cased throughout, so " rj " and "RJ" match.
 */
#include "AreaAtuacaoPlano.h"

#include <algorithm>

#include <QSet>

#include "data/modules/TdmInfoPlano.h"
#include "plans/PlanoEmEdicao.h"
#include "platform/PtBrCollation.h"

namespace {

QString codigoUf(const QString &uf)
{
    return uf.trimmed().toUpper();
}

// Orders municipalities by name with the pt-BR collation, for the sort in MunicipiosDoPlano.
bool porNome(const CriticaAreaAtuacao::Municipio &a, const CriticaAreaAtuacao::Municipio &b)
{
    return PtBrCollation::compare(a.NM_MUNC, b.NM_MUNC) < 0;
}

} // namespace

AreaAtuacaoPlano::AreaAtuacaoPlano(const TdmInfoPlano &dmInfoPlano, PlanoEmEdicao &plano)
    : m_dmInfoPlano(dmInfoPlano), m_plano(plano)
{
}

void AreaAtuacaoPlano::Carrega()
{
    // Cleared first, so a second call replaces the states instead of appending duplicates.
    m_ufs.clear();
    for (const QVariantMap &uf : m_dmInfoPlano.cdsUFRede())
        m_ufs.append({uf.value(QStringLiteral("CD_UF")).toString(), uf.value(QStringLiteral("NM_UF")).toString(),
                      uf.value(QStringLiteral("CD_REGIAO_BRASIL")).toInt(), {}});
}

QList<QVariantMap> AreaAtuacaoPlano::Regioes() const
{
    return m_dmInfoPlano.cdsRegiaoBrasil();
}

QList<AreaAtuacaoPlano::Uf> AreaAtuacaoPlano::Ufs(int regiao) const
{
    QList<Uf> ufs;
    std::copy_if(m_ufs.cbegin(), m_ufs.cend(), std::back_inserter(ufs),
                 [regiao](const Uf &uf) { return regiao == 0 || uf.CD_REGIAO_BRASIL == regiao; });
    return ufs;
}

QList<AreaAtuacaoPlano::Uf> AreaAtuacaoPlano::UfsDisponiveis(int regiao) const
{
    QList<Uf> ufs = Ufs(regiao);
    ufs.removeIf([this](const Uf &uf) { return m_plano.ufs.contains(codigoUf(uf.CD_UF)); });
    return ufs;
}

QList<AreaAtuacaoPlano::Uf> AreaAtuacaoPlano::UfsDoPlano() const
{
    QList<Uf> ufs = m_ufs;
    ufs.removeIf([this](const Uf &uf) { return !m_plano.ufs.contains(codigoUf(uf.CD_UF)); });
    return ufs;
}

const QList<AreaAtuacaoPlano::Municipio> &AreaAtuacaoPlano::municipiosDaUf(const QString &cdUf)
{
    // The cache key is normalized, so different spellings of one code share a single query.
    const QString uf = codigoUf(cdUf);
    auto lidos = m_municipiosPorUf.constFind(uf);
    if (lidos == m_municipiosPorUf.constEnd()) {
        QList<Municipio> municipios;
        for (const TDmMunicipio::Municipio &m : m_dmInfoPlano.MunicipiosDaUf(uf)) {
            municipios.append({m.ID_MUNC, m.CD_UF, m.NM_MUNC});
            m_municipiosPorId.insert(m.ID_MUNC, municipios.last());
        }
        // An empty result is cached too, so a state with no municipalities is not queried again.
        lidos = m_municipiosPorUf.insert(uf, municipios);
    }
    // The reference points into the hash, so a caller must not hold it across another call that
    // may insert a state.
    return *lidos;
}

QList<AreaAtuacaoPlano::Municipio> AreaAtuacaoPlano::MunicipiosDisponiveis(const QString &cdUf,
                                                                           const QString &pesquisa)
{
    const QList<int> ids = m_plano.idsMunicipios();
    const QSet<int> escolhidos(ids.cbegin(), ids.cend());
    // Matching is by prefix, upper-cased on both sides. An empty search matches every name,
    // because every string starts with the empty string.
    const QString inicio = pesquisa.trimmed().toUpper();
    QList<Municipio> disponiveis;
    for (const Municipio &m : municipiosDaUf(cdUf)) {
        if (!escolhidos.contains(m.ID_MUNC) && m.NM_MUNC.toUpper().startsWith(inicio))
            disponiveis.append(m);
    }
    return disponiveis;
}

QList<AreaAtuacaoPlano::Municipio> AreaAtuacaoPlano::MunicipiosDoPlano(const QString &filtroUf) const
{
    // Works on a copy, so the plan's own order is never changed.
    QList<Municipio> municipios = m_plano.municipios;
    if (!filtroUf.isEmpty())
        municipios.removeIf([&](const Municipio &m) { return codigoUf(m.CD_UF) != codigoUf(filtroUf); });
    // A stable sort keeps the plan's order among municipalities with equal names.
    std::stable_sort(municipios.begin(), municipios.end(), porNome);
    return municipios;
}

void AreaAtuacaoPlano::IncluiUfs(const QStringList &ufs)
{
    for (const QString &uf : ufs) {
        const QString codigo = codigoUf(uf);
        const bool existe = std::any_of(m_ufs.cbegin(), m_ufs.cend(),
                                        [&](const Uf &conhecida) { return codigoUf(conhecida.CD_UF) == codigo; });
        // Only states loaded by Carrega are added, and each at most once.
        if (existe && !m_plano.ufs.contains(codigo))
            m_plano.ufs.append(codigo);
    }
}

void AreaAtuacaoPlano::RemoveUfs(const QStringList &ufs)
{
    // Removes every copy of the code; a code not in the plan changes nothing.
    for (const QString &uf : ufs)
        m_plano.ufs.removeAll(codigoUf(uf));
}

const AreaAtuacaoPlano::Municipio *AreaAtuacaoPlano::municipio(int id) const
{
    // Only a municipality of a list already shown can be moved.
    const auto conhecido = m_municipiosPorId.constFind(id);
    return conhecido == m_municipiosPorId.constEnd() ? nullptr : &*conhecido;
}

void AreaAtuacaoPlano::IncluiMunicipios(const QList<int> &ids)
{
    const QList<int> atuais = m_plano.idsMunicipios();
    // The set is updated inside the loop, so an id repeated in ids is added only once.
    QSet<int> escolhidos(atuais.cbegin(), atuais.cend());
    for (int id : ids) {
        const Municipio *m = municipio(id);
        if (m && !escolhidos.contains(id)) {
            m_plano.municipios.append(*m);
            escolhidos.insert(id);
        }
    }
}

void AreaAtuacaoPlano::RemoveMunicipios(const QList<int> &ids)
{
    const QSet<int> removidos(ids.cbegin(), ids.cend());
    // Ids that are not in the plan are ignored.
    m_plano.municipios.removeIf([&](const Municipio &m) { return removidos.contains(m.ID_MUNC); });
}
