/*
 * Finds the JRT executable. The environment variable wins over the installation record read by
 * caminhoRegistrado, and the path must name an existing file or QelmError is thrown.
 * pastaProtocolos derives its folder from that same lookup, so it throws in the same cases.
 */
#include "JrtLocator.h"

#include <QFileInfo>
#include <QSettings>

#include "QelmError.h"

namespace {

QString caminhoRegistrado()
{
#ifdef Q_OS_WIN
    const QSettings registro(QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\KDV\\JRT"),
                             QSettings::NativeFormat);
#else
    const QSettings registro(QSettings::IniFormat, QSettings::SystemScope, QStringLiteral("KDV"),
                             QStringLiteral("JRT"));
#endif
    return registro.value(QStringLiteral("PATH")).toString();
}

} // namespace

QString JrtLocator::caminhoExecutavel()
{
    QString caminho = qEnvironmentVariable("QELM_JRT_PATH");
    if (caminho.isEmpty())
        caminho = caminhoRegistrado();
    // An empty or stale path is treated like no installation at all.
    if (caminho.isEmpty() || !QFileInfo(caminho).isFile())
        throw QelmError(QStringLiteral("O JRT não está instalado ou sua instalação foi danificada!"));
    return QFileInfo(caminho).absoluteFilePath();
}

QString JrtLocator::pastaProtocolos()
{
    return QFileInfo(caminhoExecutavel()).absolutePath() + QStringLiteral("/Protocolos/");
}
