#pragma once

#include <QString>

#include "Prompter.h"

// What the main window shows for an error no window handled (TrataMensagemErro): the text, the
// kind of message, and whether the program must end afterwards.
struct TraducaoErro {
    QString texto;
    Prompter::Kind tipo = Prompter::Kind::Error;
    bool encerra = false;
};

TraducaoErro TraduzMensagemErro(const QString &mensagem);
