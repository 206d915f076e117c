/*
 * Holds the layout the reports share: text styles, and a page header with title, logo, issuing
 * bodies, a system line, and the date, page and time. It also provides the operator band that
 * criar adds, and helpers that place columns and totals into a definition. Reports call criar
 * first, then adicionaColunas, which replaces the column header and detail bands, then
 * adicionaTotal, which appends to the summary. Positions and widths are millimetres from the left
 * edge of the printable area.
 */
#include "TqrpModeloRelatorio.h"

#include <QFile>

#include "common/CommonFunctions.h"
#include "data/TOperadora.h"
#include "reports/engine/ReportFields.h"

namespace {

// Height of one header or table line in mm; headings and totals use one more.
constexpr qreal kLinha = 4.5;
constexpr qreal kEspaco = 1.5; // between neighbouring columns
constexpr qreal kDireita = 48; // width of the date, page and time column at the right
constexpr qreal kLogo = 24;    // the logo's width; it stands beside the three lines of the body's names

} // namespace

// Q_INIT_RESOURCE declares the registering function where it is used, so this stays outside any
// namespace. The logo lives in this library's resources, which a static library must register itself.
static QByteArray logoPng()
{
    Q_INIT_RESOURCE(relatorios);
    QFile arquivo(QStringLiteral(":/relatorios/logo-kdv.png"));
    // A missing or unreadable logo gives an empty byte array instead of an error.
    return arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray();
}

ReportTextStyle TqrpModeloRelatorio::rotulo()
{
    return ReportTextStyle{}.withBold();
}

ReportTextStyle TqrpModeloRelatorio::valor()
{
    return ReportTextStyle{};
}

ReportTextStyle TqrpModeloRelatorio::titulo()
{
    return ReportTextStyle{}.withBold().withPointSize(12).withAlignment(Qt::AlignCenter);
}

ReportBand TqrpModeloRelatorio::cabecalho(qreal largura, const QString &tituloRelatorio, const QString &linhaSistema)
{
    const ReportTextStyle orgao = ReportTextStyle{}.withBold().withItalic().withPointSize(9);
    // The right-hand column starts here. For example, a 190 mm width puts it at 142 mm, with a 16
    // mm label and the remaining 32 mm for the value.
    const qreal direita = largura - kDireita;
    // Loaded on the first header built and reused by every later call.
    static const QByteArray logo = logoPng();
    // The names start 3 mm to the right of the logo, at 27 mm.
    const qreal nomes = kLogo + 3;
    ReportBand band;
    band.addLine(7).add(ReportItem::text(QRectF(0, 0, largura, 7), tituloRelatorio, titulo()));
    // The logo is half as tall as it is wide, 12 mm, and starts 0.5 mm down, so it sits within the
    // three 4.5 mm name lines (13.5 mm) added here.
    band.addLine(kLinha)
        .add(ReportItem::image(QRectF(0, 0.5, kLogo, kLogo / 2), logo))
        .add(ReportItem::text(QRectF(nomes, 0, direita - nomes, kLinha), QStringLiteral("Ministério da Saúde"), orgao))
        .add(ReportItem::text(QRectF(direita, 0, 16, kLinha), QStringLiteral("Emissão: "), rotulo()))
        .add(ReportItem::field(QRectF(direita + 16, 0, kDireita - 16, kLinha), ReportFields::printedDate()));
    band.addLine(kLinha)
        .add(ReportItem::text(QRectF(nomes, 0, direita - nomes, kLinha),
                              QStringLiteral("KDV - Agência Reguladora de Planos de Saúde"), orgao))
        .add(ReportItem::text(QRectF(direita, 0, 16, kLinha), QStringLiteral("Página: "), rotulo()))
        .add(ReportItem::field(QRectF(direita + 16, 0, kDireita - 16, kLinha), ReportFields::pageNumber()));
    band.addLine(kLinha)
        .add(ReportItem::text(QRectF(nomes, 0, direita - nomes, kLinha), linhaSistema))
        .add(ReportItem::text(QRectF(direita, 0, 16, kLinha), QStringLiteral("Hora: "), rotulo()))
        .add(ReportItem::field(QRectF(direita + 16, 0, kDireita - 16, kLinha), ReportFields::printedTime()));
    // A 1.5 mm line with a 0.3 mm rule drawn 1 mm down closes the header.
    band.addLine(1.5).add(ReportItem::line(QPointF(0, 1), QPointF(largura, 1), 0.3));
    return band;
}

ReportDefinition TqrpModeloRelatorio::criar(const QString &tituloRelatorio, ReportDocument::Orientation orientacao,
                                            const TOperadora &operadora)
{
    ReportDefinition definicao;
    definicao.title = tituloRelatorio;
    definicao.orientation = orientacao;
    const qreal largura = definicao.printableWidthMm();
    definicao.pageHeader =
        cabecalho(largura, tituloRelatorio, QStringLiteral("Qelm - Sistema de Qelm - v.") + VersaoAplicacao(true));
    ReportBand &band = definicao.pageHeader;

    // The fields sit at fixed x positions. The company name gets what is left, largura - 122 mm,
    // which is 68 mm on a 190 mm width.
    band.addLine(kLinha)
        .add(ReportItem::text(QRectF(0, 0, 21, kLinha), QStringLiteral("Registro KDV: "), rotulo()))
        .add(ReportItem::text(QRectF(21, 0, 24, kLinha), operadora.CodigoFormatado()))
        .add(ReportItem::text(QRectF(48, 0, 14, kLinha), QStringLiteral("C.N.P.J: "), rotulo()))
        .add(ReportItem::text(QRectF(62, 0, 36, kLinha), operadora.CnpjFormatado()))
        .add(ReportItem::text(QRectF(101, 0, 21, kLinha), QStringLiteral("Razão Social: "), rotulo()))
        .add(ReportItem::text(QRectF(122, 0, largura - 122, kLinha), operadora.RazaoSocial()));
    band.addLine(1.5).add(ReportItem::line(QPointF(0, 1), QPointF(largura, 1), 0.3));
    return definicao;
}

void TqrpModeloRelatorio::adicionaColunas(ReportDefinition &definicao, const QList<Coluna> &colunas, bool sombreado)
{
    const ReportTextStyle cabecalhoColuna = rotulo().withAlignment(Qt::AlignLeft | Qt::AlignBottom);
    // New bands replace any column header and detail already in the definition, so the columns
    // must all be given in one call, after criar.
    definicao.columnHeader = ReportBand(kLinha + 1);
    definicao.detail = ReportBand(kLinha);
    qreal x = 0;
    // x adds up the full widths while each item is 1.5 mm narrower. Widths 20 and 40 give items at
    // 0 (18.5 mm wide) and at 20 (38.5 mm wide), and x ends at 60.
    for (const auto &coluna : colunas) {
        // The column's horizontal alignment is kept and combined with vertical centring.
        const ReportTextStyle estilo = valor().withAlignment(coluna.alinhamento | Qt::AlignVCenter);
        // Long headings wrap within their column.
        const qreal largura = coluna.larguraMm - kEspaco;
        definicao.columnHeader.add(ReportItem::text(QRectF(x, 0, largura, kLinha + 1), coluna.titulo,
                                                    cabecalhoColuna.withAlignment(coluna.alinhamento | Qt::AlignBottom))
                                       .stretch());
        ReportItem campo = ReportItem::field(QRectF(x, 0, largura, kLinha), coluna.campo, estilo);
        if (coluna.estica)
            campo.stretch();
        definicao.detail.add(campo);
        x += coluna.larguraMm;
    }
    // The rule under the headings spans only the total width of the columns, not the page.
    definicao.columnHeader.addLine(1).add(ReportItem::line(QPointF(0, 0.5), QPointF(x, 0.5)));
    if (sombreado)
        definicao.detail.shadeAlternateRows();
}

void TqrpModeloRelatorio::adicionaTotal(ReportDefinition &definicao, const QString &texto, const ReportField &campo,
                                        qreal larguraRotuloMm)
{
    // The separating rule is added only with the first total, so several totals share one rule.
    if (definicao.summary.isEmpty())
        definicao.summary.addLine(2).add(
            ReportItem::line(QPointF(0, 1), QPointF(definicao.printableWidthMm(), 1)));
    // The value field has a fixed width of 60 mm after the label, and it is bold like the label.
    definicao.summary.addLine(kLinha + 1)
        .add(ReportItem::text(QRectF(0, 0, larguraRotuloMm, kLinha + 1), texto, rotulo()))
        .add(ReportItem::field(QRectF(larguraRotuloMm, 0, 60, kLinha + 1), campo, rotulo()));
}
