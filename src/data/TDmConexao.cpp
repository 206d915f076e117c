/*
 * Opens and keeps the program's read-write connection to the data file in the data directory, plus
 * an optional read-only connection to a second database. ConectaBase runs the start-up path in
 * order: it checks that the file and its folder are writable, holds the folder lock, clears
 * leftovers, compacts or converts, insists on SQLite content, opens the file, tests for the marker
 * table and runs the upgrade steps. All queries on the main file share one member query, so each
 * AbreConsulta or ExecutaComando replaces the previous result. The transaction helpers track an
 * open BEGIN in a flag that desconecta clears.
 */
#include "TDmConexao.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>

#include "common/StartupMessages.h"
#include "data/DataFileCompaction.h"
#include "data/DataFolderLeftovers.h"
#include "data/DataFolderLock.h"
#include "data/ReadOnlyDataFile.h"
#include "data/TdmMigracao.h"
#include "platform/DataFileFormat.h"
#include "platform/FileOps.h"
#include "platform/QelmError.h"
#include "platform/SqlConnection.h"

const QString TDmConexao::nomeArquivoDados = QStringLiteral("Requinfo.mdb");

namespace {

// Returns an absolute, cleaned path that ends in '/', so a file name can be appended directly:
// "dados" under working directory /srv gives "/srv/dados/". cleanPath drops a trailing slash
// except on the root, and the check keeps the root's "/" from doubling.
QString comSeparador(const QString &directory)
{
    QString dir = QDir::cleanPath(QDir(directory).absolutePath());
    if (!dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    return dir;
}

// Recognises SQLite's own wording for a missing table, in any letter case.
bool tabelaInexistente(const QString &message)
{
    return message.contains(QLatin1String("no such table"), Qt::CaseInsensitive);
}

} // namespace

TDmConexao::TDmConexao(const QString &dataDirectory) : m_diretorio(comSeparador(dataDirectory))
{
}

// The secondary connection and then the main one close here. The folder lock is declared before
// them, so it is destroyed after them, once no connection uses the file.
TDmConexao::~TDmConexao()
{
    DesconectaVtd();
    desconecta();
}

QString TDmConexao::diretorioPadrao()
{
    const QString fromEnvironment = qEnvironmentVariable("QELM_DATA_DIR");
    return fromEnvironment.isEmpty() ? QCoreApplication::applicationDirPath() : fromEnvironment;
}

void TDmConexao::DefineBarraProgresso(ProgressCallback progress)
{
    m_progresso = std::move(progress);
}

bool TDmConexao::ConectaBase()
{
    const QString caminho = caminhoArquivoDados();
    // Set before any check, so StringConexao names the file even when opening fails.
    m_stringConexao = QStringLiteral("Data Source=") + caminho;
    // Any earlier connection closes first, since compaction below may rewrite or replace the file.
    desconecta();
    if (!QFileInfo(caminho).isFile())
        throw DatabaseError(
            QStringLiteral("Could not find file '%1'.").arg(QDir::toNativeSeparators(caminho)));
    verificaGravavel(caminho);
    // The lock is taken before leftovers are removed or the file is compacted, so both happen only
    // while this object holds the folder.
    garanteExclusividade();
    const QStringList sobras = DataFolderLeftovers::remove(m_diretorio);
    if (!sobras.isEmpty())
        qInfo("Sobras removidas de %s: %s", qPrintable(m_diretorio),
              qPrintable(sobras.join(QLatin1String(", "))));

    // Its boolean is not used here. A failure text stays in m_falhaCompactacao for the Jet message
    // below, and a damaged SQLite file throws straight out of this call.
    CompactaBase(caminho);
    progresso(80);

    // Detected after compaction, which may have converted an Access file; a file still in Jet
    // format means that conversion failed.
    switch (DataFileFormat::detect(caminho)) {
    case DataFileFormat::Sqlite:
        break;
    case DataFileFormat::Jet:
        throw QelmError(QStringLiteral("Não foi possível converter o arquivo de dados %1.\r%2")
                            .arg(QDir::toNativeSeparators(caminho), m_falhaCompactacao));
    default:
        throw QelmError(QStringLiteral("O arquivo %1 não é um arquivo de dados do sistema Qelm.")
                            .arg(QDir::toNativeSeparators(caminho)));
    }
    m_conexao = std::make_unique<SqlConnection>(caminho, SqlConnection::Mode::ReadWrite);
    // A missing marker answers false, and then no upgrade runs.
    const bool atualizada = BaseAtualizada();
    // A current file may still come from an older release; the upgrade is safe to repeat.
    if (atualizada)
        TdmMigracao(*this).AtualizaEstrutura();
    return atualizada;
}

void TDmConexao::verificaGravavel(const QString &caminho) const
{
    const QString pasta = QFileInfo(caminho).absolutePath();
    if (!FileOps::markedWritable(caminho) || !FileOps::markedWritable(pasta))
        throw QelmError(
            QStringLiteral("O arquivo de dados %1 (ou a sua pasta) está protegido contra gravação.\r"
                           "O sistema precisa gravar neste arquivo.")
                .arg(QDir::toNativeSeparators(caminho)));
}

// Creates the lock once; later calls, such as the one from CompactaBase, keep the same lock.
void TDmConexao::garanteExclusividade()
{
    if (!m_trava)
        m_trava = std::make_unique<DataFolderLock>(m_diretorio);
}

// Reports 0, 20 and 70 percent itself (ConectaBase then adds 80), and DataFileCompaction gets the
// same callback for the steps in between. Returns true when m_falhaCompactacao ends empty and
// false otherwise.
bool TDmConexao::CompactaBase(const QString &caminho)
{
    progresso(0);
    garanteExclusividade();
    m_falhaCompactacao.clear();
    progresso(20);
    DataFileCompaction compactacao(caminho, m_progresso);
    switch (DataFileFormat::detect(caminho)) {
    case DataFileFormat::Sqlite: {
        recuperaDiario(caminho);
        const DataFileCompaction::Outcome resultado = compactacao.compactSqlite();
        if (!resultado.check.sound) {
            qWarning("Arquivo de dados %s danificado: %s", qPrintable(caminho),
                     qPrintable(resultado.check.finding.section(QLatin1Char('\n'), 0, 1)));
            const QFileInfo arquivo(caminho);
            // The message depends on whether a Requinfo.bkp sits in the data file's folder.
            throw QelmError(StartupMessages::arquivoDanificado(
                QDir::toNativeSeparators(m_diretorio), arquivo.dir().exists(QStringLiteral("Requinfo.bkp"))));
        }
        m_falhaCompactacao = resultado.failure;
        break;
    }
    case DataFileFormat::Jet:
        try {
            compactacao.convertAccess();
        } catch (const QelmError &error) {
            // A failed conversion is kept as text instead of being thrown, so ConectaBase can
            // report it together with the file name.
            m_falhaCompactacao = error.text();
        }
        break;
    default:
        m_falhaCompactacao = QStringLiteral("formato de arquivo desconhecido");
    }
    progresso(70);
    if (m_falhaCompactacao.isEmpty())
        return true;
    qWarning("Compactação de %s não realizada: %s", qPrintable(caminho), qPrintable(m_falhaCompactacao));
    return false;
}

void TDmConexao::recuperaDiario(const QString &caminho)
{
    // A journal left by an interrupted write holds the file's last committed state; the check reads
    // the file alone, so SQLite must play it back first, which only a writing connection does.
    const QString diario = caminho + QStringLiteral("-journal");
    // When neither a rollback journal nor a WAL file sits beside the file, there is nothing to
    // play back.
    if (!QFileInfo::exists(diario) && !QFileInfo::exists(caminho + QStringLiteral("-wal")))
        return;
    try {
        SqlConnection recuperacao(caminho, SqlConnection::Mode::ReadWrite); // plays a live journal back
        // With the write lock held no other connection has a transaction open, so a journal still
        // there is one SQLite will never play back (a write killed before its journal was synced):
        // it would stay beside the file forever.
        recuperacao.exec(QStringLiteral("BEGIN IMMEDIATE"));
        if (QFileInfo::exists(diario) && QFile::remove(diario))
            qInfo("Diário inativo removido: %s", qPrintable(diario));
        // Ends the empty transaction; nothing was written.
        recuperacao.exec(QStringLiteral("ROLLBACK"));
    } catch (const DatabaseError &error) {
        // A failed recovery is only logged; the compaction's check then judges the file.
        qWarning("Diário de %s não recuperado: %s", qPrintable(caminho), qPrintable(error.text()));
    }
}

bool TDmConexao::BaseAtualizada()
{
    try {
        // Whether the query runs is all that matters, not which rows it returns.
        AbreConsulta(QStringLiteral("SELECT * FROM MSYSACCESSDATA"));
        // Releases the statement so it holds no read on the file.
        m_qryGeneric.finish();
        return true;
    } catch (const DatabaseError &error) {
        // Only a missing marker means "not current"; a locked or damaged file is an error.
        if (tabelaInexistente(error.text()))
            return false;
        throw;
    }
}

QSqlDatabase TDmConexao::ADOConnection() const
{
    // Every query path on the main file goes through here, so each one fails with this message
    // while the file is closed.
    if (!m_conexao)
        throw QelmError(QStringLiteral("O arquivo de dados não está aberto."));
    return m_conexao->database();
}

QSqlQuery &TDmConexao::AbreConsulta(const QString &sql, const QVariantList &params)
{
    // The result lives in the shared m_qryGeneric, so the next AbreConsulta or ExecutaComando
    // overwrites the returned reference; read it fully before issuing another query.
    m_qryGeneric = SqlConnection::exec(ADOConnection(), sql, params);
    return m_qryGeneric;
}

void TDmConexao::ExecutaComando(const QString &sql, const QVariantList &params)
{
    // Finishes any previous statement first and this one afterwards, so no result stays open
    // across the command.
    m_qryGeneric.finish();
    m_qryGeneric = SqlConnection::exec(ADOConnection(), sql, params);
    m_qryGeneric.finish();
}

void TDmConexao::IniciaTransacao()
{
    // A second call while the flag is set sends nothing.
    if (m_emTransacao)
        return;
    ExecutaComando(QStringLiteral("BEGIN"));
    m_emTransacao = true;
}

void TDmConexao::ConfirmaTransacao()
{
    if (!m_emTransacao)
        return;
    ExecutaComando(QStringLiteral("COMMIT"));
    m_emTransacao = false;
}

void TDmConexao::DesfazTransacao() noexcept
{
    if (!m_emTransacao)
        return;
    // The flag clears first, so even a failed ROLLBACK leaves the object outside a transaction.
    m_emTransacao = false;
    // It runs while an earlier error unwinds, so it must not throw; a transaction that SQLite has
    // already ended leaves nothing to undo (SqlConnection::run).
    try {
        ExecutaComando(QStringLiteral("ROLLBACK"));
    } catch (const std::exception &erro) {
        // Should SQLite still hold it open, the next IniciaTransacao reports that.
        qWarning("ROLLBACK não realizado: %s", erro.what());
    }
}

void TDmConexao::ExecutaEmTransacao(const std::function<void()> &escreve)
{
    IniciaTransacao();
    try {
        escreve();
        ConfirmaTransacao();
    } catch (...) {
        DesfazTransacao();
        throw;
    }
}

int TDmConexao::ProximoSeqPlano()
{
    QSqlQuery &query = AbreConsulta(QStringLiteral("Select Max(SEQ_PLANO) as ULTIMASEQ From TB_Planos"));
    // MAX over an empty table is NULL, which reads as 0, so the first plan gets 1; with a maximum
    // of 7 the answer is 8.
    const int ultima = query.next() ? query.value(0).toInt() : 0;
    query.finish();
    return ultima + 1;
}

void TDmConexao::desconecta()
{
    // The query is released before the connection it was made on.
    m_qryGeneric = QSqlQuery();
    // Closing the connection ends any transaction, so the flag has to follow it.
    m_emTransacao = false;
    m_conexao.reset();
}

void TDmConexao::ConectaVtd(const QString &caminho)
{
    DesconectaVtd();
    // From here on, the connection string names this file instead of the main data file.
    m_stringConexao = QStringLiteral("Data Source=") + caminho;
    m_conexaoVtd = std::make_unique<ReadOnlyDataFile>(caminho);
}

void TDmConexao::DesconectaVtd()
{
    // Drops the query before the connection it belongs to.
    m_qryVerificaTabVTD = QSqlQuery();
    m_conexaoVtd.reset();
}

QSqlQuery &TDmConexao::AbreConsultaVtd(const QString &sql, const QVariantList &params)
{
    if (!m_conexaoVtd)
        throw QelmError(QStringLiteral("O banco de dados do sistema VTD não está aberto."));
    // Follows the same shared-result rule as AbreConsulta but uses its own member, so results from
    // the two connections never overwrite each other.
    m_qryVerificaTabVTD = SqlConnection::exec(m_conexaoVtd->database(), sql, params);
    return m_qryVerificaTabVTD;
}
