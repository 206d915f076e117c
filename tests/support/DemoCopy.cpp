#include "DemoCopy.h"

#include "TestFiles.h"
#include "app/TDmConexao.h"

DemoCopy::DemoCopy()
{
    TestFiles::copyInto(TestFiles::repositoryRoot() + QStringLiteral("/resources/demo/Requinfo.mdb"),
                        m_dir.path(), TDmConexao::nomeArquivoDados);
    m_conexao = std::make_unique<TDmConexao>(m_dir.path());
    if (!m_conexao->ConectaBase())
        qFatal("the demo data file is not current");
}

DemoCopy::~DemoCopy() = default;

void DemoCopy::exec(const QString &sql, const QVariantList &params)
{
    m_conexao->ExecutaComando(sql, params);
}

QList<int> DemoCopy::ints(const QList<QVariantMap> &rows, const QString &column)
{
    QList<int> values;
    for (const QVariantMap &row : rows)
        values << row.value(column).toInt();
    return values;
}
