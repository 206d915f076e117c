/*
 * Prints the operator's contractual clauses as one block per row. Each block holds a separator,
 * label/value lines for kind, code and identification, the clause text stretched to its length,
 * and a complementary line naming the attribute the kind varies by. The optional kind and the
 * order, set through DefineTema and DefineOrdem before prepara, choose the statement from sql()
 * and the values bound to it. The attribute for each kind is read once from TA_TIPO_CLAUSULA while
 * preparing, and the field's function captures it by value.
 */
#include "TqrpDispContratuais.h"

#include <QHash>

#include "AtributosClausula.h"
#include "ReportBlock.h"
#include "ReportTexts.h"
#include "TqrpModeloRelatorio.h"
#include "data/TDmConexao.h"
#include "data/modules/SqlRows.h"
#include "data/modules/TDMReqInfo.h"
#include "reports/engine/ReportContext.h"
#include "reports/engine/ReportFields.h"

namespace {

// The attribute each kind varies by, for the kinds that print a complementary line.
QHash<int, const AtributosClausula::Atributo *> atributosPorTema(const QSqlDatabase &db)
{
    // Keyed by CD_TIPO_CLAUSULA. Kinds without a variable attribute, or whose attribute flag is
    // LG_TIPO_FINANC, are left out, so their complementary line prints nothing.
    QHash<int, const AtributosClausula::Atributo *> atributos;
    for (const QVariantMap &tipo : SqlRows::read(db, QStringLiteral("SELECT * FROM TA_TIPO_CLAUSULA"))) {
        const auto *atributo = AtributosClausula::variavel(tipo);
        if (atributo && atributo->flag != QLatin1String("LG_TIPO_FINANC"))
            atributos.insert(tipo.value(QStringLiteral("CD_TIPO_CLAUSULA")).toInt(), atributo);
    }
    return atributos;
}

} // namespace

TqrpDispContratuais::TqrpDispContratuais(TDmConexao &conexao, const TDMReqInfo &reqInfo, const TdmLookup &lookup)
    : m_conexao(conexao), m_reqInfo(reqInfo), m_lookup(lookup)
{
}

QString TqrpDispContratuais::sql(bool umTema, Ordem ordem)
{
    // The operator code is always the first placeholder and the kind the second, which is the
    // order in which prepara builds its values.
    QString sql = QStringLiteral("select TA.DE_TIPO_CLAUSULA, TB.* from TB_CLAUSULA_OPERADORA TB "
                                 "inner join TA_TIPO_CLAUSULA TA on TA.CD_TIPO_CLAUSULA = TB.CD_TIPO_CLAUSULA "
                                 "where TB.CD_OPER = ? ");
    if (umTema)
        sql += QStringLiteral(" and TA.CD_TIPO_CLAUSULA = ? ");
    // Any order other than CodigoIdentificacao sorts by the identification text.
    sql += ordem == Ordem::CodigoIdentificacao ? QStringLiteral(" order by TB.CD_IDENTIFICACAO_TEXTO ")
                                               : QStringLiteral(" order by TB.DE_CLAUSULA_OPERADORA ");
    return sql;
}

PreparedReport TqrpDispContratuais::prepara() const
{
    PreparedReport report;
    ReportDefinition &definicao = report.definition;
    definicao = TqrpModeloRelatorio::criar(QStringLiteral("Relação de Dispositivos Contratuais"),
                                           ReportDocument::Orientation::Portrait, m_reqInfo.Operadora());
    const qreal largura = definicao.printableWidthMm();
    constexpr qreal altura = ReportBlock::alturaLinha;
    // The label column is 42 mm wide, and values start right after it.
    constexpr qreal rotulo = 42;
    const auto texto = [](const char *campo) { return ReportFields::text(QString::fromLatin1(campo)); };

    ReportBand &bloco = definicao.detail;
    ReportBlock::separador(bloco, largura);
    ReportBlock::par(bloco.addLine(altura), 0, QStringLiteral("Tema:"), rotulo, texto("DE_TIPO_CLAUSULA"),
                     largura - rotulo);
    ReportBlock::par(bloco.addLine(altura), 0, QStringLiteral("Código da Identificação:"), rotulo,
                     texto("CD_IDENTIFICACAO_TEXTO"), 50)
        .add(ReportItem::field(
            QRectF(rotulo + 50, 0, largura - rotulo - 50, altura),
            [](const ReportContext &c) {
                // Only a CD_STATUS_ENVIO of 1 prints the notice. Any other value, including null,
                // which toInt turns into 0, leaves the space blank.
                return c.value(QStringLiteral("CD_STATUS_ENVIO")).toInt() == 1
                           ? QStringLiteral("Dispositivo Contratual já enviado à KDV")
                           : QString();
            },
            TqrpModeloRelatorio::rotulo()));
    bloco.addLine(altura)
        .add(ReportBlock::rotulo(0, rotulo, QStringLiteral("Identificação do Texto:")))
        .add(ReportItem::field(QRectF(rotulo, 0, largura - rotulo, altura), texto("DE_CLAUSULA_OPERADORA"),
                               TqrpModeloRelatorio::valor())
                 .stretch());
    bloco.addLine(altura).add(ReportBlock::rotulo(0, rotulo, QStringLiteral("Texto do Dispositivo:")));
    // The clause text has no label column. It spans the whole printable width and is marked to
    // stretch, so a long text makes the line taller.
    bloco.addLine(altura).add(ReportItem::field(QRectF(0, 0, largura, altura), texto("TX_CLAUSULA_OPERADORA"),
                                                TqrpModeloRelatorio::valor())
                                  .stretch());

    const QSqlDatabase db = m_conexao.ADOConnection();
    const auto atributos = atributosPorTema(db);
    // Capturing addresses keeps the lambda from copying these objects. The prepared report
    // therefore needs this object's reqInfo and lookup to stay alive while it prints.
    const TDMReqInfo *reqInfo = &m_reqInfo;
    const TdmLookup *lookup = &m_lookup;
    bloco.addLine(altura)
        .add(ReportItem::field(QRectF(0, 0, largura, altura),
                               [atributos, reqInfo, lookup](const ReportContext &c) {
                                   const auto *atributo =
                                       atributos.value(c.value(QStringLiteral("CD_TIPO_CLAUSULA")).toInt());
                                   // A kind missing from the map gives an empty string, which
                                   // hideWhenEmpty uses to drop the line.
                                   if (!atributo)
                                       return QString();
                                   return atributo->rotulo + QStringLiteral(": ") +
                                          AtributosClausula::descricao(
                                              *atributo, c.value(atributo->colunaClausula), *reqInfo, *lookup);
                               },
                               TqrpModeloRelatorio::rotulo()))
        .hideWhenEmpty();
    // A 1 mm empty line spaces one block from the next.
    bloco.addLine(1);

    // The values follow the placeholder order of sql(): the operator code first, then the kind
    // only when one was set.
    QVariantList valores{m_reqInfo.Operadora().CodigoOperadora()};
    if (m_tema)
        valores << *m_tema;
    report.rows = ReportTexts::consulta(db, sql(m_tema.has_value(), m_ordem), valores);
    return report;
}
