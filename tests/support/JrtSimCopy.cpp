/*
 * Installs a private copy of jrt-sim as QELM_JRT_PATH for the object's lifetime and puts the
 * variable back afterwards.
 */
#include "JrtSimCopy.h"

#include <QFile>

JrtSimCopy::JrtSimCopy() : m_anterior(qgetenv("QELM_JRT_PATH"))
{
    const QString programa = m_dir.filePath(QStringLiteral("jrt-sim"));
    if (!QFile::copy(QStringLiteral(QELM_JRT_SIM), programa) ||
        !QFile::setPermissions(programa, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        qFatal("jrt-sim could not be copied");
    qputenv("QELM_JRT_PATH", QFile::encodeName(programa));
}

JrtSimCopy::~JrtSimCopy()
{
    // A variable that was unset or empty before ends up unset.
    if (m_anterior.isEmpty())
        qunsetenv("QELM_JRT_PATH");
    else
        qputenv("QELM_JRT_PATH", m_anterior);
}
