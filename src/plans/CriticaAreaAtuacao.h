#pragma once

#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The rules a plan's chosen states or municipalities must satisfy for its coverage kind. The two
// reference counts are read once per object, so that one object serves a whole run of plans.
class CriticaAreaAtuacao {
public:
    struct Municipio {
        int ID_MUNC = 0;
        QString CD_UF;
        QString NM_MUNC;
    };

    static constexpr int RegiaoNaoDefinida = -1;

    explicit CriticaAreaAtuacao(const QSqlDatabase &db);

    // Appends "O plano ..." for each rule the area breaks. ufs is the area of kinds 2 and 3,
    // municipios that of the other kinds; regiaoAtuacao is the operator's, or RegiaoNaoDefinida.
    void Verifica(int cdAbrangencia, const QStringList &ufs, const QList<Municipio> &municipios,
                  int regiaoAtuacao, QStringList &mensagens);
    // The 50% rule of a group of municipalities: true when the area takes more than half of a
    // state it must not.
    bool ExcedeMetade(const QList<Municipio> &municipios);

private:
    int totalUfs();
    int municipiosDaUf(const QString &uf);

    QSqlDatabase m_db;
    int m_totalUfs = -1;
    QHash<QString, int> m_municipiosPorUf;
};
