/*
 * Extends the generate command with transmission. run reads the password from a file or from
 * standard input and records --release-pending, then hands over to GenerateCommand::run. That run
 * calls aposGerar with the generated submissions. aposGerar transmits them, confirms with the
 * password, and prints the protocol, the plans registered, and the selected plans left
 * unregistered. m_senha and m_liberaPendentes must be set in run before the base run, because
 * aposGerar reads them.
 */
#include "SendCommand.h"

#include <cstdio>

#include <QFile>
#include <QTextStream>

#include "CliEnvio.h"
#include "SubmissionOutput.h"
#include "common/CommonFunctions.h"
#include "data/modules/TDMReqInfo.h"
#include "platform/PtBr.h"
#include "submission/TDmExportacao.h"
#include "submission/TransmissaoArquivo.h"

// Overrides the usage text, so usage errors from the shared generate parsing show send's options.
QString SendCommand::uso() const
{
    return QStringLiteral("uso: qelm-cli [--data-dir PASTA] send (--plans NR[,NR...] | --all) "
                          "(--password-file ARQUIVO | --password-stdin) [--release-pending] "
                          "[--now \"dd/mm/aaaa hh:mm:ss\"]");
}

int SendCommand::run()
{
    // These options are removed from the arguments before GenerateCommand::run parses the rest.
    const bool daEntrada = takeFlag(QStringLiteral("--password-stdin"));
    m_liberaPendentes = takeFlag(QStringLiteral("--release-pending"));
    const std::optional<QString> arquivo = takeOption(QStringLiteral("--password-file"));
    // Exactly one password source is required; the equality catches both given and neither given.
    if (daEntrada == arquivo.has_value() || (arquivo && arquivo->isEmpty())) {
        printError(uso());
        return Failed;
    }
    // Only the first line is the password; it is kept in memory for this run and nowhere else.
    if (arquivo) {
        QFile senha(*arquivo);
        if (!senha.open(QIODevice::ReadOnly)) {
            printError(QStringLiteral("Não foi possível ler o arquivo da senha %1.").arg(*arquivo));
            return Failed;
        }
        // Only the first line is read, with LF and CR removed, so a file with Windows line endings
        // gives the same password.
        m_senha = QString::fromUtf8(senha.readLine()).remove(QLatin1Char('\n')).remove(QLatin1Char('\r'));
    } else {
        m_senha = QTextStream(stdin).readLine();
    }
    // A blank or whitespace-only password is refused; a password that passes is used as read, not
    // trimmed.
    if (m_senha.trimmed().isEmpty()) {
        printError(QStringLiteral("É obrigatório o preenchimento da senha!"));
        return Failed;
    }
    return GenerateCommand::run();
}

int SendCommand::aposGerar(CliEnvio &envio, const ExecucaoEnvio::Resultado &resultado)
{
    // No submissions means nothing is transmitted, and the run ends with FoundErrors.
    if (resultado.envios.isEmpty()) {
        printError(QStringLiteral("Não existem dados para serem enviados à KDV."));
        return FoundErrors;
    }
    ModulosDados &modulos = *envio.modulos;
    TransmissaoArquivo transmissao(*modulos.conexao, *modulos.exportacao, modulos.reqInfo->Operadora(),
                                   resultado.envios);
    // Pending plans are released before Confirma, so they take part in this transmission.
    if (m_liberaPendentes)
        transmissao.LiberaPendentes();
    const bool enviado = transmissao.Confirma(m_senha, QStringLiteral("0"));
    // A pending protocol is checked before the send result, so it is reported even when Confirma
    // answered true.
    if (transmissao.protocoloPendente()) {
        printError(
            QStringLiteral("O protocolo não foi registrado; os planos aguardam a conferência do envio."));
        return FoundErrors;
    }
    if (!enviado) {
        SubmissionOutput::printProblems(transmissao.problemasArquivo());
        SubmissionOutput::printErrors(modulos.exportacao->cdsErrosCarga());
        printError(QStringLiteral("Não foi possível enviar os planos em virtude de problemas encontrados."));
        return FoundErrors;
    }
    printOut(QStringLiteral("Protocolo: %1").arg(transmissao.protocolo()));
    printOut(QStringLiteral("Data do envio: %1").arg(PtBr::formatDateTime(transmissao.dataHora())));
    printOut(QStringLiteral("Planos registrados:"));
    const QStringList registrados = transmissao.planosEnviados();
    for (const TEnvio &plano : resultado.envios) {
        // planosEnviados holds sequence numbers as text, so SEQ_PLANO is compared in decimal form.
        if (registrados.contains(QString::number(plano.SEQ_PLANO)))
            printOut(QStringLiteral("  %1\t%2\t%3")
                         .arg(plano.SEQ_PLANO)
                         .arg(FormataRegistroPlano(plano.NR_REG_PLANO), plano.NM_PLANO));
    }
    printOut(QStringLiteral("Planos não registrados:"));
    // Unregistered rows are the selected lines of the plan list whose Seq_Plano is not among the
    // registered ones.
    for (int i = 0; i < envio.lista.tamanho(); ++i) {
        const PlanoLista &linha = envio.lista.linhas().at(i);
        if (envio.lista.Selecionado(i) && !registrados.contains(QString::number(linha.Seq_Plano)))
            printOut(QStringLiteral("  %1\t%2\t%3")
                         .arg(linha.Seq_Plano)
                         .arg(FormataRegistroPlano(linha.NR_REG_PLANO), linha.nm_plano.trimmed()));
    }
    return Ok;
}
