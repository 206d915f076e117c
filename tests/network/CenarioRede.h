/*
 * Bundles a scripted prompter, the demo modules, and the lookup, report services and hospital
 * module built over the demo connection. Helpers query that database and return the texts of the
 * messages shown, filtered by kind and kept in the order they appeared.
 */
#pragma once

#include <QStringList>

#include "data/TDmConexao.h"
#include "data/modules/SqlRows.h"
#include "data/modules/TdmLookup.h"
#include "network/TDmHospital.h"
#include "reports/ReportServices.h"
#include "support/DemoModules.h"
#include "support/ScriptedPrompter.h"

// The modules network maintenance works with, over a fresh demo copy, and the messages it showed.
struct CenarioRede {
    ScriptedPrompter prompter;
    DemoModules modulos;
    // Members are built in declaration order, so modulos must stay above everything that reads its
    // connection.
    TdmLookup lookup{modulos.demo.conexao()};
    ReportServices servicos{modulos.demo.conexao(), modulos.reqInfo, modulos.plano, lookup, modulos.info};
    TDmHospital hospital{modulos.demo.conexao()};

    QSqlDatabase db() { return modulos.demo.conexao().ADOConnection(); }
    QVariant valor(const QString &sql, const QVariantList &params = {}) { return SqlRows::value(db(), sql, params); }
    QStringList textos(Prompter::Kind tipo) const
    {
        QStringList lista;
        for (const auto &m : prompter.messages)
            if (m.kind == tipo)
                lista << m.text;
        return lista;
    }
};
