/*
 * Merges fees, the consolidated fee, technical notes and note-to-plan links from the package into
 * the local base through ContextoMesclagem. taxas inserts or updates rows by payment number, and
 * taxaConsolidada writes totals summed from TB_TAXA_ANTIGA into the CONSOLIDADO row of TB_TAXA.
 * notas must run before vinculosNotas. It fills m_notaLocal with the local code each package note
 * ended up under, and vinculosNotas uses that map to rewrite CD_NOTA. A note moved to a new code
 * in an earlier merge is found again by its identidade (registration, protocol and file) in
 * m_recodificadas.
 */
#include "MesclagemTaxasNotas.h"

#include <QSqlQuery>

#include "baseupdate/ContextoMesclagem.h"
#include "platform/Money.h"

const QString MesclagemTaxasNotas::nomeTaxaAntiga = QStringLiteral("Taxa Antiga");
const QString MesclagemTaxasNotas::nomeTaxaNova = QStringLiteral("Taxa Nova");
const QString MesclagemTaxasNotas::nomeNotas = QStringLiteral("Nota Técnica");
const QString MesclagemTaxasNotas::nomeVinculosNota = QStringLiteral("Relacionamento Plano X Nota Técnica");

namespace {

const QString kSeqTaxa = QStringLiteral("SEQ_TAXA");
const QString kNao = QStringLiteral("N");

} // namespace

void MesclagemTaxasNotas::taxas(const QString &tabela, const QString &nome)
{
    // Payment numbers have no index: the local ones are read once, a few thousand at most.
    QHash<QString, qint64> locais;
    {
        QSqlQuery taxas = m_contexto.percorreLocal(
            QStringLiteral("SELECT ID_PAGAMENTO, SEQ_TAXA FROM \"%1\" ORDER BY SEQ_TAXA DESC").arg(tabela));
        while (taxas.next())
            locais.insert(taxas.value(0).toString(), taxas.value(1).toLongLong());
    }
    m_contexto.percorre(tabela, nome, {}, [&](const QSqlRecord &pacote) {
        const QString pagamento = pacote.value(QStringLiteral("ID_PAGAMENTO")).toString();
        const auto local = locais.constFind(pagamento);
        const bool existe = local != locais.cend();
        // A new key is drawn only for a payment number not yet known.
        const qint64 seq = existe ? *local : m_contexto.proximaChave(tabela, kSeqTaxa);
        ContextoMesclagem::Linha valores = m_contexto.linhaLocal(tabela, pacote, kSeqTaxa, seq);
        if (!existe) {
            m_contexto.insere(tabela, valores);
            // The new row is recorded so that a repeated payment number later in the package
            // updates it instead of inserting again.
            locais.insert(pagamento, seq);
            return;
        }
        // The key column is the update's condition, so it is dropped from the values to set.
        valores.removeIf(
            [](const auto &coluna) { return coluna.first.compare(kSeqTaxa, Qt::CaseInsensitive) == 0; });
        m_contexto.atualiza(tabela, valores, kSeqTaxa, seq);
    });
}

void MesclagemTaxasNotas::taxaConsolidada()
{
    DirectQuery &somas = m_contexto.direta(
        QStringLiteral("SELECT count(*), Sum(VL_PAGAMENTO) AS Pagamento, Sum(QT_PRODUTOS) AS QT_PRODUTOS, "
                       "Sum(QT_BENEFICIARIOS) AS QT_BENEFICIARIOS FROM TB_TAXA_ANTIGA"));
    // count(*) always yields one row; when it is 0 nothing is written and the consolidated row
    // keeps its values.
    somas.next();
    const bool existem = somas.value(0).toLongLong() > 0;
    // The summed payment goes through Money so the stored total follows its rounding rather than
    // the raw double sum.
    const double pagamento = Money::fromDouble(somas.value(1).toDouble()).toDouble();
    const double produtos = somas.value(2).toDouble();
    // Beneficiaries are summed as doubles and rounded to the nearest integer.
    const qint64 beneficiarios = qRound64(somas.value(3).toDouble());
    somas.finish();
    if (!existem)
        return;
    m_contexto.atualiza(QStringLiteral("TB_TAXA"),
                        {{QStringLiteral("VL_PAGAMENTO"), pagamento},
                         {QStringLiteral("QT_PRODUTOS"), produtos},
                         {QStringLiteral("QT_SALDO"), produtos},
                         {QStringLiteral("QT_BENEFICIARIOS"), beneficiarios}},
                        QStringLiteral("ID_PAGAMENTO"), QStringLiteral("CONSOLIDADO"));
}

void MesclagemTaxasNotas::notas()
{
    const QString tabela = QStringLiteral("TB_NOTA_TECNICA");
    const QString codigo = QStringLiteral("CD_NOTA");
    m_contexto.percorre(tabela, nomeNotas, {}, [&](const QSqlRecord &pacote) {
        // Only notes whose LG_NOVO is exactly "N" are merged. Others get no m_notaLocal entry, so
        // vinculosNotas keeps their code.
        if (pacote.value(QStringLiteral("LG_NOVO")).toString() != kNao)
            return;
        const qint64 recebido = pacote.value(codigo).toLongLong();
        const QVariant operadora = pacote.value(QStringLiteral("CD_OPER"));
        std::optional<qint64> local;
        // Case one is the same note already held locally under the same operator, code and
        // registration, so the code is kept. Case two is a code unused for that operator, so the
        // note is inserted under it. Otherwise the code belongs to another note.
        if (m_contexto.existeLocal(
                QStringLiteral("SELECT 1 FROM TB_NOTA_TECNICA WHERE CD_OPER = ? AND CD_NOTA = ? "
                               "AND NR_REG_PLANO_NTA = ? AND LG_NOVO = ?"),
                {operadora, recebido, pacote.value(QStringLiteral("NR_REG_PLANO_NTA")), kNao})) {
            local = recebido;
        } else if (!m_contexto.existeLocal(
                       QStringLiteral("SELECT 1 FROM TB_NOTA_TECNICA WHERE CD_OPER = ? AND CD_NOTA = ?"),
                       {operadora, recebido})) {
            local = recebido;
            m_contexto.reservaChave(tabela, codigo, recebido);
            m_contexto.insere(tabela, m_contexto.linhaLocal(tabela, pacote, codigo, recebido));
        } else {
            // Its code is another note's: an earlier merge may have brought it in under a new one.
            local = notaRecodificada(pacote);
            if (!local) {
                local = m_contexto.proximaChave(tabela, codigo);
                m_contexto.insere(tabela, m_contexto.linhaLocal(tabela, pacote, codigo, *local));
                // notaRecodificada has just loaded the registered notes, so this entry is not lost
                // to a later first load. A later package note with the same identity reuses this
                // code.
                m_recodificadas.insert(identidade(pacote), *local);
            }
        }
        // Every merged note is mapped, even when the code did not change.
        m_notaLocal.insert(recebido, *local);
    });
}

QString MesclagemTaxasNotas::identidade(const QSqlRecord &nota)
{
    QStringList partes;
    for (const char *coluna : {"NR_REG_PLANO_NTA", "NR_PROTOCOLO", "NM_ARQV"})
        partes << valorPacote(nota.value(QLatin1String(coluna))).toString();
    // Three fields joined by newlines, for example registration, protocol and file become
    // "R\nP\nF".
    return partes.join(QLatin1Char('\n'));
}

std::optional<qint64> MesclagemTaxasNotas::notaRecodificada(const QSqlRecord &nota)
{
    // The registered notes are read once, on the first clash of codes; there are a few thousand.
    if (!m_recodificadasLidas) {
        m_recodificadasLidas = true;
        QSqlQuery notas = m_contexto.percorreLocal(
            QStringLiteral("SELECT * FROM TB_NOTA_TECNICA WHERE LG_NOVO = ? ORDER BY CD_NOTA DESC"), {kNao});
        while (notas.next())
            m_recodificadas.insert(identidade(notas.record()),
                                   notas.value(QStringLiteral("CD_NOTA")).toLongLong());
    }
    const auto it = m_recodificadas.constFind(identidade(nota));
    return it == m_recodificadas.cend() ? std::nullopt : std::optional<qint64>(*it);
}

void MesclagemTaxasNotas::vinculosNotas()
{
    const QString tabela = QStringLiteral("RL_PLANOS_NOTA_TECNICA");
    m_contexto.percorre(tabela, nomeVinculosNota, {}, [&](const QSqlRecord &pacote) {
        const QString registro = pacote.value(QStringLiteral("NR_REG_PLANO")).toString().trimmed();
        const qint64 recebida = pacote.value(QStringLiteral("CD_NOTA")).toLongLong();
        // A code that notas did not map is used as received.
        const qint64 nota = m_notaLocal.value(recebida, recebida);
        // An existing link with LG_ALTERA "N" or "S" blocks the insert; a link with any other flag
        // does not.
        if (m_contexto.existeLocal(QStringLiteral("SELECT 1 FROM RL_PLANOS_NOTA_TECNICA WHERE CD_NOTA = ? "
                                                  "AND NR_REG_PLANO = ? AND LG_ALTERA IN (?, ?)"),
                                   {nota, registro, kNao, QStringLiteral("S")}))
            return;
        // The link's plan is resolved from the registration and the package's SEQ_PLANO; with no
        // local plan the link is dropped.
        const std::optional<qint64> plano =
            m_contexto.seqPlanoLocal(registro, pacote.value(QStringLiteral("SEQ_PLANO")).toLongLong());
        if (!plano)
            return;
        ContextoMesclagem::Linha valores =
            m_contexto.linhaLocal(tabela, pacote, QStringLiteral("SEQ_PLANO"), *plano);
        // CD_NOTA is replaced with the local code found above.
        for (auto &[coluna, valor] : valores)
            if (coluna.compare(QStringLiteral("CD_NOTA"), Qt::CaseInsensitive) == 0)
                valor = nota;
        m_contexto.insere(tabela, valores);
    });
}
