#pragma once

#include <QString>

class QLabel;
class QWidget;

// A window's title panel: the text in bold on a raised panel, found by its object name.
QLabel *NovoTitulo(const QString &texto, const QString &nome, QWidget *parent);
