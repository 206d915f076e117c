/*
 * Drives the dialog that imports health establishments from a VTD database through its buttons and
 * checks what it shows and how many rows it adds to TB_Estab_Saude. Each test builds a Cenario:
 * its DemoCopy connection backs the TDMReqInfo and TDmHospital objects handed to the dialog, and
 * its prompter records every message and hands out queued file names. The dialog looks for its
 * file while it is being constructed, so each test places the file, or clears the messages, around
 * that construction before clicking.
 */
#include <QAbstractButton>
#include <QLineEdit>
#include <QProgressBar>
#include <QtTest>

#include "data/TDmConexao.h"
#include "data/modules/SqlRows.h"
#include "data/modules/TDMReqInfo.h"
#include "network/TDmHospital.h"
#include "network/ui/TfrmDlgImportEstabSaudeSistema.h"
#include "support/DemoCopy.h"
#include "support/ModalCloser.h"
#include "support/ScriptedPrompter.h"
#include "support/TestFiles.h"

namespace {

// Members are built in declaration order, so demo exists before reqInfo and hospital take its
// connection, and the prompter is constructed before any of them.
struct Cenario {
    ScriptedPrompter prompter;
    DemoCopy demo;
    TDMReqInfo reqInfo{demo.conexao()};
    TDmHospital hospital{demo.conexao()};

    // The demo connection's application directory; a file named VTD.mdb copied here is what the
    // dialog finds by itself in importaEMostraOsErros.
    QString pasta() { return demo.conexao().DiretorioAplicacao(); }
    QString vtd(const QString &fixture, const QString &nome)
    {
        // Returns the copy's path, which the tests compare, in native separators, with the text of
        // the dialog's file field.
        return TestFiles::copyInto(TestFiles::fixture(fixture), pasta(), nome);
    }
    int estabelecimentos()
    {
        // Counts on the same connection the dialog writes through, so the difference between two
        // calls gives the number of rows imported.
        return SqlRows::value(demo.conexao().ADOConnection(), QStringLiteral("SELECT COUNT(*) FROM TB_Estab_Saude")).toInt();
    }
    QStringList textos() const
    {
        // Keeps only the texts, in the order the prompter recorded them.
        QStringList lista;
        for (const ScriptedPrompter::Shown &shown : prompter.messages)
            lista << shown.text;
        return lista;
    }
};

} // namespace

class TestImportacaoVtdJanela : public QObject {
    Q_OBJECT

private slots:
    // VTD.mdb beside the data file fills the field; the import lists the refused rows and closes.
    void importaEMostraOsErros()
    {
        Cenario cenario;
        // The name VTD.mdb in the application directory is what lets the constructor fill the
        // field without asking.
        const QString arquivo = cenario.vtd(QStringLiteral("jet/vtd/VTD.mdb"), QStringLiteral("VTD.mdb"));
        // Counted before the click, because the expected rise of exactly 4 holds even though the
        // import also reports refused rows.
        const int antes = cenario.estabelecimentos();
        TfrmDlgImportEstabSaudeSistema janela(cenario.demo.conexao(), cenario.hospital, cenario.reqInfo.Operadora());
        QCOMPARE(janela.windowTitle(), QStringLiteral("Importar os Estabelecimentos de Saúde do Sistema VTD."));
        QCOMPARE(janela.campoArquivo()->text(), QDir::toNativeSeparators(arquivo));
        // Finding the file means the constructor showed no prompt.
        QVERIFY(cenario.prompter.messages.isEmpty());
        janela.show();

        // Must exist before the click, so it can record the window the import opens; the test
        // expects exactly one, of class TfrmErrosGenericos.
        ModalCloser closer;
        janela.findChild<QAbstractButton *>(QStringLiteral("btnImportar"))->click();
        QCOMPARE(closer.shown, QStringList{QStringLiteral("TfrmErrosGenericos:")});
        QCOMPARE(janela.result(), int(QDialog::Accepted));
        QCOMPARE(janela.findChild<QProgressBar *>(QStringLiteral("pbImportacao"))->value(), 100);
        // The success count and the error notice arrive as a single message whose two lines are
        // joined by a carriage return.
        QCOMPARE(cenario.textos(), QStringList{QStringLiteral("4 Estabelecimentos de Saúde Importados com Sucesso.\r"
                                                              "Mas ocorreram erros durante a importação.")});
        QCOMPARE(cenario.estabelecimentos(), antes + 4);
    }

    // Without a VTD.mdb beside the data file the user is asked for one; a file of another name is
    // refused and the window stays open for another choice.
    void pedeOArquivoERecusaOutroNome()
    {
        Cenario cenario;
        TfrmDlgImportEstabSaudeSistema janela(cenario.demo.conexao(), cenario.hospital, cenario.reqInfo.Operadora());
        // Without the file the request comes from the constructor itself, before show() is called.
        QCOMPARE(cenario.textos(), QStringList{QStringLiteral("Informe o Caminho do Banco de Dados do Sistema VTD.")});
        QCOMPARE(janela.campoArquivo()->text(), QString());
        janela.show();

        // Queued before Procurar so the scripted file request returns this copy; its name differs
        // from VTD.mdb, and that name alone is what Importar refuses.
        cenario.prompter.files.enqueue(cenario.vtd(QStringLiteral("jet/vtd/VTD.mdb"), QStringLiteral("copia_VTD.mdb")));
        janela.findChild<QAbstractButton *>(QStringLiteral("btnProcurar"))->click();
        janela.findChild<QAbstractButton *>(QStringLiteral("btnImportar"))->click();
        QCOMPARE(cenario.textos().last(),
                 QStringLiteral("O arquivo selecionado não corresponde ao Banco de Dados do Sistema VTD."));
        QVERIFY(janela.isVisible());
        // result() still holds 0, the value it has before the dialog is ended, and the window
        // stays visible for another choice.
        QCOMPARE(janela.result(), 0);
    }

    // Importar with the field empty asks for the file instead of refusing it; giving none leaves
    // the window as it was, and the file given is imported.
    void campoVazioPedeOArquivo()
    {
        Cenario cenario;
        TfrmDlgImportEstabSaudeSistema janela(cenario.demo.conexao(), cenario.hospital,
                                              cenario.reqInfo.Operadora());
        // Drops the constructor's request about the missing file, so only what the clicks cause is
        // compared.
        cenario.prompter.messages.clear();
        janela.show();
        auto *importar = janela.findChild<QAbstractButton *>(QStringLiteral("btnImportar"));

        // Nothing is queued, so the request for a file returns none and the click leaves no
        // message.
        importar->click();
        QCOMPARE(cenario.textos(), QStringList());
        QVERIFY(janela.isVisible());

        // A directory other than the application's, so this file can only reach the dialog through
        // the request; QTemporaryDir removes it when the test ends.
        QTemporaryDir outra;
        const QString arquivo = TestFiles::copyInto(TestFiles::fixture(QStringLiteral("jet/vtd/VTD.mdb")),
                                                    outra.path(), QStringLiteral("VTD.mdb"));
        cenario.prompter.files.enqueue(arquivo);
        const int antes = cenario.estabelecimentos();
        ModalCloser closer;
        importar->click();
        // The empty queue shows that the click itself asked for the file and took the queued name.
        QVERIFY(cenario.prompter.files.isEmpty());
        QCOMPARE(janela.campoArquivo()->text(), QDir::toNativeSeparators(arquivo));
        QCOMPARE(closer.shown, QStringList{QStringLiteral("TfrmErrosGenericos:")});
        QCOMPARE(janela.result(), int(QDialog::Accepted));
        QCOMPARE(cenario.estabelecimentos(), antes + 4);
    }
};

QTEST_MAIN(TestImportacaoVtdJanela)
#include "tst_importacaovtdjanela.moc"
