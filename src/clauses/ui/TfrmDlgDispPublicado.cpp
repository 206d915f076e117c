/*
 * Loads published clauses from a text file, lets the user filter and mark rows, and imports the
 * marked rows or exports the visible ones to RTF. m_lista holds the loaded rows, the filter and
 * the marks, and m_modelo reads from it. So each change to m_lista is followed by Recarrega or
 * MarcasMudaram, then by vaiParaPrimeira and atualizaQuantidade, which refresh the current row's
 * text and the count. Loading runs once, deferred from the first show. Long tasks go through
 * trabalhaComProgresso, which disables the buttons, drives the progress bar and restores
 * everything even when the task throws.
 */
#include "TfrmDlgDispPublicado.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include "ModeloDispositivosPublicados.h"
#include "clauses/ExportacaoDispositivosRtf.h"
#include "clauses/TdmClausula.h"
#include "common/ErrorTranslation.h"
#include "common/MyMessageDlg.h"
#include "platform/QelmError.h"
#include "platform/Settings.h"
#include "reports/AtributosClausula.h"
#include "widgets/BarraProgresso.h"
#include "widgets/CursorEspera.h"
#include "widgets/ExportaPlanilha.h"
#include "widgets/GradeLeitura.h"
#include "widgets/NovoBotao.h"
#include "widgets/TFrameFiltro.h"

namespace {

void mostraErro(const QelmError &erro)
{
    // Translates the error text into a message and its kind before showing it.
    const TraducaoErro traducao = TraduzMensagemErro(erro.text());
    MyMessageDlg(traducao.texto, traducao.tipo, Prompter::Ok);
}

} // namespace

// m_publicados is built from the clause module, request info and lookup. m_lista starts empty
// until CarregaArquivo fills it.
TfrmDlgDispPublicado::TfrmDlgDispPublicado(TdmClausula &clausula, const TDMReqInfo &reqInfo,
                                           const TdmLookup &lookup, const QString &diretorioAplicacao,
                                           QWidget *parent)
    : TfrmModDialogo(parent), m_clausula(clausula), m_publicados(clausula, reqInfo, lookup),
      m_diretorio(diretorioAplicacao)
{
    setWindowTitle(QStringLiteral("Dispositivos Publicados pela KDV"));
    resize(900, 640);

    lblSemDispositivos = new QLabel(QStringLiteral("Todos os dispositivos foram importados. Não existem dispositivos "
                                                   "publicados disponíveis para importação."),
                                    pnlConteudo);
    lblSemDispositivos->setObjectName(QStringLiteral("lblSemDispositivos"));
    lblSemDispositivos->setAlignment(Qt::AlignCenter);
    lblSemDispositivos->setWordWrap(true);

    auto *layout = new QVBoxLayout(pnlConteudo);
    layout->addWidget(montaFiltro());
    layout->addWidget(montaLista(), 1);
    layout->addWidget(lblSemDispositivos, 1);
    montaRodape();

    connect(btnConfirma, &QPushButton::clicked, this, &TfrmDlgDispPublicado::Importa);
    lblQuantidade->clear();
    pbProgresso->hide();
    // Starts in the no-rows state; the real state is set by CarregaArquivo.
    atualizaEstado(false);
}

QWidget *TfrmDlgDispPublicado::montaFiltro()
{
    m_pnlFiltro = new QWidget(pnlConteudo);
    m_pnlFiltro->setObjectName(QStringLiteral("pnlFiltro"));
    frmFiltro = new TFrameFiltro(m_pnlFiltro);
    frmFiltro->setObjectName(QStringLiteral("frmFiltro"));
    QList<TFrameFiltro::Campo> campos;
    for (const ListaDispositivosPublicados::Coluna &coluna : ListaDispositivosPublicados::Colunas())
        campos.append({coluna.rotulo, {coluna.nomeFiltro, {}, FiltroCondicao::Tipo::Texto, {}, true}, 0, {}});
    frmFiltro->DefineTabela(campos);
    // CD_IDENTIFICACAO_TEXTO is the field the frame starts on.
    frmFiltro->DefineCampo(QStringLiteral("CD_IDENTIFICACAO_TEXTO"));

    auto *executar = NovoBotao(QStringLiteral("Executar Filtro"), QStringLiteral("btnExecutarFiltro"), m_pnlFiltro);
    auto *limpar = NovoBotao(QStringLiteral("Limpar Filtro"), QStringLiteral("btnLimparFiltro"), m_pnlFiltro);
    connect(executar, &QPushButton::clicked, this, &TfrmDlgDispPublicado::ExecutaFiltro);
    connect(limpar, &QPushButton::clicked, this, &TfrmDlgDispPublicado::LimpaFiltro);

    auto *botoes = new QVBoxLayout;
    botoes->addWidget(executar);
    botoes->addWidget(limpar);
    botoes->addStretch();
    auto *linha = new QHBoxLayout;
    linha->addWidget(frmFiltro, 1);
    linha->addLayout(botoes);
    auto *layout = new QVBoxLayout(m_pnlFiltro);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(linha);
    layout->addWidget(
        new QLabel(QStringLiteral("  Selecione os dispositivos que deseja importar para sua base de dados"), m_pnlFiltro));
    return m_pnlFiltro;
}

QWidget *TfrmDlgDispPublicado::montaLista()
{
    m_pnlLista = new QWidget(pnlConteudo);
    m_pnlLista->setObjectName(QStringLiteral("pnlLista"));

    m_modelo = new ModeloDispositivosPublicados(m_lista, this);
    grdDispositivos = new QTableView(m_pnlLista);
    grdDispositivos->setObjectName(QStringLiteral("grdDispositivos"));
    grdDispositivos->setModel(m_modelo);
    PreparaGradeLeitura(*grdDispositivos);
    // Column 0 is the narrow mark column, and the widths for 1 to 4 fit the first list columns.
    grdDispositivos->setColumnWidth(0, 24);
    grdDispositivos->setColumnWidth(1, 130);
    grdDispositivos->setColumnWidth(2, 220);
    grdDispositivos->setColumnWidth(3, 110);
    grdDispositivos->setColumnWidth(4, 260);
    // A click changes a mark only in column 0; see clicaCelula.
    connect(grdDispositivos, &QTableView::clicked, this, &TfrmDlgDispPublicado::clicaCelula);
    connect(grdDispositivos->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TfrmDlgDispPublicado::linhaAtual);
    // Also refreshes on reset, so the text panel follows a load or filter even when the current
    // row signal does not fire.
    connect(m_modelo, &QAbstractItemModel::modelReset, this, &TfrmDlgDispPublicado::linhaAtual);

    auto *rotuloTexto = new QLabel(QStringLiteral("   Texto do Dispositivo"), m_pnlLista);
    memTexto = new QPlainTextEdit(m_pnlLista);
    memTexto->setObjectName(QStringLiteral("memTexto"));
    memTexto->setReadOnly(true);
    rotuloTexto->setBuddy(memTexto);

    m_pnlAtributo = new QWidget(m_pnlLista);
    m_pnlAtributo->setObjectName(QStringLiteral("pnlAtributo"));
    lblAtributo = new QLabel(QStringLiteral("Texto Dinâmico"), m_pnlAtributo);
    lblAtributo->setObjectName(QStringLiteral("lblAtributo"));
    cbxAtributo = new QComboBox(m_pnlAtributo);
    cbxAtributo->setObjectName(QStringLiteral("cbxAtributo"));
    cbxAtributo->setMinimumWidth(260);
    auto *atributo = new QHBoxLayout(m_pnlAtributo);
    atributo->setContentsMargins(0, 0, 0, 0);
    atributo->addWidget(lblAtributo);
    atributo->addWidget(cbxAtributo, 1);
    // Stays hidden until the current row's clause type has a variable attribute.
    m_pnlAtributo->hide();

    auto *layout = new QVBoxLayout(m_pnlLista);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grdDispositivos, 3);
    layout->addWidget(rotuloTexto);
    layout->addWidget(memTexto, 1);
    layout->addWidget(m_pnlAtributo);
    return m_pnlLista;
}

void TfrmDlgDispPublicado::montaRodape()
{
    lblQuantidade = new QLabel(pnlBotoes);
    lblQuantidade->setObjectName(QStringLiteral("lblQuantidade"));
    pbProgresso = new BarraProgresso(QStringLiteral("pbProgresso"), pnlBotoes);
    btnSelecionarTodos = NovoBotao(QStringLiteral("Selecionar todos"), QStringLiteral("btnSelecionarTodos"), pnlBotoes,
                                   QStringLiteral("Seleciona todos os dispositivos"));
    btnExportar = NovoBotao(QStringLiteral("Exportar"), QStringLiteral("btnExportar"), pnlBotoes,
                            QStringLiteral("Exporta todos os dispositivos para Word"));
    btnConfirma->setToolTip(QStringLiteral("Confirmar"));
    connect(btnSelecionarTodos, &QPushButton::clicked, this, &TfrmDlgDispPublicado::SelecionaTodos);
    connect(btnExportar, &QPushButton::clicked, this, [this] { Exporta(); });

    auto *botoes = static_cast<QHBoxLayout *>(pnlBotoes->layout());
    botoes->insertWidget(0, lblQuantidade);
    botoes->insertWidget(1, pbProgresso, 1);
    botoes->insertWidget(3, btnSelecionarTodos);
    botoes->insertWidget(4, btnExportar);
}

void TfrmDlgDispPublicado::showEvent(QShowEvent *evento)
{
    TfrmModDialogo::showEvent(evento);
    // Only the first show loads; later shows keep the loaded list.
    if (m_carregado)
        return;
    m_carregado = true;
    // Once the dialog is up, so that the warning and the file choice open over it.
    QTimer::singleShot(0, this, &TfrmDlgDispPublicado::Carrega);
}

void TfrmDlgDispPublicado::Carrega()
{
    // Looks first for the fixed file name in the application directory. Only when that file is
    // missing does the user get the warning and a file chooser.
    const QString caminho = QDir(m_diretorio).filePath(DispositivosPublicados::nomeArquivo);
    if (QFileInfo::exists(caminho)) {
        CarregaArquivo(caminho);
        return;
    }
    MyMessageDlg(QStringLiteral("O arquivo \"dispositivos_publicados.txt\" não foi encontrado no diretório do "
                                "sistema VTD.\r\rSe você possuir o arquivo no seu computador, informe o caminho do "
                                "mesmo.\r\rCaso você não possua este arquivo, faça o download do mesmo no link:\r\r") +
                     Settings::instance().regulatorUrl(),
                 Prompter::Kind::Warning, Prompter::Ok);
    const QString escolhido = Prompter::current().chooseFileToOpen(
        QStringLiteral("Selecione o arquivo dispositivos_publicados.kdv"),
        QStringLiteral("Arquivos kdv -  (dispositivo*.txt)"), m_diretorio);
    // Cancelling the chooser loads nothing, leaving the dialog in its no-rows state.
    if (!escolhido.isEmpty())
        CarregaArquivo(escolhido);
}

void TfrmDlgDispPublicado::CarregaArquivo(const QString &caminho)
{
    try {
        const CursorEspera espera;
        // The wait cursor lasts only for the parse. On a QelmError the list is set to empty, so a
        // failed load shows no rows.
        m_lista.Define(m_publicados.Carrega(caminho));
    } catch (const QelmError &erro) {
        m_lista.Define({});
        mostraErro(erro);
    }
    // The reset comes before moving to the first row, because the model's row count comes from the
    // list just replaced.
    m_modelo->Recarrega();
    vaiParaPrimeira();
    atualizaQuantidade();
    // An empty list, whether from a failed or an empty file, shows the no-rows message in place of
    // the filter and the grid.
    atualizaEstado(m_lista.Quantidade() > 0);
}

void TfrmDlgDispPublicado::atualizaEstado(bool temLinhas)
{
    for (QWidget *controle : {static_cast<QWidget *>(grdDispositivos), static_cast<QWidget *>(btnConfirma),
                              static_cast<QWidget *>(btnSelecionarTodos)})
        controle->setEnabled(temLinhas);
    // The filter and grid panels are shown exactly when the no-rows message is hidden.
    m_pnlFiltro->setVisible(temLinhas);
    m_pnlLista->setVisible(temLinhas);
    lblSemDispositivos->setVisible(!temLinhas);
}

void TfrmDlgDispPublicado::atualizaQuantidade()
{
    lblQuantidade->setText(DispositivosPublicados::TextoQuantidade(m_lista.Quantidade()));
}

void TfrmDlgDispPublicado::vaiParaPrimeira()
{
    if (m_modelo->rowCount() > 0)
        grdDispositivos->setCurrentIndex(m_modelo->index(0, 1));
    linhaAtual();
}

void TfrmDlgDispPublicado::linhaAtual()
{
    const QModelIndex atual = grdDispositivos->currentIndex();
    m_pnlAtributo->hide();
    cbxAtributo->clear();
    // The row check guards against a current index left over from before a reset that shrank the
    // list.
    if (!atual.isValid() || atual.row() >= m_lista.Quantidade()) {
        memTexto->clear();
        return;
    }
    const QVariantMap &linha = m_lista.Linha(atual.row());
    memTexto->setPlainText(linha.value(QStringLiteral("DE_TEXTO_CLAUSULA")).toString());
    const AtributosClausula::Atributo *atributo =
        AtributosClausula::porFlag(m_clausula.AtributoVariavel(linha.value(QStringLiteral("CD_TIPO_CLAUSULA"))));
    if (!atributo)
        return;
    lblAtributo->setText(atributo->rotulo);
    // Only one item is added, so the combo only displays this row's value and offers no choice.
    cbxAtributo->addItem(linha.value(atributo->rotulo).toString());
    m_pnlAtributo->show();
}

void TfrmDlgDispPublicado::clicaCelula(const QModelIndex &indice)
{
    // Only column 0 changes marks. When AlternaMarca returns false, no change is signalled.
    if (indice.column() != 0 || !m_lista.AlternaMarca(indice.row()))
        return;
    m_modelo->MarcasMudaram(indice.row(), indice.row());
}

void TfrmDlgDispPublicado::ExecutaFiltro()
{
    // An invalid filter does nothing, and the frame keeps what was typed.
    if (!frmFiltro->FiltroValido())
        return;
    try {
        // If Filtra throws, the error is shown and the grid keeps its previous rows.
        m_lista.Filtra(frmFiltro->MontaFiltro());
    } catch (const QelmError &erro) {
        mostraErro(erro);
        return;
    }
    m_modelo->Recarrega();
    vaiParaPrimeira();
    atualizaQuantidade();
}

void TfrmDlgDispPublicado::LimpaFiltro()
{
    frmFiltro->LimpaFiltro();
    // An empty filter shows every loaded row again.
    m_lista.Filtra({});
    m_modelo->Recarrega();
    vaiParaPrimeira();
    atualizaQuantidade();
}

void TfrmDlgDispPublicado::trabalhaComProgresso(const std::function<void(const ProgressCallback &)> &trabalho)
{
    // Disables the whole button row, so no second task or confirmation can start while this one
    // runs.
    pnlBotoes->setEnabled(false);
    pbProgresso->Reinicia();
    pbProgresso->show();
    const auto restaura = [this] {
        pnlBotoes->setEnabled(true);
        pbProgresso->hide();
        // Moving back to the first row refreshes the text panel after the task.
        vaiParaPrimeira();
    };
    try {
        trabalho([this](int percentual) { pbProgresso->Mostra(percentual); });
    } catch (...) {
        restaura();
        // restaura runs on both paths, and the exception is rethrown so the caller still handles
        // it.
        throw;
    }
    restaura();
}

void TfrmDlgDispPublicado::SelecionaTodos()
{
    {
        const CursorEspera espera;
        trabalhaComProgresso([this](const ProgressCallback &progresso) { m_lista.MarcaVisiveis(progresso); });
        // Marks may change on any visible row, so the whole range 0 to rowCount-1 is signalled.
        m_modelo->MarcasMudaram(0, m_modelo->rowCount() - 1);
    }
    // The wait cursor has already ended with the block above, before this message box opens.
    MyMessageDlg(QStringLiteral("Todos os dispositivos foram selecionados"), Prompter::Kind::Information, Prompter::Ok);
}

void TfrmDlgDispPublicado::Importa()
{
    if (MyMessageDlg(QStringLiteral("Deseja importar para o seu Cadastro de Dispositivos os Dispositivos Publicados que "
                                    "foram selecionados ?"),
                     Prompter::Kind::Confirmation, Prompter::Yes | Prompter::No) != Prompter::ResultYes)
        return;
    int importados = 0;
    try {
        const CursorEspera espera;
        // Clears the filter and reloads the grid before the import, so every loaded row is shown
        // when the task ends.
        LimpaFiltro();
        trabalhaComProgresso([&](const ProgressCallback &progresso) {
            importados = m_publicados.Importa(m_lista.Marcadas(), progresso);
        });
    } catch (const QelmError &erro) {
        mostraErro(erro);
        return;
    }
    // When nothing is imported, the dialog stays open with no message.
    if (importados == 0)
        return;
    MyMessageDlg(QString::number(importados) + QStringLiteral(" dispositivo(s) importado(s)!"),
                 Prompter::Kind::Information, Prompter::Ok);
    // Closes with Accepted only after at least one clause was imported.
    accept();
}

QString TfrmDlgDispPublicado::Exporta()
{
    // ExportaDocumento receives the title, file filter, extension and saved-message prefix, and
    // runs the lambda with the chosen path. Its result is returned as is.
    return ExportaDocumento(
        {QStringLiteral("Dispositivos Publicados"), QStringLiteral("Documento RTF (*.rtf)"),
         QStringLiteral("rtf"), QStringLiteral("O documento foi salvo em ")},
        [this](const QString &destino) {
            trabalhaComProgresso([&](const ProgressCallback &progresso) {
                // Only the visible rows, those passing the current filter, go into the document.
                // Each row's clause type is mapped to its attribute flag through TdmClausula.
                ExportacaoDispositivosRtf::documento(
                    m_lista.Visiveis(), [this](const QVariant &tipo) { return m_clausula.AtributoVariavel(tipo); },
                    progresso)
                    .salva(destino);
            });
        });
}
