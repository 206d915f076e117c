/*
 * Declares the dialog of transferred and cancelled plans; grade and status expose each tab's grid
 * and the current status text.
 */
#pragma once

#include <memory>

#include "widgets/TfrmModBase.h"

class QLabel;
class QTabWidget;
class QTableView;
class PlanosTransfCancel;
class TDmConexao;
class TOperadora;

// The read-only lists of the operator's plans transferred to another operator and cancelled.
class TfrmConsPlanoTransfCancel : public TfrmModBase {
    Q_OBJECT

public:
    TfrmConsPlanoTransfCancel(TDmConexao &conexao, const TOperadora &operadora, QWidget *parent = nullptr);
    // Declared here and defaulted in the source file, so the unique_ptr to the forward-declared
    // PlanosTransfCancel is destroyed where that type is complete.
    ~TfrmConsPlanoTransfCancel() override;

    QTableView *grade(int pagina) const;
    QString status() const;

private:
    void mostraPagina(int pagina);

    std::unique_ptr<PlanosTransfCancel> m_planos;
    QTabWidget *m_paginas;
    QList<QTableView *> m_grades;
    QLabel *m_status;
};
