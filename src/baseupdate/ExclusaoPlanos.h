#pragma once

#include <QString>

class ContextoMesclagem;

// Before the plans are merged: a registration that has a split already sent (and not in the package),
// or whose main plan the regulator has cancelled, loses its local splits from the first such one on,
// with their relation rows; the regulator's rows of that registration are then brought in as for a
// new one.
class ExclusaoPlanos {
public:
    explicit ExclusaoPlanos(ContextoMesclagem &contexto) : m_contexto(contexto) {}
    void executa();

private:
    bool noPacote(const QString &registro, qint64 desdobramento);
    bool canceladoNoPacote(const QString &registro);

    ContextoMesclagem &m_contexto;
};
