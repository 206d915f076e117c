/*
 * Information window shown before the update. It explains what the chosen mode does, with the
 * replace mode's warning emphasised, and its Ok button opens TfrmDlgAtualizaBase as a nested modal
 * window. The nested dialog's deveEncerrar is copied out before this window closes, so the caller
 * reads the outcome from here.
 */
#include "TfrmDlgAtualizaBaseInf.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "TfrmDlgAtualizaBase.h"

namespace {

QLabel *textoSimples(const QString &texto, const QString &nome, QWidget *parent)
{
    auto *label = new QLabel(texto, parent);
    label->setObjectName(nome);
    // Plain text, so the messages are never interpreted as rich text.
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

TfrmDlgAtualizaBaseInf::TfrmDlgAtualizaBaseInf(TDmConexao &conexao, TdmAtualizaBase::Modo modo,
                                               QWidget *parent)
    : TfrmModBase(parent), m_conexao(conexao), m_modo(modo)
{
    setWindowTitle(QStringLiteral(" Informação"));
    const bool substituicao = modo == TdmAtualizaBase::Modo::Substituicao;

    auto *texto = textoSimples(QStringLiteral("Informe o caminho do banco de dados recebidos da KDV, para \n"
                                              "atualização de base"),
                               QStringLiteral("lblTexto"), this);
    auto *explicacao = textoSimples(
        substituicao
            ? QStringLiteral("Ao iniciar este processo, será gerada uma cópia de segu-\n"
                             "rança da base de dados atual e, ocorrerá a atualização da base, onde "
                             "não serão mantidas as atualizações realizadas após o último envio da "
                             "base de dados para a KDV.")
            : QStringLiteral("Ao iniciar este processo a base atual de dados, será atualizada com as\n"
                             "informações contidas no arquivo enviado pela KDV, sem que ocorram\n"
                             "perdas das informações existentes."),
        QStringLiteral("lblExplicacao"), this);
    explicacao->setWordWrap(true);
    explicacao->setMinimumWidth(420);
    // Only the replace mode's warning, which says that later changes will be lost, is drawn in
    // bold blue.
    if (substituicao) {
        QFont negrito = explicacao->font();
        negrito.setBold(true);
        explicacao->setFont(negrito);
        QPalette azul = explicacao->palette();
        azul.setColor(QPalette::WindowText, Qt::blue);
        explicacao->setPalette(azul);
    }

    auto *ok = new QPushButton(QStringLiteral("Ok"), this);
    ok->setObjectName(QStringLiteral("btnOk"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &TfrmDlgAtualizaBaseInf::abreAtualizacao);

    auto *layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(texto);
    layout->addWidget(explicacao);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
}

void TfrmDlgAtualizaBaseInf::abreAtualizacao()
{
    // The update window lives on the stack, for the duration of exec only.
    TfrmDlgAtualizaBase atualizacao(m_conexao, m_modo, this);
    atualizacao.exec();
    m_deveEncerrar = atualizacao.deveEncerrar();
    // This window is accepted even when the update window was left through Sair, so callers must
    // go by deveEncerrar and not by the dialog's result.
    accept();
}
