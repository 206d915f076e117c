/*
 * Drives the TFrameFiltro filter frame as a user would and checks the condition it builds. campos
 * describes five fields, one per condition type: text, integer, decimal, date and lookup. aplica
 * plays a row's steps on the frame's child widgets, found by object name. condicao checks the SQL
 * fragment and bound values from MontaFiltro when no message appears. recusa checks the error
 * messages and where focus ends when input is refused. semColunas covers a frame with no fields. A
 * ScriptedPrompter captures every message in the tests that install one.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include "widgets/TFrameFiltro.h"
#include "support/ScriptedPrompter.h"

using Tipo = FiltroCondicao::Tipo;

namespace {

QList<TFrameFiltro::Campo> campos()
{
    // The lookup field is listed as DE_UF but filters on CD_UF, offering code and description
    // pairs; the "lookup" row picks "Bahia" and binds "BA".
    TFrameFiltro::Campo uf{QStringLiteral("Estado"),
                           {QStringLiteral("DE_UF"), {}, Tipo::Pesquisa, QStringLiteral("CD_UF"), true},
                           0,
                           {}};
    uf.valores = {{QStringLiteral("BA"), QStringLiteral("Bahia")},
                  {QStringLiteral("SP"), QStringLiteral("São Paulo")}};
    // Nome carries prefix P and size 5: the SQL qualifies it as P.NM_PESSOA, and a typed "Joaquim"
    // is cut to "Joaqu".
    return {
        {QStringLiteral("Nome"),
         {QStringLiteral("NM_PESSOA"), QStringLiteral("P"), Tipo::Texto, {}, true},
         5,
         {}},
        {QStringLiteral("Quantidade"), {QStringLiteral("QT_VIDAS"), {}, Tipo::Inteiro, {}, true}, 0, {}},
        {QStringLiteral("Valor"), {QStringLiteral("VL_TAXA"), {}, Tipo::Decimal, {}, true}, 0, {}},
        {QStringLiteral("Data"), {QStringLiteral("DT_ENVIO"), {}, Tipo::Data, {}, true}, 0, {}},
        uf,
    };
}

// A missing widget name ends the run with qFatal instead of handing null to the caller.
template <typename T> T *filho(const TFrameFiltro &frame, const char *nome)
{
    auto *w = frame.findChild<T *>(QLatin1String(nome));
    if (!w)
        qFatal("no widget %s", nome);
    return w;
}

// Does what the user does, as "box=text" steps separated by "|": text is typed into a text box,
// a check box named alone is ticked, a list takes the entry starting with the text, and "tab"
// leaves the box that has the focus.
void aplica(TFrameFiltro &frame, const QString &entrada)
{
    // SkipEmptyParts makes an empty entry play no steps at all.
    for (const QString &passo : entrada.split(u'|', Qt::SkipEmptyParts)) {
        const QString caixa = passo.section(u'=', 0, 0);
        // section(1) keeps everything after the first '=', so "cmbOperador=>=" yields ">=" intact.
        const QString valor = passo.section(u'=', 1);
        if (caixa == u"tab") {
            // Tab goes to the box last typed in. Leaving it runs that box's own check, which
            // recusa sees as an extra message.
            QTest::keyClick(frame.focusWidget(), Qt::Key_Tab);
        } else if (caixa.startsWith(u"chk")) {
            filho<QCheckBox>(frame, caixa.toLatin1())->setChecked(true);
        } else if (caixa.startsWith(u"cmb")) {
            auto *lista = filho<QComboBox>(frame, caixa.toLatin1());
            // setCurrentIndex(-1) clears the selection when no entry starts with the text.
            lista->setCurrentIndex(lista->findText(valor, Qt::MatchStartsWith));
        } else {
            auto *caixaTexto = filho<QLineEdit>(frame, caixa.toLatin1());
            caixaTexto->setFocus();
            // The cursor is moved to the start, so typing begins at the first position of the box.
            caixaTexto->home(false);
            QTest::keyClicks(caixaTexto, valor);
        }
    }
}

} // namespace

class TestFrameFiltro : public QObject {
    Q_OBJECT

private slots:
    void condicao_data();
    void condicao();
    void recusa_data();
    void recusa();
    void semColunas();
};

void TestFrameFiltro::condicao_data()
{
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("entrada");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariantList>("params");

    // An empty entry builds no condition: empty SQL and no parameters.
    QTest::newRow("text, empty") << "NM_PESSOA"
                                 << ""
                                 << "" << QVariantList{};
    // Without chkMaiusculas each letter becomes a GLOB class of both cases, and chkQualquerParte
    // adds a leading *, so "jo" becomes *[jJ][oO]*. With chkMaiusculas, in the next row, case is
    // kept and only a trailing * is added.
    QTest::newRow("text, any part, any case") << "NM_PESSOA"
                                              << "edtTexto=jo|chkQualquerParte"
                                              << "P.NM_PESSOA GLOB ?" << QVariantList{"*[jJ][oO]*"};
    QTest::newRow("text, cut to the field's size") << "NM_PESSOA"
                                                   << "edtTexto=Joaquim|chkMaiusculas"
                                                   << "P.NM_PESSOA GLOB ?" << QVariantList{"Joaqu*"};
    QTest::newRow("integer, different") << "QT_VIDAS"
                                        << "cmbOperador=<>|edtNumero=5"
                                        << "QT_VIDAS <> ?" << QVariantList{5};
    // The integer box drops the comma, so "1,5" reads as 15.
    QTest::newRow("integer refuses a comma") << "QT_VIDAS"
                                             << "edtNumero=1,5"
                                             << "QT_VIDAS = ?" << QVariantList{15};
    // "1.234,5" reads as 1234.5: a dot for thousands and a comma for decimals.
    QTest::newRow("decimal with thousands") << "VL_TAXA"
                                            << "cmbOperador=>=|edtNumero=1.234,5"
                                            << "VL_TAXA >= ?" << QVariantList{1234.5};
    // Dates typed as DDMMYYYY become a range covering whole days, from 00:00:00 on the first to
    // 23:59:59 on the last.
    QTest::newRow("date") << "DT_ENVIO"
                          << "edtDataInicial=01022024|edtDataFinal=29022024"
                          << "DT_ENVIO BETWEEN ? AND ?"
                          << QVariantList{"2024-02-01 00:00:00", "2024-02-29 23:59:59"};
    QTest::newRow("lookup") << "DE_UF"
                            << "cmbPesquisa=Bahia"
                            << "CD_UF = ?" << QVariantList{"BA"};
    QTest::newRow("lookup, nothing chosen") << "DE_UF"
                                            << ""
                                            << "" << QVariantList{};
}

void TestFrameFiltro::condicao()
{
    QFETCH(QString, campo);
    QFETCH(QString, entrada);
    QFETCH(QString, sql);
    QFETCH(QVariantList, params);
    ScriptedPrompter prompter;
    TFrameFiltro frame;
    frame.DefineTabela(campos());
    // The field is chosen by its lowercased name, while recusa passes the name as given, so
    // together they check that DefineCampo ignores case.
    frame.DefineCampo(campo.toLower());

    aplica(frame, entrada);

    QVERIFY(frame.FiltroValido());
    const FiltroCondicao::Condicao condicao = frame.MontaFiltro();
    QCOMPARE(condicao.sql, sql);
    QCOMPARE(condicao.params, params);
    QVERIFY(prompter.messages.isEmpty());

    // After LimpaFiltro, MontaFiltro must build nothing for every row.
    frame.LimpaFiltro();
    QVERIFY(frame.MontaFiltro().sql.isEmpty());
}

void TestFrameFiltro::recusa_data()
{
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("entrada");
    QTest::addColumn<QStringList>("mensagens");
    QTest::addColumn<QString>("foco");

    // The tab step produces one message on leaving the box, and FiltroValido then shows a second
    // one that ends in a period.
    QTest::newRow("unreadable initial date")
        << "DT_ENVIO"
        << "edtDataInicial=31022024|tab" << QStringList{"Data inicial inválida", "Data inicial inválida."}
        << "edtDataInicial";
    QTest::newRow("unreadable final date")
        << "DT_ENVIO"
        << "edtDataInicial=01022024|edtDataFinal=0102|tab"
        << QStringList{"Data final inválida", "Data final inválida."} << "edtDataFinal";
    // With no tab step only FiltroValido checks, and an empty final date is refused with a single
    // message.
    QTest::newRow("no final date") << "DT_ENVIO"
                                   << "edtDataInicial=01022024" << QStringList{"Data final inválida."}
                                   << "edtDataFinal";
    // A reversed period sends focus back to the initial date.
    QTest::newRow("final before initial")
        << "DT_ENVIO"
        << "edtDataInicial=10022024|edtDataFinal=09022024"
        << QStringList{"Período inválido. Data inicial posterior à data final."} << "edtDataInicial";
    QTest::newRow("unreadable number") << "VL_TAXA"
                                       << "edtNumero=1.2" << QStringList{"Valor inválido."} << "edtNumero";
}

void TestFrameFiltro::recusa()
{
    QFETCH(QString, campo);
    QFETCH(QString, entrada);
    QFETCH(QStringList, mensagens);
    QFETCH(QString, foco);
    ScriptedPrompter prompter;
    TFrameFiltro frame;
    frame.DefineTabela(campos());
    frame.DefineCampo(campo);
    frame.show();
    // Focus changes need an active window; the tab steps and the final focusWidget check rely on
    // it.
    QVERIFY(QTest::qWaitForWindowActive(&frame));

    aplica(frame, entrada);

    QVERIFY(!frame.FiltroValido());
    QStringList mostradas;
    for (const auto &mensagem : std::as_const(prompter.messages)) {
        // Every message shown on refusal must be of kind Error.
        QCOMPARE(mensagem.kind, Prompter::Kind::Error);
        mostradas.append(mensagem.text);
    }
    QCOMPARE(mostradas, mensagens);
    QCOMPARE(frame.focusWidget()->objectName(), foco);
}

void TestFrameFiltro::semColunas()
{
    TFrameFiltro frame;
    // With no fields the field list is disabled, yet the empty filter counts as valid and builds
    // nothing.
    QVERIFY(!filho<QComboBox>(frame, "cmbCampo")->isEnabled());
    QVERIFY(frame.FiltroValido());
    QVERIFY(frame.MontaFiltro().sql.isEmpty());

    frame.DefineTabela(campos());
    QVERIFY(filho<QComboBox>(frame, "cmbCampo")->isEnabled());
    // Defining the table enables the list and selects the first field, Nome.
    QCOMPARE(filho<QComboBox>(frame, "cmbCampo")->currentText(), QStringLiteral("Nome"));
}

QTEST_MAIN(TestFrameFiltro)
#include "tst_framefiltro.moc"
