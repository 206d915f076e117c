/*
 * A line edit with a "..." tool button beside it. The button runs escolhe, which fills the edit
 * from the current Prompter's open dialog, and caminho reads the edit back.
 */
#include "CampoArquivo.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

#include "common/Prompter.h"

CampoArquivo::CampoArquivo(const QString &nomeCampo, const QString &nomeBotao, const QString &titulo,
                           const QString &filtro, QWidget *parent)
    : QWidget(parent), m_titulo(titulo), m_filtro(filtro), m_campo(new QLineEdit(this)),
      m_botao(new QToolButton(this))
{
    m_campo->setObjectName(nomeCampo);
    m_campo->setMinimumWidth(380);
    m_botao->setObjectName(nomeBotao);
    m_botao->setText(QStringLiteral("..."));
    m_botao->setCursor(Qt::PointingHandCursor);
    connect(m_botao, &QToolButton::clicked, this, &CampoArquivo::escolhe);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_campo, 1);
    layout->addWidget(m_botao);
}

QString CampoArquivo::caminho() const
{
    // On Windows, "  C:\dados\a.txt " comes back as "C:/dados/a.txt".
    return QDir::fromNativeSeparators(m_campo->text().trimmed());
}

bool CampoArquivo::escolhe()
{
    const QString arquivo = Prompter::current().chooseFileToOpen(m_titulo, m_filtro);
    // Cancelling the dialog yields an empty name, which leaves the field as it was.
    if (arquivo.isEmpty())
        return false;
    // Shown with native separators; caminho converts them back.
    m_campo->setText(QDir::toNativeSeparators(arquivo));
    return true;
}
