#include "PlansCommand.h"

#include <algorithm>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "app/ModulosDados.h"
#include "common/CommonFunctions.h"
#include "data/modules/TDMReqInfo.h"
#include "plans/ManutencaoPlano.h"

namespace {

const QString kUsage =
    QStringLiteral("uso: qelm-cli [--data-dir PASTA] plans [--unsent | --sent | --all] [--json]");

// TP_SITUACAO is compared upper-cased, so "t" also means transferido. Any other value, including
// null or empty, is shown as em vigor.
QString situacao(const PlanoManutencao &plano)
{
    const QString tipo = plano.TP_SITUACAO.toString().toUpper();
    if (tipo == QLatin1String("T"))
        return QStringLiteral("transferido");
    if (tipo == QLatin1String("C"))
        return QStringLiteral("cancelado");
    return QStringLiteral("em vigor");
}

// statusEnvio 1 is enviado and 2 is liberado para retificação; every other value, 0 included, is
// não enviado.
QString envio(const PlanoManutencao &plano)
{
    switch (plano.statusEnvio()) {
    case 1:
        return QStringLiteral("enviado");
    case 2:
        return QStringLiteral("liberado para retificação");
    default:
        return QStringLiteral("não enviado");
    }
}

// Keeps a null column distinct from an empty string in the JSON output.
QJsonValue textoOuNulo(const QVariant &valor)
{
    return valor.isNull() ? QJsonValue() : QJsonValue(valor.toString());
}

// sqDesdobramento stays null when the column is null and is otherwise an integer. An empty
// DE_SITUACAO becomes null rather than "".
QJsonObject paraJson(const PlanoManutencao &plano)
{
    return {{QStringLiteral("seqPlano"), plano.SEQ_PLANO},
            {QStringLiteral("nrRegPlano"), plano.NR_REG_PLANO},
            {QStringLiteral("sqDesdobramento"),
             plano.SQ_DESDOBRAMENTO.isNull() ? QJsonValue() : QJsonValue(plano.SQ_DESDOBRAMENTO.toInt())},
            {QStringLiteral("nome"), plano.NM_PLANO},
            {QStringLiteral("situacao"), situacao(plano)},
            {QStringLiteral("tpSituacao"), textoOuNulo(plano.TP_SITUACAO)},
            {QStringLiteral("descricaoSituacao"),
             plano.DE_SITUACAO.isEmpty() ? QJsonValue() : QJsonValue(plano.DE_SITUACAO)},
            {QStringLiteral("consistente"), plano.consistente()},
            {QStringLiteral("statusEnvio"), plano.statusEnvio()},
            {QStringLiteral("envio"), envio(plano)}};
}

} // namespace

int PlansCommand::run()
{
    const bool json = takeFlag(QStringLiteral("--json"));
    const bool naoEnviados = takeFlag(QStringLiteral("--unsent"));
    const bool enviados = takeFlag(QStringLiteral("--sent"));
    const bool todos = takeFlag(QStringLiteral("--all"));
    // At most one of the three filters may be given; for example "--sent --all" counts 2 and is
    // refused.
    if (!m_arguments.isEmpty() || int(naoEnviados) + int(enviados) + int(todos) > 1) {
        printError(kUsage);
        return Failed;
    }
    return comModulos([&](ModulosDados &modulos) {
        const ManutencaoPlano manutencao(*modulos.conexao, *modulos.reqInfo);
        QList<PlanoManutencao> planos = todos ? manutencao.TodosPlanos() : manutencao.Planos();
        if (naoEnviados || enviados)
            planos.removeIf([&](const PlanoManutencao &plano) { return plano.enviado() != enviados; });

        if (json) {
            QJsonArray linhas;
            for (const PlanoManutencao &plano : std::as_const(planos))
                linhas.append(paraJson(plano));
            printOut(QString::fromUtf8(QJsonDocument(linhas).toJson(QJsonDocument::Indented)).trimmed());
            return Ok;
        }
        printOut(QStringLiteral("Nr. Registro\tSeq.\tNome Comercial\tSituação\tConsistência\tEnvio"));
        for (const PlanoManutencao &plano : std::as_const(planos))
            printOut(QStringLiteral("%1\t%2\t%3\t%4\t%5\t%6")
                         .arg(FormataRegistroPlano(plano.NR_REG_PLANO), plano.SQ_DESDOBRAMENTO.toString(),
                              plano.NM_PLANO, situacao(plano),
                              plano.consistente() ? QStringLiteral("consistente")
                                                  : QStringLiteral("não consistente"),
                              envio(plano)));
        // The count is of the rows left after filtering; it is trimmed before printing.
        printOut(ManutencaoPlano::Contagem(int(planos.size())).trimmed());
        return Ok;
    });
}
