#pragma once

#include <QDialog>

// The base of the program's windows: centred, every button with the hand cursor, F5 opens the
// desktop calculator.
class TfrmModBase : public QDialog {
    Q_OBJECT

public:
    explicit TfrmModBase(QWidget *parent = nullptr);

    // The calculator program found on this machine; empty when there is none.
    static QString CaminhoCalculadora();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void abreCalculadora();
};
