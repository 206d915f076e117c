#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QTcpServer>

// Answers every request on 127.0.0.1 with one fixed body, or with nothing at all when silent.
class LocalHttpServer : public QObject {
public:
    explicit LocalHttpServer(QByteArray body, bool silent = false);

    QString url() const;
    void setBody(QByteArray body) { m_body = std::move(body); }
    // An address on 127.0.0.1 where nothing listens: the port of a server already closed.
    static QString refusedUrl();

private:
    void accept();

    QTcpServer m_server;
    QByteArray m_body;
    QByteArray m_request;
    bool m_silent;
};

// The regulator's version list as a data packet.
namespace VersionList {
inline const QString link = QStringLiteral("http://127.0.0.1/qelm/setup.exe");
using Entry = QStringList; // Sistema, Versao, PermiteExecVersaoAntiga
QByteArray build(const QList<Entry> &entries, bool withLink = true);
} // namespace VersionList
