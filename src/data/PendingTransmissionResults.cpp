/*
 * Resolves protocol marks left on TB_PLANOS by a transmission cut short. apply reads each distinct
 * mark, looks for its protocol file in the transmission program's protocol folder, and passes a
 * readable one to registra, which writes the protocol number to each marked plan by its sending
 * status and then calls libera to clear the marks. Marks with no usable file stay and are listed
 * together in one warning. pendentes lets other code find which protocol files given plans still
 * wait for.
 */
#include "PendingTransmissionResults.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QSqlQuery>

#include "common/MyMessageDlg.h"
#include "platform/FileOps.h"
#include "platform/JrtLocator.h"
#include "platform/ProtocoloJrt.h"
#include "platform/PtBr.h"
#include "platform/QelmError.h"
#include "platform/SqlConnection.h"

namespace {

// Shown once per apply; %1 receives every waiting entry, joined by the same \r\r breaks the text
// uses.
const QString Aguardando = QStringLiteral(
    "Há planos que aguardam o registro do protocolo de uma transmissão à KDV que não terminou:\r\r%1\r\r"
    "O arquivo pode ter chegado à KDV. Não envie estes planos novamente antes de conferir o recebimento "
    "pelo item \u201CVerificação de Incorporação de Dados\u201D, no site da KDV. Eles ficam reservados até "
    "que chegue um protocolo legível ou até que você confirme a liberação deles em um novo envio.");

struct Marca {
    QString protocolo; // NM_ARQ_RETORNO
    QString envio;     // NM_ARQ_ENVIO: the file the plans went in; empty for marks of older versions
};

QList<Marca> marcas(const QSqlDatabase &db)
{
    QList<Marca> lidas;
    // Grouping by NM_ARQ_RETORNO handles each protocol file once; MAX ignores nulls, so it picks
    // one send-file name among its plans, or gives empty text when all are null, and ORDER BY
    // keeps the warning's order stable.
    QSqlQuery query = SqlConnection::exec(
        db,
        QStringLiteral("SELECT NM_ARQ_RETORNO, MAX(NM_ARQ_ENVIO) FROM TB_PLANOS "
                       "WHERE NM_ARQ_RETORNO IS NOT NULL GROUP BY NM_ARQ_RETORNO ORDER BY NM_ARQ_RETORNO"));
    while (query.next())
        lidas.append({query.value(0).toString(), query.value(1).toString()});
    return lidas;
}

} // namespace

QStringList PendingTransmissionResults::apply()
{
    const QList<Marca> lidas = marcas(m_db);
    if (lidas.isEmpty())
        return {};
    QSqlQuery operadora = SqlConnection::exec(m_db, QStringLiteral("SELECT CD_OPER FROM OPERADORAS"));
    // Only the first operator row is read; an empty code is passed on when the table has none.
    const QString cdOper = operadora.next() ? operadora.value(0).toString() : QString();
    operadora.finish();

    QStringList registrados;
    QStringList aguardando;
    // Without the transmission program no protocol can be found: the marks wait, and the user
    // can still work and release them.
    QString pasta;
    // Holds the locator's error text; when it is non-empty, every mark with a usable name waits
    // with that text as its reason.
    QString semPasta;
    try {
        pasta = JrtLocator::pastaProtocolos();
    } catch (const QelmError &erro) {
        semPasta = erro.text();
    }
    for (const Marca &marca : lidas) {
        const QString &nome = marca.protocolo;
        // A name that is not a plain file name cannot be the program's protocol file.
        if (nome.trimmed().isEmpty() || !FileOps::isPlainFileName(nome.trimmed())) {
            libera(m_db, {nome});
            continue;
        }
        if (!semPasta.isEmpty()) {
            aguardando << QStringLiteral("\"%1\": %2").arg(nome.trimmed(), semPasta);
            continue;
        }
        // The name is appended with no separator, so pasta must already end with one.
        const QString caminho = pasta + nome.trimmed();
        if (!QFileInfo(caminho).isFile()) {
            // The transmission program may still be running, or may have been stopped after
            // sending: nothing says the file did not reach the regulator.
            aguardando << QStringLiteral(
                              "\"%1\": o arquivo de protocolo ainda não chegou; se o JRT ainda "
                              "estiver aberto, aguarde o fim da transmissão e abra o sistema de novo.")
                              .arg(QDir::toNativeSeparators(caminho));
            continue;
        }
        try {
            // registra runs only when leArquivo returns a protocol; a QelmError from either call
            // leaves this mark waiting with its text, and the file is not returned.
            registra(m_db, cdOper, nome, ProtocoloJrt::leArquivo(caminho, cdOper, marca.envio));
            registrados << caminho;
        } catch (const DatabaseError &) {
            // Caught ahead of the QelmError clause so database errors propagate instead of being
            // listed as waiting.
            throw;
        } catch (const QelmError &erro) {
            aguardando << QStringLiteral("\"%1\": %2").arg(QDir::toNativeSeparators(caminho), erro.text());
        }
    }
    if (!aguardando.isEmpty())
        MyMessageDlg(Aguardando.arg(aguardando.join(QStringLiteral("\r\r"))), Prompter::Kind::Warning,
                     Prompter::Ok);
    return registrados;
}

void PendingTransmissionResults::registra(const QSqlDatabase &db, const QString &cdOper,
                                          const QString &arquivoProtocolo, const ProtocoloJrt &protocolo)
{
    // Converted once to the database text form and reused for every plan below.
    const QString data = PtBr::toDbText(protocolo.dataHora);
    QSqlQuery planos = SqlConnection::exec(
        db,
        QStringLiteral(
            "SELECT SEQ_PLANO, NR_REG_PLANO, CD_STATUS_ENVIO, NR_PROTOCOLO_REGISTRO FROM TB_PLANOS "
            "WHERE NM_ARQ_RETORNO = ?"),
        {arquivoProtocolo});
    struct Plano {
        QVariant seq;
        QVariant nrRegPlano;
        int status;
        QString registro;
    };
    // Plans are read into memory and the query finished before the updates below change the same
    // rows.
    QList<Plano> marcados;
    while (planos.next())
        marcados.append({planos.value(0), planos.value(1), planos.value(2).toInt(),
                         planos.value(3).toString().trimmed()});
    planos.finish();

    QSqlQuery primeiro = SqlConnection::prepare(
        db, QStringLiteral("UPDATE TB_PLANOS SET CD_STATUS_ENVIO = 1, NR_PROTOCOLO_REGISTRO = ?, "
                           "DT_PROTOCOLO_REGISTRO = ? WHERE SEQ_PLANO = ?"));
    QSqlQuery semRegistro = SqlConnection::prepare(
        db, QStringLiteral("UPDATE TB_PLANOS SET NR_PROTOCOLO_REGISTRO = ?, DT_PROTOCOLO_REGISTRO = ? "
                           "WHERE SEQ_PLANO = ?"));
    QSqlQuery enviado = SqlConnection::prepare(
        db, QStringLiteral("UPDATE TB_PLANOS SET CD_STATUS_ENVIO = 1 WHERE SEQ_PLANO = ?"));
    QSqlQuery jaRegistrado = SqlConnection::prepare(
        db, QStringLiteral(
                "SELECT 1 FROM TB_PLANOS_PROTOCOLOS WHERE SEQ_PLANO = ? AND NR_PROTOCOLO_REENVIO = ?"));
    QSqlQuery reenvio = SqlConnection::prepare(
        db, QStringLiteral("INSERT INTO TB_PLANOS_PROTOCOLOS (CD_OPER, SEQ_PLANO, NR_PROTOCOLO_REENVIO, "
                           "DT_PROTOCOLO_REENVIO, NR_REG_PLANO) VALUES (?, ?, ?, ?, ?)"));
    // Inserts a re-send row only when this plan has none for this protocol number, so recording
    // the same file twice adds no duplicate.
    const auto registraReenvio = [&](const Plano &plano) {
        SqlConnection::run(jaRegistrado, {plano.seq, protocolo.numero});
        const bool existe = jaRegistrado.next();
        jaRegistrado.finish();
        if (!existe)
            SqlConnection::run(reenvio, {cdOper, plano.seq, protocolo.numero, data, plano.nrRegPlano});
    };
    // By CD_STATUS_ENVIO: 0 takes this protocol as its registration and becomes 1; 2 becomes 1 and
    // gets a re-send row; 1 with no registration takes this number and date; 1 with another number
    // gets a re-send row; 1 with this number, or any other status, is left alone. E.g. status 1
    // with registro "A" and protocol "B" gains one TB_PLANOS_PROTOCOLOS row for "B".
    for (const Plano &plano : std::as_const(marcados)) {
        if (plano.status == 0) {
            SqlConnection::run(primeiro, {protocolo.numero, data, plano.seq});
        } else if (plano.status == 2) {
            // A re-send keeps its first protocol and is sent again, whoever records it.
            SqlConnection::run(enviado, {plano.seq});
            registraReenvio(plano);
        } else if (plano.status == 1 && plano.registro != protocolo.numero) {
            if (plano.registro.isEmpty())
                SqlConnection::run(semRegistro, {protocolo.numero, data, plano.seq});
            else
                registraReenvio(plano);
        }
    }
    // Reached only when every update above succeeded; an exception leaves the marks set for the
    // next start.
    libera(db, {arquivoProtocolo});
}

QStringList PendingTransmissionResults::pendentes(const QSqlDatabase &db, const QList<int> &seqPlanos)
{
    // Marks are rare: read them all rather than ask for every plan of a large file.
    const QSet<int> procurados(seqPlanos.begin(), seqPlanos.end());
    QStringList nomes;
    QSqlQuery query = SqlConnection::exec(
        db,
        QStringLiteral("SELECT SEQ_PLANO, NM_ARQ_RETORNO FROM TB_PLANOS WHERE NM_ARQ_RETORNO IS NOT NULL"));
    while (query.next()) {
        const QString nome = query.value(1).toString();
        // A name is listed once however many of the given plans carry it; plans outside seqPlanos
        // are ignored.
        if (procurados.contains(query.value(0).toInt()) && !nomes.contains(nome))
            nomes << nome;
    }
    return nomes;
}

void PendingTransmissionResults::libera(const QSqlDatabase &db, const QStringList &arquivosProtocolo)
{
    // Clears both names together, so a plan keeps no send-file name once its protocol mark is
    // gone.
    QSqlQuery limpa = SqlConnection::prepare(
        db, QStringLiteral(
                "UPDATE TB_PLANOS SET NM_ARQ_RETORNO = NULL, NM_ARQ_ENVIO = NULL WHERE NM_ARQ_RETORNO = ?"));
    for (const QString &nome : arquivosProtocolo)
        SqlConnection::run(limpa, {nome});
}
