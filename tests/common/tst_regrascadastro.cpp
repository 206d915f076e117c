/*
 * Tests RegrasCadastro, the rules for a record form, without creating an application object.
 * Disponibilidade takes a Situacao and decides which actions and the data panel are enabled. The
 * Situacao holds the edit state, current row, total, permissions and an optional LG_NOVO value.
 * SufixoTitulo, TextoOrigem and TextoQuantidade give the title suffix, the origin label with its
 * colour, and the record count text.
 */
#include <QTest>

#include "common/RegrasCadastro.h"

using Estado = RegrasCadastro::Estado;
using Situacao = RegrasCadastro::Situacao;

Q_DECLARE_METATYPE(RegrasCadastro::Situacao)
Q_DECLARE_METATYPE(RegrasCadastro::Estado)

class TestRegrasCadastro : public QObject {
    Q_OBJECT

private slots:
    void disponibilidade_data();
    void disponibilidade();
    void sufixoTitulo_data();
    void sufixoTitulo();
    void textoOrigem_data();
    void textoOrigem();
    void textoQuantidade_data();
    void textoQuantidade();
};

namespace {

// Marks a data set as present; the permissions keep their defaults, which the rows show allow
// insert, edit and delete.
Situacao situacao(Estado estado, int linha, int total)
{
    Situacao s;
    s.temDados = true;
    s.estado = estado;
    s.linha = linha;
    s.total = total;
    return s;
}

// Supplies the LG_NOVO column and its value, which decides whether delete and edit stay available.
Situacao comLgNovo(Situacao s, const QString &lgNovo)
{
    s.temLgNovo = true;
    s.lgNovo = lgNovo;
    return s;
}

Situacao semPermissoes(Situacao s)
{
    s.permiteIncluir = s.permiteAlterar = s.permiteExcluir = false;
    return s;
}

} // namespace

// Enabled actions as a string, in the order: adicionar excluir alterar anterior proximo
// pesquisar cadastrar cancelar sair, then the data panel; "1" enabled.
void TestRegrasCadastro::disponibilidade_data()
{
    QTest::addColumn<Situacao>("situacao");
    QTest::addColumn<QString>("esperado");

    QTest::newRow("middle record") << situacao(Estado::Consulta, 1, 3) << "1111110010";
    // On the first row anterior goes off, and on the last row proximo does.
    QTest::newRow("first record") << situacao(Estado::Consulta, 0, 3) << "1110110010";
    QTest::newRow("last record") << situacao(Estado::Consulta, 2, 3) << "1111010010";
    QTest::newRow("only record") << situacao(Estado::Consulta, 0, 1) << "1110010010";
    // With no rows, search and navigation go off, while adicionar, excluir and alterar stay on.
    QTest::newRow("empty") << situacao(Estado::Consulta, -1, 0) << "1110000010";
    // While inserting or editing, only cadastrar and cancelar are on and the panel accepts input;
    // sair is off too.
    QTest::newRow("inserting") << situacao(Estado::Inclusao, 1, 3) << "0000001101";
    QTest::newRow("editing") << situacao(Estado::Alteracao, 1, 3) << "0000001101";
    // A Situacao without a data set gives the same result as an edit state.
    QTest::newRow("no data set") << Situacao{} << "0000001101";
    // Without permissions, add, delete and edit go off, while navigation and search remain.
    QTest::newRow("viewer") << semPermissoes(situacao(Estado::Consulta, 1, 3)) << "0001110010";
    QTest::newRow("LG_NOVO S") << comLgNovo(situacao(Estado::Consulta, 1, 3), "S") << "1111110010";
    // Only an exact upper-case "S" keeps excluir and alterar; "N", an empty value or a lower-case
    // "s" turns them off, while adicionar stays on.
    QTest::newRow("LG_NOVO N") << comLgNovo(situacao(Estado::Consulta, 1, 3), "N") << "1001110010";
    QTest::newRow("LG_NOVO empty") << comLgNovo(situacao(Estado::Consulta, 1, 3), "") << "1001110010";
    QTest::newRow("LG_NOVO lower s") << comLgNovo(situacao(Estado::Consulta, 1, 3), "s") << "1001110010";
    // Missing permissions win over LG_NOVO "S".
    QTest::newRow("LG_NOVO S, viewer")
        << semPermissoes(comLgNovo(situacao(Estado::Consulta, 1, 3), "S")) << "0001110010";
}

void TestRegrasCadastro::disponibilidade()
{
    QFETCH(Situacao, situacao);
    QFETCH(QString, esperado);

    const RegrasCadastro::Acoes a = RegrasCadastro::Disponibilidade(situacao);
    QString obtido;
    // The order of this list must match the character positions in the expected strings.
    for (const bool ativo : {a.actAdicionar, a.actExcluir, a.actAlterar, a.actAnterior,
                             a.actProximo, a.actPesquisar, a.actCadastrar, a.actCancelar,
                             a.actSair, a.painelDadosAceitaEntrada})
        obtido += ativo ? u'1' : u'0';
    QCOMPARE(obtido, esperado);
}

void TestRegrasCadastro::sufixoTitulo_data()
{
    QTest::addColumn<Estado>("estado");
    QTest::addColumn<QString>("sufixo");

    QTest::newRow("browse") << Estado::Consulta << " [Consulta]";
    QTest::newRow("insert") << Estado::Inclusao << " [Inclusão]";
    QTest::newRow("edit") << Estado::Alteracao << " [Alteraão]";
}

void TestRegrasCadastro::sufixoTitulo()
{
    QFETCH(Estado, estado);
    QFETCH(QString, sufixo);

    QCOMPARE(RegrasCadastro::SufixoTitulo(estado), sufixo);
}

void TestRegrasCadastro::textoOrigem_data()
{
    QTest::addColumn<bool>("temLgNovo");
    QTest::addColumn<QString>("lgNovo");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("cor");

    QTest::newRow("entered here") << true << "S" << "Cadastrado pelo Qelm" << int(Qt::black);
    QTest::newRow("sent by KDV") << true << "N" << "Enviado pela KDV" << int(Qt::darkBlue);
    // An unknown value, or a missing column, gives empty text; the colour is then not compared.
    QTest::newRow("other value") << true << "X" << "" << int(Qt::black);
    QTest::newRow("no column, S") << false << "S" << "" << int(Qt::black);
    QTest::newRow("no column, N") << false << "N" << "" << int(Qt::black);
}

void TestRegrasCadastro::textoOrigem()
{
    QFETCH(bool, temLgNovo);
    QFETCH(QString, lgNovo);
    QFETCH(QString, texto);
    QFETCH(int, cor);

    const RegrasCadastro::Origem origem = RegrasCadastro::TextoOrigem(temLgNovo, lgNovo);
    QCOMPARE(origem.texto, texto);
    if (!texto.isEmpty())
        QCOMPARE(int(origem.cor), cor);
}

void TestRegrasCadastro::textoQuantidade_data()
{
    QTest::addColumn<int>("total");
    QTest::addColumn<QString>("texto");

    QTest::newRow("none") << 0 << "0 Registro(s)";
    QTest::newRow("hundreds") << 999 << "999 Registro(s)";
    // Counts use a dot as thousands separator, so 1234567 shows as "1.234.567".
    QTest::newRow("thousands") << 1234 << "1.234 Registro(s)";
    QTest::newRow("millions") << 1234567 << "1.234.567 Registro(s)";
}

void TestRegrasCadastro::textoQuantidade()
{
    QFETCH(int, total);
    QFETCH(QString, texto);

    QCOMPARE(RegrasCadastro::TextoQuantidade(total), texto);
}

QTEST_APPLESS_MAIN(TestRegrasCadastro)
#include "tst_regrascadastro.moc"
