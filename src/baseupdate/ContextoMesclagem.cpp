/*
 * Holds the two databases of a merge, the package and the local one, and caches work keyed by SQL
 * text or table name. It caches prepared package queries, direct local queries, column lists,
 * common columns, field positions, insert statements, the next keys and the split numbers of
 * package plans. Every local write goes through escreve, which counts the affected rows per
 * upper-case table name and kind of write. percorre walks a package table and reports progress
 * through m_linhas. seqPlanoLocal maps a package plan to a local one by registration number and
 * split number.
 */
#include "ContextoMesclagem.h"

#include <QSqlRecord>

#include "platform/SqlConnection.h"

namespace {

// Double quotes make the name an SQL identifier, so TB_Planos becomes "TB_Planos".
QString citado(const QString &identificador)
{
    return QLatin1Char('"') + identificador + QLatin1Char('"');
}

} // namespace

// Turns both null and the empty string into a null QVariant. Other values pass unchanged, so 0 and
// " " stay as they are.
QVariant valorPacote(const QVariant &valor)
{
    if (valor.isNull() || (valor.typeId() == QMetaType::QString && valor.toString().isEmpty()))
        return {};
    return valor;
}

// True only for null or the empty string. Zero is not empty.
bool vazio(const QVariant &valor)
{
    return valorPacote(valor).isNull();
}

ContextoMesclagem::ContextoMesclagem(const QSqlDatabase &pacote, const QSqlDatabase &local)
    : m_pacote(pacote), m_local(local)
{
}

// Prepares each SQL text once and runs it again with the new params on every call.
QSqlQuery &ContextoMesclagem::pacote(const QString &sql, const QVariantList &params)
{
    auto it = m_consultasPacote.find(sql);
    if (it == m_consultasPacote.end())
        it = m_consultasPacote.insert(sql, SqlConnection::prepare(m_pacote, sql));
    SqlConnection::run(*it, params);
    return *it;
}

// The same query object comes back for the same SQL text and is run again with the new params. A
// caller must finish reading it before it asks for that SQL text again.
DirectQuery &ContextoMesclagem::direta(const QString &sql, const QVariantList &params)
{
    auto it = m_diretas.find(sql);
    if (it == m_diretas.end())
        it = m_diretas.emplace(sql, DirectQuery(m_local, sql)).first;
    it->second.exec(params);
    return it->second;
}

// Unlike pacote, each call builds a fresh query, so a walk over the package is not disturbed by
// cached queries run inside it.
QSqlQuery ContextoMesclagem::percorrePacote(const QString &sql, const QVariantList &params) const
{
    QSqlQuery query = SqlConnection::exec(m_pacote, sql, params);
    query.setForwardOnly(true);
    return query;
}

QSqlQuery ContextoMesclagem::percorreLocal(const QString &sql, const QVariantList &params) const
{
    return SqlConnection::exec(m_local, sql, params);
}

// The total comes from a separate count before the walk. For 250 rows, linha reports 1 of 250 up
// to 250 of 250, each report coming before that row's callback. An empty ordem adds no ORDER BY.
void ContextoMesclagem::percorre(const QString &tabela, const QString &nome, const QString &ordem,
                                 const std::function<void(const QSqlRecord &)> &cada)
{
    const int total = static_cast<int>(contaPacote(tabela));
    QSqlQuery pacote = percorrePacote(QStringLiteral("SELECT * FROM %1").arg(citado(tabela)) +
                                      (ordem.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + ordem));
    int feitas = 0;
    while (pacote.next()) {
        linha(nome, ++feitas, total);
        cada(pacote.record());
    }
}

bool ContextoMesclagem::existeLocal(const QString &sql, const QVariantList &params)
{
    DirectQuery &query = direta(sql, params);
    // finish releases the cached statement so the same SQL can run again.
    const bool existe = query.next();
    query.finish();
    return existe;
}

// Returns std::nullopt when no row comes back. A row whose first value gives no integer yields 0.
std::optional<qint64> ContextoMesclagem::chaveLocal(const QString &sql, const QVariantList &params)
{
    DirectQuery &query = direta(sql, params);
    std::optional<qint64> chave;
    if (query.next())
        chave = query.integer(0).value_or(0);
    query.finish();
    return chave;
}

// next() runs the statement, and changes() gives the rows it touched. A write that touched nothing
// returns 0 and counts nothing. Counts are kept under the upper-case table name, so "TB_Planos"
// and "TB_PLANOS" share one entry.
int ContextoMesclagem::escreve(const QString &tabela, Escrita tipo, const QString &sql,
                               const QVariantList &params)
{
    DirectQuery &escrita = direta(sql, params);
    escrita.next();
    const int linhas = int(escrita.changes());
    escrita.finish();
    if (linhas <= 0)
        return 0;
    ContagemTabela &contagem = m_contagem[tabela.toUpper()];
    switch (tipo) {
    case Escrita::Insercao:
        contagem.inseridas += linhas;
        break;
    case Escrita::Atualizacao:
        contagem.atualizadas += linhas;
        break;
    case Escrita::Exclusao:
        contagem.excluidas += linhas;
        break;
    }
    return linhas;
}

QStringList ContextoMesclagem::colunas(const QSqlDatabase &db, const QString &tabela)
{
    // The key includes the connection name, because the same table can have different columns in
    // the package and in the local database.
    const QString chave = db.connectionName() + QLatin1Char('/') + tabela.toUpper();
    auto it = m_colunas.find(chave);
    if (it != m_colunas.end())
        return *it;
    QStringList nomes;
    QSqlQuery info =
        SqlConnection::exec(db, QStringLiteral("SELECT name FROM pragma_table_info(?)"), {tabela});
    while (info.next())
        nomes << info.value(0).toString();
    return *m_colunas.insert(chave, nomes);
}

// Keeps the local order and spelling and keeps only the names that the package also has, compared
// case-insensitively. For example, local [SEQ_PLANO, Nm_Plano, NOVA] and package [seq_plano,
// NM_PLANO] give [SEQ_PLANO, Nm_Plano].
QStringList ContextoMesclagem::colunasComuns(const QString &tabela)
{
    auto it = m_colunasComuns.constFind(tabela.toUpper());
    if (it != m_colunasComuns.cend())
        return *it;
    QStringList noPacote;
    for (const QString &coluna : colunas(m_pacote, tabela))
        noPacote << coluna.toUpper();
    QStringList comuns;
    for (const QString &coluna : colunas(m_local, tabela))
        if (noPacote.contains(coluna.toUpper()))
            comuns << coluna;
    return *m_colunasComuns.insert(tabela.toUpper(), comuns);
}

bool ContextoMesclagem::pacoteTemColuna(const QString &tabela, const QString &coluna)
{
    for (const QString &nome : colunas(m_pacote, tabela))
        if (nome.compare(coluna, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Builds a row under the local column names with the package values, converted by valorPacote,
// except that the column named coluna takes valor instead. A common column missing from the record
// has position -1, and that reads as an invalid value.
ContextoMesclagem::Linha ContextoMesclagem::linhaLocal(const QString &tabela, const QSqlRecord &registro,
                                                       const QString &coluna, const QVariant &valor)
{
    const QStringList nomes = colunasComuns(tabela);
    // Where each common column sits in the package's rows, found once per table and shape of row.
    QList<int> &posicoes = m_posicoes[tabela.toUpper()];
    const auto mesmaForma = [&] {
        // The last position stores the field count of the record it was built from, and serves as
        // a quick check that the row has the same shape.
        if (posicoes.size() != nomes.size() + 1 || posicoes.last() != registro.count())
            return false;
        for (int i = 0; i < nomes.size(); ++i)
            if (posicoes[i] >= 0 &&
                registro.fieldName(posicoes[i]).compare(nomes[i], Qt::CaseInsensitive) != 0)
                return false;
        return true;
    };
    // On any mismatch, all positions are found again by name and the field count is appended at
    // the end.
    if (!mesmaForma()) {
        posicoes.clear();
        for (const QString &nome : nomes)
            posicoes << registro.indexOf(nome);
        posicoes << registro.count();
    }
    Linha linha;
    linha.reserve(nomes.size());
    for (int i = 0; i < nomes.size(); ++i)
        linha.append({nomes[i], nomes[i].compare(coluna, Qt::CaseInsensitive) == 0
                                    ? valor
                                    : valorPacote(registro.value(posicoes[i]))});
    return linha;
}

// Column and value lists stay in the same order, so each '?' matches its column.
void ContextoMesclagem::insere(const QString &tabela, const Linha &linha)
{
    QStringList colunas;
    QVariantList valores;
    colunas.reserve(linha.size());
    valores.reserve(linha.size());
    for (const auto &[coluna, valor] : linha) {
        colunas << coluna;
        valores << valor;
    }
    // A table's rows come with the same columns: its statement text is made once.
    auto &[colunasAnteriores, sql] = m_insercoes[tabela];
    // The statement is rebuilt only when this table's column list differs from the one it was last
    // built for.
    if (sql.isEmpty() || colunas != colunasAnteriores) {
        QStringList nomes;
        for (const QString &coluna : colunas)
            nomes << citado(coluna);
        colunasAnteriores = colunas;
        sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(citado(tabela), nomes.join(QLatin1Char(',')),
                       QStringList(colunas.size(), QStringLiteral("?")).join(QLatin1Char(',')));
    }
    escreve(tabela, Escrita::Insercao, sql, valores);
}

void ContextoMesclagem::atualiza(const QString &tabela, const Linha &valores, const QString &chave,
                                 const QVariant &valor)
{
    atualizaCom(tabela, valores, chave, valor, QStringLiteral("?"));
}

void ContextoMesclagem::atualizaPresentes(const QString &tabela, const Linha &valores, const QString &chave,
                                          const QVariant &valor)
{
    // One statement for every row, whichever of its values are missing.
    atualizaCom(tabela, valores, chave, valor, QStringLiteral("COALESCE(?, %1)"));
}

// novoValor is a template where "%1" becomes the quoted column name. Params hold the new values,
// then the key, then the same values again. For example, [(NM, 'A')] with key SEQ_PLANO = 5 under
// "?" gives UPDATE "T" SET "NM" = ? WHERE "SEQ_PLANO" = ? AND NOT ("NM" IS ?) with ['A', 5, 'A'].
// IS makes two NULLs compare equal.
void ContextoMesclagem::atualizaCom(const QString &tabela, const Linha &valores, const QString &chave,
                                    const QVariant &valor, const QString &novoValor)
{
    if (valores.isEmpty())
        return;
    // Rows that already hold these values are left alone, so a repeated merge writes and counts nothing.
    QStringList sets;
    QStringList iguais;
    QVariantList params;
    QVariantList atuais;
    for (const auto &[coluna, novo] : valores) {
        const QString expressao = QString(novoValor).replace(QLatin1String("%1"), citado(coluna));
        sets << citado(coluna) + QStringLiteral(" = ") + expressao;
        iguais << citado(coluna) + QStringLiteral(" IS ") + expressao;
        params << novo;
        atuais << novo;
    }
    params << valor;
    params += atuais;
    escreve(tabela, Escrita::Atualizacao,
            QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ? AND NOT (%4)")
                .arg(citado(tabela), sets.join(QLatin1Char(',')), citado(chave),
                     iguais.join(QStringLiteral(" AND "))),
            params);
}

// Only the first call for a table and column reads MAX + 1 from the local database. Later calls
// count up in memory, so when MAX is 41 the calls return 42, then 43. An empty table gives 1.
qint64 ContextoMesclagem::proximaChave(const QString &tabela, const QString &chave)
{
    const QString nome = tabela.toUpper() + QLatin1Char('.') + chave.toUpper();
    auto it = m_proximasChaves.find(nome);
    if (it == m_proximasChaves.end())
        it = m_proximasChaves.insert(
            nome,
            chaveLocal(QStringLiteral("SELECT MAX(%1) AS ProxSeq FROM %2").arg(citado(chave), citado(tabela)),
                       {})
                    .value_or(0) +
                1);
    return (*it)++;
}

// Takes one key, then sets the next key to the larger of that key and valor + 1. With 42 as the
// next key, reserving 50 makes it 51. Reserving 10 takes 42 and then puts 42 back, so 42 is still
// the next key.
void ContextoMesclagem::reservaChave(const QString &tabela, const QString &chave, qint64 valor)
{
    const qint64 proxima = proximaChave(tabela, chave);
    m_proximasChaves[tabela.toUpper() + QLatin1Char('.') + chave.toUpper()] = std::max(proxima, valor + 1);
}

qint64 ContextoMesclagem::contaPacote(const QString &tabela)
{
    QSqlQuery query = percorrePacote(QStringLiteral("SELECT count(*) FROM %1").arg(citado(tabela)));
    // Gives 0 when the count returns no row.
    return query.next() ? query.value(0).toLongLong() : 0;
}

// The main plan is the one whose split number is 0 or NULL. When several match, the lowest
// SEQ_PLANO wins. Returns std::nullopt when none matches.
std::optional<qint64> ContextoMesclagem::planoPrincipalLocal(const QString &registro)
{
    return chaveLocal(QStringLiteral("SELECT SEQ_PLANO FROM TB_PLANOS WHERE NR_REG_PLANO = ? AND "
                                     "(SQ_DESDOBRAMENTO = 0 OR SQ_DESDOBRAMENTO IS NULL) ORDER BY SEQ_PLANO"),
                      {registro});
}

std::optional<qint64> ContextoMesclagem::seqPlanoLocal(const QString &registro, qint64 seqPlanoPacote)
{
    // The split number is cached by the package SEQ_PLANO alone, without the registration number.
    auto it = m_desdobramentoPacote.find(seqPlanoPacote);
    if (it == m_desdobramentoPacote.end()) {
        QSqlQuery &query = pacote(
            QStringLiteral("SELECT SQ_DESDOBRAMENTO FROM TB_PLANOS WHERE NR_REG_PLANO = ? AND SEQ_PLANO = ?"),
            {registro, seqPlanoPacote});
        std::optional<qint64> desdobramento;
        // A missing row, an empty value or 0 all mean no split, and then the main local plan is
        // used.
        if (query.next() && !vazio(query.value(0)) && query.value(0).toLongLong() != 0)
            desdobramento = query.value(0).toLongLong();
        query.finish();
        it = m_desdobramentoPacote.insert(seqPlanoPacote, desdobramento);
    }
    if (!it->has_value())
        return planoPrincipalLocal(registro);
    // Otherwise this finds the local plan with the same registration number and split number,
    // taking the lowest SEQ_PLANO.
    return chaveLocal(
        QStringLiteral("SELECT SEQ_PLANO FROM TB_PLANOS WHERE NR_REG_PLANO = ? AND SQ_DESDOBRAMENTO = ? "
                       "ORDER BY SEQ_PLANO"),
        {registro, **it});
}

const QStringList &ContextoMesclagem::tabelasRelacao()
{
    // These nine tables are the ones that tie rows to a plan through SEQ_PLANO. Deleting and
    // moving links work over exactly these.
    static const QStringList tabelas{
        QStringLiteral("RL_PLANO_CLAUSULA"),     QStringLiteral("TB_Planos_Protocolos"),
        QStringLiteral("RL_Planos_UF"),          QStringLiteral("RL_Planos_Tipo_Cobertura"),
        QStringLiteral("RL_Planos_Municipio"),   QStringLiteral("RL_Planos_taxa"),
        QStringLiteral("RL_Planos_Serv_Opc"),    QStringLiteral("RL_Planos_Estab_Saude"),
        QStringLiteral("RL_PLANOS_NOTA_TECNICA")};
    return tabelas;
}

void ContextoMesclagem::excluiRelacoes(qint64 seqPlano)
{
    // Each table's deleted rows are counted as deletions for that table.
    for (const QString &tabela : tabelasRelacao())
        escreve(tabela, Escrita::Exclusao,
                QStringLiteral("DELETE FROM %1 WHERE SEQ_PLANO = ?").arg(citado(tabela)), {seqPlano});
}

void ContextoMesclagem::moveRelacoes(qint64 de, qint64 para)
{
    // Points every link from plan de to plan para, counted as updates for each table.
    for (const QString &tabela : tabelasRelacao())
        escreve(tabela, Escrita::Atualizacao,
                QStringLiteral("UPDATE %1 SET SEQ_PLANO = ? WHERE SEQ_PLANO = ?").arg(citado(tabela)),
                {para, de});
}

void ContextoMesclagem::linha(const QString &tabela, int feitas, int total) const
{
    // Progress is optional, and without a callback nothing is reported.
    if (m_linhas)
        m_linhas(tabela, feitas, total);
}
