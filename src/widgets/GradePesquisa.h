#pragma once

#include <QVariantMap>
#include <QWidget>

class ModeloLinhas;
class PtBrSortProxy;
class QLabel;
class QLineEdit;
class QTableView;

// A read-only list with its search box: a click on a column title sorts by that column and names
// it in the search label; Enter in the box moves to the row of the current order nearest to the
// typed text (a typed dd/mm/yyyy is compared as a date in a date column).
class GradePesquisa : public QWidget {
    Q_OBJECT

public:
    static const QString PesquisaInicial; // "Pesquisar por...", until a title is clicked

    // nome names the grid; the box and label are named after it ("edt" and "lbl" + nome).
    GradePesquisa(const QString &nome, ModeloLinhas *modelo, QWidget *parent = nullptr);

    // Shows new rows in the current sort order, on the first row. Until the user sorts by a
    // title, colunaInicial (when given) sorts them ascending as a click on its title does.
    void defineLinhas(const QList<QVariantMap> &linhas, int colunaInicial = -1);
    // The row under the cursor; empty when the list is empty.
    QVariantMap linhaAtual() const;
    int quantidade() const;

    QTableView *grade() const { return m_grade; }
    QLabel *rotulo() const { return m_rotulo; }
    QLineEdit *pesquisa() const { return m_pesquisa; }

signals:
    // The row under the cursor changed, also when new rows came.
    void linhaMudou();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void ordenaPor(int coluna);
    void busca();
    void vaiParaLinha(int linha);

    ModeloLinhas *m_modelo;
    PtBrSortProxy *m_ordenado;
    QTableView *m_grade;
    QLabel *m_rotulo;
    QLineEdit *m_pesquisa;
    bool m_carregando = false;
};
