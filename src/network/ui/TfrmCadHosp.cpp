/*
 * Implements the establishment register window on top of the register template, keeping only the
 * current establishment (m_atual) in memory, loaded by key through TDmHospital. Each load also
 * points the template's table model at that single row so the template's state follows it.
 * PainelEstabelecimento shows and edits the fields. Saving goes through
 * CadastroEstabelecimento::Grava, deleting through Exclui, and moving through Anterior and
 * Proximo, which return neighbouring keys. The record count m_quantidade is re-read after import,
 * save and delete, and it decides whether searching is offered. Searches either list rows by
 * classification in one reused TfrmConsulta dialog or jump straight to a document.
 */
#include "TfrmCadHosp.h"

#include <QAction>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QSqlTableModel>
#include <QToolBar>
#include <QVBoxLayout>

#include "PainelEstabelecimento.h"
#include "TfrmDlgOpcaoPesqEstb.h"
#include "common/MyMessageDlg.h"
#include "data/TDmConexao.h"
#include "data/modules/TDMReqInfo.h"
#include "data/modules/TDmMunicipio.h"
#include "platform/QelmError.h"
#include "reports/ui/TfrmDlgPrintEstabSaude.h"
#include "widgets/CursorEspera.h"
#include "widgets/TfrmConsulta.h"

// m_cadastroEstab is built from the connection, the hospital module and the operator in servicos.
// importaVtd may be empty; that is checked only when the import action fires.
TfrmCadHosp::TfrmCadHosp(const ReportServices &servicos, TDmHospital &hospital,
                         const TDmMunicipio &municipios, std::function<void(QWidget *)> importaVtd,
                         QWidget *parent)
    : TfrmModeloCadastro(parent), m_servicos(servicos), m_hospital(hospital),
      m_cadastroEstab(servicos.conexao, hospital, servicos.reqInfo.Operadora()),
      m_importaVtd(std::move(importaVtd))
{
    setObjectName(QStringLiteral("TfrmCadHosp"));
    const QString titulo = QStringLiteral(" Cadastro de Estabelecimento de Saúde");
    pnlTitulo->setText(titulo);
    SetTitulo(titulo);

    m_painel =
        new PainelEstabelecimento(servicos.reqInfo.TaClassifEstabSaude(), municipios.cdsUF(), pnlDados);
    auto *layout = new QVBoxLayout(pnlDados);
    layout->addWidget(m_painel);
    layout->addStretch();

    actRelatorio =
        new QAction(QIcon::fromTheme(QStringLiteral("document-print")), QStringLiteral("Relatório"), this);
    actRelatorio->setObjectName(QStringLiteral("actRelatorio"));
    actRelatorio->setToolTip(QStringLiteral("Relatório de Estabelecimentos de Saúde"));
    actImportarVTD =
        new QAction(QIcon::fromTheme(QStringLiteral("document-import")), QStringLiteral("Importar"), this);
    actImportarVTD->setObjectName(QStringLiteral("actImportarVTD"));
    actImportarVTD->setToolTip(QStringLiteral("Importar Estabelecimentos de Saúde do VTD"));
    btnCNES = new QAction(QStringLiteral("CNES"), this);
    btnCNES->setObjectName(QStringLiteral("btnCNES"));
    btnCNES->setToolTip(QStringLiteral("Consulta os dados do estabelecimento no CNES no site do Lorvane"));
    // The three extra actions go just before Sair, and one separator is inserted between them and
    // Sair.
    barraFerramentas->insertActions(actSair, {actRelatorio, actImportarVTD, btnCNES});
    barraFerramentas->insertSeparator(actSair);
    connect(actRelatorio, &QAction::triggered, this,
            [this] { TfrmDlgPrintEstabSaude(m_servicos, this).exec(); });
    // An import can add rows, so the count is re-read. The view then reloads the record shown, or
    // the first key when nothing was shown, as happens after importing into an empty table.
    connect(actImportarVTD, &QAction::triggered, this, [this] {
        if (m_importaVtd)
            m_importaVtd(this);
        contaRegistros();
        carrega(IdAtual() ? IdAtual() : m_cadastroEstab.PrimeiroId());
    });
    connect(btnCNES, &QAction::triggered, this, &TfrmCadHosp::consultaCnes);

    // The model is not used to display fields; carrega filters it to the current row so the
    // template's state follows that row.
    m_registro = new QSqlTableModel(this, servicos.conexao.ADOConnection());
    m_registro->setTable(QStringLiteral("TB_Estab_Saude"));
}

TfrmCadHosp::~TfrmCadHosp() = default;

// Counts the rows and loads the lowest record before the window runs modally. An insert request
// switches the template to insert mode only after that first load.
int TfrmCadHosp::AbreCadastro(bool modoInclusao)
{
    contaRegistros();
    carrega(m_cadastroEstab.PrimeiroId());
    if (modoInclusao)
        SetModoInclusao(true);
    return exec();
}

void TfrmCadHosp::contaRegistros()
{
    m_quantidade = m_hospital.QuantidadeEstabelecimentos();
}

void TfrmCadHosp::carrega(std::optional<int> id)
{
    // An empty id, or a key that Carrega does not find, leaves nothing loaded. The filter then
    // uses -1 as its key.
    m_atual = id ? m_hospital.Carrega(*id) : std::nullopt;
    // The template's state follows this one row; the key is ours, never typed by the user.
    DefineCadastroFiltrado(m_registro, QStringLiteral("ID_ESTB_SAUD = %1").arg(m_atual ? m_atual->id : -1));
}

void TfrmCadHosp::AtualizaDados()
{
    // Only browsing repaints the panel, so a refresh during insert or edit does not overwrite what
    // the user is typing. With nothing loaded, a default Estabelecimento is shown. The null check
    // covers calls made before the constructor builds the panel.
    if (m_painel && EstadoCadastro() == Estado::Consulta)
        m_painel->mostra(m_atual.value_or(Estabelecimento{}));
}

void TfrmCadHosp::AtualizaAcoes()
{
    TfrmModeloCadastro::AtualizaAcoes();
    // The base class sets its defaults first and the lines below only narrow them. The null check
    // skips calls made before the constructor has created the extra actions.
    if (!actRelatorio)
        return;
    const bool navegando = EstadoCadastro() == Estado::Consulta;
    actAnterior->setEnabled(navegando);
    actProximo->setEnabled(navegando);
    actRelatorio->setEnabled(navegando);
    actImportarVTD->setEnabled(navegando);
    actAlterar->setEnabled(actAlterar->isEnabled() && m_atual.has_value());
    // Deletion needs a loaded record marked "N" as well as the base's permission, so rows marked
    // "S" can never be deleted here.
    actExcluir->setEnabled(actExcluir->isEnabled() && m_atual && m_atual->incluido == QLatin1String("N"));
    actPesquisar->setEnabled(navegando && m_quantidade > 0);
    // The origin label is only filled while browsing: "N" and "S" each get their own text, "S" in
    // dark blue; any other value, or editing, leaves it blank and black.
    const QString incluido = m_atual && navegando ? m_atual->incluido : QString();
    lblOrigem->setText(incluido == QLatin1String("N")   ? QStringLiteral("Cadastrado pelo Qelm")
                       : incluido == QLatin1String("S") ? QStringLiteral("Enviado pela KDV")
                                                        : QString());
    QPalette cor = lblOrigem->palette();
    cor.setColor(QPalette::WindowText,
                 incluido == QLatin1String("S") ? QColor(Qt::darkBlue) : QColor(Qt::black));
    lblOrigem->setPalette(cor);
}

// The base switches to insert mode first; the panel then clears the fields for the new record.
void TfrmCadHosp::actAdicionarExecute()
{
    TfrmModeloCadastro::actAdicionarExecute();
    m_painel->limpaParaInclusao();
}

QWidget *TfrmCadHosp::PrimeiroCampo() const
{
    return m_painel->MedCNPJ;
}

// Does nothing with no record loaded. The plan link and the new-link flag are looked up by key and
// passed to the panel, which uses them to decide which fields remain editable.
void TfrmCadHosp::actAlterarExecute()
{
    if (!m_atual)
        return;
    TfrmModeloCadastro::actAlterarExecute();
    m_painel->preparaAlteracao(*m_atual, m_hospital.VinculadoPlanoHospitalar(m_atual->id),
                               m_hospital.PossuiVinculoNovo(m_atual->id));
}

// Dates are checked before anything else so Grava never sees text that is not a date. The edit is
// built over the loaded record, or over an empty one when inserting.
void TfrmCadHosp::actCadastrarExecute()
{
    if (QLineEdit *dataErrada = m_painel->dataInvalida()) {
        MyMessageDlg(QStringLiteral("Data inválida: ") + dataErrada->text(), Prompter::Kind::Error, Prompter::Ok);
        dataErrada->setFocus();
        return;
    }
    CadastroEstabelecimento::Edicao edicao =
        m_painel->edicao(m_atual.value_or(Estabelecimento{}), EstadoCadastro() == Estado::Inclusao);
    try {
        // Grava reports a rule failure as a value holding a message and the field to focus.
        // Database errors arrive as QelmError instead.
        if (const auto falha = m_cadastroEstab.Grava(edicao)) {
            MyMessageDlg(falha->mensagem, Prompter::Kind::Error, Prompter::Ok);
            m_painel->focaCampo(falha->campo);
            return;
        }
    } catch (const QelmError &erro) {
        // What the user typed stays in the fields to be corrected or cancelled.
        MostraErro(erro);
        return;
    }
    // The base's cancel is what returns the template to browsing after a successful save. Links
    // and the count are then re-read, and the saved record is reloaded by the id in the edit.
    TfrmModeloCadastro::actCancelarExecute();
    m_painel->reabilita();
    m_hospital.RenovaVinculos();
    contaRegistros();
    carrega(edicao.estab.id);
}

void TfrmCadHosp::actCancelarExecute()
{
    // Leaving edit mode first matters, because AtualizaDados repaints only while browsing and so
    // puts the stored values back over what was typed.
    TfrmModeloCadastro::actCancelarExecute();
    m_painel->reabilita();
    AtualizaDados();
}

void TfrmCadHosp::actExcluirExecute()
{
    if (!m_atual)
        return;
    try {
        // A false result from Exclui means nothing was deleted, so the record stays shown.
        if (!m_cadastroEstab.Exclui(m_atual->id))
            return;
    } catch (const QelmError &erro) {
        MostraErro(erro);
        return;
    }
    // Nothing is shown afterwards: "next" then starts from the lowest key.
    contaRegistros();
    carrega(std::nullopt);
}

void TfrmCadHosp::actAnteriorExecute()
{
    const CursorEspera espera;
    // With nothing loaded, 0 is passed as the starting key. A missing result, 0, or the same key
    // means there is nowhere to go, so the view stays put; for example, Anterior(5) returning 5 at
    // the lowest record changes nothing.
    const int id = m_atual ? m_atual->id : 0;
    const std::optional<int> anterior = m_cadastroEstab.Anterior(id);
    if (anterior && *anterior != 0 && *anterior != id)
        carrega(anterior);
}

void TfrmCadHosp::actProximoExecute()
{
    const CursorEspera espera;
    const int id = m_atual ? m_atual->id : 0;
    // Same rule as actAnteriorExecute: a result of nothing, 0, or the current key keeps the
    // current record.
    const std::optional<int> proximo = m_cadastroEstab.Proximo(id);
    if (proximo && *proximo != 0 && *proximo != id)
        carrega(proximo);
}

void TfrmCadHosp::actPesquisarExecute()
{
    // Small registers skip the option dialog and list every establishment at once.
    if (m_quantidade <= CadastroEstabelecimento::LimitePesquisaSemOpcao) {
        pesquisaPorLista(TfrmDlgOpcaoPesqEstb::Todos);
        return;
    }
    TfrmDlgOpcaoPesqEstb opcao(this);
    if (opcao.exec() != QDialog::Accepted)
        return;
    // A document search loads the match directly; when nothing matches, the record shown stays.
    if (opcao.opcao() == TfrmDlgOpcaoPesqEstb::PorDocumento) {
        if (const std::optional<int> id = m_cadastroEstab.PesquisaDocumento(opcao.documento()))
            carrega(id);
        return;
    }
    pesquisaPorLista(opcao.opcao());
}

void TfrmCadHosp::pesquisaPorLista(int classificacao)
{
    const QString sql = CadastroEstabelecimento::SqlPesquisa(classificacao);
    const QVariantList valores = classificacao > 0 ? QVariantList{classificacao} : QVariantList{};
    const QString titulo = CadastroEstabelecimento::TituloPesquisa(classificacao);
    try {
        // The consult dialog is created on the first search and kept afterwards. Later searches
        // only swap its SQL and title. A QelmError while building it or running the query is
        // shown, and no dialog opens.
        if (!m_consulta) {
            m_consulta = std::make_unique<TfrmConsulta>(
                this, titulo, QStringLiteral("CNES;C.N.P.J;Razão Social;Id Estab. Saúde"),
                QStringLiteral("ID_ESTB_SAUD"), sql, m_servicos.conexao, valores);
            m_consulta->OcultaCampo(QStringLiteral("ID_ESTB_SAUD"));
        } else {
            m_consulta->DefineSql(sql, valores);
        }
    } catch (const QelmError &erro) {
        MostraErro(erro);
        return;
    }
    m_consulta->setWindowTitle(titulo);
    // The hidden ID_ESTB_SAUD column is the dialog's result, so the first value is the key to
    // load. Cancelling or picking nothing keeps the current record.
    if (m_consulta->exec() == QDialog::Accepted && !m_consulta->resultado().isEmpty())
        carrega(m_consulta->resultado().first().toInt());
}

void TfrmCadHosp::consultaCnes()
{
    // EnderecoConsulta may return nothing for the typed CNES and document, and then nothing
    // happens. The error message appears only when the system cannot open the address.
    const std::optional<QUrl> endereco =
        CadastroEstabelecimento::EnderecoConsulta(m_painel->cnes(), m_painel->documento());
    if (endereco && !QDesktopServices::openUrl(*endereco))
        MyMessageDlg(QStringLiteral("Não foi possivel realizar a consulta no site do Lorvane"),
                     Prompter::Kind::Error, Prompter::Ok);
}
