/*
 * Qt tests of the KDV send window, built by `Janela` over demo modules made ready with
 * `completaParaEnvio` and a `TDmExportacao` on the same connection. Tests run the first check (by
 * showing the window or calling `PrimeiraCritica`), tick plans with `ClicaMarca` and click buttons
 * found by object name. They then inspect the list model, the export's load errors, the prompter's
 * messages and the written file. Modal dialogs are either closed by `ModalCloser` or answered
 * through `comJanelas`, which polls for the active modal widget while a blocking click runs. The
 * clock is fixed for each test, so the written file name carries 05032009140709 from 2009-03-05
 * 14:07:09.
 */
#include <functional>

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QtTest>

#include "data/TDmConexao.h"
#include "platform/Relogio.h"
#include "reports/ui/TfrmErrosGenericos.h"
#include "reports/ui/TfrmPreviewQR.h"
#include "submission/TDmExportacao.h"
#include "submission/ui/ModeloListaEnvio.h"
#include "submission/ui/TfrmEnviarArquivoKDV.h"
#include "support/DemoModules.h"
#include "support/JrtSimCopy.h"
#include "support/ModalCloser.h"
#include "support/ScriptedPrompter.h"

namespace {

// Member order matters: `modulos` is built before `exportacao`, which takes its connection, and
// the window is destroyed before them.
struct Janela {
    ScriptedPrompter prompter;
    DemoModules modulos;
    TDmExportacao exportacao{modulos.demo.conexao()};
    std::unique_ptr<TfrmEnviarArquivoKDV> janela;

    Janela()
    {
        // Must run before the window is built on the demo data.
        modulos.demo.completaParaEnvio();
        janela = std::make_unique<TfrmEnviarArquivoKDV>(modulos.demo.conexao(), modulos.reqInfo,
                                                        modulos.plano, modulos.info, exportacao);
    }
    QPushButton *botao(const char *nome) { return janela->findChild<QPushButton *>(QLatin1String(nome)); }
    QTableView *grade() { return janela->findChild<QTableView *>(QStringLiteral("dbgPlanos")); }
    // Linear search of the window's list; -1 means the plan is not listed, which the send tests
    // use to see sent plans leave.
    int linhaDe(int seqPlano)
    {
        for (int i = 0; i < janela->lista().tamanho(); ++i) {
            if (janela->lista().linhas().at(i).Seq_Plano == seqPlano)
                return i;
        }
        return -1;
    }
};

// Runs acao while a timer hands every modal window that shows to responde; answers their classes.
QStringList comJanelas(const std::function<void()> &acao, const std::function<void(QWidget *)> &responde)
{
    QStringList janelas;
    QTimer timer;
    // `acao` blocks on this thread, so ticks fire only inside the modal dialogs' event loops. A
    // dialog that `responde` leaves open is recorded again on a later tick.
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            janelas << QString::fromLatin1(modal->metaObject()->className());
            responde(modal);
        }
    });
    timer.start(20);
    acao();
    timer.stop();
    return janelas;
}

} // namespace

class TestEnviarArquivoKDV : public QObject {
    Q_OBJECT

private slots:
    // A fixed clock keeps the written file name stable; `cleanup` releases it after each test.
    void init() { Relogio::fixa(QDateTime(QDate(2009, 3, 5), QTime(14, 7, 9))); }
    void cleanup() { Relogio::fixa(std::nullopt); }

    void firstActivationChecksAndColoursTheList();
    void sendWritesTheTickedPlans();
    void doubleClickChecksOneRegistration();
    void sendTransmitsAndTheSentPlansLeaveTheList();
    void wrongPasswordIsToldAndLeftOutOfTheReport();
    void damagedFileIsListedAndNotSent();
};

void TestEnviarArquivoKDV::firstActivationChecksAndColoursTheList()
{
    Janela j;
    // Sending stays disabled until a plan is ticked.
    QVERIFY(!j.botao("actLstEnviar")->isEnabled());
    j.janela->show();
    // The first check runs once the window is up, and records the plans not adapted.
    QTRY_VERIFY(!j.exportacao.cdsErrosCarga().isEmpty());
    QCOMPARE(j.janela->lista().linhas().at(j.linhaDe(15)).lg_Consistente, QStringLiteral("S"));
    QCOMPARE(j.janela->lista().linhas().at(j.linhaDe(14)).lg_Consistente, QStringLiteral("N"));

    QAbstractItemModel *modelo = j.grade()->model();
    const auto cor = [&](int seq) {
        return modelo->index(j.linhaDe(seq), ModeloListaEnvio::Nome).data(Qt::ForegroundRole);
    };
    QCOMPARE(cor(14).value<QBrush>().color(), QColor(Qt::red));
    // A consistent plan has no foreground role, leaving the view's default colour.
    QVERIFY(!cor(15).isValid());
    // Plan 18's row has no check box and its name is indented by five spaces.
    QVERIFY(!modelo->index(j.linhaDe(18), ModeloListaEnvio::Checado).data(Qt::CheckStateRole).isValid());
    QCOMPARE(modelo->index(j.linhaDe(18), ModeloListaEnvio::Nome).data().toString(),
             QStringLiteral("     Master Empresarial"));

    // An inconsistent plan cannot be ticked; a consistent main plan can.
    j.janela->ClicaMarca(j.linhaDe(14));
    QVERIFY(!j.botao("actLstEnviar")->isEnabled());
    j.janela->ClicaMarca(j.linhaDe(15));
    QVERIFY(j.botao("actLstEnviar")->isEnabled());
    QVERIFY(j.botao("actMarcaDesmarcar")->isEnabled());
    QVERIFY(j.botao("btnDemonstrativoPagto")->isEnabled());
    QVERIFY(j.prompter.messages.isEmpty());
}

void TestEnviarArquivoKDV::sendWritesTheTickedPlans()
{
    Janela j;
    j.janela->PrimeiraCritica();
    j.botao("actMarcaTodos")->click();
    // The file is written, then handed to the transmission dialog (cancelled here: nothing more shows).
    ModalCloser closer;
    j.botao("actLstEnviar")->click();
    // `ModalCloser` records each modal as "class:title" and closes it, which cancels the
    // transmission.
    QCOMPARE(closer.shown, QStringList{QStringLiteral("TfrmDlgTransmissaoArq:Enviar arquivo para a KDV")});
    QVERIFY(QFile::exists(j.modulos.demo.conexao().DiretorioAplicacao() +
                          QStringLiteral("12345505032009140709.QEL")));
    QVERIFY(j.prompter.messages.isEmpty());
    QVERIFY(j.botao("actLstCancelar")->isEnabled());
}

void TestEnviarArquivoKDV::doubleClickChecksOneRegistration()
{
    Janela j;
    j.janela->PrimeiraCritica();
    ModalCloser closer;
    // The view's signal is emitted directly, as a real double click on plan 14's name would.
    emit j.grade()->doubleClicked(j.grade()->model()->index(j.linhaDe(14), ModeloListaEnvio::Nome));
    QCOMPARE(closer.shown,
             QStringList{QStringLiteral("TfrmPreviewQR:Relatório de erros ocorridos no plano")});
    // Every error of the plan, not only the first step's: its area and its missing note.
    QStringList campos;
    for (const ErroCarga &erro : j.exportacao.cdsErrosCarga()) {
        QCOMPARE(erro.plano.seqPlano, 14);
        campos << erro.NomeCampo;
    }
    // Both errors of plan 14, in this order.
    QCOMPARE(campos, (QStringList{"Área de Atuação", "Nota Técnica"}));
}

// The whole way through the windows: password typed, the stand-in transmits, the result dialog
// and the sent-plans report follow, and the recorded plans leave the list.
void TestEnviarArquivoKDV::sendTransmitsAndTheSentPlansLeaveTheList()
{
    JrtSimCopy jrt;
    Janela j;
    j.janela->PrimeiraCritica();
    j.janela->ClicaMarca(j.linhaDe(15));
    const QStringList janelas = comJanelas([&] { j.botao("actLstEnviar")->click(); }, [](QWidget *modal) {
        if (auto *senha = modal->findChild<QLineEdit *>(QStringLiteral("edSenha"))) {
            senha->setText(QStringLiteral("demo1234"));
            modal->findChild<QPushButton *>(QStringLiteral("actConfirmar"))->click();
        } else {
            modal->close();
        }
    });

    // Transmission, result and report each show once, since every answer closes or confirms its
    // window on the first tick.
    QCOMPARE(janelas, (QStringList{"TfrmDlgTransmissaoArq", "TfrmDlgResultadoEnvioKDV", "TfrmPreviewQR"}));
    QCOMPARE(j.linhaDe(15), -1);
    // Plan 17 was not ticked, so it stays listed.
    QVERIFY(j.linhaDe(17) >= 0);
    QCOMPARE(j.prompter.messages.size(), 1);
    QVERIFY(j.prompter.messages.first().text.startsWith(QStringLiteral("ARQUIVO ENVIADO COM SUCESSO.")));
}

// A wrong password first: the dialog says what the transmission program reported and stays open;
// the right one then sends, and no error report follows for the failed try.
void TestEnviarArquivoKDV::wrongPasswordIsToldAndLeftOutOfTheReport()
{
    JrtSimCopy jrt;
    Janela j;
    j.janela->PrimeiraCritica();
    j.janela->ClicaMarca(j.linhaDe(15));
    // One password is used per tick showing the transmission dialog; once both are used, any
    // dialog is closed.
    QStringList senhas{QStringLiteral("errada"), QStringLiteral("demo1234")};
    QString falhaMostrada;
    const QStringList janelas =
        comJanelas([&] { j.botao("actLstEnviar")->click(); },
                   [&](QWidget *modal) {
                       auto *senha = modal->findChild<QLineEdit *>(QStringLiteral("edSenha"));
                       if (!senha || senhas.isEmpty()) {
                           modal->close();
                           return;
                       }
                       senha->setText(senhas.takeFirst());
                       modal->findChild<QPushButton *>(QStringLiteral("actConfirmar"))->click();
                       // Only the first, failed try is captured; "(hidden)" makes the comparison
                       // fail if the label was not visible.
                       if (falhaMostrada.isEmpty()) {
                           auto *falha = modal->findChild<QLabel *>(QStringLiteral("lblFalha"));
                           falhaMostrada = falha->isVisible() ? falha->text() : QStringLiteral("(hidden)");
                       }
                   });

    QCOMPARE(falhaMostrada, QStringLiteral("O JRT não enviou o arquivo \"12345505032009140709.QEL\" para a "
                                           "KDV.\n\nMensagem do JRT: jrt-sim: senha incorreta"));
    // The transmission dialog is recorded twice because it stayed open after the wrong password.
    QCOMPARE(janelas, (QStringList{"TfrmDlgTransmissaoArq", "TfrmDlgTransmissaoArq",
                                   "TfrmDlgResultadoEnvioKDV", "TfrmPreviewQR"}));
    QCOMPARE(j.linhaDe(15), -1);
    // Two messages: the first is an error, the last reports success.
    QCOMPARE(j.prompter.messages.size(), 2);
    QCOMPARE(j.prompter.messages.first().kind, Prompter::Kind::Error);
    QVERIFY(j.prompter.messages.last().text.startsWith(QStringLiteral("ARQUIVO ENVIADO COM SUCESSO.")));
}

// The file is damaged while the transmission dialog asks for the password: confirming lists its
// problem in the error list window, sends nothing and leaves the dialog open.
void TestEnviarArquivoKDV::damagedFileIsListedAndNotSent()
{
    JrtSimCopy jrt;
    Janela j;
    j.janela->PrimeiraCritica();
    j.janela->ClicaMarca(j.linhaDe(15));
    QStringList erros;
    bool confirmado = false;
    const QStringList janelas = comJanelas([&] { j.botao("actLstEnviar")->click(); }, [&](QWidget *modal) {
        // The error list window is read and closed; any other modal is the transmission dialog.
        if (auto *lista = qobject_cast<TfrmErrosGenericos *>(modal)) {
            for (const ListaErros::Erro &erro : lista->Lista().erros())
                erros << erro.mensagem;
            modal->close();
        } else if (!confirmado) {
            confirmado = true;
            QFile arquivo(j.modulos.demo.conexao().DiretorioAplicacao() + QStringLiteral("12345505032009140709.QEL"));
            QVERIFY(arquivo.open(QIODevice::ReadWrite));
            QByteArray bytes = arquivo.readAll();
            bytes.insert(bytes.indexOf("\r\n"), 'X');
            // The file grew by one byte, so rewriting from offset 0 replaces all of it.
            QVERIFY(arquivo.seek(0) && arquivo.write(bytes) == bytes.size());
            arquivo.close();
            modal->findChild<QLineEdit *>(QStringLiteral("edSenha"))->setText(QStringLiteral("demo1234"));
            // Clicked once this tick is over: the error list it opens is closed by a later tick.
            QPushButton *confirmar = modal->findChild<QPushButton *>(QStringLiteral("actConfirmar"));
            QTimer::singleShot(0, confirmar, &QPushButton::click);
        } else {
            modal->close();
        }
    });

    // The transmission dialog shows again after the error list closes, and the last branch closes
    // it.
    QCOMPARE(janelas, (QStringList{"TfrmDlgTransmissaoArq", "TfrmErrosGenericos", "TfrmDlgTransmissaoArq"}));
    QCOMPARE(erros, QStringList{QStringLiteral("Linha 1, coluna 78: linha com 78 caracteres; o registro \"00\" tem 77")});
    QVERIFY(j.linhaDe(15) >= 0);
    QVERIFY(j.prompter.messages.isEmpty());
    // No "Recebidos" directory exists in the simulator's folder after the refused send.
    QVERIFY(QDir(jrt.pasta()).entryList({QStringLiteral("Recebidos")}, QDir::Dirs).isEmpty());
}

QTEST_MAIN(TestEnviarArquivoKDV)
#include "tst_enviararquivokdv.moc"
