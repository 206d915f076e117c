/*
 * Checks a plan's network of linked health establishments: Critica checks the links themselves,
 * and CriticaArea checks whether the network reaches the coverage area. Both read the network
 * through rede(), which keeps the last network read, keyed by the sequence seqRede picks (the plan
 * itself, or for a split its registered plan). Consecutive plans that share a network therefore
 * query it once. locais() then adds that network's municipalities and states once. The
 * establishment and municipality tables load on first use and stay for the object's life, and
 * every failure goes through falha, which files the error under the plan and answers false.
 */
#include "CriticaRede.h"

#include <algorithm>
#include <utility>

#include "common/MyMessageDlg.h"
#include "data/modules/TDmPlano.h"
#include "platform/PtBr.h"
#include "submission/AreaAbrangencia.h"
#include "submission/ContextoPlano.h"
#include "submission/DataInformada.h"
#include "submission/TDmExportacao.h"

namespace {

// One row per link, in the table's order. The link date, as yyyymmdd, is only read where a rule
// looks at it: on new links, and on links dated after today (the bound value is tomorrow). It is 0
// when not informed (NULL, empty, or the older database's zero date), as DataInformada reads it.
const QString Vinculos = QStringLiteral(
    "SELECT PES.ID_ESTB_SAUD, PES.LG_NOVO = 'S', "
    "CASE WHEN (PES.LG_NOVO = 'S' OR PES.DT_VINCULO >= ?) AND SUBSTR(PES.DT_VINCULO, 1, 10) > '1899-12-30' "
    "THEN CAST(REPLACE(SUBSTR(PES.DT_VINCULO, 1, 10), '-', '') AS INTEGER) ELSE 0 END "
    "FROM RL_PLANOS_ESTAB_SAUDE PES WHERE PES.CD_OPER = ? AND PES.SEQ_PLANO = ?");

const QString RedeVinculada = QStringLiteral("Rede Vinculada");
const QString CampoDataVinculo = QStringLiteral("Data de Vínculo");

} // namespace

// m_hoje is today as yyyymmdd for the after-today rule. m_amanha is tomorrow in the database's
// text form cut to its date part, bound as the query's first placeholder so that only new links or
// links dated from tomorrow on get their date read.
CriticaRede::CriticaRede(const QSqlDatabase &db, TDmExportacao &exportacao, const TDmPlano &dmPlano,
                         AreaAbrangencia &area, const QStringList &ufsDoPais, const QDate &hoje)
    : m_exportacao(exportacao), m_dmPlano(dmPlano), m_area(area), m_ufsDoPais(ufsDoPais),
      m_hoje(DataNumerica(hoje)), m_amanha(PtBr::toDbText(hoje.addDays(1)).left(10)), m_db(db),
      m_qryVinculos(db, Vinculos)
{
}

bool CriticaRede::Critica(const ContextoPlano &c, const CriticaEstabelecimentos::Excluidos &excluidos)
{
    // A reference into m_rede; it stays valid until rede() is next called for a plan with a
    // different network.
    const Rede &rede = this->rede(c);
    const auto algum = [&](auto condicao) {
        return std::any_of(rede.vinculos.cbegin(), rede.vinculos.cend(), condicao);
    };
    // A free-choice plan fails only on a link the operator added; it passes even with no links,
    // and no other link rule applies to it.
    if (c.texto("LG_TOTAL_LIVRE_ESCOLHA") == QLatin1String("S")) {
        if (algum([](const Vinculo &v) { return v.novo; }))
            return falha(
                c, QStringLiteral("Livre Escolha"),
                QStringLiteral("Este plano opera exclusivamente como Livre Escolha e não pode possuir rede "
                               "vinculada pela operadora."));
        return true;
    }
    // Only links to establishments present in TB_ESTAB_SAUDE count here; a network whose every
    // link points to an unknown id fails as empty.
    if (!algum([&](const Vinculo &v) { return cadastrado(v.ID_ESTB_SAUD); }))
        return falha(c, QStringLiteral("Estabelecimentos de Saúde"),
                     QStringLiteral("Não existem Estabelecimentos de Saúde vinculados ao plano."));
    return criticaVinculos(c, rede, excluidos);
}

bool CriticaRede::criticaVinculos(const ContextoPlano &c, const Rede &rede,
                                  const CriticaEstabelecimentos::Excluidos &excluidos)
{
    // A registration date that is not informed gives 0, and then no link date can be below it, so
    // the before-registration rule never fires.
    const int registro = DataNumerica(c.DT_REGISTRO);
    bool valida = true;
    for (const Vinculo &vinculo : rede.vinculos) {
        // The first link to a failed establishment ends the check: one generic error, then every
        // failed establishment's own errors, and false whatever the other links hold.
        if (excluidos.contains(vinculo.ID_ESTB_SAUD)) {
            falha(c, QStringLiteral("Vínculo com Estabelecimento"),
                  QStringLiteral(
                      "Plano possui vínculo com Estabelecimento de Saúde com problemas no cadastro."));
            registraExcluidos(c, rede, excluidos);
            return false;
        }
        // The branches are exclusive, so each link files at most one date error. New and undated
        // fails first. New and dated before registration fails next, for example 20230105 against
        // 20230110. A link that is not new only carries a date when it is at least tomorrow, so
        // only the third rule can catch it: 20240316 > 20240315.
        if (vinculo.novo && vinculo.data == 0) {
            valida = falha(
                c, CampoDataVinculo,
                QStringLiteral("Data de vínculo do Estabelecimento de Saúde com o plano não informada."));
        } else if (vinculo.novo && vinculo.data < registro) {
            valida = falha(
                c, CampoDataVinculo,
                QStringLiteral("Data de vínculo entre o Estabelecimento de Saúde e o plano não poderá ser "
                               "anterior à data de registro do Plano."));
        } else if (vinculo.data > m_hoje) {
            // A dialog is shown for each such link, besides the error filed for it.
            MyMessageDlg(QStringLiteral("Data de vínculo não poderá ser superior à data atual."),
                         Prompter::Kind::Error, Prompter::Ok);
            valida = falha(
                c, CampoDataVinculo,
                QStringLiteral("Data de vínculo entre o Estabelecimento de Saúde e o plano não poderá ser "
                               "superior à data atual."));
        }
    }
    // One failed link keeps valida false, while the loop goes on to file the errors of every other
    // link.
    return valida;
}

// Under the plan, what is wrong with each failed establishment of its network, once each.
void CriticaRede::registraExcluidos(const ContextoPlano &c, const Rede &rede,
                                    const CriticaEstabelecimentos::Excluidos &excluidos)
{
    // A network can link the same establishment more than once; its errors are filed only the
    // first time.
    QSet<int> registrados;
    for (const Vinculo &vinculo : rede.vinculos) {
        const auto erros = excluidos.constFind(vinculo.ID_ESTB_SAUD);
        if (erros == excluidos.cend() || registrados.contains(vinculo.ID_ESTB_SAUD))
            continue;
        registrados.insert(vinculo.ID_ESTB_SAUD);
        for (const CriticaEstabelecimentos::Erro &erro : *erros)
            falha(c, erro.campo, erro.mensagem);
    }
}

bool CriticaRede::CriticaArea(const ContextoPlano &c)
{
    const Rede &rede = locais(c);
    // True when any listed state has no establishment. Both sides are trimmed and upper-cased, as
    // locais stores them.
    const auto semRede = [&](const QStringList &ufs) {
        return std::any_of(ufs.cbegin(), ufs.cend(),
                           [&](const QString &uf) { return !rede.ufs.contains(uf.trimmed().toUpper()); });
    };
    const auto comRede = [&](const auto &municipio) { return rede.municipios.contains(municipio.ID_MUNC); };

    // Codes 1 to 5 each set a different reach: every state of the country, the area's states, 30%
    // of the area's municipalities, or all of them. Any other code passes.
    switch (c.CD_ABRANGENCIA) {
    case 1:
        if (semRede(m_ufsDoPais))
            return falha(
                c, QStringLiteral("Rede Credenciada"),
                QStringLiteral("A REDE CREDENCIADA deve ser composta por pelo menos um estabelecimento em "
                               "cada UF do país."));
        break;
    case 2:
    case 3:
        if (semRede(m_area.Abre(c.CD_ABRANGENCIA, c.SEQ_PLANO).ufs))
            return falha(
                c, RedeVinculada,
                QStringLiteral("A REDE CREDENCIADA deve ser composta por pelo menos um estabelecimento em "
                               "cada UF informada na ÁREA DE ATUAÇÃO do produto."));
        break;
    case 4: {
        const auto &municipios = m_area.Abre(c.CD_ABRANGENCIA, c.SEQ_PLANO).municipios;
        // For example, with 10 municipalities: 3 covered gives 30 < 30, which passes; 2 covered
        // gives 20 < 30, which fails. An area of zero or one municipality always passes this rule.
        const auto cobertos = std::count_if(municipios.cbegin(), municipios.cend(), comRede);
        // At least 30%, in whole numbers so that exactly 30% passes.
        if (municipios.size() > 1 && cobertos * 10 < municipios.size() * 3)
            return falha(
                c, RedeVinculada,
                QStringLiteral("A REDE CREDENCIADA deve possuir estabelecimentos em pelo menos 30% dos "
                               "municípios selecionados na ÁREA DE ATUAÇÃO do produto."));
        break;
    }
    case 5: {
        const auto &municipios = m_area.Abre(c.CD_ABRANGENCIA, c.SEQ_PLANO).municipios;
        // An area with no municipalities passes, since all_of is true on an empty range.
        if (!std::all_of(municipios.cbegin(), municipios.cend(), comRede))
            return falha(
                c, RedeVinculada,
                QStringLiteral("A REDE CREDENCIADA deve ser composta por pelo menos um estabelecimento em "
                               "cada município informado na ÁREA DE ATUAÇÃO do produto."));
        break;
    }
    default:
        break;
    }
    return true;
}

const CriticaRede::Rede &CriticaRede::rede(const ContextoPlano &c)
{
    const int seqPlano = seqRede(c);
    // Cache hit: a split that follows its registered plan gets the same network without a query.
    if (m_rede.seqPlano == seqPlano)
        return m_rede;
    // Resetting clears locaisLidos, municipios and ufs too, so locais() recomputes them for the
    // new network.
    m_rede = {};
    m_rede.seqPlano = seqPlano;
    // Bound in the placeholders' order: tomorrow, operator, plan.
    m_qryVinculos.exec({m_amanha, c.cdOper, seqPlano});
    // NULL columns read as 0, so a NULL link date is 0 (not informed) and a NULL flag is not new.
    while (m_qryVinculos.next())
        m_rede.vinculos.append({int(m_qryVinculos.integer(0).value_or(0)),
                                m_qryVinculos.integer(1).value_or(0) != 0,
                                int(m_qryVinculos.integer(2).value_or(0))});
    // Releases the statement so the next network can run it again.
    m_qryVinculos.finish();
    return m_rede;
}

int CriticaRede::municipioDe(int idEstbSaud)
{
    if (!m_estabelecimentosLidos) {
        QList<std::pair<int, int>> linhas;
        // With an empty table maior stays -1, limite becomes 0, and every lookup falls to the
        // empty hash and answers SemEstabelecimento.
        int maior = -1;
        DirectQuery estabelecimentos(m_db,
                                     QStringLiteral("SELECT ID_ESTB_SAUD, ID_MUNC FROM TB_ESTAB_SAUDE"));
        estabelecimentos.exec({});
        while (estabelecimentos.next()) {
            linhas.append({estabelecimentos.value(0).toInt(), estabelecimentos.value(1).toInt()});
            maior = std::max(maior, linhas.constLast().first);
        }
        // Ids are counters: an array indexed by id takes a million lookups in a fraction of the
        // time a hash does; ids far beyond the row count go to the hash.
        const qsizetype limite = std::min<qsizetype>(maior + 1, 4 * linhas.size() + 1024);
        // For example, 1,000 rows with a top id of 50,000 give limite = min(50,001, 5,024) =
        // 5,024; ids from 5,024 up go to the hash. Slots without a row keep SemEstabelecimento, so
        // gaps read as missing.
        m_municipioPorId.fill(SemEstabelecimento, limite);
        for (const auto &[id, municipio] : std::as_const(linhas)) {
            // Negative ids also go to the hash.
            if (id >= 0 && id < limite)
                m_municipioPorId[id] = municipio;
            else
                m_municipioEsparso.insert(id, municipio);
        }
        m_estabelecimentosLidos = true;
    }
    if (idEstbSaud >= 0 && idEstbSaud < m_municipioPorId.size())
        return m_municipioPorId.at(idEstbSaud);
    return m_municipioEsparso.value(idEstbSaud, SemEstabelecimento);
}

bool CriticaRede::cadastrado(int idEstbSaud)
{
    return municipioDe(idEstbSaud) != SemEstabelecimento;
}

int CriticaRede::seqRede(const ContextoPlano &c)
{
    // A registered plan uses its own network. A split uses its registered plan's, found by
    // registration number and kept until a different number arrives.
    if (c.principal)
        return c.SEQ_PLANO;
    if (m_nrRegistroLido != c.NR_REG_PLANO) {
        m_seqRegistroLido = m_dmPlano.SeqPlanoRegistrado(c.NR_REG_PLANO);
        m_nrRegistroLido = c.NR_REG_PLANO;
    }
    return m_seqRegistroLido;
}

// The states and municipalities where the network has an establishment.
const CriticaRede::Rede &CriticaRede::locais(const ContextoPlano &c)
{
    // Makes m_rede this plan's network; a change of network has cleared locaisLidos.
    rede(c);
    if (m_rede.locaisLidos)
        return m_rede;
    for (const Vinculo &vinculo : m_rede.vinculos) {
        const int municipio = municipioDe(vinculo.ID_ESTB_SAUD);
        // Unknown establishments are skipped. An establishment without an informed municipality
        // adds municipality 0, which reaches no state below unless TB_MUNICIPIOS has an id 0.
        if (municipio != SemEstabelecimento)
            m_rede.municipios.insert(municipio);
    }
    // Loaded once: m_ufs lists each distinct state once, and m_ufDoMunicipio points each
    // municipality at its index there.
    if (m_ufDoMunicipio.isEmpty()) {
        DirectQuery municipios(m_db, QStringLiteral("SELECT ID_MUNC, CD_UF FROM TB_MUNICIPIOS"));
        municipios.exec({});
        while (municipios.next()) {
            const QString uf = municipios.value(1).toString().trimmed().toUpper();
            qsizetype indice = m_ufs.indexOf(uf);
            if (indice < 0) {
                indice = m_ufs.size();
                m_ufs << uf;
            }
            m_ufDoMunicipio.insert(municipios.value(0).toInt(), int(indice));
        }
    }
    // A network reaches a few states through many municipalities: each state is added once.
    QList<bool> alcancada(m_ufs.size(), false);
    for (int municipio : std::as_const(m_rede.municipios)) {
        const auto uf = m_ufDoMunicipio.constFind(municipio);
        // Municipalities missing from TB_MUNICIPIOS reach no state.
        if (uf != m_ufDoMunicipio.constEnd() && !alcancada.at(*uf)) {
            alcancada[*uf] = true;
            m_rede.ufs.insert(m_ufs.at(*uf));
        }
    }
    m_rede.locaisLidos = true;
    return m_rede;
}

// Always false, so callers can write return falha(...) or assign its result to their verdict.
bool CriticaRede::falha(const ContextoPlano &c, const QString &campo, const QString &mensagem)
{
    m_exportacao.RegistrarErro(campo, mensagem, c.planoDoErro());
    return false;
}
