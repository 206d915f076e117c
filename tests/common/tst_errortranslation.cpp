/*
 * Checks that TraduzMensagemErro turns raw database and system error messages into the Portuguese
 * text shown to the user. It also checks whether the message ends the program and which Prompter
 * kind is used. Each data row gives an input message, the expected text and the expected end flag.
 * The test derives the expected kind from that flag: Warning when the program ends, Error
 * otherwise.
 */
#include <QTest>

#include "common/ErrorTranslation.h"

class TestErrorTranslation : public QObject {
    Q_OBJECT

private slots:
    void translatesTheKnownMessages_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("ends");
        QTest::newRow("key violation") << "Key violation." << "Registro já cadastrado." << false;
        QTest::newRow("detail link") << "Linkfields to detail must be unique" << "Registro já cadastrado." << false;
        // The quoted value is kept and followed by two blanks before the translated phrase, so the
        // expected text must match that spacing exactly.
        QTest::newRow("date") << "'32/13/2005' is not a valid date" << "'32/13/2005'  não é uma data válida." << false;
        QTest::newRow("time") << "'25:61' is not a valid time" << "'25:61'  não é uma hora válida." << false;
        // Unlike the date and time rows, the integer row expects the quoted value upper-cased, so
        // 'abc' comes back as 'ABC'.
        QTest::newRow("integer") << "'abc' is not a valid integer value"
                                 << "'ABC'  não é um número válido para este campo." << false;
        QTest::newRow("required") << "Field value required." << "Campo de preenchimento obrigatório." << false;
        // The field name is carried from the message into the translation without its surrounding
        // quotes.
        QTest::newRow("field must have a value") << "Field 'NM_PLANO' must have a value"
                                                 << "O campo NM_PLANO deve ser preenchido" << false;
        QTest::newRow("database shutdown") << "Database server shutdown in progress"
                                           << "O SISTEMA CAIU !!!\rO Banco de dados esta indisponível.\r\r"
                                              "O sistema será encerrado. Por favor, tente retornar mais tarde."
                                           << true;
        // Both full-disk messages share this expected text: the SQLite one, and the system's
        // no-space text inside a longer sentence.
        const QString cheio = QStringLiteral("O disco está cheio: não há espaço livre para gravar os dados. "
                                             "Libere espaço no disco e repita a operação.");
        QTest::newRow("SQLite full disk") << "database or disk is full" << cheio << false;
        QTest::newRow("system full disk") << "Não foi possível gravar: No space left on device" << cheio << false;
        QTest::newRow("disk I/O error") << "disk I/O error"
                                        << "Houve um erro de leitura ou gravação no disco. Verifique o disco e "
                                           "repita a operação."
                                        << false;
        // An unrecognised message comes back verbatim, with the Error kind and no ending.
        QTest::newRow("anything else, as raised") << "Something odd happened" << "Something odd happened" << false;
    }

    void translatesTheKnownMessages()
    {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QFETCH(bool, ends);
        const TraducaoErro traducao = TraduzMensagemErro(message);
        QCOMPARE(traducao.texto, shown);
        QCOMPARE(traducao.encerra, ends);
        // The kind is not a data column of its own but is tied to the end flag, so a row that ends
        // the program must also be a warning.
        QCOMPARE(traducao.tipo, ends ? Prompter::Kind::Warning : Prompter::Kind::Error);
    }
};

QTEST_APPLESS_MAIN(TestErrorTranslation)
#include "tst_errortranslation.moc"
