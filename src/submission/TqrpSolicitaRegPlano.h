#pragma once

#include <QList>
#include <QMap>
#include <QString>

#include "reports/PreparedReport.h"
#include "submission/ErroCarga.h"

// The errors of a check or send run, grouped by plan, with the plan's codes as descriptions.
class TqrpSolicitaRegPlano {
public:
    static const QString tituloPadrao; // "Relatório de erros ocorridos no envio de dados para a KDV"

    // The descriptions of the contract, coverage and segmentation codes (blank when not found).
    struct Descricoes {
        QMap<int, QString> contratacao;
        QMap<int, QString> abrangencia;
        QMap<int, QString> segmentacao;
    };

    TqrpSolicitaRegPlano(const QList<ErroCarga> &erros, const Descricoes &descricoes,
                         const QString &titulo = tituloPadrao);
    PreparedReport prepara() const;

private:
    QList<ErroCarga> m_erros;
    Descricoes m_descricoes;
    QString m_titulo;
};
