#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include "data/modules/TDmMunicipio.h"
#include "plans/CriticaAreaAtuacao.h"

class TdmInfoPlano;
struct PlanoEmEdicao;

// The lists and moves of the "Área de atuação" page over the plan being edited. A state's
// municipalities are read when the state is first shown, one query each.
class AreaAtuacaoPlano {
public:
    using Municipio = CriticaAreaAtuacao::Municipio;
    using Uf = TDmMunicipio::Uf; // Municipios stays empty

    AreaAtuacaoPlano(const TdmInfoPlano &dmInfoPlano, PlanoEmEdicao &plano);

    // Reads the states of TB_UFS.
    void Carrega();
    int TotalUfs() const { return int(m_ufs.size()); }

    // regiao 0 is "Todas".
    QList<QVariantMap> Regioes() const;
    QList<Uf> Ufs(int regiao) const;
    QList<Uf> UfsDisponiveis(int regiao) const;
    QList<Uf> UfsDoPlano() const;
    // The state's municipalities not chosen whose name begins with pesquisa (any case), by name.
    QList<Municipio> MunicipiosDisponiveis(const QString &cdUf, const QString &pesquisa = {});
    // The chosen municipalities by name; filtroUf empty is "Nenhum".
    QList<Municipio> MunicipiosDoPlano(const QString &filtroUf = {}) const;

    // Unknown codes and those already where they go are skipped.
    void IncluiUfs(const QStringList &ufs);
    void RemoveUfs(const QStringList &ufs);
    void IncluiMunicipios(const QList<int> &ids);
    void RemoveMunicipios(const QList<int> &ids);

private:
    const QList<Municipio> &municipiosDaUf(const QString &cdUf);
    const Municipio *municipio(int id) const;

    const TdmInfoPlano &m_dmInfoPlano;
    PlanoEmEdicao &m_plano;
    QList<Uf> m_ufs;
    QHash<QString, QList<Municipio>> m_municipiosPorUf;
    QHash<int, Municipio> m_municipiosPorId;
};
