#include "ManutencaoPlano.h"

#include <exception>

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

#include "common/MyMessageDlg.h"
#include "data/TDmConexao.h"
#include "data/modules/SqlRows.h"
#include "data/modules/TDMReqInfo.h"
#include "platform/QelmError.h"
#include "platform/SqlConnection.h"
#include "plans/ProdutosDesdobrados.h"

namespace {

// le reads these columns by position, so their order must match indexes 0 to 12 there.
const QString Colunas = QStringLiteral(
    "SELECT P.SEQ_PLANO, P.CD_OPER, P.NR_REG_PLANO, P.SQ_DESDOBRAMENTO, P.NM_PLANO, TCN.DE_TIPO_CONTRATO, "
    "TSG.DE_SEGMENTACAO, TAB.DE_ABRANGENCIA, P.TP_SITUACAO, SP.DE_SITUACAO, P.CD_STATUS_ENVIO, "
    "P.LG_CONSISTENTE, P.LG_ALTERA_DADOS FROM TB_PLANOS P ");

const QString Situacao =
    QStringLiteral("LEFT JOIN TA_SITUACAO_PLANO SP ON SP.CD_SITUACAO = P.CD_SITUACAO ");

// Keeps the rows of one registration together, ordered by split number.
const QString Ordem = QStringLiteral("ORDER BY P.NR_REG_PLANO, P.SQ_DESDOBRAMENTO, P.SEQ_PLANO");

// A lot row that is missing or whose LG_SEM_ALT is not 'N' asks for no adaptation. Under Jet the
// comparisons with NULL hid such plans from this list as well as from the adaptation list.
const QString ListaManutencao =
    Colunas +
    QStringLiteral("JOIN TA_TIPO_CONTRATO TCN ON P.CD_TIPO_CONTRATO = TCN.CD_TIPO_CONTRATO "
                   "JOIN TA_TIPO_ABRANGENCIA TAB ON P.CD_ABRANGENCIA = TAB.CD_ABRANGENCIA "
                   "JOIN TA_TIPO_SEGMENTACAO TSG ON P.CD_SEGMENTACAO = TSG.CD_SEGMENTACAO "
                   "LEFT JOIN TA_CONTROLE_LOTE L ON P.NR_REG_PLANO = L.NR_REG_PLANO "
                   "AND P.SEQ_PLANO = L.SEQ_PLANO AND P.CD_OPER = L.CD_OPER ") +
    Situacao +
    QStringLiteral("WHERE ((P.TP_SITUACAO = 'N' OR P.TP_SITUACAO IS NULL) "
                   "AND (L.LG_REG_PROC IS NULL OR L.LG_REG_PROC <> 'S') "
                   "AND NOT (L.LG_SEM_ALT IS 'N' AND L.CD_LOTE IS NOT 99)) "
                   "OR P.SQ_DESDOBRAMENTO > 0 ") +
    Ordem;

// The same columns with outer joins and no condition, so plans with unknown codes or any situation
// are listed too.
const QString TodasLinhas =
    Colunas +
    QStringLiteral("LEFT JOIN TA_TIPO_CONTRATO TCN ON P.CD_TIPO_CONTRATO = TCN.CD_TIPO_CONTRATO "
                   "LEFT JOIN TA_TIPO_ABRANGENCIA TAB ON P.CD_ABRANGENCIA = TAB.CD_ABRANGENCIA "
                   "LEFT JOIN TA_TIPO_SEGMENTACAO TSG ON P.CD_SEGMENTACAO = TSG.CD_SEGMENTACAO ") +
    Situacao + Ordem;

// The links a copy takes over; network, notes and fees stay with the original.
const struct {
    // Table names and comma-separated column lists are pasted into the INSERT text as they stand.
    const char *tabela;
    const char *colunas;
} VinculosCopiados[] = {
    {"RL_PLANO_CLAUSULA", "CD_CLAUSULA_OPERADORA"},
    {"RL_PLANOS_MUNICIPIO", "ID_MUNC"},
    {"RL_PLANOS_SERV_OPC", "CD_SERV_OPCIONAL, DE_SERV_OPCIONAL"},
    {"RL_PLANOS_TIPO_COBERTURA", "CD_TIPO_COBERTURA, DE_TIPO_COBERTURA"},
    {"RL_PLANOS_UF", "CD_UF"},
};

// Columns the copy does not take from its original. NM_ARQ_RETORNO and NM_ARQ_ENVIO too: a copy
// must not inherit the mark of an unfinished protocol recording, which the next start would
// complete on it.
const QStringList ColunasVazias{
    QStringLiteral("NR_PROTOCOLO_REGISTRO"), QStringLiteral("DT_PROTOCOLO_REGISTRO"),
    QStringLiteral("DT_ULT_PROTOCOLO_NTA"),  QStringLiteral("NR_ULT_PROTOCOLO_NTA"),
    QStringLiteral("DT_SITUACAO"),           QStringLiteral("DT_REGISTRO"),
    QStringLiteral("TP_SITUACAO"),           QStringLiteral("NM_ARQ_RETORNO"),
    QStringLiteral("NM_ARQ_ENVIO")};

void erro(const QString &texto)
{
    MyMessageDlg(texto, Prompter::Kind::Error, Prompter::Ok);
}

bool confirma(const QString &pergunta)
{
    // Any answer other than Yes counts as a refusal.
    return MyMessageDlg(pergunta, Prompter::Kind::Confirmation, Prompter::Yes | Prompter::No) ==
           Prompter::ResultYes;
}

} // namespace

ManutencaoPlano::ManutencaoPlano(TDmConexao &conexao, const TDMReqInfo &reqInfo)
    : m_conexao(conexao), m_reqInfo(reqInfo), m_cdOper(reqInfo.Operadora().CodigoOperadora())
{
}

QList<PlanoManutencao> ManutencaoPlano::Planos() const
{
    return le(ListaManutencao);
}

QList<PlanoManutencao> ManutencaoPlano::TodosPlanos() const
{
    return le(TodasLinhas);
}

QList<PlanoManutencao> ManutencaoPlano::le(const QString &sql) const
{
    QList<PlanoManutencao> planos;
    QSqlQuery query = SqlConnection::exec(m_conexao.ADOConnection(), sql);
    while (query.next()) {
        PlanoManutencao plano;
        plano.SEQ_PLANO = query.value(0).toInt();
        plano.CD_OPER = query.value(1).toString();
        plano.NR_REG_PLANO = query.value(2).toString();
        // These five stay QVariant, so NULL remains distinct from 0 or an empty string.
        plano.SQ_DESDOBRAMENTO = query.value(3);
        plano.NM_PLANO = query.value(4).toString();
        plano.DE_TIPO_CONTRATO = query.value(5).toString();
        plano.DE_SEGMENTACAO = query.value(6).toString();
        plano.DE_ABRANGENCIA = query.value(7).toString();
        plano.TP_SITUACAO = query.value(8);
        plano.DE_SITUACAO = query.value(9).toString();
        plano.CD_STATUS_ENVIO = query.value(10);
        plano.LG_CONSISTENTE = query.value(11);
        plano.LG_ALTERA_DADOS = query.value(12);
        planos.append(plano);
    }
    return planos;
}

QString ManutencaoPlano::Contagem(int quantidade)
{
    // E.g. 0 gives "Nenhum Plano", 1 gives "1 Plano", and 3 gives "3 Planos " with a trailing
    // space.
    if (quantidade == 0)
        return QStringLiteral("Nenhum Plano");
    if (quantidade == 1)
        return QStringLiteral("1 Plano");
    return QStringLiteral("%1 Planos ").arg(quantidade);
}

ManutencaoPlano::Edicao ManutencaoPlano::Edita(const PlanoManutencao *plano)
{
    // A null pointer means no row is selected and asks for nothing; a plan for which enviado()
    // holds opens read-only after the message.
    if (!plano)
        return Edicao::Nenhuma;
    if (plano->enviado()) {
        MyMessageDlg(QStringLiteral("Plano já enviado à KDV não pode ser Editado."),
                     Prompter::Kind::Information, Prompter::Ok);
        return Edicao::SomenteLeitura;
    }
    return Edicao::Alteravel;
}

int ManutencaoPlano::Copia(const PlanoManutencao &plano)
{
    if (plano.LG_ALTERA_DADOS.toString() == QLatin1String("S")) {
        erro(QStringLiteral(
            "Este plano não pode ser copiado pois já é um plano originario de um desdobramento"));
        return 0;
    }
    // Refusals come before the question, so nothing is asked or written; any status above 0
    // blocks, the release status 2 included.
    if (plano.statusEnvio() > 0) {
        erro(QStringLiteral("Este plano não pode ser copiado pois já foi enviado para a KDV"));
        return 0;
    }
    if (!confirma(QStringLiteral("Confirma a cópia do plano selecionado?")))
        return 0;

    m_conexao.IniciaTransacao();
    try {
        const int maior = maiorDesdobramento(plano.NR_REG_PLANO);
        const int seqNovo = m_conexao.ProximoSeqPlano();
        // Copies number from 51: e.g. a highest split of 0, 3 or NULL (toInt gives 0) yields 51,
        // and 53 yields 54.
        copiaLinha(plano, seqNovo, maior > 50 ? maior + 1 : 51);
        m_conexao.ConfirmaTransacao();
        MyMessageDlg(QStringLiteral("O plano foi copiado com sucesso."), Prompter::Kind::Information,
                     Prompter::Ok);
        return seqNovo;
    } catch (const std::exception &) {
        m_conexao.DesfazTransacao();
        erro(QStringLiteral("Não foi possível criar o novo plano."));
        return 0;
    }
}

void ManutencaoPlano::copiaLinha(const PlanoManutencao &plano, int seqNovo, int sqNovo)
{
    // The table's own columns, so those a later upgrade adds are copied as well.
    const QSqlRecord registro = m_conexao.ADOConnection().record(QStringLiteral("TB_PLANOS"));
    QStringList destino;
    QStringList origem;
    QVariantList valores;
    for (int i = 0; i < registro.count(); ++i) {
        const QString coluna = registro.fieldName(i);
        destino << coluna;
        // Names are compared in upper case, so the checks hold whatever case the driver reports;
        // the original name is kept for the INSERT.
        const QString nome = coluna.toUpper();
        // Only the two new keys are bound; the status becomes a literal 0, the cleared columns
        // NULL, and every other column is selected from the source row.
        if (nome == QLatin1String("SEQ_PLANO")) {
            origem << QStringLiteral("?");
            valores << seqNovo;
        } else if (nome == QLatin1String("SQ_DESDOBRAMENTO")) {
            origem << QStringLiteral("?");
            valores << sqNovo;
        } else if (nome == QLatin1String("CD_STATUS_ENVIO")) {
            origem << QStringLiteral("0");
        } else if (ColunasVazias.contains(nome)) {
            origem << QStringLiteral("NULL");
        } else {
            origem << coluna;
        }
    }
    // The two keys in valores appear in column order, matching their placeholders; the operator
    // and source SEQ_PLANO come last for the WHERE clause.
    m_conexao.ExecutaComando(QStringLiteral("INSERT INTO TB_PLANOS (%1) SELECT %2 FROM TB_PLANOS "
                                            "WHERE CD_OPER = ? AND SEQ_PLANO = ?")
                                 .arg(destino.join(QStringLiteral(", ")), origem.join(QStringLiteral(", "))),
                             valores + QVariantList{m_cdOper, plano.SEQ_PLANO});
    // The original may have gone since the list was read.
    if (SqlRows::value(m_conexao.ADOConnection(), QStringLiteral("SELECT 1 FROM TB_PLANOS WHERE SEQ_PLANO = ?"),
                       {seqNovo})
            .isNull())
        throw QelmError(QStringLiteral("plano %1 não encontrado").arg(plano.SEQ_PLANO));
    // Each link table receives the source's rows under the new SEQ_PLANO, keeping the NR_REG_PLANO
    // stored in those link rows.
    for (const auto &vinculo : VinculosCopiados)
        m_conexao.ExecutaComando(
            QStringLiteral("INSERT INTO %1 (CD_OPER, SEQ_PLANO, NR_REG_PLANO, %2) "
                           "SELECT CD_OPER, ?, NR_REG_PLANO, %2 FROM %1 WHERE CD_OPER = ? AND SEQ_PLANO = ?")
                .arg(QLatin1String(vinculo.tabela), QLatin1String(vinculo.colunas)),
            {seqNovo, m_cdOper, plano.SEQ_PLANO});
}

bool ManutencaoPlano::Exclui(const PlanoManutencao &plano)
{
    // When copia() is false, the method returns false with no message.
    if (!plano.copia())
        return false;
    // A copy the regulator has received stays, as every sent plan does.
    if (plano.statusEnvio() > 0) {
        erro(QStringLiteral("Este plano não pode ser excluído pois já foi enviado para a KDV"));
        return false;
    }
    if (!confirma(QStringLiteral("Confirma a exclusão do Plano?")))
        return false;

    m_conexao.IniciaTransacao();
    try {
        // The deletion runs inside this transaction, so a failure in the lot update below also
        // undoes it.
        ProdutosDesdobrados(m_conexao, m_reqInfo).exclui(plano.SEQ_PLANO);
        // After the deletion, a highest split of 0 or less (NULL reads as 0) means no split
        // product or copy remains for the registration.
        if (maiorDesdobramento(plano.NR_REG_PLANO) <= 0)
            desmarcaLoteSemDesdobramento(plano.NR_REG_PLANO);
        m_conexao.ConfirmaTransacao();
        return true;
    } catch (const std::exception &) {
        m_conexao.DesfazTransacao();
        erro(QStringLiteral("Não foi possível excluir o plano."));
        return false;
    }
}

void ManutencaoPlano::desmarcaLoteSemDesdobramento(const QString &nrRegPlano)
{
    // Clears LG_REG_PROC only on this operator's lot rows whose SEQ_PLANO is the registration's
    // registered plan, with split 0 or NULL.
    m_conexao.ExecutaComando(
        QStringLiteral("UPDATE TA_CONTROLE_LOTE SET LG_REG_PROC = NULL WHERE CD_OPER = ? AND SEQ_PLANO IN "
                       "(SELECT SEQ_PLANO FROM TB_PLANOS WHERE NR_REG_PLANO = ? "
                       "AND (SQ_DESDOBRAMENTO = 0 OR SQ_DESDOBRAMENTO IS NULL))"),
        {m_cdOper, nrRegPlano});
}

int ManutencaoPlano::maiorDesdobramento(const QString &nrRegPlano) const
{
    // MAX is NULL when the registration has no rows or only NULL splits, and toInt then gives 0.
    return SqlRows::value(m_conexao.ADOConnection(),
                          QStringLiteral("SELECT MAX(SQ_DESDOBRAMENTO) FROM TB_PLANOS "
                                         "WHERE CD_OPER = ? AND NR_REG_PLANO = ?"),
                          {m_cdOper, nrRegPlano})
        .toInt();
}
