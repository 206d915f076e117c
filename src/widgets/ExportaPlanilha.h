#pragma once

#include <functional>

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

class QAbstractItemModel;

// The spreadsheet buttons of the lists: writes the rows to a new spreadsheet in the temporary
// folder, its sheet named after titulo, under the hourglass, and opens it with the desktop's
// program. When nothing opens it, says where it was saved; a failure is shown as an error.
// Answers the file's path, empty when it could not be written.
QString ExportaPlanilha(const QString &titulo, const QStringList &colunas, const QList<QVariantList> &linhas);
// A grid as it shows: its column titles and the text of every cell.
QString ExportaPlanilha(const QString &titulo, const QAbstractItemModel &grade);
// The same for a workbook that grava writes to the path it is given (throwing QelmError on
// failure); the file's name starts with titulo.
QString ExportaPlanilha(const QString &titulo, const std::function<void(const QString &caminho)> &grava);
// Any document: grava writes it to caminho under the hourglass, then the desktop opens it; when
// nothing opens it, avisoSalvo is shown followed by the path. Answers caminho, empty on failure.
QString ExportaDocumento(const QString &caminho, const std::function<void(const QString &caminho)> &grava,
                         const QString &avisoSalvo);
