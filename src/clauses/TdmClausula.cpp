/*
 * Clause data over the data file's connection: new keys as MAX+1, inserts with bound values,
 * code-in-use checks, the clause and kind lists with their computed fields, and the printed list's
 * rows. The computed CalcTxTipoTema comes from matching the kind's CD_CLASS_CLAUSULA against the
 * lookup's setorial items; CalcTxPublicado from CD_PUBLICADO. A window may register a callback
 * that CalculaCampos calls with the kind's text.
 */
#include "TdmClausula.h"

#include <QStringList>

#include "data/TDmConexao.h"
#include "data/TOperadora.h"
#include "data/modules/SqlRows.h"
#include "data/modules/TdmLookup.h"
#include "reports/AtributosClausula.h"
#include "reports/TqrpDispContratuais.h"

const QString TdmClausula::textoPublicado = QStringLiteral("DISPOSITIVO PUBLICADO");

TdmClausula::TdmClausula(TDmConexao &conexao, const TOperadora &operadora, const TdmLookup &lookup)
    : m_conexao(conexao), m_operadora(operadora), m_lookup(lookup)
{
}

// Max over an empty table is NULL, and NULL + 1 stays NULL, hence 1; a table whose largest key is
// 41 gives 42. The number is not reserved, so the row must be inserted before the next call.
int TdmClausula::NovoId()
{
    const QVariant maior = SqlRows::value(
        m_conexao.ADOConnection(),
        QStringLiteral("SELECT Max(CD_CLAUSULA_OPERADORA) + 1 AS NOVO_ID FROM TB_CLAUSULA_OPERADORA"));
    return maior.isNull() ? 1 : maior.toInt();
}

QVariantMap TdmClausula::NovaClausula()
{
    return {{QStringLiteral("CD_CLAUSULA_OPERADORA"), NovoId()},
            {QStringLiteral("CD_OPER"), m_operadora.CodigoOperadora()}};
}

void TdmClausula::Grava(const QVariantMap &valores)
{
    // Column names come from our own code, never from a file; the values are bound.
    const QStringList colunas = valores.keys();
    // A map's keys() and values() come in the same key order, so each placeholder binds its own
    // column; three columns give "?, ?, ?".
    const QString marcadores = QStringLiteral("?, ").repeated(colunas.size()).chopped(2);
    m_conexao.ExecutaComando(QStringLiteral("INSERT INTO TB_CLAUSULA_OPERADORA (") +
                                 colunas.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") + marcadores +
                                 QLatin1Char(')'),
                             valores.values());
}

void TdmClausula::GravaEmTransacao(const std::function<void()> &grava)
{
    m_conexao.ExecutaEmTransacao(grava);
}

QVariantMap TdmClausula::tipoClausula(const QVariant &tipo)
{
    return SqlRows::first(m_conexao.ADOConnection(),
                          QStringLiteral("SELECT * FROM TA_TIPO_CLAUSULA WHERE CD_TIPO_CLAUSULA = ?"), {tipo});
}

// A kind with no varying attribute, or not found, gives empty text.
QString TdmClausula::AtributoVariavel(const QVariant &tipoClausula)
{
    const AtributosClausula::Atributo *atributo = AtributosClausula::variavel(this->tipoClausula(tipoClausula));
    return atributo ? atributo->flag : QString();
}

bool TdmClausula::CodigoEmUso(const QString &codigo)
{
    return CodigoEmUsoPorOutra(codigo, std::nullopt);
}

// Only the argument is trimmed; the stored code is compared as it is. Leaving out the edited
// clause's own key lets it keep its code.
bool TdmClausula::CodigoEmUsoPorOutra(const QString &codigo, std::optional<int> clausula)
{
    QString sql = QStringLiteral("SELECT 1 FROM TB_CLAUSULA_OPERADORA WHERE CD_IDENTIFICACAO_TEXTO = ?");
    QVariantList valores{codigo.trimmed()};
    if (clausula) {
        sql += QStringLiteral(" AND CD_CLAUSULA_OPERADORA <> ?");
        valores << *clausula;
    }
    return !SqlRows::value(m_conexao.ADOConnection(), sql + QStringLiteral(" LIMIT 1"), valores).isNull();
}

// A plan is matched by operator, registration number and sequence together.
QList<QVariantMap> TdmClausula::PlanosDaClausula(int clausula)
{
    return SqlRows::read(m_conexao.ADOConnection(),
                         QStringLiteral("SELECT PLA.* FROM RL_PLANO_CLAUSULA RPC, TB_PLANOS PLA "
                                        "WHERE RPC.CD_CLAUSULA_OPERADORA = ? "
                                        "AND RPC.CD_OPER = PLA.CD_OPER "
                                        "AND RPC.NR_REG_PLANO = PLA.NR_REG_PLANO "
                                        "AND RPC.SEQ_PLANO = PLA.SEQ_PLANO "
                                        "ORDER BY PLA.NR_REG_PLANO"),
                         {clausula});
}

// The LEFT JOIN keeps clauses whose kind is missing; their CD_CLASS_CLAUSULA is null, so
// CalcTxTipoTema is empty.
QList<QVariantMap> TdmClausula::cdsClausula()
{
    QList<QVariantMap> linhas = SqlRows::read(
        m_conexao.ADOConnection(),
        QStringLiteral("SELECT TB.*, TA.DE_TIPO_CLAUSULA, TA.CD_CLASS_CLAUSULA FROM TB_CLAUSULA_OPERADORA TB "
                       "LEFT JOIN TA_TIPO_CLAUSULA TA ON TA.CD_TIPO_CLAUSULA = TB.CD_TIPO_CLAUSULA "
                       "ORDER BY TB.CD_CLAUSULA_OPERADORA"));
    for (QVariantMap &linha : linhas)
        preencheCalculados(linha, descricaoTipoTema(linha.value(QStringLiteral("CD_CLASS_CLAUSULA"))));
    return linhas;
}

QList<QVariantMap> TdmClausula::cdsLkpTipoClausula()
{
    QList<QVariantMap> tipos = SqlRows::read(
        m_conexao.ADOConnection(), QStringLiteral("SELECT * FROM TA_TIPO_CLAUSULA ORDER BY CD_TIPO_CLAUSULA"));
    for (QVariantMap &tipo : tipos)
        tipo.insert(QStringLiteral("CalcTxTipoTema"), descricaoTipoTema(tipo.value(QStringLiteral("CD_CLASS_CLAUSULA"))));
    return tipos;
}

// The operator is always the first bound value and the kind the second only when given, which is
// why has_value() also shapes the statement.
QList<QVariantMap> TdmClausula::qryRelDisp(const std::optional<int> &tipoClausula, OrdemRelDisp ordem)
{
    // The statement the printed list's report runs.
    const QString sql = TqrpDispContratuais::sql(tipoClausula.has_value(),
                                                 ordem == OrdemRelDisp::CodigoIdentificacao
                                                     ? TqrpDispContratuais::Ordem::CodigoIdentificacao
                                                     : TqrpDispContratuais::Ordem::IdentificacaoTexto);
    QVariantList valores{m_operadora.CodigoOperadora()};
    if (tipoClausula)
        valores << *tipoClausula;
    return SqlRows::read(m_conexao.ADOConnection(), sql, valores);
}

// A later call replaces the earlier window; an empty function stops the text being shown.
void TdmClausula::RegistraJanela(std::function<void(const QString &)> mostraTextoTipo)
{
    m_mostraTextoTipo = std::move(mostraTextoTipo);
}

// An unknown kind reads as null values, giving empty CalcTxTipoTema and an empty text to show.
void TdmClausula::CalculaCampos(QVariantMap &clausula)
{
    const QVariantMap tipo = tipoClausula(clausula.value(QStringLiteral("CD_TIPO_CLAUSULA")));
    preencheCalculados(clausula, descricaoTipoTema(tipo.value(QStringLiteral("CD_CLASS_CLAUSULA"))));
    if (m_mostraTextoTipo)
        m_mostraTextoTipo(tipo.value(QStringLiteral("TX_TIPO_CLAUSULA")).toString());
}

// A null or other CD_PUBLICADO reads as not 1 and leaves CalcTxPublicado empty.
void TdmClausula::preencheCalculados(QVariantMap &clausula, const QString &tipoTema)
{
    clausula.insert(QStringLiteral("CalcTxTipoTema"), tipoTema);
    clausula.insert(QStringLiteral("CalcTxPublicado"),
                    clausula.value(QStringLiteral("CD_PUBLICADO")).toInt() == 1 ? textoPublicado : QString());
}

// Items and class are compared as integers, so "07" matches 7; the first match wins, and a null
// class returns before the lookup is read.
QString TdmClausula::descricaoTipoTema(const QVariant &classe) const
{
    if (classe.isNull())
        return {};
    for (const TdmLookup::Item &item : m_lookup.cdsLkpSetorial()) {
        if (item.Codigo.toInt() == classe.toInt())
            return item.Descricao;
    }
    return {};
}
