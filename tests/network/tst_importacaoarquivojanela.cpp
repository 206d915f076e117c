/*
 * Drives the establishment import window through Cenario, which builds a demo data copy, the two
 * data modules and the window on that copy's connection. A ScriptedPrompter answers the dialogs.
 * The tests click buttons found by object name, then check what the prompter was asked, which
 * modal windows ModalCloser closed and which rows were stored.
 */
#include <QAbstractButton>
#include <QFile>
#include <QLineEdit>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QtTest>

#include "bench/generator/CheckDigits.h"
#include "data/TDmConexao.h"
#include "data/modules/SqlRows.h"
#include "data/modules/TDMReqInfo.h"
#include "network/TDmHospital.h"
#include "network/ui/TfrmImportarRedeHosp.h"
#include "support/DemoCopy.h"
#include "support/ModalCloser.h"
#include "support/ScriptedPrompter.h"

namespace {

struct Cenario {
    ScriptedPrompter prompter;
    DemoCopy demo;
    // Members are built in declaration order, so demo exists before reqInfo, hospital and janela
    // take its connection, and janela is built last because it needs both modules.
    TDMReqInfo reqInfo{demo.conexao()};
    TDmHospital hospital{demo.conexao()};
    QTemporaryDir pasta;
    TfrmImportarRedeHosp janela{demo.conexao(), hospital, reqInfo.Operadora()};

    QAbstractButton *botao(const char *nome) { return janela.findChild<QAbstractButton *>(QLatin1String(nome)); }
    QLineEdit *origem() { return janela.findChild<QLineEdit *>(QStringLiteral("edtOrigem")); }
    // A file of one good line (classification 3) and, when asked, one refused line.
    QString arquivo(bool comErro)
    {
        const QString linha = CheckDigits::cnpj(91234567, 1) + QStringLiteral("Clínica da Janela").leftJustified(60) +
                              QStringLiteral("20003550308D01012010       010220103      P ");
        QByteArray conteudo = linha.toUtf8() + "\r\n";
        if (comErro)
            conteudo += QString(linha).replace(109, 1, u'9').toUtf8() + "\r\n";
        const QString caminho = pasta.filePath(QStringLiteral("estab.txt"));
        QFile arquivo(caminho);
        if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(conteudo) != conteudo.size())
            qFatal("cannot write the import file");
        return caminho;
    }
};

} // namespace

class TestImportacaoArquivoJanela : public QObject {
    Q_OBJECT

private slots:
    // Import waits for a file name; a missing file is named, cleared and import disabled again.
    void botoesEArquivoInexistente()
    {
        Cenario c;
        QCOMPARE(c.janela.windowTitle(), QStringLiteral("Importar Estabelecimentos de Saúde"));
        // Cancel is enabled only once the window is shown.
        QVERIFY(!c.botao("btnCancelar")->isEnabled());
        c.janela.show();
        QVERIFY(c.botao("btnCancelar")->isEnabled());
        QVERIFY(!c.botao("btnImportar")->isEnabled());
        QVERIFY(!c.botao("btnImprimirErros")->isVisible());

        c.origem()->setText(c.pasta.filePath(QStringLiteral("nao_existe.txt")));
        // Any text in the origin field enables import; whether the file exists is checked only on
        // the click.
        QVERIFY(c.botao("btnImportar")->isEnabled());
        c.botao("btnImportar")->click();
        // Exactly one prompt, of kind Error, is raised for the missing file.
        QCOMPARE(c.prompter.messages.size(), 1);
        QCOMPARE(c.prompter.messages.first().kind, Prompter::Kind::Error);
        QVERIFY(c.origem()->text().isEmpty());
        QVERIFY(!c.botao("btnImportar")->isEnabled());
        QVERIFY(c.janela.isVisible());
    }

    // The file chosen through the dialog is imported; with errors their report is previewed, and the
    // window closes either way.
    void importaEMostraOsErros_data()
    {
        QTest::addColumn<bool>("comErro");
        QTest::addColumn<QStringList>("previas");
        QTest::newRow("sem erros") << false << QStringList();
        QTest::newRow("com erros") << true
                                   << QStringList{QStringLiteral("TfrmPreviewQR:Relatório de Erros de Importação de "
                                                                 "Arquivo de Estabelecimentos de Saúde")};
    }
    void importaEMostraOsErros()
    {
        QFETCH(bool, comErro);
        QFETCH(QStringList, previas);
        Cenario c;
        c.janela.show();
        // The prompter hands this path to the file dialog that btnOrigem opens, so the path enters
        // through the dialog and is not typed.
        c.prompter.files.enqueue(c.arquivo(comErro));
        c.botao("btnOrigem")->click();
        // Created before the click so it sees every modal window the import opens; shown holds
        // each window as its class name and title.
        ModalCloser closer;
        c.botao("btnImportar")->click();
        QCOMPARE(closer.shown, previas);
        QCOMPARE(c.janela.result(), int(QDialog::Accepted));
        // The Gauge reaches 100 in both rows, with or without a refused line.
        QCOMPARE(c.janela.findChild<QProgressBar *>(QStringLiteral("Gauge"))->value(), 100);
        QCOMPARE(c.prompter.messages.size(), 1);
        QVERIFY(c.prompter.messages.first().text.startsWith(comErro ? QStringLiteral("Arquivo Processado com erro(s).")
                                                                    : QStringLiteral("Arquivo Processado sem erros.")));
        // Exactly one row has this name: the good line is stored and the refused copy, which
        // shares the name, is not.
        QCOMPARE(SqlRows::value(c.demo.conexao().ADOConnection(),
                                QStringLiteral("SELECT COUNT(*) FROM TB_Estab_Saude WHERE RAZAO_SOCIAL_ESTB_SAUD = ?"),
                                {QStringLiteral("Clínica da Janela")})
                     .toInt(),
                 1);
    }
};

QTEST_MAIN(TestImportacaoArquivoJanela)
#include "tst_importacaoarquivojanela.moc"
