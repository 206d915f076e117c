/*
 * Adds to TB_MUNICIPIOS the built-in municipalities whose ID_MUNC the table lacks, by writing the
 * list as a packet to a transfer file, reading it back and inserting each missing row. A guard
 * object deletes the transfer file when apply returns or throws, the early returns included.
 * Existing rows are only read, to collect their ids, and are never updated.
 */
#include "MunicipalityMerge.h"

#include <algorithm>

#include <QFile>
#include <QSet>
#include <QSqlQuery>

#include "data/MunicipalityList.h"
#include "data/ReferenceData.h"
#include "platform/DataPacket.h"
#include "platform/QelmError.h"
#include "platform/SqlConnection.h"

namespace {

// Deletes the file at m_path when it goes out of scope; copying is deleted so the removal happens
// once.
class RemovedAtExit {
public:
    explicit RemovedAtExit(const QString &path) : m_path(path) {}
    ~RemovedAtExit() { QFile::remove(m_path); }
    RemovedAtExit(const RemovedAtExit &) = delete;
    RemovedAtExit &operator=(const RemovedAtExit &) = delete;

private:
    QString m_path;
};

QSet<qint64> existingIds(const QSqlDatabase &db)
{
    QSet<qint64> ids;
    QSqlQuery query = SqlConnection::exec(db, QStringLiteral("SELECT ID_MUNC FROM TB_MUNICIPIOS"));
    while (query.next())
        ids.insert(query.value(0).toLongLong());
    return ids;
}

} // namespace

void MunicipalityMerge::apply(const QSqlDatabase &db, const QString &transferFile)
{
    const RemovedAtExit transfer(transferFile);
    QSet<qint64> ids = existingIds(db);
    // Every start comes here: a file that already has the whole list needs no packet at all.
    const auto &builtIn = ReferenceData::municipios();
    if (std::all_of(builtIn.cbegin(), builtIn.cend(), [&ids](const ReferenceData::Municipio &municipio) {
            return ids.contains(municipio.idMunc);
        }))
        return;

    MunicipalityList::writeXml(transferFile);
    DataPacket packet;
    try {
        packet = DataPacket::readFile(transferFile);
    } catch (const QelmError &error) {
        qWarning("Lista de municípios não lida: %s", qPrintable(error.text()));
        return;
    }
    QSqlQuery insert = SqlConnection::prepare(
        db, QStringLiteral("INSERT INTO TB_MUNICIPIOS (ID_MUNC, CD_UF, NM_MUNC) VALUES (?, ?, ?)"));
    for (const DataPacket::Row &row : packet.rows()) {
        bool numeric = false;
        const qint64 id = row.value(QStringLiteral("ID_MUNC")).toLongLong(&numeric);
        // Rows whose id is not a whole number are skipped, and ids grows after each insert, so a
        // packet repeating an id inserts it only once.
        if (!numeric || ids.contains(id))
            continue;
        SqlConnection::run(insert,
                           {id, row.value(QStringLiteral("CD_UF")), row.value(QStringLiteral("NM_MUNC"))});
        ids.insert(id);
    }
}
