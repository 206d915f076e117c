/*
 * Checks every establishment row and returns, by ID, the errors of those that fail. Critica first
 * gathers the IDs that any plan links to. It then reads TB_ESTAB_SAUDE in ID order and builds an
 * Estabelecimento per row. falhas lists that row's failures, and erro turns each one into a
 * message that names the document. Only a missing municipality of an unlinked establishment is
 * recorded directly in the export, under all plans. Every other error reaches the caller only
 * through the returned hash.
 */
#include "CriticaEstabelecimentos.h"

#include <algorithm>

#include "common/CommonFunctions.h"
#include "common/Documento.h"
#include "platform/DirectQuery.h"
#include "submission/DataInformada.h"
#include "submission/ErroCarga.h"
#include "submission/TDmExportacao.h"

namespace {

// A classification of 1 turns on the hospital-only rules in falhas. Any other value, including a
// NULL read as 0, does not.
constexpr int ClassificacaoHospital = 1;
// A hospital whose CD_TIPO_ESTB_SAUD has this value must carry a contract type, and for type "I"
// also an intermediary operator.
constexpr int ContratoComHospital = 2000;

QString campo(const DirectQuery &query, int coluna)
{
    // Trimmed so that a column holding only spaces counts as empty in the isEmpty checks.
    return query.value(coluna).toString().trimmed();
}

} // namespace

CriticaEstabelecimentos::CriticaEstabelecimentos(const QSqlDatabase &db, TDmExportacao &exportacao)
    : m_db(db), m_exportacao(exportacao)
{
}

CriticaEstabelecimentos::Excluidos CriticaEstabelecimentos::Critica()
{
    QSet<int> vinculados;
    // Straight on SQLite: QtSql's conversion of every value costs more than these reads.
    DirectQuery links(m_db, QStringLiteral("SELECT DISTINCT ID_ESTB_SAUD FROM RL_PLANOS_ESTAB_SAUDE"));
    links.exec({});
    while (links.next())
        vinculados.insert(links.value(0).toInt());

    Excluidos excluidos;
    DirectQuery query(
        m_db, QStringLiteral("SELECT ID_ESTB_SAUD, CD_CNPJ_ESTB_SAUD, CD_CNES, CD_CLASSIF_ESTAB_SAUDE, "
                             "RAZAO_SOCIAL_ESTB_SAUD, CD_TIPO_ESTB_SAUD, ID_MUNC, "
                             "CD_TIPO_CONTRATO_ESTB_SAUDE, CD_OPER_INTERMEDIADORA, DT_VINCULO_OPER, "
                             "CD_DISP_SERVICO FROM TB_ESTAB_SAUDE ORDER BY ID_ESTB_SAUD"));
    query.exec({});
    while (query.next()) {
        // Filled by member order from columns 1 to 10. Classification and start date stay QVariant
        // so that a NULL can still be told apart. Column 0, the ID, is read only once failures are
        // found.
        const Estabelecimento estabelecimento{
            campo(query, 1),        campo(query, 2), query.value(3),  campo(query, 4), query.value(5).toInt(),
            query.value(6).toInt(), campo(query, 7), campo(query, 8), query.value(9),  campo(query, 10)};
        const QList<Falha> encontradas = falhas(estabelecimento);
        if (encontradas.isEmpty())
            continue;
        const int id = query.value(0).toInt();
        // operator[] creates the entry, so only establishments with at least one failure appear in
        // the hash. A repeated ID would append to the same list.
        QList<Erro> &erros = excluidos[id];
        const bool vinculado = vinculados.contains(id);
        for (const Falha &falha : encontradas) {
            erros.append(erro(falha, estabelecimento.documento));
            // Reads back the error just appended, so the export gets the same text, with the
            // document, as the hash.
            if (falha.semMunicipio && !vinculado)
                m_exportacao.RegistrarErro(erros.constLast().campo, erros.constLast().mensagem,
                                           PlanoDoErro::todosOsPlanos());
        }
    }
    return excluidos;
}

QList<CriticaEstabelecimentos::Falha> CriticaEstabelecimentos::falhas(const Estabelecimento &e)
{
    QList<Falha> falhas;
    const bool hospital = e.classificacao.toInt() == ClassificacaoHospital;
    const QString &documento = e.documento;
    const auto falha = [&](const char *campo, const char *mensagem, bool semMunicipio = false) {
        falhas.append({QString::fromUtf8(campo), QString::fromUtf8(mensagem), semMunicipio});
    };

    if (e.classificacao.isNull())
        falha("Classificação", "Classificação do Estabelecimento de Saúde não informada.");
    // The file carries the document as stored: digits and capitals only, a CNPJ or a CPF.
    const auto comoNoArquivo = [](QChar c) { return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z'); };
    // With no document, a hospital or an establishment with a CNES must have a CPF/CNPJ. Otherwise
    // either one is enough, and the message asks for either.
    if (documento.isEmpty()) {
        if (!e.cnes.isEmpty() || hospital)
            falha("CPF/CNPJ", "CPF/CNPJ não informado.");
        else
            falha("CPF/CNPJ ou CNES", "precisa ter informado o CPF/CNPJ ou CNES.");
    } else if (!std::all_of(documento.cbegin(), documento.cend(), comoNoArquivo) ||
               Documento::Le(documento, hospital).tipo == Documento::Tipo::Invalido) {
        // Decides which name an invalid document gets. More than 11 characters after Reduz, or any
        // hospital, is reported as an invalid CNPJ. For example, an 11-character document of a
        // non-hospital is reported as an invalid CPF.
        if (Documento::Reduz(documento).size() > 11 || hospital)
            falha("C.N.P.J", "CNPJ inválido.");
        else
            falha("CPF", "CPF inválido.");
    }
    if (e.razaoSocial.isEmpty())
        falha("Razão Social", "Razão Social inválida.");
    if (hospital && e.tipo == 0)
        falha("Relação Entidade Hospitalar", "Relação com Entidade Hospitalar não informada.");
    // The municipality is required for a hospital or for any establishment without a CNES. Only
    // this failure sets semMunicipio, which Critica uses to file it under all plans.
    if (e.idMunc == 0 && (hospital || e.cnes.isEmpty()))
        falha("UF / Município", "UF / Município não informados.", true);
    if (hospital && e.tipo == ContratoComHospital) {
        const char *campoContrato = "Tipo de Contratualização";
        if (e.tipoContrato.isEmpty())
            falha(campoContrato, "Tipo de Contratualização não informada.");
        else if (e.tipoContrato != QLatin1String("D") && e.tipoContrato != QLatin1String("I"))
            falha(campoContrato, "Tipo de Contratualização inválido.");
        else if (e.tipoContrato == QLatin1String("I") && e.operadoraIntermediaria.isEmpty())
            falha("Registro KDV da Operadora intermediária",
                  "Registro KDV da Operadora intermediária não informado.");
    }
    // Any start date that DataInformada does not turn into a valid date is reported as not
    // informed.
    if (hospital && !DataInformada(e.inicioPrestacao).isValid())
        falha("Início da prestação do serviço", "Data de início da prestação do serviço não informada.");
    if (hospital && e.disponibilidade.isEmpty())
        falha("Disponibilidade de Serviços", "Disponibilidade de Serviços não informada.");
    return falhas;
}

CriticaEstabelecimentos::Erro CriticaEstabelecimentos::erro(const Falha &falha, const QString &documento)
{
    // Named by its characters, so that a document stored with its mask still reads right.
    const QString reduzido = Documento::Reduz(documento);
    // Exactly 14 characters after Reduz get the CNPJ format and label. Any other length, empty
    // included, gets the CPF format and label.
    const QString identificacao = reduzido.size() == 14 ? QStringLiteral("  (CNPJ: ") + FormataCnpj(reduzido)
                                                        : QStringLiteral("  (CPF: ") + FormataCpf(reduzido);
    return {falha.campo, QStringLiteral("Estabelecimentos de Saúde - ") + falha.mensagem + identificacao +
                             QLatin1Char(')')};
}
