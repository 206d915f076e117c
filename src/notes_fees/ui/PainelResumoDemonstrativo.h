#pragma once

#include <QWidget>

#include "notes_fees/ListaDemonstrativo.h"

class QLabel;

// The "Resumo" tab of the payment statement: the plans grid, the six totals and the balance grid,
// each under its section. Every figure is a cell named after it ("A1" ... "P3") with its hint.
class PainelResumoDemonstrativo : public QWidget {
    Q_OBJECT

public:
    explicit PainelResumoDemonstrativo(QWidget *parent = nullptr);

    // Shows the summary as DemonstrativoPagamento::Resumo lists it.
    void Mostra(const ListaDemonstrativo &resumo);
    // The cell of a figure; nullptr before the summary is shown.
    QLabel *Celula(const QString &nome) const;

private:
    // A section's box; a grid when it has column titles, else captions with their values.
    QWidget *secao(const QString &titulo, const QList<QVariantMap> &linhas, const QString &letras,
                   const QStringList &titulosGrade);
    QLabel *celula(const QString &nome, const QVariant &valor, QWidget *pai);

    QWidget *m_conteudo = nullptr;
};
