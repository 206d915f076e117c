#pragma once

#include <string_view>

#include <QByteArray>
#include <QList>

#include "platform/JetReader.h"

// An Access file's tables as lines of text, for comparing two readings byte for byte: each
// table's definition, then one line per row (reals by their bits, so nothing rounds).
namespace JetReading {

void appendCell(QByteArray &line, JetRow::Storage storage, qint64 integer, double real, std::string_view bytes);
QByteArray rowText(const JetRow &row);
QByteArray definitionText(const JetTable &table);
// Every table the reader lists, definition line first, then its rows.
QList<QByteArray> readAll(const JetReader &reader);
// The first line where two readings part, for a failure message.
QByteArray firstDifference(const QList<QByteArray> &a, const QList<QByteArray> &b);

} // namespace JetReading
