/*
 * Drives the report-choice dialogs against demo data modules. Each test builds a dialog on a
 * ReportServices bundle, reads its default choices by object name, asks it for the prepared report
 * and counts or inspects the rows. Printing is checked by clicking the dialog's button and
 * capturing the title of the modal preview it opens. A ScriptedPrompter records every message, so
 * each test can require either no message or the one expected error.
 */
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

#include "data/modules/TdmLookup.h"
#include "reports/ReportServices.h"
#include "reports/ui/TfrmDlgPrintEstabSaude.h"
#include "reports/ui/TfrmDlgPrintTaxa.h"
#include "reports/ui/TfrmDlgRelatorioPlanos.h"
#include "reports/ui/TfrmPreviewQR.h"
#include "reports/ui/TfrmPrintDlgNota.h"
#include "reports/ui/TfrmPrintDlgTaxa.h"
#include "support/DemoModules.h"
#include "support/ScriptedPrompter.h"

namespace {

// Members are initialised in declaration order, so modules must stay first: lookup and services
// are built from its connection and data.
struct Services {
    DemoModules modules;
    TdmLookup lookup{modules.demo.conexao()};
    ReportServices services{modules.demo.conexao(), modules.reqInfo, modules.plano, lookup, modules.info};
};

// Finds a named child of type T, or aborts the run with qFatal naming the missing object.
template <typename T> T *child(QWidget &parent, const char *name)
{
    T *found = parent.findChild<T *>(QLatin1String(name));
    if (!found)
        qFatal("missing %s", name);
    return found;
}

// Advances the report's rows to the end, so a PreparedReport can be counted only once. When values
// is given, the named field of each row is collected as well; callers pass an empty field name
// when they only need the count.
int rowCount(PreparedReport &report, const QString &field, QVariantList *values = nullptr)
{
    int rows = 0;
    while (report.rows->next()) {
        ++rows;
        if (values)
            values->append(report.rows->value(field));
    }
    return rows;
}

// Clicks the button and answers the title of the preview it opened, closing it.
QString previewTitleAfter(QPushButton *button)
{
    QString title;
    // The dialog opens the preview modally inside click(). This zero-delay timer fires inside that
    // modal loop, records the title and closes the preview so click() returns; if no modal preview
    // is showing, the title stays empty.
    QTimer::singleShot(0, [&] {
        if (auto *preview = qobject_cast<TfrmPreviewQR *>(QApplication::activeModalWidget())) {
            title = preview->windowTitle();
            preview->close();
        }
    });
    button->click();
    return title;
}

} // namespace

class TestPrintDialogs : public QObject {
    Q_OBJECT

private slots:
    void establishmentDialogFollowsItsChoices();
    void feeDialogFiltersFeesWithoutBeneficiaries();
    void planDialogSectionsAndListMode();
    void conciliationDialogPreviewsTheChosenReport_data();
    void conciliationDialogPreviewsTheChosenReport();
    void feeConciliationDialogAsksForAChoice();
};

void TestPrintDialogs::establishmentDialogFollowsItsChoices()
{
    ScriptedPrompter prompter;
    Services s;
    TfrmDlgPrintEstabSaude dialog(s.services);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Relação de estabelecimentos de saúde"));
    // By default order 2 is selected and the filter is off, and in this state the rows come back
    // sorted by RAZAO_SOCIAL_ESTB_SAUD.
    QVERIFY(child<QRadioButton>(dialog, "rbOrdem2")->isChecked());
    QVERIFY(!child<QCheckBox>(dialog, "chkFiltro")->isChecked());

    PreparedReport byName = dialog.relatorio();
    QVariantList names;
    const int all = rowCount(byName, QStringLiteral("RAZAO_SOCIAL_ESTB_SAUD"), &names);
    QVERIFY(all > 1);
    // Each adjacent pair is compared case-insensitively, so a single name out of order fails the
    // test.
    for (int i = 1; i < names.size(); ++i)
        QVERIFY(names.at(i - 1).toString().compare(names.at(i).toString(), Qt::CaseInsensitive) <= 0);

    // Checking the filter changes both the title and the row set, which must become smaller.
    child<QCheckBox>(dialog, "chkFiltro")->setChecked(true);
    PreparedReport unclassified = dialog.relatorio();
    QCOMPARE(unclassified.definition.title,
             QStringLiteral("Relação de Estabelecimentos de Saúde não classificados"));
    QVERIFY(rowCount(unclassified, {}) < all);

    QCOMPARE(previewTitleAfter(child<QPushButton>(dialog, "btnImprimir")),
             QStringLiteral("Relação de Estabelecimentos de Saúde não classificados"));
    // Printing closes the dialog as accepted once the preview has been closed.
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(prompter.messages.isEmpty());
}

void TestPrintDialogs::feeDialogFiltersFeesWithoutBeneficiaries()
{
    ScriptedPrompter prompter;
    Services s;
    TfrmDlgPrintTaxa dialog(s.services);
    QVERIFY(child<QRadioButton>(dialog, "rbOrdem1")->isChecked());
    PreparedReport every = dialog.relatorio();
    const int all = rowCount(every, {});

    // With the filter on, only fees whose QT_BENEFICIARIOS is null or zero remain, and some rows
    // but not all of them survive.
    child<QCheckBox>(dialog, "chkFiltro")->setChecked(true);
    PreparedReport filtered = dialog.relatorio();
    QVariantList counts;
    const int kept = rowCount(filtered, QStringLiteral("QT_BENEFICIARIOS"), &counts);
    QVERIFY(kept > 0 && kept < all);
    for (const QVariant &count : counts)
        QVERIFY(count.isNull() || count.toInt() == 0);
}

void TestPrintDialogs::planDialogSectionsAndListMode()
{
    ScriptedPrompter prompter;
    Services s;
    TfrmDlgRelatorioPlanos dialog(s.services, {QStringLiteral("123455"), 1, QStringLiteral("452101991")},
                                  QStringLiteral("Integral Enfermaria"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Relatório de Planos"));
    QVERIFY(child<QRadioButton>(dialog, "rbVideo")->isChecked());
    QVERIFY(!child<QCheckBox>(dialog, "chkDadosGerais")->isVisible());

    // With every section cleared, the report falls back to a plain list with one NM_PLANO row for
    // the single plan.
    child<QPushButton>(dialog, "btnDesmarcarTodos")->click();
    const TqrpPlanos::Secoes none = dialog.secoes();
    QVERIFY(!none.dadosGerais && !none.livreEscolha && !none.instrumentoJuridico && !none.notasTecnicas &&
            !none.areaAtuacao && !none.servicos && !none.rede);
    PreparedReport list = dialog.relatorio();
    QCOMPARE(rowCount(list, QStringLiteral("NM_PLANO")), 1);

    child<QPushButton>(dialog, "btnMarcarTodos")->click();
    const TqrpPlanos::Secoes all = dialog.secoes();
    QVERIFY(all.dadosGerais && all.livreEscolha && all.instrumentoJuridico && all.notasTecnicas &&
            all.areaAtuacao && all.servicos && all.rede);

    // The preview takes the report's title.
    QCOMPARE(previewTitleAfter(child<QPushButton>(dialog, "btnConfirma")), QStringLiteral("Relatório de Planos"));
    // After the preview closes, no modal window remains open.
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(prompter.messages.isEmpty());
}

using DialogFactory = std::function<std::unique_ptr<QDialog>(const ReportServices &)>;
// Registers the factory type so that a std::function can be held in a QTest data column.
Q_DECLARE_METATYPE(DialogFactory)

void TestPrintDialogs::conciliationDialogPreviewsTheChosenReport_data()
{
    QTest::addColumn<DialogFactory>("create");
    QTest::addColumn<QStringList>("choices");
    QTest::addColumn<int>("preselected"); // 0 for none
    QTest::addColumn<int>("choose");
    QTest::addColumn<QString>("title");
    const DialogFactory nota = [](const ReportServices &s) { return std::make_unique<TfrmPrintDlgNota>(s); };
    const DialogFactory taxa = [](const ReportServices &s) { return std::make_unique<TfrmPrintDlgTaxa>(s); };
    const QStringList notas{QStringLiteral("Relação de Planos por Nota Técnica"),
                            QStringLiteral("Relação de Notas Técnicas por Plano")};
    const QStringList taxas{QStringLiteral("Relação de Planos por Taxa de Registro"),
                            QStringLiteral("Relação de Taxas de Registro por Plano")};
    // The note dialog preselects its first choice and the fee dialog preselects none. The fee
    // reports' preview titles differ from their radio labels.
    QTest::newRow("plans per note") << nota << notas << 1 << 1 << "Relação de Planos por Nota Técnica";
    QTest::newRow("notes per plan") << nota << notas << 1 << 2 << "Relação de Notas Técnicas por Plano";
    QTest::newRow("plans per payment") << taxa << taxas << 0 << 1 << "Relação de Planos por Pagamento";
    QTest::newRow("payments per plan") << taxa << taxas << 0 << 2 << "Relação de Pagamentos por Plano";
}

void TestPrintDialogs::conciliationDialogPreviewsTheChosenReport()
{
    QFETCH(DialogFactory, create);
    QFETCH(QStringList, choices);
    QFETCH(int, preselected);
    QFETCH(int, choose);
    QFETCH(QString, title);
    ScriptedPrompter prompter;
    Services s;
    const std::unique_ptr<QDialog> dialog = create(s.services);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Relatório de conciliação"));
    QCOMPARE(child<QGroupBox>(*dialog, "rgpRelatorio")->title(), QStringLiteral("  Relatório de conciliação  "));
    // Checks both radio labels, and that only the preselected button, if any, is checked.
    for (int i = 1; i <= 2; ++i) {
        QRadioButton *choice = child<QRadioButton>(*dialog, qPrintable(QStringLiteral("rbRelatorio%1").arg(i)));
        QCOMPARE(choice->text(), choices.at(i - 1));
        QCOMPARE(choice->isChecked(), i == preselected);
    }
    QCOMPARE(child<QPushButton>(*dialog, "btnImprimir")->text(), QStringLiteral("&Imprimir"));

    child<QRadioButton>(*dialog, qPrintable(QStringLiteral("rbRelatorio%1").arg(choose)))->setChecked(true);
    QCOMPARE(previewTitleAfter(child<QPushButton>(*dialog, "btnImprimir")), title);
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    QVERIFY(prompter.messages.isEmpty());
}

void TestPrintDialogs::feeConciliationDialogAsksForAChoice()
{
    ScriptedPrompter prompter;
    Services s;
    TfrmPrintDlgTaxa dialog(s.services);
    // The dialog is shown so that isVisible below can tell whether the click closed it.
    dialog.show();
    // The fee dialog has no preselected choice, so clicking print without one shows an error and
    // opens no preview.
    child<QPushButton>(dialog, "btnImprimir")->click();
    QCOMPARE(prompter.messages.size(), 1);
    QCOMPARE(prompter.messages.first().text, QStringLiteral("Selecione o tipo de relatório desejado."));
    QCOMPARE(prompter.messages.first().kind, Prompter::Kind::Error);
    QVERIFY(dialog.isVisible());
    QVERIFY(!QApplication::activeModalWidget());
}

// Creates the application object the dialogs need and runs every private slot in turn.
QTEST_MAIN(TestPrintDialogs)
#include "tst_printdialogs.moc"
