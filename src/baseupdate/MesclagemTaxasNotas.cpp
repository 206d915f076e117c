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
    m_contexto.percorre(tabela, nome, {}, [&](const QSqlRecord &pacote) {
        const std::optional<qint64> local = m_contexto.chaveLocal(
            QStringLiteral("SELECT SEQ_TAXA FROM \"%1\" WHERE ID_PAGAMENTO = ? ORDER BY SEQ_TAXA")
                .arg(tabela),
            {pacote.value(QStringLiteral("ID_PAGAMENTO"))});
        const qint64 seq = local ? *local : m_contexto.proximaChave(tabela, kSeqTaxa);
        ContextoMesclagem::Linha valores = m_contexto.linhaLocal(tabela, pacote, kSeqTaxa, seq);
        if (!local) {
            m_contexto.insere(tabela, valores);
            return;
        }
        valores.removeIf(
            [](const auto &coluna) { return coluna.first.compare(kSeqTaxa, Qt::CaseInsensitive) == 0; });
        m_contexto.atualiza(tabela, valores, kSeqTaxa, seq);
    });
}

void MesclagemTaxasNotas::taxaConsolidada()
{
    QSqlQuery &somas = m_contexto.local(
        QStringLiteral("SELECT count(*), Sum(VL_PAGAMENTO) AS Pagamento, Sum(QT_PRODUTOS) AS QT_PRODUTOS, "
                       "Sum(QT_BENEFICIARIOS) AS QT_BENEFICIARIOS FROM TB_TAXA_ANTIGA"));
    somas.next();
    const bool existem = somas.value(0).toLongLong() > 0;
    const double pagamento = Money::fromDouble(somas.value(1).toDouble()).toDouble();
    const double produtos = somas.value(2).toDouble();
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
        if (pacote.value(QStringLiteral("LG_NOVO")).toString() != kNao)
            return;
        std::optional<qint64> local = notaLocal(pacote);
        if (!local) {
            const qint64 recebido = pacote.value(codigo).toLongLong();
            const bool livre = !m_contexto.existeLocal(
                QStringLiteral("SELECT 1 FROM TB_NOTA_TECNICA WHERE CD_OPER = ? AND CD_NOTA = ?"),
                {pacote.value(QStringLiteral("CD_OPER")), recebido});
            local = livre ? recebido : m_contexto.proximaChave(tabela, codigo);
            m_contexto.insere(tabela, m_contexto.linhaLocal(tabela, pacote, codigo, *local));
        }
        m_notaLocal.insert(pacote.value(codigo).toLongLong(), *local);
    });
}

std::optional<qint64> MesclagemTaxasNotas::notaLocal(const QSqlRecord &nota)
{
    const QVariant operadora = nota.value(QStringLiteral("CD_OPER"));
    const QVariant registro = nota.value(QStringLiteral("NR_REG_PLANO_NTA"));
    if (m_contexto.existeLocal(
            QStringLiteral("SELECT 1 FROM TB_NOTA_TECNICA WHERE CD_OPER = ? AND CD_NOTA = ? "
                           "AND NR_REG_PLANO_NTA = ? AND LG_NOVO = ?"),
            {operadora, nota.value(QStringLiteral("CD_NOTA")), registro, kNao}))
        return nota.value(QStringLiteral("CD_NOTA")).toLongLong();
    // One that an earlier merge brought in under a new code: the same protocol and file.
    return m_contexto.chaveLocal(
        QStringLiteral("SELECT CD_NOTA FROM TB_NOTA_TECNICA WHERE CD_OPER = ? AND NR_REG_PLANO_NTA = ? "
                       "AND LG_NOVO = ? AND NR_PROTOCOLO IS ? AND NM_ARQV IS ? ORDER BY CD_NOTA"),
        {operadora, registro, kNao, valorPacote(nota.value(QStringLiteral("NR_PROTOCOLO"))),
         valorPacote(nota.value(QStringLiteral("NM_ARQV")))});
}

void MesclagemTaxasNotas::vinculosNotas()
{
    const QString tabela = QStringLiteral("RL_PLANOS_NOTA_TECNICA");
    m_contexto.percorre(tabela, nomeVinculosNota, {}, [&](const QSqlRecord &pacote) {
        const QString registro = pacote.value(QStringLiteral("NR_REG_PLANO")).toString().trimmed();
        const qint64 recebida = pacote.value(QStringLiteral("CD_NOTA")).toLongLong();
        const qint64 nota = m_notaLocal.value(recebida, recebida);
        if (m_contexto.existeLocal(QStringLiteral("SELECT 1 FROM RL_PLANOS_NOTA_TECNICA WHERE CD_NOTA = ? "
                                                  "AND NR_REG_PLANO = ? AND LG_ALTERA IN (?, ?)"),
                                   {nota, registro, kNao, QStringLiteral("S")}))
            return;
        const std::optional<qint64> plano =
            m_contexto.seqPlanoLocal(registro, pacote.value(QStringLiteral("SEQ_PLANO")).toLongLong());
        if (!plano)
            return;
        ContextoMesclagem::Linha valores =
            m_contexto.linhaLocal(tabela, pacote, QStringLiteral("SEQ_PLANO"), *plano);
        for (auto &[coluna, valor] : valores)
            if (coluna.compare(QStringLiteral("CD_NOTA"), Qt::CaseInsensitive) == 0)
                valor = nota;
        m_contexto.insere(tabela, valores);
    });
}
