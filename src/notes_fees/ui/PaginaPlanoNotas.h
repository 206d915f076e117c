#pragma once

#include <QWidget>

class ConciliacaoNota;
class GradePesquisa;
class GradeVinculosNota;
class QLabel;
class QPushButton;
class TDmPlano;
class TDmPlanoNota;

// The plan-first page of the note conciliation: the user picks a plan, sees its notes and ties
// or unties the notes it may take.
class PaginaPlanoNotas : public QWidget {
    Q_OBJECT

public:
    PaginaPlanoNotas(const TDmPlano &plano, TDmPlanoNota &planoNota, ConciliacaoNota &acoes,
                     QWidget *parent = nullptr);

    // The page is chosen: reads the plans, then the chosen plan's notes.
    void Abre();
    // Reads the plan list again, as after a report.
    void RelePlanos();
    // A note was registered: the plan's ties and the notes it may take are read again.
    void ReleNotas();

    void AdicionaNota();
    void RetiraNota();

    GradePesquisa *planos() const { return m_planos; }
    GradePesquisa *disponiveis() const { return m_disponiveis; }
    GradeVinculosNota *vinculos() const { return m_vinculos; }
    QLabel *nomePlano() const { return m_lblNomePlano; }
    QPushButton *btnAdiciona = nullptr;
    QPushButton *btnRetira = nullptr;
    QPushButton *btnCadastrarNota = nullptr;

signals:
    void voltar();
    void cadastraNota();

private:
    void mudouPlano();
    void atualizaBotoes();

    const TDmPlano &m_plano;
    TDmPlanoNota &m_planoNota;
    ConciliacaoNota &m_acoes;
    GradePesquisa *m_planos;
    GradePesquisa *m_disponiveis;
    GradeVinculosNota *m_vinculos;
    QLabel *m_lblNomePlano;
};
