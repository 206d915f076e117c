#pragma once

#include <QString>

class ContextoMesclagem;

// Before the plans are merged: a registration that has a split already sent, or whose main plan the
// regulator has cancelled, loses its local splits from the first such one on, with their relation
// rows; the regulator's rows of that registration are then brought in as for a new one. A split an
// earlier merge took from the same package (known to the regulator) is not counted as sent.
class ExclusaoPlanos {
public:
    explicit ExclusaoPlanos(ContextoMesclagem &contexto) : m_contexto(contexto) {}
    void executa();

private:
    bool noPacote(const QString &registro, qint64 desdobramento);
    bool canceladoNoPacote(const QString &registro);

    ContextoMesclagem &m_contexto;
};
