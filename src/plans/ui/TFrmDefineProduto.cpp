/*
 * Window of one adaptation session. Mostra fills the read-only "Seu plano hoje" fields from a row
 * of the list, colours the fields the lot flags and the context mark, shows the matching notes,
 * and runs modally. The decision lives in m_definicao, which gets this window as its
 * EscolhaAdequacao; this window answers escolheOpcoes and escolheAbrangencia with dialogs. The
 * grid lists the products, and each edited count goes back to DefineQuantidade. Every close passes
 * through done, which refuses while PodeFechar says no and otherwise clears the fields for the
 * next plan.
 */
#include "TFrmDefineProduto.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "ModeloProdutosDesdobrados.h"
#include "TFrmDefineAbrange.h"
#include "TFrmNovosProdutos.h"
#include "TFrmOpcoesContrato.h"
#include "common/CommonFunctions.h"
#include "data/modules/TDMReqInfo.h"
#include "plans/ContextoAdequacao.h"
#include "plans/NotasAdequacao.h"
#include "widgets/NovoBotao.h"

namespace {

// The highlight of the fields to change while the plan awaits its adaptation.
const QColor Destaque(221, 245, 255);

// Display only: read-only and out of the tab order.
QLineEdit *campo(const QString &nome, QWidget *parent)
{
    auto *linha = new QLineEdit(parent);
    linha->setObjectName(nome);
    linha->setReadOnly(true);
    linha->setFocusPolicy(Qt::NoFocus);
    return linha;
}

QPlainTextEdit *nota(const QString &nome, const QString &dica, const QColor &fundo, QWidget *parent)
{
    auto *caixa = new QPlainTextEdit(parent);
    caixa->setObjectName(nome);
    caixa->setReadOnly(true);
    caixa->setToolTip(dica);
    QPalette paleta = caixa->palette();
    paleta.setColor(QPalette::Base, fundo);
    caixa->setPalette(paleta);
    caixa->setVisible(false);
    return caixa;
}

// Text colour and background of a "Seu plano hoje" field; an invalid colour puts the default back.
void pinta(QLineEdit *linha, const QColor &texto, const QColor &fundo)
{
    // Starts from the parent's palette, so an invalid colour gives the parent's ToolTipBase or
    // ToolTipText, not the field's own defaults.
    QPalette paleta = linha->parentWidget()->palette();
    paleta.setColor(QPalette::Base, fundo.isValid() ? fundo : paleta.color(QPalette::ToolTipBase));
    paleta.setColor(QPalette::Text, texto.isValid() ? texto : paleta.color(QPalette::ToolTipText));
    linha->setPalette(paleta);
}

} // namespace

TFrmDefineProduto::TFrmDefineProduto(ReportServices servicos, ContextoAdequacao &contexto,
                                     TFrmNovosProdutos &novosProdutos, QWidget *parent)
    : TfrmModBase(parent), m_servicos(servicos), m_contexto(contexto), m_novosProdutos(novosProdutos),
      m_definicao(servicos.conexao, servicos.reqInfo, contexto, *this)
{
    setWindowTitle(QStringLiteral("Sistema de Qelm"));
    resize(1000, 560);

    auto *hoje = new QGroupBox(QStringLiteral("Seu plano hoje"), this);
    hoje->setObjectName(QStringLiteral("grpPlanoHoje"));
    m_registro = campo(QStringLiteral("edtNrRegistro"), hoje);
    m_nome = campo(QStringLiteral("edtNomeComercial"), hoje);
    m_segmentacao = campo(QStringLiteral("edtSegmentacao"), hoje);
    m_contratacao = campo(QStringLiteral("edtContratacao"), hoje);
    m_abrangencia = campo(QStringLiteral("edtAbrangencia"), hoje);
    auto *campos = new QFormLayout(hoje);
    campos->addRow(QStringLiteral("Nr.Registro"), m_registro);
    campos->addRow(QStringLiteral("Nome Comercial"), m_nome);
    campos->addRow(QStringLiteral("Segmentação Assistencial"), m_segmentacao);
    campos->addRow(QStringLiteral("Contratação"), m_contratacao);
    campos->addRow(QStringLiteral("Abrangência Geográfica"), m_abrangencia);

    m_notaSegmentacao = nota(QStringLiteral("mmoSegmentacao"), QStringLiteral("Combinações possíveis  da segmentação"),
                             QColor(192, 220, 192), this);
    m_notaContratacao = nota(QStringLiteral("mmoContratacao"), QStringLiteral("Combinações possíveis de contratação"),
                             QColor(240, 202, 166), this);
    m_notaAbrangencia = nota(QStringLiteral("mmoAbrangencia"), QStringLiteral("Combinações possíveis de abrangência"),
                             QColor(240, 251, 255), this);
    auto *notas = new QHBoxLayout;
    notas->addWidget(m_notaSegmentacao);
    notas->addWidget(m_notaContratacao);
    notas->addWidget(m_notaAbrangencia);

    m_modelo = new ModeloProdutosDesdobrados(servicos.reqInfo, false, this);
    // The model gets back whatever DefineQuantidade returns for the plan sequence and count.
    m_modelo->defineGravacao(
        [this](int seqPlano, const QVariant &quantidade) { return m_definicao.DefineQuantidade(seqPlano, quantidade); });
    m_grade = new QTableView(this);
    m_grade->setObjectName(QStringLiteral("dbgPlanosDesdobrados"));
    m_grade->setModel(m_modelo);
    m_grade->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_grade->setEditTriggers(QAbstractItemView::AllEditTriggers);
    m_grade->verticalHeader()->setVisible(false);
    m_grade->horizontalHeader()->setStretchLastSection(true);
    m_grade->setColumnWidth(ModeloProdutosDesdobrados::Nome, 220);
    m_grade->setColumnWidth(ModeloProdutosDesdobrados::Segmentacao, 200);
    m_grade->setColumnWidth(ModeloProdutosDesdobrados::Abrangencia, 160);

    auto *inicia = NovoBotao(QStringLiteral("Inicia Alteração"), QStringLiteral("btnIniciaAlteracao"), this,
                             QStringLiteral("Inicia a alteração do Plano."));
    auto *anterior = NovoBotao(QStringLiteral("Tela Anterior"), QStringLiteral("btnTelaAnterior"), this,
                               QStringLiteral("Retorna a tela anterior"));
    auto *consulta = NovoBotao(QStringLiteral("Consulta Novos Planos"), QStringLiteral("btnConsultaNovosPlanos"), this,
                               QStringLiteral("Mostra as caracteristicas do novo plano"));
    auto *sair = NovoBotao(QStringLiteral("Sair"), QStringLiteral("btnSair"), this, QStringLiteral("Sair"));
    connect(inicia, &QPushButton::clicked, this, &TFrmDefineProduto::IniciaAlteracao);
    // Both exits go through the done override, so they are refused like any other close.
    connect(anterior, &QPushButton::clicked, this, [this] { done(Rejected); });
    connect(sair, &QPushButton::clicked, this, [this] { done(Rejected); });
    // Uses the plan last given to Mostra; before the first Mostra the number is empty.
    connect(consulta, &QPushButton::clicked, this, [this] { m_novosProdutos.Mostra(m_nrRegPlano); });

    auto *botoes = new QHBoxLayout;
    botoes->addWidget(inicia);
    botoes->addWidget(consulta);
    botoes->addStretch();
    botoes->addWidget(anterior);
    botoes->addWidget(sair);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(hoje);
    layout->addLayout(notas);
    layout->addWidget(m_grade, 1);
    layout->addLayout(botoes);
}

void TFrmDefineProduto::Mostra(const QVariantMap &plano, bool adequado)
{
    m_nrRegPlano = plano.value(QStringLiteral("NR_REG_PLANO")).toString();
    // Prepara runs before the products load, so the grid lists this plan's products; exec then
    // blocks until the window closes.
    m_definicao.Prepara(plano);
    m_registro->setText(FormataRegistroPlano(m_nrRegPlano));
    m_nome->setText(plano.value(QStringLiteral("NM_PLANO")).toString());
    m_segmentacao->setText(plano.value(QStringLiteral("DE_SEGMENTACAO")).toString());
    m_contratacao->setText(plano.value(QStringLiteral("DE_TIPO_CONTRATO")).toString());
    m_abrangencia->setText(plano.value(QStringLiteral("DE_ABRANGENCIA")).toString());
    mostraNotas(plano, adequado);
    recarregaProdutos();
    exec();
}

void TFrmDefineProduto::mostraNotas(const QVariantMap &plano, bool adequado)
{
    // A lot flag counts only when its value is exactly "S".
    const auto marcado = [&plano](const char *flag) {
        return plano.value(QLatin1String(flag)).toString() == QLatin1String("S");
    };
    const bool segmentacao = m_contexto.AlteraSegmentacao;
    const bool contratacao = m_contexto.AlteraContratacao;
    const bool abrangencia = m_contexto.AlteraAbrangencia;
    // The list highlights the fields of a plan still to adapt by its lot's flags.
    const QColor fundo = adequado ? QColor() : Destaque;
    // Example: with adequado false and only Vercontrata set, the name, registration and contract
    // fields get the highlight, while segmentation and coverage keep the default.
    const bool qualquer = !adequado && (marcado("VerSegmenta") || marcado("Vercontrata") || marcado("Verabrange"));
    pinta(m_nome, {}, qualquer ? fundo : QColor());
    pinta(m_registro, {}, !adequado && (marcado("Vercontrata") || marcado("Verabrange")) ? fundo : QColor());
    // Red text follows the context whatever adequado is; the background follows the lot flag, and
    // fundo is invalid when adequado, so it gives no highlight then.
    pinta(m_segmentacao, segmentacao ? QColor(Qt::red) : QColor(), marcado("VerSegmenta") ? fundo : QColor());
    pinta(m_contratacao, contratacao ? QColor(Qt::red) : QColor(), marcado("Vercontrata") ? fundo : QColor());
    pinta(m_abrangencia, abrangencia ? QColor(Qt::red) : QColor(), marcado("Verabrange") ? fundo : QColor());

    m_notaSegmentacao->setPlainText(segmentacao ? NotasAdequacao::segmentacao(m_contexto) : QString());
    m_notaContratacao->setPlainText(contratacao ? NotasAdequacao::contratacao(m_contexto) : QString());
    // The coverage note comes from the request data's coverage types, not from the context.
    m_notaAbrangencia->setPlainText(
        abrangencia ? NotasAdequacao::abrangencia(m_servicos.reqInfo.ADOTaTipoAbrangencia()) : QString());
    m_notaSegmentacao->setVisible(segmentacao);
    m_notaContratacao->setVisible(contratacao);
    m_notaAbrangencia->setVisible(abrangencia);
}

void TFrmDefineProduto::escondeNotas()
{
    // Each field keeps its current background; only the red text goes back to the default.
    for (QLineEdit *linha : {m_segmentacao, m_contratacao, m_abrangencia})
        pinta(linha, {}, linha->palette().color(QPalette::Base));
    m_notaSegmentacao->setVisible(false);
    m_notaContratacao->setVisible(false);
    m_notaAbrangencia->setVisible(false);
}

void TFrmDefineProduto::recarregaProdutos()
{
    m_modelo->defineLinhas(m_definicao.Produtos());
}

void TFrmDefineProduto::IniciaAlteracao()
{
    const DefinicaoProduto::Resultado resultado = m_definicao.IniciaAlteracao();
    // The grid reloads whatever the result; Fecha then closes through done, which can still
    // refuse.
    recarregaProdutos();
    if (resultado == DefinicaoProduto::Resultado::Fecha)
        done(Rejected);
}

void TFrmDefineProduto::escolheOpcoes(OpcoesContrato &opcoes)
{
    TFrmOpcoesContrato dialogo(opcoes, this);
    // The result is not read; the answers are left in opcoes itself.
    dialogo.exec();
}

void TFrmDefineProduto::escolheAbrangencia(DefineAbrangencia &abrangencia)
{
    TFrmDefineAbrange dialogo(abrangencia, this);
    // Only an accepted coverage hides the notes and the red text.
    if (dialogo.exec() == Accepted)
        escondeNotas();
}

void TFrmDefineProduto::reject()
{
    m_definicao.Cancela();
    done(Rejected);
}

void TFrmDefineProduto::done(int resultado)
{
    // A count still being typed is taken first.
    m_grade->setCurrentIndex({});
    // On refusal the window stays open with everything as it was.
    if (!m_definicao.PodeFechar())
        return;
    // Clears everything so the same window starts blank for the next Mostra.
    escondeNotas();
    for (QLineEdit *linha : {m_registro, m_nome, m_segmentacao, m_contratacao, m_abrangencia})
        linha->clear();
    TfrmModBase::done(resultado);
}
