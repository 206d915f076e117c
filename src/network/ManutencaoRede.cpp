/*
 * Gathers the queries and rules of network maintenance over the shared connection, the lookup
 * lists and the establishment module. Abre runs first: it warns, narrows three lookup lists that
 * RestauraListas puts back, and refuses when the control table is empty. Planos and the
 * establishment statements feed the grids, whose chosen rows reach a SelecaoRede. CriaVinculos
 * then reads both lists from it, filters each establishment-plan pair and inserts the links inside
 * one transaction. After a successful run the establishment module's cached set of linked ids is
 * dropped.
 */
#include "ManutencaoRede.h"

#include <algorithm>

#include <QSqlQuery>
#include <QSqlRecord>

#include "SelecaoRede.h"
#include "TDmHospital.h"
#include "TransacaoRede.h"
#include "common/CommonFunctions.h"
#include "common/MyMessageDlg.h"
#include "data/TDmConexao.h"
#include "data/modules/SqlRows.h"
#include "data/modules/TDMReqInfo.h"
#include "data/modules/TdmLookup.h"
#include "platform/PtBr.h"
#include "platform/Relogio.h"
#include "platform/SqlConnection.h"

namespace {

// Plans are joined to their control-table row by plan number, leaving out classification 2,
// segmentation 4, plans with SQ_DESDOBRAMENTO set and plans flagged 'S' in LG_TOTAL_LIVRE_ESCOLHA.
// The IS NULL branches keep rows whose flag or classification is empty, which a bare <> would
// drop.
const QString PlanosManutRede = QStringLiteral(
    "SELECT PLN.CD_OPER, PLN.SEQ_PLANO, PLN.NR_REG_PLANO, PLN.NM_PLANO, PLN.CD_ABRANGENCIA, PLN.CD_SEGMENTACAO, "
    "PLN.CD_TIPO_CONTRATO, PLN.LG_CONF_SEGM, PLN.SQ_DESDOBRAMENTO, PLN.LG_CANCELADO, PLN.DT_REGISTRO, "
    "PLN.LG_TOTAL_LIVRE_ESCOLHA, CLT.LG_ALT_REDE, PLN.CD_STATUS_ENVIO "
    "FROM TB_PLANOS PLN, TA_CONTROLE_LOTE CLT "
    "WHERE PLN.NR_REG_PLANO = CLT.NR_REG_PLANO "
    "AND (PLN.CD_CLASSIF_PRODUTO IS NULL OR PLN.CD_CLASSIF_PRODUTO <> 2) "
    "AND PLN.CD_SEGMENTACAO <> 4 "
    "AND PLN.SQ_DESDOBRAMENTO IS NULL "
    "AND (PLN.LG_TOTAL_LIVRE_ESCOLHA IS NULL OR PLN.LG_TOTAL_LIVRE_ESCOLHA <> 'S') "
    "ORDER BY PLN.NR_REG_PLANO");

// FROM and WHERE shared by the listing, the count and the existence check, so all three see the
// same rows. The LEFT JOIN keeps an establishment with no matching municipality, with NM_MUNC
// NULL. It ends in a space so callers can append ORDER BY or LIMIT.
const QString EstabelecimentoHospitalar = QStringLiteral(
    "FROM (TA_CLASSIF_ESTAB_SAUDE TA INNER JOIN TB_ESTAB_SAUDE TB "
    "ON TA.CD_CLASSIF_ESTAB_SAUDE = TB.CD_CLASSIF_ESTAB_SAUDE) "
    "LEFT JOIN TB_MUNICIPIOS MU ON (TB.ID_MUNC = MU.ID_MUNC) "
    "WHERE TB.CD_CLASSIF_ESTAB_SAUDE = 1 ");

// The statement itself skips a pair already linked, so the loop needs no query of its own. The
// "+" keeps SQLite off the plan index: a plan has hundreds of links, an establishment a handful.
const QString InsereVinculo = QStringLiteral(
    "INSERT INTO RL_PLANOS_ESTAB_SAUDE (CD_OPER, SEQ_PLANO, NR_REG_PLANO, ID_ESTB_SAUD, DT_VINCULO, LG_NOVO) "
    "SELECT ?, ?, ?, ?, ?, 'S' WHERE NOT EXISTS "
    "(SELECT 1 FROM RL_PLANOS_ESTAB_SAUDE RL WHERE +RL.SEQ_PLANO = ? AND RL.ID_ESTB_SAUD = ?)");

// A missing segmentation reads as 0 and counts as neither code.
bool segmentacaoHospitalar(const QVariantMap &produto)
{
    const int segmentacao = produto.value(QStringLiteral("cd_segmentacao")).toInt();
    return segmentacao == 1 || segmentacao == 8;
}

// Only the exact text "S" counts; NULL, blank or any other text means no urgency service.
bool temUrgencia(const QVariantMap &hospital)
{
    return hospital.value(QStringLiteral("lg_urgencia_emergencia")).toString() == QLatin1String("S");
}

bool registroPosteriorAHoje(const QVariantMap &produto)
{
    const QDateTime registro = PtBr::fromDbText(produto.value(QStringLiteral("Dt_Registro")).toString());
    // A registration date that does not parse counts as not later, so that plan is still linked;
    // only a valid date after today blocks it.
    return registro.isValid() && registro.date() > Relogio::hoje();
}

} // namespace

ManutencaoRede::ManutencaoRede(ReportServices servicos, TDmHospital &hospital)
    : m_servicos(servicos), m_hospital(hospital)
{
}

bool ManutencaoRede::Abre()
{
    // This warning does not stop the opening; only the empty control table does.
    if (m_hospital.EstabVinculadosIncompletos())
        MyMessageDlg(QStringLiteral("Existem Estabelecimentos de Saúde que não possuem todos os dados informados e "
                                    "encontram-se vinculados a Planos."),
                     Prompter::Kind::Warning, Prompter::Ok);
    // The first operator row decides. With no row the map is empty, the operator is not
    // Autogestão, and contract types below 4 all show.
    const QVariantMap operadora = m_servicos.reqInfo.ADOTbOperadoras().value(0);
    const bool autogestao = operadora.value(QStringLiteral("ds_classificacao")).toString() == QLatin1String("Autogestão");
    using Lista = TdmLookup::ListaRestringivel;
    m_servicos.lookup.RestringeLista(
        Lista::TipoContrato,
        autogestao ? QStringLiteral("SELECT * FROM TA_Tipo_Contrato WHERE CD_TIPO_CONTRATO > 1 AND CD_TIPO_CONTRATO < 4")
                   : QStringLiteral("SELECT * FROM TA_Tipo_Contrato WHERE CD_TIPO_CONTRATO < 4"));
    m_servicos.lookup.RestringeLista(Lista::Abrangencia,
                                     QStringLiteral("SELECT * FROM TA_Tipo_Abrangencia WHERE CD_ABRANGENCIA <> 6"));
    m_servicos.lookup.RestringeLista(Lista::Segmentacao,
                                     QStringLiteral("SELECT * FROM TA_Tipo_Segmentacao WHERE CD_SEGMENTACAO <> 9 "
                                                    "AND CD_SEGMENTACAO <> 12 AND CD_SEGMENTACAO <> 15"));
    // One row of TA_CONTROLE_LOTE is enough; a NULL answer means the table has none. The three
    // lists stay narrowed on this path too.
    if (SqlRows::value(m_servicos.conexao.ADOConnection(), QStringLiteral("SELECT 1 FROM TA_CONTROLE_LOTE LIMIT 1"))
            .isNull()) {
        MyMessageDlg(QStringLiteral("A Tabela de Controle de LOTE/PRODUTO, está VAZIA."), Prompter::Kind::Error,
                     Prompter::Ok);
        return false;
    }
    return true;
}

// Undoes the three restrictions Abre made, one list at a time.
void ManutencaoRede::RestauraListas()
{
    using Lista = TdmLookup::ListaRestringivel;
    for (const Lista lista : {Lista::TipoContrato, Lista::Abrangencia, Lista::Segmentacao})
        m_servicos.lookup.RestauraLista(lista);
}

QList<QVariantMap> ManutencaoRede::Planos() const
{
    return SqlRows::read(m_servicos.conexao.ADOConnection(), PlanosManutRede);
}

QString ManutencaoRede::SqlEstabelecimentos()
{
    return QStringLiteral("SELECT TB.CD_CNPJ_ESTB_SAUD, TB.CD_CNES, TB.RAZAO_SOCIAL_ESTB_SAUD, MU.NM_MUNC, "
                          "CASE WHEN COALESCE(TB.CD_TIPO_ESTB_SAUD, 0) >= 2000 THEN 'Contratualizado' "
                          "ELSE 'Próprio' END AS TpHospital, TB.ID_ESTB_SAUD, TB.LG_URGENCIA_EMERGENCIA ") +
           EstabelecimentoHospitalar + QStringLiteral("ORDER BY RAZAO_SOCIAL_ESTB_SAUD COLLATE PTBR");
}

QList<QVariantMap> ManutencaoRede::TodosEstabelecimentos(const ProgressCallback &progresso) const
{
    const QSqlDatabase db = m_servicos.conexao.ADOConnection();
    // The count only sizes the list and scales progress. For example, with a total of 250, the
    // 50th row reports 50*100/250 = 20. std::max keeps a zero count from dividing by zero.
    const int total = SqlRows::value(db, QStringLiteral("SELECT COUNT(*) ") + EstabelecimentoHospitalar).toInt();
    QSqlQuery consulta = SqlConnection::exec(db, SqlEstabelecimentos());
    QList<QVariantMap> linhas;
    linhas.reserve(total);
    while (consulta.next()) {
        const QSqlRecord registro = consulta.record();
        QVariantMap linha;
        // Each row becomes a map keyed by column name, the keys AdicionaHospitais reads.
        for (int i = 0; i < registro.count(); ++i)
            linha.insert(registro.fieldName(i), registro.value(i));
        linhas.append(linha);
        reportProgress(progresso, int(linhas.size() * 100 / std::max(total, 1)));
    }
    return linhas;
}

bool ManutencaoRede::TemEstabelecimentoHospitalar() const
{
    // Existence only: LIMIT 1 stops at the first matching row, and a NULL answer means there is
    // none.
    return !SqlRows::value(m_servicos.conexao.ADOConnection(),
                           QStringLiteral("SELECT 1 ") + EstabelecimentoHospitalar + QStringLiteral("LIMIT 1"))
                .isNull();
}

QString ManutencaoRede::DocumentoGrade(const QString &documento)
{
    // Length alone decides after trimming: 14 characters go to FormataCnpj, 11 to FormataCpf, and
    // any other length, blank included, gives an empty string.
    const QString digitos = documento.trimmed();
    if (digitos.size() == 14)
        return FormataCnpj(digitos);
    if (digitos.size() == 11)
        return FormataCpf(digitos);
    return {};
}

void ManutencaoRede::VerificaAlteracaoRede(const QString &nrRegPlano) const
{
    const QVariantMap lote = SqlRows::first(m_servicos.conexao.ADOConnection(),
                                            QStringLiteral("SELECT * FROM TA_CONTROLE_LOTE WHERE NR_REG_PLANO = ?"),
                                            {nrRegPlano});
    // No control row for the plan, or LG_ALT_REDE 'S', shows nothing. Any other flag, NULL
    // included, only informs the user and blocks nothing.
    if (!lote.isEmpty() && lote.value(QStringLiteral("LG_ALT_REDE")).toString() != QLatin1String("S"))
        MyMessageDlg(QStringLiteral("Este plano não pode ter a sua rede alterada"), Prompter::Kind::Information,
                     Prompter::Ok);
}

int ManutencaoRede::CriaVinculos(const SelecaoRede &selecao, const ProgressCallback &progresso)
{
    const QList<QVariantMap> &hospitais = selecao.Hospitais();
    const QList<QVariantMap> &produtos = selecao.Produtos();
    // Either list empty ends with a prompt and 0 before any transaction opens.
    if (hospitais.isEmpty()) {
        MyMessageDlg(QStringLiteral("Selecione o(s) Estabelecimento(s) de Saúde."), Prompter::Kind::Information,
                     Prompter::Ok);
        return 0;
    }
    if (produtos.isEmpty()) {
        MyMessageDlg(QStringLiteral("Selecione o(s) plano(s)."), Prompter::Kind::Information, Prompter::Ok);
        return 0;
    }
    const QDate hoje = Relogio::hoje();
    // Both warnings only inform the user and do not cancel; the pairs they describe are skipped
    // again inside the loop.
    if (std::any_of(produtos.begin(), produtos.end(), registroPosteriorAHoje))
        MyMessageDlg(QStringLiteral("Os planos cuja data de registro seja posterior à data atual do sistema (") +
                         PtBr::formatDate(hoje) +
                         QStringLiteral(") não serão vinculados a Estabelecimentos de Saúde. ") +
                         QStringLiteral("Verifique se a data do sistema (Windows) está desatualizada."),
                     Prompter::Kind::Warning, Prompter::Ok);
    // Warns exactly when some pair will be dropped: some plan has segmentation 1 or 8 and some
    // establishment lacks urgency service.
    if (std::any_of(produtos.begin(), produtos.end(), segmentacaoHospitalar) &&
        !std::all_of(hospitais.begin(), hospitais.end(), temUrgencia))
        MyMessageDlg(QStringLiteral("Estabelecimentos que não possuem serviço de Urgência/Emergência não serão "
                                    "vinculados a planos com Segmentação Ambulatorial ou Ambulatorial + Odontológico"),
                     Prompter::Kind::Information, Prompter::Ok);

    TDmConexao &conexao = m_servicos.conexao;
    // Every link written in this run gets today's date as database text.
    const QString dataVinculo = PtBr::toDbText(hoje);
    int criados = 0;
    // GravaEmTransacao runs the lambda in one transaction and answers an error text on failure. In
    // that case nothing is kept, and the counted links are discarded by returning 0.
    const std::optional<QString> falha = GravaEmTransacao(conexao, [&] {
        // Prepared once and rebound for every pair.
        QSqlQuery insere = SqlConnection::prepare(conexao.ADOConnection(), InsereVinculo);
        for (qsizetype h = 0; h < hospitais.size(); ++h) {
            const QVariantMap &hospital = hospitais.at(h);
            const QVariant id = hospital.value(QStringLiteral("IdHospital"));
            for (const QVariantMap &produto : produtos) {
                // Same rules as the warnings above. For example, with two establishments, one
                // without urgency service, and three plans of which one has segmentation 8, five
                // of the six pairs reach the insert.
                if (registroPosteriorAHoje(produto) || (segmentacaoHospitalar(produto) && !temUrgencia(hospital)))
                    continue;
                const QVariant seq = produto.value(QStringLiteral("SeqProduto"));
                // Seven values in InsereVinculo's order: the five inserted columns (LG_NOVO is
                // fixed to 'S'), then SeqProduto and the id again for the NOT EXISTS test.
                SqlConnection::run(insere, {produto.value(QStringLiteral("CodOperadora")), seq,
                                            produto.value(QStringLiteral("CodProduto")), id, dataVinculo, seq, id});
                // A pair already linked inserts no row and adds 0, so the answer counts only new
                // links.
                criados += insere.numRowsAffected();
            }
            // Progress moves per establishment; for example, the 3rd of 4 reports (2+1)*100/4 =
            // 75.
            reportProgress(progresso, int((h + 1) * 100 / hospitais.size()));
        }
    });
    if (falha) {
        MyMessageDlg(TraduzErroBanco(*falha), Prompter::Kind::Error, Prompter::Ok);
        return 0;
    }
    // Only after a commit: drops TDmHospital's cached linked ids so PossuiVinculo reads them
    // again.
    m_hospital.RenovaVinculos();
    return criados;
}

// Same join and classification 1 as EstabelecimentoHospitalar, without the municipality join, the
// extra columns or an order.
QString ManutencaoRede::ConsultaEstabelecimentos()
{
    return QStringLiteral("SELECT CD_CNPJ_ESTB_SAUD,CD_CNES,RAZAO_SOCIAL_ESTB_SAUD,ID_ESTB_SAUD "
                          "FROM TA_CLASSIF_ESTAB_SAUDE TA INNER JOIN TB_ESTAB_SAUDE TB "
                          "ON TA.CD_CLASSIF_ESTAB_SAUDE = TB.CD_CLASSIF_ESTAB_SAUDE "
                          "WHERE TB.CD_CLASSIF_ESTAB_SAUDE = 1");
}

// Unlike Planos, only plans whose control row allows a network change (LG_ALT_REDE 'S').
// Segmentation 4 is still left out and no other filter applies.
QString ManutencaoRede::ConsultaPlanos()
{
    return QStringLiteral("SELECT PLN.NR_REG_PLANO, PLN.NM_PLANO FROM TB_PLANOS PLN, TA_CONTROLE_LOTE CLT "
                          "WHERE PLN.NR_REG_PLANO = CLT.NR_REG_PLANO AND CLT.LG_ALT_REDE = 'S' "
                          "AND PLN.CD_SEGMENTACAO <> 4");
}
