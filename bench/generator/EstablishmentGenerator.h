#pragma once

#include <vector>

#include <QHash>
#include <QList>
#include <QString>

class DemoGeography;
class DemoRandom;
class QSqlDatabase;

// Writes the establishment register (TB_Estab_Saude) and keeps, for the network and the coverage
// areas, where the establishments that may be linked to a plan lie. Those are the classified ones
// whose register passes the submission checks; the others stay unlinked, as in a real register.
class EstablishmentGenerator {
public:
    EstablishmentGenerator(const DemoGeography &geography, DemoRandom &random);

    void write(const QSqlDatabase &db, const QString &operatorCode, int count);

    const std::vector<int> &linkable() const { return m_linkable; }
    const std::vector<int> &linkableInUf(int uf) const { return m_byUf.at(uf); }
    // Empty for a municipality without any.
    const std::vector<int> &linkableIn(int idMunc) const;
    // The municipalities of a state where some linkable establishment lies.
    const QList<int> &municipalitiesWithLinkable(int uf) const { return m_municipalitiesByUf.at(uf); }
    int startDay(int id) const { return m_startDay.at(id); }
    int idMuncOf(int id) const { return m_idMunc.at(id); }
    int count() const { return int(m_startDay.size()) - 1; }

private:
    QString name(int classification, bool person, int idMunc);

    const DemoGeography &m_geography;
    DemoRandom &m_random;
    std::vector<int> m_linkable;
    std::vector<std::vector<int>> m_byUf;
    QHash<int, std::vector<int>> m_byMunicipality;
    QList<QList<int>> m_municipalitiesByUf;
    std::vector<int> m_startDay; // by ID_ESTB_SAUD; -1 when not set
    std::vector<int> m_idMunc;
};
