#pragma once

#include <QString>
#include <QStringList>

#include "platform/Progress.h"

class QSqlRecord;
class TDmConexao;
class TdmClausula;
class TOperadora;

// Copies the operator's clauses stored in the older system's database (VTD.mdb) into
// TB_CLAUSULA_OPERADORA. Every row is checked; the ones that fail, another operator's included,
// are listed and left out.
class ImportacaoClausulaVtd {
public:
    struct Resultado {
        bool realizada = false; // false: the file holds none of the operator's clauses
        int importados = 0;
        QStringList erros;
    };

    static const QString tituloErros; // the error list's title

    ImportacaoClausulaVtd(TDmConexao &conexao, TdmClausula &clausula, const TOperadora &operadora);
    ~ImportacaoClausulaVtd();
    ImportacaoClausulaVtd(const ImportacaoClausulaVtd &) = delete;
    ImportacaoClausulaVtd &operator=(const ImportacaoClausulaVtd &) = delete;

    // Opens the file, which must be named VTD.mdb in any letter case, and tries the two tables the
    // import reads; a refusal is told to the user and answers false with the connection closed.
    bool Conecta(const QString &caminho);
    // Imports from the connected file in one transaction, tells the user the outcome and closes
    // the connection.
    Resultado Importa(const ProgressCallback &progresso = {});
    // The error lines of one row, in the order of the checks; empty when it may be imported.
    QStringList Valida(const QSqlRecord &registro);

private:
    void grava(const QSqlRecord &registro);

    TDmConexao &m_conexao;
    TdmClausula &m_clausula;
    const TOperadora &m_operadora;
};
