/*
 * Writes the technical notes and their plan ties for one operator. notesOf gives each registration
 * with eligible rows zero to two notes over those rows, then write trims their ties so that
 * exactly ties links are written in all, and deals what is left to kRegistrationNotes regulator
 * notes over any eligible plan. Each note gets a random protocol day between January and
 * September, a file name and a validity span of twelve months. The note's number, k + 1 in list
 * order, links the note row to its tie rows.
 */
#include "NoteGenerator.h"

#include <algorithm>

#include <QSqlDatabase>
#include <QVariant>

#include "DemoCalendar.h"
#include "DemoRandom.h"
#include "TableInserter.h"
#include "platform/QelmError.h"

namespace {

constexpr int kRegistrationNotes = 150;
const QString kRegistrationNumber = QStringLiteral("999999999");

// Rows that a note may concern: in force, neither dental nor a discount card.
bool takesNote(const DemoPlan &plan)
{
    return plan.inForce() && plan.segmentacao != 4 && !plan.discount();
}

} // namespace

NoteGenerator::NoteGenerator(DemoRandom &random) : m_random(random)
{
}

QList<NoteGenerator::Note> NoteGenerator::notesOf(const QList<DemoPlan> &plans)
{
    QList<Note> notes;
    // The copy of each registration's row list is filtered in place, so rows that take no note
    // drop out before the count is drawn.
    for (QList<int> rows : DemoPlan::byRegistration(plans)) {
        // An adapted registration is priced by its products, not by the registered plan.
        rows.removeIf(
            [&](int row) { return !takesNote(plans.at(row)) || plans.at(row).replacedByProducts(); });
        if (rows.isEmpty())
            continue;
        const DemoPlan &first = plans.at(rows.first());
        // A registration with any sent row never gets an entered note.
        const bool sent =
            std::any_of(rows.cbegin(), rows.cend(), [&](int row) { return plans.at(row).statusEnvio != 0; });
        // Index 0, 1 or 2 is the note count: no note for about one registration in ten, two for
        // about one in eight.
        const int count = m_random.weighted({10, 78, 12});
        for (int n = 0; n < count; ++n)
            notes.append({first.nrReg, first.name, !sent && m_random.percent(8), rows});
    }
    return notes;
}

void NoteGenerator::write(const QSqlDatabase &db, const QString &operatorCode, const QList<DemoPlan> &plans,
                          int ties)
{
    QList<Note> notes = notesOf(plans);
    int tied = 0;
    for (Note &note : notes) {
        // Registration notes take ties in list order until ties - kRegistrationNotes are used.
        // Later notes are cut to no plans, but they are still written. With ties = 400, they stop
        // at 250, and at least 150 ties are left.
        note.plans.resize(std::clamp<qsizetype>(ties - kRegistrationNotes - tied, 0, note.plans.size()));
        tied += int(note.plans.size());
    }
    // The registration notes share the remaining ties, each over distinct plans.
    QList<int> anyPlan;
    for (int i = 0; i < plans.size(); ++i) {
        if (takesNote(plans.at(i)))
            anyPlan.append(i);
    }
    const int left = ties - tied;
    // Each regulator note needs at least one plan and can tie each eligible plan only once. With
    // fewer than 150 ties, tied stays 0, left is below 150, and the call throws.
    if (left < kRegistrationNotes || left > kRegistrationNotes * anyPlan.size())
        throw QelmError(QStringLiteral("Não é possível distribuir %1 vínculos de notas técnicas.").arg(ties));
    for (int n = 0; n < kRegistrationNotes; ++n) {
        // Reshuffling before each note makes its first share of plans distinct from one another.
        m_random.shuffle(anyPlan);
        // This spreads the remainder over the first notes. For left = 320: 320 / 150 = 2 with
        // remainder 20, so the first 20 notes tie 3 plans and the other 130 tie 2.
        const int share = left / kRegistrationNotes + (n < left % kRegistrationNotes ? 1 : 0);
        notes.append({kRegistrationNumber, QStringLiteral("Nota Técnica de Registro de Produtos"), false,
                      anyPlan.first(share)});
    }

    TableInserter noteInsert(db, QStringLiteral("TB_NOTA_TECNICA"),
                             {"CD_NOTA", "CD_OPER", "NR_PROTOCOLO", "DT_PROTOCOLO", "NM_ARQV", "NM_PLANO_NTA",
                              "NR_REG_PLANO_NTA", "ID_ABRG", "NR_MES_INIC", "NR_ANO_INIC", "NR_MES_FIM",
                              "NR_ANO_FIM", "LG_REGISTRO", "LG_NOVO"});
    TableInserter tieInsert(db, QStringLiteral("RL_PLANOS_NOTA_TECNICA"),
                            {"CD_OPER", "SEQ_PLANO", "NR_REG_PLANO", "CD_NOTA", "LG_ALTERA"});
    const QVariant oper(operatorCode);
    const int firstDay = DemoCalendar::day(2008, 1, 2);
    const int lastDay = DemoCalendar::day(2008, 9, 12);
    for (int k = 0; k < notes.size(); ++k) {
        const Note &note = notes.at(k);
        const int cdNota = k + 1;
        const int day = m_random.between(firstDay, lastDay);
        const int second = m_random.between(8 * 3600, 18 * 3600);
        const QDate date = DemoCalendar::date(day);
        const QTime time = QTime(0, 0).addSecs(second);
        // Operator, registration, ddmmyy, hhmmss and the extension: always 31 characters.
        const QString file = operatorCode + note.nrReg + date.toString(QStringLiteral("ddMMyy")) +
                             time.toString(QStringLiteral("HHmmss")) +
                             (m_random.percent(3) ? QStringLiteral(".NTA") : QStringLiteral(".nta"));
        // The span ends in the month before the start month, one year later. A note from March
        // 2008 runs to February 2009; one from January 2008 runs to December 2008.
        const int lastMonth = date.month() == 1 ? 12 : date.month() - 1;
        const QString registration =
            note.nrReg == kRegistrationNumber ? QStringLiteral("S") : QStringLiteral("N");
        const QString altera = note.entered ? QStringLiteral("S") : QStringLiteral("N");
        noteInsert.insert(
            {cdNota, operatorCode, QStringLiteral("33902%1%2").arg(cdNota, 6, 10, QLatin1Char('0')).arg(2008),
             DemoCalendar::text(day, second), file, note.planName, note.nrReg,
             m_random.percent(60) ? "UNICA" : "REGIONALIZADA", date.month(), date.year(), lastMonth,
             date.month() == 1 ? date.year() : date.year() + 1, registration, altera});
        for (const int row : note.plans) {
            const DemoPlan &plan = plans.at(row);
            tieInsert.insert({oper, plan.seq, plan.nrReg, cdNota, altera});
        }
    }
}
