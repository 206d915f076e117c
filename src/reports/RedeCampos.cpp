#include "RedeCampos.h"

#include "ReportBlock.h"
#include "ReportTexts.h"
#include "app/CommonFunctions.h"
#include "data/modules/TDMReqInfo.h"
#include "reports/engine/ReportContext.h"

QList<TqrpModeloRelatorio::Coluna> RedeCampos::colunasPlano(const TDMReqInfo &reqInfo)
{
    return {{QStringLiteral("Reg. Plano"), 25,
             [](const ReportContext &c) { return FormataRegistroPlano(c.text(QStringLiteral("NR_REG_PLANO"))); }},
            {QStringLiteral("Descrição Plano"), 85, [](const ReportContext &c) { return c.text(QStringLiteral("NM_PLANO")); }},
            {QStringLiteral("Contratação"), 60, descricao(QStringLiteral("CD_TIPO_CONTRATO"), reqInfo.ADOTaTipoContrato())},
            {QStringLiteral("Segmentação Assistencial"), 62,
             descricao(QStringLiteral("CD_SEGMENTACAO"), reqInfo.ADOTaTipoSegmentacao())},
            {QStringLiteral("Abrangência Geográfica"), 45,
             descricao(QStringLiteral("CD_ABRANGENCIA"), reqInfo.ADOTaTipoAbrangencia())}};
}

ReportField RedeCampos::descricao(const QString &campo, const QMap<int, QString> &descricoes)
{
    return [campo, descricoes](const ReportContext &c) {
        const QVariant codigo = c.value(campo);
        return codigo.isNull() ? QString() : descricoes.value(codigo.toInt());
    };
}

ReportField RedeCampos::documento()
{
    return [](const ReportContext &c) { return ReportTexts::documento(c.text(QStringLiteral("CD_CNPJ_ESTB_SAUD"))); };
}

ReportField RedeCampos::municipioUf()
{
    return [](const ReportContext &c) {
        return c.text(QStringLiteral("NM_MUNC")) + QStringLiteral(" - ") + c.text(QStringLiteral("CD_UF"));
    };
}

void RedeCampos::bloco(ReportBand &band, const QList<TqrpModeloRelatorio::Coluna> &colunas)
{
    constexpr qreal altura = ReportBlock::alturaLinha;
    ReportLine &titulos = band.addLine(altura);
    ReportLine &valores = band.addLine(altura);
    qreal x = 0;
    for (const TqrpModeloRelatorio::Coluna &coluna : colunas) {
        titulos.add(ReportBlock::rotulo(x, coluna.larguraMm, coluna.titulo));
        valores.add(ReportItem::field(QRectF(x, 0, coluna.larguraMm, altura), coluna.campo, TqrpModeloRelatorio::valor()));
        x += coluna.larguraMm;
    }
}

ReportSubList RedeCampos::tabela(const QList<TqrpModeloRelatorio::Coluna> &colunas, const ReportRowsFunction &linhas)
{
    ReportDefinition tabela;
    TqrpModeloRelatorio::adicionaColunas(tabela, colunas, false);
    ReportSubList lista;
    lista.rows = linhas;
    lista.heading = tabela.columnHeader;
    lista.detail = tabela.detail;
    return lista;
}
