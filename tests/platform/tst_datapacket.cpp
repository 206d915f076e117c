/*
 * Tests DataPacket, which holds typed fields and rows mapping field names to text, and converts
 * them to and from XML, devices and files. A packet written then read must give back the same
 * fields and rows, with absent fields still absent. A packet saved by the older program must read
 * with its unused attributes dropped and its Windows-1252 text decoded. findRow matches values
 * with a chosen case sensitivity, and input that is no complete packet must throw QelmError with a
 * telling message.
 */
#include <QBuffer>
#include <QTemporaryDir>
#include <QTest>

#include "platform/DataPacket.h"
#include "platform/QelmError.h"

namespace {

// As the older program saves a packet: no encoding declared, Windows-1252 text, a row state
// and field attributes this reader does not use.
const QByteArray kVersionList =
    "<?xml version=\"1.0\" standalone=\"yes\"?>  <DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
    "<FIELD attrname=\"Sistema\" fieldtype=\"string\" WIDTH=\"20\"/>"
    "<FIELD attrname=\"Versao\" fieldtype=\"string\" WIDTH=\"20\"/>"
    "<FIELD attrname=\"Observacao\" fieldtype=\"bin.hex\" SUBTYPE=\"Text\" required=\"true\"/>"
    "</FIELDS><PARAMS LCID=\"1046\"/></METADATA><ROWDATA>"
    "<ROW RowState=\"4\" Sistema=\"OUTRO\" Versao=\"1.0\"/>"
    "<ROW RowState=\"4\" Sistema=\"Qelm\" Versao=\"2.0.1\" Observacao=\"Vers\xe3o nova\" sistema=\"x\"/>"
    "</ROWDATA></DATAPACKET>";

} // namespace

class TestDataPacket : public QObject {
    Q_OBJECT

private slots:
    void roundTrip();
    void readsOlderProgramPacket();
    void findRow_data();
    void findRow();
    void refusesWhatIsNoPacket_data();
    void refusesWhatIsNoPacket();
};

void TestDataPacket::roundTrip()
{
    DataPacket packet({{"NM", "string", 50}, {"QT", "i4", 0}, {"DT", "date", 0}});
    // Non-ASCII letters and the characters XML must escape have to survive both the in-memory and
    // the file round trip.
    packet.appendRow({{"NM", QString::fromUtf8("SÃO JOÃO D'ALIANÇA & \"CIA\" <1>")}, {"QT", "7"}});
    // This row has no QT, so the reader must not invent an empty one.
    packet.appendRow({{"NM", ""}, {"DT", "20240229"}});
    // Line breaks, a tab and trailing spaces must come back unchanged.
    packet.appendRow({{"NM", "linha 1\r\nlinha 2\tfim  "}});

    QCOMPARE(DataPacket::fromXml(packet.toXml()).rows(), packet.rows());

    QTemporaryDir dir;
    const QString path = dir.filePath("packet.xml");
    packet.writeFile(path);
    const DataPacket read = DataPacket::readFile(path);
    QCOMPARE(read.fields(), packet.fields());
    QCOMPARE(read.rows(), packet.rows());
    // Leaving a field out differs from giving it an empty value: QT stays absent while the empty
    // NM is present.
    QVERIFY(!read.rows().at(1).contains("QT"));
    QVERIFY(read.rows().at(1).contains("NM"));
}

void TestDataPacket::readsOlderProgramPacket()
{
    QBuffer buffer;
    buffer.setData(kVersionList);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    const DataPacket packet = DataPacket::read(buffer);

    const QList<DataPacket::Field> fields{
        {"Sistema", "string", 20}, {"Versao", "string", 20}, {"Observacao", "bin.hex", 0}};
    QCOMPARE(packet.fields(), fields);
    // RowState and the lower-case "sistema" attribute, which is no declared field, are dropped
    // from the rows.
    const QList<DataPacket::Row> rows{
        {{"Sistema", "OUTRO"}, {"Versao", "1.0"}},
        {{"Sistema", "Qelm"}, {"Versao", "2.0.1"}, {"Observacao", QString::fromUtf8("Versão nova")}}};
    QCOMPARE(packet.rows(), rows);
}

void TestDataPacket::findRow_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<Qt::CaseSensitivity>("sensitivity");
    QTest::addColumn<QString>("foundVersion");

    QTest::newRow("ignoring case") << "Sistema"
                                   << "QELM" << Qt::CaseInsensitive << "2.0.1";
    QTest::newRow("case differs") << "Sistema"
                                  << "QELM" << Qt::CaseSensitive << "";
    QTest::newRow("exact") << "Sistema"
                           << "OUTRO" << Qt::CaseSensitive << "1.0";
    // Field names are matched exactly even when values are compared without case.
    QTest::newRow("field name is case sensitive") << "SISTEMA"
                                                  << "Qelm" << Qt::CaseInsensitive << "";
    // The first row has no Observacao, and an absent value does not match an empty search.
    QTest::newRow("NULL is not empty") << "Observacao"
                                       << "" << Qt::CaseInsensitive << "";
}

void TestDataPacket::findRow()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(Qt::CaseSensitivity, sensitivity);
    QFETCH(QString, foundVersion);

    const std::optional<DataPacket::Row> row =
        DataPacket::fromXml(kVersionList).findRow(field, value, sensitivity);
    // An empty expected version means no row may be found.
    QCOMPARE(row.has_value(), !foundVersion.isEmpty());
    if (row)
        QCOMPARE(row->value("Versao"), foundVersion);
}

void TestDataPacket::refusesWhatIsNoPacket_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QString>("message");

    QTest::newRow("other document") << QByteArray("<?xml version=\"1.0\"?><html><body/></html>")
                                    << "DATAPACKET";
    // Cut before the first row, the packet is refused as incomplete.
    QTest::newRow("truncated in rows")
        << kVersionList.left(kVersionList.indexOf("<ROW RowState")) << "incompleto";
    QTest::newRow("end tag missing") << kVersionList.chopped(int(strlen("</DATAPACKET>"))) << "incompleto";
    QTest::newRow("empty") << QByteArray() << "incompleto";
    // Text that is not XML at all is refused as malformed.
    QTest::newRow("not XML") << QByteArray("Sistema;Versao\nQelm;2.0.1\n") << "mal formado";
}

void TestDataPacket::refusesWhatIsNoPacket()
{
    QFETCH(QByteArray, xml);
    QFETCH(QString, message);

    try {
        DataPacket::fromXml(xml);
        // Reached only if fromXml returns instead of throwing.
        QFAIL("read as a packet");
    } catch (const QelmError &error) {
        QVERIFY2(error.text().contains(message), qPrintable(error.text()));
    }
}

QTEST_GUILESS_MAIN(TestDataPacket)
#include "tst_datapacket.moc"
