/*
 * Creates a named QPushButton under parent, setting its tooltip only when dica is not empty.
 */
#include "NovoBotao.h"

#include <QPushButton>

QPushButton *NovoBotao(const QString &texto, const QString &nome, QWidget *parent, const QString &dica)
{
    auto *botao = new QPushButton(texto, parent);
    botao->setObjectName(nome);
    if (!dica.isEmpty())
        botao->setToolTip(dica);
    return botao;
}
