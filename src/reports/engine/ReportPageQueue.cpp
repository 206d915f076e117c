/*
 * Runs a work function on pages in a single worker thread. The caller's add and drain and the
 * worker's loop share one mutex and one condition variable. The first exception the work throws is
 * kept and rethrown to the caller on its next add or drain.
 */
#include "reports/engine/ReportPageQueue.h"

namespace {

// Enough to keep the worker fed while a page is laid out, few enough to keep memory flat.
constexpr size_t WaitingPages = 2;

} // namespace

ReportPageQueue::ReportPageQueue(Work work) : m_work(std::move(work)), m_worker([this] { run(); })
{
}

ReportPageQueue::~ReportPageQueue()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    m_worker.join();
}

void ReportPageQueue::add(const ReportPage &page)
{
    std::unique_lock lock(m_mutex);
    // Blocks while two pages already wait, unless an error is pending, so layout cannot run far
    // ahead of writing.
    m_changed.wait(lock, [this] { return m_pages.size() < WaitingPages || m_error; });
    rethrow();
    m_pages.push_back(page);
    lock.unlock();
    m_changed.notify_all();
}

void ReportPageQueue::drain()
{
    std::unique_lock lock(m_mutex);
    // m_busy covers a page the worker has taken out of the queue but not finished, so an empty
    // queue alone does not mean done.
    m_changed.wait(lock, [this] { return (m_pages.empty() && !m_busy) || m_error; });
    rethrow();
}

void ReportPageQueue::run()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return !m_pages.empty() || m_stopping; });
        // Stopping wins over pages still waiting, which are dropped unprocessed.
        if (m_stopping)
            return;
        const ReportPage page = std::move(m_pages.front());
        m_pages.pop_front();
        m_busy = true;
        lock.unlock();
        // Wakes an add blocked on a full queue as soon as a place frees, before the work on this
        // page starts.
        m_changed.notify_all();
        std::exception_ptr error;
        try {
            m_work(page);
        } catch (...) {
            error = std::current_exception();
        }
        lock.lock();
        m_busy = false;
        // Only the first error is kept; pages already queued still run, and their errors are
        // dropped.
        if (error && !m_error)
            m_error = error;
        m_changed.notify_all();
    }
}

// With the lock held.
void ReportPageQueue::rethrow()
{
    if (m_error)
        std::rethrow_exception(m_error);
}
