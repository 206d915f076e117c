#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// A word-processor document in RTF, built from runs of formatted text as a user would type them:
// each "\r", "\n" or "\r\n" in a run ends a paragraph. Every character beyond ASCII is escaped,
// so the file opens alike whatever code page the reader assumes.
class DocumentoRtf {
public:
    struct Formato {
        QString fonte;
        int tamanho = 12; // points
        bool negrito = false;
        bool sublinhado = false;
    };

    void insere(const QString &texto, const Formato &formato);
    QByteArray rtf() const;

    // Writes the document beside path under a temporary name and gives it path's name only once
    // it is whole, replacing any file of that name. Throws QelmError, leaving no file behind, when
    // the folder is missing, marked read-only or the write fails.
    void salva(const QString &path) const;

private:
    int indiceFonte(const QString &fonte);

    QStringList m_fontes;
    QByteArray m_corpo;
};
