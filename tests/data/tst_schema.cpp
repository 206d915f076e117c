/*
 * Checks the schema code in three ways. A file from Schema::createEmptyFile must describe the same
 * tables, columns, key positions and IX_ indexes as the regulator's current file after
 * AccessConverter::convert. Keys and text comparisons must ignore case. Schema::createIndexes must
 * tolerate absent columns and repeated runs. describe and indexNames turn a connection into sorted
 * text lists so that two files can be compared entry by entry.
 */
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include "data/AccessConverter.h"
#include "data/Schema.h"
#include "platform/QelmError.h"
#include "platform/SqlConnection.h"
#include "support/TestFiles.h"

namespace {

// Every table as "name: column type pk, ...", upper-cased names, for comparing two files.
QStringList describe(const SqlConnection &db)
{
    QStringList tables;
    // Sorting by upper(name) makes the order independent of how each file cased its table names.
    QSqlQuery names = db.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY upper(name)"));
    while (names.next()) {
        const QString table = names.value(0).toString();
        QStringList columns;
        // pk is the column's position in the primary key, or 0 outside it, so a difference in keys
        // shows up in the text.
        QSqlQuery info = db.exec(QStringLiteral("SELECT name, type, pk FROM pragma_table_info(?)"), {table});
        while (info.next()) {
            // Our own column, which the upgrade adds to the regulator's files.
            if (info.value(0).toString().toUpper() == QLatin1String("NM_ARQ_ENVIO"))
                continue;
            // Column names are upper-cased but types are kept as reported, so a differing declared
            // type still fails the comparison.
            columns << QStringLiteral("%1 %2 %3").arg(info.value(0).toString().toUpper(), info.value(1).toString(),
                                                     info.value(2).toString());
        }
        tables << table.toUpper() + QStringLiteral(": ") + columns.join(QStringLiteral(", "));
    }
    return tables;
}

QStringList indexNames(const SqlConnection &db)
{
    QStringList names;
    // Only names starting with IX_ are kept, which leaves out the indexes SQLite creates by itself
    // for keys and unique constraints.
    QSqlQuery query = db.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND name LIKE 'IX_%' "
                                             "ORDER BY name"));
    while (query.next())
        names << query.value(0).toString();
    return names;
}

} // namespace

class TestSchema : public QObject {
    Q_OBJECT

private slots:
    void emptyFileMatchesTheRegulatorsCurrentFile()
    {
        QTemporaryDir dir;
        const QString empty = dir.filePath(QStringLiteral("empty.mdb"));
        const QString converted = dir.filePath(QStringLiteral("converted.mdb"));
        Schema::createEmptyFile(empty);
        AccessConverter::convert(TestFiles::fixture(QStringLiteral("jet/current/Requinfo.mdb")), converted,
                                 AccessConverter::Existing::Refuse);

        SqlConnection emptyDb(empty, SqlConnection::Mode::ReadOnly);
        SqlConnection convertedDb(converted, SqlConnection::Mode::ReadOnly);
        const QStringList ours = describe(emptyDb);
        const QStringList theirs = describe(convertedDb);
        // Sizes are compared first, then table by table, so a mismatch reports the one differing
        // table rather than two whole lists.
        QCOMPARE(ours.size(), theirs.size());
        for (int i = 0; i < ours.size(); ++i)
            QCOMPARE(ours.at(i), theirs.at(i));
        QCOMPARE(indexNames(emptyDb), indexNames(convertedDb));
        // Naming one index explicitly keeps the test from passing when both lists are empty.
        QVERIFY(indexNames(emptyDb).contains(QStringLiteral("IX_RL_PLANOS_ESTAB_SAUDE_SEQ_PLANO")));

        // The marker table must exist in a new file and hold no rows.
        QSqlQuery marker = emptyDb.exec(QStringLiteral("SELECT count(*) FROM MSYSACCESSDATA"));
        QVERIFY(marker.next());
        QCOMPARE(marker.value(0).toInt(), 0);
    }

    void keysRefuseDuplicatesAndTextIgnoresCase()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Requinfo.mdb"));
        Schema::createEmptyFile(path);
        SqlConnection db(path, SqlConnection::Mode::ReadWrite);
        db.exec(QStringLiteral("INSERT INTO TB_UFS (CD_UF, NM_UF) VALUES (?, ?)"), {QStringLiteral("SP"), QStringLiteral("SAO PAULO")});
        // Inserting 'sp' after 'SP' must fail, so the key on CD_UF compares without regard to
        // case.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, db.exec(QStringLiteral("INSERT INTO TB_UFS (CD_UF) VALUES ('sp')")));
        // A search in mixed case must still find the upper-case name stored above.
        QSqlQuery found = db.exec(QStringLiteral("SELECT count(*) FROM TB_UFS WHERE NM_UF = ?"), {QStringLiteral("Sao Paulo")});
        QVERIFY(found.next());
        QCOMPARE(found.value(0).toInt(), 1);
    }

    void indexesSkipMissingColumnsAndCanBeRepeated()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("old.mdb"));
        {
            SqlConnection db(path, SqlConnection::Mode::Create);
            db.exec(QStringLiteral("CREATE TABLE TB_Planos (SEQ_PLANO INTEGER)"));
            // Running twice while NR_REG_PLANO is absent must neither throw nor create any index.
            Schema::createIndexes(db.database());
            Schema::createIndexes(db.database());
            QVERIFY(indexNames(db).isEmpty());
            db.exec(QStringLiteral("ALTER TABLE TB_Planos ADD COLUMN NR_REG_PLANO TEXT(9)"));
            // Once the column exists, the same call adds exactly the one index that can now be
            // built.
            Schema::createIndexes(db.database());
            QCOMPARE(indexNames(db), QStringList{QStringLiteral("IX_TB_Planos_NR_REG_PLANO")});
        }
        // The path already holds the file created in the block above, so creating an empty file
        // there must throw.
        QVERIFY_THROWS_EXCEPTION(QelmError, Schema::createEmptyFile(path));
    }
};

QTEST_GUILESS_MAIN(TestSchema)
#include "tst_schema.moc"
