/*
 * Splits one stored row into per-column byte ranges using the table definition. The column count
 * opens the row, the null mask closes it, and fixed values follow the count at the definition's
 * offsets. Variable values are found through an offset table read backwards from the mask. Each
 * call overwrites the fields of the previous row.
 */
#include "JetRecord.h"

#include "JetFile.h"
#include "JetTableDefinition.h"

namespace {
constexpr int kCountSize = 2; // the column count that opens a row
}

bool JetRecord::split(const uchar *row, int size, const JetTableDefinition &definition)
{
    const auto &columns = definition.columns();
    m_fields.assign(columns.size(), Field{});
    if (size < kCountSize)
        return false;
    const int rowColumns = jet::read<quint16>(row);
    // One mask bit for each column the row was written with, rounded up: 10 columns take 2 bytes.
    const int maskSize = (rowColumns + 7) / 8;
    const uchar *nullMask = row + size - maskSize;
    int fixedEnd = size - maskSize;
    if (fixedEnd < kCountSize)
        return false;

    int rowVarCount = 0;
    if (definition.variableColumnCount() > 0) {
        // Backwards from the null mask: the count of variable values, their offsets, then the
        // offset where the variable values end.
        if (fixedEnd - 4 < kCountSize)
            return false;
        // With two variable values and fixedEnd 40, the count is at 38, the offsets are at 36 and
        // 34, and the end offset is at 32.
        rowVarCount = jet::read<quint16>(row + fixedEnd - 2);
        const int endField = fixedEnd - 4 - 2 * rowVarCount;
        if (endField < kCountSize)
            return false;
        const int dataEnd = jet::read<quint16>(row + endField);
        if (dataEnd > endField)
            return false;
        m_varOffsets.resize(rowVarCount + 1);
        for (int k = 0; k < rowVarCount; ++k)
            m_varOffsets[k] = jet::read<quint16>(row + fixedEnd - 4 - 2 * k);
        m_varOffsets[rowVarCount] = dataEnd;
        // Offsets must start after the column count and never decrease up to dataEnd, so every
        // variable value lies inside the row.
        for (int k = 0; k < rowVarCount; ++k)
            if (m_varOffsets[k] < kCountSize || m_varOffsets[k] > m_varOffsets[k + 1])
                return false;
        // Fixed values end where the first variable value starts.
        fixedEnd = m_varOffsets[0];
    }

    for (int i = 0; i < columns.size(); ++i) {
        const JetColumnDefinition &column = columns[i];
        Field &field = m_fields[i];
        // A column numbered beyond the row's own column count reads as null, as for a row stored
        // with fewer columns.
        const bool notNull = column.number < rowColumns && (nullMask[column.number / 8] >> (column.number % 8) & 1);
        if (column.type == static_cast<quint8>(JetType::Boolean)) {
            field.present = notNull;
        } else if (column.fixedLength) {
            if (!notNull)
                continue;
            if (kCountSize + column.fixedOffset + column.length > fixedEnd)
                return false;
            field = {row + kCountSize + column.fixedOffset, column.length, true};
        } else if (notNull && column.varIndex < rowVarCount) {
            const int start = m_varOffsets[column.varIndex];
            field = {row + start, m_varOffsets[column.varIndex + 1] - start, true};
        }
    }
    return true;
}
