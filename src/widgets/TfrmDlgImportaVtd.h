#pragma once

#include <QStringList>

#include "TfrmModBase.h"
#include "platform/Progress.h"

class BarraProgresso;
class CampoArquivo;
class QLineEdit;
class QPushButton;

// The imports from the older system's VTD.mdb: a file field, Importar, Cancelar and a progress bar.
// The file beside the program is offered at once; otherwise the user is asked for it. The derived
// dialog connects to the file, imports, and lists the rows it refused.
class TfrmDlgImportaVtd : public TfrmModBase {
    Q_OBJECT

public:
    struct Textos {
        QString titulo;       // the window's caption
        QString rotulo;       // above the file field
        QString tituloEscolha; // the file dialog's title
        QString dicaArquivo;   // the file field's hint
        bool barraOcultaAteImportar = false;
    };

    // caminhoPadrao: VTD.mdb beside the program, or empty.
    TfrmDlgImportaVtd(const Textos &textos, const QString &caminhoPadrao, QWidget *parent = nullptr);

    QLineEdit *campoArquivo() const;
    // Asks for the file when none was given, then connects, imports under the hourglass, lists the
    // refused rows and closes.
    void Importa();

protected:
    // A refusal is told to the user and answers false.
    virtual bool conecta(const QString &caminho) = 0;
    // Answers the lines of the rows refused.
    virtual QStringList importa(const ProgressCallback &progresso) = 0;
    virtual void mostraErros(const QStringList &erros) = 0;

private:
    CampoArquivo *m_arquivo;
    QPushButton *m_btnImportar;
    QPushButton *m_btnCancelar;
    BarraProgresso *m_pbImportacao;
};
