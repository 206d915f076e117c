#pragma once

#include <QList>
#include <QString>

#include "reports/engine/ReportDefinition.h"
#include "reports/engine/ReportItem.h"

class TOperadora;

// The page template every report starts from: the title, the issuing body, the system line with
// the version, date, page and time, and the operator band; plus the table helpers most reports use.
class TqrpModeloRelatorio {
public:
    struct Coluna {
        QString titulo;
        qreal larguraMm;
        ReportField campo;
        Qt::Alignment alinhamento = Qt::AlignLeft;
        bool estica = false; // long texts wrap and the row grows
    };

    static ReportDefinition criar(const QString &titulo, ReportDocument::Orientation orientacao,
                                  const TOperadora &operadora);
    // The page header without the operator band, for the reports that have none.
    static ReportBand cabecalho(qreal larguraMm, const QString &titulo, const QString &linhaSistema);

    // Column header (every page) and detail band from columns laid left to right.
    static void adicionaColunas(ReportDefinition &definicao, const QList<Coluna> &colunas, bool sombreado);
    // A summary line: a label and its value after it.
    static void adicionaTotal(ReportDefinition &definicao, const QString &rotulo, const ReportField &valor,
                              qreal larguraRotuloMm = 60);

    static ReportTextStyle rotulo();
    static ReportTextStyle valor();
    static ReportTextStyle titulo();
};
