/*
 * Writes an edited plan back to the database inside one transaction. Grava first deletes the "new"
 * network links, if asked, then brings the four link tables of the plan to the edited sets, then
 * updates the TB_PLANOS row. For a plan whose SQ_DESDOBRAMENTO is 50 or less, it then copies the
 * free-choice answer, the region, the area links and, when the answer is free choice, the coverage
 * types, onto the rows above 50 that have the same coverage kind, segmentation and contract type.
 * Any exception rolls back everything and is rethrown. RedeNovaExcluivel and the deletion in Grava
 * use the same RedeNova clause and parameters, so the count shown matches what is removed.
 */
#include "GravacaoInfoPlano.h"

#include <QSet>

#include "data/TDmConexao.h"
#include "data/modules/SqlRows.h"
#include "plans/PlanoEmEdicao.h"
#include "plans/ValidacaoInfoPlano.h"
#include "platform/PtBr.h"

namespace {

QVariant textoOuNulo(const QString &texto)
{
    // An empty text is stored as SQL NULL instead of an empty string.
    return texto.isEmpty() ? QVariant() : QVariant(texto);
}

QVariant codigoOuNulo(int codigo)
{
    // Code 0 means unset and is stored as NULL. Any other code is stored as given.
    return codigo == 0 ? QVariant() : QVariant(codigo);
}

QVariant dataOuNula(const QString &digitada)
{
    // The typed text is parsed by ValidacaoInfoPlano::Data. An empty or invalid date becomes NULL,
    // and a valid one is stored in the database text form that PtBr::toDbText gives.
    const QDate data = ValidacaoInfoPlano::Data(digitada);
    return data.isValid() ? QVariant(PtBr::toDbText(data)) : QVariant();
}

QString marca(bool marcado)
{
    // Booleans are stored as "S" or "N" and never as NULL.
    return marcado ? QStringLiteral("S") : QStringLiteral("N");
}

QString chaveVinculo(const QVariant &codigo)
{
    // Stored and new codes go through this one normalisation, so "sp " and "SP" count as the same
    // link. Integer codes compare by their text.
    return codigo.toString().trimmed().toUpper();
}

// The registration's new links on unsent plans, when no other product of it still needs a network.
const QString RedeNova = QStringLiteral(
    "FROM RL_PLANOS_ESTAB_SAUDE WHERE CD_OPER = ? AND NR_REG_PLANO = ? AND UPPER(TRIM(LG_NOVO)) = 'S' "
    "AND SEQ_PLANO IN (SELECT SEQ_PLANO FROM TB_PLANOS WHERE NR_REG_PLANO = ? "
    "AND (CD_STATUS_ENVIO IS NULL OR CD_STATUS_ENVIO <> 1)) "
    "AND NOT EXISTS (SELECT 1 FROM TB_PLANOS P WHERE P.CD_OPER = ? AND P.NR_REG_PLANO = ? AND P.SEQ_PLANO <> ? "
    "AND P.LG_TOTAL_LIVRE_ESCOLHA = 'N' AND (P.CD_STATUS_ENVIO IS NULL OR P.CD_STATUS_ENVIO <> 1) "
    "AND (P.TP_SITUACAO = 'N' OR P.TP_SITUACAO IS NULL) "
    "AND NOT (? AND P.SQ_DESDOBRAMENTO > 50 AND P.CD_ABRANGENCIA IS ? AND P.CD_SEGMENTACAO IS ? "
    "AND P.CD_TIPO_CONTRATO IS ?))");

QVariantList parametrosRedeNova(const PlanoEmEdicao &plano)
{
    const QString &oper = plano.chave.CD_OPER;
    const QString &nr = plano.chave.NR_REG_PLANO;
    // Copies take this plan's free-choice answer when it is written (propagaParaCopias).
    const bool propagaCopias = plano.sqDesdobramento() <= 50;
    // The order must follow the placeholders of RedeNova: operator and registration for the link
    // rows, the registration again for the unsent-plan subquery, then operator, registration and
    // this SEQ_PLANO to leave this plan out of the NOT EXISTS, then the flag and the three values
    // matched by the copy exception. For example, with this plan at 0 and a matching row at 60,
    // the row at 60 does not block deletion. With this plan itself at 60, the flag is false, so
    // every other unsent, not free-choice product blocks it.
    return {oper,
            nr,
            nr,
            oper,
            nr,
            plano.chave.SEQ_PLANO,
            propagaCopias,
            plano.linha.value(QStringLiteral("CD_ABRANGENCIA")),
            plano.linha.value(QStringLiteral("CD_SEGMENTACAO")),
            plano.linha.value(QStringLiteral("CD_TIPO_CONTRATO"))};
}

} // namespace

int GravacaoInfoPlano::RedeNovaExcluivel(TDmConexao &conexao, const PlanoEmEdicao &plano)
{
    // The count is built by prefixing the shared clause, with the same parameters that Grava's
    // DELETE uses.
    return SqlRows::value(conexao.ADOConnection(), QStringLiteral("SELECT COUNT(*) ") + RedeNova,
                          parametrosRedeNova(plano))
        .toInt();
}

GravacaoInfoPlano::GravacaoInfoPlano(TDmConexao &conexao) : m_conexao(conexao)
{
}

void GravacaoInfoPlano::Grava(const PlanoEmEdicao &plano, const QVariant &regiao, bool consistente,
                              bool excluiRedeNova)
{
    // The transaction starts before any write, so the link deletion, the link syncs, the plan
    // update and the copy propagation commit or undo together.
    m_conexao.IniciaTransacao();
    try {
        // The deletion uses the coverage kind, segmentation and contract type from plano.linha as
        // read, before any row of this call is written.
        if (excluiRedeNova)
            m_conexao.ExecutaComando(QStringLiteral("DELETE ") + RedeNova, parametrosRedeNova(plano));
        // The edited sets become variant lists for gravaVinculos. Municipalities go by their ids.
        QVariantList ufs;
        for (const QString &uf : plano.ufs)
            ufs << uf;
        QVariantList municipios;
        for (int id : plano.idsMunicipios())
            municipios << id;
        QVariantList coberturas;
        for (int codigo : plano.coberturas)
            coberturas << codigo;
        QVariantList servicos;
        for (int codigo : plano.servicos)
            servicos << codigo;
        gravaVinculos(plano, QStringLiteral("RL_PLANOS_UF"), QStringLiteral("CD_UF"), ufs);
        gravaVinculos(plano, QStringLiteral("RL_PLANOS_MUNICIPIO"), QStringLiteral("ID_MUNC"), municipios);
        gravaVinculos(plano, QStringLiteral("RL_PLANOS_TIPO_COBERTURA"), QStringLiteral("CD_TIPO_COBERTURA"),
                      coberturas);
        gravaVinculos(plano, QStringLiteral("RL_PLANOS_SERV_OPC"), QStringLiteral("CD_SERV_OPCIONAL"), servicos);
        // The plan row is updated after its links. Copy propagation must come after both, because
        // it reads the plan's freshly written row and link rows from the database.
        gravaPlano(plano, regiao, consistente);
        if (plano.sqDesdobramento() <= 50)
            propagaParaCopias(plano);
        m_conexao.ConfirmaTransacao();
    } catch (...) {
        m_conexao.DesfazTransacao();
        throw;
    }
}

void GravacaoInfoPlano::gravaPlano(const PlanoEmEdicao &plano, const QVariant &regiao, bool consistente)
{
    // Both NULL and 0 store NULL. For example, a region of 3 is stored as 3, and a value whose
    // toInt() gives 0 is stored as NULL.
    const QVariant regiaoGravada = regiao.isNull() || regiao.toInt() == 0 ? QVariant() : regiao;
    // Parameter order follows the placeholders, with the key last. COALESCE keeps the stored
    // free-choice answer when the edited one is empty (sent as NULL), and NULLIF turns a stored
    // empty CD_STATUS_ENVIO into NULL while keeping any other value.
    m_conexao.ExecutaComando(
        QStringLiteral("UPDATE TB_PLANOS SET NM_PLANO = ?, CD_CLASSIF_PRODUTO = ?, DT_INI_COMERC = ?, "
                       "LG_COMERCIALIZADO = ?, DT_ULTIMA_COMERCIALIZACAO = ?, DT_ULT_PROTOCOLO_NTA = ?, "
                       "NR_ULT_PROTOCOLO_NTA = ?, CD_TIPO_FINANC = ?, CD_OPCAO_POS_ESTABELECIDO = ?, "
                       "CD_PADRAO_ACOMODACAO = ?, CD_PARTC_FINANC_PJ = ?, LG_FM_COPARTICIPACAO = ?, "
                       "LG_FM_FRANQUIA = ?, LG_VB_VINCULO_ATIVO = ?, LG_VB_VINCULO_INATIVO = ?, "
                       "LG_VB_SEM_VINCULO = ?, LG_TOTAL_LIVRE_ESCOLHA = COALESCE(?, LG_TOTAL_LIVRE_ESCOLHA), "
                       "CD_REGIAO_COBERTURA = ?, LG_CONSISTENTE = ?, "
                       "CD_STATUS_ENVIO = NULLIF(CD_STATUS_ENVIO, '') "
                       "WHERE CD_OPER = ? AND SEQ_PLANO = ? AND NR_REG_PLANO = ?"),
        {plano.NM_PLANO, codigoOuNulo(plano.CD_CLASSIF_PRODUTO), dataOuNula(plano.DT_INI_COMERC),
         textoOuNulo(plano.LG_COMERCIALIZADO), dataOuNula(plano.DT_ULTIMA_COMERCIALIZACAO),
         dataOuNula(plano.DT_ULT_PROTOCOLO_NTA), textoOuNulo(plano.NR_ULT_PROTOCOLO_NTA),
         codigoOuNulo(plano.CD_TIPO_FINANC), textoOuNulo(plano.CD_OPCAO_POS_ESTABELECIDO),
         textoOuNulo(plano.CD_PADRAO_ACOMODACAO), textoOuNulo(plano.CD_PARTC_FINANC_PJ),
         marca(plano.LG_FM_COPARTICIPACAO), marca(plano.LG_FM_FRANQUIA), marca(plano.LG_VB_VINCULO_ATIVO),
         marca(plano.LG_VB_VINCULO_INATIVO), marca(plano.LG_VB_SEM_VINCULO),
         textoOuNulo(plano.LG_TOTAL_LIVRE_ESCOLHA), regiaoGravada, marca(consistente), plano.chave.CD_OPER,
         plano.chave.SEQ_PLANO, plano.chave.NR_REG_PLANO});
}

void GravacaoInfoPlano::gravaVinculos(const PlanoEmEdicao &plano, const QString &tabela, const QString &coluna,
                                      const QVariantList &codigos)
{
    // Every read, delete and insert here is limited to this plan's three-part key.
    const QVariantList chave{plano.chave.CD_OPER, plano.chave.SEQ_PLANO, plano.chave.NR_REG_PLANO};
    const QString doPlano = QStringLiteral(" WHERE CD_OPER = ? AND SEQ_PLANO = ? AND NR_REG_PLANO = ?");
    QSet<QString> novos;
    for (const QVariant &codigo : codigos)
        novos.insert(chaveVinculo(codigo));
    QSet<QString> gravados;
    // Each stored code missing from the new set is deleted on its own, using the stored value so
    // the DELETE matches the row exactly. Rows whose code stays are not touched.
    for (const QVariantMap &linha : SqlRows::read(m_conexao.ADOConnection(),
                                                  QStringLiteral("SELECT %1 FROM %2").arg(coluna, tabela) + doPlano,
                                                  chave)) {
        const QVariant codigo = linha.value(coluna);
        gravados.insert(chaveVinculo(codigo));
        if (!novos.contains(chaveVinculo(codigo)))
            m_conexao.ExecutaComando(QStringLiteral("DELETE FROM %1").arg(tabela) + doPlano +
                                         QStringLiteral(" AND %1 = ?").arg(coluna),
                                     chave + QVariantList{codigo});
    }
    // Only codes not already stored are inserted. For example, with {SP, RJ} stored and {RJ, MG}
    // given, SP is deleted, RJ is left alone and MG is inserted.
    for (const QVariant &codigo : codigos) {
        if (!gravados.contains(chaveVinculo(codigo)))
            m_conexao.ExecutaComando(
                QStringLiteral("INSERT INTO %1 (CD_OPER, SEQ_PLANO, NR_REG_PLANO, %2) VALUES (?, ?, ?, ?)")
                    .arg(tabela, coluna),
                chave + QVariantList{codigo});
    }
}

void GravacaoInfoPlano::propagaParaCopias(const PlanoEmEdicao &plano)
{
    // The copies are the rows of the same operator and registration numbered above 50 that match
    // this plan's coverage kind, segmentation and contract type, as loaded in plano.linha. "IS ?"
    // also matches when both sides are NULL. Ordering by SEQ_PLANO makes the updates run in a
    // fixed order.
    const QList<QVariantMap> copias = SqlRows::read(
        m_conexao.ADOConnection(),
        QStringLiteral("SELECT SEQ_PLANO FROM TB_PLANOS WHERE CD_OPER = ? AND NR_REG_PLANO = ? "
                       "AND SQ_DESDOBRAMENTO > 50 AND CD_ABRANGENCIA IS ? AND CD_SEGMENTACAO IS ? "
                       "AND CD_TIPO_CONTRATO IS ? ORDER BY SEQ_PLANO"),
        {plano.chave.CD_OPER, plano.chave.NR_REG_PLANO, plano.linha.value(QStringLiteral("CD_ABRANGENCIA")),
         plano.linha.value(QStringLiteral("CD_SEGMENTACAO")), plano.linha.value(QStringLiteral("CD_TIPO_CONTRATO"))});
    for (const QVariantMap &copia : copias) {
        const int seqCopia = copia.value(QStringLiteral("SEQ_PLANO")).toInt();
        // The copy takes the values just written to the plan's row.
        m_conexao.ExecutaComando(
            QStringLiteral("UPDATE TB_PLANOS SET (LG_TOTAL_LIVRE_ESCOLHA, CD_REGIAO_COBERTURA) = "
                           "(SELECT LG_TOTAL_LIVRE_ESCOLHA, CD_REGIAO_COBERTURA FROM TB_PLANOS "
                           "WHERE CD_OPER = ? AND SEQ_PLANO = ? AND NR_REG_PLANO = ?) "
                           "WHERE NR_REG_PLANO = ? AND SEQ_PLANO = ?"),
            {plano.chave.CD_OPER, plano.chave.SEQ_PLANO, plano.chave.NR_REG_PLANO, plano.chave.NR_REG_PLANO,
             seqCopia});
        // Coverage types are copied only while the plan is free choice. Municipalities and states
        // are always copied, and additional services never are.
        if (plano.livreEscolha())
            copiaVinculos(plano, seqCopia, QStringLiteral("RL_PLANOS_TIPO_COBERTURA"),
                          QStringLiteral("CD_TIPO_COBERTURA, DE_TIPO_COBERTURA"));
        copiaVinculos(plano, seqCopia, QStringLiteral("RL_PLANOS_MUNICIPIO"), QStringLiteral("ID_MUNC"));
        copiaVinculos(plano, seqCopia, QStringLiteral("RL_PLANOS_UF"), QStringLiteral("CD_UF"));
    }
}

void GravacaoInfoPlano::copiaVinculos(const PlanoEmEdicao &plano, int seqCopia, const QString &tabela,
                                      const QString &colunas)
{
    // The copy's rows of the table are all deleted first, then refilled from the plan's rows, so
    // the copy ends with exactly the plan's set. If the plan has no rows, the copy ends with none.
    m_conexao.ExecutaComando(
        QStringLiteral("DELETE FROM %1 WHERE CD_OPER = ? AND SEQ_PLANO = ? AND NR_REG_PLANO = ?").arg(tabela),
        {plano.chave.CD_OPER, seqCopia, plano.chave.NR_REG_PLANO});
    // colunas may list several columns, such as code and description. The list is placed both in
    // the insert column list and in the select list, while the copy's SEQ_PLANO replaces the
    // plan's.
    m_conexao.ExecutaComando(
        QStringLiteral("INSERT INTO %1 (CD_OPER, SEQ_PLANO, NR_REG_PLANO, %2) SELECT CD_OPER, ?, NR_REG_PLANO, %2 "
                       "FROM %1 WHERE CD_OPER = ? AND SEQ_PLANO = ? AND NR_REG_PLANO = ?")
            .arg(tabela, colunas),
        {seqCopia, plano.chave.CD_OPER, plano.chave.SEQ_PLANO, plano.chave.NR_REG_PLANO});
}
