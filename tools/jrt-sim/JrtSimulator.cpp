/*
 * Validates one submission described by an enciphered parameter file and records it as received,
 * with no network involved. recebe reads the values through leValores, then checks them in a fixed
 * order (format, file presence, password, CRC) and returns the first failing Saida, so a missing
 * file is reported before a wrong password. Only after every check passes does it take a protocol
 * number from proximoProtocolo, copy the file into Recebidos/ and, unless switched off, have
 * gravaProtocolo write the protocol. All folders, the password, the key and the switches come from
 * the Configuracao given at construction.
 */
#include "JrtSimulator.h"

#include <utility>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTextStream>
#include <QXmlStreamWriter>

#include "platform/Cp1252.h"
#include "platform/Crc32.h"
#include "platform/FileOps.h"
#include "platform/ParametroJrt.h"
#include "platform/QelmError.h"

namespace {

// Positions in the list that leValores returns, after the leading "1" has been removed: Operadora
// is index 0 and Crc is index 7.
enum Valor { Operadora, Senha, Arquivo, ArquivoProtocolo, Aplicativo, Versao, Vazio, Crc };
// The parameter text must split into this many values plus the leading "1", eleven pieces in all.
// A trailing '|' adds one more, empty, piece and makes the file fail the count.
constexpr int quantidadeValores = 10;

void avisa(const QString &texto)
{
    // Qt::endl also flushes, so the message shows even when the process ends right after it.
    QTextStream(stderr) << "jrt-sim: " << texto << Qt::endl;
}

bool combina(const QString &padrao, const QString &texto)
{
    // anchoredPattern makes the pattern cover the whole text. "[0-9]{6}" therefore accepts
    // "123456" but rejects "1234567" and " 123456".
    return QRegularExpression(QRegularExpression::anchoredPattern(padrao)).match(texto).hasMatch();
}

} // namespace

JrtSimulator::JrtSimulator(Configuracao configuracao) : m_configuracao(std::move(configuracao))
{
}

JrtSimulator::Saida JrtSimulator::recebe(const QString &arquivoParametros) const
{
    const std::optional<QStringList> lidos = leValores(arquivoParametros);
    if (!lidos)
        return ParametrosInvalidos;
    const QStringList &valores = *lidos;

    // This is the sender's path to the submitted file. The suffix check, the existence check, the
    // CRC and the copy all use it.
    const QFileInfo arquivo(valores.at(Arquivo));
    // Every format check returns ParametrosInvalidos. The operator must be six digits and the
    // suffix QEL in any case. The protocol name must carry no folder, so the protocol stays inside
    // Protocolos/. The CRC must be eight uppercase hex digits, so "1a2b3c4d" fails.
    if (!combina(QStringLiteral("[0-9]{6}"), valores.at(Operadora)) ||
        arquivo.suffix().compare(QLatin1String("QEL"), Qt::CaseInsensitive) != 0 ||
        !FileOps::isPlainFileName(valores.at(ArquivoProtocolo)) ||
        !combina(QStringLiteral("[0-9A-F]{8}"), valores.at(Crc))) {
        avisa(QStringLiteral("valores inválidos"));
        return ParametrosInvalidos;
    }
    if (!arquivo.isFile()) {
        avisa(QStringLiteral("arquivo não encontrado: %1").arg(arquivo.filePath()));
        return ArquivoAusente;
    }
    // The comparison with the configured password is exact and case-sensitive.
    if (valores.at(Senha) != m_configuracao.senha) {
        avisa(QStringLiteral("senha incorreta"));
        return SenhaIncorreta;
    }
    try {
        // The computed value must equal the given text exactly. A read failure raised as QelmError
        // is reported as a missing file, not as a CRC mismatch.
        if (Crc32::hexDoArquivo(arquivo.filePath()) != valores.at(Crc)) {
            avisa(QStringLiteral("CRC divergente"));
            return CrcDivergente;
        }
    } catch (const QelmError &erro) {
        avisa(erro.text());
        return ArquivoAusente;
    }

    // This is taken before the copy, so the count of files in Recebidos/ does not yet include this
    // submission.
    const QString protocolo = proximoProtocolo();
    const QDir recebidos(m_configuracao.pasta + QStringLiteral("/Recebidos"));
    if (!recebidos.mkpath(QStringLiteral(".")) ||
        !QFile::copy(arquivo.filePath(),
                     recebidos.filePath(protocolo + QLatin1Char('_') + arquivo.fileName()))) {
        avisa(QStringLiteral("não foi possível guardar a cópia do arquivo"));
        return FalhaGravacao;
    }
    // With semProtocolo set, the copy is kept and the result is still Enviado, but no protocol
    // file is written.
    if (!m_configuracao.semProtocolo && !gravaProtocolo(valores, protocolo)) {
        avisa(QStringLiteral("não foi possível gravar o protocolo"));
        return FalhaGravacao;
    }
    return Enviado;
}

std::optional<QStringList> JrtSimulator::leValores(const QString &arquivoParametros) const
{
    QFile arquivo(arquivoParametros);
    if (!arquivo.open(QIODevice::ReadOnly)) {
        avisa(QStringLiteral("arquivo de parâmetros ilegível: %1").arg(arquivoParametros));
        return std::nullopt;
    }
    // decodifica yields nothing when the bytes cannot be deciphered with the configured key.
    const std::optional<QByteArray> texto = ParametroJrt::decodifica(arquivo.readAll(), m_configuracao.chave);
    if (!texto) {
        avisa(QStringLiteral("arquivo de parâmetros não decifrável"));
        return std::nullopt;
    }
    // The deciphered bytes are CP1252 text with '|' between fields. The split keeps empty fields,
    // so empty values still hold their positions.
    QStringList valores = Cp1252::decode(*texto).split(QLatin1Char('|'));
    // takeFirst runs only once the count is right. Removing the leading "1" lines the list up with
    // the Valor indices.
    if (valores.size() != quantidadeValores + 1 || valores.takeFirst() != QLatin1String("1")) {
        avisa(QStringLiteral("arquivo de parâmetros fora do formato"));
        return std::nullopt;
    }
    return valores;
}

// Digits only: the day, then a serial that counts the files received so far.
QString JrtSimulator::proximoProtocolo() const
{
    // Only regular files are counted. A missing folder gives zero, so the first submission gets
    // serial 000001.
    const int recebidos =
        int(QDir(m_configuracao.pasta + QStringLiteral("/Recebidos")).entryList(QDir::Files).size());
    // Eight date digits are followed by the count plus one, padded to six digits. For example,
    // three files already in Recebidos/ give a protocol ending in "000004".
    return QDate::currentDate().toString(QStringLiteral("yyyyMMdd")) +
           QStringLiteral("%1").arg(recebidos + 1, 6, 10, QLatin1Char('0'));
}

bool JrtSimulator::gravaProtocolo(const QStringList &valores, const QString &protocolo) const
{
    // The folder is created on demand; if that fails, recebe reports FalhaGravacao.
    const QDir pasta(m_configuracao.pasta + QStringLiteral("/Protocolos"));
    if (!pasta.mkpath(QStringLiteral(".")))
        return false;
    const QFileInfo arquivo(valores.at(Arquivo));

    // The name was already checked to hold no folder. QSaveFile writes to a temporary file and
    // replaces the target only on commit, so any early return leaves an existing protocol
    // untouched.
    QSaveFile saida(pasta.filePath(valores.at(ArquivoProtocolo)));
    if (!saida.open(QIODevice::WriteOnly))
        return false;
    // A configured ready-made file replaces the XML byte for byte. If it can't be opened or
    // written, commit is never reached and nothing lands under the protocol name.
    if (!m_configuracao.protocoloPronto.isEmpty()) {
        QFile pronto(m_configuracao.protocoloPronto);
        return pronto.open(QIODevice::ReadOnly) && saida.write(pronto.readAll()) >= 0 && saida.commit();
    }
    QXmlStreamWriter xml(&saida);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("protocoloEnvio"));
    xml.writeTextElement(QStringLiteral("operadora"), valores.at(Operadora));
    // The suffix was already required to be QEL in any case, so this is always "QEL".
    xml.writeTextElement(QStringLiteral("tipo_Arquivo"), arquivo.suffix().toUpper());
    xml.writeTextElement(QStringLiteral("arquivo"), arquivo.fileName());
    xml.writeTextElement(QStringLiteral("dataTransmissao"),
                         QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
    xml.writeTextElement(QStringLiteral("protocoloTX"), protocolo);
    xml.writeTextElement(QStringLiteral("aplicativo"),
                         valores.at(Aplicativo) + QLatin1Char(' ') + valores.at(Versao));
    xml.writeTextElement(QStringLiteral("informacoesArquivo"),
                         QStringLiteral("%1 bytes, CRC %2").arg(arquivo.size()).arg(valores.at(Crc)));
    xml.writeTextElement(QStringLiteral("clienteTransmissao"), QStringLiteral("jrt-sim"));
    xml.writeEndElement();
    xml.writeEndDocument();
    // Any writer error skips the commit, so a partial XML never replaces the protocol file.
    return !xml.hasError() && saida.commit();
}
