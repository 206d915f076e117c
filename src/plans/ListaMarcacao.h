#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QVariantMap>

// One check list of the plan-information window: the free-choice coverage types or the
// additional services, with which items the plan's segmentation lets the user tick.
class ListaMarcacao {
public:
    enum class Tipo { TiposCobertura, Servicos };
    struct Item {
        int codigo = 0;
        QString texto; // order number "00", " - ", description
        bool marcado = false;
        bool habilitado = true;
    };

    // referencia: the reference table's rows in display order (code, description, NR_ORDEM_EXIBICAO).
    ListaMarcacao(Tipo tipo, const QList<QVariantMap> &referencia);

    // Ticks the plan's items and applies the rules of the segmentation; livreEscolha only matters
    // to the coverage types. bloqueada disables every item (a plan already sent).
    void Carrega(const QSet<int> &marcados, int segmentacao, bool livreEscolha, bool bloqueada);
    // The same rules again on the current ticks, as after a change of the free-choice answer.
    void AplicaRegras(int segmentacao, bool livreEscolha, bool bloqueada);

    // False when the item is unknown or disabled.
    bool Marca(int codigo, bool marcado);
    // "Marcar todos" / "Desmarcar todos": every enabled item.
    void MarcaTodos(bool marcado);

    const QList<Item> &Itens() const { return m_itens; }
    QSet<int> Marcados() const;

private:
    bool selecionavel(qsizetype posicao, int segmentacao) const;

    Tipo m_tipo;
    QList<Item> m_itens;
};
