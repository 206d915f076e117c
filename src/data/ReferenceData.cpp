/*
 * Loads three semicolon-separated tables from the program's Qt resources into typed lists, each
 * parsed once on its first call by a function-local static and kept for the run. readTable checks
 * the header against the expected columns, each row's column count and every numeric column,
 * throwing the same damaged-table error for any mismatch.
 */
#include "ReferenceData.h"

#include <QFile>
#include <QStringList>

#include "platform/QelmError.h"

// Q_INIT_RESOURCE declares the registering function where it is used, so this must stay outside
// any namespace. A static library's resources are not registered until it runs.
static void registerResources()
{
    // The lambda runs once, the first time any table is read, so resources are registered a single
    // time.
    static const bool registered = [] {
        Q_INIT_RESOURCE(referencedata);
        return true;
    }();
    Q_UNUSED(registered);
}

namespace {

QelmError badTable(const QString &name)
{
    return QelmError(
        QStringLiteral("A tabela de referência \"%1\" embutida no programa está danificada.").arg(name));
}

// The built-in tables: ';'-separated, no quoting, one header line naming the columns. make builds
// one item from a line's columns and a reader of a numeric column.
template <typename Item, typename Make>
QList<Item> readTable(const QString &name, const QStringList &header, Make make)
{
    registerResources();
    QFile file(QStringLiteral(":/data/") + name);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw badTable(name);
    // Text mode turns CRLF into LF, and SkipEmptyParts drops blank lines, a trailing newline
    // included.
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    // The header must match exactly, in order and case; an empty resource fails here.
    if (lines.isEmpty() || lines.first().split(u';') != header)
        throw badTable(name);
    QList<Item> items;
    items.reserve(lines.size() - 1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QStringList columns = lines.at(i).split(u';');
        // With no quoting, a value holding ';' adds a column and fails this check.
        if (columns.size() != header.size())
            throw badTable(name);
        // Reads an int from the given column or throws; e.g. "35" gives 35 while "3a" throws.
        const auto number = [&](qsizetype column) {
            bool ok = false;
            const int value = columns.at(column).toInt(&ok);
            if (!ok)
                throw badTable(name);
            return value;
        };
        items.append(make(columns, number));
    }
    return items;
}

} // namespace

const QList<ReferenceData::Municipio> &ReferenceData::municipios()
{
    // An exception thrown while the static is initialised leaves it uninitialised, so the next
    // call reads the file again.
    static const QList<Municipio> list =
        readTable<Municipio>(QStringLiteral("municipios.csv"), {"ID_MUNC", "CD_UF", "NM_MUNC"},
                             [](const QStringList &columns, const auto &number) {
                                 return Municipio{number(0), columns[1], columns[2]};
                             });
    return list;
}

const QList<ReferenceData::Uf> &ReferenceData::ufs()
{
    static const QList<Uf> list =
        readTable<Uf>(QStringLiteral("ufs.csv"), {"CD_UF", "NM_UF", "CD_REGIAO_BRASIL", "CD_IBGE_UF"},
                      [](const QStringList &columns, const auto &number) {
                          return Uf{columns[0], columns[1], number(2), number(3)};
                      });
    return list;
}

const QList<ReferenceData::Regiao> &ReferenceData::regioes()
{
    static const QList<Regiao> list =
        readTable<Regiao>(QStringLiteral("regioes.csv"), {"CD_REGIAO_BRASIL", "DE_REGIAO_BRASIL"},
                          [](const QStringList &columns, const auto &number) {
                              return Regiao{number(0), columns[1]};
                          });
    return list;
}
