/*
 * Rebuilds a demo SQLite file as a large operator inside one transaction. It clears the operator's
 * rows, drops the indexes that have SQL, adds missing municipalities, then runs the generators on
 * one seeded random stream and recreates the indexes before committing. The generators run in a
 * fixed order because later ones read what earlier ones produced: establishments come before plan
 * areas and networks, and plan areas come before the plans are written. The order also matters
 * because every draw shifts the stream for the generators after it. Any exception rolls the
 * transaction back and is rethrown.
 */
#include "LargeDemoBuilder.h"

#include <QSet>
#include <QSqlQuery>

#include "AreaGenerator.h"
#include "ClauseGenerator.h"
#include "DemoGeography.h"
#include "DemoRandom.h"
#include "EstablishmentGenerator.h"
#include "FeeGenerator.h"
#include "NetworkGenerator.h"
#include "NoteGenerator.h"
#include "PlanGenerator.h"
#include "PlanOptionGenerator.h"
#include "PlanWriter.h"
#include "TableInserter.h"
#include "data/TOperadora.h"
#include "data/ReferenceData.h"
#include "data/Schema.h"
#include "platform/SqlConnection.h"

namespace {

// The seed and the counts fix the whole output; changing any of them changes the data drawn from
// that point on.
constexpr quint64 kSeed = 20080915;
constexpr int kRegisteredPlans = 5000;
constexpr int kDerivedPlans = 15000;
constexpr int kEstablishments = 100000;
constexpr int kLinks = 1000000;
constexpr int kAreaRows = 50000;
constexpr int kNoteTies = 20000;
constexpr int kFees = 10000;
constexpr int kClauses = 600;

// The operator's own rows, which the generated ones replace. The older fees stay, and with
// them the fee row that consolidates them.
const QStringList kOperatorTables{"TB_Planos",
                                  "TA_CONTROLE_LOTE",
                                  "TB_PLANOS_PROTOCOLOS",
                                  "RL_PLANOS_UF",
                                  "RL_PLANOS_MUNICIPIO",
                                  "RL_PLANOS_SERV_OPC",
                                  "RL_PLANOS_TIPO_COBERTURA",
                                  "RL_PLANOS_ESTAB_SAUDE",
                                  "RL_PLANO_CLAUSULA",
                                  "RL_PLANOS_NOTA_TECNICA",
                                  "RL_PLANOS_TAXA",
                                  "TB_Estab_Saude",
                                  "TB_CLAUSULA_OPERADORA",
                                  "TB_NOTA_TECNICA"};

void clearOperatorRows(const SqlConnection &connection)
{
    for (const QString &table : kOperatorTables)
        connection.exec(QStringLiteral("DELETE FROM ") + table);
    // Every fee row goes except those whose ID_PAGAMENTO is CONSOLIDADO, which the fee generator
    // then counts as kept.
    connection.exec(QStringLiteral("DELETE FROM TB_TAXA WHERE ID_PAGAMENTO <> ?"),
                    {QStringLiteral("CONSOLIDADO")});
}

// Loading into bare tables and indexing once afterwards is several times faster than keeping
// the indexes up to date row by row.
void dropLookupIndexes(const SqlConnection &connection)
{
    QStringList names;
    // Indexes with NULL sql are the ones SQLite builds itself for key constraints, and these
    // cannot be dropped. The names are gathered first so that the schema does not change while the
    // query is still reading it.
    QSqlQuery query = connection.exec(
        QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL"));
    while (query.next())
        names << query.value(0).toString();
    for (const QString &name : names)
        connection.exec(QStringLiteral("DROP INDEX \"%1\"").arg(name));
}

void addMissingMunicipalities(const SqlConnection &connection)
{
    QSet<int> present;
    QSqlQuery query = connection.exec(QStringLiteral("SELECT ID_MUNC FROM TB_Municipios"));
    while (query.next())
        present.insert(query.value(0).toInt());
    TableInserter insert(connection.database(), QStringLiteral("TB_Municipios"),
                         {"ID_MUNC", "CD_UF", "NM_MUNC"});
    // Only municipalities of the reference list that are absent from TB_Municipios are added, so
    // the existing rows stay as they are.
    for (const auto &municipio : ReferenceData::municipios()) {
        if (!present.contains(municipio.idMunc))
            insert.insert({municipio.idMunc, municipio.cdUf, municipio.nmMunc});
    }
}

} // namespace

void LargeDemoBuilder::build(const QString &sqlitePath, const ProgressCallback &progress)
{
    SqlConnection connection(sqlitePath, SqlConnection::Mode::ReadWrite);
    const QSqlDatabase db = connection.database();
    TOperadora operadora;
    operadora.PreencheDaBase(db);
    const QString oper = operadora.CodigoOperadora();

    // A scratch copy gains nothing from syncing; the rollback journal stays in memory.
    connection.exec(QStringLiteral("PRAGMA synchronous = OFF"));
    connection.exec(QStringLiteral("PRAGMA journal_mode = MEMORY"));
    // A negative cache_size is in KiB, so this asks for 64 MiB of page cache.
    connection.exec(QStringLiteral("PRAGMA cache_size = -65536"));
    connection.exec(QStringLiteral("BEGIN"));
    try {
        // Progress runs 0, then 10 after establishments, 15 after the plan tables, 15 to 85 during
        // the network, and 100 after commit; for example, the network at 50% reports 50.
        reportProgress(progress, 0);
        clearOperatorRows(connection);
        dropLookupIndexes(connection);
        addMissingMunicipalities(connection);

        DemoRandom random(kSeed);
        const DemoGeography geography(random);
        EstablishmentGenerator establishments(geography, random);
        establishments.write(db, oper, kEstablishments);
        reportProgress(progress, 10);

        QList<DemoPlan> plans = PlanGenerator(random).generate(kRegisteredPlans, kDerivedPlans);
        AreaGenerator(geography, establishments, random).assign(plans, kAreaRows);
        PlanWriter::write(db, oper, plans);
        AreaGenerator::write(db, oper, plans);
        PlanOptionGenerator(random).write(db, oper, plans);
        NoteGenerator(random).write(db, oper, plans, kNoteTies);
        FeeGenerator(random).write(db, oper, plans, kFees, operadora.ValorTaxaProduto(),
                                   operadora.QtdBeneficiarios());
        ClauseGenerator(random).write(db, oper, plans, kClauses);
        reportProgress(progress, 15);

        NetworkGenerator(geography, establishments, random).write(db, oper, plans, kLinks, [&](int percent) {
            reportProgress(progress, 15 + percent * 70 / 100);
        });

        // The indexes dropped above are built again once all rows are in, still inside the same
        // transaction.
        Schema::createIndexes(db);
        connection.exec(QStringLiteral("COMMIT"));
    } catch (...) {
        // ROLLBACK discards everything since BEGIN, deletes and dropped indexes included, before
        // the exception goes on to the caller.
        connection.exec(QStringLiteral("ROLLBACK"));
        throw;
    }
    reportProgress(progress, 100);
}
