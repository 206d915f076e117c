/*
 * Lays out the column blocks and tables of reports that print a block per row with a sub-list
 * under it. Each column gives a title, a width in millimetres, an alignment and a field. titulos
 * places the titles left to right and valores places the fields at the same x positions, so a
 * title and its value line up. bloco stacks the two in one band, tabela splits them into a
 * sub-list's heading and detail, and blocoComTabela appends a block to a definition's detail and
 * its table to the sub-lists.
 */
#include "RedeCampos.h"

#include "ReportBlock.h"
#include "ReportTexts.h"
#include "common/CommonFunctions.h"
#include "data/modules/TDMReqInfo.h"
#include "reports/engine/ReportContext.h"
#include "reports/engine/ReportFields.h"

namespace {

// Vertical centring is added to the column's own horizontal alignment, so titles and values sit in
// the middle of their line.
Qt::Alignment alinhamento(const TqrpModeloRelatorio::Coluna &coluna)
{
    return coluna.alinhamento | Qt::AlignVCenter;
}

} // namespace

// The widths add up to 22 + 75 + 65 + 70 + 45 = 277 mm, which titulos returns as the width of a
// rule under these titles.
QList<TqrpModeloRelatorio::Coluna> RedeCampos::colunasPlano(const TDMReqInfo &reqInfo)
{
    return {
        {QStringLiteral("Reg. Plano"), 22,
         ReportTexts::registroPlano()},
        {QStringLiteral("Descrição Plano"), 75, ReportFields::text(QStringLiteral("NM_PLANO"))},
        {QStringLiteral("Contratação"), 65,
         descricao(QStringLiteral("CD_TIPO_CONTRATO"), reqInfo.ADOTaTipoContrato())},
        {QStringLiteral("Segmentação Assistencial"), 70,
         descricao(QStringLiteral("CD_SEGMENTACAO"), reqInfo.ADOTaTipoSegmentacao())},
        {QStringLiteral("Abrangência Geográfica"), 45,
         descricao(QStringLiteral("CD_ABRANGENCIA"), reqInfo.ADOTaTipoAbrangencia())}};
}

// The map is captured by value, so the field keeps working after the caller's map is gone. A null
// code gives empty text instead of being looked up as 0, and a code missing from the map gives
// QMap's default empty string.
ReportField RedeCampos::descricao(const QString &campo, const QMap<int, QString> &descricoes)
{
    return [campo, descricoes](const ReportContext &c) {
        const QVariant codigo = c.value(campo);
        return codigo.isNull() ? QString() : descricoes.value(codigo.toInt());
    };
}

ReportField RedeCampos::documento()
{
    return [](const ReportContext &c) {
        return ReportTexts::documento(c.text(QStringLiteral("CD_CNPJ_ESTB_SAUD")));
    };
}

ReportField RedeCampos::municipioUf()
{
    return [](const ReportContext &c) {
        return c.text(QStringLiteral("NM_MUNC")) + QStringLiteral(" - ") + c.text(QStringLiteral("CD_UF"));
    };
}

// Each title starts where the one before it ended. The final x is the columns' total width, which
// tabela uses as the length of its rule.
qreal RedeCampos::titulos(ReportBand &band, const QList<TqrpModeloRelatorio::Coluna> &colunas)
{
    ReportLine &linha = band.addLine(ReportBlock::alturaLinha);
    qreal x = 0;
    for (const TqrpModeloRelatorio::Coluna &coluna : colunas) {
        linha.add(ReportItem::text(QRectF(x, 0, coluna.larguraMm, ReportBlock::alturaLinha), coluna.titulo,
                                   TqrpModeloRelatorio::rotulo().withAlignment(alinhamento(coluna))));
        x += coluna.larguraMm;
    }
    return x;
}

void RedeCampos::valores(ReportBand &band, const QList<TqrpModeloRelatorio::Coluna> &colunas)
{
    ReportLine &linha = band.addLine(ReportBlock::alturaLinha);
    qreal x = 0;
    for (const TqrpModeloRelatorio::Coluna &coluna : colunas) {
        // Values are 1 mm narrower than their column, which leaves a gap before the next column.
        // Stretch lets a long description wrap inside its column.
        linha.add(ReportItem::field(QRectF(x, 0, coluna.larguraMm - 1, ReportBlock::alturaLinha),
                                    coluna.campo, TqrpModeloRelatorio::valor().withAlignment(alinhamento(coluna)))
                      .stretch());
        x += coluna.larguraMm;
    }
}

void RedeCampos::bloco(ReportBand &band, const QList<TqrpModeloRelatorio::Coluna> &colunas)
{
    titulos(band, colunas);
    valores(band, colunas);
}

ReportSubList RedeCampos::tabela(const QList<TqrpModeloRelatorio::Coluna> &colunas,
                                 const ReportRowsFunction &linhas)
{
    ReportSubList lista;
    lista.rows = linhas;
    const qreal largura = titulos(lista.heading, colunas);
    // A 1 mm line under the titles carries a rule at its middle, exactly as wide as the columns
    // together.
    lista.heading.addLine(1).add(ReportItem::line(QPointF(0, 0.5), QPointF(largura, 0.5)));
    valores(lista.detail, colunas);
    return lista;
}

void RedeCampos::blocoComTabela(ReportDefinition &definicao, const QList<TqrpModeloRelatorio::Coluna> &bloco,
                                const QList<TqrpModeloRelatorio::Coluna> &colunasTabela,
                                const ReportRowsFunction &linhas)
{
    // The order here is the order on paper: a rule, then the row's block, then a 2 mm gap. The
    // table is appended to subLists, so it prints under this detail.
    ReportBlock::separador(definicao.detail, definicao.printableWidthMm());
    RedeCampos::bloco(definicao.detail, bloco);
    definicao.detail.addLine(2);
    definicao.subLists.append(tabela(colunasTabela, linhas));
}
