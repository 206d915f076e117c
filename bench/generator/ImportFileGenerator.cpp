/*
 * Writes the benchmark's fixed-width establishment import file together with a CSV of the rows its
 * accepted lines should yield. Nothing is drawn at random, so both files come out the same on
 * every run.
 */
#include "ImportFileGenerator.h"

#include <array>

#include <QFile>

#include "CheckDigits.h"
#include "platform/QelmError.h"

namespace {

void openForWriting(QFile &file)
{
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw QelmError(QStringLiteral("Não foi possível criar %1.").arg(file.fileName()));
}

} // namespace

void ImportFileGenerator::write(const QString &file, const QString &csv, int count, int firstId)
{
    static constexpr std::array municipalities{3550308, 3509502, 3304557, 3106200, 4106902, 3548500};
    QFile lines(file);
    QFile rows(csv);
    openForWriting(lines);
    openForWriting(rows);
    int id = firstId;
    for (int i = 0; i < count; ++i) {
        // Every twentieth line (i = 19, 39, …) gets classification 9 and no CSV row, and id is not
        // advanced for it, so CSV ids stay consecutive from firstId.
        const bool bad = i % 20 == 19;
        const int classification = i % 3 + 1;
        const QString document = CheckDigits::cnpj(70000000 + i, 1);
        const QString name = QStringLiteral("Estabelecimento Importado %1").arg(i);
        const QString cnes = CheckDigits::cnes(100000 + i % 800000);
        const int municipality = municipalities[std::size_t(i) % municipalities.size()];
        const QString availability = classification == 1 ? QStringLiteral("T") : QStringLiteral("P");
        const QString urgency = classification == 1 ? QStringLiteral("S") : QStringLiteral(" ");
        // Each field has a fixed width: the name is padded to 60 characters, and urgency is a
        // single space for non-hospitals, which the CSV writes as an empty field.
        const QString line = document + name.leftJustified(60) + QStringLiteral("2000") + QString::number(municipality) +
                             QStringLiteral("D01012010") + cnes + QStringLiteral("01022010") +
                             (bad ? QStringLiteral("9") : QString::number(classification)) + QStringLiteral("      ") +
                             availability + urgency + QStringLiteral("\r\n");
        lines.write(line.toLatin1());
        if (bad)
            continue;
        // Each .arg fills the lowest remaining marker, so the two-argument calls take %2 and %3,
        // then %7 and %8; no value holds a comma or a quote, so no CSV quoting is needed.
        const QString row = QStringLiteral("%1,123455,%2,%3,2000,D,,%4,%5,%6,2010-02-01 00:00:00,2010-01-01 00:00:00,"
                                           "%7,%8,N,N,,,\n")
                                .arg(id++)
                                .arg(document, name)
                                .arg(municipality)
                                .arg(cnes)
                                .arg(classification)
                                .arg(availability, urgency.trimmed());
        rows.write(row.toLatin1());
    }
    // Both files were truncated on opening, and a failed flush raises an error instead of leaving
    // short files unnoticed.
    if (!lines.flush() || !rows.flush())
        throw QelmError(QStringLiteral("Não foi possível gravar %1.").arg(file));
}
