/*
 * Gives the command line the submission window's working list and runs: the list is loaded from
 * the opened connection at construction, and check runs draw their progress on the terminal. The
 * member initialisers read modulos, so modulos must stay declared before lista and execucao.
 */
#include "CliEnvio.h"

#include "ConsoleProgress.h"
#include "data/modules/TDMReqInfo.h"

CliEnvio::CliEnvio(std::unique_ptr<ModulosDados> modulosAbertos)
    : modulos(std::move(modulosAbertos)), lista(*modulos->conexao),
      execucao(*modulos->conexao, modulos->reqInfo->Operadora(), *modulos->plano, *modulos->infoPlano,
               *modulos->exportacao, lista)
{
    lista.Carrega();
}

ExecucaoEnvio::Resultado CliEnvio::critica(ExecucaoEnvio::Modo modo, int linha)
{
    ConsoleProgress progress(QStringLiteral("Verificando informações dos Planos..."));
    const ProgressCallback desenha = progress.callback();
    // Converts done/total to a percent, with 100 when the total is 0; for example 3 of 8 draws 37.
    // The callback is cleared after the run because it refers to the local progress object.
    execucao.DefineProgresso([&](int feitos, int total) { desenha(total > 0 ? feitos * 100 / total : 100); });
    ExecucaoEnvio::Resultado resultado = execucao.ExecutarCritica(modo, linha);
    execucao.DefineProgresso({});
    return resultado;
}

int CliEnvio::linhaDoPlano(int seqPlano) const
{
    for (int i = 0; i < lista.tamanho(); ++i) {
        if (lista.linhas().at(i).Seq_Plano == seqPlano)
            return i;
    }
    return -1;
}
