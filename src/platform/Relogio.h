#pragma once

#include <optional>

#include <QDateTime>

// The program's idea of "now": the system clock, unless a test or qelm-cli fixed it.
class Relogio {
public:
    static QDateTime agora();
    static QDate hoje() { return agora().date(); }
    // Fixes the time returned from now on; nothing puts the system clock back.
    static void fixa(const std::optional<QDateTime> &momento);
};
