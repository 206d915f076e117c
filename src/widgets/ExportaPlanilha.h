#pragma once

#include <functional>

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

class QAbstractItemModel;

// The spreadsheet buttons of the lists: asks where to save a new workbook (the documents folder
// and titulo proposed), writes the rows to it on a sheet named after titulo under the hourglass,
// says where it went and has the desktop open it where it can. A failure is shown as an error.
// Answers the file's path, empty when the user gave none or it could not be written.
QString ExportaPlanilha(const QString &titulo, const QStringList &colunas, const QList<QVariantList> &linhas);
// A grid as it shows: its column titles and the text of every cell.
QString ExportaPlanilha(const QString &titulo, const QAbstractItemModel &grade);
// The same for a workbook that grava writes to the path it is given (throwing QelmError on
// failure); the file's name proposed is titulo.
QString ExportaPlanilha(const QString &titulo, const std::function<void(const QString &caminho)> &grava);

// Any document the user exports to a file of their choice.
struct DocumentoExportado {
    QString nome;       // the file name proposed, without its suffix
    QString filtro;     // of the save dialog, as "Planilha do Excel (*.xlsx)"
    QString sufixo;     // without the dot
    QString avisoSalvo; // what was saved, followed by the path: "A planilha foi salva em "
};
// The same steps for any document: grava writes it to the path the user chose.
QString ExportaDocumento(const DocumentoExportado &documento,
                         const std::function<void(const QString &caminho)> &grava);
