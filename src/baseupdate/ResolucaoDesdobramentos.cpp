/*
 * Reconciles a registration's local splits with the regulator's main plan when that plan is not
 * marked for a data change. executa resolves segmentation and contract type, each against its own
 * marker codes. It then writes the package's coverage to every local plan of the registration
 * unless that coverage is empty or 6. For an attribute, a local main plan without a marker value
 * simply takes the package's value. A main plan with a marker value instead takes over the data of
 * the local split that matches the package; if no split matches, it loses every split.
 * m_principalPacote holds the package's main record for all these steps.
 */
#include "ResolucaoDesdobramentos.h"

#include <QSqlQuery>

#include "baseupdate/ContextoMesclagem.h"
#include "baseupdate/ControleLote.h"

namespace {

const QString kPlanos = QStringLiteral("TB_PLANOS");
const QString kSeqPlano = QStringLiteral("SEQ_PLANO");
const QString kAbrangencia = QStringLiteral("CD_ABRANGENCIA");
constexpr int kAbrangenciaAnterior = 6;
// Splits left after one is taken over are renumbered from here, so two remaining splits become 51
// and 52.
constexpr int kPrimeiraCopia = 51;

bool marcador(const QVariant &valor, const QList<int> &marcadores)
{
    // An empty value is never a marker; others are compared as integers.
    return !vazio(valor) && marcadores.contains(valor.toInt());
}

} // namespace

ResolucaoDesdobramentos::ResolucaoDesdobramentos(ContextoMesclagem &contexto,
                                                 const QSqlRecord &principalPacote)
    : m_contexto(contexto), m_principalPacote(principalPacote)
{
}

void ResolucaoDesdobramentos::executa(const QString &registro)
{
    resolveAtributo(registro, QStringLiteral("CD_SEGMENTACAO"), {9, 12, 15});
    resolveAtributo(registro, QStringLiteral("CD_TIPO_CONTRATO"), {4, 5, 6, 7});
    const QVariant abrangencia = valorPacote(m_principalPacote.value(kAbrangencia));
    // The coverage is written to every plan of the registration, keyed by NR_REG_PLANO.
    if (!abrangencia.isNull() && abrangencia.toInt() != kAbrangenciaAnterior)
        m_contexto.atualiza(kPlanos, {{kAbrangencia, abrangencia}}, QStringLiteral("NR_REG_PLANO"), registro);
}

void ResolucaoDesdobramentos::resolveAtributo(const QString &registro, const QString &atributo,
                                              const QList<int> &marcadores)
{
    // A value the regulator left out changes nothing.
    const QVariant valor = valorPacote(m_principalPacote.value(atributo));
    // A package value that is itself a marker also changes nothing.
    if (valor.isNull() || marcador(valor, marcadores))
        return;
    // Only the main plan with the lowest SEQ_PLANO is checked.
    DirectQuery &principal = m_contexto.direta(
        QStringLiteral("SELECT SEQ_PLANO, %1 FROM TB_PLANOS WHERE NR_REG_PLANO = ? AND "
                       "(SQ_DESDOBRAMENTO = 0 OR SQ_DESDOBRAMENTO IS NULL) ORDER BY SEQ_PLANO")
            .arg(atributo),
        {registro});
    if (!principal.next()) {
        principal.finish();
        return;
    }
    const qint64 seqPrincipal = principal.value(0).toLongLong();
    const bool principalMarcador = marcador(principal.value(1), marcadores);
    principal.finish();

    if (!principalMarcador) {
        // With no marker locally, every plan of the registration, splits included, takes the value
        // and no batch copy follows.
        m_contexto.atualiza(kPlanos, {{atributo, valor}}, QStringLiteral("NR_REG_PLANO"), registro);
        return;
    }
    // With no matching split, the splits and their relations are removed and only the main plan
    // takes the value.
    if (!assumeDesdobramento(registro, seqPrincipal, atributo, valor)) {
        excluiDesdobramentos(registro);
        m_contexto.atualiza(kPlanos, {{atributo, valor}}, kSeqPlano, seqPrincipal);
    }
    // The batch control copy runs only on the marker path; the earlier returns skip it.
    ControleLote(m_contexto).copia(registro);
}

bool ResolucaoDesdobramentos::assumeDesdobramento(const QString &registro, qint64 principal,
                                                  const QString &atributo, const QVariant &valor)
{
    QSqlRecord desdobramento;
    {
        // The match uses the package's raw values. The split with the most beneficiaries reported
        // by the operator wins, and ties go to the lowest SEQ_PLANO.
        QSqlQuery procura = m_contexto.percorreLocal(
            QStringLiteral(
                "SELECT * FROM TB_PLANOS WHERE ((SQ_DESDOBRAMENTO IS NOT NULL) AND (SQ_DESDOBRAMENTO > 0)) "
                "AND NR_REG_PLANO = ? AND CD_SEGMENTACAO = ? AND CD_TIPO_CONTRATO = ? "
                "AND CD_ABRANGENCIA = ? ORDER BY QT_BENEFICIARIO_INFORMADO_OPER DESC, SEQ_PLANO"),
            {registro, m_principalPacote.value(QStringLiteral("CD_SEGMENTACAO")),
             m_principalPacote.value(QStringLiteral("CD_TIPO_CONTRATO")),
             m_principalPacote.value(kAbrangencia)});
        if (!procura.next())
            return false;
        desdobramento = procura.record();
    }
    static const QStringList intocadas{QStringLiteral("CD_OPER"), kSeqPlano, QStringLiteral("NR_REG_PLANO"),
                                       QStringLiteral("SQ_DESDOBRAMENTO"), QStringLiteral("CD_STATUS_ENVIO")};
    ContextoMesclagem::Linha valores;
    // Null columns of the split leave the main plan's value in place; the listed columns keep
    // their main-plan values.
    for (int i = 0; i < desdobramento.count(); ++i)
        if (!desdobramento.isNull(i) && !intocadas.contains(desdobramento.fieldName(i), Qt::CaseInsensitive))
            valores.append({desdobramento.fieldName(i), desdobramento.value(i)});
    m_contexto.atualiza(kPlanos, valores, kSeqPlano, principal);
    const qint64 seqDesdobramento = desdobramento.value(kSeqPlano).toLongLong();
    // Relations are moved to the main plan before the split's row is deleted.
    m_contexto.moveRelacoes(seqDesdobramento, principal);
    m_contexto.escreve(kPlanos, ContextoMesclagem::Escrita::Exclusao,
                       QStringLiteral("DELETE FROM TB_PLANOS WHERE SEQ_PLANO = ?"), {seqDesdobramento});

    QList<qint64> restantes;
    {
        // The surviving splits are read only after the deletion, so the chosen split is not
        // renumbered.
        QSqlQuery outros = m_contexto.percorreLocal(
            QStringLiteral("SELECT SEQ_PLANO FROM TB_PLANOS WHERE NR_REG_PLANO = ? AND SQ_DESDOBRAMENTO > 0 "
                           "ORDER BY SEQ_PLANO"),
            {registro});
        while (outros.next())
            restantes << outros.value(0).toLongLong();
    }
    // Each surviving split gets the next number from 51 and also takes the package's attribute
    // value.
    for (int i = 0; i < restantes.size(); ++i)
        m_contexto.atualiza(kPlanos,
                            {{QStringLiteral("SQ_DESDOBRAMENTO"), kPrimeiraCopia + i}, {atributo, valor}},
                            kSeqPlano, restantes[i]);
    return true;
}

void ResolucaoDesdobramentos::excluiDesdobramentos(const QString &registro)
{
    QList<qint64> desdobramentos;
    {
        QSqlQuery planos = m_contexto.percorreLocal(
            QStringLiteral("SELECT SEQ_PLANO FROM TB_PLANOS WHERE NR_REG_PLANO = ? AND SQ_DESDOBRAMENTO > 0"),
            {registro});
        while (planos.next())
            desdobramentos << planos.value(0).toLongLong();
    }
    // Each split's relations are removed before the split rows themselves are deleted.
    for (const qint64 seq : desdobramentos)
        m_contexto.excluiRelacoes(seq);
    m_contexto.escreve(
        kPlanos, ContextoMesclagem::Escrita::Exclusao,
        QStringLiteral("DELETE FROM TB_PLANOS WHERE NR_REG_PLANO = ? AND SQ_DESDOBRAMENTO > 0"), {registro});
}
