#pragma once

#include <QString>

// The establishment import file of the benchmark: count fixed-width lines of new establishments, one
// in every twenty refused by its classification, and the CSV of the TB_Estab_Saude rows the good
// lines become (ids from firstId), for sqlite3's .import of the same rows.
class ImportFileGenerator {
public:
    static void write(const QString &file, const QString &csv, int count, int firstId);
};
