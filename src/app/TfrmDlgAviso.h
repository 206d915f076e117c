#pragma once

#include "widgets/TfrmModDialogo.h"

// The notice about split plans, their fees, notes and commercial names, shown once per run.
class TfrmDlgAviso : public TfrmModDialogo {
    Q_OBJECT

public:
    explicit TfrmDlgAviso(QWidget *parent = nullptr);

    static QString texto();
};
