#pragma once

#include <functional>
#include <optional>

#include <QList>
#include <QRect>
#include <QString>

#include "common/Prompter.h"

// Everything the message window shows and where, worked out without widgets so it can be checked
// on its own. Rectangles of the panel's buttons are relative to the bottom panel.
class MessageDialogLayout {
public:
    struct Button {
        Prompter::Button button;
        QString caption;
        Prompter::Result result;
        int icon; // index among the window's six small icons
        QRect geometry;
    };

    static constexpr int ButtonWidth = 75;
    static constexpr int ButtonHeight = 27;
    static constexpr int ButtonStep = 85;
    static constexpr int ButtonTop = 4;
    static constexpr int PanelHeight = 35;
    static constexpr int BaseHeight = 200;
    static constexpr int LineHeight = 17;
    static constexpr int LinesWithoutGrowth = 8;
    static constexpr int MaxHeight = 500;

    // How many lines the CR LF text shows in a text area of that width in pixels, wrapped as the
    // window wraps it.
    using LineCounter = std::function<int(const QString &text, int textAreaWidth)>;

    // Without a counter only the line breaks count. With one, the lines as shown set the height,
    // and a text that would need a scroll bar first widens the window to the next width.
    MessageDialogLayout(const QString &text, Prompter::Kind kind, int buttons, const QString &caption = {},
                        const LineCounter &lineCounter = {});

    Prompter::Kind kind() const { return m_kind; }
    QString title() const { return m_title; }
    // Every line break made CR LF.
    QString text() const { return m_text; }
    int lineCount() const { return m_lineCount; }
    // The lines the height was worked out from: lineCount() unless a counter was given.
    int displayedLineCount() const { return m_displayedLines; }
    Qt::GlobalColor textColour() const { return m_kind == Prompter::Kind::Error ? Qt::red : Qt::black; }
    QList<Button> buttons() const { return m_buttons; }
    // The answer Escape and the window's close give: Cancel, else No, else Abort, else OK; nothing
    // when the window offers none of them (the user must then choose).
    std::optional<Button> cancellingButton() const;
    int rowWidth() const { return m_rowWidth; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    bool needsScrollBar() const { return m_scrollBar; }

    QRect icon() const;
    QRect textArea() const;
    QRect panel() const;
    QRect printButton() const;

private:
    Prompter::Kind m_kind;
    QString m_title;
    QString m_text;
    int m_lineCount = 0;
    int m_displayedLines = 0;
    QList<Button> m_buttons;
    int m_rowWidth = 0;
    int m_width = 0;
    int m_height = 0;
    bool m_scrollBar = false;
};
