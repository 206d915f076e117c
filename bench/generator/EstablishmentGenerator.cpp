/*
 * Generates the establishment register row by row from one shared random stream, and records each
 * establishment's start day, its municipality and whether it may be linked to plans. write draws
 * every column of an establishment in a fixed order and inserts the row. It then files the
 * establishment under its state and its municipality only when its register is complete. The
 * lookups read those lists by reference, so write must run before any of them, and a second call
 * rebuilds them from scratch. All generators share one DemoRandom, so adding, removing or
 * reordering a draw here changes every value drawn after it.
 */
#include "EstablishmentGenerator.h"

#include <QSqlDatabase>
#include <QStringList>
#include <QVariant>

#include "CheckDigits.h"
#include "DemoCalendar.h"
#include "DemoGeography.h"
#include "DemoRandom.h"
#include "DemoValue.h"
#include "TableInserter.h"

namespace {

// Name parts for company establishments: hospitals for classification 1, high-complexity services
// for 2, and the rest for any other classification, 0 included.
const QList<QString> kHospitals{
    "Hospital",    "Hospital e Maternidade", "Casa de Saúde", "Pronto-Socorro",
    "Maternidade", "Hospital Geral",         "Hospital Dia",  "Santa Casa de Misericórdia"};
const QList<QString> kHighComplexity{
    "Instituto de Oncologia", "Clínica de Nefrologia", "Centro de Hemoterapia",  "Clínica de Radioterapia",
    "Instituto do Coração",   "Centro de Hemodiálise", "Centro de Quimioterapia"};
const QList<QString> kOthers{"Laboratório de Análises Clínicas",
                             "Clínica de Fisioterapia",
                             "Centro de Diagnóstico por Imagem",
                             "Clínica Oftalmológica",
                             "Clínica Odontológica",
                             "Policlínica",
                             "Clínica Médica",
                             "Centro de Reabilitação",
                             "Clínica de Psicologia",
                             "Clínica Pediátrica"};
const QList<QString> kPatrons{"Santa Cecília",   "São Lucas",     "Bom Jesus",     "Nossa Senhora Aparecida",
                              "Vera Cruz",       "Santa Helena",  "São Rafael",    "Santa Mônica",
                              "São José",        "Santa Isabel",  "Pasteur",       "Albert Sabin",
                              "Oswaldo Cruz",    "Vital Brazil",  "São Camilo",    "Santa Rita",
                              "Bioanálise",      "Movimento",     "Vida",          "Esperança",
                              "Central",         "Santa Clara",   "São Francisco", "Santo Antônio",
                              "Sagrado Coração", "Nova Esperança"};
// " Ltda" appears three times among six entries, so half of the company names get it; the empty
// entry leaves a name with no suffix.
const QList<QString> kCompanySuffixes{" Ltda", " Ltda", " Ltda", " S.A.", " Eireli", ""};
const QList<QString> kFirstNames{"José",    "Maria",  "Ana",      "João",    "Carlos",  "Paulo",   "Fernanda",
                                 "Juliana", "Marcos", "Patrícia", "Roberto", "Luciana", "Ricardo", "Cláudia",
                                 "Eduardo", "Sandra", "Antônio",  "Márcia",  "Luiz",    "Adriana"};
const QList<QString> kSurnames{"Silva",      "Santos", "Oliveira", "Souza",     "Ferreira",
                               "Pereira",    "Lima",   "Costa",    "Rodrigues", "Almeida",
                               "Nascimento", "Araújo", "Ribeiro",  "Carvalho",  "Gomes",
                               "Martins",    "Rocha",  "Barbosa",  "Mendes",    "Cardoso"};

// Shared empty list that linkableIn returns by reference for a municipality without linkable
// establishments, so the reference stays valid after the call.
const std::vector<int> kNone;

} // namespace

EstablishmentGenerator::EstablishmentGenerator(const DemoGeography &geography, DemoRandom &random)
    : m_geography(geography), m_random(random)
{
}

const std::vector<int> &EstablishmentGenerator::linkableIn(int idMunc) const
{
    // constFind looks up without inserting, and the found list is handed back by reference rather
    // than copied.
    const auto found = m_byMunicipality.constFind(idMunc);
    return found == m_byMunicipality.cend() ? kNone : *found;
}

QString EstablishmentGenerator::name(int classification, bool person, int idMunc)
{
    // The two surnames are drawn independently, so a person may get the same surname twice.
    if (person) {
        return m_random.pick(kFirstNames) + u' ' + m_random.pick(kSurnames) + u' ' + m_random.pick(kSurnames);
    }
    // Any classification other than 1 or 2, including 0, takes its kind from kOthers.
    const QList<QString> &kinds = classification == 1   ? kHospitals
                                  : classification == 2 ? kHighComplexity
                                                        : kOthers;
    QString text = m_random.pick(kinds) + u' ' + m_random.pick(kPatrons);
    if (m_random.percent(40))
        text += QStringLiteral(" de ") + m_geography.municipalityName(idMunc);
    // The text before the suffix is cut to 54 characters, so a company name has at most 61
    // characters with " Eireli"; trimmed removes the trailing space that a cut at a word gap
    // leaves when the suffix is empty.
    return (text.left(54) + m_random.pick(kCompanySuffixes)).trimmed();
}

void EstablishmentGenerator::write(const QSqlDatabase &db, const QString &operatorCode, int count)
{
    // The order of these columns fixes the order of the values in each insert call below.
    TableInserter insert(db, QStringLiteral("TB_Estab_Saude"),
                         {"ID_ESTB_SAUD", "CD_OPER", "CD_CNPJ_ESTB_SAUD", "RAZAO_SOCIAL_ESTB_SAUD",
                          "CD_TIPO_ESTB_SAUD", "CD_TIPO_CONTRATO_ESTB_SAUDE", "CD_OPER_INTERMEDIADORA",
                          "ID_MUNC", "CD_CNES", "CD_CLASSIF_ESTAB_SAUDE", "DT_VINCULO_OPER",
                          "DT_CONTRATO_OPER", "CD_DISP_SERVICO", "LG_URGENCIA_EMERGENCIA",
                          "LG_HOSPITAL_INCLUIDO", "LG_CLASSIFICADO_KDV", "CD_CNPJ_ESTB_SAUD_ORIGINAL",
                          "RAZAO_SOCIAL_ESTB_SAUD_ORIGINAL", "ID_KDV"});
    // Operator codes that an 'I' contract may name as intermediary; one is picked for each such
    // row.
    const QList<QString> intermediaries{CheckDigits::operatorCode(30133), CheckDigits::operatorCode(32630),
                                        CheckDigits::operatorCode(41552), CheckDigits::operatorCode(36801)};
    // lastStart falls before lastContract and after every earliest contract day, so the contract
    // day range drawn below is never empty.
    const int firstStart = DemoCalendar::day(1995, 1, 2);
    const int lastStart = DemoCalendar::day(2008, 9, 10);
    const int lastContract = DemoCalendar::day(2008, 9, 12);

    // Every lookup is reset here. The per-id vectors have count plus one slots, so ids starting at
    // 1 index them directly and slot 0 stays unused.
    m_byUf.assign(m_geography.ufCount(), {});
    m_municipalitiesByUf = QList<QList<int>>(m_geography.ufCount());
    m_startDay.assign(count + 1, -1);
    m_idMunc.assign(count + 1, 0);
    m_linkable.clear();
    m_byMunicipality.clear();

    const QVariant oper(operatorCode);
    for (int id = 1; id <= count; ++id) {
        const int idMunc = m_geography.pickMunicipality(m_random);
        // Weights 20/14/64/2 out of 100 give classifications 1, 2, 3 and 0. For example, a draw of
        // 30 passes the first weight (30 − 20 = 10) and falls within the second, giving
        // classification 2.
        const int classification = std::array{1, 2, 3, 0}[m_random.weighted({20, 14, 64, 2})];
        // Only classification 3 establishments can be persons (22% of them), and only non-person
        // ones of classification 2 or 3 may lack a document (3%).
        const bool person = classification == 3 && m_random.percent(22);
        const bool withoutDocument = !person && classification > 1 && m_random.percent(3);
        // Distinct multipliers modulo the digit range give every establishment its own number.
        QString document;
        // A person gets a CPF derived from its id; id 1 gives base 100069621. 5% of companies
        // after the first reuse the previous id's root with a second argument of 2 to 4 instead of
        // 1. Every other company gets a root of its own.
        if (person)
            document = CheckDigits::cpf(100000000 + qint64(id) * 69621 % 900000000);
        else if (!withoutDocument && id > 1 && m_random.percent(5))
            document =
                CheckDigits::cnpj(10000000 + qint64(id - 1) * 48271 % 90000000, m_random.between(2, 4));
        else if (!withoutDocument)
            document = CheckDigits::cnpj(10000000 + qint64(id) * 48271 % 90000000, 1);
        // 3% of establishments with a document have no CNES, while one without a document always
        // has one; id 1 gives base 107919.
        const QString cnes = !document.isEmpty() && m_random.percent(3)
                                 ? QString()
                                 : CheckDigits::cnes(100000 + id * 7919 % 800000);

        // Classification 0 never has a relation. Otherwise the relation is 1000, 2000 or none,
        // weighted 6/91/3, and a 0 relation binds as NULL.
        const int relation =
            classification == 0 ? 0 : std::array{1000, 2000, 0}[m_random.weighted({6, 91, 3})];
        const QString contract =
            relation == 2000 ? std::array{"D", "I", ""}[m_random.weighted({80, 13, 7})] : QString();
        const int start = relation == 0 ? -1 : m_random.between(firstStart, lastStart);
        int contractDay = -1;
        // The contract day is never before the start day, nor before a threshold that is later for
        // non-hospitals. Relation 2000 always draws a start, so start is not −1 here.
        if (!contract.isEmpty()) {
            const int earliest =
                DemoCalendar::day(2003, classification == 1 ? 7 : 12, classification == 1 ? 7 : 1);
            contractDay = m_random.between(std::max(start, earliest), lastContract);
        }
        // Availability (T 70%, P 30%) and urgency (S 85%) are drawn only for hospitals with a
        // relation. Other classified rows get urgency N, and classification 0 gets NULL for both.
        const bool hospitalService = classification == 1 && relation != 0;
        const QString availability = hospitalService ? (m_random.percent(70) ? "T" : "P") : QString();
        const QString urgency = hospitalService       ? (m_random.percent(85) ? "S" : "N")
                                : classification == 0 ? QString()
                                                      : "N";
        // fromRegulator sets both flags and decides whether the original document, name and ID_KDV
        // are copied; ID_KDV is 500000 plus the id, so it never repeats.
        const bool fromRegulator = m_random.percent(85);
        // The name is drawn after every other value of the row, so moving this call changes the
        // later draws.
        const QString text = name(classification, person, idMunc);

        // Braced-list elements are evaluated left to right, so the intermediary pick always
        // happens at the same point of the random stream.
        insert.insert({id, oper, DemoValue::text(document), text, DemoValue::code(relation),
                       DemoValue::text(contract),
                       contract == u'I' ? QVariant(m_random.pick(intermediaries)) : QVariant(), idMunc,
                       DemoValue::text(cnes), DemoValue::code(classification), DemoValue::day(start),
                       DemoValue::day(contractDay), DemoValue::text(availability), DemoValue::text(urgency),
                       fromRegulator ? "S" : "N", fromRegulator && classification != 0 ? "S" : "N",
                       fromRegulator ? DemoValue::text(document) : QVariant(),
                       fromRegulator ? QVariant(text) : QVariant(),
                       fromRegulator ? QVariant(500000 + id) : QVariant()});

        m_startDay[id] = start;
        m_idMunc[id] = idMunc;
        // A register is complete when it is classified and, for a hospital, when it has a relation
        // and, under relation 2000, a contract type. A hospital with relation 2000 and an empty
        // contract stays unlinked, but its start day and municipality are still recorded.
        const bool registerComplete =
            classification != 0 &&
            (classification != 1 || (relation != 0 && (relation != 2000 || !contract.isEmpty())));
        if (!registerComplete)
            continue;
        const int uf = m_geography.ufOf(idMunc);
        m_linkable.push_back(id);
        m_byUf[uf].push_back(id);
        // The hash entry is created on first access. An empty list marks the municipality's first
        // linkable establishment, so the municipality joins its state's list exactly once.
        std::vector<int> &inMunicipality = m_byMunicipality[idMunc];
        if (inMunicipality.empty())
            m_municipalitiesByUf[uf].append(idMunc);
        inMunicipality.push_back(id);
    }
}
