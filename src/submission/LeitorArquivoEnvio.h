#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QString>

// Reads the submission file line by line on its raw bytes, a block at a time, so that a file of
// any size takes the same memory. Only LF ends a line; the CR before it is the line end's.
class LeitorArquivoEnvio {
public:
    enum class FimLinha { CrLf, SoLf, Nenhum };

    struct Linha {
        qint64 numero = 0;
        QByteArrayView bytes;   // without the line end; valid until the next call
        qint64 tamanho = 0;     // of the whole line, also when bytes holds only its start
        FimLinha fim = FimLinha::CrLf;
        int primeiraColuna = 1; // 4 on a first line that starts with a byte order mark
    };

    // A line longer than this is kept only in part: no record comes near it.
    static constexpr qsizetype TamanhoMaximo = 64 * 1024;

    // Throws QelmError when the file cannot be opened.
    explicit LeitorArquivoEnvio(const QString &caminho);

    // The next line; false at the end. Throws QelmError when the file cannot be read.
    bool proxima(Linha &linha);
    // The file began with the UTF-8 byte order mark.
    bool marcaUtf8() const { return m_marcaUtf8; }
    // How much of the file was read, 0 to 100.
    int percentual() const;
    qint64 linhasLidas() const { return m_numero; }

private:
    bool completa();
    [[noreturn]] void falhaLeitura() const;

    QFile m_arquivo;
    qint64 m_tamanhoArquivo = 0;
    QByteArray m_bloco;     // allocated once: a block and the start of a line cut by it
    qsizetype m_inicio = 0; // of the unread part of m_bloco
    qsizetype m_fim = 0;    // of the bytes read into m_bloco
    bool m_fimArquivo = false;
    qint64 m_numero = 0;
    bool m_marcaUtf8 = false;
};
