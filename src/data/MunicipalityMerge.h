#pragma once

#include <QSqlDatabase>
#include <QString>

// Adds to TB_MUNICIPIOS every municipality of the built-in list that the data file lacks. The list
// travels as a data packet written to a transfer file and read back; rows already in the table are
// never changed.
class MunicipalityMerge {
public:
    // transferFile is removed in every case. A packet that cannot be read adds nothing.
    static void apply(const QSqlDatabase &db, const QString &transferFile);
};
