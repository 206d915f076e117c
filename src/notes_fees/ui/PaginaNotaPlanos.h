#pragma once

#include <QWidget>

class ConciliacaoNota;
class GradePesquisa;
class GradeVinculosNota;
class QPushButton;
class TDmPlanoNota;

// The note-first page of the note conciliation: the user picks a note, sees the plans it is tied
// to and ties or unties the plans it may go to.
class PaginaNotaPlanos : public QWidget {
    Q_OBJECT

public:
    PaginaNotaPlanos(TDmPlanoNota &planoNota, ConciliacaoNota &acoes, QWidget *parent = nullptr);

    // The page is chosen: reads the notes, the plans the chosen note may go to and its ties.
    void Abre();
    // Reads the note list again, as after a report.
    void ReleNotas();

    void AdicionaPlano();
    void RetiraPlano();

    GradePesquisa *notas() const { return m_notas; }
    GradePesquisa *disponiveis() const { return m_disponiveis; }
    GradeVinculosNota *vinculos() const { return m_vinculos; }
    QPushButton *btnAdiciona = nullptr;
    QPushButton *btnRetira = nullptr;
    QPushButton *btnCadastrarNota = nullptr;

signals:
    void voltar();
    void cadastraNota();

private:
    void mudouNota();
    // The note's ties and the plans it may go to, read again.
    void releSelecao();
    void mostraVinculos();
    void atualizaBotoes();

    TDmPlanoNota &m_planoNota;
    ConciliacaoNota &m_acoes;
    GradePesquisa *m_notas;
    GradePesquisa *m_disponiveis;
    GradeVinculosNota *m_vinculos;
};
