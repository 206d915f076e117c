#pragma once

#include <optional>

#include <QList>
#include <QStringList>
#include <QVariant>

#include "plans/CriticaAreaAtuacao.h"

struct PlanoEmEdicao;

// The coverage region (CD_REGIAO_COBERTURA) a plan's area gives for its coverage kind.
class RegiaoCobertura {
public:
    // 1 to 6, or 0 when the area gives none; nothing for a coverage kind the rule does not know,
    // whose stored region then stays. totalUfs is the number of rows of TB_UFS.
    static std::optional<int> Deriva(int cdAbrangencia, const QStringList &ufs,
                                     const QList<CriticaAreaAtuacao::Municipio> &municipios, int totalUfs,
                                     CriticaAreaAtuacao &regras);
    // The region of the plan as edited: derived from its area, or the stored one.
    static QVariant DoPlano(const PlanoEmEdicao &plano, int totalUfs, CriticaAreaAtuacao &regras);
};
