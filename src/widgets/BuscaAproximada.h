#pragma once

#include <QVariant>
#include <Qt>

class QAbstractItemModel;

// The row of a list sorted by coluna (in ordem) nearest to a value typed in the search box: the
// first row whose value starts with the text (case-insensitive) or equals the QDate or number;
// else the first row past the value in that order; else the last row. -1 for an empty list.
// Values are read with role: texts as QString, dates as QDateTime, numbers as numbers.
int BuscaAproximada(const QAbstractItemModel &modelo, int coluna, const QVariant &procurado,
                    Qt::SortOrder ordem, int role = Qt::EditRole);
