/*
 * Writes each plan's optional services and coverage types, with descriptions read from the two
 * lookup tables. Choices are made only for plans in force that are complete, or for 40% of the
 * incomplete ones. Copies repeat their source's rows. Every source index is below its copies'
 * indices, so the source's choice is already stored when the copy is reached.
 */
#include "PlanOptionGenerator.h"

#include <algorithm>
#include <utility>

#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>

#include "DemoRandom.h"
#include "TableInserter.h"
#include "platform/SqlConnection.h"

namespace {

// The parts of care a segmentation includes.
bool hasOutpatient(int segmentacao)
{
    // These sets overlap. Segmentation 13, for example, has all four parts of care.
    return QList<int>{1, 5, 6, 7, 8, 12, 13, 14}.contains(segmentacao);
}
bool hasHospital(int segmentacao)
{
    return QList<int>{2, 3, 5, 6, 7, 9, 10, 11, 12, 13, 14, 15}.contains(segmentacao);
}
bool hasObstetrics(int segmentacao)
{
    return QList<int>{2, 5, 6, 10, 13}.contains(segmentacao);
}
bool hasDental(int segmentacao)
{
    return QList<int>{4, 8, 10, 11, 13, 14, 15}.contains(segmentacao);
}

QHash<int, QString> descriptions(const QSqlDatabase &db, const QString &sql)
{
    QHash<int, QString> texts;
    QSqlQuery query = SqlConnection::exec(db, sql);
    while (query.next())
        texts.insert(query.value(0).toInt(), query.value(1).toString());
    return texts;
}

// The service whose description the operator completes with what it offers.
constexpr int kOtherServices = 13;
const QList<QString> kOtherServiceDetails{
    "massoterapia e quiropraxia", "nutricionista", "fonoaudiologia", "psicoterapia", "podologia",
    "orientação por telefone"};

} // namespace

PlanOptionGenerator::PlanOptionGenerator(DemoRandom &random) : m_random(random)
{
}

QList<int> PlanOptionGenerator::some(QList<int> codes, int most)
{
    m_random.shuffle(codes);
    codes.resize(std::min<qsizetype>(codes.size(), m_random.between(1, most)));
    std::sort(codes.begin(), codes.end());
    return codes;
}

QList<int> PlanOptionGenerator::services(const DemoPlan &plan)
{
    // Reference plans may not offer additional services.
    if (plan.segmentacao == 5 || !m_random.percent(40))
        return {};
    // Zero to three of the 14 services; when chosen, 1 to 3 of them.
    return some({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}, 3);
}

QList<int> PlanOptionGenerator::coverageTypes(const DemoPlan &plan)
{
    if (!m_random.percent(55))
        return {};
    const int segmentacao = plan.segmentacao;
    // Codes 6 and 14 are offered for every segmentation. Segmentation 1, for example, draws from
    // {6, 14, 1, 2, 4, 5, 10}.
    QList<int> codes{6, 14};
    if (hasOutpatient(segmentacao))
        codes << 1 << 2 << 4 << 5 << 10;
    if (hasHospital(segmentacao))
        codes << 3 << 7 << 11 << 12 << 13;
    if (hasObstetrics(segmentacao))
        codes << 8;
    if (hasDental(segmentacao))
        codes << 9;
    return some(codes, 4);
}

void PlanOptionGenerator::write(const QSqlDatabase &db, const QString &operatorCode,
                                const QList<DemoPlan> &plans)
{
    const QHash<int, QString> serviceTexts = descriptions(
        db, QStringLiteral("SELECT CD_SERV_OPCIONAL, DE_SERV_OPCIONAL FROM TA_Servicos_Opcionais"));
    const QHash<int, QString> coverageTexts = descriptions(
        db, QStringLiteral("SELECT CD_TIPO_COBERTURA, DE_TIPO_COBERTURA FROM TA_TIPO_COBERTURA"));
    TableInserter serviceInsert(
        db, QStringLiteral("RL_PLANOS_SERV_OPC"),
        {"CD_OPER", "SEQ_PLANO", "NR_REG_PLANO", "CD_SERV_OPCIONAL", "DE_SERV_OPCIONAL"});
    TableInserter coverageInsert(
        db, QStringLiteral("RL_PLANOS_TIPO_COBERTURA"),
        {"CD_OPER", "SEQ_PLANO", "NR_REG_PLANO", "CD_TIPO_COBERTURA", "DE_TIPO_COBERTURA"});
    // Code and description of each row, kept by plan so that a copy repeats its source's.
    using Rows = QList<std::pair<int, QString>>;
    QList<std::pair<Rows, Rows>> chosen(plans.size());
    const QVariant oper(operatorCode);
    for (int i = 0; i < plans.size(); ++i) {
        const DemoPlan &plan = plans.at(i);
        auto &[serviceRows, coverageRows] = chosen[i];
        if (plan.copyOf >= 0) {
            // Assigning the whole pair leaves serviceRows and coverageRows bound to this element,
            // so the loops below write the copied rows.
            chosen[i] = chosen.at(plan.copyOf);
        } else if (plan.inForce() && (plan.complete || m_random.percent(40))) {
            for (const int code : services(plan)) {
                // A code missing from the lookup table gets an empty description.
                QString text = serviceTexts.value(code);
                if (code == kOtherServices)
                    text += QStringLiteral(": ") + m_random.pick(kOtherServiceDetails);
                // The text is cut to 110 characters after the detail for service 13 is appended.
                serviceRows.append({code, text.left(110)});
            }
            for (const int code : coverageTypes(plan))
                coverageRows.append({code, coverageTexts.value(code)});
        }
        for (const auto &[code, text] : serviceRows)
            serviceInsert.insert({oper, plan.seq, plan.nrReg, code, text});
        for (const auto &[code, text] : coverageRows)
            coverageInsert.insert({oper, plan.seq, plan.nrReg, code, text});
    }
}
