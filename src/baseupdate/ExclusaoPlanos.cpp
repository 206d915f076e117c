/*
 * Finds which local split plans must go and deletes them with their relation rows. executa walks
 * the local plans of every registration that has a split, ordered by registration, split number
 * and key. The first row that qualifies is listed, and so is every later row of the same
 * registration; each listed registration is marked as included in the context for the later steps.
 * The walk is closed before any delete, and the deletes run over the collected list only.
 */
#include "ExclusaoPlanos.h"

#include <QList>
#include <QString>

#include "baseupdate/ContextoMesclagem.h"

namespace {

constexpr qint64 kConhecido = 2;

struct TPlanoExcluir {
    qint64 SEQ_PLANO;
    QString NR_REG_PLANO;
    qint64 SQ_DESDOBRAMENTO;
};

} // namespace

void ExclusaoPlanos::executa()
{
    QList<TPlanoExcluir> lista;
    {
        QSqlQuery planos = m_contexto.percorreLocal(QStringLiteral(
            "SELECT P.SEQ_PLANO, P.NR_REG_PLANO, P.SQ_DESDOBRAMENTO, P.CD_STATUS_ENVIO FROM TB_Planos P "
            "WHERE EXISTS (SELECT 1 FROM TB_PLANOS PA WHERE PA.SQ_DESDOBRAMENTO > 0 "
            "AND P.NR_REG_PLANO = PA.NR_REG_PLANO) ORDER BY P.NR_REG_PLANO, P.SQ_DESDOBRAMENTO, "
            "P.SEQ_PLANO"));
        QString registroAnterior;
        // Once true for a registration, every following row of it is listed without further
        // checks, and the order puts higher split numbers later.
        bool registroListado = false;
        while (planos.next()) {
            const QString registro = planos.value(1).toString();
            if (registro != registroAnterior)
                registroListado = false;
            registroAnterior = registro;
            // A NULL split number reads as 0 here, so it is taken as a main plan.
            const qint64 desdobramento = planos.value(2).toLongLong();
            const qint64 status = planos.value(3).toLongLong();
            // A split an earlier merge took from this package is known to the regulator (2) and stays,
            // so merging the same package again changes nothing; any other sent split goes.
            const bool enviado = desdobramento > 0 && status > 0 &&
                                 !(status == kConhecido && noPacote(registro, desdobramento));
            // Example: one registration has splits 0 (status 0), 1 (status 2, also in the package)
            // and 2 (status 1). Rows 0 and 1 are skipped unless the package's main plan is
            // cancelled; row 2 is listed and the registration marked.
            if (!registroListado && !enviado && !(desdobramento > 0 && canceladoNoPacote(registro)))
                continue;
            registroListado = true;
            m_contexto.marcaIncluido(registro);
            lista.append({planos.value(0).toLongLong(), registro, desdobramento});
        }
    }
    // Relation rows go for every listed plan, and split plans are deleted as well, walking from
    // the last listed row back.
    for (auto it = lista.crbegin(); it != lista.crend(); ++it) {
        m_contexto.excluiRelacoes(it->SEQ_PLANO);
        if (it->SQ_DESDOBRAMENTO > 0)
            m_contexto.escreve(QStringLiteral("TB_PLANOS"), ContextoMesclagem::Escrita::Exclusao,
                               QStringLiteral("DELETE FROM TB_PLANOS WHERE SEQ_PLANO = ?"), {it->SEQ_PLANO});
    }
    // A listed row without a positive split number takes the registration's technical note and
    // lot-control row with it, then its plan row.
    for (const TPlanoExcluir &plano : lista) {
        if (plano.SQ_DESDOBRAMENTO > 0)
            continue;
        m_contexto.escreve(QStringLiteral("TB_NOTA_TECNICA"), ContextoMesclagem::Escrita::Exclusao,
                           QStringLiteral("DELETE FROM TB_NOTA_TECNICA WHERE NR_REG_PLANO_NTA = ?"),
                           {plano.NR_REG_PLANO});
        m_contexto.escreve(QStringLiteral("TA_CONTROLE_LOTE"), ContextoMesclagem::Escrita::Exclusao,
                           QStringLiteral("DELETE FROM TA_CONTROLE_LOTE WHERE SEQ_PLANO = ?"),
                           {plano.SEQ_PLANO});
        m_contexto.escreve(QStringLiteral("TB_PLANOS"), ContextoMesclagem::Escrita::Exclusao,
                           QStringLiteral("DELETE FROM TB_PLANOS WHERE SEQ_PLANO = ?"), {plano.SEQ_PLANO});
    }
}

bool ExclusaoPlanos::noPacote(const QString &registro, qint64 desdobramento)
{
    QSqlQuery &plano = m_contexto.pacote(
        QStringLiteral("SELECT 1 FROM TB_PLANOS WHERE NR_REG_PLANO = ? AND SQ_DESDOBRAMENTO = ?"),
        {registro, desdobramento});
    const bool existe = plano.next();
    plano.finish();
    return existe;
}

bool ExclusaoPlanos::canceladoNoPacote(const QString &registro)
{
    QSqlQuery &principal = m_contexto.pacote(
        QStringLiteral("SELECT TP_SITUACAO FROM TB_PLANOS WHERE NR_REG_PLANO = ? AND "
                       "(SQ_DESDOBRAMENTO = 0 OR SQ_DESDOBRAMENTO IS NULL) ORDER BY SEQ_PLANO"),
        {registro});
    // Only the package's first main plan by key decides; a registration with none there is not
    // cancelled.
    const bool cancelado = principal.next() && principal.value(0).toString() == QLatin1String("C");
    principal.finish();
    return cancelado;
}
