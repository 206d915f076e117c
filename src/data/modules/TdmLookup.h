#pragma once

#include <array>

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

class TDmConexao;

// The code lists the user picks from and the reference tables the windows bind their lists to.
class TdmLookup {
public:
    struct Item {
        QVariant Codigo; // text(1), or an integer in cdsLkpSetorial
        QString Descricao;
    };
    // The lists a window may narrow while it is open.
    enum class ListaRestringivel { TipoContrato, Abrangencia, Segmentacao };

    explicit TdmLookup(TDmConexao &conexao);

    const QList<Item> &cdsLkpPadraoAcomodacao() const { return m_padraoAcomodacao; }
    const QList<Item> &cdsLkpFaixaEtaria() const { return m_faixaEtaria; }
    const QList<Item> &cdsLkpCoberturaAdicional() const { return m_coberturaAdicional; }
    const QList<Item> &cdsLkpFormaAcesso() const { return m_formaAcesso; }
    const QList<Item> &cdsLkpFatorModerador() const { return m_fatorModerador; }
    const QList<Item> &cdsLkpSetorial() const { return m_setorial; }

    // Every row of the reference table, with its code and description columns, by code.
    const QList<QVariantMap> &cdsClassificacaoProduto() const { return m_classificacaoProduto; }
    const QList<QVariantMap> &cdsTipoFinanciamento() const { return m_tipoFinanciamento; }
    const QList<QVariantMap> &cdsTipoContrato() const { return lista(ListaRestringivel::TipoContrato); }
    const QList<QVariantMap> &cdsAbrangencia() const { return lista(ListaRestringivel::Abrangencia); }
    const QList<QVariantMap> &cdsSegmentacao() const { return lista(ListaRestringivel::Segmentacao); }

    // Re-reads the list from a narrower statement over the same table, until RestauraLista.
    void RestringeLista(ListaRestringivel lista, const QString &sql, const QVariantList &params = {});
    void RestauraLista(ListaRestringivel lista);

private:
    const QList<QVariantMap> &lista(ListaRestringivel lista) const { return m_restringiveis.at(int(lista)); }

    TDmConexao &m_conexao;
    QList<Item> m_padraoAcomodacao;
    QList<Item> m_faixaEtaria;
    QList<Item> m_coberturaAdicional;
    QList<Item> m_formaAcesso;
    QList<Item> m_fatorModerador;
    QList<Item> m_setorial;
    QList<QVariantMap> m_classificacaoProduto;
    QList<QVariantMap> m_tipoFinanciamento;
    std::array<QList<QVariantMap>, 3> m_restringiveis;
};
