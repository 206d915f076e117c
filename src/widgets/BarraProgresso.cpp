/*
 * A progress bar on the 0–100 range whose repaints go through a RitmoPintura; Reinicia resets the
 * value and the rhythm together.
 */
#include "BarraProgresso.h"

BarraProgresso::BarraProgresso(const QString &nome, QWidget *parent) : QProgressBar(parent)
{
    setObjectName(nome);
    setRange(0, 100);
    setValue(0);
}

void BarraProgresso::Reinicia()
{
    setValue(0);
    m_ritmo.Reinicia();
}

void BarraProgresso::Mostra(int percent)
{
    m_ritmo.Pinta([&] { setValue(percent); }, percent >= 100);
}
