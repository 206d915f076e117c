#pragma once

#include <optional>

#include <QHash>
#include <QString>

#include "Estabelecimento.h"
#include "platform/DirectQuery.h"

class TDmConexao;
class TDmHospital;

// The table side of the establishment import: finding the establishment a line stands for and
// writing the line, each through a statement prepared once per import and run straight on SQLite,
// as the import runs them once or twice for every line of files of any size.
class GravacaoEstabImportado {
public:
    GravacaoEstabImportado(TDmConexao &conexao, TDmHospital &hospital, const QString &codigoOperadora);

    // By document and CNES, else by document alone; without a document, by CNES among the
    // establishments without one. Only the id and what the regulator check reads are filled in.
    std::optional<Estabelecimento> Localiza(const QString &documento, const QString &cnes);
    // Inserts, or updates the establishment of that id, inside a savepoint: a failure undoes this
    // line alone, leaving the lines before it in the open transaction, and throws.
    void Grava(const Estabelecimento &valores, std::optional<int> idExistente);

private:
    // Dates as the table keeps them; a file holds few distinct ones, and formatting each anew
    // costs more than the insert.
    QVariant dataOuNula(const QDate &data);
    // The columns a line sets, in the order of both statements.
    QVariantList valoresLinha(const Estabelecimento &e);
    static void executa(DirectQuery &comando, const QVariantList &valores = {});

    TDmHospital &m_hospital;
    QString m_codigoOperadora;
    DirectQuery m_porDocumento;
    DirectQuery m_porCnesSemDocumento;
    DirectQuery m_inclui;
    DirectQuery m_altera;
    DirectQuery m_abreLinha;
    DirectQuery m_fechaLinha;
    DirectQuery m_desfazLinha;
    QHash<qint64, QString> m_datas; // by Julian day
    // The id the next insert takes: read once, then counted, as only this import writes the table
    // while it runs (the folder is held), sparing a query per line.
    std::optional<int> m_proximoId;
};
