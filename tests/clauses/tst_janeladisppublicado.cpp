/*
 * Drives the published-clauses dialog and the older-system import dialog through their real
 * widgets over a demo data folder, then checks what each import wrote to the database. Cenario
 * supplies the data modules, the application folder and a ScriptedPrompter: its queued answers and
 * file names reply to the dialogs' questions, and its message list records what they showed.
 * Janela builds and shows the dialog and lets pending events run, so the list is loaded before any
 * check; its helpers find rows by code and click cells at their on-screen centre. Afterwards each
 * test reads rows back through SqlRows or the clause module to confirm the import.
 */
#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QtTest>

#include "CenarioClausula.h"
#include "PacotePublicado.h"
#include "clauses/ui/TfrmDlgDispPublicado.h"
#include "clauses/ui/TfrmDlgImportClausulaSistema.h"
#include "data/TDmConexao.h"
#include "data/modules/SqlRows.h"
#include "platform/Settings.h"
#include "support/LeitorRtf.h"
#include "support/ModalCloser.h"
#include "support/ScriptedPrompter.h"
#include "support/TestFiles.h"
#include "support/UrlRecorder.h"

namespace {

// pasta is initialised after the CenarioClausula base is built, so demo already exists when its
// folder is read; the prompter lives as long as the scenario, and the tests read every message of
// a test from this one list.
struct Cenario : CenarioClausula {
    ScriptedPrompter prompter;
    QString pasta = demo.conexao().DiretorioAplicacao();

    // The demo's published file: twelve clauses, three of whose codes the demo already uses.
    void copiaArquivoDaDemo()
    {
        // Copies the file under the exact name the dialog looks for in the application folder; a
        // test that skips this copy gets the missing-file warning instead.
        TestFiles::copyInto(TestFiles::repositoryRoot() + QStringLiteral("/resources/demo/dispositivos_publicados.txt"),
                            pasta, QStringLiteral("dispositivos_publicados.txt"));
    }
    QStringList textos() const
    {
        QStringList lista;
        for (const ScriptedPrompter::Shown &shown : prompter.messages)
            lista << shown.text;
        return lista;
    }
    QVariantMap clausulaDeCodigo(const QString &codigo)
    {
        // Reads the table directly rather than through the module; an absent code gives an empty
        // map, which filtroESelecaoDeTodos checks with isEmpty.
        return SqlRows::first(demo.conexao().ADOConnection(),
                              QStringLiteral("SELECT * FROM TB_CLAUSULA_OPERADORA WHERE CD_IDENTIFICACAO_TEXTO = ?"),
                              {codigo});
    }
};

// The dialog once it has loaded, as the user finds it.
struct Janela {
    TfrmDlgDispPublicado dialogo;
    // The dialog gets the scenario's clause module, its data modules and the folder that
    // copiaArquivoDaDemo fills.
    explicit Janela(Cenario &c) : dialogo(c.clausula, c.reqInfo, c.lookup, c.pasta)
    {
        dialogo.show();
        // Lets the work queued by show, including the file load and any prompt it raises, run
        // before the constructor returns, so every check sees the loaded list.
        QTest::qWait(0);
        QCoreApplication::processEvents();
    }
    QTableView &grade() { return *dialogo.grdDispositivos; }
    // Column 1 holds the code, column 0 the check box and column 2 the kind, as the header check
    // in importaDoisEExporta shows.
    QString codigo(int linha) { return grade().model()->index(linha, 1).data().toString(); }
    int linhaDe(const QString &codigo)
    {
        // A linear scan by code, because a row's position depends on the sort and the current
        // filter.
        for (int i = 0; i < grade().model()->rowCount(); ++i) {
            if (this->codigo(i) == codigo)
                return i;
        }
        qFatal("code not listed");
    }
    void clica(int linha, int coluna)
    {
        const QModelIndex indice = grade().model()->index(linha, coluna);
        // Scrolls first: the visual rectangle of a row outside the viewport lies outside it too,
        // and the click would miss.
        grade().scrollTo(indice);
        QTest::mouseClick(grade().viewport(), Qt::LeftButton, {}, grade().visualRect(indice).center());
    }
    bool marcada(int linha)
    {
        // Only a fully checked state counts as marked.
        return grade().model()->index(linha, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked;
    }
    // Finds a button by its object name anywhere under the dialog.
    QAbstractButton *botao(const char *nome) { return dialogo.findChild<QAbstractButton *>(QLatin1String(nome)); }
};

} // namespace

class TestJanelaDispPublicado : public QObject {
    Q_OBJECT

private slots:
    // A new user opens the published clauses from the demo folder, imports two, finds them among
    // the clauses the register and the printed list read, and exports what is left to RTF.
    void importaDoisEExporta()
    {
        Cenario c;
        c.copiaArquivoDaDemo();
        {
            // The block closes the first dialog before the database reads and the second opening.
            Janela j(c);
            QCOMPARE(j.dialogo.windowTitle(), QStringLiteral("Dispositivos Publicados pela KDV"));
            // The file holds twelve clauses and the demo already uses three of their codes, so 12
            // - 3 = 9 are offered.
            QCOMPARE(j.dialogo.lblQuantidade->text(), QStringLiteral("9 dispositivos publicados"));
            QVERIFY(!j.dialogo.lblSemDispositivos->isVisible());
            QCOMPARE(j.codigo(0), QStringLiteral("KDV-PUB-0003")); // ordered by kind
            QCOMPARE(j.grade().model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Tema"));

            // A segmentation clause shows its segmentation; its text sits below the list.
            const int segmentacao = j.linhaDe(QStringLiteral("KDV-PUB-0007"));
            // A click on the code column selects the row without marking it; a click on column 0
            // toggles the mark, as the next steps show.
            j.clica(segmentacao, 1);
            QVERIFY(!j.marcada(segmentacao));
            QCOMPARE(j.dialogo.lblAtributo->text(), QStringLiteral("Segmentação Assistencial"));
            QVERIFY(j.dialogo.cbxAtributo->isVisible());
            QVERIFY(!j.dialogo.cbxAtributo->currentText().isEmpty());
            QVERIFY(j.dialogo.memTexto->toPlainText().contains(QStringLiteral("obstetrícia")));
            j.clica(j.linhaDe(QStringLiteral("KDV-PUB-0003")), 1);
            QVERIFY(!j.dialogo.cbxAtributo->isVisible()); // a kind varying by nothing

            j.clica(segmentacao, 0);
            j.clica(j.linhaDe(QStringLiteral("KDV-PUB-0015")), 0);
            QVERIFY(j.marcada(segmentacao));

            // The answer is queued before the click, because the confirmation question is asked
            // while the click is handled.
            c.prompter.answers.enqueue(Prompter::Yes);
            j.botao("btnConfirma")->click();
            // Both the question and the final count are checked, in order.
            QCOMPARE(c.textos(),
                     (QStringList{QStringLiteral("Deseja importar para o seu Cadastro de Dispositivos os Dispositivos "
                                                 "Publicados que foram selecionados ?"),
                                  QStringLiteral("2 dispositivo(s) importado(s)!")}));
            QCOMPARE(j.dialogo.result(), int(QDialog::Accepted));
        }
        // Each imported code must carry the published flag and the scenario's operator, and must
        // reach both the register rows and the report query.
        for (const char *codigo : {"KDV-PUB-0007", "KDV-PUB-0015"}) {
            const QVariantMap clausula = c.clausulaDeCodigo(QLatin1String(codigo));
            QCOMPARE(clausula.value(QStringLiteral("CD_PUBLICADO")).toInt(), 1);
            QCOMPARE(clausula.value(QStringLiteral("CD_OPER")).toString(), QStringLiteral("123455"));
            const auto tem = [&](const QList<QVariantMap> &linhas) {
                return std::any_of(linhas.cbegin(), linhas.cend(), [&](const QVariantMap &l) {
                    return l.value(QStringLiteral("CD_IDENTIFICACAO_TEXTO")).toString() == QLatin1String(codigo);
                });
            };
            QVERIFY(tem(c.clausula.cdsClausula()));
            QVERIFY(tem(c.clausula.qryRelDisp(std::nullopt, TdmClausula::OrdemRelDisp::CodigoIdentificacao)));
        }
        // The segmentation left in the combo when the row was marked is stored with the clause.
        QCOMPARE(c.clausulaDeCodigo(QStringLiteral("KDV-PUB-0007")).value(QStringLiteral("CD_SEGMENTACAO")).toInt(), 2);

        // Opened again, the imported two are no longer offered; the export takes what is listed.
        Janela j(c);
        // The two imported codes are now in use, so 9 - 2 = 7 remain.
        QCOMPARE(j.dialogo.lblQuantidade->text(), QStringLiteral("7 dispositivos publicados"));
        UrlRecorder abertos(QStringLiteral("file"));
        QTemporaryDir pasta;
        // The queued path answers the save-file prompt that Exporta raises.
        c.prompter.files.enqueue(pasta.filePath(QStringLiteral("publicados.rtf")));
        const QString documento = j.dialogo.Exporta();
        QCOMPARE(documento, pasta.filePath(QStringLiteral("publicados.rtf")));
        // proposedFiles keeps the name the dialog suggested before the queued answer replaced it.
        QCOMPARE(QFileInfo(c.prompter.proposedFiles.value(0)).fileName(),
                 QStringLiteral("Dispositivos Publicados.rtf"));
        QCOMPARE(abertos.opened, QList<QUrl>{QUrl::fromLocalFile(documento)});
        // The skip comes after the URL check, so everything before it runs even without the RTF
        // reader.
        if (!LeitorRtf::disponivel())
            QSKIP("unrtf is not installed");
        const QStringList paragrafos = LeitorRtf::paragrafos(documento);
        // The file is removed before the comparisons, so a failing check leaves nothing behind.
        QFile::remove(documento);
        // LeitorRtf prefixes each paragraph with its font, size and style letters in brackets.
        QCOMPARE(paragrafos.value(0), QStringLiteral("[Times 14 bu]DISPOSITIVOS PUBLICADOS"));
        QVERIFY(paragrafos.contains(QStringLiteral("[Times 12 b]Cód. Identificação: KDV-PUB-0030")));
        QVERIFY(!paragrafos.contains(QStringLiteral("[Times 12 b]Cód. Identificação: KDV-PUB-0007")));
    }

    // The filter narrows the list and the count; "Selecionar todos" marks only what shows, and the
    // import clears the filter and takes every marked row.
    void filtroESelecaoDeTodos()
    {
        Cenario c;
        c.copiaArquivoDaDemo();
        Janela j(c);
        // With this code the filter leaves KDV-PUB-0014, 0015, 0016 and 0019.
        j.dialogo.findChild<QLineEdit *>(QStringLiteral("edtTexto"))->setText(QStringLiteral("KDV-PUB-001"));
        j.botao("btnExecutarFiltro")->click();
        QCOMPARE(j.dialogo.lblQuantidade->text(), QStringLiteral("4 dispositivos publicados"));
        j.botao("btnSelecionarTodos")->click();
        // Marking all reports it through the prompter as well.
        QCOMPARE(c.textos().last(), QStringLiteral("Todos os dispositivos foram selecionados"));
        QVERIFY(j.botao("btnExportar")->isEnabled());
        for (int i = 0; i < 4; ++i)
            QVERIFY(j.marcada(i));

        j.botao("btnLimparFiltro")->click();
        QCOMPARE(j.dialogo.lblQuantidade->text(), QStringLiteral("9 dispositivos publicados"));
        // Four rows marked under the filter plus this one makes five.
        j.clica(j.linhaDe(QStringLiteral("KDV-PUB-0030")), 0);

        // Refusing the question imports nothing, so a marked code stays absent from the table.
        c.prompter.answers.enqueue(Prompter::No);
        j.botao("btnConfirma")->click();
        QVERIFY(c.clausulaDeCodigo(QStringLiteral("KDV-PUB-0014")).isEmpty());

        // This filter hides the four rows marked earlier; the import below still takes them.
        j.dialogo.findChild<QLineEdit *>(QStringLiteral("edtTexto"))->setText(QStringLiteral("KDV-PUB-003"));
        j.botao("btnExecutarFiltro")->click();
        c.prompter.answers.enqueue(Prompter::Yes);
        j.botao("btnConfirma")->click();
        // 4 hidden marked rows + 1 visible = 5, so the import clears the filter and ignores what
        // shows.
        QCOMPARE(c.textos().last(), QStringLiteral("5 dispositivo(s) importado(s)!"));
        for (const char *codigo : {"KDV-PUB-0014", "KDV-PUB-0015", "KDV-PUB-0016", "KDV-PUB-0019", "KDV-PUB-0030"})
            QCOMPARE(c.clausulaDeCodigo(QLatin1String(codigo)).value(QStringLiteral("CD_PUBLICADO")).toInt(), 1);
    }

    // Without the file beside the program the user is warned and asked for one; cancelling leaves
    // only the text behind the list, and a file whose codes are all in use does the same.
    void semArquivoOuSemDispositivos()
    {
        Cenario c;
        {
            // With no file copied and no file name queued, the prompt for a path returns nothing
            // and the dialog goes on without a list.
            Janela j(c);
            QCOMPARE(c.textos(),
                     QStringList{QStringLiteral("O arquivo \"dispositivos_publicados.txt\" não foi encontrado no diretório "
                                                "do sistema VTD.\r\rSe você possuir o arquivo no seu computador, informe o "
                                                "caminho do mesmo.\r\rCaso você não possua este arquivo, faça o download do "
                                                "mesmo no link:\r\r") +
                                 Settings::instance().regulatorUrl()});
            // The missing-file message is a warning, not a question.
            QCOMPARE(c.prompter.messages.first().kind, Prompter::Kind::Warning);
            QVERIFY(j.dialogo.lblSemDispositivos->isVisible());
            QVERIFY(!j.grade().isVisible());
            QVERIFY(!j.botao("btnConfirma")->isEnabled());
            QVERIFY(!j.botao("btnSelecionarTodos")->isEnabled());
            // Without a file the count label stays empty.
            QCOMPARE(j.dialogo.lblQuantidade->text(), QString());
        }
        QTemporaryDir outra;
        // gravaPacotePublicado writes a one-row file in another folder and returns its path, which
        // answers the path prompt; its code CG-TC-001 is already used by the demo, so nothing can
        // be offered.
        c.prompter.files.enqueue(gravaPacotePublicado(
            outra.path(), {linhaPublicada(QStringLiteral("CG-TC-001"), 6, QStringLiteral("Tipo de contratação"))}));
        Janela j(c);
        QVERIFY(j.dialogo.lblSemDispositivos->isVisible());
        // With a file but no rows the number part of the count is blank.
        QCOMPARE(j.dialogo.lblQuantidade->text(), QStringLiteral(" dispositivos publicados"));
    }

    // The older system's clauses: the file beside the program is offered, the refused rows listed.
    void importaDoVtd()
    {
        Cenario c;
        // The file is copied beside the program, and the dialog proposes that path in native
        // separators.
        const QString arquivo =
            TestFiles::copyInto(TestFiles::fixture(QStringLiteral("jet/vtd/VTD.mdb")), c.pasta, QStringLiteral("VTD.mdb"));
        TfrmDlgImportClausulaSistema janela(c.demo.conexao(), c.clausula, c.reqInfo.Operadora());
        QCOMPARE(janela.windowTitle(), QStringLiteral("Importar as Cláusulas de Instrumento Jurídico do Sistema VTD."));
        QCOMPARE(janela.campoArquivo()->text(), QDir::toNativeSeparators(arquivo));
        janela.show();
        // The progress bar stays hidden until an import starts.
        QVERIFY(!janela.findChild<QWidget *>(QStringLiteral("pbImportacao"))->isVisible());

        // ModalCloser closes the modal windows opened while it lives and records each; the single
        // entry shows exactly one window opened, the error list.
        ModalCloser closer;
        janela.findChild<QAbstractButton *>(QStringLiteral("btnImportar"))->click();
        QCOMPARE(closer.shown, QStringList{QStringLiteral("TfrmErrosGenericos:")});
        // The dialog is accepted even though some rows failed, and the message reports the two
        // that went in.
        QCOMPARE(janela.result(), int(QDialog::Accepted));
        QCOMPARE(c.textos(), QStringList{QStringLiteral("2 Dispositivos Contratuais Importados com Sucesso.\r"
                                                        "Mas ocorreram erros durante a importaão.")});
    }
};

QTEST_MAIN(TestJanelaDispPublicado)
#include "tst_janeladisppublicado.moc"
