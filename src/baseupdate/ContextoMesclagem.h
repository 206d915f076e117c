#pragma once

#include <functional>
#include <optional>
#include <unordered_map>

#include <QHash>
#include <QMap>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include "platform/DirectQuery.h"

// What the merge did to one local table.
struct ContagemTabela {
    int inseridas = 0;
    int atualizadas = 0;
    int excluidas = 0;
    bool operator==(const ContagemTabela &) const = default;
};
using ContagemMesclagem = QMap<QString, ContagemTabela>;

// Receives the table being merged, the package rows done and their total.
using ProgressoLinhas = std::function<void(const QString &tabela, int linha, int total)>;

// What the merge steps share: both databases, the run's state (registrations inserted in this run,
// package establishment ids mapped to local ones) and the statements every step needs. Statements
// are prepared once and bound each time; local rows are looked up by key, never loaded whole.
class ContextoMesclagem {
public:
    enum class Escrita { Insercao, Atualizacao, Exclusao };
    using Linha = QList<std::pair<QString, QVariant>>; // column, value

    ContextoMesclagem(const QSqlDatabase &pacote, const QSqlDatabase &local);

    // A prepared statement of the package, kept for the run; never use one while walking another
    // result of the same text.
    QSqlQuery &pacote(const QString &sql, const QVariantList &params = {});
    // The same on the local side, run straight on SQLite: a merge makes hundreds of thousands of
    // lookups and writes there.
    DirectQuery &direta(const QString &sql, const QVariantList &params = {});
    // A fresh query for a walk that runs while other statements are used.
    QSqlQuery percorrePacote(const QString &sql, const QVariantList &params = {}) const;
    QSqlQuery percorreLocal(const QString &sql, const QVariantList &params = {}) const;
    // A walk of the package's rows as SQLite holds them, for its largest tables.
    DirectQuery diretaPacote(const QString &sql) const { return DirectQuery(m_pacote, sql); }
    // Walks every package row of a table (in the given order, if any), telling the window each row.
    void percorre(const QString &tabela, const QString &nome, const QString &ordem,
                  const std::function<void(const QSqlRecord &)> &cada);
    bool existeLocal(const QString &sql, const QVariantList &params);
    // The first column of the first local row, as a key.
    std::optional<qint64> chaveLocal(const QString &sql, const QVariantList &params);
    // Runs a local write and counts the rows it touched.
    int escreve(const QString &tabela, Escrita tipo, const QString &sql, const QVariantList &params);

    // The package's columns that the local table also has, with their local spelling.
    QStringList colunasComuns(const QString &tabela);
    bool pacoteTemColuna(const QString &tabela, const QString &coluna);
    // A package row as a local one: every common column, the key coluna given its local value.
    Linha linhaLocal(const QString &tabela, const QSqlRecord &registro, const QString &coluna,
                     const QVariant &valor);
    // Inserts one local row; the column names come from the table definitions, never from data.
    void insere(const QString &tabela, const Linha &linha);
    // Sets the given columns of the local rows where chave equals valor.
    void atualiza(const QString &tabela, const Linha &valores, const QString &chave, const QVariant &valor);
    // Sets the given columns where the value is not NULL; a NULL keeps what the row holds.
    void atualizaPresentes(const QString &tabela, const Linha &valores, const QString &chave,
                           const QVariant &valor);
    // MAX(chave) + 1 on the local table, read once and then counted here: only the merge writes.
    qint64 proximaChave(const QString &tabela, const QString &chave);
    // A key taken from the package: the next new one comes after it.
    void reservaChave(const QString &tabela, const QString &chave, qint64 valor);
    qint64 contaPacote(const QString &tabela);

    // The registration's first local plan whose split number is 0 or NULL.
    std::optional<qint64> planoPrincipalLocal(const QString &registro);
    // The local plan standing for a package plan: same registration and split number.
    std::optional<qint64> seqPlanoLocal(const QString &registro, qint64 seqPlanoPacote);

    // The nine tables that go with a plan.
    static const QStringList &tabelasRelacao();
    void excluiRelacoes(qint64 seqPlano);
    void moveRelacoes(qint64 de, qint64 para);

    void marcaIncluido(const QString &registro) { m_incluidos.insert(registro.trimmed()); }
    bool incluido(const QString &registro) const { return m_incluidos.contains(registro.trimmed()); }
    QHash<qint64, qint64> &idEstabelecimento() { return m_idEstab; }

    void DefineProgressoLinhas(ProgressoLinhas progresso) { m_linhas = std::move(progresso); }
    void linha(const QString &tabela, int feitas, int total) const;
    const ContagemMesclagem &contagem() const { return m_contagem; }

private:
    QStringList colunas(const QSqlDatabase &db, const QString &tabela);
    // novoValor is the SQL of a column's new value, ? its bound value and %1 the column.
    void atualizaCom(const QString &tabela, const Linha &valores, const QString &chave, const QVariant &valor,
                     const QString &novoValor);

    QSqlDatabase m_pacote;
    QSqlDatabase m_local;
    QHash<QString, QSqlQuery> m_consultasPacote;
    std::unordered_map<QString, DirectQuery> m_diretas;
    QHash<QString, std::pair<QStringList, QString>> m_insercoes; // table -> its columns and INSERT
    QHash<QString, QStringList> m_colunas;
    QHash<QString, QStringList> m_colunasComuns;
    QHash<QString, QList<int>>
        m_posicoes; // linhaLocal: record position of each common column, then the count
    QHash<QString, qint64> m_proximasChaves;
    QHash<qint64, std::optional<qint64>> m_desdobramentoPacote; // package SEQ_PLANO -> split number
    QSet<QString> m_incluidos;
    QHash<qint64, qint64> m_idEstab;
    ProgressoLinhas m_linhas;
    ContagemMesclagem m_contagem;
};

// A package value as the local row stores it: an empty text is no value.
QVariant valorPacote(const QVariant &valor);
bool vazio(const QVariant &valor);
