/*
 * Builds a maximized wizard window with a title row and exit button, a stack of three pages, and a
 * footer with back and print buttons. The stack's indexes follow the Pagina enum: page 0 holds the
 * two option buttons, and pages 1 and 2 are left empty for a derived window to fill. Both option
 * buttons and Volta go through mostra. For an option page, mostra first asks the derived
 * EntraPagina. Only if it agrees does it switch the page and show the footer buttons.
 */
#include "TfrmModeloConciliacao.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "NovoBotao.h"
#include "NovoTitulo.h"

TfrmModeloConciliacao::TfrmModeloConciliacao(QWidget *parent) : TfrmModBase(parent)
{
    setWindowTitle(QString());
    setWindowState(windowState() | Qt::WindowMaximized);

    pnlTitulo = NovoTitulo(QString(), QStringLiteral("pnlTitulo"), this);
    btnSair = NovoBotao(QStringLiteral("sair"), QStringLiteral("btnSair"), this,
                        QStringLiteral("sair da tela do assistente"));
    // Without this the exit button could become the dialog's default on focus, and Enter would
    // close the wizard.
    btnSair->setAutoDefault(false);
    // Exit rejects the dialog, so exec() returns QDialog::Rejected.
    connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);
    auto *titulo = new QHBoxLayout;
    titulo->addWidget(pnlTitulo, 1);
    titulo->addWidget(btnSair);

    // A stack in place of tabs: the user moves only through the option buttons and "voltar".
    m_paginas = new QStackedWidget(this);
    m_paginas->setObjectName(QStringLiteral("pgcConciliacao"));
    auto *inicial = new QWidget(m_paginas);
    inicial->setObjectName(QStringLiteral("tsInicial"));
    pnlDefina = NovoTitulo(QStringLiteral("  Defina como você deseja fazer a conciliação"), QStringLiteral("pnlDefina"),
                           inicial);
    btnOpcao1 = NovoBotao(QString(), QStringLiteral("btnOpcao1"), inicial);
    btnOpcao2 = NovoBotao(QString(), QStringLiteral("btnOpcao2"), inicial);
    auto *opcoes = new QVBoxLayout(inicial);
    opcoes->addWidget(pnlDefina);
    opcoes->addStretch();
    for (QPushButton *botao : {btnOpcao1, btnOpcao2}) {
        botao->setMinimumHeight(48);
        opcoes->addWidget(botao);
    }
    opcoes->addStretch(2);
    // The order of addWidget calls must match the enum: Inicial at 0, tsOpcao1 at 1, tsOpcao2 at
    // 2. PaginaAtual and pagina cast between the two.
    m_paginas->addWidget(inicial);
    for (const char *nome : {"tsOpcao1", "tsOpcao2"}) {
        auto *pagina = new QWidget(m_paginas);
        pagina->setObjectName(QLatin1String(nome));
        m_paginas->addWidget(pagina);
    }
    connect(btnOpcao1, &QPushButton::clicked, this, [this] { mostra(Opcao1); });
    connect(btnOpcao2, &QPushButton::clicked, this, [this] { mostra(Opcao2); });

    btnVoltar = NovoBotao(QStringLiteral("voltar"), QStringLiteral("btnVoltar"), this,
                          QStringLiteral("voltar ao passo anterior"));
    btnImprimir = NovoBotao(QStringLiteral("&imprimir"), QStringLiteral("btnImprimir"), this);
    for (QPushButton *botao : {btnVoltar, btnImprimir})
        botao->setAutoDefault(false);
    connect(btnVoltar, &QPushButton::clicked, this, &TfrmModeloConciliacao::Volta);
    connect(btnImprimir, &QPushButton::clicked, this, [this] { actImprimirExecute(); });
    auto *rodape = new QHBoxLayout;
    rodape->addWidget(btnVoltar);
    rodape->addStretch();
    rodape->addWidget(btnImprimir);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(titulo);
    layout->addWidget(m_paginas, 1);
    layout->addLayout(rodape);
    // Called last because mostra changes the footer buttons' visibility. Inicial skips
    // EntraPagina, so no pure virtual is called from the constructor.
    mostra(Inicial);
}

TfrmModeloConciliacao::Pagina TfrmModeloConciliacao::PaginaAtual() const
{
    // The cast holds only because the stack's indexes equal the enum values.
    return static_cast<Pagina>(m_paginas->currentIndex());
}

QWidget *TfrmModeloConciliacao::pagina(Pagina opcao) const
{
    return m_paginas->widget(opcao);
}

void TfrmModeloConciliacao::Volta()
{
    mostra(Inicial);
}

void TfrmModeloConciliacao::mostra(Pagina pagina)
{
    // When EntraPagina refuses, the current page and footer stay as they were. The first page is
    // entered without asking.
    if (pagina != Inicial && !EntraPagina(pagina))
        return;
    m_paginas->setCurrentIndex(pagina);
    // The first page has nothing to go back from or to print, so both footer buttons hide there.
    btnVoltar->setVisible(pagina != Inicial);
    btnImprimir->setVisible(pagina != Inicial);
}
