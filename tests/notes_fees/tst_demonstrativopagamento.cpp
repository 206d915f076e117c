#include <QtTest>

#include "notes_fees/DemonstrativoPagamento.h"
#include "platform/QelmError.h"
#include "support/DemoCopy.h"

namespace {

using Celulas = QMap<QString, qint64>;

struct Plano {
    QString dtRegistro; // yyyy-MM-dd (at midnight), another text as stored, or empty
    QString tpSituacao;
    QString tpTransferencia; // empty for NULL
    QString dtSituacao = QStringLiteral("2001-01-01");
    int statusEnvio = 0;
    QVariant cdSituacao = 1; // null: a code the situation table lacks
};

struct Taxa {
    double qtProdutos;
    QVariant origemOuData; // old fees: CD_OPER_ORIGEM; new fees: DT_PAGAMENTO
};

struct Cenario {
    QList<Plano> planos;
    QList<Taxa> antigas;
    QList<Taxa> novas;
};

QVariant nuloSeVazio(const QString &texto)
{
    if (texto.isEmpty())
        return {};
    return texto.size() == 10 ? QVariant(texto + QStringLiteral(" 00:00:00")) : QVariant(texto);
}

// The demo copy emptied of plans and fees, then holding the scenario's; the registrations are
// numbered in insertion order.
void carrega(DemoCopy &demo, const Cenario &cenario)
{
    for (const char *tabela : {"TB_PLANOS", "TB_TAXA", "TB_TAXA_ANTIGA", "RL_PLANOS_TAXA"})
        demo.exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(tabela)));
    int seq = 0;
    for (const Plano &plano : cenario.planos) {
        ++seq;
        demo.exec(
            "INSERT INTO TB_PLANOS (SEQ_PLANO, CD_OPER, NR_REG_PLANO, NM_PLANO, CD_SEGMENTACAO, "
            "CD_TIPO_CONTRATO, CD_ABRANGENCIA, CD_CLASSIF_PRODUTO, CD_SITUACAO, DT_SITUACAO, TP_SITUACAO, "
            "TP_TRANSFERENCIA, DT_REGISTRO, CD_STATUS_ENVIO, CD_CNPJ_ORIGEM, NM_OPER_ORIGEM) "
            "VALUES (?, '123455', ?, ?, 1, 1, 1, 1, ?, ?, ?, ?, ?, ?, '12345678000195', 'Origem')",
            {seq, QStringLiteral("4521%1").arg(100 - seq, 5, 10, QLatin1Char('0')),
             QStringLiteral("Plano %1").arg(seq), plano.cdSituacao, nuloSeVazio(plano.dtSituacao),
             plano.tpSituacao, plano.tpTransferencia.isEmpty() ? QVariant() : plano.tpTransferencia,
             nuloSeVazio(plano.dtRegistro), plano.statusEnvio});
    }
    seq = 0;
    for (const Taxa &taxa : cenario.antigas)
        demo.exec("INSERT INTO TB_TAXA_ANTIGA (SEQ_TAXA, CD_OPER, ID_PAGAMENTO, DT_PAGAMENTO, QT_PRODUTOS, "
                  "CD_OPER_ORIGEM) VALUES (?, '123455', ?, ?, ?, ?)",
                  {++seq, QStringLiteral("DOC%1").arg(seq),
                   QStringLiteral("2004-%1-01 00:00:00").arg(13 - seq, 2, 10, QLatin1Char('0')),
                   taxa.qtProdutos, taxa.origemOuData});
    for (const Taxa &taxa : cenario.novas)
        demo.exec("INSERT INTO TB_TAXA (SEQ_TAXA, CD_OPER, ID_PAGAMENTO, DT_PAGAMENTO, QT_PRODUTOS, LG_NOVO) "
                  "VALUES (?, '123455', ?, ?, ?, 'S')",
                  {++seq, QStringLiteral("DOC%1").arg(seq), taxa.origemOuData, taxa.qtProdutos});
}

const QString Rdc = QStringLiteral("2000-02-22");
const QString AposRdc = QStringLiteral("2000-02-23");

Celulas todas(const QList<qint64> &valores)
{
    const QStringList nomes = CelulasDemonstrativo().Valores().keys();
    Celulas celulas;
    for (int i = 0; i < nomes.size(); ++i)
        celulas.insert(nomes.at(i), valores.at(i));
    return celulas;
}

} // namespace

Q_DECLARE_METATYPE(Cenario)
Q_DECLARE_METATYPE(Plano)

class TestDemonstrativoPagamento : public QObject {
    Q_OBJECT

private slots:
    // Figures worked out by hand: each case names the cells it is about.
    void celulas_data()
    {
        QTest::addColumn<Cenario>("cenario");
        QTest::addColumn<Celulas>("esperado");

        // (A): plans 1-5, of which 1, 3 (no date) and 4 until the cut-off; plan 4 was also
        // cancelled before 2000 (B); plan 5 on 01/01/2000, so not (B). (C) plan 6 until the
        // cut-off, (D) plan 7 and (E) plan 8 after it. Sent: 1 and 6 until, 2 after; 3 is
        // transferred and 8 a partial portfolio transfer, so neither counts.
        // Old fees: 2.5 + 1 units without origin; 2 + 0.5 from origins, capped by the one (C) plan.
        // New fees: one on 10/06/2005 itself does not count; 1.5 + 2 after it do.
        QTest::newRow("every cell")
            << Cenario{{{Rdc, "N", "", "2001-01-01", 1},
                        {AposRdc, "N", "", "2001-01-01", 1},
                        {"", "T", "", "2001-01-01", 1},
                        {"1999-05-01", "C", "", "1999-12-31"},
                        {"2001-01-01", "C", "", "2000-01-01"},
                        {"1998-01-01", "N", "T", "2001-01-01", 1},
                        {"2003-01-01", "N", "B"},
                        {"2004-01-01", "N", "P", "2001-01-01", 1}},
                       {{2.5, "   "}, {1, QVariant()}, {2, "000111"}, {0.5, "000222"}},
                       {{5, "2005-06-10 00:00:00"}, {1.5, "2005-06-11 00:00:00"}, {2, "2010-01-01 00:00:00"}}}
            << todas({3, 2, 1, 0, 1, 0, 0, 1, 0, 1, 3, 3, // A1 .. F2
                      3, 1, 3, 7, 6, 1,                   // G1 .. M1
                      4, 7, 7, 2, 1, 3, 2, 4, 4});        // N1 .. P3

        // A plan cancelled before 2000 whose situation code is unknown is in (B) only, so F1 is
        // -1 while L1 counts the lists' rows (1 - 1); N1 adds G1 + H1 - F2 only when positive.
        QTest::newRow("cancelled outside (A)")
            << Cenario{{{"1999-01-01", "C", "", "1999-06-01", 0, QVariant()}, {AposRdc, "N", ""}},
                       {{3, ""}},
                       {}}
            << Celulas{{"A1", 0}, {"A2", 1}, {"B1", 1}, {"F1", -1},
                       {"F2", 1}, {"L1", 0}, {"N1", 2}, {"M1", 3}};
        // Read as the database reads them: a fraction of a second, no seconds, a Julian day (22/02/2000).
        QTest::newRow("registration dates in other forms")
            << Cenario{{{"2000-02-22T23:59:59.999", "N", ""}, {"2000-02-23 00:00", "N", ""}, {"2451596.5", "N", ""}},
                       {},
                       {}}
            << Celulas{{"A1", 2}, {"A2", 1}};
        QTest::newRow("half units truncate")
            << Cenario{{}, {{0.5, ""}, {0.5, ""}, {0.5, ""}}, {}} << Celulas{{"G1", 1}, {"J1", 1}, {"N1", 1}};
        QTest::newRow("tenths add up exactly") << Cenario{{},
                                                          {},
                                                          {{0.7, "2006-01-01 00:00:00"},
                                                           {0.2, "2006-01-01 00:00:00"},
                                                           {0.1, "2006-01-01 00:00:00"}}}
                                               << Celulas{{"I1", 1}, {"J1", 1}};
        QTest::newRow("thirds add up to one")
            << Cenario{{}, {{1.0 / 3, ""}, {1.0 / 3, ""}, {1.0 / 3, ""}}, {}} << Celulas{{"G1", 1}, {"J1", 1}};
        QTest::newRow("origin capped by total transfers")
            << Cenario{{{Rdc, "N", "T"}, {Rdc, "N", "T"}, {AposRdc, "N", "T"}}, {{5, "000111"}}, {}}
            << Celulas{{"C1", 2}, {"C2", 1}, {"H1", 3}, {"L1", 3}, {"M1", 0}};
        QTest::newRow("origin below total transfers")
            << Cenario{{{Rdc, "N", "T"}, {Rdc, "N", "T"}, {AposRdc, "N", "T"}}, {{2.9, "000111"}}, {}}
            << Celulas{{"H1", 2}, {"M1", -1}};
        QTest::newRow("negative and zero units")
            << Cenario{{{Rdc, "N", "", "2001-01-01", 1}},
                       {{-1.5, ""}, {0, ""}, {1, ""}},
                       {{-2, "2006-01-01 00:00:00"}, {0, "2006-01-01 00:00:00"}}}
            << Celulas{{"G1", 0}, {"I1", -2}, {"J1", -2}, {"M1", -3}, {"N1", -2},
                       {"O1", 1}, {"P1", -3}, {"P2", -3}, {"P3", -3}};
    }

    // A registration date that cannot be read stops the statement with a message naming it,
    // whether the plan is in a list or only among the sent ones.
    void dataIlegivel_data()
    {
        QTest::addColumn<Plano>("plano");
        QTest::newRow("provisional registration") << Plano{"22/02/2000", "N", ""};
        QTest::newRow("sent only") << Plano{"ontem", "N", "", "2001-01-01", 1, QVariant()};
    }

    void dataIlegivel()
    {
        QFETCH(Plano, plano);
        DemoCopy demo;
        carrega(demo, Cenario{{plano}, {}, {}});
        try {
            DemonstrativoPagamento demonstrativo(demo.conexao());
            QFAIL("the statement was computed");
        } catch (const QelmError &erro) {
            // The date is named as the database holds it (a time may follow the typed day).
            QVERIFY2(erro.text().startsWith(QStringLiteral("A data de registro \"") + plano.dtRegistro) &&
                         erro.text().endsWith(QStringLiteral("\" de um plano não pôde ser lida; o demonstrativo não "
                                                             "foi calculado.")),
                     qPrintable(erro.text()));
        }
    }

    void celulas()
    {
        QFETCH(Cenario, cenario);
        QFETCH(Celulas, esperado);
        DemoCopy demo;
        carrega(demo, cenario);
        const Celulas valores = DemonstrativoPagamento(demo.conexao()).Celulas().Valores();
        for (auto celula = esperado.cbegin(); celula != esperado.cend(); ++celula) {
            QVERIFY2(valores.contains(celula.key()), qPrintable(celula.key()));
            QCOMPARE(QStringLiteral("%1=%2").arg(celula.key()).arg(valores.value(celula.key())),
                     QStringLiteral("%1=%2").arg(celula.key()).arg(celula.value()));
        }
    }

    // The summary list in its order; a plans-grid value not above 0 is empty and its total adds
    // what shows, while the balance rows show negative values.
    void resumo()
    {
        DemoCopy demo;
        carrega(demo,
                Cenario{{{"1999-01-01", "C", "", "1999-06-01", 0, QVariant()}, {AposRdc, "N", ""}}, {}, {}});
        const ListaDemonstrativo resumo = DemonstrativoPagamento(demo.conexao()).Resumo();
        QCOMPARE(resumo.planilha, QStringLiteral("Resumo do demonstrativo"));
        QStringList linhas;
        for (const QVariantMap &linha : resumo.linhas)
            linhas << QStringList{linha.value("descricao").toString(), linha.value("ateRDC600").toString(),
                                  linha.value("aposRDC600").toString(), linha.value("Total").toString()}
                          .join(u'|');
        QCOMPARE(linhas, QStringList({"Planos|||",
                                      "(A) Planos com registro provisório||1|1",
                                      "(B) Planos cancelados antes de 01/01/2000|1||1",
                                      "(C) Planos de transferência total de carteira|||0",
                                      "(D) Planos de transferência parcial de beneficiários|||0",
                                      "(E) Planos de transferência parcial de carteira|||0",
                                      "TOTAL de Planos a serem pagos (A-B)+C+D||1|1",
                                      "|||",
                                      "Taxas pagas|||",
                                      "TRPs pagas pela operadora até 10/06/2005|||0",
                                      "TRPs pagas pela operadora origem|||0",
                                      "TRPs pagas pela operadora após 10/06/2005|||0",
                                      "TOTAL de taxas pagas (em TRP)|||0",
                                      "Total de planos a serem pagos|||0",
                                      "SALDO em TRP (taxas - planos)|||0",
                                      "|||",
                                      "Envio de Planos|||",
                                      "(A) Quantidade de TRPs disponíveis conforme o plano|0|0|0",
                                      "(B) Planos a serem pagos já enviados para KDV|0|0|0",
                                      "SALDO atual em TRP para novo envio (A-B)|0|0|0"}));
    }

    // Each list in its order with its columns; a plan lacking a joined code is left out of (A).
    void listas()
    {
        DemoCopy demo;
        carrega(
            demo,
            Cenario{{{Rdc, "N", ""}, {Rdc, "N", ""}, {Rdc, "N", "", "2001-01-01", 0, 99}, {Rdc, "N", "B"}},
                    {{1, ""}, {1, "000111"}},
                    {}});
        const DemonstrativoPagamento demonstrativo(demo.conexao());
        const ListaDemonstrativo &a = demonstrativo.Planos(DemonstrativoPagamento::ComRegistroProvisorio);
        QCOMPARE(a.linhas.size(), 2);
        QCOMPARE(a.linhas.at(0).value("NR_REG_PLANO").toString(), QStringLiteral("452100098"));
        QCOMPARE(a.linhas.at(1).value("NR_REG_PLANO").toString(), QStringLiteral("452100099"));
        QCOMPARE(a.linhas.at(0).value("DE_CLASSIF_PRODUTO").toString(), QStringLiteral("Plano de Saúde"));
        QCOMPARE(a.linhas.at(0).value("DE_SITUACAO").toString(), QStringLiteral("Ativo"));

        const ListaDemonstrativo &d =
            demonstrativo.Planos(DemonstrativoPagamento::TransferenciaBeneficiarios);
        QCOMPARE(d.linhas.size(), 1);
        QCOMPARE(d.linhas.at(0).value("CD_CNPJ_ORIGEM").toString(), QStringLiteral("12345678000195"));
        QStringList titulos;
        for (const ListaDemonstrativo::Coluna &coluna : d.colunas)
            titulos << coluna.titulo;
        QCOMPARE(titulos, QStringList({"Registro", "Plano", "Data Registro", "Contratação", "Segmentação",
                                       "Abrangência", "Situação do Plano", "CNPJ Operadora Origem",
                                       "Nome da Operadora Origem", "Data Situação"}));
        for (const ListaDemonstrativo::Coluna &coluna : d.colunas)
            QVERIFY2(d.linhas.at(0).contains(coluna.campo), qPrintable(coluna.campo));

        const ListaDemonstrativo &taxas = demonstrativo.Taxas();
        QCOMPARE(taxas.linhas.size(), 2);
        QVERIFY(taxas.linhas.at(0).value("DT_PAGAMENTO").toString() <
                taxas.linhas.at(1).value("DT_PAGAMENTO").toString());
        for (const ListaDemonstrativo::Coluna &coluna : taxas.colunas)
            QVERIFY2(taxas.linhas.at(0).contains(coluna.campo), qPrintable(coluna.campo));
    }
};

QTEST_GUILESS_MAIN(TestDemonstrativoPagamento)
#include "tst_demonstrativopagamento.moc"
