#pragma once

#include "TfrmModBase.h"

class QLabel;
class QPushButton;
class QStackedWidget;

// The conciliation wizard: a first page on which the user picks one of two ways to conciliate,
// and one page per way. A derived window gives the captions, fills the two option pages and
// provides the print action.
class TfrmModeloConciliacao : public TfrmModBase {
    Q_OBJECT

public:
    enum Pagina { Inicial, Opcao1, Opcao2 };

    explicit TfrmModeloConciliacao(QWidget *parent = nullptr);

    Pagina PaginaAtual() const;

public slots:
    // Back to the first page, where the user chooses again.
    void Volta();

protected:
    // Before an option's page shows: the derived window reads its lists. False keeps the window
    // where it is.
    virtual bool EntraPagina(Pagina opcao) = 0;
    virtual void actImprimirExecute() = 0;

    // The page of an option, without a layout: the derived window gives it one.
    QWidget *pagina(Pagina opcao) const;

    QLabel *pnlTitulo = nullptr;
    QPushButton *btnSair = nullptr;
    QLabel *pnlDefina = nullptr;
    QPushButton *btnOpcao1 = nullptr;
    QPushButton *btnOpcao2 = nullptr;
    QPushButton *btnVoltar = nullptr;
    QPushButton *btnImprimir = nullptr;

private:
    void mostra(Pagina pagina);

    QStackedWidget *m_paginas = nullptr;
};
