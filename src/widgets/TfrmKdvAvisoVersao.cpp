/*
 * Builds a fixed-size white dialog that tells the user a newer version is available and where to
 * get it. It stacks a bold title panel, a selectable plain-text message, a clickable link, a red
 * closing notice and an OK button that accepts. The closing notice shows only when
 * permiteVersaoAntiga is false. Clicking the link hands its address to the desktop under a wait
 * cursor, and the finished dialog is centred on a screen.
 */
#include "TfrmKdvAvisoVersao.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Plain text keeps the sigla and versao passed in from being read as markup; the selectable flag
// lets the user copy the message.
QLabel *textLabel(const QString &text, const QString &name, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

} // namespace

TfrmKdvAvisoVersao::TfrmKdvAvisoVersao(const QString &sigla, const QString &versao, const QString &link,
                                       bool permiteVersaoAntiga, QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Atualização da versão do sistema"));
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    // The leading spaces pad the caption away from the raised panel's edge, since a QLabel has no
    // margin of its own here.
    auto *titulo = new QLabel(QStringLiteral("  Atualização do sistema ") + sigla, this);
    titulo->setObjectName(QStringLiteral("pnlTitulo"));
    titulo->setFrameShape(QFrame::Panel);
    titulo->setFrameShadow(QFrame::Raised);
    QFont bold = titulo->font();
    bold.setBold(true);
    titulo->setFont(bold);

    // The message is split with an explicit newline, and the label stays plain text, so that break
    // is kept exactly as written.
    auto *texto = textLabel(QStringLiteral("Caro usuário, sua versão do sistema ") + sigla +
                                QStringLiteral(" esta desatualizada.\nA nova versão ") + versao +
                                QStringLiteral(" já esta disponivel no site da KDV no endereço: "),
                            QStringLiteral("mmoTexto"), this);

    // Rich text only to draw the link; the address itself is escaped.
    auto *lblLink = new QLabel(
        QStringLiteral("<a href=\"link\" style=\"color: blue\">%1</a>").arg(link.toHtmlEscaped()), this);
    lblLink->setObjectName(QStringLiteral("lblLink"));
    lblLink->setTextFormat(Qt::RichText);
    lblLink->setCursor(Qt::PointingHandCursor);
    // The lambda ignores the href that linkActivated passes and opens the captured address, so the
    // anchor's href text never matters.
    connect(lblLink, &QLabel::linkActivated, this, [this, link] { abreLink(link); });

    auto *finaliza = textLabel(
        QStringLiteral("A versão atual da sua aplicação não deve mais ser utilizada, por isso, a mesma \n"
                       "será finalizada. Por favor, atualize a versão do seu aplicativo."),
        QStringLiteral("mmoFinaliza"), this);
    QPalette red = finaliza->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    finaliza->setPalette(red);
    // When the old version may still be used, the red notice is hidden, and the fixed-size layout
    // leaves no gap for it.
    finaliza->setVisible(!permiteVersaoAntiga);

    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("btnOk"));
    ok->setCursor(Qt::PointingHandCursor);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto *layout = new QVBoxLayout(this);
    // With SetFixedSize the dialog always takes the layout's size hint, so the user cannot resize
    // it and hidden widgets shrink it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(titulo);
    layout->addWidget(texto);
    layout->addWidget(lblLink);
    layout->addWidget(finaliza);
    layout->addWidget(ok, 0, Qt::AlignHCenter);

    // Centred on the screen, not on a main window that may not be shown yet.
    adjustSize();
    // The parent's screen is used when there is one, otherwise the primary screen. For example, an
    // available area centred at (960,520) and a dialog whose rect centre is (200,100) give a
    // top-left corner of (760,420).
    if (const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TfrmKdvAvisoVersao::abreLink(const QString &link)
{
    // The wait cursor covers openUrl, which can take a moment while the desktop launches a
    // browser; it is restored right after.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QDesktopServices::openUrl(QUrl(link));
    QApplication::restoreOverrideCursor();
}
