/*
 * Benchmark jobs that each open a data folder, time one window from construction until a readiness
 * test passes, and print the elapsed milliseconds. Each job builds the modules through AbrePasta
 * and starts the clock only after that, so opening the folder is not measured. It then shows the
 * window and pumps the event loop through esperaAte, which polls a condition specific to that job.
 * imprime prints the time and turns readiness into the exit status: 0 when ready, 1 on timeout. A
 * folder that fails to open also returns 1, without printing.
 */
#include "TrabalhosJanela.h"

#include <cstdio>
#include <functional>
#include <memory>

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>

#include "AberturaPasta.h"
#include "app/ModulosDados.h"
#include "data/TDmConexao.h"
#include "data/modules/TDMReqInfo.h"
#include "network/CadastroEstabelecimento.h"
#include "plans/ui/TfrmInfoPlano.h"
#include "plans/ui/TfrmManutencaoPlano.h"
#include "reports/PreparedReport.h"
#include "reports/TqrpEstabSaude.h"
#include "reports/ui/TfrmPreviewQR.h"
#include "submission/ui/TfrmEnviarArquivoKDV.h"
#include "widgets/TfrmConsulta.h"

namespace {

// Ten minutes in milliseconds. esperaAte stops polling once this much time has passed since the
// clock started, so a window that never becomes ready ends the job instead of hanging it.
constexpr qint64 LimiteMs = 600000;

// Runs the event loop until pronto answers true, then lets the window paint once more.
bool esperaAte(const QElapsedTimer &relogio, const std::function<bool()> &pronto)
{
    while (!pronto() && relogio.elapsed() < LimiteMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // This unbounded pass drains events still queued, such as the paint caused by the last change,
    // before pronto is asked once more for the result.
    QCoreApplication::processEvents();
    return pronto();
}

// The time is printed even on timeout, so the caller gets one number per job; the return value
// becomes the process status.
int imprime(const QElapsedTimer &relogio, bool pronto)
{
    std::printf("%lld\n", static_cast<long long>(relogio.elapsed()));
    return pronto ? 0 : 1;
}

} // namespace

namespace TrabalhosJanela {

int PrimeiraCritica(const QString &pasta)
{
    const std::unique_ptr<ModulosDados> modulos = AbrePasta(pasta);
    if (!modulos)
        return 1;
    QElapsedTimer relogio;
    relogio.start();
    TfrmEnviarArquivoKDV janela(*modulos->conexao, *modulos->reqInfo, *modulos->plano, *modulos->infoPlano,
                                *modulos->exportacao);
    janela.show();
    // The window starts the check from the event loop once shown, and selects the first row at its end.
    const bool pronto = esperaAte(relogio, [&] {
        // The grid is looked up by object name on every poll because it may not exist yet; a
        // missing grid counts as not ready.
        const QTableView *grade = janela.findChild<QTableView *>(QStringLiteral("dbgPlanos"));
        return grade && grade->currentIndex().isValid();
    });
    return imprime(relogio, pronto);
}

int ManutencaoPlano(const QString &pasta)
{
    const std::unique_ptr<ModulosDados> modulos = AbrePasta(pasta);
    if (!modulos)
        return 1;
    QElapsedTimer relogio;
    relogio.start();
    TfrmManutencaoPlano janela(modulos->servicos());
    janela.show();
    const bool pronto = esperaAte(relogio, [&] { return janela.grade()->model()->rowCount() > 0; });
    return imprime(relogio, pronto);
}

int InfoPlano(const QString &pasta)
{
    const std::unique_ptr<ModulosDados> modulos = AbrePasta(pasta);
    if (!modulos)
        return 1;
    // The plan is chosen before the clock starts, so its query is not timed. With no linked plan
    // the job fails without printing.
    const QVariant seqPlano = MaiorPlano(*modulos);
    if (seqPlano.isNull())
        return 1;
    QElapsedTimer relogio;
    relogio.start();
    TfrmInfoPlano janela(*modulos->conexao, *modulos->reqInfo, *modulos->infoPlano, seqPlano.toInt());
    janela.show();
    const bool pronto = esperaAte(relogio, [&] { return janela.paginas()->isEnabled(); });
    return imprime(relogio, pronto);
}

int Consulta(const QString &pasta)
{
    const std::unique_ptr<ModulosDados> modulos = AbrePasta(pasta);
    if (!modulos)
        return 1;
    QElapsedTimer relogio;
    relogio.start();
    TfrmConsulta janela(nullptr, CadastroEstabelecimento::TituloPesquisa(0),
                        QStringLiteral("CNES;C.N.P.J;Razão Social;Id Estab. Saúde"),
                        QStringLiteral("ID_ESTB_SAUD"), CadastroEstabelecimento::SqlPesquisa(0),
                        *modulos->conexao);
    janela.OcultaCampo(QStringLiteral("ID_ESTB_SAUD"));
    janela.show();
    const bool pronto = esperaAte(relogio, [&] { return janela.quantidade() > 0; });
    return imprime(relogio, pronto);
}

int Previa(const QString &pasta)
{
    const std::unique_ptr<ModulosDados> modulos = AbrePasta(pasta);
    if (!modulos)
        return 1;
    QElapsedTimer relogio;
    relogio.start();
    TqrpEstabSaude relatorio(*modulos->conexao, modulos->reqInfo->Operadora());
    relatorio.DefineOrdem(TqrpEstabSaude::Ordem::RazaoSocial);
    const PreparedReport preparado = relatorio.prepara();
    TfrmPreviewQR janela(preparado.definition, *preparado.rows);
    janela.show();
    const bool primeira = esperaAte(relogio, [&] { return janela.state().pageCount() > 0; });
    // Printed with a trailing space and no newline, so the final imprime completes one line with
    // two numbers: first page, then complete report.
    std::printf("%lld ", static_cast<long long>(relogio.elapsed()));
    const bool ultima = esperaAte(relogio, [&] { return janela.state().isComplete(); });
    // The last page shown, as the user paging to the end sees it: the peak memory is read there.
    janela.goTo(janela.state().pageCount());
    // repaint paints synchronously, so the last page is drawn before the final time is taken.
    janela.repaint();
    return imprime(relogio, primeira && ultima);
}

} // namespace TrabalhosJanela
