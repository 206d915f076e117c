/*
 * Converts Access (Jet) fixture files to SQLite with AccessConverter and reads the results back
 * through SqlConnection. initTestCase converts the current fixture once into m_current, which the
 * value and schema tests open read-only. Other tests convert into m_dir with Existing::Replace, or
 * into a fresh folder with Existing::Refuse. Row counts come from a JSON manifest, and OLE and
 * binary columns are checked against their source memo through storedJetText. Damaged, truncated,
 * Jet 3 or unwritable input must throw QelmError and leave no new file behind.
 */
#include <QFile>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include "data/AccessConverter.h"
#include "platform/ColumnType.h"
#include "platform/JetReader.h"
#include "platform/QelmError.h"
#include "platform/SqlConnection.h"
#include "support/TestFiles.h"

class TestAccessConverter : public QObject {
    Q_OBJECT

private:
    // Holds every converted file of the run, and is removed with the test object.
    QTemporaryDir m_dir;
    QString m_current; // the current fixture, converted once

    // Returns the first column of the first row. When there is no row it returns the text <no
    // row>, so a missing row shows plainly in the comparison.
    static QVariant value(const SqlConnection &db, const QString &sql)
    {
        QSqlQuery query = db.exec(sql);
        return query.next() ? query.value(0) : QVariant(QStringLiteral("<no row>"));
    }

    // Jet 4 stores text as UTF-16LE, or, marked by FF FE, as "compressed" runs of one byte per
    // character (Latin-1) that a 00 byte switches to and from UTF-16LE.
    static QString storedJetText(const QByteArray &stored)
    {
        // Without the FF FE mark, the bytes are read as plain UTF-16LE, and an odd trailing byte
        // is dropped by the division.
        if (!stored.startsWith("\xff\xfe"))
            return QString::fromUtf16(reinterpret_cast<const char16_t *>(stored.constData()), stored.size() / 2);
        QString text;
        // Text after the mark starts in one-byte mode.
        bool compressed = true;
        for (qsizetype i = 2; i < stored.size();) {
            // A 00 byte only toggles the mode and adds nothing. For example, FF FE 41 00 42 01
            // gives A, then U+0142.
            if (stored.at(i) == '\0') {
                compressed = !compressed;
                ++i;
            } else if (compressed) {
                text += QChar(uchar(stored.at(i++)));
            } else {
                // Two bytes, low byte first.
                text += QChar(char16_t(uchar(stored.at(i)) | uchar(stored.at(i + 1)) << 8));
                i += 2;
            }
        }
        return text;
    }

private slots:
    // Refuse is enough here because the target name is new in a fresh temporary folder.
    void initTestCase()
    {
        m_current = m_dir.filePath(QStringLiteral("current.sqlite"));
        AccessConverter::convert(TestFiles::fixture(QStringLiteral("jet/current/Requinfo.mdb")), m_current,
                                 AccessConverter::Existing::Refuse);
    }

    // Adds one row per key of the manifest. Each key is a fixture path under jet/, and its value
    // maps table names to row counts.
    void everyTableKeepsItsRowCount_data()
    {
        QTest::addColumn<QString>("file");
        QFile manifestFile(TestFiles::fixture(QStringLiteral("jet/manifest.json")));
        QVERIFY(manifestFile.open(QIODevice::ReadOnly));
        const QJsonObject manifest = QJsonDocument::fromJson(manifestFile.readAll()).object();
        for (const auto &file : manifest.keys())
            QTest::newRow(qPrintable(file)) << file;
    }

    void everyTableKeepsItsRowCount()
    {
        QFETCH(QString, file);
        QFile manifestFile(TestFiles::fixture(QStringLiteral("jet/manifest.json")));
        QVERIFY(manifestFile.open(QIODevice::ReadOnly));
        const QJsonObject expected = QJsonDocument::fromJson(manifestFile.readAll()).object().value(file).toObject();

        // Slashes become underscores so each fixture converts to its own flat name in m_dir; for
        // example, vtd/VTD.mdb becomes vtd_VTD.mdb.
        const QString target = m_dir.filePath(QString(file).replace(QLatin1Char('/'), QLatin1Char('_')));
        int lastPercent = -1;
        bool monotonic = true;
        // Progress must not go down and must end at 100. Once any report is lower than the one
        // before, monotonic stays false.
        AccessConverter::convert(TestFiles::fixture(QStringLiteral("jet/") + file), target,
                                 AccessConverter::Existing::Replace, [&](int percent) {
                                     monotonic = monotonic && percent >= lastPercent;
                                     lastPercent = percent;
                                 });
        QVERIFY(monotonic);
        QCOMPARE(lastPercent, 100);

        SqlConnection db(target, SqlConnection::Mode::ReadOnly);
        QSqlQuery tables = db.exec(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table'"));
        QVERIFY(tables.next());
        // The table count must equal the number of manifest entries, so an extra or missing table
        // fails even when every listed count matches.
        QCOMPARE(tables.value(0).toInt(), expected.size());
        for (auto it = expected.begin(); it != expected.end(); ++it) {
            QCOMPARE(value(db, QStringLiteral("SELECT count(*) FROM \"%1\"").arg(it.key())).toInt(), it.value().toInt());
        }
    }

    // Each row is a query on the current conversion and the value it must give back.
    void valuesReadBackExactly_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariant>("expected");
        QTest::newRow("accented name") << "SELECT NM_PSOA FROM DadosPessoas"
                                       << QVariant(QStringLiteral("Saúde Integral Paulista Assistência Médica Ltda"));
        QTest::newRow("ordinal sign") << "SELECT DE_ENDR FROM DadosPessoas"
                                      << QVariant(QStringLiteral("Avenida Paulista, 1842 - 12º andar, conjunto 125"));
        // Dates come back as text with a space and seconds, and a date without a time gets
        // 00:00:00.
        QTest::newRow("date and time") << "SELECT DT_PROTOCOLO_REGISTRO FROM TB_Planos WHERE SEQ_PLANO = 12"
                                       << QVariant(QStringLiteral("2008-07-21 14:35:12"));
        QTest::newRow("date only") << "SELECT DT_INIC_VIGN FROM DadosPessoas"
                                   << QVariant(QStringLiteral("1999-03-01 00:00:00"));
        // Currency values, including one with 4 decimals, read back as numbers.
        QTest::newRow("currency") << "SELECT VL_PAGAMENTO FROM TB_TAXA_ANTIGA WHERE SEQ_TAXA = 1" << QVariant(987.65);
        QTest::newRow("currency, 4 decimals") << "SELECT VL_DEVOLUCAO FROM TB_TAXA_ANTIGA WHERE SEQ_TAXA = 2"
                                              << QVariant(12.3456);
        QTest::newRow("double") << "SELECT QT_SALDO FROM TB_TAXA WHERE SEQ_TAXA = 2" << QVariant(1.1667);
        // A long memo must keep its full length of 4480 characters.
        QTest::newRow("long memo") << "SELECT length(TX_CLAUSULA_OPERADORA) FROM TB_CLAUSULA_OPERADORA "
                                      "WHERE CD_CLAUSULA_OPERADORA = 5"
                                   << QVariant(4480);
        // A character above U+00FF must survive, and a match at position 1 also shows that nothing
        // was added before the text.
        QTest::newRow("memo, character above U+00FF")
            << "SELECT instr(TX_CLAUSULA_OPERADORA, 'Cláusula 1.1 – Os prazos') FROM TB_CLAUSULA_OPERADORA "
               "WHERE CD_CLAUSULA_OPERADORA = 5"
            << QVariant(1);
        // char(13, 10) is CR LF, so a positive instr shows that line breaks were kept as they were
        // stored.
        QTest::newRow("memo keeps CR LF") << "SELECT instr(TX_TIPO_CLAUSULA, char(13, 10)) > 0 FROM TA_TIPO_CLAUSULA "
                                             "WHERE CD_TIPO_CLAUSULA = 4"
                                          << QVariant(1);
        // NULL must not become an empty string or zero.
        QTest::newRow("NULL stays NULL") << "SELECT CD_TIPO_FINANC IS NULL FROM TB_Planos WHERE SEQ_PLANO = 19"
                                         << QVariant(1);
        // A value of a single blank must not be trimmed to an empty one.
        QTest::newRow("single blank kept") << "SELECT LG_CONF_SEGM FROM TB_Planos WHERE SEQ_PLANO = 18"
                                           << QVariant(QStringLiteral(" "));
        // Matches an upper-case literal against the column, so text must compare without case, and
        // exactly one row must match.
        QTest::newRow("text compares without case") << "SELECT count(*) FROM OPERADORAS WHERE ds_classificacao = "
                                                       "'MEDICINA DE GRUPO'"
                                                    << QVariant(1);
    }

    void valuesReadBackExactly()
    {
        QFETCH(QString, sql);
        QFETCH(QVariant, expected);
        SqlConnection db(m_current, SqlConnection::Mode::ReadOnly);
        const QVariant actual = value(db, sql);
        // Doubles compare as numbers, so QCOMPARE's fuzzy float comparison applies. Everything
        // else compares as text, which also covers integer results such as 1 or 4480.
        if (expected.typeId() == QMetaType::Double)
            QCOMPARE(actual.toDouble(), expected.toDouble());
        else
            QCOMPARE(actual.toString(), expected.toString());
    }

    void columnTypesAndKeysFollowTheAccessFile()
    {
        SqlConnection db(m_current, SqlConnection::Mode::ReadOnly);
        QSqlQuery columns = db.exec(QStringLiteral("SELECT name, type, pk FROM pragma_table_info('TB_TAXA')"));
        QStringList seen;
        while (columns.next())
            seen << QStringLiteral("%1 %2 %3").arg(columns.value(0).toString(), columns.value(1).toString(),
                                                  columns.value(2).toString());
        QCOMPARE(seen.at(0), QStringLiteral("SEQ_TAXA INTEGER 1"));
        // Declared types keep the Access kind and, for text, its width, such as TEXT(20).
        QCOMPARE(seen.at(2), QStringLiteral("ID_PAGAMENTO TEXT(20) 0"));
        QCOMPARE(seen.at(3), QStringLiteral("DT_PAGAMENTO DATETIME 0"));
        QCOMPARE(seen.at(4), QStringLiteral("VL_PAGAMENTO CURRENCY 0"));
        QCOMPARE(seen.at(5), QStringLiteral("QT_PRODUTOS DOUBLE 0"));

        // The older schema keeps its narrower column, which the upgrade must be able to read back.
        const QString legacy = m_dir.filePath(QStringLiteral("legacy.sqlite"));
        AccessConverter::convert(TestFiles::fixture(QStringLiteral("jet/legacy/Requinfo.mdb")), legacy,
                                 AccessConverter::Existing::Replace);
        SqlConnection old(legacy, SqlConnection::Mode::ReadOnly);
        const QString declared =
            value(old, QStringLiteral("SELECT type FROM pragma_table_info('TA_SITUACAO_PLANO') WHERE name = 'DE_SITUACAO'"))
                .toString();
        // The legacy declaration must parse back as text with a width of 60.
        QCOMPARE(ColumnType::fromDeclaration(declared), (ColumnType{ColumnKind::Text, 60}));
    }

    // Each row is written as the source file: an empty file, text that is not a database, and
    // prefixes of the current fixture.
    void badInputIsRefusedAndLeavesNothing_data()
    {
        QTest::addColumn<QByteArray>("content");
        QFile access(TestFiles::fixture(QStringLiteral("jet/current/Requinfo.mdb")));
        QVERIFY(access.open(QIODevice::ReadOnly));
        const QByteArray whole = access.readAll();
        QTest::newRow("empty file") << QByteArray();
        QTest::newRow("not a database") << QByteArray("ID;NOME\n1;Hospital\n");
        QTest::newRow("truncated at an odd size") << whole.left(whole.size() / 2 + 100);
        // Cut at page boundaries: the catalog, then a table's data, end early without any read error.
        for (int pages : {3, 10, 144, 200})
            QTest::newRow(qPrintable(QStringLiteral("only the first %1 pages").arg(pages))) << whole.left(pages * 4096);
    }

    // Conversion must throw QelmError and leave only the input in the folder, so no partial target
    // or temporary file survives.
    void badInputIsRefusedAndLeavesNothing()
    {
        QFETCH(QByteArray, content);
        QTemporaryDir dir;
        const QString source = dir.filePath(QStringLiteral("in.mdb"));
        QFile file(source);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        const QString target = dir.filePath(QStringLiteral("out.sqlite"));
        QVERIFY_THROWS_EXCEPTION(QelmError, AccessConverter::convert(source, target, AccessConverter::Existing::Refuse));
        QCOMPARE(TestFiles::entries(dir.path()), QStringList{QStringLiteral("in.mdb")});
    }

    // Each file has the memo of its source file turned into an OLE column (and, in the small one,
    // a text column into a binary one) by changing only the column's type byte
    // (tests/fixtures/ole/README.md): the BLOB must hold the memo's stored bytes unchanged, which
    // decode to the text the source file gives for the same row.
    void longBinaryAndBinaryColumnsKeepTheirBytes_data()
    {
        // blobs is how many of the 8 rows hold a value. The rest must be NULL in both files.
        QTest::addColumn<QString>("oleFile");
        QTest::addColumn<QString>("sourceFile");
        QTest::addColumn<QString>("column");
        QTest::addColumn<int>("blobs");
        QTest::newRow("OLE in the row and on one page") << "ole/Clausulas.mdb" << "jet/vtd/VTD.mdb"
                                                        << "TX_CLAUSULA_OPERADORA" << 7;
        QTest::newRow("binary") << "ole/Clausulas.mdb" << "jet/vtd/VTD.mdb" << "CD_IDENTIFICACAO_TEXTO" << 8;
        QTest::newRow("OLE on a chain of pages") << "ole/ClausulasLongas.mdb" << "jet/current/Requinfo.mdb"
                                                 << "TX_CLAUSULA_OPERADORA" << 8;
    }

    void longBinaryAndBinaryColumnsKeepTheirBytes()
    {
        QFETCH(QString, oleFile);
        QFETCH(QString, sourceFile);
        QFETCH(QString, column);
        QFETCH(int, blobs);
        // Both are converted with Replace into fixed names in m_dir, so each data row overwrites
        // the files of the row before.
        const QString converted = m_dir.filePath(QStringLiteral("ole.sqlite"));
        const QString source = m_dir.filePath(QStringLiteral("source.sqlite"));
        AccessConverter::convert(TestFiles::fixture(oleFile), converted, AccessConverter::Existing::Replace);
        AccessConverter::convert(TestFiles::fixture(sourceFile), source, AccessConverter::Existing::Replace);

        // Source values are keyed by CD_CLAUSULA_OPERADORA, and the inner block closes the source
        // connection once they are read.
        QHash<int, QVariant> texts;
        {
            SqlConnection original(source, SqlConnection::Mode::ReadOnly);
            QSqlQuery rows = original.exec(
                QStringLiteral("SELECT CD_CLAUSULA_OPERADORA, %1 FROM TB_CLAUSULA_OPERADORA").arg(column));
            while (rows.next())
                texts.insert(rows.value(0).toInt(), rows.value(1));
        }
        SqlConnection db(converted, SqlConnection::Mode::ReadOnly);
        // The column must be declared BLOB in the converted schema.
        QCOMPARE(value(db, QStringLiteral("SELECT type FROM pragma_table_info('TB_CLAUSULA_OPERADORA') WHERE name = '%1'")
                               .arg(column))
                     .toString(),
                 QStringLiteral("BLOB"));
        QSqlQuery rows = db.exec(
            QStringLiteral("SELECT CD_CLAUSULA_OPERADORA, %1, typeof(%1) FROM TB_CLAUSULA_OPERADORA").arg(column));
        int seen = 0;
        int nulls = 0;
        while (rows.next()) {
            // A key missing from the source gives the text <no row>, which is not null, so the
            // blob comparison below fails for it.
            const QVariant text = texts.value(rows.value(0).toInt(), QStringLiteral("<no row>"));
            // A NULL in the source must be NULL in the OLE file, and is counted apart.
            if (text.isNull()) {
                QVERIFY(rows.value(1).isNull());
                ++nulls;
                continue;
            }
            QCOMPARE(rows.value(2).toString(), QStringLiteral("blob"));
            // The BLOB's bytes are decoded as stored Jet text and must equal the source value for
            // the same key.
            QCOMPARE(storedJetText(rows.value(1).toByteArray()), text.toString());
            ++seen;
        }
        QCOMPARE(seen, blobs);
        // Every one of the 8 rows is either a blob or a NULL.
        QCOMPARE(seen + nulls, 8);
    }

    // A copy marked as Jet 3 must be refused with the unsupported-version message, leaving only
    // the copy in the folder.
    void access97IsRefusedByName()
    {
        QTemporaryDir dir;
        const QString source = TestFiles::copyInto(TestFiles::fixture(QStringLiteral("jet/vtd/VTD.mdb")), dir.path(),
                                                   QStringLiteral("antigo.mdb"));
        QFile file(source);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.seek(0x14)); // the engine version: 0 is Jet 3
        file.write(QByteArray(1, '\0'));
        file.close();
        try {
            AccessConverter::convert(source, dir.filePath(QStringLiteral("out.sqlite")), AccessConverter::Existing::Refuse);
            QFAIL("an Access 97 file was converted");
        } catch (const QelmError &error) {
            QVERIFY2(error.text().contains(QStringLiteral("versão do Access não suportada")), qPrintable(error.text()));
        }
        QCOMPARE(TestFiles::entries(dir.path()), QStringList{QStringLiteral("antigo.mdb")});
    }

    // The catalog's own map of data pages pointing at a row that is not there: damage to the
    // catalog is damage to the whole file. The reading runs in a child process, so even a crash
    // there would end in this message and this process would go on.
    void crashInTheReaderEndsInTheDamagedFileMessage()
    {
        QTemporaryDir dir;
        const QString source = TestFiles::copyInto(TestFiles::fixture(QStringLiteral("ole/Clausulas.mdb")), dir.path(),
                                                   QStringLiteral("danificado.mdb"));
        QFile file(source);
        QVERIFY(file.open(QIODevice::ReadWrite));
        // One byte at this spot of the catalog page is enough to make the file unreadable.
        QVERIFY(file.seek(2 * 4096 + 55)); // MSysObjects' definition: the row of its page map
        file.write(QByteArray(1, '\xff'));
        file.close();
        try {
            AccessConverter::convert(source, dir.filePath(QStringLiteral("out.sqlite")), AccessConverter::Existing::Refuse);
            QFAIL("the damaged file was converted");
        } catch (const QelmError &error) {
            // The exact text JetReader gives for a damaged file at this path.
            QCOMPARE(error.text(), JetReader::damagedFileText(source));
        }
        QCOMPARE(TestFiles::entries(dir.path()), QStringList{QStringLiteral("danificado.mdb")});
    }

    // With Refuse, an existing target throws and keeps its bytes, checked through SHA-1. With
    // Replace, it is overwritten, and no other file appears.
    void existingTargetIsKeptUnlessReplacing()
    {
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("out.sqlite"));
        QFile file(target);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("keep me");
        file.close();
        const QString source = TestFiles::fixture(QStringLiteral("jet/vtd/VTD.mdb"));
        QVERIFY_THROWS_EXCEPTION(QelmError, AccessConverter::convert(source, target, AccessConverter::Existing::Refuse));
        QCOMPARE(TestFiles::sha1(target), QCryptographicHash::hash("keep me", QCryptographicHash::Sha1).toHex());

        AccessConverter::convert(source, target, AccessConverter::Existing::Replace);
        SqlConnection db(target, SqlConnection::Mode::ReadOnly);
        // The replaced target is a real conversion holding the source's 16 rows.
        QCOMPARE(value(db, QStringLiteral("SELECT count(*) FROM TB_Estab_Saude")).toInt(), 16);
        QCOMPARE(TestFiles::entries(dir.path()), QStringList{QStringLiteral("out.sqlite")});
    }

    // The folder is made read-and-execute only for its owner, so nothing can be created in it, and
    // it must stay empty.
    void readOnlyFolderIsRefused()
    {
        QTemporaryDir dir;
        QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
        const QString target = dir.filePath(QStringLiteral("out.sqlite"));
        QVERIFY_THROWS_EXCEPTION(QelmError, AccessConverter::convert(TestFiles::fixture(QStringLiteral("jet/vtd/VTD.mdb")),
                                                                     target, AccessConverter::Existing::Refuse));
        QVERIFY(TestFiles::entries(dir.path()).isEmpty());
        // Write permission is restored so QTemporaryDir can remove the folder.
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
};

QTEST_GUILESS_MAIN(TestAccessConverter)
#include "tst_accessconverter.moc"
