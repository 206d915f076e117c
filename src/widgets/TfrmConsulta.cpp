/*
 * Lookup dialog: monta builds the widgets and models, and carrega fills them, again whenever
 * DefineSql changes the statement. A TabelaConsulta sits under a PtBrSortProxy that sorts on
 * Qt::EditRole, so stored values, not masked text, decide the order. Clicking a title sorts by
 * that column and reshapes the search box for its kind; each keystroke restarts a 400 ms
 * single-shot timer, and busca then converts the text to the column's kind and uses
 * BuscaAproximada on the sorted proxy. Results are read by mapping the grid's current proxy index
 * back to the source model, so hidden columns still answer.
 */
#include "TfrmConsulta.h"

#include <algorithm>

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "BuscaAproximada.h"
#include "CursorEspera.h"
#include "ExportaPlanilha.h"
#include "OrdenaPorColuna.h"
#include "PtBrSortProxy.h"
#include "TabelaConsulta.h"
#include "common/Documento.h"
#include "data/TDmConexao.h"
#include "platform/Money.h"
#include "platform/PtBr.h"
#include "platform/QelmError.h"

namespace {

using Tipo = FiltroCondicao::Tipo;

// Pixel width of non-text columns and of the search box for numbers and dates.
constexpr int LarguraNumero = 97;
// Search box width in pixels for text columns.
constexpr int LarguraTextoBusca = 257;
constexpr int TamanhoDocumentoComMascara = 18; // 99.999.999/9999-99
// Characters shown for a text column whose width the statement does not declare.
constexpr int TamanhoTextoPadrao = 20;

} // namespace

TfrmConsulta::TfrmConsulta(QWidget *owner, const QString &titulo, const QString &rotulos,
                           const QString &camposResultado, const QString &sql, const QSqlDatabase &db,
                           const QVariantList &params)
    : TfrmModBase(owner), m_db(db), m_sql(sql), m_params(params), m_rotulos(rotulos.split(u';')),
      m_camposResultado(camposResultado.split(u';', Qt::SkipEmptyParts))
{
    setWindowTitle(titulo);
    monta();
    // Loading in the constructor lets a failing statement's exception leave the constructor.
    carrega();
}

// Delegates with the database taken from the connection's ADOConnection().
TfrmConsulta::TfrmConsulta(QWidget *owner, const QString &titulo, const QString &rotulos,
                           const QString &camposResultado, const QString &sql, TDmConexao &conexao,
                           const QVariantList &params)
    : TfrmConsulta(owner, titulo, rotulos, camposResultado, sql, conexao.ADOConnection(), params)
{
}

void TfrmConsulta::monta()
{
    // screen() can be null before the window is shown; the primary screen is used then.
    const QScreen *tela = screen() ? screen() : QGuiApplication::primaryScreen();
    const QSize area = tela->geometry().size();
    // Takes 80% of the screen in each direction: 1920x1080 gives 1536x864.
    resize(area.width() * 8 / 10, area.height() * 8 / 10);

    m_lblLocalizar = new QLabel(this);
    m_lblLocalizar->setObjectName(QStringLiteral("lblLocalizar"));
    m_edtLocalizar = new QLineEdit(this);
    m_edtLocalizar->setObjectName(QStringLiteral("edtLocalizar"));
    m_lblLocalizar->setBuddy(m_edtLocalizar);
    auto *btnPlanilha = new QToolButton(this);
    btnPlanilha->setObjectName(QStringLiteral("btnPlanilha"));
    btnPlanilha->setIcon(QIcon::fromTheme(QStringLiteral("x-office-spreadsheet")));
    btnPlanilha->setText(QStringLiteral("Planilha"));
    btnPlanilha->setToolTip(QStringLiteral("Exportar para planilha"));
    btnPlanilha->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    connect(btnPlanilha, &QToolButton::clicked, this, &TfrmConsulta::exporta);

    m_tabela = new TabelaConsulta(this);
    m_lista = new PtBrSortProxy(this);
    m_lista->setSourceModel(m_tabela);
    // Sorting on EditRole compares numbers and QDateTime values, not their pt-BR text.
    m_lista->setSortRole(Qt::EditRole);
    m_grade = new QTableView(this);
    m_grade->setObjectName(QStringLiteral("grdConsulta"));
    m_grade->setModel(m_lista);
    m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grade->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grade->setTabKeyNavigation(false); // Tab goes on to the buttons
    // Row height is the font's line height plus 6 pixels.
    m_grade->verticalHeader()->setDefaultSectionSize(m_grade->fontMetrics().height() + 6);
    m_grade->horizontalHeader()->setSectionsClickable(true);
    connect(m_grade->horizontalHeader(), &QHeaderView::sectionClicked, this, &TfrmConsulta::ordenaPor);
    connect(m_grade, &QTableView::doubleClicked, this, &TfrmConsulta::confirma);

    m_lblQuantidade = new QLabel(this);
    m_lblQuantidade->setObjectName(QStringLiteral("lblQuantidade"));
    auto *btnConfirmar = new QPushButton(QStringLiteral("Confirmar"), this);
    btnConfirmar->setObjectName(QStringLiteral("btnConfirmar"));
    btnConfirmar->setDefault(true); // Enter in the grid or the search box confirms
    connect(btnConfirmar, &QPushButton::clicked, this, &TfrmConsulta::confirma);
    auto *btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    btnCancelar->setAutoDefault(false);
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);

    // Debounce: each textChanged restarts the timer, so busca runs 400 ms after the last
    // keystroke; qOverload picks start() with no arguments.
    m_timerBusca.setSingleShot(true);
    m_timerBusca.setInterval(400);
    connect(&m_timerBusca, &QTimer::timeout, this, &TfrmConsulta::busca);
    connect(m_edtLocalizar, &QLineEdit::textChanged, &m_timerBusca, qOverload<>(&QTimer::start));

    auto *topo = new QHBoxLayout;
    topo->addWidget(m_lblLocalizar);
    topo->addWidget(m_edtLocalizar);
    topo->addStretch();
    topo->addWidget(btnPlanilha);
    auto *rodape = new QHBoxLayout;
    rodape->addWidget(m_lblQuantidade, 1);
    rodape->addWidget(btnConfirmar);
    rodape->addWidget(btnCancelar);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(topo);
    layout->addWidget(m_grade, 1);
    layout->addLayout(rodape);
}

void TfrmConsulta::carrega()
{
    {
        // The inner scope restores the cursor before the titles and widths are set, and also when
        // carrega throws.
        CursorEspera espera;
        m_tabela->carrega(m_db, m_sql, m_params);
    }
    m_tabela->defineRotulos(m_rotulos);
    m_lista->sort(-1); // a new list starts unsorted, so the first click below sorts ascending
    defineLarguras();
    m_lblQuantidade->setText(u' ' + PtBr::formatNumber(quantidade(), 0) + QStringLiteral(" registro(s)"));
    // Sorting by the first column also sets up the search box; with no columns there is nothing to
    // sort.
    if (m_tabela->columnCount() > 0)
        ordenaPor(0);
    // On an empty list index(0, 0) is invalid, leaving no current row, so confirma will not
    // accept.
    m_grade->setCurrentIndex(m_lista->index(0, 0));
}

void TfrmConsulta::DefineSql(const QString &sql, const QVariantList &params)
{
    // An unchanged statement and values keep the current sort and position without a reload.
    if (sql == m_sql && params == m_params)
        return;
    m_sql = sql;
    m_params = params;
    carrega();
}

void TfrmConsulta::defineLarguras()
{
    for (int c = 0; c < m_tabela->columnCount(); ++c) {
        if (m_tabela->tipo(c) != Tipo::Texto) {
            // Wider only when the title would not fit, so no caption is cut.
            m_grade->setColumnWidth(c, std::max(LarguraNumero, m_grade->horizontalHeader()->sectionSizeHint(c)));
            continue;
        }
        // Text width is 8 pixels per character plus 8: a "Nome" column with no declared size gives
        // 8 * 20 + 8 = 168 pixels.
        const int tamanho = m_tabela->tamanho(c) > 0 ? m_tabela->tamanho(c) : TamanhoTextoPadrao;
        m_grade->setColumnWidth(c, 8 * std::max(int(m_tabela->rotulo(c).size()), tamanho) + 8);
    }
}

void TfrmConsulta::ordenaPor(int coluna)
{
    // busca later reads the search column back from m_lista->sortColumn(), so searching follows
    // the column the sort is on.
    OrdenaPorColuna(*m_grade, coluna);
    adaptaBusca(coluna);
    const QModelIndex atual = m_grade->currentIndex();
    // Keeps the current row and moves to the clicked column; row 0 when there is none.
    m_grade->setCurrentIndex(m_lista->index(atual.isValid() ? atual.row() : 0, coluna));
    m_lblLocalizar->setText(QStringLiteral("Localizar por ") + m_tabela->rotulo(coluna).toUpper());
    // Focus goes to the search box so typing searches right after a click.
    m_edtLocalizar->setFocus();
}

void TfrmConsulta::adaptaBusca(int coluna)
{
    // Integers take an optional minus and digits; decimals allow dots as thousands separators and
    // a comma with at most two places, so "1.234,5" is accepted and "1,234" refused.
    static const QRegularExpression inteiro(QStringLiteral("-?[0-9]*"));
    static const QRegularExpression decimal(QStringLiteral("-?[0-9.]*(,[0-9]{0,2})?"));
    // Blocks textChanged so clearing the box does not restart the timer.
    const QSignalBlocker bloqueio(m_edtLocalizar);
    // Drops a search still pending for the previous column.
    m_timerBusca.stop();
    m_edtLocalizar->clear();
    m_edtLocalizar->setInputMask({});
    // The old validator is detached before being deleted; new ones are parented to the box.
    const QValidator *anterior = m_edtLocalizar->validator();
    m_edtLocalizar->setValidator(nullptr);
    delete anterior;
    // 32767 is QLineEdit's default maximum, undoing a limit left by a previous text column.
    m_edtLocalizar->setMaxLength(32767);
    m_edtLocalizar->setFixedWidth(LarguraNumero);
    switch (m_tabela->tipo(coluna)) {
    case Tipo::Inteiro:
        m_edtLocalizar->setValidator(new QRegularExpressionValidator(inteiro, m_edtLocalizar));
        break;
    case Tipo::Decimal:
        m_edtLocalizar->setValidator(new QRegularExpressionValidator(decimal, m_edtLocalizar));
        break;
    case Tipo::Data:
    case Tipo::DataHora:
        // Digits only, separators fixed, blanks shown as underscores.
        m_edtLocalizar->setInputMask(QStringLiteral("00/00/0000;_"));
        break;
    default:
        m_edtLocalizar->setFixedWidth(LarguraTextoBusca);
        // A document may be typed with its mask: room for the dots, slash and dash.
        if (m_tabela->tamanho(coluna) > 0)
            m_edtLocalizar->setMaxLength(colunaDocumento(coluna) ? TamanhoDocumentoComMascara
                                                                 : m_tabela->tamanho(coluna));
        break;
    }
}

bool TfrmConsulta::colunaDocumento(int coluna) const
{
    const QString campo = m_tabela->campo(coluna).toUpper();
    // Matches by upper-cased prefix CD_CNPJ or CD_CPF only.
    return campo.startsWith(QLatin1String("CD_CNPJ")) || campo.startsWith(QLatin1String("CD_CPF"));
}

void TfrmConsulta::busca()
{
    const int coluna = m_lista->sortColumn();
    const QString texto = m_edtLocalizar->text().trimmed();
    // Before any sort sortColumn() is -1, and empty text leaves the grid where it is.
    if (coluna < 0 || texto.isEmpty())
        return;
    // For text columns this strips a mask's punctuation; the cases below replace it for other
    // kinds.
    QVariant procurado = m_tabela->semMascara(coluna, texto);
    switch (m_tabela->tipo(coluna)) {
    case Tipo::Inteiro:
    case Tipo::Decimal:
        try {
            // Integer and decimal columns are both searched as a double, parsed by Money::parse.
            procurado = Money::parse(texto).toDouble();
        } catch (const QelmError &) {
            return; // an incomplete number: wait for more typing
        }
        break;
    case Tipo::Data:
    case Tipo::DataHora:
        // Fewer than 8 characters or an impossible date waits for more typing.
        if (texto.size() < 8 || !PtBr::parseDate(texto).isValid())
            return;
        procurado = PtBr::parseDate(texto);
        break;
    default:
        // As stored: without the mask, letters in capitals.
        if (colunaDocumento(coluna))
            procurado = Documento::Reduz(texto);
        break;
    }
    // BuscaAproximada works on the proxy in its current sort order; a negative row means nothing
    // to move to.
    const int linha = BuscaAproximada(*m_lista, coluna, procurado, m_lista->sortOrder());
    if (linha < 0)
        return;
    // The cursor stays in its current column, or column 0 when there is none.
    const QModelIndex destino = m_lista->index(linha, std::max(m_grade->currentIndex().column(), 0));
    m_grade->setCurrentIndex(destino);
    m_grade->scrollTo(destino);
}

void TfrmConsulta::confirma()
{
    // Double click and the default button both need a current row to accept.
    if (m_grade->currentIndex().isValid())
        accept();
}

bool TfrmConsulta::Posiciona(const QString &campo, const QVariant &valor)
{
    const int coluna = m_tabela->coluna(campo);
    if (coluna < 0)
        return false;
    const QString procurado = valor.toString();
    // Scans proxy rows in display order, so the first match in the current sort wins; values are
    // compared as text through EditRole.
    for (int linha = 0; linha < m_lista->rowCount(); ++linha) {
        if (m_lista->index(linha, coluna).data(Qt::EditRole).toString() == procurado) {
            // The searched column is often a hidden key: the cursor stays in its column.
            const QModelIndex destino = m_lista->index(linha, std::max(m_grade->currentIndex().column(), 0));
            m_grade->setCurrentIndex(destino);
            m_grade->scrollTo(destino);
            return true;
        }
    }
    return false;
}

void TfrmConsulta::OcultaCampo(const QString &campo)
{
    const int coluna = m_tabela->coluna(campo);
    if (coluna >= 0)
        m_grade->setColumnHidden(coluna, true);
}

void TfrmConsulta::DefineLarguraColuna(int coluna, int pixels)
{
    m_grade->setColumnWidth(coluna, pixels);
}

QVariant TfrmConsulta::valor(const QString &campo) const
{
    // Proxy rows differ from source rows once sorted, so the current index is mapped back; an
    // invalid index stays invalid.
    const QModelIndex atual = m_lista->mapToSource(m_grade->currentIndex());
    const int coluna = m_tabela->coluna(campo);
    if (!atual.isValid() || coluna < 0)
        return {};
    // Reading the source model directly also reaches columns hidden in the grid.
    return m_tabela->index(atual.row(), coluna).data(Qt::EditRole);
}

QVariantList TfrmConsulta::resultado() const
{
    QVariantList valores;
    // One entry per result field, null where the field does not exist.
    for (const QString &campo : m_camposResultado)
        valores.append(valor(campo));
    return valores;
}

int TfrmConsulta::quantidade() const
{
    // Counts the source model's rows.
    return m_tabela->rowCount();
}

void TfrmConsulta::exporta()
{
    QStringList titulos;
    QList<int> colunas;
    // Hidden columns are left out; the rest keep the statement's order.
    for (int c = 0; c < m_tabela->columnCount(); ++c) {
        if (!m_grade->isColumnHidden(c)) {
            colunas.append(c);
            titulos.append(m_tabela->rotulo(c));
        }
    }
    QList<QVariantList> linhas;
    linhas.reserve(m_lista->rowCount());
    // Rows follow the current sort; EditRole values give unformatted numbers and dates.
    for (int linha = 0; linha < m_lista->rowCount(); ++linha) {
        QVariantList valores;
        for (const int c : std::as_const(colunas))
            valores.append(m_lista->index(linha, c).data(Qt::EditRole));
        linhas.append(valores);
    }
    ExportaPlanilha(windowTitle(), titulos, linhas);
}
