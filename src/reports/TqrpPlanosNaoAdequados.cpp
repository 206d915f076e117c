/*
 * Reads the plans with pending adaptation once, in the constructor, from TDmPlano::cdsNaoAdequados
 * and keeps its own copy of the rows. PerguntaVisualizar asks whether to show them, and prepara
 * lists them through ListaPlanosLote. Data that changes later needs a new object.
 */
#include "TqrpPlanosNaoAdequados.h"

#include "ListaPlanosLote.h"
#include "common/Prompter.h"
#include "data/modules/TDmPlano.h"

TqrpPlanosNaoAdequados::TqrpPlanosNaoAdequados(const TDmPlano &plano, const TOperadora &operadora)
    : m_operadora(operadora), m_linhas(plano.cdsNaoAdequados())
{
}

bool TqrpPlanosNaoAdequados::PerguntaVisualizar() const
{
    // An empty list returns false without asking.
    const qint64 n = quantidade();
    if (n == 0)
        return false;
    // The singular text is used for exactly one plan; otherwise %1 takes the count, so 3 gives
    // "Existem 3 planos...". Each \r starts a new line.
    const QString texto = n == 1 ? QStringLiteral("Existe 1 plano com pendências de adequação.\r\r"
                                                  "Deseja ver o plano não adequado?")
                                 : QStringLiteral("Existem %1 planos com pendências de adequação.\r\r"
                                                  "Deseja ver a relação de planos não adequados?")
                                       .arg(n);
    // Only a Yes answer returns true; No gives false.
    return Prompter::current().message(texto, Prompter::Kind::Confirmation, Prompter::Yes | Prompter::No) ==
           Prompter::Yes;
}

PreparedReport TqrpPlanosNaoAdequados::prepara() const
{
    return ListaPlanosLote::prepara(QStringLiteral("Relação de planos não adequados"), m_linhas, m_operadora);
}
