#pragma once

#include <QString>

class ContextoMesclagem;

// The regulator's fees (matched by payment number), the consolidated fee recomputed from the old
// fees, and the technical notes the regulator has registered with their links to the plans.
class MesclagemTaxasNotas {
public:
    static const QString nomeTaxaAntiga;   // "Taxa Antiga"
    static const QString nomeTaxaNova;     // "Taxa Nova"
    static const QString nomeNotas;        // "Nota Técnica"
    static const QString nomeVinculosNota; // "Relacionamento Plano X Nota Técnica"

    explicit MesclagemTaxasNotas(ContextoMesclagem &contexto) : m_contexto(contexto) {}
    void taxas(const QString &tabela, const QString &nome);
    void taxaConsolidada();
    void notas();
    void vinculosNotas();

private:
    ContextoMesclagem &m_contexto;
};
