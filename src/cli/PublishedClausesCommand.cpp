/*
 * Loads the published clauses offered by the given file. With --rtf it writes them to a document
 * before anything else happens. It then either lists them or imports them: all of them with
 * --import-all, or only the codes given to --import. With --import, each requested code must be on
 * offer or already in use by the operator. A code that is neither refuses the whole import with
 * Failed, and nothing is imported.
 */
#include "PublishedClausesCommand.h"

#include <QDir>
#include <QSet>

#include "ConsoleProgress.h"
#include "app/ModulosDados.h"
#include "clauses/DispositivosPublicados.h"
#include "clauses/ExportacaoDispositivosRtf.h"
#include "clauses/TdmClausula.h"
#include "data/modules/TDMReqInfo.h"

namespace {

const QString kUsage =
    QStringLiteral("uso: qelm-cli [--data-dir PASTA] published-clauses ARQUIVO [--import COD[,COD...] | --import-all] "
                   "[--rtf SAIDA.rtf]");

// An empty list prints only the "all imported" message, with no header and no count.
void lista(const QList<QVariantMap> &linhas)
{
    if (linhas.isEmpty()) {
        CliCommand::printOut(QStringLiteral("Todos os dispositivos foram importados. Não existem dispositivos "
                                            "publicados disponíveis para importação."));
        return;
    }
    // Column keys in the same order as the header labels. simplified folds tabs and newlines
    // inside a value into single spaces, so each row stays on one tab-separated line.
    const QStringList colunas{QStringLiteral("CD_IDENTIFICACAO_TEXTO"), QStringLiteral("Tema"),
                              QStringLiteral("Tipo do Tema"), QStringLiteral("DE_CLAUSULA_OPERADORA"),
                              QStringLiteral("DE_GRUPO_CLASSIFICACAO")};
    CliCommand::printOut(QStringLiteral("Cód. Identificação\tTema\tTipo do Tema\tIdentificação do Texto\t"
                                        "Classificação da Operadora"));
    for (const QVariantMap &linha : linhas) {
        QStringList valores;
        for (const QString &coluna : colunas)
            valores << linha.value(coluna).toString().simplified();
        CliCommand::printOut(valores.join(u'\t'));
    }
    CliCommand::printOut(DispositivosPublicados::TextoQuantidade(linhas.size()));
}

} // namespace

int PublishedClausesCommand::run()
{
    const std::optional<QString> codigos = takeOption(QStringLiteral("--import"));
    const bool todos = takeFlag(QStringLiteral("--import-all"));
    const std::optional<QString> rtf = takeOption(QStringLiteral("--rtf"));
    // Refused when there is not exactly one non-option argument, when both import forms are given,
    // or when --import or --rtf has a blank value.
    if (m_arguments.size() != 1 || m_arguments.first().startsWith(QLatin1String("--")) || (codigos && todos) ||
        (codigos && codigos->trimmed().isEmpty()) || (rtf && rtf->trimmed().isEmpty())) {
        printError(kUsage);
        return Failed;
    }
    const QString arquivo = m_arguments.first();
    return comModulos([&](ModulosDados &modulos) {
        TdmClausula clausula(*modulos.conexao, modulos.reqInfo->Operadora(), *modulos.lookup);
        DispositivosPublicados publicados(clausula, *modulos.reqInfo, *modulos.lookup);
        const QList<QVariantMap> linhas = publicados.Carrega(arquivo);
        // The RTF holds the full list as loaded, whatever --import later selects; with --rtf alone
        // the list is printed too.
        if (rtf) {
            // The list as offered, before any import, as the dialog's export writes it.
            ExportacaoDispositivosRtf::documento(linhas, [&](const QVariant &tipo) {
                return clausula.AtributoVariavel(tipo);
            }).salva(*rtf);
            printOut(QStringLiteral("Documento gravado em %1").arg(QDir::toNativeSeparators(*rtf)));
        }
        if (!codigos && !todos) {
            lista(linhas);
            return int(Ok);
        }

        // Starts from every offered row; with --import-all nothing is removed.
        QList<QVariantMap> marcados = linhas;
        if (codigos) {
            QSet<QString> pedidos;
            // Codes are split on commas, with empty pieces skipped and each piece trimmed, and
            // repeats collapse in the set. For example "A1, B2,,A1" gives {A1, B2}.
            for (const QString &codigo : codigos->split(u',', Qt::SkipEmptyParts))
                pedidos.insert(codigo.trimmed());
            marcados.removeIf([&](const QVariantMap &linha) {
                return !pedidos.contains(linha.value(QStringLiteral("CD_IDENTIFICACAO_TEXTO")).toString().trimmed());
            });
            // After this loop, pedidos holds only the requested codes that are not on offer.
            for (const QVariantMap &linha : std::as_const(marcados))
                pedidos.remove(linha.value(QStringLiteral("CD_IDENTIFICACAO_TEXTO")).toString().trimmed());
            // A code imported by an earlier run, perhaps one cut short, is no reason to refuse the rest.
            QStringList jaImportados;
            QStringList faltam;
            for (const QString &codigo : std::as_const(pedidos))
                (clausula.CodigoEmUso(codigo) ? jaImportados : faltam) << codigo;
            jaImportados.sort();
            faltam.sort();
            // Unknown codes stop the run before Importa is called, so a mixed request imports
            // nothing.
            if (!faltam.isEmpty()) {
                printError(QStringLiteral("Dispositivos não disponíveis para importação: ") +
                           faltam.join(QStringLiteral(", ")) + QStringLiteral(". Nada foi importado."));
                return int(Failed);
            }
            if (!jaImportados.isEmpty())
                printOut(QStringLiteral("Dispositivos já importados, mantidos como estão: ") +
                         jaImportados.join(QStringLiteral(", ")) + QLatin1Char('.'));
        }
        int importados = 0;
        {
            ConsoleProgress progresso(QStringLiteral("Importando os dispositivos publicados"));
            // Importa returns the number imported, which is printed once the progress output has
            // closed.
            importados = publicados.Importa(marcados, progresso.callback());
        }
        printOut(QStringLiteral("%1 dispositivo(s) importado(s)!").arg(importados));
        return int(Ok);
    });
}
