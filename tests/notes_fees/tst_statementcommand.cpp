#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

#include "data/TDmConexao.h"
#include "notes_fees/DemonstrativoPagamento.h"
#include "platform/SqlConnection.h"
#include "support/CliProcess.h"

using CliProcess::cli;
using CliProcess::Run;

class TestStatementCommand : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QCOMPARE(cli({QStringLiteral("demo"), m_pasta}).exitCode, 0);
        // 1234 old fee units, to see the thousands separator in the text output.
        TDmConexao conexao(m_pasta);
        QVERIFY(conexao.ConectaBase());
        SqlConnection::exec(conexao.ADOConnection(),
                            QStringLiteral("INSERT INTO TB_TAXA_ANTIGA (SEQ_TAXA, CD_OPER, ID_PAGAMENTO, "
                                           "QT_PRODUTOS) VALUES (90, '123455', 'X', 1234)"));
        const DemonstrativoPagamento demonstrativo(conexao);
        m_celulas = demonstrativo.Celulas().Valores();
        m_resumo = demonstrativo.Resumo().linhas;
    }

    // Every cell, as the statement computes it on the same data file, and the summary's rows.
    void json()
    {
        const Run saida = run({QStringLiteral("statement"), QStringLiteral("--json")});
        QCOMPARE(saida.exitCode, 0);
        const QJsonObject objeto = QJsonDocument::fromJson(saida.out.toUtf8()).object();
        const QJsonObject celulas = objeto.value(QStringLiteral("celulas")).toObject();
        QCOMPARE(celulas.keys(), QStringList(m_celulas.keys()));
        for (auto celula = m_celulas.cbegin(); celula != m_celulas.cend(); ++celula)
            QCOMPARE(celulas.value(celula.key()).toInteger(), celula.value());
        QVERIFY(m_celulas.value(QStringLiteral("G1")) >= 1234);

        const QJsonArray resumo = objeto.value(QStringLiteral("resumo")).toArray();
        QCOMPARE(resumo.size(), m_resumo.size());
        for (int i = 0; i < resumo.size(); ++i)
            QCOMPARE(resumo.at(i).toObject().toVariantMap(),
                     QJsonObject::fromVariantMap(m_resumo.at(i)).toVariantMap());
    }

    void texto()
    {
        const Run saida = run({QStringLiteral("statement")});
        QCOMPARE(saida.exitCode, 0);
        const QStringList linhas = saida.out.split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(linhas.value(0), QStringLiteral(" \tAté RDC 6/00\tApós RDC 6/00\tTotal"));
        const QString g1 = QStringLiteral("TRPs pagas pela operadora até 10/06/2005\t\t\t%1")
                               .arg(QLocale(QLocale::Portuguese, QLocale::Brazil)
                                        .toString(m_celulas.value(QStringLiteral("G1"))));
        QVERIFY2(linhas.contains(g1), qPrintable(saida.out));
    }

    void argumentoDesconhecido()
    {
        const Run saida = run({QStringLiteral("statement"), QStringLiteral("--xlsx")});
        QCOMPARE(saida.exitCode, 2);
        QVERIFY(saida.err.contains(QStringLiteral("statement [--json]")));
        QVERIFY(cli({QStringLiteral("--help")}).out.contains(QStringLiteral("statement [--json]")));
    }

private:
    Run run(const QStringList &argumentos) const
    {
        return cli(QStringList{QStringLiteral("--data-dir"), m_pasta} + argumentos);
    }

    QTemporaryDir m_dir;
    QString m_pasta = m_dir.filePath(QStringLiteral("demo"));
    QMap<QString, qint64> m_celulas;
    QList<QVariantMap> m_resumo;
};

QTEST_GUILESS_MAIN(TestStatementCommand)
#include "tst_statementcommand.moc"
