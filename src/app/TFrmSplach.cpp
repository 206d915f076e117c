/*
 * Shows the start-up splash: a frameless window kept on top, with the mark, the names, the version
 * and a 0–100 bar. Start-up pushes progress through DefinePosicao. A repeating timer closes the
 * window once the bar reaches 100, and WA_DeleteOnClose then deletes it.
 */
#include "TFrmSplach.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include "KdvLogo.h"
#include "common/CommonFunctions.h"
#include "app/ShellTexts.h"

TFrmSplach::TFrmSplach(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FrmSplach"));
    setWindowTitle(QStringLiteral("Apresentação"));
    // Closing deletes the widget, so a holder must use something like a QPointer to know whether
    // it still exists.
    setAttribute(Qt::WA_DeleteOnClose);
    setStyleSheet(QStringLiteral("TFrmSplach { background: white; border: 2px solid #006633; }"));
    // Without WA_StyledBackground, a QWidget subclass does not paint the style sheet's background
    // and border.
    setAttribute(Qt::WA_StyledBackground);

    auto *sigla = new QLabel(ShellTexts::sigla, this);
    QFont grande = sigla->font();
    grande.setBold(true);
    grande.setPointSize(36);
    sigla->setFont(grande);
    sigla->setStyleSheet(QStringLiteral("color: #006633"));

    auto *nome = new QLabel(ShellTexts::nomeCompleto, this);
    QFont medio = nome->font();
    medio.setPointSize(14);
    nome->setFont(medio);

    auto *versao = new QLabel(QStringLiteral("versão ") + VersaoAplicacao(true), this);
    versao->setObjectName(QStringLiteral("lblVersao"));

    m_progressBar = new QProgressBar(this);
    m_progressBar->setObjectName(QStringLiteral("ProgressBar1"));
    m_progressBar->setRange(0, 100);
    m_progressBar->setValue(0);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->addWidget(new KdvLogo(64, this), 0, Qt::AlignRight);
    layout->addWidget(sigla);
    layout->addWidget(nome);
    layout->addWidget(versao);
    layout->addSpacing(12);
    layout->addWidget(m_progressBar);
    resize(460, 300);
    // Centres the window on the primary screen's available area; with no screen, Qt places it.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    m_timer = new QTimer(this);
    m_timer->setInterval(IntervaloMs);
    connect(m_timer, &QTimer::timeout, this, &TFrmSplach::Timer1Timer);
    m_timer->start();
}

void TFrmSplach::DefinePosicao(int percent)
{
    m_progressBar->setValue(percent);
    // Start-up runs before the event loop: paint the bar now.
    m_progressBar->repaint();
    // Handling events other than user input lets the window repaint and the timer fire during
    // start-up, while clicks and keys wait.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TFrmSplach::Timer1Timer()
{
    // Any value of 100 or more counts as full.
    if (m_progressBar->value() >= 100)
        close();
}
