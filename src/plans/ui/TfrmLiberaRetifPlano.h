#pragma once

#include "plans/LiberaRetificacao.h"
#include "widgets/TfrmModBase.h"

class QPushButton;
class QTableView;
class ModeloLinhas;
class TFrameFiltro;

// The registered plans already sent, filtered by the user; the selected ones are released so that
// they can be corrected and sent again.
class TfrmLiberaRetifPlano : public TfrmModBase {
    Q_OBJECT

public:
    TfrmLiberaRetifPlano(TDmConexao &conexao, const TOperadora &operadora, QWidget *parent = nullptr);

    QTableView *grade() const { return m_grade; }
    void ExecutaFiltro();
    void LimpaFiltro();
    // "Liberar": the selected registrations.
    void Libera();

private:
    void carrega(const FiltroCondicao::Condicao &filtro);

    LiberaRetificacao m_libera;
    TFrameFiltro *m_filtro;
    ModeloLinhas *m_modelo;
    QTableView *m_grade;
    QPushButton *m_liberar;
};
