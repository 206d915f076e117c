#pragma once

#include <functional>

#include "widgets/ModeloLinhas.h"

class QBoxLayout;
class QPushButton;
class QWidget;

// What the two pages of the note conciliation share: the columns of their note and plan lists,
// their layout and the way an action runs.
namespace PartesConciliacao {

// A note list; tituloPlano titles the plan named in the note.
QList<ModeloLinhas::Coluna> Notas(const QString &tituloPlano = QStringLiteral("Plano informado na Nota Técnica"));
// A plan list: the plans to choose from, or with emVinculos the shorter titles of the ties.
QList<ModeloLinhas::Coluna> Planos(bool emVinculos);

// The page's title panel with its back button (named nomeVoltar), which calls voltar.
QBoxLayout *Cabecalho(const QString &titulo, const QString &nomeVoltar, QWidget *pagina,
                      const std::function<void()> &voltar);
// The bottom of a page: the ties on the left, the two buttons between, the choices on the right.
QBoxLayout *Selecao(QWidget *vinculados, QPushButton *adiciona, QPushButton *retira, QWidget *disponiveis);

// Runs acao with the hourglass; an error is shown as the main window shows what no window
// handled. Answers what acao answered, false after an error.
bool Executa(const std::function<bool()> &acao);

} // namespace PartesConciliacao
