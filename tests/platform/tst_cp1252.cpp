/*
 * Tests Cp1252's conversions between Unicode and the Windows-1252 code page. Encoding a QString
 * and appending its UTF-8 form must give the same bytes, and every character the page cannot hold,
 * or malformed UTF-8, becomes '?'. Decoding maps each defined byte to one character that encodes
 * back to it, and the five undefined bytes decode to U+FFFD.
 */
#include <QTest>

#include "platform/Cp1252.h"

class TestCp1252 : public QObject {
    Q_OBJECT

private slots:
    void encode_data();
    void encode();
    void loneSurrogates();
    void malformedUtf8_data();
    void malformedUtf8();
    void everyDefinedByteRoundTrips();
    void undefinedBytesDecodeAsReplacement();
};

void TestCp1252::encode_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QByteArray>("esperado");

    QTest::newRow("ASCII") << "SP 01" << QByteArray("SP 01");
    QTest::newRow("Latin-1 letters") << "Éçã" << QByteArray("\xC9\xE7\xE3");
    QTest::newRow("euro and dashes") << "€–—" << QByteArray("\x80\x96\x97");
    QTest::newRow("Y with diaeresis") << "Ÿ" << QByteArray("\x9F");
    QTest::newRow("outside the code page") << "łő" << QByteArray("??");
    QTest::newRow("C1 control") << QString(QChar(0x81)) << QByteArray("?");
    // A surrogate pair is one character outside the page, so it gives a single '?'.
    QTest::newRow("surrogate pair") << "a😀b" << QByteArray("a?b");
}

void TestCp1252::encode()
{
    QFETCH(QString, texto);
    QFETCH(QByteArray, esperado);

    QCOMPARE(Cp1252::encode(texto), esperado);
    // appendUtf8 appends, and the leading "<" checks that bytes already in the array are kept.
    QByteArray bytes("<");
    Cp1252::appendUtf8(bytes, texto.toUtf8().toStdString());
    QCOMPARE(bytes, "<" + esperado);
}

void TestCp1252::loneSurrogates()
{
    // Each unpaired surrogate half gives its own '?', and the character between them is kept.
    QCOMPARE(Cp1252::encode(QString(QChar(0xD83D)) + u'x' + QChar(0xDE00)), QByteArray("?x?"));
}

void TestCp1252::malformedUtf8_data()
{
    QTest::addColumn<QByteArray>("utf8");
    QTest::addColumn<QByteArray>("esperado");

    QTest::newRow("cut sequence at the end") << QByteArray("a\xC3") << QByteArray("a?");
    // A cut sequence gives one '?' for all its bytes, and the byte that interrupted it is still
    // read.
    QTest::newRow("cut sequence inside") << QByteArray("\xE2\x82x") << QByteArray("?x");
    // Each stray continuation byte gives a separate '?'.
    QTest::newRow("stray continuation byte") << QByteArray("\x80\xA9"
                                                           "b")
                                             << QByteArray("??b");
    QTest::newRow("invalid lead byte") << QByteArray("\xFFz") << QByteArray("?z");
}

void TestCp1252::malformedUtf8()
{
    QFETCH(QByteArray, utf8);
    QFETCH(QByteArray, esperado);

    QByteArray bytes;
    Cp1252::appendUtf8(bytes, utf8.toStdString());
    QCOMPARE(bytes, esperado);
}

void TestCp1252::everyDefinedByteRoundTrips()
{
    for (int byte = 0; byte < 256; ++byte) {
        // These five bytes have no character in the page and are checked by
        // undefinedBytesDecodeAsReplacement.
        if (byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D)
            continue;
        const QByteArray original(1, char(byte));
        const QString texto = Cp1252::decode(original);
        QCOMPARE(texto.size(), 1);
        // Bytes 0x80 to 0x9F must decode above U+00FF, not as the C1 control with the same value.
        QVERIFY2(byte < 0x80 || byte >= 0xA0 || texto.at(0).unicode() > 0xFF,
                 qPrintable(QString::number(byte, 16)));
        QCOMPARE(Cp1252::encode(texto), original);
    }
}

void TestCp1252::undefinedBytesDecodeAsReplacement()
{
    QCOMPARE(Cp1252::decode("a\x81\x8D\x8F\x90\x9D"), QStringLiteral("a\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"));
}

QTEST_MAIN(TestCp1252)
#include "tst_cp1252.moc"
