#pragma once

#include <array>

#include <QString>
#include <QVariantMap>

struct ContextoAdequacao;
class ProdutosDesdobrados;

// The coverage step of the product definition without its widgets: one coverage kind is chosen,
// confirmed, and the plan's split products are created with it.
class DefineAbrangencia {
public:
    struct Opcao {
        int codigo;
        QString legenda;
        QString dica;
        QString texto; // what the choice puts into OpcaoAbrangencia
    };
    enum class Resultado { SemEscolha, Confirmado, NaoConfirmado };

    static const std::array<Opcao, 5> &opcoes();

    // plano is the adaptation list's row of the plan being defined.
    DefineAbrangencia(ContextoAdequacao &contexto, ProdutosDesdobrados &produtos, const QVariantMap &plano);

    void Seleciona(int codigo);
    int selecionada() const { return m_selecionada; }
    bool criouProdutos() const { return m_criouProdutos; }
    // Asks for confirmation; on Yes marks the lot processed and creates the products.
    Resultado Confirma();
    void Cancela();

private:
    ContextoAdequacao &m_contexto;
    ProdutosDesdobrados &m_produtos;
    QVariantMap m_plano;
    int m_selecionada = 0;
    bool m_criouProdutos = false;
};
