#pragma once

#include <QList>
#include <QString>

// The national lists of municipalities, federative units and regions built into the program.
// Each list is read on first use and kept for the run.
class ReferenceData {
public:
    struct Municipio {
        int idMunc = 0; // 7-digit IBGE code; its first two digits are the unit's cdIbgeUf
        QString cdUf;
        QString nmMunc;
    };
    struct Uf {
        QString cdUf;
        QString nmUf;
        int cdRegiao = 0;
        int cdIbgeUf = 0;
    };
    struct Regiao {
        int cd = 0;
        QString descricao;
    };

    static const QList<Municipio> &municipios();
    static const QList<Uf> &ufs();
    static const QList<Regiao> &regioes();
};
