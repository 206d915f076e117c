/*
 * Builds the plan-first conciliation page. Choosing a plan fills its ties and the notes its
 * registration and split sequence may take, and shows the plan's name beside the ties' title.
 * Adding or removing goes through ConciliacaoNota inside PartesConciliacao::Executa. When that
 * answers true, mudouPlano reads both lower lists again; NotasDisponiveis is queried afresh each
 * time, so this one path serves every refresh.
 */
#include "PaginaPlanoNotas.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "GradeVinculosNota.h"
#include "PartesConciliacao.h"
#include "data/modules/TDmPlano.h"
#include "notes_fees/ConciliacaoNota.h"
#include "notes_fees/TDmPlanoNota.h"
#include "widgets/GradePesquisa.h"
#include "widgets/NovoBotao.h"

namespace {

// The lists' first order until the user sorts them: the plans by name, the notes by protocol.
constexpr int ColunaNomePlano = 1;
constexpr int ColunaProtocolo = 0;

} // namespace

PaginaPlanoNotas::PaginaPlanoNotas(const TDmPlano &plano, TDmPlanoNota &planoNota, ConciliacaoNota &acoes,
                                   QWidget *parent)
    : QWidget(parent), m_plano(plano), m_planoNota(planoNota), m_acoes(acoes)
{
    m_planos = new GradePesquisa(QStringLiteral("dbgPlanos"),
                                 new ModeloLinhas(PartesConciliacao::Planos(false), this), this);
    m_disponiveis = new GradePesquisa(QStringLiteral("dbgNotasDisp"),
                                      new ModeloLinhas(PartesConciliacao::Notas(), this), this);
    m_vinculos = new GradeVinculosNota(QStringLiteral("dbgPlanoNota"), PartesConciliacao::Notas(), this);

    btnAdiciona = NovoBotao(QStringLiteral("Adiciona a nota a seleção"), QStringLiteral("btnAdicionaNota"), this);
    btnRetira = NovoBotao(QStringLiteral("Retira a nota da seleção"), QStringLiteral("btnRetiraNota"), this);
    btnCadastrarNota = NovoBotao(QStringLiteral("Cadastrar Nota"), QStringLiteral("btnCadastrarNota"), this,
                                 QStringLiteral("Cadastro de Nota Técnica"));
    btnCadastrarNota->setAutoDefault(false);
    connect(btnAdiciona, &QPushButton::clicked, this, &PaginaPlanoNotas::AdicionaNota);
    connect(btnRetira, &QPushButton::clicked, this, &PaginaPlanoNotas::RetiraNota);
    connect(btnCadastrarNota, &QPushButton::clicked, this, &PaginaPlanoNotas::cadastraNota);
    connect(m_planos, &GradePesquisa::linhaMudou, this, &PaginaPlanoNotas::mudouPlano);
    // A new plan reloads both lower lists; a move among the available notes only changes which
    // buttons apply.
    connect(m_disponiveis, &GradePesquisa::linhaMudou, this, &PaginaPlanoNotas::atualizaBotoes);

    // The ties' column holds a fixed title next to the plan-name label, then the ties grid, which
    // takes the spare height.
    auto *vinculados = new QWidget(this);
    m_lblNomePlano = new QLabel(vinculados);
    m_lblNomePlano->setObjectName(QStringLiteral("lblNomePlano"));
    auto *tituloVinculados = new QHBoxLayout;
    tituloVinculados->addWidget(new QLabel(QStringLiteral("Notas vinculadas ao plano:"), vinculados));
    tituloVinculados->addWidget(m_lblNomePlano, 1);
    auto *colunaVinculados = new QVBoxLayout(vinculados);
    colunaVinculados->setContentsMargins(0, 0, 0, 0);
    colunaVinculados->addLayout(tituloVinculados);
    colunaVinculados->addWidget(m_vinculos, 1);

    auto *disponiveis = new QWidget(this);
    auto *colunaDisponiveis = new QVBoxLayout(disponiveis);
    colunaDisponiveis->setContentsMargins(0, 0, 0, 0);
    colunaDisponiveis->addWidget(new QLabel(QStringLiteral("Notas disponiveis para serem vinculadas ao plano "),
                                            disponiveis));
    colunaDisponiveis->addWidget(m_disponiveis, 1);
    colunaDisponiveis->addWidget(btnCadastrarNota, 0, Qt::AlignRight);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(PartesConciliacao::Cabecalho(QStringLiteral(" Selecione o PLANO desejado"),
                                                   QStringLiteral("btnVoltarPlano"), this, [this] { emit voltar(); }));
    layout->addWidget(m_planos, 1);
    layout->addLayout(PartesConciliacao::Selecao(vinculados, btnAdiciona, btnRetira, disponiveis), 1);
    atualizaBotoes();
}

void PaginaPlanoNotas::Abre()
{
    RelePlanos();
}

void PaginaPlanoNotas::RelePlanos()
{
    PartesConciliacao::Executa([this] {
        m_planos->defineLinhas(m_plano.AbrePlanos(TDmPlano::Variante::ConciliacaoTaxa, false), ColunaNomePlano);
        return true;
    });
}

void PaginaPlanoNotas::mudouPlano()
{
    const QVariantMap plano = m_planos->linhaAtual();
    // With no plan the label clears, since a missing NM_PLANO converts to an empty string.
    m_lblNomePlano->setText(plano.value(QStringLiteral("NM_PLANO")).toString());
    PartesConciliacao::Executa([&] {
        // No plan gives an empty ties grid instead of a query on empty keys.
        m_vinculos->defineLinhas(plano.isEmpty() ? QList<QVariantMap>()
                                                 : m_planoNota.AbrePlanoNotaPorPlano(TDmPlanoNota::ChavePlano::de(plano)));
        // A plan row where SQ_DESDOBRAMENTO is missing or null reads as split sequence 0.
        m_disponiveis->defineLinhas(m_planoNota.NotasDisponiveis(plano.value(QStringLiteral("NR_REG_PLANO")).toString(),
                                                                 plano.value(QStringLiteral("SQ_DESDOBRAMENTO")).toInt()),
                                    ColunaProtocolo);
        return true;
    });
    // Recomputed outside Executa so the buttons match the grids whatever the reading answered.
    atualizaBotoes();
}

void PaginaPlanoNotas::ReleNotas()
{
    // The note lists depend only on the chosen plan, so reading them again is the same as choosing
    // that plan again.
    mudouPlano();
}

void PaginaPlanoNotas::AdicionaNota()
{
    const QVariantMap plano = m_planos->linhaAtual();
    const QVariantMap nota = m_disponiveis->linhaAtual();
    // A plan and an available note must both be under the cursor.
    if (plano.isEmpty() || nota.isEmpty())
        return;
    // The whole plan and note rows go to the action; the lists are read again only when it answers
    // true.
    if (PartesConciliacao::Executa([&] { return m_acoes.AdicionaNota(plano, nota); }))
        mudouPlano();
}

void PaginaPlanoNotas::RetiraNota()
{
    const QVariantMap vinculo = m_vinculos->linhaAtual();
    // The tie row under the cursor goes whole to Retira; with no current tie nothing runs.
    if (!vinculo.isEmpty() && PartesConciliacao::Executa([&] { return m_acoes.Retira(vinculo); }))
        mudouPlano();
}

void PaginaPlanoNotas::atualizaBotoes()
{
    // Adding needs at least one plan and one available note; removing needs at least one tie.
    btnAdiciona->setEnabled(m_planos->quantidade() > 0 && m_disponiveis->quantidade() > 0);
    btnRetira->setEnabled(m_vinculos->quantidade() > 0);
}
