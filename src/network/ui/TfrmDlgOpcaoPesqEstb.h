#pragma once

#include "widgets/TfrmModDialogo.h"

class QButtonGroup;
class QLineEdit;

// Asks which establishments a search over a large register lists: a classification, all, or the
// one with a document.
class TfrmDlgOpcaoPesqEstb : public TfrmModDialogo {
    Q_OBJECT

public:
    static constexpr int Todos = 0;
    static constexpr int PorDocumento = -1;

    explicit TfrmDlgOpcaoPesqEstb(QWidget *parent = nullptr);

    // 1 to 3, Todos or PorDocumento.
    int opcao() const;
    QString documento() const;

private:
    QButtonGroup *m_opcoes = nullptr;
    QLineEdit *m_documento = nullptr;
};
