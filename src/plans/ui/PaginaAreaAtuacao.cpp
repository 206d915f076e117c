/*
 * Edits a plan's area of operation on two stacked sub-pages, one by municipality and one by UF,
 * both reading and changing the AreaAtuacaoPlano held by the shared InfoPlano. The arrow buttons
 * pass the selected or all keys to InfoPlano, and then atualiza rebuilds every list from InfoPlano
 * and emits mudouArea. The constructor only builds widgets, so atualiza must run once before the
 * page shows any data; it also fills the two region combos on its first run. The list refills
 * block their own signals, so each refill calls the next refill directly.
 */
#include "PaginaAreaAtuacao.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "plans/InfoPlano.h"

namespace {

QListWidget *novaLista(const QString &nome, QWidget *parent)
{
    auto *resultado = new QListWidget(parent);
    resultado->setObjectName(nome);
    // Extended selection lets ">" and "<" move several items at once; the UF list of the
    // municipality page is narrowed to single selection after this.
    resultado->setSelectionMode(QAbstractItemView::ExtendedSelection);
    return resultado;
}

QLabel *cabecalho(const QString &texto, QWidget *parent)
{
    auto *titulo = new QLabel(texto, parent);
    QFont negrito = titulo->font();
    negrito.setBold(true);
    titulo->setFont(negrito);
    return titulo;
}

QStringList selecionados(const QListWidget *lista, bool todos)
{
    QStringList chaves;
    for (int i = 0; i < lista->count(); ++i) {
        if (todos || lista->item(i)->isSelected())
            chaves << lista->item(i)->data(Qt::UserRole).toString();
    }
    return chaves;
}

// Municipality keys are stored as ints and read back as strings, so toInt restores them; a key
// that is no number becomes 0.
QList<int> ids(const QStringList &chaves)
{
    QList<int> resultado;
    for (const QString &chave : chaves)
        resultado << chave.toInt();
    return resultado;
}

} // namespace

PaginaAreaAtuacao::PaginaAreaAtuacao(InfoPlano &info, QWidget *parent) : QWidget(parent), m_info(info)
{
    m_subPaginas = new QStackedWidget(this);
    // The order of addWidget fixes index 0 as by municipality and index 1 as by UF, which atualiza
    // relies on.
    m_subPaginas->addWidget(porMunicipio());
    m_subPaginas->addWidget(porUf());
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_subPaginas);
}

QWidget *PaginaAreaAtuacao::porMunicipio()
{
    auto *pagina = new QWidget(this);
    m_regiaoMunicipio = new QComboBox(pagina);
    m_regiaoMunicipio->setObjectName(QStringLiteral("cmbRegiaoMunicipio"));
    m_ufsMunicipio = novaLista(QStringLiteral("lstUfsMunicipio"), pagina);
    m_ufsMunicipio->setSelectionMode(QAbstractItemView::SingleSelection);
    m_pesquisa = new QLineEdit(pagina);
    m_pesquisa->setObjectName(QStringLiteral("edtPesquisa"));
    m_municipiosDisponiveis = novaLista(QStringLiteral("lstMunicipiosDisponiveis"), pagina);
    m_filtroUf = new QComboBox(pagina);
    m_filtroUf->setObjectName(QStringLiteral("cmbFiltroUf"));
    m_municipiosDoPlano = novaLista(QStringLiteral("lstMunicipiosDoPlano"), pagina);
    // On this page the region lists all of its UFs, not only the available ones, because a UF is
    // chosen here only to browse its municipalities.
    connect(m_regiaoMunicipio, &QComboBox::currentIndexChanged, this,
            [this] { preencheUfs(m_regiaoMunicipio, m_ufsMunicipio, false); });
    connect(m_ufsMunicipio, &QListWidget::currentRowChanged, this, &PaginaAreaAtuacao::preencheMunicipios);
    connect(m_pesquisa, &QLineEdit::textEdited, this, [this](const QString &texto) {
        // textEdited is not emitted by setText, so uppercasing here does not recurse.
        m_pesquisa->setText(texto.toUpper());
        preencheMunicipios();
    });
    connect(m_filtroUf, &QComboBox::currentIndexChanged, this, &PaginaAreaAtuacao::preencheMunicipios);

    auto *layout = new QGridLayout(pagina);
    layout->addWidget(cabecalho(QStringLiteral(" Municípios de cobertura e área de atuação"), pagina), 0, 0, 1, 4);
    layout->addWidget(new QLabel(QStringLiteral("Região"), pagina), 1, 0);
    layout->addWidget(m_regiaoMunicipio, 2, 0);
    layout->addWidget(m_ufsMunicipio, 3, 0, 5, 1);
    layout->addWidget(new QLabel(QStringLiteral("Pesquisa"), pagina), 1, 1);
    layout->addWidget(m_pesquisa, 2, 1);
    layout->addWidget(m_municipiosDisponiveis, 3, 1, 5, 1);
    layout->addWidget(new QLabel(QStringLiteral("Filtro"), pagina), 1, 3);
    layout->addWidget(m_filtroUf, 2, 3);
    layout->addWidget(m_municipiosDoPlano, 3, 3, 5, 1);
    // Column 2 stays free between the two lists for the arrows, which take rows 3 to 6 beside the
    // lists spanning rows 3 to 7.
    setas(layout, 2, true);
    layout->setRowStretch(7, 1);
    return pagina;
}

QWidget *PaginaAreaAtuacao::porUf()
{
    auto *pagina = new QWidget(this);
    m_regiaoUf = new QComboBox(pagina);
    m_regiaoUf->setObjectName(QStringLiteral("cmbRegiaoUf"));
    m_ufsDisponiveis = novaLista(QStringLiteral("lstUfsDisponiveis"), pagina);
    m_ufsDoPlano = novaLista(QStringLiteral("lstUfsDoPlano"), pagina);
    connect(m_regiaoUf, &QComboBox::currentIndexChanged, this,
            [this] { preencheUfs(m_regiaoUf, m_ufsDisponiveis, true); });

    auto *layout = new QGridLayout(pagina);
    layout->addWidget(cabecalho(QStringLiteral(" UFs de cobertura e área de atuação do Plano"), pagina), 0, 0, 1, 3);
    layout->addWidget(new QLabel(QStringLiteral("Região"), pagina), 1, 0);
    layout->addWidget(m_regiaoUf, 2, 0);
    layout->addWidget(m_ufsDisponiveis, 3, 0, 5, 1);
    layout->addWidget(m_ufsDoPlano, 3, 2, 5, 1);
    setas(layout, 1, false);
    layout->setRowStretch(7, 1);
    return pagina;
}

// ">", ">>", "<", "<<" one under the other in the column between the two lists.
void PaginaAreaAtuacao::setas(QGridLayout *layout, int coluna, bool municipios)
{
    const QList<std::pair<QString, std::pair<bool, bool>>> botoes{{QStringLiteral(">"), {true, false}},
                                                                  {QStringLiteral(">>"), {true, true}},
                                                                  {QStringLiteral("<"), {false, false}},
                                                                  {QStringLiteral("<<"), {false, true}}};
    int linha = 3;
    for (const auto &[texto, acao] : botoes) {
        auto *botao = new QPushButton(texto, layout->parentWidget());
        // linha starts at 3, so the names run btnMunicipio1 to btnMunicipio4 or btnUf1 to btnUf4
        // in arrow order.
        botao->setObjectName((municipios ? QStringLiteral("btnMunicipio") : QStringLiteral("btnUf")) +
                             QString::number(linha - 2));
        const auto [inclui, todos] = acao;
        connect(botao, &QPushButton::clicked, this,
                [this, inclui, todos, municipios] { move(inclui, todos, municipios); });
        layout->addWidget(botao, linha++, coluna);
        // Kept so atualiza can enable or disable every arrow together.
        m_botoes << botao;
    }
}

QListWidget *PaginaAreaAtuacao::lista(const QString &nome) const
{
    // findChild searches all descendants by object name and returns null when none matches.
    return findChild<QListWidget *>(nome);
}

void PaginaAreaAtuacao::move(bool inclui, bool todos, bool municipios)
{
    if (municipios) {
        if (inclui)
            m_info.IncluiMunicipios(ids(selecionados(m_municipiosDisponiveis, todos)));
        else
            m_info.RemoveMunicipios(ids(selecionados(m_municipiosDoPlano, todos)));
    } else if (inclui) {
        m_info.IncluiUfs(selecionados(m_ufsDisponiveis, todos));
    } else {
        m_info.RemoveUfs(selecionados(m_ufsDoPlano, todos));
    }
    // Every list is rebuilt from InfoPlano after the change rather than edited in place, then
    // listeners learn that the area changed.
    atualiza();
    emit mudouArea();
}

void PaginaAreaAtuacao::preencheUfs(QComboBox *regiao, QListWidget *lista, bool soDisponiveis)
{
    // Blocking keeps clear and setCurrentItem from emitting currentRowChanged, which would refill
    // the municipalities once per change.
    const QSignalBlocker bloqueio(lista);
    const QString atual = lista->currentItem() ? lista->currentItem()->data(Qt::UserRole).toString() : QString();
    lista->clear();
    AreaAtuacaoPlano &area = m_info.Area();
    // The region code comes from the combo data; 0 is the "Todas" entry added by atualiza.
    const int codigo = regiao->currentData().toInt();
    for (const AreaAtuacaoPlano::Uf &uf : soDisponiveis ? area.UfsDisponiveis(codigo) : area.Ufs(codigo)) {
        auto *item = new QListWidgetItem(uf.CD_UF + QStringLiteral(" - ") + uf.NM_UF, lista);
        item->setData(Qt::UserRole, uf.CD_UF);
        // The previous UF stays current when it is still listed; otherwise the list is left with
        // no current item.
        if (uf.CD_UF == atual)
            lista->setCurrentItem(item);
    }
}

void PaginaAreaAtuacao::preencheMunicipios()
{
    AreaAtuacaoPlano &area = m_info.Area();
    {
        const QSignalBlocker bloqueio(m_municipiosDisponiveis);
        m_municipiosDisponiveis->clear();
        // With no current UF the available list stays empty.
        if (const QListWidgetItem *uf = m_ufsMunicipio->currentItem()) {
            for (const AreaAtuacaoPlano::Municipio &m :
                 area.MunicipiosDisponiveis(uf->data(Qt::UserRole).toString(), m_pesquisa->text())) {
                auto *item = new QListWidgetItem(m.NM_MUNC, m_municipiosDisponiveis);
                item->setData(Qt::UserRole, m.ID_MUNC);
            }
        }
    }
    const QSignalBlocker bloqueio(m_municipiosDoPlano);
    m_municipiosDoPlano->clear();
    // The filter's data is an empty string for its "Nenhum" entry.
    for (const AreaAtuacaoPlano::Municipio &m : area.MunicipiosDoPlano(m_filtroUf->currentData().toString())) {
        auto *item = new QListWidgetItem(m.NM_MUNC + QStringLiteral(" - ") + m.CD_UF, m_municipiosDoPlano);
        item->setData(Qt::UserRole, m.ID_MUNC);
    }
}

void PaginaAreaAtuacao::atualiza()
{
    const InfoPlano::Habilitacao h = m_info.habilitacao();
    // Relies on the sub-page order set in the constructor: index 1 is the UF page.
    m_subPaginas->setCurrentIndex(h.subPaginaArea == InfoPlano::SubPaginaArea::PorUf ? 1 : 0);
    for (QWidget *botao : std::as_const(m_botoes))
        botao->setEnabled(h.areaEditavel);
    AreaAtuacaoPlano &area = m_info.Area();
    for (QComboBox *regiao : {m_regiaoMunicipio, m_regiaoUf}) {
        // The region combos are filled only while empty, so later calls keep the user's chosen
        // region.
        if (regiao->count() > 0)
            continue;
        const QSignalBlocker bloqueio(regiao);
        regiao->addItem(QStringLiteral("Todas"), 0);
        for (const QVariantMap &linha : area.Regioes())
            regiao->addItem(linha.value(QStringLiteral("DE_REGIAO_BRASIL")).toString(),
                            linha.value(QStringLiteral("CD_REGIAO_BRASIL")));
    }
    {
        const QSignalBlocker bloqueio(m_filtroUf);
        const QString atual = m_filtroUf->currentData().toString();
        m_filtroUf->clear();
        m_filtroUf->addItem(QStringLiteral("Nenhum"), QString());
        QStringList ufs;
        // The filter offers each distinct UF of the plan's municipalities once, sorted.
        for (const AreaAtuacaoPlano::Municipio &m : area.MunicipiosDoPlano())
            if (!ufs.contains(m.CD_UF))
                ufs << m.CD_UF;
        ufs.sort();
        for (const QString &uf : ufs)
            m_filtroUf->addItem(uf, uf);
        // findData gives -1 when the previous UF is no longer present, and max turns that into 0,
        // "Nenhum".
        m_filtroUf->setCurrentIndex(std::max(0, m_filtroUf->findData(atual)));
    }
    // The UF list is filled first so preencheMunicipios sees its current UF; since preencheUfs
    // blocks signals, the municipalities must be refilled explicitly.
    preencheUfs(m_regiaoMunicipio, m_ufsMunicipio, false);
    preencheMunicipios();
    preencheUfs(m_regiaoUf, m_ufsDisponiveis, true);
    const QSignalBlocker bloqueio(m_ufsDoPlano);
    m_ufsDoPlano->clear();
    for (const AreaAtuacaoPlano::Uf &uf : area.UfsDoPlano()) {
        auto *item = new QListWidgetItem(uf.CD_UF + QStringLiteral(" - ") + uf.NM_UF, m_ufsDoPlano);
        item->setData(Qt::UserRole, uf.CD_UF);
    }
}
