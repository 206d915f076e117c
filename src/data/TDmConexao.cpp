#include "TDmConexao.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>

#include "data/TdmMigracao.h"
#include "data/AccessConverter.h"
#include "data/ReadOnlyDataFile.h"
#include "platform/DataFileFormat.h"
#include "platform/FileOps.h"
#include "platform/QelmError.h"
#include "platform/SqlConnection.h"

const QString TDmConexao::nomeArquivoDados = QStringLiteral("Requinfo.mdb");

namespace {

QString comSeparador(const QString &directory)
{
    QString dir = QDir::cleanPath(QDir(directory).absolutePath());
    if (!dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    return dir;
}

bool tabelaInexistente(const QString &message)
{
    return message.contains(QLatin1String("no such table"), Qt::CaseInsensitive);
}

} // namespace

TDmConexao::TDmConexao(const QString &dataDirectory) : m_diretorio(comSeparador(dataDirectory)) {}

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
    m_stringConexao = QStringLiteral("Data Source=") + caminho;
    desconecta();
    if (!QFileInfo(caminho).isFile())
        throw DatabaseError(QStringLiteral("Could not find file '%1'.").arg(QDir::toNativeSeparators(caminho)));
    verificaGravavel(caminho);

    CompactaBase(caminho);
    progresso(80);

    switch (DataFileFormat::detect(caminho)) {
    case DataFileFormat::Sqlite: break;
    case DataFileFormat::Jet:
        throw QelmError(QStringLiteral("Não foi possível converter o arquivo de dados %1.\r%2")
                            .arg(QDir::toNativeSeparators(caminho), m_falhaCompactacao));
    default:
        throw QelmError(QStringLiteral("O arquivo %1 não é um arquivo de dados do sistema Qelm.")
                            .arg(QDir::toNativeSeparators(caminho)));
    }
    m_conexao = std::make_unique<SqlConnection>(caminho, SqlConnection::Mode::ReadWrite);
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
        throw QelmError(QStringLiteral("O arquivo de dados %1 (ou a sua pasta) está protegido contra gravação.\r"
                                       "O sistema precisa gravar neste arquivo.")
                            .arg(QDir::toNativeSeparators(caminho)));
}

bool TDmConexao::CompactaBase(const QString &caminho)
{
    progresso(0);
    const QString compactado = caminho + QLatin1Char('x');
    m_falhaCompactacao.clear();
    try {
        progresso(20);
        switch (DataFileFormat::detect(caminho)) {
        case DataFileFormat::Sqlite:
            compactaSqlite(caminho, compactado);
            break;
        case DataFileFormat::Jet: converteAccess(caminho, compactado); break;
        default: throw QelmError(QStringLiteral("formato de arquivo desconhecido"));
        }
        progresso(70);
        return true;
    } catch (const QelmError &error) {
        QFile::remove(compactado);
        m_falhaCompactacao = error.text();
        qWarning("Compactação de %s não realizada: %s", qPrintable(caminho), qPrintable(error.text()));
        progresso(70);
        return false;
    }
}

void TDmConexao::compactaSqlite(const QString &caminho, const QString &compactado)
{
    QFile::remove(compactado); // a leftover copy would make VACUUM INTO refuse
    {
        SqlConnection origem(caminho, SqlConnection::Mode::ReadOnly);
        origem.exec(QStringLiteral("VACUUM INTO ?"), {compactado});
    }
    progresso(40);
    FileOps::syncToDisk(compactado);
    QFile::setPermissions(compactado, QFile::permissions(caminho));
    progresso(60);
    FileOps::replace(compactado, caminho);
}

void TDmConexao::converteAccess(const QString &caminho, const QString &compactado)
{
    AccessConverter::convert(caminho, compactado, AccessConverter::Existing::Replace);
    progresso(40);
    const QString original = caminho + QStringLiteral(".jet");
    FileOps::replace(caminho, original);
    progresso(60);
    try {
        FileOps::replace(compactado, caminho);
    } catch (...) {
        FileOps::replace(original, caminho);
        throw;
    }
}

bool TDmConexao::BaseAtualizada()
{
    try {
        AbreConsulta(QStringLiteral("SELECT * FROM MSYSACCESSDATA"));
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
    if (!m_conexao)
        throw QelmError(QStringLiteral("O arquivo de dados não está aberto."));
    return m_conexao->database();
}

QSqlQuery &TDmConexao::AbreConsulta(const QString &sql, const QVariantList &params)
{
    m_qryGeneric = SqlConnection::exec(ADOConnection(), sql, params);
    return m_qryGeneric;
}

void TDmConexao::ExecutaComando(const QString &sql, const QVariantList &params)
{
    m_qryGeneric.finish();
    m_qryGeneric = SqlConnection::exec(ADOConnection(), sql, params);
    m_qryGeneric.finish();
}

void TDmConexao::IniciaTransacao()
{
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

void TDmConexao::DesfazTransacao()
{
    if (!m_emTransacao)
        return;
    m_emTransacao = false;
    ExecutaComando(QStringLiteral("ROLLBACK"));
}

int TDmConexao::ProximoSeqPlano()
{
    QSqlQuery &query = AbreConsulta(QStringLiteral("Select Max(SEQ_PLANO) as ULTIMASEQ From TB_Planos"));
    const int ultima = query.next() ? query.value(0).toInt() : 0;
    query.finish();
    return ultima + 1;
}

void TDmConexao::desconecta()
{
    m_qryGeneric = QSqlQuery();
    m_emTransacao = false;
    m_conexao.reset();
}

void TDmConexao::ConectaVtd(const QString &caminho)
{
    DesconectaVtd();
    m_stringConexao = QStringLiteral("Data Source=") + caminho;
    m_conexaoVtd = std::make_unique<ReadOnlyDataFile>(caminho);
}

void TDmConexao::DesconectaVtd()
{
    m_qryVerificaTabVTD = QSqlQuery();
    m_conexaoVtd.reset();
}

QSqlQuery &TDmConexao::AbreConsultaVtd(const QString &sql, const QVariantList &params)
{
    if (!m_conexaoVtd)
        throw QelmError(QStringLiteral("O banco de dados do sistema VTD não está aberto."));
    m_qryVerificaTabVTD = SqlConnection::exec(m_conexaoVtd->database(), sql, params);
    return m_qryVerificaTabVTD;
}
