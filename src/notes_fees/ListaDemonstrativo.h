#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

// One list of the payment statement as its window shows it and as it is exported: the tab it
// sits on, the worksheet it goes to, its columns and its rows (the statement's own column names).
struct ListaDemonstrativo {
    enum class Formato {
        Texto,
        Data,     // "yyyy-MM-dd HH:mm:ss" shown dd/mm/yyyy
        Valor,    // money shown ",0.00"
        Numero,   // a count or a figure shown ",0"
        Registro, // a plan registration shown 999.999/99-9
        Cnpj,     // shown 99.999.999/9999-99
    };
    struct Coluna {
        QString titulo;
        QString campo;
        Formato formato = Formato::Texto;
    };

    QString aba;
    QString planilha;
    QList<Coluna> colunas;
    QList<QVariantMap> linhas;
};
