/*
 * Counts every import error but keeps only the first m_limite of them, so the report lists those
 * followed by a closing row that gives the number left out.
 */
#include "ErrosImportacao.h"

#include "platform/PtBr.h"

void ErrosImportacao::Adiciona(const QString &campo, const QString &mensagem, qint64 linha)
{
    // The sequence is the running total, so kept errors are numbered from 1 up to the limit. With
    // a limit of 10000 and 10012 errors, 12 are omitted.
    ++m_total;
    if (m_erros.size() < m_limite)
        m_erros.append({m_total, campo, mensagem, linha});
}

void ErrosImportacao::Esvazia()
{
    m_total = 0;
    m_erros.clear();
}

QList<QVariantMap> ErrosImportacao::linhasRelatorio() const
{
    QList<QVariantMap> linhas;
    // The extra slot is for the closing row.
    linhas.reserve(m_erros.size() + 1);
    for (const Erro &erro : m_erros)
        linhas.append({{QStringLiteral("Sequencia"), erro.sequencia},
                       {QStringLiteral("NomeCampo"), erro.campo},
                       {QStringLiteral("NomeErro"), erro.mensagem},
                       {QStringLiteral("linhaArquivo"), erro.linha}});
    if (omitidos() > 0)
        linhas.append({{QStringLiteral("Sequencia"), QString()},
                       {QStringLiteral("NomeCampo"), QString()},
                       {QStringLiteral("NomeErro"), textoOmitidos()},
                       {QStringLiteral("linhaArquivo"), QString()}});
    return linhas;
}

QString ErrosImportacao::textoOmitidos() const
{
    if (omitidos() <= 0)
        return {};
    // The count is formatted with no decimals.
    return QStringLiteral("Mais %1 erro(s) não listado(s).").arg(PtBr::formatNumber(double(omitidos()), 0));
}
