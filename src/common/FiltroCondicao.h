#pragma once

#include <optional>

#include <QDate>
#include <QString>
#include <QVariant>
#include <QVariantList>

// The condition of the filter frame on one column of a list, and its validation. Every value the
// user typed is bound as a parameter; only program-defined column names enter the SQL text.
//
// Text comparisons use GLOB, which SQLite applies case by case for every character: a
// case-sensitive search matches the text itself, a case-insensitive one puts each letter in a
// class with its other cases ("josé" becomes [jJ][oO][sS][éÉ]). LIKE and UPPER would not serve,
// since SQLite folds only the ASCII letters and "José" would never match "JOSÉ". The wildcards of
// GLOB typed by the user are matched literally.
class FiltroCondicao {
public:
    enum class Tipo { Texto, Inteiro, Decimal, Data, DataHora, Pesquisa };

    struct Coluna {
        QString nome;
        QString origem; // the origin name written before "." when the field has one
        Tipo tipo = Tipo::Texto;
        QString chave;          // Pesquisa: the lookup's key column
        bool chaveTexto = true; // Pesquisa: whether that key is text or a number
    };

    struct Entrada {
        QString texto;
        bool maiusculasMinusculas = false; // "Maiúsculas e minúsculas": case-sensitive
        bool qualquerParte = false;        // "Qualquer parte do registro"
        QString operador = QStringLiteral("="); // the chosen entry, such as "<> diferente"
        std::optional<double> numero;
        QDate dataInicial;
        QDate dataFinal;
        QVariant chave; // Pesquisa: the chosen key; null when none
    };

    struct Condicao {
        QString sql; // empty when nothing is to be filtered
        QVariantList params;
    };

    enum class Caixa { DataInicial, DataFinal };
    struct Falha {
        QString mensagem;
        Caixa caixa; // the box that takes the focus
    };

    // For the date kinds, the first failure of the two dates; nothing for the other kinds.
    static std::optional<Falha> FiltroValido(const Coluna &coluna, const Entrada &entrada);

    // Throws QelmError for a column or key name that is not a plain identifier, an operator
    // other than the six of the list, a fractional integer or a key of the wrong kind.
    static Condicao MontaFiltro(const Coluna &coluna, const Entrada &entrada);

    // The statement with the condition appended after " WHERE ", or after " and " when the
    // statement already has a WHERE; unchanged for an empty condition.
    static Condicao Acrescenta(const Condicao &comando, const Condicao &condicao);
};
