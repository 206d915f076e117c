#pragma once

#include <QProgressBar>

#include "widgets/RitmoPintura.h"

// A progress bar for long work run from the window's own thread: it repaints at most about twenty
// times a second (and always at 100), letting the window paint but not take input meanwhile.
class BarraProgresso : public QProgressBar {
    Q_OBJECT

public:
    explicit BarraProgresso(const QString &nome, QWidget *parent = nullptr);

    // Back to 0 for a new run.
    void Reinicia();
    void Mostra(int percent);

private:
    RitmoPintura m_ritmo;
};
