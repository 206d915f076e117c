/*
 * Builds a modal statement window with a toolbar, a tab widget and a status bar. The tabs hold a
 * summary panel, a fee list and a nested tab widget of five plan lists. Each show event that is
 * not spontaneous recomputes a DemonstrativoPagamento from the connection and hands its summary,
 * fees and per-kind plan lists to the pages. A failed computation shows the translated error and
 * leaves every list empty. Tab changes refresh the count in the status bar, and export writes
 * whichever list ListaAtual picks.
 */
#include "TfrmConsDemonstrativo.h"

#include <QAction>
#include <QShowEvent>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include "PaginaListaDemonstrativo.h"
#include "PainelResumoDemonstrativo.h"
#include "common/ErrorTranslation.h"
#include "common/MyMessageDlg.h"
#include "notes_fees/DemonstrativoPagamento.h"
#include "notes_fees/PlanilhaDemonstrativo.h"
#include "platform/PtBr.h"
#include "platform/QelmError.h"
#include "widgets/CursorEspera.h"
#include "widgets/ExportaPlanilha.h"

namespace {

// Indices of the top tabs in the order the constructor adds them; ListaAtual and atualizaStatus
// compare currentIndex against these values.
enum Aba { AbaResumo, AbaTaxas, AbaPlanos };

// The plan sub-tabs in DemonstrativoPagamento::Lista order, with their title lines.
const QList<std::pair<QString, QString>> SubAbasPlanos{
    {QStringLiteral("Com registro provisório"),
     QStringLiteral(" Demonstrativo de planos com registro provisório")},
    {QStringLiteral("Cancelados"),
     QStringLiteral(" Demonstrativo de planos com registro provisório, cancelados antes de 01/01/2000")},
    {QStringLiteral("Transferência total"),
     QStringLiteral(" Demonstrativo de planos (recebidos) oriundos de transferência total de carteira")},
    {QStringLiteral("Transferência parcial beneficiários"),
     QStringLiteral(" Demonstrativo de planos oriundos de transferência parcial de beneficiários")},
    {QStringLiteral("Transferência parcial carteira"),
     QStringLiteral(" Demonstrativo de planos (recebidos) oriundos de transferência parcial de carteira")}};

// Builds a count label. For example, 0 gives nenhum, 1 gives singular, and 7 with " Taxas" gives
// "7 Taxas", so plural must carry its own leading space.
QString contagem(qsizetype quantidade, const QString &nenhum, const QString &singular, const QString &plural)
{
    if (quantidade == 0)
        return nenhum;
    return quantidade == 1 ? singular : QString::number(quantidade) + plural;
}

} // namespace

TfrmConsDemonstrativo::TfrmConsDemonstrativo(TDmConexao &conexao, QWidget *parent)
    : TfrmModBase(parent), m_conexao(conexao)
{
    setObjectName(QStringLiteral("TfrmConsDemonstrativo"));
    setWindowTitle(QStringLiteral("Demonstrativo de pagamentos efetuados"));

    actSair = new QAction(QIcon::fromTheme(QStringLiteral("application-exit")), QStringLiteral("Sair"), this);
    actSair->setObjectName(QStringLiteral("actSair"));
    actSair->setToolTip(QStringLiteral("Sair."));
    // Sair rejects the dialog.
    connect(actSair, &QAction::triggered, this, &QDialog::reject);
    actExportar = new QAction(QIcon::fromTheme(QStringLiteral("x-office-spreadsheet")),
                              QStringLiteral("Exportar para Excel"), this);
    actExportar->setObjectName(QStringLiteral("actExportar"));
    connect(actExportar, &QAction::triggered, this, &TfrmConsDemonstrativo::Exporta);
    auto *barra = new QToolBar(this);
    barra->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    barra->addActions({actSair, actExportar});

    pgcDemonstrativo = new QTabWidget(this);
    pgcDemonstrativo->setObjectName(QStringLiteral("pgcDemonstrativo"));
    pnlResumo = new PainelResumoDemonstrativo(pgcDemonstrativo);
    pgcDemonstrativo->addTab(pnlResumo, QStringLiteral("Resumo"));
    m_taxas = new PaginaListaDemonstrativo(QStringLiteral(" Demonstrativo de taxas pagas até ") +
                                               PtBr::formatDate(DemonstrativoPagamento::DataTaxa),
                                           pgcDemonstrativo);
    pgcDemonstrativo->addTab(m_taxas, QStringLiteral("Taxas"));
    pgcPlanos = new QTabWidget(pgcDemonstrativo);
    pgcPlanos->setObjectName(QStringLiteral("pgcPlanos"));
    // One page per entry in SubAbasPlanos order, so an index into m_planos equals both the sub-tab
    // index and the DemonstrativoPagamento::Lista value that calcula casts it to.
    for (const auto &[aba, titulo] : SubAbasPlanos) {
        m_planos << new PaginaListaDemonstrativo(titulo, pgcPlanos);
        pgcPlanos->addTab(m_planos.last(), aba);
    }
    pgcDemonstrativo->addTab(pgcPlanos, QStringLiteral("Planos"));
    // Both tab widgets are connected, because switching plan sub-tabs while on "Planos" changes
    // the count to show.
    connect(pgcDemonstrativo, &QTabWidget::currentChanged, this, &TfrmConsDemonstrativo::atualizaStatus);
    connect(pgcPlanos, &QTabWidget::currentChanged, this, &TfrmConsDemonstrativo::atualizaStatus);

    stbStatus = new QStatusBar(this);
    stbStatus->setObjectName(QStringLiteral("stbStatus"));
    stbStatus->setSizeGripEnabled(false);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(barra);
    layout->addWidget(pgcDemonstrativo, 1);
    layout->addWidget(stbStatus);
    resize(900, 620);
}

TfrmConsDemonstrativo::~TfrmConsDemonstrativo() = default;

// Spontaneous show events come from the window system, such as restoring a minimized window, so
// only a show requested by the program recomputes.
void TfrmConsDemonstrativo::showEvent(QShowEvent *event)
{
    TfrmModBase::showEvent(event);
    if (!event->spontaneous())
        calcula();
}

void TfrmConsDemonstrativo::calcula()
{
    {
        CursorEspera espera;
        try {
            m_demonstrativo = std::make_unique<DemonstrativoPagamento>(m_conexao);
        } catch (const QelmError &erro) {
            // If make_unique throws, the assignment never happens, so without this reset a
            // statement from an earlier show would stay in place.
            m_demonstrativo.reset();
            const TraducaoErro traducao = TraduzMensagemErro(erro.text());
            MyMessageDlg(traducao.texto, traducao.tipo, Prompter::Ok);
        }
    }
    // With no statement, every page gets an empty ListaDemonstrativo, so ListaAtual still returns
    // a list and Exporta reports that there is no data.
    m_resumo = m_demonstrativo ? m_demonstrativo->Resumo() : ListaDemonstrativo{};
    pnlResumo->Mostra(m_resumo);
    m_taxas->DefineLista(m_demonstrativo ? m_demonstrativo->Taxas() : ListaDemonstrativo{});
    for (int i = 0; i < m_planos.size(); ++i)
        m_planos.at(i)->DefineLista(m_demonstrativo
                                        ? m_demonstrativo->Planos(DemonstrativoPagamento::Lista(i))
                                        : ListaDemonstrativo{});
    // Every calculation returns the view to the first plan sub-tab and to the summary tab, and the
    // status is refreshed for that view.
    pgcPlanos->setCurrentIndex(DemonstrativoPagamento::ComRegistroProvisorio);
    pgcDemonstrativo->setCurrentIndex(AbaResumo);
    atualizaStatus();
}

const ListaDemonstrativo &TfrmConsDemonstrativo::ListaAtual() const
{
    // The default branch covers AbaPlanos and reads the list of the plan sub-tab in view.
    switch (pgcDemonstrativo->currentIndex()) {
    case AbaResumo:
        return m_resumo;
    case AbaTaxas:
        return m_taxas->Lista();
    default:
        return m_planos.at(pgcPlanos->currentIndex())->Lista();
    }
}

// On the summary tab the text stays empty, which clears any count left by another tab.
void TfrmConsDemonstrativo::atualizaStatus()
{
    QString texto;
    if (pgcDemonstrativo->currentIndex() == AbaTaxas)
        texto = contagem(m_taxas->Lista().linhas.size(), QStringLiteral("Nenhuma Taxa"),
                         QStringLiteral("1 Taxa"), QStringLiteral(" Taxas"));
    else if (pgcDemonstrativo->currentIndex() == AbaPlanos)
        texto =
            contagem(m_planos.at(pgcPlanos->currentIndex())->Lista().linhas.size(),
                     QStringLiteral("Nenhum Plano"), QStringLiteral("1 Plano"), QStringLiteral(" Planos"));
    stbStatus->showMessage(texto);
}

void TfrmConsDemonstrativo::Exporta()
{
    const ListaDemonstrativo &lista = ListaAtual();
    // An empty list stops here with a warning, and no file is created.
    if (lista.linhas.isEmpty()) {
        MyMessageDlg(PlanilhaDemonstrativo::SemDados, Prompter::Kind::Warning, Prompter::Ok);
        return;
    }
    // The writer lambda captures the list by reference and is called back with the path that
    // ExportaPlanilha obtains.
    ExportaPlanilha(lista.planilha,
                    [&lista](const QString &caminho) { PlanilhaDemonstrativo::GravaLista(caminho, lista); });
}
