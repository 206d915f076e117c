#pragma once

#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

#include "reports/engine/ReportPage.h"

// Hands pages, in order, to one worker thread, so a page is written while the next one is laid
// out. At most a few pages wait; add() blocks while they do.
class ReportPageQueue {
public:
    using Work = std::function<void(const ReportPage &page)>;

    explicit ReportPageQueue(Work work);
    // Stops the worker; pages not taken yet are dropped.
    ~ReportPageQueue();

    // Both rethrow what the work threw on an earlier page.
    void add(const ReportPage &page);
    // Returns when every page added is done.
    void drain();

private:
    void run();
    void rethrow();

    Work m_work;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<ReportPage> m_pages;
    bool m_busy = false;
    bool m_stopping = false;
    std::exception_ptr m_error;
    std::thread m_worker;
};
