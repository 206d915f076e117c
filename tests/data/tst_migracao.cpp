/*
 * Tests the database upgrade. initTestCase converts an Access fixture into a SQLite file, changes
 * it, and opens it through TDmConexao::ConectaBase, which upgrades it. Several slots then read
 * that one upgraded file: its schema, its upgraded data, its municipalities, and whether a second
 * start changes it. Other slots run TdmMigracao::AtualizaEstrutura on fresh demo copies after
 * prepared changes: field creation, lot corrections, fee consolidation, reading pending
 * transmission protocol files, a failing step, and a correction tied to one version. A temporary
 * folder stands for the transmission program; QELM_JRT_PATH points to it, and its Protocolos
 * subfolder holds protocol files.
 */
#include <QDir>
#include <QFile>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtTest>

#include "common/CommonFunctions.h"
#include "data/TDmConexao.h"
#include "data/TdmMigracao.h"
#include "data/AccessConverter.h"
#include "data/ReferenceData.h"
#include "data/Schema.h"
#include "platform/QelmError.h"
#include "platform/SqlConnection.h"
#include "support/DemoCopy.h"
#include "support/ScriptedPrompter.h"
#include "support/TestFiles.h"

namespace {

// TDmConexao is given the folder; the data file keeps this name, and the folder must hold nothing
// else after an upgrade.
const QString kDataFile = QStringLiteral("Requinfo.mdb");
// An existing municipality whose stored name differs from the built-in list's.
const QString kLocalName = QStringLiteral("SAO PAULO (NOME LOCAL)");
// The protocol number written into protocolFile, which the upgrade must record without the spaces
// around it.
const QString kProtocolo = QStringLiteral("200900111222333");
// The stored form of protocolFile's transmission time: the day-first text in the file becomes
// year-first.
const QString kDataProtocolo = QStringLiteral("2009-03-05 14:07:09");

QString textOf(const QVariant &value)
{
    // NULL turns into an empty string, so rows cannot tell NULL from empty text.
    return value.isNull() ? QString() : value.toString();
}

// Rows joined by " ", values by "|", NULL as nothing.
QString rows(const QSqlDatabase &db, const QString &sql)
{
    QStringList lines;
    QSqlQuery query = SqlConnection::exec(db, sql);
    while (query.next()) {
        QStringList values;
        // Two rows (1, 'a') and (2, NULL) come out as "1|a 2|".
        for (int i = 0; i < query.record().count(); ++i)
            values << textOf(query.value(i));
        lines << values.join(QLatin1Char('|'));
    }
    return lines.join(QLatin1Char(' '));
}

QString rows(TDmConexao &conexao, const QString &sql)
{
    // Convenience overload that reads through the connection's database.
    return rows(conexao.ADOConnection(), sql);
}

// Every table's declaration and rows, in an order that does not depend on storage.
QString dump(const QString &path)
{
    // Opened read-only, so taking a dump never changes the file it describes.
    SqlConnection db(path, SqlConnection::Mode::ReadOnly);
    QStringList parts;
    // Tables, indexes and triggers all contribute their CREATE text, ordered by type and name;
    // only tables add their rows.
    QSqlQuery tables = db.exec(QStringLiteral("SELECT name, sql FROM sqlite_master ORDER BY type, name"));
    while (tables.next()) {
        parts << tables.value(1).toString();
        if (tables.value(1).toString().startsWith(QLatin1String("CREATE TABLE"))) {
            QSqlQuery content =
                db.exec(QStringLiteral("SELECT * FROM \"%1\"").arg(tables.value(0).toString()));
            QStringList lines;
            while (content.next()) {
                QStringList values;
                for (int i = 0; i < content.record().count(); ++i)
                    values << (content.value(i).isNull()
                                   ? QStringLiteral("<null>")
                                   : QString::fromLatin1(content.value(i).typeName()) + QLatin1Char(':') +
                                         content.value(i).toString());
                lines << values.join(QLatin1Char('|'));
            }
            // Sorting the lines removes any dependence on the order in which rows are stored.
            lines.sort();
            parts << lines;
        }
    }
    return parts.join(QLatin1Char('\n'));
}

// Whether a table's CREATE statement declares the column with this type, as CREATE TABLE and
// ALTER TABLE write it.
bool declares(const QString &createSql, const QString &column, const QString &type)
{
    // For column "CD_UF" with type "TEXT(2)", the text searched for is "\"CD_UF\" TEXT(2)"
    // followed by a comma or a closing parenthesis. The trailing character keeps "TEXT(20)" or a
    // longer column name from matching. An empty type matches the bare quoted name.
    const QString definition =
        QLatin1Char('"') + column + QLatin1Char('"') + (type.isEmpty() ? QString() : QLatin1Char(' ') + type);
    return createSql.contains(definition + QLatin1Char(',')) ||
           createSql.contains(definition + QLatin1Char(')'));
}

void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    // QVERIFY2 returns from this helper only, so a failed open skips the write and the calling
    // test goes on.
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    file.write(content);
}

// What the transmission program leaves for a sent file: protocol kProtocolo, sent at kDataProtocolo.
QByteArray protocolFile()
{
    // The protocol number sits between spaces inside its tag.
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<protocolo><operadora>123455</operadora>"
               "<dataTransmissao>05/03/2009 14:07:09</dataTransmissao>"
               "<protocoloTX> %1 </protocoloTX></protocolo>\n")
        .arg(kProtocolo)
        .toUtf8();
}

} // namespace

class TestMigracao : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void legacyFileGetsTheSchemaOfANewFile();
    void legacyFileDataIsUpgraded_data();
    void legacyFileDataIsUpgraded();
    void legacyFileGetsEveryMunicipality();
    void secondStartChangesNothing();
    void criaCampo_data();
    void criaCampo();
    void lotCorrections_data();
    void lotCorrections();
    void feeConsolidation_data();
    void feeConsolidation();
    void pendingTransmissionResults_data();
    void pendingTransmissionResults();
    void failingStepEndsTheUpgrade_data();
    void failingStepEndsTheUpgrade();
    void optionalServiceCorrectionBelongsToOneVersion_data();
    void optionalServiceCorrectionBelongsToOneVersion();

private:
    // The trailing slash lets callers append a bare file name.
    QString protocolFolder() const { return m_jrt.filePath(QStringLiteral("Protocolos/")); }

    // The converted, upgraded file that the read-only slots inspect; it lives until the test case
    // ends.
    QTemporaryDir m_legacy;
    QTemporaryDir m_jrt;
    // Municipality ids present before the upgrade; their stored names must survive it.
    QList<int> m_municipiosAntes;
};

void TestMigracao::initTestCase()
{
    const QString path = m_legacy.filePath(kDataFile);
    // Refuse means an existing target is not overwritten; the fresh temporary folder holds none.
    AccessConverter::convert(TestFiles::fixture(QStringLiteral("jet/legacy/Requinfo.mdb")), path,
                             AccessConverter::Existing::Refuse);
    {
        // The scope closes this connection before TDmConexao opens the file.
        SqlConnection db(path, SqlConnection::Mode::ReadWrite);
        // A name that differs from the built-in list, so the test can check that the upgrade keeps
        // existing municipality names.
        db.exec(QStringLiteral("UPDATE TB_Municipios SET NM_MUNC = ? WHERE ID_MUNC = 3550308"), {kLocalName});
        // As a file made before the document index existed.
        db.exec(QStringLiteral("DROP INDEX IX_TB_Estab_Saude_CD_CNPJ_ESTB_SAUD"));
        QSqlQuery ids = db.exec(QStringLiteral("SELECT ID_MUNC FROM TB_Municipios"));
        while (ids.next())
            m_municipiosAntes << ids.value(0).toInt();
    }
    // Opening the folder with ConectaBase is what upgrades the converted file; the slots that
    // follow inspect the result.
    TDmConexao conexao(m_legacy.path());
    QVERIFY(conexao.ConectaBase());

    // The transmission program: an empty file stands for it; its protocols go beside it.
    writeFile(m_jrt.filePath(QStringLiteral("jrt")), {});
    QVERIFY(QDir().mkpath(protocolFolder()));
    qputenv("QELM_JRT_PATH", m_jrt.filePath(QStringLiteral("jrt")).toUtf8());
}

// The declared types, collation included, as a new file declares them: the program reads text
// widths and kinds from there.
void TestMigracao::legacyFileGetsTheSchemaOfANewFile()
{
    SqlConnection db(m_legacy.filePath(kDataFile), SqlConnection::Mode::ReadOnly);
    // Every column of every table in Schema must appear in the file's CREATE statement with the
    // type and collation a new file would declare. Table names are matched without case.
    for (const TableDef &table : Schema::tables()) {
        const QString sql =
            rows(db.database(), QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' "
                                               "AND name = '%1' COLLATE NOCASE")
                                    .arg(table.name));
        for (const ColumnDef &column : table.columns) {
            QVERIFY2(declares(sql, column.name, column.type.declaration()),
                     qPrintable(table.name + QLatin1Char('.') + column.name));
        }
    }
    // The upgrade leaves the folder holding only the data file.
    QCOMPARE(TestFiles::entries(m_legacy.path()), QStringList{kDataFile});
}

void TestMigracao::legacyFileDataIsUpgraded_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("expected");

    // Expected values use the rows format: "|" between values, a space between rows, and nothing
    // for NULL.
    QTest::newRow("ended links removed")
        << "SELECT COUNT(*), COUNT(DT_FIM_VINCULO) FROM RL_PLANOS_ESTAB_SAUDE"
        << "16|0";
    // The consolidated fee sums the old fees, 987.65 + 1000 + 500 + 500 = 2987.65 for 2 + 2 + 1 +
    // 1 = 6 products. It has no payment date and no document type.
    QTest::newRow("consolidated fee") << "SELECT SEQ_TAXA, CD_OPER, DT_PAGAMENTO, VL_PAGAMENTO, QT_PRODUTOS, "
                                         "QT_BENEFICIARIOS, CD_TIPO_DOC, "
                                         "LG_NOVO, QT_SALDO FROM TB_TAXA WHERE ID_PAGAMENTO = 'CONSOLIDADO'"
                                      << "4|123455||2987.65|6|0||N|6";
    QTest::newRow("included establishments keep their identity")
        << "SELECT COUNT(*), SUM(CD_CNPJ_ESTB_SAUD_ORIGINAL IS CD_CNPJ_ESTB_SAUD "
           "AND RAZAO_SOCIAL_ESTB_SAUD_ORIGINAL IS RAZAO_SOCIAL_ESTB_SAUD AND LG_HOSPITAL_INCLUIDO = 'S') "
           "FROM TB_Estab_Saude WHERE CD_CNPJ_ESTB_SAUD_ORIGINAL IS NOT NULL OR "
           "RAZAO_SOCIAL_ESTB_SAUD_ORIGINAL IS NOT NULL"
        << "20|20";
    QTest::newRow("indexes of later versions")
        << "SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND name = 'IX_TB_Estab_Saude_CD_CNPJ_ESTB_SAUD'"
        << "1";
    QTest::newRow("establishment 4")
        << "SELECT RAZAO_SOCIAL_ESTB_SAUD_ORIGINAL FROM TB_Estab_Saude WHERE ID_ESTB_SAUD = 4"
        << "Hospital Bom Jesus Ltda";
    // After the upgrade only plan 16's lot has LG_REG_PROC set.
    QTest::newRow("lots without split products not processed")
        << "SELECT SEQ_PLANO FROM TA_CONTROLE_LOTE WHERE LG_REG_PROC IS NOT NULL"
        << "16";
    QTest::newRow("network of cancelled, active and situation-29 plans")
        << "SELECT SEQ_PLANO, LG_ALT_REDE FROM TA_CONTROLE_LOTE WHERE SEQ_PLANO IN (10, 11, 15) ORDER BY 1"
        << "10|N 11|N 15|S";
    QTest::newRow("situation 29 active")
        << "SELECT SEQ_PLANO, TP_SITUACAO FROM TB_Planos WHERE CD_SITUACAO = 29"
        << "15|N";
    QTest::newRow("split products of a processed lot")
        << "SELECT LG_CONSISTENTE FROM TB_Planos WHERE SEQ_PLANO IN (18, 19) ORDER BY SEQ_PLANO"
        << "S N";
    QTest::newRow("plan descriptions cleared")
        << "SELECT (SELECT COUNT(DE_SERV_OPCIONAL) FROM RL_PLANOS_SERV_OPC), "
           "(SELECT COUNT(DE_TIPO_COBERTURA) FROM RL_PLANOS_TIPO_COBERTURA)"
        << "0|0";
    QTest::newRow("clause themes with contract type")
        << "SELECT CD_TIPO_CLAUSULA FROM TA_TIPO_CLAUSULA WHERE LG_TIPO_CONTRATO = 'S' ORDER BY 1"
        << "6 10 13 14 22 23 28 29";
    QTest::newRow("clause themes with segmentation")
        << "SELECT CD_TIPO_CLAUSULA FROM TA_TIPO_CLAUSULA WHERE LG_SEGMENTACAO = 'S' ORDER BY 1"
        << "7 18";
    QTest::newRow("situation texts kept") << "SELECT COUNT(*), MAX(CD_SITUACAO) FROM TA_SITUACAO_PLANO"
                                          << "9|29";
}

void TestMigracao::legacyFileDataIsUpgraded()
{
    QFETCH(QString, sql);
    QFETCH(QString, expected);
    SqlConnection db(m_legacy.filePath(kDataFile), SqlConnection::Mode::ReadOnly);
    QCOMPARE(rows(db.database(), sql), expected);
}

void TestMigracao::legacyFileGetsEveryMunicipality()
{
    SqlConnection db(m_legacy.filePath(kDataFile), SqlConnection::Mode::ReadOnly);
    // Stored names by id, read after the upgrade.
    QHash<int, QString> stored;
    QSqlQuery query = db.exec(QStringLiteral("SELECT ID_MUNC, NM_MUNC FROM TB_Municipios"));
    while (query.next())
        stored.insert(query.value(0).toInt(), query.value(1).toString());

    // The expected ids are the ids present before plus every id in the built-in list. Names are
    // compared only for ids that were added, since existing rows keep their own names.
    QSet<int> expected(m_municipiosAntes.cbegin(), m_municipiosAntes.cend());
    for (const ReferenceData::Municipio &municipio : ReferenceData::municipios()) {
        expected.insert(municipio.idMunc);
        if (!m_municipiosAntes.contains(municipio.idMunc))
            QCOMPARE(stored.value(municipio.idMunc), municipio.nmMunc);
    }
    // The built-in list must have added at least one municipality, or the check would prove
    // nothing.
    QVERIFY(expected.size() > m_municipiosAntes.size());
    const QList<int> storedIds = stored.keys();
    QCOMPARE(QSet<int>(storedIds.cbegin(), storedIds.cend()), expected);
    QCOMPARE(stored.value(3550308), kLocalName);
}

void TestMigracao::secondStartChangesNothing()
{
    const QString path = m_legacy.filePath(kDataFile);
    // The dump is taken before the connection opens, and the scope closes it again before the
    // second dump.
    const QString before = dump(path);
    {
        TDmConexao conexao(m_legacy.path());
        QVERIFY(conexao.ConectaBase());
    }
    QCOMPARE(dump(path), before);
    QCOMPARE(TestFiles::entries(m_legacy.path()), QStringList{kDataFile});
}

void TestMigracao::criaCampo_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<int>("tamanho");
    QTest::addColumn<QString>("declarado");
    QTest::addColumn<bool>("avisa");

    // The type word is matched without case, and the size appears only in text declarations. REAL
    // and DUPLO both declare DOUBLE.
    QTest::newRow("text") << "TEXTO" << 12 << "TEXT(12) COLLATE NOCASE" << false;
    QTest::newRow("text, any case") << "Texto" << 1 << "TEXT(1) COLLATE NOCASE" << false;
    QTest::newRow("date") << "DATA" << 0 << "DATETIME" << false;
    QTest::newRow("integer") << "inteiro" << 0 << "INTEGER" << false;
    QTest::newRow("real") << "REAL" << 0 << "DOUBLE" << false;
    QTest::newRow("double") << "DUPLO" << 0 << "DOUBLE" << false;
    QTest::newRow("memo") << "MEMORANDO" << 0 << "LONGTEXT COLLATE NOCASE" << false;
    // An unknown word creates the column with no declared type and shows one error message.
    QTest::newRow("unknown word") << "NUMERO" << 0 << "" << true;
}

void TestMigracao::criaCampo()
{
    QFETCH(QString, tipo);
    QFETCH(int, tamanho);
    QFETCH(QString, declarado);
    QFETCH(bool, avisa);
    DemoCopy demo;
    // Collects the messages shown while the field is created, so the test can count them and check
    // their text.
    ScriptedPrompter prompter;
    TdmMigracao migracao(demo.conexao());

    QVERIFY(!migracao.ExisteCampo(QStringLiteral("TB_UFS"), QStringLiteral("NOVO_CAMPO")));
    // The size comes before the type word in CriaCampo's arguments.
    migracao.CriaCampo(QStringLiteral("TB_UFS"), QStringLiteral("NOVO_CAMPO"), tamanho, tipo);

    const QString sql =
        rows(demo.conexao(), QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'TB_UFS'"));
    QVERIFY2(declares(sql, QStringLiteral("NOVO_CAMPO"), declarado), qPrintable(sql));
    QVERIFY(migracao.ExisteCampo(QStringLiteral("TB_UFS"), QStringLiteral("NOVO_CAMPO")));
    // ExisteCampo matches the column name with its exact case and is false for a table that does
    // not exist.
    QVERIFY(!migracao.ExisteCampo(QStringLiteral("TB_UFS"), QStringLiteral("novo_campo")));
    QVERIFY(!migracao.ExisteCampo(QStringLiteral("TB_INEXISTENTE"), QStringLiteral("NOVO_CAMPO")));
    QCOMPARE(prompter.messages.size(), avisa ? 1 : 0);
    if (avisa) {
        QCOMPARE(prompter.messages[0].text,
                 QStringLiteral("Caro desenvolvedor, defina o parâmetro do tipo do campo a "
                                "ser criado como TEXTO, REAL, INTEIRO ou DATA."));
        QCOMPARE(prompter.messages[0].kind, Prompter::Kind::Error);
    }
}

void TestMigracao::lotCorrections_data()
{
    QTest::addColumn<QStringList>("preparo");
    QTest::addColumn<QString>("lotes");
    QTest::addColumn<QString>("desdobramentos");

    // Plan 6: active, contract type 7, segmentation 12. Plan 9: active, contract type 2, segmentation 7.
    const QString contratoAntigo =
        QStringLiteral("UPDATE TA_CONTROLE_LOTE SET LG_SEM_ALT = 'S', LG_ALT_CONT = 'N' WHERE SEQ_PLANO = 6");
    // Sets the operator's classification text, which selects the dental treatment in the rows
    // below.
    const auto classificacao = [](const char *texto) {
        return QStringLiteral("UPDATE OPERADORAS SET ds_classificacao = '%1'").arg(QString::fromUtf8(texto));
    };
    // Lot rows read SEQ_PLANO|LG_ALT_CONT|LG_ALT_SEGM|LG_SEM_ALT|CD_LOTE. For a medical operator,
    // plan 6 moves to lot 1 and plan 9 stays in lot 7.
    QTest::newRow("medical operator") << QStringList{contratoAntigo} << "6|N|S|S|1 9|N|N|N|7"
                                      << "S N";
    // Both dental classifications put plans 6 and 9 in lot 50, marked for a segmentation change.
    QTest::newRow("dental group") << QStringList{contratoAntigo, classificacao("Odontologia de Grupo")}
                                  << "6|S|S|N|50 9|N|S|N|50"
                                  << "S N";
    QTest::newRow("dental cooperative")
        << QStringList{contratoAntigo, classificacao("Cooperativa Odontológica")} << "6|S|S|N|50 9|N|S|N|50"
        << "S N";
    // With plan 16's lot unprocessed, split products 18 and 19 both come out not consistent, where
    // a processed lot gives "S" and "N".
    QTest::newRow("lot of split products not processed")
        << QStringList{QStringLiteral("UPDATE TA_CONTROLE_LOTE SET LG_REG_PROC = NULL WHERE SEQ_PLANO = 16")}
        << "6|S|S|N|1 9|N|N|N|7"
        << "N N";
}

void TestMigracao::lotCorrections()
{
    QFETCH(QStringList, preparo);
    QFETCH(QString, lotes);
    QFETCH(QString, desdobramentos);
    DemoCopy demo;
    for (const QString &sql : preparo)
        demo.exec(sql);

    // Every upgrade step runs on the prepared copy before the lots and split products are read.
    TdmMigracao(demo.conexao()).AtualizaEstrutura();

    QCOMPARE(rows(demo.conexao(),
                  QStringLiteral("SELECT SEQ_PLANO, LG_ALT_CONT, LG_ALT_SEGM, LG_SEM_ALT, CD_LOTE "
                                 "FROM TA_CONTROLE_LOTE WHERE SEQ_PLANO IN (6, 9) ORDER BY SEQ_PLANO")),
             lotes);
    QCOMPARE(rows(demo.conexao(),
                  QStringLiteral(
                      "SELECT LG_CONSISTENTE FROM TB_Planos WHERE SEQ_PLANO IN (18, 19) ORDER BY SEQ_PLANO")),
             desdobramentos);
}

void TestMigracao::feeConsolidation_data()
{
    QTest::addColumn<QStringList>("preparo");
    QTest::addColumn<QString>("consolidado");
    QTest::addColumn<int>("alteracoes");

    // The demo's old fees: 987.65 + 1000 + 500 + 500 for 2 + 2 + 1 + 1 products, two of them from
    // another operator; one plan transferred in. Its consolidated row already holds these sums.
    const QString semAntigas = QStringLiteral("DELETE FROM TB_TAXA_ANTIGA");
    const QString semConsolidado = QStringLiteral("DELETE FROM TB_TAXA WHERE ID_PAGAMENTO = 'CONSOLIDADO'");
    // A consolidated row that already matches is not updated, so the trigger counts nothing.
    QTest::newRow("matching row left alone") << QStringList{} << "4|123455||2987.65|6|0||N|6" << 0;
    // The sums are rewritten in a single update, while QT_SALDO keeps its changed value of 3.
    QTest::newRow("differing row corrected")
        << QStringList{"UPDATE TB_TAXA SET VL_PAGAMENTO = 1, QT_PRODUTOS = 1, QT_SALDO = 3 "
                       "WHERE ID_PAGAMENTO = 'CONSOLIDADO'"}
        << "4|123455||2987.65|6|0||N|3" << 1;
    // With no old fees and no row, a row of zeros is inserted. An insert does not fire the UPDATE
    // trigger, so the count stays 0.
    QTest::newRow("no old fees and no row")
        << QStringList{semAntigas, semConsolidado} << "4|123455||0|0|0||N|0" << 0;
    // 0.1 + 0.2 as doubles is not exactly 0.3, but the two agree at four decimals, so the row is
    // left alone.
    QTest::newRow("sums compared at four decimals")
        << QStringList{semAntigas,
                       "INSERT INTO TB_TAXA_ANTIGA (SEQ_TAXA, VL_PAGAMENTO, QT_PRODUTOS) VALUES (1, 0.1, 1), "
                       "(2, 0.2, 1)",
                       "UPDATE TB_TAXA SET VL_PAGAMENTO = 0.3, QT_PRODUTOS = 2 WHERE ID_PAGAMENTO = "
                       "'CONSOLIDADO'"}
        << "4|123455||0.3|2|0||N|6" << 0;
    // Clearing every plan's transfer type still leaves QT_SALDO at 6.
    QTest::newRow("other operators' products never subtracted")
        << QStringList{"UPDATE TB_Planos SET TP_TRANSFERENCIA = NULL"} << "4|123455||2987.65|6|0||N|6" << 0;
    // A new consolidated row takes one past the highest SEQ_TAXA: with fee 3 moved to 41, it gets
    // 42.
    QTest::newRow("new row takes the next sequence")
        << QStringList{semConsolidado, "UPDATE TB_TAXA SET SEQ_TAXA = 41 WHERE SEQ_TAXA = 3"}
        << "42|123455||2987.65|6|0||N|6" << 0;
}

void TestMigracao::feeConsolidation()
{
    QFETCH(QStringList, preparo);
    QFETCH(QString, consolidado);
    QFETCH(int, alteracoes);
    DemoCopy demo;
    for (const QString &sql : preparo)
        demo.exec(sql);
    // Temporary objects live only on this connection. The trigger adds one row per updated TB_TAXA
    // row, so the count is the number of rows changed.
    demo.exec(QStringLiteral("CREATE TEMP TABLE alteracoes (n INTEGER)"));
    demo.exec(QStringLiteral("CREATE TEMP TRIGGER conta AFTER UPDATE ON main.TB_TAXA "
                             "BEGIN INSERT INTO alteracoes VALUES (1); END"));

    TdmMigracao(demo.conexao()).AtualizaEstrutura();

    QCOMPARE(rows(demo.conexao(),
                  QStringLiteral("SELECT SEQ_TAXA, CD_OPER, DT_PAGAMENTO, VL_PAGAMENTO, QT_PRODUTOS, "
                                 "QT_BENEFICIARIOS, CD_TIPO_DOC, LG_NOVO, QT_SALDO FROM TB_TAXA "
                                 "WHERE ID_PAGAMENTO = 'CONSOLIDADO'")),
             consolidado);
    QCOMPARE(rows(demo.conexao(), QStringLiteral("SELECT COUNT(*) FROM alteracoes")),
             QString::number(alteracoes));
}

void TestMigracao::pendingTransmissionResults_data()
{
    QTest::addColumn<QVariant>("status");
    QTest::addColumn<QString>("registrado");
    QTest::addColumn<QString>("arquivo");
    QTest::addColumn<bool>("arquivoExiste");
    QTest::addColumn<QString>("reenvioAnterior");
    QTest::addColumn<QString>("plano");
    QTest::addColumn<QString>("reenvios");

    const QString anterior = QStringLiteral("200800000000001");
    // The registration time stored for an already recorded protocol, led by the "|" that separates
    // it in the expected row.
    const QString registro = QStringLiteral("|2008-10-01 08:00:00");
    const QString novo = kProtocolo + QLatin1Char('|') + kDataProtocolo;
    const QString reenvioNovo = QStringLiteral("123455|1|452101991|") + novo;
    const QString nome = QStringLiteral("Qelm-123455.xml");

    // Plan rows read CD_STATUS_ENVIO|NR_PROTOCOLO_REGISTRO|DT_PROTOCOLO_REGISTRO|NM_ARQ_RETORNO.
    // Reading the file sets status 1, records protocol and time, and clears the file name.
    QTest::newRow("first submission recorded") << QVariant(0) << "" << nome << true << ""
                                               << "1|" + novo + "|"
                                               << "";
    QTest::newRow("no status counts as first") << QVariant() << "" << nome << true << ""
                                               << "1|" + novo + "|"
                                               << "";
    // An existing registration protocol is kept rather than replaced by the file's.
    QTest::newRow("protocol already recorded") << QVariant(1) << kProtocolo << nome << true << ""
                                               << "1|" + kProtocolo + registro + "|"
                                               << "";
    QTest::newRow("sent without a protocol") << QVariant(1) << "" << nome << true << ""
                                             << "1|" + novo + "|"
                                             << "";
    // Status 2 keeps the first registration and adds a re-send row with the file's protocol and
    // time.
    QTest::newRow("re-send recorded") << QVariant(2) << anterior << nome << true << ""
                                      << "1|" + anterior + registro + "|" << reenvioNovo;
    // A re-send row already present for the protocol keeps its own date.
    QTest::newRow("re-send already recorded")
        << QVariant(2) << anterior << nome << true << "2009-03-06 10:00:00"
        << "1|" + anterior + registro + "|"
        << "123455|1|452101991|" + kProtocolo + "|2009-03-06 10:00:00";
    // Another status records nothing from the file but still clears the file name.
    QTest::newRow("other status") << QVariant(3) << "" << nome << true << ""
                                  << "3|||"
                                  << "";
    // The transmission program may still be running: the plan keeps waiting for its protocol.
    QTest::newRow("protocol file missing") << QVariant(0) << "" << nome << false << ""
                                           << "0|||" + nome
                                           << "";
    // The name climbs out of the protocol folder, so nothing is recorded and the name is cleared.
    QTest::newRow("name with a path") << QVariant(0) << ""
                                      << "../" + nome << true << ""
                                      << "0|||"
                                      << "";
    QTest::newRow("blank name") << QVariant(0) << ""
                                << "  " << false << ""
                                << "0|||"
                                << "";
}

void TestMigracao::pendingTransmissionResults()
{
    QFETCH(QVariant, status);
    QFETCH(QString, registrado);
    QFETCH(QString, arquivo);
    QFETCH(bool, arquivoExiste);
    QFETCH(QString, reenvioAnterior);
    QFETCH(QString, plano);
    QFETCH(QString, reenvios);
    DemoCopy demo;
    demo.exec(QStringLiteral("DELETE FROM TB_PLANOS_PROTOCOLOS"));
    demo.exec(QStringLiteral("UPDATE TB_Planos SET CD_STATUS_ENVIO = ?, NR_PROTOCOLO_REGISTRO = ?, "
                             "DT_PROTOCOLO_REGISTRO = ?, NM_ARQ_RETORNO = ? WHERE SEQ_PLANO = 1"),
              {status, registrado.isEmpty() ? QVariant() : QVariant(registrado),
               registrado.isEmpty() ? QVariant() : QVariant(QStringLiteral("2008-10-01 08:00:00")), arquivo});
    if (!reenvioAnterior.isEmpty())
        demo.exec(QStringLiteral("INSERT INTO TB_PLANOS_PROTOCOLOS VALUES ('123455', 1, '452101991', ?, ?)"),
                  {kProtocolo, reenvioAnterior});
    const QString caminho =
        arquivo.trimmed().isEmpty() ? QString() : QDir::cleanPath(protocolFolder() + arquivo.trimmed());
    if (arquivoExiste)
        writeFile(caminho, protocolFile());

    TdmMigracao(demo.conexao()).AtualizaEstrutura();

    QCOMPARE(rows(demo.conexao(),
                  QStringLiteral("SELECT CD_STATUS_ENVIO, NR_PROTOCOLO_REGISTRO, "
                                 "DT_PROTOCOLO_REGISTRO, NM_ARQ_RETORNO FROM TB_Planos WHERE SEQ_PLANO = 1")),
             plano);
    QCOMPARE(
        rows(demo.conexao(), QStringLiteral("SELECT CD_OPER, SEQ_PLANO, NR_REG_PLANO, NR_PROTOCOLO_REENVIO, "
                                            "DT_PROTOCOLO_REENVIO FROM TB_PLANOS_PROTOCOLOS")),
        reenvios);
    // Protocol files are removed once read; a file outside the protocol folder is never touched.
    QCOMPARE(QFile::exists(caminho), arquivoExiste && !caminho.startsWith(protocolFolder()));
    if (!caminho.isEmpty())
        QFile::remove(caminho);
}

void TestMigracao::failingStepEndsTheUpgrade_data()
{
    QTest::addColumn<QString>("sabotagem");
    QTest::addColumn<QByteArray>("outroProtocolo");
    QTest::addColumn<QString>("erro");

    // A missing transmission program is no failure: the marks wait for it.
    QTest::newRow("fee table unusable")
        << "DROP TABLE TB_TAXA_ANTIGA" << QByteArray()
        << "Operação não realizada! Ocorreu o erro:  no such table: TB_TAXA_ANTIGA";
}

// Plan 1 waits for a readable protocol file; the upgrade must stop before recording it, or undo
// its recording when a later plan of the same step fails.
void TestMigracao::failingStepEndsTheUpgrade()
{
    QFETCH(QString, sabotagem);
    QFETCH(QByteArray, outroProtocolo);
    QFETCH(QString, erro);
    DemoCopy demo;
    // Set back what the lot corrections (early) and the fixed corrections (late) change.
    demo.exec(QStringLiteral("UPDATE TA_CONTROLE_LOTE SET LG_ALT_REDE = 'S' WHERE SEQ_PLANO = 11"));
    demo.exec(QStringLiteral("UPDATE TA_TIPO_CLAUSULA SET LG_SEGMENTACAO = 'N' WHERE CD_TIPO_CLAUSULA = 18"));
    demo.exec(QStringLiteral("UPDATE TB_Planos SET NM_ARQ_RETORNO = 'a.xml' WHERE SEQ_PLANO = 1"));
    const QString lido = protocolFolder() + QStringLiteral("a.xml");
    writeFile(lido, protocolFile());
    const QString outro = protocolFolder() + QStringLiteral("b.xml");
    // No data row supplies a second protocol file, so this branch does not run.
    if (!outroProtocolo.isEmpty()) {
        demo.exec(QStringLiteral("UPDATE TB_Planos SET NM_ARQ_RETORNO = 'b.xml' WHERE SEQ_PLANO = 2"));
        writeFile(outro, outroProtocolo);
    }
    if (!sabotagem.isEmpty())
        demo.exec(sabotagem);

    QString mensagem;
    try {
        TdmMigracao(demo.conexao()).AtualizaEstrutura();
    } catch (const DatabaseError &error) {
        // Database errors are translated into the user message; other QelmError texts are used as
        // they are.
        mensagem = TraduzErroBanco(error.text());
    } catch (const QelmError &error) {
        mensagem = error.text();
    }
    // QFile::remove is true only when the file existed, so lidoFicou tells whether the protocol
    // file survived the failed run.
    const bool lidoFicou = QFile::remove(lido);
    QFile::remove(outro);

    QVERIFY2(mensagem.contains(erro), qPrintable(mensagem));
    // The early correction took effect, the late one was never reached, and plan 1 still waits for
    // "a.xml" with status 0.
    QCOMPARE(
        rows(demo.conexao(), QStringLiteral("SELECT LG_ALT_REDE FROM TA_CONTROLE_LOTE WHERE SEQ_PLANO = 11")),
        QStringLiteral("N"));
    QCOMPARE(rows(demo.conexao(),
                  QStringLiteral("SELECT LG_SEGMENTACAO FROM TA_TIPO_CLAUSULA WHERE CD_TIPO_CLAUSULA = 18")),
             QStringLiteral("N"));
    QCOMPARE(
        rows(demo.conexao(), QStringLiteral("SELECT CD_STATUS_ENVIO, NR_PROTOCOLO_REGISTRO, NM_ARQ_RETORNO "
                                            "FROM TB_Planos WHERE SEQ_PLANO = 1")),
        QStringLiteral("0||a.xml"));
    QVERIFY(lidoFicou);
}

void TestMigracao::optionalServiceCorrectionBelongsToOneVersion_data()
{
    QTest::addColumn<QString>("versao");
    QTest::addColumn<QString>("descricao");
    QTest::newRow("1.4.1") << "1.4.1"
                           << "Outros";
    // Run as 1.4.1, optional service 13 reads "Outros". Run as the current version, it keeps
    // "Outros serviços".
    QTest::newRow("this version") << VersaoAplicacao(true) << "Outros serviços";
}

void TestMigracao::optionalServiceCorrectionBelongsToOneVersion()
{
    QFETCH(QString, versao);
    QFETCH(QString, descricao);
    DemoCopy demo;
    // The second argument sets the version the upgrade runs as.
    TdmMigracao(demo.conexao(), versao).AtualizaEstrutura();
    QCOMPARE(rows(demo.conexao(),
                  QStringLiteral(
                      "SELECT DE_SERV_OPCIONAL FROM TA_Servicos_Opcionais WHERE CD_SERV_OPCIONAL = 13")),
             descricao);
}

QTEST_GUILESS_MAIN(TestMigracao)
#include "tst_migracao.moc"
