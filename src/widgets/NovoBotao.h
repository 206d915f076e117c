#pragma once

#include <QString>

class QPushButton;
class QWidget;

// A window's button with the object name its tests and tools find it by, and its hint when it has one.
QPushButton *NovoBotao(const QString &texto, const QString &nome, QWidget *parent, const QString &dica = {});
