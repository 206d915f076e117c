#pragma once

#include <QWidget>

#include "notes_fees/ListaDemonstrativo.h"

class QTableView;
class ModeloLinhas;

// A tab of the payment statement that shows one list: its title line over a read-only grid.
class PaginaListaDemonstrativo : public QWidget {
    Q_OBJECT

public:
    PaginaListaDemonstrativo(const QString &titulo, QWidget *parent = nullptr);

    void DefineLista(const ListaDemonstrativo &lista);
    const ListaDemonstrativo &Lista() const { return m_lista; }
    QTableView *grade() const { return m_grade; }

    // A field as its grid cell shows it, in the list's format.
    static QString Texto(ListaDemonstrativo::Formato formato, const QVariant &campo);

private:
    ListaDemonstrativo m_lista;
    QTableView *m_grade;
    ModeloLinhas *m_modelo = nullptr;
};
