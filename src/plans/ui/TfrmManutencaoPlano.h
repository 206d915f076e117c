#pragma once

#include "plans/ManutencaoPlano.h"
#include "reports/ReportServices.h"
#include "widgets/TfrmModBase.h"

class QLabel;
class QPushButton;
class QTableView;
class ModeloManutencao;

// The plans that take part in the submission: their information is edited, a plan is copied into
// a new product, a copy is deleted, a plan is printed.
class TfrmManutencaoPlano : public TfrmModBase {
    Q_OBJECT

public:
    explicit TfrmManutencaoPlano(ReportServices servicos, QWidget *parent = nullptr);

    ModeloManutencao &modelo() { return *m_modelo; }
    QTableView *grade() const { return m_grade; }
    QString contagem() const;
    QString aviso() const;
    void Seleciona(int linha);
    void Edita();
    void Copia();
    void Exclui();
    void Imprime();
    void Exporta();

private:
    const PlanoManutencao *atual() const;
    void carrega(int seqPlano = 0);
    void habilita();

    ReportServices m_servicos;
    ManutencaoPlano m_manutencao;
    ModeloManutencao *m_modelo;
    QTableView *m_grade;
    QLabel *m_contagem;
    QLabel *m_aviso; // what the last action did
    QPushButton *m_excluir;
};
