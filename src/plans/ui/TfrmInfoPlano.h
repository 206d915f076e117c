#pragma once

#include "plans/InfoPlano.h"
#include "widgets/TfrmModBase.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class PaginaAreaAtuacao;
class PaginaDadosGerais;
class PaginaListaMarcacao;
class TDMReqInfo;
class TdmInfoPlano;

// The registration information of one plan row: its general data, area, free-choice coverage
// types, additional services and network. "Confirmar" hands everything to the core, which checks
// and writes it in one transaction.
class TfrmInfoPlano : public TfrmModBase {
    Q_OBJECT

public:
    enum Pagina { DadosGerais, Area, LivreEscolha, Servicos, Rede };

    TfrmInfoPlano(TDmConexao &conexao, const TDMReqInfo &reqInfo, const TdmInfoPlano &dmInfoPlano, int seqPlano,
                  QWidget *parent = nullptr);

    InfoPlano &info() { return m_info; }
    QTabWidget *paginas() const { return m_paginas; }
    // Shows again what the core holds, on every page.
    void Atualiza();
    void Confirma();

private:
    QWidget *cabecalho();
    QWidget *paginaRede();
    void paginaMudou(int pagina);

    InfoPlano m_info;
    QLineEdit *m_nome;
    QTabWidget *m_paginas;
    PaginaDadosGerais *m_dadosGerais;
    PaginaAreaAtuacao *m_area;
    PaginaListaMarcacao *m_livreEscolha;
    PaginaListaMarcacao *m_servicos;
    QWidget *m_rede;
    QPushButton *m_confirmar;
    QPushButton *m_marcarTodos;
    QPushButton *m_desmarcarTodos;
    QLabel *m_protocolo;
};
