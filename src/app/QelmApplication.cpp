#include "QelmApplication.h"

#include <exception>

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "common/MyMessageDlg.h"
#include "platform/QelmError.h"

QelmApplication::QelmApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    // No display name: Qt would append it to every window title, which must be the caption alone.
    setApplicationName(QStringLiteral("Qelm"));
    // Fixed pt-BR separators and dd/mm/yyyy dates for every widget, whatever the machine's locale.
    const QLocale ptBr(QLocale::Portuguese, QLocale::Brazil);
    QLocale::setDefault(ptBr);
    // Qt's own dialogs (files, printer, input) in Portuguese; without the file they stay in English.
    auto *traducao = new QTranslator(this);
    if (traducao->load(ptBr, QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(traducao);
    else
        delete traducao;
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
