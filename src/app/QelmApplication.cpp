#include "QelmApplication.h"

#include <exception>

#include <QLocale>

#include "common/MyMessageDlg.h"
#include "platform/QelmError.h"

QelmApplication::QelmApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Qelm"));
    setApplicationDisplayName(QStringLiteral("Qelm"));
    // Fixed pt-BR separators and dd/mm/yyyy dates for every widget, whatever the machine's locale.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
}

QelmApplication *QelmApplication::instance()
{
    return qobject_cast<QelmApplication *>(QCoreApplication::instance());
}

bool QelmApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const QelmError &error) {
        handle(error.text());
    } catch (const std::exception &error) {
        handle(QString::fromUtf8(error.what()));
    } catch (...) {
        handle(QStringLiteral("Erro desconhecido."));
    }
    return false;
}

void QelmApplication::handle(const QString &message)
{
    // A failure while reporting an error is swallowed: there is nobody left to tell.
    try {
        if (m_errorHandler)
            m_errorHandler(message);
        else
            MyMessageDlg(message, Prompter::Kind::Error, Prompter::Ok);
    } catch (...) {
    }
}
