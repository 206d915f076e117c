#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// Reads a text file line by line without holding more than one line: a line of any length keeps
// its first LimiteLinha bytes. Each line is UTF-8 when its bytes are valid UTF-8, else
// Windows-1252, so files from either kind of editor read right.
class LeitorArquivoImportacao {
public:
    static constexpr qint64 LimiteLinha = 4096;

    // Throws QelmError when the file cannot be opened or is not text (a NUL byte near its start).
    explicit LeitorArquivoImportacao(const QString &caminho);

    // The next line without its line end; false at the end of the file. Throws QelmError on a read error.
    bool proxima(QString &linha);
    // The last line went on past LimiteLinha with something other than blanks.
    bool restoNaoBranco() const { return m_restoNaoBranco; }
    // How far into the file, by bytes.
    int percentual() const;

    static QString decodifica(QByteArrayView bytes);

private:
    [[noreturn]] void falhaLeitura() const;

    QFile m_arquivo;
    qint64 m_tamanho = 0;
    QByteArray m_buffer;
    bool m_inicio = true;
    bool m_restoNaoBranco = false;
};
