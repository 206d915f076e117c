#include "ExportaPlanilha.h"

#include <QAbstractItemModel>
#include <QDesktopServices>
#include <QDir>
#include <QUrl>

#include "CursorEspera.h"
#include "common/MyMessageDlg.h"
#include "platform/QelmError.h"
#include "platform/XlsxExport.h"

QString ExportaPlanilha(const QString &titulo, const QStringList &colunas, const QList<QVariantList> &linhas)
{
    return ExportaPlanilha(titulo, [&](const QString &caminho) {
        XlsxExport planilha(caminho);
        planilha.addSheet(titulo, colunas, linhas);
        planilha.save();
    });
}

QString ExportaPlanilha(const QString &titulo, const std::function<void(const QString &caminho)> &grava)
{
    return ExportaDocumento(XlsxExport::tempFilePath(titulo), grava, QStringLiteral("A planilha foi salva em "));
}

QString ExportaDocumento(const QString &caminho, const std::function<void(const QString &caminho)> &grava,
                         const QString &avisoSalvo)
{
    try {
        CursorEspera espera;
        grava(caminho);
    } catch (const QelmError &erro) {
        MyMessageDlg(erro.text(), Prompter::Kind::Error, Prompter::Ok);
        return {};
    }
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(caminho)))
        MyMessageDlg(avisoSalvo + QDir::toNativeSeparators(caminho),
                     Prompter::Kind::Information, Prompter::Ok);
    return caminho;
}

QString ExportaPlanilha(const QString &titulo, const QAbstractItemModel &grade)
{
    QStringList colunas;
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
