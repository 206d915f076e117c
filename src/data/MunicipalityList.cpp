/*
 * Turns the built-in municipality list into a three-column data packet, one row per municipality,
 * and writes that packet to a file for the merge to read back.
 */
#include "MunicipalityList.h"

#include "data/ReferenceData.h"

DataPacket MunicipalityList::toDataPacket()
{
    const QString idMunc = QStringLiteral("ID_MUNC");
    const QString cdUf = QStringLiteral("CD_UF");
    const QString nmMunc = QStringLiteral("NM_MUNC");
    const QString text = QStringLiteral("string");
    DataPacket packet({{idMunc, text, 7}, {cdUf, text, 2}, {nmMunc, text, 50}});
    // Every id goes in as decimal text, matching the string type declared for all three columns.
    for (const ReferenceData::Municipio &municipio : ReferenceData::municipios())
        packet.appendRow({{idMunc, QString::number(municipio.idMunc)},
                          {cdUf, municipio.cdUf},
                          {nmMunc, municipio.nmMunc}});
    return packet;
}

void MunicipalityList::writeXml(const QString &path)
{
    toDataPacket().writeFile(path);
}
