#pragma once

#include <QList>
#include <QtGlobal>

// A fixed-seed generator of our own (splitmix64): the standard distributions differ between
// library implementations, and the demo data must come out the same on every platform.
class DemoRandom {
public:
    explicit DemoRandom(quint64 seed) : m_state(seed) {}

    quint64 next();
    // 0 .. n-1; n must be positive.
    int below(int n);
    // low .. high, both included.
    int between(int low, int high) { return low + below(high - low + 1); }
    bool percent(int chance) { return below(100) < chance; }
    // An index into weights, each chosen in proportion to its weight.
    int weighted(std::initializer_list<int> weights);

    template <typename T> const T &pick(const QList<T> &items) { return items.at(below(int(items.size()))); }
    template <typename T> void shuffle(QList<T> &items)
    {
        for (qsizetype i = items.size() - 1; i > 0; --i)
            items.swapItemsAt(i, below(int(i + 1)));
    }

private:
    quint64 m_state;
};
