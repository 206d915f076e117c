/*
 * Keeps the unsent plans in memory, ordered by NR_REG_PLANO and then SQ_DESDOBRAMENTO, together
 * with a running count of ticked rows. MarcaTodos, Alterna and DesmarcaTodos keep that count in
 * step with each row's Checado, and Selecionado extends a main plan's tick to the rows that follow
 * it within the same registration.
 */
#include "ListaEnvio.h"

#include "data/TDmConexao.h"
#include "platform/DirectQuery.h"

namespace {

// Takes status 0 or 2 with situation 'N' or NULL; the order places each registration's rows
// together.
const QString PlanosNaoEnviados = QStringLiteral(
    "SELECT P.NM_PLANO, P.DT_REGISTRO, P.CD_TIPO_CONTRATO, P.CD_ABRANGENCIA, P.CD_SEGMENTACAO, P.SEQ_PLANO, "
    "P.NR_REG_PLANO, P.LG_CONSISTENTE, P.SQ_DESDOBRAMENTO, P.CD_STATUS_ENVIO, P.TP_TRANSFERENCIA "
    "FROM TB_PLANOS P WHERE ((P.CD_STATUS_ENVIO <> 1) AND (P.TP_SITUACAO = 'N' OR P.TP_SITUACAO IS NULL)) "
    "AND ( (P.CD_STATUS_ENVIO = 0) or (P.CD_STATUS_ENVIO = 2) ) ORDER BY P.NR_REG_PLANO, P.SQ_DESDOBRAMENTO");

} // namespace

ListaEnvio::ListaEnvio(TDmConexao &conexao) : m_conexao(conexao)
{
}

void ListaEnvio::Carrega()
{
    QList<PlanoLista> linhas;
    DirectQuery query(m_conexao.ADOConnection(), PlanosNaoEnviados);
    query.exec({});
    while (query.next()) {
        PlanoLista linha;
        linha.SeqDesdobramento = query.value(8).toInt();
        // Rows with a split number above zero get five leading spaces, so they show indented under
        // their plan.
        linha.nm_plano =
            (linha.SeqDesdobramento > 0 ? QStringLiteral("     ") : QString()) + query.value(0).toString();
        linha.dt_registro = query.value(1);
        linha.id_contrato = query.value(2);
        linha.id_abrangencia = query.value(3);
        linha.id_segmentacao = query.value(4);
        linha.Seq_Plano = query.value(5).toInt();
        linha.NR_REG_PLANO = query.value(6).toString();
        linha.lg_Consistente = query.value(7).toString();
        linha.CdStatusEnvio = query.value(9);
        linha.TP_TRANSFERENCIA = query.value(10).toString();
        linhas.append(linha);
    }
    // The list is built locally and swapped in, so a query that throws leaves the old rows and
    // count as they were.
    m_linhas = std::move(linhas);
    m_marcados = 0;
}

void ListaEnvio::MarcaTodos()
{
    for (PlanoLista &linha : m_linhas) {
        // Skipping rows that are already ticked keeps m_marcados from counting one row twice.
        if (linha.principal() && linha.consistente() && !linha.Checado) {
            linha.Checado = true;
            ++m_marcados;
        }
    }
}

void ListaEnvio::DesmarcaTodos()
{
    for (PlanoLista &linha : m_linhas)
        linha.Checado = false;
    m_marcados = 0;
}

bool ListaEnvio::Alterna(int indice)
{
    PlanoLista &linha = m_linhas[indice];
    if (!linha.principal() || !linha.consistente())
        return false;
    linha.Checado = !linha.Checado;
    // The count follows the new state: +1 when ticked, -1 when cleared.
    m_marcados += linha.Checado ? 1 : -1;
    return true;
}

bool ListaEnvio::Selecionado(int indice) const
{
    const PlanoLista &linha = m_linhas.at(indice);
    if (linha.Checado)
        return true;
    if (linha.principal())
        return false;
    // The list is ordered by registration with the main plan first.
    for (int i = indice - 1; i >= 0 && m_linhas.at(i).NR_REG_PLANO == linha.NR_REG_PLANO; --i) {
        if (m_linhas.at(i).principal())
            return m_linhas.at(i).Checado;
    }
    return false;
}
