/*
 * Runs the whole merge of a package into the local file. Executa enlarges the local page cache for
 * the run, opens one transaction, calls every step in order through mescla and commits. Any
 * exception rolls the transaction back and is rethrown, and the cache size is restored on every
 * way out. The steps share one context, which holds the counts Executa returns and the state later
 * steps read, such as the registrations marked as included and the map from package to local
 * establishment ids.
 */
#include "MesclagemBase.h"

#include <QScopeGuard>
#include <QSqlQuery>

#include "baseupdate/ExclusaoPlanos.h"
#include "baseupdate/MesclagemClausulas.h"
#include "baseupdate/MesclagemEstabelecimentos.h"
#include "baseupdate/MesclagemPlanos.h"
#include "baseupdate/MesclagemTaxasNotas.h"
#include "platform/QelmError.h"
#include "platform/SqlConnection.h"

namespace {

const QString kSituacoes = QStringLiteral("Situação Planos recebidos");

} // namespace

MesclagemBase::MesclagemBase(const QSqlDatabase &pacote, const QSqlDatabase &local)
    : m_local(local), m_contexto(pacote, local)
{
}

ContagemMesclagem MesclagemBase::Executa()
{
    m_passo = 0;
    reportProgress(m_passos, 0);
    // The merge reads the large tables by key all over: a larger page cache for its run saves most
    // of the file reads, within the memory a merge may take.
    QSqlQuery cache = SqlConnection::exec(m_local, QStringLiteral("PRAGMA cache_size"));
    const QVariant cacheAnterior = cache.next() ? cache.value(0) : QVariant(-2000);
    cache.finish();
    // A negative cache_size is in KiB, so this asks SQLite for 64 MiB of page cache.
    SqlConnection::exec(m_local, QStringLiteral("PRAGMA cache_size = -65536"));
    // Declared before BEGIN, the guard runs after COMMIT or ROLLBACK, also while an exception goes
    // on up. A QelmError from the restore is only logged, because a throw from the guard's
    // destructor during unwinding would terminate.
    const auto restauraCache = qScopeGuard([&] {
        try {
            SqlConnection::exec(m_local, QStringLiteral("PRAGMA cache_size = %1").arg(cacheAnterior.toLongLong()));
        } catch (const QelmError &erro) {
            qWarning("cache_size não restaurado: %s", qPrintable(erro.text()));
        }
    });
    SqlConnection::exec(m_local, QStringLiteral("BEGIN"));
    try {
        mescla();
        SqlConnection::exec(m_local, QStringLiteral("COMMIT"));
    } catch (...) {
        try {
            SqlConnection::exec(m_local, QStringLiteral("ROLLBACK"));
        } catch (const std::exception &erro) {
            qWarning("ROLLBACK da mesclagem não realizado: %s", erro.what());
        }
        // The original exception goes on up; a failed ROLLBACK is only logged.
        throw;
    }
    return m_contexto.contagem();
}

void MesclagemBase::mescla()
{
    // Order matters. Plan deletion marks the registrations that the clause relations later look
    // for, and establishments fill the id map that the links use. Clearing establishments without
    // links comes after the last link write. The passo calls add up to totalPassos (15, four of
    // them from the clause relations), so adding or removing a step must change that count.
    operadora();
    passo();
    situacoes();
    passo();
    ExclusaoPlanos(m_contexto).executa();
    MesclagemPlanos(m_contexto).executa();
    passo();

    MesclagemEstabelecimentos estabelecimentos(m_contexto);
    estabelecimentos.estabelecimentos();
    passo();
    estabelecimentos.vinculos();
    passo();

    MesclagemTaxasNotas taxasNotas(m_contexto);
    taxasNotas.taxas(QStringLiteral("TB_TAXA_ANTIGA"), MesclagemTaxasNotas::nomeTaxaAntiga);
    passo();
    taxasNotas.taxas(QStringLiteral("TB_TAXA"), MesclagemTaxasNotas::nomeTaxaNova);
    passo();
    taxasNotas.taxaConsolidada();
    passo();
    taxasNotas.notas();
    passo();
    taxasNotas.vinculosNotas();
    passo();

    MesclagemClausulas clausulas(m_contexto);
    clausulas.clausulas();
    passo();
    for (const MesclagemClausulas::Relacao &relacao : MesclagemClausulas::relacoes()) {
        clausulas.relacao(relacao);
        passo();
    }
    estabelecimentos.desmarcaSemVinculo();
}

void MesclagemBase::operadora()
{
    // Only these operator columns come from the package, each one only when the package table has
    // it; on update every other local column keeps its value.
    static const QStringList copiadas{QStringLiteral("DS_CLASSIFICACAO"),
                                      QStringLiteral("ID_GERACAO_ARQUIVO"),
                                      QStringLiteral("QTD_BENEFICIARIOS"), QStringLiteral("DT_GERACAO"),
                                      QStringLiteral("CD_REGIAO_ATUACAO")};
    QSqlQuery pacote = m_contexto.percorrePacote(QStringLiteral("SELECT * FROM Operadoras"));
    while (pacote.next()) {
        const QVariant codigo = pacote.value(QStringLiteral("CD_OPER"));
        ContextoMesclagem::Linha valores;
        for (const QString &coluna : copiadas)
            if (m_contexto.pacoteTemColuna(QStringLiteral("OPERADORAS"), coluna))
                valores.append({coluna, valorPacote(pacote.value(coluna))});
        if (m_contexto.existeLocal(QStringLiteral("SELECT 1 FROM Operadoras WHERE CD_OPER = ?"), {codigo})) {
            m_contexto.atualiza(QStringLiteral("OPERADORAS"), valores, QStringLiteral("CD_OPER"), codigo);
        } else {
            // A new operator needs its code, which the update path uses only as its key.
            valores.prepend({QStringLiteral("CD_OPER"), codigo});
            m_contexto.insere(QStringLiteral("OPERADORAS"), valores);
        }
    }
}

void MesclagemBase::situacoes()
{
    m_contexto.percorre(QStringLiteral("TA_SITUACAO_PLANO"), kSituacoes, {}, [&](const QSqlRecord &situacao) {
        const QVariant codigo = situacao.value(QStringLiteral("CD_SITUACAO"));
        // Situations already in the local file are left as they are; only missing codes are added.
        if (!m_contexto.existeLocal(QStringLiteral("SELECT 1 FROM TA_SITUACAO_PLANO WHERE CD_SITUACAO = ?"),
                                    {codigo}))
            m_contexto.insere(QStringLiteral("TA_SITUACAO_PLANO"),
                              {{QStringLiteral("CD_SITUACAO"), codigo},
                               {QStringLiteral("DE_SITUACAO"),
                                valorPacote(situacao.value(QStringLiteral("DE_SITUACAO")))}});
    });
}
