/*
 * Reads a column value as a date, treating the older database's zero date and anything before it
 * as none, and turns a date into the number yyyymmdd.
 */
#include "DataInformada.h"

#include <QDateTime>

#include "platform/PtBr.h"

QDate DataInformada(const QVariant &valor)
{
    static const QDate dataZero(1899, 12, 30);
    QDate data;
    switch (valor.typeId()) {
    case QMetaType::QDate:
        data = valor.toDate();
        break;
    case QMetaType::QDateTime:
        data = valor.toDateTime().date();
        break;
    default:
        data = PtBr::fromDbText(valor.toString()).date();
        break;
    }
    return data.isValid() && data > dataZero ? data : QDate();
}

int DataNumerica(const QDate &data)
{
    // For example, 15/03/2024 gives 2024*10000 + 3*100 + 15 = 20240315.
    return data.isValid() ? data.year() * 10000 + data.month() * 100 + data.day() : 0;
}
