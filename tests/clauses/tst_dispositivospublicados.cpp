/*
 * Checks how DispositivosPublicados reads a published packet file and imports it. Carrega parses
 * the XML packet and returns only the rows whose codes are not yet in use, with lookup titles
 * added. Unusable files must raise a QelmError that names both the reason and the path. Importa
 * stores the chosen rows as published clauses of the operator and reports progress. Each test
 * builds its own Cenario, so every test starts from a fresh demo database and an empty temporary
 * folder.
 */
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "CenarioClausula.h"
#include "PacotePublicado.h"
#include "clauses/DispositivosPublicados.h"
#include "data/TDmConexao.h"
#include "data/modules/SqlRows.h"
#include "platform/Cp1252.h"
#include "platform/QelmError.h"
#include "support/TestFiles.h"

namespace {

struct Cenario : CenarioClausula {
    QTemporaryDir pasta;
    // Built from clausula, reqInfo and lookup of the CenarioClausula base. Base subobjects are
    // initialized before members, so these are ready when the constructor runs.
    DispositivosPublicados publicados{clausula, reqInfo, lookup};

    // Writes the rows as a well-formed packet in the test's own folder and returns its path for
    // Carrega.
    QString grava(const QList<DataPacket::Row> &linhas) { return gravaPacotePublicado(pasta.path(), linhas); }
    // Writes raw bytes under the file name DispositivosPublicados expects, so tests can feed it
    // damaged or re-encoded packets. A failed or partial write stops the whole run through qFatal
    // instead of letting a later check fail for the wrong reason.
    QString gravaBytes(const QByteArray &bytes)
    {
        const QString caminho = pasta.filePath(DispositivosPublicados::nomeArquivo);
        QFile arquivo(caminho);
        if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(bytes) != bytes.size())
            qFatal("cannot write the packet");
        return caminho;
    }
    // Lists the code column in row order. A row without the column gives an empty string, so
    // blank-coded rows still count.
    QStringList codigos(const QList<QVariantMap> &linhas) const
    {
        QStringList lista;
        for (const QVariantMap &linha : linhas)
            lista << linha.value(QStringLiteral("CD_IDENTIFICACAO_TEXTO")).toString();
        return lista;
    }
    // Returns the first stored clause with this code, from any operator.
    QVariantMap clausulaDeCodigo(const QString &codigo)
    {
        return SqlRows::first(demo.conexao().ADOConnection(),
                              QStringLiteral("SELECT * FROM TB_CLAUSULA_OPERADORA WHERE CD_IDENTIFICACAO_TEXTO = ?"),
                              {codigo});
    }
    // Counts clauses of every operator, so it tracks inserts made by Importa.
    int totalClausulas()
    {
        return SqlRows::value(demo.conexao().ADOConnection(), QStringLiteral("SELECT COUNT(*) FROM TB_CLAUSULA_OPERADORA"))
            .toInt();
    }
};

// A packet as text, to spoil it by hand.
QByteArray xmlPublicado(const QString &descricao)
{
    // Holds one row with code PUB-1 and type 7.
    return pacotePublicado({linhaPublicada(QStringLiteral("PUB-1"), 7, descricao)}).toXml();
}

// Takes the row by value and returns the changed copy, so the caller's row is left as it was.
DataPacket::Row segmentacao(DataPacket::Row linha, const QString &codigo)
{
    linha.insert(QStringLiteral("ID_TIPO_SEGMENTACAO"), codigo);
    return linha;
}

} // namespace

class TestDispositivosPublicados : public QObject {
    Q_OBJECT

private slots:
    void ofereceOsCodigosLivresPorTipo()
    {
        Cenario c;
        // Rows are given as type 9, 6, 7, 7, 7. CG-TC-001 and the space-padded CG-SEG-006 are
        // codes already in use; the padded one shows that the comparison ignores surrounding
        // blanks.
        const QString arquivo = c.grava({
            segmentacao(linhaPublicada(QStringLiteral("PUB-2"), 9, QStringLiteral("Acomodação")), QStringLiteral("2.0")),
            linhaPublicada(QStringLiteral("CG-TC-001"), 6, QStringLiteral("em uso")),
            linhaPublicada(QStringLiteral("  CG-SEG-006 "), 7, QStringLiteral("em uso, com brancos")),
            segmentacao(linhaPublicada(QStringLiteral("PUB-1"), 7, QStringLiteral("Segmentação")), QStringLiteral("0")),
            linhaPublicada(QString(), 7, QStringLiteral("sem código")),
        });
        const QList<QVariantMap> lista = c.publicados.Carrega(arquivo);
        // The result is ordered by type, 7 before 9. Inside type 7 the input order, PUB-1 then the
        // blank code, is kept, so the order is not alphabetical. A row without a code is still
        // offered.
        QCOMPARE(c.codigos(lista), QStringList({QStringLiteral("PUB-1"), QString(), QStringLiteral("PUB-2")}));
        const QVariantMap &primeira = lista.first();
        QCOMPARE(primeira.value(QStringLiteral("Tema")).toString(), QStringLiteral("Segmentação Assistencial"));
        QCOMPARE(primeira.value(QStringLiteral("Tipo do Tema")).toString(), QStringLiteral("Setorial"));
        QCOMPARE(primeira.value(QStringLiteral("DE_GRUPO_CLASSIFICACAO")).toString(), QStringLiteral("Medicina de Grupo"));
        QCOMPARE(primeira.value(QStringLiteral("CD_TIPO_CLAUSULA")), QVariant(7));
        // Columns outside those the reader returns, such as OUTRA_COLUNA, are dropped.
        QVERIFY(!primeira.contains(QStringLiteral("OUTRA_COLUNA")));
        // The attribute lookups under their titles; a zero code has no description.
        QCOMPARE(lista.at(2).value(QStringLiteral("Segmentação Assistencial")).toString(),
                 QStringLiteral("Hospitalar com Obstetrícia"));
        QCOMPARE(primeira.value(QStringLiteral("Segmentação Assistencial")).toString(), QString());
    }

    void todosEmUsoDaoListaVazia()
    {
        Cenario c;
        // Covers two cases: every row in use, and a packet with no rows. Both give an empty list,
        // not an error.
        QVERIFY(c.publicados.Carrega(c.grava({linhaPublicada(QStringLiteral("CG-TC-001"), 6, QStringLiteral("a"))}))
                    .isEmpty());
        QVERIFY(c.publicados.Carrega(c.grava({})).isEmpty());
    }

    void arquivoDaDemonstracaoDeixaDeForaOsCodigosDaDemo()
    {
        Cenario c;
        const QString arquivo =
            TestFiles::repositoryRoot() + QStringLiteral("/resources/demo/") + DispositivosPublicados::nomeArquivo;
        const DataPacket pacote = DispositivosPublicados::LeArquivo(arquivo);
        const QStringList oferecidos = c.codigos(c.publicados.Carrega(arquivo));
        QVERIFY(!oferecidos.isEmpty());
        // The demo file holds exactly three codes that the demo database already uses. Each of
        // them must be missing from the offer, and no other row may be.
        QCOMPARE(oferecidos.size() + 3, pacote.rows().size());
        for (const QString &emUso : {QStringLiteral("CG-TC-001"), QStringLiteral("CG-SEG-006"), QStringLiteral("KDV-PUB-0021")})
            QVERIFY(!oferecidos.contains(emUso));
    }

    void acentosEmWindows1252OuUtf8()
    {
        Cenario c;
        // Uses an en dash, curly quotes and nº, which Windows-1252 can encode but Latin-1 cannot.
        const QString descricao = QStringLiteral("Cobertura – “Ação” nº 1");
        const QByteArray utf8 = xmlPublicado(descricao);
        QByteArray cp1252 = utf8;
        // Swaps only the description's bytes, so the rest of the XML is unchanged and only the
        // encoding differs between the two files.
        cp1252.replace(descricao.toUtf8(), Cp1252::encode(descricao));
        // Guards against the swap finding nothing, which would make the test read the UTF-8 file
        // twice.
        QVERIFY(cp1252 != utf8);
        for (const QByteArray &bytes : {utf8, cp1252}) {
            const QList<QVariantMap> lista = c.publicados.Carrega(c.gravaBytes(bytes));
            QCOMPARE(lista.size(), 1);
            QCOMPARE(lista.first().value(QStringLiteral("DE_CLAUSULA_OPERADORA")).toString(), descricao);
        }
    }

    void recusaArquivoInutilizavel_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("motivo");
        const QByteArray xml = xmlPublicado(QStringLiteral("Segmentação"));
        // Each row pairs the bytes with a fragment the error text must contain. This first row is
        // a fixed header padded with 40 zero bytes.
        QTest::newRow("binário") << QByteArray::fromHex("9619e0bd01000000") + QByteArray(40, '\0') << "formato binário";
        QTest::newRow("não é XML") << QByteArray("CD_IDENTIFICACAO_TEXTO;DE_CLAUSULA\nPUB-1;x\n") << "mal formado";
        // Cutting 30 bytes off the end loses the closing tags.
        QTest::newRow("truncado") << xml.left(xml.size() - 30) << "mal formado";
        // Well-formed XML, but without the DATAPACKET root.
        QTest::newRow("outro documento") << QByteArray("<?xml version=\"1.0\"?><html/>") << "DATAPACKET";
        QTest::newRow("vazio") << QByteArray() << "está vazio";
        QByteArray semCodigo = xml;
        // Replaces every occurrence, so the required column disappears from both the field list
        // and the rows.
        semCodigo.replace("CD_IDENTIFICACAO_TEXTO", "CD_IDENTIFICACAO");
        QTest::newRow("sem a coluna do código") << semCodigo << "não tem a coluna CD_IDENTIFICACAO_TEXTO";
        // The arrow and the CJK characters have no Windows-1252 form, and the error must point at
        // row 1 and the column that holds them.
        QTest::newRow("fora do Windows-1252")
            << xmlPublicado(QStringLiteral("Cobertura → 合同")) << "linha 1, coluna DE_CLAUSULA_OPERADORA";
    }
    void recusaArquivoInutilizavel()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, motivo);
        Cenario c;
        const QString arquivo = c.gravaBytes(bytes);
        try {
            c.publicados.Carrega(arquivo);
            QFAIL("the file was read");
        } catch (const QelmError &erro) {
            QVERIFY2(erro.text().contains(motivo), qPrintable(erro.text()));
            // The path must also be in the text, so the user knows which file was refused.
            QVERIFY2(erro.text().contains(arquivo), qPrintable(erro.text()));
        }
    }

    void importaMarcadosComoPublicados()
    {
        Cenario c;
        DataPacket::Row linha = linhaPublicada(QStringLiteral("PUB-1"), 7, QStringLiteral("Segmentação"));
        // Segmentation 0 must be stored as NULL. The other columns check how text values are
        // carried into typed and renamed columns.
        linha.insert(QStringLiteral("ID_TIPO_SEGMENTACAO"), QStringLiteral("0"));
        linha.insert(QStringLiteral("ID_TIPO_ABRANGENCIA"), QStringLiteral("3"));
        linha.insert(QStringLiteral("TP_VIGENCIA_FAIXA_ETARIA"), QStringLiteral("2"));
        linha.insert(QStringLiteral("CD_FORMA_ACESSO"), QString());
        const QList<QVariantMap> lista = c.publicados.Carrega(c.grava({linha}));
        const int antes = c.totalClausulas();

        // The same row twice: once its code is in use the second is left out.
        QList<int> progresso;
        // The same row is passed twice and only one insert is counted. Progress is reported per
        // row as a share of two: 50, then 100.
        QCOMPARE(c.publicados.Importa({lista.first(), lista.first()}, [&](int p) { progresso << p; }), 1);
        QCOMPARE(progresso, QList<int>({50, 100}));
        QCOMPARE(c.totalClausulas(), antes + 1);

        const QVariantMap clausula = c.clausulaDeCodigo(QStringLiteral("PUB-1"));
        // Key 9 is the next key after the demo's existing clauses.
        QCOMPARE(clausula.value(QStringLiteral("CD_CLAUSULA_OPERADORA")).toInt(), 9);
        QCOMPARE(clausula.value(QStringLiteral("CD_OPER")).toString(), QStringLiteral("123455"));
        QCOMPARE(clausula.value(QStringLiteral("CD_TIPO_CLAUSULA")).toInt(), 7);
        QCOMPARE(clausula.value(QStringLiteral("DE_CLAUSULA_OPERADORA")).toString(), QStringLiteral("Segmentação"));
        QCOMPARE(clausula.value(QStringLiteral("TX_CLAUSULA_OPERADORA")).toString(), QStringLiteral("Texto de Segmentação"));
        // A segmentation of "0" ends up NULL rather than 0.
        QVERIFY(clausula.value(QStringLiteral("CD_SEGMENTACAO")).isNull());
        QCOMPARE(clausula.value(QStringLiteral("CD_ABRANGENCIA")).toInt(), 3);
        // TP_VIGENCIA_FAIXA_ETARIA is stored under CD_FAIXA_ETARIA.
        QCOMPARE(clausula.value(QStringLiteral("CD_FAIXA_ETARIA")).toString(), QStringLiteral("2"));
        QVERIFY(!clausula.value(QStringLiteral("CD_FORMA_ACESSO")).isNull());
        // An empty text value is stored as an empty string, not NULL. A column absent from the
        // row, such as CD_FATOR_MODERADOR, stays NULL.
        QCOMPARE(clausula.value(QStringLiteral("CD_FORMA_ACESSO")).toString(), QString());
        QVERIFY(clausula.value(QStringLiteral("CD_FATOR_MODERADOR")).isNull());
        QCOMPARE(clausula.value(QStringLiteral("CD_STATUS_ENVIO")).toInt(), 0);
        // An imported row has send status 0 and is flagged as published.
        QCOMPARE(clausula.value(QStringLiteral("CD_PUBLICADO")).toInt(), 1);
    }

    void textoQuantidade_data()
    {
        QTest::addColumn<int>("linhas");
        QTest::addColumn<QString>("texto");
        // Zero leaves the number blank, so the text starts with a space. One gets no singular
        // form. Thousands use a dot separator: 1234 gives "1.234".
        QTest::newRow("nenhuma") << 0 << " dispositivos publicados";
        QTest::newRow("uma") << 1 << "1 dispositivos publicados";
        QTest::newRow("milhares") << 1234 << "1.234 dispositivos publicados";
    }
    void textoQuantidade()
    {
        QFETCH(int, linhas);
        QFETCH(QString, texto);
        QCOMPARE(DispositivosPublicados::TextoQuantidade(linhas), texto);
    }
};

// Runs under a core application only; no widgets are built.
QTEST_GUILESS_MAIN(TestDispositivosPublicados)
#include "tst_dispositivospublicados.moc"
