/*
 * Serves the plan-information window: one plan's row, its chosen states, municipalities,
 * coverages, services and clauses, the reference lists it picks from, and the establishments of
 * its network. Each list is one statement run through linhas or SqlRows::first, with the plan's
 * three key columns passed as parameters in the order of the statement's placeholders.
 * cdsTipoClausula groups the operator's clauses under their theme in two passes by age band.
 * VerificaRedeAbrangencia gathers the states and municipalities of the network from cdsPlanoRede,
 * choosing the registered plan's network through TDmPlano for a split product. It then tests them
 * against the area that the coverage kind asks for.
 */
#include "TdmInfoPlano.h"

#include <algorithm>

#include <QHash>
#include <QSet>

#include "common/CommonFunctions.h"
#include "data/TDmConexao.h"
#include "data/modules/SqlRows.h"
#include "data/modules/TDmPlano.h"

namespace {

// The check lists: a reference table in display order, and the rows a plan links to in it.
QString itensDeReferencia(const char *referencia, const char *codigo, const char *descricao)
{
    // %1 is the reference table, %2 its code column and %3 its description column, matching the
    // order of the arg call.
    return QStringLiteral("SELECT TA.%2, TA.%3, TA.NR_ORDEM_EXIBICAO FROM %1 TA ORDER BY NR_ORDEM_EXIBICAO")
        .arg(QLatin1String(referencia), QLatin1String(codigo), QLatin1String(descricao));
}

QString itensDoPlano(const char *vinculo, const char *referencia, const char *codigo)
{
    // The LEFT JOIN keeps a plan's link even when its code has no reference row; the join only
    // supplies NR_ORDEM_EXIBICAO for the order.
    return QStringLiteral("SELECT RL.* FROM %1 RL LEFT JOIN %2 TA ON TA.%3 = RL.%3 "
                          "WHERE RL.CD_OPER = ? AND RL.SEQ_PLANO = ? AND RL.NR_REG_PLANO = ? "
                          "ORDER BY TA.NR_ORDEM_EXIBICAO")
        .arg(QLatin1String(vinculo), QLatin1String(referencia), QLatin1String(codigo));
}

QString clausulasDoOperador(const char *filtro)
{
    // IFNULL turns a missing part into an empty string, so a clause with no identification and
    // description "X" shows " - X" instead of a NULL DE_EXIBICAO. The filter goes after "AND" and
    // must carry its own ORDER BY.
    return QStringLiteral("SELECT TB.*, IFNULL(TB.CD_IDENTIFICACAO_TEXTO, '') || ' - ' || "
                          "IFNULL(TB.DE_CLAUSULA_OPERADORA, '') AS DE_EXIBICAO "
                          "FROM TB_CLAUSULA_OPERADORA TB WHERE TB.CD_OPER = ? AND %1")
        .arg(QLatin1String(filtro));
}

QString documentoFormatado(const QString &documento)
{
    // Picks the mask by length alone: 14 characters as a CNPJ, 11 as a CPF; any other length,
    // empty included, is returned unchanged.
    switch (documento.size()) {
    case 14:
        return FormataCnpj(documento);
    case 11:
        return FormataCpf(documento);
    default:
        return documento;
    }
}

// A row without the column gives an empty string for it.
QStringList coluna(const QList<QVariantMap> &linhas, const QString &nome)
{
    QStringList valores;
    for (const QVariantMap &linha : linhas)
        valores << linha.value(nome).toString();
    return valores;
}

// An empty list of states passes. Each state is upper-cased before the lookup because ufsRede is
// built upper-cased.
bool todasNaRede(const QStringList &ufs, const QSet<QString> &ufsRede)
{
    for (const QString &uf : ufs) {
        if (!ufsRede.contains(uf.toUpper()))
            return false;
    }
    return true;
}

} // namespace

TdmInfoPlano::TdmInfoPlano(TDmConexao &conexao, const TDmPlano &dmPlano)
    : m_conexao(conexao), m_dmPlano(dmPlano)
{
}

QVariantMap TdmInfoPlano::cdsPlano(const Plano &plano) const
{
    // SqlRows::first yields an empty map when no plan matches the three key columns, and that
    // empty map is returned as is.
    QVariantMap linha = SqlRows::first(
        m_conexao.ADOConnection(),
        QStringLiteral("SELECT PLN.*, TAB.DE_ABRANGENCIA, TSG.DE_SEGMENTACAO, TCN.DE_TIPO_CONTRATO "
                       "FROM TB_PLANOS PLN "
                       "LEFT JOIN TA_TIPO_ABRANGENCIA TAB ON TAB.CD_ABRANGENCIA = PLN.CD_ABRANGENCIA "
                       "LEFT JOIN TA_TIPO_SEGMENTACAO TSG ON TSG.CD_SEGMENTACAO = PLN.CD_SEGMENTACAO "
                       "LEFT JOIN TA_TIPO_CONTRATO TCN ON TCN.CD_TIPO_CONTRATO = PLN.CD_TIPO_CONTRATO "
                       "WHERE PLN.CD_OPER = ? AND PLN.SEQ_PLANO = ? AND PLN.NR_REG_PLANO = ?"),
        {plano.CD_OPER, plano.SEQ_PLANO, plano.NR_REG_PLANO});
    // The description is added only to a found row, so a missing plan stays an empty map.
    if (!linha.isEmpty())
        linha.insert(QStringLiteral("DE_REGIAO_COBERTURA"),
                     DescricaoRegiaoCobertura(linha.value(QStringLiteral("CD_REGIAO_COBERTURA"))));
    return linha;
}

QString TdmInfoPlano::DescricaoRegiaoCobertura(const QVariant &cdRegiaoCobertura)
{
    // A NULL code, 0, or text that toInt cannot read gives an empty description; code 3 gives
    // "Região 3".
    if (cdRegiaoCobertura.isNull() || cdRegiaoCobertura.toInt() == 0)
        return {};
    return QStringLiteral("Região ") + QString::number(cdRegiaoCobertura.toInt());
}

QList<QVariantMap> TdmInfoPlano::cdsPlanosUF(const Plano &plano) const
{
    // Filters on CD_OPER and SEQ_PLANO only, not on NR_REG_PLANO, unlike the municipality list.
    return linhas(QStringLiteral("SELECT PU.*, UF.NM_UF, UF.CD_REGIAO_BRASIL "
                                 "FROM RL_PLANOS_UF PU INNER JOIN TB_UFS UF ON UF.CD_UF = PU.CD_UF "
                                 "WHERE PU.CD_OPER = ? AND PU.SEQ_PLANO = ? ORDER BY PU.CD_UF"),
                  {plano.CD_OPER, plano.SEQ_PLANO});
}

QList<QVariantMap> TdmInfoPlano::cdsPlanosMunicipio(const Plano &plano) const
{
    return linhas(
        QStringLiteral("SELECT PM.*, MU.NM_MUNC, MU.CD_UF "
                       "FROM RL_PLANOS_MUNICIPIO PM INNER JOIN TB_MUNICIPIOS MU ON MU.ID_MUNC = PM.ID_MUNC "
                       "WHERE PM.CD_OPER = ? AND PM.SEQ_PLANO = ? AND PM.NR_REG_PLANO = ? "
                       "ORDER BY MU.NM_MUNC COLLATE PTBR"),
        {plano.CD_OPER, plano.SEQ_PLANO, plano.NR_REG_PLANO});
}

QList<TDmMunicipio::Uf> TdmInfoPlano::cdsUF(const Plano &plano) const
{
    // The placeholders run CD_OPER, NR_REG_PLANO, SEQ_PLANO, and the parameters follow that order.
    // A municipality already linked to the plan is left out, so a state whose municipalities are
    // all chosen may have none left.
    return TDmMunicipio::UfsComMunicipios(
        m_conexao.ADOConnection(),
        QStringLiteral("SELECT M.ID_MUNC, M.CD_UF, M.NM_MUNC FROM TB_MUNICIPIOS M WHERE NOT EXISTS "
                       "(SELECT 1 FROM RL_PLANOS_MUNICIPIO MO WHERE MO.CD_OPER = ? AND MO.NR_REG_PLANO = ? "
                       "AND MO.SEQ_PLANO = ? AND MO.ID_MUNC = M.ID_MUNC) ORDER BY M.NM_MUNC COLLATE PTBR"),
        {plano.CD_OPER, plano.NR_REG_PLANO, plano.SEQ_PLANO});
}

QList<TDmMunicipio::Municipio> TdmInfoPlano::MunicipiosDaUf(const QString &cdUf) const
{
    QList<TDmMunicipio::Municipio> municipios;
    for (const QVariantMap &linha :
         linhas(QStringLiteral("SELECT ID_MUNC, CD_UF, NM_MUNC FROM TB_MUNICIPIOS WHERE CD_UF = ? "
                               "ORDER BY NM_MUNC COLLATE PTBR"),
                {cdUf}))
        municipios.append({linha.value(QStringLiteral("ID_MUNC")).toInt(), linha.value(QStringLiteral("CD_UF")).toString(),
                           linha.value(QStringLiteral("NM_MUNC")).toString()});
    return municipios;
}

QList<QVariantMap> TdmInfoPlano::cdsPlanoCobertura(const Plano &plano) const
{
    return linhas(itensDoPlano("RL_PLANOS_TIPO_COBERTURA", "TA_TIPO_COBERTURA", "CD_TIPO_COBERTURA"),
                  {plano.CD_OPER, plano.SEQ_PLANO, plano.NR_REG_PLANO});
}

QList<QVariantMap> TdmInfoPlano::cdsCobertura() const
{
    return linhas(itensDeReferencia("TA_TIPO_COBERTURA", "CD_TIPO_COBERTURA", "DE_TIPO_COBERTURA"));
}

QList<QVariantMap> TdmInfoPlano::cdsPlanoServico(const Plano &plano) const
{
    return linhas(itensDoPlano("RL_PLANOS_SERV_OPC", "TA_SERVICOS_OPCIONAIS", "CD_SERV_OPCIONAL"),
                  {plano.CD_OPER, plano.SEQ_PLANO, plano.NR_REG_PLANO});
}

QList<QVariantMap> TdmInfoPlano::cdsServico() const
{
    return linhas(itensDeReferencia("TA_SERVICOS_OPCIONAIS", "CD_SERV_OPCIONAL", "DE_SERV_OPCIONAL"));
}

QList<QVariantMap> TdmInfoPlano::cdsPlanoClausula(const Plano &plano) const
{
    return linhas(
        QStringLiteral("SELECT RL.*, TA.DE_TIPO_CLAUSULA, TB.CD_TIPO_CLAUSULA, TB.CD_FAIXA_ETARIA, "
                       "TB.CD_SEGMENTACAO, TB.CD_ABRANGENCIA, TB.CD_TIPO_CONTRATO, TB.CD_TIPO_FINANC, "
                       "TB.CD_FORMA_ACESSO, TB.CD_COBERTURA_ADICIONAL, TB.CD_PADRAO_ACOMODACAO, "
                       "TB.CD_FATOR_MODERADOR, TB.DE_CLAUSULA_OPERADORA, TB.CD_IDENTIFICACAO_TEXTO "
                       "FROM RL_PLANO_CLAUSULA RL "
                       "INNER JOIN TB_CLAUSULA_OPERADORA TB "
                       "ON TB.CD_CLAUSULA_OPERADORA = RL.CD_CLAUSULA_OPERADORA "
                       "INNER JOIN TA_TIPO_CLAUSULA TA ON TA.CD_TIPO_CLAUSULA = TB.CD_TIPO_CLAUSULA "
                       "WHERE RL.NR_REG_PLANO = ? AND RL.SEQ_PLANO = ? AND RL.CD_OPER = ? "
                       "ORDER BY RL.CD_CLAUSULA_OPERADORA"),
        {plano.NR_REG_PLANO, plano.SEQ_PLANO, plano.CD_OPER});
}

// Builds one Tema per TA_TIPO_CLAUSULA row, then sorts the operator's clauses into them by
// CD_TIPO_CLAUSULA. A clause whose theme code has no row is dropped, and a clause of an age band
// other than none, "1" or "2" is in neither pass.
QList<TdmInfoPlano::Tema> TdmInfoPlano::cdsTipoClausula(const QString &cdOper) const
{
    QList<Tema> temas;
    // Maps a theme code to its index in temas, so each clause finds its theme without a search.
    QHash<int, qsizetype> posicao;
    for (const QVariantMap &tema :
         linhas(QStringLiteral("SELECT * FROM TA_TIPO_CLAUSULA ORDER BY CD_TIPO_CLAUSULA"))) {
        posicao.insert(tema.value(QStringLiteral("CD_TIPO_CLAUSULA")).toInt(), temas.size());
        temas.append({tema, {}, {}});
    }
    // The pointer to member picks which of the theme's two lists receives the clauses of this
    // pass.
    const auto distribui = [&](const QString &sql, QList<QVariantMap> Tema::*lista) {
        for (const QVariantMap &clausula : linhas(sql, {cdOper})) {
            const auto tema = posicao.constFind(clausula.value(QStringLiteral("CD_TIPO_CLAUSULA")).toInt());
            if (tema != posicao.constEnd())
                (temas[*tema].*lista).append(clausula);
        }
    };
    // Clauses with no age band go with band "1".
    distribui(clausulasDoOperador("(TB.CD_FAIXA_ETARIA = '1' OR TB.CD_FAIXA_ETARIA IS NULL) "
                                  "ORDER BY TB.CD_IDENTIFICACAO_TEXTO, TB.CD_TIPO_CLAUSULA"),
              &Tema::Clausulas);
    distribui(
        clausulasDoOperador(
            "TB.CD_FAIXA_ETARIA = '2' ORDER BY TB.CD_TIPO_CLAUSULA, TB.DE_CLAUSULA_OPERADORA COLLATE PTBR"),
        &Tema::ClausulasFaixa);
    return temas;
}

QList<QVariantMap> TdmInfoPlano::cdsPlanoRede(const QString &cdOper, int seqPlano) const
{
    // Filters on CD_OPER and SEQ_PLANO only. The municipality is a LEFT JOIN, so an establishment
    // without one still appears with a NULL CD_UF.
    return linhas(QStringLiteral("SELECT RL.*, MU.CD_UF, ES.CD_CNES, ES.CD_CNPJ_ESTB_SAUD, ES.ID_MUNC, "
                                 "ES.RAZAO_SOCIAL_ESTB_SAUD, ES.LG_URGENCIA_EMERGENCIA "
                                 "FROM TB_ESTAB_SAUDE ES "
                                 "INNER JOIN RL_PLANOS_ESTAB_SAUDE RL ON ES.ID_ESTB_SAUD = RL.ID_ESTB_SAUD "
                                 "LEFT JOIN TB_MUNICIPIOS MU ON ES.ID_MUNC = MU.ID_MUNC "
                                 "WHERE RL.CD_OPER = ? AND RL.SEQ_PLANO = ? ORDER BY RL.ID_ESTB_SAUD"),
                  {cdOper, seqPlano});
}

QList<QVariantMap> TdmInfoPlano::cdsEstabVinculados(const QString &cdOper, const QString &nrRegPlano) const
{
    // Covers every SEQ_PLANO of the registration number, ordered by plan and then by
    // establishment.
    QList<QVariantMap> vinculados =
        linhas(QStringLiteral(
                   "SELECT R.*, E.CD_CNPJ_ESTB_SAUD, E.CD_CNES, E.RAZAO_SOCIAL_ESTB_SAUD, M.CD_UF, M.NM_MUNC "
                   "FROM RL_PLANOS_ESTAB_SAUDE R "
                   "INNER JOIN TB_ESTAB_SAUDE E ON R.ID_ESTB_SAUD = E.ID_ESTB_SAUD "
                   "LEFT OUTER JOIN TB_MUNICIPIOS M ON M.ID_MUNC = E.ID_MUNC "
                   "WHERE R.CD_OPER = ? AND R.NR_REG_PLANO = ? ORDER BY R.SEQ_PLANO, R.ID_ESTB_SAUD"),
               {cdOper, nrRegPlano});
    for (QVariantMap &vinculado : vinculados)
        vinculado.insert(QStringLiteral("DocumentoFormatado"),
                         documentoFormatado(vinculado.value(QStringLiteral("CD_CNPJ_ESTB_SAUD")).toString()));
    return vinculados;
}

QList<QVariantMap> TdmInfoPlano::cdsUFRede() const
{
    return linhas(QStringLiteral("SELECT TB_UFS.* FROM TB_UFS ORDER BY CD_UF"));
}

QVariantMap TdmInfoPlano::cdsestado(const QString &cdUf) const
{
    return SqlRows::first(m_conexao.ADOConnection(),
                          QStringLiteral("SELECT TB_UFS.* FROM TB_UFS WHERE CD_UF = ?"), {cdUf});
}

QList<QVariantMap> TdmInfoPlano::cdsRegiaoBrasil() const
{
    return linhas(QStringLiteral("SELECT * FROM TB_REGIAO_BRASIL ORDER BY CD_REGIAO_BRASIL"));
}

TdmInfoPlano::Verificacao
TdmInfoPlano::VerificaRedeAbrangencia(const Plano &plano, int tipoAbrangencia,
                                      const std::optional<QStringList> &ufs,
                                      const std::optional<QList<int>> &municipios) const
{
    // A plan that is not found reads SQ_DESDOBRAMENTO as 0 and is judged as registered.
    const bool desdobrado = cdsPlano(plano).value(QStringLiteral("SQ_DESDOBRAMENTO")).toInt() > 0;
    // For a split product the network is the registered plan's; when there is none
    // SeqPlanoRegistrado gives 0 and the network is read for sequence 0.
    const int seqRede = desdobrado ? m_dmPlano.SeqPlanoRegistrado(plano.NR_REG_PLANO) : plano.SEQ_PLANO;
    QSet<QString> ufsRede;
    QSet<int> municipiosRede;
    // An establishment without a municipality adds an empty state and municipality id 0 to the
    // sets.
    for (const QVariantMap &estabelecimento : cdsPlanoRede(plano.CD_OPER, seqRede)) {
        ufsRede.insert(estabelecimento.value(QStringLiteral("CD_UF")).toString().toUpper());
        municipiosRede.insert(estabelecimento.value(QStringLiteral("ID_MUNC")).toInt());
    }
    // The stored municipalities are read only when kinds 4 or 5 call for them and the window
    // passed none.
    const auto municipiosDaArea = [&] {
        if (municipios)
            return *municipios;
        QList<int> ids;
        for (const QVariantMap &municipio : cdsPlanosMunicipio(plano))
            ids << municipio.value(QStringLiteral("ID_MUNC")).toInt();
        return ids;
    };
    const auto falha = [](const char *mensagem) { return Verificacao{false, QString::fromUtf8(mensagem)}; };

    // Codes outside 1 to 5 pass without any check.
    switch (tipoAbrangencia) {
    case 1:
        // Kind 1 requires every row of TB_UFS, whatever area the plan stored.
        if (!todasNaRede(coluna(cdsUFRede(), QStringLiteral("CD_UF")), ufsRede))
            return falha(
                "A REDE CREDENCIADA deve ser composta por pelo menos um estabelecimento em cada UF do país.");
        break;
    case 2:
    case 3:
        // The window's states win over the stored ones, even when the window's list is empty,
        // which then passes.
        if (!todasNaRede(ufs ? *ufs : coluna(cdsPlanosUF(plano), QStringLiteral("CD_UF")), ufsRede))
            return falha("A REDE CREDENCIADA deve ser composta por pelo menos um estabelecimento em cada UF "
                         "informada na ÁREA DE ATUAÇÃO do produto.");
        break;
    case 4: {
        // With 10 municipalities and 2 in the network, 20 < 30 fails; with 3, 30 is not below 30
        // and passes. An area of zero or one municipality always passes.
        const QList<int> area = municipiosDaArea();
        const auto comRede =
            std::count_if(area.cbegin(), area.cend(), [&](int id) { return municipiosRede.contains(id); });
        // At least 30%, counted in whole numbers rather than as a fraction.
        if (area.size() > 1 && comRede * 10 < area.size() * 3)
            return falha("A REDE CREDENCIADA deve possuir estabelecimentos em pelo menos 30% dos municípios "
                         "selecionados na ÁREA DE ATUAÇÃO do produto.");
        break;
    }
    case 5: {
        const QList<int> area = municipiosDaArea();
        // all_of passes on an empty area.
        if (!std::all_of(area.cbegin(), area.cend(), [&](int id) { return municipiosRede.contains(id); }))
            return falha(
                "A REDE CREDENCIADA deve ser composta por pelo menos um estabelecimento em cada município "
                "informado na ÁREA DE ATUAÇÃO do produto.");
        break;
    }
    default:
        break;
    }
    // A default Verificacao: ok true with an empty message.
    return {};
}

QList<QVariantMap> TdmInfoPlano::linhas(const QString &sql, const QVariantList &params) const
{
    // Every list reads through the module's one connection.
    return SqlRows::read(m_conexao.ADOConnection(), sql, params);
}
