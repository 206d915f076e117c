/*
 * Assigns coverage areas, as states or municipalities, to demo plans and writes them out. assign
 * first copies the areas of copies and gives other plans their smallest area through
 * assignSmallest. It then grows randomly chosen plans one row at a time with grow until the total
 * row count matches the request, and finally sets regiao on state-based plans. States and
 * municipalities are drawn from those holding linkable establishments, and all randomness comes
 * from the shared DemoRandom. write is static and only inserts the lists already filled.
 */
#include "AreaGenerator.h"

#include <algorithm>

#include <QSqlDatabase>
#include <QVariant>

#include "DemoGeography.h"
#include "DemoRandom.h"
#include "EstablishmentGenerator.h"
#include "TableInserter.h"
#include "platform/QelmError.h"

namespace {

// Beyond these a group of states or of municipalities would stop looking like a regional plan.
constexpr int kMaxStates = 8;
constexpr int kMaxMunicipalities = 60;

// One row per state plus one per municipality: the unit in which the requested total is counted.
int areaRows(const DemoPlan &plan)
{
    return int(plan.ufs.size() + plan.municipios.size());
}

} // namespace

AreaGenerator::AreaGenerator(const DemoGeography &geography, const EstablishmentGenerator &establishments,
                             DemoRandom &random)
    : m_geography(geography), m_establishments(establishments), m_random(random)
{
}

// A linkable establishment is drawn uniformly and its municipality's state is taken, so each state
// is weighted by how many linkable establishments it holds.
int AreaGenerator::anyUf()
{
    const auto &linkable = m_establishments.linkable();
    return m_geography.ufOf(m_establishments.idMuncOf(linkable[m_random.below(int(linkable.size()))]));
}

// A state that can hold a group of municipalities under the 50% rule: not DF, and with at
// least two municipalities where establishments lie.
int AreaGenerator::municipalityUf()
{
    for (;;) {
        const int uf = anyUf();
        if (m_geography.ufCode(uf) != QLatin1String("DF") &&
            m_establishments.municipalitiesWithLinkable(uf).size() > 1)
            return uf;
    }
}

void AreaGenerator::assignSmallest(DemoPlan &plan)
{
    // Kinds 2 and 4 get a first entry plus one grown entry, which brings them to two rows and
    // makes them growable in assign. Kinds 3 and 5 get exactly one entry, and any other kind gets
    // no area.
    switch (plan.abrangencia) {
    case 2:
        plan.ufs << m_geography.ufCode(anyUf());
        grow(plan);
        break;
    case 3:
        plan.ufs << m_geography.ufCode(anyUf());
        break;
    case 4: {
        const QList<int> &places = m_establishments.municipalitiesWithLinkable(municipalityUf());
        plan.municipios << m_random.pick(places);
        grow(plan);
        break;
    }
    case 5:
        plan.municipios << m_random.pick(m_establishments.municipalitiesWithLinkable(anyUf()));
        break;
    default:
        break;
    }
}

bool AreaGenerator::grow(DemoPlan &plan)
{
    if (plan.abrangencia == 2) {
        if (plan.ufs.size() >= kMaxStates)
            return false;
        // Mostly a neighbouring state, of the same region as the first.
        const int region = m_geography.region(m_geography.ufIndex(plan.ufs.first()));
        // The region choice is made once per call. With 70% odds the first 100 attempts skip
        // states of other regions; the remaining attempts accept any state not yet listed. After
        // 200 misses grow reports that the plan is full.
        const bool sameRegion = m_random.percent(70);
        for (int attempt = 0; attempt < 200; ++attempt) {
            const int uf = m_random.below(m_geography.ufCount());
            if (plan.ufs.contains(m_geography.ufCode(uf)) ||
                (sameRegion && attempt < 100 && m_geography.region(uf) != region))
                continue;
            plan.ufs << m_geography.ufCode(uf);
            return true;
        }
        return false;
    }
    if (plan.abrangencia == 4) {
        const int uf = m_geography.ufOf(plan.municipios.first());
        const QList<int> &places = m_establishments.municipalitiesWithLinkable(uf);
        // The cap is the smaller of 60 and the number of the state's municipalities with linkable
        // establishments; for example, a state with 12 such places stops at 12.
        if (plan.municipios.size() >= std::min<qsizetype>(kMaxMunicipalities, places.size()))
            return false;
        for (;;) {
            const int idMunc = m_random.pick(places);
            if (!plan.municipios.contains(idMunc)) {
                plan.municipios << idMunc;
                return true;
            }
        }
    }
    return false;
}

void AreaGenerator::assign(QList<DemoPlan> &plans, int rows)
{
    // Every complete plan has its area recorded; about half of the others too.
    int total = 0;
    QList<int> growable;
    for (int i = 0; i < plans.size(); ++i) {
        DemoPlan &plan = plans[i];
        // A copy takes its source's lists as they stand at this point. It is kept out of growable,
        // so it is never grown afterwards.
        if (plan.copyOf >= 0) {
            const DemoPlan &source = plans.at(plan.copyOf);
            plan.ufs = source.ufs;
            plan.municipios = source.municipios;
        } else if (plan.complete || m_random.percent(55)) {
            assignSmallest(plan);
        }
        total += areaRows(plan);
        if (plan.copyOf < 0 && areaRows(plan) > 1) {
            // One plan in ten covers a large group of municipalities.
            const int tickets = plan.abrangencia == 4 && m_random.percent(10) ? 6 : 1;
            for (int ticket = 0; ticket < tickets; ++ticket)
                growable.append(i);
        }
    }
    // Minimal areas cannot be shrunk, so a total already above rows ends generation with an error.
    if (total > rows)
        throw QelmError(QStringLiteral("As áreas de atuação mínimas já passam de %1 linhas.").arg(rows));
    while (total < rows) {
        if (growable.isEmpty())
            throw QelmError(QStringLiteral("As áreas de atuação não comportam %1 linhas.").arg(rows));
        const int ticket = m_random.below(int(growable.size()));
        // A plan that cannot grow loses the drawn ticket by a swap with the last ticket and
        // removal, in constant time. A six-ticket plan leaves only after each of its tickets has
        // failed once. If no tickets remain before the total reaches rows, assign throws.
        if (grow(plans[growable.at(ticket)])) {
            ++total;
        } else {
            growable.swapItemsAt(ticket, growable.size() - 1);
            growable.removeLast();
        }
    }
    // regiao becomes the shared region when all states of a kind-2 plan lie in one region, and 0
    // otherwise; plans of other kinds keep their value.
    for (DemoPlan &plan : plans) {
        if (plan.abrangencia != 2 || plan.ufs.isEmpty())
            continue;
        const int region = m_geography.region(m_geography.ufIndex(plan.ufs.first()));
        const bool oneRegion = std::all_of(plan.ufs.cbegin(), plan.ufs.cend(), [&](const QString &uf) {
            return m_geography.region(m_geography.ufIndex(uf)) == region;
        });
        plan.regiao = oneRegion ? region : 0;
    }
}

// One RL_PLANOS_UF row is inserted per state and one RL_PLANOS_MUNICIPIO row per municipality,
// each keyed by operator, SEQ_PLANO and NR_REG_PLANO.
void AreaGenerator::write(const QSqlDatabase &db, const QString &operatorCode, const QList<DemoPlan> &plans)
{
    TableInserter ufInsert(db, QStringLiteral("RL_PLANOS_UF"),
                           {"CD_OPER", "SEQ_PLANO", "NR_REG_PLANO", "CD_UF"});
    TableInserter municipalityInsert(db, QStringLiteral("RL_PLANOS_MUNICIPIO"),
                                     {"CD_OPER", "SEQ_PLANO", "NR_REG_PLANO", "ID_MUNC"});
    const QVariant oper(operatorCode);
    for (const DemoPlan &plan : plans) {
        for (const QString &uf : plan.ufs)
            ufInsert.insert({oper, plan.seq, plan.nrReg, uf});
        for (const int idMunc : plan.municipios)
            municipalityInsert.insert({oper, plan.seq, plan.nrReg, idMunc});
    }
}
