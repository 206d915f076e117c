/*
 * Fills the operator record and six code-to-description maps at construction, then serves the
 * plan, establishment and place queries through SqlRows, reading the connection's database on
 * every call. The beneficiary-count check is a flag that callers set, and ErroQtdBeneficiarios
 * reads it.
 */
#include "TDMReqInfo.h"

#include "data/TDmConexao.h"
#include "data/modules/SqlRows.h"

TDMReqInfo::TDMReqInfo(TDmConexao &conexao) : m_conexao(conexao)
{
    const auto db = m_conexao.ADOConnection();
    // The operator is read first; ADOTbDadosPessoas later binds its code.
    m_operadora.PreencheDaBase(db);
    // Each entry points at the member it fills, so a new reference table needs both a member and
    // an entry here.
    const struct {
        QMap<int, QString> *descricoes;
        const char *tabela, *codigo, *descricao;
    } tabelas[] = {
        {&m_segmentacao, "TA_TIPO_SEGMENTACAO", "CD_SEGMENTACAO", "DE_SEGMENTACAO"},
        {&m_tipoContrato, "TA_TIPO_CONTRATO", "CD_TIPO_CONTRATO", "DE_TIPO_CONTRATO"},
        {&m_abrangencia, "TA_TIPO_ABRANGENCIA", "CD_ABRANGENCIA", "DE_ABRANGENCIA"},
        {&m_classifEstabSaude, "TA_CLASSIF_ESTAB_SAUDE", "CD_CLASSIF_ESTAB_SAUDE", "DE_CLASSIF_ESTAB_SAUDE"},
        {&m_classifProduto, "TA_CLASSIF_PRODUTO", "CD_CLASSIF_PRODUTO", "DE_CLASSIF_PRODUTO"},
        {&m_tipoFinanciamento, "TA_TIPO_FINANCIAMENTO", "CD_TIPO_FINANC", "DE_TIPO_FINANC"},
    };
    for (const auto &t : tabelas)
        *t.descricoes = SqlRows::descriptions(db, QLatin1String(t.tabela), QLatin1String(t.codigo),
                                              QLatin1String(t.descricao));
}

int TDMReqInfo::ProximoSqDesdobramento(const QString &nrRegPlano) const
{
    // MAX over no rows, or over rows that are all null, is NULL, and toInt turns that into 0,
    // giving 1. Split sequences 1 and 3 give 4; gaps are not reused.
    const QVariant ultimo = SqlRows::value(
        m_conexao.ADOConnection(),
        QStringLiteral("SELECT MAX(SQ_DESDOBRAMENTO) AS SQ_VAL FROM TB_PLANOS WHERE NR_REG_PLANO = ?"),
        {nrRegPlano});
    return ultimo.toInt() + 1;
}

QString TDMReqInfo::ErroQtdBeneficiarios(const QVariant &valor, int linhas) const
{
    // A value is accepted when the check is off or when the value is non-null and its toInt is at
    // least 1. Non-numeric text converts to 0 and is refused.
    if (!m_validaQtdBeneficiarios || (!valor.isNull() && valor.toInt() >= 1))
        return {};
    // "Filled in" is asked only of a lone product; with several, an empty count is just below one.
    if (linhas <= 1 && valor.isNull())
        return QStringLiteral("A Quantidade de Beneficiários deve ser preenchida.");
    return QStringLiteral("A Quantidade de Beneficiários deve ser maior que zero.");
}

QList<QVariantMap> TDMReqInfo::ADOTbOperadoras() const
{
    return linhas(QStringLiteral("SELECT * FROM OPERADORAS"));
}

QList<QVariantMap> TDMReqInfo::ADOTbDadosPessoas() const
{
    // This binds the operator code read at construction, so a later change to the operator in the
    // database is not seen here.
    return linhas(QStringLiteral("SELECT * FROM DADOSPESSOAS WHERE CD_OPER = ?"),
                  {m_operadora.CodigoOperadora()});
}

QList<QVariantMap> TDMReqInfo::ADOqryPegaPlanos() const
{
    // This is an inner join with TA_CONTROLE_LOTE, so a plan appears once for each control row of
    // its registration that has LG_ALT_REDE = 'S'.
    return linhas(
        QStringLiteral("Select Q.CD_OPER, Q.SEQ_PLANO, Q.NR_REG_PLANO, Q.NM_PLANO, Q.CD_ABRANGENCIA, "
                       "Q.CD_SEGMENTACAO, Q.CD_TIPO_CONTRATO, Q.LG_CONF_SEGM, Q.SQ_DESDOBRAMENTO, "
                       "Q.LG_CANCELADO, T.LG_ALT_REDE, Q.DT_REGISTRO, Q.TP_SITUACAO "
                       "From TB_Planos Q, TA_CONTROLE_LOTE T "
                       "Where Q.NR_REG_PLANO = T.NR_REG_PLANO And T.LG_ALT_REDE = 'S'"));
}

QList<QVariantMap> TDMReqInfo::QrySelHospital(int idEstbSaud) const
{
    return linhas(QStringLiteral("SELECT RL.* FROM RL_Planos_Estab_Saude RL WHERE ID_ESTB_SAUD = ?"),
                  {idEstbSaud});
}

QList<QVariantMap> TDMReqInfo::ADOTbMunicipios() const
{
    return linhas(QStringLiteral("SELECT * FROM TB_MUNICIPIOS ORDER BY ID_MUNC"));
}

QList<QVariantMap> TDMReqInfo::ADOTbUfs() const
{
    return linhas(QStringLiteral("SELECT * FROM TB_UFS ORDER BY CD_UF"));
}

// Nothing is cached; each call runs the statement again.
QList<QVariantMap> TDMReqInfo::linhas(const QString &sql, const QVariantList &params) const
{
    return SqlRows::read(m_conexao.ADOConnection(), sql, params);
}
