#pragma once

#include <QString>

#include "platform/DataPacket.h"

// The built-in municipality list as the data packet the schema upgrade merges into TB_MUNICIPIOS.
class MunicipalityList {
public:
    static DataPacket toDataPacket();
    static void writeXml(const QString &path);
};
