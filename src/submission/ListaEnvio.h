#pragma once

#include <QList>

#include "submission/PlanoLista.h"

class TDmConexao;

// The plans not sent yet, main plans each followed by their splits, and which main plans the
// user ticked to send. Only consistent main plans can be ticked; their splits follow them.
class ListaEnvio {
public:
    explicit ListaEnvio(TDmConexao &conexao);

    // Reads the list anew; every tick is cleared.
    void Carrega();

    const QList<PlanoLista> &linhas() const { return m_linhas; }
    PlanoLista &linha(int indice) { return m_linhas[indice]; }
    int tamanho() const { return int(m_linhas.size()); }
    int Marcados() const { return m_marcados; }

    void MarcaTodos();
    void DesmarcaTodos();
    // Toggles the tick of a consistent main plan; false, changing nothing, for any other row.
    bool Alterna(int indice);

    // Ticked, or a split whose main plan is ticked: the rows a send run takes.
    bool Selecionado(int indice) const;

private:
    TDmConexao &m_conexao;
    QList<PlanoLista> m_linhas;
    int m_marcados = 0;
};
