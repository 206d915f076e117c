/*
 * Shows one check box per contract option inside a group titled by OpcoesContrato, and keeps every
 * box in line with the tick state the core holds. Each toggle goes to OpcoesContrato::Marca. Every
 * box is then reset from marcada with its signals blocked, so the core's rules on which ticks may
 * coexist win over the click. The dialog accepts only when Confirma returns true; rejecting calls
 * Cancela before closing.
 */
#include "TFrmOpcoesContrato.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "DialogoEscolha.h"
#include "plans/OpcoesContrato.h"

TFrmOpcoesContrato::TFrmOpcoesContrato(OpcoesContrato &opcoes, QWidget *parent)
    : TfrmModBase(parent), m_opcoes(opcoes)
{
    setToolTip(QStringLiteral("Definir o tipo individual de segmentação ou contratação"));

    auto *grupo = new QGroupBox(opcoes.titulo(), this);
    grupo->setObjectName(QStringLiteral("grpOpcoes"));
    auto *caixas = new QVBoxLayout(grupo);
    // Runs over the three slots of m_caixas and reads opcoes().at(i), so OpcoesContrato must
    // supply at least three options.
    for (int i = 0; i < int(m_caixas.size()); ++i) {
        const OpcoesContrato::Opcao &opcao = opcoes.opcoes().at(i);
        auto *caixa = new QCheckBox(opcao.legenda.trimmed(), grupo);
        caixa->setObjectName(QStringLiteral("chkOpcao%1").arg(i + 1));
        // A hidden option still gets its box, so box index i always matches option index i in the
        // core.
        caixa->setVisible(opcao.visivel);
        connect(caixa, &QCheckBox::toggled, this, [this, i](bool marcada) { marca(i, marcada); });
        caixas->addWidget(caixa);
        m_caixas[i] = caixa;
    }

    DialogoEscolha::monta(*this, grupo, QStringLiteral("Confirma a opção escolhida"), [this] { confirma(); });
}

// The core decides which ticks stay; the boxes follow it.
void TFrmOpcoesContrato::marca(int indice, bool marcada)
{
    m_opcoes.Marca(indice, marcada);
    for (int i = 0; i < int(m_caixas.size()); ++i) {
        // The blocker stops setChecked from emitting toggled, which would re-enter marca while the
        // boxes are still being synced.
        const QSignalBlocker bloqueio(m_caixas[i]);
        m_caixas[i]->setChecked(m_opcoes.marcada(i));
    }
}

void TFrmOpcoesContrato::confirma()
{
    if (m_opcoes.Confirma())
        accept();
}

void TFrmOpcoesContrato::reject()
{
    m_opcoes.Cancela();
    TfrmModBase::reject();
}
