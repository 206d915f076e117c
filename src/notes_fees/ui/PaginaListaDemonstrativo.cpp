/*
 * Shows one statement list under its title. DefineLista keeps the list and builds a fresh row
 * model whose columns format each field through Texto with that column's format. It then swaps
 * that model into the grid.
 */
#include "PaginaListaDemonstrativo.h"

#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

#include "notes_fees/PlanilhaDemonstrativo.h"
#include "platform/PtBr.h"
#include "widgets/GradeLeitura.h"
#include "widgets/ModeloLinhas.h"
#include "widgets/NovoTitulo.h"

PaginaListaDemonstrativo::PaginaListaDemonstrativo(const QString &titulo, QWidget *parent) : QWidget(parent)
{
    m_grade = new QTableView(this);
    m_grade->setObjectName(QStringLiteral("dbgLista"));
    PreparaGradeLeitura(*m_grade);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(NovoTitulo(titulo, QStringLiteral("lblTitulo"), this));
    layout->addWidget(m_grade, 1);
}

void PaginaListaDemonstrativo::DefineLista(const ListaDemonstrativo &lista)
{
    m_lista = lista;
    QList<ModeloLinhas::Coluna> colunas;
    for (const ListaDemonstrativo::Coluna &coluna : lista.colunas) {
        // The format is copied out so each column's formatter holds its own value rather than a
        // reference into the list.
        const ListaDemonstrativo::Formato formato = coluna.formato;
        colunas.append({coluna.titulo, coluna.campo,
                        [formato](const QVariant &campo) { return Texto(formato, campo); }});
    }
    auto *modelo = new ModeloLinhas(colunas, this);
    modelo->defineLinhas(lista.linhas);
    m_grade->setModel(modelo);
    // The new model is attached before the old one is deleted, so the grid never points at a freed
    // model. On the first call m_modelo is null, and deleting it does nothing.
    delete m_modelo;
    m_modelo = modelo;
    m_grade->resizeColumnsToContents();
}

QString PaginaListaDemonstrativo::Texto(ListaDemonstrativo::Formato formato, const QVariant &campo)
{
    using Formato = ListaDemonstrativo::Formato;
    const QVariant valor = PlanilhaDemonstrativo::Valor(formato, campo);
    // Any field that PlanilhaDemonstrativo::Valor turns into null shows as an empty cell, whatever
    // the format.
    if (valor.isNull())
        return {};
    switch (formato) {
    case Formato::Data:
        return valor.typeId() == QMetaType::QDate ? PtBr::formatDate(valor.toDate()) : valor.toString();
    case Formato::Valor:
        return PtBr::formatNumber(valor.toDouble(), 2);
    case Formato::Numero:
        return PtBr::formatNumber(valor.toDouble(), 0);
    case Formato::Texto:
        // An unformatted figure shows its digits, with the decimal comma.
        if (valor.typeId() == QMetaType::Double)
            return QString::number(valor.toDouble(), 'g', 15).replace(u'.', u',');
        return valor.toString();
    default:
        return valor.toString();
    }
}
