#pragma once

#include <QString>

// The hint of a figure of the statement's summary, by its cell ("A1" ... "P3"): the cell, a line
// break and "=> " with its rule, in the program's own line breaks. Empty for a cell without one.
QString DicaDemonstrativo(const QString &celula);
