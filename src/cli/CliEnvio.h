#pragma once

#include <memory>

#include "app/ModulosDados.h"
#include "submission/ExecucaoEnvio.h"
#include "submission/ListaEnvio.h"

// The submission window without its window: the working list and its runs over the data folder.
struct CliEnvio {
    explicit CliEnvio(std::unique_ptr<ModulosDados> modulosAbertos);

    // A check run with the progress bar on the terminal.
    ExecucaoEnvio::Resultado critica(ExecucaoEnvio::Modo modo, int linha = 0);
    // The row of the plan in the list; -1 when it is not there.
    int linhaDoPlano(int seqPlano) const;

    std::unique_ptr<ModulosDados> modulos;
    ListaEnvio lista;
    ExecucaoEnvio execucao;
};
