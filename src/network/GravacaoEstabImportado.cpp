#include "GravacaoEstabImportado.h"

#include <QSqlRecord>

#include "TDmHospital.h"
#include "data/TDmConexao.h"
#include "platform/PtBr.h"
#include "platform/QelmError.h"
#include "platform/SqlConnection.h"

namespace {

QVariant textoOuNulo(const QString &texto)
{
    return texto.isEmpty() ? QVariant() : QVariant(texto);
}

QVariant dataOuNula(const QDate &data)
{
    return data.isValid() ? QVariant(PtBr::toDbText(data)) : QVariant();
}

// The columns a line sets, in the order of both statements below.
QVariantList valoresLinha(const Estabelecimento &e)
{
    return {textoOuNulo(e.documento), textoOuNulo(e.razaoSocial), e.relacao, e.idMunc,
            textoOuNulo(e.tipoContrato), textoOuNulo(e.cnes), dataOuNula(e.dataVinculo),
            dataOuNula(e.dataContrato), e.classificacao, textoOuNulo(e.operIntermediadora),
            textoOuNulo(e.dispServico), textoOuNulo(e.urgencia)};
}

const QString kColunas = QStringLiteral(
    "CD_CNPJ_ESTB_SAUD, RAZAO_SOCIAL_ESTB_SAUD, CD_TIPO_ESTB_SAUD, ID_MUNC, CD_TIPO_CONTRATO_ESTB_SAUDE, CD_CNES, "
    "DT_VINCULO_OPER, DT_CONTRATO_OPER, CD_CLASSIF_ESTAB_SAUDE, CD_OPER_INTERMEDIADORA, CD_DISP_SERVICO, "
    "LG_URGENCIA_EMERGENCIA");

} // namespace

GravacaoEstabImportado::GravacaoEstabImportado(TDmConexao &conexao, TDmHospital &hospital,
                                               const QString &codigoOperadora)
    : m_conexao(conexao), m_hospital(hospital), m_codigoOperadora(codigoOperadora)
{
    const QSqlDatabase db = conexao.ADOConnection();
    const QString busca = QStringLiteral("SELECT * FROM TB_Estab_Saude WHERE ");
    const QString primeiro = QStringLiteral(" ORDER BY ID_ESTB_SAUD LIMIT 1");
    m_porDocumentoCnes =
        SqlConnection::prepare(db, busca + QStringLiteral("CD_CNPJ_ESTB_SAUD = ? AND CD_CNES = ?") + primeiro);
    m_porDocumento = SqlConnection::prepare(db, busca + QStringLiteral("CD_CNPJ_ESTB_SAUD = ?") + primeiro);
    m_porCnesSemDocumento = SqlConnection::prepare(
        db, busca + QStringLiteral("(CD_CNPJ_ESTB_SAUD IS NULL OR CD_CNPJ_ESTB_SAUD = '') AND CD_CNES = ?") +
                primeiro);
    m_inclui = SqlConnection::prepare(
        db, QStringLiteral("INSERT INTO TB_ESTAB_SAUDE (") + kColunas +
                QStringLiteral(", ID_ESTB_SAUD, CD_OPER, LG_HOSPITAL_INCLUIDO, LG_CLASSIFICADO_KDV) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'N', 'N')"));
    m_altera = SqlConnection::prepare(
        db, QStringLiteral("UPDATE TB_ESTAB_SAUDE SET CD_CNPJ_ESTB_SAUD = ?, RAZAO_SOCIAL_ESTB_SAUD = ?, "
                           "CD_TIPO_ESTB_SAUD = ?, ID_MUNC = ?, CD_TIPO_CONTRATO_ESTB_SAUDE = ?, CD_CNES = ?, "
                           "DT_VINCULO_OPER = ?, DT_CONTRATO_OPER = ?, CD_CLASSIF_ESTAB_SAUDE = ?, "
                           "CD_OPER_INTERMEDIADORA = ?, CD_DISP_SERVICO = ?, LG_URGENCIA_EMERGENCIA = ? "
                           "WHERE ID_ESTB_SAUD = ?"));
}

std::optional<Estabelecimento> GravacaoEstabImportado::Localiza(const QString &documento, const QString &cnes)
{
    if (documento.isEmpty())
        return cnes.isEmpty() ? std::nullopt : primeiro(m_porCnesSemDocumento, {cnes});
    if (!cnes.isEmpty())
        if (std::optional<Estabelecimento> encontrado = primeiro(m_porDocumentoCnes, {documento, cnes}))
            return encontrado;
    return primeiro(m_porDocumento, {documento});
}

std::optional<Estabelecimento> GravacaoEstabImportado::primeiro(QSqlQuery &consulta, const QVariantList &valores)
{
    SqlConnection::run(consulta, valores);
    std::optional<Estabelecimento> encontrado;
    if (consulta.next())
        encontrado = Estabelecimento::deRegistro(consulta.record());
    consulta.finish();
    return encontrado;
}

void GravacaoEstabImportado::Grava(const Estabelecimento &valores, std::optional<int> idExistente)
{
    QVariantList parametros = valoresLinha(valores);
    m_conexao.ExecutaComando(QStringLiteral("SAVEPOINT linha_importada"));
    try {
        if (idExistente) {
            parametros << *idExistente;
            SqlConnection::run(m_altera, parametros);
        } else {
            parametros << m_hospital.ProximoId() << m_codigoOperadora;
            SqlConnection::run(m_inclui, parametros);
        }
        m_conexao.ExecutaComando(QStringLiteral("RELEASE linha_importada"));
    } catch (const QelmError &) {
        try {
            m_conexao.ExecutaComando(QStringLiteral("ROLLBACK TO linha_importada"));
            m_conexao.ExecutaComando(QStringLiteral("RELEASE linha_importada"));
        } catch (const QelmError &) {
            // SQLite ended the transaction by itself; the caller's rollback finds nothing left.
        }
        throw;
    }
}
