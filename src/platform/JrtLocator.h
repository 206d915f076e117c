#pragma once

#include <QString>

// Finds the regulator's transmission program (JRT), installed apart from this system.
class JrtLocator {
public:
    // The variable QELM_JRT_PATH, else the installation's own record: on Windows the value
    // "PATH" of HKLM "SOFTWARE\KDV\JRT", elsewhere the setting PATH of KDV/JRT.conf (system
    // scope). Throws QelmError when none is set or the file is missing.
    static QString caminhoExecutavel();
    // Where JRT leaves its protocol files: the executable's folder + "Protocolos/".
    static QString pastaProtocolos();
};
