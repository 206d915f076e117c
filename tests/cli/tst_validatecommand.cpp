#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

#include "support/CliProcess.h"
#include "support/JrtSimCopy.h"

using CliProcess::cli;
using CliProcess::Run;

namespace {

const QString Arquivo = QStringLiteral("12345505032009140709.QEL");

} // namespace

class TestValidateCommand : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_demo = m_dir.filePath(QStringLiteral("demo"));
        QCOMPARE(cli({QStringLiteral("demo"), m_demo}).exitCode, 0);
        QCOMPARE(cli({QStringLiteral("--data-dir"), m_demo, QStringLiteral("generate"), QStringLiteral("--all"),
                      QStringLiteral("--now"), QStringLiteral("05/03/2009 14:07:09")})
                     .exitCode,
                 0);
        m_gerado = QDir(m_demo).filePath(Arquivo);
    }

    // The generated file is sound, alone and against its data file; a copy with one damaged line
    // is refused with the line and column.
    void soundAndDamagedFiles()
    {
        const Run alone = cli({QStringLiteral("validate"), m_gerado});
        QCOMPARE(alone.exitCode, 0);
        QCOMPARE(alone.out.trimmed(), QStringLiteral("O arquivo %1 está correto: 56 linha(s), 6 plano(s).").arg(Arquivo));

        const Run json = cli({QStringLiteral("--data-dir"), m_demo, QStringLiteral("validate"), m_gerado,
                              QStringLiteral("--json")});
        QCOMPARE(json.exitCode, 0);
        const QJsonObject sound = QJsonDocument::fromJson(json.out.toUtf8()).object();
        QVERIFY2(sound.value(QStringLiteral("valid")).toBool(), qPrintable(json.out));
        QVERIFY(sound.value(QStringLiteral("dataChecked")).toBool());
        QCOMPARE(sound.value(QStringLiteral("plans")).toInt(), 6);

        QTemporaryDir copia;
        const QString danificado = copia.filePath(Arquivo);
        QFile origem(m_gerado);
        QVERIFY(origem.open(QIODevice::ReadOnly));
        QByteArray bytes = origem.readAll();
        bytes.insert(bytes.indexOf("\r\n"), 'X');
        QFile destino(danificado);
        QVERIFY(destino.open(QIODevice::WriteOnly) && destino.write(bytes) == bytes.size());
        destino.close();

        const Run refused = cli({QStringLiteral("validate"), danificado});
        QCOMPARE(refused.exitCode, 1);
        QVERIFY2(refused.out.startsWith(
                     QStringLiteral("Linha 1, coluna 78: linha com 78 caracteres; o registro \"00\" tem 77\n")),
                 qPrintable(refused.out));
        QVERIFY(refused.out.contains(QStringLiteral("tem 1 problema(s) e não pode ser enviado")));

        const Run refusedJson = cli({QStringLiteral("validate"), danificado, QStringLiteral("--json")});
        QCOMPARE(refusedJson.exitCode, 1);
        const QJsonObject problema = QJsonDocument::fromJson(refusedJson.out.toUtf8())
                                         .object()
                                         .value(QStringLiteral("problems"))
                                         .toArray()
                                         .first()
                                         .toObject();
        QCOMPARE(problema.value(QStringLiteral("line")).toInt(), 1);
        QCOMPARE(problema.value(QStringLiteral("column")).toInt(), 78);
    }

    // Once a plan of the file has gone out in another send, the file is refused against the data
    // file, though it is still sound by itself.
    void planSentSinceIsRefused()
    {
        JrtSimCopy jrt;
        const QString senha = m_dir.filePath(QStringLiteral("senha"));
        QFile arquivo(senha);
        QVERIFY(arquivo.open(QIODevice::WriteOnly) && arquivo.write("demo1234\n") == 9);
        arquivo.close();
        QCOMPARE(cli({QStringLiteral("--data-dir"), m_demo, QStringLiteral("send"), QStringLiteral("--plans"),
                      QStringLiteral("452115993"), QStringLiteral("--password-file"), senha})
                     .exitCode,
                 0);

        const Run run = cli({QStringLiteral("--data-dir"), m_demo, QStringLiteral("validate"), m_gerado});
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.out.contains(QStringLiteral("campo SEQ_PLANO: o plano 0000000015 já foi enviado à KDV")),
                 qPrintable(run.out));
        QCOMPARE(cli({QStringLiteral("validate"), m_gerado}).exitCode, 0);
    }

    void unreadableOrBadUsageExitsWithTwo()
    {
        const Run missing = cli({QStringLiteral("validate"), m_dir.filePath(QStringLiteral("nada.QEL"))});
        QCOMPARE(missing.exitCode, 2);
        QVERIFY2(missing.err.contains(QStringLiteral("Não foi possível ler o arquivo")), qPrintable(missing.err));

        const Run usage = cli({QStringLiteral("validate")});
        QCOMPARE(usage.exitCode, 2);
        QVERIFY(usage.err.contains(QStringLiteral("uso:")));
    }

private:
    QTemporaryDir m_dir;
    QString m_demo;
    QString m_gerado;
};

QTEST_GUILESS_MAIN(TestValidateCommand)
#include "tst_validatecommand.moc"
