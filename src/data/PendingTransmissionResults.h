#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

struct ProtocoloJrt;

// Before the transmission program starts, every plan of the file is marked with the name of the
// protocol file it waits for (NM_ARQ_RETORNO) and of the file it goes in (NM_ARQ_ENVIO), committed;
// recording the protocol clears the marks.
// A mark found at start-up belongs to a run cut short: its protocol is recorded from the file
// when the file is there and can be trusted; otherwise the mark stays, since the file may have
// reached the regulator, until a sound protocol arrives or the user releases the plans.
class PendingTransmissionResults {
public:
    explicit PendingTransmissionResults(const QSqlDatabase &db) : m_db(db) {}

    // Records every pending protocol that is sound and clears its marks; a mark that cannot name
    // a protocol file is cleared. Marks left waiting are reported in one message. Answers the
    // protocol files recorded, which the caller deletes once these changes are committed. Without
    // the transmission program every mark waits.
    QStringList apply();

    // The one recording of a protocol, by the transmission run and by a later start alike: each
    // plan marked with arquivoProtocolo gets the protocol by its sending status and loses the
    // mark. Runs inside the caller's transaction.
    static void registra(const QSqlDatabase &db, const QString &cdOper, const QString &arquivoProtocolo,
                         const ProtocoloJrt &protocolo);
    // The protocol files that some of these plans still wait for.
    static QStringList pendentes(const QSqlDatabase &db, const QList<int> &seqPlanos);
    // Clears every mark naming one of these protocol files.
    static void libera(const QSqlDatabase &db, const QStringList &arquivosProtocolo);

private:
    QSqlDatabase m_db;
};
