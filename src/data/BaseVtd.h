#pragma once

#include <QList>
#include <QSqlRecord>
#include <QString>

class TDmConexao;

// The older system's database (VTD.mdb) as the imports from it find, open and read it.
class BaseVtd {
public:
    static const QString nomeArquivo; // "VTD.mdb"

    // The VTD.mdb lying in diretorio, or an empty text.
    static QString CaminhoPadrao(const QString &diretorio);
    // The file itself is named VTD.mdb, in any letter case.
    static bool NomeValido(const QString &caminho);
    // Opens the file and tries its operators and tabela; a refusal is told to the user and
    // answers false with the connection closed.
    static bool Conecta(TDmConexao &conexao, const QString &caminho, const QString &tabela);
    // Every row the statement gives, read whole; the connection is closed afterwards.
    static QList<QSqlRecord> LeTodas(TDmConexao &conexao, const QString &sql);
};
