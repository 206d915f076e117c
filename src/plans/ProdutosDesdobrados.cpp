/*
 * Creates and removes the split products a plan's adaptation produces, and sets the marks in
 * TA_CONTROLE_LOTE. combinacoes turns the decision in the context into (segmentation, contract)
 * pairs. cria inserts one TB_PLANOS row per pair through criaUm, giving each the next SEQ_PLANO
 * and the next split sequence. desfaz clears the processed mark, then deletes each split product
 * with its link rows through exclui. Every statement runs on the connection passed in; none opens
 * its own transaction.
 */
#include "ProdutosDesdobrados.h"

#include <QSqlQuery>

#include "data/TDmConexao.h"
#include "data/modules/SqlRows.h"
#include "data/modules/TDMReqInfo.h"
#include "plans/ContextoAdequacao.h"

namespace {

// Only an exact "S" counts: "s", " S" or an empty flag are false.
bool sim(const QString &flag)
{
    return flag == QLatin1String("S");
}

} // namespace

ProdutosDesdobrados::ProdutosDesdobrados(TDmConexao &conexao, const TDMReqInfo &reqInfo)
    : m_conexao(conexao), m_reqInfo(reqInfo)
{
}

QList<ProdutosDesdobrados::Combinacao> ProdutosDesdobrados::combinacoes(const ContextoAdequacao &contexto)
{
    // A second segmentation needs both flags set.
    const bool duasSegmentacoes = sim(contexto.DesdobraSegmentacao) && sim(contexto.SegmentacaoDupla);
    const bool tipo7 = contexto.ContratacaoAnterior == 7;
    // Splitting the contract type gives 3 for type 7 without autogestão and 2 otherwise. Without a
    // split, type 7 with two contract types chosen gives 2; every other case gives 1.
    int contratos = 1;
    if (sim(contexto.DesdobraContratacao))
        contratos = tipo7 && !contexto.autogestao() ? 3 : 2;
    else if (tipo7 && sim(contexto.DuasContratacoes))
        contratos = 2;

    const int segA = ContextoAdequacao::codigoSegmentacao(contexto.OpcaoSegmentacaoA);
    const int segB = ContextoAdequacao::codigoSegmentacao(contexto.OpcaoSegmentacaoB);
    const int contA = ContextoAdequacao::codigoContrato(contexto.OpcaoContratacaoA);
    const int contB = ContextoAdequacao::codigoContrato(contexto.OpcaoContratacaoB);
    const int contC = ContextoAdequacao::codigoContrato(contexto.OpcaoContratacaoC);

    // The fixed order: (A,A), (A,B), (B,A), (B,B), (A,C), (B,C), skipping what the sets leave out.
    QList<Combinacao> resultado{{segA, contA}};
    // Two segmentations and two contracts give four products: (A,A), (A,B), (B,A), (B,B). One
    // segmentation and three contracts give (A,A), (A,B), (A,C).
    if (contratos >= 2)
        resultado.append({segA, contB});
    if (duasSegmentacoes) {
        resultado.append({segB, contA});
        if (contratos >= 2)
            resultado.append({segB, contB});
    }
    if (contratos == 3) {
        resultado.append({segA, contC});
        if (duasSegmentacoes)
            resultado.append({segB, contC});
    }
    return resultado;
}

QList<QVariantMap> ProdutosDesdobrados::doPlano(const QString &nrRegPlano) const
{
    // A NULL SQ_DESDOBRAMENTO is not greater than 0 in SQL, so the registered row is left out.
    // Copies, whose sequences are above 50, are included.
    return SqlRows::read(m_conexao.ADOConnection(),
                         QStringLiteral("SELECT * FROM TB_PLANOS WHERE NR_REG_PLANO = ? "
                                        "AND SQ_DESDOBRAMENTO > 0 ORDER BY SQ_DESDOBRAMENTO"),
                         {nrRegPlano});
}

QList<QVariantMap> ProdutosDesdobrados::todos() const
{
    return SqlRows::read(m_conexao.ADOConnection(),
                         QStringLiteral("SELECT * FROM TB_PLANOS WHERE SQ_DESDOBRAMENTO > 0 "
                                        "ORDER BY NR_REG_PLANO, SQ_DESDOBRAMENTO"),
                         {});
}

bool ProdutosDesdobrados::incompleto(const QVariantMap &produto)
{
    // Missing financing makes any product incomplete. Contract type 1 needs nothing more. Any
    // other type needs all three bond flags non-null: type 2 with financing but LG_VB_SEM_VINCULO
    // null is incomplete.
    if (produto.value(QStringLiteral("CD_TIPO_FINANC")).isNull())
        return true;
    if (produto.value(QStringLiteral("CD_TIPO_CONTRATO")).toInt() == 1)
        return false;
    return produto.value(QStringLiteral("LG_VB_VINCULO_ATIVO")).isNull() ||
           produto.value(QStringLiteral("LG_VB_VINCULO_INATIVO")).isNull() ||
           produto.value(QStringLiteral("LG_VB_SEM_VINCULO")).isNull();
}

bool ProdutosDesdobrados::enviado(const QVariantMap &produto)
{
    // NULL reads as 0, so only a non-zero status freezes the row.
    return produto.value(QStringLiteral("CD_STATUS_ENVIO")).toInt() != 0;
}

void ProdutosDesdobrados::cria(const QVariantMap &plano, const ContextoAdequacao &contexto)
{
    // Every product of the split gets the same coverage.
    const int abrangencia = ContextoAdequacao::codigoAbrangencia(contexto.OpcaoAbrangencia);
    for (const Combinacao &combinacao : combinacoes(contexto))
        criaUm(plano, combinacao.first, combinacao.second, abrangencia);
}

void ProdutosDesdobrados::criaUm(const QVariantMap &plano, int segmentacao, int contrato, int abrangencia)
{
    const QString nrRegPlano = plano.value(QStringLiteral("NR_REG_PLANO")).toString();
    // Both keys are read just before the insert, so each product sees the one written before it.
    // Not sent (0), where the empty status would keep the product out of the submission list.
    m_conexao.ExecutaComando(
        QStringLiteral("INSERT INTO TB_PLANOS (CD_OPER, NM_PLANO, NR_REG_PLANO, SEQ_PLANO, SQ_DESDOBRAMENTO, "
                       "CD_SEGMENTACAO, CD_TIPO_CONTRATO, CD_ABRANGENCIA, LG_CONF_SEGM, CD_STATUS_ENVIO) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ' ', 0)"),
        {plano.value(QStringLiteral("CD_OPER")), plano.value(QStringLiteral("NM_PLANO")), nrRegPlano,
         m_conexao.ProximoSeqPlano(), m_reqInfo.ProximoSqDesdobramento(nrRegPlano), segmentacao, contrato,
         abrangencia});
}

void ProdutosDesdobrados::desfaz(const QString &nrRegPlano)
{
    // doPlano's filter includes copies, so they are deleted here along with the split products.
    limpaProcessado(nrRegPlano);
    for (const QVariantMap &produto : doPlano(nrRegPlano))
        exclui(produto.value(QStringLiteral("SEQ_PLANO")));
}

void ProdutosDesdobrados::exclui(const QVariant &seqPlano)
{
    // By SEQ_PLANO: the registered plan's own re-submission protocols share the number and stay.
    static const QStringList vinculos{
        QStringLiteral("RL_PLANO_CLAUSULA"),        QStringLiteral("RL_PLANOS_ESTAB_SAUDE"),
        QStringLiteral("RL_PLANOS_MUNICIPIO"),      QStringLiteral("RL_PLANOS_NOTA_TECNICA"),
        QStringLiteral("RL_PLANOS_SERV_OPC"),       QStringLiteral("RL_PLANOS_TAXA"),
        QStringLiteral("RL_PLANOS_TIPO_COBERTURA"), QStringLiteral("RL_PLANOS_UF"),
        QStringLiteral("TB_PLANOS_PROTOCOLOS"),     QStringLiteral("TB_PLANOS")};
    // Each link table is cleared before TB_PLANOS, so the plan row goes last.
    for (const QString &tabela : vinculos)
        m_conexao.ExecutaComando(QStringLiteral("DELETE FROM %1 WHERE SEQ_PLANO = ?").arg(tabela), {seqPlano});
}

void ProdutosDesdobrados::marcaProcessado(const QString &nrRegPlano)
{
    // An existing 'S' or 'N' in LG_COMERC_PROD is kept, so an earlier marcaSemComercializacao
    // survives. Only NULL or blank becomes 'S'.
    m_conexao.ExecutaComando(
        QStringLiteral("UPDATE TA_CONTROLE_LOTE SET LG_REG_PROC = 'S', LG_COMERC_PROD = "
                       "CASE WHEN LG_COMERC_PROD IS NULL OR TRIM(LG_COMERC_PROD) = '' THEN 'S' "
                       "ELSE LG_COMERC_PROD END WHERE NR_REG_PLANO = ?"),
        {nrRegPlano});
}

void ProdutosDesdobrados::marcaSemComercializacao(const QString &nrRegPlano)
{
    m_conexao.ExecutaComando(
        QStringLiteral("UPDATE TA_CONTROLE_LOTE SET LG_COMERC_PROD = 'N' WHERE NR_REG_PLANO = ?"),
        {nrRegPlano});
}

void ProdutosDesdobrados::limpaProcessado(const QString &nrRegPlano)
{
    // Writes a single space rather than NULL.
    m_conexao.ExecutaComando(
        QStringLiteral("UPDATE TA_CONTROLE_LOTE SET LG_REG_PROC = ' ' WHERE NR_REG_PLANO = ?"), {nrRegPlano});
}
