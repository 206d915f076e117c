#pragma once

#include "data/TDmConexao.h"
#include "submission/ExecucaoEnvio.h"
#include "submission/ListaEnvio.h"
#include "submission/TDmExportacao.h"
#include "support/DemoModules.h"
#include "support/ScriptedPrompter.h"

// The demo copy with the registrations the demo command completes for sending, and the modules of
// a send run over it, as the submission window sets them up. The list is not loaded yet.
struct FixtureEnvio {
    ScriptedPrompter prompter;
    DemoModules modulos;
    TDmExportacao exportacao{modulos.demo.conexao()};
    TOperadora operadora = modulos.reqInfo.Operadora();
    ListaEnvio lista{modulos.demo.conexao()};
    ExecucaoEnvio execucao{modulos.demo.conexao(), operadora, modulos.plano, modulos.info, exportacao, lista};

    FixtureEnvio() { modulos.demo.completaParaEnvio(); }
};
