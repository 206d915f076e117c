/*
 * Runs the update command. It checks that exactly one package path was given and opens the data
 * file with TDmConexao. It merges when ConectaBase reports the file current, and replaces it
 * otherwise. TdmAtualizaBase then applies the package while a console progress line follows its
 * steps. The result decides the exit code, and only a completed update prints what changed, table
 * by table, as text or JSON.
 */
#include "UpdateCommand.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include "ConsoleProgress.h"
#include "baseupdate/TdmAtualizaBase.h"
#include "common/StartupMessages.h"
#include "data/TDmConexao.h"
#include "platform/QelmError.h"

namespace {

const QString kUsage = QStringLiteral("uso: qelm-cli [--data-dir PASTA] update RequinfoKDV.mdb [--json]");

QJsonObject comoJson(TdmAtualizaBase::Modo modo, const ContagemMesclagem &contagem)
{
    QJsonObject tabelas;
    for (auto it = contagem.cbegin(); it != contagem.cend(); ++it)
        tabelas.insert(it.key(), QJsonObject{{QStringLiteral("inseridas"), it->inseridas},
                                             {QStringLiteral("atualizadas"), it->atualizadas},
                                             {QStringLiteral("excluidas"), it->excluidas}});
    // The mode is written as a word, and each table maps to its inserted, updated and deleted
    // counts.
    return {{QStringLiteral("modo"), modo == TdmAtualizaBase::Modo::Mesclagem ? QStringLiteral("mesclagem")
                                                                             : QStringLiteral("substituicao")},
            {QStringLiteral("tabelas"), tabelas}};
}

void imprime(TdmAtualizaBase::Modo modo, const ContagemMesclagem &contagem)
{
    // A replacement reports no counts. A merge with an empty count map says nothing changed;
    // otherwise there is one line per table.
    if (modo == TdmAtualizaBase::Modo::Substituicao) {
        CliCommand::printOut(QStringLiteral("O arquivo de dados foi substituído pelo arquivo recebido."));
        return;
    }
    if (contagem.isEmpty())
        CliCommand::printOut(QStringLiteral("Nenhuma alteração: o arquivo de dados já contém o arquivo recebido."));
    for (auto it = contagem.cbegin(); it != contagem.cend(); ++it)
        CliCommand::printOut(QStringLiteral("%1: %2 incluída(s), %3 alterada(s), %4 excluída(s)")
                                 .arg(it.key())
                                 .arg(it->inseridas)
                                 .arg(it->atualizadas)
                                 .arg(it->excluidas));
}

} // namespace

int UpdateCommand::run()
{
    const bool json = takeFlag(QStringLiteral("--json"));
    // The package path must be the only argument left; one starting with "--" is taken as an
    // unknown option.
    if (m_arguments.size() != 1 || m_arguments.first().startsWith(QLatin1String("--"))) {
        printError(kUsage);
        return Failed;
    }
    TDmConexao conexao(m_dataDirectory);
    // A missing data file is reported with the start-up message naming the application directory,
    // before any connection is tried.
    if (!QFileInfo::exists(conexao.caminhoArquivoDados())) {
        printError(StartupMessages::arquivoAusente(QDir::toNativeSeparators(conexao.DiretorioAplicacao())));
        return Failed;
    }
    bool atual = false;
    try {
        // A QelmError from connecting is printed as a failure, and no update is attempted.
        atual = conexao.ConectaBase();
    } catch (const QelmError &erro) {
        printFailure(erro);
        return Failed;
    }
    // As at start-up: a data file that is not current is replaced, a current one keeps its data.
    const TdmAtualizaBase::Modo modo = atual ? TdmAtualizaBase::Modo::Mesclagem : TdmAtualizaBase::Modo::Substituicao;
    TdmAtualizaBase atualizacao(conexao, modo);
    TdmAtualizaBase::Resultado resultado;
    {
        ConsoleProgress progresso(QStringLiteral("Atualizando a base"));
        const ProgressCallback percentual = progresso.callback();
        // Steps are turned into a percentage by integer division, e.g. step 3 with totalPassos at
        // 12 reports 25.
        atualizacao.DefineBarraProgresso(
            [&](int passo) { reportProgress(percentual, passo * 100 / TdmAtualizaBase::totalPassos); });
        resultado = atualizacao.Inicia(m_arguments.first());
    }
    // An interrupted update exits with FoundErrors and a completed one with Ok. One not done or
    // undone falls through to Failed without printing anything here.
    switch (resultado) {
    case TdmAtualizaBase::Resultado::Interrompida:
        return FoundErrors;
    case TdmAtualizaBase::Resultado::Realizada:
        if (json)
            printOut(QString::fromUtf8(QJsonDocument(comoJson(modo, atualizacao.Contagem())).toJson()));
        else
            imprime(modo, atualizacao.Contagem());
        return Ok;
    case TdmAtualizaBase::Resultado::NaoRealizada:
    case TdmAtualizaBase::Resultado::Desfeita:
        break;
    }
    return Failed;
}
