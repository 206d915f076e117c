/*
 * Checks the FileOps helpers, each test in its own QTemporaryDir: syncToDisk on a path and on an
 * open file, createSiblingTemp, keepAs followed by replace, and fileNameFrom. The keepAs rows show
 * that the kept name holds the original bytes. It still holds them after replace puts new content
 * under the original name, and no other file is left.
 */
#include <filesystem>

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "platform/FileOps.h"
#include "platform/QelmError.h"
#include "support/TestFiles.h"

namespace {

// qFatal stops the whole run, since a test without its input file would prove nothing.
void write(const QString &path, const QByteArray &content)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        qFatal("cannot write %s", qPrintable(path));
}

// A missing or unreadable file reads as empty, so comparisons against it fail rather than abort.
QByteArray content(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestFileOps : public QObject {
    Q_OBJECT

private slots:
    void fileNameFromTitle();
    // A sync that creates what it syncs turned a vanished copy into an empty data file.
    void syncNeverCreatesAFile()
    {
        QTemporaryDir dir;
        const QString missing = dir.filePath(QStringLiteral("Requinfo.mdbx"));
        // The path does not exist, so syncToDisk must throw and leave nothing behind.
        QVERIFY_THROWS_EXCEPTION(QelmError, FileOps::syncToDisk(missing));
        QVERIFY(!QFileInfo::exists(missing));
    }

    void siblingTempIsNewAndPrivate()
    {
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("Requinfo.mdb"));
        const auto first = FileOps::createSiblingTemp(target);
        const auto second = FileOps::createSiblingTemp(target);
        QVERIFY(first->isOpen() && second->isOpen());
        QVERIFY(first->fileName() != second->fileName());
        // Temps are named after the target plus ".tmp-" and a part that differs per call, and they
        // start open and empty.
        QVERIFY(first->fileName().startsWith(target + QStringLiteral(".tmp-")));
        QCOMPARE(first->size(), 0);
        first->write("abc");
        FileOps::syncToDisk(*first);
        QCOMPARE(content(first->fileName()), QByteArray("abc"));
    }

    void keepAsGivesASecondNameAndReplacesAnOldOne_data()
    {
        QTest::addColumn<QString>("before");
        // An empty value means nothing is at the kept path beforehand.
        QTest::newRow("new name") << "";
        QTest::newRow("replaces an older one") << "older";
        QTest::newRow("already a link to it") << "link";
    }

    void keepAsGivesASecondNameAndReplacesAnOldOne()
    {
        QFETCH(QString, before);
        QTemporaryDir dir;
        const QString original = dir.filePath(QStringLiteral("Requinfo.mdb"));
        const QString kept = original + QStringLiteral(".jet");
        write(original, "Standard Jet DB");
        if (before == QLatin1String("older"))
            write(kept, "older original");
        else if (before == QLatin1String("link"))
            std::filesystem::create_hard_link(QFile::encodeName(original).toStdString(),
                                              QFile::encodeName(kept).toStdString());

        FileOps::keepAs(original, kept);
        QCOMPARE(content(kept), QByteArray("Standard Jet DB"));
        QCOMPARE(content(original), QByteArray("Standard Jet DB"));
        // Renaming the original away afterwards must not take the kept one with it.
        write(original + QStringLiteral(".new"), "converted");
        FileOps::replace(original + QStringLiteral(".new"), original);
        QCOMPARE(content(kept), QByteArray("Standard Jet DB"));
        // replace consumes the ".new" file, so only the two names remain.
        QCOMPARE(TestFiles::entries(dir.path()),
                 (QStringList{QStringLiteral("Requinfo.mdb"), QStringLiteral("Requinfo.mdb.jet")}));
    }
};

// A workbook is proposed under its list's title: characters file systems refuse are replaced.
void TestFileOps::fileNameFromTitle()
{
    // Trace: the outer spaces are trimmed, ':' and '/' each become '_', and the inner space stays,
    // giving "Erros_ a_b".
    QCOMPARE(FileOps::fileNameFrom(QStringLiteral(" Erros: a/b "), QStringLiteral("Planilha")),
             QStringLiteral("Erros_ a_b"));
    // Each of the six refused characters becomes one '_', so eight characters stay eight.
    QCOMPARE(FileOps::fileNameFrom(QStringLiteral("<x|y>?*\\"), QStringLiteral("Planilha")),
             QStringLiteral("_x_y____"));
    // A title that is blank after trimming falls back to the second argument.
    QCOMPARE(FileOps::fileNameFrom(QStringLiteral("  "), QStringLiteral("Planilha")), QStringLiteral("Planilha"));
}

QTEST_GUILESS_MAIN(TestFileOps)
#include "tst_fileops.moc"
