/*
 * Keeps the loaded rows, a mark per row at the same index, and the indexes of the rows now shown.
 * For filtering, each row's listed columns are copied as text into an in-memory SQLite table LISTA
 * with the row's index as N; Filtra runs the condition there and keeps the N values in order.
 * Every accessor takes a position among the shown rows and maps it through m_visiveis to an index
 * into m_linhas and m_marcas.
 */
#include "ListaDispositivosPublicados.h"

#include <QSqlQuery>

#include "platform/SqlConnection.h"

namespace {

// Serves as both the row's field and its LISTA column, and is the value AlternaMarca requires.
const QString kCodigo = QStringLiteral("CD_IDENTIFICACAO_TEXTO");

} // namespace

// Constructor and Define walk this same list, so the table's columns and each insert's values stay
// in one order. "Tema" and "Tipo do Tema" get plain filter names, since "Tipo do Tema" holds
// spaces.
const QList<ListaDispositivosPublicados::Coluna> &ListaDispositivosPublicados::Colunas()
{
    static const QList<Coluna> lista{
        {QStringLiteral("Cód. Identificação"), kCodigo, kCodigo},
        {QStringLiteral("Tema"), QStringLiteral("Tema"), QStringLiteral("TEMA")},
        {QStringLiteral("Tipo do Tema"), QStringLiteral("Tipo do Tema"), QStringLiteral("TIPO_TEMA")},
        {QStringLiteral("Identificação do Texto"), QStringLiteral("DE_CLAUSULA_OPERADORA"),
         QStringLiteral("DE_CLAUSULA_OPERADORA")},
        {QStringLiteral("Classificação da Operadora"), QStringLiteral("DE_GRUPO_CLASSIFICACAO"),
         QStringLiteral("DE_GRUPO_CLASSIFICACAO")},
    };
    return lista;
}

// ":memory:" makes SQLite hold LISTA only for as long as this connection lives.
ListaDispositivosPublicados::ListaDispositivosPublicados()
    : m_memoria(std::make_unique<SqlConnection>(QStringLiteral(":memory:"), SqlConnection::Mode::Create))
{
    // Builds "N INTEGER PRIMARY KEY, CD_IDENTIFICACAO_TEXTO TEXT, TEMA TEXT, TIPO_TEMA TEXT,
    // DE_CLAUSULA_OPERADORA TEXT, DE_GRUPO_CLASSIFICACAO TEXT".
    QStringList definicao{QStringLiteral("N INTEGER PRIMARY KEY")};
    for (const Coluna &coluna : Colunas())
        definicao << coluna.nomeFiltro + QStringLiteral(" TEXT");
    m_memoria->exec(QStringLiteral("CREATE TABLE LISTA (%1)").arg(definicao.join(QStringLiteral(", "))));
}

ListaDispositivosPublicados::~ListaDispositivosPublicados() = default;

void ListaDispositivosPublicados::Define(const QList<QVariantMap> &linhas)
{
    m_linhas = linhas;
    m_marcas = QList<bool>(linhas.size(), false);
    // Old rows would clash with the new N keys, which start again at 0.
    m_memoria->exec(QStringLiteral("DELETE FROM LISTA"));
    QStringList nomes{QStringLiteral("N")};
    QStringList marcadores{QStringLiteral("?")};
    for (const Coluna &coluna : Colunas()) {
        nomes << coluna.nomeFiltro;
        marcadores << QStringLiteral("?");
    }
    QSqlDatabase db = m_memoria->database();
    // All inserts go in one transaction, committed after the last row.
    db.transaction();
    QSqlQuery insere = m_memoria->prepare(QStringLiteral("INSERT INTO LISTA (%1) VALUES (%2)")
                                              .arg(nomes.join(QStringLiteral(", ")), marcadores.join(u',')));
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        // N is the row's place in linhas, so the filter's answers index m_linhas directly; a
        // missing value is stored as empty text, not NULL.
        QVariantList valores{i};
        for (const Coluna &coluna : Colunas())
            valores << linhas.at(i).value(coluna.campo).toString();
        SqlConnection::run(insere, valores);
    }
    db.commit();
    // No condition, so every row is shown.
    Filtra({});
}

// Rebuilds only m_visiveis; marks stay as they were, so a hidden marked row is still imported.
void ListaDispositivosPublicados::Filtra(const FiltroCondicao::Condicao &condicao)
{
    const FiltroCondicao::Condicao comando =
        FiltroCondicao::Acrescenta({QStringLiteral("SELECT N FROM LISTA"), {}}, condicao);
    // ORDER BY N keeps the shown rows in load order.
    QSqlQuery consulta = m_memoria->exec(comando.sql + QStringLiteral(" ORDER BY N"), comando.params);
    m_visiveis.clear();
    while (consulta.next())
        m_visiveis.append(consulta.value(0).toLongLong());
}

const QVariantMap &ListaDispositivosPublicados::Linha(qsizetype visivel) const
{
    return m_linhas.at(m_visiveis.at(visivel));
}

bool ListaDispositivosPublicados::Marcada(qsizetype visivel) const
{
    return m_marcas.at(m_visiveis.at(visivel));
}

// A row whose code is empty text is not toggled and the false answer tells the caller so.
bool ListaDispositivosPublicados::AlternaMarca(qsizetype visivel)
{
    if (Linha(visivel).value(kCodigo).toString().isEmpty())
        return false;
    bool &marca = m_marcas[m_visiveis.at(visivel)];
    marca = !marca;
    return true;
}

// An empty filter result skips the loop, so no division by zero.
void ListaDispositivosPublicados::MarcaVisiveis(const ProgressCallback &progresso)
{
    for (qsizetype i = 0; i < m_visiveis.size(); ++i) {
        m_marcas[m_visiveis.at(i)] = true;
        reportProgress(progresso, int((i + 1) * 100 / m_visiveis.size()));
    }
}

// Walks every row, not only the shown ones.
QList<QVariantMap> ListaDispositivosPublicados::Marcadas() const
{
    QList<QVariantMap> marcadas;
    for (qsizetype i = 0; i < m_linhas.size(); ++i) {
        if (m_marcas.at(i))
            marcadas.append(m_linhas.at(i));
    }
    return marcadas;
}

QList<QVariantMap> ListaDispositivosPublicados::Visiveis() const
{
    QList<QVariantMap> visiveis;
    for (qsizetype indice : m_visiveis)
        visiveis.append(m_linhas.at(indice));
    return visiveis;
}
