#pragma once

#include <array>
#include <exception>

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
    // Falhou: a write failed; the dialog closes and the decision rethrows it (RelancaFalha), so
    // its transaction is rolled back whole instead of staying open behind the dialog.
    enum class Resultado { SemEscolha, Confirmado, NaoConfirmado, Falhou };

    static const std::array<Opcao, 5> &opcoes();

    // plano is the adaptation list's row of the plan being defined.
    DefineAbrangencia(ContextoAdequacao &contexto, ProdutosDesdobrados &produtos, const QVariantMap &plano);

    void Seleciona(int codigo);
    int selecionada() const { return m_selecionada; }
    bool criouProdutos() const { return m_criouProdutos; }
    // Asks for confirmation; on Yes marks the lot processed and creates the products.
    Resultado Confirma();
    void Cancela();
    void RelancaFalha() const;

private:
    ContextoAdequacao &m_contexto;
    ProdutosDesdobrados &m_produtos;
    QVariantMap m_plano;
    int m_selecionada = 0;
    bool m_criouProdutos = false;
    std::exception_ptr m_falha;
};
