#pragma once

#include <QWidget>

class QProgressBar;
class QTimer;

// The window shown while the data file is opened and the data modules are created. It closes
// itself at the first tick of its timer after the bar reached 100.
class TFrmSplach : public QWidget {
    Q_OBJECT

public:
    static constexpr int IntervaloMs = 3000;

    explicit TFrmSplach(QWidget *parent = nullptr);

    QProgressBar *ProgressBar1() const { return m_progressBar; }
    void DefinePosicao(int percent);

private:
    void Timer1Timer();

    QProgressBar *m_progressBar;
    QTimer *m_timer;
};
