#pragma once

#include <QDataStream>

class QString;
class ReportDocument;

// The saved-report file (.QRP): a ReportDocument in a versioned QDataStream. Loading never trusts
// the file: a damaged, truncated or foreign file gives a QelmError with a Portuguese text.
class ReportFile {
public:
    static constexpr char Magic[] = "QELM-QRP";
    static constexpr quint16 FormatVersion = 2;
    static constexpr QDataStream::Version StreamVersion = QDataStream::Qt_6_4;

    // Throws QelmError when the file cannot be written; an existing file is replaced only on success.
    static void save(const ReportDocument &document, const QString &path);
    // Throws QelmError when the file cannot be read or is not a report saved by this program.
    static ReportDocument load(const QString &path);
};
