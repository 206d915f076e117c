#pragma once

#include <QList>
#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

class TDmExportacao;

// The establishment register as the submission file needs it. An establishment that fails is kept
// out of the file; its errors are listed only when a plan links to it, except the missing
// municipality, which is listed for every establishment.
class CriticaEstabelecimentos {
public:
    CriticaEstabelecimentos(const QSqlDatabase &db, TDmExportacao &exportacao);

    // Checks every row of TB_Estab_Saude; answers the ID_ESTB_SAUD of those that failed.
    QSet<int> Critica();

private:
    struct Estabelecimento {
        QString documento; // CD_CNPJ_ESTB_SAUD as stored
        QString cnes;      // trimmed, as are the texts below
        QVariant classificacao;
        QString razaoSocial;
        int tipo = 0; // CD_TIPO_ESTB_SAUD; NULL reads 0
        int idMunc = 0;
        QString tipoContrato;
        QString operadoraIntermediaria;
        QVariant inicioPrestacao;
        QString disponibilidade;
    };
    struct Falha {
        QString campo;
        QString mensagem;
        bool semMunicipio = false;
    };

    static QList<Falha> falhas(const Estabelecimento &e);
    void registra(const Falha &falha, const QString &documento);

    QSqlDatabase m_db;
    TDmExportacao &m_exportacao;
};
