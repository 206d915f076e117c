/*
 * Builds the note-first conciliation page. Choosing a note fills its ties and the plans it may go
 * to. The add and remove buttons hand the chosen rows to ConciliacaoNota inside
 * PartesConciliacao::Executa, and when that answers true, both lower lists are read again. Button
 * states are recomputed after every change, and the voltar and cadastraNota signals leave that
 * work to the page's owner.
 */
#include "PaginaNotaPlanos.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "GradeVinculosNota.h"
#include "PartesConciliacao.h"
#include "notes_fees/ConciliacaoNota.h"
#include "notes_fees/TDmPlanoNota.h"
#include "widgets/GradePesquisa.h"
#include "widgets/NovoBotao.h"

namespace {

// The lists' first order until the user sorts them: the notes by protocol, the plans by name.
constexpr int ColunaProtocolo = 0;
constexpr int ColunaNomePlano = 1;

// Stacks the parts in a new widget that becomes their parent. Labels keep their own height, while
// every other part shares the spare space.
QWidget *coluna(QWidget *parent, const QList<QWidget *> &partes)
{
    auto *widget = new QWidget(parent);
    auto *layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget *parte : partes) {
        parte->setParent(widget);
        layout->addWidget(parte, qobject_cast<QLabel *>(parte) ? 0 : 1);
    }
    return widget;
}

} // namespace

PaginaNotaPlanos::PaginaNotaPlanos(TDmPlanoNota &planoNota, ConciliacaoNota &acoes, QWidget *parent)
    : QWidget(parent), m_planoNota(planoNota), m_acoes(acoes)
{
    m_notas = new GradePesquisa(
        QStringLiteral("dbgNotas"),
        new ModeloLinhas(PartesConciliacao::Notas(QStringLiteral("Nome do Plano informado na Nota")), this), this);
    m_disponiveis = new GradePesquisa(QStringLiteral("dbgPlanosDisp"),
                                      new ModeloLinhas(PartesConciliacao::Planos(false), this), this);
    m_vinculos = new GradeVinculosNota(QStringLiteral("dbgNotaPlano"), PartesConciliacao::Planos(true), this);

    btnAdiciona = NovoBotao(QStringLiteral("Adiciona o plano a seleção"), QStringLiteral("btnAdicionaPlano"), this);
    btnRetira = NovoBotao(QStringLiteral("Retira o plano da seleção"), QStringLiteral("btnRetiraPlano"), this);
    btnCadastrarNota = NovoBotao(QStringLiteral("Cadastrar Nota"), QStringLiteral("btnCadastrarNota"), this,
                                 QStringLiteral("Cadastro de Nota Técnica"));
    btnCadastrarNota->setAutoDefault(false);
    connect(btnAdiciona, &QPushButton::clicked, this, &PaginaNotaPlanos::AdicionaPlano);
    connect(btnRetira, &QPushButton::clicked, this, &PaginaNotaPlanos::RetiraPlano);
    connect(btnCadastrarNota, &QPushButton::clicked, this, &PaginaNotaPlanos::cadastraNota);
    // A new note reloads both lower lists; a move among the available plans only changes which
    // buttons apply.
    connect(m_notas, &GradePesquisa::linhaMudou, this, &PaginaNotaPlanos::mudouNota);
    connect(m_disponiveis, &GradePesquisa::linhaMudou, this, &PaginaNotaPlanos::atualizaBotoes);

    auto *topo = new QVBoxLayout;
    topo->addWidget(m_notas, 1);
    topo->addWidget(btnCadastrarNota, 0, Qt::AlignRight);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(PartesConciliacao::Cabecalho(QStringLiteral(" Selecione a NOTA desejada"),
                                                   QStringLiteral("btnVoltarNota"), this, [this] { emit voltar(); }));
    layout->addLayout(topo, 1);
    layout->addLayout(
        PartesConciliacao::Selecao(coluna(this, {new QLabel(QStringLiteral(" Plano vinculado à Nota")), m_vinculos}),
                                   btnAdiciona, btnRetira,
                                   coluna(this, {new QLabel(QStringLiteral("Planos disponiveis para serem vinculados a nota ")),
                                                 m_disponiveis})),
        1);
    atualizaBotoes();
}

void PaginaNotaPlanos::Abre()
{
    // The plans of the last note's registration first: a note of the same registration keeps them.
    PartesConciliacao::Executa([this] {
        m_planoNota.RelePlanosDisponiveis();
        return true;
    });
    ReleNotas();
}

void PaginaNotaPlanos::ReleNotas()
{
    PartesConciliacao::Executa([this] {
        m_notas->defineLinhas(m_planoNota.cdsNotas(), ColunaProtocolo);
        return true;
    });
}

void PaginaNotaPlanos::mudouNota()
{
    const QVariantMap nota = m_notas->linhaAtual();
    PartesConciliacao::Executa([&] {
        mostraVinculos();
        // PlanosDisponiveis keeps its rows when the registration matches the last rebuild. Moving
        // between two notes of the same registration therefore shows the same plan list without a
        // new query.
        m_disponiveis->defineLinhas(m_planoNota.PlanosDisponiveis(nota.value(QStringLiteral("NR_REG_PLANO_NTA")).toString(),
                                                                  nota.value(QStringLiteral("CD_NOTA")).toInt()),
                                    ColunaNomePlano);
        return true;
    });
    // Runs after Executa whatever it answered, so the buttons follow the rows the grids ended up
    // holding.
    atualizaBotoes();
}

void PaginaNotaPlanos::releSelecao()
{
    PartesConciliacao::Executa([this] {
        mostraVinculos();
        // After a tie or untie the registration is unchanged, so PlanosDisponiveis would hand back
        // its kept rows. RelePlanosDisponiveis queries again on the same statement so the plan
        // just tied or freed shows up.
        m_disponiveis->defineLinhas(m_planoNota.RelePlanosDisponiveis());
        return true;
    });
    atualizaBotoes();
}

void PaginaNotaPlanos::mostraVinculos()
{
    const QVariantMap nota = m_notas->linhaAtual();
    // Without a chosen note the ties grid is emptied, which also clears its cursor.
    m_vinculos->defineLinhas(nota.isEmpty() ? QList<QVariantMap>()
                                            : m_planoNota.AbrePlanoNotaPorNota(nota.value(QStringLiteral("CD_OPER")).toString(),
                                                                               nota.value(QStringLiteral("CD_NOTA")).toInt()));
}

void PaginaNotaPlanos::AdicionaPlano()
{
    const QVariantMap nota = m_notas->linhaAtual();
    const QVariantMap plano = m_disponiveis->linhaAtual();
    // A note and an available plan must both be under the cursor; otherwise nothing happens.
    if (nota.isEmpty() || plano.isEmpty())
        return;
    if (PartesConciliacao::Executa([&] {
            // The key comes from the available plan's CD_OPER, SEQ_PLANO and NR_REG_PLANO. The
            // lists are read again only when the action answers true.
            return m_acoes.AdicionaPlano(TDmPlanoNota::ChavePlano::de(plano), nota.value(QStringLiteral("CD_NOTA")).toInt());
        }))
        releSelecao();
}

void PaginaNotaPlanos::RetiraPlano()
{
    const QVariantMap vinculo = m_vinculos->linhaAtual();
    // The tie row under the cursor is handed whole to Retira; nothing runs when the grid has no
    // current row.
    if (!vinculo.isEmpty() && PartesConciliacao::Executa([&] { return m_acoes.Retira(vinculo); }))
        releSelecao();
}

void PaginaNotaPlanos::atualizaBotoes()
{
    // Adding needs at least one note and one available plan; removing needs at least one tie in
    // the grid.
    btnAdiciona->setEnabled(m_notas->quantidade() > 0 && m_disponiveis->quantidade() > 0);
    btnRetira->setEnabled(m_vinculos->quantidade() > 0);
}
