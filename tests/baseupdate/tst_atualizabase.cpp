/*
 * Exercises TdmAtualizaBase end to end through Inicia, in both the replace (Substituicao) and the
 * merge (Mesclagem) mode, on a DemoCopy of the program's data folder. Each test puts a package
 * into a temporary received folder and records hashes of the data folder and a plan count through
 * the demo's connection. It then runs Inicia and checks the Resultado, the messages the
 * ScriptedPrompter collected and what the data folder holds afterwards. Failures are injected
 * through the step callback set with DefineBarraProgresso, either by throwing QelmError or by
 * changing files while the update runs. The message constants are compared verbatim, "\r"
 * separators included.
 */
#include <QDir>
#include <QFile>
#include <QMap>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include "baseupdate/TdmAtualizaBase.h"
#include "data/AccessConverter.h"
#include "data/TDmConexao.h"
#include "platform/QelmError.h"
#include "platform/SqlConnection.h"
#include "support/DemoCopy.h"
#include "support/ScriptedPrompter.h"
#include "support/TestFiles.h"

using Modo = TdmAtualizaBase::Modo;
using Resultado = TdmAtualizaBase::Resultado;

namespace {

// File name the update looks for; the path resolution rows expect it appended to any folder given,
// and pacoteEm gives every copied package this name.
const QString kPacote = QStringLiteral("RequinfoKDV.mdb");
// Shown when no package file is found at the resolved path, including when that path is a folder.
const QString kArquivoInexistente =
    QStringLiteral("O arquivo de dados não existe no diretório especificado.");
// The single message of a successful update, expected in both modes.
const QString kConcluida = QStringLiteral(
    "Atualização concluída com sucesso!!\r\rATENÇÃO\rO sistema Qelm precisa ser reiniciado!\rApós clicar em "
    "\"OK\", o sistema será finalizado.\rPosteriormente você poderá utilizar o sistema normalmente.");
// Second message after a failed copy, following kSubstituicaoNegada.
const QString kNaoRealizada = QStringLiteral(
    "Atualização não realizada!\r\rATENÇÃO\rA base de dados do sistema Qelm não foi atualizada.\r"
    "Corriga o problema, e retorne à aplicação posteriormente.");
// First message when the package cannot be copied over the data file.
const QString kSubstituicaoNegada = QStringLiteral(
    "NÃO É POSSÍVEL ATUALIZAR A BASE DE DADOS\r\rO arquivo de dados do sistema Qelm não está permitindo a "
    "sua "
    "atualização.\r\rVerifique se o mesmo não está sendo utilizado por outra aplicação, ou se você possui "
    "permissão para Substituir arquivos do sistema.");
// Prefix of the error message for an undone update; the exception's text follows it directly, as
// in kFalha + "falha simulada".
const QString kFalha = QStringLiteral("Não foi possível realizar a atualização de base.\r\rErro: ");

// Source for every package copy; tests copy or convert it before changing anything, so the fixture
// itself stays as it is.
QString pacoteJet()
{
    return TestFiles::fixture(QStringLiteral("jet/package/RequinfoKDV.mdb"));
}

// Every file of a folder with its content hash: equal maps mean nothing was added, removed or changed.
QMap<QString, QByteArray> conteudo(const QString &folder)
{
    QMap<QString, QByteArray> hashes;
    for (const QString &name : TestFiles::entries(folder))
        hashes.insert(name, TestFiles::sha1(QDir(folder).filePath(name)));
    return hashes;
}

// Returns -1 when the query yields no row, a value no real count takes, so a broken query fails
// the comparison instead of matching. AbreConsulta hands back a reference to a query the
// connection keeps, and finish() releases its result set before the update or the next count uses
// that connection. The table argument may carry a WHERE clause, as in "TB_Planos WHERE
// NR_REG_PLANO = ...".
int contagem(TDmConexao &conexao, const QString &tabela)
{
    QSqlQuery &query = conexao.AbreConsulta(QStringLiteral("SELECT count(*) FROM ") + tabela);
    const int total = query.next() ? query.value(0).toInt() : -1;
    query.finish();
    return total;
}

// Creates missing parent folders first, then stops the whole run with qFatal if the file cannot be
// opened or fewer bytes than given were written, so no test runs on a half-made fixture.
void escreve(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// The whole file's contents; qFatal when the file cannot be opened.
QByteArray lido(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    return file.readAll();
}

// The package converted to SQLite, as a package may also arrive; without its marker when asked.
void pacoteSqlite(const QString &path, bool comMarcador)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    AccessConverter::convert(pacoteJet(), path, AccessConverter::Existing::Refuse);
    if (!comMarcador) {
        SqlConnection db(path, SqlConnection::Mode::ReadWrite);
        // Dropping MSYSACCESSDATA gives the "no marker" package that refusedPackageChangesNothing
        // expects to be refused.
        db.exec(QStringLiteral("DROP TABLE MSYSACCESSDATA"));
    }
}

// The test's folder in place of %1.
QString naPasta(QString texto, const QString &pasta)
{
    // Replaces every occurrence, so with pasta "/tmp/a" the text "%1/pacote" becomes
    // "/tmp/a/pacote", and a text without %1, such as the blank row's "", comes back unchanged.
    return texto.replace(QLatin1String("%1"), pasta);
}

// Creates the folder if needed and copies source into it as RequinfoKDV.mdb; the returned path is
// what copyInto reports, which failedCopyKeepsTheDataFile uses to reach the copy.
QString pacoteEm(const QString &folder, const QString &source)
{
    QDir().mkpath(folder);
    return TestFiles::copyInto(source, folder, kPacote);
}

} // namespace

class TestAtualizaBase : public QObject {
    Q_OBJECT

private slots:
    void packagePathResolution_data();
    void packagePathResolution();
    void refusedPackageChangesNothing_data();
    void refusedPackageChangesNothing();
    void replaceCopiesThePackage_data();
    void replaceCopiesThePackage();
    void failedCopyKeepsTheDataFile();
    void errorAfterBackupRestoresTheDataFile();
    void failedBackupKeepsTheDataFile();
    void mergeAppliesThePackage();
    void failedMergeKeepsTheDataFile_data();
    void failedMergeKeepsTheDataFile();
};

// The rows show the resolution rules: a folder, with or without a trailing separator or
// surrounding quotes, gets the package name appended; a path naming the package file comes back as
// typed, even in another letter case; a folder whose package has the name in another case yields
// that file's own spelling; a path to another file gets the name appended as if it were a folder;
// a folder lacking the package still gets the name; whitespace alone gives an empty string.
void TestAtualizaBase::packagePathResolution_data()
{
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("esperado");

    // %1 is a folder holding pacote/RequinfoKDV.mdb, caixa/REQUINFOKDV.MDB and outra/Outro.mdb.
    QTest::newRow("folder") << "%1/pacote"
                            << "%1/pacote/RequinfoKDV.mdb";
    QTest::newRow("folder with separator") << "%1/pacote/"
                                           << "%1/pacote/RequinfoKDV.mdb";
    QTest::newRow("file") << "%1/pacote/RequinfoKDV.mdb"
                          << "%1/pacote/RequinfoKDV.mdb";
    QTest::newRow("quoted folder") << "\"%1/pacote\""
                                   << "%1/pacote/RequinfoKDV.mdb";
    QTest::newRow("quoted file") << "\"%1/pacote/RequinfoKDV.mdb\""
                                 << "%1/pacote/RequinfoKDV.mdb";
    QTest::newRow("name in other case") << "%1/pacote/requinfokdv.MDB"
                                        << "%1/pacote/requinfokdv.MDB";
    QTest::newRow("folder with the name in other case") << "%1/caixa"
                                                        << "%1/caixa/REQUINFOKDV.MDB";
    // The resulting path does not exist, so Inicia reports kArquivoInexistente for it, as the
    // refused-package rows show.
    QTest::newRow("other file name") << "%1/outra/Outro.mdb"
                                     << "%1/outra/Outro.mdb/RequinfoKDV.mdb";
    QTest::newRow("folder lacking the package") << "%1/outra"
                                                << "%1/outra/RequinfoKDV.mdb";
    QTest::newRow("blank") << "  "
                           << "";
}

// Each file holds one byte: resolution needs only the names to exist, not a valid database.
void TestAtualizaBase::packagePathResolution()
{
    QFETCH(QString, campo);
    QFETCH(QString, esperado);
    QTemporaryDir dir;
    escreve(dir.filePath(QStringLiteral("pacote/RequinfoKDV.mdb")), "x");
    escreve(dir.filePath(QStringLiteral("caixa/REQUINFOKDV.MDB")), "x");
    escreve(dir.filePath(QStringLiteral("outra/Outro.mdb")), "x");

    // The field and the expected path get the same temporary folder in place of %1.
    QCOMPARE(TdmAtualizaBase::ResolveCaminhoPacote(naPasta(campo, dir.path())),
             naPasta(esperado, dir.path()));
}

// Every row ends in Interrompida with exactly one error message and no change to the data folder
// or its plans; the rows differ in what sits at recebido/RequinfoKDV.mdb and in the path the user
// typed.
void TestAtualizaBase::refusedPackageChangesNothing_data()
{
    QTest::addColumn<QString>("pacote"); // what the received folder holds as RequinfoKDV.mdb
    QTest::addColumn<QString>("campo");  // relative to the received folder
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<Modo>("modo");

    // %1 becomes the package's path in native separators, filled in by the test through naPasta.
    const QString naoEBanco = QStringLiteral("O arquivo %1 não é um banco de dados válido.");
    // An empty pacote writes nothing at recebido, so the only data file present is
    // outra/Outro.mdb, a valid package under another name.
    QTest::newRow("other name in a folder lacking the package")
        << ""
        << "outra/Outro.mdb" << kArquivoInexistente << Modo::Substituicao;
    QTest::newRow("folder lacking the package") << ""
                                                << "outra" << kArquivoInexistente << Modo::Substituicao;
    // "pasta" makes RequinfoKDV.mdb a folder, which is reported as a missing file rather than an
    // invalid one.
    QTest::newRow("folder named like the package") << "pasta"
                                                   << "recebido" << kArquivoInexistente << Modo::Substituicao;
    QTest::newRow("other operator")
        << "jet/package-other-operator/RequinfoKDV.mdb"
        << "recebido"
        << "Registro da KDV do arquivo recebido (31234-7) - difere do registro da operadora."
        << Modo::Substituicao;
    // The operator check gives the same message in merge mode as in replace mode.
    QTest::newRow("other operator, merging")
        << "jet/package-other-operator/RequinfoKDV.mdb"
        << "recebido"
        << "Registro da KDV do arquivo recebido (31234-7) - difere do registro da operadora."
        << Modo::Mesclagem;
    QTest::newRow("no marker")
        << "sem marcador"
        << "recebido/RequinfoKDV.mdb"
        << "O arquivo de dados não poderá ser utilizado para atualização, pois existe uma "
           "nova versão do mesmo disponível no site da KDV."
        << Modo::Substituicao;
    QTest::newRow("text file") << "texto"
                               << "recebido" << naoEBanco << Modo::Substituicao;
    QTest::newRow("text file, merging") << "texto"
                                        << "recebido" << naoEBanco << Modo::Mesclagem;
    // Only the first 8192 bytes of the real package; in merge mode this yields a read error naming
    // the file rather than the invalid-database message.
    QTest::newRow("truncated Access file, merging")
        << "truncado"
        << "recebido"
        << "Não foi possível ler o arquivo Access RequinfoKDV.mdb." << Modo::Mesclagem;
    QTest::newRow("empty file") << "vazio"
                                << "recebido" << naoEBanco << Modo::Substituicao;
    // A valid SQLite file that lacks the Operadoras table.
    QTest::newRow("other SQLite database")
        << "sqlite"
        << "recebido"
        << "O arquivo %1 não é um pacote de atualização da KDV: não tem a tabela Operadoras." << Modo::Substituicao;
}

void TestAtualizaBase::refusedPackageChangesNothing()
{
    QFETCH(QString, pacote);
    QFETCH(QString, campo);
    QFETCH(QString, mensagem);
    QFETCH(Modo, modo);
    DemoCopy demo;
    QTemporaryDir recebidos;
    // A data file of another name where the package is missing must not be taken for it.
    QDir().mkpath(recebidos.filePath(QStringLiteral("outra")));
    TestFiles::copyInto(pacoteJet(), recebidos.filePath(QStringLiteral("outra")),
                        QStringLiteral("Outro.mdb"));
    // Where each row's package goes; its native form is the path the expected message names.
    const QString caminho = recebidos.filePath(QStringLiteral("recebido/") + kPacote);
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    // Maps the row's pacote word to what is written at caminho; any other non-empty value is a
    // fixture path copied in, and an empty value leaves recebido empty.
    if (pacote == QLatin1String("pasta"))
        QDir().mkpath(caminho);
    else if (pacote == QLatin1String("sem marcador"))
        pacoteSqlite(caminho, false);
    else if (pacote == QLatin1String("texto"))
        escreve(caminho, "Pacote da KDV\r\n");
    else if (pacote == QLatin1String("truncado"))
        escreve(caminho, lido(pacoteJet()).left(8192));
    else if (pacote == QLatin1String("vazio"))
        escreve(caminho, {});
    else if (pacote == QLatin1String("sqlite"))
        SqlConnection(caminho, SqlConnection::Mode::Create)
            .exec(QStringLiteral("CREATE TABLE Outra (x TEXT)"));
    else if (!pacote.isEmpty())
        pacoteEm(QFileInfo(caminho).absolutePath(), TestFiles::fixture(pacote));
    // Hashes of every data file and the plan count before the attempt, compared afterwards to show
    // that the refusal touched nothing.
    const QString pastaDados = demo.conexao().DiretorioAplicacao();
    const auto antes = conteudo(pastaDados);
    const int planos = contagem(demo.conexao(), QStringLiteral("TB_Planos"));

    ScriptedPrompter prompter;
    TdmAtualizaBase atualizacao(demo.conexao(), modo);
    // campo is joined to the received folder, so "recebido" names a folder and
    // "recebido/RequinfoKDV.mdb" a file.
    QCOMPARE(atualizacao.Inicia(QDir(recebidos.path()).filePath(campo)), Resultado::Interrompida);

    QCOMPARE(prompter.messages.size(), 1);
    QCOMPARE(prompter.messages[0].text, naPasta(mensagem, QDir::toNativeSeparators(caminho)));
    QCOMPARE(prompter.messages[0].kind, Prompter::Kind::Error);
    QCOMPARE(conteudo(pastaDados), antes);
    // Counted through the same connection the update was given, so a change made through it would
    // show here.
    QCOMPARE(contagem(demo.conexao(), QStringLiteral("TB_Planos")), planos);
}

// Two rows cover both package formats and both ways of naming the package.
void TestAtualizaBase::replaceCopiesThePackage_data()
{
    QTest::addColumn<bool>("access");
    QTest::addColumn<bool>("pelaPasta");

    QTest::newRow("Access package named by its folder") << true << true;
    QTest::newRow("SQLite package named by its path") << false << false;
}

void TestAtualizaBase::replaceCopiesThePackage()
{
    QFETCH(bool, access);
    QFETCH(bool, pelaPasta);
    DemoCopy demo;
    QTemporaryDir recebidos;
    const QString pacote = recebidos.filePath(kPacote);
    if (access)
        pacoteEm(recebidos.path(), pacoteJet());
    else
        pacoteSqlite(pacote, true);
    const QString pastaDados = demo.conexao().DiretorioAplicacao();
    const QString dados = demo.conexao().caminhoArquivoDados();
    // The data file keeps its own permissions, even from a package on read-only media.
    QFile::setPermissions(pacote, QFile::ReadOwner);
    // Group bits are set on the data file so that the check can tell its own permissions from the
    // package's owner-read-only ones.
    const QFile::Permissions permissoes =
        QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup;
    QFile::setPermissions(dados, permissoes);
    const QByteArray dadosAntes = TestFiles::sha1(dados);

    ScriptedPrompter prompter;
    TdmAtualizaBase atualizacao(demo.conexao(), Modo::Substituicao);
    QList<int> passos;
    QList<bool> ocupado;
    // Each step number and busy flag the update reports is recorded in order.
    atualizacao.DefineBarraProgresso([&](int passo) { passos << passo; });
    atualizacao.DefineIndicadorOcupado([&](bool valor) { ocupado << valor; });
    // pelaPasta gives the folder in native separators, so resolution must also append the package
    // name to such a path; otherwise the package file path itself is passed.
    QCOMPARE(atualizacao.Inicia(pelaPasta ? QDir::toNativeSeparators(recebidos.path()) : pacote),
             Resultado::Realizada);

    QCOMPARE(prompter.messages.size(), 1);
    QCOMPARE(prompter.messages[0].text, kConcluida);
    QCOMPARE(prompter.messages[0].kind, Prompter::Kind::Information);
    QCOMPARE(atualizacao.OperadoraRecebida(), QStringLiteral("12345-5"));
    QCOMPARE(passos.last(), TdmAtualizaBase::totalPassos);
    // The busy indicator is switched on once at the start and off once at the end.
    QCOMPARE(ocupado, (QList<bool>{true, false}));
    // Afterwards the folder holds exactly the backup, the lock file and the data file.
    QCOMPARE(TestFiles::entries(pastaDados), (QStringList{"Requinfo.bkp", "Requinfo.lock", "Requinfo.mdb"}));
    QCOMPARE(TestFiles::sha1(pastaDados + QStringLiteral("Requinfo.bkp")), dadosAntes);
    // The data file becomes a byte copy of the package, in either format, while the backup keeps
    // the old bytes.
    QCOMPARE(TestFiles::sha1(dados), TestFiles::sha1(pacote));
    // ReadUser and WriteUser describe the current user rather than a fixed class, so they are
    // masked out before comparing with the owner and group bits set earlier.
    QCOMPARE(QFile::permissions(dados) & ~QFile::Permissions(QFile::ReadUser | QFile::WriteUser), permissoes);

    // The next start, once this program has ended, opens the package's data: 20 plans where the
    // demo has its own.
    demo.encerraPrograma();
    // A fresh connection on the same folder stands for the next program start.
    TDmConexao proximoInicio(pastaDados);
    QVERIFY(proximoInicio.ConectaBase());
    QCOMPARE(contagem(proximoInicio, QStringLiteral("TB_Planos")), 20);
}

void TestAtualizaBase::failedCopyKeepsTheDataFile()
{
    DemoCopy demo;
    QTemporaryDir recebidos;
    const QString pacote = pacoteEm(recebidos.path(), pacoteJet());
    const QString pastaDados = demo.conexao().DiretorioAplicacao();
    const QByteArray dadosAntes = TestFiles::sha1(demo.conexao().caminhoArquivoDados());

    ScriptedPrompter prompter;
    TdmAtualizaBase atualizacao(demo.conexao(), Modo::Substituicao);
    // Once the backup is made the package becomes unreadable, whoever runs the test.
    atualizacao.DefineBarraProgresso([&](int passo) {
        // mkpath runs only if the removal worked, so the package is either replaced by a folder of
        // the same name or left as it was.
        if (passo == 1 && QFile::remove(pacote))
            QDir().mkpath(pacote);
    });
    // A failed copy ends in NaoRealizada, not Desfeita, and shows two messages.
    QCOMPARE(atualizacao.Inicia(recebidos.path()), Resultado::NaoRealizada);

    QCOMPARE(prompter.messages.size(), 2);
    QCOMPARE(prompter.messages[0].text, kSubstituicaoNegada);
    QCOMPARE(prompter.messages[0].kind, Prompter::Kind::Error);
    QCOMPARE(prompter.messages[1].text, kNaoRealizada);
    // The backup made at step 1 remains beside an unchanged data file.
    QCOMPARE(TestFiles::entries(pastaDados), (QStringList{"Requinfo.bkp", "Requinfo.lock", "Requinfo.mdb"}));
    QCOMPARE(TestFiles::sha1(demo.conexao().caminhoArquivoDados()), dadosAntes);
    QCOMPARE(TestFiles::sha1(pastaDados + QStringLiteral("Requinfo.bkp")), dadosAntes);
}

void TestAtualizaBase::errorAfterBackupRestoresTheDataFile()
{
    DemoCopy demo;
    QTemporaryDir recebidos;
    pacoteEm(recebidos.path(), pacoteJet());
    const int planos = contagem(demo.conexao(), QStringLiteral("TB_Planos"));

    ScriptedPrompter prompter;
    TdmAtualizaBase atualizacao(demo.conexao(), Modo::Substituicao);
    atualizacao.DefineBarraProgresso([&](int passo) {
        if (passo != 1)
            return;
        // The callback empties TB_Planos through the demo and then throws, so only a restore from
        // the backup can bring the plans back; Desfeita reports that the update was undone.
        demo.exec(QStringLiteral("DELETE FROM TB_Planos"));
        throw QelmError(QStringLiteral("falha simulada"));
    });
    QCOMPARE(atualizacao.Inicia(recebidos.path()), Resultado::Desfeita);

    QCOMPARE(prompter.messages.size(), 1);
    // The message is kFalha followed by the exception's text.
    QCOMPARE(prompter.messages[0].text, kFalha + QStringLiteral("falha simulada"));
    QCOMPARE(prompter.messages[0].kind, Prompter::Kind::Error);
    // Restored from the backup and connected again.
    QCOMPARE(contagem(demo.conexao(), QStringLiteral("TB_Planos")), planos);
    // The backup file is still there after the restore.
    QVERIFY(QFile::exists(demo.conexao().DiretorioAplicacao() + QStringLiteral("Requinfo.bkp")));
}

void TestAtualizaBase::failedBackupKeepsTheDataFile()
{
    DemoCopy demo;
    QTemporaryDir recebidos;
    pacoteEm(recebidos.path(), pacoteJet());
    const QString pastaDados = demo.conexao().DiretorioAplicacao();
    // A folder in the backup's place cannot be replaced by a file.
    QDir().mkpath(pastaDados + QStringLiteral("Requinfo.bkp/antigo"));
    const int planos = contagem(demo.conexao(), QStringLiteral("TB_Planos"));

    ScriptedPrompter prompter;
    TdmAtualizaBase atualizacao(demo.conexao(), Modo::Substituicao);
    // Desfeita here as well, although the failure comes before any copy.
    QCOMPARE(atualizacao.Inicia(recebidos.path()), Resultado::Desfeita);

    QCOMPARE(prompter.messages.size(), 1);
    // The text after kFalha is not fixed by this test; it only has to be present.
    QVERIFY2(prompter.messages[0].text.startsWith(kFalha), qPrintable(prompter.messages[0].text));
    QVERIFY(prompter.messages[0].text.size() > kFalha.size());
    // No backup file is left beside the data file and the lock.
    QCOMPARE(TestFiles::entries(pastaDados), (QStringList{"Requinfo.lock", "Requinfo.mdb"}));
    QCOMPARE(contagem(demo.conexao(), QStringLiteral("TB_Planos")), planos);
}

void TestAtualizaBase::mergeAppliesThePackage()
{
    DemoCopy demo;
    QTemporaryDir recebidos;
    pacoteEm(recebidos.path(), pacoteJet());
    const QString pastaDados = demo.conexao().DiretorioAplicacao();
    const QByteArray dadosAntes = TestFiles::sha1(demo.conexao().caminhoArquivoDados());
    const int planos = contagem(demo.conexao(), QStringLiteral("TB_Planos"));

    ScriptedPrompter prompter;
    TdmAtualizaBase atualizacao(demo.conexao(), Modo::Mesclagem);
    QList<int> passos;
    QStringList tabelas;
    atualizacao.DefineBarraProgresso([&](int passo) { passos << passo; });
    // A table name is added only when it differs from the last one, so each run of row reports
    // appears once.
    atualizacao.DefineProgressoLinhas([&](const QString &tabela, int, int) {
        if (tabelas.isEmpty() || tabelas.last() != tabela)
            tabelas << tabela;
    });
    QCOMPARE(atualizacao.Inicia(recebidos.path()), Resultado::Realizada);

    QCOMPARE(prompter.messages.size(), 1);
    QCOMPARE(prompter.messages[0].text, kConcluida);
    // Steps start at 0 and end at totalPassos.
    QCOMPARE(passos.first(), 0);
    QCOMPARE(passos.last(), TdmAtualizaBase::totalPassos);
    QVERIFY(tabelas.contains(QStringLiteral("Planos")));
    // The backup holds the data as they were; the data file holds the registration only the package had.
    QCOMPARE(TestFiles::sha1(pastaDados + QStringLiteral("Requinfo.bkp")), dadosAntes);
    // The package's new registration arrives as three plan rows, which is all the plan count grew
    // by.
    QCOMPARE(contagem(demo.conexao(), QStringLiteral("TB_Planos WHERE NR_REG_PLANO = '452130995'")), 3);
    QCOMPARE(contagem(demo.conexao(), QStringLiteral("TB_Planos")), planos + 3);
    // Contagem is keyed by upper-case table name and reports the same three inserted plans.
    QCOMPARE(atualizacao.Contagem().value(QStringLiteral("TB_PLANOS")).inseridas, 3);
}

// Three ways a merge fails: an exception from a step, the data file locked by another writer, and
// a backup that cannot be written.
void TestAtualizaBase::failedMergeKeepsTheDataFile_data()
{
    QTest::addColumn<QString>("falha");
    QTest::addColumn<QString>("motivo"); // how the message after kFalha begins
    QTest::newRow("a step fails") << "passo" << "falha simulada";
    QTest::newRow("the data file is held by another process")
        << "travado" << "Registro está sendo alterado por outro usuário";
    QTest::newRow("no room for the backup") << "copia" << "Não foi possível substituir o arquivo";
}

void TestAtualizaBase::failedMergeKeepsTheDataFile()
{
    QFETCH(QString, falha);
    QFETCH(QString, motivo);
    DemoCopy demo;
    QTemporaryDir recebidos;
    pacoteEm(recebidos.path(), pacoteJet());
    const QString dados = demo.conexao().caminhoArquivoDados();
    const QByteArray dadosAntes = TestFiles::sha1(dados);
    const int planos = contagem(demo.conexao(), QStringLiteral("TB_Planos"));

    ScriptedPrompter prompter;
    TdmAtualizaBase atualizacao(demo.conexao(), Modo::Mesclagem);
    std::unique_ptr<SqlConnection> outroPrograma;
    if (falha == QLatin1String("passo")) {
        // Throws once step 5 is reported, part-way through the merge.
        atualizacao.DefineBarraProgresso([](int passo) {
            if (passo == 5)
                throw QelmError(QStringLiteral("falha simulada"));
        });
    } else if (falha == QLatin1String("travado")) {
        // A second connection to the data file; BEGIN IMMEDIATE takes SQLite's write reservation,
        // so others may still read but cannot write until ROLLBACK.
        outroPrograma = std::make_unique<SqlConnection>(dados, SqlConnection::Mode::ReadWrite, 0);
        // It reads and writes; the update may read but never write.
        outroPrograma->exec(QStringLiteral("BEGIN IMMEDIATE"));
    } else {
        // A folder in the backup's place: the copy cannot be written, as on a full disk.
        QDir().mkpath(demo.conexao().DiretorioAplicacao() + QStringLiteral("Requinfo.bkp/antigo"));
    }
    QCOMPARE(atualizacao.Inicia(recebidos.path()), Resultado::Desfeita);
    // Released only after Inicia returns, so the whole update runs against the lock.
    if (outroPrograma)
        outroPrograma->exec(QStringLiteral("ROLLBACK"));

    QCOMPARE(prompter.messages.size(), 1);
    // Each cause has its own opening words after kFalha.
    QVERIFY2(prompter.messages[0].text.startsWith(kFalha + motivo), qPrintable(prompter.messages[0].text));
    // The data file's bytes are the same as before in all three cases.
    QCOMPARE(TestFiles::sha1(dados), dadosAntes);
    // Still connected and unchanged.
    QCOMPARE(contagem(demo.conexao(), QStringLiteral("TB_Planos")), planos);
}

QTEST_MAIN(TestAtualizaBase)
#include "tst_atualizabase.moc"
