/*
 * Manages the ties between plans and technical notes in RL_PLANOS_NOTA_TECNICA. It answers
 * questions about existing ties, lists the notes a plan may take and the plans a note may go to,
 * and adds or removes ties. Before inserting, Vincula checks in turn for an identical tie, a
 * second registration note and a note already tied elsewhere. Desvincula removes only ties flagged
 * LG_ALTERA 'S'. The plans for a note are cached by registration between calls to
 * PlanosDisponiveis, and RelePlanosDisponiveis rereads them.
 */
#include "TDmPlanoNota.h"

#include "common/MyMessageDlg.h"
#include "data/TDmConexao.h"
#include "data/TOperadora.h"
#include "data/modules/ConsultasConciliacao.h"
#include "data/modules/SqlRows.h"
#include "data/modules/TDmPlano.h"
#include "platform/QelmError.h"

namespace {

// Flag value of a tie that may be undone; Vincula writes it and Desvincula requires it.
const QString Sim = QStringLiteral("S");

// Registration notes nobody has taken yet are offered to every plan.
const QString NotasRegistroLivres =
    QStringLiteral("SELECT * FROM TB_NOTA_TECNICA NTC "
                   "WHERE ((NTC.NR_REG_PLANO_NTA = ?) "
                   "  AND NOT EXISTS (SELECT 1 FROM RL_PLANOS_NOTA_TECNICA PNT "
                   "                  WHERE PNT.CD_OPER = NTC.CD_OPER AND PNT.CD_NOTA = NTC.CD_NOTA)) ");

// The other notes a plan may take, by its split sequence: above 50 those tied to no existing plan,
// from 1 to 50 those tied to no split plan, otherwise those without any tie.
QString outrasNotasLivres(int sqDesdobramento)
{
    // With sqDesdobramento 0 or below, a note of another registration qualifies only if it has no
    // tie at all. Above 0, the subquery looks only at ties to plans of one split kind, so a note
    // tied elsewhere can still be offered. For 51 or more, ties to plans with a null or
    // non-negative SQ_DESDOBRAMENTO block it; for 1 to 50, only ties to plans with a positive one
    // do.
    if (sqDesdobramento <= 0)
        return QStringLiteral(
            " OR ((NTC.NR_REG_PLANO_NTA <> ?) "
            "  AND NOT EXISTS (SELECT 1 FROM RL_PLANOS_NOTA_TECNICA PNT "
            "                  WHERE PNT.CD_OPER = NTC.CD_OPER AND PNT.CD_NOTA = NTC.CD_NOTA)) ");
    return QStringLiteral(" OR ((NTC.NR_REG_PLANO_NTA <> ?) "
                          "  AND NOT EXISTS (SELECT 1 FROM RL_PLANOS_NOTA_TECNICA PNT, TB_PLANOS P "
                          "                  WHERE PNT.CD_OPER = NTC.CD_OPER AND PNT.CD_NOTA = NTC.CD_NOTA "
                          "                    AND P.SEQ_PLANO = PNT.SEQ_PLANO "
                          "                    AND %1)) ")
        .arg(sqDesdobramento > 50 ? QStringLiteral("(P.SQ_DESDOBRAMENTO IS NULL OR P.SQ_DESDOBRAMENTO >= 0)")
                                  : QStringLiteral("P.SQ_DESDOBRAMENTO > 0"));
}

// Parameters are the registration, the note code and the registration again. Plans of that
// registration already tied to the note are left out, and so is a plan missing any of the joined
// codes.
const QString PlanosDaNota = QStringLiteral(
    "SELECT PLN.CD_OPER, PLN.SEQ_PLANO, PLN.NR_REG_PLANO, PLN.NM_PLANO, PLN.DT_REGISTRO, PLN.DT_SITUACAO, "
    "  TAB.DE_ABRANGENCIA, TCN.DE_TIPO_CONTRATO, TSG.DE_SEGMENTACAO "
    "FROM (((TB_Planos AS PLN "
    "  INNER JOIN TA_Tipo_Contrato AS TCN ON (PLN.CD_TIPO_CONTRATO = TCN.CD_TIPO_CONTRATO)) "
    "  INNER JOIN TA_Tipo_Abrangencia AS TAB ON (PLN.CD_ABRANGENCIA = TAB.CD_ABRANGENCIA)) "
    "  INNER JOIN TA_Tipo_Segmentacao AS TSG ON (PLN.CD_SEGMENTACAO = TSG.CD_SEGMENTACAO)) "
    "WHERE PLN.NR_REG_PLANO = ? "
    "  AND NOT EXISTS (SELECT 1 FROM RL_PLANOS_NOTA_TECNICA RL, TB_NOTA_TECNICA NT "
    "                  WHERE RL.CD_OPER = PLN.CD_OPER AND RL.SEQ_PLANO = PLN.SEQ_PLANO "
    "                    AND RL.NR_REG_PLANO = PLN.NR_REG_PLANO AND RL.CD_NOTA = ?) "
    "  AND PLN.NR_REG_PLANO = ?");

QString mesAno(const QVariant &mes, const QVariant &ano)
{
    // A month of 0 or below, or a missing one, gives an empty period. Otherwise both parts are
    // zero-padded, so month 4 and year 12 give "04/0012".
    if (mes.toInt() <= 0)
        return {};
    return QStringLiteral("%1/%2").arg(mes.toInt(), 2, 10, QLatin1Char('0')).arg(ano.toInt(), 4, 10, QLatin1Char('0'));
}

// The analysis period as the lists show it.
QList<QVariantMap> comPeriodo(QList<QVariantMap> linhas)
{
    // The list is taken by value and returned with MesAnoIni and MesAnoFim added to every row.
    for (QVariantMap &linha : linhas) {
        linha.insert(QStringLiteral("MesAnoIni"),
                     mesAno(linha.value(QStringLiteral("NR_MES_INIC")), linha.value(QStringLiteral("NR_ANO_INIC"))));
        linha.insert(QStringLiteral("MesAnoFim"),
                     mesAno(linha.value(QStringLiteral("NR_MES_FIM")), linha.value(QStringLiteral("NR_ANO_FIM"))));
    }
    return linhas;
}

void avisaVinculoFixo()
{
    MyMessageDlg(QStringLiteral("Vinculo não poderá ser desfeito"), Prompter::Kind::Warning, Prompter::Ok);
}

void recusa(const QString &mensagem)
{
    MyMessageDlg(mensagem, Prompter::Kind::Error, Prompter::Ok);
}

} // namespace

// The NR_REG_PLANO_NTA value that marks a note as a registration note; every query here compares
// against it instead of a plan's own registration.
const QString TDmPlanoNota::RegistroNota = QStringLiteral("999999999");

TDmPlanoNota::ChavePlano TDmPlanoNota::ChavePlano::de(const QVariantMap &linha)
{
    // Missing fields give an empty operator code, sequence 0 and an empty registration.
    return {linha.value(QStringLiteral("CD_OPER")).toString(), linha.value(QStringLiteral("SEQ_PLANO")).toInt(),
            linha.value(QStringLiteral("NR_REG_PLANO")).toString()};
}

TDmPlanoNota::TDmPlanoNota(TDmConexao &conexao, const TOperadora &operadora, const TDmPlano &plano)
    : m_conexao(conexao), m_operadora(operadora), m_plano(plano)
{
}

bool TDmPlanoNota::existe(const QString &sql, const QVariantList &params) const
{
    // True when the query returns at least one row; the selected values are never read.
    return !SqlRows::first(m_conexao.ADOConnection(), sql, params).isEmpty();
}

bool TDmPlanoNota::NotaTemVinculo(int cdNota, const QString &lgAltera) const
{
    QString sql = QStringLiteral("SELECT 1 FROM RL_PLANOS_NOTA_TECNICA WHERE CD_OPER = ? AND CD_NOTA = ?");
    QVariantList params{m_operadora.CodigoOperadora(), cdNota};
    // An empty lgAltera checks for any tie of the note; otherwise only ties with that flag count.
    if (!lgAltera.isEmpty()) {
        sql += QStringLiteral(" AND LG_ALTERA = ?");
        params << lgAltera;
    }
    return existe(sql, params);
}

bool TDmPlanoNota::NotaPlanoEnviado(int cdNota) const
{
    // True when any plan tied to the note has a send status of exactly 1. The operator is not part
    // of the filter.
    return existe(QStringLiteral("SELECT 1 FROM TB_PLANOS P, RL_PLANOS_NOTA_TECNICA PNT "
                                 "WHERE PNT.SEQ_PLANO = P.SEQ_PLANO AND PNT.CD_NOTA = ? AND P.CD_STATUS_ENVIO = 1"),
                  {cdNota});
}

QList<QVariantMap> TDmPlanoNota::AbrePlanoNotaPorPlano(const ChavePlano &plano) const
{
    return abrePlanoNota(ConsultasConciliacao::planoNotaDoPlano(plano.cdOper, plano.seqPlano, plano.nrRegPlano));
}

QList<QVariantMap> TDmPlanoNota::AbrePlanoNotaPorNota(const QString &cdOper, int cdNota) const
{
    return abrePlanoNota(ConsultasConciliacao::planoNotaDaNota(cdOper, cdNota));
}

QList<QVariantMap> TDmPlanoNota::abrePlanoNota(const QVariantList &params) const
{
    // Shared by both public readers: ConsultasConciliacao supplies the parameters for the plan or
    // the note, and the rows get their periods added.
    return comPeriodo(SqlRows::read(m_conexao.ADOConnection(), ConsultasConciliacao::planoNota(), params));
}

QList<QVariantMap> TDmPlanoNota::cdsNotas() const
{
    // Notes ordered by start year, then start month, with their periods added.
    return comPeriodo(SqlRows::read(m_conexao.ADOConnection(),
                                    ConsultasConciliacao::notas(QStringLiteral("NTC.NR_ANO_INIC, NTC.NR_MES_INIC"))));
}

bool TDmPlanoNota::PlanoTemNotaRegistro(const ChavePlano &plano, const QString &abrangencia) const
{
    QString sql = QStringLiteral("SELECT 1 FROM RL_PLANOS_NOTA_TECNICA RL, TB_NOTA_TECNICA NT "
                                 "WHERE RL.CD_OPER = ? AND RL.SEQ_PLANO = ? AND RL.NR_REG_PLANO = ? "
                                 "  AND RL.LG_ALTERA = 'S' AND NT.CD_OPER = RL.CD_OPER "
                                 "  AND NT.CD_NOTA = RL.CD_NOTA AND NT.LG_REGISTRO = 'S' "
                                 "  AND NT.NR_REG_PLANO_NTA = ?");
    QVariantList params{plano.cdOper, plano.seqPlano, plano.nrRegPlano, RegistroNota};
    // Without abrangencia any coverage matches; with one, only registration notes of that ID_ABRG
    // count.
    if (!abrangencia.isEmpty()) {
        sql += QStringLiteral(" AND NT.ID_ABRG = ?");
        params << abrangencia;
    }
    return existe(sql, params);
}

std::optional<int> TDmPlanoNota::PrimeiroVinculoNota(int cdNota, const QString &nrRegPlano) const
{
    // SqlRows::first takes the first row returned. The query imposes no order, so with several
    // ties the database decides which one is judged.
    const QVariantMap vinculo = SqlRows::first(
        m_conexao.ADOConnection(),
        QStringLiteral("SELECT 1, PNT.NR_REG_PLANO, PNT.SEQ_PLANO, P.SQ_DESDOBRAMENTO "
                       "FROM RL_PLANOS_NOTA_TECNICA PNT LEFT JOIN TB_PLANOS P ON P.SEQ_PLANO = PNT.SEQ_PLANO "
                       "WHERE PNT.CD_OPER = ? AND PNT.CD_NOTA = ?"),
        {m_operadora.CodigoOperadora(), cdNota});
    if (vinculo.isEmpty())
        return std::nullopt;
    // A tie to another registration answers 9999, which Vincula treats like any non-zero sequence.
    if (vinculo.value(QStringLiteral("NR_REG_PLANO")).toString() != nrRegPlano)
        return 9999;
    // A null split sequence gives 0, and so does a tie whose plan is missing under the LEFT JOIN.
    return vinculo.value(QStringLiteral("SQ_DESDOBRAMENTO")).toInt();
}

bool TDmPlanoNota::Vincula(const ChavePlano &plano, int sqDesdobramento, int cdNota)
{
    if (existe(QStringLiteral("SELECT 1 FROM RL_PLANOS_NOTA_TECNICA "
                              "WHERE CD_OPER = ? AND SEQ_PLANO = ? AND NR_REG_PLANO = ? AND CD_NOTA = ?"),
               {plano.cdOper, plano.seqPlano, plano.nrRegPlano, cdNota})) {
        recusa(QStringLiteral("A Nota Técnica já está vinculada ao Plano."));
        return false;
    }
    const QVariantMap nota =
        SqlRows::first(m_conexao.ADOConnection(),
                       QStringLiteral("SELECT * FROM TB_NOTA_TECNICA WHERE CD_OPER = ? AND CD_NOTA = ?"),
                       {m_operadora.CodigoOperadora(), cdNota});
    // A note that is not found reads as an empty map and is not treated as a registration note.
    const bool notaRegistro = nota.value(QStringLiteral("NR_REG_PLANO_NTA")).toString() == RegistroNota;
    if (notaRegistro && PlanoTemNotaRegistro(plano)) {
        recusa(QStringLiteral("O Plano já está vinculado a uma nota de registro"));
        return false;
    }
    // A split plan may share the note of the registered plan of its registration.
    const std::optional<int> primeiro = PrimeiroVinculoNota(cdNota, plano.nrRegPlano);
    // Refused when the note is tied anywhere and the plan is not split, or when the plan is split
    // and the first tie is not to a sequence-0 plan of its registration. Sequence 2 with the note
    // tied to sequence 0 of the same registration is allowed; tied to another registration it gets
    // 9999 and is refused. A negative sequence is never refused here.
    if (primeiro && (sqDesdobramento == 0 || (sqDesdobramento > 0 && *primeiro != 0))) {
        recusa(QStringLiteral("A Nota Técnica já está vinculada a um plano"));
        return false;
    }
    try {
        // New ties are written with LG_ALTERA 'S', so Desvincula can remove them.
        m_conexao.ExecutaComando(QStringLiteral("INSERT INTO RL_PLANOS_NOTA_TECNICA "
                                                "(CD_OPER, CD_NOTA, NR_REG_PLANO, SEQ_PLANO, LG_ALTERA) "
                                                "VALUES (?, ?, ?, ?, 'S')"),
                                 {plano.cdOper, cdNota, plano.nrRegPlano, plano.seqPlano});
    } catch (const DatabaseError &) {
        // Only database errors become a QelmError with this message; other exceptions pass through
        // unchanged.
        throw QelmError(QStringLiteral("Não foi possivel atualizar Plano/Nota"));
    }
    return true;
}

bool TDmPlanoNota::Desvincula(const ChavePlano &plano, int cdNota)
{
    // The parameter order matches both the SELECT and the DELETE below.
    const QVariantList chave{plano.cdOper, plano.seqPlano, cdNota, plano.nrRegPlano};
    const QVariantMap vinculo =
        SqlRows::first(m_conexao.ADOConnection(),
                       QStringLiteral("SELECT LG_ALTERA FROM RL_PLANOS_NOTA_TECNICA "
                                      "WHERE CD_OPER = ? AND SEQ_PLANO = ? AND CD_NOTA = ? AND NR_REG_PLANO = ?"),
                       chave);
    if (vinculo.isEmpty())
        return false;
    // A tie not flagged Sim is kept and the user is warned; false tells the caller nothing
    // changed.
    if (vinculo.value(QStringLiteral("LG_ALTERA")).toString() != Sim) {
        avisaVinculoFixo();
        return false;
    }
    // The DELETE repeats the LG_ALTERA condition, so a tie whose flag changed after the check is
    // not removed.
    m_conexao.ExecutaComando(QStringLiteral("DELETE FROM RL_PLANOS_NOTA_TECNICA WHERE CD_OPER = ? AND SEQ_PLANO = ? "
                                            "AND CD_NOTA = ? AND NR_REG_PLANO = ? AND LG_ALTERA = 'S'"),
                             chave);
    return true;
}

QList<QVariantMap> TDmPlanoNota::NotasDisponiveis(const QString &nrRegPlano, int sqDesdobramento) const
{
    // The two RegistroNota parameters fill the "=" of the first branch and the "<>" of the second.
    QString sql = NotasRegistroLivres + outrasNotasLivres(sqDesdobramento);
    QVariantList params{RegistroNota, RegistroNota};
    const QString registro = nrRegPlano.trimmed();
    if (!registro.isEmpty()) {
        // AND binds tighter than OR, so this narrows only the second branch. With registration
        // 123, the result is the free registration notes plus the free notes of registration 123.
        sql += QStringLiteral(" AND (NTC.NR_REG_PLANO_NTA IN (?, ?))");
        params << RegistroNota << registro;
    }
    return comPeriodo(SqlRows::read(m_conexao.ADOConnection(), sql, params));
}

const QList<QVariantMap> &TDmPlanoNota::PlanosDisponiveis(const QString &nrRegPlanoNota, int cdNota)
{
    const QString registro = nrRegPlanoNota.trimmed();
    // The cache is keyed by the trimmed registration alone. The same registration returns the
    // stored list without reading again.
    if (registro == m_regPlanosDisp)
        return m_planosDisp;
    m_regPlanosDisp = registro;
    m_notaPlanosDisp = cdNota;
    return RelePlanosDisponiveis();
}

const QList<QVariantMap> &TDmPlanoNota::RelePlanosDisponiveis()
{
    // Rereads with the stored registration and note, so the list reflects ties made since the last
    // read.
    m_planosDisp = lePlanosDisponiveis();
    return m_planosDisp;
}

QList<QVariantMap> TDmPlanoNota::lePlanosDisponiveis() const
{
    // A registration note goes to any plan the conciliations may tie; another note only to the
    // plans of its own registration it is not tied to yet.
    if (m_regPlanosDisp.isEmpty())
        return {};
    if (m_regPlanosDisp == RegistroNota)
        return m_plano.AbrePlanos(TDmPlano::Variante::ConciliacaoTaxa, false);
    return SqlRows::read(m_conexao.ADOConnection(), PlanosDaNota,
                         {m_regPlanosDisp, m_notaPlanosDisp, m_regPlanosDisp});
}

QList<QVariantMap> TDmPlanoNota::cdsPlanosRel() const
{
    // Rows come from the conciliation module's plan-relation query, run without parameters.
    return SqlRows::read(m_conexao.ADOConnection(), ConsultasConciliacao::planosRel());
}
