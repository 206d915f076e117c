#pragma once

#include <QHash>
#include <QList>
#include <QString>

class DemoRandom;

// The states and municipalities of the built-in lists, with where a health operator's
// establishments cluster: by state roughly as the country's health network does, and inside a
// state around the capital, thinning out towards the smaller towns.
class DemoGeography {
public:
    explicit DemoGeography(DemoRandom &random);

    int ufCount() const { return int(m_ufs.size()); }
    const QString &ufCode(int uf) const { return m_ufs.at(uf).code; }
    int ufIndex(const QString &code) const { return m_ufByCode.value(code, -1); }
    int region(int uf) const { return m_ufs.at(uf).region; }
    int ufOf(int idMunc) const { return m_ufByIbge.value(idMunc / 100000, -1); }
    QString municipalityName(int idMunc) const;

    // A municipality drawn with the clustering above.
    int pickMunicipality(DemoRandom &random) const;

private:
    struct Uf {
        QString code;
        int region = 0;
        int weight = 0;
        QList<int> municipalities;    // the capital first, then in a fixed shuffled order
        QList<int> cumulativeWeights; // falling with the position above
    };

    QList<Uf> m_ufs;
    QList<int> m_ufCumulative;
    QHash<int, int> m_ufByIbge;
    QHash<QString, int> m_ufByCode;
    QHash<int, QString> m_names;
};
