/*
 * Checks that establishment names sort in Portuguese order in the report and that the SQLite data
 * file does not depend on that ordering. The first test replaces TB_Estab_Saude in a demo copy
 * with seven names, asks TqrpEstabSaude to order by corporate name and reads the prepared row
 * source to its end. The second test opens the demo data file directly through the SQLite C API,
 * without registering any collation of the application, and inspects it.
 */
#include <sqlite3.h>

#include <QFile>
#include <QtTest>

#include "data/TDmConexao.h"
#include "reports/TqrpEstabSaude.h"
#include "support/DemoModules.h"

namespace {

// Reads the prepared rows forward, so the source is exhausted afterwards.
QStringList razoesSociais(const PreparedReport &report)
{
    QStringList nomes;
    while (report.rows->next())
        nomes << report.rows->value(QStringLiteral("RAZAO_SOCIAL_ESTB_SAUD")).toString();
    return nomes;
}

} // namespace

// Names sorted as a Brazilian reader expects, in the lists and reports over names.
class TestReportOrder : public QObject {
    Q_OBJECT

private slots:
    void establishmentListByName()
    {
        DemoModules modules;
        // Clears the demo rows so that only the seven names below are compared.
        modules.demo.exec(QStringLiteral("DELETE FROM TB_Estab_Saude"));
        int id = 0;
        for (const QString &nome : {QStringLiteral("Unidade Básica Norte"), QStringLiteral("Ótica Central"),
                                    QStringLiteral("Zona Sul Clínica"), QStringLiteral("Área Médica"),
                                    QStringLiteral("Oásis Saúde"), QStringLiteral("Bela Vista"),
                                    QStringLiteral("área médica leste")})
            modules.demo.exec(
                QStringLiteral(
                    "INSERT INTO TB_Estab_Saude (ID_ESTB_SAUD, RAZAO_SOCIAL_ESTB_SAUD) VALUES (?, ?)"),
                {++id, nome});

        TqrpEstabSaude relatorio(modules.demo.conexao(), modules.reqInfo.Operadora());
        relatorio.DefineOrdem(TqrpEstabSaude::Ordem::RazaoSocial);
        // Accents and case do not separate letters: Área and área sort together with the shorter
        // name first, and Ótica sorts among the O names, after Oásis.
        QCOMPARE(razoesSociais(relatorio.prepara()),
                 (QStringList{QStringLiteral("Área Médica"), QStringLiteral("área médica leste"),
                              QStringLiteral("Bela Vista"), QStringLiteral("Oásis Saúde"),
                              QStringLiteral("Ótica Central"), QStringLiteral("Unidade Básica Norte"),
                              QStringLiteral("Zona Sul Clínica")}));
    }

    // The collation lives in the statements only: a tool that does not know it still opens and
    // checks the data file, and no table or index names it.
    void dataFileNeedsNoCollationOfOurs()
    {
        DemoModules modules;
        const QByteArray caminho = QFile::encodeName(modules.demo.conexao().caminhoArquivoDados());
        sqlite3 *db = nullptr;
        // Opened read-only, so the check never alters the demo file.
        QCOMPARE(sqlite3_open_v2(caminho.constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        // Returns the first column of the first result row, or (falhou) when preparing or stepping
        // fails; sqlite3_finalize accepts the null statement left by a failed prepare.
        const auto valor = [db](const char *sql) {
            sqlite3_stmt *comando = nullptr;
            QString texto = QStringLiteral("(falhou)");
            if (sqlite3_prepare_v2(db, sql, -1, &comando, nullptr) == SQLITE_OK &&
                sqlite3_step(comando) == SQLITE_ROW)
                texto = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(comando, 0)));
            sqlite3_finalize(comando);
            return texto;
        };
        const QString checagem = valor("PRAGMA integrity_check");
        const QString citacoes = valor("SELECT count(*) FROM sqlite_master WHERE sql LIKE '%PTBR%'");
        // Closed before the comparisons, because a failing QCOMPARE returns from the test at once.
        sqlite3_close(db);
        QCOMPARE(checagem, QStringLiteral("ok"));
        // The count comes back as text, so no schema entry names PTBR.
        QCOMPARE(citacoes, QStringLiteral("0"));
    }
};

QTEST_GUILESS_MAIN(TestReportOrder)
#include "tst_reportorder.moc"
