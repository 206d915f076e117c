/*
 * Builds the general-data page: a three-column grid of date fields, radio groups and check boxes,
 * each writing the user's edit straight into the InfoPlano core through its Define* call. Radio
 * and check-box edits then call aplica, which only emits mudouHabilitacao; typed dates and the
 * protocol number skip it. atualiza goes the other way: it reads the plan and its Habilitacao
 * flags from the core, sets every control without raising the user-edit signals, and enables each
 * control or box.
 */
#include "PaginaDadosGerais.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>

#include "plans/InfoPlano.h"

namespace {

// Name of the dynamic property each radio button carries with the value it stands for; grupo sets
// it, valorDe and mostra read it.
const char *Valor = "valor";

// With no ticked button the result is an invalid QVariant, which reads as an empty string through
// toString and as 0 through toInt.
QVariant valorDe(const QButtonGroup *grupo)
{
    const QAbstractButton *marcado = grupo->checkedButton();
    return marcado ? marcado->property(Valor) : QVariant();
}

// Ticks the button of that value; none when no button holds it.
void mostra(QButtonGroup *grupo, const QVariant &valor)
{
    // An exclusive group won't let its ticked button be cleared, so exclusivity is lifted while
    // the states are written; that is what lets an empty value leave every button clear.
    grupo->setExclusive(false);
    for (QAbstractButton *botao : grupo->buttons()) {
        const QSignalBlocker bloqueio(botao);
        // Values compare as strings, so the int 2 that atualiza passes for the price formation
        // matches the button holding 2; an empty or invalid value ticks nothing.
        botao->setChecked(botao->property(Valor).toString() == valor.toString() && !valor.toString().isEmpty());
    }
    grupo->setExclusive(true);
}

// setText moves the cursor to the end and drops the undo history, so an unchanged field is left
// alone.
void mostra(QLineEdit *linha, const QString &texto)
{
    if (linha->text() != texto)
        linha->setText(texto);
}

QCheckBox *caixa(const QString &texto, const QString &nome, QWidget *parent)
{
    auto *resultado = new QCheckBox(texto, parent);
    resultado->setObjectName(nome);
    return resultado;
}

QLineEdit *campoData(const QString &nome, QWidget *parent)
{
    auto *linha = new QLineEdit(parent);
    linha->setObjectName(nome);
    linha->setInputMask(QStringLiteral("99/99/9999;_"));
    linha->setMaximumWidth(110);
    return linha;
}

// With the mask, text() leaves out the blanks but keeps the slashes, so an empty field reads "//"
// and becomes an empty string; a half-typed "12//" passes on as it is.
QString digitada(const QLineEdit *linha)
{
    // An untouched mask is no date at all.
    return linha->text() == QLatin1String("//") ? QString() : linha->text();
}

} // namespace

PaginaDadosGerais::PaginaDadosGerais(InfoPlano &info, const QMap<int, QString> &classificacoes, QWidget *parent)
    : QWidget(parent), m_info(info)
{
    m_classificacao = new QComboBox(this);
    m_classificacao->setObjectName(QStringLiteral("cmbClassificacao"));
    // Index 0 is a blank entry holding 0, for a plan with no classification or an unknown one; the
    // rest follow the map in ascending key order.
    m_classificacao->addItem(QString(), 0);
    for (auto it = classificacoes.cbegin(); it != classificacoes.cend(); ++it)
        m_classificacao->addItem(it.value(), it.key());
    connect(m_classificacao, &QComboBox::activated, this, &PaginaDadosGerais::escolheClassificacao);

    m_inicio = campoData(QStringLiteral("edtInicioComercializacao"), this);
    // textEdited fires only on typing, not on setText, so redisplaying the plan never writes it
    // back to the core.
    connect(m_inicio, &QLineEdit::textEdited, this,
            [this] { m_info.DefineInicioComercializacao(digitada(m_inicio)); });

    m_grpComercializado = new QGroupBox(QStringLiteral(" O Plano está sendo comercializado ? "), this);
    m_grpComercializado->setObjectName(QStringLiteral("grpComercializado"));
    m_comercializado = grupo(m_grpComercializado, {{QStringLiteral("Sim"), "S"}, {QStringLiteral("Não"), "N"}});
    // After the core takes the answer, aplica lets listeners re-read what it now allows; every
    // radio group and check box below does the same.
    connect(m_comercializado, &QButtonGroup::buttonClicked, this,
            [this] { m_info.DefineComercializado(valorDe(m_comercializado).toString()); aplica(); });
    m_ultima = campoData(QStringLiteral("edtUltimaComercializacao"), this);
    connect(m_ultima, &QLineEdit::textEdited, this,
            [this] { m_info.DefineUltimaComercializacao(digitada(m_ultima)); });

    m_grpNota = new QGroupBox(QStringLiteral(" Último Anexo de Nota Técnica enviado para KDV "), this);
    m_grpNota->setObjectName(QStringLiteral("grpNota"));
    m_dataProtocolo = campoData(QStringLiteral("edtDataProtocolo"), m_grpNota);
    m_protocolo = new QLineEdit(m_grpNota);
    m_protocolo->setObjectName(QStringLiteral("edtProtocolo"));
    m_protocolo->setMaxLength(ValidacaoInfoPlano::TamanhoProtocolo);
    connect(m_dataProtocolo, &QLineEdit::textEdited, this,
            [this] { m_info.DefineDataProtocolo(digitada(m_dataProtocolo)); });
    connect(m_protocolo, &QLineEdit::textEdited, this, [this](const QString &texto) { m_info.DefineProtocolo(texto); });
    auto *nota = new QFormLayout(m_grpNota);
    nota->addRow(QStringLiteral("Data do Protocolo"), m_dataProtocolo);
    nota->addRow(QStringLiteral("Protocolo de Incorporação"), m_protocolo);

    m_grpFormacao = new QGroupBox(QStringLiteral(" Formação do Preço "), this);
    m_grpFormacao->setObjectName(QStringLiteral("grpFormacao"));
    // atualiza relies on this order: buttons().at(1) is Pós-Estabelecido and at(2) is Misto.
    m_formacao = grupo(m_grpFormacao, {{QStringLiteral("Pré-Estabelecido"), 1},
                                       {QStringLiteral("Pós-Estabelecido"), 2},
                                       {QStringLiteral("Misto"), 3}});
    connect(m_formacao, &QButtonGroup::buttonClicked, this,
            [this] { m_info.DefineTipoFinanc(valorDe(m_formacao).toInt()); aplica(); });
    m_grpOpcaoPos = new QGroupBox(QStringLiteral(" Opção Pós-Estabelecido "), this);
    m_grpOpcaoPos->setObjectName(QStringLiteral("grpOpcaoPos"));
    m_opcaoPos = grupo(m_grpOpcaoPos, {{QStringLiteral("Rateio"), "R"}, {QStringLiteral("Custo Operacional"), "C"}});
    connect(m_opcaoPos, &QButtonGroup::buttonClicked, this,
            [this] { m_info.DefineOpcaoPosEstabelecido(valorDe(m_opcaoPos).toString()); aplica(); });
    m_grpAcomodacao = new QGroupBox(QStringLiteral(" Padrão de Acomodação "), this);
    m_grpAcomodacao->setObjectName(QStringLiteral("grpAcomodacao"));
    m_acomodacao = grupo(m_grpAcomodacao, {{QStringLiteral("Individual"), "I"}, {QStringLiteral("Coletiva"), "C"}});
    connect(m_acomodacao, &QButtonGroup::buttonClicked, this,
            [this] { m_info.DefinePadraoAcomodacao(valorDe(m_acomodacao).toString()); aplica(); });
    m_grpParticipacao = new QGroupBox(QStringLiteral(" Participação Financeira da Contratante "), this);
    m_grpParticipacao->setObjectName(QStringLiteral("grpParticipacao"));
    m_participacao =
        grupo(m_grpParticipacao, {{QStringLiteral("Com patrocínio"), "C"}, {QStringLiteral("Sem patrocínio"), "S"}});
    connect(m_participacao, &QButtonGroup::buttonClicked, this,
            [this] { m_info.DefineParticipacao(valorDe(m_participacao).toString()); aplica(); });

    m_grpFator = new QGroupBox(QStringLiteral(" Fator Moderador "), this);
    m_grpFator->setObjectName(QStringLiteral("grpFator"));
    m_coparticipacao = caixa(QStringLiteral("Co-participação"), QStringLiteral("chkCoparticipacao"), m_grpFator);
    m_franquia = caixa(QStringLiteral("Franquia"), QStringLiteral("chkFranquia"), m_grpFator);
    auto *fator = new QHBoxLayout(m_grpFator);
    fator->addWidget(m_coparticipacao);
    fator->addWidget(m_franquia);
    connect(m_coparticipacao, &QCheckBox::clicked, this, [this](bool marca) { m_info.DefineCoparticipacao(marca); aplica(); });
    connect(m_franquia, &QCheckBox::clicked, this, [this](bool marca) { m_info.DefineFranquia(marca); aplica(); });

    m_grpVinculo = new QGroupBox(QStringLiteral(" Vínculo do Beneficiário "), this);
    m_grpVinculo->setObjectName(QStringLiteral("grpVinculo"));
    m_vinculoAtivo = caixa(QStringLiteral("Com vínculo empregatício ativo"), QStringLiteral("chkVinculoAtivo"), m_grpVinculo);
    m_vinculoInativo =
        caixa(QStringLiteral("Com vínculo empregatício inativo"), QStringLiteral("chkVinculoInativo"), m_grpVinculo);
    m_semVinculo = caixa(QStringLiteral("Sem vínculo empregatício"), QStringLiteral("chkSemVinculo"), m_grpVinculo);
    auto *vinculo = new QVBoxLayout(m_grpVinculo);
    vinculo->addWidget(m_vinculoAtivo);
    vinculo->addWidget(m_vinculoInativo);
    vinculo->addWidget(m_semVinculo);
    connect(m_vinculoAtivo, &QCheckBox::clicked, this, [this](bool marca) { m_info.DefineVinculoAtivo(marca); aplica(); });
    connect(m_vinculoInativo, &QCheckBox::clicked, this,
            [this](bool marca) { m_info.DefineVinculoInativo(marca); aplica(); });
    connect(m_semVinculo, &QCheckBox::clicked, this, [this](bool marca) { m_info.DefineSemVinculo(marca); aplica(); });

    m_grpLivreEscolha = new QGroupBox(QStringLiteral(" O Plano opera exclusivamente como Livre Escolha? "), this);
    m_grpLivreEscolha->setObjectName(QStringLiteral("grpLivreEscolha"));
    m_livreEscolha = grupo(m_grpLivreEscolha, {{QStringLiteral("Sim"), "S"}, {QStringLiteral("Não"), "N"}});
    connect(m_livreEscolha, &QButtonGroup::buttonClicked, this,
            [this] { m_info.DefineLivreEscolha(valorDe(m_livreEscolha).toString()); aplica(); });

    // The beneficiary-link box spans rows 1 and 2, and the empty row 4 takes the extra height so
    // the boxes stay at the top.
    auto *datas = new QFormLayout;
    datas->addRow(QStringLiteral("Classificação"), m_classificacao);
    datas->addRow(QStringLiteral("Início da Comercialização"), m_inicio);
    auto *ultima = new QFormLayout;
    ultima->addRow(QStringLiteral("Última Comercialização"), m_ultima);
    auto *layout = new QGridLayout(this);
    layout->addLayout(datas, 0, 0);
    layout->addWidget(m_grpComercializado, 1, 0);
    layout->addLayout(ultima, 2, 0);
    layout->addWidget(m_grpNota, 3, 0);
    layout->addWidget(m_grpFormacao, 0, 1);
    layout->addWidget(m_grpOpcaoPos, 1, 1);
    layout->addWidget(m_grpAcomodacao, 2, 1);
    layout->addWidget(m_grpParticipacao, 3, 1);
    layout->addWidget(m_grpFator, 0, 2);
    layout->addWidget(m_grpVinculo, 1, 2, 2, 1);
    layout->addWidget(m_grpLivreEscolha, 3, 2);
    layout->setRowStretch(4, 1);
}

// The group is a child of the box, so it lives and dies with it; its buttons keep the order of
// opcoes.
QButtonGroup *PaginaDadosGerais::grupo(QGroupBox *caixa, const QList<std::pair<QString, QVariant>> &opcoes)
{
    auto *resultado = new QButtonGroup(caixa);
    auto *layout = new QHBoxLayout(caixa);
    for (const auto &[texto, valor] : opcoes) {
        auto *botao = new QRadioButton(texto, caixa);
        // The name is "rb" plus the label without spaces or hyphens: "Pré-Estabelecido" gives
        // "rbPréEstabelecido", "Custo Operacional" gives "rbCustoOperacional"; Sim and Não give
        // the same names in both boxes that use them.
        botao->setObjectName(QStringLiteral("rb") + QString(texto).remove(u' ').remove(u'-'));
        botao->setProperty(Valor, valor);
        resultado->addButton(botao);
        layout->addWidget(botao);
    }
    return resultado;
}

// The blank entry sends 0. ConfirmaAgora only raises confirmaAgora; an accepted or restored choice
// goes through aplica.
void PaginaDadosGerais::escolheClassificacao(int indice)
{
    switch (m_info.DefineClassificacao(m_classificacao->itemData(indice).toInt())) {
    case InfoPlano::Classificacao::ConfirmaAgora:
        emit confirmaAgora();
        break;
    case InfoPlano::Classificacao::Aceita:
    case InfoPlano::Classificacao::Restaurada:
        aplica();
        break;
    }
}

// Whatever the core kept, the controls show it; a refused click is undone on the screen too.
void PaginaDadosGerais::aplica()
{
    // No control is touched here; the controls change only when a receiver of mudouHabilitacao
    // calls atualiza.
    emit mudouHabilitacao();
}

void PaginaDadosGerais::atualiza()
{
    const PlanoEmEdicao &p = m_info.Plano();
    const InfoPlano::Habilitacao h = m_info.habilitacao();
    {
        // The blocker keeps the index change from any listener. Code 0 finds the blank entry
        // itself; an unknown code gives -1, which max turns into 0 as well.
        const QSignalBlocker bloqueio(m_classificacao);
        m_classificacao->setCurrentIndex(std::max(0, m_classificacao->findData(p.CD_CLASSIF_PRODUTO)));
    }
    m_classificacao->setEnabled(h.classificacao);
    mostra(m_inicio, p.DT_INI_COMERC);
    mostra(m_comercializado, p.LG_COMERCIALIZADO);
    mostra(m_ultima, p.DT_ULTIMA_COMERCIALIZACAO);
    mostra(m_dataProtocolo, p.DT_ULT_PROTOCOLO_NTA);
    mostra(m_protocolo, p.NR_ULT_PROTOCOLO_NTA);
    // A type of 0 means no formation chosen, so an invalid QVariant is passed and all three
    // buttons stay clear.
    mostra(m_formacao, p.CD_TIPO_FINANC ? QVariant(p.CD_TIPO_FINANC) : QVariant());
    mostra(m_opcaoPos, p.CD_OPCAO_POS_ESTABELECIDO);
    mostra(m_acomodacao, p.CD_PADRAO_ACOMODACAO);
    mostra(m_participacao, p.CD_PARTC_FINANC_PJ);
    // No blocker is needed here: only clicked is connected, and setChecked does not raise it.
    m_coparticipacao->setChecked(p.LG_FM_COPARTICIPACAO);
    m_franquia->setChecked(p.LG_FM_FRANQUIA);
    m_vinculoAtivo->setChecked(p.LG_VB_VINCULO_ATIVO);
    m_vinculoInativo->setChecked(p.LG_VB_VINCULO_INATIVO);
    m_semVinculo->setChecked(p.LG_VB_SEM_VINCULO);
    mostra(m_livreEscolha, p.LG_TOTAL_LIVRE_ESCOLHA);

    // Values are all written before any enabled state changes.
    m_inicio->setEnabled(h.dadosGerais);
    m_grpComercializado->setEnabled(h.dadosGerais);
    m_ultima->setEnabled(h.ultimaComercializacao);
    m_grpNota->setEnabled(h.ultimaComercializacao);
    m_grpFormacao->setEnabled(h.dadosGerais);
    // A disabled group box disables its children, so these per-button flags count only while the
    // box is enabled; Pré-Estabelecido follows the box alone.
    m_formacao->buttons().at(1)->setEnabled(h.posEstabelecido);
    m_formacao->buttons().at(2)->setEnabled(h.misto);
    m_grpOpcaoPos->setEnabled(h.opcaoPosEstabelecido);
    m_grpAcomodacao->setEnabled(h.acomodacao);
    m_grpParticipacao->setEnabled(h.participacao);
    m_grpFator->setEnabled(h.fatorModerador);
    m_grpVinculo->setEnabled(h.vinculo);
    m_grpLivreEscolha->setEnabled(h.livreEscolha);
}

// Radio groups and the link boxes are reached through their group box; a field with no case here
// gives nullptr, so callers must check it before focusing.
QWidget *PaginaDadosGerais::controle(ValidacaoInfoPlano::Campo campo) const
{
    using Campo = ValidacaoInfoPlano::Campo;
    switch (campo) {
    case Campo::Classificacao:
        return m_classificacao;
    case Campo::InicioComercializacao:
        return m_inicio;
    case Campo::Comercializado:
        return m_grpComercializado;
    case Campo::UltimaComercializacao:
        return m_ultima;
    case Campo::DataProtocolo:
        return m_dataProtocolo;
    case Campo::Protocolo:
        return m_protocolo;
    case Campo::FormacaoPreco:
        return m_grpFormacao;
    case Campo::OpcaoPosEstabelecido:
        return m_grpOpcaoPos;
    case Campo::Vinculo:
        return m_grpVinculo;
    case Campo::Acomodacao:
        return m_grpAcomodacao;
    case Campo::Participacao:
        return m_grpParticipacao;
    default:
        return nullptr;
    }
}
