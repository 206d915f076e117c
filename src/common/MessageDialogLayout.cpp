/*
 * Works out the message window's title, text, buttons and sizes, all in the constructor. The text
 * is first made CR LF and its lines counted, the requested buttons are taken in the fixed Members
 * order, the button row width picks a starting window width, and an optional line counter can
 * widen the window along Widths before the height is set and capped at MaxHeight. The rectangle
 * getters all derive from the stored width and height.
 */
#include "MessageDialogLayout.h"

#include <algorithm>
#include <cmath>

namespace {

struct Member {
    Prompter::Button button;
    const char *caption;
    int icon;
};

// The order the buttons stand in, whatever order the caller combined them in.
constexpr Member Members[] = {
    {Prompter::Yes, "&Sim", 0},         {Prompter::No, "&Não", 2},        {Prompter::Ok, "&Ok", 0},
    {Prompter::Cancel, "&Cancelar", 1}, {Prompter::Abort, "&Abortar", 1}, {Prompter::Retry, "&Refazer", 3},
    {Prompter::Ignore, "&Ignorar", 4},  {Prompter::All, "&Todos", 0},     {Prompter::NoToAll, "&Não", 2},
    {Prompter::YesToAll, "&Todos", 0},  {Prompter::Help, "&Ajuda", 5},
};

QString titleFor(Prompter::Kind kind)
{
    switch (kind) {
    case Prompter::Kind::Warning:
        return QStringLiteral("CUIDADO");
    case Prompter::Kind::Error:
        return QStringLiteral("E R R O");
    case Prompter::Kind::Information:
        return QStringLiteral("Informação");
    case Prompter::Kind::Confirmation:
        return QStringLiteral("Confirme");
    case Prompter::Kind::Custom:
        break;
    }
    return {};
}

// Kept ascending: the widening loop in the constructor only ever moves to a larger entry.
constexpr int Widths[] = {400, 500, 600, 790};

int windowWidthFor(int rowWidth)
{
    // Two buttons give a row of 160 and a width of 400, four give 330 and 500, five give 415 and
    // 600, six give 500 and 790.
    if (rowWidth < 300)
        return Widths[0];
    if (rowWidth < 400)
        return Widths[1];
    return rowWidth < 500 ? Widths[2] : Widths[3];
}

int heightFor(int lines)
{
    // Eight lines or fewer keep 200 pixels; 12 lines give 200 + 17 * 4 = 268.
    return MessageDialogLayout::BaseHeight +
           MessageDialogLayout::LineHeight * std::max(0, lines - MessageDialogLayout::LinesWithoutGrowth);
}

// A CR, a LF or both together are each one line break.
QString withCrLf(const QString &text)
{
    QString normalised = text;
    // CR LF is made a single CR first, so it is not doubled when each LF later becomes CR; then
    // every CR becomes CR LF.
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\r"))
        .replace(QLatin1Char('\n'), QLatin1Char('\r'));
    return normalised.replace(QLatin1Char('\r'), QStringLiteral("\r\n"));
}

// Counted as a text control counts its lines: a final line break opens no further line.
int linesOf(const QString &crLfText)
{
    if (crLfText.isEmpty())
        return 0;
    const int breaks = int(crLfText.count(QStringLiteral("\r\n")));
    // "a\r\nb" has one break and two lines; "a\r\nb\r\n" has two breaks and also two lines.
    return crLfText.endsWith(QStringLiteral("\r\n")) ? breaks : breaks + 1;
}

} // namespace

MessageDialogLayout::MessageDialogLayout(const QString &text, Prompter::Kind kind, int buttons,
                                         const QString &caption, const LineCounter &lineCounter)
    : m_kind(kind), m_title(caption.isEmpty() ? titleFor(kind) : caption), m_text(withCrLf(text)),
      m_lineCount(linesOf(m_text)), m_displayedLines(m_lineCount)
{
    for (const Member &member : Members) {
        if (buttons & member.button)
            m_buttons.append({member.button,
                              QString::fromUtf8(member.caption),
                              Prompter::resultCode(member.button),
                              member.icon,
                              {}});
    }
    const int count = int(m_buttons.size());
    // A single button, or none, still reserves one button width.
    m_rowWidth = count < 2 ? ButtonWidth : ButtonStep * count - 10;
    m_width = windowWidthFor(m_rowWidth);
    if (lineCounter) {
        // Widths below the one the buttons chose are skipped; if even 790 needs more than
        // MaxHeight, the loop ends at 790 with that last count.
        for (const int width : Widths) {
            if (width < m_width)
                continue;
            m_width = width;
            // textArea is called before m_height is set, but only its width, which depends on
            // m_width alone, is read.
            m_displayedLines = lineCounter(m_text, textArea().width());
            if (heightFor(m_displayedLines) <= MaxHeight)
                break;
        }
    }
    // lrint under the default rounding mode takes halves to the even neighbour.
    const int firstLeft = int(std::lrint((m_width - m_rowWidth) / 2.0));
    // With two buttons at width 400, (400 - 160) / 2 = 120, so the buttons stand at 120 and 205.
    for (int i = 0; i < count; ++i)
        m_buttons[i].geometry = QRect(firstLeft + i * ButtonStep, ButtonTop, ButtonWidth, ButtonHeight);

    m_height = heightFor(m_displayedLines);
    // The scroll bar is decided on the uncapped height, before the window is cut to MaxHeight.
    m_scrollBar = m_height > MaxHeight;
    if (m_scrollBar)
        m_height = MaxHeight;
}

QRect MessageDialogLayout::icon() const
{
    return QRect(16, 16, 32, 32);
}

QRect MessageDialogLayout::textArea() const
{
    const int left = 64;
    const int top = 12;
    // The height leaves out the bottom panel and the top margin above and below the text.
    return QRect(left, top, m_width - left - 12, m_height - PanelHeight - 2 * top);
}

QRect MessageDialogLayout::panel() const
{
    return QRect(0, m_height - PanelHeight, m_width, PanelHeight);
}

QRect MessageDialogLayout::printButton() const
{
    return QRect(4, ButtonTop, ButtonHeight, ButtonHeight);
}

std::optional<MessageDialogLayout::Button> MessageDialogLayout::cancellingButton() const
{
    // The outer loop sets the preference, so Cancel wins over No whatever order the buttons stand
    // in.
    for (const Prompter::Button wanted : {Prompter::Cancel, Prompter::No, Prompter::Abort, Prompter::Ok}) {
        for (const Button &member : m_buttons) {
            if (member.button == wanted)
                return member;
        }
    }
    return std::nullopt;
}
