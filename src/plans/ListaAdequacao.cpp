/*
 * Supports the adaptation list: it reads the registered plans whose lot row asks for a change,
 * marks each as adapted or not, and vets the plan the user picks. Abre resets the change flags in
 * the shared ContextoAdequacao. SelecionaPlano runs a chain of checks, each showing its reason and
 * returning false, and only near the end fills that context with the flags, the previous codes and
 * the lot. temCandidatos reads those stored values and can still clear the flags. Sai only warns,
 * using TDmPlano's count of plans not yet adapted.
 */
#include "ListaAdequacao.h"

#include <algorithm>

#include <QSet>

#include "common/MyMessageDlg.h"
#include "data/RegrasLote.h"
#include "data/TDmConexao.h"
#include "data/modules/SqlRows.h"
#include "data/modules/TDMReqInfo.h"
#include "data/modules/TDmPlano.h"
#include "plans/ContextoAdequacao.h"
#include "plans/ProdutosDesdobrados.h"

namespace {

// The inner join on the lot table with LG_SEM_ALT = 'N' keeps only registrations whose lot asks
// for a change, and lot 99 and split products are dropped, so each row is a registered plan.
const QString ConsultaPlanos = QStringLiteral(
    "SELECT Q.CD_OPER, Q.SEQ_PLANO, Q.NR_REG_PLANO, Q.NM_PLANO, Q.CD_ABRANGENCIA, Q.CD_SEGMENTACAO, "
    "Q.CD_TIPO_CONTRATO, Q.LG_CONF_SEGM, Q.SQ_DESDOBRAMENTO, Q.LG_CANCELADO, T.LG_SEM_ALT, T.LG_ALT_CONT, "
    "T.LG_ALT_SEGM, T.LG_ALT_ABRA, Q.DT_REGISTRO, Q.CD_TIPO_FINANC, Q.CD_CLASSIF_PRODUTO, "
    "Q.LG_VB_VINCULO_ATIVO, Q.LG_VB_VINCULO_INATIVO, Q.LG_VB_SEM_VINCULO, Q.CD_STATUS_ENVIO, T.CD_LOTE "
    "FROM TB_PLANOS Q, TA_CONTROLE_LOTE T WHERE Q.NR_REG_PLANO = T.NR_REG_PLANO AND T.LG_SEM_ALT = 'N' "
    "AND T.CD_LOTE <> 99 AND (Q.SQ_DESDOBRAMENTO IS NULL OR Q.SQ_DESDOBRAMENTO = 0) ORDER BY Q.NR_REG_PLANO");

bool sim(const QVariant &flag)
{
    // Any value other than exactly "S", including NULL or a lowercase s, reads as false.
    return flag.toString() == QLatin1String("S");
}

void informa(const QString &texto)
{
    MyMessageDlg(texto, Prompter::Kind::Information, Prompter::Ok);
}

void erro(const QString &texto)
{
    MyMessageDlg(texto, Prompter::Kind::Error, Prompter::Ok);
}

} // namespace

ListaAdequacao::ListaAdequacao(TDmConexao &conexao, const TDMReqInfo &reqInfo, const TDmPlano &dmPlano,
                               ContextoAdequacao &contexto)
    : m_conexao(conexao), m_reqInfo(reqInfo), m_dmPlano(dmPlano), m_contexto(contexto)
{
}

void ListaAdequacao::Abre()
{
    m_contexto.AlteraSegmentacao = m_contexto.AlteraContratacao = m_contexto.AlteraAbrangencia = false;
    // Only reports an empty table; Abre still returns normally after the message.
    if (SqlRows::value(m_conexao.ADOConnection(), QStringLiteral("SELECT 1 FROM TA_CONTROLE_LOTE LIMIT 1"))
            .isNull())
        erro(QStringLiteral("A Tabela de Controle de LOTE/PRODUTO, está VAZIA."));
}

QList<QVariantMap> ListaAdequacao::Planos() const
{
    const QSqlDatabase db = m_conexao.ADOConnection();
    // Registrations that have at least one split product, collected once so the loop below tests
    // membership without a query per plan.
    QSet<QString> desdobrados;
    for (const QVariantMap &linha : SqlRows::read(
             db, QStringLiteral("SELECT DISTINCT NR_REG_PLANO FROM TB_PLANOS WHERE SQ_DESDOBRAMENTO > 0")))
        desdobrados.insert(linha.value(QStringLiteral("NR_REG_PLANO")).toString());

    QList<QVariantMap> planos = SqlRows::read(db, ConsultaPlanos);
    for (QVariantMap &plano : planos) {
        // The three lot flags are copied under a second set of keys, and the LG_ALT_* keys stay in
        // the row as well.
        plano.insert(QStringLiteral("VerSegmenta"), plano.value(QStringLiteral("LG_ALT_SEGM")));
        plano.insert(QStringLiteral("Vercontrata"), plano.value(QStringLiteral("LG_ALT_CONT")));
        plano.insert(QStringLiteral("Verabrange"), plano.value(QStringLiteral("LG_ALT_ABRA")));
        // Descriptions come from the reference maps, so a code missing from its map, or a NULL
        // code (toInt gives 0), yields an empty description.
        plano.insert(
            QStringLiteral("DE_SEGMENTACAO"),
            m_reqInfo.ADOTaTipoSegmentacao().value(plano.value(QStringLiteral("CD_SEGMENTACAO")).toInt()));
        plano.insert(
            QStringLiteral("DE_TIPO_CONTRATO"),
            m_reqInfo.ADOTaTipoContrato().value(plano.value(QStringLiteral("CD_TIPO_CONTRATO")).toInt()));
        plano.insert(
            QStringLiteral("DE_ABRANGENCIA"),
            m_reqInfo.ADOTaTipoAbrangencia().value(plano.value(QStringLiteral("CD_ABRANGENCIA")).toInt()));
        // Adapted means the registration already has a split product or the classification is 2;
        // e.g. no split products with classification 2 gives true, and with NULL it gives false.
        const QVariant classificacao = plano.value(QStringLiteral("CD_CLASSIF_PRODUTO"));
        plano.insert(QStringLiteral("ADEQUADO"),
                     desdobrados.contains(plano.value(QStringLiteral("NR_REG_PLANO")).toString()) ||
                         (!classificacao.isNull() && classificacao.toInt() == 2));
    }
    return planos;
}

bool ListaAdequacao::SelecionaPlano(const QVariantMap &plano)
{
    ContextoAdequacao &c = m_contexto;
    // This refusal comes before the reset below, so the context keeps the flags of the previous
    // selection.
    if (plano.value(QStringLiteral("CD_STATUS_ENVIO")).toInt() == 1) {
        informa(QStringLiteral("Plano já enviado à KDV não pode ser Adequado."));
        return false;
    }
    if (plano.isEmpty())
        return false;
    // From here on, every refusal leaves the three change flags false, so a refused plan never
    // reaches product definition with stale flags.
    c.AlteraSegmentacao = c.AlteraContratacao = c.AlteraAbrangencia = false;
    c.SoSegmentacao = c.SoContratacao = false;

    const QString nrRegPlano = plano.value(QStringLiteral("NR_REG_PLANO")).toString();
    const QVariantMap lote =
        SqlRows::first(m_conexao.ADOConnection(),
                       QStringLiteral("SELECT * FROM TA_CONTROLE_LOTE WHERE NR_REG_PLANO = ?"), {nrRegPlano});
    if (lote.isEmpty()) {
        erro(QStringLiteral("Não foi encontrado o registro correspondente na tabela TA_LOTE_CONTROLE."));
        return false;
    }
    const bool segmentacao = sim(lote.value(QStringLiteral("LG_ALT_SEGM")));
    const bool contratacao = sim(lote.value(QStringLiteral("LG_ALT_CONT")));
    const bool abrangencia = sim(lote.value(QStringLiteral("LG_ALT_ABRA")));
    if (!segmentacao && !contratacao && !abrangencia) {
        informa(QStringLiteral("Plano não precisa ser alterado."));
        return false;
    }
    // Stored before the remaining checks because LoteExigeEstabelecimento receives it and
    // temCandidatos reads it from the context.
    c.CodigoLote = lote.value(QStringLiteral("CD_LOTE")).toInt();

    ProdutosDesdobrados produtos(m_conexao, m_reqInfo);
    const QList<QVariantMap> anteriores = produtos.doPlano(nrRegPlano);
    // When split products exist and none is incomplete, the plan is taken as already adapted and
    // the user must confirm; a single incomplete product skips the question.
    if (!anteriores.isEmpty() &&
        std::none_of(anteriores.begin(), anteriores.end(), ProdutosDesdobrados::incompleto) &&
        MyMessageDlg(QStringLiteral("Este plano já foi adequado. Deseja alterá-lo novamente?"),
                     Prompter::Kind::Confirmation, Prompter::Yes | Prompter::No) != Prompter::ResultYes)
        return false;

    if (LoteExigeEstabelecimento(c.CodigoLote, nrRegPlano, m_conexao) && !PlanoTemEstabelecimento) {
        informa(QStringLiteral("Não existe nenhum Estabelecimento de Saúde vinculado ao Plano."));
        return false;
    }
    // Lots 21 to 24 allow only a coverage-area change; e.g. lot 22 with a flagged contract change
    // is refused, and lot 22 with only the area flagged goes on.
    if (c.CodigoLote >= 21 && c.CodigoLote <= 24 && (segmentacao || contratacao)) {
        informa(QStringLiteral("Este Plano Não pode ser Desdobrado em outro(s) Plano(s)"));
        return false;
    }
    if (!codigosConhecidos(plano))
        return false;

    // Only the attributes flagged for change keep a previous value; a stale one would steer
    // the candidate values of this plan.
    c.AlteraSegmentacao = segmentacao;
    c.AlteraContratacao = contratacao;
    c.AlteraAbrangencia = abrangencia;
    c.SegmentacaoAnterior = segmentacao ? plano.value(QStringLiteral("CD_SEGMENTACAO")).toInt() : 0;
    c.ContratacaoAnterior = contratacao ? plano.value(QStringLiteral("CD_TIPO_CONTRATO")).toInt() : 0;
    c.AbrangenciaAnterior = abrangencia ? plano.value(QStringLiteral("CD_ABRANGENCIA")).toInt() : 0;
    // Each "So" flag is true only when its attribute is the sole flagged change; e.g. segmentation
    // and area flagged give both false, and segmentation alone gives SoSegmentacao true.
    c.SoSegmentacao = !(c.AlteraContratacao || c.AlteraAbrangencia);
    c.SoContratacao = !(c.AlteraSegmentacao || c.AlteraAbrangencia);
    // Must run after the values above are stored, since temCandidatos reads them; on refusal only
    // the flags are cleared and the previous codes stay.
    if (!temCandidatos()) {
        c.AlteraSegmentacao = c.AlteraContratacao = c.AlteraAbrangencia = false;
        return false;
    }
    return true;
}

bool ListaAdequacao::codigosConhecidos(const QVariantMap &plano) const
{
    // Each entry pairs a plan column with its reference map, held by reference only for the length
    // of this call.
    const struct {
        const char *coluna;
        const QMap<int, QString> &tabela;
        const char *nome;
    } codigos[] = {
        {"CD_SEGMENTACAO", m_reqInfo.ADOTaTipoSegmentacao(), "Segmentação Assistencial"},
        {"CD_TIPO_CONTRATO", m_reqInfo.ADOTaTipoContrato(), "Contratação"},
        {"CD_ABRANGENCIA", m_reqInfo.ADOTaTipoAbrangencia(), "Abrangência Geográfica"},
    };
    for (const auto &codigo : codigos) {
        const QVariant valor = plano.value(QLatin1String(codigo.coluna));
        // A NULL code is rejected even when the map has key 0, because toInt would otherwise turn
        // it into 0.
        if (valor.isNull() || !codigo.tabela.contains(valor.toInt())) {
            erro(QStringLiteral("O código de %1 do plano (%2) não consta da tabela de referência.")
                     .arg(QString::fromUtf8(codigo.nome), valor.toString()));
            return false;
        }
    }
    return true;
}

// Lots may flag a change for which the rules offer no new value; such a plan is refused here
// rather than split into products the regulator would reject.
bool ListaAdequacao::temCandidatos() const
{
    const ContextoAdequacao &c = m_contexto;
    const int segmentacao = c.SegmentacaoAnterior;
    // Passes when the previous code is 9, 12 or 15, or the lot is 50 and the code is not 4; e.g.
    // lot 50 with code 3 passes, lot 50 with code 4 is refused, lot 10 with code 3 is refused.
    if (c.AlteraSegmentacao && !(c.CodigoLote == 50 && segmentacao != 4) && segmentacao != 9 &&
        segmentacao != 12 && segmentacao != 15) {
        informa(QStringLiteral("Não há opção de adequação da Segmentação Assistencial deste plano."));
        return false;
    }
    const int contrato = c.ContratacaoAnterior;
    // Passes for previous codes 4 to 7, or code 1 when c.autogestao() is true; e.g. 5 passes, 1
    // passes only with autogestao, and 2 is refused.
    if (c.AlteraContratacao && (contrato < 4 || contrato > 7) && !(contrato == 1 && c.autogestao())) {
        informa(QStringLiteral("Não há opção de adequação da Contratação deste plano."));
        return false;
    }
    return true;
}

void ListaAdequacao::Sai() const
{
    // Leaving is never blocked; the message is the only effect.
    if (m_dmPlano.ContaNaoAdequados() > 0)
        MyMessageDlg(QStringLiteral("Informação Incompleta.\rPersiste plano com inadequação em "
                                    "Contratação/Segmentação Assistencial/Abrangência Geográfica"),
                     Prompter::Kind::Warning, Prompter::Ok);
}
