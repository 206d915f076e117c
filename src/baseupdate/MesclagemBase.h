#pragma once

#include <QSqlDatabase>

#include "baseupdate/ContextoMesclagem.h"
#include "platform/Progress.h"

// Merges the regulator's package into the local data file, every step in its order, inside one
// transaction: whatever fails rolls it all back and goes on up, leaving the file as it was.
class MesclagemBase {
public:
    static constexpr int totalPassos = 15;

    // Both connections stay the caller's; the local one must have no open transaction.
    MesclagemBase(const QSqlDatabase &pacote, const QSqlDatabase &local);

    // Receives the steps done, 0 to totalPassos; an exception thrown from it ends the merge as any
    // failure does.
    void DefineBarraProgresso(ProgressCallback passos) { m_passos = std::move(passos); }
    void DefineProgressoLinhas(ProgressoLinhas linhas)
    {
        m_contexto.DefineProgressoLinhas(std::move(linhas));
    }

    // What changed, by upper-case table name.
    ContagemMesclagem Executa();

private:
    void mescla();
    void operadora();
    void situacoes();
    void passo() { reportProgress(m_passos, ++m_passo); }

    QSqlDatabase m_local;
    ContextoMesclagem m_contexto;
    ProgressCallback m_passos;
    int m_passo = 0;
};
