/*
 * Reads the file through one buffer that is allocated once and refilled by completa. proxima looks
 * for the next LF in the unread bytes and refills the buffer until it finds one or the file ends.
 * Along the way it cuts over-long lines down to a kept start plus a count of the bytes it passed
 * over. percentual works from the same buffer indices, so it reports only bytes that were actually
 * handed out as lines.
 */
#include "LeitorArquivoEnvio.h"

#include <cstring>

#include <QDir>

#include "platform/QelmError.h"

namespace {

constexpr qsizetype TamanhoBloco = 1024 * 1024;
constexpr QByteArrayView MarcaUtf8("\xEF\xBB\xBF");

} // namespace

LeitorArquivoEnvio::LeitorArquivoEnvio(const QString &caminho) : m_arquivo(caminho)
{
    if (!m_arquivo.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        throw QelmError(QStringLiteral("Não foi possível ler o arquivo %1: %2")
                            .arg(QDir::toNativeSeparators(caminho), m_arquivo.errorString()));
    m_tamanhoArquivo = m_arquivo.size();
    // Room for a whole block after any kept start, since a line without an LF is cut to
    // TamanhoMaximo bytes before the buffer is refilled.
    m_bloco.resize(TamanhoBloco + TamanhoMaximo + 1);
}

bool LeitorArquivoEnvio::proxima(Linha &linha)
{
    const char *fimLinha = nullptr;
    qint64 descartados = 0; // bytes of an over-long line already passed over
    for (;;) {
        const char *inicio = m_bloco.constData() + m_inicio;
        const qsizetype disponivel = m_fim - m_inicio;
        fimLinha = static_cast<const char *>(std::memchr(inicio, '\n', std::size_t(disponivel)));
        if (fimLinha || m_fimArquivo)
            break;
        // An over-long line keeps its first TamanhoMaximo bytes; the rest is only counted.
        if (disponivel > TamanhoMaximo) {
            descartados += disponivel - TamanhoMaximo;
            // Moving m_fim back lets the next read overwrite the excess, so the middle of the line
            // is lost while the search for its LF goes on.
            m_fim = m_inicio + TamanhoMaximo;
        }
        if (!completa())
            m_fimArquivo = true;
    }
    const char *inicio = m_bloco.constData() + m_inicio;
    qsizetype tamanho = fimLinha ? fimLinha - inicio : m_fim - m_inicio;
    // Reached only once the file has ended; a last line that has bytes but no LF is still
    // returned, with fim set to Nenhum.
    if (!fimLinha && tamanho == 0 && descartados == 0)
        return false;

    linha.numero = ++m_numero;
    linha.primeiraColuna = 1;
    linha.fim = fimLinha ? FimLinha::SoLf : FimLinha::Nenhum;
    // m_inicio moves past the CR as well, so the CR counts as part of the line end.
    m_inicio += tamanho + (fimLinha ? 1 : 0);
    // A CR LF split by the discarded part of an over-long line is not looked for.
    if (tamanho > 0 && inicio[tamanho - 1] == '\r') {
        --tamanho;
        if (fimLinha)
            linha.fim = FimLinha::CrLf;
    }
    // Only the first line can carry the mark; primeiraColuna moves with it so reported columns
    // still match the file.
    if (linha.numero == 1 && QByteArrayView(inicio, tamanho).startsWith(MarcaUtf8)) {
        m_marcaUtf8 = true;
        inicio += MarcaUtf8.size();
        tamanho -= MarcaUtf8.size();
        linha.primeiraColuna += int(MarcaUtf8.size());
    }
    linha.bytes = QByteArrayView(inicio, tamanho);
    // The kept bytes plus the discarded count, so the caller sees the true length of a line that
    // was cut.
    linha.tamanho = tamanho + descartados;
    return true;
}

// Drops the lines already read and appends the next block; false at the end of the file.
bool LeitorArquivoEnvio::completa()
{
    char *bloco = m_bloco.data();
    std::memmove(bloco, bloco + m_inicio, std::size_t(m_fim - m_inicio));
    m_fim -= m_inicio;
    m_inicio = 0;
    // Fills all free space after the kept bytes; 0 means end of file, and a negative result
    // throws.
    const qint64 lidos = m_arquivo.read(bloco + m_fim, m_bloco.size() - m_fim);
    if (lidos < 0)
        falhaLeitura();
    m_fim += lidos;
    return lidos > 0;
}

int LeitorArquivoEnvio::percentual() const
{
    // Subtracts the bytes read but not yet consumed: with a 1000-byte file, pos 1000 and 200
    // unread, the result is 80.
    return m_tamanhoArquivo > 0 ? int((m_arquivo.pos() - (m_fim - m_inicio)) * 100 / m_tamanhoArquivo)
                                : 100;
}

void LeitorArquivoEnvio::falhaLeitura() const
{
    throw QelmError(QStringLiteral("Erro de entrada/saída ao ler o arquivo %1: %2")
                        .arg(QDir::toNativeSeparators(m_arquivo.fileName()), m_arquivo.errorString()));
}
