/*
 * Collects a band line's items and hiding rules, returning the line from each setter so calls
 * chain; isHidden tests only the hideWhen condition, not hideWhenEmpty.
 */
#include "reports/engine/ReportLine.h"

ReportLine &ReportLine::add(const ReportItem &item)
{
    m_items.append(item);
    return *this;
}

ReportLine &ReportLine::hideWhen(const ReportCondition &condition)
{
    m_hideWhen = condition;
    return *this;
}

ReportLine &ReportLine::hideWhenEmpty()
{
    m_hideWhenEmpty = true;
    return *this;
}

bool ReportLine::isHidden(const ReportContext &context) const
{
    return m_hideWhen && m_hideWhen(context);
}
