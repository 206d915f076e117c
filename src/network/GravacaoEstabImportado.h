#pragma once

#include <optional>

#include <QSqlQuery>
#include <QString>

#include "Estabelecimento.h"

class TDmConexao;
class TDmHospital;

// The table side of the establishment import: finding the establishment a line stands for and
// writing the line, each through a statement prepared once per import.
class GravacaoEstabImportado {
public:
    GravacaoEstabImportado(TDmConexao &conexao, TDmHospital &hospital, const QString &codigoOperadora);

    // By document and CNES, else by document alone; without a document, by CNES among the
    // establishments without one.
    std::optional<Estabelecimento> Localiza(const QString &documento, const QString &cnes);
    // Inserts, or updates the establishment of that id. A failure undoes this line alone, leaving
    // the lines before it in the open transaction, and throws.
    void Grava(const Estabelecimento &valores, std::optional<int> idExistente);

private:
    std::optional<Estabelecimento> primeiro(QSqlQuery &consulta, const QVariantList &valores);

    TDmConexao &m_conexao;
    TDmHospital &m_hospital;
    QString m_codigoOperadora;
    QSqlQuery m_porDocumentoCnes;
    QSqlQuery m_porDocumento;
    QSqlQuery m_porCnesSemDocumento;
    QSqlQuery m_inclui;
    QSqlQuery m_altera;
};
