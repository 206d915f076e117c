/*
 * Checks where each Settings getter takes its value from, in rising priority: the built-in
 * default, then a non-empty key in the configuration file, then an environment variable. Each data
 * row names a getter with its INI section, key, variable and two expected values, and sources
 * walks the same four steps for every row. Each row starts without a configuration file and ends
 * with its variable unset.
 */
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "platform/Settings.h"

using Getter = const QString &(Settings::*)() const;
// Registering the pointer-to-member type lets a test column carry which getter to call.
Q_DECLARE_METATYPE(Getter)

class TestSettings : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void sources_data();
    void sources();

private:
    void writeConf(const QByteArray &content);

    // All rows share this directory; init deletes the file so that no row sees the previous row's
    // content.
    QTemporaryDir m_dir;
    QString m_confPath;
    // Holds the name of the variable the current row sets, so that cleanup can unset it even when
    // a comparison fails midway.
    QByteArray m_environment;
};

void TestSettings::init()
{
    QVERIFY(m_dir.isValid());
    m_confPath = m_dir.filePath(QStringLiteral("qelm.conf"));
    QFile::remove(m_confPath);
}

void TestSettings::cleanup()
{
    if (!m_environment.isEmpty())
        qunsetenv(m_environment.constData());
}

void TestSettings::writeConf(const QByteArray &content)
{
    QFile file(m_confPath);
    // Opening WriteOnly truncates the file, so each call replaces its whole content.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

void TestSettings::sources_data()
{
    QTest::addColumn<Getter>("getter");
    QTest::addColumn<QByteArray>("section");
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("environment");
    QTest::addColumn<QString>("builtIn");
    QTest::addColumn<QString>("inFile");

    // The file values carry the characters an INI reader may take for comments or escapes.
    QTest::newRow("database password")
        << &Settings::databasePassword << QByteArray("database") << QByteArray("password")
        << QByteArray("QELM_DB_PASSWORD") << "K3t5B8q4e2H6v1"
        << "a#b;c=d";
    QTest::newRow("older system password")
        << &Settings::vtdPassword << QByteArray("database") << QByteArray("vtdPassword")
        << QByteArray("QELM_VTD_PASSWORD") << "7)4#k8MzRw213"
        << "7)4#k8MzRw213";
    QTest::newRow("parameter key") << &Settings::parameterKey << QByteArray("transmission")
                                   << QByteArray("parameterKey") << QByteArray("QELM_JRT_KEY")
                                   << "MBXRKOVYGZUJHIEW"
                                   << "ABCDEFGHIJKLMNOP";
    QTest::newRow("version list") << &Settings::versionListUrl << QByteArray("network")
                                  << QByteArray("versionListUrl") << QByteArray("QELM_VERSION_URL")
                                  << "http://www.kdv.gov.br/metadados/aplicativos/qelm/QELM.xml"
                                  << "http://localhost:8080/QELM.xml";
    QTest::newRow("regulator") << &Settings::regulatorUrl << QByteArray("network")
                               << QByteArray("regulatorUrl") << QByteArray("QELM_KDV_URL")
                               << "http://www.kdv.gov.br"
                               << "https://kdv.example";
    QTest::newRow("establishment registry") << &Settings::cnesRegistryUrl << QByteArray("network")
                                            << QByteArray("cnesRegistryUrl") << QByteArray("QELM_CNES_URL")
                                            << "http://cnes.datasus.gov.br"
                                            << "http://localhost:8081";
}

void TestSettings::sources()
{
    QFETCH(Getter, getter);
    QFETCH(QByteArray, section);
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, environment);
    QFETCH(QString, builtIn);
    QFETCH(QString, inFile);
    m_environment = environment;
    // The variable is cleared first in case the process environment already sets it.
    qunsetenv(environment.constData());

    // A fresh Settings is built for each step, reading the file as it stands at that moment.
    QCOMPARE((Settings(m_confPath).*getter)(), builtIn);

    writeConf("[" + section + "]\n" + key + "=\n");
    // An empty value in the file counts as absent, so the built-in default still wins.
    QCOMPARE((Settings(m_confPath).*getter)(), builtIn);

    // The value is quoted so that its special characters reach the getter unchanged.
    writeConf("[" + section + "]\n" + key + "=\"" + inFile.toUtf8() + "\"\n");
    QCOMPARE((Settings(m_confPath).*getter)(), inFile);

    qputenv(environment.constData(), "from-environment");
    // The environment must win over the file value written just before.
    QCOMPARE((Settings(m_confPath).*getter)(), QStringLiteral("from-environment"));
}

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
