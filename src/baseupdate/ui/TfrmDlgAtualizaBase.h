#pragma once

#include <optional>

#include "widgets/TfrmModBase.h"

#include "baseupdate/TdmAtualizaBase.h"
#include "widgets/CursorEspera.h"

class QAction;
class QLabel;
class CampoArquivo;
class QLineEdit;
class QProgressBar;
class TDmConexao;

// Asks for the package received from the regulator and runs the base update with it.
class TfrmDlgAtualizaBase : public TfrmModBase {
    Q_OBJECT

public:
    TfrmDlgAtualizaBase(TDmConexao &conexao, TdmAtualizaBase::Modo modo, QWidget *parent = nullptr);

    // True once the update ran to its end (done or not done): the caller ends the program.
    bool deveEncerrar() const { return m_deveEncerrar; }

private:
    void inicia();
    void atualizaAcoes();
    void mostraOcupado(bool ocupado);
    void mostraPasso(int passo);
    void mostraLinha(const QString &tabela, int linha, int total);

    TdmAtualizaBase m_atualizacao;
    bool m_deveEncerrar = false;
    bool m_executando = false;
    CampoArquivo *m_arquivo;
    QLineEdit *m_fleCaminho;
    QWidget *m_progresso;
    QProgressBar *m_pbTotal;
    QLabel *m_lblArquivo;
    QProgressBar *m_pbArquivo;
    QAction *m_actIniciar;
    QAction *m_actSair;
    std::optional<CursorEspera> m_cursorEspera;
};
