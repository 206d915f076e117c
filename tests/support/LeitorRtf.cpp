#include "LeitorRtf.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTextBlock>
#include <QTextDocument>

namespace {

QString converte()
{
    return QStandardPaths::findExecutable(QStringLiteral("unrtf"));
}

QString marca(const QTextCharFormat &formato)
{
    // The converter writes HTML font sizes 2, 3 and 4, read here as adjustments -1 to 1.
    const int pontos = 12 + 2 * formato.property(QTextFormat::FontSizeAdjustment).toInt();
    QString flags;
    if (formato.fontWeight() >= QFont::Bold)
        flags += u'b';
    if (formato.fontUnderline())
        flags += u'u';
    return QStringLiteral("[%1 %2%3]")
        .arg(formato.fontFamilies().toStringList().value(0))
        .arg(pontos)
        .arg(flags.isEmpty() ? QString() : QStringLiteral(" ") + flags);
}

} // namespace

bool LeitorRtf::disponivel()
{
    return !converte().isEmpty();
}

QStringList LeitorRtf::paragrafos(const QString &path)
{
    QProcess processo;
    processo.start(converte(), {QStringLiteral("--html"), path});
    if (!processo.waitForFinished(30000) || processo.exitCode() != 0)
        return {QString::fromUtf8(processo.readAllStandardError())};
    QTextDocument documento;
    documento.setHtml(QString::fromUtf8(processo.readAllStandardOutput()));
    QStringList linhas;
    for (QTextBlock bloco = documento.begin(); bloco.isValid(); bloco = bloco.next()) {
        // The converter ends every paragraph with a line break, which the document reads as
        // U+2028 inside one block.
        QStringList partes{QString()};
        for (auto it = bloco.begin(); !it.atEnd(); ++it) {
            const QTextFragment trecho = it.fragment();
            // The converter's own spacing between its tags, outside every run of the document.
            if (trecho.charFormat().fontFamilies().toStringList().isEmpty() && trecho.text().trimmed().isEmpty())
                continue;
            const QStringList pedacos = trecho.text().split(QChar(0x2028));
            for (qsizetype i = 0; i < pedacos.size(); ++i) {
                if (i > 0)
                    partes.append(QString());
                if (!pedacos[i].isEmpty())
                    partes.last() += marca(trecho.charFormat()) + pedacos[i];
            }
        }
        linhas += partes;
    }
    // The break after the last paragraph leaves an empty entry behind it.
    if (!linhas.isEmpty() && linhas.last().isEmpty())
        linhas.removeLast();
    return linhas;
}
