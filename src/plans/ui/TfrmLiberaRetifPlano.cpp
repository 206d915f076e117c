/*
 * Lists the plans that can be released for rectification, narrowed by a TFrameFiltro over five
 * text columns, and releases the rows the user selects. The constructor loads the list with an
 * empty condition, the same one LimpaFiltro uses. Libera collects the registration numbers of the
 * selected rows and passes them to m_libera.Libera. On error it shows the translated message. It
 * always reloads with the filter as it stands, then reports how many distinct plans came back
 * released.
 */
#include "TfrmLiberaRetifPlano.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QSet>
#include <QTableView>
#include <QVBoxLayout>

#include "common/CommonFunctions.h"
#include "common/ErrorTranslation.h"
#include "common/MyMessageDlg.h"
#include "platform/QelmError.h"
#include "widgets/GradeLeitura.h"
#include "widgets/NovoBotao.h"
#include "widgets/CursorEspera.h"
#include "widgets/ModeloLinhas.h"
#include "widgets/TFrameFiltro.h"

namespace {

// Builds one text-type filter field on the given column; the other members are left at their
// defaults.
TFrameFiltro::Campo texto(const QString &rotulo, const QString &coluna)
{
    return {rotulo, {coluna, {}, FiltroCondicao::Tipo::Texto, {}, true}, 0, {}};
}

} // namespace

TfrmLiberaRetifPlano::TfrmLiberaRetifPlano(TDmConexao &conexao, const TOperadora &operadora, QWidget *parent)
    : TfrmModBase(parent), m_libera(conexao, operadora)
{
    setWindowTitle(QStringLiteral(" Liberar Planos de Saúde para Retificação"));
    resize(980, 520);

    m_filtro = new TFrameFiltro(this);
    m_filtro->setObjectName(QStringLiteral("frmFiltro"));
    m_filtro->DefineFuncaoMaiusculas(QStringLiteral("UCASE"));
    m_filtro->DefineTabela({texto(QStringLiteral("Nr.Registro"), QStringLiteral("NR_REG_PLANO")),
                            texto(QStringLiteral("Nome Comercial"), QStringLiteral("NM_PLANO")),
                            texto(QStringLiteral("Contratação"), QStringLiteral("DE_TIPO_CONTRATO")),
                            texto(QStringLiteral("Abrangência Geográfica"), QStringLiteral("DE_ABRANGENCIA")),
                            texto(QStringLiteral("Segmentação Assistencial"), QStringLiteral("DE_SEGMENTACAO"))});
    auto *executar = NovoBotao(QStringLiteral("Executar Filtro"), QStringLiteral("btnExecutarFiltro"), this);
    auto *limpar = NovoBotao(QStringLiteral("Limpar Filtro"), QStringLiteral("btnLimparFiltro"), this);
    connect(executar, &QPushButton::clicked, this, &TfrmLiberaRetifPlano::ExecutaFiltro);
    connect(limpar, &QPushButton::clicked, this, &TfrmLiberaRetifPlano::LimpaFiltro);

    m_modelo = new ModeloLinhas(
        {{QStringLiteral("Nr.Registro"), QStringLiteral("NR_REG_PLANO"),
          [](const QVariant &valor) { return FormataRegistroPlano(valor.toString()); }},
         {QStringLiteral("Nome Comercial"), QStringLiteral("NM_PLANO")},
         {QStringLiteral("Contratação"), QStringLiteral("DE_TIPO_CONTRATO")},
         {QStringLiteral("Abrangência Geográfica"), QStringLiteral("DE_ABRANGENCIA")},
         {QStringLiteral("Segmentação Assistencial"), QStringLiteral("DE_SEGMENTACAO")}},
        this);
    m_grade = new QTableView(this);
    m_grade->setObjectName(QStringLiteral("dbgPlanos"));
    m_grade->setModel(m_modelo);
    PreparaGradeLeitura(*m_grade, QAbstractItemView::MultiSelection);
    m_grade->setColumnWidth(1, 260);

    auto *marcar = NovoBotao(QStringLiteral("Marcar todos"), QStringLiteral("btnMarcarTodos"), this);
    auto *desmarcar = NovoBotao(QStringLiteral("Desmarcar todos"), QStringLiteral("btnDesmarcarTodos"), this);
    m_liberar = NovoBotao(QStringLiteral("Liberar"), QStringLiteral("btnLiberar"), this);
    auto *cancelar = NovoBotao(QStringLiteral("Cancelar"), QStringLiteral("btnCancelar"), this);
    connect(marcar, &QPushButton::clicked, m_grade, &QTableView::selectAll);
    connect(desmarcar, &QPushButton::clicked, m_grade, &QTableView::clearSelection);
    connect(m_liberar, &QPushButton::clicked, this, &TfrmLiberaRetifPlano::Libera);
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);

    auto *filtro = new QHBoxLayout;
    filtro->addWidget(m_filtro, 1);
    filtro->addWidget(executar);
    filtro->addWidget(limpar);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(marcar);
    botoes->addWidget(desmarcar);
    botoes->addStretch();
    botoes->addWidget(m_liberar);
    botoes->addWidget(cancelar);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(filtro);
    layout->addWidget(m_grade, 1);
    layout->addLayout(botoes);
    carrega({});
}

void TfrmLiberaRetifPlano::carrega(const FiltroCondicao::Condicao &filtro)
{
    const CursorEspera espera;
    m_modelo->defineLinhas(m_libera.Planos(filtro));
    // Liberar stays disabled whenever the current filter leaves no rows.
    m_liberar->setEnabled(m_modelo->rowCount() > 0);
}

void TfrmLiberaRetifPlano::ExecutaFiltro()
{
    // An invalid filter leaves the list as it was.
    if (m_filtro->FiltroValido())
        carrega(m_filtro->MontaFiltro());
}

void TfrmLiberaRetifPlano::LimpaFiltro()
{
    m_filtro->LimpaFiltro();
    carrega({});
}

void TfrmLiberaRetifPlano::Libera()
{
    QStringList numeros;
    // The grid uses m_modelo directly with no proxy, so view row numbers index the model's rows.
    for (const QModelIndex &linha : m_grade->selectionModel()->selectedRows())
        numeros << m_modelo->linha(linha.row()).value(QStringLiteral("NR_REG_PLANO")).toString();
    if (numeros.isEmpty()) {
        MyMessageDlg(QStringLiteral("Nenhum plano selecionado: selecione na lista os planos a liberar para "
                                    "retificação."),
                     Prompter::Kind::Information, Prompter::Ok);
        return;
    }
    // A set, so a registration number returned more than once is counted once.
    QSet<QString> liberados;
    try {
        for (const QVariantMap &linha : m_libera.Libera(numeros))
            liberados.insert(linha.value(QStringLiteral("NR_REG_PLANO")).toString());
    } catch (const QelmError &erro) {
        const TraducaoErro traducao = TraduzMensagemErro(erro.text());
        MyMessageDlg(traducao.texto, traducao.tipo, Prompter::Ok);
    }
    // Reloads even after an error, using what the filter frame holds now, so released plans leave
    // the list.
    carrega(m_filtro->MontaFiltro());
    // A count of 1 gives the singular message; for example 3 gives "3 planos liberados para
    // retificação.".
    if (!liberados.isEmpty())
        MyMessageDlg(liberados.size() == 1
                         ? QStringLiteral("1 plano liberado para retificação.")
                         : QStringLiteral("%1 planos liberados para retificação.").arg(liberados.size()),
                     Prompter::Kind::Information, Prompter::Ok);
}
