/*
 * Throttles progress display: Pinta runs the callback and pumps non-input events at most once per
 * 50 ms unless forced.
 */
#include "RitmoPintura.h"

#include <QCoreApplication>

namespace {

constexpr int IntervaloPinturaMs = 50;

} // namespace

void RitmoPintura::Pinta(const std::function<void()> &mostra, bool forca)
{
    if (!forca && m_ultimaPintura.isValid() && m_ultimaPintura.elapsed() < IntervaloPinturaMs)
        return;
    m_ultimaPintura.restart();
    mostra();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
