/*
 * Checks MesclagemBase, which merges a package database into the local data file through Executa
 * and returns a ContagemMesclagem of what changed per table. ParDeArquivos gives two empty-schema
 * SQLite files sharing one operator row, so each regras row needs only a few INSERTs on each side,
 * a query, and the rows expected after one merge and again after a second. ArquivosReais converts
 * the jet fixtures for the whole-file checks: merging twice, the counts, rollback when a step or a
 * table fails, and progress. The two progress callbacks are used both to observe and to inject
 * failures.
 */
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtTest>

#include "baseupdate/MesclagemBase.h"
#include "data/AccessConverter.h"
#include "data/Schema.h"
#include "platform/QelmError.h"
#include "platform/SqlConnection.h"
#include "support/TestFiles.h"

// The merge rules, each shown on a small pair of files: the local rows and the package rows given, the
// local rows after the merge compared.
namespace {

// Plans are written with these columns; CD_OPER is always the operator's.
const QString kPlano = QStringLiteral(
    "INSERT INTO TB_Planos (CD_OPER, SEQ_PLANO, NR_REG_PLANO, SQ_DESDOBRAMENTO, NM_PLANO, CD_SEGMENTACAO, "
    "CD_TIPO_CONTRATO, CD_ABRANGENCIA, CD_STATUS_ENVIO, LG_ALTERA_DADOS, QT_BENEFICIARIO_INFORMADO_OPER) "
    "VALUES ('123455', %1)");

// The values follow CD_OPER in kPlano's column order: SEQ_PLANO, NR_REG_PLANO, SQ_DESDOBRAMENTO,
// NM_PLANO, CD_SEGMENTACAO, CD_TIPO_CONTRATO, CD_ABRANGENCIA, CD_STATUS_ENVIO, LG_ALTERA_DADOS,
// QT_BENEFICIARIO_INFORMADO_OPER.
QString plano(const QString &valores)
{
    return kPlano.arg(valores);
}

// tabela may carry a column list; with none, the table's first column takes the operator code, so
// valores start at its second column.
QString relacao(const char *tabela, const QString &valores)
{
    return QStringLiteral("INSERT INTO %1 VALUES ('123455', %2)").arg(QLatin1String(tabela), valores);
}

// The first value is the establishment id, written before CD_OPER, and the rest follows it:
// valores "1, 'A', 2" gives VALUES (1, '123455', 'A', 2).
QString estabelecimento(const QString &valores)
{
    return QStringLiteral(
               "INSERT INTO TB_Estab_Saude (ID_ESTB_SAUD, CD_OPER, CD_CNPJ_ESTB_SAUD, ID_MUNC, CD_CNES, "
               "RAZAO_SOCIAL_ESTB_SAUD, CD_DISP_SERVICO, LG_HOSPITAL_INCLUIDO) VALUES (%1, '123455', %2)")
        .arg(valores.section(QLatin1Char(','), 0, 0), valores.section(QLatin1Char(','), 1));
}

// Every row of a query, its values joined by "|", NULL as empty.
QStringList linhas(const QSqlDatabase &db, const QString &sql)
{
    // A row (7, NULL, 1) becomes "7||1", which is how the expected lists below spell empty
    // columns.
    QStringList resultado;
    QSqlQuery query = SqlConnection::exec(db, sql);
    while (query.next()) {
        QStringList valores;
        for (int i = 0; i < query.record().count(); ++i)
            valores << (query.isNull(i) ? QString() : query.value(i).toString());
        resultado << valores.join(QLatin1Char('|'));
    }
    return resultado;
}

// A local data file and a package, both current, with the operator's row.
class ParDeArquivos {
public:
    ParDeArquivos()
    {
        Schema::createEmptyFile(caminhoLocal());
        Schema::createEmptyFile(caminhoPacote());
        m_local = std::make_unique<SqlConnection>(caminhoLocal(), SqlConnection::Mode::ReadWrite);
        m_pacote = std::make_unique<SqlConnection>(caminhoPacote(), SqlConnection::Mode::ReadWrite);
        // Only the package's link table gets an end-date column, which is why package link rows
        // below carry one more value than local ones.
        m_pacote->exec(
            QStringLiteral("ALTER TABLE RL_PLANOS_ESTAB_SAUDE ADD COLUMN DT_FIM_VINCULO DATETIME"));
        // Both files get the same operator, whose code every plano and relacao row uses.
        for (SqlConnection *db : {m_local.get(), m_pacote.get()})
            db->exec(QStringLiteral(
                "INSERT INTO Operadoras (CD_OPER, QTD_BENEFICIARIOS) VALUES ('123455', 15000)"));
    }

    QString caminhoLocal() const { return m_dir.filePath(QStringLiteral("Requinfo.mdb")); }
    QString caminhoPacote() const { return m_dir.filePath(QStringLiteral("RequinfoKDV.mdb")); }
    QSqlDatabase local() const { return m_local->database(); }
    QSqlDatabase pacote() const { return m_pacote->database(); }

    void preenche(const QStringList &local, const QStringList &pacote)
    {
        for (const QString &sql : local)
            m_local->exec(sql);
        for (const QString &sql : pacote)
            m_pacote->exec(sql);
    }

    // A fresh MesclagemBase per call, package first and local second; regras calls it twice on the
    // same files.
    ContagemMesclagem mescla() { return MesclagemBase(pacote(), local()).Executa(); }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<SqlConnection> m_local;
    std::unique_ptr<SqlConnection> m_pacote;
};

// The program's data file and the regulator's package of the Access fixtures, both converted.
class ArquivosReais {
public:
    ArquivosReais()
    {
        // The local file comes from the current data fixture and the package from the package
        // fixture, both converted to SQLite.
        AccessConverter::convert(TestFiles::fixture(QStringLiteral("jet/current/Requinfo.mdb")),
                                 caminhoLocal(), AccessConverter::Existing::Refuse);
        AccessConverter::convert(TestFiles::fixture(QStringLiteral("jet/package/RequinfoKDV.mdb")),
                                 m_dir.filePath(QStringLiteral("RequinfoKDV.sqlite")),
                                 AccessConverter::Existing::Refuse);
        m_local = std::make_unique<SqlConnection>(caminhoLocal(), SqlConnection::Mode::ReadWrite);
        // The package is opened read-only, so only the local file can change.
        m_pacote = std::make_unique<SqlConnection>(m_dir.filePath(QStringLiteral("RequinfoKDV.sqlite")),
                                                   SqlConnection::Mode::ReadOnly);
    }

    QString caminhoLocal() const { return m_dir.filePath(QStringLiteral("Requinfo.mdb")); }
    QSqlDatabase local() const { return m_local->database(); }
    MesclagemBase mesclagem() const { return MesclagemBase(m_pacote->database(), m_local->database()); }

    // Every row of every table, in a fixed order.
    QStringList conteudo() const
    {
        QStringList todas;
        for (const TableDef &tabela : Schema::tables()) {
            // The columns the file has: a converted file lacks those the start-up's upgrade adds.
            const qsizetype quantas =
                linhas(local(), QStringLiteral("SELECT name FROM pragma_table_info('%1')").arg(tabela.name)).size();
            // Ordering by every column position, "1,2,3" for a three-column table, gives a total
            // row order, so two snapshots compare equal only when their rows do.
            QStringList colunas;
            for (int i = 1; i <= quantas; ++i)
                colunas << QString::number(i);
            // The table name precedes its rows, so an empty table still shows and rows cannot pass
            // from one table to another unnoticed.
            todas << tabela.name
                  << linhas(local(), QStringLiteral("SELECT * FROM \"%1\" ORDER BY %2")
                                         .arg(tabela.name, colunas.join(QLatin1Char(','))));
        }
        return todas;
    }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<SqlConnection> m_local;
    std::unique_ptr<SqlConnection> m_pacote;
};

} // namespace

class TestMesclagemBase : public QObject {
    Q_OBJECT

private slots:
    void regras_data();
    void regras();
    void mergeTwiceEqualsOnce();
    void countsWhatChanged();
    void failureAtAnyStepLeavesTheFileAsItWas_data();
    void failureAtAnyStepLeavesTheFileAsItWas();
    void progressNamesEachTable();
};

// Each row lists local statements, package statements, a query on the local file, and that query's
// rows after merging.
void TestMesclagemBase::regras_data()
{
    QTest::addColumn<QStringList>("local");
    QTest::addColumn<QStringList>("pacote");
    QTest::addColumn<QString>("consulta");
    QTest::addColumn<QStringList>("esperado");

    const QString planos = QStringLiteral(
        "SELECT SEQ_PLANO, NR_REG_PLANO, SQ_DESDOBRAMENTO, NM_PLANO, CD_SEGMENTACAO, CD_TIPO_CONTRATO, "
        "CD_ABRANGENCIA, CD_STATUS_ENVIO FROM TB_Planos ORDER BY SEQ_PLANO");

    // Local region 3 and generation 1 against package beneficiaries 16250 and generation 2: the
    // operator row takes the package's 16250 and 2, and the region, unset in the package, becomes
    // empty.
    QTest::newRow("operator takes the package's figures, a missing region clears")
        << QStringList{"UPDATE Operadoras SET CD_REGIAO_ATUACAO = 3, ID_GERACAO_ARQUIVO = 1"}
        << QStringList{"UPDATE Operadoras SET QTD_BENEFICIARIOS = 16250, ID_GERACAO_ARQUIVO = 2"}
        << "SELECT QTD_BENEFICIARIOS, ID_GERACAO_ARQUIVO, CD_REGIAO_ATUACAO FROM Operadoras"
        << QStringList{"16250|2|"};
    // Code 1 keeps its local text 'Ativo' though the package says 'Outro'; code 30, missing
    // locally, is added.
    QTest::newRow("plan situations: missing codes added, known ones kept")
        << QStringList{"INSERT INTO TA_SITUACAO_PLANO VALUES (1, 'Ativo')"}
        << QStringList{"INSERT INTO TA_SITUACAO_PLANO VALUES (1, 'Outro')",
                       "INSERT INTO TA_SITUACAO_PLANO VALUES (30, 'Suspenso')"}
        << "SELECT * FROM TA_SITUACAO_PLANO ORDER BY 1" << QStringList{"1|Ativo", "30|Suspenso"};

    // Local's highest plan is 7, so the new main plan becomes 8 and its splits 9 and 10, in split
    // order, although 152 was inserted into the package before 151. The main plan's split number 0
    // comes out empty, its status 0 stays, the splits' status 1 becomes 2, region 0 and the empty
    // origin come out empty, and the lot row follows the main plan to 8.
    QTest::newRow("new registration: main plan and splits with new numbers, its lot row")
        << QStringList{plano("7, '452101991', NULL, 'Local', 1, 1, 1, 0, 'N', 0")}
        << QStringList{plano("150, '452130995', 0, 'Novo', 12, 2, 6, 0, 'N', 0"),
                       plano("152, '452130995', 2, 'Novo', 7, 2, 5, 1, 'N', 210"),
                       plano("151, '452130995', 1, 'Novo', 6, 2, 3, 1, 'N', 540"),
                       "UPDATE TB_Planos SET CD_REGIAO_COBERTURA = 0, NM_OPER_ORIGEM = ''",
                       relacao("TA_CONTROLE_LOTE (CD_OPER, SEQ_PLANO, NR_REG_PLANO, CD_LOTE, LG_REG_PROC)",
                               "150, '452130995', 1, 'S'")}
        << "SELECT P.SEQ_PLANO, P.SQ_DESDOBRAMENTO, P.CD_SEGMENTACAO, P.CD_REGIAO_COBERTURA, "
           "P.NM_OPER_ORIGEM, "
           "P.CD_STATUS_ENVIO, L.CD_LOTE, L.LG_REG_PROC FROM TB_Planos P "
           "LEFT JOIN TA_CONTROLE_LOTE L ON L.SEQ_PLANO = P.SEQ_PLANO ORDER BY P.SEQ_PLANO"
        << QStringList{"7||1|||0||", "8||12|||0|1|S", "9|1|6|||2||", "10|2|7|||2||"};

    const QString sobrescrita =
        QStringLiteral("SELECT NM_PLANO, CD_STATUS_ENVIO, TP_SITUACAO, CD_REGIAO_COBERTURA, DT_REGISTRO, "
                       "NR_PROTOCOLO_REGISTRO, "
                       "QT_BENEFICIARIO_INFORMADO_OPER, LG_ALTERA_DADOS FROM TB_Planos");
    // The name becomes 'Novo', the NULL status becomes 0, the NULL TP_SITUACAO clears 'A', region
    // 0 clears 2, the NULL date keeps 2008-01-02, the local protocol '123' and 40 beneficiaries
    // stay against '999' and 99, and LG_ALTERA_DADOS takes 'S'.
    QTest::newRow("data change: overwritten, NULL integer as 0, NULL text cleared, NULL date kept")
        << QStringList{plano("1, '452101991', NULL, 'Antigo', 1, 1, 1, 1, 'N', 40"),
                       "UPDATE TB_Planos SET TP_SITUACAO = 'A', CD_REGIAO_COBERTURA = 2, DT_REGISTRO = "
                       "'2008-01-02', "
                       "NR_PROTOCOLO_REGISTRO = '123'"}
        << QStringList{plano("101, '452101991', 0, 'Novo', 2, 2, 2, NULL, 'S', 99"),
                       "UPDATE TB_Planos SET CD_REGIAO_COBERTURA = 0, NR_PROTOCOLO_REGISTRO = '999'"}
        << sobrescrita << QStringList{"Novo|0|||2008-01-02|123|40|S"};

    // Locally there is the main plan plus plans with split numbers 1 and 51; all three take the
    // package's name 'B' and segmentation 2.
    QTest::newRow("no split marker locally: main plan, splits and copies take the package's segmentation")
        << QStringList{plano("1, '452101991', NULL, 'A', 1, 1, 1, 0, 'N', 0"),
                       plano("2, '452101991', 1, 'A', 1, 1, 1, 0, 'N', 0"),
                       plano("3, '452101991', 51, 'A', 1, 1, 1, 0, 'N', 0")}
        << QStringList{plano("101, '452101991', NULL, 'B', 2, 1, 1, 0, 'N', 0")} << planos
        << QStringList{"1|452101991||B|2|1|1|0", "2|452101991|1|B|2|1|1|0", "3|452101991|51|B|2|1|1|0"};

    // The local segmentation, contract and coverage 1, 2, 3 stay, although the package's main plan
    // has 12, 4, 6.
    QTest::newRow("split marker in the package: segmentation, contract and coverage kept")
        << QStringList{plano("1, '452101991', NULL, 'A', 1, 2, 3, 0, 'N', 0"),
                       plano("2, '452101991', 1, 'A', 1, 2, 3, 0, 'N', 0")}
        << QStringList{plano("101, '452101991', NULL, 'A', 12, 4, 6, 0, 'N', 0")} << planos
        << QStringList{"1|452101991||A|1|2|3|0", "2|452101991|1|A|1|2|3|0"};

    // A main plan with segmentation 12 and three splits with 10, 5 and 30 beneficiaries; each
    // split's CD_TIPO_FINANC is its SEQ_PLANO, and SEQ 4 and 3 have one state row each, so the
    // result shows where each split's data went.
    const QStringList principalComDesdobramentos{
        plano("1, '452101991', NULL, 'A', 12, 2, 3, 0, 'N', 0"),
        plano("2, '452101991', 1, 'A', 6, 2, 3, 0, 'N', 10"),
        plano("3, '452101991', 2, 'A', 1, 2, 3, 0, 'N', 5"),
        plano("4, '452101991', 3, 'A', 1, 2, 3, 0, 'N', 30"),
        "UPDATE TB_Planos SET CD_TIPO_FINANC = SEQ_PLANO WHERE SEQ_PLANO > 1",
        relacao("RL_PLANOS_UF", "4, '452101991', 'SP'"),
        relacao("RL_PLANOS_UF", "3, '452101991', 'RJ'"),
    };
    const QString planosEUfs = QStringLiteral(
        "SELECT P.SEQ_PLANO, P.SQ_DESDOBRAMENTO, P.CD_SEGMENTACAO, P.CD_TIPO_FINANC, "
        "group_concat(U.CD_UF) FROM TB_Planos P LEFT JOIN RL_PLANOS_UF U ON U.SEQ_PLANO = P.SEQ_PLANO "
        "GROUP BY P.SEQ_PLANO ORDER BY P.SEQ_PLANO");
    // SEQ 4 has the most beneficiaries, 30, so the main plan takes its financing type 4 and its SP
    // row, and SEQ 4 goes; the remaining splits become split numbers 51 and 52, keep their own
    // financing types, and every plan ends with the package's segmentation 1.
    QTest::newRow(
        "split marker locally, split found: the split with most beneficiaries becomes the main plan")
        << principalComDesdobramentos << QStringList{plano("101, '452101991', NULL, 'A', 1, 2, 3, 0, 'N', 0")}
        << planosEUfs << QStringList{"1||1|4|SP", "2|51|1|2|", "3|52|1|3|RJ"};
    // With segmentation 2 in the package, the three splits and their state rows go; the main plan
    // takes 2 and has no financing type.
    QTest::newRow("split marker locally, no split found: splits and their rows deleted")
        << principalComDesdobramentos << QStringList{plano("101, '452101991', NULL, 'A', 2, 2, 3, 0, 'N', 0")}
        << planosEUfs << QStringList{"1||2||"};

    // Registration 452101991 gets the package's coverage 5 on both its plans; registration
    // 452102999, given 6, keeps the local 3.
    QTest::newRow("coverage other than 6 reaches every plan of the registration")
        << QStringList{plano("1, '452101991', NULL, 'A', 1, 1, 3, 0, 'N', 0"),
                       plano("2, '452101991', 1, 'A', 1, 1, 3, 0, 'N', 0"),
                       plano("3, '452102999', NULL, 'B', 1, 1, 3, 0, 'N', 0")}
        << QStringList{plano("101, '452101991', NULL, 'A', 1, 1, 5, 0, 'N', 0"),
                       plano("102, '452102999', NULL, 'B', 1, 1, 6, 0, 'N', 0")}
        << "SELECT SEQ_PLANO, CD_ABRANGENCIA FROM TB_Planos ORDER BY 1" << QStringList{"1|5", "2|5", "3|3"};

    // Both plans take the name 'B'. The main plan's status 1 becomes 2 and the split's 0 stays.
    // Only the main plan takes situation 3 and an empty TP_SITUACAO, while DT_SITUACAO, NULL in
    // the package, keeps its date; the protocol and its date stay on both.
    QTest::newRow("kept registration: name, sent status and the main plan's situation; the protocol stays")
        << QStringList{plano("1, '452101991', NULL, 'A', 1, 1, 1, 1, 'N', 0"),
                       plano("2, '452101991', 1, 'A', 1, 1, 1, 0, 'N', 0"),
                       "UPDATE TB_Planos SET CD_SITUACAO = 1, TP_SITUACAO = 'A', DT_SITUACAO = '2008-01-01', "
                       "NR_PROTOCOLO_REGISTRO = '200800123456789', DT_PROTOCOLO_REGISTRO = '2008-07-21 "
                       "14:35:12'"}
        << QStringList{plano("101, '452101991', NULL, 'B', 1, 1, 1, 1, 'N', 0"),
                       "UPDATE TB_Planos SET CD_SITUACAO = 3, TP_SITUACAO = NULL, DT_SITUACAO = NULL"}
        << "SELECT SEQ_PLANO, NM_PLANO, CD_STATUS_ENVIO, CD_SITUACAO, TP_SITUACAO, DT_SITUACAO, "
           "NR_PROTOCOLO_REGISTRO, DT_PROTOCOLO_REGISTRO FROM TB_Planos ORDER BY 1"
        << QStringList{"1|B|2|3||2008-01-01|200800123456789|2008-07-21 14:35:12",
                       "2|B|0|1|A|2008-01-01|200800123456789|2008-07-21 14:35:12"};

    // Plan 1 had no lot row and gets one with the package's 4, S, S; plan 2 keeps its row, which
    // takes lot 5 and LG_ALT_SEGM 'S' but keeps LG_ENVIOU_REDE 'N'.
    QTest::newRow("lot row: missing one created on the main plan, existing one takes the flags")
        << QStringList{plano("1, '452101991', NULL, 'A', 1, 1, 1, 0, 'N', 0"),
                       plano("2, '452102999', NULL, 'B', 1, 1, 1, 0, 'N', 0"),
                       relacao("TA_CONTROLE_LOTE (CD_OPER, SEQ_PLANO, NR_REG_PLANO, CD_LOTE, LG_ALT_SEGM, "
                               "LG_ENVIOU_REDE)",
                               "2, '452102999', 1, 'N', 'N'")}
        << QStringList{plano("101, '452101991', NULL, 'A', 1, 1, 1, 0, 'N', 0"),
                       plano("102, '452102999', NULL, 'B', 1, 1, 1, 0, 'N', 0"),
                       relacao("TA_CONTROLE_LOTE (CD_OPER, SEQ_PLANO, NR_REG_PLANO, CD_LOTE, LG_ALT_SEGM, "
                               "LG_ENVIOU_REDE)",
                               "101, '452101991', 4, 'S', 'S'"),
                       relacao("TA_CONTROLE_LOTE (CD_OPER, SEQ_PLANO, NR_REG_PLANO, CD_LOTE, LG_ALT_SEGM, "
                               "LG_ENVIOU_REDE)",
                               "102, '452102999', 5, 'S', 'S'")}
        << "SELECT SEQ_PLANO, NR_REG_PLANO, CD_LOTE, LG_ALT_SEGM, LG_ENVIOU_REDE FROM TA_CONTROLE_LOTE ORDER "
           "BY 1"
        << QStringList{"1|452101991|4|S|S", "2|452102999|5|S|N"};

    // The split with number 2 has status 1; it and the later split 3 go, with the RJ row, while
    // split 1 stays and the main plan gets the package's SP row.
    QTest::newRow("sent split: it and the later ones deleted, the registration's rows brought in")
        << QStringList{plano("1, '452101991', NULL, 'A', 12, 2, 3, 0, 'N', 0"),
                       plano("2, '452101991', 1, 'A', 6, 2, 3, 0, 'N', 0"),
                       plano("3, '452101991', 2, 'A', 7, 2, 3, 1, 'N', 0"),
                       plano("4, '452101991', 3, 'A', 7, 2, 3, 0, 'N', 0"),
                       relacao("RL_PLANOS_UF", "4, '452101991', 'RJ'")}
        << QStringList{plano("101, '452101991', NULL, 'A', 12, 2, 6, 0, 'N', 0"),
                       relacao("RL_PLANOS_UF", "101, '452101991', 'SP'")}
        << "SELECT P.SEQ_PLANO, P.SQ_DESDOBRAMENTO, group_concat(U.CD_UF) FROM TB_Planos P "
           "LEFT JOIN RL_PLANOS_UF U ON U.SEQ_PLANO = P.SEQ_PLANO GROUP BY P.SEQ_PLANO ORDER BY 1"
        << QStringList{"1||SP", "2|1|"};
    // The regulator's services, coverages, states, municipalities and clauses of the registration
    // come in for its main plan.
    QTest::newRow("sent split the package carries: it goes, the registration's rows brought in")
        << QStringList{plano("1, '452101991', NULL, 'A', 12, 2, 6, 0, 'N', 0"),
                       plano("2, '452101991', 1, 'A', 6, 2, 3, 1, 'N', 0"),
                       relacao("RL_PLANOS_UF", "2, '452101991', 'SP'")}
        << QStringList{plano("101, '452101991', NULL, 'A', 12, 2, 6, 0, 'N', 0"),
                       plano("102, '452101991', 1, 'A', 6, 2, 3, 1, 'N', 0"),
                       relacao("RL_PLANOS_UF", "101, '452101991', 'RJ'"),
                       relacao("RL_PLANOS_MUNICIPIO", "101, '452101991', 3509502"),
                       relacao("RL_PLANOS_SERV_OPC", "101, '452101991', 1, NULL"),
                       relacao("RL_PLANOS_TIPO_COBERTURA", "101, '452101991', 2, NULL"),
                       "INSERT INTO TB_CLAUSULA_OPERADORA (CD_CLAUSULA_OPERADORA, CD_OPER, CD_TIPO_CLAUSULA, "
                       "CD_IDENTIFICACAO_TEXTO) VALUES (110, '123455', 6, 'CG-TC-001')",
                       relacao("RL_PLANO_CLAUSULA", "101, '452101991', 110")}
        << "SELECT P.SEQ_PLANO, P.SQ_DESDOBRAMENTO, P.CD_STATUS_ENVIO, "
           "(SELECT group_concat(CD_UF) FROM RL_PLANOS_UF R WHERE R.SEQ_PLANO = P.SEQ_PLANO), "
           "(SELECT group_concat(ID_MUNC) FROM RL_PLANOS_MUNICIPIO R WHERE R.SEQ_PLANO = P.SEQ_PLANO), "
           "(SELECT group_concat(CD_SERV_OPCIONAL) FROM RL_PLANOS_SERV_OPC R WHERE R.SEQ_PLANO = P.SEQ_PLANO), "
           "(SELECT group_concat(CD_TIPO_COBERTURA) FROM RL_PLANOS_TIPO_COBERTURA R "
           "WHERE R.SEQ_PLANO = P.SEQ_PLANO), "
           "(SELECT group_concat(CD_CLAUSULA_OPERADORA) FROM RL_PLANO_CLAUSULA R WHERE R.SEQ_PLANO = P.SEQ_PLANO) "
           "FROM TB_Planos P ORDER BY 1"
        << QStringList{"1||0|RJ|3509502|1|2|1"};
    // Split 1 has status 2 locally, so it stays with its SP row, and neither the package's split
    // nor its RJ row is brought in.
    QTest::newRow("split an earlier merge took from the package: kept")
        << QStringList{plano("1, '452101991', NULL, 'A', 12, 2, 6, 0, 'N', 0"),
                       plano("2, '452101991', 1, 'A', 6, 2, 3, 2, 'N', 0"),
                       relacao("RL_PLANOS_UF", "2, '452101991', 'SP'")}
        << QStringList{plano("101, '452101991', NULL, 'A', 12, 2, 6, 0, 'N', 0"),
                       plano("102, '452101991', 1, 'A', 6, 2, 3, 1, 'N', 0"),
                       relacao("RL_PLANOS_UF", "101, '452101991', 'RJ'")}
        << "SELECT P.SEQ_PLANO, P.SQ_DESDOBRAMENTO, P.CD_STATUS_ENVIO, group_concat(U.CD_UF) FROM TB_Planos "
           "P "
           "LEFT JOIN RL_PLANOS_UF U ON U.SEQ_PLANO = P.SEQ_PLANO GROUP BY P.SEQ_PLANO ORDER BY 1"
        << QStringList{"1||0|", "2|1|2|SP"};
    // The package's main plan has TP_SITUACAO 'C'; the local split goes and the main plan takes
    // 'C'.
    QTest::newRow("cancelled by the regulator: the local splits go")
        << QStringList{plano("1, '452101991', NULL, 'A', 12, 2, 6, 0, 'N', 0"),
                       plano("2, '452101991', 1, 'A', 6, 2, 3, 0, 'N', 0")}
        << QStringList{plano("101, '452101991', NULL, 'A', 12, 2, 6, 0, 'N', 0"),
                       "UPDATE TB_Planos SET TP_SITUACAO = 'C'"}
        << "SELECT SEQ_PLANO, TP_SITUACAO FROM TB_Planos" << QStringList{"1|C"};

    // Local 1 matches package 1013 on document, municipality and CNES; it keeps its name against
    // the package's NULL and takes 'T'. Local 2, without a CNES, takes the package's CNES and
    // name. Package 1032, with the same document but another CNES, is added as 3, after the
    // highest local id.
    QTest::newRow("establishments: same document, municipality and CNES updated; other CNES inserted")
        << QStringList{estabelecimento("1, '55901326000181', 3543402, '2044560', 'Local', 'P', 'S'"),
                       estabelecimento("2, '11111111000191', 3550308, NULL, 'Sem CNES', 'P', 'S'")}
        << QStringList{estabelecimento("1013, '55901326000181', 3543402, '2044560', NULL, 'T', 'S'"),
                       estabelecimento("1032, '55901326000181', 3543402, '2226561', 'Sul', 'T', NULL"),
                       estabelecimento("1002, '11111111000191', 3550308, '2000001', 'Com CNES', 'T', 'S'")}
        << "SELECT ID_ESTB_SAUD, CD_CNES, RAZAO_SOCIAL_ESTB_SAUD, CD_DISP_SERVICO FROM TB_Estab_Saude ORDER "
           "BY 1"
        << QStringList{"1|2044560|Local|T", "2|2000001|Com CNES|T", "3|2226561|Sul|T"};

    // The package's row updates local 2, the one with its CNES, although local 1 has the same
    // document and municipality and comes first.
    QTest::newRow("establishments: one with the package's CNES before an earlier one without")
        << QStringList{estabelecimento("1, '55901326000181', 3543402, NULL, 'Sem CNES', 'P', 'S'"),
                       estabelecimento("2, '55901326000181', 3543402, '2044560', 'Com CNES', 'P', 'S'")}
        << QStringList{estabelecimento("1013, '55901326000181', 3543402, '2044560', 'Pacote', 'T', 'S'")}
        << "SELECT ID_ESTB_SAUD, CD_CNES, RAZAO_SOCIAL_ESTB_SAUD, CD_DISP_SERVICO FROM TB_Estab_Saude ORDER "
           "BY 1"
        << QStringList{"1||Sem CNES|P", "2|2044560|Pacote|T"};

    // The package lacks CD_TIPO_DOC, so the local 'GRU' stays, while QT_PRODUTOS takes 4 for the
    // same payment number; SEQ_TAXA stays 1, not the package's 7.
    QTest::newRow("package of an older schema: the columns it lacks stay as they are")
        << QStringList{"INSERT INTO TB_TAXA (SEQ_TAXA, CD_OPER, ID_PAGAMENTO, QT_PRODUTOS, CD_TIPO_DOC) "
                       "VALUES (1, '123455', '804980001017', 3, 'GRU')"}
        << QStringList{"ALTER TABLE TB_TAXA DROP COLUMN CD_TIPO_DOC",
                       "ALTER TABLE RL_PLANOS_ESTAB_SAUDE DROP COLUMN DT_FIM_VINCULO",
                       "INSERT INTO TB_TAXA (SEQ_TAXA, CD_OPER, ID_PAGAMENTO, QT_PRODUTOS) "
                       "VALUES (7, '123455', '804980001017', 4)"}
        << "SELECT SEQ_TAXA, QT_PRODUTOS, CD_TIPO_DOC FROM TB_TAXA" << QStringList{"1|4|GRU"};

    // Five establishments, with plan 1 linked to 2 (LG_NOVO 'N') and to 3 and 4 ('S'); 1 and 5 are
    // unlinked.
    const QStringList vinculosLocais{
        plano("1, '452101991', NULL, 'A', 1, 1, 1, 0, 'N', 0"),
        estabelecimento("1, '11111111000191', 1, '1', 'E1', 'T', 'S'"),
        estabelecimento("2, '22222222000191', 1, '2', 'E2', 'T', 'S'"),
        estabelecimento("3, '33333333000191', 1, '3', 'E3', 'T', 'S'"),
        estabelecimento("4, '44444444000191', 1, '4', 'E4', 'T', 'S'"),
        estabelecimento("5, '55555555000191', 1, '5', 'E5', 'T', 'S'"),
        relacao("RL_PLANOS_ESTAB_SAUDE", "1, '452101991', 2, '2007-01-01', 'N'"),
        relacao("RL_PLANOS_ESTAB_SAUDE", "1, '452101991', 3, '2007-01-01', 'S'"),
        relacao("RL_PLANOS_ESTAB_SAUDE", "1, '452101991', 4, '2007-01-01', 'S'"),
    };
    QStringList vinculosPacote{plano("101, '452101991', NULL, 'A', 1, 1, 1, 0, 'N', 0")};
    // Package ids 1001 to 1005, each with its digit repeated eight times and then 000191 as
    // document, and the digit as CNES: id 3 gives 1003, '33333333000191', '3', matching local
    // establishment 3.
    for (int id = 1; id <= 5; ++id)
        vinculosPacote << estabelecimento(QStringLiteral("100%1, '").arg(id) + QString(8, QChar(u'0' + id)) +
                                          QStringLiteral("000191', 1, '%1', 'E', 'T', 'S'").arg(id));
    // Package links: 1001 is new from 2008-10-01; 1002, 1003 and 1005 ended on 2008-10-15; 1004 is
    // still open.
    vinculosPacote
        << relacao("RL_PLANOS_ESTAB_SAUDE", "101, '452101991', 1001, '2008-10-01', 'N', NULL")
        << relacao("RL_PLANOS_ESTAB_SAUDE", "101, '452101991', 1002, '2007-01-01', 'N', '2008-10-15'")
        << relacao("RL_PLANOS_ESTAB_SAUDE", "101, '452101991', 1003, '2007-01-01', 'N', '2008-10-15'")
        << relacao("RL_PLANOS_ESTAB_SAUDE", "101, '452101991', 1004, '2007-01-01', 'N', NULL")
        << relacao("RL_PLANOS_ESTAB_SAUDE", "101, '452101991', 1005, '2007-01-01', 'N', '2008-10-15'");
    // Per establishment: 1 gets the new link; 2, ended and not new locally, loses its link; 3,
    // ended but new locally, keeps it with 'S'; 4, open in the package, has LG_NOVO set to 'N'; 5
    // stays unlinked. 2 and 5, left without links, have LG_HOSPITAL_INCLUIDO reset to 'N'.
    QTest::newRow(
        "links: new added, ended and sent deleted, ended and new kept, sent marked; unlinked flag reset")
        << vinculosLocais << vinculosPacote
        << "SELECT E.ID_ESTB_SAUD, E.LG_HOSPITAL_INCLUIDO, V.SEQ_PLANO, V.DT_VINCULO, V.LG_NOVO FROM "
           "TB_Estab_Saude E "
           "LEFT JOIN RL_PLANOS_ESTAB_SAUDE V ON V.ID_ESTB_SAUD = E.ID_ESTB_SAUD ORDER BY 1"
        << QStringList{"1|S|1|2008-10-01|N", "2|N|||", "3|S|1|2007-01-01|S", "4|S|1|2007-01-01|N", "5|N|||"};

    const QString taxa = QStringLiteral(
        "INSERT INTO %1 (SEQ_TAXA, CD_OPER, ID_PAGAMENTO, VL_PAGAMENTO, QT_PRODUTOS, QT_BENEFICIARIOS) "
        "VALUES (%2)");
    // Old fees match by payment number, so the package's 200607200002 is added as SEQ 2. New fee
    // 804980001017 keeps SEQ 1 and takes 4 products, and 804980005128 is added as 3. The
    // consolidated row sums the old fees: 987.65 + 1000.001 = 1987.651, 2 + 2 = 4 products,
    // QT_SALDO 4, and 12000 + 13500 = 25500 beneficiaries.
    QTest::newRow("fees by payment number; the consolidated fee from the old fees' sums")
        << QStringList{taxa.arg("TB_TAXA_ANTIGA", "1, '123455', '200503120001', 987.65, 2, 12000"),
                       taxa.arg("TB_TAXA", "1, '123455', '804980001017', 1500, 3, 15000"),
                       taxa.arg("TB_TAXA", "2, '123455', 'CONSOLIDADO', 0, 0, 0")}
        << QStringList{taxa.arg("TB_TAXA_ANTIGA", "1, '123455', '200607200002', 1000.001, 2, 13500"),
                       taxa.arg("TB_TAXA", "7, '123455', '804980001017', 1500, 4, 15000"),
                       taxa.arg("TB_TAXA", "1, '123455', '804980005128', 1000, 2, 16250")}
        << "SELECT 'A', SEQ_TAXA, ID_PAGAMENTO, VL_PAGAMENTO, QT_PRODUTOS, NULL, QT_BENEFICIARIOS FROM "
           "TB_TAXA_ANTIGA "
           "UNION ALL SELECT 'N', SEQ_TAXA, ID_PAGAMENTO, VL_PAGAMENTO, QT_PRODUTOS, QT_SALDO, "
           "QT_BENEFICIARIOS "
           "FROM TB_TAXA ORDER BY 1, 2"
        << QStringList{"A|1|200503120001|987.65|2||12000", "A|2|200607200002|1000.001|2||13500",
                       "N|1|804980001017|1500|4||15000", "N|2|CONSOLIDADO|1987.651|4|4|25500",
                       "N|3|804980005128|1000|2||16250"};

    // Values after the operator are CD_NOTA, NR_REG_PLANO_NTA, NR_PROTOCOLO and LG_NOVO.
    const QString nota = QStringLiteral("INSERT INTO TB_NOTA_TECNICA (CD_OPER, CD_NOTA, NR_REG_PLANO_NTA, "
                                        "NR_PROTOCOLO, LG_NOVO) VALUES ('123455', %1)");
    // Note 4 exists locally and keeps 'local' and its link 1S. Registered note 6 is added, with
    // its link moved to local plan 2 as 2N. Note 7, with LG_NOVO 'S', is not taken.
    QTest::newRow("notes: registered ones missing locally added with their links; new ones ignored")
        << QStringList{plano("1, '452101991', NULL, 'A', 1, 1, 1, 0, 'N', 0"),
                       plano("2, '452101991', 1, 'A', 1, 1, 1, 0, 'N', 0"),
                       nota.arg("4, '452101991', 'local', 'N'"),
                       relacao("RL_PLANOS_NOTA_TECNICA", "1, '452101991', 4, 'S'")}
        << QStringList{plano("101, '452101991', NULL, 'A', 1, 1, 1, 0, 'N', 0"),
                       plano("102, '452101991', 1, 'A', 1, 1, 1, 0, 'N', 0"),
                       nota.arg("4, '452101991', 'pacote', 'N'"),
                       nota.arg("6, '452101991', 'nova', 'N'"),
                       nota.arg("7, '452101991', 'ignorada', 'S'"),
                       relacao("RL_PLANOS_NOTA_TECNICA", "101, '452101991', 4, 'N'"),
                       relacao("RL_PLANOS_NOTA_TECNICA", "102, '452101991', 6, 'N'")}
        << "SELECT N.CD_NOTA, N.NR_PROTOCOLO, group_concat(R.SEQ_PLANO || R.LG_ALTERA) FROM TB_NOTA_TECNICA "
           "N "
           "LEFT JOIN RL_PLANOS_NOTA_TECNICA R ON R.CD_NOTA = N.CD_NOTA GROUP BY N.CD_NOTA ORDER BY 1"
        << QStringList{"4|local|1S", "6|nova|2N"};

    // Local new note 6 belongs to 452101991; the package's registered note 6, for 452107999, is
    // added as 7, and its link goes to local plan 2, that registration's plan.
    QTest::newRow("a registered note whose code a local new note holds gets a new code, its links follow")
        << QStringList{plano("1, '452101991', NULL, 'A', 1, 1, 1, 0, 'N', 0"),
                       plano("2, '452107999', NULL, 'B', 1, 1, 1, 0, 'N', 0"),
                       nota.arg("6, '452101991', 'local', 'S'"),
                       relacao("RL_PLANOS_NOTA_TECNICA", "1, '452101991', 6, 'S'")}
        << QStringList{plano("101, '452101991', NULL, 'A', 1, 1, 1, 0, 'N', 0"),
                       plano("107, '452107999', NULL, 'B', 1, 1, 1, 0, 'N', 0"),
                       nota.arg("6, '452107999', 'registrada', 'N'"),
                       relacao("RL_PLANOS_NOTA_TECNICA", "107, '452107999', 6, 'N'")}
        << "SELECT N.CD_NOTA, N.NR_REG_PLANO_NTA, N.NR_PROTOCOLO, group_concat(R.SEQ_PLANO || R.LG_ALTERA) "
           "FROM TB_NOTA_TECNICA N LEFT JOIN RL_PLANOS_NOTA_TECNICA R ON R.CD_NOTA = N.CD_NOTA "
           "GROUP BY N.CD_NOTA ORDER BY 1"
        << QStringList{"6|452101991|local|1S", "7|452107999|registrada|2N"};

    const QString clausula = QStringLiteral("INSERT INTO TB_CLAUSULA_OPERADORA (CD_CLAUSULA_OPERADORA, "
                                            "CD_OPER, CD_TIPO_CLAUSULA, CD_IDENTIFICACAO_TEXTO, "
                                            "DE_CLAUSULA_OPERADORA) VALUES (%1)");
    // CG-TC-001 matches local clause 1 by identification text and keeps 'Local'; CG-REM-001 is
    // added as 2. Of the package's links, only those of 452130995, inserted now as local plan 2,
    // are added, mapped to the local codes; the link of the existing registration 452101991 is
    // not.
    QTest::newRow("clauses by identification text; their links only for registrations inserted now")
        << QStringList{plano("1, '452101991', NULL, 'A', 1, 1, 1, 0, 'N', 0"),
                       clausula.arg("1, '123455', 6, 'CG-TC-001', 'Local'")}
        << QStringList{plano("101, '452101991', NULL, 'A', 1, 1, 1, 0, 'N', 0"),
                       plano("150, '452130995', NULL, 'N', 1, 1, 1, 0, 'N', 0"),
                       clausula.arg("101, '123455', 6, 'CG-TC-001', 'Pacote'"),
                       clausula.arg("110, '123455', 26, 'CG-REM-001', 'Nova'"),
                       relacao("RL_PLANO_CLAUSULA", "101, '452101991', 110"),
                       relacao("RL_PLANO_CLAUSULA", "150, '452130995', 101"),
                       relacao("RL_PLANO_CLAUSULA", "150, '452130995', 110")}
        << "SELECT C.CD_CLAUSULA_OPERADORA, C.DE_CLAUSULA_OPERADORA, group_concat(R.SEQ_PLANO) "
           "FROM TB_CLAUSULA_OPERADORA C LEFT JOIN RL_PLANO_CLAUSULA R "
           "ON R.CD_CLAUSULA_OPERADORA = C.CD_CLAUSULA_OPERADORA GROUP BY C.CD_CLAUSULA_OPERADORA ORDER BY 1"
        << QStringList{"1|Local|2", "2|Nova|2"};

    // Registration 452101991 exists locally, so its service and state rows are skipped.
    // 452130995's main plan 150 and split 151 become local 2 and 3, and their coverage, service,
    // state and municipality rows follow them.
    QTest::newRow("services, coverages, states and municipalities only for registrations inserted now")
        << QStringList{plano("1, '452101991', NULL, 'A', 1, 1, 1, 0, 'N', 0")}
        << QStringList{plano("101, '452101991', NULL, 'A', 1, 1, 1, 0, 'N', 0"),
                       plano("150, '452130995', NULL, 'N', 12, 2, 6, 0, 'N', 0"),
                       plano("151, '452130995', 1, 'N', 6, 2, 3, 1, 'N', 0"),
                       relacao("RL_PLANOS_SERV_OPC", "101, '452101991', 1, NULL"),
                       relacao("RL_PLANOS_SERV_OPC", "151, '452130995', 1, NULL"),
                       relacao("RL_PLANOS_TIPO_COBERTURA", "150, '452130995', 2, NULL"),
                       relacao("RL_PLANOS_UF", "101, '452101991', 'RJ'"),
                       relacao("RL_PLANOS_UF", "151, '452130995', 'SP'"),
                       relacao("RL_PLANOS_MUNICIPIO", "151, '452130995', 3509502")}
        << "SELECT 'S', SEQ_PLANO, CD_SERV_OPCIONAL FROM RL_PLANOS_SERV_OPC UNION ALL "
           "SELECT 'C', SEQ_PLANO, CD_TIPO_COBERTURA FROM RL_PLANOS_TIPO_COBERTURA UNION ALL "
           "SELECT 'U', SEQ_PLANO, CD_UF FROM RL_PLANOS_UF UNION ALL "
           "SELECT 'M', SEQ_PLANO, ID_MUNC FROM RL_PLANOS_MUNICIPIO ORDER BY 1, 2"
        << QStringList{"C|2|2", "M|3|3509502", "S|3|1", "U|3|SP"};
}

void TestMesclagemBase::regras()
{
    QFETCH(QStringList, local);
    QFETCH(QStringList, pacote);
    QFETCH(QString, consulta);
    QFETCH(QStringList, esperado);
    ParDeArquivos arquivos;
    // Local statements run on the local file and package statements on the package, each in list
    // order.
    arquivos.preenche(local, pacote);

    arquivos.mescla();
    QCOMPARE(linhas(arquivos.local(), consulta), esperado);

    // Merging the same package again changes nothing.
    arquivos.mescla();
    QCOMPARE(linhas(arquivos.local(), consulta), esperado);
}

// The converted fixtures are merged twice; every row of every table after the second merge must
// equal the rows after the first.
void TestMesclagemBase::mergeTwiceEqualsOnce()
{
    ArquivosReais arquivos;
    arquivos.mesclagem().Executa();
    const QStringList umaVez = arquivos.conteudo();

    arquivos.mesclagem().Executa();

    QCOMPARE(arquivos.conteudo(), umaVez);
}

void TestMesclagemBase::countsWhatChanged()
{
    ArquivosReais arquivos;
    const ContagemMesclagem contagem = arquivos.mesclagem().Executa();

    // The package's differences from the local file, as the fixture documents them.
    QCOMPARE(linhas(arquivos.local(),
                    QStringLiteral("SELECT SEQ_PLANO, SQ_DESDOBRAMENTO, CD_SEGMENTACAO FROM TB_Planos "
                                   "WHERE NR_REG_PLANO = '452130995' ORDER BY 1")),
             (QStringList{"20||12", "21|1|6", "22|2|7"}));
    QCOMPARE(linhas(arquivos.local(),
                    QStringLiteral("SELECT SEQ_PLANO, CD_SEGMENTACAO, CD_STATUS_ENVIO FROM TB_Planos "
                                   "WHERE SEQ_PLANO IN (12, 17) ORDER BY 1")),
             (QStringList{"12|6|2", "17|7|0"}));
    QCOMPARE(linhas(arquivos.local(), QStringLiteral("SELECT ID_ESTB_SAUD, CD_CNES FROM TB_Estab_Saude "
                                                     "WHERE ID_ESTB_SAUD > 30 ORDER BY 1")),
             (QStringList{"31|2226561", "32|2225450"}));
    QCOMPARE(linhas(arquivos.local(), QStringLiteral("SELECT count(*) FROM RL_PLANOS_ESTAB_SAUDE")),
             QStringList{"19"});
    QCOMPARE(linhas(arquivos.local(),
                    QStringLiteral("SELECT SEQ_TAXA FROM TB_TAXA WHERE ID_PAGAMENTO = '804980005128'")),
             QStringList{"5"});
    QCOMPARE(linhas(arquivos.local(),
                    QStringLiteral("SELECT VL_PAGAMENTO, QT_PRODUTOS, QT_SALDO, QT_BENEFICIARIOS "
                                   "FROM TB_TAXA WHERE ID_PAGAMENTO = 'CONSOLIDADO'")),
             QStringList{"2987.65|6|6|45100"});
    QCOMPARE(
        linhas(arquivos.local(), QStringLiteral("SELECT CD_CLAUSULA_OPERADORA FROM TB_CLAUSULA_OPERADORA "
                                                "WHERE CD_IDENTIFICACAO_TEXTO = 'CG-REM-001'")),
        QStringList{"9"});
    QCOMPARE(linhas(arquivos.local(),
                    QStringLiteral("SELECT R.SEQ_PLANO FROM RL_PLANOS_NOTA_TECNICA R WHERE CD_NOTA = 6")),
             QStringList{"7"});

    // Counts are keyed by upper-case table name.
    QCOMPARE(contagem.value(QStringLiteral("TB_PLANOS")).inseridas, 3);
    QCOMPARE(contagem.value(QStringLiteral("TB_ESTAB_SAUDE")).inseridas, 2);
    QCOMPARE(contagem.value(QStringLiteral("RL_PLANOS_ESTAB_SAUDE")),
             (ContagemTabela{4, 1, 1})); // 4 new, 1 -> 7 sent, 1 -> 2 ended
    QCOMPARE(contagem.value(QStringLiteral("TA_SITUACAO_PLANO")), (ContagemTabela{1, 0, 0}));
    QCOMPARE(contagem.value(QStringLiteral("RL_PLANO_CLAUSULA")), (ContagemTabela{3, 0, 0}));
}

void TestMesclagemBase::failureAtAnyStepLeavesTheFileAsItWas_data()
{
    QTest::addColumn<int>("passo");      // fails once this step is done; 0: inside a table
    QTest::addColumn<QString>("tabela"); // fails at this table's last row
    // One row per step from 1 to totalPassos, with an empty table name, which no progress report
    // in progressNamesEachTable carries.
    for (int passo = 1; passo <= MesclagemBase::totalPassos; ++passo)
        QTest::addRow("after step %d", passo) << passo << QString();
    // Four tables whose last row report throws.
    for (const char *tabela : {"Planos", "Estabelecimentos de Saúde", "Relacionamento Estab Saúde X Plano",
                               "Relacionamento Plano x Município"})
        QTest::addRow("inside %s", tabela) << 0 << QString::fromUtf8(tabela);
}

void TestMesclagemBase::failureAtAnyStepLeavesTheFileAsItWas()
{
    QFETCH(int, passo);
    QFETCH(QString, tabela);
    ArquivosReais arquivos;
    // Both the file's bytes and its rows are recorded, so a failed merge must leave neither
    // changed.
    const QByteArray antes = TestFiles::sha1(arquivos.caminhoLocal());
    const QStringList conteudoAntes = arquivos.conteudo();

    MesclagemBase mesclagem = arquivos.mesclagem();
    // The step callback throws when the reported step equals passo.
    mesclagem.DefineBarraProgresso([&](int feito) {
        if (feito == passo)
            throw QelmError(QStringLiteral("falha simulada"));
    });
    // The row callback throws at tabela's last row, where linha reaches total.
    mesclagem.DefineProgressoLinhas([&](const QString &nome, int linha, int total) {
        if (nome == tabela && linha == total)
            throw QelmError(QStringLiteral("falha simulada"));
    });
    // The QelmError thrown inside a callback passes out of Executa.
    QVERIFY_THROWS_EXCEPTION(QelmError, mesclagem.Executa());

    QCOMPARE(TestFiles::sha1(arquivos.caminhoLocal()), antes);
    QCOMPARE(arquivos.conteudo(), conteudoAntes);
    // The connection is free for the next attempt.
    QVERIFY(!arquivos.mesclagem().Executa().isEmpty());
}

void TestMesclagemBase::progressNamesEachTable()
{
    ArquivosReais arquivos;
    MesclagemBase mesclagem = arquivos.mesclagem();
    QList<int> passos;
    QStringList nomes;
    // The last (row, total) pair seen for each table name.
    QMap<QString, std::pair<int, int>> ultimaLinha;
    mesclagem.DefineBarraProgresso([&](int feito) { passos << feito; });
    mesclagem.DefineProgressoLinhas([&](const QString &nome, int linha, int total) {
        if (nomes.isEmpty() || nomes.last() != nome)
            nomes << nome;
        ultimaLinha[nome] = {linha, total};
    });
    mesclagem.Executa();

    QList<int> todos;
    for (int passo = 0; passo <= MesclagemBase::totalPassos; ++passo)
        todos << passo;
    // Every step from 0 to totalPassos is reported once, in order.
    QCOMPARE(passos, todos);
    // The order in which the tables are merged, each named once.
    QCOMPARE(nomes,
             (QStringList{"Situação Planos recebidos", "Planos", "Estabelecimentos de Saúde",
                          "Relacionamento Estab Saúde X Plano", "Taxa Antiga", "Taxa Nova", "Nota Técnica",
                          "Relacionamento Plano X Nota Técnica", "Cláusulas Jurídicas dos Planos",
                          "Relacionamento Planos X Serviços Opcionais", "Relacionamento Planos X Coberturas",
                          "Relacionamento Plano x UF", "Relacionamento Plano x Município"}));
    // A table's row counter ends at its total: 23 establishments and 18 plans in the fixture.
    QCOMPARE(ultimaLinha.value(QStringLiteral("Estabelecimentos de Saúde")), std::make_pair(23, 23));
    QCOMPARE(ultimaLinha.value(QStringLiteral("Planos")), std::make_pair(18, 18));
}

QTEST_MAIN(TestMesclagemBase)
#include "tst_mesclagembase.moc"
