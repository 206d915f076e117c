#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include "plans/CriticaAreaAtuacao.h"
#include "platform/DirectQuery.h"

// A plan's coverage area as the checks read it: its municipalities for coverage kinds 4 and 5,
// its states otherwise. The statements are prepared once; the last plan's area is kept, since the
// coverage-area and area-network checks of a plan both read it.
class AreaAbrangencia {
public:
    struct Area {
        QStringList ufs;
        QList<CriticaAreaAtuacao::Municipio> municipios;
    };

    AreaAbrangencia(const QSqlDatabase &db, const QString &cdOper);

    static bool porMunicipio(int cdAbrangencia) { return cdAbrangencia == 4 || cdAbrangencia == 5; }
    const Area &Abre(int cdAbrangencia, int seqPlano);

private:
    QString m_cdOper;
    DirectQuery m_qryMunicipios;
    DirectQuery m_qryUfs;
    int m_seqPlano = 0;
    bool m_porMunicipio = false;
    bool m_lida = false;
    Area m_area;
};
