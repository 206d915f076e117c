#include "TransmissaoArquivo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>

#include "common/MyMessageDlg.h"
#include "data/TDmConexao.h"
#include "data/TOperadora.h"
#include "platform/Crc32.h"
#include "platform/JrtLocator.h"
#include "platform/PtBr.h"
#include "platform/QelmError.h"
#include "platform/Relogio.h"
#include "platform/SqlConnection.h"
#include "platform/TJrt.h"
#include "submission/ArquivoEnvio.h"
#include "submission/TDmExportacao.h"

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

} // namespace

TransmissaoArquivo::TransmissaoArquivo(TDmConexao &conexao, TDmExportacao &exportacao,
                                       const TOperadora &operadora, const QList<TEnvio> &envios)
    : m_conexao(conexao), m_exportacao(exportacao), m_operadora(operadora), m_envios(envios)
{
}

bool TransmissaoArquivo::Confirma(const QString &senha, const QString &janela)
{
    m_planosEnviados.clear();
    if (senha.trimmed().isEmpty()) {
        MyMessageDlg(QStringLiteral("É obrigatório o preenchimento da senha!"), Prompter::Kind::Error,
                     Prompter::Ok);
        return false;
    }
    const QString arquivo = m_envios.isEmpty() ? QString() : m_envios.first().arquivo;
    if (QFileInfo(arquivo).suffix().remove(QLatin1Char('"')).toUpper() != QLatin1String("QEL")) {
        MyMessageDlg(QStringLiteral("Somente é permitido transmitir arquivos com extensão .QEL"),
                     Prompter::Kind::Error, Prompter::Ok);
        return false;
    }

    const QString carimbo =
        m_operadora.CodigoOperadora() + Relogio::agora().toString(QStringLiteral("yyyyMMddHHmmss"));
    const QString arquivoProtocolo = QStringLiteral("Qelm-") + carimbo + QStringLiteral(".xml");
    int principais = 0;
    try {
        const QString caminho = m_conexao.DiretorioAplicacao() + arquivo;
        TJrt jrt;
        const int resultado =
            jrt.Envia({m_operadora.CodigoOperadora(), senha, QDir::toNativeSeparators(caminho),
                       arquivoProtocolo, QStringLiteral("Qelm"), versaoComZeros(), QString(),
                       Crc32::hexDoArquivo(caminho), QStringLiteral("'%1'").arg(janela), QString()});
        const QString caminhoProtocolo = JrtLocator::pastaProtocolos() + arquivoProtocolo;
        if (resultado != 0) {
            registraFalha();
        } else {
            if (QFile::exists(caminhoProtocolo)) {
                jrt.LeProtocolo(caminhoProtocolo);
                m_protocolo = jrt.Campo(QStringLiteral("protocoloTX")).trimmed();
                m_dataHora = PtBr::parseDateTime(jrt.Campo(QStringLiteral("dataTransmissao")));
                GravaProtocolo(m_conexao, m_operadora.CodigoOperadora(), m_envios, m_protocolo, m_dataHora,
                               arquivoProtocolo);
                for (const TEnvio &envio : std::as_const(m_envios)) {
                    principais += envio.SQ_DESDOBRAMENTO == 0 ? 1 : 0;
                    m_planosEnviados << QString::number(envio.SEQ_PLANO);
                }
            } else {
                registraFalha();
            }
            MyMessageDlg(ArquivoEnviado, Prompter::Kind::Information, Prompter::Ok);
        }
    } catch (const QelmError &) {
        MyMessageDlg(
            QStringLiteral("Houve um erro no envio do arquivo para a KDV. \r\rPor favor, tente novamente."),
            Prompter::Kind::Error, Prompter::Ok);
    }
    // Without the transmission program this fails again, and that error reaches the main window.
    QFile::remove(JrtLocator::pastaProtocolos() + arquivoProtocolo);
    m_planosPrincipais = principais;
    return principais > 0;
}

void TransmissaoArquivo::registraFalha()
{
    QSqlQuery limpa = SqlConnection::prepare(
        m_conexao.ADOConnection(),
        QStringLiteral("UPDATE TB_PLANOS SET NM_ARQ_RETORNO = NULL WHERE SEQ_PLANO = ?"));
    for (const TEnvio &envio : std::as_const(m_envios))
        SqlConnection::run(limpa, {envio.SEQ_PLANO});
    ++m_erros;
    m_exportacao.RegistrarErro(
        QStringLiteral("Envio de Dados"),
        QStringLiteral("Não foi possível enviar o arquivo \"%1\" para a KDV.").arg(m_envios.first().arquivo),
        PlanoDoErro(), -1);
}

void TransmissaoArquivo::GravaProtocolo(TDmConexao &conexao, const QString &cdOper,
                                        const QList<TEnvio> &envios, const QString &protocolo,
                                        const QDateTime &dataHora, const QString &arquivoProtocolo)
{
    const QSqlDatabase db = conexao.ADOConnection();
    const QString data = PtBr::toDbText(dataHora);

    conexao.IniciaTransacao();
    try {
        QSqlQuery marca = SqlConnection::prepare(
            db, QStringLiteral("UPDATE TB_PLANOS SET NM_ARQ_RETORNO = ? WHERE SEQ_PLANO = ?"));
        for (const TEnvio &envio : envios)
            SqlConnection::run(marca, {arquivoProtocolo, envio.SEQ_PLANO});
        conexao.ConfirmaTransacao();

        conexao.IniciaTransacao();
        QSqlQuery primeiro = SqlConnection::prepare(
            db, QStringLiteral("UPDATE TB_PLANOS SET CD_STATUS_ENVIO = 1, NR_PROTOCOLO_REGISTRO = ?, "
                               "DT_PROTOCOLO_REGISTRO = ?, NM_ARQ_RETORNO = ? WHERE SEQ_PLANO = ?"));
        QSqlQuery reenvio = SqlConnection::prepare(
            db, QStringLiteral(
                    "UPDATE TB_PLANOS SET CD_STATUS_ENVIO = 1, NM_ARQ_RETORNO = ? WHERE SEQ_PLANO = ?"));
        QSqlQuery protocoloReenvio = SqlConnection::prepare(
            db, QStringLiteral("INSERT INTO TB_PLANOS_PROTOCOLOS (CD_OPER, SEQ_PLANO, NR_PROTOCOLO_REENVIO, "
                               "DT_PROTOCOLO_REENVIO, NR_REG_PLANO) VALUES (?, ?, ?, ?, ?)"));
        QSqlQuery limpa = SqlConnection::prepare(
            db, QStringLiteral("UPDATE TB_PLANOS SET NM_ARQ_RETORNO = NULL WHERE SEQ_PLANO = ?"));
        for (const TEnvio &envio : envios) {
            const int status = envio.CD_STATUS_ENVIO.toInt();
            if (status == 0) {
                SqlConnection::run(primeiro, {protocolo, data, arquivoProtocolo, envio.SEQ_PLANO});
            } else if (status == 2) {
                SqlConnection::run(reenvio, {arquivoProtocolo, envio.SEQ_PLANO});
                SqlConnection::run(protocoloReenvio,
                                   {cdOper, envio.SEQ_PLANO, protocolo, data, envio.NR_REG_PLANO});
            }
            SqlConnection::run(limpa, {envio.SEQ_PLANO});
        }
        conexao.ConfirmaTransacao();
    } catch (...) {
        conexao.DesfazTransacao();
        throw;
    }
}
