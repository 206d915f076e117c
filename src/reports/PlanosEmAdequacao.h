#pragma once

#include <QString>

#include "PreparedReport.h"

class TDmConexao;

// The selection of plans under adaptation that the not-consistent and the collective-plan
// reports share: the statement with the report's own extra conditions.
class PlanosEmAdequacao {
public:
    static std::unique_ptr<ReportRowSource> linhas(TDmConexao &conexao, const QString &colunasExtras,
                                                   const QString &condicoesExtras);
};
