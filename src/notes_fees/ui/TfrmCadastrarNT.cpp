/*
 * Drives the technical-note register on top of TfrmModeloCadastro. The notes are read from
 * CadastroNotaTecnica into m_notas, and m_indice picks the one shown. Every move goes through
 * carrega, which clamps the index and filters the template's table model to that note's CD_NOTA.
 * The actions leave their checks and writes to CadastroNotaTecnica, then read the list again
 * through releNotas, keeping the same note or position where they can. A QelmError is shown
 * through MostraErro and leaves the window in its current mode.
 */
#include "TfrmCadastrarNT.h"

#include <algorithm>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QSqlTableModel>
#include <QVBoxLayout>

#include "PainelNotaTecnica.h"
#include "data/TDmConexao.h"
#include "data/modules/TDMReqInfo.h"
#include "platform/QelmError.h"
#include "widgets/TfrmConsulta.h"

namespace {

// CD_NOTA is the key of each row, both in m_notas and in the search dialog's result.
const QString CdNota = QStringLiteral("CD_NOTA");

} // namespace

TfrmCadastrarNT::TfrmCadastrarNT(const ReportServices &servicos, TDmPlanoNota &planoNota, QWidget *parent)
    : TfrmModeloCadastro(parent), m_servicos(servicos),
      m_cadastroNota(servicos.conexao, planoNota, servicos.reqInfo.Operadora())
{
    setObjectName(QStringLiteral("TfrmCadastrarNT"));
    const QString titulo = QStringLiteral(" Cadastro de Nota Técnica");
    pnlTitulo->setText(titulo);
    SetTitulo(titulo);

    m_painel = new PainelNotaTecnica(pnlDados);
    auto *layout = new QVBoxLayout(pnlDados);
    layout->addWidget(m_painel);

    actAdicionar->setToolTip(QStringLiteral("Incluir Nota Técnica"));
    actExcluir->setToolTip(QStringLiteral("Excluir Nota Técnica"));
    actAlterar->setToolTip(QStringLiteral("Alterar informações da Nota Técnica"));
    actAnterior->setToolTip(QStringLiteral("Nota Técnica anterior"));
    actProximo->setToolTip(QStringLiteral("Próxima Nota Técnica"));
    actPesquisar->setToolTip(QStringLiteral("Pesquisar Notas Técnicas"));

    // The template follows the one note shown; the list and its order are the register's.
    m_registro = new QSqlTableModel(this, servicos.conexao.ADOConnection());
    m_registro->setTable(QStringLiteral("TB_NOTA_TECNICA"));
    // The list is read on opening; with no note to keep and the default index of 0, the first note
    // is shown.
    releNotas(std::nullopt);
}

int TfrmCadastrarNT::AbreCadastro(bool modoInclusao)
{
    if (modoInclusao)
        SetModoInclusao(true);
    return exec();
}

std::optional<int> TfrmCadastrarNT::NotaAtual() const
{
    // m_indice is -1 only when the list is empty, because carrega clamps it.
    if (m_indice < 0 || m_indice >= m_notas.size())
        return std::nullopt;
    return m_notas.at(m_indice).value(CdNota).toInt();
}

void TfrmCadastrarNT::releNotas(std::optional<int> cdNota, int indice)
{
    try {
        m_notas = m_cadastroNota.Notas();
    } catch (const QelmError &erro) {
        // If reading fails the list is emptied, so the window shows no note rather than rows from
        // an earlier read.
        m_notas.clear();
        MostraErro(erro);
    }
    // After a deletion cdNota is nullopt, so the old position is kept: deleting the third of five
    // notes shows the note that is now third. With a cdNota, that note is searched for, so it
    // stays on screen even if its place in the list changed.
    carrega(cdNota ? indiceDe(*cdNota).value_or(indice) : indice);
}

std::optional<int> TfrmCadastrarNT::indiceDe(int cdNota) const
{
    for (int i = 0; i < m_notas.size(); ++i) {
        if (m_notas.at(i).value(CdNota).toInt() == cdNota)
            return i;
    }
    return std::nullopt;
}

void TfrmCadastrarNT::carrega(int indice)
{
    // Clamping keeps every move inside the list: carrega(-1) on the first note stays at 0. The
    // isEmpty check comes first because std::clamp needs a lower bound that is not above the upper
    // one.
    m_indice = m_notas.isEmpty() ? -1 : std::clamp(indice, 0, int(m_notas.size()) - 1);
    // The key is the stored note's own number, never a typed value.
    DefineCadastroFiltrado(m_registro, QStringLiteral("CD_NOTA = %1").arg(NotaAtual().value_or(-1)));
}

void TfrmCadastrarNT::AtualizaDados()
{
    // The panel is refreshed only while browsing, so in insert or alteration it keeps what the
    // user typed; the null check covers calls made before the panel is built.
    if (m_painel && EstadoCadastro() == Estado::Consulta)
        m_painel->mostra(NotaAtual() ? m_notas.at(m_indice) : QVariantMap());
}

void TfrmCadastrarNT::AtualizaAcoes()
{
    TfrmModeloCadastro::AtualizaAcoes();
    const bool navegando = EstadoCadastro() == Estado::Consulta;
    actAnterior->setEnabled(navegando && m_indice > 0);
    // With three notes and m_indice at 2, Próximo is disabled; with no note, both buttons are
    // disabled.
    actProximo->setEnabled(navegando && m_indice >= 0 && m_indice + 1 < m_notas.size());
}

void TfrmCadastrarNT::actAdicionarExecute()
{
    TfrmModeloCadastro::actAdicionarExecute();
    m_painel->limpaParaInclusao();
    AtualizaAcoes(); // the fields take the cursor only once the panel accepts input
    m_painel->edtNrProtocolo->setFocus();
}

void TfrmCadastrarNT::actAlterarExecute()
{
    const std::optional<int> nota = NotaAtual();
    if (!nota)
        return;
    std::optional<bool> registroAlteravel;
    try {
        // Altera answers nothing when the alteration is refused, and otherwise whether the
        // registration and the coverage may change.
        registroAlteravel = m_cadastroNota.Altera(*nota);
    } catch (const QelmError &erro) {
        MostraErro(erro);
        return;
    }
    if (!registroAlteravel)
        return;
    // The template enters alteration only after the check has passed.
    TfrmModeloCadastro::actAlterarExecute();
    m_painel->preparaAlteracao(*registroAlteravel);
    AtualizaAcoes();
    m_painel->edtNrProtocolo->setFocus();
}

void TfrmCadastrarNT::actCadastrarExecute()
{
    CadastroNotaTecnica::Edicao edicao = m_painel->edicao();
    edicao.inclusao = EstadoCadastro() == Estado::Inclusao;
    // In an insert, cdNota holds the note shown before the insert, or 0 when the register is
    // empty.
    edicao.cdNota = NotaAtual().value_or(0);
    try {
        // Grava shows its refusals; what the user typed stays to be corrected or cancelled.
        if (const auto falha = m_cadastroNota.Grava(edicao)) {
            if (falha->campo)
                m_painel->focaCampo(*falha->campo);
            return;
        }
    } catch (const QelmError &erro) {
        MostraErro(erro);
        return;
    }
    // A successful save returns to browsing through the template's cancel.
    TfrmModeloCadastro::actCancelarExecute();
    m_painel->reabilita();
    // After an insert this returns to the note shown before it; after an alteration it shows the
    // saved note.
    releNotas(edicao.cdNota, m_indice);
}

void TfrmCadastrarNT::actCancelarExecute()
{
    TfrmModeloCadastro::actCancelarExecute();
    m_painel->reabilita();
}

void TfrmCadastrarNT::actExcluirExecute()
{
    const std::optional<int> nota = NotaAtual();
    if (!nota)
        return;
    try {
        // When Exclui answers false nothing was deleted, and the list is left as it is.
        if (!m_cadastroNota.Exclui(*nota))
            return;
    } catch (const QelmError &erro) {
        MostraErro(erro);
        return;
    }
    // Reading again at the same position shows the next note, or the new last note when the
    // deleted one was last.
    releNotas(std::nullopt, m_indice);
}

void TfrmCadastrarNT::actAnteriorExecute()
{
    carrega(m_indice - 1);
}

void TfrmCadastrarNT::actProximoExecute()
{
    carrega(m_indice + 1);
}

void TfrmCadastrarNT::actPesquisarExecute()
{
    try {
        TfrmConsulta consulta(this, QStringLiteral("Consulta de Notas Técnicas"),
                              QStringLiteral("Registro do Plano;Protocolo;Data do Protocolo;Nome do plano"), CdNota,
                              QStringLiteral("SELECT NR_REG_PLANO_NTA,NR_PROTOCOLO,DT_PROTOCOLO,NM_PLANO_NTA,CD_NOTA "
                                             "FROM TB_NOTA_TECNICA"),
                              m_servicos.conexao);
        int coluna = 0;
        // These are the widths of the four visible columns; CD_NOTA is hidden.
        for (const int largura : {130, 130, 130, 330})
            consulta.DefineLarguraColuna(coluna++, largura);
        consulta.OcultaCampo(CdNota);
        if (const std::optional<int> nota = NotaAtual())
            consulta.Posiciona(CdNota, *nota);
        if (consulta.exec() == QDialog::Accepted && !consulta.resultado().isEmpty())
            carrega(indiceDe(consulta.resultado().first().toInt()).value_or(m_indice));
    } catch (const QelmError &erro) {
        MostraErro(erro);
    }
}
