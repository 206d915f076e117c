/*
 * Tests the built-in reference tables of municipalities, states and regions: their sizes and first
 * entries, the codes that link them, and a round trip of the municipality list. The round trip
 * writes the list as an XML data packet in a temporary directory and reads it back.
 */
#include <QHash>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include "data/MunicipalityList.h"
#include "data/ReferenceData.h"
#include "platform/DataPacket.h"

class TestReferenceData : public QObject {
    Q_OBJECT

private slots:
    void tablesAreComplete();
    void codesAgreeAcrossTables();
    void municipalityPacketRoundTrips();
};

void TestReferenceData::tablesAreComplete()
{
    // Exact counts catch a truncated or duplicated table.
    QCOMPARE(ReferenceData::municipios().size(), 5571);
    QCOMPARE(ReferenceData::ufs().size(), 27);
    QCOMPARE(ReferenceData::regioes().size(), 5);

    const ReferenceData::Municipio &first = ReferenceData::municipios().first();
    QCOMPARE(first.idMunc, 1100015);
    QCOMPARE(first.cdUf, QStringLiteral("RO"));
    QCOMPARE(first.nmMunc, QStringLiteral("ALTA FLORESTA D'OESTE"));
    QCOMPARE(ReferenceData::regioes().last().descricao, QStringLiteral("Centro-Oeste"));
}

void TestReferenceData::codesAgreeAcrossTables()
{
    QSet<int> regions;
    for (const ReferenceData::Regiao &regiao : ReferenceData::regioes())
        regions.insert(regiao.cd);
    // Maps each state abbreviation to its IBGE code so each municipality code can be checked
    // against its state.
    QHash<QString, int> ibgeByUf;
    for (const ReferenceData::Uf &uf : ReferenceData::ufs()) {
        QVERIFY2(regions.contains(uf.cdRegiao), qPrintable(uf.cdUf));
        ibgeByUf.insert(uf.cdUf, uf.cdIbgeUf);
    }
    QSet<int> codes;
    for (const ReferenceData::Municipio &municipio : ReferenceData::municipios()) {
        const QString name = QString::number(municipio.idMunc);
        QVERIFY2(municipio.idMunc >= 1000000 && municipio.idMunc <= 9999999, qPrintable(name));
        QVERIFY2(ibgeByUf.contains(municipio.cdUf), qPrintable(name));
        // The leading two digits of a municipality code must equal its state's IBGE code; for
        // example, 1100015 / 100000 = 11, which must match RO's code.
        QCOMPARE(municipio.idMunc / 100000, ibgeByUf.value(municipio.cdUf));
        QVERIFY2(!codes.contains(municipio.idMunc), qPrintable(name));
        codes.insert(municipio.idMunc);
    }
}

void TestReferenceData::municipalityPacketRoundTrips()
{
    // The directory and the file written into it are deleted when dir goes out of scope.
    QTemporaryDir dir;
    const QString path = dir.filePath("Municipio.xml");
    MunicipalityList::writeXml(path);
    const DataPacket packet = DataPacket::readFile(path);

    const QList<DataPacket::Field> fields{
        {"ID_MUNC", "string", 7}, {"CD_UF", "string", 2}, {"NM_MUNC", "string", 50}};
    QCOMPARE(packet.fields(), fields);
    // Rows read back from the file must equal those built in memory, so writing and reading lose
    // nothing.
    QCOMPARE(packet.rows(), MunicipalityList::toDataPacket().rows());
    QCOMPARE(packet.rows().size(), ReferenceData::municipios().size());

    // Every stored value must fit within the width declared for its field.
    for (const DataPacket::Row &row : packet.rows()) {
        for (const DataPacket::Field &field : fields)
            QVERIFY2(row.value(field.name).size() <= field.width, qPrintable(row.value(field.name)));
    }
    const std::optional<DataPacket::Row> row = packet.findRow("ID_MUNC", "1100015");
    QVERIFY(row);
    QCOMPARE(row->value("NM_MUNC"), QStringLiteral("ALTA FLORESTA D'OESTE"));
    QCOMPARE(row->value("CD_UF"), QStringLiteral("RO"));
}

QTEST_GUILESS_MAIN(TestReferenceData)
#include "tst_referencedata.moc"
