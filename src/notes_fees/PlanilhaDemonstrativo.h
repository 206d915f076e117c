#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include "ListaDemonstrativo.h"

class DemonstrativoPagamento;

// The payment statement's lists written to a workbook, one sheet per list named as its planilha:
// the titles, then the rows, numbers and dates as values with the list's formats.
class PlanilhaDemonstrativo {
public:
    static inline const QString SemDados = QStringLiteral("Não existem dados a ser exportados.");

    // A new workbook at caminho holding every list; an empty list gets its titles only. Throws
    // QelmError; a workbook that could not be written leaves no file.
    static void Grava(const QString &caminho, const QList<ListaDemonstrativo> &listas);
    // One list, as a tab of the statement exports it: an empty list is refused with SemDados.
    static void GravaLista(const QString &caminho, const ListaDemonstrativo &lista);

    // The summary, the old fees and the plan lists (A) to (E), in the window's order.
    static QList<ListaDemonstrativo> Todas(const DemonstrativoPagamento &demonstrativo);

    // A field as its cell holds it: a date, a number, or the masked text of a registration or a
    // CNPJ; null for an empty field.
    static QVariant Valor(ListaDemonstrativo::Formato formato, const QVariant &campo);
};
