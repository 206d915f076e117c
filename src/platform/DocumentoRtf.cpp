#include "DocumentoRtf.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "Cp1252.h"
#include "FileOps.h"
#include "QelmError.h"

namespace {

void escapa(QByteArray &saida, const QString &texto)
{
    char16_t anterior = 0;
    for (const QChar c : texto) {
        const char16_t u = c.unicode();
        const bool fimDeLinhaWindows = u == u'\n' && anterior == u'\r';
        anterior = u;
        if (fimDeLinhaWindows)
            continue; // "\r\n" is one break
        if (u == u'\r' || u == u'\n')
            saida += "\\par\n";
        else if (u == u'\t')
            saida += "\\tab ";
        else if (u == u'\\' || u == u'{' || u == u'}')
            saida += '\\' + QByteArray(1, char(u));
        else if (u >= 0x20 && u < 0x80)
            saida += char(u);
        else if (u < 0x20)
            continue; // other control characters have no place in running text
        else if (const QByteArray byte = Cp1252::encode(QStringView(&c, 1)); byte != "?")
            saida += "\\'" + byte.toHex();
        else
            // The fallback after \u is written as an escape, not a bare "?": some readers swallow
            // the letters that follow a bare one. Surrogate halves go one by one, as readers expect.
            saida += "\\u" + QByteArray::number(qint16(u)) + "\\'3f";
    }
}

} // namespace

int DocumentoRtf::indiceFonte(const QString &fonte)
{
    const auto i = m_fontes.indexOf(fonte);
    if (i >= 0)
        return int(i);
    m_fontes.append(fonte);
    return int(m_fontes.size() - 1);
}

void DocumentoRtf::insere(const QString &texto, const Formato &formato)
{
    // A group per run, so its formatting ends with it.
    m_corpo += "{\\f" + QByteArray::number(indiceFonte(formato.fonte)) + "\\fs" +
               QByteArray::number(formato.tamanho * 2);
    if (formato.negrito)
        m_corpo += "\\b";
    if (formato.sublinhado)
        m_corpo += "\\ul";
    m_corpo += ' ';
    escapa(m_corpo, texto);
    m_corpo += "}\n";
}

QByteArray DocumentoRtf::rtf() const
{
    QByteArray saida = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl";
    for (qsizetype i = 0; i < m_fontes.size(); ++i) {
        saida += "{\\f" + QByteArray::number(i) + "\\fnil ";
        escapa(saida, m_fontes[i]);
        saida += ";}";
    }
    saida += "}\n\\pard\\ql\n" + m_corpo + "}\n";
    return saida;
}

void DocumentoRtf::salva(const QString &path) const
{
    FileOps::requireWritableFolderOf(path);
    const auto arquivo = FileOps::createSiblingTemp(path);
    const QString temporario = arquivo->fileName();
    try {
        const QByteArray conteudo = rtf();
        if (arquivo->write(conteudo) != conteudo.size() || !arquivo->flush())
            throw QelmError(QStringLiteral("Não foi possível gravar o documento %1.").arg(QDir::toNativeSeparators(path)));
        FileOps::syncToDisk(*arquivo);
        arquivo->close();
        FileOps::replace(temporario, path);
    } catch (const QelmError &) {
        arquivo->close();
        QFile::remove(temporario);
        throw;
    }
}
