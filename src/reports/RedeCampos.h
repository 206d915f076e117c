#pragma once

#include <QList>
#include <QMap>
#include <QString>

#include "TqrpModeloRelatorio.h"
#include "reports/engine/ReportSubList.h"

class TDMReqInfo;

// The fields and tables of the reports that print a block per row with a sub-list under it: plans
// and their establishments, and the conciliation reports.
class RedeCampos {
public:
    // "Reg. Plano" (masked "000.000/00-0"), "Descrição Plano", "Contratação",
    // "Segmentação Assistencial" and "Abrangência Geográfica", across the landscape width.
    static QList<TqrpModeloRelatorio::Coluna> colunasPlano(const TDMReqInfo &reqInfo);
    // The description of the code in the field; empty when the table does not have it.
    static ReportField descricao(const QString &campo, const QMap<int, QString> &descricoes);
    // CD_CNPJ_ESTB_SAUD masked as a CNPJ or a CPF by its length.
    static ReportField documento();
    // NM_MUNC " - " CD_UF.
    static ReportField municipioUf();
    // A block of the columns: their titles in bold over the row's values.
    static void bloco(ReportBand &band, const QList<TqrpModeloRelatorio::Coluna> &colunas);
    // A sub-list as a table: the column titles are its heading, printed only above rows.
    static ReportSubList tabela(const QList<TqrpModeloRelatorio::Coluna> &colunas,
                                const ReportRowsFunction &linhas);
    // The detail as a block of the row's columns after a rule, and the sub-list's table under it.
    static void blocoComTabela(ReportDefinition &definicao, const QList<TqrpModeloRelatorio::Coluna> &bloco,
                               const QList<TqrpModeloRelatorio::Coluna> &colunasTabela,
                               const ReportRowsFunction &linhas);

private:
    // Answers the width of the columns.
    static qreal titulos(ReportBand &band, const QList<TqrpModeloRelatorio::Coluna> &colunas);
    // Long descriptions wrap within their column.
    static void valores(ReportBand &band, const QList<TqrpModeloRelatorio::Coluna> &colunas);
};
