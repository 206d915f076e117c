/*
 * Serves fixed HTTP answers on a local port and builds the version-list body they carry. The
 * constructor listens on a free port and connects accept to new connections. accept either leaves
 * each connection unanswered or answers once the request headers have arrived, using whatever body
 * setBody last set.
 */
#include "LocalHttpServer.h"

#include <QTcpSocket>
#include <QTest>

#include "platform/DataPacket.h"

LocalHttpServer::LocalHttpServer(QByteArray body, bool silent) : m_body(std::move(body)), m_silent(silent)
{
    // With no port given, listen picks any free one, which url reads back.
    if (!m_server.listen(QHostAddress::LocalHost))
        qFatal("no port free on 127.0.0.1");
    connect(&m_server, &QTcpServer::newConnection, this, &LocalHttpServer::accept);
}

QString LocalHttpServer::url() const
{
    return QStringLiteral("http://127.0.0.1:%1/QELM.xml").arg(m_server.serverPort());
}

QString LocalHttpServer::refusedUrl()
{
    QTcpServer server;
    if (!server.listen(QHostAddress::LocalHost))
        return {};
    // The local server closes when it goes out of scope, so connections to that port are refused.
    return QStringLiteral("http://127.0.0.1:%1/QELM.xml").arg(server.serverPort());
}

void LocalHttpServer::accept()
{
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        if (m_silent)
            continue; // kept open by the server until the test ends
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
            m_request += socket->readAll();
            // Waits for the blank line that ends the headers; any request body is never read.
            if (!m_request.contains("\r\n\r\n"))
                return;
            socket->write(
                "HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nConnection: close\r\nContent-Length: " +
                QByteArray::number(m_body.size()) + "\r\n\r\n" + m_body);
            socket->disconnectFromHost();
        });
    }
}

QByteArray VersionList::build(const QList<Entry> &entries, bool withLink)
{
    QList<DataPacket::Field> fields{{QStringLiteral("Sistema"), QStringLiteral("string"), 20},
                                    {QStringLiteral("Versao"), QStringLiteral("string"), 20},
                                    {QStringLiteral("PermiteExecVersaoAntiga"), QStringLiteral("string"), 1}};
    if (withLink)
        fields.append({QStringLiteral("LinkDownload"), QStringLiteral("string"), 200});
    DataPacket packet(fields);
    for (const Entry &entry : entries) {
        // entry[0] to entry[2] are read without checks, so each entry needs at least three
        // strings.
        DataPacket::Row row{{QStringLiteral("Sistema"), entry[0]},
                            {QStringLiteral("Versao"), entry[1]},
                            {QStringLiteral("PermiteExecVersaoAntiga"), entry[2]}};
        if (withLink)
            row.insert(QStringLiteral("LinkDownload"), link);
        packet.appendRow(row);
    }
    return packet.toXml();
}
