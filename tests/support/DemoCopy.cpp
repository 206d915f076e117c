/*
 * Gives each test a private writable copy of the demo data file. The constructor copies the file
 * into a temporary folder and connects to it. exec and completaParaEnvio change the copy through
 * that connection, and encerraPrograma drops the connection.
 */
#include "DemoCopy.h"

#include <QFile>
#include <QRegularExpression>

#include "TestFiles.h"
#include "data/TDmConexao.h"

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

void DemoCopy::encerraPrograma()
{
    // After this the connection is gone, so conexao() and exec() must not be called again.
    m_conexao.reset();
}

QList<int> DemoCopy::ints(const QList<QVariantMap> &rows, const QString &column)
{
    QList<int> values;
    for (const QVariantMap &row : rows)
        values << row.value(column).toInt();
    return values;
}

void DemoCopy::completaParaEnvio()
{
    QFile script(TestFiles::repositoryRoot() + QStringLiteral("/resources/demo/envio.sql"));
    if (!script.open(QIODevice::ReadOnly))
        qFatal("the demo's submission script is missing");
    QString texto = QString::fromUtf8(script.readAll());
    // Comments are removed first, so a ';' inside one cannot split a statement.
    texto.remove(QRegularExpression(QStringLiteral("--[^\n]*\n")));
    for (const QString &comando : texto.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        if (!comando.trimmed().isEmpty())
            exec(comando);
    }
}
