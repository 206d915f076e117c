/*
 * Keeps the two selection lists in memory. Each add skips ids or plan numbers already in the
 * companion set, appends a map renamed to the keys CriaVinculos reads, and re-sorts the whole
 * list. Each removal edits the set first and then drops every list entry whose key left it, so the
 * set and the list must always change together, as the Limpa methods also do.
 */
#include "SelecaoRede.h"

#include <algorithm>

#include "common/MyMessageDlg.h"
#include "platform/PtBrCollation.h"

int SelecaoRede::AdicionaHospitais(const QList<QVariantMap> &estabelecimentos, bool todos)
{
    // The answer is the growth of the list, so skipped rows don't count; for example, 5 rows of
    // which 2 are already listed give 3.
    const qsizetype antes = m_hospitais.size();
    for (const QVariantMap &estab : estabelecimentos) {
        const int id = estab.value(QStringLiteral("ID_ESTB_SAUD")).toInt();
        // Repeats inside one call are caught too, because an id enters the set as soon as its row
        // is kept.
        if (m_idsHospitais.contains(id))
            continue;
        m_idsHospitais.insert(id);
        QString urgencia = estab.value(QStringLiteral("LG_URGENCIA_EMERGENCIA")).toString();
        if (todos)
            urgencia = urgencia == QLatin1String("S") ? QStringLiteral("S") : QStringLiteral("N");
        m_hospitais.append({{QStringLiteral("IdHospital"), id},
                            {QStringLiteral("CnpjHospital"), estab.value(QStringLiteral("CD_CNPJ_ESTB_SAUD"))},
                            {QStringLiteral("NomeHospital"), estab.value(QStringLiteral("RAZAO_SOCIAL_ESTB_SAUD"))},
                            {QStringLiteral("CNES"), estab.value(QStringLiteral("CD_CNES"))},
                            {QStringLiteral("lg_urgencia_emergencia"), urgencia}});
    }
    // The whole list is re-sorted on each call, and stable_sort keeps equal names in the order
    // they arrived.
    std::stable_sort(m_hospitais.begin(), m_hospitais.end(), [](const QVariantMap &a, const QVariantMap &b) {
        return PtBrCollation::compare(a.value(QStringLiteral("NomeHospital")).toString(),
                                      b.value(QStringLiteral("NomeHospital")).toString()) < 0;
    });
    return int(m_hospitais.size() - antes);
}

int SelecaoRede::AdicionaProdutos(const QList<QVariantMap> &planos, Origem origem)
{
    const qsizetype antes = m_produtos.size();
    bool recusou = false;
    for (const QVariantMap &plano : planos) {
        // A refused plan never enters the set, and one warning covers the whole call however many
        // plans are refused.
        if (plano.value(QStringLiteral("CD_STATUS_ENVIO")).toInt() == 1) {
            recusou = true;
            continue;
        }
        const QString codigo = plano.value(QStringLiteral("NR_REG_PLANO")).toString();
        if (m_codigosProdutos.contains(codigo))
            continue;
        m_codigosProdutos.insert(codigo);
        m_produtos.append({{QStringLiteral("CodOperadora"), plano.value(QStringLiteral("CD_OPER"))},
                           {QStringLiteral("SeqProduto"), plano.value(QStringLiteral("SEQ_PLANO"))},
                           {QStringLiteral("CodProduto"), codigo},
                           {QStringLiteral("NomeProduto"), plano.value(QStringLiteral("NM_PLANO"))},
                           {QStringLiteral("cd_segmentacao"), plano.value(QStringLiteral("CD_SEGMENTACAO"))},
                           {QStringLiteral("Dt_Registro"), plano.value(QStringLiteral("DT_REGISTRO"))}});
    }
    std::stable_sort(m_produtos.begin(), m_produtos.end(), [](const QVariantMap &a, const QVariantMap &b) {
        // Plan numbers compare as plain text, character code by character code, without the PtBr
        // collation used for names.
        return a.value(QStringLiteral("CodProduto")).toString() < b.value(QStringLiteral("CodProduto")).toString();
    });
    if (recusou) {
        // LinhaAtual and UmMarcado both speak of one plan and differ only by the final period; the
        // other origins get the plural text.
        const QString texto = origem == Origem::LinhaAtual ? QStringLiteral("Este Plano já foi enviado para a KDV.")
                              : origem == Origem::UmMarcado ? QStringLiteral("Este Plano já foi enviado para a KDV")
                                                            : QStringLiteral("Existe(m) Plano(s) já enviado(s) para a KDV");
        MyMessageDlg(texto, Prompter::Kind::Warning, Prompter::Ok);
    }
    return int(m_produtos.size() - antes);
}

void SelecaoRede::RetiraHospitais(const QList<int> &ids)
{
    for (const int id : ids)
        m_idsHospitais.remove(id);
    // Keeps only entries whose id is still in the set, so ids that were never listed are simply
    // ignored.
    m_hospitais.removeIf([this](const QVariantMap &h) {
        return !m_idsHospitais.contains(h.value(QStringLiteral("IdHospital")).toInt());
    });
}

void SelecaoRede::RetiraProdutos(const QStringList &codigos)
{
    for (const QString &codigo : codigos)
        m_codigosProdutos.remove(codigo);
    m_produtos.removeIf([this](const QVariantMap &p) {
        return !m_codigosProdutos.contains(p.value(QStringLiteral("CodProduto")).toString());
    });
}

void SelecaoRede::LimpaHospitais()
{
    m_hospitais.clear();
    m_idsHospitais.clear();
}

void SelecaoRede::LimpaProdutos()
{
    m_produtos.clear();
    m_codigosProdutos.clear();
}
