#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

class TDmConexao;

// The states and their municipalities, for the state and municipality lists of the windows.
class TDmMunicipio {
public:
    struct Municipio {
        int ID_MUNC = 0;
        QString CD_UF;
        QString NM_MUNC;
    };
    struct Uf {
        QString CD_UF;
        QString NM_UF;
        int CD_REGIAO_BRASIL = 0;
        QList<Municipio> Municipios; // by name
    };

    explicit TDmMunicipio(TDmConexao &conexao);

    // Every state by CD_UF, read at creation.
    const QList<Uf> &cdsUF() const { return m_ufs; }
    // Empty for an unknown municipality.
    QString UfDoMunicipio(int idMunc) const;

    // The states by CD_UF, each with those municipalities the statement selects (ID_MUNC, CD_UF,
    // NM_MUNC), in the statement's order.
    static QList<Uf> UfsComMunicipios(const QSqlDatabase &db, const QString &sqlMunicipios,
                                      const QVariantList &params = {});

private:
    TDmConexao &m_conexao;
    QList<Uf> m_ufs;
};
