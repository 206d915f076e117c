#pragma once

#include <QString>

class ContextoMesclagem;

// A registration's lot-control row follows the package's: created when missing, its lot and change
// flags taken from the package.
class ControleLote {
public:
    explicit ControleLote(ContextoMesclagem &contexto) : m_contexto(contexto) {}
    void copia(const QString &registro);

private:
    ContextoMesclagem &m_contexto;
};
