#pragma once

#include <functional>

#include <QApplication>

// The program's application object: the fixed pt-BR settings of the run, and one place where an
// error that no window handled ends up instead of leaving the event loop.
class QelmApplication : public QApplication {
    Q_OBJECT

public:
    using ErrorHandler = std::function<void(const QString &message)>;

    QelmApplication(int &argc, char **argv);

    // The main window installs its translation here; until then errors go to the message dialog as raised.
    void setErrorHandler(ErrorHandler handler) { m_errorHandler = std::move(handler); }

    bool notify(QObject *receiver, QEvent *event) override;

    static QelmApplication *instance();

private:
    void handle(const QString &message);

    ErrorHandler m_errorHandler;
};
