/*
 * Checks the import of clauses from a VTD database file into TB_CLAUSULA_OPERADORA of the demo.
 * Cenario copies a fixture into a temporary folder under a chosen name. Each import then needs
 * Conecta to accept the file before Importa runs. ScriptedPrompter records every message shown, so
 * tests compare the user's texts exactly. The cases cover rows that import or are refused,
 * repeated imports, another operator's file, refused files, and the per-kind required columns of
 * Valida.
 */
#include <QSqlField>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtTest>

#include "CenarioClausula.h"
#include "clauses/ImportacaoClausulaVtd.h"
#include "data/TDmConexao.h"
#include "data/modules/SqlRows.h"
#include "support/ScriptedPrompter.h"
#include "support/TestFiles.h"

namespace {

// The refusal for a valid database saved under a name other than VTD.mdb.
const QString kRecusa = QStringLiteral("O arquivo selecionado não corresponde ao Banco de Dados do Sistema VTD.");

struct Cenario : CenarioClausula {
    QTemporaryDir pasta;
    ScriptedPrompter prompter;

    // The copy's file name matters to Conecta, so it can be chosen per test.
    QString vtd(const QString &fixture, const QString &nome = QStringLiteral("VTD.mdb"))
    {
        return TestFiles::copyInto(TestFiles::fixture(fixture), pasta.path(), nome);
    }
    // Builds a fresh importer each call, tied to the demo connection and the scenario's operator.
    // A refused file stops the run through qFatal, so tests that expect refusal call Conecta
    // themselves.
    ImportacaoClausulaVtd::Resultado importa(const QString &arquivo, const ProgressCallback &progresso = {})
    {
        ImportacaoClausulaVtd importacao(demo.conexao(), clausula, reqInfo.Operadora());
        if (!importacao.Conecta(arquivo))
            qFatal("the older system's file was refused");
        return importacao.Importa(progresso);
    }
    // Ordered by key and covering every operator, so new rows appear at the end and foreign rows
    // would show up.
    QList<QVariantMap> clausulas()
    {
        return SqlRows::read(demo.conexao().ADOConnection(),
                             QStringLiteral("SELECT * FROM TB_CLAUSULA_OPERADORA ORDER BY CD_CLAUSULA_OPERADORA"));
    }
    QStringList mensagens() const
    {
        QStringList textos;
        for (const ScriptedPrompter::Shown &shown : prompter.messages)
            textos << shown.text;
        return textos;
    }
};

} // namespace

class TestImportacaoClausulaVtd : public QObject {
    Q_OBJECT

private slots:
    void importaOsValidosEListaOsRecusados()
    {
        Cenario c;
        const int antes = int(c.clausulas().size());
        QList<int> progresso;
        const ImportacaoClausulaVtd::Resultado resultado =
            c.importa(c.vtd(QStringLiteral("jet/vtd/VTD.mdb")), [&](int p) { progresso << p; });

        QVERIFY(resultado.realizada);
        QCOMPARE(resultado.importados, 2);
        // Each refusal is one line: the row's description followed directly by the reason. A row
        // without a description therefore starts with the dash.
        QCOMPARE(resultado.erros,
                 QStringList({
                     // A lower-case code with a trailing blank matches the stored "CG-SEG-006".
                     QStringLiteral("Dispositivo Contratual com Identificaão cg-seg-006  já consta cadastrado."),
                     QStringLiteral("- Campo Descrião não informado."),
                     QStringLiteral("- Campo Segmentaão Assistencial não informado."),
                     QStringLiteral("Formação do preço pré-estabelecido- Campo Tipo de Financiamento não informado."),
                     QStringLiteral("Duração do contrato- Campo Texto do Tipo de Dispositivo Contratual não informado."),
                     QStringLiteral("Carências - Saúde Serrana- Código da Operadora não Cadastrado"),
                     QStringLiteral("Disposições gerais- Campo Tipo de Dispositivo Contratual não informado."),
                 }));
        // With errors present, the success count is followed by a CR and a warning, all in one
        // message.
        QCOMPARE(c.mensagens(), QStringList{QStringLiteral("2 Dispositivos Contratuais Importados com Sucesso.\r"
                                                           "Mas ocorreram erros durante a importaão.")});
        QCOMPARE(progresso.last(), 100);

        // New keys after the demo's; every column as stored, the code trimmed, none of another operator.
        const QList<QVariantMap> depois = c.clausulas();
        QCOMPARE(depois.size(), antes + 2);
        // The two new keys continue after the demo's highest key.
        QCOMPARE(DemoCopy::ints(depois.mid(antes), QStringLiteral("CD_CLAUSULA_OPERADORA")), QList<int>({9, 10}));
        const QVariantMap contratacao = depois.at(antes);
        QCOMPARE(contratacao.value(QStringLiteral("CD_IDENTIFICACAO_TEXTO")).toString(), QStringLiteral("VTD-TC-002"));
        QCOMPARE(contratacao.value(QStringLiteral("CD_TIPO_CLAUSULA")).toInt(), 6);
        QCOMPARE(contratacao.value(QStringLiteral("CD_TIPO_CONTRATO")).toInt(), 2);
        // Imported rows get send status 1, unlike the published packet's 0.
        QCOMPARE(contratacao.value(QStringLiteral("CD_STATUS_ENVIO")).toInt(), 1);
        QCOMPARE(contratacao.value(QStringLiteral("DE_CLAUSULA_OPERADORA")).toString(),
                 QStringLiteral("Contratação coletiva empresarial"));
        QVERIFY(contratacao.value(QStringLiteral("TX_CLAUSULA_OPERADORA")).toString().startsWith(
            QStringLiteral("O presente contrato é coletivo empresarial")));
        // Segmentation is NULL for a type 6 row, and the row is not flagged as published.
        QVERIFY(contratacao.value(QStringLiteral("CD_SEGMENTACAO")).isNull());
        QVERIFY(contratacao.value(QStringLiteral("CD_PUBLICADO")).isNull());
        for (const QVariantMap &clausula : depois)
            QCOMPARE(clausula.value(QStringLiteral("CD_OPER")).toString(), QStringLiteral("123455"));
    }

    void segundaImportacaoRecusaTodos()
    {
        Cenario c;
        const QString arquivo = c.vtd(QStringLiteral("jet/vtd/VTD.mdb"));
        c.importa(arquivo);
        const qsizetype total = c.clausulas().size();
        // Clears the first import's message so only the second one is compared.
        c.prompter.messages.clear();

        const ImportacaoClausulaVtd::Resultado segunda = c.importa(arquivo);
        // Every code from the first run is now in use, so nothing is inserted and only the error
        // message is shown.
        QCOMPARE(segunda.importados, 0);
        QVERIFY(segunda.erros.contains(
            QStringLiteral("Dispositivo Contratual com Identificaão VTD-TC-002 já consta cadastrado.")));
        QCOMPARE(c.mensagens(),
                 QStringList{QStringLiteral("Ocorreram Erros durante a importaão dos Dispositivos Contratuais.")});
        QCOMPARE(c.clausulas().size(), total);
    }

    void umImportado()
    {
        Cenario c;
        // Two of the three valid rows find their codes taken.
        const QString arquivo = c.vtd(QStringLiteral("jet/vtd/VTD.mdb"));
        // Keys 50 and 51 are outside the range the import assigns. The lower-case ss-car-001 still
        // blocks its row.
        c.demo.exec(QStringLiteral("INSERT INTO TB_CLAUSULA_OPERADORA (CD_CLAUSULA_OPERADORA, CD_OPER, "
                                   "CD_IDENTIFICACAO_TEXTO) VALUES (50, '123455', 'VTD-TC-002'), "
                                   "(51, '123455', 'ss-car-001')"));
        const ImportacaoClausulaVtd::Resultado resultado = c.importa(arquivo);
        QCOMPARE(resultado.importados, 1);
        // Only the part before the CR is compared, because the refused rows add an error line
        // after it.
        QCOMPARE(c.mensagens().first().section(u'\r', 0, 0),
                 QStringLiteral("1 Dispositivo Contratual Importado com Sucesso."));
    }

    void outraOperadoraNadaGrava()
    {
        Cenario c;
        const QList<QVariantMap> antes = c.clausulas();
        // Conecta accepts the file, but Importa finds no rows for this operator and reports that
        // nothing was done.
        const ImportacaoClausulaVtd::Resultado resultado = c.importa(c.vtd(QStringLiteral("jet/vtd-other-operator/VTD.mdb")));
        QVERIFY(!resultado.realizada);
        QCOMPARE(resultado.importados, 0);
        QCOMPARE(c.mensagens(),
                 QStringList{QStringLiteral("Nesta base de dados do sistema VTD, não existem Dispositivos Contratuais da "
                                            "Operadora 12345-5.\rSó é possível importar os dados quando estes forem da "
                                            "mesma Operadora.")});
        // The whole table is compared, not just the count, so no row may change.
        QCOMPARE(c.clausulas(), antes);
    }

    void recusaOArquivo_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("outro nome") << "jet/vtd/VTD.mdb" << "VTD2.mdb" << kRecusa;
        // The path is put into the message through %1. kRecusa has no placeholder and is expected
        // unchanged.
        QTest::newRow("não é um banco") << "jet/README.md" << "vtd.MDB"
                                        << "O arquivo %1 não é um banco de dados válido.";
    }
    void recusaOArquivo()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, nome);
        QFETCH(QString, mensagem);
        Cenario c;
        ImportacaoClausulaVtd importacao(c.demo.conexao(), c.clausula, c.reqInfo.Operadora());
        const QString caminho = c.vtd(fixture, nome);
        QVERIFY(!importacao.Conecta(caminho));
        QCOMPARE(c.mensagens(), QStringList{mensagem.arg(caminho)});
    }

    void validaLinhaDeTipoComColunaExigida_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("coluna");
        QTest::addColumn<QString>("linha");
        QTest::newRow("contrato") << 6 << "CD_TIPO_CONTRATO" << "D- Campo Tipo de Contrato não informado.";
        QTest::newRow("abrangência") << 8 << "CD_ABRANGENCIA" << "D- Campo Abrangência Geográfica não informado.";
        QTest::newRow("acomodação") << 9 << "CD_PADRAO_ACOMODACAO" << "D- Campo Padrão de Acomodaão não informado.";
        QTest::newRow("cobertura adicional")
            << 30 << "CD_COBERTURA_ADICIONAL" << "D- Campo Cobertura e Serviços Adicionais não informado.";
        // Type 12 needs no extra column, so a missing one gives no error.
        QTest::newRow("tipo sem exigência") << 12 << "CD_TIPO_CONTRATO" << QString();
    }
    void validaLinhaDeTipoComColunaExigida()
    {
        QFETCH(int, tipo);
        QFETCH(QString, coluna);
        QFETCH(QString, linha);
        Cenario c;
        // The record holds only the five base columns plus the one under test, so Valida cannot
        // depend on any other field.
        QSqlRecord registro;
        for (const QString &nome : {QStringLiteral("CD_OPER"), QStringLiteral("CD_IDENTIFICACAO_TEXTO"),
                                    QStringLiteral("CD_TIPO_CLAUSULA"), QStringLiteral("DE_CLAUSULA_OPERADORA"),
                                    QStringLiteral("TX_CLAUSULA_OPERADORA"), coluna})
            registro.append(QSqlField(nome));
        registro.setValue(QStringLiteral("CD_OPER"), QStringLiteral("123455"));
        registro.setValue(QStringLiteral("CD_IDENTIFICACAO_TEXTO"), QStringLiteral("NOVO-1"));
        registro.setValue(QStringLiteral("CD_TIPO_CLAUSULA"), tipo);
        registro.setValue(QStringLiteral("DE_CLAUSULA_OPERADORA"), QStringLiteral("D"));
        registro.setValue(QStringLiteral("TX_CLAUSULA_OPERADORA"), QStringLiteral("T"));
        ImportacaoClausulaVtd importacao(c.demo.conexao(), c.clausula, c.reqInfo.Operadora());
        // The error starts with the description "D" and names the missing field.
        QCOMPARE(importacao.Valida(registro), linha.isEmpty() ? QStringList() : QStringList{linha});
        // The contract and coverage-area columns take a number; the others take a text code.
        registro.setValue(coluna, coluna == QLatin1String("CD_TIPO_CONTRATO") || coluna == QLatin1String("CD_ABRANGENCIA")
                                      ? QVariant(1)
                                      : QVariant(QStringLiteral("S")));
        // Once the column has a value, the same record passes.
        QCOMPARE(importacao.Valida(registro), QStringList());
    }
};

// Runs under a core application only; no widgets are built.
QTEST_GUILESS_MAIN(TestImportacaoClausulaVtd)
#include "tst_importacaoclausulavtd.moc"
