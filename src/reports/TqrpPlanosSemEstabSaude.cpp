/*
 * Takes the plan rows once at construction, so quantidade() and prepara() work on the same rows;
 * prepara() hands them to ListaPlanosLote with a fixed title.
 */
#include "TqrpPlanosSemEstabSaude.h"

#include "ListaPlanosLote.h"
#include "data/modules/TDmPlano.h"

TqrpPlanosSemEstabSaude::TqrpPlanosSemEstabSaude(const TDmPlano &plano, const TOperadora &operadora)
    : m_operadora(operadora), m_linhas(plano.cdsSemEstabSaude())
{
}

PreparedReport TqrpPlanosSemEstabSaude::prepara() const
{
    return ListaPlanosLote::prepara(QStringLiteral("Relação de planos sem vínculo com estabelecimento de saúde"),
                                    m_linhas, m_operadora);
}
