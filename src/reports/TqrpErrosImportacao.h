#pragma once

#include <QList>
#include <QString>

#include "PreparedReport.h"

class TOperadora;

// The generic error list: a numbered message per row, under the title the list was given.
class TqrpErrosImportacao {
public:
    struct Erro {
        int numero;
        QString mensagem;
    };

    TqrpErrosImportacao(const QString &titulo, const QList<Erro> &erros, const TOperadora &operadora);
    PreparedReport prepara() const;

private:
    QString m_titulo;
    QList<Erro> m_erros;
    const TOperadora &m_operadora;
};
