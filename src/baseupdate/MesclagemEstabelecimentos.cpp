/*
 * Merges the package's health establishments and their links to plans. estabelecimentos matches
 * each package establishment to a local one by document, municipality and CNES through a cache of
 * the local table, then updates or inserts it and records the package id against the local id in
 * the context. vinculos walks the package links by registration, loading one registration's main
 * plan and its links at a time. It inserts or deletes a link, or updates its flag, to match the
 * package. desmarcaSemVinculo then flags establishments left without links. The cache is never
 * reloaded and the link map is reloaded only when the registration changes, so both are updated
 * with every write.
 */
#include "MesclagemEstabelecimentos.h"

#include <QSqlQuery>

#include "baseupdate/ContextoMesclagem.h"
#include "common/Documento.h"

const QString MesclagemEstabelecimentos::nomeEstabelecimentos = QStringLiteral("Estabelecimentos de Saúde");
const QString MesclagemEstabelecimentos::nomeVinculos = QStringLiteral("Relacionamento Estab Saúde X Plano");

namespace {

const QString kEstabelecimentos = QStringLiteral("TB_ESTAB_SAUDE");
const QString kVinculos = QStringLiteral("RL_PLANOS_ESTAB_SAUDE");
const QString kId = QStringLiteral("ID_ESTB_SAUD");
const QString kDocumento = QStringLiteral("CD_CNPJ_ESTB_SAUD");
const QString kMunicipio = QStringLiteral("ID_MUNC");
const QString kCnes = QStringLiteral("CD_CNES");

// Names compare without case; the result is null when the row lacks the column.
QVariant valorDe(const ContextoMesclagem::Linha &linha, const QString &coluna)
{
    for (const auto &[nome, valor] : linha) {
        if (nome.compare(coluna, Qt::CaseInsensitive) == 0)
            return valor;
    }
    return {};
}

// As the database's TRIM(COALESCE(CD_CNES, '')) = '': no value, or blanks alone.
bool cnesEmBranco(const QVariant &cnes)
{
    // An empty text is blank too, since it has zero spaces and zero characters.
    return cnes.isNull() || cnes.toString().count(u' ') == cnes.toString().size();
}

// As the database's IS: both without a value, or the same text.
bool mesmoValor(const QVariant &a, const QVariant &b)
{
    // Example: NULL and NULL match, NULL and "" do not, and "5" and "5" do.
    return a.isNull() || b.isNull() ? a.isNull() && b.isNull() : a.toString() == b.toString();
}

} // namespace

void MesclagemEstabelecimentos::estabelecimentos()
{
    // Ties of document are taken by id, so the order is the same on every run.
    m_contexto.percorre(
        kEstabelecimentos, nomeEstabelecimentos, QStringLiteral("CD_CNPJ_ESTB_SAUD, ID_ESTB_SAUD"),
        [&](const QSqlRecord &registro) {
            const QVariant documento = valorPacote(registro.value(kDocumento));
            const QVariant municipio = valorPacote(registro.value(kMunicipio));
            const std::optional<qint64> local = localEquivalente(documento, municipio, registro.value(kCnes));
            const qint64 id = local ? *local : m_contexto.proximaChave(kEstabelecimentos, kId);
            ContextoMesclagem::Linha valores = m_contexto.linhaLocal(kEstabelecimentos, registro, kId, id);
            // Read from the built row, so the cached CNES is the value actually written locally.
            const QVariant cnes = valorDe(valores, kCnes);
            QList<Local> &mesmos = locais()[chave(documento, municipio)];
            if (local) {
                // The id is the key of the update, not a column to set.
                valores.removeIf(
                    [](const auto &coluna) { return coluna.first.compare(kId, Qt::CaseInsensitive) == 0; });
                m_contexto.atualizaPresentes(kEstabelecimentos, valores, kId, id);
                // The row keeps its document and municipality; a CNES the package gives replaces its own.
                for (Local &outro : mesmos) {
                    if (outro.id == id && !cnes.isNull())
                        outro.cnes = cnes;
                }
            } else {
                m_contexto.insere(kEstabelecimentos, valores);
                // Added to the cache so that a later package row with the same document and
                // municipality can match the row just inserted.
                mesmos.append({id, cnes});
            }
            // Every package establishment ends up mapped, so the links find it without a second
            // lookup.
            m_contexto.idEstabelecimento().insert(registro.value(kId).toLongLong(), id);
        });
}

QString MesclagemEstabelecimentos::chave(const QVariant &documento, const QVariant &municipio)
{
    const auto parte = [](const QVariant &valor) {
        // The markers keep a missing value apart from any text, the empty one included, and the
        // separator keeps the two parts from running together.
        return valor.isNull() ? QStringLiteral("\x01") : QStringLiteral("\x02") + valor.toString();
    };
    // A document matches in any case and with or without its mask, as every path reads it.
    const QVariant reduzido =
        documento.isNull() ? documento : QVariant(Documento::Reduz(documento.toString()));
    return parte(reduzido) + QLatin1Char('\x1f') + parte(municipio);
}

QHash<QString, QList<MesclagemEstabelecimentos::Local>> &MesclagemEstabelecimentos::locais()
{
    // Loaded once per merge, in id order, so each bucket lists its rows by id.
    if (!m_locais) {
        m_locais.emplace();
        QSqlQuery consulta = m_contexto.percorreLocal(
            QStringLiteral("SELECT ID_ESTB_SAUD, CD_CNPJ_ESTB_SAUD, ID_MUNC, CD_CNES FROM TB_ESTAB_SAUDE "
                           "ORDER BY ID_ESTB_SAUD"));
        while (consulta.next())
            (*m_locais)[chave(consulta.value(1), consulta.value(2))].append(
                {consulta.value(0).toLongLong(), consulta.value(3)});
    }
    return *m_locais;
}

// The same establishment: same document and municipality, and the package's CNES or a blank one;
// one with the package's CNES first, then the lowest id.
std::optional<qint64> MesclagemEstabelecimentos::localEquivalente(const QVariant &documento,
                                                                  const QVariant &municipio,
                                                                  const QVariant &cnes)
{
    const QVariant cnesPacote = valorPacote(cnes);
    const auto achados = locais().constFind(chave(valorPacote(documento), valorPacote(municipio)));
    if (achados == locais().cend())
        return std::nullopt;
    const Local *escolhido = nullptr;
    bool escolhidoIgual = false;
    for (const Local &local : *achados) {
        const bool igual = mesmoValor(local.cnes, cnesPacote);
        // A candidate is taken only if it has the package's non-null CNES or a blank one; any
        // other CNES means a different establishment.
        if (!(igual && !cnesPacote.isNull()) && !cnesEmBranco(local.cnes))
            continue;
        // Example: the package CNES is 123 and the candidates are 2 (CNES 999), 4 (blank) and 9
        // (123). Candidate 2 is skipped, 4 is taken first, and 9 replaces it because its CNES is
        // equal. With no package CNES, a NULL local CNES counts as equal and wins over an
        // all-space one.
        if (!escolhido || (igual && !escolhidoIgual) ||
            (igual == escolhidoIgual && local.id < escolhido->id)) {
            escolhido = &local;
            escolhidoIgual = igual;
        }
    }
    return escolhido ? std::optional<qint64>(escolhido->id) : std::nullopt;
}

std::optional<qint64> MesclagemEstabelecimentos::localDoPacote(qint64 idPacote)
{
    const auto mapeado = m_contexto.idEstabelecimento().constFind(idPacote);
    if (mapeado != m_contexto.idEstabelecimento().cend())
        return *mapeado;
    // A package id that estabelecimentos did not map is looked up in the package and matched the
    // same way. A miss is not remembered, so it is looked up again next time.
    QSqlQuery &pacote = m_contexto.pacote(
        QStringLiteral(
            "SELECT CD_CNPJ_ESTB_SAUD, ID_MUNC, CD_CNES FROM TB_ESTAB_SAUDE WHERE ID_ESTB_SAUD = ?"),
        {idPacote});
    if (!pacote.next()) {
        pacote.finish();
        return std::nullopt;
    }
    const QVariant documento = pacote.value(0), municipio = pacote.value(1), cnes = pacote.value(2);
    pacote.finish();
    const std::optional<qint64> local = localEquivalente(documento, municipio, cnes);
    if (local)
        m_contexto.idEstabelecimento().insert(idPacote, *local);
    return local;
}

void MesclagemEstabelecimentos::vinculos()
{
    // The largest table of a package: read by column position, without a record per row.
    const QString fim = m_contexto.pacoteTemColuna(kVinculos, QStringLiteral("DT_FIM_VINCULO"))
                            ? QStringLiteral("DT_FIM_VINCULO")
                            : QStringLiteral("NULL"); // an older package: no link has ended
    // This count serves only as the progress total; the rows are read below.
    const int total = static_cast<int>(m_contexto.contaPacote(kVinculos));
    DirectQuery pacote = m_contexto.diretaPacote(
        QStringLiteral("SELECT NR_REG_PLANO, ID_ESTB_SAUD, CD_OPER, LG_NOVO, DT_VINCULO, %1 "
                       "FROM RL_PLANOS_ESTAB_SAUDE ORDER BY NR_REG_PLANO, SEQ_PLANO")
            .arg(fim));
    const auto texto = [&pacote](int coluna) {
        const std::optional<std::string_view> valor = pacote.text(coluna);
        // An empty text reads as no value, the same rule valorPacote keeps for records.
        return valor && !valor->empty() ? QVariant(QString::fromUtf8(valor->data(), qsizetype(valor->size())))
                                        : QVariant();
    };
    int feitas = 0;
    pacote.exec({});
    while (pacote.next()) {
        m_contexto.linha(nomeVinculos, ++feitas, total);
        const std::optional<std::string_view> registro = pacote.text(0);
        // A NULL registration becomes an empty one and a missing establishment id becomes 0. A
        // link is ended when it has any end date.
        vincula({registro ? QString::fromUtf8(registro->data(), qsizetype(registro->size())).trimmed()
                          : QString(),
                 pacote.integer(1).value_or(0), texto(2), texto(3), texto(4), !texto(5).isNull()});
    }
}

void MesclagemEstabelecimentos::carregaPlano(const QString &registro)
{
    m_registroVinculos = registro;
    m_planoVinculos = m_contexto.planoPrincipalLocal(registro);
    // Cleared first so that a registration without a main plan keeps no links from the previous
    // one.
    m_vinculosPlano.clear();
    if (!m_planoVinculos)
        return;
    QSqlQuery locais = m_contexto.percorreLocal(
        QStringLiteral("SELECT ID_ESTB_SAUD, LG_NOVO FROM RL_PLANOS_ESTAB_SAUDE WHERE SEQ_PLANO = ?"),
        {*m_planoVinculos});
    while (locais.next())
        m_vinculosPlano.insert(locais.value(0).toLongLong(), locais.value(1).toString());
}

void MesclagemEstabelecimentos::vincula(const Vinculo &vinculo)
{
    // Links come by registration: its main plan and that plan's links are read once.
    if (vinculo.registro != m_registroVinculos)
        carregaPlano(vinculo.registro);
    const std::optional<qint64> estabelecimento = localDoPacote(vinculo.idPacote);
    const std::optional<qint64> plano = m_planoVinculos;
    // A link to an establishment or a registration the local file lacks has nothing to attach to.
    if (!estabelecimento || !plano)
        return;

    // Keyed by local establishment id, so two package ids matched to one local establishment still
    // give a single link.
    const auto local = m_vinculosPlano.constFind(*estabelecimento);
    if (local == m_vinculosPlano.cend()) {
        // An ended link that the plan does not have is not brought in.
        if (vinculo.encerrado)
            return;
        // Recorded along with the write, so a later package row for the same establishment sees
        // it.
        m_vinculosPlano.insert(*estabelecimento, vinculo.novo.toString());
        m_contexto.escreve(
            kVinculos, ContextoMesclagem::Escrita::Insercao,
            QStringLiteral("INSERT INTO RL_PLANOS_ESTAB_SAUDE (CD_OPER, SEQ_PLANO, NR_REG_PLANO, "
                           "ID_ESTB_SAUD, LG_NOVO, DT_VINCULO) VALUES (?, ?, ?, ?, ?, ?)"),
            {vinculo.operadora, *plano, vinculo.registro, *estabelecimento, vinculo.novo, vinculo.inicio});
    } else if (vinculo.encerrado && *local == QLatin1String("N")) {
        // Only a local link flagged N is deleted when the package ends it; a link flagged S, or
        // with any other flag, stays.
        m_vinculosPlano.remove(*estabelecimento);
        m_contexto.escreve(
            kVinculos, ContextoMesclagem::Escrita::Exclusao,
            QStringLiteral("DELETE FROM RL_PLANOS_ESTAB_SAUDE WHERE SEQ_PLANO = ? AND ID_ESTB_SAUD = ?"),
            {*plano, *estabelecimento});
    } else if (!vinculo.encerrado && *local == QLatin1String("S")) {
        // A link still open in the package turns a local S into N; every other combination changes
        // nothing.
        m_vinculosPlano[*estabelecimento] = QStringLiteral("N");
        m_contexto.escreve(
            kVinculos, ContextoMesclagem::Escrita::Atualizacao,
            QStringLiteral(
                "UPDATE RL_PLANOS_ESTAB_SAUDE SET LG_NOVO = ? WHERE SEQ_PLANO = ? AND ID_ESTB_SAUD = ?"),
            {QStringLiteral("N"), *plano, *estabelecimento});
    }
}

void MesclagemEstabelecimentos::desmarcaSemVinculo()
{
    // IS NOT also catches a NULL flag, and rows already N are left out so they are not counted as
    // updates. mescla calls this after every link is written.
    m_contexto.escreve(kEstabelecimentos, ContextoMesclagem::Escrita::Atualizacao,
                       QStringLiteral("UPDATE TB_Estab_Saude SET LG_HOSPITAL_INCLUIDO = ? "
                                      "WHERE LG_HOSPITAL_INCLUIDO IS NOT ? AND NOT EXISTS "
                                      "(SELECT 1 FROM RL_Planos_Estab_Saude RL WHERE RL.ID_ESTB_SAUD = "
                                      "TB_Estab_Saude.ID_ESTB_SAUD)"),
                       {QStringLiteral("N"), QStringLiteral("N")});
}
