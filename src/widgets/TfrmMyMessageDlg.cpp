/*
 * Builds the message window at the fixed geometry a MessageDialogLayout computes, and supplies the
 * line counter that layout uses to size its text area. layoutFor hands shownLines to the layout,
 * so the layout counts lines with the same font and margin the window's QPlainTextEdit uses. The
 * constructor places the icon, text and button panel at the layout's rectangles. buildButtons
 * pairs each button with its Prompter::Button. A click stores the button in m_pressed and ends
 * exec() with its result, while reject uses the layout's cancelling button. A separate print
 * button renders the window and sends the image to the default printer.
 */
#include "TfrmMyMessageDlg.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTextDocument>
#include <QTextLayout>
#include <QPrinter>
#include <QPrinterInfo>

namespace {

// Maps a message kind to its large standard icon. Custom falls out of the switch and gets the
// computer icon.
QStyle::StandardPixmap largeIconFor(Prompter::Kind kind)
{
    switch (kind) {
    case Prompter::Kind::Warning:
        return QStyle::SP_MessageBoxWarning;
    case Prompter::Kind::Error:
        return QStyle::SP_MessageBoxCritical;
    case Prompter::Kind::Information:
        return QStyle::SP_MessageBoxInformation;
    case Prompter::Kind::Confirmation:
        return QStyle::SP_MessageBoxQuestion;
    case Prompter::Kind::Custom:
        break;
    }
    return QStyle::SP_ComputerIcon;
}

// The six small icons, by the index the layout gives each button.
constexpr QStyle::StandardPixmap SmallIcons[] = {
    QStyle::SP_DialogOkButton, QStyle::SP_DialogCancelButton,  QStyle::SP_DialogNoButton,
    QStyle::SP_BrowserReload,  QStyle::SP_DialogDiscardButton, QStyle::SP_DialogHelpButton};

// The margin QPlainTextEdit keeps around its text on every side.
constexpr int DocumentMargin = 4;

// Used both by the line counter and by the text area, so lines are counted and shown in the same
// font.
QFont textFont()
{
    return QApplication::font("QPlainTextEdit");
}

} // namespace

MessageDialogLayout::LineCounter TfrmMyMessageDlg::shownLines()
{
    return [font = textFont()](const QString &text, int textAreaWidth) {
        // The document margin applies on both sides, so a 300-pixel area leaves 292 pixels for
        // text.
        const qreal width = textAreaWidth - 2 * DocumentMargin;
        QTextOption option;
        // A word too long for the width is broken anywhere, so no line is wider than the area.
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        int lines = 0;
        // Each CRLF-separated paragraph is laid out on its own. For "a\r\nb", every CRLF starts a
        // new line, and the wrapped lines of each paragraph add to the count.
        for (const QString &paragraph : text.split(QStringLiteral("\r\n"))) {
            QTextLayout layout(paragraph, font);
            layout.setTextOption(option);
            layout.beginLayout();
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                // Setting the width decides how much text this line takes. The next createLine
                // continues from there until the paragraph is used up.
                line.setLineWidth(width);
                ++lines;
            }
            layout.endLayout();
        }
        // As the line breaks alone count them: a final break opens no further line.
        return text.endsWith(QStringLiteral("\r\n")) ? lines - 1 : lines;
    };
}

MessageDialogLayout TfrmMyMessageDlg::layoutFor(const QString &text, Prompter::Kind kind, int buttons,
                                                const QString &caption)
{
    // A fresh counter is made on each call, capturing the application font as it is at that
    // moment.
    return MessageDialogLayout(text, kind, buttons, caption, shownLines());
}

TfrmMyMessageDlg::TfrmMyMessageDlg(const MessageDialogLayout &layout, const QString &picture, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(layout.title());
    // Every child is placed by absolute geometry from the layout, so the window keeps the layout's
    // size and cannot be resized.
    setFixedSize(layout.width(), layout.height());
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);

    auto *icon = new QLabel(this);
    icon->setGeometry(layout.icon());
    // If the picture fails to load, the pixmap is null and the kind's standard icon is used
    // instead. Either way the icon is 32 by 32 pixels.
    const QPixmap chosen(picture);
    icon->setPixmap(chosen.isNull()
                        ? style()->standardIcon(largeIconFor(layout.kind()), nullptr, this).pixmap(32, 32)
                        : chosen.scaled(32, 32, Qt::KeepAspectRatio, Qt::SmoothTransformation));

    auto *text = new QPlainTextEdit(this);
    text->setObjectName(QStringLiteral("text"));
    text->setGeometry(layout.textArea());
    text->setReadOnly(true);
    text->setFrameShape(QFrame::NoFrame);
    text->setFont(textFont());
    text->document()->setDocumentMargin(DocumentMargin);
    QPalette textColour = text->palette();
    textColour.setColor(QPalette::Text, layout.textColour());
    text->setPalette(textColour);
    // A layout made without the window's line counter may not have room for wrapped lines.
    text->setVerticalScrollBarPolicy(layout.needsScrollBar() ? Qt::ScrollBarAlwaysOn
                                                             : Qt::ScrollBarAsNeeded);
    // CRLF becomes newline, so each paragraph that shownLines counted shows as one block in the
    // text area.
    text->setPlainText(QString(layout.text()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));

    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("panel"));
    panel->setGeometry(layout.panel());
    QPalette shadow = panel->palette();
    // The button panel takes the application palette's dark colour, not this window's white.
    shadow.setColor(QPalette::Window, QApplication::palette().color(QPalette::Dark));
    panel->setPalette(shadow);
    panel->setAutoFillBackground(true);
    buildButtons(panel, layout);
    // When the layout has no cancelling button, this stays empty and reject does nothing.
    m_cancelling = layout.cancellingButton();

    // Centres the window on the parent's screen, or on the primary screen when there is no parent.
    // With no screen at all, the window stays where Qt places it.
    if (const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TfrmMyMessageDlg::buildButtons(QWidget *panel, const MessageDialogLayout &layout)
{
    QFont bold = font();
    bold.setBold(true);
    for (const MessageDialogLayout::Button &member : layout.buttons()) {
        auto *button = new QPushButton(member.caption, panel);
        button->setGeometry(member.geometry);
        button->setFont(bold);
        button->setCursor(Qt::PointingHandCursor);
        // member.icon indexes SmallIcons, so it must be between 0 and 5.
        button->setIcon(style()->standardIcon(SmallIcons[member.icon], nullptr, button));
        button->setAutoDefault(false);
        // Help is recorded too, so button(Prompter::Help) finds it, but it gets no handler that
        // closes the window.
        m_buttons.append({member.button, button});
        if (member.button == Prompter::Help)
            continue;
        // member is captured by value, so each lambda keeps its own answer and result code.
        connect(button, &QPushButton::clicked, this, [this, member] {
            m_pressed = member.button;
            done(member.result);
        });
    }
    // The first button becomes default and takes focus, so Enter presses it. This is skipped when
    // the first button is Help, which would not close the window.
    if (!m_buttons.isEmpty() && m_buttons.first().first != Prompter::Help) {
        m_buttons.first().second->setDefault(true);
        m_buttons.first().second->setFocus();
    }

    auto *print = new QPushButton(panel);
    print->setObjectName(QStringLiteral("print"));
    print->setGeometry(layout.printButton());
    print->setIcon(style()->standardIcon(QStyle::SP_FileIcon, nullptr, print));
    print->setToolTip(QStringLiteral("Imprime a tela"));
    print->setCursor(Qt::PointingHandCursor);
    print->setAutoDefault(false);
    connect(print, &QPushButton::clicked, this, &TfrmMyMessageDlg::printWindow);
}

QPushButton *TfrmMyMessageDlg::button(Prompter::Button which) const
{
    // Searches in creation order. The first match wins, and nullptr means the layout made no such
    // button.
    for (const auto &[member, button] : m_buttons) {
        if (member == which)
            return button;
    }
    return nullptr;
}

// Escape and the window manager's close give the cancelling answer; without one the user must choose.
void TfrmMyMessageDlg::reject()
{
    if (!m_cancelling)
        return;
    m_pressed = m_cancelling->button;
    done(m_cancelling->result);
}

void TfrmMyMessageDlg::printWindow()
{
    // The window is rendered to an image before any printing starts.
    const QImage image = grab().toImage();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool printed = false;
    // Without a default printer, or if painting cannot begin or end, printed stays false and the
    // error box follows.
    if (!QPrinterInfo::defaultPrinter().isNull()) {
        QPrinter printer(QPrinterInfo::defaultPrinter());
        QPainter painter;
        if (painter.begin(&printer)) {
            const QRect page = painter.viewport();
            // The image is scaled to fit the page, keeping its proportions. A 400x200 window on a
            // 4000x6000 viewport is drawn at 4000x2000 from the top-left corner.
            const QSize size = image.size().scaled(page.size(), Qt::KeepAspectRatio);
            painter.drawImage(QRect(page.topLeft(), size), image);
            printed = painter.end();
        }
    }
    // The cursor is restored before the error box, so the box never appears under the wait cursor.
    QApplication::restoreOverrideCursor();
    if (!printed)
        QMessageBox::critical(this, QString(), QStringLiteral("Indisponível para impressão"));
}
