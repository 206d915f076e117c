#pragma once

#include <array>

#include <QString>

struct ContextoAdequacao;

// The options dialog without its widgets: which candidate segmentations or contract types the plan
// keeps. Confirma writes the choice into the option slots of the adaptation state.
class OpcoesContrato {
public:
    enum class Atributo { Segmentacao, Contratacao };

    struct Opcao {
        QString legenda;
        bool visivel = false;
    };

    // The captions and visibility the product definition offers for the attribute.
    OpcoesContrato(Atributo atributo, ContextoAdequacao &contexto);

    Atributo atributo() const { return m_atributo; }
    const QString &titulo() const { return m_titulo; }
    const std::array<Opcao, 3> &opcoes() const { return m_opcoes; }
    bool marcada(int indice) const { return m_marcadas.at(indice); }

    // Ticking keeps one option, or up to two for an operating plan of old contract type 7.
    void Marca(int indice, bool marcada);
    // False, with the reason shown, when the ticks do not make a choice; the dialog then stays.
    bool Confirma();
    void Cancela();

private:
    bool segmentacaoCombinada() const;
    bool ateDuas() const;
    int quantasMarcadas() const;
    void aplicaSegmentacao();
    void aplicaContratacao();

    Atributo m_atributo;
    ContextoAdequacao &m_contexto;
    QString m_titulo;
    std::array<Opcao, 3> m_opcoes;
    std::array<bool, 3> m_marcadas{};
    bool m_verificaSegmentacao = false;
};
