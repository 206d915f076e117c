/*
 * Holds the code lists the windows pick from: fixed lists built in the constructor, two reference
 * tables read once, and three lists that a window may narrow and restore. The three narrowable
 * lists live in an array indexed by the enum value and are first filled by RestauraLista from the
 * constructor, so the object needs an open connection when it is built. Getters return references
 * into this storage, and a later RestringeLista or RestauraLista changes what those references
 * show.
 */
#include "TdmLookup.h"

#include "data/TDmConexao.h"
#include "data/modules/SqlRows.h"

namespace {

QString sqlCompleto(TdmLookup::ListaRestringivel lista)
{
    // Every enumerator returns, so control past the switch is marked unreachable.
    switch (lista) {
    case TdmLookup::ListaRestringivel::TipoContrato:
        return QStringLiteral("SELECT * FROM TA_TIPO_CONTRATO ORDER BY CD_TIPO_CONTRATO");
    case TdmLookup::ListaRestringivel::Abrangencia:
        return QStringLiteral("SELECT * FROM TA_TIPO_ABRANGENCIA ORDER BY CD_ABRANGENCIA");
    case TdmLookup::ListaRestringivel::Segmentacao:
        return QStringLiteral("SELECT * FROM TA_TIPO_SEGMENTACAO ORDER BY CD_SEGMENTACAO");
    }
    Q_UNREACHABLE();
}

QList<TdmLookup::Item> simNao()
{
    // Shared by the additional-coverage and access-form lists, which get equal copies.
    return {{QStringLiteral("S"), QStringLiteral("Sim")}, {QStringLiteral("N"), QStringLiteral("Não")}};
}

} // namespace

TdmLookup::TdmLookup(TDmConexao &conexao)
    : m_conexao(conexao), m_padraoAcomodacao{{QStringLiteral("I"), QStringLiteral("Individual")},
                                             {QStringLiteral("C"), QStringLiteral("Coletiva")}},
      m_faixaEtaria{{QStringLiteral("1"), QStringLiteral("Antes da vigência da RN 63/03")},
                    {QStringLiteral("2"), QStringLiteral("Depois da vigência da RN 63/03")}},
      m_coberturaAdicional(simNao()),
      m_formaAcesso(simNao()), m_fatorModerador{{QStringLiteral("N"), QStringLiteral("Não se aplica")},
                                                {QStringLiteral("C"), QStringLiteral("Co-Participação")},
                                                {QStringLiteral("F"), QStringLiteral("Franquia")},
                                                {QStringLiteral("A"), QStringLiteral("Ambos")}},
      m_setorial{{1, QStringLiteral("Setorial")}, {2, QStringLiteral("Não Setorial")}}
{
    const auto db = m_conexao.ADOConnection();
    m_classificacaoProduto =
        SqlRows::read(db, QStringLiteral("SELECT * FROM TA_CLASSIF_PRODUTO ORDER BY CD_CLASSIF_PRODUTO"));
    m_tipoFinanciamento =
        SqlRows::read(db, QStringLiteral("SELECT * FROM TA_TIPO_FINANCIAMENTO ORDER BY CD_TIPO_FINANC"));
    // Fills each array slot with its full table; until then the slots are empty lists.
    for (auto lista :
         {ListaRestringivel::TipoContrato, ListaRestringivel::Abrangencia, ListaRestringivel::Segmentacao})
        RestauraLista(lista);
}

void TdmLookup::RestringeLista(ListaRestringivel lista, const QString &sql, const QVariantList &params)
{
    // at throws on an index outside 0 to 2, so a new enumerator also needs a larger array. The
    // list is replaced whole by whatever rows the statement returns, none included.
    m_restringiveis.at(int(lista)) = SqlRows::read(m_conexao.ADOConnection(), sql, params);
}

void TdmLookup::RestauraLista(ListaRestringivel lista)
{
    // Runs the full statement, undoing any earlier narrowing.
    RestringeLista(lista, sqlCompleto(lista));
}
