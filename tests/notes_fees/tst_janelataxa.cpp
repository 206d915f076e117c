/*
 * Checks the fee payment register window in query mode over the demo's payments. Janela adds one
 * payment of another operator, runs an optional extra statement, and only then builds and shows
 * the window, so any data change goes through its constructor argument. The tests step through the
 * records with the next action, checking that editing actions stay disabled, which form rows each
 * payment origin shows, how amounts are formatted, the search dialog, and the statement button.
 */
#include <QAction>
#include <QApplication>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "notes_fees/ui/TfrmCadastrarTaxa.h"
#include "support/DemoCopy.h"
#include "support/ModalCloser.h"
#include "support/ScriptedPrompter.h"
#include "widgets/TfrmConsulta.h"

namespace {

// The demo's payments: 1, 2 and 4 received from the regulator, 3 registered here; one more of
// another operator, which the window leaves out.
struct Janela {
    ScriptedPrompter prompter;
    DemoCopy demo;
    // Held by pointer so the window is built in the constructor body, after the extra row and
    // preparo are in the data.
    std::unique_ptr<TfrmCadastrarTaxa> janela;

    // preparo: a statement run on the data before the window opens.
    explicit Janela(const QString &preparo = {})
    {
        // Operator '999999' is not the demo's; the window's "4 Registro(s)" shows this row left
        // out.
        demo.exec(
            QStringLiteral("INSERT INTO TB_TAXA (SEQ_TAXA, CD_OPER, ID_PAGAMENTO, VL_PAGAMENTO, QT_PRODUTOS, "
                           "LG_NOVO) VALUES (9, '999999', '999999999999', 1, 1, 'S')"));
        if (!preparo.isEmpty())
            demo.exec(preparo);
        janela = std::make_unique<TfrmCadastrarTaxa>(demo.conexao());
        janela->show();
    }
    QAction *acao(const char *nome) { return janela->findChild<QAction *>(QLatin1String(nome)); }
    QString rotulo(const char *nome) { return janela->findChild<QLabel *>(QLatin1String(nome))->text(); }
    // The form rows of date, beneficiaries and document kind that show.
    QList<bool> linhasVisiveis()
    {
        // The date, beneficiaries and document-kind rows share one form layout, reached through
        // the date field's parent.
        auto *campos = static_cast<QFormLayout *>(janela->edtDtPagamento->parentWidget()->layout());
        return {campos->isRowVisible(janela->edtDtPagamento),
                campos->isRowVisible(janela->edtQtBeneficiarios),
                campos->isRowVisible(janela->edtTipoDocumento)};
    }
    void vaiPara(const QString &documento)
    {
        // At most four steps, the record count; stops early on a match and otherwise stays on the
        // last record reached.
        for (int i = 0; i < 4 && janela->edtIdPagamento->text() != documento; ++i)
            acao("actProximo")->trigger();
    }
};

} // namespace

class TestJanelaTaxa : public QObject {
    Q_OBJECT

private slots:
    // Neither a payment received from the regulator nor one registered here may be inserted,
    // changed or deleted.
    void somenteConsulta()
    {
        Janela j;
        QCOMPARE(j.janela->windowTitle(), QStringLiteral(" Cadastro de Pagamento de Taxa [Consulta]"));
        QCOMPARE(j.rotulo("lblQuantidade"), QStringLiteral("4 Registro(s)"));
        QStringList documentos;
        for (int i = 0; i < 4; ++i) {
            documentos << j.janela->edtIdPagamento->text();
            // Every editing action is disabled on each record, whatever its origin, while the
            // statement button stays enabled.
            for (const char *acao :
                 {"actAdicionar", "actAlterar", "actExcluir", "actCadastrar", "actCancelar"})
                QVERIFY2(!j.acao(acao)->isEnabled(), acao);
            QVERIFY(j.janela->btnDemonstrativo->isEnabled());
            j.acao("actProximo")->trigger();
        }
        QCOMPARE(documentos, (QStringList{"804980001017", "804980002455", "80498000380X", "CONSOLIDADO"}));
        // After four steps the last record is current, so next is disabled.
        QVERIFY(!j.acao("actProximo")->isEnabled());
        QCOMPARE(j.acao("actAlterar")->toolTip(), QStringLiteral("Alterar Informações do Pagamento (F2)"));
    }

    // The document shows whole, up to the column's 20 characters.
    void documentoInteiro()
    {
        const QString longo = QStringLiteral("80498000100000000017");
        // The first record's document is widened to 20 characters, so it is the one shown on
        // opening.
        Janela j(QStringLiteral("UPDATE TB_TAXA SET ID_PAGAMENTO = '%1' WHERE ID_PAGAMENTO = '804980001017'").arg(longo));
        QCOMPARE(j.janela->edtIdPagamento->text(), longo);
    }

    // A payment received from the regulator shows document, amount and plans only.
    void camposPorOrigem()
    {
        Janela j;
        QCOMPARE(j.rotulo("lblOrigem"), QStringLiteral("Enviado pela KDV"));
        QCOMPARE(j.linhasVisiveis(), (QList<bool>{false, false, false}));
        // Amounts use comma decimals and dot thousands: 1500 shows as "1.500,00", and 15000
        // beneficiaries as "15.000".
        QCOMPARE(j.janela->edtVlPagamento->text(), QStringLiteral("1.500,00"));
        QCOMPARE(j.janela->edtQtProdutos->text(), QStringLiteral("3,00"));

        j.vaiPara(QStringLiteral("80498000380X"));
        QCOMPARE(j.rotulo("lblOrigem"), QStringLiteral("Cadastrado pelo Qelm"));
        QCOMPARE(j.linhasVisiveis(), (QList<bool>{true, true, true}));
        QCOMPARE(j.janela->edtDtPagamento->text(), QStringLiteral("05/08/2008"));
        QCOMPARE(j.janela->edtQtBeneficiarios->text(), QStringLiteral("15.000"));
        QCOMPARE(j.janela->edtTipoDocumento->text(), QStringLiteral("GRU"));

        j.vaiPara(QStringLiteral("CONSOLIDADO"));
        QCOMPARE(j.linhasVisiveis(), (QList<bool>{false, false, false}));
    }

    // The search opens on the payment shown; confirming another moves the window to it.
    void pesquisa()
    {
        Janela j;
        QString titulo;
        QVariant posicionado;
        // A zero-delay timer fires inside the modal dialog's event loop, after trigger() has
        // opened it; any other modal is just closed, so the test cannot hang.
        QTimer::singleShot(0, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            auto *consulta = qobject_cast<TfrmConsulta *>(modal);
            if (!consulta) {
                if (modal)
                    modal->close();
                return;
            }
            titulo = consulta->windowTitle();
            // Read before moving: the dialog opens on the payment the window shows, the first
            // record.
            posicionado = consulta->valor(QStringLiteral("ID_PAGAMENTO"));
            // Positioning and accepting is what moves the window to the chosen payment.
            consulta->Posiciona(QStringLiteral("ID_PAGAMENTO"), QStringLiteral("CONSOLIDADO"));
            consulta->accept();
        });
        j.acao("actPesquisar")->trigger();
        QCOMPARE(titulo, QStringLiteral("Consulta de Pagamentos"));
        QCOMPARE(posicionado.toString(), QStringLiteral("804980001017"));
        QCOMPARE(j.janela->edtIdPagamento->text(), QStringLiteral("CONSOLIDADO"));
        // CONSOLIDADO is the last record, so next is disabled after the jump.
        QVERIFY(!j.acao("actProximo")->isEnabled());
    }

    void abreDemonstrativo()
    {
        Janela j;
        // The statement opens modally and is closed and recorded, with no message shown.
        ModalCloser fecha;
        j.janela->btnDemonstrativo->click();
        QCOMPARE(fecha.shown,
                 QStringList{QStringLiteral("TfrmConsDemonstrativo:Demonstrativo de pagamentos efetuados")});
        QVERIFY(j.prompter.messages.isEmpty());
    }
};

QTEST_MAIN(TestJanelaTaxa)
#include "tst_janelataxa.moc"
