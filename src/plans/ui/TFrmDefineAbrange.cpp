/*
 * Dialog that offers one radio button per DefineAbrangencia option and passes the chosen code on
 * as soon as a button is ticked. Confirming asks DefineAbrangencia to finish and closes by its
 * result. Cancelling calls its Cancela before closing.
 */
#include "TFrmDefineAbrange.h"

#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

#include "DialogoEscolha.h"
#include "plans/DefineAbrangencia.h"

TFrmDefineAbrange::TFrmDefineAbrange(DefineAbrangencia &abrangencia, QWidget *parent)
    : TfrmModBase(parent), m_abrangencia(abrangencia)
{
    auto *grupo = new QGroupBox(QStringLiteral("Abrangências Geográficas Disponíveis"), this);
    grupo->setObjectName(QStringLiteral("grpAbrangencia"));
    auto *opcoes = new QVBoxLayout(grupo);
    for (const DefineAbrangencia::Opcao &opcao : DefineAbrangencia::opcoes()) {
        auto *botao = new QRadioButton(opcao.legenda, grupo);
        botao->setObjectName(QStringLiteral("rbAbrangencia%1").arg(opcao.codigo));
        botao->setToolTip(opcao.dica);
        const int codigo = opcao.codigo;
        // toggled also fires for the button being cleared, so only the newly ticked one selects
        // its code; buttons sharing the box exclude each other.
        connect(botao, &QRadioButton::toggled, this, [this, codigo](bool marcado) {
            if (marcado)
                m_abrangencia.Seleciona(codigo);
        });
        opcoes->addWidget(botao);
    }

    DialogoEscolha::monta(*this, grupo, QStringLiteral("Confirma as informações."), [this] { confirma(); });
}

void TFrmDefineAbrange::confirma()
{
    // With no choice made the dialog stays open; every result other than a failure accepts.
    switch (m_abrangencia.Confirma()) {
    case DefineAbrangencia::Resultado::SemEscolha:
        return;
    case DefineAbrangencia::Resultado::Falhou:
        // Closes without cancelling: the decision reports the failure and rolls back.
        done(Rejected);
        return;
    default:
        accept();
    }
}

void TFrmDefineAbrange::reject()
{
    // Cancela runs before the base closes, so Escape and the close button also roll the choice
    // back.
    m_abrangencia.Cancela();
    TfrmModBase::reject();
}
