/*
 * Checks three plan reports by producing them from the demo database and inspecting either the
 * ordered text boxes of each page or the plain-text export. The list report (TqrpPlanos) receives
 * plans looked up by sequence number together with a set of enabled sections. The two landscape
 * reports pair establishments with plans, in both directions. Every test builds its own Fixture,
 * so rows changed by SQL in one test or data row never reach another. The print time is fixed, so
 * header texts stay the same between runs. Data rows use regular expressions for present text and
 * plain substrings for absent text.
 */
#include <QBuffer>
#include <QRegularExpression>
#include <QTest>

#include "data/TDmConexao.h"
#include "data/modules/TdmLookup.h"
#include "reports/ReportBlock.h"
#include "reports/TqrpEstabSaudePlanos.h"
#include "reports/TqrpPlanoEstabSaude.h"
#include "reports/TqrpPlanos.h"
#include "reports/engine/ReportProducer.h"
#include "reports/engine/ReportTextWriter.h"
#include "support/DemoModules.h"

namespace {

// A fixed print timestamp keeps the header and footer texts identical from run to run, so whole
// text lists can be compared.
const QDateTime PrintedAt(QDate(2024, 3, 5), QTime(14, 7, 9));

ReportDocument produce(const PreparedReport &report)
{
    return ReportProducer::produce(report.definition, *report.rows, PrintedAt);
}

// Only text primitives are kept, in drawing order, so comparisons see neither lines nor boxes.
QStringList texts(const ReportPage &page)
{
    QStringList all;
    for (const ReportPrimitive &primitive : page.primitives()) {
        if (primitive.kind() == ReportPrimitive::Kind::Text)
            all.append(primitive.text());
    }
    return all;
}

// Joins the texts of all pages in page order, so page breaks do not show in the result.
QStringList texts(const ReportDocument &document)
{
    QStringList all;
    for (const ReportPage &page : document.pages())
        all += texts(page);
    return all;
}

// Writes the document into an in-memory buffer through the text writer and decodes it as UTF-8;
// the patterns below expect CRLF line ends in this output.
QString exported(const ReportDocument &document)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    ReportTextWriter::write(document, buffer);
    return QString::fromUtf8(buffer.data());
}

// The texts from the first one equal to `from` up to the next `marker` after it.
QStringList blockOf(const QStringList &all, const QString &from, const QString &marker)
{
    // If `from` is absent the block is empty. Example: for {"Reg","A","x","Reg","B"} with from "A"
    // and marker "Reg", start is 1 and end is 3, so mid(1,2) gives {"A","x"}. With no later marker
    // the block runs to the end.
    const qsizetype start = all.indexOf(from);
    if (start < 0)
        return {};
    const qsizetype end = all.indexOf(marker, start + 1);
    return all.mid(start, end < 0 ? -1 : end - start);
}

// The top of the first text box with this text.
qreal top(const ReportDocument &document, const QString &text)
{
    // Searches only the first page and returns -1 when nothing matches, so a missing label makes
    // any difference of tops wrong.
    for (const ReportPrimitive &primitive : document.pages().first().primitives()) {
        if (primitive.kind() == ReportPrimitive::Kind::Text && primitive.text() == text)
            return primitive.rect().top();
    }
    return -1;
}

// Turns keywords into section flags; unknown words are ignored and an empty list turns every
// section off.
TqrpPlanos::Secoes secoes(const QStringList &ligadas)
{
    TqrpPlanos::Secoes s;
    s.dadosGerais = ligadas.contains(QLatin1String("gerais"));
    s.areaAtuacao = ligadas.contains(QLatin1String("area"));
    s.livreEscolha = ligadas.contains(QLatin1String("livre"));
    s.servicos = ligadas.contains(QLatin1String("servicos"));
    s.instrumentoJuridico = ligadas.contains(QLatin1String("instrumento"));
    s.notasTecnicas = ligadas.contains(QLatin1String("notas"));
    s.rede = ligadas.contains(QLatin1String("rede"));
    return s;
}

struct Fixture {
    // Declared before lookup, because lookup is built from modules' connection and members are
    // initialised in declaration order.
    DemoModules modules;
    TdmLookup lookup{modules.demo.conexao()};

    // Runs the statements on the demo database in the given order, before any report is prepared.
    void exec(const QStringList &statements)
    {
        for (const QString &sql : statements)
            modules.demo.exec(sql);
    }

    // Looks up each plan's operator code and registration number by sequence number and keeps the
    // given order, then prepares and produces the list report with the chosen sections.
    ReportDocument planos(const QList<int> &seqs, const QStringList &ligadas)
    {
        QList<TdmInfoPlano::Plano> lista;
        for (int seq : seqs) {
            QSqlQuery &query = modules.demo.conexao().AbreConsulta(
                QStringLiteral("SELECT CD_OPER, NR_REG_PLANO FROM TB_PLANOS WHERE SEQ_PLANO = ?"), {seq});
            query.next();
            lista.append({query.value(0).toString(), seq, query.value(1).toString()});
        }
        TqrpPlanos relatorio(modules.demo.conexao(), modules.reqInfo, lookup, modules.info);
        relatorio.DefinePlanos(lista);
        relatorio.DefineSecoes(secoes(ligadas));
        return produce(relatorio.prepara());
    }
};

// Present entries are regular expressions, while absent entries are plain substrings; each failure
// message shows the whole text.
void verifyText(const QString &text, const QStringList &present, const QStringList &absent)
{
    for (const QString &pattern : present)
        QVERIFY2(QRegularExpression(pattern).match(text).hasMatch(),
                 qPrintable(pattern + QStringLiteral(" in\n") + text));
    for (const QString &missing : absent)
        QVERIFY2(!text.contains(missing), qPrintable(missing + QStringLiteral(" in\n") + text));
}

} // namespace

class tst_PlanReports : public QObject {
    Q_OBJECT

private slots:
    void listModePrintsOnlyThePlanLine();
    void eachPlanStartsAPage();
    void hiddenLineTakesNoSpace();
    void sections_data();
    void sections();
    void establishmentsWithTheirPlans_data();
    void establishmentsWithTheirPlans();
    void plansWithTheirEstablishments_data();
    void plansWithTheirEstablishments();
};

void tst_PlanReports::listModePrintsOnlyThePlanLine()
{
    Fixture f;
    // The report with no plans gives the shared header and footer texts, so the difference between
    // the two reports is exactly the plan lines.
    const ReportDocument semPlanos = f.planos({}, {});
    const ReportDocument doisPlanos = f.planos({1, 5}, {});

    // With no sections enabled, both plans fit on one page.
    QCOMPARE(doisPlanos.pageCount(), 1);
    const QStringList linhasDosPlanos{
        QStringLiteral("Plano :"),           QStringLiteral("Integral Enfermaria"),
        QStringLiteral("Número Registro :"), QStringLiteral("452.101/99-1"),
        QStringLiteral("Plano :"),           QStringLiteral("Básico Ambulatorial"),
        QStringLiteral("Número Registro :"), QStringLiteral("452.105/99-3")};
    // The two plans' four-text lines are expected to follow the shared texts directly, in the
    // order given.
    QCOMPARE(texts(doisPlanos), texts(semPlanos) + linhasDosPlanos);
}

void tst_PlanReports::eachPlanStartsAPage()
{
    // Without general data the plan band has no height; the page must still turn.
    Fixture f;
    // Plans 1 and 12 with only the network section must give two pages, with the second plan
    // starting the second page.
    const ReportDocument document = f.planos({1, 12}, {QStringLiteral("rede")});

    QCOMPARE(document.pageCount(), 2);
    const QStringList primeira = texts(document.pages().at(0));
    const QStringList segunda = texts(document.pages().at(1));
    QVERIFY(primeira.contains(QStringLiteral("Integral Enfermaria")));
    QVERIFY(!primeira.contains(QStringLiteral("Ouro Empresarial")));
    QCOMPARE(segunda.mid(segunda.indexOf(QStringLiteral("Plano :")), 4),
             (QStringList{QStringLiteral("Plano :"), QStringLiteral("Ouro Empresarial"),
                          QStringLiteral("Número Registro :"), QStringLiteral("452.112/99-9")}));
    QVERIFY(segunda.contains(QStringLiteral("Hospital Santa Cecília de São Paulo S.A.")));
}

void tst_PlanReports::hiddenLineTakesNoSpace()
{
    Fixture f;
    // Plan 18 is laid out with general data only; its three labels are measured on the first page.
    const ReportDocument desdobrado = f.planos({18}, {QStringLiteral("gerais")});

    // The gap between two consecutive labels must be one line height; if a hidden line between
    // them still took space, the gap would be two line heights.
    const qreal linha = top(desdobrado, QStringLiteral("Segmentação Assistencial :")) -
                        top(desdobrado, QStringLiteral("Abrangência Geográfica :"));
    QCOMPARE(linha, ReportBlock::alturaLinha);
    QCOMPARE(top(desdobrado, QStringLiteral("Classificação :")) -
                 top(desdobrado, QStringLiteral("Segmentação Assistencial :")),
             linha);
}

void tst_PlanReports::sections_data()
{
    // seq picks the plan, ligadas its sections, fixture holds SQL run before the report, present
    // lists patterns the export must match and absent lists substrings it must not contain.
    QTest::addColumn<int>("seq");
    QTest::addColumn<QStringList>("ligadas");
    QTest::addColumn<QStringList>("fixture");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("absent");

    const QStringList gerais{QStringLiteral("gerais")};
    // Both link flags are set, and the two options are expected joined by a comma on a
    // continuation line, while the beneficiary-link label is absent for this individual plan.
    QTest::newRow("registered plan, on sale, individual")
        << 1 << gerais
        << QStringList{QStringLiteral(
               "UPDATE TB_PLANOS SET LG_VB_VINCULO_ATIVO = 'S', LG_VB_SEM_VINCULO = 'S' WHERE SEQ_PLANO = 1")}
        << QStringList{QStringLiteral("Data de Registro :\\s+10/04/2001"),
                       QStringLiteral("Contratação :\\s+Individual ou Familiar"),
                       QStringLiteral(
                           "Classificação :\\s+Plano de Saúde\\s+Início da Comercialização :\\s+25/04/2001"),
                       QStringLiteral("Formação do Preço :\\s+Pré-Estabelecido\\r\\n"),
                       QStringLiteral("\\n\\s+Com vínculo empregatício ativo, Sem vínculo empregatício"),
                       QStringLiteral("Plano sendo comercializado :\\s+Sim\\r\\n")}
        << QStringList{QStringLiteral("Vínculo do Beneficiário :"),
                       QStringLiteral("Opção Pós-Estabelecido :"), QStringLiteral("Última Comercialização :"),
                       QStringLiteral("Fator moderador :"), QStringLiteral("Participação Financeira")};
    // A plan that is no longer sold is expected to show its last sale date on the same line as the
    // sales answer.
    QTest::newRow("no longer on sale")
        << 5 << gerais << QStringList()
        << QStringList{QStringLiteral(
               "Plano sendo comercializado :\\s+Não\\s+Última Comercialização :\\s+31/12/2006")}
        << QStringList();
    QTest::newRow("collective, post-established, free choice")
        << 9 << gerais << QStringList()
        << QStringList{QStringLiteral(
                           "Formação do Preço :\\s+Pós-Estabelecido\\s+Opção Pós-Estabelecido :\\s+Rateio"),
                       QStringLiteral("Vínculo do Beneficiário :\\s+Com vínculo empregatício ativo, Com "
                                      "vínculo empregatício inativo"),
                       QStringLiteral("Fator moderador :\\s+Co-participação\\r\\n"),
                       QStringLiteral("Padrão de Acomodação :\\s+Individual"),
                       QStringLiteral("Participação Financeira da Contratante :\\s+Com Patrocinio"),
                       QStringLiteral("Plano opera exclusivamente como Livre Escolha :\\s+Sim")}
        << QStringList();
    // A participation code that the report does not know is expected to be printed as stored.
    QTest::newRow("participation code shown as stored")
        << 3 << gerais
        << QStringList{QStringLiteral("UPDATE TB_PLANOS SET CD_PARTC_FINANC_PJ = 'X' WHERE SEQ_PLANO = 3")}
        << QStringList{QStringLiteral("Participação Financeira da Contratante :\\s+X\\r\\n")}
        << QStringList();
    QTest::newRow("sent plan")
        << 12 << gerais << QStringList()
        << QStringList{QStringLiteral("Protocolo de Incorporação :\\s+339020004572008\\s+Data do Protocolo "
                                      ":\\s+10/06/2008"),
                       QStringLiteral("Data :\\s+21/07/2008\\s+Número do Protocolo :\\s+200800123456789")}
        << QStringList();
    // An incomplete split product is expected to show segmentation and accommodation but none of
    // the registration fields.
    QTest::newRow("incomplete split product")
        << 19 << gerais << QStringList()
        << QStringList{QStringLiteral(
                           "Segmentação Assistencial :\\s+Ambulatorial \\+ Hospitalar sem Obstetrícia"),
                       QStringLiteral("Padrão de Acomodação :\\s+Individual")}
        << QStringList{QStringLiteral("Data de Registro :"), QStringLiteral("Formação do Preço :"),
                       QStringLiteral("Vínculo do Beneficiário :"),
                       QStringLiteral("Participação Financeira")};

    const QStringList area{QStringLiteral("area")};
    // A municipality row is added to plan 1, but only the state listing is expected, so the
    // coverage type decides which table is read.
    QTest::newRow("state coverage lists states")
        << 1 << area
        << QStringList{QStringLiteral(
               "INSERT INTO RL_PLANOS_MUNICIPIO VALUES ('123455', 1, '452101991', 3509502)")}
        << QStringList{QStringLiteral("Área de atuação\\s+SP - SAO PAULO\\r\\n")}
        << QStringList{QStringLiteral("CAMPINAS")};
    // The opposite case: a state row added to plan 4 must not appear, because plan 4 lists
    // municipalities.
    QTest::newRow("municipality coverage lists municipalities")
        << 4 << area
        << QStringList{QStringLiteral("INSERT INTO RL_PLANOS_UF VALUES ('123455', 4, '452104995', 'RJ')")}
        << QStringList{QStringLiteral("Área de atuação\\s+SP - CAMPINAS\\r\\n")}
        << QStringList{QStringLiteral("RIO DE JANEIRO")};
    QTest::newRow("no area, no heading")
        << 2 << area << QStringList() << QStringList() << QStringList{QStringLiteral("Área de atuação")};

    // The row's changed description must not appear for the known code 1, where the list text is
    // used, while the unknown code 99 is expected to show its own row text.
    QTest::newRow("coverage described by the list, else by the row")
        << 9 << QStringList{QStringLiteral("livre")}
        << QStringList{QStringLiteral(
                           "UPDATE RL_PLANOS_TIPO_COBERTURA SET DE_TIPO_COBERTURA = 'texto antigo' "
                           "WHERE SEQ_PLANO = 9 AND CD_TIPO_COBERTURA = 1"),
                       QStringLiteral(
                           "INSERT INTO RL_PLANOS_TIPO_COBERTURA VALUES ('123455', 9, '452109995', 99, "
                           "'Cobertura própria do plano')")}
        << QStringList{QStringLiteral("Livre Escolha[\\s\\S]*\\s+Consulta Médica\\r\\n"),
                       QStringLiteral("Cobertura própria do plano")}
        << QStringList{QStringLiteral("texto antigo")};
    // The expected sequence reads as each service's name followed by its own text, except for the
    // blank two-space text, which adds no line.
    QTest::newRow("services with their own text when not blank")
        << 12 << QStringList{QStringLiteral("servicos")}
        << QStringList{QStringLiteral(
                           "UPDATE RL_PLANOS_SERV_OPC SET DE_SERV_OPCIONAL = 'Transporte aeromédico' "
                           "WHERE SEQ_PLANO = 12 AND CD_SERV_OPCIONAL = 1"),
                       QStringLiteral("UPDATE RL_PLANOS_SERV_OPC SET DE_SERV_OPCIONAL = '  ' WHERE SEQ_PLANO "
                                      "= 12 AND CD_SERV_OPCIONAL = 5"),
                       QStringLiteral(
                           "UPDATE RL_PLANOS_SERV_OPC SET DE_SERV_OPCIONAL = 'Outros serviços: "
                           "massoterapia e quiropraxia' WHERE SEQ_PLANO = 12 AND CD_SERV_OPCIONAL = 13")}
        << QStringList{QStringLiteral("Transporte aeromédico\\r\\n\\s+Transporte aeromédico\\r\\n\\s+"
                                      "Assistência em viagem ao exterior\\r\\n\\s+Outros serviços\\r\\n\\s+"
                                      "Outros serviços: massoterapia e quiropraxia\\r\\n")}
        << QStringList();
    // With no data, the four headings are still expected, one after another.
    QTest::newRow("empty sections keep their headings")
        << 2
        << QStringList{QStringLiteral("livre"), QStringLiteral("servicos"), QStringLiteral("instrumento"),
                       QStringLiteral("notas")}
        << QStringList()
        << QStringList{QStringLiteral("Livre Escolha\\r\\n\\s+Serviços e coberturas adicionais\\r\\n\\s+"
                                      "Instrumento Jurídico\\r\\n\\s+Notas Técnicas")}
        << QStringList();
    // The clause added for plan 7 must be grouped by theme with the existing ones, and the
    // identification codes must appear in the order given.
    QTest::newRow("clause blocks by theme, from either clause list")
        << 7 << QStringList{QStringLiteral("instrumento")}
        << QStringList{QStringLiteral("INSERT INTO RL_PLANO_CLAUSULA VALUES ('123455', 7, '452107999', 8)")}
        << QStringList{QStringLiteral(
                           "Tema:\\s+Tipo de Contratação\\r\\n\\s+Código da Identificação "
                           ":\\s+CG-TC-001\\r\\n\\s+"
                           "Identificação do Texto :\\s+Tipo de contratação individual ou familiar\\r\\n\\s+"
                           "Texto do Dispositivo :\\s+O presente contrato"),
                       QStringLiteral("CG-CAR-001[\\s\\S]*CG-TC-001[\\s\\S]*CG-ABR-003[\\s\\S]*CG-FE-002")}
        << QStringList();
    QTest::newRow("notes")
        << 1 << QStringList{QStringLiteral("notas")} << QStringList()
        << QStringList{QStringLiteral("Nome do Arquivo :\\s+123455452101991250708170501.nta"),
                       QStringLiteral("Protocolo de Incorporação :\\s+339020006002008\\s+Data do Protocolo "
                                      ":\\s+25/07/2008")}
        << QStringList();

    const QStringList rede{QStringLiteral("rede")};
    QTest::newRow("network")
        << 1 << rede << QStringList()
        << QStringList{QStringLiteral(
                           "Rede Credenciada\\s+CPF / "
                           "CNPJ:\\s+61.023.456/0001-61\\s+CNES:\\s+2014556\\r\\n\\s+"
                           "Nome / Razão Social:\\s+Hospital Santa Cecília de São Paulo S.A.\\r\\n\\s+"
                           "UF:\\s+SP\\s+Município:\\s+SAO PAULO\\r\\n\\s+Enviado pela KDV:\\s+Não"),
                       QStringLiteral("Laboratório de Análises Clínicas Pasteur "
                                      "Ltda\\r\\n.*\\r\\n\\s+Enviado pela KDV:\\s+Sim"),
                       QStringLiteral("Total de Estabelecimentos da rede credenciada :\\s+4\\r\\n")}
        << QStringList();
    // A plan with no network prints the total of zero and no network heading or document column.
    QTest::newRow("no network, only the total")
        << 2 << rede << QStringList()
        << QStringList{QStringLiteral("Total de Estabelecimentos da rede credenciada :\\s+0\\r\\n")}
        << QStringList{QStringLiteral("Rede Credenciada"), QStringLiteral("CPF / CNPJ:")};
}

void tst_PlanReports::sections()
{
    QFETCH(int, seq);
    QFETCH(QStringList, ligadas);
    QFETCH(QStringList, fixture);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);
    // A new Fixture per data row keeps the row's SQL from reaching other rows.
    Fixture f;
    f.exec(fixture);

    verifyText(exported(f.planos({seq}, ligadas)), present, absent);
}

void tst_PlanReports::establishmentsWithTheirPlans_data()
{
    // nome starts the block to inspect, documento is a pattern for the formatted document, and
    // plano is the plan expected in the block, empty when no plan heading is expected.
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("documento");
    QTest::addColumn<QString>("plano");

    QTest::newRow("CNPJ")
        << QStringLiteral("Hospital Santa Cecília de São Paulo S.A.")
        << QStringLiteral("CNPJ\\s+61.023.456/0001-61\\s+Estabelecimento de Saúde\\s+Hospital Santa Cecília"
                          "[^\\n]*\\r\\n\\s*Classificação\\s+Assistência Hospitalar\\s+SAO PAULO - SP\\r\\n")
        << QStringLiteral("Integral Enfermaria");
    QTest::newRow("CPF") << QStringLiteral("José Antônio Ferreira")
                         << QStringLiteral("CPF\\s+284.615.937-82\\s") << QStringLiteral("Essencial Adesão");
    // Establishment 11's document is set to five digits in the test; such a value is expected
    // unmasked.
    QTest::newRow("other length unmasked")
        << QStringLiteral("Unidade de Hemodiálise Nefrovida") << QStringLiteral("CNPJ\\s+12345\\s")
        << QStringLiteral("Integral Enfermaria");
    // Linked only to a plan whose network is fixed: listed, with no plan heading.
    QTest::newRow("no plans") << QStringLiteral("Hospital São Rafael de Ribeirão Preto S.A.")
                              << QStringLiteral("CNPJ\\s+55.901.326/0001-81\\s") << QString();
}

void tst_PlanReports::establishmentsWithTheirPlans()
{
    QFETCH(QString, nome);
    QFETCH(QString, documento);
    QFETCH(QString, plano);
    Fixture f;
    // Plan 15's network fixed again (the start-up opens it), so that São Rafael has no plan to list.
    f.exec(
        {QStringLiteral("UPDATE TB_ESTAB_SAUDE SET CD_CNPJ_ESTB_SAUD = '12345' WHERE ID_ESTB_SAUD = 11"),
         QStringLiteral("INSERT INTO RL_PLANOS_ESTAB_SAUDE VALUES ('123455', 1, '452101991', 11, NULL, 'S')"),
         QStringLiteral("UPDATE TA_CONTROLE_LOTE SET LG_ALT_REDE = 'N' WHERE SEQ_PLANO = 15")});

    const ReportDocument document =
        produce(TqrpEstabSaudePlanos(f.modules.demo.conexao(), f.modules.reqInfo).prepara());
    // Both establishment reports are laid out in landscape.
    QCOMPARE(document.orientation(), ReportDocument::Orientation::Landscape);
    verifyText(exported(document), {documento}, {});
    // The block runs from the establishment's name to the next establishment heading, so only its
    // own plans are inside.
    const QStringList bloco = blockOf(texts(document), nome, QStringLiteral("Estabelecimento de Saúde"));
    QVERIFY(!bloco.isEmpty());
    // The plan heading must appear exactly when a plan is expected.
    QCOMPARE(bloco.contains(QStringLiteral("Reg. Plano")), !plano.isEmpty());
    if (!plano.isEmpty())
        QVERIFY2(bloco.contains(plano), qPrintable(bloco.join(QLatin1Char('|'))));
}

void tst_PlanReports::plansWithTheirEstablishments_data()
{
    // present and absent are exact entries of the text list here, not patterns.
    QTest::addColumn<QString>("plano");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("absent");

    QTest::newRow("CNPJ") << QStringLiteral("Integral Enfermaria")
                          << QStringList{QStringLiteral("CNPJ/CPF"), QStringLiteral("61.023.456/0001-61"),
                                         QStringLiteral("Hospital Santa Cecília de São Paulo S.A."),
                                         QStringLiteral("SAO PAULO - SP"),
                                         QStringLiteral("Assistência Hospitalar")}
                          << QStringList{QStringLiteral("José Antônio Ferreira")};
    QTest::newRow("CPF, other length, none")
        << QStringLiteral("Essencial Adesão")
        << QStringList{QStringLiteral("284.615.937-82"), QStringLiteral("12345"),
                       QStringLiteral("Unidade de Hemodiálise Nefrovida")}
        << QStringList{QStringLiteral("Hospital Santa Cecília de São Paulo S.A.")};
    // Its only link points to no establishment: listed, with no establishment heading.
    QTest::newRow("no establishments")
        << QStringLiteral("Integral Apartamento") << QStringList() << QStringList{QStringLiteral("CNPJ/CPF")};
}

void tst_PlanReports::plansWithTheirEstablishments()
{
    QFETCH(QString, plano);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);
    Fixture f;
    // Establishment 10 gets a five-digit document, plan 14 is linked to establishments 10 and 11,
    // and plan 2 gets a link to id 999, which no establishment has.
    f.exec({QStringLiteral("UPDATE TB_ESTAB_SAUDE SET CD_CNPJ_ESTB_SAUD = '12345' WHERE ID_ESTB_SAUD = 10"),
            QStringLiteral(
                "INSERT INTO RL_PLANOS_ESTAB_SAUDE VALUES ('123455', 14, '452114995', 10, NULL, 'S')"),
            QStringLiteral(
                "INSERT INTO RL_PLANOS_ESTAB_SAUDE VALUES ('123455', 14, '452114995', 11, NULL, 'S')"),
            QStringLiteral(
                "INSERT INTO RL_PLANOS_ESTAB_SAUDE VALUES ('123455', 2, '452102999', 999, NULL, 'S')")});

    const ReportDocument document =
        produce(TqrpPlanoEstabSaude(f.modules.demo.conexao(), f.modules.reqInfo).prepara());
    QCOMPARE(document.orientation(), ReportDocument::Orientation::Landscape);
    // The block runs from the plan name to the next plan heading, so only that plan's
    // establishments are checked.
    const QStringList bloco = blockOf(texts(document), plano, QStringLiteral("Reg. Plano"));
    QVERIFY(!bloco.isEmpty());
    for (const QString &texto : present)
        QVERIFY2(bloco.contains(texto),
                 qPrintable(texto + QStringLiteral(" in ") + bloco.join(QLatin1Char('|'))));
    for (const QString &texto : absent)
        QVERIFY2(!bloco.contains(texto),
                 qPrintable(texto + QStringLiteral(" in ") + bloco.join(QLatin1Char('|'))));
}

QTEST_MAIN(tst_PlanReports)
#include "tst_planreports.moc"
