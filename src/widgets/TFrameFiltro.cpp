/*
 * Builds the filter panel: a field combo on the left and, on the right, a stack of editor pages,
 * one each for text, numbers and dates plus an empty one. DefineTabela fills the field combo, and
 * each change of field runs campoEscolhido, which clears every editor and shows the page for the
 * field's type. FiltroValido checks the typed values and reports the first problem in a dialog;
 * MontaFiltro hands the chosen column and the gathered Entrada to FiltroCondicao to build the
 * condition.
 */
#include "TFrameFiltro.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QStackedWidget>

#include "common/CommonFunctions.h"
#include "common/MyMessageDlg.h"
#include "platform/Money.h"
#include "platform/PtBr.h"
#include "platform/QelmError.h"

namespace {

using Tipo = FiltroCondicao::Tipo;

constexpr int LarguraNumero = 97;

QLineEdit *caixaData(const char *nome, QWidget *parent)
{
    auto *caixa = new QLineEdit(parent);
    caixa->setObjectName(QLatin1String(nome));
    // Two digits, two digits, four digits, with '_' shown in each empty place.
    caixa->setInputMask(QStringLiteral("00/00/0000;_"));
    caixa->setFixedWidth(LarguraNumero);
    return caixa;
}

bool vazia(const QLineEdit *caixa)
{
    // A masked box returns its separators even when nothing was typed, so emptiness is judged on
    // SomenteDigitos of the text rather than on the raw text.
    return SomenteDigitos(caixa->text()).isEmpty();
}

bool numerico(Tipo tipo)
{
    return tipo == Tipo::Inteiro || tipo == Tipo::Decimal;
}

} // namespace

// An edit that loses focus while its parent is destroyed still signals; by then this is no
// longer a TFrameFiltro, so its slots must not run.
TFrameFiltro::~TFrameFiltro()
{
    for (QLineEdit *edit : {m_edtNumero, m_edtDataInicial, m_edtDataFinal})
        edit->disconnect(this);
}

TFrameFiltro::TFrameFiltro(QWidget *parent) : QWidget(parent)
{
    monta();
    // Starts with no fields: the combo is disabled and the empty page shown.
    DefineTabela({});
}

void TFrameFiltro::monta()
{
    m_cmbCampo = new QComboBox(this);
    m_cmbCampo->setObjectName(QStringLiteral("cmbCampo"));
    // Fires for every change of selection, by the user or by code, except while DefineTabela
    // blocks the combo's signals.
    connect(m_cmbCampo, &QComboBox::currentIndexChanged, this, &TFrameFiltro::campoEscolhido);
    m_cmbPesquisa = new QComboBox(this);
    m_cmbPesquisa->setObjectName(QStringLiteral("cmbPesquisa"));

    m_editores = new QStackedWidget(this);
    m_pagVazia = new QWidget(m_editores);

    m_pagTexto = new QWidget(m_editores);
    m_edtTexto = new QLineEdit(m_pagTexto);
    m_edtTexto->setObjectName(QStringLiteral("edtTexto"));
    m_chkMaiusculas = new QCheckBox(QStringLiteral("Maiúsculas e minúsculas"), m_pagTexto);
    m_chkMaiusculas->setObjectName(QStringLiteral("chkMaiusculas"));
    m_chkQualquerParte = new QCheckBox(QStringLiteral("Qualquer parte do registro"), m_pagTexto);
    m_chkQualquerParte->setObjectName(QStringLiteral("chkQualquerParte"));
    auto *texto = new QGridLayout(m_pagTexto);
    texto->setContentsMargins({});
    texto->addWidget(m_edtTexto, 0, 0, 1, 2);
    texto->addWidget(m_chkMaiusculas, 1, 0);
    texto->addWidget(m_chkQualquerParte, 1, 1);

    m_pagNumero = new QWidget(m_editores);
    m_cmbOperador = new QComboBox(m_pagNumero);
    m_cmbOperador->setObjectName(QStringLiteral("cmbOperador"));
    // LimpaFiltro resets to index 0, so '=' is the default operator; entrada passes the whole item
    // text on as the operator.
    m_cmbOperador->addItems({QStringLiteral("=  igual"), QStringLiteral(">  maior"),
                             QStringLiteral("<  menor"), QStringLiteral(">= maior ou igual"),
                             QStringLiteral("<= menor ou igual"), QStringLiteral("<> diferente")});
    m_edtNumero = new QLineEdit(m_pagNumero);
    m_edtNumero->setObjectName(QStringLiteral("edtNumero"));
    m_edtNumero->setAlignment(Qt::AlignRight);
    connect(m_edtNumero, &QLineEdit::editingFinished, this, &TFrameFiltro::formataNumero);
    auto *numero = new QHBoxLayout(m_pagNumero);
    numero->setContentsMargins({});
    numero->addWidget(m_cmbOperador);
    numero->addWidget(m_edtNumero);
    numero->addStretch();

    m_pagData = new QWidget(m_editores);
    m_edtDataInicial = caixaData("edtDataInicial", m_pagData);
    m_edtDataFinal = caixaData("edtDataFinal", m_pagData);
    connect(m_edtDataInicial, &QLineEdit::editingFinished, this,
            [this] { validaData(m_edtDataInicial, QStringLiteral("Data inicial inválida")); });
    connect(m_edtDataFinal, &QLineEdit::editingFinished, this,
            [this] { validaData(m_edtDataFinal, QStringLiteral("Data final inválida")); });
    auto *datas = new QHBoxLayout(m_pagData);
    datas->setContentsMargins({});
    datas->addWidget(m_edtDataInicial);
    datas->addWidget(new QLabel(QStringLiteral("a"), m_pagData));
    datas->addWidget(m_edtDataFinal);
    datas->addStretch();

    for (QWidget *pagina : {m_pagVazia, m_pagTexto, m_pagNumero, m_pagData})
        m_editores->addWidget(pagina);

    auto *layout = new QGridLayout(this);
    layout->addWidget(m_cmbCampo, 0, 0);
    layout->addWidget(m_cmbPesquisa, 1, 0);
    layout->addWidget(m_editores, 0, 1, 2, 1);
    layout->setColumnStretch(1, 1);
}

void TFrameFiltro::DefineTabela(const QList<Campo> &campos)
{
    m_campos = campos;
    // Blocked so clearing and refilling do not run campoEscolhido once per item; it runs once
    // below, on the first item, which QComboBox selects when items are added, or on none.
    const QSignalBlocker bloqueio(m_cmbCampo);
    m_cmbCampo->clear();
    for (const Campo &campo : campos)
        m_cmbCampo->addItem(campo.rotulo);
    m_cmbCampo->setEnabled(!campos.isEmpty());
    campoEscolhido();
}

void TFrameFiltro::DefineCampo(const QString &nome)
{
    // Names compare without regard to case; when two fields match, the last one ends selected, and
    // no match leaves the selection as it was. A changed index runs campoEscolhido.
    for (int i = 0; i < m_campos.size(); ++i) {
        if (m_campos.at(i).coluna.nome.compare(nome, Qt::CaseInsensitive) == 0)
            m_cmbCampo->setCurrentIndex(i);
    }
}

void TFrameFiltro::DefineFuncaoMaiusculas(const QString &funcao)
{
    m_funcaoMaiusculas = funcao.toUpper();
}

const TFrameFiltro::Campo *TFrameFiltro::campoAtual() const
{
    const int indice = m_cmbCampo->currentIndex();
    // Null when the combo has no selection (-1) or its index is past the end of m_campos.
    return indice >= 0 && indice < m_campos.size() ? &m_campos.at(indice) : nullptr;
}

void TFrameFiltro::campoEscolhido()
{
    // Integers allow an optional minus, digits and dots; decimals add a comma and at most two
    // digits, so '-1.234,56' is accepted and '1,234' is not.
    static const QRegularExpression inteiro(QStringLiteral("-?[0-9.]*"));
    static const QRegularExpression decimal(QStringLiteral("-?[0-9.]*(,[0-9]{0,2})?"));
    // Cleared first so values typed for the previous field do not carry over to the new one.
    LimpaFiltro();
    const Campo *campo = campoAtual();
    m_cmbPesquisa->clear();
    m_cmbPesquisa->setVisible(campo && campo->coluna.tipo == Tipo::Pesquisa);
    if (!campo) {
        m_editores->setCurrentWidget(m_pagVazia);
        return;
    }
    switch (campo->coluna.tipo) {
    case Tipo::Texto:
        // A field with no size set (tamanho 0 or less) gets 32767 characters.
        m_edtTexto->setMaxLength(campo->tamanho > 0 ? campo->tamanho : 32767);
        m_editores->setCurrentWidget(m_pagTexto);
        break;
    case Tipo::Inteiro:
    case Tipo::Decimal: {
        const QValidator *anterior = m_edtNumero->validator();
        const bool ehInteiro = campo->coluna.tipo == Tipo::Inteiro;
        m_edtNumero->setValidator(
            new QRegularExpressionValidator(ehInteiro ? inteiro : decimal, m_edtNumero));
        // The old validator is deleted only after the new one is set, so the edit never points at
        // a deleted validator.
        delete anterior;
        m_editores->setCurrentWidget(m_pagNumero);
        break;
    }
    case Tipo::Data:
    case Tipo::DataHora:
        m_editores->setCurrentWidget(m_pagData);
        break;
    case Tipo::Pesquisa:
        // Each option shows its description and carries its key as item data, which entrada reads
        // back.
        for (const auto &[chave, descricao] : campo->valores)
            m_cmbPesquisa->addItem(descricao, chave);
        // No option is chosen until the user picks one.
        m_cmbPesquisa->setCurrentIndex(-1);
        // The search combo is itself the editor here, so the stack shows the empty page.
        m_editores->setCurrentWidget(m_pagVazia);
        break;
    }
}

void TFrameFiltro::LimpaFiltro()
{
    m_edtTexto->clear();
    m_chkMaiusculas->setChecked(false);
    m_chkQualquerParte->setChecked(false);
    m_cmbOperador->setCurrentIndex(0);
    m_edtNumero->clear();
    m_edtDataInicial->clear();
    m_edtDataFinal->clear();
    m_cmbPesquisa->setCurrentIndex(-1);
}

void TFrameFiltro::validaData(QLineEdit *caixa, const QString &mensagem)
{
    // Only a box with digits typed and no readable date raises the message; leaving the box is not
    // blocked.
    if (!vazia(caixa) && !PtBr::parseDate(caixa->text()).isValid())
        MyMessageDlg(mensagem, Prompter::Kind::Error, Prompter::Ok);
}

bool TFrameFiltro::numeroIlegivel() const
{
    const Campo *campo = campoAtual();
    if (!campo || !numerico(campo->coluna.tipo) || vazia(m_edtNumero))
        return false;
    // Money::parse throwing QelmError is what marks the text unreadable.
    try {
        Money::parse(m_edtNumero->text());
        return false;
    } catch (const QelmError &) {
        return true;
    }
}

void TFrameFiltro::formataNumero()
{
    const Campo *campo = campoAtual();
    if (!campo || vazia(m_edtNumero) || numeroIlegivel())
        return;
    // Two decimal places for a decimal field, none for an integer one.
    const int casas = campo->coluna.tipo == Tipo::Decimal ? 2 : 0;
    m_edtNumero->setText(PtBr::formatNumber(Money::parse(m_edtNumero->text()).toDouble(), casas));
}

FiltroCondicao::Entrada TFrameFiltro::entrada() const
{
    FiltroCondicao::Entrada e;
    e.texto = m_edtTexto->text();
    e.maiusculasMinusculas = m_chkMaiusculas->isChecked();
    e.qualquerParte = m_chkQualquerParte->isChecked();
    e.operador = m_cmbOperador->currentText();
    // numero stays at its default when the box is empty or unreadable, so FiltroCondicao cannot
    // tell those two apart; FiltroValido checks readability itself first.
    if (!vazia(m_edtNumero) && !numeroIlegivel())
        e.numero = Money::parse(m_edtNumero->text()).toDouble();
    e.dataInicial = PtBr::parseDate(m_edtDataInicial->text());
    e.dataFinal = PtBr::parseDate(m_edtDataFinal->text());
    // A key is passed only when an option of the search combo is chosen.
    if (m_cmbPesquisa->currentIndex() >= 0)
        e.chave = m_cmbPesquisa->currentData();
    return e;
}

bool TFrameFiltro::FiltroValido()
{
    const Campo *campo = campoAtual();
    if (!campo)
        return true;
    if (numeroIlegivel()) {
        MyMessageDlg(QStringLiteral("Valor inválido."), Prompter::Kind::Error, Prompter::Ok);
        m_edtNumero->setFocus();
        return false;
    }
    const auto falha = FiltroCondicao::FiltroValido(campo->coluna, entrada());
    if (!falha)
        return true;
    MyMessageDlg(falha->mensagem, Prompter::Kind::Error, Prompter::Ok);
    (falha->caixa == FiltroCondicao::Caixa::DataInicial ? m_edtDataInicial : m_edtDataFinal)->setFocus();
    return false;
}

FiltroCondicao::Condicao TFrameFiltro::MontaFiltro() const
{
    const Campo *campo = campoAtual();
    // With no field the result is a default-constructed Condicao.
    return campo ? FiltroCondicao::MontaFiltro(campo->coluna, entrada()) : FiltroCondicao::Condicao{};
}
