#include "BarraProgresso.h"

#include <QCoreApplication>

namespace {

constexpr int IntervaloPinturaMs = 50;

} // namespace

BarraProgresso::BarraProgresso(const QString &nome, QWidget *parent) : QProgressBar(parent)
{
    setObjectName(nome);
    setRange(0, 100);
    setValue(0);
}

void BarraProgresso::Reinicia()
{
    setValue(0);
    m_ultimaPintura.invalidate();
}

void BarraProgresso::Mostra(int percent)
{
    if (percent < 100 && m_ultimaPintura.isValid() && m_ultimaPintura.elapsed() < IntervaloPinturaMs)
        return;
    m_ultimaPintura.restart();
    setValue(percent);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
