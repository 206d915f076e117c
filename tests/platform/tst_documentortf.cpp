/*
 * Checks DocumentoRtf: insere adds runs of text, each with a Formato of font, size, bold and
 * underline, and salva writes the rtf bytes to a path. The file is read back through LeitorRtf,
 * which yields one string per paragraph. Each run in that string is prefixed by a tag such as
 * "[Times 12 b]", and empty paragraphs come back as empty strings. The tests also require
 * ASCII-only output, that only the target file is left in its folder, that an old file is wholly
 * replaced, and that an unwritable folder gives a QelmError naming that folder.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "platform/DocumentoRtf.h"
#include "platform/QelmError.h"
#include "support/LeitorRtf.h"

using Trecho = QPair<QString, DocumentoRtf::Formato>;

class TestDocumentoRtf : public QObject {
    Q_OBJECT

private slots:
    void texto_data();
    void texto();
    void substituiArquivoExistente();
    void pastaSemGravacao_data();
    void pastaSemGravacao();
};

void TestDocumentoRtf::texto_data()
{
    QTest::addColumn<QList<Trecho>>("trechos");
    QTest::addColumn<QStringList>("paragrafos");

    // The rows show how the fields map to the tag: {Times, 14, true, true} reads back as "[Times
    // 14 bu]" and {Times, 12, true, false} as "[Times 12 b]".
    const DocumentoRtf::Formato titulo{QStringLiteral("Times"), 14, true, true};
    const DocumentoRtf::Formato negrito{QStringLiteral("Times"), 12, true, false};
    const DocumentoRtf::Formato corpo{QStringLiteral("Arial"), 10, false, false};

    QTest::newRow("accents of the code page")
        << QList<Trecho>{{QStringLiteral("Cód. Identificação: Ação à vista, pão"), negrito}}
        << QStringList{QStringLiteral("[Times 12 b]Cód. Identificação: Ação à vista, pão")};
    // Characters outside the code page, an emoji stored as a surrogate pair among them, must come
    // back intact next to plain letters.
    QTest::newRow("beyond the code page, then plain letters")
        << QList<Trecho>{{QStringLiteral("€5 — ≤ 7 あい 😀fim"), corpo}}
        << QStringList{QStringLiteral("[Arial 10]€5 — ≤ 7 あい 😀fim")};
    // Backslash, braces and a literal \par are plain text here, not RTF control words.
    QTest::newRow("characters that mean something in RTF")
        << QList<Trecho>{{QStringLiteral("a\\b {c} \\par d"), corpo}}
        << QStringList{QStringLiteral("[Arial 10]a\\b {c} \\par d")};
    // Trace: "TÍTULO\r" ends the first paragraph and the second \r ends an empty one. The \r that
    // opens the next run ends another empty one, and "linha\n" ends the last. Empty paragraphs
    // carry no tag.
    QTest::newRow("paragraph breaks and empty paragraphs")
        << QList<Trecho>{{QStringLiteral("TÍTULO\r\r"), titulo}, {QStringLiteral("\rlinha\n"), negrito}}
        << QStringList{QStringLiteral("[Times 14 bu]TÍTULO"), QString(), QString(),
                       QStringLiteral("[Times 12 b]linha")};
    // A \r\n pair counts once, so "d\r\n\r\n" gives d and one empty paragraph. The final "e", with
    // no break after it, still forms a paragraph.
    QTest::newRow("every kind of line end is one break")
        << QList<Trecho>{{QStringLiteral("a\r\nb\nc\rd\r\n\r\ne"), corpo}}
        << QStringList{QStringLiteral("[Arial 10]a"), QStringLiteral("[Arial 10]b"), QStringLiteral("[Arial 10]c"),
                       QStringLiteral("[Arial 10]d"), QString(), QStringLiteral("[Arial 10]e")};
    // A format change inside one paragraph shows as a new tag within the same string.
    QTest::newRow("runs of different formats in one paragraph")
        << QList<Trecho>{{QStringLiteral("Rótulo: "), DocumentoRtf::Formato{QStringLiteral("Times"), 10, true, true}},
                         {QStringLiteral("Valor\r"), DocumentoRtf::Formato{QStringLiteral("Times"), 10, false, false}}}
        << QStringList{QStringLiteral("[Times 10 bu]Rótulo: [Times 10]Valor")};
}

void TestDocumentoRtf::texto()
{
    QFETCH(QList<Trecho>, trechos);
    QFETCH(QStringList, paragrafos);
    if (!LeitorRtf::disponivel())
        QSKIP("unrtf is needed to read the document back");

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    DocumentoRtf documento;
    for (const auto &[texto, formato] : trechos)
        documento.insere(texto, formato);
    // A non-ASCII file name exercises the conversion of the path.
    const QString path = dir.filePath(QStringLiteral("saída.rtf"));
    documento.salva(path);

    QCOMPARE(LeitorRtf::paragrafos(path), paragrafos);
    const QByteArray rtf = documento.rtf();
    // Characters beyond ASCII in the text must never reach the file as raw bytes.
    for (const char c : rtf)
        QVERIFY2(static_cast<unsigned char>(c) < 0x80, "every byte of the file is ASCII");
    // Hidden entries are listed too, so a temporary file left beside the target would fail this
    // check.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("saída.rtf")});
}

void TestDocumentoRtf::substituiArquivoExistente()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("doc.rtf"));
    QFile antigo(path);
    QVERIFY(antigo.open(QIODevice::WriteOnly));
    // The old file is far longer than the new document, so any leftover tail would make the bytes
    // differ.
    antigo.write(QByteArray(10000, 'x'));
    antigo.close();

    DocumentoRtf documento;
    documento.insere(QStringLiteral("novo"), {QStringLiteral("Times"), 12, false, false});
    documento.salva(path);

    QFile lido(path);
    QVERIFY(lido.open(QIODevice::ReadOnly));
    QCOMPARE(lido.readAll(), documento.rtf());
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("doc.rtf")});
}

void TestDocumentoRtf::pastaSemGravacao_data()
{
    QTest::addColumn<QString>("pasta");
    QTest::addColumn<bool>("somenteLeitura");

    QTest::newRow("missing folder") << QStringLiteral("nao-existe") << false;
    QTest::newRow("read-only folder") << QStringLiteral("protegida") << true;
}

void TestDocumentoRtf::pastaSemGravacao()
{
    QFETCH(QString, pasta);
    QFETCH(bool, somenteLeitura);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString caminhoPasta = dir.filePath(pasta);
    if (somenteLeitura) {
        QVERIFY(QDir(dir.path()).mkdir(pasta));
        // The owner may read and enter the folder but not write in it.
        QVERIFY(QFile::setPermissions(caminhoPasta, QFile::ReadOwner | QFile::ExeOwner));
    }
    DocumentoRtf documento;
    documento.insere(QStringLiteral("texto"), {QStringLiteral("Times"), 12, false, false});
    try {
        documento.salva(caminhoPasta + QStringLiteral("/doc.rtf"));
        QFAIL("no error");
    } catch (const QelmError &error) {
        // The message must name the folder, written with native separators.
        QVERIFY2(error.text().contains(QDir::toNativeSeparators(caminhoPasta)), qPrintable(error.text()));
    }
    if (somenteLeitura) {
        QCOMPARE(QDir(caminhoPasta).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
        // Write permission is given back so that QTemporaryDir can remove the folder.
        QFile::setPermissions(caminhoPasta, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
}

QTEST_MAIN(TestDocumentoRtf)
#include "tst_documentortf.moc"
