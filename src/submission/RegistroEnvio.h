#pragma once

#include <optional>
#include <string_view>

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariantList>

#include "platform/ColumnType.h"

class DirectQuery;

// One record kind of the submission file: the statement that reads its rows and how each column
// of a row is laid out in the line.
class RegistroEnvio {
public:
    // N: zeros on the left, never cut; A: blanks on the right, cut to the width; P: blanks on the
    // right, never cut; D: the date as converted; R: the value as converted; C: a CNPJ or CPF, laid
    // out as N, whose characters may also be capital letters.
    enum class Formato { N, A, P, D, R, C };

    struct Campo {
        QString expressao; // the item of the SELECT list
        ColumnType tipo;   // the column's declared type: a NULL read from SQLite carries none
        Formato formato = Formato::R;
        int largura = 0; // for R, the width of the values the file carries

        // The name of the column or of the constant: "NM_PLANO", "TIPO_REGISTRO".
        QString nome() const;
        // The characters the field takes when its value fits: a date takes eight.
        int larguraNominal() const { return formato == Formato::D ? 8 : largura; }
        // N and P are never cut: a longer value lengthens the line.
        bool podeCrescer() const
        {
            return formato == Formato::N || formato == Formato::P || formato == Formato::C;
        }
        bool inteiro() const;
    };

    // Position 0 ("00"): the operator; the version is the six-digit one of the program.
    static RegistroEnvio Cabecalho(const QString &versaoAplicativo);
    // Position 1 ("21"): every health establishment.
    static RegistroEnvio Estabelecimentos();
    // Positions 5 to 12 ("01", "04", "05", "07", "08", "09", "10") of one plan, in file order.
    static QList<RegistroEnvio> DoPlano();

    // Every record kind of the file, header first, in file order.
    static QList<RegistroEnvio> DoArquivo(const QString &versaoAplicativo);

    int posicao() const { return m_posicao; }
    // "00", "21", "01" ...: the value of the first column.
    QByteArray tipo() const;
    const QList<Campo> &campos() const { return m_campos; }
    QString sql() const;
    // The values to bind for one plan, in the statement's order.
    QVariantList parametros(int seqPlano, const QString &nrRegPlano) const;

    // Appends the line of the current row of query, which runs sql(); no line end.
    void MontarLinha(const DirectQuery &query, QByteArray &linha) const;
    // Appends one field: the value (UTF-8 as SQLite holds it; nullopt for NULL) converted by the
    // column's type, in Windows-1252, then formatted.
    static void AcrescentaCampo(QByteArray &linha, std::optional<std::string_view> valor, const Campo &campo);

private:
    enum class Filtro { Nenhum, Plano, PlanoERegistro };

    RegistroEnvio(int posicao, QList<Campo> campos, QString origem, Filtro filtro);

    int m_posicao;
    QList<Campo> m_campos;
    QString m_origem; // FROM and WHERE
    Filtro m_filtro;
};
