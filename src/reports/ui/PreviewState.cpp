/*
 * Keeps the preview's page position, page count and zoom as plain numbers, so the window only
 * reads them back. pageProduced grows the count as pages arrive. goTo and choosePage move only
 * within 1..pageCount. nextZoom and fittingZoom compute the zoom percentages.
 */
#include "reports/ui/PreviewState.h"

#include <algorithm>
#include <cmath>

void PreviewState::pageProduced(int pageNumber, bool last)
{
    m_pageCount = pageNumber;
    m_complete = last;
    // Only the first notification sets a page: page 1 once any page exists, while a notification
    // of page 0 leaves it at 0.
    if (m_currentPage == 0)
        m_currentPage = std::min(1, pageNumber);
}

bool PreviewState::goTo(int page)
{
    // Asking for the current page is refused too, so callers redraw only on a real change.
    if (page < 1 || page > m_pageCount || page == m_currentPage)
        return false;
    m_currentPage = page;
    return true;
}

QString PreviewState::positionText() const
{
    return QStringLiteral("Página %1 de %2").arg(m_currentPage).arg(m_pageCount);
}

int PreviewState::nextZoom(int percent)
{
    // Steps through 50, 75, 100, 150 and 200, then back to 50; a value between two steps moves up
    // to the next one, so 120 becomes 150.
    if (percent >= 50 && percent < 75)
        return 75;
    if (percent >= 75 && percent < 100)
        return 100;
    if (percent >= 100 && percent < 150)
        return 150;
    if (percent >= 150 && percent < 200)
        return 200;
    if (percent == 200)
        return 50;
    return percent;
}

int PreviewState::fittingZoom(const QSizeF &pageAt100, const QSizeF &area, bool wholePage)
{
    qreal scale = area.width() / pageAt100.width();
    if (wholePage)
        scale = std::min(scale, area.height() / pageAt100.height());
    // Example: a page 800 wide and 1100 tall in an area 1200 by 900 gives 1.5 for the width and
    // about 0.818 for the height, so 81 for the whole page and 150 for the width only; the result
    // is never below 1.
    return std::max(1, int(std::floor(scale * 100)));
}

PreviewState::PageChoice PreviewState::choosePage(const std::optional<QString> &answer) const
{
    bool whole = false;
    // An absent answer and text that is not a whole number both leave whole false and get the
    // invalid-value message.
    const int page = answer ? answer->toInt(&whole) : 0;
    if (!whole)
        return {0, QStringLiteral("Valor inválido.")};
    if (page < 1 || page > m_pageCount)
        return {0, QStringLiteral("Digite um valor entre 1 e %1").arg(m_pageCount)};
    return {page, {}};
}
