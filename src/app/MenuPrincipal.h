#pragma once

#include <QList>
#include <QString>

// The main menu as a table: where each entry sits, its caption and hint, and whether it is in use
// or kept hidden.
struct MenuPrincipal {
    enum class Estado { Ativa, Oculta };

    struct Entrada {
        QString menu;    // top-level caption
        QString submenu; // empty for an entry of the top level menu
        QString nome;    // the action's object name
        QString caption;
        QString hint;
        Estado estado = Estado::Ativa;
        bool separadorAntes = false;
        bool submenuOculto = false;
    };

    static const QList<Entrada> &entradas();
};
