/*
 * Reads a JRT protocol into a number and a transmission time after TJrt has extracted its named
 * fields. It refuses the protocol with QelmError at the first check that fails. The number must be
 * present, single and within LarguraNumero, and the date must be readable by PtBr::parseDateTime.
 * The operator and the file must match the expected ones when the protocol names them. leArquivo
 * only reads the file and hands its bytes and path to le.
 */
#include "ProtocoloJrt.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

#include "PtBr.h"
#include "QelmError.h"
#include "TJrt.h"

ProtocoloJrt ProtocoloJrt::le(const QByteArray &conteudo, const QString &origem, const QString &operadora,
                              const QString &arquivo)
{
    const QHash<QString, QString> campos = TJrt::CamposDoProtocolo(conteudo, origem);
    ProtocoloJrt protocolo;

    // A missing field reads as an empty string, so an absent number and a blank one give the same
    // error.
    protocolo.numero = campos.value(QStringLiteral("protocoloTX")).trimmed();
    if (protocolo.numero.isEmpty())
        throw QelmError(QStringLiteral("O protocolo não traz o seu número (protocoloTX)."));
    // Pieces of several elements are joined by ";": which one would be the protocol?
    if (protocolo.numero.contains(QLatin1Char(';')))
        throw QelmError(QStringLiteral("O protocolo traz mais de um número: \"%1\".").arg(protocolo.numero));
    // Size counts UTF-16 units, so at most 30 characters pass.
    if (protocolo.numero.size() > LarguraNumero)
        throw QelmError(QStringLiteral("O número de protocolo \"%1\" tem mais de %2 caracteres.")
                            .arg(protocolo.numero)
                            .arg(LarguraNumero));

    const QString data = campos.value(QStringLiteral("dataTransmissao"));
    protocolo.dataHora = PtBr::parseDateTime(data);
    if (!protocolo.dataHora.isValid())
        throw QelmError(
            QStringLiteral("A data de transmissão \"%1\" do protocolo não é uma data válida.").arg(data));

    const QString deOperadora = campos.value(QStringLiteral("operadora")).trimmed();
    // Both sides are compared after trimming; a protocol that names no operator passes.
    if (!deOperadora.isEmpty() && deOperadora != operadora.trimmed())
        throw QelmError(QStringLiteral("O protocolo é da operadora \"%1\", não da operadora \"%2\".")
                            .arg(deOperadora, operadora.trimmed()));

    // JRT may name the file with its folder; the name decides, without case, as on Windows.
    const QString doArquivo = campos.value(QStringLiteral("arquivo")).trimmed();
    // Backslashes become slashes so QFileInfo takes the part after the last separator on any
    // platform: C:\envio\A.XML gives A.XML.
    const QString nome =
        QFileInfo(QString(doArquivo).replace(QLatin1Char('\\'), QLatin1Char('/'))).fileName();
    // Skipped when the caller accepts any file or the protocol names none.
    if (!arquivo.isEmpty() && !doArquivo.isEmpty() && nome.compare(arquivo, Qt::CaseInsensitive) != 0)
        throw QelmError(QStringLiteral("O protocolo é do arquivo \"%1\", não do arquivo \"%2\".")
                            .arg(doArquivo, arquivo));
    return protocolo;
}

ProtocoloJrt ProtocoloJrt::leArquivo(const QString &caminho, const QString &operadora, const QString &arquivo)
{
    QFile protocolo(caminho);
    if (!protocolo.open(QIODevice::ReadOnly))
        throw QelmError(QStringLiteral("Não foi possível ler o arquivo de protocolo \"%1\".").arg(caminho));
    return le(protocolo.readAll(), caminho, operadora, arquivo);
}
