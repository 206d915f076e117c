/*
 * Fetches the version list from m_arquivoXmlWeb, requires well-formed XML, stores it as versis.xml
 * and reads it back as a DataPacket to find the row whose Sistema matches the acronym. That row's
 * version, permission and link become the values the getters answer. The warning hook hears of an
 * outdated copy, and DeveEncerrar is derived last. The busy hook brackets only the network fetch,
 * and Execute turns any std::exception from these steps into false.
 */
#include "TKdvVerificaVersaoSis.h"

#include <memory>

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QTimer>
#include <QUrl>
#include <QXmlStreamReader>

#include "common/Prompter.h"
#include "platform/DataPacket.h"
#include "platform/QelmError.h"
#include "platform/Settings.h"

namespace {

const QString LocalFileName = QStringLiteral("versis.xml");

// Restores the normal cursor on every way out of the fetch.
class BusyScope {
public:
    // Signals busy on construction and idle on destruction, so an exception thrown by fetch still
    // restores the cursor. It holds a reference to the hook, so it must not outlive the hook's
    // owner.
    explicit BusyScope(const TKdvVerificaVersaoSis::BusyHook &hook) : m_hook(hook)
    {
        if (m_hook)
            m_hook(true);
    }
    ~BusyScope()
    {
        if (m_hook)
            m_hook(false);
    }
    BusyScope(const BusyScope &) = delete;
    BusyScope &operator=(const BusyScope &) = delete;

private:
    const TKdvVerificaVersaoSis::BusyHook &m_hook;
};

// Reads the whole document only so that QXmlStreamReader reports syntax errors; nothing is kept.
void requireWellFormed(const QByteArray &bytes)
{
    QXmlStreamReader reader(bytes);
    while (!reader.atEnd())
        reader.readNext();
    if (reader.hasError())
        throw QelmError(reader.errorString());
}

// A missing column throws instead of answering an empty value.
QString field(const DataPacket::Row &row, const QString &name)
{
    const auto value = row.constFind(name);
    if (value == row.constEnd())
        throw QelmError(QStringLiteral("Campo \"%1\" ausente na lista de versões.").arg(name));
    return *value;
}

} // namespace

TKdvVerificaVersaoSis::TKdvVerificaVersaoSis() : m_arquivoXmlWeb(Settings::instance().versionListUrl())
{
}

bool TKdvVerificaVersaoSis::Execute()
{
    try {
        check();
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

void TKdvVerificaVersaoSis::check()
{
    QByteArray bytes;
    {
        // The inner scope ends the busy state before the checks and the file writing begin.
        BusyScope busy(m_busyHook);
        bytes = fetch();
    }
    requireWellFormed(bytes);
    const QString path = localFile();
    // QSaveFile writes to a temporary file and commits it whole, so a failed write leaves no
    // partial list under that name.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw QelmError(QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(path));

    DataPacket lista;
    try {
        lista = DataPacket::readFile(path);
    } catch (const QelmError &error) {
        Prompter::current().message(error.text(), Prompter::Kind::Custom, Prompter::Ok);
    }

    const std::optional<DataPacket::Row> row =
        lista.findRow(QStringLiteral("Sistema"), m_sistemaSigla, Qt::CaseInsensitive);
    // The acronym is matched ignoring case. An acronym absent from the list returns here and
    // leaves the results as they were before the call: current and allowed, by default.
    if (!row)
        return;

    const QString versao = field(*row, QStringLiteral("Versao"));
    const QString permite = field(*row, QStringLiteral("PermiteExecVersaoAntiga"));
    const QString link = field(*row, QStringLiteral("LinkDownload"));
    m_listedVersion = versao;
    // Ordinal text comparison on purpose: the published lists were always compared this way.
    m_atualizado = m_sistemaVersao >= versao;
    m_permiteVersaoAntiga = permite == QLatin1String("S");
    m_downloadLink = link;
    QFile::remove(path);

    if (!m_atualizado && m_warningHook)
        m_warningHook(m_sistemaSigla, m_listedVersion, m_downloadLink, m_permiteVersaoAntiga);
    // Set after the hook runs. For example, a listed "2.1" against an own "2.0", with
    // PermiteExecVersaoAntiga other than "S", makes the caller end the program.
    m_deveEncerrar = !m_atualizado && !m_permiteVersaoAntiga;
}

QByteArray TKdvVerificaVersaoSis::fetch() const
{
    QNetworkAccessManager manager;
    QNetworkReply *reply = manager.get(QNetworkRequest(QUrl(m_arquivoXmlWeb)));
    QEventLoop loop;
    QTimer timeout;
    timeout.setSingleShot(true);
    // The timer aborts the reply, and the abort emits finished, which ends the loop, so both
    // outcomes leave through the same exit.
    QObject::connect(&timeout, &QTimer::timeout, reply, &QNetworkReply::abort);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    timeout.start(m_fetchTimeoutMs);
    // A reply that has already finished will not emit finished again, so the loop is skipped.
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    // Taking ownership here deletes the reply on both the throwing and the returning path.
    const std::unique_ptr<QNetworkReply> owned(reply);
    if (reply->error() != QNetworkReply::NoError)
        throw QelmError(reply->errorString());
    return reply->readAll();
}

QString TKdvVerificaVersaoSis::localFile() const
{
    // An empty m_directory falls back to the process's current directory.
    return QDir(m_directory.isEmpty() ? QDir::currentPath() : m_directory).filePath(LocalFileName);
}
