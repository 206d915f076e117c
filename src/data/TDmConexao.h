#pragma once

#include <functional>
#include <memory>

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

#include "platform/Progress.h"

class DataFolderLock;
class ReadOnlyDataFile;
class SqlConnection;

// The program's one connection to its data file "Requinfo.mdb" (SQLite content), the general
// query, the transaction helpers and the second connection to the older system's database.
class TDmConexao {
public:
    static const QString nomeArquivoDados; // "Requinfo.mdb"

    // dataDirectory is where Requinfo.mdb lives; a trailing separator is added when missing.
    explicit TDmConexao(const QString &dataDirectory);
    ~TDmConexao();
    TDmConexao(const TDmConexao &) = delete;
    TDmConexao &operator=(const TDmConexao &) = delete;

    // The data directory of this run: QELM_DATA_DIR when set, else the program's own directory.
    static QString diretorioPadrao();

    void DefineBarraProgresso(ProgressCallback progress);
    // Holds the data folder for this object's life before anything touches the file; refuses with
    // QelmError when another program holds it.
    bool ConectaBase();
    // Refuses a damaged SQLite file with QelmError, leaving it as it was; any other failure answers
    // false with the file as it was.
    bool CompactaBase(const QString &caminho);
    bool BaseAtualizada();
    // Closes the data file's connection so the file can be copied over; ConectaBase opens it again.
    // The data folder stays held.
    void desconecta();
    // Holds the data folder (kept until this object goes), or throws QelmError saying who has it.
    void garanteExclusividade();

    QSqlQuery &AbreConsulta(const QString &sql, const QVariantList &params = {});
    void ExecutaComando(const QString &sql, const QVariantList &params = {});

    void IniciaTransacao();
    void ConfirmaTransacao();
    void DesfazTransacao() noexcept;
    bool EmTransacao() const { return m_emTransacao; }
    // Runs escreve inside IniciaTransacao and ConfirmaTransacao; whatever it throws undoes the
    // transaction and goes on up.
    void ExecutaEmTransacao(const std::function<void()> &escreve);

    int ProximoSeqPlano();

    const QString &DiretorioAplicacao() const { return m_diretorio; }
    QString caminhoArquivoDados() const { return m_diretorio + nomeArquivoDados; }
    const QString &StringConexao() const { return m_stringConexao; }
    QSqlDatabase ADOConnection() const;

    // The older system's database: a SQLite file is opened as it is, an Access file through a
    // converted temporary copy. Both are read only.
    void ConectaVtd(const QString &caminho);
    void DesconectaVtd();
    QSqlQuery &AbreConsultaVtd(const QString &sql, const QVariantList &params = {});

private:
    void recuperaDiario(const QString &caminho);
    void verificaGravavel(const QString &caminho) const;
    void progresso(int percent) const { reportProgress(m_progresso, percent); }

    QString m_diretorio;
    QString m_stringConexao;
    QString m_falhaCompactacao;
    ProgressCallback m_progresso;
    bool m_emTransacao = false;
    std::unique_ptr<DataFolderLock> m_trava;
    std::unique_ptr<SqlConnection> m_conexao;
    QSqlQuery m_qryGeneric;
    std::unique_ptr<ReadOnlyDataFile> m_conexaoVtd;
    QSqlQuery m_qryVerificaTabVTD;
};
