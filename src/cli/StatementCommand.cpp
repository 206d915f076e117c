/*
 * Runs the statement command. Once --json and --xlsx are taken from the arguments, it opens the
 * data modules through comModulos and builds a DemonstrativoPagamento over their connection. With
 * --xlsx every list of the statement goes to a workbook. With --json the named cells and the
 * summary rows are printed as one indented JSON object. Otherwise the summary is printed as
 * tab-separated text: a title row, then one row per summary line.
 */
#include "StatementCommand.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "app/ModulosDados.h"
#include "data/TDmConexao.h"
#include "notes_fees/DemonstrativoPagamento.h"
#include "notes_fees/PlanilhaDemonstrativo.h"
#include "platform/PtBr.h"

namespace {

const QString kUsage = QStringLiteral("uso: qelm-cli [--data-dir PASTA] statement [--json | --xlsx ARQUIVO]");
// The keys read from each summary row for the text output, in printed order: the first as text,
// the other three as numbers.
const QStringList ColunasResumo{QStringLiteral("descricao"), QStringLiteral("ateRDC600"),
                                QStringLiteral("aposRDC600"), QStringLiteral("Total")};

QJsonObject celulas(const CelulasDemonstrativo &c)
{
    QJsonObject objeto;
    // Each cell becomes one JSON member under its own name, and its qint64 value is stored as a
    // JSON number, which is a double.
    const QMap<QString, qint64> valores = c.Valores();
    for (auto celula = valores.cbegin(); celula != valores.cend(); ++celula)
        objeto.insert(celula.key(), celula.value());
    return objeto;
}

QJsonArray linhasJson(const ListaDemonstrativo &resumo)
{
    QJsonArray linhas;
    for (const QVariantMap &linha : resumo.linhas)
        linhas.append(QJsonObject::fromVariantMap(linha));
    return linhas;
}

QString numero(const QVariant &valor)
{
    // A missing value prints an empty field rather than a zero.
    return valor.isNull() ? QString() : PtBr::formatNumber(double(valor.toLongLong()), 0);
}

} // namespace

int StatementCommand::run()
{
    const bool json = takeFlag(QStringLiteral("--json"));
    const std::optional<QString> planilha = takeOption(QStringLiteral("--xlsx"));
    // Any argument left over, an empty --xlsx value, or --xlsx together with --json prints the
    // usage and fails.
    if (!m_arguments.isEmpty() || (planilha && (planilha->isEmpty() || json))) {
        printError(kUsage);
        return Failed;
    }
    return comModulos([&](ModulosDados &modulos) {
        const DemonstrativoPagamento demonstrativo(*modulos.conexao);
        if (planilha) {
            // The workbook path returns before the summary is computed. The summary is built once
            // below and shared by the JSON and text outputs.
            PlanilhaDemonstrativo::Grava(*planilha, PlanilhaDemonstrativo::Todas(demonstrativo));
            printOut(QStringLiteral("Planilha gravada em %1").arg(QDir::toNativeSeparators(*planilha)));
            return Ok;
        }
        const ListaDemonstrativo resumo = demonstrativo.Resumo();
        if (json) {
            const QJsonObject saida{{QStringLiteral("celulas"), celulas(demonstrativo.Celulas())},
                                    {QStringLiteral("resumo"), linhasJson(resumo)}};
            // trimmed drops the newline that toJson leaves at the end.
            printOut(QString::fromUtf8(QJsonDocument(saida).toJson(QJsonDocument::Indented)).trimmed());
            return Ok;
        }
        QStringList titulos;
        for (const ListaDemonstrativo::Coluna &coluna : resumo.colunas)
            titulos << coluna.titulo;
        printOut(titulos.join(u'\t'));
        for (const QVariantMap &linha : resumo.linhas)
            printOut(QStringList{
                linha.value(ColunasResumo.at(0)).toString(), numero(linha.value(ColunasResumo.at(1))),
                numero(linha.value(ColunasResumo.at(2))), numero(linha.value(ColunasResumo.at(3)))}
                         .join(u'\t'));
        return Ok;
    });
}
