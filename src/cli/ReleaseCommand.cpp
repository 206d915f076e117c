/*
 * Releases sent plans for rectification by registration number. The numbers come from --plans,
 * with blank entries and repeats removed. Each number is checked against the registrations
 * returned by LiberaRetificacao::Planos. Libera runs only when every number is found; the rows it
 * returns are then printed with their count.
 */
#include "ReleaseCommand.h"

#include <QSet>

#include "app/ModulosDados.h"
#include "common/CommonFunctions.h"
#include "data/TDmConexao.h"
#include "data/modules/TDMReqInfo.h"
#include "plans/LiberaRetificacao.h"

namespace {

const QString kUsage = QStringLiteral("uso: qelm-cli [--data-dir PASTA] release --plans NR[,NR...]");

} // namespace

int ReleaseCommand::run()
{
    const std::optional<QString> planos = takeOption(QStringLiteral("--plans"));
    // Without --plans the list stays empty, which is then a usage error.
    QStringList numeros = planos ? registros(*planos) : QStringList();
    numeros.removeAll(QString());
    numeros.removeDuplicates();
    if (!m_arguments.isEmpty() || numeros.isEmpty()) {
        printError(kUsage);
        return Failed;
    }
    return comModulos([&](ModulosDados &modulos) {
        LiberaRetificacao liberacao(*modulos.conexao, modulos.reqInfo->Operadora());
        QSet<QString> enviados;
        // Set of the NR_REG_PLANO values of the plans Planos returns, which the message treats as
        // the plans sent to KDV.
        for (const QVariantMap &plano : liberacao.Planos())
            enviados.insert(plano.value(QStringLiteral("NR_REG_PLANO")).toString());
        // All or nothing: one number out of the list releases none of them.
        bool recusado = false;
        // The loop keeps going after a miss, so every unknown number is reported in one run.
        for (const QString &registro : std::as_const(numeros)) {
            if (!enviados.contains(registro)) {
                printError(QStringLiteral("O registro %1 não está entre os planos enviados à KDV.")
                               .arg(FormataRegistroPlano(registro)));
                recusado = true;
            }
        }
        if (recusado)
            return FoundErrors;

        // The printed rows and count are those Libera returns, not the numbers that were asked
        // for.
        const QList<QVariantMap> liberados = liberacao.Libera(numeros);
        printOut(QStringLiteral("Planos liberados para retificação:"));
        for (const QVariantMap &plano : liberados)
            printOut(QStringLiteral("  %1\t%2\t%3\t%4")
                         .arg(plano.value(QStringLiteral("SEQ_PLANO")).toString(),
                              FormataRegistroPlano(plano.value(QStringLiteral("NR_REG_PLANO")).toString()),
                              plano.value(QStringLiteral("SQ_DESDOBRAMENTO")).toString(),
                              plano.value(QStringLiteral("NM_PLANO")).toString()));
        printOut(QStringLiteral("%1 plano(s) liberado(s) para retificação.").arg(liberados.size()));
        return Ok;
    });
}
