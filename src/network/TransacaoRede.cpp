/*
 * Turns a DatabaseError raised by a transactional write into its text, so callers can report it
 * without catching exceptions.
 */
#include "TransacaoRede.h"

#include "data/TDmConexao.h"
#include "platform/QelmError.h"

std::optional<QString> GravaEmTransacao(TDmConexao &conexao, const std::function<void()> &escreve)
{
    try {
        conexao.ExecutaEmTransacao(escreve);
    } catch (const DatabaseError &erro) {
        return erro.text();
    }
    return std::nullopt;
}
