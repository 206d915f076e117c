/*
 * Edits the registration information of one plan: a header with the editable commercial name and
 * read-only registration fields, above five tabs. All state lives in InfoPlano m_info, which is
 * loaded by Carrega in the constructor before any page reads it. Atualiza pushes that state back
 * to every page and applies InfoPlano::habilitacao to the name field, the tabs and the buttons.
 * Confirming hands everything to m_info.Confirma: a write accepts the dialog, a failure keeps the
 * entries on screen, and a refusal moves focus to the failing field. The Cancel button calls
 * Cancela and then rejects.
 */
#include "TfrmInfoPlano.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "PaginaAreaAtuacao.h"
#include "PaginaDadosGerais.h"
#include "PaginaListaMarcacao.h"
#include "data/modules/TDMReqInfo.h"
#include "data/modules/TdmInfoPlano.h"
#include "widgets/GradeLeitura.h"
#include "widgets/NovoBotao.h"
#include "widgets/ExportaPlanilha.h"
#include "widgets/ModeloLinhas.h"
#include "widgets/OrdenaPorColuna.h"
#include "widgets/PtBrSortProxy.h"

namespace {

// Read-only and unfocusable, so tab navigation skips these display fields.
QLineEdit *somenteLeitura(const QString &texto, QWidget *parent)
{
    auto *linha = new QLineEdit(texto, parent);
    linha->setReadOnly(true);
    linha->setFocusPolicy(Qt::NoFocus);
    return linha;
}

// Only codes 1 and 2 are looked up, each mapped to its description from the request info.
QMap<int, QString> classificacoes(const TDMReqInfo &reqInfo)
{
    QMap<int, QString> resultado;
    for (const int codigo : {1, 2})
        resultado.insert(codigo, reqInfo.DescricaoClassifProduto(codigo));
    return resultado;
}

} // namespace

TfrmInfoPlano::TfrmInfoPlano(TDmConexao &conexao, const TDMReqInfo &reqInfo, const TdmInfoPlano &dmInfoPlano,
                             int seqPlano, QWidget *parent)
    : TfrmModBase(parent), m_info(conexao, reqInfo, dmInfoPlano)
{
    setWindowTitle(QStringLiteral("Informações do Plano"));
    resize(1100, 640);
    // Must run before the header and pages are built, since they all read the loaded plan.
    m_info.Carrega(seqPlano);

    m_paginas = new QTabWidget(this);
    m_paginas->setObjectName(QStringLiteral("pgcPlano"));
    m_dadosGerais = new PaginaDadosGerais(m_info, classificacoes(reqInfo), m_paginas);
    m_area = new PaginaAreaAtuacao(m_info, m_paginas);
    m_livreEscolha = new PaginaListaMarcacao(m_info, InfoPlano::Lista::TiposCobertura,
                                             QStringLiteral(" Acesso à livre escolha de prestadores"), m_paginas);
    m_servicos = new PaginaListaMarcacao(m_info, InfoPlano::Lista::Servicos,
                                         QStringLiteral(" Serviços e coberturas adicionais"), m_paginas);
    // Built after Carrega because its grid is filled from m_info.Rede once, here.
    m_rede = paginaRede();
    // Tabs are added in Pagina enum order (DadosGerais 0 through Rede 4); Atualiza, paginaMudou
    // and Confirma use those values as tab indexes.
    m_paginas->addTab(m_dadosGerais, QStringLiteral("Dados gerais"));
    m_paginas->addTab(m_area, QStringLiteral("Área de atuação"));
    m_paginas->addTab(m_livreEscolha, QStringLiteral("Livre Escolha"));
    m_paginas->addTab(m_servicos, QStringLiteral("Serviços e coberturas adicionais"));
    m_paginas->addTab(m_rede, QStringLiteral("Rede"));
    connect(m_paginas, &QTabWidget::currentChanged, this, &TfrmInfoPlano::paginaMudou);
    // Any change of enabled state reported by the general page triggers a full Atualiza across all
    // pages.
    connect(m_dadosGerais, &PaginaDadosGerais::mudouHabilitacao, this, &TfrmInfoPlano::Atualiza);
    connect(m_dadosGerais, &PaginaDadosGerais::confirmaAgora, this, &TfrmInfoPlano::Confirma);

    m_confirmar = NovoBotao(QStringLiteral("Confirmar"), QStringLiteral("btnConfirmar"), this);
    m_confirmar->setDefault(true);
    auto *cancelar = NovoBotao(QStringLiteral("Cancelar"), QStringLiteral("btnCancelar"), this);
    m_marcarTodos = NovoBotao(QStringLiteral("Marcar todos"), QStringLiteral("btnMarcarTodos"), this);
    m_desmarcarTodos = NovoBotao(QStringLiteral("Desmarcar todos"), QStringLiteral("btnDesmarcarTodos"), this);
    connect(m_confirmar, &QPushButton::clicked, this, &TfrmInfoPlano::Confirma);
    connect(cancelar, &QPushButton::clicked, this, [this] {
        m_info.Cancela();
        reject();
    });
    // Acts only when the current tab is a PaginaListaMarcacao; on any other tab the buttons do
    // nothing, and paginaMudou hides them there anyway.
    const auto marca = [this](bool marcado) {
        if (auto *lista = qobject_cast<PaginaListaMarcacao *>(m_paginas->currentWidget()))
            lista->marcaTodos(marcado);
    };
    connect(m_marcarTodos, &QPushButton::clicked, this, [marca] { marca(true); });
    connect(m_desmarcarTodos, &QPushButton::clicked, this, [marca] { marca(false); });
    m_protocolo = new QLabel(this);
    m_protocolo->setObjectName(QStringLiteral("lblProtocoloRegistro"));

    auto *rodape = new QHBoxLayout;
    rodape->addWidget(m_protocolo);
    rodape->addStretch();
    rodape->addWidget(m_marcarTodos);
    rodape->addWidget(m_desmarcarTodos);
    rodape->addWidget(m_confirmar);
    rodape->addWidget(cancelar);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(cabecalho());
    layout->addWidget(m_paginas, 1);
    layout->addLayout(rodape);
    // Needs m_nome, which cabecalho creates during the layout step above, so it must come after
    // it.
    Atualiza();
    // The first tab became current before currentChanged was connected, so its button visibility
    // is set here by hand.
    paginaMudou(0);
}

QWidget *TfrmInfoPlano::cabecalho()
{
    // p refers into m_info; the descricao lambda captures it by reference and is used only inside
    // this function.
    const PlanoEmEdicao &p = m_info.Plano();
    auto *grupo = new QGroupBox(QStringLiteral(" Plano "), this);
    m_nome = new QLineEdit(p.NM_PLANO, grupo);
    m_nome->setObjectName(QStringLiteral("edtNomeComercial"));
    // The field limit comes from the validation rules, so typing cannot exceed the length the core
    // accepts.
    m_nome->setMaxLength(ValidacaoInfoPlano::TamanhoNome);
    m_nome->setToolTip(QStringLiteral("O nome comercial do plano pode ser alterado para que o mesmo fique de acordo "
                                      "com suas novas características"));
    // textEdited fires only on user edits, not on programmatic setText, so every keystroke reaches
    // the core without echoing back.
    connect(m_nome, &QLineEdit::textEdited, this, [this](const QString &nome) { m_info.DefineNome(nome); });
    const auto descricao = [&p](const char *coluna) { return p.linha.value(QLatin1String(coluna)).toString(); };
    auto *campos = new QFormLayout(grupo);
    campos->addRow(QStringLiteral("Nome comercial"), m_nome);
    auto *linha = new QHBoxLayout;
    linha->addWidget(new QLabel(QStringLiteral("Nr. Registro"), grupo));
    linha->addWidget(somenteLeitura(m_info.NrRegistroFormatado(), grupo));
    linha->addWidget(new QLabel(QStringLiteral("Data de Registro"), grupo));
    linha->addWidget(somenteLeitura(m_info.DataRegistro(), grupo));
    campos->addRow(linha);
    campos->addRow(QStringLiteral("Contratação"), somenteLeitura(descricao("DE_TIPO_CONTRATO"), grupo));
    campos->addRow(QStringLiteral("Segmentação Assistencial"), somenteLeitura(descricao("DE_SEGMENTACAO"), grupo));
    campos->addRow(QStringLiteral("Abrangência Geográfica"), somenteLeitura(descricao("DE_ABRANGENCIA"), grupo));
    return grupo;
}

QWidget *TfrmInfoPlano::paginaRede()
{
    auto *pagina = new QWidget(this);
    const QList<ModeloLinhas::Coluna> colunas{{QStringLiteral("CNPJ"), QStringLiteral("DocumentoFormatado")},
                                             {QStringLiteral("CNES"), QStringLiteral("CD_CNES")},
                                             {QStringLiteral("Nome"), QStringLiteral("RAZAO_SOCIAL_ESTB_SAUD")},
                                             {QStringLiteral("UF"), QStringLiteral("CD_UF")},
                                             {QStringLiteral("Município"), QStringLiteral("NM_MUNC")}};
    auto *modelo = new ModeloLinhas(colunas, pagina);
    modelo->defineLinhas(m_info.Rede());
    auto *ordenado = new PtBrSortProxy(pagina);
    ordenado->setSourceModel(modelo);
    auto *grade = new QTableView(pagina);
    grade->setObjectName(QStringLiteral("dbgRede"));
    grade->setModel(ordenado);
    PreparaGradeLeitura(*grade);
    grade->setColumnWidth(0, 150);
    grade->setColumnWidth(2, 320);
    connect(grade->horizontalHeader(), &QHeaderView::sectionClicked, grade,
            [grade](int coluna) { OrdenaPorColuna(*grade, coluna); });

    auto *exportar = NovoBotao(QStringLiteral("Exportar"), QStringLiteral("btnExportarRede"), pagina);
    exportar->setToolTip(QStringLiteral("Exportar para excel"));
    connect(exportar, &QPushButton::clicked, this, [this, grade] {
        // The sheet title is cut to 30 characters: "Rede do plano " takes 14, leaving 16 for the
        // registration number. The proxy model is exported, so rows come out in the on-screen sort
        // order.
        ExportaPlanilha((QStringLiteral("Rede do plano ") + m_info.Plano().chave.NR_REG_PLANO).left(30),
                        *grade->model());
    });
    auto *layout = new QVBoxLayout(pagina);
    layout->addWidget(grade, 1);
    layout->addWidget(exportar, 0, Qt::AlignLeft);
    return pagina;
}

void TfrmInfoPlano::Atualiza()
{
    const InfoPlano::Habilitacao h = m_info.habilitacao();
    m_nome->setEnabled(h.nome);
    m_dadosGerais->atualiza();
    m_area->atualiza();
    m_livreEscolha->atualiza();
    m_servicos->atualiza();
    // The Area tab is visible only when the plan pages are shown and there is an area sub-page;
    // whether it is enabled is decided separately by paginaArea.
    m_paginas->setTabVisible(Area, h.paginasDoPlano && h.subPaginaArea != InfoPlano::SubPaginaArea::Nenhuma);
    m_paginas->setTabEnabled(Area, h.paginaArea);
    // The general data tab is never hidden here; the other three follow paginasDoPlano together.
    for (const int pagina : {LivreEscolha, Servicos, Rede})
        m_paginas->setTabVisible(pagina, h.paginasDoPlano);
    m_livreEscolha->setEnabled(h.listas);
    m_servicos->setEnabled(h.listas);
    m_confirmar->setEnabled(h.confirmar);
    // The mark and unmark buttons are enabled exactly when confirming is allowed.
    m_marcarTodos->setEnabled(h.confirmar);
    m_desmarcarTodos->setEnabled(h.confirmar);
    // The protocol text is shown only when habilitacao allows it and the value is not blank after
    // trimming; otherwise the label is emptied.
    const QString protocolo = m_info.Plano().linha.value(QStringLiteral("NR_PROTOCOLO_REGISTRO")).toString().trimmed();
    m_protocolo->setText(h.protocoloRegistro && !protocolo.isEmpty()
                             ? QStringLiteral("Nº Protocolo de Transmissão da Solicitação de  Adequação: ") + protocolo
                             : QString());
}

void TfrmInfoPlano::paginaMudou(int pagina)
{
    // Mark and unmark appear only on the two list tabs; the protocol label appears only on the
    // general data tab.
    const bool lista = pagina == LivreEscolha || pagina == Servicos;
    m_marcarTodos->setVisible(lista);
    m_desmarcarTodos->setVisible(lista);
    m_protocolo->setVisible(pagina == DadosGerais);
}

void TfrmInfoPlano::Confirma()
{
    switch (m_info.Confirma()) {
    case InfoPlano::Resultado::Gravado:
        accept();
        return;
    case InfoPlano::Resultado::Falhou:
        // Nothing was written; what the user typed stays on the screen to be tried again.
        Atualiza();
        return;
    case InfoPlano::Resultado::Recusado:
        break;
    }
    // Only a refusal gets here. Each branch lands on the general data tab: the name field is
    // focused for a name failure, the general page's control is focused when it has one for the
    // field, and otherwise just the tab is shown.
    Atualiza();
    const ValidacaoInfoPlano::Falha falha = m_info.Falha();
    if (falha.campo == ValidacaoInfoPlano::Campo::Nome) {
        m_paginas->setCurrentIndex(DadosGerais);
        m_nome->setFocus();
    } else if (QWidget *controle = m_dadosGerais->controle(falha.campo)) {
        m_paginas->setCurrentIndex(DadosGerais);
        controle->setFocus();
    } else {
        m_paginas->setCurrentIndex(DadosGerais);
    }
}
