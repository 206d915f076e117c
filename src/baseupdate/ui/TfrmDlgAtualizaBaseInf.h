#pragma once

#include "widgets/TfrmModBase.h"

#include "baseupdate/TdmAtualizaBase.h"

class TDmConexao;

// Explains what the base update of the given mode does; "Ok" opens the update window.
class TfrmDlgAtualizaBaseInf : public TfrmModBase {
    Q_OBJECT

public:
    TfrmDlgAtualizaBaseInf(TDmConexao &conexao, TdmAtualizaBase::Modo modo, QWidget *parent = nullptr);

    // True when the update window ran the update to its end: the caller ends the program.
    bool deveEncerrar() const { return m_deveEncerrar; }

private:
    void abreAtualizacao();

    TDmConexao &m_conexao;
    const TdmAtualizaBase::Modo m_modo;
    bool m_deveEncerrar = false;
};
