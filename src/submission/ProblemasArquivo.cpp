/*
 * Records the problems found in the submission file by line and column, counting every one but
 * storing at most Limite, and formats each one as a Portuguese message.
 */
#include "ProblemasArquivo.h"

QString ProblemasArquivo::Problema::texto() const
{
    if (campo.isEmpty())
        return QStringLiteral("Linha %1, coluna %2: %3").arg(linha).arg(coluna).arg(mensagem);
    return QStringLiteral("Linha %1, coluna %2, campo %3: %4").arg(linha).arg(coluna).arg(campo, mensagem);
}

void ProblemasArquivo::adiciona(qint64 linha, int coluna, const QString &campo, const QString &mensagem)
{
    ++m_total;
    if (m_lista.size() < Limite)
        m_lista.append({linha, coluna, campo, mensagem});
}
