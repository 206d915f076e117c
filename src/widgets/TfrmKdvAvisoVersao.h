#pragma once

#include <QDialog>

// Tells the user that a newer version is published and where to download it.
class TfrmKdvAvisoVersao : public QDialog {
    Q_OBJECT

public:
    TfrmKdvAvisoVersao(const QString &sigla, const QString &versao, const QString &link,
                       bool permiteVersaoAntiga, QWidget *parent = nullptr);

private:
    void abreLink(const QString &link);
};
