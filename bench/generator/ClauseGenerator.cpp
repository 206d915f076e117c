/*
 * Generates operator clauses for each regulator theme, ties some of them to plans, and inserts
 * both. write reads the themes, builds clauses round-robin over the themes with clause(), and
 * chooses ties for about a third of complete plans. fits() ensures a tied clause never contradicts
 * its plan. Clauses tied to sent plans are marked, then the clauses are inserted with text()
 * bodies, followed by the ties. Clause codes in the table are 1-based positions in the generated
 * list, and the ties refer to them.
 */
#include "ClauseGenerator.h"

#include <numeric>

#include <QSqlDatabase>
#include <QSqlQuery>

#include "DemoRandom.h"
#include "TableInserter.h"
#include "platform/SqlConnection.h"

namespace {

// Positions of the nine attributes. They match the LG_ columns read in themes, the CD_ columns
// written, and the plan values built in fits.
enum Attribute {
    Segmentation,
    Coverage,
    Contract,
    Pricing,
    Accommodation,
    AgeBands,
    Additional,
    Access,
    Moderator
};

// Values a clause may state for each attribute, in the order above.
const QList<QList<QVariant>> kValues{{1, 2, 3, 4, 5, 6, 7, 8, 10, 11},
                                     {1, 2, 3, 4, 5},
                                     {1, 2, 3},
                                     {1, 2, 3},
                                     {"C", "I"},
                                     {"2", "1"},
                                     {"S", "N"},
                                     {"S", "N"},
                                     {"N", "C", "F", "A"}};

const QList<QString> kSentences{
    "Os prazos serão contados a partir do início de vigência do contrato, observados os limites da Lei nº "
    "9.656/98.",
    "A cobertura compreende os procedimentos listados no rol vigente à data do evento.",
    "O beneficiário será comunicado por escrito de qualquer alteração nas condições aqui descritas.",
    "Nos casos de urgência e emergência, o atendimento será garantido após 24 (vinte e quatro) horas da "
    "adesão.",
    "As condições deste dispositivo aplicam-se ao titular e aos seus dependentes regularmente inscritos.",
    "A operadora manterá à disposição do beneficiário a relação atualizada da rede credenciada.",
    "Não haverá carência para o recém-nascido inscrito no prazo de 30 (trinta) dias do nascimento.",
    "O reajuste observará a variação de custos e as normas vigentes – sempre com aviso prévio."};

} // namespace

ClauseGenerator::ClauseGenerator(DemoRandom &random) : m_random(random)
{
}

QList<ClauseGenerator::Theme> ClauseGenerator::themes(const QSqlDatabase &db)
{
    QSqlQuery query = SqlConnection::exec(
        db,
        QStringLiteral(
            "SELECT CD_TIPO_CLAUSULA, DE_TIPO_CLAUSULA, LG_SEGMENTACAO, LG_ABRANGENCIA, LG_TIPO_CONTRATO, "
            "LG_TIPO_FINANC, LG_PADRAO_ACOMODACAO, LG_FAIXA_ETARIA, LG_COBERTURA_ADICIONAL, "
            "LG_FORMA_ACESSO, LG_FATOR_MODERADOR FROM TA_TIPO_CLAUSULA ORDER BY CD_TIPO_CLAUSULA"));
    QList<Theme> all;
    while (query.next()) {
        // flags gets one 'S' or 'N' per column 2 to 10. Any value other than "S", including null,
        // counts as 'N'.
        Theme theme{query.value(0).toInt(), query.value(1).toString(), {}};
        for (int column = 2; column <= 10; ++column)
            theme.flags += query.value(column).toString() == QLatin1String("S") ? u'S' : u'N';
        all.append(theme);
    }
    return all;
}

QString ClauseGenerator::text(int number)
{
    QStringList paragraphs;
    const int count = m_random.between(2, 12);
    for (int i = 1; i <= count; ++i)
        paragraphs << QStringLiteral("Cláusula %1.%2 – %3").arg(number).arg(i).arg(m_random.pick(kSentences));
    return paragraphs.join(QStringLiteral("\r\n"));
}

ClauseGenerator::Clause ClauseGenerator::clause(const Theme &theme, int themeIndex, int number)
{
    Clause clause;
    clause.theme = themeIndex;
    // One clause in twenty comes from the regulator's published clauses.
    clause.published = m_random.percent(5);
    // For theme code 3 and number 7, a published clause is "KDV-PUB-0307" and any other is
    // "CG-03-007".
    clause.identification =
        clause.published
            ? QStringLiteral("KDV-PUB-%1").arg(theme.code * 100 + number, 4, 10, QLatin1Char('0'))
            : QStringLiteral("CG-%1-%2")
                  .arg(theme.code, 2, 10, QLatin1Char('0'))
                  .arg(number, 3, 10, QLatin1Char('0'));
    QStringList stated;
    for (int attribute = 0; attribute < kValues.size(); ++attribute) {
        if (theme.flags.at(attribute) != u'S') {
            clause.attributes.append(QVariant());
            continue;
        }
        // Cycling through the values gives every plan a clause it fits.
        const QVariant value = kValues.at(attribute).at(number % kValues.at(attribute).size());
        clause.attributes.append(value);
        stated << value.toString();
    }
    // The description is the theme name plus the stated values joined by '/', or a text number
    // when the theme states none, cut to 100 characters.
    clause.description = (theme.name + (stated.isEmpty() ? QStringLiteral(" - texto %1").arg(number)
                                                         : QStringLiteral(" - opção ") + stated.join(u'/')))
                             .left(100);
    return clause;
}

bool ClauseGenerator::fits(const Clause &clause, const DemoPlan &plan)
{
    // Plan values follow the attribute order. Age bands, additional coverage and access have no
    // plan value here, so they never rule a clause out; neither does accommodation when it is 0.
    const QList<QVariant> planValues{plan.segmentacao,
                                     plan.abrangencia,
                                     plan.contrato,
                                     plan.financ,
                                     plan.acomodacao ? QVariant(QString(QChar(plan.acomodacao))) : QVariant(),
                                     QVariant(),
                                     QVariant(),
                                     QVariant(),
                                     QString(QChar(plan.fatorModerador()))};
    for (int attribute = 0; attribute < clause.attributes.size(); ++attribute) {
        const QVariant &stated = clause.attributes.at(attribute);
        const QVariant &value = planValues.at(attribute);
        // A mismatch counts only when both sides hold a value. Comparing as strings lets integer
        // and text codes compare alike.
        if (!stated.isNull() && !value.isNull() && stated.toString() != value.toString())
            return false;
    }
    return true;
}

void ClauseGenerator::write(const QSqlDatabase &db, const QString &operatorCode, const QList<DemoPlan> &plans,
                            int clauses)
{
    const QList<Theme> allThemes = themes(db);
    if (allThemes.isEmpty())
        return;
    QList<Clause> all;
    QList<QList<int>> byTheme(allThemes.size());
    for (int i = 0; i < clauses; ++i) {
        // Clauses are dealt round-robin: clause i goes to theme i mod T with number i / T + 1.
        // With 3 themes, clauses 0 to 5 get themes 0,1,2,0,1,2 and numbers 1,1,1,2,2,2.
        const int themeIndex = i % int(allThemes.size());
        byTheme[themeIndex].append(int(all.size()));
        all.append(clause(allThemes.at(themeIndex), themeIndex, i / int(allThemes.size()) + 1));
    }

    // A third of the complete plans have their clauses tied, a few themes each.
    QList<QList<int>> tiesOf(plans.size());
    for (int p = 0; p < plans.size(); ++p) {
        const DemoPlan &plan = plans.at(p);
        if (plan.copyOf >= 0) {
            // A copy takes whatever tie list is already stored for its source.
            tiesOf[p] = tiesOf.at(plan.copyOf);
        } else if (plan.complete && m_random.percent(35)) {
            QList<int> themeIndexes(allThemes.size());
            std::iota(themeIndexes.begin(), themeIndexes.end(), 0);
            m_random.shuffle(themeIndexes);
            // The first 2 to 5 themes of a shuffle are used. For each one, candidates are scanned
            // from a random start and the first fitting clause is tied; a theme with no fitting
            // clause adds nothing.
            for (const int themeIndex : themeIndexes.first(m_random.between(2, 5))) {
                const QList<int> &candidates = byTheme.at(themeIndex);
                const int start = m_random.below(int(candidates.size()));
                for (int k = 0; k < candidates.size(); ++k) {
                    const int candidate = candidates.at((start + k) % candidates.size());
                    if (fits(all.at(candidate), plan)) {
                        tiesOf[p].append(candidate);
                        break;
                    }
                }
            }
        }
        // Every clause tied to a plan with statusEnvio 1 is marked, and that mark sets its status
        // column below.
        if (plan.statusEnvio == 1) {
            for (const int candidate : tiesOf.at(p))
                all[candidate].tiedToSentPlan = true;
        }
    }

    TableInserter clauseInsert(db, QStringLiteral("TB_CLAUSULA_OPERADORA"),
                               {"CD_CLAUSULA_OPERADORA", "CD_OPER", "CD_TIPO_CLAUSULA",
                                "CD_IDENTIFICACAO_TEXTO", "DE_CLAUSULA_OPERADORA", "TX_CLAUSULA_OPERADORA",
                                "CD_SEGMENTACAO", "CD_ABRANGENCIA", "CD_TIPO_CONTRATO", "CD_TIPO_FINANC",
                                "CD_PADRAO_ACOMODACAO", "CD_FAIXA_ETARIA", "CD_COBERTURA_ADICIONAL",
                                "CD_FORMA_ACESSO", "CD_FATOR_MODERADOR", "CD_STATUS_ENVIO", "CD_PUBLICADO"});
    const QVariant oper(operatorCode);
    for (int i = 0; i < all.size(); ++i) {
        const Clause &clause = all.at(i);
        // Row order must match the column list: six fixed values, then the nine attributes, then
        // status and published.
        QVariantList row{
            i + 1,      oper, allThemes.at(clause.theme).code, clause.identification, clause.description,
            text(i + 1)};
        row += clause.attributes;
        // A published clause keeps status 0, as the published-clause import writes it.
        row << (clause.tiedToSentPlan && !clause.published ? 1 : 0)
            << (clause.published ? QVariant(1) : QVariant());
        clauseInsert.insert(row);
    }
    TableInserter tieInsert(db, QStringLiteral("RL_PLANO_CLAUSULA"),
                            {"CD_OPER", "SEQ_PLANO", "NR_REG_PLANO", "CD_CLAUSULA_OPERADORA"});
    for (int p = 0; p < plans.size(); ++p) {
        for (const int candidate : tiesOf.at(p))
            tieInsert.insert({oper, plans.at(p).seq, plans.at(p).nrReg, candidate + 1});
    }
}
