/*
 * Dialog of options for the plan report of the single plan it was given: section check boxes, a
 * choice between screen and printer, and four buttons. secoes reads the boxes, and relatorio
 * builds a TqrpPlanos for the stored plan with those sections. Confirmar sends the prepared report
 * either to the preview or straight to the default printer. Confirmar does not close the dialog,
 * so several runs can follow each other.
 */
#include "TfrmDlgRelatorioPlanos.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "reports/ui/ReportPreview.h"

namespace {

// Shared set-up for the four buttons: an object name for lookup and the hand cursor.
QPushButton *botao(const QString &texto, const QString &nome, QWidget *parent)
{
    auto *button = new QPushButton(texto, parent);
    button->setObjectName(nome);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

TfrmDlgRelatorioPlanos::TfrmDlgRelatorioPlanos(const ReportServices &servicos,
                                               const TdmInfoPlano::Plano &plano, const QString &nmPlano,
                                               QWidget *parent)
    : TfrmModBase(parent), m_servicos(servicos), m_plano(plano)
{
    setWindowTitle(QStringLiteral("Relatório de Planos"));

    auto *nome = new QLabel(nmPlano, this);
    nome->setObjectName(QStringLiteral("lblNomePlano"));
    // Plain text makes the plan name show literally, never interpreted as rich text.
    nome->setTextFormat(Qt::PlainText);
    QFont negrito = nome->font();
    negrito.setBold(true);
    nome->setFont(negrito);
    auto *cabecalho = new QHBoxLayout;
    cabecalho->addWidget(new QLabel(QStringLiteral("Plano:"), this));
    cabecalho->addWidget(nome, 1);

    auto *opcoes = new QGroupBox(QStringLiteral("Opções de impressão:"), this);
    // Every section box starts checked, so by default the report has all sections.
    const auto caixa = [opcoes](const QString &texto, const QString &nome) {
        auto *box = new QCheckBox(texto, opcoes);
        box->setObjectName(nome);
        box->setChecked(true);
        return box;
    };
    m_livreEscolha = caixa(QStringLiteral("Livre Escolha"), QStringLiteral("chkLivreEscolha"));
    m_instrumentoJuridico =
        caixa(QStringLiteral("Instrumento Jurídico"), QStringLiteral("chkInstrumentoJuridico"));
    m_notasTecnicas = caixa(QStringLiteral("Notas Técnicas"), QStringLiteral("chkNotasTecnicas"));
    m_areaAtuacao = caixa(QStringLiteral("Área de atuação"), QStringLiteral("chkAreaAtuacao"));
    m_servicosAdicionais =
        caixa(QStringLiteral("Serviços e coberturas adicionais"), QStringLiteral("chkServicos"));
    m_rede = caixa(QStringLiteral("Rede"), QStringLiteral("chkRede"));
    // Always printed unless everything is cleared, which gives the plain list.
    m_dadosGerais = caixa(QStringLiteral("Dados gerais (sempre impresso)"), QStringLiteral("chkDadosGerais"));
    m_dadosGerais->setVisible(false);
    auto *grade = new QGridLayout(opcoes);
    grade->addWidget(m_livreEscolha, 0, 0);
    grade->addWidget(m_instrumentoJuridico, 0, 1);
    grade->addWidget(m_notasTecnicas, 1, 0);
    grade->addWidget(m_areaAtuacao, 1, 1);
    grade->addWidget(m_servicosAdicionais, 2, 0);
    grade->addWidget(m_rede, 2, 1);

    auto *destino = new QGroupBox(QStringLiteral(" Destino do relatório"), this);
    m_video = new QRadioButton(QStringLiteral("vídeo"), destino);
    m_video->setObjectName(QStringLiteral("rbVideo"));
    // The screen is the default destination.
    m_video->setChecked(true);
    m_impressora = new QRadioButton(QStringLiteral("impressora"), destino);
    m_impressora->setObjectName(QStringLiteral("rbImpressora"));
    auto *destinos = new QHBoxLayout(destino);
    destinos->addWidget(m_video);
    destinos->addWidget(m_impressora);

    auto *marcar = botao(QStringLiteral("Marcar todos"), QStringLiteral("btnMarcarTodos"), this);
    auto *desmarcar = botao(QStringLiteral("Desmarcar todos"), QStringLiteral("btnDesmarcarTodos"), this);
    auto *confirmar = botao(QStringLiteral("Confirmar"), QStringLiteral("btnConfirma"), this);
    auto *cancelar = botao(QStringLiteral("Cancelar"), QStringLiteral("btnCancelar"), this);
    confirmar->setDefault(true);
    connect(marcar, &QPushButton::clicked, this, [this] { MarcarTodos(true); });
    connect(desmarcar, &QPushButton::clicked, this, [this] { MarcarTodos(false); });
    connect(confirmar, &QPushButton::clicked, this, &TfrmDlgRelatorioPlanos::Confirmar);
    // Cancelar rejects the dialog, while Confirmar leaves it open.
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(marcar);
    botoes->addWidget(desmarcar);
    botoes->addStretch();
    botoes->addWidget(confirmar);
    botoes->addWidget(cancelar);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(cabecalho);
    layout->addWidget(opcoes);
    layout->addWidget(destino);
    layout->addLayout(botoes);
}

void TfrmDlgRelatorioPlanos::MarcarTodos(bool marcado)
{
    // findChildren searches all descendants, so it reaches the boxes inside the group, including
    // the hidden general-data box.
    for (auto *box : findChildren<QCheckBox *>())
        box->setChecked(marcado);
}

TqrpPlanos::Secoes TfrmDlgRelatorioPlanos::secoes() const
{
    // Positional aggregate initialisation: the order must follow the members of
    // TqrpPlanos::Secoes, with general data first.
    return {m_dadosGerais->isChecked(),   m_livreEscolha->isChecked(), m_instrumentoJuridico->isChecked(),
            m_notasTecnicas->isChecked(), m_areaAtuacao->isChecked(),  m_servicosAdicionais->isChecked(),
            m_rede->isChecked()};
}

PreparedReport TfrmDlgRelatorioPlanos::relatorio() const
{
    TqrpPlanos relatorio(m_servicos.conexao, m_servicos.reqInfo, m_servicos.lookup, m_servicos.infoPlano);
    // A list holding just this dialog's plan.
    relatorio.DefinePlanos({m_plano});
    relatorio.DefineSecoes(secoes());
    return relatorio.prepara();
}

void TfrmDlgRelatorioPlanos::Confirmar()
{
    const auto prepara = [this] { return relatorio(); };
    // Any state other than vídeo checked goes to the printer; m_impressora itself is never read.
    if (m_video->isChecked())
        ReportPreview::show(prepara, this);
    else
        ReportPreview::print(prepara);
}
