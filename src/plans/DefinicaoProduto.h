#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include "plans/ProdutosDesdobrados.h"

struct ContextoAdequacao;
class EscolhaAdequacao;
class TDmConexao;
class TDMReqInfo;

// The product definition without its widgets: the questions that decide which split products
// replace a registered plan, and their creation. One decision is written in one transaction, so
// a cancellation or a failure on the way leaves the plan as it was.
class DefinicaoProduto {
public:
    enum class Resultado {
        Fecha,          // the window closes
        MostraProdutos, // the window stays on the plan's split products
    };

    // Beneficiary-count validation is on while the object lives.
    DefinicaoProduto(TDmConexao &conexao, TDMReqInfo &reqInfo, ContextoAdequacao &contexto,
                     EscolhaAdequacao &escolha);
    ~DefinicaoProduto();
    DefinicaoProduto(const DefinicaoProduto &) = delete;
    DefinicaoProduto &operator=(const DefinicaoProduto &) = delete;

    // Showing the window for a row of the adaptation list: the candidate values of the slots.
    void Prepara(const QVariantMap &plano);
    // "Inicia Alteração".
    Resultado IniciaAlteracao();
    // Escape.
    void Cancela();
    // The question that confirms the classification "Sistema de desconto".
    static QString PerguntaSistemaDesconto();

    QList<QVariantMap> Produtos() const;
    // A count typed into the product list; false, with the error shown, when it is refused.
    bool DefineQuantidade(int seqPlano, const QVariant &quantidade);
    // Closing: false, with the error shown, while a product lacks a valid beneficiary count.
    bool PodeFechar() const;

private:
    Resultado decide();
    bool perguntaOperacao(const QString &autogestao, const QString &outra, int &resposta);
    int pergunta(const QString &autogestao, const QString &outra, int botoes) const;
    void informa(const QString &autogestao, const QString &outra) const;
    void avisa(const QString &autogestao, const QString &outra) const;
    void escolhe(int atributo);
    void abrangenciaAtual();
    Resultado defineAbrangencia(bool fechaSeCancelado);
    Resultado criaUmProduto(const QString &aviso, bool semComercializacao);
    QString texto(const QString &autogestao, const QString &outra) const;
    QString nrRegPlano() const;

    TDmConexao &m_conexao;
    TDMReqInfo &m_reqInfo;
    ContextoAdequacao &m_contexto;
    EscolhaAdequacao &m_escolha;
    ProdutosDesdobrados m_produtos;
    QVariantMap m_plano;
    bool m_gravar = false;
};
