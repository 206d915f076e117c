/*
 * Lines are kept in a deque, so references returned by addLine stay valid as lines are appended.
 * add() creates a zero-height line when there is none. hideWhen replaces any earlier condition.
 */
#include "reports/engine/ReportBand.h"

ReportBand::ReportBand(qreal heightMm)
{
    addLine(heightMm);
}

ReportLine &ReportBand::addLine(qreal heightMm)
{
    return m_lines.emplace_back(heightMm);
}

ReportBand &ReportBand::add(const ReportItem &item)
{
    if (m_lines.empty())
        addLine(0);
    m_lines.back().add(item);
    return *this;
}

ReportBand &ReportBand::hideWhen(const ReportCondition &condition)
{
    m_hideWhen = condition;
    return *this;
}

ReportBand &ReportBand::shadeAlternateRows()
{
    m_shaded = true;
    return *this;
}

bool ReportBand::isHidden(const ReportContext &context) const
{
    return m_hideWhen && m_hideWhen(context);
}
