/*
 * Checks ImportacaoVtd, which reads establishments from the older system's VTD.mdb into the demo
 * data. Each test builds a Cenario: a demo copy, its two modules, a folder for copied fixtures and
 * a ScriptedPrompter that records what the import tells the user. Conecta must accept the file
 * before Importa runs. Importa returns whether the import took place, how many rows were written,
 * and one error line per failed rule with the row's document in front. Valida checks a single
 * record on its own, and CaminhoPadrao looks for a VTD.mdb in a folder.
 */
#include <QFile>
#include <QSqlField>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtTest>

#include "data/TDmConexao.h"
#include "data/modules/SqlRows.h"
#include "data/modules/TDMReqInfo.h"
#include "network/ImportacaoVtd.h"
#include "network/TDmHospital.h"
#include "platform/QelmError.h"
#include "platform/SqlConnection.h"
#include "support/DemoCopy.h"
#include "support/ScriptedPrompter.h"
#include "support/TestFiles.h"

namespace {

QString demoOriginal()
{
    // The shipped demo data file; copied as VTD.mdb, it stands for a database that is not the
    // older system's.
    return TestFiles::repositoryRoot() + QStringLiteral("/resources/demo/Requinfo.mdb");
}

// Several refusal rows expect this same text.
const QString kRecusaArquivo = QStringLiteral("O arquivo selecionado não corresponde ao Banco de Dados do Sistema VTD.");

// The demo data with its modules, and a folder for the older system's files.
struct Cenario {
    DemoCopy demo;
    TDMReqInfo reqInfo{demo.conexao()};
    TDmHospital hospital{demo.conexao()};
    QTemporaryDir pasta;
    ScriptedPrompter prompter;

    QString vtd(const QString &fixture, const QString &nome = QStringLiteral("VTD.mdb"))
    {
        // Copies under the name VTD.mdb by default, because Conecta refuses a file with any other
        // name, whatever its letter case.
        return TestFiles::copyInto(TestFiles::fixture(fixture), pasta.path(), nome);
    }
    ImportacaoVtd::Resultado importa(const QString &arquivo)
    {
        // A fresh ImportacaoVtd on each call, so a second import in one test starts with nothing
        // left over. A refused connection stops the run, since every caller expects the file to be
        // accepted.
        ImportacaoVtd importacao(demo.conexao(), hospital, reqInfo.Operadora());
        if (!importacao.Conecta(arquivo))
            qFatal("the older system's file was refused");
        return importacao.Importa();
    }
    QList<QVariantMap> estabelecimentos()
    {
        // Ordering by key lets tests compare the lists from before and after an import and find
        // the new rows at the end.
        return SqlRows::read(demo.conexao().ADOConnection(),
                             QStringLiteral("SELECT * FROM TB_Estab_Saude ORDER BY ID_ESTB_SAUD"));
    }
    QStringList mensagens() const
    {
        QStringList textos;
        for (const ScriptedPrompter::Shown &shown : prompter.messages) {
            // A file that cannot be opened is an error; everything else the import says informs.
            if (shown.kind != Prompter::Kind::Information && shown.kind != Prompter::Kind::Error)
                qFatal("every message of the import is an information or an error");
            textos << shown.text;
        }
        return textos;
    }
};

} // namespace

class TestImportacaoVtd : public QObject {
    Q_OBJECT

private slots:
    void importaOsDaOperadoraEListaOsRecusados()
    {
        Cenario cenario;
        const QList<QVariantMap> antes = cenario.estabelecimentos();
        const ImportacaoVtd::Resultado resultado = cenario.importa(cenario.vtd(QStringLiteral("jet/vtd/VTD.mdb")));

        // The 15 lines name 12 documents: 64881567000105 fails four rules and each failed rule
        // gives a line of its own.
        QVERIFY(resultado.realizada);
        QCOMPARE(resultado.importados, 4);
        QCOMPARE(resultado.erros,
                 QStringList({
                     QStringLiteral("60447123000106- CNPJ do Estabelecimento de Saúde inválido."),
                     QStringLiteral("61558234000143- Classificação do Estabelecimento de Saúde não informado."),
                     QStringLiteral("47812536955- Valor do CNES inválido."),
                     QStringLiteral("62669345000190- Registro KDV da Operadora Intermediária não informado."),
                     QStringLiteral("63770456000150- A data de Contratualização deve ser maior que a data da RN 42 de 07/07/2003."),
                     QStringLiteral("57381294000166- O  Conjunto CNPJ ou CPF/CNES deve ser único."),
                     QStringLiteral("59173648265- CPF inválido."),
                     QStringLiteral("64881567000105- Nome/Razão Social do Estabelecimento de Saúde não informado."),
                     QStringLiteral("64881567000105- Relação com Entidade Hospitalar não informado."),
                     QStringLiteral("64881567000105- Data de início da prestação de Serviço não informado."),
                     QStringLiteral("64881567000105- Disponibilidade de Serviços do Estabelecimento de Saúde não informado."),
                     QStringLiteral("65992678000143- A data de Contratualização não pode ser superior à data atual."),
                     QStringLiteral("66003789000142- Valor do CNES inválido."),
                     QStringLiteral("67114890000133- Código da Operadora não Cadastrado"),
                     QStringLiteral("68225901000115- Código da Operadora não Cadastrado"),
                 }));
        // Lines inside one message are joined by \r; one message carries both the count and the
        // error notice.
        QCOMPARE(cenario.mensagens(),
                 QStringList{QStringLiteral("4 Estabelecimentos de Saúde Importados com Sucesso.\r"
                                            "Mas ocorreram erros durante a importação.")});

        // The four new rows take the next keys and every column as the older system stored it.
        const QList<QVariantMap> depois = cenario.estabelecimentos();
        QCOMPARE(depois.size(), antes.size() + 4);
        // The new keys follow the highest key from before the import, one after another with no
        // gap.
        const int maior = antes.last().value(QStringLiteral("ID_ESTB_SAUD")).toInt();
        QCOMPARE(DemoCopy::ints(depois.mid(antes.size()), QStringLiteral("ID_ESTB_SAUD")),
                 QList<int>({maior + 1, maior + 2, maior + 3, maior + 4}));
        // The third new row has an indirect contract and an intermediary operator, so its columns
        // cover the most cases.
        const QVariantMap indireto = depois.at(antes.size() + 2);
        QCOMPARE(indireto.value(QStringLiteral("CD_CNPJ_ESTB_SAUD")).toString(), QStringLiteral("59334812000116"));
        QCOMPARE(indireto.value(QStringLiteral("CD_CNES")).toString(), QStringLiteral("2203235"));
        QCOMPARE(indireto.value(QStringLiteral("RAZAO_SOCIAL_ESTB_SAUD")).toString(),
                 QStringLiteral("Centro de Oncologia de Franca Ltda"));
        QCOMPARE(indireto.value(QStringLiteral("CD_TIPO_ESTB_SAUD")).toInt(), 2000);
        QCOMPARE(indireto.value(QStringLiteral("CD_TIPO_CONTRATO_ESTB_SAUDE")).toString(), QStringLiteral("I"));
        QCOMPARE(indireto.value(QStringLiteral("CD_OPER_INTERMEDIADORA")).toString(), QStringLiteral("301337"));
        QCOMPARE(indireto.value(QStringLiteral("ID_MUNC")).toInt(), 3516200);
        QCOMPARE(indireto.value(QStringLiteral("CD_CLASSIF_ESTAB_SAUDE")).toInt(), 2);
        // Dates are stored as text with a zero time.
        QCOMPARE(indireto.value(QStringLiteral("DT_VINCULO_OPER")).toString(), QStringLiteral("2006-10-01 00:00:00"));
        QCOMPARE(indireto.value(QStringLiteral("DT_CONTRATO_OPER")).toString(), QStringLiteral("2006-09-10 00:00:00"));
        QCOMPARE(indireto.value(QStringLiteral("LG_HOSPITAL_INCLUIDO")).toString(), QStringLiteral("S"));
        QCOMPARE(indireto.value(QStringLiteral("LG_CLASSIFICADO_KDV")).toString(), QStringLiteral("S"));
        QCOMPARE(indireto.value(QStringLiteral("CD_DISP_SERVICO")).toString(), QStringLiteral("P"));
        QCOMPARE(indireto.value(QStringLiteral("CD_OPER")).toString(), QStringLiteral("123455"));
        // The last new row has a CNES and no CNPJ; that column stays null rather than empty.
        const QVariantMap soCnes = depois.last();
        QCOMPARE(soCnes.value(QStringLiteral("CD_CNES")).toString(), QStringLiteral("2204347"));
        QVERIFY(soCnes.value(QStringLiteral("CD_CNPJ_ESTB_SAUD")).isNull());
    }

    void segundaImportacaoNaoImportaNada()
    {
        Cenario cenario;
        const QString arquivo = cenario.vtd(QStringLiteral("jet/vtd/VTD.mdb"));
        // The first import writes four rows, which the second import then meets again.
        cenario.importa(arquivo);
        const int total = int(cenario.estabelecimentos().size());
        // Cleared so that mensagens sees only what the second import says.
        cenario.prompter.messages.clear();

        const ImportacaoVtd::Resultado segunda = cenario.importa(arquivo);
        QCOMPARE(segunda.importados, 0);
        // 19 is the 15 lines of the first run plus one uniqueness line for each of the 4 rows it
        // wrote.
        QCOMPARE(segunda.erros.size(), 19);
        for (const QString &documento : {QStringLiteral("58123467000109"), QStringLiteral("36251478900"),
                                         QStringLiteral("59334812000116")})
            QVERIFY(segunda.erros.contains(documento + QStringLiteral("- O  Conjunto CNPJ ou CPF/CNES deve ser único.")));
        // The fourth of those lines has no document in front, because the row stored with only a
        // CNES has a null CNPJ, so the line starts at the dash.
        QVERIFY(segunda.erros.contains(QStringLiteral("- O  Conjunto CNPJ ou CPF/CNES deve ser único.")));
        // When nothing is imported, the message is the error notice alone, with no count.
        QCOMPARE(cenario.mensagens(),
                 QStringList{QStringLiteral("Ocorreram Erros durante a importação dos Estabelecimentos de Saúde.")});
        QCOMPARE(cenario.estabelecimentos().size(), total);
    }

    // A write refused in the middle ends the import: the rows written before it stay, the summary
    // counts them, the failure is listed with the row's document and no transaction is left open.
    void falhaNaGravacaoGuardaOQueJaFoiGravado()
    {
        Cenario cenario;
        // Aborts the insert of CNES 2203235, the third new row of the first test; only the two
        // rows before it are written, and the fourth is not written either.
        cenario.demo.exec(QStringLiteral("CREATE TRIGGER recusa BEFORE INSERT ON TB_Estab_Saude "
                                         "WHEN NEW.CD_CNES = '2203235' BEGIN SELECT RAISE(ABORT, 'disco cheio'); END"));
        const QList<QVariantMap> antes = cenario.estabelecimentos();
        const ImportacaoVtd::Resultado resultado = cenario.importa(cenario.vtd(QStringLiteral("jet/vtd/VTD.mdb")));

        QCOMPARE(resultado.importados, 2);
        // The failing row's CNPJ is joined to the database's own message, and the list holds only
        // this line.
        QCOMPARE(resultado.erros, QStringList{QStringLiteral("59334812000116- disco cheio")});
        QCOMPARE(cenario.mensagens(), QStringList{QStringLiteral("2 Estabelecimentos de Saúde Importados com Sucesso.\r"
                                                                 "Mas ocorreram erros durante a importação.")});
        // The aborted write must not leave the connection inside a transaction.
        QVERIFY(!cenario.demo.conexao().EmTransacao());
        const QList<QVariantMap> depois = cenario.estabelecimentos();
        QCOMPARE(depois.size(), antes.size() + 2);
        // The last row kept is the second one written, so the first two rows stayed.
        QCOMPARE(depois.last().value(QStringLiteral("CD_CNPJ_ESTB_SAUD")).toString(), QStringLiteral("36251478900"));
    }

    void outraOperadoraNaoGravaNada()
    {
        Cenario cenario;
        const QList<QVariantMap> antes = cenario.estabelecimentos();
        const ImportacaoVtd::Resultado resultado =
            cenario.importa(cenario.vtd(QStringLiteral("jet/vtd-other-operator/VTD.mdb")));
        // A file from another operator is refused before any row is listed: no import, no error
        // lines and a single message.
        QVERIFY(!resultado.realizada);
        QCOMPARE(resultado.importados, 0);
        QVERIFY(resultado.erros.isEmpty());
        QCOMPARE(cenario.mensagens(),
                 QStringList{QStringLiteral("Nesta base de dados do sistema VTD, não existem Estabelecimentos de Saúde da "
                                            "Operadora 12345-5.\rSó é possível importar os dados quando estes forem da "
                                            "mesma Operadora.")});
        // The whole table compares equal, so no column of any row changed.
        QCOMPARE(cenario.estabelecimentos(), antes);
    }

    // The older system's documents under the rule every path follows: the alphanumeric CNPJ, lower
    // case and masks reduced, a CNPJ where the classification needs one.
    void documentos_data()
    {
        QTest::addColumn<QString>("documento");
        QTest::addColumn<int>("classificacao");
        QTest::addColumn<QStringList>("falhas");
        const QStringList cnpjInvalido{QStringLiteral("- CNPJ do Estabelecimento de Saúde inválido.")};
        QTest::newRow("alfanumerico") << "12ABC34501DE35" << 1 << QStringList();
        QTest::newRow("alfanumerico minusculo com mascara") << "12.abc.345/01de-35" << 3 << QStringList();
        // A wrong check digit fails in classification 1 and 3 alike.
        QTest::newRow("alfanumerico digito errado") << "12ABC34501DE36" << 1 << cnpjInvalido;
        QTest::newRow("alfanumerico digito errado, outra classe") << "12ABC34501DE36" << 3 << cnpjInvalido;
        QTest::newRow("cnpj com 000") << "00000000000191" << 3 << QStringList();
        // An 11-digit value is accepted for classification 1 here, while the CPF in the next row
        // is refused there as an invalid CNPJ.
        QTest::newRow("11 digitos num hospital") << "00000000191" << 1 << QStringList();
        QTest::newRow("cpf num hospital") << "98765432100" << 1 << cnpjInvalido;
        QTest::newRow("cpf com mascara") << "987.654.321-00" << 3 << QStringList();
        QTest::newRow("letra no cpf") << "9876543210A" << 3 << QStringList{QStringLiteral("- CPF inválido.")};
    }

    void documentos()
    {
        QFETCH(QString, documento);
        QFETCH(int, classificacao);
        QFETCH(QStringList, falhas);
        Cenario cenario;
        // Builds a record field by field, the way a row read from the older system would arrive,
        // each field typed from its value's metaType.
        QSqlRecord registro;
        const QList<std::pair<QString, QVariant>> colunas{
            {QStringLiteral("CD_OPER"), QStringLiteral("123455")},
            {QStringLiteral("CD_CNPJ_ESTB_SAUD"), documento},
            {QStringLiteral("CD_CLASSIF_ESTAB_SAUDE"), classificacao},
            {QStringLiteral("RAZAO_SOCIAL_ESTB_SAUD"), QStringLiteral("Clínica Nova")},
            {QStringLiteral("CD_TIPO_ESTB_SAUD"), 1000},
            {QStringLiteral("ID_MUNC"), 3550308},
            {QStringLiteral("DT_VINCULO_OPER"), QStringLiteral("2005-01-01 00:00:00")},
            {QStringLiteral("CD_DISP_SERVICO"), QStringLiteral("T")}};
        for (const auto &[nome, valor] : colunas) {
            QSqlField campo(nome, valor.metaType());
            campo.setValue(valor);
            registro.append(campo);
        }
        ImportacaoVtd importacao(cenario.demo.conexao(), cenario.hospital, cenario.reqInfo.Operadora());
        // The expected texts start at the dash, without the document that Importa's error lines
        // carry.
        QCOMPARE(importacao.Valida(registro), falhas);
    }

    void arquivoRecusado_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<bool>("aceito");
        QTest::addColumn<QString>("mensagem");
        // The name is compared without regard to letter case, so vtd.MDB is accepted.
        QTest::newRow("nome em outra caixa") << "jet/vtd/VTD.mdb" << "vtd.MDB" << true << QString();
        QTest::newRow("outro nome") << "jet/vtd/VTD.mdb" << "copia_VTD.mdb" << false << kRecusaArquivo;
        // An empty path is refused with the same text as a wrong name.
        QTest::newRow("sem arquivo") << QString() << QString() << false << kRecusaArquivo;
        QTest::newRow("inexistente") << QString() << "VTD.mdb" << false << "Não foi possível localizar o arquivo";
        // A damaged file is named as damaged, not as another program's.
        QTest::newRow("danificado") << "danificado" << "VTD.mdb" << false << "VTD.mdb não é um banco de dados Access "
                                                                               "válido ou está danificado";
        QTest::newRow("sem Operadoras") << "sem-operadoras" << "VTD.mdb" << false << kRecusaArquivo;
    }

    void arquivoRecusado()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, nome);
        QFETCH(bool, aceito);
        QFETCH(QString, mensagem);
        Cenario cenario;
        // An empty nome leaves an empty path, the case where no file was chosen.
        QString arquivo = nome.isEmpty() ? QString() : cenario.pasta.filePath(nome);
        if (fixture == QLatin1String("danificado")) {
            // The start of a real file, cut short: the Access reader cannot make sense of it.
            QFile origem(TestFiles::fixture(QStringLiteral("jet/vtd/VTD.mdb")));
            QFile destino(arquivo);
            QVERIFY(origem.open(QIODevice::ReadOnly) && destino.open(QIODevice::WriteOnly));
            destino.write(origem.read(6000));
        } else if (fixture == QLatin1String("sem-operadoras")) {
            // A database of another program: it has the establishment table but no Operadoras.
            arquivo = TestFiles::copyInto(demoOriginal(), cenario.pasta.path(), nome);
            // The temporary connection drops OPERADORAS and closes at the end of the statement,
            // before Conecta opens the file.
            SqlConnection(arquivo, SqlConnection::Mode::ReadWrite).exec(QStringLiteral("DROP TABLE OPERADORAS"));
        } else if (!fixture.isEmpty()) {
            arquivo = cenario.vtd(fixture, nome);
        }
        const QList<QVariantMap> antes = cenario.estabelecimentos();

        ImportacaoVtd importacao(cenario.demo.conexao(), cenario.hospital, cenario.reqInfo.Operadora());
        // Conecta returns whether it accepted the file; on refusal it also raises exactly one
        // message through the prompter.
        QCOMPARE(importacao.Conecta(arquivo), aceito);
        if (aceito) {
            QVERIFY(cenario.prompter.messages.isEmpty());
            // The renamed fixture imports its 4 rows just as it does under its usual name.
            QCOMPARE(importacao.Importa().importados, 4);
            return;
        }
        QCOMPARE(cenario.mensagens().size(), 1);
        QVERIFY2(cenario.mensagens().first().contains(mensagem), qPrintable(cenario.mensagens().first()));
        // Refused with the connection closed: nothing is left to read from, nothing was written.
        QVERIFY_THROWS_EXCEPTION(QelmError, cenario.demo.conexao().AbreConsultaVtd(QStringLiteral("select 1")));
        QCOMPARE(cenario.estabelecimentos(), antes);
    }

    void oProprioArquivoDeDadosNaoAcrescentaNada()
    {
        // The program's own data file carries both tables the connection tries and the operator's
        // code on its establishments, which are all there already: each fails the pair rule.
        Cenario cenario;
        const QString arquivo = TestFiles::copyInto(demoOriginal(), cenario.pasta.path(), QStringLiteral("VTD.mdb"));
        const QList<QVariantMap> antes = cenario.estabelecimentos();
        const ImportacaoVtd::Resultado resultado = cenario.importa(arquivo);
        QCOMPARE(resultado.importados, 0);
        // One uniqueness line per existing row: the number of such lines equals the size of the
        // table before the import.
        QCOMPARE(resultado.erros.filter(QStringLiteral("- O  Conjunto CNPJ ou CPF/CNES deve ser único.")).size(),
                 antes.size());
        QCOMPARE(cenario.mensagens(),
                 QStringList{QStringLiteral("Ocorreram Erros durante a importação dos Estabelecimentos de Saúde.")});
        QCOMPARE(cenario.estabelecimentos(), antes);
    }

    void caminhoPadraoNaPastaDoPrograma()
    {
        QTemporaryDir pasta;
        // Returns an empty string, not a made-up path, when the folder has no VTD.mdb.
        QCOMPARE(ImportacaoVtd::CaminhoPadrao(pasta.path()), QString());
        TestFiles::copyInto(TestFiles::fixture(QStringLiteral("jet/vtd/VTD.mdb")), pasta.path(),
                            QStringLiteral("VTD.mdb"));
        // Once the file is there, the path comes back with the platform's separators.
        QCOMPARE(ImportacaoVtd::CaminhoPadrao(pasta.path()),
                 QDir::toNativeSeparators(pasta.filePath(QStringLiteral("VTD.mdb"))));
    }
};

QTEST_GUILESS_MAIN(TestImportacaoVtd)
#include "tst_importacaovtd.moc"
