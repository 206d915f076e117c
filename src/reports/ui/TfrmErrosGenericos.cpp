/*
 * Error-list window. Errors go into a ListaErros through DefineTitulo and AdicionaErro. preenche
 * copies that list into a read-only two-column table model, once on construction and again on each
 * show. The four navigation actions move the current row through vaiPara, and atualizaNavegacao
 * sets their enabled state after every move. Export and print read the list rather than the table,
 * and done clears the list while keeping its title.
 */
#include "TfrmErrosGenericos.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

#include "common/MyMessageDlg.h"
#include "widgets/ExportaPlanilha.h"
#include "platform/QelmError.h"
#include "reports/TqrpErrosImportacao.h"
#include "reports/ui/ReportPreview.h"

namespace {

// Shared by the table header and the spreadsheet export, so both have the same two columns.
const QStringList Colunas{QStringLiteral("Sequencial"), QStringLiteral("Mensagem de erro")};

} // namespace

TfrmErrosGenericos::TfrmErrosGenericos(const TOperadora &operadora, QWidget *parent)
    : TfrmModBase(parent), m_operadora(operadora)
{
    // The window title stays empty, so exporta falls back to the list's report title.
    setWindowTitle(QString());
    resize(760, 460);

    m_pnlTitulo = new QLabel(this);
    m_pnlTitulo->setObjectName(QStringLiteral("pnlTitulo"));
    m_pnlTitulo->setFrameShape(QFrame::Panel);
    m_pnlTitulo->setFrameShadow(QFrame::Raised);
    QFont negrito = m_pnlTitulo->font();
    negrito.setBold(true);
    m_pnlTitulo->setFont(negrito);

    auto *barra = new QToolBar(this);
    barra->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    m_actPrimeiro = acao("actPrimeiro", QStringLiteral("Primeiro"), QStringLiteral("Primeiro"), "go-first");
    m_actAnterior =
        acao("actAnterior", QStringLiteral("Anterior"), QStringLiteral("Anterior"), "go-previous");
    m_actProximo = acao("actProximo", QStringLiteral("Próximo"), QStringLiteral("Próximo"), "go-next");
    m_actUltimo = acao("actUltimo", QStringLiteral("Último"), QStringLiteral("Último"), "go-last");
    QAction *exportar =
        acao("actExportar", QStringLiteral("Exportar para Excel"),
             QStringLiteral("Exportar o conteúdo da lista para uma planilha excel"), "x-office-spreadsheet");
    QAction *relatorio =
        acao("actRelatorio", QStringLiteral("Relatório genérico"),
             QStringLiteral("Imprime um relatório genérico com o conteúdo atual da lista"), "document-print");
    barra->addActions({m_actPrimeiro, m_actAnterior, m_actProximo, m_actUltimo});
    barra->addSeparator();
    barra->addActions({exportar, relatorio});
    connect(m_actPrimeiro, &QAction::triggered, this, [this] { vaiPara(0); });
    // With no current row, row() is -1: Anterior asks for -2 and is ignored, while Próximo goes to
    // row 0.
    connect(m_actAnterior, &QAction::triggered, this, [this] { vaiPara(m_grade->currentIndex().row() - 1); });
    connect(m_actProximo, &QAction::triggered, this, [this] { vaiPara(m_grade->currentIndex().row() + 1); });
    connect(m_actUltimo, &QAction::triggered, this, [this] { vaiPara(m_modelo->rowCount() - 1); });
    connect(exportar, &QAction::triggered, this, &TfrmErrosGenericos::exporta);
    connect(relatorio, &QAction::triggered, this, &TfrmErrosGenericos::imprime);

    m_modelo = new QStandardItemModel(0, int(Colunas.size()), this);
    m_modelo->setHorizontalHeaderLabels(Colunas);
    m_grade = new QTableView(this);
    m_grade->setObjectName(QStringLiteral("grdErros"));
    m_grade->setModel(m_modelo);
    m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grade->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grade->verticalHeader()->hide();
    m_grade->horizontalHeader()->setStretchLastSection(true);
    m_grade->setColumnWidth(0, 90);
    // Following the selection model keeps the actions right when the row moves by mouse or
    // keyboard as well.
    connect(m_grade->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TfrmErrosGenericos::atualizaNavegacao);

    auto *status = new QStatusBar(this);
    status->setSizeGripEnabled(false);
    m_lblStatus = new QLabel(status);
    m_lblStatus->setObjectName(QStringLiteral("lblStatus"));
    status->addWidget(m_lblStatus, 1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_pnlTitulo);
    layout->addWidget(barra);
    layout->addWidget(m_grade, 1);
    layout->addWidget(status);
    // Fills the table while the list is still empty; errors added later appear through showEvent.
    preenche();
}

QAction *TfrmErrosGenericos::acao(const char *nome, const QString &texto, const QString &dica,
                                  const char *icone)
{
    // Parented to the window, which owns the action; an icon missing from the theme gives an empty
    // icon.
    auto *a = new QAction(QIcon::fromTheme(QLatin1String(icone)), texto, this);
    a->setObjectName(QLatin1String(nome));
    a->setToolTip(dica);
    return a;
}

void TfrmErrosGenericos::Mostra(const TOperadora &operadora, const QString &titulo, const QStringList &erros,
                                QWidget *parent)
{
    // Modal on the stack: exec() returns when the user closes it, and the window is destroyed with
    // the call.
    TfrmErrosGenericos lista(operadora, parent);
    lista.DefineTitulo(titulo);
    for (const QString &erro : erros)
        lista.AdicionaErro(erro);
    lista.exec();
}

void TfrmErrosGenericos::DefineTitulo(const QString &texto)
{
    m_lista.DefineTitulo(texto);
    // The panel is refreshed here, while the table and the status wait for preenche.
    m_pnlTitulo->setText(m_lista.tituloPainel());
}

void TfrmErrosGenericos::AdicionaErro(const QString &texto)
{
    // Only the list changes; the table shows the new error the next time the window is shown.
    m_lista.AdicionaErro(texto);
}

void TfrmErrosGenericos::showEvent(QShowEvent *event)
{
    // Rebuilt before the base shows the window, so it opens with the current list.
    preenche();
    TfrmModBase::showEvent(event);
}

void TfrmErrosGenericos::preenche()
{
    // Clearing first means repeated calls never duplicate rows.
    m_modelo->removeRows(0, m_modelo->rowCount());
    for (const ListaErros::Erro &erro : m_lista.erros()) {
        auto *numero = new QStandardItem(QString::number(erro.numero));
        numero->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_modelo->appendRow({numero, new QStandardItem(erro.mensagem)});
    }
    m_lblStatus->setText(m_lista.textoStatus());
    // Selects the first row; on an empty list nothing is selected and all four navigation actions
    // end up disabled.
    vaiPara(0);
}

void TfrmErrosGenericos::vaiPara(int linha)
{
    // Rows out of range are ignored, but the actions are still refreshed.
    if (linha >= 0 && linha < m_modelo->rowCount())
        m_grade->setCurrentIndex(m_modelo->index(linha, 0));
    atualizaNavegacao();
}

void TfrmErrosGenericos::atualizaNavegacao()
{
    const int linha = m_grade->currentIndex().row();
    const int ultima = m_modelo->rowCount() - 1;
    m_actPrimeiro->setEnabled(linha > 0);
    m_actAnterior->setEnabled(linha > 0);
    // Example with three rows: on row 0 only Próximo and Último are enabled, and on row 2 only
    // Primeiro and Anterior; with a single row or no current row all four are off.
    m_actProximo->setEnabled(linha >= 0 && linha < ultima);
    m_actUltimo->setEnabled(linha >= 0 && linha < ultima);
}

void TfrmErrosGenericos::exporta()
{
    QList<QVariantList> linhas;
    for (const ListaErros::Erro &erro : m_lista.erros())
        linhas.append({erro.numero, erro.mensagem});
    // The window's title is empty by design; the list's own title names the spreadsheet then.
    const QString titulo = windowTitle().isEmpty() ? m_lista.tituloRelatorio().trimmed() : windowTitle();
    ExportaPlanilha(titulo, Colunas, linhas);
}

void TfrmErrosGenericos::imprime()
{
    QList<TqrpErrosImportacao::Erro> erros;
    for (const ListaErros::Erro &erro : m_lista.erros())
        erros.append({erro.numero, erro.mensagem});
    try {
        // The lambda captures by reference, which holds because show returns only after the
        // preview closes.
        ReportPreview::show(
            [&] { return TqrpErrosImportacao(m_lista.tituloRelatorio(), erros, m_operadora).prepara(); },
            this);
    } catch (const QelmError &erro) {
        // Errors while preparing the report become a message box instead of leaving the slot.
        MyMessageDlg(erro.text(), Prompter::Kind::Error, Prompter::Ok);
    }
}

void TfrmErrosGenericos::done(int resultado)
{
    // The base ends the dialog first; the list is cleared afterwards, and the model keeps its rows
    // until the next preenche.
    TfrmModBase::done(resultado);
    // Keeps the title: a caller that reuses the window collects the next job's errors under it.
    const QString titulo = m_lista.tituloRelatorio();
    m_lista = ListaErros();
    m_lista.DefineTitulo(titulo);
}
