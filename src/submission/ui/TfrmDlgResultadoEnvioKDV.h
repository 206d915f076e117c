#pragma once

#include <QDateTime>

#include "widgets/TfrmModBase.h"

// How a send run ended: the protocol and counts, or why nothing was sent.
class TfrmDlgResultadoEnvioKDV : public TfrmModBase {
    Q_OBJECT

public:
    enum class Forma { Enviado, Erros, NadaEnviado };

    TfrmDlgResultadoEnvioKDV(Forma forma, QWidget *parent = nullptr, const QString &protocolo = {},
                             const QDateTime &data = {}, int enviados = 0, int naoEnviados = 0);

    static QString mensagem(Forma forma, int naoEnviados);
};
