#pragma once

#include <QStringView>

class QSqlDatabase;
struct sqlite3;

// Text in the order a Brazilian reader expects: case ignored, accented letters beside their base
// letter ("Área" among the A's), where SQLite's NOCASE folds only ASCII. Lists and reports name it
// in their ORDER BY ("ORDER BY NM_MUNC COLLATE PTBR"); it stays out of column and index
// definitions, so that other SQLite tools can still open the file.
class PtBrCollation {
public:
    static constexpr char name[] = "PTBR";

    // <0, 0 or >0; texts that differ only in case are ordered by their code points, so that the
    // order is total and a report comes out the same every time.
    static int compare(QStringView a, QStringView b);

    // Makes the collation known to a connection; throws DatabaseError when SQLite refuses.
    static void registerOn(sqlite3 *db);
    static void registerOn(const QSqlDatabase &db);
};
