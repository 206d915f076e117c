#pragma once

#include <QApplication>
#include <QKeySequence>
#include <QStringList>
#include <QTest>
#include <QWidget>

// Plays a keyboard journey on the window: each step is a key in QKeySequence's portable text
// ("Ins", "Ctrl+PgDown", "Esc") or, after "=", text typed as it stands. Keys go where the cursor is.
inline void PercorreComTeclado(QWidget &janela, const QStringList &passos)
{
    for (const QString &passo : passos) {
        QWidget *alvo = QApplication::focusWidget() ? QApplication::focusWidget() : &janela;
        if (passo.startsWith(u'=')) {
            QTest::keyClicks(alvo, passo.mid(1));
            continue;
        }
        const QKeyCombination tecla = QKeySequence(passo, QKeySequence::PortableText)[0];
        QTest::keyClick(alvo, tecla.key(), tecla.keyboardModifiers());
    }
}
