/*
 * Runs the sample walk-through end to end against one CenarioRede. ImportacaoEstabelecimentos
 * reads the sample file and its counts are checked. SQL then prepares plan sequence 5, and
 * TfrmManutencaoRede links the newly imported establishment to that plan. Finally the demo program
 * is ended and the command-line client sends the plan and lists the sent plans. The window lives
 * in its own block, so it is destroyed before encerraPrograma and before the CLI runs on the same
 * data directory.
 */
#include <QAbstractButton>
#include <QTableView>
#include <QtTest>

#include "CenarioRede.h"
#include "network/ImportacaoEstabelecimentos.h"
#include "network/ui/ModeloEstabRede.h"
#include "network/ui/PaginaManutencaoRede.h"
#include "network/ui/TfrmManutencaoRede.h"
#include "support/CliProcess.h"
#include "support/JrtSimCopy.h"

// The walk-through of the README: the sample file is imported, its refused lines reported, an
// imported hospital is linked to a demo plan in the network window, and the plan is sent.
class TestRedePonta : public QObject {
    Q_OBJECT

private slots:
    void importaVinculaEEnvia();
};

void TestRedePonta::importaVinculaEEnvia()
{
    CenarioRede c;
    c.modulos.demo.completaParaEnvio();
    ImportacaoEstabelecimentos importacao(c.modulos.demo.conexao(), c.hospital,
                                          c.modulos.reqInfo.Operadora());
    const ImportacaoEstabelecimentos::Resultado r = importacao.Importa(
        QStringLiteral(QELM_FIXTURES "/../../resources/demo/estabelecimentos-exemplo.txt"));
    // The counts need not add up: 3 inserted + 1 updated + 2 refused is 6 of the 7 lines read.
    QCOMPARE(r.lidas, 7);
    QCOMPARE(r.inseridas, 3);
    QCOMPARE(r.atualizadas, 1);
    QCOMPARE(r.recusadas, 2);
    QVERIFY(r.falha.isEmpty());
    // The id found by document number is used twice later: to find the row in the hospital grid
    // and to check the stored link.
    const int hospitalNovo =
        c.valor(QStringLiteral(
                    "SELECT ID_ESTB_SAUD FROM TB_Estab_Saude WHERE CD_CNPJ_ESTB_SAUD = '58123467000109'"))
            .toInt();
    QVERIFY(hospitalNovo > 30);

    // "Básico Ambulatorial" as the plan information window leaves it: its state, and a network.
    c.modulos.demo.exec(QStringLiteral("INSERT INTO RL_PLANOS_UF (CD_OPER, SEQ_PLANO, NR_REG_PLANO, CD_UF) "
                                       "VALUES ('123455', 5, '452105993', 'SP')"));
    c.modulos.demo.exec(
        QStringLiteral("UPDATE TB_PLANOS SET LG_TOTAL_LIVRE_ESCOLHA = 'N' WHERE SEQ_PLANO = 5"));

    {
        TfrmManutencaoRede janela(c.servicos, c.hospital, [] {});
        janela.show();
        // QTRY_VERIFY keeps processing events until the pages are enabled, so the grids are only
        // read after that.
        QTRY_VERIFY(janela.paginas()->isEnabled());
        PaginaManutencaoRede *pagina = janela.manutencao();
        QTableView *planos = pagina->grade(QStringLiteral("dbgPlanos"));
        QTableView *hospitais = pagina->grade(QStringLiteral("dbgHospitais"));
        // The grid shows the registration formatted as 452.105/99-3, while the SQL and the CLI use
        // the bare digits. If several rows matched, the last one would stay selected.
        for (int linha = 0; linha < planos->model()->rowCount(); ++linha)
            if (planos->model()->index(linha, 0).data().toString() == QLatin1String("452.105/99-3"))
                planos->selectRow(linha);
        // The clicks follow the window's own order: BitBtn10 with the plan selected, then the
        // hospital row located through linhaDoId, then BitBtn9, then btnConfirmaVinculos.
        pagina->findChild<QAbstractButton *>(QStringLiteral("BitBtn10"))->click();
        hospitais->selectRow(pagina->estabelecimentos().linhaDoId(hospitalNovo));
        pagina->findChild<QAbstractButton *>(QStringLiteral("BitBtn9"))->click();
        pagina->findChild<QAbstractButton *>(QStringLiteral("btnConfirmaVinculos"))->click();
        // The ids are joined with GROUP_CONCAT, so toInt equals hospitalNovo only when exactly one
        // establishment is linked to plan 5. A list such as "31,40" converts to 0.
        QCOMPARE(
            c.valor(QStringLiteral(
                        "SELECT GROUP_CONCAT(ID_ESTB_SAUD) FROM RL_PLANOS_ESTAB_SAUDE WHERE SEQ_PLANO = 5"))
                .toInt(),
            hospitalNovo);
        janela.close();
    }

    const QString pasta = c.modulos.demo.conexao().DiretorioAplicacao();
    c.modulos.demo.encerraPrograma();
    const JrtSimCopy jrt;
    // The password file sits in a temporary directory that is removed when senha goes out of
    // scope, at the end of the test.
    QTemporaryDir senha;
    QFile arquivo(senha.filePath(QStringLiteral("senha")));
    QVERIFY(arquivo.open(QIODevice::WriteOnly) && arquivo.write("demo1234\n") > 0);
    arquivo.close();
    const CliProcess::Run envio = CliProcess::cli(
        {QStringLiteral("--data-dir"), pasta, QStringLiteral("send"), QStringLiteral("--plans"),
         QStringLiteral("452105993"), QStringLiteral("--password-file"), arquivo.fileName()});
    // On failure, the CLI's stdout and stderr become the failure message.
    QVERIFY2(envio.exitCode == 0, qPrintable(envio.out + envio.err));
    const CliProcess::Run enviados = CliProcess::cli(
        {QStringLiteral("--data-dir"), pasta, QStringLiteral("plans"), QStringLiteral("--sent")});
    // The sent listing is checked for the formatted registration, not the digits given to --plans.
    QVERIFY2(enviados.out.contains(QStringLiteral("452.105/99-3")), qPrintable(enviados.out));
}

QTEST_MAIN(TestRedePonta)
#include "tst_redeponta.moc"
