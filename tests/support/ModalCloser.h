#pragma once

#include <QApplication>
#include <QStringList>
#include <QTimer>
#include <QWidget>

// Closes every modal window as soon as it opens, while it lives, noting its class and title.
class ModalCloser {
public:
    ModalCloser()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                shown.append(QString::fromLatin1(modal->metaObject()->className()) + QLatin1Char(':') +
                             modal->windowTitle());
                modal->close();
            }
        });
        m_timer.start(20);
    }
    QStringList shown;

private:
    QTimer m_timer;
};
