/*
 * Merges the package's legal clauses and the plan rows tied to them. clausulas matches each
 * package clause to a local one by identification text, inserts it under a new key when none
 * matches, and records the package code against the local code. vinculosClausulas then uses that
 * map for the plan-clause links. Links and the four relation tables are brought in only for
 * registrations marked as included. Each row points at the local plan with the same split number
 * and is inserted only when an equal row is missing.
 */
#include "MesclagemClausulas.h"

#include <QSqlQuery>

#include "baseupdate/ContextoMesclagem.h"

const QString MesclagemClausulas::nomeClausulas = QStringLiteral("Cláusulas Jurídicas dos Planos");

namespace {

const QString kClausulas = QStringLiteral("TB_CLAUSULA_OPERADORA");
const QString kCodigo = QStringLiteral("CD_CLAUSULA_OPERADORA");
const QString kSeqPlano = QStringLiteral("SEQ_PLANO");

} // namespace

const QList<MesclagemClausulas::Relacao> &MesclagemClausulas::relacoes()
{
    static const QList<Relacao> todas{
        {QStringLiteral("RL_PLANOS_SERV_OPC"), QStringLiteral("Relacionamento Planos X Serviços Opcionais"),
         QStringLiteral("CD_SERV_OPCIONAL")},
        {QStringLiteral("RL_PLANOS_TIPO_COBERTURA"), QStringLiteral("Relacionamento Planos X Coberturas"),
         QStringLiteral("CD_TIPO_COBERTURA")},
        {QStringLiteral("RL_PLANOS_UF"), QStringLiteral("Relacionamento Plano x UF"),
         QStringLiteral("CD_UF")},
        {QStringLiteral("RL_PLANOS_MUNICIPIO"), QStringLiteral("Relacionamento Plano x Município"),
         QStringLiteral("ID_MUNC")},
    };
    return todas;
}

void MesclagemClausulas::clausulas()
{
    m_contexto.percorre(kClausulas, nomeClausulas, {}, [&](const QSqlRecord &pacote) {
        // Example: a package clause 7 whose text the local file has under codes 3 and 5 maps to 3;
        // with no match and a local maximum of 12, it gets code 13.
        std::optional<qint64> codigo = m_contexto.chaveLocal(
            QStringLiteral(
                "SELECT CD_CLAUSULA_OPERADORA FROM TB_CLAUSULA_OPERADORA WHERE CD_IDENTIFICACAO_TEXTO = ? "
                "ORDER BY CD_CLAUSULA_OPERADORA"),
            {pacote.value(QStringLiteral("CD_IDENTIFICACAO_TEXTO"))});
        if (!codigo) {
            codigo = m_contexto.proximaChave(kClausulas, kCodigo);
            m_contexto.insere(kClausulas, m_contexto.linhaLocal(kClausulas, pacote, kCodigo, *codigo));
        }
        // Every package clause ends up in the map, so the links below can find it by its package
        // code.
        m_codigoLocal.insert(pacote.value(kCodigo).toLongLong(), *codigo);
    });
    // The links need the finished map, so they run here, inside the clauses step.
    vinculosClausulas();
}

void MesclagemClausulas::vinculosClausulas()
{
    QSqlQuery pacote = m_contexto.percorrePacote(QStringLiteral("SELECT * FROM RL_PLANO_CLAUSULA"));
    while (pacote.next()) {
        const QString registro = pacote.value(QStringLiteral("NR_REG_PLANO")).toString().trimmed();
        const auto codigo = m_codigoLocal.constFind(pacote.value(kCodigo).toLongLong());
        // A link whose clause is not in the package's clause table is skipped, as is any
        // registration not included in this run.
        if (!m_contexto.incluido(registro) || codigo == m_codigoLocal.cend())
            continue;
        const std::optional<qint64> plano =
            m_contexto.seqPlanoLocal(registro, pacote.value(kSeqPlano).toLongLong());
        const QVariant operadora = valorPacote(pacote.value(QStringLiteral("CD_OPER")));
        if (plano && !m_contexto.existeLocal(
                         QStringLiteral("SELECT 1 FROM RL_PLANO_CLAUSULA WHERE CD_OPER = ? AND "
                                        "SEQ_PLANO = ? AND NR_REG_PLANO = ? AND CD_CLAUSULA_OPERADORA = ?"),
                         {operadora, *plano, registro, *codigo}))
            m_contexto.insere(QStringLiteral("RL_PLANO_CLAUSULA"),
                              {{QStringLiteral("CD_OPER"), operadora},
                               {kSeqPlano, *plano},
                               {QStringLiteral("NR_REG_PLANO"), registro},
                               {kCodigo, *codigo}});
    }
}

void MesclagemClausulas::relacao(const Relacao &relacao)
{
    m_contexto.percorre(relacao.tabela, relacao.nome, {}, [&](const QSqlRecord &pacote) {
        const QString registro = pacote.value(QStringLiteral("NR_REG_PLANO")).toString().trimmed();
        if (!m_contexto.incluido(registro))
            return;
        const std::optional<qint64> plano =
            m_contexto.seqPlanoLocal(registro, pacote.value(kSeqPlano).toLongLong());
        // Table and key column come from the fixed list above, never from package data. A package
        // plan without a local counterpart is skipped, and the copied row keeps every common
        // column, with only SEQ_PLANO replaced by the local plan.
        if (plano &&
            !m_contexto.existeLocal(
                QStringLiteral(
                    "SELECT 1 FROM \"%1\" WHERE CD_OPER = ? AND SEQ_PLANO = ? AND NR_REG_PLANO = ? "
                    "AND \"%2\" = ?")
                    .arg(relacao.tabela, relacao.chave),
                {pacote.value(QStringLiteral("CD_OPER")), *plano, registro, pacote.value(relacao.chave)}))
            m_contexto.insere(relacao.tabela,
                              m_contexto.linhaLocal(relacao.tabela, pacote, kSeqPlano, *plano));
    });
}
