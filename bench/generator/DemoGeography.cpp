/*
 * Builds a weighted picker over the states and municipalities of the reference lists. The
 * constructor indexes states by IBGE and letter code and accumulates the per-state weights. It
 * places each municipality in its state by the IBGE prefix of its code, then orders each state's
 * municipalities capital first, with weights falling by 1/rank. pickMunicipality draws a state and
 * then a municipality by binary search over these cumulative sums.
 */
#include "DemoGeography.h"

#include <algorithm>

#include <QSet>

#include "DemoRandom.h"
#include "data/ReferenceData.h"

namespace {

// Shares of the establishments per state, per ten thousand.
int ufWeight(const QString &uf)
{
    static const QHash<QString, int> weights{
        {"SP", 3900}, {"RJ", 1100}, {"MG", 1100}, {"PR", 500}, {"RS", 450}, {"BA", 400}, {"SC", 300},
        {"PE", 300},  {"GO", 250},  {"CE", 250},  {"DF", 200}, {"ES", 200}, {"PA", 150}, {"MT", 120},
        {"MS", 120},  {"AM", 100},  {"MA", 100},  {"PB", 100}, {"RN", 100}, {"AL", 80},  {"PI", 80},
        {"SE", 60},   {"RO", 60},   {"TO", 50},   {"AC", 30},  {"AP", 30},  {"RR", 30}};
    // States missing from the table weigh 30.
    return weights.value(uf, 30);
}

const QSet<int> &capitals()
{
    static const QSet<int> codes{1100205, 1200401, 1302603, 1400100, 1501402, 1600303, 1721000,
                                 2111300, 2211001, 2304400, 2408102, 2507507, 2611606, 2704302,
                                 2800308, 2927408, 3106200, 3205309, 3304557, 3550308, 4106902,
                                 4205407, 4314902, 5002704, 5103403, 5208707, 5300108};
    return codes;
}

QString titleCase(const QString &upper)
{
    static const QSet<QString> particles{"DE", "DA", "DO", "DAS", "DOS", "E"};
    QStringList words = upper.split(QLatin1Char(' '));
    for (qsizetype i = 0; i < words.size(); ++i) {
        QString &word = words[i];
        // Words after the first that are linking particles become fully lower case; other words
        // keep their first letter and lower the rest. So "RIO DE JANEIRO" becomes "Rio de
        // Janeiro".
        if (i > 0 && particles.contains(word))
            word = word.toLower();
        else
            word = word.left(1) + word.mid(1).toLower();
    }
    return words.join(QLatin1Char(' '));
}

} // namespace

DemoGeography::DemoGeography(DemoRandom &random)
{
    for (const auto &uf : ReferenceData::ufs()) {
        m_ufByIbge.insert(uf.cdIbgeUf, int(m_ufs.size()));
        m_ufByCode.insert(uf.cdUf, int(m_ufs.size()));
        m_ufs.append({uf.cdUf, uf.cdRegiao, ufWeight(uf.cdUf), {}, {}});
        m_ufCumulative.append((m_ufCumulative.isEmpty() ? 0 : m_ufCumulative.last()) + m_ufs.last().weight);
    }
    for (const auto &municipio : ReferenceData::municipios()) {
        const int uf = ufOf(municipio.idMunc);
        // Municipalities whose state prefix is unknown are dropped.
        if (uf < 0)
            continue;
        m_ufs[uf].municipalities.append(municipio.idMunc);
        m_names.insert(municipio.idMunc, municipio.nmMunc);
    }
    for (Uf &uf : m_ufs) {
        random.shuffle(uf.municipalities);
        // stable_partition moves the capital to the front while keeping the shuffled order of the
        // rest.
        std::stable_partition(uf.municipalities.begin(), uf.municipalities.end(),
                              [](int id) { return capitals().contains(id); });
        // A Zipf-like fall: the n-th town gets 1/n of the capital's share.
        int total = 0;
        for (qsizetype rank = 0; rank < uf.municipalities.size(); ++rank) {
            // Rank 0 gets 1000000, rank 1 adds 500000 and rank 2 adds 333333, so the cumulative
            // sums run 1000000, 1500000, 1833333.
            total += int(1000000 / (rank + 1));
            uf.cumulativeWeights.append(total);
        }
    }
}

QString DemoGeography::municipalityName(int idMunc) const
{
    return titleCase(m_names.value(idMunc));
}

int DemoGeography::pickMunicipality(DemoRandom &random) const
{
    const int ufDraw = random.below(m_ufCumulative.last());
    // upper_bound finds the first cumulative sum greater than the draw. With sums 30, 60, 3960,
    // draws 0 to 29 pick the first state and a draw of 30 picks the second.
    const Uf &uf = m_ufs.at(std::upper_bound(m_ufCumulative.begin(), m_ufCumulative.end(), ufDraw) -
                            m_ufCumulative.begin());
    const int draw = random.below(uf.cumulativeWeights.last());
    const auto at = std::upper_bound(uf.cumulativeWeights.begin(), uf.cumulativeWeights.end(), draw);
    return uf.municipalities.at(at - uf.cumulativeWeights.begin());
}
