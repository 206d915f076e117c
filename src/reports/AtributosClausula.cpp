/*
 * Finds the plan attribute a clause kind varies by and turns a clause's stored code into its
 * readable description. The attribute table is one static list built on first use, so the pointers
 * returned by variavel and porFlag stay valid for the program's life. descricao chooses a code
 * list from the attribute's flag. Four flags take their text from TDMReqInfo by integer code; the
 * rest match TdmLookup items as text.
 */
#include "AtributosClausula.h"

#include "data/modules/TDMReqInfo.h"
#include "data/modules/TdmLookup.h"

namespace {

// Codes are compared as text, so an integer 3 and a string "3" match. The first match wins, and an
// unlisted value gives an empty string.
QString descricaoItem(const QList<TdmLookup::Item> &itens, const QVariant &valor)
{
    for (const TdmLookup::Item &item : itens) {
        if (item.Codigo.toString() == valor.toString())
            return item.Descricao;
    }
    return {};
}

} // namespace

const QList<AtributosClausula::Atributo> &AtributosClausula::todos()
{
    // Order matters because variavel returns the first flagged entry. A kind flagged "S" for both
    // LG_TIPO_CONTRATO and LG_SEGMENTACAO is therefore treated as varying by contract type.
    static const QList<Atributo> atributos{
        {QStringLiteral("LG_TIPO_CONTRATO"), QStringLiteral("CD_TIPO_CONTRATO"), QStringLiteral("ID_TIPO_CONTRATACAO"),
         QStringLiteral("Tipo Contratação")},
        {QStringLiteral("LG_SEGMENTACAO"), QStringLiteral("CD_SEGMENTACAO"), QStringLiteral("ID_TIPO_SEGMENTACAO"),
         QStringLiteral("Segmentação Assistencial")},
        {QStringLiteral("LG_ABRANGENCIA"), QStringLiteral("CD_ABRANGENCIA"), QStringLiteral("ID_TIPO_ABRANGENCIA"),
         QStringLiteral("Área Geográfica de Abrangência")},
        {QStringLiteral("LG_PADRAO_ACOMODACAO"), QStringLiteral("CD_PADRAO_ACOMODACAO"),
         QStringLiteral("CD_PADRAO_ACOMODACAO"), QStringLiteral("Padrão de Acomodação em Internação")},
        {QStringLiteral("LG_FAIXA_ETARIA"), QStringLiteral("CD_FAIXA_ETARIA"), QStringLiteral("TP_VIGENCIA_FAIXA_ETARIA"),
         QStringLiteral("Faixas Etárias")},
        {QStringLiteral("LG_COBERTURA_ADICIONAL"), QStringLiteral("CD_COBERTURA_ADICIONAL"),
         QStringLiteral("CD_COBERTURA_ADICIONAL"), QStringLiteral("Serviços e Coberturas Adicionais")},
        {QStringLiteral("LG_FORMA_ACESSO"), QStringLiteral("CD_FORMA_ACESSO"), QStringLiteral("CD_FORMA_ACESSO"),
         QStringLiteral("Forma de Acesso")},
        {QStringLiteral("LG_FATOR_MODERADOR"), QStringLiteral("CD_FATOR_MODERADOR"), QStringLiteral("CD_FATOR_MODERADOR"),
         QStringLiteral("Fator Moderador")},
        {QStringLiteral("LG_TIPO_FINANC"), QStringLiteral("CD_TIPO_FINANC"), QStringLiteral("ID_TIPO_MODALIDADE_FINM"),
         QStringLiteral("Tipo de Financiamento")},
    };
    return atributos;
}

const AtributosClausula::Atributo *AtributosClausula::variavel(const QVariantMap &tipoClausula)
{
    for (const Atributo &atributo : todos()) {
        if (tipoClausula.value(atributo.flag).toString() == QLatin1String("S"))
            return &atributo;
    }
    return nullptr;
}

// An exact, case-sensitive match on the flag name; gives null for an unknown flag.
const AtributosClausula::Atributo *AtributosClausula::porFlag(const QString &flag)
{
    for (const Atributo &atributo : todos()) {
        if (atributo.flag == flag)
            return &atributo;
    }
    return nullptr;
}

QString AtributosClausula::descricao(const Atributo &atributo, const QVariant &valor, const TDMReqInfo &reqInfo,
                                     const TdmLookup &lookup)
{
    // A NULL value has no description, even where a code list holds an entry its converted value
    // would hit.
    if (valor.isNull())
        return {};
    const QString &flag = atributo.flag;
    if (flag == QLatin1String("LG_TIPO_CONTRATO"))
        return reqInfo.ADOTaTipoContrato().value(valor.toInt());
    if (flag == QLatin1String("LG_SEGMENTACAO"))
        return reqInfo.ADOTaTipoSegmentacao().value(valor.toInt());
    if (flag == QLatin1String("LG_ABRANGENCIA"))
        return reqInfo.ADOTaTipoAbrangencia().value(valor.toInt());
    if (flag == QLatin1String("LG_TIPO_FINANC"))
        return reqInfo.DescricaoTipoFinanc(valor.toInt());
    if (flag == QLatin1String("LG_PADRAO_ACOMODACAO"))
        return descricaoItem(lookup.cdsLkpPadraoAcomodacao(), valor);
    if (flag == QLatin1String("LG_FAIXA_ETARIA"))
        return descricaoItem(lookup.cdsLkpFaixaEtaria(), valor);
    if (flag == QLatin1String("LG_COBERTURA_ADICIONAL"))
        return descricaoItem(lookup.cdsLkpCoberturaAdicional(), valor);
    if (flag == QLatin1String("LG_FORMA_ACESSO"))
        return descricaoItem(lookup.cdsLkpFormaAcesso(), valor);
    // Any flag not matched above falls through to here, which covers LG_FATOR_MODERADOR and also
    // any Atributo whose flag is outside the table.
    return descricaoItem(lookup.cdsLkpFatorModerador(), valor);
}
