/*
 * Holds the per-run state and the checkers that the plan checks share, and offers each check as a
 * method the caller runs for each plan. IniciaExecucao must run before any check. It loads the
 * not-adapted list, the conciliation keys and the batches, then builds the area, information, note
 * and network checkers over one connection. VerificaNaoAdequado fills m_naoAdequados, which
 * CarregaContexto reads, so a plan must pass through it before its context is loaded for its flag
 * to be set. Each check files its errors in the export and returns whether the plan passes.
 */
#include "CriticaPlano.h"

#include <QSqlQuery>

#include "data/TDmConexao.h"
#include "data/TOperadora.h"
#include "data/modules/TDmPlano.h"
#include "data/modules/TdmInfoPlano.h"
#include "plans/CriticaAreaAtuacao.h"
#include "platform/SqlConnection.h"
#include "submission/AreaAbrangencia.h"
#include "submission/CriticaEstabelecimentos.h"
#include "submission/CriticaInformacoes.h"
#include "submission/CriticaNotaTecnica.h"
#include "submission/CriticaRede.h"
#include "submission/TDmExportacao.h"

namespace {

// A batch with this CD_LOTE counts as excluded from adequacy in both RegraLote and
// CriticaAdequacao.
constexpr int LoteExcluidoDaAdequacao = 99;
const QString Sim = QStringLiteral("S");
const QString Nao = QStringLiteral("N");
const QString CampoArea = QStringLiteral("Área de Atuação");

} // namespace

CriticaPlano::CriticaPlano(TDmConexao &conexao, const TOperadora &operadora, TDmExportacao &exportacao,
                           TDmPlano &dmPlano, TdmInfoPlano &infoPlano)
    : m_conexao(conexao), m_operadora(operadora), m_exportacao(exportacao), m_dmPlano(dmPlano),
      m_infoPlano(infoPlano)
{
}

CriticaPlano::~CriticaPlano() = default;

void CriticaPlano::IniciaExecucao(const QDate &hoje)
{
    const QSqlDatabase db = m_conexao.ADOConnection();
    const QString &cdOper = m_operadora.CodigoOperadora();
    // Cleared so that a new run keeps nothing from the previous run's plans.
    m_naoAdequados.clear();
    m_planosNaoAdequados.clear();
    for (const QVariantMap &lote : m_dmPlano.cdsNaoAdequados())
        m_planosNaoAdequados.insert(lote.value(QStringLiteral("SEQ_PLANO")).toInt());
    // Looked up in CarregaContexto by the key that chavePlano builds from operator, sequence and
    // registration.
    m_conciliacao = m_exportacao.qryPlanosConciliacao();
    carregaLotes();
    QStringList ufsDoPais;
    for (const QVariantMap &uf : m_infoPlano.cdsUFRede())
        ufsDoPais << uf.value(QStringLiteral("CD_UF")).toString();

    // emplace replaces any statement from an earlier run. The count covers every split of the
    // registration, with no filter on operator or situation.
    m_qryDesdobramentos.emplace(
        db, QStringLiteral("SELECT COUNT(*) AS TOTAL FROM TB_PLANOS P WHERE P.NR_REG_PLANO = ? "
                           "AND P.SQ_DESDOBRAMENTO > 0"));
    // Built before the network checker, which is handed *m_area below. CriticaAreaAtuacao also
    // opens areas from it.
    m_area = std::make_unique<AreaAbrangencia>(db, cdOper);
    m_regrasArea = std::make_unique<::CriticaAreaAtuacao>(db);
    m_informacoes = std::make_unique<::CriticaInformacoes>(db, m_exportacao, hoje);
    m_notas = std::make_unique<CriticaNotaTecnica>(db, m_exportacao, hoje);
    m_rede = std::make_unique<::CriticaRede>(db, m_exportacao, m_dmPlano, *m_area, ufsDoPais, hoje);
}

void CriticaPlano::carregaLotes()
{
    m_lotes.clear();
    QSqlQuery lotes = SqlConnection::exec(
        m_conexao.ADOConnection(),
        QStringLiteral(
            "SELECT SEQ_PLANO, CD_LOTE, LG_SEM_ALT, LG_REG_PROC FROM TA_CONTROLE_LOTE ORDER BY ROWID"));
    // Reading in ROWID order keeps each plan's batches in table order. RegraLote decides on the
    // first one only.
    while (lotes.next())
        m_lotes[lotes.value(0).toInt()].append({lotes.value(1).toInt(), lotes.value(2).toString().trimmed(),
                                                lotes.value(3).toString().trimmed()});
}

bool CriticaPlano::VerificaNaoAdequado(int seqPlano, const QString &nmPlanoLista, const QString &nrRegPlano)
{
    // Plans not on the not-adapted list return false and record nothing. A listed plan is
    // remembered for CarregaContexto and reported under the not-adapted list, not under itself.
    if (!m_planosNaoAdequados.contains(seqPlano))
        return false;
    m_naoAdequados.insert(seqPlano);
    m_exportacao.RegistrarErro(QStringLiteral("Plano não adequado"),
                               QStringLiteral("O Plano ") + nmPlanoLista + QStringLiteral(" (") + nrRegPlano +
                                   QStringLiteral(") não foi adequado."),
                               PlanoDoErro::naoAdequados());
    return true;
}

ContextoPlano CriticaPlano::CarregaContexto(const QVariantMap &plano) const
{
    const int seqPlano = plano.value(QStringLiteral("SEQ_PLANO")).toInt();
    ContextoPlano::Execucao execucao;
    execucao.cdOper = m_operadora.CodigoOperadora();
    execucao.operadoraOdontologica = m_operadora.Odontologica();
    execucao.naoAdequado = m_naoAdequados.contains(seqPlano);
    execucao.naConciliacao = m_conciliacao.contains(TDmExportacao::chavePlano(
        execucao.cdOper, seqPlano, plano.value(QStringLiteral("NR_REG_PLANO")).toString()));
    // Defers the split lookup to TDmPlano. ContextoPlano calls it only for a principal plan that
    // would otherwise need a note.
    execucao.temDesdobramento = [this](const QString &nrRegPlano) {
        return m_dmPlano.TemDesdobramento(nrRegPlano);
    };
    return ContextoPlano::Carrega(plano, execucao);
}

bool CriticaPlano::RegraLote(const ContextoPlano &c) const
{
    const QString situacao = c.texto("TP_SITUACAO");
    const auto lotes = m_lotes.constFind(c.SEQ_PLANO);
    // The rule applies only to plans whose situation is empty or N and that have at least one
    // batch. Every other plan returns false.
    if ((!situacao.isEmpty() && situacao != Nao) || lotes == m_lotes.constEnd())
        return false;
    const Lote &lote = lotes->first();
    if (lote.LG_REG_PROC == Sim)
        return false;
    // Decided by the first batch only. An LG_REG_PROC of S gives false. Otherwise the result is
    // true when LG_SEM_ALT is not N or CD_LOTE is 99. For example, a first batch with LG_SEM_ALT N
    // and CD_LOTE 5 gives false.
    return lote.LG_SEM_ALT != Nao || lote.CD_LOTE == LoteExcluidoDaAdequacao;
}

bool CriticaPlano::CriticaBasica(const ContextoPlano &c)
{
    bool valido = true;
    const auto falha = [&](const char *campo, const char *mensagem) {
        registra(c, QString::fromUtf8(campo), QString::fromUtf8(mensagem));
        valido = false;
    };
    // Every rule runs, so one plan can collect several errors before false is returned.
    if (c.SEQ_PLANO < 0)
        falha("Sequencial do Plano", "Cadastro de Planos - Sequencial do Plano inválido.");
    if (c.nmPlano.isEmpty())
        falha("Nome do Plano", "Nome do Plano inválido.");
    if (c.CD_ABRANGENCIA < 0 || c.CD_ABRANGENCIA > 6)
        falha("Abrangência Geográfica", "Abrangência Geográfica do Plano inválida.");
    if (c.CD_SEGMENTACAO < 0 || c.CD_SEGMENTACAO > 15)
        falha("Segmentação Assistencial", "Segmentação do Plano inválida.");
    if (c.CD_TIPO_CONTRATO < 1 || c.CD_TIPO_CONTRATO > 7)
        falha("Tipo de Contratação", "Tipo Contrato do Plano inválido.");
    return valido;
}

bool CriticaPlano::CriticaInformacoes(const ContextoPlano &c)
{
    return m_informacoes->Critica(c);
}

bool CriticaPlano::CriticaAreaAtuacao(const ContextoPlano &c)
{
    const AreaAbrangencia::Area &area = m_area->Abre(c.CD_ABRANGENCIA, c.SEQ_PLANO);
    QStringList mensagens;
    // Each message the area rules return becomes its own error under Área de Atuação.
    m_regrasArea->Verifica(c.CD_ABRANGENCIA, area.ufs, area.municipios, m_operadora.RegiaoAtuacao(),
                           mensagens);
    for (const QString &mensagem : mensagens)
        registra(c, CampoArea, mensagem);
    bool valido = mensagens.isEmpty();
    // For coverages that porMunicipio marks as by municipality, a plan of any segmentation but 4
    // must list at least one municipality. This is checked on top of the rule messages.
    if (AreaAbrangencia::porMunicipio(c.CD_ABRANGENCIA) && c.CD_SEGMENTACAO != 4 &&
        area.municipios.isEmpty()) {
        registra(c, CampoArea,
                 QStringLiteral("Não foram definidos os municípios que compõem a área de atuação do Plano."));
        valido = false;
    }
    return valido;
}

bool CriticaPlano::CriticaNotasTecnicas(const ContextoPlano &c)
{
    return m_notas->Critica(c);
}

bool CriticaPlano::CriticaRede(const ContextoPlano &c,
                               const ::CriticaEstabelecimentos::Excluidos &estabelecimentosExcluidos)
{
    return m_rede->Critica(c, estabelecimentosExcluidos);
}

bool CriticaPlano::CriticaRedeArea(const ContextoPlano &c)
{
    return m_rede->CriticaArea(c);
}

bool CriticaPlano::CriticaAdequacao(const ContextoPlano &c)
{
    // value gives an empty list for a plan with no batches, so such a plan passes.
    for (const Lote &lote : m_lotes.value(c.SEQ_PLANO)) {
        // Only batches that are not excluded and have LG_SEM_ALT exactly N require split products.
        if (lote.CD_LOTE == LoteExcluidoDaAdequacao || lote.LG_SEM_ALT != Nao)
            continue;
        m_qryDesdobramentos->exec({c.NR_REG_PLANO});
        // Only a count of exactly 0 fails; a missing row does not. The query ignores the batch, so
        // every qualifying batch gets the same answer.
        const bool semProdutos = m_qryDesdobramentos->next() && m_qryDesdobramentos->value(0).toInt() == 0;
        m_qryDesdobramentos->finish();
        if (semProdutos) {
            registra(c, QStringLiteral("Adequação do Plano"),
                     QStringLiteral("O plano ainda precisa ser adequado: não possui produtos desdobrados."));
            return false;
        }
    }
    return true;
}

::CriticaEstabelecimentos::Excluidos CriticaPlano::CriticaEstabelecimentos()
{
    // Builds a fresh checker on each call, over the run's connection and export.
    return ::CriticaEstabelecimentos(m_conexao.ADOConnection(), m_exportacao).Critica();
}

void CriticaPlano::registra(const ContextoPlano &c, const QString &campo, const QString &mensagem)
{
    // Files the error under this plan's columns, as the other checkers do.
    m_exportacao.RegistrarErro(campo, mensagem, c.planoDoErro());
}
