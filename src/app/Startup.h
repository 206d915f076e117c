#pragma once

#include <memory>

#include <QString>

#include "ModulosDados.h"

class TFrmSplach;
class TfrmPrincipal;

// The program's entry: checks the data file, opens it under the splash, creates the data modules in
// their order and shows the main window. The event loop is the caller's.
class Startup {
public:
    enum class Desfecho {
        ArquivoAusente,      // no data file: only the message was shown
        BaseNaoAtualizada,   // not current: the message and the base update in replace mode
        FalhaAbertura,       // the data file could not be opened: the error was shown
        VersaoDesatualizada, // a newer version is listed: the program ends
        JanelaPrincipal,     // the main window is shown; run the event loop
    };

    explicit Startup(const QString &dataDirectory);
    ~Startup();

    Desfecho executa();

    TfrmPrincipal *janelaPrincipal() const { return m_principal.get(); }
    ModulosDados &modulos() { return m_modulos; }

private:
    Desfecho abreBase(TFrmSplach &splash);
    void atualizaBase();

    QString m_diretorio;
    ModulosDados m_modulos;
    std::unique_ptr<TfrmPrincipal> m_principal;
};
