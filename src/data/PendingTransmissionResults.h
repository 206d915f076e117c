#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

// A transmission marks each plan with the name of the protocol file it waits for (NM_ARQ_RETORNO)
// and clears the mark once the protocol is recorded. A mark found at start-up belongs to a run cut
// short: the protocol is recorded from the file, if it is there, and the mark is cleared.
class PendingTransmissionResults {
public:
    explicit PendingTransmissionResults(const QSqlDatabase &db) : m_db(db) {}

    // Records what the protocol files hold and clears every mark; answers the protocol files read,
    // which the caller deletes once these changes are committed. Throws QelmError when the
    // transmission program is not installed or a protocol file cannot be read.
    QStringList apply();

private:
    struct Plano {
        QVariant seqPlano;
        QVariant cdOper;
        QVariant nrRegPlano;
        QVariant status;
        QString protocolo;
        QString arquivoRetorno;
    };

    QList<Plano> pendentes() const;
    void registraProtocolo(Plano &plano, const QString &protocolo, const QString &data);
    void limpaRetorno(Plano &plano);
    const QString &pastaProtocolos();

    QSqlDatabase m_db;
    QString m_pastaProtocolos;
};
