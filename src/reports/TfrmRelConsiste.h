#pragma once

#include <QList>
#include <QVariantMap>

#include "PreparedReport.h"

// The error list of a load or a send, on its own page header ("Sistema de VTD", no operator band).
// Rows carry Sequencia, NomeCampo, NomeErro and linhaArquivo.
class TfrmRelConsiste {
public:
    // 0: establishment import (with the file line); 1: plans sent to the regulator; 2 or more: generic.
    TfrmRelConsiste(int modo, const QList<QVariantMap> &erros);
    PreparedReport prepara() const;

private:
    int m_modo;
    QList<QVariantMap> m_erros;
};
