/*
 * Lays out the about box. The acronym and full name are stacked on the left, the 48-pixel-high
 * mark is on the right, and the description and a Sair button that accepts the dialog sit below.
 */
#include "TFrmSobre.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "KdvLogo.h"
#include "ShellTexts.h"

TFrmSobre::TFrmSobre(QWidget *parent) : TfrmModBase(parent)
{
    setWindowTitle(ShellTexts::nomeCompleto);

    auto *sigla = new QLabel(ShellTexts::sigla, this);
    QFont grande = sigla->font();
    grande.setBold(true);
    grande.setPointSize(28);
    sigla->setFont(grande);
    sigla->setStyleSheet(QStringLiteral("color: #006633"));
    auto *nome = new QLabel(ShellTexts::nomeCompleto, this);

    // The leading blanks centre the lines as the text was written.
    auto *texto =
        new QLabel(QStringLiteral("Este sistema se destina a manutenção das informações relativas\r\n"
                                  "    aos Planos de Saúde das Operadoras e a vinculação dos\r\n"
                                  "                  Estabelecimentos de Saúde aos Planos."),
                   this);
    texto->setObjectName(QStringLiteral("lblTexto"));
    // Plain text keeps the CR LF breaks and the leading blanks exactly as written.
    texto->setTextFormat(Qt::PlainText);

    auto *sair = new QPushButton(QStringLiteral("Sair"), this);
    sair->setObjectName(QStringLiteral("btnSair"));
    sair->setCursor(Qt::PointingHandCursor);
    // As the default button, Sair is also triggered by Enter.
    sair->setDefault(true);
    connect(sair, &QPushButton::clicked, this, &QDialog::accept);

    auto *topo = new QHBoxLayout;
    auto *nomes = new QVBoxLayout;
    nomes->addWidget(sigla);
    nomes->addWidget(nome);
    topo->addLayout(nomes, 1);
    // The mark is top-aligned, and stretch 1 on the names column gives that column any extra
    // width.
    topo->addWidget(new KdvLogo(48, this), 0, Qt::AlignTop);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(topo);
    layout->addSpacing(12);
    layout->addWidget(texto);
    layout->addWidget(sair, 0, Qt::AlignHCenter);
    // SetFixedSize holds the dialog at its layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}
