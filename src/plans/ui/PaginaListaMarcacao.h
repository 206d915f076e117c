#pragma once

#include <QWidget>

#include "plans/InfoPlano.h"

class QListWidget;

// A check list page of the plan information: the free-choice coverage types or the additional
// services, ticked and enabled as the core says.
class PaginaListaMarcacao : public QWidget {
    Q_OBJECT

public:
    PaginaListaMarcacao(InfoPlano &info, InfoPlano::Lista lista, const QString &cabecalho, QWidget *parent = nullptr);

    void atualiza();
    // "Marcar todos" / "Desmarcar todos".
    void marcaTodos(bool marca);

private:
    InfoPlano &m_info;
    InfoPlano::Lista m_lista;
    QListWidget *m_itens;
};
