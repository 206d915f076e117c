/*
 * Tests the logic of network maintenance without a window: which plans each page lists, the
 * selection lists, creating links many to many, deleting links and changing their dates, all
 * against the demo database with the clock fixed. Cenario adds to CenarioRede one ManutencaoRede
 * and one VerificacaoVinculo over the same modules, plus helpers that read plans, establishments
 * and links as maps in the form SelecaoRede and VinculoPlanoEstab take. vinculos renders the whole
 * link table as sorted text, so a test compares it before and after an action, and the free
 * function vinculo builds one expected line of it. The scripted prompter records messages and
 * answers the confirmation questions from its queue.
 */
#include <QtTest>

#include "CenarioRede.h"
#include "network/ManutencaoRede.h"
#include "network/SelecaoRede.h"
#include "network/VerificacaoVinculo.h"
#include "network/VinculoPlanoEstab.h"
#include "platform/Relogio.h"

namespace {

// The day init fixes; links created in the tests carry it, and any later day counts as future.
const QDate Hoje(2026, 12, 13);

// Demo plans: 1 "Integral Enfermaria" (segmentation 15, three regulator's links), 3 (segmentation 9),
// 5 "Básico Ambulatorial" (segmentation 1), 7 (links to 4 from the regulator and to 8 from us),
// 12 sent and accepted, 10 and 11 whose lot (after the start-up's upgrade) does not let the
// network change.
// Demo establishments of hospital care: 1 and 2 with urgency service, 16 without.
struct Cenario : CenarioRede {
    // Both are built after the CenarioRede base, so they share its services and modules.
    ManutencaoRede manutencao{servicos, hospital};
    VerificacaoVinculo verificacao{servicos};

    // Every link as "plan/establishment date LG_NOVO", sorted.
    QStringList vinculos()
    {
        // Each line reads plan/establishment, date, LG_NOVO, operator and plan number; for plan 5
        // and establishment 2 created today it is what vinculo(5, 2, today, "S") gives.
        QStringList todos;
        for (const QVariantMap &l : SqlRows::read(db(), QStringLiteral("SELECT * FROM RL_PLANOS_ESTAB_SAUDE"))) {
            // Only the first 10 characters of the date are kept, the yyyy-MM-dd part, so the time
            // stored does not matter.
            todos << QStringLiteral("%1/%2 %3 %4 %5 %6")
                         .arg(l.value("SEQ_PLANO").toInt())
                         .arg(l.value("ID_ESTB_SAUD").toInt())
                         .arg(l.value("DT_VINCULO").toString().left(10), l.value("LG_NOVO").toString(),
                              l.value("CD_OPER").toString(), l.value("NR_REG_PLANO").toString());
        }
        // Sorted as text, so "1/16" comes before "10/1", "10/16" before "10/2", and all of plan 10
        // before "5/1"; the expected list in vinculaVariosAVarios follows that order.
        todos.sort();
        return todos;
    }
    QList<QVariantMap> planos(const QList<int> &seqs)
    {
        // Keeps the order of ManutencaoRede::Planos rather than that of seqs; a seq missing from
        // that list is dropped without notice.
        QList<QVariantMap> escolhidos;
        for (const QVariantMap &p : manutencao.Planos())
            if (seqs.contains(p.value("SEQ_PLANO").toInt()))
                escolhidos << p;
        return escolhidos;
    }
    QList<QVariantMap> estabelecimentos(const QList<int> &ids)
    {
        // One row per id, in the order given, with every column of TB_ESTAB_SAUDE.
        QList<QVariantMap> escolhidos;
        for (const int id : ids)
            escolhidos << SqlRows::first(db(), QStringLiteral("SELECT * FROM TB_ESTAB_SAUDE WHERE ID_ESTB_SAUD = ?"), {id});
        return escolhidos;
    }
    QList<QVariantMap> vinculosDe(int seqPlano, const QList<int> &ids)
    {
        // The plan's links as VerificacaoVinculo lists them, narrowed to the given establishments,
        // which is how marked grid rows are handed on.
        QList<QVariantMap> marcados;
        for (const QVariantMap &v : verificacao.Vinculos(seqPlano))
            if (ids.contains(v.value("ID_ESTB_SAUD").toInt()))
                marcados << v;
        return marcados;
    }
};

QString vinculo(int seq, int id, const QString &data, const QString &novo)
{
    // Operator code and plan numbers for plans 1, 5, 7 and 10; QMap::value gives an empty number
    // for any other plan.
    const QMap<int, QString> numeros{{1, "452101991"}, {5, "452105993"}, {7, "452107999"}, {10, "452110993"}};
    return QStringLiteral("%1/%2 %3 %4 123455 %5").arg(seq).arg(id).arg(data, novo, numeros.value(seq));
}

} // namespace

class TestManutencaoRede : public QObject {
    Q_OBJECT

private slots:
    // 9:30 on Hoje, so links made now are dated Hoje and the next day is already in the future.
    void init() { Relogio::fixa(QDateTime(Hoje, QTime(9, 30))); }
    void cleanup() { Relogio::fixa(std::nullopt); }

    void listasDePlanos();
    void vinculaVariosAVarios();
    void falhaNaoDeixaVinculoPelaMetade();
    void selecaoDePlanosRecusaEnviados_data();
    void selecaoDePlanosRecusaEnviados();
    void selecaoDeEstabelecimentos();
    void aberturaComControleVazio();
    void exclusao_data();
    void exclusao();
    void dataComum_data();
    void dataComum();
    void alteraData_data();
    void alteraData();
    void alteracaoDeDataQueFalhaNadaMuda();
    void planosSemRede_data();
    void planosSemRede();
};

// The first page offers plans whose lot forbids a network change (the click only informs); the
// second page leaves them out but lists the free-choice plan the first leaves out; discount-system
// and split plans are on neither.
void TestManutencaoRede::listasDePlanos()
{
    Cenario c;
    // On untouched demo data the opening succeeds.
    QVERIFY(c.manutencao.Abre());
    const QList<int> primeira = DemoCopy::ints(c.manutencao.Planos(), QStringLiteral("SEQ_PLANO"));
    // The first page leaves out 9 and 13 but lists 10 and 11.
    QCOMPARE(primeira, (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 14, 15, 16, 17}));
    const QList<QVariantMap> segunda = c.verificacao.Planos();
    // The second page lists 9 but leaves out 10, 11 and 13.
    QCOMPARE(DemoCopy::ints(segunda, QStringLiteral("SEQ_PLANO")), (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 14, 15, 16, 17}));
    // The narrowed lists leave segmentations 9, 12 and 15 without a description.
    for (const QVariantMap &p : segunda) {
        // Only segmentations 9, 12 and 15 may come without a description.
        const int segmentacao = p.value("CD_SEGMENTACAO").toInt();
        QCOMPARE(p.value("DE_SEGMENTACAO").toString().isEmpty(), segmentacao == 9 || segmentacao == 12 || segmentacao == 15);
    }
    // A plan open to change shows nothing; plan 10's number shows only the information message.
    c.manutencao.VerificaAlteracaoRede(QStringLiteral("452101991"));
    QVERIFY(c.prompter.messages.isEmpty());
    c.manutencao.VerificaAlteracaoRede(QStringLiteral("452110993"));
    QCOMPARE(c.textos(Prompter::Kind::Information), QStringList{"Este plano não pode ter a sua rede alterada"});
    // Restoring brings the segmentation lookup back to every row of its table.
    c.manutencao.RestauraListas();
    QCOMPARE(c.lookup.cdsSegmentacao().size(),
             c.valor(QStringLiteral("SELECT COUNT(*) FROM TA_TIPO_SEGMENTACAO")).toInt());
}

// Three establishments to four plans: the pairs already linked keep their rows, the plan
// registered tomorrow and the ambulatory plan with the establishment without urgency get nothing,
// every other pair gets one row dated today marked as ours, also on plan 10, whose lot forbids a
// network change.
void TestManutencaoRede::vinculaVariosAVarios()
{
    Cenario c;
    // Dates plan 3's registration one day after Hoje, which keeps it out of every link.
    c.modulos.demo.exec(QStringLiteral("UPDATE TB_PLANOS SET DT_REGISTRO = '2026-12-14 00:00:00' WHERE SEQ_PLANO = 3"));
    SelecaoRede selecao;
    // Each call returns how many entries were new to the list.
    QCOMPARE(selecao.AdicionaHospitais(c.estabelecimentos({1, 2, 16}), false), 3);
    QCOMPARE(selecao.AdicionaProdutos(c.planos({1, 3, 5, 10}), SelecaoRede::Origem::VariosMarcados), 4);
    const QStringList antes = c.vinculos();
    const int semRede = c.verificacao.PlanosSemRede();

    // 3 establishments times 4 plans is 12 pairs; plan 3 drops 3, plan 1 already has 1 and 2, and
    // plan 5 refuses 16 without urgency, so 12 − 3 − 2 − 1 = 6 rows are created.
    QCOMPARE(c.manutencao.CriaVinculos(selecao), 6);

    // Plan 1 already had 1 and 2 from the regulator: their rows stay as they were.
    QStringList novos = c.vinculos();
    for (const QString &v : antes)
        QVERIFY2(novos.removeOne(v), qPrintable(v));
    QCOMPARE(novos, (QStringList{vinculo(1, 16, "2026-12-13", "S"), vinculo(10, 1, "2026-12-13", "S"),
                                 vinculo(10, 16, "2026-12-13", "S"), vinculo(10, 2, "2026-12-13", "S"),
                                 vinculo(5, 1, "2026-12-13", "S"), vinculo(5, 2, "2026-12-13", "S")}));
    // Exactly two messages, one for each kind of exclusion: the future registration and the
    // missing urgency service.
    QCOMPARE(c.prompter.messages.size(), 2);
    QCOMPARE(c.prompter.messages.at(0).kind, Prompter::Kind::Warning);
    QCOMPARE(c.prompter.messages.at(0).text,
             QStringLiteral("Os planos cuja data de registro seja posterior à data atual do sistema (13/12/2026) não "
                            "serão vinculados a Estabelecimentos de Saúde. Verifique se a data do sistema (Windows) "
                            "está desatualizada."));
    QCOMPARE(c.prompter.messages.at(1).text,
             QStringLiteral("Estabelecimentos que não possuem serviço de Urgência/Emergência não serão vinculados a "
                            "planos com Segmentação Ambulatorial ou Ambulatorial + Odontológico"));
    // Plan 10 had no network either, but it is not counted, its lot being closed to network
    // changes.
    QCOMPARE(c.verificacao.PlanosSemRede(), semRede - 1); // plan 5 had none

    // A second confirmation finds every pair linked.
    c.prompter.messages.clear();
    // Every accepted pair is linked now, and the refused pairs are still refused.
    QCOMPARE(c.manutencao.CriaVinculos(selecao), 0);
}

// A failure on the second establishment leaves no link of the first either, and is shown.
void TestManutencaoRede::falhaNaoDeixaVinculoPelaMetade()
{
    Cenario c;
    // A SQLite trigger that aborts any insert for establishment 29, so the batch fails after the
    // first establishment's insert.
    c.modulos.demo.exec(QStringLiteral("CREATE TRIGGER falha BEFORE INSERT ON RL_PLANOS_ESTAB_SAUDE "
                                       "WHEN NEW.ID_ESTB_SAUD = 29 BEGIN SELECT RAISE(ABORT, 'falha simulada'); END"));
    SelecaoRede selecao;
    selecao.AdicionaHospitais(c.estabelecimentos({27, 29}), false); // "Geral" before "Santa Isabel"
    selecao.AdicionaProdutos(c.planos({3}), SelecaoRede::Origem::LinhaAtual);
    const QStringList antes = c.vinculos();

    // 0 and an unchanged table: the first insert was undone together with the failed one.
    QCOMPARE(c.manutencao.CriaVinculos(selecao), 0);

    QCOMPARE(c.vinculos(), antes);
    QCOMPARE(c.textos(Prompter::Kind::Error).size(), 1);
    // No transaction is left open after the failure.
    QVERIFY(!c.modulos.demo.conexao().EmTransacao());
    c.modulos.demo.exec(QStringLiteral("DROP TRIGGER falha"));
    c.prompter.messages.clear();
    // Without the trigger the same selection yields both links, so the failure left nothing half
    // done that would be skipped now.
    QCOMPARE(c.manutencao.CriaVinculos(selecao), 2);
}

void TestManutencaoRede::selecaoDePlanosRecusaEnviados_data()
{
    QTest::addColumn<QList<int>>("planos");
    QTest::addColumn<int>("origem");
    QTest::addColumn<QStringList>("avisos");
    // 12 is the sent plan; 11 and 14 are not.
    const QList<int> comEnviado{11, 12};
    // The wording depends on the Origem: one plan with or without a final full stop, plural for
    // several or all.
    QTest::newRow("linha atual") << QList<int>{12} << int(SelecaoRede::Origem::LinhaAtual)
                                 << QStringList{"Este Plano já foi enviado para a KDV."};
    QTest::newRow("um marcado") << QList<int>{12} << int(SelecaoRede::Origem::UmMarcado)
                                << QStringList{"Este Plano já foi enviado para a KDV"};
    QTest::newRow("vários marcados") << comEnviado << int(SelecaoRede::Origem::VariosMarcados)
                                     << QStringList{"Existe(m) Plano(s) já enviado(s) para a KDV"};
    QTest::newRow("todos") << comEnviado << int(SelecaoRede::Origem::Todos)
                           << QStringList{"Existe(m) Plano(s) já enviado(s) para a KDV"};
    QTest::newRow("nenhum enviado") << QList<int>{11, 14} << int(SelecaoRede::Origem::Todos) << QStringList{};
}

// A sent plan never enters the list; the warning depends on how the plans were chosen; a plan
// already listed is not listed again.
void TestManutencaoRede::selecaoDePlanosRecusaEnviados()
{
    QFETCH(QList<int>, planos);
    QFETCH(int, origem);
    QFETCH(QStringList, avisos);
    Cenario c;
    SelecaoRede selecao;
    // The plans expected in the list: the input without 12, in the same order.
    const QList<int> aceitos = [&] {
        QList<int> lista = planos;
        lista.removeAll(12);
        return lista;
    }();
    QCOMPARE(selecao.AdicionaProdutos(c.planos(planos), SelecaoRede::Origem(origem)), aceitos.size());
    // Produtos keys the plan by SeqProduto, in the order the plans were added.
    QCOMPARE(DemoCopy::ints(selecao.Produtos(), QStringLiteral("SeqProduto")), aceitos);
    QCOMPARE(c.textos(Prompter::Kind::Warning), avisos);
    // Adding the accepted plans again adds none and warns about nothing new.
    QCOMPARE(selecao.AdicionaProdutos(c.planos(aceitos), SelecaoRede::Origem(origem)), 0);
}

// ">>" twice adds nothing the second time; the list stays in name order; "<" and clearing remove.
void TestManutencaoRede::selecaoDeEstabelecimentos()
{
    Cenario c;
    SelecaoRede selecao;
    const QList<QVariantMap> todos = c.manutencao.TodosEstabelecimentos();
    QCOMPARE(todos.size(), c.valor(QStringLiteral("SELECT COUNT(*) FROM TB_ESTAB_SAUDE WHERE CD_CLASSIF_ESTAB_SAUDE = 1")).toInt());
    QCOMPARE(selecao.AdicionaHospitais(c.estabelecimentos({2}), false), 1);
    // With 2 already listed, adding the whole list adds one fewer than its size.
    QCOMPARE(selecao.AdicionaHospitais(todos, true), int(todos.size()) - 1);
    QCOMPARE(selecao.AdicionaHospitais(todos, true), 0);
    QStringList nomes;
    for (const QVariantMap &h : selecao.Hospitais())
        nomes << h.value("NomeHospital").toString();
    // The list is in name order, not in id order.
    QCOMPARE(nomes.first(), QStringLiteral("Casa de Saúde Nossa Senhora Aparecida Ltda"));
    QCOMPARE(nomes.last(), QStringLiteral("Pronto-Socorro Infantil Sabiá Ltda"));
    // Removing by id takes the rows of 2 and 3 out.
    selecao.RetiraHospitais({2, 3});
    QCOMPARE(selecao.Hospitais().size(), todos.size() - 2);
    // An establishment removed can be added again.
    QCOMPARE(selecao.AdicionaHospitais(c.estabelecimentos({3}), false), 1);
    selecao.LimpaHospitais();
    QVERIFY(selecao.Hospitais().isEmpty());
    // After clearing, every establishment counts as new again.
    QCOMPARE(selecao.AdicionaHospitais(todos, true), int(todos.size()));
}

// An empty control table stops the opening after the warning about incomplete establishments.
void TestManutencaoRede::aberturaComControleVazio()
{
    Cenario c;
    // The first opening passes without any message.
    QVERIFY(c.manutencao.Abre());
    QCOMPARE(c.prompter.messages.size(), 0);
    c.modulos.demo.exec(QStringLiteral("DELETE FROM TA_CONTROLE_LOTE"));
    // Establishment 1, which has links, loses its municipality and so becomes incomplete.
    c.modulos.demo.exec(QStringLiteral("UPDATE TB_ESTAB_SAUDE SET ID_MUNC = NULL WHERE ID_ESTB_SAUD = 1"));
    // Abre returns false; both the warning and the error are shown.
    QVERIFY(!c.manutencao.Abre());
    QCOMPARE(c.textos(Prompter::Kind::Warning),
             QStringList{"Existem Estabelecimentos de Saúde que não possuem todos os dados informados e encontram-se "
                         "vinculados a Planos."});
    QCOMPARE(c.textos(Prompter::Kind::Error), QStringList{"A Tabela de Controle de LOTE/PRODUTO, está VAZIA."});
}

void TestManutencaoRede::exclusao_data()
{
    QTest::addColumn<int>("seqPlano");
    QTest::addColumn<QList<int>>("marcados");
    QTest::addColumn<int>("resposta");
    QTest::addColumn<QList<int>>("excluidos");
    QTest::addColumn<QStringList>("erros");
    // The two reasons a marked link stays: it came from the regulator, or its plan has been sent.
    const QString daKdv = QStringLiteral("Existem vínculos que não puderam ser excluídos pois foram enviados pela KDV.");
    const QString enviado =
        QStringLiteral("Existem vínculos que não puderam ser excluídos pois pertencem a planos enviados para a KDV.");
    // On plan 1, link 1 is the regulator's and stays, while 7 and 13 go.
    QTest::newRow("três, um da KDV") << 1 << QList<int>{1, 7, 13} << int(Prompter::Yes) << QList<int>{7, 13}
                                     << QStringList{daKdv};
    QTest::newRow("só os nossos") << 1 << QList<int>{7, 13} << int(Prompter::Yes) << QList<int>{7, 13}
                                  << QStringList{};
    // On plan 12, which has been sent, nothing goes, not even our own link 13.
    QTest::newRow("plano enviado") << 12 << QList<int>{13} << int(Prompter::Yes) << QList<int>{} << QStringList{enviado};
    QTest::newRow("plano enviado, com um da KDV") << 12 << QList<int>{1, 13} << int(Prompter::Yes) << QList<int>{}
                                                  << QStringList{enviado};
    // No or Cancel deletes nothing and shows no error.
    QTest::newRow("não") << 1 << QList<int>{7, 13} << int(Prompter::No) << QList<int>{} << QStringList{};
    QTest::newRow("cancelar") << 1 << QList<int>{7} << int(Prompter::Cancel) << QList<int>{} << QStringList{};
}

// Only our links of plans not sent go; the message says why others stayed.
void TestManutencaoRede::exclusao()
{
    QFETCH(int, seqPlano);
    QFETCH(QList<int>, marcados);
    QFETCH(int, resposta);
    QFETCH(QList<int>, excluidos);
    QFETCH(QStringList, erros);
    Cenario c;
    // Adds link 13 as ours to plans 1 and 12, so each plan has one link that could be deleted.
    c.modulos.demo.exec(QStringLiteral("INSERT INTO RL_PLANOS_ESTAB_SAUDE (CD_OPER, SEQ_PLANO, NR_REG_PLANO, "
                                       "ID_ESTB_SAUD, DT_VINCULO, LG_NOVO) SELECT CD_OPER, SEQ_PLANO, NR_REG_PLANO, "
                                       "13, '2020-01-01 00:00:00', 'S' FROM TB_PLANOS WHERE SEQ_PLANO IN (1, 12)"));
    // The plan's establishment ids before the deletion.
    const QList<int> antes = DemoCopy::ints(c.verificacao.Vinculos(seqPlano), QStringLiteral("ID_ESTB_SAUD"));
    // Links of the other plans, which must stay the same.
    const int outros = c.valor(QStringLiteral("SELECT COUNT(*) FROM RL_PLANOS_ESTAB_SAUDE WHERE SEQ_PLANO <> ?"),
                               {seqPlano}).toInt();
    c.prompter.answers.enqueue(Prompter::Button(resposta));

    // True only for the answer Yes, even when every marked row stays, as on plan 12.
    QCOMPARE(c.verificacao.ExcluiVinculos(c.vinculosDe(seqPlano, marcados)), resposta == Prompter::Yes);

    // The question comes first in every row.
    QCOMPARE(c.prompter.messages.first().text, QStringLiteral("Deseja excluir o(s) item(s) Selecionado(s)?"));
    QCOMPARE(c.textos(Prompter::Kind::Error), erros);
    QList<int> esperados = antes;
    for (const int id : excluidos)
        esperados.removeAll(id);
    QList<int> depois = DemoCopy::ints(c.verificacao.Vinculos(seqPlano), QStringLiteral("ID_ESTB_SAUD"));
    // Both sides are sorted, so the listing order is not part of the check.
    std::sort(esperados.begin(), esperados.end());
    std::sort(depois.begin(), depois.end());
    QCOMPARE(depois, esperados);
    QCOMPARE(c.valor(QStringLiteral("SELECT COUNT(*) FROM RL_PLANOS_ESTAB_SAUDE WHERE SEQ_PLANO <> ?"), {seqPlano})
                 .toInt(),
             outros);
}

void TestManutencaoRede::dataComum_data()
{
    QTest::addColumn<QStringList>("datas");
    QTest::addColumn<QDate>("comum");
    QTest::newRow("iguais") << QStringList{"2008-08-25 00:00:00", "2008-08-25 00:00:00"} << QDate(2008, 8, 25);
    QTest::newRow("diferentes") << QStringList{"2008-08-25 00:00:00", "2006-11-20 00:00:00"} << QDate();
    // An empty date is skipped rather than counted as different.
    QTest::newRow("vazia e uma data") << QStringList{"", "2006-11-20 00:00:00"} << QDate(2006, 11, 20);
    // With only empty dates the result is a null QDate.
    QTest::newRow("só vazias") << QStringList{"", ""} << QDate();
}

// The date field starts with the links' common date, empty when two dates differ.
void TestManutencaoRede::dataComum()
{
    QFETCH(QStringList, datas);
    QFETCH(QDate, comum);
    Cenario c;
    QList<QVariantMap> vinculos;
    for (const QString &data : datas)
        vinculos << QVariantMap{{"DT_VINCULO", data.isEmpty() ? QVariant() : QVariant(data)}};
    // Operator and plan number match plan 7 as vinculo() has them.
    QCOMPARE(VinculoPlanoEstab(c.modulos.demo.conexao(), "123455", "452107999", QDate(2000, 3, 22), vinculos).DataComum(),
             comum);
}

void TestManutencaoRede::alteraData_data()
{
    QTest::addColumn<QList<int>>("marcados");
    QTest::addColumn<QDate>("data");
    QTest::addColumn<int>("resultado");
    QTest::addColumn<QStringList>("erros");
    using R = VinculoPlanoEstab::Resultado;
    const QString daKdv = QStringLiteral("Existem vínculos que não puderam ser atualizados pois foram enviados pela KDV.");
    // A refused date leaves the table untouched.
    QTest::newRow("vazia") << QList<int>{8} << QDate() << int(R::Recusado)
                           << QStringList{"Data de vínculo não informada."};
    // One day before the registration date given to the constructor is refused; that day itself is
    // accepted.
    QTest::newRow("antes do registro") << QList<int>{8} << QDate(2000, 3, 21) << int(R::Recusado)
                                       << QStringList{"Data de vínculo não poderá ser anterior à data de registro do Plano."};
    // The day after Hoje is in the future and refused.
    QTest::newRow("amanhã") << QList<int>{8} << QDate(2026, 12, 14) << int(R::Recusado)
                            << QStringList{"Data de vínculo não poderá ser superior à data atual."};
    QTest::newRow("dia do registro") << QList<int>{8} << QDate(2000, 3, 22) << int(R::Gravado) << QStringList{};
    // Link 4 of plan 7 is the regulator's: it keeps its date and is reported, while 8 is still
    // written, so the result is Gravado.
    QTest::newRow("hoje, com um da KDV") << QList<int>{4, 8} << QDate(2026, 12, 13) << int(R::Gravado)
                                         << QStringList{daKdv};
}

// Only our links of the plan are re-dated; the regulator's keep their date and are reported, and a
// copy of the plan linked to the same establishment keeps its own.
void TestManutencaoRede::alteraData()
{
    QFETCH(QList<int>, marcados);
    QFETCH(QDate, data);
    QFETCH(int, resultado);
    QFETCH(QStringList, erros);
    Cenario c;
    // A second plan row, seq 20, with the same operator and number and only SQ_DESDOBRAMENTO
    // different, linked to 8 with the date plan 7's link has; re-dating plan 7 must leave it
    // alone.
    c.modulos.demo.exec(QStringLiteral("INSERT INTO TB_PLANOS (SEQ_PLANO, CD_OPER, NR_REG_PLANO, SQ_DESDOBRAMENTO) "
                                       "VALUES (20, '123455', '452107999', 51)"));
    c.modulos.demo.exec(QStringLiteral("INSERT INTO RL_PLANOS_ESTAB_SAUDE VALUES "
                                       "('123455', 20, '452107999', 8, '2008-08-25 00:00:00', 'S')"));
    const QStringList antes = c.vinculos();
    // Only plan 7's links, narrowed to the marked establishments.
    VinculoPlanoEstab vinculo(c.modulos.demo.conexao(), "123455", "452107999", QDate(2000, 3, 22),
                              c.vinculosDe(7, marcados));

    QCOMPARE(int(vinculo.Confirma(data)), resultado);

    QCOMPARE(c.textos(Prompter::Kind::Error), erros);
    QStringList esperados = antes;
    // On success only plan 7's link to 8 changes: its old line goes and one with the new date
    // comes in, while seq 20 keeps its line.
    if (resultado == int(VinculoPlanoEstab::Resultado::Gravado)) {
        // The leading :: calls the free function, since the local named vinculo hides it.
        esperados.removeOne(::vinculo(7, 8, "2008-08-25", "S"));
        esperados << ::vinculo(7, 8, data.toString(Qt::ISODate), "S");
        esperados.sort();
    }
    QCOMPARE(c.vinculos(), esperados);
}

// A write that fails re-dates nothing, says so, and keeps the dialog open.
void TestManutencaoRede::alteracaoDeDataQueFalhaNadaMuda()
{
    Cenario c;
    // Adds link 13 to plan 7 and a trigger that aborts any update of it, so whatever order the
    // rows are written in, 8 must not keep a new date either.
    c.modulos.demo.exec(QStringLiteral("INSERT INTO RL_PLANOS_ESTAB_SAUDE VALUES "
                                       "('123455', 7, '452107999', 13, '2010-01-01 00:00:00', 'S')"));
    c.modulos.demo.exec(QStringLiteral("CREATE TRIGGER falha BEFORE UPDATE ON RL_PLANOS_ESTAB_SAUDE "
                                       "WHEN NEW.ID_ESTB_SAUD = 13 BEGIN SELECT RAISE(ABORT, 'falha simulada'); END"));
    const QStringList antes = c.vinculos();
    VinculoPlanoEstab vinculo(c.modulos.demo.conexao(), "123455", "452107999", QDate(2000, 3, 22),
                              c.vinculosDe(7, {8, 13}));
    // Falhou rather than Recusado: the date passes the checks and the write itself fails.
    QCOMPARE(vinculo.Confirma(QDate(2020, 5, 5)), VinculoPlanoEstab::Resultado::Falhou);
    QCOMPARE(c.textos(Prompter::Kind::Error),
             QStringList{"Não foi possível atualizar a data de vínculo entre os Planos e os Estabelecimentos de Saúde."});
    // Link 8 kept its date as well, so the rows are written together or not at all.
    QCOMPARE(c.vinculos(), antes);
}

void TestManutencaoRede::planosSemRede_data()
{
    // Plans whose lot is reopened to network changes; every other lot is closed.
    QTest::addColumn<QList<int>>("alteraveis");
    QTest::addColumn<QString>("mensagem");
    // Plan 1 has links, so no plan lacks a network.
    QTest::newRow("nenhum") << QList<int>{1} << QStringLiteral("Todos os Planos possuem Estabelecimentos de Saúde vinculados");
    // Plan 3 has none, which gives the singular wording.
    QTest::newRow("um") << QList<int>{1, 3}
                        << QStringLiteral("Existe 1 plano que não foi vinculado a nenhum Estabelecimento de Saúde.\r"
                                          "Lembre-se que um plano deve estar vinculado a pelo menos um Estabelecimento "
                                          "de Saúde.");
    // Plans 3 and 5 have none, which gives the plural wording.
    QTest::newRow("dois") << QList<int>{1, 3, 5}
                          << QStringLiteral("Existem 2 planos que não foram vinculados a nenhum Estabelecimento de "
                                            "Saúde.\rLembre-se que um plano deve estar vinculado a pelo menos um "
                                            "Estabelecimentos de Saúde.");
}

// "Checar Vínculo" counts the plans open to a network change without a link (plans 3 and 5 have
// none); leaving warns while there is one.
void TestManutencaoRede::planosSemRede()
{
    QFETCH(QList<int>, alteraveis);
    QFETCH(QString, mensagem);
    Cenario c;
    // Closes every lot first, then reopens the row's plans, so only those are counted.
    c.modulos.demo.exec(QStringLiteral("UPDATE TA_CONTROLE_LOTE SET LG_ALT_REDE = 'N'"));
    for (const int seq : alteraveis)
        c.modulos.demo.exec(QStringLiteral("UPDATE TA_CONTROLE_LOTE SET LG_ALT_REDE = 'S' WHERE SEQ_PLANO = ?"), {seq});
    // The count is reported as an information message.
    c.verificacao.ChecaVinculo();
    QCOMPARE(c.textos(Prompter::Kind::Information), QStringList{mensagem});
    // Leaving warns only while a counted plan has no network, here whenever more than plan 1 is
    // open.
    c.verificacao.Sair();
    QCOMPARE(c.textos(Prompter::Kind::Warning),
             alteraveis.size() > 1 ? QStringList{"Informação incompleta. Persiste plano sem rede credenciada vinculada."}
                                   : QStringList{});
}

// Runs with a QCoreApplication, since these tests need no window.
QTEST_GUILESS_MAIN(TestManutencaoRede)
#include "tst_manutencaorede.moc"
