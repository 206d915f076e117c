/*
 * A read-only browser over TB_CLAUSULA_OPERADORA, built on the TfrmModeloCadastro template. The
 * constructor builds the fields, binds three of them to the table model and turns off insert,
 * alter and delete. Each time the template shows a row it calls AtualizaDados. That method turns
 * the record into a map, has TdmClausula compute the derived fields, and fills the theme, the
 * publication label, the attribute panel and the status from the map. The technical-understanding
 * text arrives separately, through the callback registered with TdmClausula, and the destructor
 * unregisters it.
 */
#include "TfrmCadClausula.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSqlRecord>
#include <QSqlTableModel>
#include <QToolBar>
#include <QVBoxLayout>

#include "PainelAtributoClausula.h"
#include "TfrmDlgPrintClausula.h"
#include "clauses/TdmClausula.h"
#include "data/TDmConexao.h"
#include "data/modules/SqlRows.h"
#include "platform/QelmError.h"
#include "widgets/TfrmConsulta.h"

namespace {

// The clause table's key column. It is used to read the plan links, check the status, hide the key
// in the search and find the chosen row.
const QString kChave = QStringLiteral("CD_CLAUSULA_OPERADORA");

// Copies every field of the record into a name-to-value map, the form that CalculaCampos and
// mostraStatus work on.
QVariantMap comoMapa(const QSqlRecord &registro)
{
    QVariantMap mapa;
    for (int i = 0; i < registro.count(); ++i)
        mapa.insert(registro.fieldName(i), registro.value(i));
    return mapa;
}

void pinta(QLabel *rotulo, const QString &texto, const QColor &cor)
{
    rotulo->setText(texto);
    // Sets the colour through the palette's WindowText role, which is the role a QLabel uses to
    // draw its text.
    QPalette paleta = rotulo->palette();
    paleta.setColor(QPalette::WindowText, cor);
    rotulo->setPalette(paleta);
}

} // namespace

TfrmCadClausula::TfrmCadClausula(const ReportServices &servicos, TdmClausula &clausula, QWidget *parent)
    : TfrmModeloCadastro(parent), m_servicos(servicos), m_clausula(clausula)
{
    setObjectName(QStringLiteral("TfrmCadClausula"));
    const QString titulo = QStringLiteral(" Cadastro de Dispositivos Contratuais");
    pnlTitulo->setText(titulo);
    montaCampos();
    SetTitulo(QStringLiteral("Cadastro de Cláusula"));

    // All three are refused here, and AtualizaAcoes also hides their actions on every refresh.
    SetPermiteIncluir(false);
    SetPermiteAlterar(false);
    SetPermiteExcluir(false);

    // TdmClausula delivers the understanding text through this callback, so memEntendimento is
    // filled from outside AtualizaDados, which only clears it.
    m_clausula.RegistraJanela([this](const QString &texto) { memEntendimento->setPlainText(texto); });
    // DISTINCT gives one row per clause linked to any plan. The set is built once here and is not
    // refreshed while the window stays open.
    for (const QVariantMap &vinculo :
         SqlRows::read(m_servicos.conexao.ADOConnection(),
                       QStringLiteral("SELECT DISTINCT CD_CLAUSULA_OPERADORA FROM RL_PLANO_CLAUSULA")))
        m_vinculadas.insert(vinculo.value(kChave).toInt());

    auto *clausulas = new QSqlTableModel(this, m_servicos.conexao.ADOConnection());
    clausulas->setTable(QStringLiteral("TB_CLAUSULA_OPERADORA"));
    clausulas->setSort(clausulas->fieldIndex(kChave), Qt::AscendingOrder);
    DefineCadastroFiltrado(clausulas, {});
    // Fields are mapped only when the template holds a model after DefineCadastroFiltrado.
    if (cadastro()) {
        MapeiaCampo(edtCodigo, QStringLiteral("CD_IDENTIFICACAO_TEXTO"));
        MapeiaCampo(edtIdentificacao, QStringLiteral("DE_CLAUSULA_OPERADORA"));
        MapeiaCampo(memTexto, QStringLiteral("TX_CLAUSULA_OPERADORA"));
    }
    resize(720, 640);
}

TfrmCadClausula::~TfrmCadClausula()
{
    // Unregisters the callback so that later calls from TdmClausula no longer reach this window's
    // editor.
    m_clausula.RegistraJanela({});
}

void TfrmCadClausula::montaCampos()
{
    cbxTema = new QComboBox(pnlDados);
    cbxTema->setObjectName(QStringLiteral("cbxTema"));
    // The item data is the type code, which AtualizaDados matches with findData. The combo is not
    // bound to the table model.
    for (const QVariantMap &tipo : m_clausula.cdsLkpTipoClausula())
        cbxTema->addItem(tipo.value(QStringLiteral("DE_TIPO_CLAUSULA")).toString(),
                         tipo.value(QStringLiteral("CD_TIPO_CLAUSULA")));
    edtTipoTema = new QLineEdit(pnlDados);
    edtTipoTema->setObjectName(QStringLiteral("edtTipoTema"));
    edtTipoTema->setReadOnly(true);
    edtCodigo = new QLineEdit(pnlDados);
    edtCodigo->setObjectName(QStringLiteral("edtCodigo"));
    edtCodigo->setMaxLength(20);
    edtIdentificacao = new QLineEdit(pnlDados);
    edtIdentificacao->setObjectName(QStringLiteral("edtIdentificacao"));
    edtIdentificacao->setMaxLength(100);
    // Outside the data panel, which is disabled while browsing: the long texts stay readable and
    // scrollable; this window never edits them.
    memTexto = new QPlainTextEdit(this);
    memTexto->setObjectName(QStringLiteral("memTexto"));
    memTexto->setReadOnly(true);
    memEntendimento = new QPlainTextEdit(this);
    memEntendimento->setObjectName(QStringLiteral("memEntendimento"));
    memEntendimento->setReadOnly(true);
    pnlAtributo = new PainelAtributoClausula(m_servicos.lookup, pnlDados);

    auto *campos = new QFormLayout(pnlDados);
    campos->addRow(QStringLiteral("Tema"), cbxTema);
    campos->addRow(QStringLiteral("Tipo do Tema"), edtTipoTema);
    campos->addRow(QStringLiteral("Código da Identificação"), edtCodigo);
    campos->addRow(QStringLiteral("Identificação do Texto"), edtIdentificacao);
    // A whole-width row, because the panel carries its own label and combo side by side.
    campos->addRow(pnlAtributo);
    // The long texts take the whole width, their captions above them.
    auto *textos = new QVBoxLayout;
    textos->addWidget(new QLabel(QStringLiteral("Texto do Dispositivo"), this));
    textos->addWidget(memTexto, 1);
    textos->addWidget(new QLabel(QStringLiteral("Entendimento Técnico e Referencial Normativo Legal"), this));
    textos->addWidget(memEntendimento, 1);

    // Outside the data panel, which is disabled while browsing and would grey their colours.
    lblPublicado = new QLabel(this);
    lblPublicado->setObjectName(QStringLiteral("lblPublicado"));
    QFont negrito = lblPublicado->font();
    negrito.setBold(true);
    lblPublicado->setFont(negrito);
    lblStatus = new QLabel(this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblStatus->setFont(negrito);
    auto *marcas = new QHBoxLayout;
    marcas->addWidget(lblStatus);
    marcas->addStretch();
    marcas->addWidget(lblPublicado);
    // Relies on the template's layout being a QVBoxLayout that contains pnlDados. The texts go
    // directly below the data panel, and the status row goes below the texts.
    auto *janela = static_cast<QVBoxLayout *>(layout());
    janela->insertLayout(janela->indexOf(pnlDados) + 1, textos, 1);
    janela->insertLayout(janela->indexOf(pnlDados) + 2, marcas);

    actPlanos = new QAction(this);
    actPlanos->setObjectName(QStringLiteral("actPlanos"));
    actImportar = new QAction(QStringLiteral("Importar"), this);
    actImportar->setObjectName(QStringLiteral("actImportar"));
    actImportar->setToolTip(QStringLiteral("Importar os Dispositivos Contratuais do Sistema VTD"));
    actImprimir = new QAction(QIcon::fromTheme(QStringLiteral("document-print")), QStringLiteral("Imprimir"), this);
    actImprimir->setObjectName(QStringLiteral("actImprimir"));
    actImprimir->setToolTip(QStringLiteral("Imprime Relação de Dispositivos Contratuais"));
    connect(actImprimir, &QAction::triggered, this, &TfrmCadClausula::imprime);
    // The separator after the withdrawn insert, alter and delete buttons would stand alone.
    const QList<QAction *> botoes = barraFerramentas->actions();
    // Relies on actExcluir being in the toolbar with the separator right after it.
    botoes.at(botoes.indexOf(actExcluir) + 1)->setVisible(false);
    // The new actions and a separator are inserted before the toolbar's last action.
    QAction *sair = botoes.constLast();
    barraFerramentas->insertActions(sair, {actPlanos, actImportar, actImprimir});
    barraFerramentas->insertSeparator(sair);
}

int TfrmCadClausula::AbreCadastro(bool modoInclusao)
{
    // False leaves the template's mode as it was; it is never reset here.
    if (modoInclusao)
        SetModoInclusao(true);
    return exec();
}

void TfrmCadClausula::done(int resultado)
{
    // Restores the lookup lists before the base closes the dialog. The panel's destructor restores
    // them again later.
    pnlAtributo->RestauraListas();
    TfrmModeloCadastro::done(resultado);
}

void TfrmCadClausula::AtualizaDados()
{
    // An empty table gives an empty map, so every field below falls to a null or empty value and
    // the form is cleared.
    QVariantMap clausula =
        cadastro() && cadastro()->rowCount() > 0 ? comoMapa(cadastro()->record(LinhaAtual())) : QVariantMap();
    const QVariant tipo = clausula.value(QStringLiteral("CD_TIPO_CLAUSULA"));
    memEntendimento->clear();
    // Runs before the Calc fields are read below, because those values come from the map it is
    // given. It is skipped when there is no row.
    if (!clausula.isEmpty())
        m_clausula.CalculaCampos(clausula);
    cbxTema->setCurrentIndex(tipo.isNull() ? -1 : cbxTema->findData(tipo));
    edtTipoTema->setText(clausula.value(QStringLiteral("CalcTxTipoTema")).toString());
    lblPublicado->setText(clausula.value(QStringLiteral("CalcTxPublicado")).toString());
    const QString flag = clausula.isEmpty() ? QString() : m_clausula.AtributoVariavel(tipo);
    // The flag's three-character prefix is swapped for CD_, so LG_SEGMENTACAO gives
    // CD_SEGMENTACAO, the clause column holding the attribute's value. With no row, flag is empty,
    // coluna is just CD_, its value is null, and Mostra leaves the panel hidden.
    const QString coluna = QStringLiteral("CD_") + flag.mid(3);
    pnlAtributo->Mostra(flag, clausula.value(coluna));
    mostraStatus(clausula);
}

void TfrmCadClausula::mostraStatus(const QVariantMap &clausula)
{
    // A sent clause shows the sent note even when it is also linked to a plan. An empty map reads
    // status 0 and falls through to clearing the label.
    if (clausula.value(QStringLiteral("CD_STATUS_ENVIO")).toInt() == 1)
        pinta(lblStatus, QStringLiteral("Dispositivo já enviado à KDV"), QColor(0, 0, 128));
    else if (!clausula.isEmpty() && m_vinculadas.contains(clausula.value(kChave).toInt()))
        pinta(lblStatus, QStringLiteral("Dispositivo vinculado a plano"), Qt::black);
    else
        lblStatus->clear();
}

void TfrmCadClausula::AtualizaAcoes()
{
    // The base runs first so that the settings below override whatever it enabled.
    TfrmModeloCadastro::AtualizaAcoes();
    // A viewer: nothing here may add, change or delete a clause, whatever the template decides.
    for (QAction *acao : {actAdicionar, actAlterar, actExcluir, actPlanos, actImportar}) {
        acao->setEnabled(false);
        acao->setVisible(false);
    }
    // Printing and the status label are available only in the Consulta state.
    const bool consultando = EstadoCadastro() == Estado::Consulta;
    actImprimir->setEnabled(consultando);
    lblStatus->setVisible(consultando);
}

void TfrmCadClausula::actPesquisarExecute()
{
    // The current key is used to position the search dialog on the clause now shown.
    const QVariant atual = cadastro()->record(LinhaAtual()).value(kChave);
    QVariant escolhida;
    try {
        TfrmConsulta consulta(
            this, QStringLiteral("Consulta de Dispositivo Contratual"),
            QStringLiteral("Código da Identificação;Descrição;Tipo de Dispositivo Contratual;;Enviado"), kChave,
            QStringLiteral(" SELECT    CD_IDENTIFICACAO_TEXTO, DE_CLAUSULA_OPERADORA, DE_TIPO_CLAUSULA,    "
                           "CD_CLAUSULA_OPERADORA,    CASE WHEN CD_STATUS_ENVIO = 1 THEN 'Sim' ELSE '' END "
                           "as Enviado  FROM    TA_TIPO_CLAUSULA INNER JOIN TB_CLAUSULA_OPERADORA    ON "
                           "TA_TIPO_CLAUSULA.CD_TIPO_CLAUSULA = TB_CLAUSULA_OPERADORA.CD_TIPO_CLAUSULA "),
            m_servicos.conexao);
        consulta.OcultaCampo(kChave);
        consulta.DefineLarguraColuna(0, 200);
        consulta.DefineLarguraColuna(1, 300);
        consulta.DefineLarguraColuna(2, 300);
        consulta.DefineLarguraColuna(4, 50);
        consulta.Posiciona(kChave, atual);
        // Cancelling, or an empty result, leaves the current row unchanged.
        if (consulta.exec() != QDialog::Accepted || consulta.resultado().isEmpty())
            return;
        escolhida = consulta.resultado().first();
    } catch (const QelmError &erro) {
        MostraErro(erro);
        return;
    }
    // Finds the chosen key by scanning the loaded rows in order and comparing as integers. If no
    // row matches, nothing moves.
    const int coluna = cadastro()->fieldIndex(kChave);
    for (int linha = 0; linha < cadastro()->rowCount(); ++linha) {
        if (cadastro()->index(linha, coluna).data().toInt() == escolhida.toInt()) {
            MoveParaLinha(linha);
            return;
        }
    }
}

void TfrmCadClausula::imprime()
{
    // Modal; the print dialog receives the same services and clause module.
    TfrmDlgPrintClausula(m_servicos, m_clausula, this).exec();
}
