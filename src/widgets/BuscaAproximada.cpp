/*
 * Finds the row by scanning every row with compara. The sought value's type, not the column's,
 * decides how values compare.
 */
#include "BuscaAproximada.h"

#include <QAbstractItemModel>
#include <QDateTime>

#include "platform/PtBrCollation.h"

namespace {

// <0, 0 or >0 as valor sorts before, with or after procurado; 0 also for a text that starts with it.
int compara(const QVariant &valor, const QVariant &procurado)
{
    // For example, a QDate target compares only the date part of each row's QDateTime, and any
    // type that is neither text nor date compares as double.
    switch (procurado.typeId()) {
    case QMetaType::QString: {
        const QString texto = valor.toString();
        const QString inicio = procurado.toString();
        if (texto.startsWith(inicio, Qt::CaseInsensitive))
            return 0;
        // With no prefix match, the sign comes from PtBrCollation.
        return PtBrCollation::compare(texto, inicio); // the order the list is sorted in
    }
    case QMetaType::QDate: {
        const QDate data = valor.toDateTime().date();
        const QDate alvo = procurado.toDate();
        return data == alvo ? 0 : (data < alvo ? -1 : 1);
    }
    default: {
        const double numero = valor.toDouble();
        const double alvo = procurado.toDouble();
        return numero == alvo ? 0 : (numero < alvo ? -1 : 1);
    }
    }
}

} // namespace

int BuscaAproximada(const QAbstractItemModel &modelo, int coluna, const QVariant &procurado,
                    Qt::SortOrder ordem, int role)
{
    const int linhas = modelo.rowCount();
    // Keeps the first row past the value and goes on looking for a match further down. Ascending
    // 1, 3, 5: target 4 gives row 2, target 9 gives the last row, 2. An empty list gives -1.
    int primeiraAlem = -1;
    for (int linha = 0; linha < linhas; ++linha) {
        const int c = compara(modelo.index(linha, coluna).data(role), procurado);
        if (c == 0)
            return linha;
        // In descending order, a row is past the value when it sorts before it.
        const bool alem = ordem == Qt::AscendingOrder ? c > 0 : c < 0;
        if (alem && primeiraAlem < 0)
            primeiraAlem = linha;
    }
    return primeiraAlem >= 0 ? primeiraAlem : linhas - 1;
}
