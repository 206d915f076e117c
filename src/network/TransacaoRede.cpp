#include "TransacaoRede.h"

#include <exception>

#include "data/TDmConexao.h"
#include "platform/QelmError.h"

std::optional<QString> GravaEmTransacao(TDmConexao &conexao, const std::function<void()> &escreve)
{
    conexao.IniciaTransacao();
    try {
        escreve();
        conexao.ConfirmaTransacao();
    } catch (const DatabaseError &erro) {
        conexao.DesfazTransacao();
        return erro.text();
    } catch (const std::exception &) {
        conexao.DesfazTransacao();
        throw;
    }
    return std::nullopt;
}
