/*
 * Sends a generated submission file to the regulator through the transmission program and records
 * the result for each plan. Confirma checks the password and the extension, reads the file again
 * against the data, and asks before releasing plans that still await an earlier protocol. It then
 * marks the plans with the protocol file's name, runs the program and, on success, reads the
 * protocol and records it in one transaction. Failures release the marks and add rows to the
 * shared TDmExportacao error list, which each call first trims back to the rows present when the
 * object was built.
 */
#include "TransmissaoArquivo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>

#include "common/CommonFunctions.h"
#include "common/MyMessageDlg.h"
#include "data/PendingTransmissionResults.h"
#include "data/TDmConexao.h"
#include "data/TOperadora.h"
#include "platform/Crc32.h"
#include "platform/DiskFailure.h"
#include "platform/JrtLocator.h"
#include "platform/ProtocoloJrt.h"
#include "platform/QelmError.h"
#include "platform/Relogio.h"
#include "platform/SqlConnection.h"
#include "platform/TJrt.h"
#include "submission/ArquivoEnvio.h"
#include "submission/TDmExportacao.h"
#include "submission/ValidacaoArquivoEnvio.h"

namespace {

const QString ArquivoEnviado = QStringLiteral(
    "ARQUIVO ENVIADO COM SUCESSO.\r\rToda solicitação de Adequação enviada à KDV pelo sistema Qelm Operadora "
    "deverá "
    "ter sua condição de recebimento e seu devido processamento pela agência conferida através do item "
    "\u201CVerificação de Incorporação de Dados\u201D, no site da KDV.");

// "02.00.01" for version 2.0.1: the submission file's version digits, in pairs.
QString versaoComZeros()
{
    const QString digitos = ArquivoEnvio::VersaoAplicativo();
    return digitos.mid(0, 2) + QLatin1Char('.') + digitos.mid(2, 2) + QLatin1Char('.') + digitos.mid(4, 2);
}

// In one step, so that a recording either happens whole or leaves the marks for the next start.
void registraProtocolo(TDmConexao &conexao, const QString &cdOper, const QString &arquivoProtocolo,
                       const ProtocoloJrt &protocolo)
{
    conexao.IniciaTransacao();
    try {
        PendingTransmissionResults::registra(conexao.ADOConnection(), cdOper, arquivoProtocolo, protocolo);
        conexao.ConfirmaTransacao();
    } catch (...) {
        conexao.DesfazTransacao();
        // Rethrown after the rollback, so the caller still sees the failure and treats the
        // protocol as not recorded.
        throw;
    }
}

// Prefers the program's own message. With none, a negative exit code means the program was
// interrupted; otherwise the exit code itself is reported.
QString textoFalhaEnvio(const QString &arquivo, const TJrt &jrt)
{
    const QString falha = QStringLiteral("O JRT não enviou o arquivo \"%1\" para a KDV.\r\r").arg(arquivo);
    if (!jrt.Mensagem().isEmpty())
        return falha + QStringLiteral("Mensagem do JRT: ") + jrt.Mensagem();
    if (jrt.Saida() < 0)
        return falha + QStringLiteral("O JRT foi interrompido antes de terminar.");
    return falha + QStringLiteral("O JRT terminou com o código %1, sem mensagem.").arg(jrt.Saida());
}

// The SEQ_PLANO of each entry, in file order, used to look up pending protocol files for exactly
// these plans.
QList<int> planos(const QList<TEnvio> &envios)
{
    QList<int> seqs;
    for (const TEnvio &envio : envios)
        seqs << envio.SEQ_PLANO;
    return seqs;
}

} // namespace

// m_errosDaGeracao is the error count at construction, the rows left by generating the file; each
// Confirma trims back to it, so a retry does not repeat the previous attempt's rows.
TransmissaoArquivo::TransmissaoArquivo(TDmConexao &conexao, TDmExportacao &exportacao,
                                       const TOperadora &operadora, const QList<TEnvio> &envios)
    : m_conexao(conexao), m_exportacao(exportacao), m_operadora(operadora), m_envios(envios),
      m_errosDaGeracao(exportacao.cdsErrosCarga().size())
{
}

bool TransmissaoArquivo::Confirma(const QString &senha, const QString &janela)
{
    // All result state is reset first, so a refused or failed call never reports the protocol,
    // problems or count of a previous attempt.
    m_planosEnviados.clear();
    m_protocoloPendente = false;
    m_planosPrincipais = 0;
    m_problemasArquivo = {};
    m_falhaEnvio.clear();
    m_erros = 0;
    m_exportacao.DescartaErrosApos(m_errosDaGeracao);
    if (senha.trimmed().isEmpty()) {
        MyMessageDlg(QStringLiteral("É obrigatório o preenchimento da senha!"), Prompter::Kind::Error,
                     Prompter::Ok);
        return false;
    }
    // An empty list gives an empty name, which fails the extension test, so the code below may use
    // m_envios.first().
    const QString arquivo = m_envios.isEmpty() ? QString() : m_envios.first().arquivo;
    // Quotes are stripped and case is ignored: "plano.qel" and "PLANO.QEL" both pass, while
    // "plano.txt" does not.
    if (QFileInfo(arquivo).suffix().remove(QLatin1Char('"')).toUpper() != QLatin1String("QEL")) {
        MyMessageDlg(QStringLiteral("Somente é permitido transmitir arquivos com extensão .QEL"),
                     Prompter::Kind::Error, Prompter::Ok);
        return false;
    }
    // The file is checked before the pending question, so a damaged file is reported without
    // releasing any plan.
    if (!arquivoValido(arquivo) || !confirmaLiberacao())
        return false;

    const QString cdOper = m_operadora.CodigoOperadora();
    // The operator code and the current time, down to the second, name the protocol file that this
    // send waits for.
    const QString carimbo = cdOper + Relogio::agora().toString(QStringLiteral("yyyyMMddHHmmss"));
    const QString arquivoProtocolo = QStringLiteral("Qelm-") + carimbo + QStringLiteral(".xml");
    int principais = 0;
    try {
        const QString caminho = m_conexao.DiretorioAplicacao() + arquivo;
        // Marking comes before the send and is committed in its own transaction, so a stop during
        // the transmission leaves the plans pending under this protocol file for the next start.
        MarcaPlanos(m_conexao, m_envios, arquivoProtocolo);
        TJrt jrt;
        int resultado = 0;
        try {
            resultado =
                jrt.Envia({cdOper, senha, QDir::toNativeSeparators(caminho), arquivoProtocolo,
                           QStringLiteral("Qelm"), versaoComZeros(), QString(), Crc32::hexDoArquivo(caminho),
                           QStringLiteral("'%1'").arg(janela), QString()});
        } catch (const QelmError &) {
            // The adapter fails before the transmission program runs: nothing was sent.
            PendingTransmissionResults::libera(m_conexao.ADOConnection(), {arquivoProtocolo});
            throw;
        }
        const QString caminhoProtocolo = JrtLocator::pastaProtocolos() + arquivoProtocolo;
        // A nonzero exit means there is no protocol: registraFalha releases the marks and adds an
        // error row, and principais stays 0.
        if (resultado != 0) {
            registraFalha();
            m_falhaEnvio = textoFalhaEnvio(arquivo, jrt);
            MyMessageDlg(m_falhaEnvio, Prompter::Kind::Error, Prompter::Ok);
        } else if (!QFile::exists(caminhoProtocolo)) {
            registraFalha();
            MyMessageDlg(ArquivoEnviado, Prompter::Kind::Information, Prompter::Ok);
        } else {
            // From here on the file reached the regulator: a failure keeps the marks and the
            // protocol file, and never asks for another try.
            try {
                // The protocol file is read with the operator code and the file name without its
                // folder.
                const ProtocoloJrt protocolo =
                    ProtocoloJrt::leArquivo(caminhoProtocolo, cdOper, QFileInfo(arquivo).fileName());
                registraProtocolo(m_conexao, cdOper, arquivoProtocolo, protocolo);
                m_protocolo = protocolo.numero;
                m_dataHora = protocolo.dataHora;
            } catch (const DatabaseError &erro) {
                avisaProtocoloPendente(caminhoProtocolo, TraduzErroBanco(erro.text()));
                // Returning here skips the final removal, so the protocol file stays where the
                // message says, and m_planosPrincipais keeps the 0 set at the start.
                return false;
            } catch (const QelmError &erro) {
                avisaProtocoloPendente(caminhoProtocolo, erro.text());
                return false;
            }
            // Reached only after the protocol is recorded. Main plans (SQ_DESDOBRAMENTO 0) are
            // counted and splits are not, while every plan number is kept in m_planosEnviados.
            for (const TEnvio &envio : std::as_const(m_envios)) {
                principais += envio.SQ_DESDOBRAMENTO == 0 ? 1 : 0;
                m_planosEnviados << QString::number(envio.SEQ_PLANO);
            }
            MyMessageDlg(ArquivoEnviado, Prompter::Kind::Information, Prompter::Ok);
        }
    } catch (const QelmError &erro) {
        // A full disk is worth naming: another try only helps once space is freed.
        MyMessageDlg(DiskFailure::text(erro.text())
                         .value_or(QStringLiteral(
                             "Houve um erro no envio do arquivo para a KDV. \r\rPor favor, tente novamente.")),
                     Prompter::Kind::Error, Prompter::Ok);
    }
    // Without the transmission program this fails again, and that error reaches the main window.
    QFile::remove(JrtLocator::pastaProtocolos() + arquivoProtocolo);
    // A file holding only splits returns false even when it was sent, since no main plan was
    // counted; any failure above also leaves 0.
    m_planosPrincipais = principais;
    return principais > 0;
}

// Releases only the pending protocol files of this run's plans, as the database lists them at the
// time of the call.
void TransmissaoArquivo::LiberaPendentes()
{
    const QSqlDatabase db = m_conexao.ADOConnection();
    PendingTransmissionResults::libera(db, PendingTransmissionResults::pendentes(db, planos(m_envios)));
}

// A plan still marked by an earlier transmission may already be at the regulator: sending it
// again without a look would register it twice.
bool TransmissaoArquivo::confirmaLiberacao()
{
    // The names of the pending protocol files for these plans; an empty list means nothing is
    // awaited and the send goes on.
    const QStringList pendentes =
        PendingTransmissionResults::pendentes(m_conexao.ADOConnection(), planos(m_envios));
    if (pendentes.isEmpty())
        return true;
    const QString pergunta =
        QStringLiteral(
            "Planos deste arquivo aguardam o protocolo de uma transmissão anterior à KDV, que pode "
            "ter chegado à KDV (arquivo de protocolo \"%1\", na pasta Protocolos do JRT).\r\r"
            "Confira o recebimento pelo item \u201CVerificação de Incorporação de Dados\u201D, no "
            "site da KDV, antes de enviá-los novamente.\r\rLiberar estes planos e enviá-los "
            "novamente?")
            .arg(pendentes.join(QStringLiteral("\", \"")));
    // Any answer but Yes leaves the marks in place and cancels the send.
    if (MyMessageDlg(pergunta, Prompter::Kind::Confirmation, Prompter::Yes | Prompter::No) !=
        Prompter::ResultYes)
        return false;
    PendingTransmissionResults::libera(m_conexao.ADOConnection(), pendentes);
    return true;
}

// A file damaged after it was written would reach the regulator as it is: it is read again, against
// the data file, before it leaves.
bool TransmissaoArquivo::arquivoValido(const QString &arquivo)
{
    // A QelmError raised by the check itself is shown to the user and ends the send without adding
    // an error row.
    try {
        m_problemasArquivo =
            ValidacaoArquivoEnvio::Valida(m_conexao.DiretorioAplicacao() + arquivo, m_conexao.ADOConnection())
                .problemas;
    } catch (const QelmError &erro) {
        MyMessageDlg(erro.text(), Prompter::Kind::Error, Prompter::Ok);
        return false;
    }
    if (m_problemasArquivo.vazio())
        return true;
    // A damaged file counts as one error whatever its problem count; total() also includes the
    // problems beyond the Limite that were kept.
    ++m_erros;
    // The file line is -1 and the plan is default-constructed, since the row concerns the whole
    // file.
    m_exportacao.RegistrarErro(QStringLiteral("Envio de Dados"),
                               QStringLiteral("O arquivo \"%1\" tem %2 problema(s) e não foi enviado para a KDV.")
                                   .arg(arquivo)
                                   .arg(m_problemasArquivo.total()),
                               PlanoDoErro(), -1);
    return false;
}

// Called only after Confirma's checks, so m_envios is not empty here; releasing the marks first
// lets the same plans be sent again.
void TransmissaoArquivo::registraFalha()
{
    LiberaPendentes();
    ++m_erros;
    m_exportacao.RegistrarErro(
        QStringLiteral("Envio de Dados"),
        QStringLiteral("Não foi possível enviar o arquivo \"%1\" para a KDV.").arg(m_envios.first().arquivo),
        PlanoDoErro(), -1);
}

// Sets the flag that marks the plans as still reserved; the marks are deliberately not released
// here.
void TransmissaoArquivo::avisaProtocoloPendente(const QString &caminhoProtocolo, const QString &motivo)
{
    m_protocoloPendente = true;
    MyMessageDlg(QStringLiteral(
                     "O arquivo \"%1\" pode ter chegado à KDV, mas o protocolo devolvido pelo JRT não foi "
                     "registrado:\r%2\r\rO arquivo de protocolo está em \"%3\".\r\rNão envie estes planos "
                     "novamente antes de conferir o recebimento pelo item \u201CVerificação de Incorporação "
                     "de Dados\u201D, no site da KDV. Eles ficam reservados até que chegue um protocolo "
                     "legível ou até que você confirme a liberação deles em um novo envio.")
                     .arg(m_envios.first().arquivo, motivo, QDir::toNativeSeparators(caminhoProtocolo)),
                 Prompter::Kind::Error, Prompter::Ok);
}

// All updates commit together or roll back together. Each plan gets the protocol file it awaits in
// NM_ARQ_RETORNO and the file's name, without its folder, in NM_ARQ_ENVIO.
void TransmissaoArquivo::MarcaPlanos(TDmConexao &conexao, const QList<TEnvio> &envios,
                                     const QString &arquivoProtocolo)
{
    conexao.IniciaTransacao();
    try {
        QSqlQuery marca = SqlConnection::prepare(
            conexao.ADOConnection(),
            QStringLiteral("UPDATE TB_PLANOS SET NM_ARQ_RETORNO = ?, NM_ARQ_ENVIO = ? WHERE SEQ_PLANO = ?"));
        // The file's name too: a start that records the protocol checks it as the send does.
        for (const TEnvio &envio : envios)
            SqlConnection::run(marca,
                               {arquivoProtocolo, QFileInfo(envio.arquivo).fileName(), envio.SEQ_PLANO});
        conexao.ConfirmaTransacao();
    } catch (...) {
        conexao.DesfazTransacao();
        throw;
    }
}

// Marks the plans and registers the protocol in two separate transactions, the same two steps a
// successful Confirma takes, for a protocol already known by its number and time.
void TransmissaoArquivo::GravaProtocolo(TDmConexao &conexao, const QString &cdOper,
                                        const QList<TEnvio> &envios, const QString &protocolo,
                                        const QDateTime &dataHora, const QString &arquivoProtocolo)
{
    MarcaPlanos(conexao, envios, arquivoProtocolo);
    registraProtocolo(conexao, cdOper, arquivoProtocolo, {protocolo, dataHora});
}
