/*
 * Keeps the error that ended a transaction as a dynamic property on the QSqlDriver. Every
 * TransactionState built for that connection sees the error until release() clears it.
 */
#include "TransactionState.h"

#include <QSqlDriver>
#include <QVariant>

#include "platform/QelmError.h"
#include "platform/SqliteHandle.h"

namespace {

// Kept on the driver, which lives exactly as long as the connection.
constexpr char endedProperty[] = "qelmTransactionEndedBy";

} // namespace

TransactionState::TransactionState(const QSqlDriver *driver)
    : m_driver(const_cast<QSqlDriver *>(driver)), m_db(SqliteHandle::of(driver))
{
    const QString ended = endedBy(driver);
    if (!ended.isEmpty())
        throw DatabaseError(ended);
    m_wasOpen = SqliteHandle::inTransaction(m_db);
}

void TransactionState::failed(const QString &message) const
{
    // Only a transaction that was open before the statement and is gone after it marks the
    // connection; a failure outside a transaction changes nothing.
    if (m_wasOpen && !SqliteHandle::inTransaction(m_db))
        m_driver->setProperty(endedProperty, message);
}

QString TransactionState::endedBy(const QSqlDriver *driver)
{
    return driver->property(endedProperty).toString();
}

void TransactionState::release(const QSqlDriver *driver)
{
    const_cast<QSqlDriver *>(driver)->setProperty(endedProperty, QVariant());
}
