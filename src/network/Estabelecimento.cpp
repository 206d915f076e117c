/*
 * Builds an Estabelecimento from one TB_Estab_Saude row by column name, trimming text and turning
 * blanks into null values. The original document and name columns are kept beside the current ones
 * for recebidoDaKdv-based checks.
 */
#include "Estabelecimento.h"

#include <QSqlRecord>

namespace {

QString texto(const QSqlRecord &registro, const char *coluna)
{
    return registro.value(QLatin1String(coluna)).toString().trimmed();
}

QVariant inteiro(const QSqlRecord &registro, const char *coluna)
{
    const QVariant valor = registro.value(QLatin1String(coluna));
    // A null value or one of only spaces becomes a null QVariant; otherwise toInt is used, which
    // gives 0 for non-numeric text.
    return valor.isNull() || valor.toString().trimmed().isEmpty() ? QVariant() : QVariant(valor.toInt());
}

QDate data(const QSqlRecord &registro, const char *coluna)
{
    // Only the first ten characters are read as an ISO date, so a trailing time part is ignored. A
    // null or malformed value gives an invalid QDate, which the register writes back as NULL.
    return QDate::fromString(registro.value(QLatin1String(coluna)).toString().left(10), Qt::ISODate);
}

} // namespace

Estabelecimento Estabelecimento::deRegistro(const QSqlRecord &registro)
{
    Estabelecimento e;
    e.id = registro.value(QStringLiteral("ID_ESTB_SAUD")).toInt();
    e.documento = texto(registro, "CD_CNPJ_ESTB_SAUD");
    e.razaoSocial = texto(registro, "RAZAO_SOCIAL_ESTB_SAUD");
    e.relacao = inteiro(registro, "CD_TIPO_ESTB_SAUD");
    e.idMunc = inteiro(registro, "ID_MUNC");
    e.tipoContrato = texto(registro, "CD_TIPO_CONTRATO_ESTB_SAUDE");
    e.cnes = texto(registro, "CD_CNES");
    e.dataVinculo = data(registro, "DT_VINCULO_OPER");
    e.dataContrato = data(registro, "DT_CONTRATO_OPER");
    e.classificacao = inteiro(registro, "CD_CLASSIF_ESTAB_SAUDE");
    e.operIntermediadora = texto(registro, "CD_OPER_INTERMEDIADORA");
    e.dispServico = texto(registro, "CD_DISP_SERVICO");
    e.urgencia = texto(registro, "LG_URGENCIA_EMERGENCIA");
    e.incluido = texto(registro, "LG_HOSPITAL_INCLUIDO");
    e.classificadoKdv = texto(registro, "LG_CLASSIFICADO_KDV");
    e.documentoOriginal = texto(registro, "CD_CNPJ_ESTB_SAUD_ORIGINAL");
    e.razaoSocialOriginal = texto(registro, "RAZAO_SOCIAL_ESTB_SAUD_ORIGINAL");
    return e;
}
