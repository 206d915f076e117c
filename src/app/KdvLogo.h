#pragma once

#include <QLabel>

// The regulator's mark as the windows show it: its acronym on a green plate.
class KdvLogo : public QLabel {
    Q_OBJECT

public:
    explicit KdvLogo(int height, QWidget *parent = nullptr);
};
