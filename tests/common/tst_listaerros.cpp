/*
 * Tests ListaErros, which collects numbered error messages under a title. DefineTitulo gives one
 * title for a panel and one for a report. AdicionaErro numbers messages from 1, trims them and
 * cuts them to TamanhoMensagem characters. textoStatus summarises the count in words.
 */
#include <QTest>

#include "common/ListaErros.h"

class TestListaErros : public QObject {
    Q_OBJECT

private slots:
    void titulo_data();
    void titulo();
    void adicionaErro_data();
    void adicionaErro();
    void textoStatus_data();
    void textoStatus();
};

void TestListaErros::titulo_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("painel");

    // The panel title is trimmed and gets one leading blank; the report title is the text exactly
    // as given, blanks included.
    QTest::newRow("plain") << QStringLiteral("Erros na Importação") << QStringLiteral(" Erros na Importação");
    QTest::newRow("blanks around") << QStringLiteral("  Erros na Importação. ") << QStringLiteral(" Erros na Importação.");
    // A null title still gives the panel a single blank.
    QTest::newRow("empty") << QString() << QStringLiteral(" ");
}

void TestListaErros::titulo()
{
    QFETCH(QString, texto);
    QFETCH(QString, painel);
    ListaErros lista;
    lista.DefineTitulo(texto);
    QCOMPARE(lista.tituloPainel(), painel);
    QCOMPARE(lista.tituloRelatorio(), texto);
}

void TestListaErros::adicionaErro_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("mensagem");

    const QString longa = QString(ListaErros::TamanhoMensagem, u'a');
    QTest::newRow("plain") << QStringLiteral("Código inválido") << QStringLiteral("Código inválido");
    QTest::newRow("trimmed") << QStringLiteral("\t Código inválido \r\n") << QStringLiteral("Código inválido");
    // Trimming happens before the cut: the three leading blanks go, all TamanhoMensagem 'a's
    // survive, and only the trailing 'b' is dropped.
    QTest::newRow("cut after trimming") << QStringLiteral("   ") + longa + u'b' << longa;
}

void TestListaErros::adicionaErro()
{
    QFETCH(QString, texto);
    QFETCH(QString, mensagem);
    ListaErros lista;
    QVERIFY(!lista.TemErros());
    // A first error is added so the second one must be numbered 2.
    lista.AdicionaErro(QStringLiteral("Primeiro"));
    lista.AdicionaErro(texto);
    QVERIFY(lista.TemErros());
    QCOMPARE(lista.erros().size(), 2);
    QCOMPARE(lista.erros()[0].numero, 1);
    QCOMPARE(lista.erros()[0].mensagem, QStringLiteral("Primeiro"));
    QCOMPARE(lista.erros()[1].numero, 2);
    QCOMPARE(lista.erros()[1].mensagem, mensagem);
}

void TestListaErros::textoStatus_data()
{
    QTest::addColumn<int>("quantidade");
    QTest::addColumn<QString>("texto");

    QTest::newRow("none") << 0 << QStringLiteral("Nenhum erro encontrado");
    // One error takes the singular "erro"; none gives a sentence of its own.
    QTest::newRow("one") << 1 << QStringLiteral("1 erro");
    QTest::newRow("two") << 2 << QStringLiteral("2 erros");
    QTest::newRow("twelve") << 12 << QStringLiteral("12 erros");
    // Thousands are grouped with a dot, so 1234 shows as "1.234".
    QTest::newRow("thousands") << 1234 << QStringLiteral("1.234 erros");
}

void TestListaErros::textoStatus()
{
    QFETCH(int, quantidade);
    QFETCH(QString, texto);
    ListaErros lista;
    for (int i = 0; i < quantidade; ++i)
        lista.AdicionaErro(QStringLiteral("Erro"));
    QCOMPARE(lista.textoStatus(), texto);
}

QTEST_GUILESS_MAIN(TestListaErros)
#include "tst_listaerros.moc"
