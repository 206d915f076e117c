#pragma once

#include <vector>

#include <QtGlobal>

class JetTableDefinition;

// Where each column's value lies in one stored row: the fixed-length values at the offsets the
// definition gives, the variable-length ones through the table of offsets at the row's end, and
// the null mask after it (whose bit is also a Boolean's value).
class JetRecord {
public:
    struct Field {
        const uchar *data = nullptr;
        int size = 0;
        bool present = false; // not null; for a Boolean, its value
    };

    // False when the row's bytes contradict themselves or the definition.
    bool split(const uchar *row, int size, const JetTableDefinition &definition);
    const Field &field(int column) const { return m_fields[column]; }

private:
    std::vector<Field> m_fields;
    std::vector<int> m_varOffsets;
};
