/*
 * Reads an import file line by line into a fixed buffer of at most LimiteLinha bytes per line,
 * refusing files with a NUL byte in their first 64 KiB. Each line loses its line break, and the
 * first line also loses a UTF-8 byte order mark. A line is decoded as Latin-1 when it is all
 * ASCII, as UTF-8 when that is valid, else as CP1252. Over-long lines are cut, and restoNaoBranco
 * tells whether the discarded part held text. Read failures throw QelmError with a translated
 * cause.
 */
#include "LeitorArquivoImportacao.h"

#include <QFileInfo>
#include <QStringDecoder>

#include "platform/Cp1252.h"
#include "platform/DiskFailure.h"
#include "platform/QelmError.h"

LeitorArquivoImportacao::LeitorArquivoImportacao(const QString &caminho) : m_arquivo(caminho)
{
    if (!m_arquivo.open(QIODevice::ReadOnly))
        falhaLeitura();
    m_tamanho = m_arquivo.size();
    if (m_arquivo.peek(64 * 1024).contains('\0'))
        throw QelmError(QStringLiteral("O arquivo %1 não é um arquivo texto.").arg(caminho));
    // One byte more than the limit, because QIODevice::readLine reads at most size minus one bytes
    // and adds a terminating NUL.
    m_buffer.resize(LimiteLinha + 1);
}

bool LeitorArquivoImportacao::proxima(QString &linha)
{
    const qint64 lidos = m_arquivo.readLine(m_buffer.data(), m_buffer.size());
    if (lidos < 0) {
        if (m_arquivo.atEnd())
            return false;
        falhaLeitura();
    }
    if (lidos == 0 && m_arquivo.atEnd())
        return false;
    QByteArrayView bytes(m_buffer.constData(), lidos);
    m_restoNaoBranco = false;
    // A chunk without a newline before the end of the file means the line was longer than the
    // buffer. Its remainder is consumed up to the newline so the next call starts on the next
    // line.
    if (!bytes.endsWith('\n') && !m_arquivo.atEnd()) {
        // Too long: the rest of the line is only looked at, never kept.
        char c = 0;
        while (m_arquivo.getChar(&c) && c != '\n')
            m_restoNaoBranco = m_restoNaoBranco || (c != ' ' && c != '\r' && c != '\t');
        if (m_arquivo.error() != QFileDevice::NoError)
            falhaLeitura();
    }
    if (bytes.endsWith('\n'))
        bytes.chop(1);
    if (bytes.endsWith('\r'))
        bytes.chop(1);
    // Only the first line of the file is checked for the byte order mark.
    if (m_inicio && bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    m_inicio = false;
    linha = decodifica(bytes);
    return true;
}

int LeitorArquivoImportacao::percentual() const
{
    // An empty file reports 100 rather than dividing by zero.
    return m_tamanho > 0 ? int(m_arquivo.pos() * 100 / m_tamanho) : 100;
}

QString LeitorArquivoImportacao::decodifica(QByteArrayView bytes)
{
    bool ascii = true;
    for (const char c : bytes)
        ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    if (ascii)
        return QString::fromLatin1(bytes);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString texto = utf8(bytes);
    return utf8.hasError() ? Cp1252::decode(bytes) : texto;
}

void LeitorArquivoImportacao::falhaLeitura() const
{
    const QString causa = QFileInfo(m_arquivo.fileName()).isDir()
                              ? QStringLiteral("o caminho é uma pasta, não um arquivo")
                              : DiskFailure::text(m_arquivo.errorString()).value_or(m_arquivo.errorString());
    throw QelmError(QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(m_arquivo.fileName(), causa));
}
