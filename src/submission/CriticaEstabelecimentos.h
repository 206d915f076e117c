#pragma once

#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

class TDmExportacao;

// The establishment register as the submission file needs it. An establishment that fails is kept
// out of the file, and so is every plan linked to it: its errors are filed under those plans by the
// network check. The missing municipality of an establishment no plan links to is listed under
// "TODOS OS PLANOS", as it blocks no plan.
class CriticaEstabelecimentos {
public:
    struct Erro {
        QString campo;
        QString mensagem; // "Estabelecimentos de Saúde - ..." naming the establishment's document
    };
    // By ID_ESTB_SAUD, the establishments that failed and why.
    using Excluidos = QHash<int, QList<Erro>>;

    CriticaEstabelecimentos(const QSqlDatabase &db, TDmExportacao &exportacao);

    // Checks every row of TB_Estab_Saude.
    Excluidos Critica();

private:
    struct Estabelecimento {
        QString documento; // CD_CNPJ_ESTB_SAUD as stored, trimmed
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
    static Erro erro(const Falha &falha, const QString &documento);

    QSqlDatabase m_db;
    TDmExportacao &m_exportacao;
};
