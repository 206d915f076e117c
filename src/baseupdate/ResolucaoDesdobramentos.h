#pragma once

#include <QList>
#include <QSqlRecord>
#include <QString>

class ContextoMesclagem;

// A registration's segmentation, contract type and coverage brought to the regulator's main plan.
// A local main plan that stands for several products (a split marker) takes the data of the split
// the regulator registered; the other splits become copies.
class ResolucaoDesdobramentos {
public:
    ResolucaoDesdobramentos(ContextoMesclagem &contexto, const QSqlRecord &principalPacote);
    void executa(const QString &registro);

private:
    void resolveAtributo(const QString &registro, const QString &atributo, const QList<int> &marcadores);
    bool assumeDesdobramento(const QString &registro, qint64 principal, const QString &atributo,
                             const QVariant &valor);
    void excluiDesdobramentos(const QString &registro);

    ContextoMesclagem &m_contexto;
    const QSqlRecord m_principalPacote;
};
