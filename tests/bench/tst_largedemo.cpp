/*
 * Checks the large demo data set. initTestCase copies the bundled demo file into a temporary
 * folder and has LargeDemoBuilder fill it, recording each progress percentage; it then opens the
 * file read-only for every later slot. The slots read that one file through count() or direct
 * queries. They check exact row counts, the check digits of generated documents, and SQL
 * statements that count rule violations and must return zero. They also check minimum numbers of
 * complete and incomplete plans, and whether each consistent plan's network reaches its coverage
 * area. The last slot builds the data again through the command-line program and requires a
 * byte-identical file.
 */
#include <memory>

#include <QDir>
#include <QHash>
#include <QProcess>
#include <QSet>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include "common/CommonFunctions.h"
#include "data/TOperadora.h"
#include "bench/generator/LargeDemoBuilder.h"
#include "platform/SqlConnection.h"
#include "support/TestFiles.h"

namespace {

// Copies the repository's demo file into folder under name and returns the copy's path, so the
// build writes to the copy and not to the bundled file.
QString demoCopy(const QString &folder, const QString &name)
{
    return TestFiles::copyInto(TestFiles::repositoryRoot() + QStringLiteral("/resources/demo/Requinfo.mdb"),
                               folder, name);
}

// The plans (table alias p) that must have a network of establishments: in force, neither
// dental, nor a discount card, nor of free choice only.
const QString kNeedsNetwork = QStringLiteral("p.TP_SITUACAO IS NOT 'C' AND p.TP_SITUACAO IS NOT 'T' "
                                             "AND p.CD_SEGMENTACAO <> 4 AND p.CD_CLASSIF_PRODUTO <> 2 "
                                             "AND p.LG_TOTAL_LIVRE_ESCOLHA <> 'S'");

} // namespace

// The large demo is built once; every test reads the same file.
class TestLargeDemo : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the other slots; if it fails, QtTest skips the rest, which all read the
    // file it builds.
    void initTestCase();
    void reportsProgressFromZeroToHundred();
    void rowCounts_data();
    void rowCounts();
    void documentsCarryValidCheckDigits();
    void rulesHold_data();
    void rulesHold();
    void bothCompleteAndIncompletePlansExist();
    void networksReachTheAreasOfConsistentPlans();
    void sameDataEveryTime();

private:
    // Runs sql and returns the first column of its first row as an integer, or -1 when there is no
    // row; no expected count or lower bound below accepts -1, so an empty result fails instead of
    // passing as zero.
    int count(const QString &sql) const;

    // Holds both built files; the folder and its contents are removed when the test object is
    // destroyed.
    QTemporaryDir m_dir;
    QString m_path;
    // Every percentage the builder reported, in the order it reported them.
    QList<int> m_progress;
    // Opened only after the build has finished, read-only, and shared by all slots.
    std::unique_ptr<SqlConnection> m_db;
};

void TestLargeDemo::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_path = demoCopy(m_dir.path(), QStringLiteral("Requinfo.mdb"));
    // Builds into the copy in place; each reported percent is appended to m_progress for
    // reportsProgressFromZeroToHundred to check.
    LargeDemoBuilder::build(m_path, [this](int percent) { m_progress << percent; });
    m_db = std::make_unique<SqlConnection>(m_path, SqlConnection::Mode::ReadOnly);
}

int TestLargeDemo::count(const QString &sql) const
{
    QSqlQuery query = m_db->exec(sql);
    return query.next() ? query.value(0).toInt() : -1;
}

void TestLargeDemo::reportsProgressFromZeroToHundred()
{
    // More than ten reports, starting at exactly 0 and ending at exactly 100; std::is_sorted
    // accepts repeated values, so a percent may be reported twice but a lower one may never follow
    // a higher one.
    QVERIFY(m_progress.size() > 10);
    QCOMPARE(m_progress.first(), 0);
    QCOMPARE(m_progress.last(), 100);
    QVERIFY(std::is_sorted(m_progress.cbegin(), m_progress.cend()));
}

void TestLargeDemo::rowCounts_data()
{
    // Each row pairs a statement that yields one number with the exact count it must return.
    QTest::addColumn<QString>("sql");
    QTest::addColumn<int>("expected");
    // Rows with a NULL SQ_DESDOBRAMENTO and rows numbered from 1 are counted apart: 5000 and
    // 15000.
    QTest::newRow("registered plans")
        << "SELECT count(*) FROM TB_Planos WHERE SQ_DESDOBRAMENTO IS NULL" << 5000;
    QTest::newRow("products and copies")
        << "SELECT count(*) FROM TB_Planos WHERE SQ_DESDOBRAMENTO >= 1" << 15000;
    QTest::newRow("one lot row per registered plan") << "SELECT count(*) FROM TA_CONTROLE_LOTE" << 5000;
    QTest::newRow("establishments") << "SELECT count(*) FROM TB_Estab_Saude" << 100000;
    QTest::newRow("network links") << "SELECT count(*) FROM RL_PLANOS_ESTAB_SAUDE" << 1000000;
    // States and municipalities together must make 50000, however the builder divides them between
    // the two tables.
    QTest::newRow("coverage-area rows")
        << "SELECT (SELECT count(*) FROM RL_PLANOS_UF) + (SELECT count(*) FROM RL_PLANOS_MUNICIPIO)" << 50000;
    QTest::newRow("note ties") << "SELECT count(*) FROM RL_PLANOS_NOTA_TECNICA" << 20000;
    // The 10000 fees include the one whose ID_PAGAMENTO is 'CONSOLIDADO', which the next row
    // requires to be unique; documentsCarryValidCheckDigits checks the other 9999.
    QTest::newRow("fees, the consolidated row among them") << "SELECT count(*) FROM TB_TAXA" << 10000;
    QTest::newRow("consolidated fee kept")
        << "SELECT count(*) FROM TB_TAXA WHERE ID_PAGAMENTO = 'CONSOLIDADO'" << 1;
    QTest::newRow("every municipality of the built-in list") << "SELECT count(*) FROM TB_Municipios" << 5571;
    // The demo file's operator row must survive the build.
    QTest::newRow("the operator stays") << "SELECT count(*) FROM OPERADORAS WHERE CD_OPER = '123455'" << 1;
}

void TestLargeDemo::rowCounts()
{
    QFETCH(QString, sql);
    QFETCH(int, expected);
    QCOMPARE(count(sql), expected);
}

void TestLargeDemo::documentsCarryValidCheckDigits()
{
    // Each establishment needs a document, a CNES or both; each of them, when present, is checked
    // on its own.
    QSqlQuery establishments =
        m_db->exec(QStringLiteral("SELECT CD_CNPJ_ESTB_SAUD, CD_CNES, CD_OPER_INTERMEDIADORA "
                                  "FROM TB_Estab_Saude"));
    QSet<QString> cnesSeen;
    while (establishments.next()) {
        const QString document = establishments.value(0).toString();
        const QString cnes = establishments.value(1).toString();
        const QString intermediary = establishments.value(2).toString();
        QVERIFY2(!document.isEmpty() || !cnes.isEmpty(), "establishment without document or CNES");
        if (!document.isEmpty()) {
            // A document has 14 or 11 characters; ValidaCpfCnpj gets mode 0 for 14 characters and
            // mode 1 for 11.
            QVERIFY2(document.size() == 14 || document.size() == 11, qPrintable(document));
            QVERIFY2(ValidaCpfCnpj(document, document.size() == 14 ? 0 : 1), qPrintable(document));
        }
        if (!cnes.isEmpty()) {
            // A CNES has seven characters, passes ValidaCnes and belongs to no other
            // establishment; cnesSeen holds the ones met so far.
            QVERIFY2(cnes.size() == 7 && ValidaCnes(cnes), qPrintable(cnes));
            QVERIFY2(!cnesSeen.contains(cnes), qPrintable(cnes));
            cnesSeen.insert(cnes);
        }
        // An intermediary, when present, must be a valid operator registration.
        if (!intermediary.isEmpty())
            QVERIFY2(TOperadora::ValidaRegistroOperadora(intermediary), qPrintable(intermediary));
    }

    // Origin and destination documents of plans are all checked in mode 0, the mode used above for
    // 14 characters; UNION ALL keeps duplicates, so each occurrence is checked and counted.
    QSqlQuery transfers = m_db->exec(
        QStringLiteral("SELECT CD_CNPJ_ORIGEM FROM TB_Planos WHERE CD_CNPJ_ORIGEM IS NOT NULL "
                       "UNION ALL SELECT CD_CNPJ_DESTINO FROM TB_Planos WHERE CD_CNPJ_DESTINO IS NOT NULL"));
    int transferred = 0;
    for (; transfers.next(); ++transferred)
        QVERIFY2(ValidaCpfCnpj(transfers.value(0).toString(), 0), qPrintable(transfers.value(0).toString()));
    // At least one transfer must exist, or the loop above would prove nothing.
    QVERIFY(transferred > 0);

    QSqlQuery fees =
        m_db->exec(QStringLiteral("SELECT ID_PAGAMENTO FROM TB_TAXA WHERE ID_PAGAMENTO <> 'CONSOLIDADO'"));
    QSet<QString> documents;
    bool sawX = false;
    while (fees.next()) {
        const QString document = fees.value(0).toString();
        // Every fee document except the consolidated row has twelve characters and starts with
        // 80498, and its last character must equal DigitoDocumentoTaxa of the first eleven.
        QVERIFY2(document.size() == 12 && document.startsWith(QLatin1String("80498")), qPrintable(document));
        QCOMPARE(document.right(1), DigitoDocumentoTaxa(document.left(11)));
        // The check digit can be X, and the data must contain at least one such case so that case
        // is exercised.
        sawX = sawX || document.endsWith(u'X');
        documents.insert(document);
    }
    // 9999 distinct documents for the 9999 fees left once the consolidated one is excluded, so no
    // two fees share a document.
    QCOMPARE(documents.size(), 9999);
    QVERIFY(sawX);
}

void TestLargeDemo::rulesHold_data()
{
    // Each statement counts the rows that break one rule of the data model.
    QTest::addColumn<QString>("violations");
    // Length 9 together with GLOB '*[^0-9]*', which matches any value holding a non-digit,
    // enforces nine digits. The subquery finds numbers used by more than one registered plan;
    // products and copies carry their plan's number and are left out of that check.
    QTest::newRow("registration numbers are nine digits, one registered plan each")
        << "SELECT count(*) FROM TB_Planos WHERE length(NR_REG_PLANO) <> 9 OR NR_REG_PLANO GLOB '*[^0-9]*' "
           "OR (SQ_DESDOBRAMENTO IS NULL AND NR_REG_PLANO IN (SELECT NR_REG_PLANO FROM TB_Planos "
           "WHERE SQ_DESDOBRAMENTO IS NULL GROUP BY 1 HAVING count(*) > 1))";
    // A product or copy belongs to its plan through NR_REG_PLANO: some row with that number and no
    // SQ_DESDOBRAMENTO must exist.
    QTest::newRow("products and copies belong to a registered plan")
        << "SELECT count(*) FROM TB_Planos s WHERE SQ_DESDOBRAMENTO > 0 AND NOT EXISTS (SELECT 1 FROM "
           "TB_Planos r "
           "WHERE r.NR_REG_PLANO = s.NR_REG_PLANO AND r.SQ_DESDOBRAMENTO IS NULL)";
    QTest::newRow("lot rows belong to registered plans")
        << "SELECT count(*) FROM TA_CONTROLE_LOTE l WHERE NOT EXISTS (SELECT 1 FROM TB_Planos p "
           "WHERE p.SEQ_PLANO = l.SEQ_PLANO AND p.NR_REG_PLANO = l.NR_REG_PLANO AND p.SQ_DESDOBRAMENTO IS "
           "NULL)";
    // Each linked table gets its own row, named through addRow's %s. A row breaks the rule if its
    // CD_OPER is not 123455, or if no plan has the same SEQ_PLANO and NR_REG_PLANO pair.
    for (const char *table : {"RL_PLANOS_UF", "RL_PLANOS_MUNICIPIO", "RL_PLANOS_SERV_OPC",
                              "RL_PLANOS_TIPO_COBERTURA", "RL_PLANOS_ESTAB_SAUDE", "RL_PLANO_CLAUSULA",
                              "RL_PLANOS_NOTA_TECNICA", "RL_PLANOS_TAXA", "TB_PLANOS_PROTOCOLOS"}) {
        QTest::addRow("%s rows name an existing plan", table)
            << QStringLiteral(
                   "SELECT count(*) FROM %1 l WHERE l.CD_OPER <> '123455' OR NOT EXISTS (SELECT 1 FROM "
                   "TB_Planos p WHERE p.SEQ_PLANO = l.SEQ_PLANO AND p.NR_REG_PLANO = l.NR_REG_PLANO)")
                   .arg(QLatin1String(table));
    }
    // Adds the orphan links to the number of (SEQ_PLANO, ID_ESTB_SAUD) pairs present more than
    // once; a pair linked three times counts once.
    QTest::newRow("links name existing establishments, once per plan")
        << "SELECT (SELECT count(*) FROM RL_PLANOS_ESTAB_SAUDE l WHERE NOT EXISTS (SELECT 1 FROM "
           "TB_Estab_Saude e "
           "WHERE e.ID_ESTB_SAUD = l.ID_ESTB_SAUD)) + (SELECT count(*) FROM (SELECT 1 FROM "
           "RL_PLANOS_ESTAB_SAUDE "
           "GROUP BY SEQ_PLANO, ID_ESTB_SAUD HAVING count(*) > 1))";
    QTest::newRow("note, fee and clause ties name existing rows")
        << "SELECT (SELECT count(*) FROM RL_PLANOS_NOTA_TECNICA t WHERE NOT EXISTS (SELECT 1 FROM "
           "TB_NOTA_TECNICA n "
           "WHERE n.CD_NOTA = t.CD_NOTA)) + (SELECT count(*) FROM RL_PLANOS_TAXA t WHERE NOT EXISTS (SELECT "
           "1 FROM "
           "TB_TAXA f WHERE f.SEQ_TAXA = t.SEQ_TAXA)) + (SELECT count(*) FROM RL_PLANO_CLAUSULA t WHERE NOT "
           "EXISTS "
           "(SELECT 1 FROM TB_CLAUSULA_OPERADORA c WHERE c.CD_CLAUSULA_OPERADORA = t.CD_CLAUSULA_OPERADORA))";
    QTest::newRow("places are in the reference tables")
        << "SELECT (SELECT count(*) FROM TB_Estab_Saude e WHERE NOT EXISTS (SELECT 1 FROM TB_Municipios m "
           "WHERE m.ID_MUNC = e.ID_MUNC)) + (SELECT count(*) FROM RL_PLANOS_MUNICIPIO r WHERE NOT EXISTS "
           "(SELECT 1 "
           "FROM TB_Municipios m WHERE m.ID_MUNC = r.ID_MUNC)) + (SELECT count(*) FROM RL_PLANOS_UF r WHERE "
           "NOT "
           "EXISTS (SELECT 1 FROM TB_UFS u WHERE u.CD_UF = r.CD_UF))";
    // Kinds 2 and 3 take states, and kinds 4 and 5 take municipalities; a plan of any other kind,
    // kind 1 included, may have neither.
    QTest::newRow("states only for coverage kinds 2 and 3, municipalities only for 4 and 5")
        << "SELECT (SELECT count(*) FROM RL_PLANOS_UF r JOIN TB_Planos p ON p.SEQ_PLANO = r.SEQ_PLANO "
           "WHERE p.CD_ABRANGENCIA NOT IN (2, 3)) + (SELECT count(*) FROM RL_PLANOS_MUNICIPIO r JOIN "
           "TB_Planos p "
           "ON p.SEQ_PLANO = r.SEQ_PLANO WHERE p.CD_ABRANGENCIA NOT IN (4, 5))";
    // n sums a plan's state and municipality rows. Plans with none are skipped here; for
    // consistent plans, the last rule catches a missing area. Kinds 3 and 5 need exactly one row
    // and kinds 2 and 4 at least two, so a kind 2 plan with one state counts as one violation.
    QTest::newRow("area sizes fit the coverage kind")
        << "SELECT count(*) FROM (SELECT p.CD_ABRANGENCIA AS kind, (SELECT count(*) FROM RL_PLANOS_UF r "
           "WHERE r.SEQ_PLANO = p.SEQ_PLANO) + (SELECT count(*) FROM RL_PLANOS_MUNICIPIO r WHERE r.SEQ_PLANO "
           "= "
           "p.SEQ_PLANO) AS n FROM TB_Planos p) WHERE n > 0 AND ((kind IN (3, 5) AND n <> 1) OR (kind IN (2, "
           "4) AND n < 2))";
    // The 0.00001 allowance above 1 absorbs rounding in the summed shares.
    QTest::newRow("a plan's fee shares add up to at most 1")
        << "SELECT count(*) FROM (SELECT SEQ_PLANO FROM RL_PLANOS_TAXA GROUP BY SEQ_PLANO "
           "HAVING sum(VL_PROPORCAO_UTILIZADA) > 1.00001)";
    // QT_SALDO must equal QT_PRODUTOS minus the fee's tied shares, within 0.0001. With QT_PRODUTOS
    // 3 and ties of 0.5 and 0.25, the balance must be 2.25. coalesce lets a fee with no ties keep
    // its whole QT_PRODUTOS. AND binds before OR, so the negative-balance test covers every fee,
    // the consolidated one included.
    QTest::newRow("a payment's balance is what its ties leave")
        << "SELECT count(*) FROM TB_TAXA f WHERE ID_PAGAMENTO <> 'CONSOLIDADO' AND abs(QT_SALDO - "
           "QT_PRODUTOS + "
           "(SELECT coalesce(sum(VL_PROPORCAO_UTILIZADA), 0) FROM RL_PLANOS_TAXA t WHERE t.SEQ_TAXA = "
           "f.SEQ_TAXA)) "
           "> 0.0001 OR QT_SALDO < 0";
    // Status 1 or 2 requires both a protocol number and its date.
    QTest::newRow("sent plans carry their protocol")
        << "SELECT count(*) FROM TB_Planos WHERE CD_STATUS_ENVIO IN (1, 2) AND (NR_PROTOCOLO_REGISTRO IS "
           "NULL "
           "OR DT_PROTOCOLO_REGISTRO IS NULL)";
    // Counts consistent plans that lack a required column or hold a value outside the allowed set.
    // It includes the conditional columns: DT_INI_COMERC unless CD_CLASSIF_PRODUTO is 2,
    // DT_ULTIMA_COMERCIALIZACAO when LG_COMERCIALIZADO is 'N', and CD_PADRAO_ACOMODACAO outside
    // segmentations 1, 4 and 8. It also requires the four contract columns for contract types
    // other than 1, CD_OPCAO_POS_ESTABELECIDO for financing type 2, a positive beneficiary count
    // for SQ_DESDOBRAMENTO 1 to 50, and area rows for kinds 2 to 5.
    QTest::newRow("consistent plans have every attribute the submission asks for")
        << "SELECT count(*) FROM TB_Planos WHERE LG_CONSISTENTE = 'S' AND (CD_TIPO_FINANC IS NULL "
           "OR CD_CLASSIF_PRODUTO IS NULL OR LG_TOTAL_LIVRE_ESCOLHA IS NULL OR LG_COMERCIALIZADO IS NULL "
           "OR CD_ABRANGENCIA NOT BETWEEN 1 AND 5 OR CD_SEGMENTACAO IN (9, 12, 15) OR CD_TIPO_CONTRATO > 3 "
           "OR (CD_CLASSIF_PRODUTO <> 2 AND DT_INI_COMERC IS NULL) "
           "OR (LG_COMERCIALIZADO = 'N' AND DT_ULTIMA_COMERCIALIZACAO IS NULL) "
           "OR (CD_SEGMENTACAO NOT IN (1, 4, 8) AND CD_PADRAO_ACOMODACAO IS NULL) "
           "OR (CD_TIPO_CONTRATO <> 1 AND (CD_PARTC_FINANC_PJ IS NULL OR LG_VB_VINCULO_ATIVO IS NULL "
           "OR LG_VB_VINCULO_INATIVO IS NULL OR LG_VB_SEM_VINCULO IS NULL)) "
           "OR (CD_TIPO_FINANC = 2 AND CD_OPCAO_POS_ESTABELECIDO IS NULL) "
           "OR (SQ_DESDOBRAMENTO BETWEEN 1 AND 50 AND coalesce(QT_BENEFICIARIO_INFORMADO_OPER, 0) <= 0) "
           "OR (CD_ABRANGENCIA IN (2, 3) AND NOT EXISTS (SELECT 1 FROM RL_PLANOS_UF r WHERE r.SEQ_PLANO = "
           "TB_Planos.SEQ_PLANO)) OR (CD_ABRANGENCIA IN (4, 5) AND NOT EXISTS (SELECT 1 FROM "
           "RL_PLANOS_MUNICIPIO r "
           "WHERE r.SEQ_PLANO = TB_Planos.SEQ_PLANO)))";
}

void TestLargeDemo::rulesHold()
{
    QFETCH(QString, violations);
    QCOMPARE(count(violations), 0);
}

void TestLargeDemo::bothCompleteAndIncompletePlansExist()
{
    // Lower bounds rather than exact counts: the data must hold enough plans of each sort for the
    // checks elsewhere to mean something, including registered plans that need a network but have
    // no link at all.
    QVERIFY(count(QStringLiteral(
                "SELECT count(*) FROM TB_Planos WHERE LG_CONSISTENTE = 'S' AND SQ_DESDOBRAMENTO IS NULL")) >
            100);
    QVERIFY(count(QStringLiteral(
                "SELECT count(*) FROM TB_Planos WHERE LG_CONSISTENTE = 'S' AND SQ_DESDOBRAMENTO > 0")) >
            1000);
    QVERIFY(count(QStringLiteral(
                "SELECT count(*) FROM TB_Planos WHERE LG_CONSISTENTE = 'N' AND (CD_TIPO_FINANC IS NULL "
                "OR CD_CLASSIF_PRODUTO IS NULL OR LG_TOTAL_LIVRE_ESCOLHA IS NULL)")) > 100);
    QVERIFY(
        count(QStringLiteral("SELECT count(*) FROM TB_Planos p WHERE SQ_DESDOBRAMENTO IS NULL AND %1 AND NOT "
                             "EXISTS (SELECT 1 FROM RL_PLANOS_ESTAB_SAUDE l WHERE l.SEQ_PLANO = p.SEQ_PLANO)")
                  .arg(kNeedsNetwork)) > 100);
    QVERIFY(count(QStringLiteral("SELECT count(*) FROM TB_Planos WHERE CD_STATUS_ENVIO = 1")) > 100);
    QVERIFY(count(QStringLiteral("SELECT count(*) FROM TB_Planos WHERE TP_SITUACAO = 'C'")) > 10);
    QVERIFY(count(QStringLiteral("SELECT count(*) FROM TB_Planos WHERE TP_SITUACAO = 'T'")) > 10);
    // At least ten distinct lots among the lot rows.
    QVERIFY(count(QStringLiteral("SELECT count(DISTINCT CD_LOTE) FROM TA_CONTROLE_LOTE")) >= 10);
}

// The submission's area check on the network: every state of a national plan, every state of
// kinds 2 and 3 and every municipality of kinds 4 and 5 has a linked establishment. The network
// of a product or copy is its registered plan's.
void TestLargeDemo::networksReachTheAreasOfConsistentPlans()
{
    // Maps each establishment id to its state code and municipality id, both taken through the
    // municipality table.
    QHash<int, std::pair<QString, int>> placeOf;
    QSqlQuery establishments =
        m_db->exec(QStringLiteral("SELECT e.ID_ESTB_SAUD, m.CD_UF, e.ID_MUNC FROM TB_Estab_Saude e JOIN "
                                  "TB_Municipios m ON m.ID_MUNC = e.ID_MUNC"));
    while (establishments.next())
        placeOf.insert(establishments.value(0).toInt(),
                       {establishments.value(1).toString(), establishments.value(2).toInt()});
    // For each plan, the states and municipalities where its linked establishments lie.
    QHash<int, QSet<QString>> ufsOf;
    QHash<int, QSet<int>> municipalitiesOf;
    QSqlQuery links = m_db->exec(QStringLiteral("SELECT SEQ_PLANO, ID_ESTB_SAUD FROM RL_PLANOS_ESTAB_SAUDE"));
    while (links.next()) {
        // An id missing from placeOf yields an empty state and municipality 0; the places rule in
        // rulesHold already counts establishments whose municipality is missing from the table.
        const auto &[uf, idMunc] = placeOf.value(links.value(1).toInt());
        ufsOf[links.value(0).toInt()].insert(uf);
        municipalitiesOf[links.value(0).toInt()].insert(idMunc);
    }
    // A kind 1 plan's network must reach every state in TB_UFS.
    const int allUfs = count(QStringLiteral("SELECT count(*) FROM TB_UFS"));

    // Pairs each consistent plan that needs a network with the SEQ_PLANO of the registered plan
    // sharing its NR_REG_PLANO; a registered plan pairs with itself, since it matches its own row.
    QSqlQuery plans = m_db->exec(
        QStringLiteral(
            "SELECT p.SEQ_PLANO, p.CD_ABRANGENCIA, r.SEQ_PLANO FROM TB_Planos p JOIN TB_Planos r "
            "ON r.NR_REG_PLANO = p.NR_REG_PLANO AND r.SQ_DESDOBRAMENTO IS NULL WHERE p.LG_CONSISTENTE = 'S' "
            "AND %1")
            .arg(kNeedsNetwork));
    // Prepared once and rebound to each plan's SEQ_PLANO through SqlConnection::run.
    QSqlQuery ufs = m_db->prepare(QStringLiteral("SELECT CD_UF FROM RL_PLANOS_UF WHERE SEQ_PLANO = ?"));
    QSqlQuery municipalities =
        m_db->prepare(QStringLiteral("SELECT ID_MUNC FROM RL_PLANOS_MUNICIPIO WHERE SEQ_PLANO = ?"));
    int checked = 0;
    for (; plans.next(); ++checked) {
        const int seq = plans.value(0).toInt();
        const int kind = plans.value(1).toInt();
        const int network = plans.value(2).toInt();
        if (kind == 1)
            QVERIFY2(ufsOf.value(network).size() == allUfs, qPrintable(QString::number(seq)));
        // Kinds up to 3 read the plan's own state rows and the others its municipalities: the area
        // is the plan's own, the network is its registered plan's. A kind 1 plan also runs the
        // state query, which the area rule leaves empty for it.
        QSqlQuery &area = kind <= 3 ? ufs : municipalities;
        SqlConnection::run(area, {seq});
        while (area.next()) {
            const bool reached = kind <= 3 ? ufsOf.value(network).contains(area.value(0).toString())
                                           : municipalitiesOf.value(network).contains(area.value(0).toInt());
            QVERIFY2(reached,
                     qPrintable(QStringLiteral("plan %1, area %2").arg(seq).arg(area.value(0).toString())));
        }
    }
    // Ensures that an almost empty join cannot pass without checking anything.
    QVERIFY(checked > 1000);
}

// Built again by the command line in a process of its own, whose hashing differs from this one's.
void TestLargeDemo::sameDataEveryTime()
{
    // A subfolder of the same temporary folder, so the second file is removed along with the
    // first.
    const QString folder = m_dir.filePath(QStringLiteral("again"));
    QProcess cli;
    // QELM_CLI holds the command-line program's path; the test expects the demo command with
    // --large to write Requinfo.mdb into folder.
    cli.start(QStringLiteral(QELM_CLI), {QStringLiteral("demo"), folder, QStringLiteral("--large")});
    // Allows two minutes for the whole build; a timeout fails here, before the exit code is read.
    QVERIFY(cli.waitForFinished(120000));
    QCOMPARE(cli.exitCode(), 0);
    // Equal SHA-1 digests require byte-identical files, so any part of the build whose output
    // follows the per-process hash order shows up as a mismatch.
    QCOMPARE(TestFiles::sha1(QDir(folder).filePath(QStringLiteral("Requinfo.mdb"))), TestFiles::sha1(m_path));
}

// Runs the slots without creating a GUI application object.
QTEST_GUILESS_MAIN(TestLargeDemo)
#include "tst_largedemo.moc"
