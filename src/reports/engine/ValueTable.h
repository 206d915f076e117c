#pragma once

#include <QHash>
#include <QList>

// The distinct values met while walking a document, each numbered in the order first seen: what
// the saved file and the HTML style sheet write once and then refer to.
template <typename T> class ValueTable {
public:
    quint32 indexOf(const T &value)
    {
        const auto found = m_indexes.constFind(value);
        if (found != m_indexes.constEnd())
            return *found;
        m_values.append(value);
        return *m_indexes.insert(value, quint32(m_values.size() - 1));
    }
    const QList<T> &values() const { return m_values; }

private:
    QHash<T, quint32> m_indexes;
    QList<T> m_values;
};
