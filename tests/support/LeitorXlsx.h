#pragma once

#include <QList>
#include <QString>
#include <QVariantList>

// An .xlsx workbook read back for the tests, from its zip entries and their XML: the sheets in
// order, each as rows of values. Texts come as QString, numbers as double, numbers in a date
// format as QDate; an empty cell is null. Each cell's number format is kept as well.
class LeitorXlsx {
public:
    struct Folha {
        QString nome;
        QList<QVariantList> linhas;  // padded to the widest row
        QList<QStringList> formatos; // the number format of each cell, "" for none
    };

    // Reads the workbook; erro() tells why when it could not.
    explicit LeitorXlsx(const QString &caminho);

    QString erro() const { return m_erro; }
    const QList<Folha> &folhas() const { return m_folhas; }
    QStringList nomes() const;
    // The sheet of that name; an empty one when there is none.
    Folha folha(const QString &nome) const;

private:
    void le(const QString &caminho);

    QList<Folha> m_folhas;
    QString m_erro;
};
