#pragma once

class ReportPage;

// Takes a report's pages one at a time, in order, so a long report is written while it is laid
// out and never held whole in memory. Nothing is complete until finish().
class ReportPageSink {
public:
    virtual ~ReportPageSink() = default;
    virtual void addPage(const ReportPage &page) = 0;
    virtual void finish() = 0;
};
