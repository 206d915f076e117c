/*
 * Builds the note conciliation dialog on the template's two option pages: one page picks a plan
 * and edits its notes, and the other picks a note and sets its plan. Both pages share one
 * ConciliacaoNota action object and the same TDmPlanoNota. Their back and register-note signals
 * are routed to this dialog. Entering a page opens it under a wait cursor. Printing and
 * registering a note re-read the page in view, so its lists show what the other dialog changed.
 */
#include "TfrmConciliacaoNota.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "PaginaNotaPlanos.h"
#include "PaginaPlanoNotas.h"
#include "TfrmCadastrarNT.h"
#include "reports/ui/TfrmPrintDlgNota.h"
#include "widgets/CursorEspera.h"

namespace {

// Gives a template page a margin-free layout holding its content widget, so the content fills the
// whole page.
void preenche(QWidget *pagina, QWidget *conteudo)
{
    auto *layout = new QVBoxLayout(pagina);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(conteudo);
}

} // namespace

TfrmConciliacaoNota::TfrmConciliacaoNota(const ReportServices &servicos, TDmPlanoNota &planoNota, QWidget *parent)
    : TfrmModeloConciliacao(parent), m_servicos(servicos), m_planoNota(planoNota),
      m_acoes(servicos.conexao, servicos.plano, planoNota)
{
    setObjectName(QStringLiteral("TfrmConciliacaoNota"));
    pnlTitulo->setText(QStringLiteral(" Conciliar Registro de Nota Técnica a Plano"));
    btnSair->setText(QStringLiteral("Sair"));
    btnOpcao1->setText(QStringLiteral("Escolher um Plano e definir quais são suas Notas Técnicas"));
    btnOpcao2->setText(QStringLiteral("Escolher uma Nota e definir qual o Plano associado"));

    // Each page is parented to its template page, and the layouts added just below place it there.
    m_paginaPlano = new PaginaPlanoNotas(servicos.plano, planoNota, m_acoes, pagina(Opcao1));
    m_paginaNota = new PaginaNotaPlanos(planoNota, m_acoes, pagina(Opcao2));
    preenche(pagina(Opcao1), m_paginaPlano);
    preenche(pagina(Opcao2), m_paginaNota);
    connect(m_paginaPlano, &PaginaPlanoNotas::voltar, this, &TfrmConciliacaoNota::Volta);
    connect(m_paginaNota, &PaginaNotaPlanos::voltar, this, &TfrmConciliacaoNota::Volta);
    connect(m_paginaPlano, &PaginaPlanoNotas::cadastraNota, this, &TfrmConciliacaoNota::cadastraNota);
    connect(m_paginaNota, &PaginaNotaPlanos::cadastraNota, this, &TfrmConciliacaoNota::cadastraNota);
}

bool TfrmConciliacaoNota::EntraPagina(Pagina opcao)
{
    // The cursor lives until the return, so it covers the whole of the page's loading.
    const CursorEspera espera;
    if (opcao == Opcao1)
        m_paginaPlano->Abre();
    else
        m_paginaNota->Abre();
    // Always true, so entering either page is never refused.
    return true;
}

void TfrmConciliacaoNota::actImprimirExecute()
{
    // The print dialog runs modally first, and only after it closes is the page in view re-read.
    TfrmPrintDlgNota(m_servicos, this).exec();
    if (PaginaAtual() == Opcao1)
        m_paginaPlano->RelePlanos();
    else if (PaginaAtual() == Opcao2)
        m_paginaNota->ReleNotas();
}

void TfrmConciliacaoNota::cadastraNota()
{
    TfrmCadastrarNT cadastro(m_servicos, m_planoNota, this);
    cadastro.AbreCadastro(true);
    // A register closed without saving leaves both lists untouched. The plan page re-reads only
    // its notes, while the note page is reopened whole.
    if (!cadastro.NotaGravada())
        return;
    if (PaginaAtual() == Opcao1)
        m_paginaPlano->ReleNotas();
    else if (PaginaAtual() == Opcao2)
        m_paginaNota->Abre();
}
