#pragma once

#include <memory>

#include <QList>
#include <QString>
#include <QVariantMap>

#include "common/FiltroCondicao.h"
#include "platform/Progress.h"

class SqlConnection;

// The published clauses a user picks from: the loaded rows in their order, the user's marks, and
// the filter, which SQLite applies to a copy of the listed texts held in memory.
class ListaDispositivosPublicados {
public:
    // A column of the list, which the filter also offers: its title, the row's value it shows and
    // its name in the filter's condition.
    struct Coluna {
        QString rotulo;
        QString campo;
        QString nomeFiltro;
    };
    static const QList<Coluna> &Colunas();

    ListaDispositivosPublicados();
    ~ListaDispositivosPublicados();
    ListaDispositivosPublicados(const ListaDispositivosPublicados &) = delete;
    ListaDispositivosPublicados &operator=(const ListaDispositivosPublicados &) = delete;

    // New rows, none marked, no filter.
    void Define(const QList<QVariantMap> &linhas);
    // Keeps only the rows the condition holds for; an empty condition shows every row.
    void Filtra(const FiltroCondicao::Condicao &condicao);

    // The rows shown, by their place in what is shown.
    qsizetype Quantidade() const { return m_visiveis.size(); }
    const QVariantMap &Linha(qsizetype visivel) const;
    bool Marcada(qsizetype visivel) const;
    // Toggles the mark of a shown row; a row without a code cannot be marked this way.
    bool AlternaMarca(qsizetype visivel);
    // Marks every shown row, even one without a code.
    void MarcaVisiveis(const ProgressCallback &progresso = {});

    // The marked rows, in list order, shown or not.
    QList<QVariantMap> Marcadas() const;
    // The shown rows, in list order.
    QList<QVariantMap> Visiveis() const;

private:
    std::unique_ptr<SqlConnection> m_memoria;
    QList<QVariantMap> m_linhas;
    QList<bool> m_marcas;
    QList<qsizetype> m_visiveis;
};
