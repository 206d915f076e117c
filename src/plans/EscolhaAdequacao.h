#pragma once

class DefineAbrangencia;
class OpcoesContrato;

// How the product definition lets the user choose: the windows show the options and coverage
// dialogs, tests answer from a script. Each call returns once the dialog was confirmed or cancelled.
class EscolhaAdequacao {
public:
    virtual ~EscolhaAdequacao() = default;
    virtual void escolheOpcoes(OpcoesContrato &opcoes) = 0;
    virtual void escolheAbrangencia(DefineAbrangencia &abrangencia) = 0;
};
