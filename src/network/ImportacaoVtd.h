#pragma once

#include <QSqlQuery>
#include <QString>
#include <QStringList>

#include "platform/Progress.h"

class QSqlRecord;
class TDmConexao;
class TDmHospital;
class TOperadora;

// Copies the operator's establishments from the older system's database (VTD.mdb) into
// TB_Estab_Saude. Every row is checked; the ones that fail are listed and left out.
class ImportacaoVtd {
public:
    struct Resultado {
        bool realizada = false; // false: the file holds none of the operator's establishments
        int importados = 0;
        QStringList erros; // each the row's document followed by the message
    };

    static const QString nomeArquivo;  // "VTD.mdb"
    static const QString tituloErros;  // the error list's title

    ImportacaoVtd(TDmConexao &conexao, TDmHospital &hospital, const TOperadora &operadora);
    ~ImportacaoVtd();
    ImportacaoVtd(const ImportacaoVtd &) = delete;
    ImportacaoVtd &operator=(const ImportacaoVtd &) = delete;

    // The VTD.mdb lying in diretorio, or an empty text.
    static QString CaminhoPadrao(const QString &diretorio);
    // The file itself is named VTD.mdb, in any letter case.
    static bool NomeValido(const QString &caminho);

    // Opens the file and tries the two tables the import reads; a refusal is told to the user and
    // answers false with the connection closed.
    bool Conecta(const QString &caminho);
    // Imports from the connected file, tells the user the outcome and closes the connection. A
    // write that fails ends the import: the rows written before it stay, and the failure is listed
    // with the row's document.
    Resultado Importa(const ProgressCallback &progresso = {});
    // The messages the row fails with, in the order of the checks; empty when it may be imported.
    QStringList Valida(const QSqlRecord &registro);

private:
    void grava(const QSqlRecord &registro);

    TDmConexao &m_conexao;
    TDmHospital &m_hospital;
    const TOperadora &m_operadora;
    QSqlQuery m_insere;
};
