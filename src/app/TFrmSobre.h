#pragma once

#include "widgets/TfrmModBase.h"

// What the program is for, with its name and the regulator's mark.
class TFrmSobre : public TfrmModBase {
    Q_OBJECT

public:
    explicit TFrmSobre(QWidget *parent = nullptr);
};
