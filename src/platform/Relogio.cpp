/*
 * Keeps an optional fixed moment in a function-local static. agora returns that moment when one is
 * set, else the system clock, and fixa with nullopt clears it again.
 */
#include "Relogio.h"

namespace {

std::optional<QDateTime> &fixado()
{
    static std::optional<QDateTime> momento;
    return momento;
}

} // namespace

QDateTime Relogio::agora()
{
    return fixado() ? *fixado() : QDateTime::currentDateTime();
}

void Relogio::fixa(const std::optional<QDateTime> &momento)
{
    fixado() = momento;
}
