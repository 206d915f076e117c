#pragma once

#include <optional>

#include <QSizeF>
#include <QString>

// What the preview window shows and allows, without any widget: page position, zoom and which
// buttons are enabled while the report is still being produced.
class PreviewState {
public:
    static constexpr int InitialZoom = 150;

    // The answer to "ir para": a page to move to, or the message to show instead.
    struct PageChoice {
        int page = 0;
        QString message;
    };

    // The engine's notification that page pageNumber is out; last when no page follows.
    void pageProduced(int pageNumber, bool last);

    int pageCount() const { return m_pageCount; }
    int currentPage() const { return m_currentPage; }
    // Answers whether the page changed; pages outside 1..pageCount are refused.
    bool goTo(int page);

    // Save, export, printer and print need the whole report.
    bool isComplete() const { return m_complete; }
    bool canChoosePage() const { return m_complete && m_pageCount > 1; }
    bool canGoBack() const { return m_pageCount > 1 && m_currentPage > 1; }
    bool canGoForward() const { return m_pageCount > 1 && m_currentPage < m_pageCount; }
    QString positionText() const;

    int zoom() const { return m_zoom; }
    void setZoom(int percent) { m_zoom = percent; }
    void cycleZoom() { m_zoom = nextZoom(m_zoom); }
    static int nextZoom(int percent);
    // The largest whole zoom at which the page (its size in pixels at 100 %) fits the area: whole,
    // or only its width.
    static int fittingZoom(const QSizeF &pageAt100, const QSizeF &area, bool wholePage);

    // The user's answer to the page question; nothing when cancelled.
    PageChoice choosePage(const std::optional<QString> &answer) const;

private:
    int m_pageCount = 0;
    int m_currentPage = 0;
    bool m_complete = false;
    int m_zoom = InitialZoom;
};
