#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

// A file name typed or chosen through "..." (the installed prompter's file dialog), shown with the
// system's separators.
class CampoArquivo : public QWidget {
    Q_OBJECT

public:
    // nomeCampo and nomeBotao name the line edit and the button; titulo and filtro go to the dialog.
    CampoArquivo(const QString &nomeCampo, const QString &nomeBotao, const QString &titulo,
                 const QString &filtro, QWidget *parent = nullptr);

    QLineEdit *campo() const { return m_campo; }
    QToolButton *botao() const { return m_botao; }
    // What was typed or chosen, trimmed, with '/' separators.
    QString caminho() const;
    // The "..." button: asks for the file; answers whether one was chosen.
    bool escolhe();

private:
    QString m_titulo;
    QString m_filtro;
    QLineEdit *m_campo;
    QToolButton *m_botao;
};
