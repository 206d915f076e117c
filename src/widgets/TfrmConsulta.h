#pragma once

#include <QSqlDatabase>
#include <QStringList>
#include <QTimer>
#include <QVariantList>

#include "TfrmModBase.h"

class QLabel;
class QLineEdit;
class QSortFilterProxyModel;
class QTableView;
class TDmConexao;
class TabelaConsulta;

// The lookup dialog: lists the rows of a statement, sorted by a click on a column title, searched
// as the user types, and answers the row the user confirmed. Created for one use (or reused with
// DefineSql); exec() answers Accepted when a row was confirmed, show() also works.
class TfrmConsulta : public TfrmModBase {
    Q_OBJECT

public:
    // rotulos: column titles separated by ";", in the order of the statement's columns (a missing
    // one shows the field name); camposResultado: the fields resultado() answers, separated by ";".
    // The statement's values are bound in order from params. Throws DatabaseError when it fails.
    TfrmConsulta(QWidget *owner, const QString &titulo, const QString &rotulos,
                 const QString &camposResultado, const QString &sql, const QSqlDatabase &db,
                 const QVariantList &params = {});
    TfrmConsulta(QWidget *owner, const QString &titulo, const QString &rotulos,
                 const QString &camposResultado, const QString &sql, TDmConexao &conexao,
                 const QVariantList &params = {});

    // Runs the statement again when it or its values differ from the last run; throws DatabaseError.
    void DefineSql(const QString &sql, const QVariantList &params = {});
    // Makes current the first row whose campo equals valor, compared as text; false when none does.
    bool Posiciona(const QString &campo, const QVariant &valor);
    // Hides the column of campo (ignoring case); its value stays readable through valor().
    void OcultaCampo(const QString &campo);
    // Overrides the width set from the column's type; coluna counts from 0 in the statement's order.
    void DefineLarguraColuna(int coluna, int pixels);

    // The value of campo (any column, ignoring case) in the current row; dates as QDateTime.
    // Null when there is no current row or no such field.
    QVariant valor(const QString &campo) const;
    // The values of the result fields in the current row; the first is usually the key.
    QVariantList resultado() const;
    // Rows the statement returned.
    int quantidade() const;

private:
    void monta();
    void carrega();
    void defineLarguras();
    void ordenaPor(int coluna);
    void adaptaBusca(int coluna);
    // A CNPJ or CPF column, searched by the document typed with or without its mask.
    bool colunaDocumento(int coluna) const;
    void busca();
    void confirma();
    void exporta();

    QSqlDatabase m_db;
    QString m_sql;
    QVariantList m_params;
    QStringList m_rotulos;
    QStringList m_camposResultado;
    TabelaConsulta *m_tabela = nullptr;
    QSortFilterProxyModel *m_lista = nullptr;
    QTableView *m_grade = nullptr;
    QLabel *m_lblLocalizar = nullptr;
    QLineEdit *m_edtLocalizar = nullptr;
    QLabel *m_lblQuantidade = nullptr;
    QTimer m_timerBusca;
};
