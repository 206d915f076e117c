/*
 * Derives a plan's coverage-region code from its coverage code, states and municipalities. Deriva
 * chooses by case. DoPlano feeds it the plan being edited and falls back to the stored
 * CD_REGIAO_COBERTURA when the coverage code has no rule. State and city names are compared
 * trimmed and upper-cased against the two fixed lists.
 */
#include "RegiaoCobertura.h"

#include <algorithm>

#include <QSet>

#include "plans/PlanoEmEdicao.h"

namespace {

const QStringList EstadosGrandes{"RJ", "SP", "MG", "BA", "RS", "PR"};
const QStringList CidadesGrandes{"RIO DE JANEIRO", "SAO PAULO", "BELO HORIZONTE", "PORTO ALEGRE", "CURITIBA",
                                 "BRASILIA"};

// Collapses case, padding and duplicates: {"sp ", "SP"} becomes {"SP"}.
QSet<QString> distintas(const QStringList &ufs)
{
    QSet<QString> conjunto;
    for (const QString &uf : ufs)
        conjunto.insert(uf.trimmed().toUpper());
    return conjunto;
}

qsizetype estadosGrandes(const QSet<QString> &ufs)
{
    return std::count_if(EstadosGrandes.cbegin(), EstadosGrandes.cend(),
                         [&](const QString &uf) { return ufs.contains(uf); });
}

bool temCidadeGrande(const QList<CriticaAreaAtuacao::Municipio> &municipios)
{
    return std::any_of(municipios.cbegin(), municipios.cend(), [](const CriticaAreaAtuacao::Municipio &m) {
        return CidadesGrandes.contains(m.NM_MUNC.trimmed().toUpper());
    });
}

} // namespace

std::optional<int> RegiaoCobertura::Deriva(int cdAbrangencia, const QStringList &ufs,
                                           const QList<CriticaAreaAtuacao::Municipio> &municipios, int totalUfs,
                                           CriticaAreaAtuacao &regras)
{
    const QSet<QString> estados = distintas(ufs);
    switch (cdAbrangencia) {
    case 1:
        return 1;
    case 2: {
        if (ufs.isEmpty())
            return 0;
        // Distinct states are counted here, but the raw list size is compared with totalUfs. With
        // 27 states, {RJ,SP,MG} gives 1, {RJ,ES} gives 2, and one state gives 0.
        if (estados.size() > 1 && ufs.size() < totalUfs)
            return estadosGrandes(estados) >= 3 ? 1 : 2;
        return 0;
    }
    case 3:
        if (ufs.isEmpty())
            return 0;
        if (estadosGrandes(estados) >= 3)
            return 1;
        // {AC} gives 3. {SP}, or any two entries, gives 2.
        return !estados.contains(QStringLiteral("SP")) && ufs.size() < 2 ? 3 : 2;
    case 4:
        // Needs at least two municipalities and ExcedeMetade false: two small cities give 5.
        if (municipios.size() >= 2 && !regras.ExcedeMetade(municipios))
            return temCidadeGrande(municipios) ? 4 : 5;
        return 0;
    case 5:
        if (municipios.isEmpty())
            return 0;
        if (temCidadeGrande(municipios))
            return 4;
        // One municipality outside the list gives 6.
        return municipios.size() == 1 ? 6 : 5;
    default:
        // Any other code, 0 included, has no rule.
        return std::nullopt;
    }
}

QVariant RegiaoCobertura::DoPlano(const PlanoEmEdicao &plano, int totalUfs, CriticaAreaAtuacao &regras)
{
    const std::optional<int> regiao =
        Deriva(plano.codigo("CD_ABRANGENCIA"), plano.ufs, plano.municipios, totalUfs, regras);
    // The fallback keeps whatever is stored, a null value included.
    return regiao ? QVariant(*regiao) : plano.linha.value(QStringLiteral("CD_REGIAO_COBERTURA"));
}
