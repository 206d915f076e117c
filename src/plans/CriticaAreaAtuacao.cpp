/*
 * Checks a plan's chosen states or municipalities against the rules of its coverage kind and
 * appends one message per broken rule. Verifica reports at most one rule from the ordered chain in
 * regraDaCadeia, then checks the 50% rule for kind 4 and the all-states rule for kind 2 on their
 * own, so a call can add up to three messages. The two reference counts, total states and
 * municipalities per state, are queried lazily and cached in the object, so repeated calls on one
 * object reuse them.
 */
#include "CriticaAreaAtuacao.h"

#include <QMap>
#include <QSet>

#include "data/modules/SqlRows.h"

namespace {

const QString Prefixo = QStringLiteral("O plano");

// Trims and uppercases before counting, so " sp" and "SP" count as one state.
qsizetype ufsDistintas(const QStringList &ufs)
{
    QSet<QString> distintas;
    for (const QString &uf : ufs)
        distintas.insert(uf.trimmed().toUpper());
    return distintas.size();
}

// The first rule of the chain that the area breaks; nullptr when none does.
const char *regraDaCadeia(int cdAbrangencia, const QStringList &ufs, qsizetype municipios,
                          bool regiaoDefinida)
{
    // Checked in order and only the first match is returned; for example, kind 5 with zero
    // municipalities gets the "pelo menos um" message and nothing else from the chain.
    if (cdAbrangencia == 5 && municipios == 0)
        return " deve possuir pelo menos um município cadastrado.";
    if (cdAbrangencia == 5 && municipios > 1)
        return " não pode possuir mais de um município cadastrado.";
    // The two regional rules apply only when the operator's region is defined.
    if (cdAbrangencia == 4 && regiaoDefinida && municipios <= 1)
        return " deve possuir dois ou mais municípios cadastrados na sua área de atuação.";
    // Counts distinct states, so ["SP", "sp"] counts as one and breaks this rule.
    if (cdAbrangencia == 2 && regiaoDefinida && ufsDistintas(ufs) <= 1)
        return " deve possuir dois ou mais estados cadastrados na sua área de atuação.";
    if (cdAbrangencia == 3 && ufs.isEmpty())
        return " deve possuir pelo menos um estado cadastrado na sua área de atuação.";
    if (cdAbrangencia == 3 && ufs.size() > 1)
        return " não pode possuir mais de um estado cadastradao na sua área de atuação.";
    return nullptr;
}

} // namespace

CriticaAreaAtuacao::CriticaAreaAtuacao(const QSqlDatabase &db) : m_db(db)
{
}

void CriticaAreaAtuacao::Verifica(int cdAbrangencia, const QStringList &ufs,
                                  const QList<Municipio> &municipios, int regiaoAtuacao,
                                  QStringList &mensagens)
{
    if (const char *regra =
            regraDaCadeia(cdAbrangencia, ufs, municipios.size(), regiaoAtuacao != RegiaoNaoDefinida))
        mensagens << Prefixo + QString::fromUtf8(regra);
    // Needs at least two municipalities and runs whatever the chain returned, so a kind-4 area can
    // get a chain message and this one.
    if (cdAbrangencia == 4 && municipios.size() > 1 && ExcedeMetade(municipios))
        mensagens << Prefixo + QStringLiteral(
                                   " possui mais de 50% dos municípios que compõem a sua área de atuação.");
    // Compares the raw list size, not the distinct count, with the row count of TB_UFS.
    if (cdAbrangencia == 2 && ufs.size() >= totalUfs())
        mensagens << Prefixo + QStringLiteral(" não pode abranger todas as UFs.");
}

// A group of municipalities lying in one state may take any share of it, except the Federal
// District, whose few municipalities would otherwise make a municipal plan regional.
bool CriticaAreaAtuacao::ExcedeMetade(const QList<Municipio> &municipios)
{
    // Keys are normalized state codes; values count the chosen municipalities in each state.
    QMap<QString, int> escolhidosPorUf;
    for (const Municipio &municipio : municipios)
        ++escolhidosPorUf[municipio.CD_UF.trimmed().toUpper()];
    const bool variasUfs = escolhidosPorUf.size() > 1;
    for (auto uf = escolhidosPorUf.cbegin(); uf != escolhidosPorUf.cend(); ++uf) {
        // Alone, only DF is measured; among several states, every state but DF.
        const bool df = uf.key() == QLatin1String("DF");
        // With one state, any state other than DF is skipped; with several, DF is skipped.
        if (variasUfs == df)
            continue;
        const int total = municipiosDaUf(uf.key());
        // Integer percentage truncates: 3 of 6 gives 50, which passes; 4 of 7 gives 57, which
        // fails. A total of 0 is skipped, so there is no division by zero.
        if (total > 0 && uf.value() * 100 / total > 50)
            return true;
    }
    return false;
}

int CriticaAreaAtuacao::totalUfs()
{
    // -1 means not read yet, so the query runs at most once per object.
    if (m_totalUfs < 0)
        m_totalUfs = SqlRows::value(m_db, QStringLiteral("select count(*) as TOTAL from TB_UFS")).toInt();
    return m_totalUfs;
}

int CriticaAreaAtuacao::municipiosDaUf(const QString &uf)
{
    // The cache key is the state code as passed, which ExcedeMetade has already normalized.
    auto total = m_municipiosPorUf.constFind(uf);
    if (total == m_municipiosPorUf.constEnd())
        total = m_municipiosPorUf.insert(
            uf, SqlRows::value(
                    m_db, QStringLiteral("select count(*) as TOTAL from TB_MUNICIPIOS where cd_uf = ?"), {uf})
                    .toInt());
    return *total;
}
