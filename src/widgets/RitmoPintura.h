#pragma once

#include <functional>

#include <QElapsedTimer>

// Long work run from the window's own thread shows its progress through this: the window is
// updated and painted at most about twenty times a second, however many steps the work reports,
// since each paint costs far more than a step. Input waits until the work ends.
class RitmoPintura {
public:
    // Runs mostra and lets the window paint, unless it painted less than a twentieth of a second
    // ago; forca paints anyway (the last step, the first one).
    void Pinta(const std::function<void()> &mostra, bool forca = false);
    // The next call paints.
    void Reinicia() { m_ultimaPintura.invalidate(); }

private:
    QElapsedTimer m_ultimaPintura;
};
