/*
 * Holds one check list built from a reference table and decides, from the plan's segmentation
 * code, which items may be ticked and which the user may change. Carrega sets the ticks and then
 * applies the rules, and AplicaRegras can be rerun on the current ticks. Marca and MarcaTodos
 * touch only enabled items, and Marcados returns the ticked codes.
 */
#include "ListaMarcacao.h"

namespace {

// The coverage types each segmentation may reach by free choice.
bool tipoCoberturaSelecionavel(int segmentacao, int codigo)
{
    // Works on reference codes, not positions; an unlisted segmentation allows none here, though
    // selecionavel still admits the fourteenth row.
    switch (segmentacao) {
    case 1:
        return codigo == 1 || codigo == 2 || codigo == 4 || codigo == 5 || codigo == 13;
    case 2:
    case 5:
    case 6:
    case 7:
        return (codigo >= 1 && codigo <= 5) || codigo == 13;
    case 3:
        return codigo == 3 || codigo == 13;
    case 4:
        return codigo >= 6 && codigo <= 13;
    case 8:
        return codigo == 1 || codigo == 2 || (codigo >= 4 && codigo <= 13);
    case 10:
    case 12:
    case 13:
    case 14:
        return codigo >= 1 && codigo <= 13;
    case 11:
        return codigo == 3 || (codigo >= 6 && codigo <= 13);
    default:
        return false;
    }
}

// The additional services a segmentation excludes.
bool servicoSelecionavel(int segmentacao, int codigo)
{
    // True for allowed services; e.g. segmentation 4 refuses codes 1 to 5 and 8, segmentation 5
    // refuses 1 to 14, and unlisted segmentations allow every code.
    switch (segmentacao) {
    case 1:
    case 2:
    case 3:
    case 6:
    case 7:
        return codigo != 9;
    case 4:
        return !((codigo >= 1 && codigo <= 5) || codigo == 8);
    case 5:
        return !(codigo >= 1 && codigo <= 14);
    default:
        return true;
    }
}

// A zero-based position, so it means the fourteenth row whatever its code.
const qsizetype DecimoQuartoItem = 13;

} // namespace

ListaMarcacao::ListaMarcacao(Tipo tipo, const QList<QVariantMap> &referencia) : m_tipo(tipo)
{
    const QString colunaCodigo =
        tipo == Tipo::TiposCobertura ? QStringLiteral("CD_TIPO_COBERTURA") : QStringLiteral("CD_SERV_OPCIONAL");
    const QString colunaDescricao =
        tipo == Tipo::TiposCobertura ? QStringLiteral("DE_TIPO_COBERTURA") : QStringLiteral("DE_SERV_OPCIONAL");
    for (const QVariantMap &linha : referencia) {
        Item item;
        item.codigo = linha.value(colunaCodigo).toInt();
        // The order number is padded to two digits; e.g. order 3 gives "03 - " before the
        // description.
        item.texto = QStringLiteral("%1 - %2")
                         .arg(linha.value(QStringLiteral("NR_ORDEM_EXIBICAO")).toInt(), 2, 10, QLatin1Char('0'))
                         .arg(linha.value(colunaDescricao).toString());
        m_itens.append(item);
    }
}

bool ListaMarcacao::selecionavel(qsizetype posicao, int segmentacao) const
{
    const int codigo = m_itens.at(posicao).codigo;
    if (m_tipo == Tipo::Servicos)
        return servicoSelecionavel(segmentacao, codigo) || (posicao == DecimoQuartoItem && segmentacao != 5);
    return tipoCoberturaSelecionavel(segmentacao, codigo) || posicao == DecimoQuartoItem;
}

void ListaMarcacao::Carrega(const QSet<int> &marcados, int segmentacao, bool livreEscolha, bool bloqueada)
{
    for (Item &item : m_itens)
        item.marcado = marcados.contains(item.codigo);
    AplicaRegras(segmentacao, livreEscolha, bloqueada);
}

void ListaMarcacao::AplicaRegras(int segmentacao, bool livreEscolha, bool bloqueada)
{
    const bool todaLivreEscolha = m_tipo == Tipo::TiposCobertura && livreEscolha;
    for (qsizetype i = 0; i < m_itens.size(); ++i) {
        Item &item = m_itens[i];
        const bool pode = selecionavel(i, segmentacao);
        if (!pode)
            item.marcado = false;
        else if (todaLivreEscolha && i < m_itens.size() - 2)
            item.marcado = true;
        // Codes 1 to 12 are locked under free choice so the user cannot untick what was forced; a
        // disallowed item is both unticked and disabled.
        const bool travado = todaLivreEscolha && item.codigo >= 1 && item.codigo <= 12;
        item.habilitado = pode && !travado && !bloqueada;
    }
}

bool ListaMarcacao::Marca(int codigo, bool marcado)
{
    for (Item &item : m_itens) {
        if (item.codigo == codigo) {
            // A disabled item keeps its tick and returns false, the same answer as for an unknown
            // code.
            if (!item.habilitado)
                return false;
            item.marcado = marcado;
            return true;
        }
    }
    return false;
}

void ListaMarcacao::MarcaTodos(bool marcado)
{
    for (Item &item : m_itens) {
        if (item.habilitado)
            item.marcado = marcado;
    }
}

QSet<int> ListaMarcacao::Marcados() const
{
    QSet<int> marcados;
    for (const Item &item : m_itens) {
        if (item.marcado)
            marcados.insert(item.codigo);
    }
    return marcados;
}
