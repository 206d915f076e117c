/*
 * Copies one registration's lot-control row from the package into the local file. copia reads the
 * package row through the context's shared prepared statement and finishes it before any other
 * lookup. It then needs the registration's local main plan: an existing local row gets the
 * package's lot and change flags, and a missing one is inserted with those flags plus the
 * operator, the plan key, the registration and two more package flags.
 */
#include "ControleLote.h"

#include <QSqlRecord>

#include "baseupdate/ContextoMesclagem.h"

namespace {

const QString kTabela = QStringLiteral("TA_CONTROLE_LOTE");

} // namespace

void ControleLote::copia(const QString &registro)
{
    QSqlQuery &doPacote = m_contexto.pacote(
        QStringLiteral("SELECT * FROM TA_CONTROLE_LOTE WHERE NR_REG_PLANO = ?"), {registro});
    if (!doPacote.next()) {
        doPacote.finish();
        return;
    }
    const QSqlRecord pacote = doPacote.record();
    doPacote.finish();
    // Without a local main plan there is no row to attach the lot to.
    const std::optional<qint64> principal = m_contexto.planoPrincipalLocal(registro);
    if (!principal)
        return;
    const auto valor = [&](const char *coluna) { return valorPacote(pacote.value(QLatin1String(coluna))); };

    const bool existente = m_contexto.existeLocal(
        QStringLiteral("SELECT 1 FROM TA_CONTROLE_LOTE WHERE NR_REG_PLANO = ?"), {registro});
    ContextoMesclagem::Linha valores;
    // Only columns the package row has are copied, so a package without one of them leaves that
    // local column as it is on update.
    for (const char *coluna : {"LG_REG_PROC", "CD_LOTE", "DE_LOTE", "LG_ALT_REDE", "LG_ALT_REFE",
                               "LG_ALT_CONT", "LG_ALT_SEGM", "LG_ALT_ABRA", "LG_SEM_ALT"})
        if (pacote.contains(QLatin1String(coluna)))
            valores.append({QLatin1String(coluna), valor(coluna)});
    // An existing row keeps its operator, plan key and the two sending flags; only the listed
    // flags change.
    if (existente) {
        m_contexto.atualiza(kTabela, valores, QStringLiteral("NR_REG_PLANO"), registro);
        return;
    }
    valores += ContextoMesclagem::Linha{{QStringLiteral("CD_OPER"), valor("CD_OPER")},
                                        {QStringLiteral("SEQ_PLANO"), *principal},
                                        {QStringLiteral("NR_REG_PLANO"), registro},
                                        {QStringLiteral("LG_ENVIOU_REDE"), valor("LG_ENVIOU_REDE")},
                                        {QStringLiteral("LG_COMERC_PROD"), valor("LG_COMERC_PROD")}};
    m_contexto.insere(kTabela, valores);
}
