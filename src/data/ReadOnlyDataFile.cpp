/*
 * Opens a data file read only by its detected format: a SQLite file directly, a Jet file by
 * converting it into a SQLite copy in a temporary folder that the object owns alongside the
 * connection. A missing file and any other format throw. Table lookups ignore case.
 */
#include "ReadOnlyDataFile.h"

#include <QDir>

#include "data/AccessConverter.h"
#include "platform/DataFileFormat.h"
#include "platform/QelmError.h"
#include "platform/SqlConnection.h"

ReadOnlyDataFile::ReadOnlyDataFile(const QString &path)
{
    switch (DataFileFormat::detect(path)) {
    case DataFileFormat::Sqlite:
        try {
            m_connection = std::make_unique<SqlConnection>(path, SqlConnection::Mode::ReadOnly);
        } catch (const DatabaseError &erro) {
            // SQLite names no file, and its words would read as the wrong file rather than a damaged one.
            if (!erro.text().contains(QLatin1String("malformed")) &&
                !erro.text().contains(QLatin1String("not a database")))
                throw;
            throw QelmError(QStringLiteral("O arquivo %1 está danificado e não pode ser lido.")
                                .arg(QDir::toNativeSeparators(path)));
        }
        break;
    case DataFileFormat::Jet: {
        // Kept in a member so the converted copy outlives the constructor; QTemporaryDir removes
        // the folder when the object is destroyed.
        m_convertedCopy = std::make_unique<QTemporaryDir>();
        if (!m_convertedCopy->isValid())
            throw QelmError(QStringLiteral("Não foi possível criar uma pasta temporária."));
        const QString converted = m_convertedCopy->filePath(QStringLiteral("convertido.sqlite"));
        AccessConverter::convert(path, converted, AccessConverter::Existing::Refuse);
        m_connection = std::make_unique<SqlConnection>(converted, SqlConnection::Mode::ReadOnly);
        break;
    }
    case DataFileFormat::Missing:
        // A missing file throws DatabaseError, while an unknown format throws QelmError.
        throw DatabaseError(QStringLiteral("Could not find file '%1'.").arg(QDir::toNativeSeparators(path)));
    default:
        throw QelmError(QStringLiteral("O arquivo %1 não é um banco de dados válido.")
                            .arg(QDir::toNativeSeparators(path)));
    }
}

ReadOnlyDataFile::~ReadOnlyDataFile() = default;

QSqlDatabase ReadOnlyDataFile::database() const
{
    // m_connection is always set here, since every path of the constructor either creates it or
    // throws.
    return m_connection->database();
}

bool ReadOnlyDataFile::hasTable(const QString &name) const
{
    // Looked up by name without regard to case, as Jet finds its tables.
    QSqlQuery query = m_connection->exec(
        QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"),
        {name});
    // True when at least one row matches, e.g. "tb_planos" finds a table created as TB_Planos.
    return query.next();
}
