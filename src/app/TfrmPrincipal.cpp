/*
 * Main window of the program. The constructor builds the operator panel from reqInfo, then builds
 * one action for each entry of MenuPrincipal::entradas(), then connects the actions by object
 * name. Most actions open a modal dialog that is built on the stack from the shared modules in
 * ModulosDados. A mouse move over the central widget, seen through eventFilter, runs VerificaAviso
 * once per run. closeEvent asks the closing questions once, unless the database-update action has
 * already marked them as done. montaMenu must run before conectaAcoes, because acao() finds the
 * actions by the names that montaMenu gave them.
 */
#include "TfrmPrincipal.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QStatusBar>
#include <QVBoxLayout>

#include "KdvLogo.h"
#include "MenuPrincipal.h"
#include "ModulosDados.h"
#include "PerguntasEncerramento.h"
#include "ShellTexts.h"
#include "TFrmSobre.h"
#include "TfrmDlgAviso.h"
#include "clauses/ui/TfrmCadClausula.h"
#include "clauses/ui/TfrmDlgDispPublicado.h"
#include "clauses/ui/TfrmDlgImportClausulaSistema.h"
#include "clauses/ui/TfrmDlgPrintClausula.h"
#include "common/CommonFunctions.h"
#include "plans/ContextoAdequacao.h"
#include "common/ErrorTranslation.h"
#include "common/MyMessageDlg.h"
#include "data/TDmConexao.h"
#include "common/TKdvVerificaVersaoSis.h"
#include "widgets/TfrmKdvAvisoVersao.h"
#include "baseupdate/ui/TfrmDlgAtualizaBaseInf.h"
#include "data/modules/TDMReqInfo.h"
#include "network/ui/TfrmCadHosp.h"
#include "network/ui/TfrmCadTipoContratacao.h"
#include "network/ui/TfrmDlgImportEstabSaudeSistema.h"
#include "network/ui/TfrmImportarRedeHosp.h"
#include "network/ui/TfrmManutencaoRede.h"
#include "notes_fees/ui/TfrmCadastrarNT.h"
#include "notes_fees/ui/TfrmCadastrarTaxa.h"
#include "notes_fees/ui/TfrmConciliacaoNota.h"
#include "notes_fees/ui/TfrmConsDemonstrativo.h"
#include "plans/ui/TfrmAdequePlano.h"
#include "plans/ui/TfrmConsPlanoTransfCancel.h"
#include "plans/ui/TfrmLiberaRetifPlano.h"
#include "plans/ui/TfrmManutencaoPlano.h"
#include "reports/ReportCatalog.h"
#include "reports/ui/ReportPreview.h"
#include "reports/ui/TfrmDlgPrintEstabSaude.h"
#include "reports/ui/TfrmDlgPrintTaxa.h"
#include "reports/ui/TfrmPrintDlgNota.h"
#include "reports/ui/TfrmPrintDlgTaxa.h"
#include "submission/ui/TfrmEnviarArquivoKDV.h"

namespace {

// Builds a read-only field. NoFocus keeps it out of the tab order, the hint becomes its tooltip,
// and largura sets its minimum width.
QLineEdit *campoOperadora(const QString &nome, const QString &hint, int largura, QWidget *parent)
{
    auto *campo = new QLineEdit(parent);
    campo->setObjectName(nome);
    campo->setReadOnly(true);
    campo->setFocusPolicy(Qt::NoFocus);
    campo->setToolTip(hint);
    campo->setMinimumWidth(largura);
    return campo;
}

QLabel *rotulo(const QString &texto, QWidget *parent)
{
    auto *label = new QLabel(texto, parent);
    QFont negrito = label->font();
    negrito.setBold(true);
    label->setFont(negrito);
    return label;
}

// Returns the named column of the first row. It returns an empty string when the list is empty,
// and also when the column is absent, because an invalid QVariant converts to an empty string.
QString primeiroValor(const QList<QVariantMap> &linhas, const char *coluna)
{
    return linhas.isEmpty() ? QString() : linhas.first().value(QLatin1String(coluna)).toString();
}

} // namespace

// modulos is held by reference and must outlive the window. reqInfo must already exist, because
// montaPainelOperadora dereferences it.
TfrmPrincipal::TfrmPrincipal(ModulosDados &modulos, QWidget *parent) : QMainWindow(parent), m_modulos(modulos)
{
    setObjectName(QStringLiteral("frmPrincipal"));
    setWindowTitle(QStringLiteral("Sistema de Qelm"));
    setMinimumSize(683, 540);

    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("pnlFundo"));
    central->setAutoFillBackground(true);
    QPalette branco = central->palette();
    branco.setColor(QPalette::Window, Qt::white);
    central->setPalette(branco);
    // Moves over the labels reach the window only with tracking on here.
    central->setMouseTracking(true);
    // Through this filter, the window's eventFilter sees the mouse moves that happen over the
    // central widget.
    central->installEventFilter(this);
    setCentralWidget(central);
    montaPainelOperadora(central);
    montaMenu();
    conectaAcoes();
    statusBar()->setObjectName(QStringLiteral("StatusBar1"));
}

void TfrmPrincipal::montaPainelOperadora(QWidget *central)
{
    auto *painel = new QWidget(central);
    painel->setObjectName(QStringLiteral("pnlOperadora"));
    // A plain QWidget paints a style-sheet background only with this attribute set, so the green
    // panel would not appear without it.
    painel->setAttribute(Qt::WA_StyledBackground);
    painel->setStyleSheet(
        QStringLiteral("#pnlOperadora { background: #004d26; } #pnlOperadora QLabel { color: white; }"));
    m_registro = campoOperadora(QStringLiteral("edtRegistro"),
                                QStringLiteral("Número do registro da operadora na KDV"), 90, painel);
    m_razaoSocial = campoOperadora(QStringLiteral("edtRazaoSocial"),
                                   QStringLiteral("Razão/Denominação social da operadora"), 360, painel);
    m_cnpj = campoOperadora(QStringLiteral("edtCnpj"), QStringLiteral("CNPJ da operadora"), 150, painel);
    auto *linha = new QGridLayout(painel);
    linha->addWidget(rotulo(QStringLiteral("Registro KDV"), painel), 0, 0);
    linha->addWidget(rotulo(QStringLiteral("Operadora"), painel), 0, 1);
    linha->addWidget(rotulo(QStringLiteral("CNPJ"), painel), 0, 2);
    linha->addWidget(m_registro, 1, 0);
    linha->addWidget(m_razaoSocial, 1, 1);
    linha->addWidget(m_cnpj, 1, 2);
    // Column 1 takes all spare width, so the company name grows while the registration and CNPJ
    // fields keep their minimums.
    linha->setColumnStretch(1, 1);

    // The operator data is read once, at construction. Later changes to reqInfo do not update
    // these fields.
    const TDMReqInfo &reqInfo = *m_modulos.reqInfo;
    m_registro->setText(reqInfo.Operadora().CodigoFormatado());
    const QList<QVariantMap> pessoa = reqInfo.ADOTbDadosPessoas();
    m_razaoSocial->setText(primeiroValor(pessoa, "NM_PSOA"));
    m_cnpj->setText(FormataCnpj(primeiroValor(pessoa, "CD_CPF_CNPJ")));

    auto *sigla = new QLabel(ShellTexts::sigla, central);
    QFont grande = sigla->font();
    grande.setBold(true);
    grande.setPointSize(40);
    sigla->setFont(grande);
    sigla->setStyleSheet(QStringLiteral("color: #006633"));
    auto *nome = new QLabel(ShellTexts::nomeCompleto, central);
    QFont medio = nome->font();
    medio.setPointSize(14);
    nome->setFont(medio);
    // The version text is also set again on every show, in showEvent.
    m_versao = new QLabel(QStringLiteral("versão ") + VersaoAplicacao(true), central);
    m_versao->setObjectName(QStringLiteral("lblVersao"));

    // The stretch placed before the logo pushes it to the right edge.
    auto *topo = new QHBoxLayout;
    topo->addStretch();
    topo->addWidget(new KdvLogo(72, central));
    auto *rodape = new QVBoxLayout;
    rodape->addWidget(sigla);
    rodape->addWidget(nome);
    rodape->addWidget(m_versao);

    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(painel);
    auto *conteudo = new QVBoxLayout;
    conteudo->setContentsMargins(24, 16, 24, 24);
    conteudo->addLayout(topo);
    conteudo->addStretch();
    conteudo->addLayout(rodape);
    // The stretch inside conteudo keeps the logo at the top and the sigla, name and version at the
    // bottom. Stretch 1 here lets the content fill all the height below the green panel.
    layout->addLayout(conteudo, 1);
}

// Menus are cached under the menu name, and submenus under "menu>submenu". For example, the first
// entry for menu "Planos" with submenu "Relatórios" creates "Planos" if it is absent, then creates
// the submenu under the key "Planos>Relatórios". Later entries with that key reuse it. The
// submenu's visibility comes from the first entry that creates it. Menus appear in the order in
// which they first occur in entradas().
void TfrmPrincipal::montaMenu()
{
    QMap<QString, QMenu *> menus;
    const auto menuDe = [&](const MenuPrincipal::Entrada &entrada) {
        const QString chave = entrada.menu + QLatin1Char('>') + entrada.submenu;
        if (QMenu *existente = menus.value(chave))
            return existente;
        QMenu *pai = menus.value(entrada.menu);
        if (!pai) {
            pai = menuBar()->addMenu(entrada.menu);
            menus.insert(entrada.menu, pai);
        }
        // An entry without a submenu goes directly into the top menu, and no "menu>" key is stored
        // for it.
        if (entrada.submenu.isEmpty())
            return pai;
        QMenu *sub = pai->addMenu(entrada.submenu);
        sub->menuAction()->setVisible(!entrada.submenuOculto);
        menus.insert(chave, sub);
        return sub;
    };
    for (const auto &entrada : MenuPrincipal::entradas()) {
        auto *acao = new QAction(entrada.caption, this);
        acao->setObjectName(entrada.nome);
        // Without a hint, the tooltip is the caption without its mnemonic marker, so "&Sair" gives
        // "Sair".
        acao->setToolTip(entrada.hint.isEmpty() ? QString(entrada.caption).remove(u'&') : entrada.hint);
        acao->setStatusTip(entrada.hint);
        // Every entry gets an action whatever its state. Inactive ones are only disabled and
        // hidden, so conectaAcoes still finds each name.
        acao->setEnabled(entrada.estado == MenuPrincipal::Estado::Ativa);
        acao->setVisible(entrada.estado == MenuPrincipal::Estado::Ativa);
        // An entry with no menu name becomes an action directly on the menu bar.
        if (entrada.menu.isEmpty()) {
            menuBar()->addAction(acao);
            continue;
        }
        QMenu *menu = menuDe(entrada);
        if (entrada.separadorAntes)
            menu->addSeparator();
        menu->addAction(acao);
    }
}

// Searches only direct children, which are the actions montaMenu created with this window as
// parent. Returns nullptr when no action has that name.
QAction *TfrmPrincipal::acao(const QString &nome) const
{
    return findChild<QAction *>(nome, Qt::FindDirectChildrenOnly);
}

void TfrmPrincipal::conectaAcoes()
{
    // Connects by action name, with this window as the receiver context, so the connections go
    // away when the window is destroyed.
    const auto liga = [this](const char *nome, auto &&funcao) {
        connect(acao(QLatin1String(nome)), &QAction::triggered, this, funcao);
    };
    // Each of these actions shows its named report through mostraRelatorio, with no options.
    const QList<std::pair<const char *, const char *>> relatorios{
        {"actRelEstabSaudeSemTpContr", "TqrpHospSemTipoContrat"},
        {"actRelEstabComPlanos", "TqrpEstabSaudePlanos"},
        {"actRelPlanosSemVincEmpreg", "TqrpPlanoColetSemVincEmpreg"},
        {"actRelPlanosSemVinculoEstabSaude", "TqrpPlanosSemEstabSaude"},
        {"actRelPlanoNaoAdequado", "TqrpPlanosNaoAdequados"},
        {"actPlanosSistemaDesconto", "TqrpPlanosSistemaDesconto"},
        {"actPlanosNaoIdentificados", "TqrpPlanosNaoIdentificados"},
        {"actRelPlanosComEstab", "TqrpPlanoEstabSaude"},
        {"actRelPlanosExportados", "TqrpPlanosExportados"},
    };
    for (const auto &[nome, relatorio] : relatorios) {
        const QString report = QLatin1String(relatorio);
        // The name is copied into the lambda, so each action keeps its own report after the loop
        // ends.
        liga(nome, [this, report] { mostraRelatorio(report); });
    }
    // Uses the same report as actRelPlanosExportados and differs only by the "not-sent" option
    // key, which is passed with an empty value.
    liga("actRelPlanosNaoExportados", [this] {
        mostraRelatorio(QStringLiteral("TqrpPlanosExportados"), {{QStringLiteral("not-sent"), {}}});
    });
    liga("actRelacaoEstabSaude", [this] { TfrmDlgPrintEstabSaude(m_modulos.servicos(), this).exec(); });
    liga("actRelTaxasSemBenef", [this] { TfrmDlgPrintTaxa(m_modulos.servicos(), this).exec(); });
    // The shared context given to this dialog has its OperadoraAutogestao flag set in showEvent.
    liga("actAdequacaoPlano", [this] {
        TfrmAdequePlano(m_modulos.servicos(), ContextoAdequacao::atual(), this).exec();
    });
    liga("actManutencaoPlanos", [this] { TfrmManutencaoPlano(m_modulos.servicos(), this).exec(); });
    liga("mnuLiberarRetificacao", [this] {
        TfrmLiberaRetifPlano(*m_modulos.conexao, m_modulos.reqInfo->Operadora(), this).exec();
    });
    liga("actConsTransfCancel", [this] {
        TfrmConsPlanoTransfCancel(*m_modulos.conexao, m_modulos.reqInfo->Operadora(), this).exec();
    });
    liga("actAtualizaBase", [this] {
        // The dialog is a named variable because deveEncerrar must be read after exec returns.
        TfrmDlgAtualizaBaseInf informacao(*m_modulos.conexao, TdmAtualizaBase::Modo::Mesclagem, this);
        informacao.exec();
        // The update has told the user the program ends: it must start again on the merged data,
        // without the closing questions about data the update has replaced.
        if (informacao.deveEncerrar()) {
            m_perguntasFeitas = true;
            close();
        }
    });
    liga("actGerarArqKDV", [this] {
        TfrmEnviarArquivoKDV(*m_modulos.conexao, *m_modulos.reqInfo, *m_modulos.plano, *m_modulos.infoPlano,
                             *m_modulos.exportacao, this)
            .exec();
    });
    liga("actCadHospital", [this] { abreCadastroEstabelecimentos(this); });
    liga("mnuImportarEstabSaudeVtd", [this] { abreImportacaoVtd(this); });
    liga("actImportarHospitais", [this] {
        TfrmImportarRedeHosp(*m_modulos.conexao, *m_modulos.hospital, m_modulos.reqInfo->Operadora(), this).exec();
    });
    liga("actMenutencaoRede", [this] {
        // The registration window must be parented to this dialog, but the dialog does not exist
        // when the callback is built. The callback therefore captures a pointer that is filled in
        // just after construction. If the callback ran inside the constructor, it would receive a
        // null parent.
        TfrmManutencaoRede *janela = nullptr;
        TfrmManutencaoRede rede(m_modulos.servicos(), *m_modulos.hospital,
                                [this, &janela] { abreCadastroEstabelecimentos(janela); }, this);
        janela = &rede;
        rede.exec();
    });
    liga("actCadTipoContrat", [this] {
        TfrmCadTipoContratacao(*m_modulos.conexao, m_modulos.reqInfo->Operadora(), this).exec();
    });
    liga("actCadastroNotaTecnica", [this] {
        TfrmCadastrarNT(m_modulos.servicos(), *m_modulos.planoNota, this).AbreCadastro(false);
    });
    liga("actCadastroTaxa", [this] { TfrmCadastrarTaxa(*m_modulos.conexao, this).AbreCadastro(false); });
    liga("actConciliarNotaTecnica", [this] {
        TfrmConciliacaoNota(m_modulos.servicos(), *m_modulos.planoNota, this).exec();
    });
    liga("actConsDemostrativoPagamento", [this] { TfrmConsDemonstrativo(*m_modulos.conexao, this).exec(); });
    liga("actRelConciliaNota", [this] { TfrmPrintDlgNota(m_modulos.servicos(), this).exec(); });
    liga("actRelConciliaTaxa", [this] { TfrmPrintDlgTaxa(m_modulos.servicos(), this).exec(); });
    liga("mnuImportarClausulaVtd", [this] {
        TfrmDlgImportClausulaSistema(*m_modulos.conexao, *m_modulos.clausula, m_modulos.reqInfo->Operadora(), this)
            .exec();
    });
    liga("actDispositivosPublicados", [this] {
        TfrmDlgDispPublicado(*m_modulos.clausula, *m_modulos.reqInfo, *m_modulos.lookup,
                             m_modulos.conexao->DiretorioAplicacao(), this)
            .exec();
    });
    liga("actCadastroClausula", [this] {
        TfrmCadClausula(m_modulos.servicos(), *m_modulos.clausula, this).AbreCadastro(false);
    });
    liga("actRelDispContratuais", [this] {
        TfrmDlgPrintClausula(m_modulos.servicos(), *m_modulos.clausula, this).exec();
    });
    liga("actSobre", [this] { TFrmSobre(this).exec(); });
    liga("actSair", [this] { close(); });
}

// Copies the services, then passes ReportPreview a lambda that prepares the report. The lambda
// captures nome, opcoes and servicos by reference, and these live only until this method returns.
void TfrmPrincipal::mostraRelatorio(const QString &nome, const QMap<QString, QString> &opcoes)
{
    ReportServices servicos = m_modulos.servicos();
    ReportPreview::show([&] { return ReportCatalog::prepare(nome, opcoes, servicos); }, this);
}

// Opens the establishment registration over pai. That window gets a callback that opens the import
// over the registration window itself, so each window in the chain stays modal over the previous
// one.
void TfrmPrincipal::abreCadastroEstabelecimentos(QWidget *pai)
{
    TfrmCadHosp(m_modulos.servicos(), *m_modulos.hospital, *m_modulos.municipio,
                [this](QWidget *janela) { abreImportacaoVtd(janela); }, pai)
        .AbreCadastro(false);
}

void TfrmPrincipal::abreImportacaoVtd(QWidget *pai)
{
    TfrmDlgImportEstabSaudeSistema(*m_modulos.conexao, *m_modulos.hospital, m_modulos.reqInfo->Operadora(), pai)
        .exec();
}

// Dereferences rows, so every report passed here must carry its rows.
void TfrmPrincipal::mostra(PreparedReport &relatorio)
{
    ReportPreview::show(relatorio.definition, *relatorio.rows, this);
}

// The busy hook pushes a wait cursor when ocupado is true and pops it when ocupado is false.
// Override cursors stack, so the calls must come in pairs. The program may go on only when Execute
// returns false or the check finds it up to date. When Execute returns false, Atualizado is not
// consulted.
bool TfrmPrincipal::FormCreate()
{
    TKdvVerificaVersaoSis verificacao;
    verificacao.setSistemaSigla(ShellTexts::sigla);
    verificacao.setSistemaVersao(VersaoAplicacao(true));
    verificacao.setDirectory(m_modulos.conexao->DiretorioAplicacao());
    verificacao.setBusyHook([](bool ocupado) {
        if (ocupado)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    });
    verificacao.setWarningHook(
        [this](const QString &sigla, const QString &versao, const QString &link, bool antiga) {
            TfrmKdvAvisoVersao(sigla, versao, link, antiga, this).exec();
        });
    if (verificacao.Execute() && !verificacao.Atualizado())
        return false;
    // Re-arms the notice, so the next mouse move after a successful check can show it.
    m_avisoVerificado = false;
    return true;
}

// Runs on every show, not only the first. Each time it recomputes the autogestão flag from the
// classification in the first operator row (an empty classification when there is no row) and
// refreshes the version label.
void TfrmPrincipal::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    const QString classificacao = primeiroValor(m_modulos.reqInfo->ADOTbOperadoras(), "ds_classificacao");
    ContextoAdequacao::atual().OperadoraAutogestao = ContextoAdequacao::autogestaoDe(classificacao);
    m_versao->setText(QStringLiteral("versão ") + VersaoAplicacao(true));
}

bool TfrmPrincipal::eventFilter(QObject *watched, QEvent *event)
{
    // Reacts only when the main window is active, so moves that happen while another window has
    // focus do not trigger the notice.
    if (event->type() == QEvent::MouseMove && isActiveWindow())
        VerificaAviso();
    // The event is never consumed here, and the base class decides what happens to it.
    return QMainWindow::eventFilter(watched, event);
}

// The flag is set before the query and the dialog. Any event that reaches the filter while the
// notice's event loop runs then returns at once instead of opening a second notice.
void TfrmPrincipal::VerificaAviso()
{
    if (m_avisoVerificado)
        return;
    m_avisoVerificado = true;
    QSqlQuery &consulta = m_modulos.conexao->AbreConsulta(
        QStringLiteral("SELECT * FROM TB_Planos WHERE LG_ALTERA_DADOS = 'S'"));
    // Only the existence of a row matters. One plan with LG_ALTERA_DADOS = 'S' is enough to show
    // the notice.
    if (consulta.next())
        TfrmDlgAviso(this).exec();
}

// The close is always accepted. Any report produced by the closing questions is shown through
// mostra before the window goes.
void TfrmPrincipal::closeEvent(QCloseEvent *event)
{
    // A close that an error interrupted must not ask twice.
    if (!m_perguntasFeitas) {
        m_perguntasFeitas = true;
        PerguntasEncerramento::executa(m_modulos.servicos(),
                                       [this](PreparedReport &relatorio) { mostra(relatorio); });
    }
    event->accept();
}

void TfrmPrincipal::TrataMensagemErro(const QString &mensagem)
{
    // The translation supplies the text, the kind of message and whether the program must end.
    const TraducaoErro traducao = TraduzMensagemErro(mensagem);
    MyMessageDlg(traducao.texto, traducao.tipo, Prompter::Ok);
    if (traducao.encerra)
        QCoreApplication::exit(0);
}
