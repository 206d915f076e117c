#pragma once

#include "network/TipoContratacao.h"
#include "widgets/TfrmModBase.h"

class QLabel;
class QPushButton;
class QSortFilterProxyModel;
class QTableView;
class TOperadora;
class TipoContratacaoModelo;

// The contracting type of every contracted establishment in one grid: edited cell by cell through
// the pick list, or for all marked rows at once through the pop-up menu; each change is written
// at once.
class TfrmCadTipoContratacao : public TfrmModBase {
    Q_OBJECT

public:
    TfrmCadTipoContratacao(TDmConexao &conexao, const TOperadora &operadora, QWidget *parent = nullptr);

    QTableView *grade() const { return m_grade; }
    TipoContratacaoModelo *modelo() const { return m_modelo; }
    // The pop-up menu: texto ("< Não Informado >", "Direta", "Indireta") for every marked row.
    void AplicaAosMarcados(const QString &texto);

private:
    void mostraRelatorio();

    TDmConexao &m_conexao;
    const TOperadora &m_operadora;
    TipoContratacao m_tipos;
    TipoContratacaoModelo *m_modelo;
    QSortFilterProxyModel *m_ordenado;
    QTableView *m_grade;
    QLabel *m_lblQuantidade;
    QPushButton *m_btnRelatorio;
};
