/*
 * Builds the operator's plan rows in memory. Registered plans come first, at indices 0 to
 * registeredCount - 1; adaptation products follow, and copies fill the list up to the total.
 * rowsOf keeps each registration's rows, its registered row first, so sendRegistration can stamp
 * one protocol on all of them. Situations, attributes and lots are drawn per plan before
 * adaptation, because adaptation, completeness and sending depend on them. m_nextProtocol persists
 * across sends, so protocol numbers only grow.
 */
#include "PlanGenerator.h"

#include <algorithm>
#include <array>
#include <functional>

#include <QHash>

#include "CheckDigits.h"
#include "DemoCalendar.h"
#include "DemoRandom.h"
#include "platform/QelmError.h"

namespace {

const QList<QString> kNamePrefixes{"Integral", "Essencial",  "Executivo", "Master",   "Vida",
                                   "Família",  "Prata",      "Ouro",      "Bronze",   "Diamante",
                                   "Clássico", "Básico",     "Premium",   "Superior", "Total",
                                   "Ideal",    "Mais Saúde", "Bem-Estar", "Sorriso",  "Cuidar"};
const QList<QString> kNameSuffixes{
    "Enfermaria",   "Apartamento", "Empresarial", "Adesão", "Individual", "Regional", "Nacional", "Estadual",
    "Ambulatorial", "Hospitalar",  "Coletivo",    "Pleno",  "Especial",   "Família",  "Plus",     "Sênior"};
const QList<QString> kOtherOperators{"Vale Saúde Operadora de Planos Ltda",
                                     "Saúde Serrana Assistência Médica Ltda",
                                     "Amparo Saúde S.A.",
                                     "Previsão Assistência Médica Ltda",
                                     "Sul Vida Planos de Saúde Ltda",
                                     "Unimédica Regional Ltda"};

// Segmentations of registered plans, old combined values included.
constexpr std::array kSegmentations{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 15};

// What an old combined segmentation or contract type may become in adaptation.
const QHash<int, QList<int>> kSegmentationParts{{9, {2, 3}}, {12, {6, 7}}, {15, {10, 11}}};
const QHash<int, QList<int>> kContractParts{{4, {1, 2}}, {5, {1, 3}}, {6, {2, 3}}, {7, {1, 2, 3}}};

QList<int> parts(const QHash<int, QList<int>> &combined, int value)
{
    // Values missing from the map stand for themselves. For example, contract 4 splits into {1,
    // 2}, while contract 3 gives {3}.
    return combined.value(value, {value});
}

char yesNo(DemoRandom &random, int yesChance)
{
    return random.percent(yesChance) ? 'S' : 'N';
}

} // namespace

PlanGenerator::PlanGenerator(DemoRandom &random) : m_random(random)
{
}

QList<DemoPlan> PlanGenerator::generate(int registeredCount, int derivedCount)
{
    QList<DemoPlan> plans;
    plans.reserve(registeredCount + derivedCount);
    QList<QList<int>> rowsOf(registeredCount);
    for (int i = 0; i < registeredCount; ++i) {
        plans.append(registeredPlan(i, registeredCount));
        rowsOf[i].append(i);
    }

    // Adaptation stops early if it would leave too few rows for the copies.
    const int productBudget = derivedCount - derivedCount / 10;
    int products = 0;
    for (int i = 0; i < registeredCount; ++i) {
        const bool registrationComplete = m_random.percent(88);
        // Only a registration drawn as complete gets a network, and only if the plan needs one.
        plans[i].networked = plans[i].needsNetwork() && registrationComplete;
        const DemoPlan::Lot &lot = *plans[i].lot;
        const bool adaptable = lot.semAlt == 'N' && plans[i].inForce() && !plans[i].discount() &&
                               lot.code != 21 && lot.code != 22 && m_random.percent(90);
        if (adaptable) {
            const QList<DemoPlan> made = productsOf(plans.at(i), registrationComplete);
            // A registration's products are added all or none. If they would pass the budget, the
            // plan stays unadapted and regProc stays unset.
            if (products + made.size() <= productBudget) {
                plans[i].lot->regProc = 'S';
                for (DemoPlan product : made) {
                    product.seq = int(plans.size()) + 1;
                    rowsOf[i].append(int(plans.size()));
                    plans.append(product);
                }
                products += int(made.size());
            }
        }
        DemoPlan &main = plans[i];
        main.complete = main.inForce() && registrationComplete;
        if (!main.complete && main.inForce() && m_random.percent(80))
            leaveIncomplete(main);
        // The && binds tighter than ?:, so a plan is consistent only if it is complete and its lot
        // has semAlt 'S'.
        main.consistente = main.complete && main.lot->semAlt == 'S' ? 'S' : 'N';
        const bool adapted = main.replacedByProducts();
        const bool allComplete = std::all_of(rowsOf[i].begin() + 1, rowsOf[i].end(),
                                             [&](int row) { return plans.at(row).complete; });
        // An adapted registration can be sent once all its products are complete, with a 40%
        // chance. Otherwise the registered plan itself must be consistent, with a 30% chance.
        if ((adapted ? allComplete : main.consistente == 'S') && m_random.percent(adapted ? 40 : 30))
            sendRegistration(plans, rowsOf[i]);
    }

    addCopies(plans, registeredCount + derivedCount);
    return plans;
}

void PlanGenerator::addCopies(QList<DemoPlan> &plans, int total)
{
    QList<int> sources = copySources(plans);
    // This throws whenever no source exists, even if the list already holds total rows.
    if (sources.isEmpty())
        throw QelmError(QStringLiteral("Nenhum plano pode ser copiado."));
    m_random.shuffle(sources);
    QList<int> copiesOf(plans.size(), 0);
    for (int k = 0; plans.size() < total; ++k) {
        // Sources are taken round robin from a shuffled order, so copies spread evenly over them.
        const int source = sources.at(k % sources.size());
        // What plan maintenance leaves out of a copy.
        DemoPlan copy = plans.at(source);
        copy.seq = int(plans.size()) + 1;
        copy.copyOf = source;
        // Copies of a source are numbered from 51. The second copy of a source gets sq 52.
        copy.sq = 51 + copiesOf[source]++;
        copy.statusEnvio = 0;
        copy.protocol = copy.protocolDate = copy.resendProtocol = copy.resendDate = QString();
        copy.situationDay = copy.registeredDay = -1;
        copy.tpSituacao = 0;
        // A copy has no lot and no network. The copy keeps its source's other attributes, and
        // PlanOptionGenerator reads copyOf to repeat the source's options.
        copy.lot.reset();
        copy.networked = false;
        plans.append(copy);
    }
}

DemoPlan PlanGenerator::registeredPlan(int index, int count)
{
    DemoPlan plan;
    plan.seq = index + 1;
    plan.registration = index;
    const int first = DemoCalendar::day(1999, 1, 5);
    // Registration days spread linearly from 5 January 1999 to just before 29 May 2008 by index /
    // count. With count 100, index 50 falls halfway. The product is widened to qint64 before
    // dividing.
    plan.registeredDay = first + int(qint64(DemoCalendar::day(2008, 5, 29) - first) * index / count);
    const int year = DemoCalendar::date(plan.registeredDay).year();
    // A serial, the registration year and a final digit; registration numbers carry no check digit.
    plan.nrReg = QStringLiteral("%1%2%3")
                     .arg(400001 + index)
                     .arg(year % 100, 2, 10, QLatin1Char('0'))
                     .arg(m_random.below(10));
    plan.name = m_random.pick(kNamePrefixes) + u' ' + m_random.pick(kNameSuffixes);
    // The 13 weights line up with the 13 entries of kSegmentations.
    plan.segmentacao = kSegmentations[m_random.weighted({4, 5, 4, 6, 1, 7, 7, 3, 15, 2, 2, 32, 14})];
    // Contract types run from 1 to 7 and coverage areas from 1 to 6.
    plan.contrato = 1 + m_random.weighted({12, 9, 4, 12, 9, 12, 42});
    plan.abrangencia = 1 + m_random.weighted({10, 8, 35, 14, 11, 22});
    plan.classif = 1;
    plan.saleStartDay = plan.registeredDay + 15;
    plan.cancelado = plan.confSegm = 'N';
    setSituation(plan);
    fillAttributes(plan);
    plan.livreEscolha = plan.inForce() && !plan.discount() && m_random.percent(2) ? 'S' : 'N';
    plan.alteraDados = plan.inForce() && m_random.percent(1) ? 'S' : 'N';
    plan.lot = lotFor(plan);
    return plan;
}

void PlanGenerator::setSituation(DemoPlan &plan)
{
    const int lastDay = DemoCalendar::day(2008, 8, 31);
    const auto laterDay = [&] {
        // The std::min keeps the lower bound at or below lastDay for plans registered less than
        // 200 days before it.
        return m_random.between(std::min(plan.registeredDay + 200, lastDay), lastDay);
    };
    const auto otherOperator = [&](DemoPlan::Transfer &transfer) {
        const int which = m_random.below(int(kOtherOperators.size()));
        transfer.name = kOtherOperators.at(which);
        // Each other operator's CNPJ comes from a base derived from its index.
        transfer.cnpj = CheckDigits::cnpj(29876543 + which * 3141592, 1);
        transfer.day = laterDay();
    };
    plan.situationDay = plan.registeredDay;
    plan.tpSituacao = 'N';
    // The five branches have weights 86, 1, 6, 3 and 4. The first is in force, with a few plans
    // received by transfer. The others are the situation the upgrade changes, cancelled,
    // transferred out and suspended.
    switch (m_random.weighted({86, 1, 6, 3, 4})) {
    case 0:
        plan.situacao = std::array{1, 6, 8}[m_random.weighted({92, 5, 3})];
        if (m_random.percent(3)) {
            plan.transfer.incoming = true;
            plan.transfer.kind = std::array{'T', 'P', 'B'}[m_random.weighted({70, 15, 15})];
            otherOperator(plan.transfer);
        }
        break;
    case 1: // the situation the schema upgrade later marks as in force
        plan.situacao = 29;
        plan.tpSituacao = 0;
        break;
    case 2:
        plan.situacao = std::array{2, 3, 5}[m_random.weighted({45, 38, 17})];
        plan.tpSituacao = 'C';
        plan.cancelado = 'S';
        plan.situationDay = laterDay();
        break;
    case 3:
        plan.situacao = 4;
        plan.tpSituacao = 'T';
        plan.transfer.kind = m_random.percent(60) ? 'P' : 'B';
        otherOperator(plan.transfer);
        plan.situationDay = plan.transfer.day;
        break;
    default: // commercialisation suspended; some of these are discount cards
        plan.situacao = 7;
        if (m_random.percent(35)) {
            plan.classif = 2;
            plan.segmentacao = 1;
        }
        break;
    }
}

void PlanGenerator::fillAttributes(DemoPlan &plan)
{
    // Only contract type 1 counts as individual. Every other type gets the collective fields
    // below.
    const bool collective = plan.contrato != 1;
    plan.financ = 1 + m_random.weighted({84, 11, 5});
    // Reference plans and hospital-plus-dental plans may not have mixed pricing.
    if (plan.financ == 3 && (plan.segmentacao == 5 || plan.segmentacao == 11))
        plan.financ = 1;
    // A post-payment option exists only for financing 2.
    plan.opcaoPos = plan.financ == 2 ? (m_random.percent(60) ? 'R' : 'C') : 0;
    const bool needsAccommodation = plan.segmentacao != 1 && plan.segmentacao != 4 && plan.segmentacao != 8;
    plan.acomodacao = needsAccommodation ? (m_random.percent(60) ? 'C' : 'I') : 0;
    plan.partcPj = collective ? (m_random.percent(60) ? 'C' : 'S') : 0;
    plan.vbAtivo = collective ? yesNo(m_random, 85) : 0;
    plan.vbInativo = collective ? yesNo(m_random, 40) : 0;
    plan.vbSem = collective ? yesNo(m_random, plan.contrato == 3 ? 70 : 10) : 0;
    plan.coparticipacao = yesNo(m_random, 25);
    plan.franquia = yesNo(m_random, 5);
    const bool stillSold = plan.inForce() && m_random.percent(85);
    plan.comercializado = stillSold ? 'S' : 'N';
    if (!stillSold) {
        const int last = DemoCalendar::day(2008, 8, 31);
        // A plan still in force stops selling on a random day from 100 days after sale start, or
        // from lastDay if that is earlier. A plan not in force stops on its situation day.
        plan.lastSaleDay = plan.inForce() ? m_random.between(std::min(plan.saleStartDay + 100, last), last)
                                          : plan.situationDay;
    }
}

void PlanGenerator::leaveIncomplete(DemoPlan &plan)
{
    // Each entry blanks one thing the plan-information window asks for.
    QList<std::function<void()>> gaps{[&] {
                                          plan.financ = 0;
                                          plan.opcaoPos = 0;
                                      },
                                      [&] { plan.classif = 0; }, [&] { plan.livreEscolha = 0; },
                                      [&] {
                                          plan.comercializado = 0;
                                          plan.lastSaleDay = -1;
                                      },
                                      [&] { plan.saleStartDay = -1; }};
    // Fields that are already empty are not offered as gaps, so each applied gap blanks something.
    if (plan.acomodacao)
        gaps.append([&] { plan.acomodacao = 0; });
    if (plan.partcPj) {
        gaps.append([&] {
            plan.partcPj = 0;
            plan.vbAtivo = plan.vbInativo = plan.vbSem = 0;
        });
    }
    if (!plan.registered())
        gaps.append([&] { plan.beneficiarios = -1; });
    // There are always at least five gaps, so applying the first one to three after the shuffle
    // stays in range. The lambdas capture plan by reference, which works because they run before
    // this call returns.
    m_random.shuffle(gaps);
    const int count = m_random.between(1, 3);
    for (int i = 0; i < count; ++i)
        gaps.at(i)();
    plan.complete = false;
}

DemoPlan::Lot PlanGenerator::lotFor(const DemoPlan &plan)
{
    DemoPlan::Lot lot;
    // The commercialisation answer is drawn for every plan, including those not in force.
    lot.comercProd = std::array{'S', 'N', ' '}[m_random.weighted({94, 4, 2})];
    if (!plan.inForce()) {
        lot.code = 99;
        return lot;
    }
    const bool toDental = plan.segmentacao == 8 && m_random.percent(50);
    const bool segm = toDental || kSegmentationParts.contains(plan.segmentacao);
    const bool cont = kContractParts.contains(plan.contrato);
    const bool abra = plan.abrangencia == 6;
    lot.altRede = plan.segmentacao != 4 ? 'S' : 'N';
    // When nothing needs adapting, the lot gets code 9 (88%) or 99, and its semAlt and alteration
    // flags keep their defaults.
    if (!segm && !cont && !abra) {
        lot.code = m_random.percent(88) ? 9 : 99;
        return lot;
    }
    lot.semAlt = 'N';
    lot.altSegm = segm ? 'S' : 'N';
    lot.altCont = cont ? 'S' : 'N';
    lot.altAbra = abra ? 'S' : 'N';
    lot.altRefe = plan.segmentacao == 5 ? 'S' : 'N';
    // The code depends on how many kinds of change apply. Dental conversion comes first, then more
    // than one kind, then segmentation alone, contract alone or coverage alone.
    if (toDental)
        lot.code = 50;
    else if (int(segm) + int(cont) + int(abra) > 1)
        lot.code = m_random.percent(35) ? 2 : 1;
    else if (segm)
        lot.code = std::array{3, 4, 21}[m_random.weighted({60, 35, 5})];
    else if (cont)
        lot.code = std::array{5, 6, 22}[m_random.weighted({60, 35, 5})];
    else
        lot.code = m_random.percent(62) ? 7 : 8;
    return lot;
}

QList<DemoPlan> PlanGenerator::productsOf(const DemoPlan &plan, bool registrationComplete)
{
    // A coverage of 6 is replaced in the products by a random coverage from 1 to 5.
    const int coverage = plan.abrangencia == 6 ? m_random.between(1, 5) : plan.abrangencia;
    QList<std::pair<int, int>> combinations;
    const QList<int> segmentations =
        plan.lot->code == 50 ? QList<int>{4} : parts(kSegmentationParts, plan.segmentacao);
    // Products cover every pair of segmentation part and contract part. Segmentation 12 with
    // contract 7 gives {6, 7} × {1, 2, 3}, six products. A dental lot (code 50) keeps segmentation
    // 4 only.
    for (const int segmentacao : segmentations)
        for (const int contrato : parts(kContractParts, plan.contrato))
            combinations.append({segmentacao, contrato});
    // Now and then the operator keeps only some of the products it could have made.
    while (combinations.size() > 1 && m_random.percent(8))
        combinations.removeAt(m_random.below(int(combinations.size())));

    QList<DemoPlan> products;
    for (const auto &[segmentacao, contrato] : combinations) {
        DemoPlan product;
        product.registration = plan.registration;
        // Products are numbered from 1 within their registration. Their seq is set by generate
        // when they are appended.
        product.sq = int(products.size()) + 1;
        product.nrReg = plan.nrReg;
        product.name = plan.name;
        product.segmentacao = segmentacao;
        product.contrato = contrato;
        product.abrangencia = coverage;
        product.classif = 1;
        product.saleStartDay = plan.saleStartDay;
        product.confSegm = ' ';
        product.alteraDados = 'N';
        product.livreEscolha = plan.livreEscolha;
        product.beneficiarios = m_random.between(1, 4000);
        fillAttributes(product);
        // Products of an incomplete registration are never complete. Those of a complete
        // registration are complete nine times in ten.
        product.complete = registrationComplete && m_random.percent(90);
        if (!product.complete)
            leaveIncomplete(product);
        product.consistente = product.complete ? 'S' : 'N';
        products.append(product);
    }
    return products;
}

void PlanGenerator::sendRegistration(QList<DemoPlan> &plans, const QList<int> &rows)
{
    DemoPlan &main = plans[rows.first()];
    const bool adapted = main.replacedByProducts();
    const int day = m_random.between(DemoCalendar::day(2008, 5, 2), DemoCalendar::day(2008, 8, 29));
    const QString date = DemoCalendar::text(day, m_random.between(8 * 3600, 18 * 3600));
    m_nextProtocol += m_random.between(1, 40);
    // The protocol is 2008 followed by the counter padded to 11 digits. A counter of 1217 gives
    // 200800000001217.
    const QString protocol = QStringLiteral("2008%1").arg(m_nextProtocol, 11, 10, QLatin1Char('0'));
    // A few were released for rectification afterwards, a few more released and sent again.
    const int later = m_random.weighted({82, 6, 12});
    QString resendProtocol, resendDate;
    if (later == 2) {
        m_nextProtocol += m_random.between(1, 40);
        resendProtocol = QStringLiteral("2008%1").arg(m_nextProtocol, 11, 10, QLatin1Char('0'));
        resendDate = DemoCalendar::text(m_random.between(day + 1, DemoCalendar::day(2008, 9, 12)),
                                        m_random.between(8 * 3600, 18 * 3600));
    }
    for (const int row : rows) {
        DemoPlan &plan = plans[row];
        // In an adapted registration, the products carry the send and the registered row is
        // skipped, except for a release.
        if (adapted && plan.registered() && later != 1)
            continue;
        plan.statusEnvio = later == 1 ? 2 : 1;
        plan.protocol = protocol;
        plan.protocolDate = date;
        plan.resendProtocol = resendProtocol;
        plan.resendDate = resendDate;
        if (plan.registered())
            plan.confSegm = 'S';
    }
    // The lot records the network as sent even when the registered row itself was skipped.
    main.lot->enviouRede = 'S';
}

QList<int> PlanGenerator::copySources(const QList<DemoPlan> &plans) const
{
    QList<int> sources;
    for (int i = 0; i < plans.size(); ++i) {
        const DemoPlan &plan = plans.at(i);
        // Registered() is checked first, so lot is dereferenced only for registered rows.
        if (plan.registered() && plan.lot->code == 9 && plan.inForce() && plan.statusEnvio == 0 &&
            plan.alteraDados != 'S' && !plan.discount())
            sources.append(i);
    }
    return sources;
}
