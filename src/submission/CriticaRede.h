#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include "platform/DirectQuery.h"
#include "submission/CriticaEstabelecimentos.h"

struct ContextoPlano;
class AreaAbrangencia;
class TDmExportacao;
class TDmPlano;

// The plan's network of establishments: its links, and whether it reaches the plan's coverage area.
// A split is judged by its registered plan's network. Plans come in registration order, so the
// network last read is kept and the splits that follow their registered plan read it once.
class CriticaRede {
public:
    // ufsDoPais: every state, which a national plan's network must reach.
    CriticaRede(const QSqlDatabase &db, TDmExportacao &exportacao, const TDmPlano &dmPlano,
                AreaAbrangencia &area, const QStringList &ufsDoPais, const QDate &hoje);

    // The links; false when one fails. excluidos: establishments that failed their own checks,
    // whose errors are filed under the plan they block.
    bool Critica(const ContextoPlano &c, const CriticaEstabelecimentos::Excluidos &excluidos);
    // The network against the coverage area; false when it falls short.
    bool CriticaArea(const ContextoPlano &c);

private:
    struct Vinculo {
        int ID_ESTB_SAUD = 0;
        bool novo = false; // LG_NOVO "S"
        int data = 0;      // DT_VINCULO as yyyymmdd where a rule reads it, else 0
    };
    struct Rede {
        int seqPlano = -1;
        QList<Vinculo> vinculos;
        bool locaisLidos = false;
        QSet<int> municipios; // with a linked establishment
        QSet<QString> ufs;
    };

    const Rede &rede(const ContextoPlano &c);
    // The establishment's municipality (0 when not informed); SemEstabelecimento when there is
    // no such establishment.
    int municipioDe(int idEstbSaud);
    bool cadastrado(int idEstbSaud);
    int seqRede(const ContextoPlano &c);
    const Rede &locais(const ContextoPlano &c);
    bool criticaVinculos(const ContextoPlano &c, const Rede &rede,
                         const CriticaEstabelecimentos::Excluidos &excluidos);
    void registraExcluidos(const ContextoPlano &c, const Rede &rede,
                           const CriticaEstabelecimentos::Excluidos &excluidos);
    bool falha(const ContextoPlano &c, const QString &campo, const QString &mensagem);

    TDmExportacao &m_exportacao;
    const TDmPlano &m_dmPlano;
    AreaAbrangencia &m_area;
    QStringList m_ufsDoPais;
    int m_hoje = 0; // yyyymmdd
    QString m_amanha;
    QSqlDatabase m_db;
    DirectQuery m_qryVinculos;
    QString m_nrRegistroLido;
    int m_seqRegistroLido = 0;
    Rede m_rede;
    // Read once, when first needed: every establishment with its municipality, and every
    // municipality with its state.
    static constexpr int SemEstabelecimento = -1;
    QList<int> m_municipioPorId;
    QHash<int, int> m_municipioEsparso;
    bool m_estabelecimentosLidos = false;
    QHash<int, int> m_ufDoMunicipio; // index in m_ufs
    QStringList m_ufs;
};
