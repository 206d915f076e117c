#include "PendingTransmissionResults.h"

#include <QDateTime>
#include <QFileInfo>
#include <QSqlQuery>

#include "platform/FileOps.h"
#include "platform/JrtLocator.h"
#include "platform/PtBr.h"
#include "platform/QelmError.h"
#include "platform/SqlConnection.h"
#include "platform/TJrt.h"

namespace {

// The transmission program writes its local date and time as dd/mm/yyyy hh:mm:ss.
QString dataTransmissao(const QString &texto)
{
    const QDateTime lida = PtBr::parseDateTime(texto);
    if (lida.isValid())
        return PtBr::toDbText(lida);
    throw QelmError(QStringLiteral("'%1' não é uma data e hora válida.").arg(texto));
}

} // namespace

QStringList PendingTransmissionResults::apply()
{
    QList<Plano> planos = pendentes();
    QStringList lidos;
    for (Plano &plano : planos) {
        const QString nome = plano.arquivoRetorno.trimmed();
        if (nome.isEmpty())
            continue;
        // A name that is not a plain file name cannot be the program's protocol file.
        const QString caminho = FileOps::isPlainFileName(nome) ? pastaProtocolos() + nome : QString();
        if (caminho.isEmpty() || !QFileInfo(caminho).isFile()) {
            limpaRetorno(plano);
            continue;
        }
        if (!lidos.contains(caminho))
            lidos << caminho;
        TJrt jrt;
        jrt.LeProtocolo(caminho);
        registraProtocolo(plano, jrt.Campo(QStringLiteral("protocoloTX")).trimmed(),
                          dataTransmissao(jrt.Campo(QStringLiteral("dataTransmissao"))));
    }
    for (Plano &plano : planos) {
        if (!plano.arquivoRetorno.isEmpty())
            limpaRetorno(plano);
    }
    return lidos;
}

QList<PendingTransmissionResults::Plano> PendingTransmissionResults::pendentes() const
{
    QList<Plano> planos;
    QSqlQuery query = SqlConnection::exec(
        m_db, QStringLiteral(
                  "SELECT SEQ_PLANO, CD_OPER, NR_REG_PLANO, CD_STATUS_ENVIO, NR_PROTOCOLO_REGISTRO, "
                  "NM_ARQ_RETORNO FROM TB_PLANOS WHERE NM_ARQ_RETORNO IS NOT NULL ORDER BY NM_ARQ_RETORNO"));
    while (query.next())
        planos.append({query.value(0), query.value(1), query.value(2), query.value(3),
                       query.value(4).toString().trimmed(), query.value(5).toString()});
    return planos;
}

void PendingTransmissionResults::registraProtocolo(Plano &plano, const QString &protocolo,
                                                   const QString &data)
{
    const int status = plano.status.isNull() ? 0 : plano.status.toInt();
    if (status == 0) {
        SqlConnection::exec(
            m_db,
            QStringLiteral("UPDATE TB_PLANOS SET NR_PROTOCOLO_REGISTRO = ?, DT_PROTOCOLO_REGISTRO = ?, "
                           "CD_STATUS_ENVIO = 1 WHERE SEQ_PLANO = ?"),
            {protocolo, data, plano.seqPlano});
    } else if (status == 1 || status == 2) {
        if (plano.protocolo == protocolo) {
            limpaRetorno(plano);
        } else if (plano.protocolo.isEmpty()) {
            SqlConnection::exec(m_db,
                                QStringLiteral("UPDATE TB_PLANOS SET NR_PROTOCOLO_REGISTRO = ?, "
                                               "DT_PROTOCOLO_REGISTRO = ? WHERE SEQ_PLANO = ?"),
                                {protocolo, data, plano.seqPlano});
        } else if (!protocolo.isEmpty()) {
            const bool registrado =
                SqlConnection::exec(m_db,
                                    QStringLiteral("SELECT 1 FROM TB_PLANOS_PROTOCOLOS WHERE SEQ_PLANO = ? "
                                                   "AND NR_PROTOCOLO_REENVIO = ?"),
                                    {plano.seqPlano, protocolo})
                    .next();
            if (registrado) {
                limpaRetorno(plano);
            } else {
                SqlConnection::exec(
                    m_db,
                    QStringLiteral("INSERT INTO TB_PLANOS_PROTOCOLOS(CD_OPER, SEQ_PLANO, NR_REG_PLANO, "
                                   "NR_PROTOCOLO_REENVIO, DT_PROTOCOLO_REENVIO) VALUES (?, ?, ?, ?, ?)"),
                    {plano.cdOper, plano.seqPlano, plano.nrRegPlano, protocolo, data});
            }
        }
    }
}

void PendingTransmissionResults::limpaRetorno(Plano &plano)
{
    SqlConnection::exec(m_db,
                        QStringLiteral("UPDATE TB_PLANOS SET NM_ARQ_RETORNO = NULL WHERE SEQ_PLANO = ?"),
                        {plano.seqPlano});
    plano.arquivoRetorno.clear();
}

const QString &PendingTransmissionResults::pastaProtocolos()
{
    if (m_pastaProtocolos.isEmpty())
        m_pastaProtocolos = JrtLocator::pastaProtocolos();
    return m_pastaProtocolos;
}
