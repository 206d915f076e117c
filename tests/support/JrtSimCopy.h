#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// The stand-in transmission program copied into a folder of its own and made the installed one
// (QELM_JRT_PATH) while the object lives.
class JrtSimCopy {
public:
    JrtSimCopy();
    ~JrtSimCopy();

    QString pasta() const { return m_dir.path(); }
    QString protocolos() const { return m_dir.filePath(QStringLiteral("Protocolos")); }

private:
    QTemporaryDir m_dir;
    QByteArray m_anterior;
};
