#include "MesclagemEstabelecimentos.h"

#include <QSqlQuery>

#include "baseupdate/ContextoMesclagem.h"

const QString MesclagemEstabelecimentos::nomeEstabelecimentos = QStringLiteral("Estabelecimentos de Saúde");
const QString MesclagemEstabelecimentos::nomeVinculos = QStringLiteral("Relacionamento Estab Saúde X Plano");

namespace {

const QString kEstabelecimentos = QStringLiteral("TB_ESTAB_SAUDE");
const QString kVinculos = QStringLiteral("RL_PLANOS_ESTAB_SAUDE");
const QString kId = QStringLiteral("ID_ESTB_SAUD");

} // namespace

void MesclagemEstabelecimentos::estabelecimentos()
{
    // Ties of document are taken by id, so the order is the same on every run.
    m_contexto.percorre(
        kEstabelecimentos, nomeEstabelecimentos, QStringLiteral("CD_CNPJ_ESTB_SAUD, ID_ESTB_SAUD"),
        [&](const QSqlRecord &registro) {
            const std::optional<qint64> local = localEquivalente(
                registro.value(QStringLiteral("CD_CNPJ_ESTB_SAUD")),
                registro.value(QStringLiteral("ID_MUNC")), registro.value(QStringLiteral("CD_CNES")));
            const qint64 id = local ? *local : m_contexto.proximaChave(kEstabelecimentos, kId);
            ContextoMesclagem::Linha valores = m_contexto.linhaLocal(kEstabelecimentos, registro, kId, id);
            if (local) {
                valores.removeIf([](const auto &coluna) {
                    return coluna.second.isNull() || coluna.first.compare(kId, Qt::CaseInsensitive) == 0;
                });
                m_contexto.atualiza(kEstabelecimentos, valores, kId, id);
            } else {
                m_contexto.insere(kEstabelecimentos, valores);
            }
            m_contexto.idEstabelecimento().insert(registro.value(kId).toLongLong(), id);
        });
}

std::optional<qint64> MesclagemEstabelecimentos::localEquivalente(const QVariant &documento,
                                                                  const QVariant &municipio,
                                                                  const QVariant &cnes)
{
    return m_contexto.chaveLocal(
        QStringLiteral(
            "SELECT ID_ESTB_SAUD FROM TB_ESTAB_SAUDE WHERE CD_CNPJ_ESTB_SAUD IS ? AND ID_MUNC IS ? "
            "AND (CD_CNES = ? OR TRIM(COALESCE(CD_CNES, '')) = '') "
            "ORDER BY CD_CNES IS ? DESC, ID_ESTB_SAUD"),
        {valorPacote(documento), valorPacote(municipio), valorPacote(cnes), valorPacote(cnes)});
}

std::optional<qint64> MesclagemEstabelecimentos::localDoPacote(qint64 idPacote)
{
    const auto mapeado = m_contexto.idEstabelecimento().constFind(idPacote);
    if (mapeado != m_contexto.idEstabelecimento().cend())
        return *mapeado;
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
    m_contexto.percorre(kVinculos, nomeVinculos, QStringLiteral("NR_REG_PLANO, SEQ_PLANO"),
                        [&](const QSqlRecord &vinculo) { vincula(vinculo); });
}

void MesclagemEstabelecimentos::vincula(const QSqlRecord &vinculo)
{
    const QString registro = vinculo.value(QStringLiteral("NR_REG_PLANO")).toString().trimmed();
    const std::optional<qint64> estabelecimento = localDoPacote(vinculo.value(kId).toLongLong());
    // Links come by registration: its main plan and that plan's links are read once.
    if (registro != m_registroVinculos) {
        m_registroVinculos = registro;
        m_planoVinculos = m_contexto.planoPrincipalLocal(registro);
        m_vinculosPlano.clear();
        if (m_planoVinculos) {
            QSqlQuery locais = m_contexto.percorreLocal(
                QStringLiteral("SELECT ID_ESTB_SAUD, LG_NOVO FROM RL_PLANOS_ESTAB_SAUDE WHERE SEQ_PLANO = ?"),
                {*m_planoVinculos});
            while (locais.next())
                m_vinculosPlano.insert(locais.value(0).toLongLong(), locais.value(1).toString());
        }
    }
    const std::optional<qint64> plano = m_planoVinculos;
    // A link to an establishment or a registration the local file lacks has nothing to attach to.
    if (!estabelecimento || !plano)
        return;
    // A package of an older schema has no end dates: none of its links has ended.
    const QString fim = QStringLiteral("DT_FIM_VINCULO");
    const bool encerrado = vinculo.contains(fim) && !vazio(vinculo.value(fim));

    const auto local = m_vinculosPlano.constFind(*estabelecimento);
    const bool existe = local != m_vinculosPlano.cend();
    const QString novo = existe ? *local : QString();

    if (!existe) {
        if (encerrado)
            return;
        const QVariant lgNovo = valorPacote(vinculo.value(QStringLiteral("LG_NOVO")));
        m_vinculosPlano.insert(*estabelecimento, lgNovo.toString());
        m_contexto.insere(
            kVinculos,
            {{QStringLiteral("CD_OPER"), valorPacote(vinculo.value(QStringLiteral("CD_OPER")))},
             {QStringLiteral("SEQ_PLANO"), *plano},
             {QStringLiteral("NR_REG_PLANO"), registro},
             {kId, *estabelecimento},
             {QStringLiteral("LG_NOVO"), lgNovo},
             {QStringLiteral("DT_VINCULO"), valorPacote(vinculo.value(QStringLiteral("DT_VINCULO")))}});
    } else if (encerrado && novo == QLatin1String("N")) {
        m_vinculosPlano.remove(*estabelecimento);
        m_contexto.escreve(
            kVinculos, ContextoMesclagem::Escrita::Exclusao,
            QStringLiteral("DELETE FROM RL_PLANOS_ESTAB_SAUDE WHERE SEQ_PLANO = ? AND ID_ESTB_SAUD = ?"),
            {*plano, *estabelecimento});
    } else if (!encerrado && novo == QLatin1String("S")) {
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
    m_contexto.escreve(kEstabelecimentos, ContextoMesclagem::Escrita::Atualizacao,
                       QStringLiteral("UPDATE TB_Estab_Saude SET LG_HOSPITAL_INCLUIDO = ? "
                                      "WHERE LG_HOSPITAL_INCLUIDO IS NOT ? AND NOT EXISTS "
                                      "(SELECT 1 FROM RL_Planos_Estab_Saude RL WHERE RL.ID_ESTB_SAUD = "
                                      "TB_Estab_Saude.ID_ESTB_SAUD)"),
                       {QStringLiteral("N"), QStringLiteral("N")});
}
