#pragma once

#include <QString>

// The program's fixed passwords, keys and addresses. Each comes from the environment, else from
// qelm.conf beside the program, else from the value the older program had built in.
// None of these values may be written to a log. In qelm.conf a value holding ';' or '\' must be
// written between double quotes (QSettings INI rules).
class Settings {
public:
    explicit Settings(const QString &confPath);

    // Read once, from qelm.conf in the program's directory.
    static const Settings &instance();

    const QString &databasePassword() const { return m_databasePassword; }
    const QString &vtdPassword() const { return m_vtdPassword; }
    const QString &parameterKey() const { return m_parameterKey; }
    const QString &versionListUrl() const { return m_versionListUrl; }
    const QString &regulatorUrl() const { return m_regulatorUrl; }
    // The host of the public national establishment registry, whose page the register opens.
    const QString &cnesRegistryUrl() const { return m_cnesRegistryUrl; }

private:
    QString m_databasePassword;
    QString m_vtdPassword;
    QString m_parameterKey;
    QString m_versionListUrl;
    QString m_regulatorUrl;
    QString m_cnesRegistryUrl;
};
