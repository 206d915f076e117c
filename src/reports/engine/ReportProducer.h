#pragma once

#include <functional>
#include <memory>

#include <QDateTime>

#include "reports/engine/ReportContext.h"
#include "reports/engine/ReportDefinition.h"
#include "reports/engine/ReportDocument.h"

class ReportBodyStream;
class ReportRowSource;
struct LaidOutBand;

// Lays a report out one page at a time, so a preview can show the first pages while the rest is
// still being read:
//
//     ReportProducer producer(definition, rows);
//     producer.onPageProduced([&](int page, bool last) { ... });
//     while (producer.produceNextPage())
//         QCoreApplication::processEvents();
//
// Laying out measures text, so it needs a QGuiApplication (the offscreen platform will do).
class ReportProducer {
public:
    using PageProduced = std::function<void(int pageNumber, bool last)>;
    using PageConsumer = std::function<void(const ReportPage &page)>;

    // The row source must outlive the producer; the definition is copied.
    ReportProducer(const ReportDefinition &definition, ReportRowSource &rows,
                   const QDateTime &printedAt = QDateTime::currentDateTime());
    ~ReportProducer();

    // Called after each page is added to document() (or handed to the consumer).
    void onPageProduced(const PageProduced &callback) { m_pageProduced = callback; }
    // Streaming: each page goes to the consumer and is then forgotten; document() stays empty.
    void streamPagesTo(const PageConsumer &consumer) { m_pageConsumer = consumer; }

    // Lays out the next page and answers whether another one follows; once the last page is out it
    // does nothing and answers false.
    bool produceNextPage();
    bool isFinished() const { return m_finished; }
    int pageCount() const { return m_pageCount; }

    const ReportDocument &document() const { return m_document; }
    // The whole report at once, for exports and the command line.
    static ReportDocument produce(const ReportDefinition &definition, ReportRowSource &rows,
                                  const QDateTime &printedAt = QDateTime::currentDateTime());

private:
    qreal place(ReportPage &page, const LaidOutBand &band, qreal topMm) const;
    qreal placePageBand(ReportPage &page, const ReportBand &band, qreal topMm) const;

    ReportDefinition m_definition;
    QStringList m_columnCaptions;
    ReportContext m_context;
    std::unique_ptr<ReportBodyStream> m_body;
    ReportDocument m_document;
    PageProduced m_pageProduced;
    PageConsumer m_pageConsumer;
    int m_pageCount = 0;
    qsizetype m_lastPagePrimitives = 0;
    bool m_finished = false;
};
