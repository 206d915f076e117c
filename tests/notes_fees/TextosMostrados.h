#pragma once

#include <QStringList>

#include "support/ScriptedPrompter.h"

// The texts of the messages shown, in order.
inline QStringList textos(const QList<ScriptedPrompter::Shown> &mensagens)
{
    QStringList lista;
    for (const auto &mensagem : mensagens)
        lista << mensagem.text;
    return lista;
}
