#pragma once

#include <QDate>
#include <QStringList>

#include "data/TDmConexao.h"
#include "data/modules/SqlRows.h"
#include "submission/CriticaPlano.h"
#include "submission/TDmExportacao.h"
#include "support/DemoModules.h"
#include "support/ScriptedPrompter.h"

// A demo copy with the checks of one run, set up as the run sets them up, dated 01/10/2008.
struct FixtureCritica {
    static inline const QDate Hoje{2008, 10, 1};

    ScriptedPrompter prompter;
    DemoModules modulos;
    TDmExportacao exportacao{modulos.demo.conexao()};
    TOperadora operadora = modulos.reqInfo.Operadora();
    CriticaPlano critica{modulos.demo.conexao(), operadora, exportacao, modulos.plano, modulos.info};

    // Changes the demo data, then starts the run.
    void inicia(const QStringList &comandos = {})
    {
        for (const QString &comando : comandos)
            modulos.demo.exec(comando);
        critica.IniciaExecucao(Hoje);
    }

    ContextoPlano contexto(int seqPlano)
    {
        return critica.CarregaContexto(
            SqlRows::first(modulos.demo.conexao().ADOConnection(),
                           QStringLiteral("SELECT * FROM TB_PLANOS WHERE SEQ_PLANO = ?"), {seqPlano}));
    }

    // The recorded errors as "field|message".
    QStringList erros() const
    {
        QStringList erros;
        for (const ErroCarga &erro : exportacao.cdsErrosCarga())
            erros << erro.NomeCampo + QLatin1Char('|') + erro.NomeErro;
        return erros;
    }
};
