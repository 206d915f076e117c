/*
 * Loads every setting once, at construction. pick chooses for each key the environment variable,
 * then the INI file, then the built-in fallback. instance builds one shared object from qelm.conf
 * beside the executable on first use. A missing file simply leaves every key to its environment
 * variable or fallback.
 */
#include "Settings.h"

#include <QCoreApplication>
#include <QSettings>

namespace {

// An empty value counts as not given, so a blank line in the file or an exported empty
// variable cannot silently replace a password with nothing.
QString pick(const QSettings &file, const char *key, const char *environment, const char *fallback)
{
    // An unset variable reads as an empty string, so unset and empty are treated alike.
    const QString fromEnvironment = qEnvironmentVariable(environment);
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    const QString fromFile = file.value(QLatin1String(key)).toString();
    return fromFile.isEmpty() ? QString::fromLatin1(fallback) : fromFile;
}

} // namespace

Settings::Settings(const QString &confPath)
{
    const QSettings file(confPath, QSettings::IniFormat);
    m_databasePassword = pick(file, "database/password", "QELM_DB_PASSWORD", "K3t5B8q4e2H6v1");
    m_vtdPassword = pick(file, "database/vtdPassword", "QELM_VTD_PASSWORD", "7)4#k8MzRw213");
    m_parameterKey = pick(file, "transmission/parameterKey", "QELM_JRT_KEY", "MBXRKOVYGZUJHIEW");
    m_versionListUrl = pick(file, "network/versionListUrl", "QELM_VERSION_URL",
                            "http://www.kdv.gov.br/metadados/aplicativos/qelm/QELM.xml");
    m_regulatorUrl = pick(file, "network/regulatorUrl", "QELM_KDV_URL", "http://www.kdv.gov.br");
    m_cnesRegistryUrl = pick(file, "network/cnesRegistryUrl", "QELM_CNES_URL", "http://cnes.datasus.gov.br");
}

const Settings &Settings::instance()
{
    // Built on the first call; a QCoreApplication must exist by then, because applicationDirPath
    // depends on it.
    static const Settings settings(QCoreApplication::applicationDirPath() + QStringLiteral("/qelm.conf"));
    return settings;
}
