#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

// Hands one submission file to the regulator's transmission program (JRT): the values go in an
// enciphered parameter file, JRT runs until it ends, its exit code is mapped and the protocol
// file it leaves is read. Every failure is thrown as a QelmError carrying the user's text.
class TJrt {
public:
    // The ten values in order: operator code, transmission password, full path of the file,
    // protocol file name, application, version, empty, file CRC, caller's window handle, empty.
    // Answers 0 when JRT sent the file; otherwise 2 to 6 for its codes 1 to 5, 1 for any other.
    // The parameter file holds the password: it is readable by its owner only and removed as
    // soon as JRT has ended; one that a killed send left is removed by a later send of the same
    // operator once it is ten minutes old.
    int Envia(const QStringList &valores);
    // Keeps, for each protocol field, the text of every element of that name joined by ";".
    // Throws when the file cannot be read or is not XML.
    void LeProtocolo(const QString &caminho);
    // The same fields from the protocol's bytes; origem names it in the error when it is not XML.
    static QHash<QString, QString> CamposDoProtocolo(const QByteArray &conteudo, const QString &origem);
    QString Campo(const QString &nome) const;
    // JRT's own exit code in the last send; -1 when it did not end by itself.
    int Saida() const { return m_saida; }
    // What JRT wrote to its error output in the last send, trimmed; empty when it wrote nothing.
    const QString &Mensagem() const { return m_mensagem; }
    // The path of the last parameter file written.
    QString ArquivoParametros() const { return m_arquivoParametros; }

private:
    QHash<QString, QString> m_campos;
    QString m_arquivoParametros;
    int m_saida = 0;
    QString m_mensagem;
};
