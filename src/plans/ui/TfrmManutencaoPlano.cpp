/*
 * Lists the plans of the submission in a grid and runs the edit, copy, delete, print and export
 * actions on the row under the cursor. Every load first runs the submission's consistency check,
 * then fills ModeloManutencao from m_manutencao.Planos(). After each change, carrega rebuilds the
 * rows and selects the affected plan again by SEQ_PLANO. The Excluir button and menu entry are
 * enabled only while the current plan is a copy. Pointers from atual() point into the model's
 * rows, so they last only until the next carrega.
 */
#include "TfrmManutencaoPlano.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "ModeloManutencao.h"
#include "TfrmInfoPlano.h"
#include "common/CommonFunctions.h"
#include "common/MyMessageDlg.h"
#include "data/modules/TDMReqInfo.h"
#include "platform/QelmError.h"
#include "reports/ui/TfrmDlgRelatorioPlanos.h"
#include "submission/ExecucaoEnvio.h"
#include "submission/ListaEnvio.h"
#include "submission/TDmExportacao.h"
#include "widgets/CursorEspera.h"
#include "widgets/ExportaPlanilha.h"
#include "widgets/GradeLeitura.h"
#include "widgets/NovoBotao.h"

namespace {

// Builds one legend line for the grid's colours. The colour goes on the label's own palette, so
// only this label's text changes.
QLabel *legenda(const QString &texto, const QColor &cor, QWidget *parent)
{
    auto *rotulo = new QLabel(texto, parent);
    QPalette paleta = rotulo->palette();
    paleta.setColor(QPalette::WindowText, cor);
    rotulo->setPalette(paleta);
    return rotulo;
}

// The submission's check of every unsent plan writes each one's LG_CONSISTENTE: the colours are
// then those a check run now gives, whatever changed since the last one.
void verificaConsistencia(const ReportServices &servicos)
{
    // The list of plans is loaded before the run is built, because ExecucaoEnvio works on it.
    ListaEnvio lista(servicos.conexao);
    lista.Carrega();
    TDmExportacao exportacao(servicos.conexao);
    ExecucaoEnvio(servicos.conexao, servicos.reqInfo.Operadora(), servicos.plano, servicos.infoPlano,
                  exportacao, lista)
        .ExecutarCritica(ExecucaoEnvio::Modo::PrimeiraCritica);
}

} // namespace

// m_manutencao shares the connection and request info held in m_servicos.
TfrmManutencaoPlano::TfrmManutencaoPlano(ReportServices servicos, QWidget *parent)
    : TfrmModBase(parent), m_servicos(servicos), m_manutencao(servicos.conexao, servicos.reqInfo)
{
    setWindowTitle(QStringLiteral("  Manutenção dos Planos"));
    resize(1100, 600);

    m_modelo = new ModeloManutencao(this);
    m_grade = new QTableView(this);
    m_grade->setObjectName(QStringLiteral("dbgPlanos"));
    m_grade->setModel(m_modelo);
    PreparaGradeLeitura(*m_grade);
    // The widths are in pixels and are set per model column.
    m_grade->setColumnWidth(ModeloManutencao::Registro, 100);
    m_grade->setColumnWidth(ModeloManutencao::Desdobramento, 30);
    m_grade->setColumnWidth(ModeloManutencao::Nome, 240);
    m_grade->setColumnWidth(ModeloManutencao::Contratacao, 170);
    m_grade->setColumnWidth(ModeloManutencao::Segmentacao, 230);
    m_grade->setColumnWidth(ModeloManutencao::Abrangencia, 170);
    connect(m_grade, &QTableView::doubleClicked, this, &TfrmManutencaoPlano::Edita);

    auto *menu = new QMenu(m_grade);
    menu->addAction(QStringLiteral("Editar"), this, &TfrmManutencaoPlano::Edita);
    menu->addAction(QStringLiteral("Copiar"), this, &TfrmManutencaoPlano::Copia);
    QAction *excluir = menu->addAction(QStringLiteral("Excluir"), this, &TfrmManutencaoPlano::Exclui);
    menu->addAction(QStringLiteral("Imprimir"), this, &TfrmManutencaoPlano::Imprime);
    m_grade->setContextMenuPolicy(Qt::CustomContextMenu);
    // The Excluir entry follows the same rule as habilita, and it is checked again each time the
    // menu opens because the current row may have changed since.
    connect(m_grade, &QWidget::customContextMenuRequested, this, [this, menu, excluir](const QPoint &ponto) {
        const PlanoManutencao *plano = atual();
        excluir->setEnabled(plano && plano->copia());
        menu->popup(m_grade->viewport()->mapToGlobal(ponto));
    });

    // The buttons and the context menu call the same slots, so both paths behave alike.
    auto *copiar = NovoBotao(QStringLiteral("Copiar"), QStringLiteral("btnCopiar"), this,
                             QStringLiteral("Criar um novo plano baseado no plano selecionado."));
    m_excluir = NovoBotao(QStringLiteral("Excluir"), QStringLiteral("btnExcluir"), this,
                          QStringLiteral("Excluir o plano selecionado."));
    auto *imprimir = NovoBotao(QStringLiteral("Imprimir"), QStringLiteral("btnImprimir"), this);
    auto *exportar = NovoBotao(QStringLiteral("Exportar"), QStringLiteral("btnExportar"), this);
    auto *sair = NovoBotao(QStringLiteral("Sair"), QStringLiteral("btnSair"), this,
                           QStringLiteral("Sair da tela atual."));
    connect(copiar, &QPushButton::clicked, this, &TfrmManutencaoPlano::Copia);
    connect(m_excluir, &QPushButton::clicked, this, &TfrmManutencaoPlano::Exclui);
    connect(imprimir, &QPushButton::clicked, this, &TfrmManutencaoPlano::Imprime);
    connect(exportar, &QPushButton::clicked, this, &TfrmManutencaoPlano::Exporta);
    connect(sair, &QPushButton::clicked, this, &QDialog::accept);

    m_contagem = new QLabel(this);
    m_contagem->setObjectName(QStringLiteral("lblContagem"));
    m_aviso = new QLabel(this);
    m_aviso->setObjectName(QStringLiteral("lblAviso"));
    auto *legendas = new QVBoxLayout;
    // The three captions describe the colours the grid gives its rows.
    legendas->addWidget(legenda(QStringLiteral("Planos consistentes, prontos para envio para KDV"), Qt::black, this));
    legendas->addWidget(legenda(QStringLiteral("Planos não consistentes"), Qt::red, this));
    legendas->addWidget(legenda(QStringLiteral("Planos enviados"), Qt::blue, this));
    auto *rodape = new QHBoxLayout;
    rodape->addLayout(legendas);
    rodape->addWidget(m_contagem);
    rodape->addWidget(m_aviso, 1);
    for (QPushButton *b : {copiar, m_excluir, imprimir, exportar, sair})
        rodape->addWidget(b);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_grade, 1);
    layout->addLayout(rodape);

    // This connects only after setModel, because setModel creates the selection model and an
    // earlier connection would be to another object.
    connect(m_grade->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &TfrmManutencaoPlano::habilita);
    carrega();
}

// seqPlano chooses the row to select after the reload. The default 0 leaves the first row selected
// unless some plan has SEQ_PLANO 0.
void TfrmManutencaoPlano::carrega(int seqPlano)
{
    {
        // espera lives only in this block, for the check and the reload.
        const CursorEspera espera;
        try {
            verificaConsistencia(m_servicos);
        } catch (const QelmError &erro) {
            // The list still opens, with the colours of the last check.
            MyMessageDlg(erro.text(), Prompter::Kind::Error, Prompter::Ok);
        }
        // The rows are always reloaded, even when the check failed.
        m_modelo->defineLinhas(m_manutencao.Planos());
    }
    m_contagem->setText(ManutencaoPlano::Contagem(m_modelo->rowCount()));
    m_aviso->clear();
    // The last row with a matching SEQ_PLANO wins. For rows with SEQ 5, 9 and 12 and seqPlano 9,
    // linha is 1; if nothing matches, linha stays 0.
    int linha = 0;
    for (int i = 0; i < m_modelo->linhas().size(); ++i) {
        if (m_modelo->linhas().at(i).SEQ_PLANO == seqPlano)
            linha = i;
    }
    Seleciona(linha);
}

// Out-of-range rows are ignored. On an empty list, rowCount is 0 and nothing is selected, but
// habilita still runs, so Excluir is disabled.
void TfrmManutencaoPlano::Seleciona(int linha)
{
    if (linha >= 0 && linha < m_modelo->rowCount())
        m_grade->selectRow(linha);
    habilita();
}

QString TfrmManutencaoPlano::contagem() const
{
    return m_contagem->text();
}

QString TfrmManutencaoPlano::aviso() const
{
    return m_aviso->text();
}

// Returns null when the grid has no current index. The pointer refers to the model's row list and
// does not survive a reload.
const PlanoManutencao *TfrmManutencaoPlano::atual() const
{
    const QModelIndex indice = m_grade->currentIndex();
    return indice.isValid() ? &m_modelo->linhas().at(indice.row()) : nullptr;
}

void TfrmManutencaoPlano::habilita()
{
    const PlanoManutencao *plano = atual();
    m_excluir->setEnabled(plano && plano->copia());
}

void TfrmManutencaoPlano::Edita()
{
    const PlanoManutencao *plano = atual();
    if (ManutencaoPlano::Edita(plano) == ManutencaoPlano::Edicao::Nenhuma)
        return;
    // The sequence and the formatted registration are copied out before carrega, which replaces
    // the rows that plano points into.
    const int seqPlano = plano->SEQ_PLANO;
    const QString numero = FormataRegistroPlano(plano->NR_REG_PLANO);
    TfrmInfoPlano info(m_servicos.conexao, m_servicos.reqInfo, m_servicos.infoPlano, seqPlano, this);
    if (info.exec() != Accepted)
        return;
    // The reload and the message happen only when the dialog was accepted.
    carrega(seqPlano);
    m_aviso->setText(QStringLiteral("Informações do plano %1 gravadas.").arg(numero));
}

void TfrmManutencaoPlano::Copia()
{
    const PlanoManutencao *plano = atual();
    if (!plano)
        return;
    // A result of 0 from Copia means no copy was made, so the list is left as it is.
    if (const int novo = m_manutencao.Copia(*plano))
        carrega(novo);
}

void TfrmManutencaoPlano::Exclui()
{
    const PlanoManutencao *plano = atual();
    // Only copies can be deleted. The check is repeated because Exclui is public and can be
    // reached without the button's state. After a deletion the list reselects its first row.
    if (plano && plano->copia() && m_manutencao.Exclui(*plano))
        carrega();
}

void TfrmManutencaoPlano::Imprime()
{
    const PlanoManutencao *plano = atual();
    if (!plano)
        return;
    // The report dialog receives the plan's operator, sequence and registration, with the name for
    // its caption.
    TfrmDlgRelatorioPlanos dialogo(m_servicos, {plano->CD_OPER, plano->SEQ_PLANO, plano->NR_REG_PLANO}, plano->NM_PLANO,
                                   this);
    dialogo.exec();
}

void TfrmManutencaoPlano::Exporta()
{
    // Exports every row of the model, not just the selected one.
    ExportaPlanilha(QStringLiteral("Manutenção dos Planos"), *m_modelo);
}
