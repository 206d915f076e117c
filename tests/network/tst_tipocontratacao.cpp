/*
 * Checks TipoContratacao and its window TfrmCadTipoContratacao. The pure helpers map display texts
 * to stored codes and build the count label. Carrega and Grava read and write the contract type of
 * the establishments whose CD_TIPO_ESTB_SAUD is 2000. The window tests mark rows through the
 * pop-up menu, pick one cell's value from a list, open the report and handle the case with no
 * contracted establishments. Each test builds its own Cenario and compares against direct SQL
 * reads rather than against the class under test.
 */
#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QTableView>
#include <QtTest>

#include "data/TDmConexao.h"
#include "data/modules/SqlRows.h"
#include "data/modules/TDMReqInfo.h"
#include "network/TipoContratacao.h"
#include "network/ui/TfrmCadTipoContratacao.h"
#include "network/ui/TipoContratacaoModelo.h"
#include "support/DemoCopy.h"
#include "support/ModalCloser.h"
#include "support/ScriptedPrompter.h"

namespace {

// Members are built in declaration order, so demo exists before reqInfo is initialised from its
// connection.
struct Cenario {
    ScriptedPrompter prompter;
    DemoCopy demo;
    TDMReqInfo reqInfo{demo.conexao()};

    // Reference list taken straight from SQL: the establishments of type 2000, ordered by id.
    // Because of that ordering, two reads taken before and after a write line up row by row.
    QList<QVariantMap> contratualizados()
    {
        return SqlRows::read(demo.conexao().ADOConnection(),
                             QStringLiteral("SELECT ID_ESTB_SAUD, CD_CNPJ_ESTB_SAUD, CD_TIPO_CONTRATO_ESTB_SAUDE "
                                            "FROM TB_Estab_Saude WHERE CD_TIPO_ESTB_SAUD = 2000 ORDER BY ID_ESTB_SAUD"));
    }
    // Returns the stored code for one id. A NULL column comes back as a null QVariant, which
    // gravaOsMarcados checks after "< Não Informado >".
    QVariant tipo(int id)
    {
        return SqlRows::value(demo.conexao().ADOConnection(),
                              QStringLiteral("SELECT CD_TIPO_CONTRATO_ESTB_SAUDE FROM TB_Estab_Saude WHERE ID_ESTB_SAUD = ?"),
                              {id});
    }
};

} // namespace

class TestTipoContratacao : public QObject {
    Q_OBJECT

private slots:
    void textosECodigos_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("mostrado");
        QTest::newRow("direta") << "Direta" << "D" << "Direta";
        QTest::newRow("indireta") << "Indireta" << "I" << "Indireta";
        // Codigo matches the text exactly, case included, so "direta" gives an empty code. An
        // empty code is shown as "< Não Informado >".
        QTest::newRow("não informado") << "< Não Informado >" << "" << "< Não Informado >";
        QTest::newRow("outro texto") << "direta" << "" << "< Não Informado >";
    }

    void textosECodigos()
    {
        QFETCH(QString, texto);
        QFETCH(QString, codigo);
        QFETCH(QString, mostrado);
        QCOMPARE(TipoContratacao::Codigo(texto), codigo);
        QCOMPARE(TipoContratacao::Texto(codigo), mostrado);
    }

    void contagem()
    {
        QCOMPARE(TipoContratacao::TextoContagem(0), QStringLiteral("Nenhum Estabelecimento"));
        QCOMPARE(TipoContratacao::TextoContagem(1), QStringLiteral("1 Estabelecimento"));
        // The plural text ends with a space, and QCOMPARE compares it exactly.
        QCOMPARE(TipoContratacao::TextoContagem(26), QStringLiteral("26 Estabelecimentos "));
    }

    // Only the contracted establishments are listed, with their municipality, by document.
    void listaOsContratualizados()
    {
        Cenario cenario;
        TipoContratacao tipos(cenario.demo.conexao());
        const QList<TipoContratacao::Linha> linhas = tipos.Carrega();
        const QList<QVariantMap> esperados = cenario.contratualizados();
        // Only the count, membership by id, a non-empty uf and ascending cnpj order are checked,
        // not the row contents.
        QCOMPARE(linhas.size(), esperados.size());
        QSet<int> ids;
        for (const QVariantMap &linha : esperados)
            ids.insert(linha.value(QStringLiteral("ID_ESTB_SAUD")).toInt());
        for (qsizetype i = 0; i < linhas.size(); ++i) {
            QVERIFY(ids.contains(linhas.at(i).id));
            QVERIFY(!linhas.at(i).uf.isEmpty());
            if (i > 0)
                QVERIFY(linhas.at(i - 1).cnpj <= linhas.at(i).cnpj);
        }
    }

    // Ten marked rows take "Direta" together; "< Não Informado >" stores NULL; the rest stay as they were.
    void gravaOsMarcados()
    {
        Cenario cenario;
        TipoContratacao tipos(cenario.demo.conexao());
        const QList<QVariantMap> antes = cenario.contratualizados();
        // More than 12 rows are needed so that rows from index 10 on exist and stay untouched for
        // the final comparison.
        QVERIFY(antes.size() > 12);
        const QList<int> ids = DemoCopy::ints(antes, QStringLiteral("ID_ESTB_SAUD")).mid(0, 10);

        tipos.Grava(ids, QStringLiteral("Direta"));
        for (const int id : ids)
            QCOMPARE(cenario.tipo(id).toString(), QStringLiteral("D"));
        // Traced result: ids[0..2] become NULL, ids[3] becomes "I", and ids[4..9] keep "D".
        tipos.Grava(ids.mid(0, 3), QStringLiteral("< Não Informado >"));
        for (const int id : ids.mid(0, 3))
            QVERIFY(cenario.tipo(id).isNull());
        tipos.Grava(ids.mid(3, 1), QStringLiteral("Indireta"));
        QCOMPARE(cenario.tipo(ids.at(3)).toString(), QStringLiteral("I"));
        // Rows from index 10 on must equal the first read in full, type column included, showing
        // that Grava touched only the given ids.
        QCOMPARE(cenario.contratualizados().mid(10), antes.mid(10));
    }

    void janelaMarcaEscolheEMostraORelatorio()
    {
        Cenario cenario;
        TfrmCadTipoContratacao janela(cenario.demo.conexao(), cenario.reqInfo.Operadora());
        janela.show();
        const int total = int(cenario.contratualizados().size());
        QCOMPARE(janela.windowTitle(), QStringLiteral(" Informar tipo de contratualização dos estabelecimentos de saúde"));
        QCOMPARE(janela.findChild<QLabel *>(QStringLiteral("lblQuantidade"))->text(),
                 TipoContratacao::TextoContagem(total));
        QTableView *grade = janela.grade();
        QCOMPARE(grade->model()->rowCount(), total);

        // The pop-up menu over ten marked rows.
        for (int linha = 0; linha < 10; ++linha)
            grade->selectionModel()->select(grade->model()->index(linha, 0),
                                            QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // The action is looked up as a child of the grid and must also be in the grid's actions
        // list, the menu it is triggered from.
        QAction *direta = grade->findChild<QAction *>(QStringLiteral("mnuDireta"));
        QVERIFY(grade->actions().contains(direta));
        direta->trigger();
        for (int linha = 0; linha < 10; ++linha) {
            const QModelIndex tipo = grade->model()->index(linha, TipoContratacaoModelo::ColunaTipo);
            QCOMPARE(tipo.data().toString(), QStringLiteral("Direta"));
            // Rows changed through the menu are painted red. The pick-list change below is painted
            // blue.
            QCOMPARE(tipo.data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::red));
            // The grid shows a QSortFilterProxyModel, so the view row is mapped back to the source
            // row before reading its id.
            const int id = janela.modelo()->linha(
                qobject_cast<QSortFilterProxyModel *>(grade->model())->mapToSource(tipo).row()).id;
            QCOMPARE(cenario.tipo(id).toString(), QStringLiteral("D"));
        }

        // The pick list of one cell: the choice is written as soon as it is made.
        const QModelIndex celula = grade->model()->index(11, TipoContratacaoModelo::ColunaTipo);
        const int id = janela.modelo()->linha(qobject_cast<QSortFilterProxyModel *>(grade->model())->mapToSource(celula).row()).id;
        grade->setCurrentIndex(celula);
        // The pick list exists as a child of the grid once the current cell is set. Index 2 is the
        // entry that stores "I".
        auto *lista = grade->findChild<QComboBox *>(QStringLiteral("cmbListaEscolha"));
        QVERIFY(lista);
        lista->setCurrentIndex(2);
        // QComboBox::setCurrentIndex does not emit activated, which fires only on user
        // interaction, so the signal is emitted by hand to trigger the write.
        emit lista->activated(2);
        QCOMPARE(cenario.tipo(id).toString(), QStringLiteral("I"));
        QCOMPARE(celula.data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::blue));
        // Column 1 of the same row is not editable.
        QCOMPARE(grade->model()->flags(grade->model()->index(11, 1)) & Qt::ItemIsEditable, Qt::ItemFlags());

        // The closer is created before the click so it records the preview that opens. Each entry
        // is the window class and its title joined by a colon.
        ModalCloser closer;
        auto *relatorio = janela.findChild<QAbstractButton *>(QStringLiteral("btnRelatorio"));
        QVERIFY(relatorio->isEnabled());
        relatorio->click();
        QCOMPARE(closer.shown, QStringList{QStringLiteral(
                                   "TfrmPreviewQR:Relação de Estabelecimentos de Saúde sem Tipo de Contratualização Definida")});
    }

    void janelaSemContratualizados()
    {
        Cenario cenario;
        // Setting every establishment to type 1000 leaves none of type 2000. The window is checked
        // right after construction, without being shown.
        cenario.demo.exec(QStringLiteral("UPDATE TB_Estab_Saude SET CD_TIPO_ESTB_SAUD = 1000"));
        TfrmCadTipoContratacao janela(cenario.demo.conexao(), cenario.reqInfo.Operadora());
        QCOMPARE(janela.findChild<QLabel *>(QStringLiteral("lblQuantidade"))->text(),
                 QStringLiteral("Nenhum Estabelecimento"));
        QVERIFY(!janela.findChild<QAbstractButton *>(QStringLiteral("btnRelatorio"))->isEnabled());
    }
};

QTEST_MAIN(TestTipoContratacao)
#include "tst_tipocontratacao.moc"
