/*
 * Tests how PlanilhaDemonstrativo writes statement lists to an xlsx workbook, reading the file
 * back through LeitorXlsx. The lista helper builds a list with one column of each format, and it
 * is filled from two row fixtures: one with every field set, and one with everything but the name
 * empty, blank or absent. The tests check several things: cell types and number formats; the
 * masking of registration and CNPJ into text; one sheet per list, with only the titles when a list
 * is empty; GravaLista refusing an empty single list; and, for a folder that cannot be written, an
 * error naming that folder with no file left behind.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "notes_fees/PlanilhaDemonstrativo.h"
#include "platform/QelmError.h"
#include "support/LeitorXlsx.h"
#include "support/TestFiles.h"

namespace {

using Formato = ListaDemonstrativo::Formato;

// One column of each format.
ListaDemonstrativo lista(const QString &planilha, const QList<QVariantMap> &linhas)
{
    // The column order fixes the cell indexes the tests read: 0 name, 1 date, 2 value, 3 total, 4
    // registration, 5 CNPJ. Each entry is a title followed by the row key it reads. The name
    // column takes the default format.
    return {QStringLiteral("Aba"),
            planilha,
            {{QStringLiteral("Nome"), QStringLiteral("NOME")},
             {QStringLiteral("Data pg."), QStringLiteral("DATA"), Formato::Data},
             {QStringLiteral("Valor pago"), QStringLiteral("VALOR"), Formato::Valor},
             {QStringLiteral("Total"), QStringLiteral("TOTAL"), Formato::Numero},
             {QStringLiteral("Registro"), QStringLiteral("REGISTRO"), Formato::Registro},
             {QStringLiteral("CNPJ Operadora Origem"), QStringLiteral("CNPJ"), Formato::Cnpj}},
            linhas};
}

// The date given as text "2005-06-10 00:00:00" is expected back as QDate(2005, 6, 10). The qint64
// -3 is expected as -3.0. The nine-digit registration and the 14-digit CNPJ are expected as masked
// strings.
const QVariantMap Preenchida{{QStringLiteral("NOME"), QStringLiteral("Plano Ouro")},
                             {QStringLiteral("DATA"), QStringLiteral("2005-06-10 00:00:00")},
                             {QStringLiteral("VALOR"), 1234.5},
                             {QStringLiteral("TOTAL"), qint64(-3)},
                             {QStringLiteral("REGISTRO"), QStringLiteral("452118997")},
                             {QStringLiteral("CNPJ"), QStringLiteral("29876543000159")}};
// Every field but the name empty or blank.
const QVariantMap Vazia{{QStringLiteral("NOME"), QStringLiteral("Plano Prata")},
                        {QStringLiteral("DATA"), QVariant()},
                        {QStringLiteral("VALOR"), QStringLiteral("  ")},
                        {QStringLiteral("TOTAL"), QVariant()},
                        {QStringLiteral("REGISTRO"), QString()}};

// The expected header row, in the same order as the columns lista() builds.
const QStringList Titulos{"Nome", "Data pg.", "Valor pago", "Total", "Registro", "CNPJ Operadora Origem"};

} // namespace

class TestPlanilhaDemonstrativo : public QObject {
    Q_OBJECT

private slots:
    // Figures and dates stay values the spreadsheet can count, in the list's formats; the masked
    // documents are texts; an empty list still gets its sheet, with the titles only.
    void folhas()
    {
        // QTemporaryDir removes the folder and the workbook in it when the test ends.
        QTemporaryDir pasta;
        const QString caminho = pasta.filePath(QStringLiteral("demonstrativo.xlsx"));
        // Grava takes several lists and writes each one to a sheet named by its planilha field. It
        // accepts the empty second list, which GravaLista refuses.
        PlanilhaDemonstrativo::Grava(
            caminho, {lista(QStringLiteral("Planos com registro provisório"), {Preenchida, Vazia}),
                      lista(QStringLiteral("Planos tranf. parcial benef."), {})});

        const LeitorXlsx planilha(caminho);
        // An empty erro() means the workbook could be opened and parsed; otherwise its text is
        // printed with the failure.
        QVERIFY2(planilha.erro().isEmpty(), qPrintable(planilha.erro()));
        QCOMPARE(planilha.nomes(),
                 (QStringList{"Planos com registro provisório", "Planos tranf. parcial benef."}));
        const LeitorXlsx::Folha planos = planilha.folhas().at(0);
        // The header plus one line each for Preenchida and Vazia.
        QCOMPARE(planos.linhas.size(), 3);
        for (int c = 0; c < Titulos.size(); ++c)
            QCOMPARE(planos.linhas.at(0).at(c).toString(), Titulos.at(c));
        // The registration 452118997 is grouped as 3.3/2-1 digits and the CNPJ as 2.3.3/4-2, both
        // as text. The numbers come back as doubles, so the total is compared with -3.0.
        QCOMPARE(planos.linhas.at(1),
                 (QVariantList{QStringLiteral("Plano Ouro"), QDate(2005, 6, 10), 1234.5, -3.0,
                               QStringLiteral("452.118/99-7"), QStringLiteral("29.876.543/0001-59")}));
        // formatos.at(1) holds the format strings of row 1, and mid(1, 3) takes its columns 1 to
        // 3: date, Valor with two decimals and a thousands separator, and Numero as an integer
        // with a separator.
        QCOMPARE(planos.formatos.at(1).mid(1, 3), (QStringList{"dd/mm/yyyy", "#,##0.00", "#,##0"}));
        // mid(1) skips the name. Every other cell of the Vazia row must be null: the "  " value,
        // the null variants, the null QString, and the CNPJ, which has no key in that map at all.
        for (const QVariant &celula : planos.linhas.at(2).mid(1))
            QVERIFY2(celula.isNull(), qPrintable(celula.toString()));

        const LeitorXlsx::Folha vazia = planilha.folhas().at(1);
        // An empty list still yields its sheet, holding only the header line.
        QCOMPARE(vazia.linhas.size(), 1);
        QCOMPARE(vazia.linhas.at(0).first().toString(), Titulos.first());
    }

    // A single list, as a tab exports it, is refused when it has no rows; nothing is written.
    void listaVaziaRecusada()
    {
        QTemporaryDir pasta;
        try {
            // GravaLista is the single-list path and must throw QelmError before it creates any
            // file.
            PlanilhaDemonstrativo::GravaLista(pasta.filePath(QStringLiteral("vazia.xlsx")),
                                              lista(QStringLiteral("Planos cancelados"), {}));
            QFAIL("an empty list was written");
        } catch (const QelmError &erro) {
            QCOMPARE(erro.text(), QStringLiteral("Não existem dados a ser exportados."));
        }
        // The folder must stay empty: no workbook, partial file or temporary file.
        QCOMPARE(TestFiles::entries(pasta.path()), QStringList());
    }

    // destino is relative to the temporary root, and pastaDita is the folder the error message
    // must name.
    void pastaSemGravacao_data()
    {
        QTest::addColumn<QString>("destino");
        QTest::addColumn<QString>("pastaDita");

        QTest::newRow("read-only folder")
            << QStringLiteral("somente-leitura/d.xlsx") << QStringLiteral("somente-leitura");
        QTest::newRow("missing folder")
            << QStringLiteral("nao-existe/d.xlsx") << QStringLiteral("nao-existe");
        // "arquivo" is created as a regular file by the test itself, so this destination has a
        // file where its folder should be.
        QTest::newRow("a file for a folder") << QStringLiteral("arquivo/d.xlsx") << QStringLiteral("arquivo");
    }

    // The message names the folder; no workbook, not even a temporary one, is left anywhere.
    void pastaSemGravacao()
    {
        QFETCH(QString, destino);
        QFETCH(QString, pastaDita);
        QTemporaryDir pasta;
        QDir raiz(pasta.path());
        QVERIFY(raiz.mkdir(QStringLiteral("somente-leitura")));
        // Owner read and execute but no write, so the folder can be listed but nothing can be
        // created in it.
        QVERIFY(QFile::setPermissions(raiz.filePath(QStringLiteral("somente-leitura")),
                                      QFile::ReadOwner | QFile::ExeOwner));
        // An empty file created and closed at once, so it exists only to stand where a folder is
        // expected.
        QFile arquivo(raiz.filePath(QStringLiteral("arquivo")));
        QVERIFY(arquivo.open(QIODevice::WriteOnly));
        arquivo.close();

        try {
            // filePath makes the destination absolute under the temporary root, and the expected
            // message is built from the same root.
            PlanilhaDemonstrativo::Grava(raiz.filePath(destino),
                                         {lista(QStringLiteral("Taxas pagas"), {Preenchida})});
            QFAIL("the workbook was written");
        } catch (const QelmError &erro) {
            // The folder in the message uses native separators, so it matches on any platform.
            QCOMPARE(erro.text(), QStringLiteral("Não é possível gravar na pasta %1.")
                                      .arg(QDir::toNativeSeparators(raiz.filePath(pastaDita))));
        }
        QCOMPARE(TestFiles::entries(raiz.filePath(QStringLiteral("somente-leitura"))), QStringList());
        // The root must hold only the test's own file; a missing folder must not be created by the
        // write attempt.
        QCOMPARE(TestFiles::entries(pasta.path()), QStringList{QStringLiteral("arquivo")});
        // Write permission is restored so QTemporaryDir can remove the folder when it is
        // destroyed.
        QFile::setPermissions(raiz.filePath(QStringLiteral("somente-leitura")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
};

// Runs the test without a GUI application object.
QTEST_GUILESS_MAIN(TestPlanilhaDemonstrativo)
#include "tst_planilhademonstrativo.moc"
