#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QVariantMap>

struct ContextoAdequacao;
class TDmConexao;
class TDMReqInfo;

// The split products of a registered plan: which ones the adaptation decision makes, their
// creation with their numbering, the lot marks and the undo of an earlier adaptation. Callers
// hold the transaction; every statement here runs on the caller's connection.
class ProdutosDesdobrados {
public:
    // (segmentation, contract type) of each new product, in creation order.
    using Combinacao = QPair<int, int>;

    ProdutosDesdobrados(TDmConexao &conexao, const TDMReqInfo &reqInfo);

    static QList<Combinacao> combinacoes(const ContextoAdequacao &contexto);

    // The plan's split products (SQ_DESDOBRAMENTO above 0), in split order.
    QList<QVariantMap> doPlano(const QString &nrRegPlano) const;
    // Every split product, by registration number and split order.
    QList<QVariantMap> todos() const;
    // No financing yet, or a collective product without its bond flags.
    static bool incompleto(const QVariantMap &produto);
    // Sent to the regulator, or released for its rectification: the row is frozen.
    static bool enviado(const QVariantMap &produto);

    // plano is a row of the adaptation list: CD_OPER, NR_REG_PLANO and NM_PLANO are carried over.
    void cria(const QVariantMap &plano, const ContextoAdequacao &contexto);
    void criaUm(const QVariantMap &plano, int segmentacao, int contrato, int abrangencia);
    // Deletes the split products of the number with their links and protocols.
    void desfaz(const QString &nrRegPlano);
    // Deletes one product or copy with every link and protocol row of its SEQ_PLANO.
    void exclui(const QVariant &seqPlano);

    // LG_REG_PROC 'S', and LG_COMERC_PROD 'S' where it was blank.
    void marcaProcessado(const QString &nrRegPlano);
    void marcaSemComercializacao(const QString &nrRegPlano);
    void limpaProcessado(const QString &nrRegPlano);

private:
    TDmConexao &m_conexao;
    const TDMReqInfo &m_reqInfo;
};
