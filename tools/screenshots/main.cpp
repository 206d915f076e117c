// Saves PNG pictures of the program's main windows on the demo data, for people reviewing the look.
// Run under a real X server (Xvfb): scripts/screenshots.sh.
#include <functional>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTextStream>
#include <QThread>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>

#include "common/MessageDialogLayout.h"
#include "common/Prompter.h"
#include "common/StartupMessages.h"
#include "clauses/TdmClausula.h"
#include "clauses/ui/TfrmCadClausula.h"
#include "clauses/ui/TfrmDlgDispPublicado.h"
#include "clauses/ui/TfrmDlgImportClausulaSistema.h"
#include "clauses/ui/TfrmDlgPrintClausula.h"
#include "data/TDmConexao.h"
#include "app/ModulosDados.h"
#include "app/QelmApplication.h"
#include "app/Startup.h"
#include "app/TFrmSplach.h"
#include "app/TfrmPrincipal.h"
#include "widgets/DialogPrompter.h"
#include "widgets/TfrmConsulta.h"
#include "widgets/TfrmKdvAvisoVersao.h"
#include "widgets/TfrmMyMessageDlg.h"
#include "data/modules/TDMReqInfo.h"
#include "data/modules/TDmPlano.h"
#include "plans/ContextoAdequacao.h"
#include "plans/DefineAbrangencia.h"
#include "plans/OpcoesContrato.h"
#include "plans/ProdutosDesdobrados.h"
#include "plans/ui/ModeloAdequacao.h"
#include "plans/ui/TFrmDefineAbrange.h"
#include "plans/ui/TFrmDefineProduto.h"
#include "plans/ui/TFrmNovosProdutos.h"
#include "plans/ui/TFrmOpcoesContrato.h"
#include "plans/ui/TfrmAdequePlano.h"
#include "plans/ui/TfrmConsPlanoTransfCancel.h"
#include "plans/ui/TfrmInfoPlano.h"
#include "plans/ui/TfrmLiberaRetifPlano.h"
#include "plans/ui/TfrmManutencaoPlano.h"
#include "network/TDmHospital.h"
#include "network/ui/TfrmCadHosp.h"
#include "network/ui/TfrmCadTipoContratacao.h"
#include "network/ui/TfrmDlgImportEstabSaudeSistema.h"
#include "network/ui/TfrmImportarRedeHosp.h"
#include "network/ui/TfrmManutencaoRede.h"
#include "notes_fees/ui/TfrmCadastrarNT.h"
#include "notes_fees/ui/TfrmCadastrarTaxa.h"
#include "notes_fees/ui/TfrmConciliacaoNota.h"
#include "notes_fees/ui/TfrmConsDemonstrativo.h"
#include "reports/ui/TfrmPrintDlgNota.h"
#include "reports/ui/TfrmPrintDlgTaxa.h"
#include "reports/TqrpPlanosNaoAdequados.h"
#include "reports/ui/TfrmErrosGenericos.h"
#include "reports/ui/TfrmPreviewQR.h"
#include "submission/TDmExportacao.h"
#include "submission/ui/TfrmDlgTransmissaoArq.h"
#include "submission/ui/TfrmEnviarArquivoKDV.h"

namespace {

// This is the output folder taken from the second argument in main; save writes every picture into
// it.
QString g_out;

void settle(int ms = 300)
{
    // The loop spins the event loop for the given time, in slices of at most 20 ms. Layouts,
    // timers and painting therefore run before a picture is grabbed.
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
}

void save(const QPixmap &picture, const QString &name)
{
    // Pictures go to "<output folder>/<name>.png". A failed save is only reported on stderr and
    // the run goes on, while each saved path is printed on stdout.
    const QString path = QDir(g_out).filePath(name + QStringLiteral(".png"));
    if (!picture.save(path))
        QTextStream(stderr) << "não foi possível gravar " << path << '\n';
    else
        QTextStream(stdout) << path << '\n';
}

void shoot(QWidget &window, const QString &name)
{
    // Raising and activating give the window focus styling before the grab. It is closed
    // afterwards, so the same object can be shown again later, as networkWindows does with the
    // network window.
    window.show();
    window.raise();
    window.activateWindow();
    settle();
    save(window.grab(), name);
    window.close();
}

// For a window that opens itself modally: its picture is taken once it is up, then it is closed.
void shootModal(const QString &name, const std::function<void()> &open)
{
    // The timer is armed before open() because open() blocks inside the modal's own event loop.
    // The timer fires there after 600 ms, grabs whatever modal widget is active and closes it,
    // which lets open() return. If no modal widget is up by then, nothing is saved.
    QTimer::singleShot(600, [name] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            save(modal->grab(), name);
            modal->close();
        }
    });
    open();
}

void adaptation(TfrmPrincipal &principal, ModulosDados &modulos)
{
    // The adaptation window works on the current global context, not on a local one.
    ContextoAdequacao &contexto = ContextoAdequacao::atual();
    TfrmAdequePlano adequacao(modulos.servicos(), contexto, &principal);
    // Shown and hidden, never closed: leaving warns about the plans still to adapt.
    adequacao.show();
    settle();
    save(adequacao.grab(), QStringLiteral("adequacao"));
    // Only the row whose NR_REG_PLANO equals this value gets the product-definition picture. If no
    // row matches, that picture is simply not taken.
    for (int linha = 0; linha < adequacao.modelo().rowCount(); ++linha) {
        if (adequacao.modelo().linha(linha).value(QStringLiteral("NR_REG_PLANO")).toString() == QLatin1String("452106991"))
            shootModal(QStringLiteral("definicao-produto"), [&] { adequacao.SelecionaPlano(linha); });
    }
    // Mostra opens modally, so it goes through shootModal like SelecionaPlano above.
    shootModal(QStringLiteral("planos-processados"), [&] { adequacao.novosProdutos().Mostra(); });
    adequacao.hide();

    // The options and coverage dialogs below work on this local context, with its earlier
    // contracting value set by hand, rather than on ContextoAdequacao::atual().
    ContextoAdequacao exemplo;
    exemplo.ContratacaoAnterior = 7;
    OpcoesContrato opcoes(OpcoesContrato::Atributo::Contratacao, exemplo);
    TFrmOpcoesContrato dialogoOpcoes(opcoes, &principal);
    shoot(dialogoOpcoes, QStringLiteral("opcoes-contrato"));
    ProdutosDesdobrados produtos(*modulos.conexao, *modulos.reqInfo);
    // The coverage definition reads the local context and the unfolded products built just above;
    // its last argument is left empty.
    DefineAbrangencia abrangencia(exemplo, produtos, {});
    TFrmDefineAbrange dialogoAbrangencia(abrangencia, &principal);
    shoot(dialogoAbrangencia, QStringLiteral("define-abrangencia"));
}

void planWindows(TfrmPrincipal &principal, ModulosDados &modulos)
{
    TfrmManutencaoPlano manutencao(modulos.servicos(), &principal);
    shoot(manutencao, QStringLiteral("manutencao-planos"));
    // "Básico Ambulatorial": a state-wide plan of the demo, its area still to be chosen.
    TfrmInfoPlano info(*modulos.conexao, *modulos.reqInfo, *modulos.infoPlano, 5, &principal);
    // The page is chosen before shoot shows the window, so the grab shows that page. A second
    // window for the same plan gives the Area page its own picture.
    info.paginas()->setCurrentIndex(TfrmInfoPlano::DadosGerais);
    shoot(info, QStringLiteral("informacoes-plano"));
    TfrmInfoPlano area(*modulos.conexao, *modulos.reqInfo, *modulos.infoPlano, 5, &principal);
    area.paginas()->setCurrentIndex(TfrmInfoPlano::Area);
    shoot(area, QStringLiteral("informacoes-plano-area"));
    TfrmLiberaRetifPlano libera(*modulos.conexao, modulos.reqInfo->Operadora(), &principal);
    shoot(libera, QStringLiteral("liberar-retificacao"));
    TfrmConsPlanoTransfCancel transferidos(*modulos.conexao, modulos.reqInfo->Operadora(), &principal);
    shoot(transferidos, QStringLiteral("transferidos-cancelados"));
}

void networkWindows(TfrmPrincipal &principal, ModulosDados &modulos)
{
    // Both registration windows are built as temporaries inside the lambda and open modally
    // through AbreCadastro. They differ only in the flag, and each picture gets its own name.
    shootModal(QStringLiteral("cadastro-estabelecimento"), [&] {
        TfrmCadHosp(modulos.servicos(), *modulos.hospital, *modulos.municipio, {}, &principal).AbreCadastro(false);
    });
    shootModal(QStringLiteral("cadastro-estabelecimento-inclusao"), [&] {
        TfrmCadHosp(modulos.servicos(), *modulos.hospital, *modulos.municipio, {}, &principal).AbreCadastro(true);
    });
    TfrmManutencaoRede rede(modulos.servicos(), *modulos.hospital, {}, &principal);
    shoot(rede, QStringLiteral("manutencao-rede"));
    // shoot closed the window, so switching the page and shooting again reopens it on the
    // verification page.
    rede.paginas()->setCurrentIndex(TfrmManutencaoRede::Verificacao);
    shoot(rede, QStringLiteral("verificacao-vinculo"));
    TfrmImportarRedeHosp importacao(*modulos.conexao, *modulos.hospital, modulos.reqInfo->Operadora(), &principal);
    shoot(importacao, QStringLiteral("importar-estabelecimentos"));
    // Without a VTD.mdb in the data folder the dialog first asks for one.
    QTimer::singleShot(600, [] {
        if (auto *aviso = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            aviso->done(QDialog::Accepted);
    });
    TfrmDlgImportEstabSaudeSistema vtd(*modulos.conexao, *modulos.hospital, modulos.reqInfo->Operadora(), &principal);
    shoot(vtd, QStringLiteral("importar-vtd"));
    TfrmCadTipoContratacao tipos(*modulos.conexao, modulos.reqInfo->Operadora(), &principal);
    shoot(tipos, QStringLiteral("tipo-contratualizacao"));
}

void notesAndFeesWindows(TfrmPrincipal &principal, ModulosDados &modulos)
{
    shootModal(QStringLiteral("cadastro-nota-tecnica"), [&] {
        TfrmCadastrarNT(modulos.servicos(), *modulos.planoNota, &principal).AbreCadastro(false);
    });
    shootModal(QStringLiteral("cadastro-taxa"),
               [&] { TfrmCadastrarTaxa(*modulos.conexao, &principal).AbreCadastro(false); });
    {
        TfrmConciliacaoNota conciliacao(modulos.servicos(), *modulos.planoNota, &principal);
        // The window is sized to the screen's available area before it is shown, because it is not
        // passed to shoot.
        conciliacao.setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
        conciliacao.show();
        settle();
        save(conciliacao.grab(), QStringLiteral("conciliacao-nota"));
        // The helper clicks a child button found by its object name, then lets the view redraw
        // before the next grab.
        const auto opcao = [&](const char *nome) {
            conciliacao.findChild<QPushButton *>(QLatin1String(nome))->click();
            settle();
        };
        opcao("btnOpcao1");
        save(conciliacao.grab(), QStringLiteral("conciliacao-nota-plano"));
        // Volta returns to the opening choice, so the second option is clicked from the same
        // starting page as the first.
        conciliacao.Volta();
        opcao("btnOpcao2");
        save(conciliacao.grab(), QStringLiteral("conciliacao-nota-nota"));
        conciliacao.close();
    }
    TfrmConsDemonstrativo demonstrativo(*modulos.conexao, &principal);
    // A fixed size is set because shoot only shows the window and does not size it.
    demonstrativo.resize(1000, 640);
    shoot(demonstrativo, QStringLiteral("demonstrativo-pagamentos"));
    TfrmPrintDlgNota relatorioNota(modulos.servicos(), &principal);
    shoot(relatorioNota, QStringLiteral("relatorio-conciliacao-nota"));
    TfrmPrintDlgTaxa relatorioTaxa(modulos.servicos(), &principal);
    shoot(relatorioTaxa, QStringLiteral("relatorio-conciliacao-taxa"));
}

void shootScreen(const QString &name)
{
    // The longer wait lets popup menus finish painting. grabWindow(0) captures the whole screen,
    // so popups that lie outside the main window appear too.
    settle(500);
    save(QGuiApplication::primaryScreen()->grabWindow(0), name);
}

void messages()
{
    // Each entry gives the kind, the buttons, the text and the picture name. Texts use '\r'
    // between lines, like the startup messages.
    const QList<std::tuple<Prompter::Kind, int, QString, QString>> kinds{
        {Prompter::Kind::Error, Prompter::Ok, StartupMessages::arquivoAusente(QStringLiteral("/opt/qelm/")),
         QStringLiteral("mensagem-erro")},
        {Prompter::Kind::Error, Prompter::Ok, StartupMessages::arquivoNaoAtualizado(QStringLiteral("/opt/qelm/")),
         QStringLiteral("mensagem-nao-atualizado")},
        {Prompter::Kind::Warning, Prompter::Ok,
         QStringLiteral(
             "O SISTEMA CAIU !!!\rO Banco de dados esta indisponível.\r\rO sistema será encerrado. "
             "Por favor, tente retornar mais tarde."),
         QStringLiteral("mensagem-aviso")},
        {Prompter::Kind::Information, Prompter::Ok,
         QStringLiteral(
             "Atualização concluída com sucesso!!\r\rATENÇÃO\rO sistema Qelm precisa ser reiniciado!"),
         QStringLiteral("mensagem-informacao")},
        {Prompter::Kind::Confirmation, Prompter::Yes | Prompter::No,
         QStringLiteral("Existem 8 planos com pendências de adequação.\r\rDeseja ver a relação de planos não "
                        "adequados?"),
         QStringLiteral("mensagem-confirmacao")},
    };
    for (const auto &[kind, buttons, text, name] : kinds) {
        // layoutFor builds the dialog's layout from the text, kind and buttons, so each entry
        // becomes its own dialog.
        TfrmMyMessageDlg dialog(TfrmMyMessageDlg::layoutFor(text, kind, buttons));
        shoot(dialog, name);
    }
    // Qt's own dialogs, as the preview's "Ir para" and "Salvar" open them.
    QInputDialog paginas;
    paginas.setWindowTitle(QStringLiteral("ir para"));
    paginas.setLabelText(QStringLiteral("informe o número da página:"));
    shoot(paginas, QStringLiteral("ir-para-pagina"));
    // The file dialog opens in the temporary folder, in save mode, with the report filter. It gets
    // a fixed size because a bare X server does not size it.
    QFileDialog arquivo(nullptr, QStringLiteral("Salvar relatório"), QDir::tempPath(),
                        QStringLiteral("Relatório Qelm (*.QRP)"));
    arquivo.setAcceptMode(QFileDialog::AcceptSave);
    arquivo.resize(760, 460);
    shoot(arquivo, QStringLiteral("dialogo-arquivo"));
    QPrinter impressora;
    // The printer is left in its default setup and only feeds the dialog.
    QPrintDialog configuracao(&impressora);
    shoot(configuracao, QStringLiteral("configurar-impressora"));
}

void clauseWindows(TfrmPrincipal &principal, ModulosDados &modulos)
{
    // One clause module is shared by the registration, list and published-devices dialogs.
    TdmClausula clausula(*modulos.conexao, modulos.reqInfo->Operadora(), *modulos.lookup);
    shootModal(QStringLiteral("cadastro-clausula"), [&] {
        TfrmCadClausula janela(modulos.servicos(), clausula, &principal);
        // The second demo clause shows the attribute panel and the sent status.
        QTimer::singleShot(0, &janela, [&janela] {
            if (QAction *proximo = janela.findChild<QAction *>(QStringLiteral("actProximo")))
                proximo->trigger();
        });
        janela.AbreCadastro(false);
    });
    TfrmDlgPrintClausula relacao(modulos.servicos(), clausula, &principal);
    shoot(relacao, QStringLiteral("relacao-dispositivos"));

    // The demo folder holds the published file; a segmentation clause, marked, shows its panel.
    TfrmDlgDispPublicado publicados(clausula, *modulos.reqInfo, *modulos.lookup, modulos.conexao->DiretorioAplicacao(),
                                    &principal);
    // After 400 ms, the timer selects the second row and emits clicked for it, so the panel for
    // that row shows. With fewer than two rows it leaves the view as it is.
    QTimer::singleShot(400, &publicados, [&publicados] {
        QTableView *grade = publicados.grdDispositivos;
        if (grade->model()->rowCount() < 2)
            return;
        grade->setCurrentIndex(grade->model()->index(1, 1));
        emit grade->clicked(grade->model()->index(1, 0));
    });
    publicados.show();
    // The 700 ms wait is longer than the 400 ms timer, so the selection and its panel are in place
    // before the grab.
    settle(700);
    save(publicados.grab(), QStringLiteral("dispositivos-publicados"));
    publicados.close();

    // Without a VTD.mdb in the data folder the dialog first asks for one.
    QTimer::singleShot(600, [] {
        if (auto *aviso = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            aviso->done(QDialog::Accepted);
    });
    TfrmDlgImportClausulaSistema vtd(*modulos.conexao, clausula, modulos.reqInfo->Operadora(), &principal);
    shoot(vtd, QStringLiteral("importar-clausulas-vtd"));
}

} // namespace

int main(int argc, char **argv)
{
    // A DialogPrompter is installed so that Prompter calls show real dialogs. It is uninstalled at
    // the end, before the prompter on the stack goes away.
    QelmApplication app(argc, argv);
    DialogPrompter prompter;
    Prompter::install(&prompter);
    const QStringList arguments = app.arguments();
    // The tool expects exactly two arguments, the data folder and the output folder, and exits
    // with 2 otherwise.
    if (arguments.size() != 3) {
        QTextStream(stderr) << "uso: qelm-screenshots PASTA_DE_DADOS PASTA_DE_SAIDA\n";
        return 2;
    }
    g_out = arguments.at(2);
    // This creates the output folder and any parents; its result is not checked, so a failure only
    // shows later as failed saves.
    QDir().mkpath(g_out);

    {
        // The splash is shot in its own scope, so it is destroyed before startup builds its own.
        TFrmSplach splash;
        splash.DefinePosicao(60);
        shoot(splash, QStringLiteral("splash"));
    }

    Startup startup(arguments.at(1));
    // Startup runs on the data folder and must end with the main window open. Any other outcome
    // exits with 1.
    if (startup.executa() != Startup::Desfecho::JanelaPrincipal) {
        QTextStream(stderr) << "o programa não abriu a janela principal sobre " << arguments.at(1) << '\n';
        return 1;
    }
    TfrmPrincipal &principal = *startup.janelaPrincipal();
    // A bare X server has no window manager to maximise the window.
    principal.setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
    settle(3500); // the splash leaves at its next tick
    // Only the "&Relatórios" entry (with its mnemonic '&') is handled. It pops up below its menu
    // bar item, then its "&Planos" submenu pops up to its right, so the screen picture shows both
    // menus.
    for (QAction *action : principal.menuBar()->actions()) {
        if (action->text() != QStringLiteral("&Relatórios"))
            continue;
        QMenu *relatorios = action->menu();
        relatorios->popup(
            principal.menuBar()->mapToGlobal(principal.menuBar()->actionGeometry(action).bottomLeft()));
        settle();
        for (QAction *item : relatorios->actions()) {
            if (item->menu() && item->text() == QStringLiteral("&Planos")) {
                relatorios->setActiveAction(item);
                item->menu()->popup(relatorios->mapToGlobal(relatorios->actionGeometry(item).topRight()));
            }
        }
    }
    shootScreen(QStringLiteral("janela-principal-menu"));
    // Popups are closed one at a time until none is active, because closing a submenu can leave
    // its parent as the active popup.
    for (QWidget *popup = QApplication::activePopupWidget(); popup; popup = QApplication::activePopupWidget())
        popup->close();

    // The message dialogs need no data modules, so they come before the modules are taken from
    // startup.
    messages();

    ModulosDados &modulos = startup.modulos();
    {
        // The query window gets column titles and field names separated by ';', plus the SQL it
        // runs over the connection.
        TfrmConsulta consulta(&principal, QStringLiteral("Consulta de Planos"),
                              QStringLiteral("Nr.Registro;Nome Comercial;Data de Registro"),
                              QStringLiteral("NR_REG_PLANO;NM_PLANO"),
                              QStringLiteral("SELECT NR_REG_PLANO, NM_PLANO, DT_REGISTRO FROM TB_PLANOS"),
                              *modulos.conexao);
        shoot(consulta, QStringLiteral("consulta"));
    }
    {
        // Three sample errors fill the list so the picture shows rows.
        TfrmErrosGenericos erros(modulos.reqInfo->Operadora(), &principal);
        erros.DefineTitulo(QStringLiteral("Erros da importação de estabelecimentos"));
        erros.AdicionaErro(QStringLiteral("Linha 3: CNPJ inválido."));
        erros.AdicionaErro(QStringLiteral("Linha 7: município não encontrado."));
        erros.AdicionaErro(QStringLiteral("Linha 12: CNES inválido."));
        shoot(erros, QStringLiteral("lista-de-erros"));
    }
    {
        // The report is prepared first. The preview then takes its definition and the rows it
        // produced.
        PreparedReport relatorio =
            TqrpPlanosNaoAdequados(*modulos.plano, modulos.reqInfo->Operadora()).prepara();
        TfrmPreviewQR preview(relatorio.definition, *relatorio.rows, &principal);
        preview.resize(1000, 720);
        shoot(preview, QStringLiteral("visualizacao-relatorio"));
    }
    {
        TfrmEnviarArquivoKDV envio(*modulos.conexao, *modulos.reqInfo, *modulos.plano, *modulos.infoPlano,
                                   *modulos.exportacao, &principal);
        shoot(envio, QStringLiteral("envio"));
    }
    {
        TfrmDlgTransmissaoArq transmissao(*modulos.conexao, *modulos.exportacao, modulos.reqInfo->Operadora(),
                                          {}, &principal);
        shoot(transmissao, QStringLiteral("transmissao"));
    }
    // Each group opens its windows in turn over the same main window and data modules.
    adaptation(principal, modulos);
    planWindows(principal, modulos);
    networkWindows(principal, modulos);
    notesAndFeesWindows(principal, modulos);
    clauseWindows(principal, modulos);
    {
        TfrmKdvAvisoVersao aviso(QStringLiteral("Qelm"), QStringLiteral("2.1.0"),
                                 QStringLiteral("http://www.kdv.gov.br/qelm"), false, &principal);
        shoot(aviso, QStringLiteral("aviso-versao"));
    }
    // The main window is hidden, not closed, before the prompter is uninstalled and the program
    // exits.
    principal.hide();
    Prompter::install(nullptr);
    return 0;
}
