/*
 * Links plans to establishments. write builds one network per registration whose registered plan
 * is networked, from the states and municipalities its plans cover. spread divides the requested
 * link count among those networks. draw then picks distinct linkable establishments for each
 * network, mostly inside the coverage and some from anywhere, and writeLinks dates each link. The
 * networks hold pointers into the EstablishmentGenerator's lists, so that object must outlive
 * write and must not be rewritten during it.
 */
#include "NetworkGenerator.h"

#include <algorithm>
#include <array>
#include <numeric>

#include <QSqlDatabase>
#include <QVariant>

#include "DemoCalendar.h"
#include "DemoGeography.h"
#include "DemoRandom.h"
#include "EstablishmentGenerator.h"
#include "TableInserter.h"
#include "platform/QelmError.h"

namespace {

// Share of a network drawn from outside its coverage areas, in percent.
constexpr int kOutsideArea = 15;

} // namespace

NetworkGenerator::NetworkGenerator(const DemoGeography &geography,
                                   const EstablishmentGenerator &establishments, DemoRandom &random)
    : m_geography(geography), m_establishments(establishments), m_random(random)
{
}

void NetworkGenerator::write(const QSqlDatabase &db, const QString &operatorCode,
                             const QList<DemoPlan> &plans, int links, const ProgressCallback &progress)
{
    std::vector<Network> networks;
    // Only registrations whose registered plan is networked get a network, and the whole network
    // is written under that registered plan.
    for (const QList<int> &rows : DemoPlan::byRegistration(plans)) {
        if (plans.at(rows.first()).networked)
            networks.push_back(networkOf(plans, rows));
    }
    spread(networks, links);

    TableInserter insert(db, QStringLiteral("RL_PLANOS_ESTAB_SAUDE"),
                         {"CD_OPER", "SEQ_PLANO", "NR_REG_PLANO", "ID_ESTB_SAUD", "DT_VINCULO", "LG_NOVO"});
    const QVariant oper(operatorCode);
    const Pool everywhere{&m_establishments.linkable()};
    // m_usedBy holds, for each establishment id, the last plan row that took it. Plan rows differ
    // between networks, so the array needs no reset between them and still keeps each network free
    // of duplicates.
    m_usedBy.assign(m_establishments.count() + 1, -1);
    std::vector<int> chosen;
    for (const Network &network : networks) {
        chosen.clear();
        // One establishment is taken from each covered state and municipality first, so no covered
        // unit with linkable establishments is left out.
        for (const std::vector<int> *unit : network.units)
            draw({unit}, 1, network.plan, chosen);
        const int rest = network.size - int(chosen.size());
        // Of what remains, 85% comes from the coverage units and the rest from anywhere. For
        // example, size 100 with 4 units taken leaves 96, of which 82 come from the units; the
        // final draw then fills up to 100 and also makes up any shortfall of small units.
        draw(network.units, rest - rest * kOutsideArea / 100, network.plan, chosen);
        draw(everywhere, network.size - int(chosen.size()), network.plan, chosen);
        writeLinks(insert, oper, plans.at(network.plan), chosen);
        // Progress is the share of the requested links written so far, computed in qint64.
        reportProgress(progress, int(qint64(insert.rows()) * 100 / links));
    }
}

NetworkGenerator::Network NetworkGenerator::networkOf(const QList<DemoPlan> &plans,
                                                      const QList<int> &rows) const
{
    std::vector<int> ufs;
    std::vector<int> municipalities;
    for (const int row : rows) {
        const DemoPlan &plan = plans.at(row);
        // The registered plan always counts; another plan of the registration adds its coverage
        // only when it is complete and needs a network.
        if (row != rows.first() && !(plan.complete && plan.needsNetwork()))
            continue;
        // National coverage, or the old coverage of a plan not yet adapted, reaches every state.
        if (plan.abrangencia == 1 || plan.abrangencia == 6) {
            for (int uf = 0; uf < m_geography.ufCount(); ++uf)
                ufs.push_back(uf);
        }
        for (const QString &uf : plan.ufs)
            ufs.push_back(m_geography.ufIndex(uf));
        municipalities.insert(municipalities.end(), plan.municipios.cbegin(), plan.municipios.cend());
    }
    // Sorting and removing duplicates turns a state or municipality covered by several plans into
    // a single unit.
    for (std::vector<int> *list : {&ufs, &municipalities}) {
        std::sort(list->begin(), list->end());
        list->erase(std::unique(list->begin(), list->end()), list->end());
    }
    Network network;
    network.plan = rows.first();
    for (const int uf : ufs)
        network.units.push_back(&m_establishments.linkableInUf(uf));
    // A municipality without linkable establishments still becomes a unit, pointing at the shared
    // empty list.
    for (const int idMunc : municipalities)
        network.units.push_back(&m_establishments.linkableIn(idMunc));
    return network;
}

void NetworkGenerator::spread(std::vector<Network> &networks, int links)
{
    // Sizes fall off steeply: most networks are modest, a few reach well over a thousand.
    std::vector<qint64> weights;
    qint64 totalWeight = 0;
    int reserved = 0;
    for (const Network &network : networks) {
        // Each weight is a squared value times a factor, ranging from 1 to 2400, which gives the
        // steep fall-off.
        const int a = m_random.between(1, 20);
        weights.push_back(qint64(a) * a * m_random.between(1, 6));
        totalWeight += weights.back();
        reserved += int(network.units.size());
    }
    // Every network needs at least one link per unit, so all the units together must fit within
    // links.
    if (networks.empty() || reserved > links)
        throw QelmError(QStringLiteral("Não é possível distribuir %1 vínculos entre as redes.").arg(links));
    const int largest = int(m_establishments.linkable().size());
    int total = 0;
    for (size_t i = 0; i < networks.size(); ++i) {
        Network &network = networks[i];
        // Each network gets its units plus its weighted part of the rest, capped at the number of
        // linkable establishments. For example, 950000 links to share and a weight of 2400 out of
        // 2000000 give 1140 plus its units.
        network.size = int(std::min<qint64>(
            largest, qint64(network.units.size()) + qint64(links - reserved) * weights[i] / totalWeight));
        total += network.size;
    }
    // Integer division leaves total short of links, and the shortfall is handed out one link at a
    // time, in turn, to networks below the cap.
    for (size_t i = 0; total < links; i = (i + 1) % networks.size()) {
        if (networks[i].size < largest) {
            ++networks[i].size;
            ++total;
        }
    }
}

void NetworkGenerator::draw(const Pool &pool, int wanted, int plan, std::vector<int> &chosen)
{
    std::vector<qint64> ends;
    qint64 size = 0;
    for (const std::vector<int> *list : pool)
        ends.push_back(size += qint64(list->size()));
    if (wanted <= 0 || size == 0)
        return;
    // Walking the pool with a step prime to its size visits every member once, in a scattered order.
    const qint64 start = m_random.below(int(size));
    // step is raised until it is prime to size, possibly past it, which still walks the whole pool
    // once modulo size.
    qint64 step = 1 + m_random.below(int(size));
    while (std::gcd(step, size) != 1)
        ++step;
    int taken = 0;
    for (qint64 k = 0; k < size && taken < wanted; ++k) {
        const qint64 position = (start + k * step) % size;
        const size_t list = std::upper_bound(ends.begin(), ends.end(), position) - ends.begin();
        const int id = (*pool[list])[position - (list == 0 ? 0 : ends[list - 1])];
        // Ids this plan already took, whether from an earlier draw or from a state list and a
        // municipality list that hold the same establishment, are skipped, so a draw may return
        // fewer than wanted.
        if (m_usedBy[id] == plan)
            continue;
        m_usedBy[id] = plan;
        chosen.push_back(id);
        ++taken;
    }
}

void NetworkGenerator::writeLinks(TableInserter &insert, const QVariant &oper, const DemoPlan &plan,
                                  const std::vector<int> &chosen)
{
    // Links received from the regulator came in a few batches; a plan whose network may still be
    // changed and was never sent has some links made in the program since.
    const int lastBatch = DemoCalendar::day(2008, 6, 30);
    const int firstNew = DemoCalendar::day(2008, 7, 1);
    const int lastNew = DemoCalendar::day(2008, 9, 12);
    std::array<int, 3> batches{};
    // The three batch days are drawn no earlier than the later of the plan's registration day and
    // a fixed earliest day, and then sorted.
    for (int &batch : batches)
        batch = m_random.between(std::max(plan.registeredDay, DemoCalendar::day(1999, 6, 1)), lastBatch);
    std::sort(batches.begin(), batches.end());
    // plan.lot must be set here. Only plans whose lot allows network changes and has not yet sent
    // its network can get new links, and only 25% of those do.
    const bool changing = plan.lot->altRede == 'S' && plan.lot->enviouRede != 'S' && m_random.percent(25);
    const size_t firstNewLink =
        changing ? chosen.size() - chosen.size() * m_random.between(2, 8) / 100 : chosen.size();
    const QVariant seq(plan.seq);
    const QVariant nrReg(plan.nrReg);
    const QVariant received(QStringLiteral("N"));
    const QVariant made(QStringLiteral("S"));
    for (size_t k = 0; k < chosen.size(); ++k) {
        const int id = chosen[k];
        const int start = m_establishments.startDay(id);
        const bool isNew = k >= firstNewLink;
        // Earlier links take earlier batches; 9 links get batches 0,0,0,1,1,1,2,2,2. A link is
        // never dated before its establishment's start day, and a start of −1 leaves the drawn day
        // as it is.
        const int day = isNew ? m_random.between(std::max(firstNew, start), lastNew)
                              : std::max(batches[k * batches.size() / chosen.size()], start);
        insert.insert({oper, seq, nrReg, id, DemoCalendar::text(day), isNew ? made : received});
    }
}
