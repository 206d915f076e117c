/*
 * Shows one plan attribute of the current clause as a label and a combo box filled from the lookup
 * module according to the attribute's flag. Construction narrows three lookup lists through
 * RestringeLista with fixed queries. RestauraListas undoes that; it is called by the owner on
 * closing and again by the destructor. Mostra always hides and clears the panel first, so any flag
 * it cannot handle leaves it hidden and empty.
 */
#include "PainelAtributoClausula.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>

#include "data/modules/TdmLookup.h"
#include "reports/AtributosClausula.h"

namespace {

using Lista = TdmLookup::ListaRestringivel;

// For lookup items, the description is shown and the code, converted to a string, becomes the item
// data that Mostra matches with findData.
void preenche(QComboBox &lista, const QList<TdmLookup::Item> &itens)
{
    for (const TdmLookup::Item &item : itens)
        lista.addItem(item.Descricao, item.Codigo.toString());
}

// Reference tables: the code column is the clause's, the description its DE_ twin.
void preenche(QComboBox &lista, const QList<QVariantMap> &linhas, const QString &colunaCodigo)
{
    // Replaces the first three characters with DE_, so CD_SEGMENTACAO gives DE_SEGMENTACAO. This
    // relies on the code column having a three-character prefix.
    const QString colunaDescricao = QStringLiteral("DE_") + colunaCodigo.mid(3);
    for (const QVariantMap &linha : linhas)
        lista.addItem(linha.value(colunaDescricao).toString(), linha.value(colunaCodigo).toString());
}

} // namespace

PainelAtributoClausula::PainelAtributoClausula(TdmLookup &lookup, QWidget *parent)
    : QWidget(parent), m_lookup(lookup)
{
    setObjectName(QStringLiteral("pnlAtributo"));
    lblAtributo = new QLabel(this);
    lblAtributo->setObjectName(QStringLiteral("lblAtributo"));
    cbxAtributo = new QComboBox(this);
    cbxAtributo->setObjectName(QStringLiteral("cbxAtributo"));
    cbxAtributo->setMinimumWidth(260);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(lblAtributo);
    layout->addWidget(cbxAtributo, 1);
    // Stays hidden until Mostra finds a flag it can show.
    hide();
    // The lists stay narrowed for the panel's whole life; the destructor and RestauraListas undo
    // this.
    restringeListas();
}

PainelAtributoClausula::~PainelAtributoClausula()
{
    RestauraListas();
}

void PainelAtributoClausula::restringeListas()
{
    m_lookup.RestringeLista(Lista::TipoContrato,
                            QStringLiteral("SELECT * FROM TA_TIPO_CONTRATO WHERE CD_TIPO_CONTRATO NOT IN (4,5,6,7)"));
    m_lookup.RestringeLista(Lista::Segmentacao,
                            QStringLiteral("SELECT * FROM TA_TIPO_SEGMENTACAO WHERE CD_SEGMENTACAO NOT IN (9,12,15)"));
    m_lookup.RestringeLista(Lista::Abrangencia,
                            QStringLiteral("SELECT * FROM TA_TIPO_ABRANGENCIA WHERE CD_ABRANGENCIA NOT IN (6)"));
}

void PainelAtributoClausula::RestauraListas()
{
    // The same three lists that restringeListas narrowed. When both done() and the destructor call
    // this, RestauraLista is simply called again for each list.
    for (Lista lista : {Lista::TipoContrato, Lista::Segmentacao, Lista::Abrangencia})
        m_lookup.RestauraLista(lista);
}

void PainelAtributoClausula::Mostra(const QString &flag, const QVariant &valor)
{
    // Hiding and clearing first means an unknown flag, or one with no panel, leaves no stale
    // choices from the previous clause.
    hide();
    cbxAtributo->clear();
    const AtributosClausula::Atributo *atributo = AtributosClausula::porFlag(flag);
    if (!atributo)
        return;
    const QString &coluna = atributo->colunaClausula;
    // The first four flags read reference-table rows and need the clause's code column to find the
    // description column. The last three read lookup items that carry their own code and
    // description.
    if (flag == QLatin1String("LG_TIPO_CONTRATO"))
        preenche(*cbxAtributo, m_lookup.cdsTipoContrato(), coluna);
    else if (flag == QLatin1String("LG_SEGMENTACAO"))
        preenche(*cbxAtributo, m_lookup.cdsSegmentacao(), coluna);
    else if (flag == QLatin1String("LG_ABRANGENCIA"))
        preenche(*cbxAtributo, m_lookup.cdsAbrangencia(), coluna);
    else if (flag == QLatin1String("LG_TIPO_FINANC"))
        preenche(*cbxAtributo, m_lookup.cdsTipoFinanciamento(), coluna);
    else if (flag == QLatin1String("LG_PADRAO_ACOMODACAO"))
        preenche(*cbxAtributo, m_lookup.cdsLkpPadraoAcomodacao());
    else if (flag == QLatin1String("LG_FAIXA_ETARIA"))
        preenche(*cbxAtributo, m_lookup.cdsLkpFaixaEtaria());
    else if (flag == QLatin1String("LG_FATOR_MODERADOR"))
        preenche(*cbxAtributo, m_lookup.cdsLkpFatorModerador());
    else
        return; // additional coverage and form of access have no panel
    lblAtributo->setText(atributo->rotulo);
    // The value is compared as a string, matching the string data stored by preenche. A null
    // value, or one not in the list (findData gives -1), leaves nothing selected.
    cbxAtributo->setCurrentIndex(valor.isNull() ? -1 : cbxAtributo->findData(valor.toString()));
    show();
}
