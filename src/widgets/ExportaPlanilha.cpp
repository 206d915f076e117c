/*
 * Saves a document through a save dialog and a write callback. ExportaPlanilha turns columns and
 * rows, or a whole item model, into an xlsx sheet written by XlsxExport. ExportaDocumento proposes
 * a name in the documents folder, asks for the path, runs the callback under the wait cursor and
 * reports a QelmError. It then tries to open the file and says where it was saved. Each variant
 * returns the path, or an empty string when cancelled or failed.
 */
#include "ExportaPlanilha.h"

#include <QAbstractItemModel>
#include <QDesktopServices>
#include <QDir>
#include <QStandardPaths>
#include <QUrl>

#include "CursorEspera.h"
#include "common/MyMessageDlg.h"
#include "platform/FileOps.h"
#include "platform/QelmError.h"
#include "platform/XlsxExport.h"

namespace {

// Where the save dialog starts: the documents folder, or the home folder where there is none.
QString pastaDocumentos()
{
    const QString documentos = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Falls back when the documents location is empty or does not exist.
    return !documentos.isEmpty() && QDir(documentos).exists() ? documentos : QDir::homePath();
}

} // namespace

QString ExportaPlanilha(const QString &titulo, const QStringList &colunas, const QList<QVariantList> &linhas)
{
    // The sheet takes the same title as the proposed file name.
    return ExportaPlanilha(titulo, [&](const QString &caminho) {
        XlsxExport planilha(caminho);
        planilha.addSheet(titulo, colunas, linhas);
        planilha.save();
    });
}

QString ExportaPlanilha(const QString &titulo, const std::function<void(const QString &caminho)> &grava)
{
    return ExportaDocumento({titulo, QStringLiteral("Planilha do Excel (*.xlsx)"), QStringLiteral("xlsx"),
                             QStringLiteral("A planilha foi salva em ")},
                            grava);
}

QString ExportaDocumento(const DocumentoExportado &documento,
                         const std::function<void(const QString &caminho)> &grava)
{
    // The proposed path is the documents folder joined with a name made from the document's name,
    // a dot and the suffix.
    const QString proposto =
        QDir(pastaDocumentos())
            .filePath(FileOps::fileNameFrom(documento.nome, QStringLiteral("Exportação")) + QLatin1Char('.') +
                      documento.sufixo);
    const QString caminho = Prompter::current().chooseFileToSave(
        QStringLiteral("Salvar como"), documento.filtro, documento.sufixo, proposto);
    // Cancel returns empty, and nothing is written.
    if (caminho.isEmpty())
        return {};
    // Only QelmError is caught: its text is shown and empty is returned. The cursor guard lives
    // inside the try, so it is restored before the message box.
    try {
        CursorEspera espera;
        grava(caminho);
    } catch (const QelmError &erro) {
        MyMessageDlg(erro.text(), Prompter::Kind::Error, Prompter::Ok);
        return {};
    }
    QString aviso = documento.avisoSalvo + QDir::toNativeSeparators(caminho) + QLatin1Char('.');
    // Failing to open the file only adds a note; the path is still returned.
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(caminho)))
        aviso += QStringLiteral("\r\rNenhum programa deste computador abriu o arquivo: abra-o pelo programa "
                                "de sua preferência.");
    MyMessageDlg(aviso, Prompter::Kind::Information, Prompter::Ok);
    return caminho;
}

QString ExportaPlanilha(const QString &titulo, const QAbstractItemModel &grade)
{
    QStringList colunas;
    // Headers become the columns, and each cell is read with the default display role.
    for (int c = 0; c < grade.columnCount(); ++c)
        colunas << grade.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    QList<QVariantList> linhas;
    for (int i = 0; i < grade.rowCount(); ++i) {
        QVariantList linha;
        for (int c = 0; c < grade.columnCount(); ++c)
            linha << grade.index(i, c).data();
        linhas << linha;
    }
    return ExportaPlanilha(titulo, colunas, linhas);
}
