/*
 * Builds a dialog that asks which establishments a large-register search lists. It offers one
 * radio button per option, each added to a button group with its value as the id, and a document
 * field placed next to the document option. opcao() returns the checked button's id and
 * documento() the typed text. Confirming simply accepts the dialog; it does not check the
 * document.
 */
#include "TfrmDlgOpcaoPesqEstb.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "widgets/RecusaCaracteres.h"

TfrmDlgOpcaoPesqEstb::TfrmDlgOpcaoPesqEstb(QWidget *parent) : TfrmModDialogo(parent)
{
    setObjectName(QStringLiteral("TfrmDlgOpcaoPesqEstb"));
    setWindowTitle(QStringLiteral("Tipo da pesquisa de estabelecimentos"));
    auto *grupo = new QGroupBox(QStringLiteral("Classificação do estabelecimento"), pnlConteudo);
    grupo->setObjectName(QStringLiteral("rgClassificacao"));
    m_opcoes = new QButtonGroup(this);
    m_documento = new QLineEdit(grupo);
    m_documento->setObjectName(QStringLiteral("edtDocumento"));
    // 18 characters fit a CNPJ with its separators (14 digits plus 4 marks). RecusaCaracteres
    // limits the characters that can be typed.
    m_documento->setMaxLength(18);
    RecusaCaracteres::ParaDocumento(m_documento);
    // The field starts disabled because the first classification is the option checked by default.
    m_documento->setEnabled(false);
    auto *grade = new QGridLayout(grupo);
    const QList<std::pair<QString, int>> opcoes{{QStringLiteral("Assistencia hospitalar"), 1},
                                                {QStringLiteral("Serviços de alta complexidade"), 2},
                                                {QStringLiteral("Demais estabelecimentos"), 3},
                                                {QStringLiteral("CNPJ/CPF:"), PorDocumento},
                                                {QStringLiteral("TODOS"), Todos}};
    for (int i = 0; i < opcoes.size(); ++i) {
        auto *botao = new QRadioButton(opcoes.at(i).first, grupo);
        m_opcoes->addButton(botao, opcoes.at(i).second);
        grade->addWidget(botao, i, 0);
    }
    // The document field sits at row 3, column 1, beside the fourth button, which is the document
    // option.
    grade->addWidget(m_documento, 3, 1);
    m_opcoes->button(1)->setChecked(true);
    connect(m_opcoes, &QButtonGroup::idToggled, this, [this](int id, bool marcado) {
        if (id != PorDocumento)
            return;
        m_documento->setEnabled(marcado);
        if (marcado)
            m_documento->setFocus();
    });
    auto *layout = new QVBoxLayout(pnlConteudo);
    layout->addWidget(grupo);
    connect(btnConfirma, &QPushButton::clicked, this, &QDialog::accept);
}

int TfrmDlgOpcaoPesqEstb::opcao() const
{
    return m_opcoes->checkedId();
}

QString TfrmDlgOpcaoPesqEstb::documento() const
{
    return m_documento->text();
}
