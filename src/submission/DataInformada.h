#pragma once

#include <QDate>
#include <QVariant>

// The date a column holds, or a null QDate when it holds none: NULL, an empty text, or the older
// database's zero date (30/12/1899) or anything before it.
QDate DataInformada(const QVariant &valor);

// The same date as the number yyyymmdd, which SQL can compute from a column as well; 0 for none.
int DataNumerica(const QDate &data);
