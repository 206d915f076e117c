/*
 * Builds the error-list report from rows held in memory. The mode chooses the title and whether a
 * file-line column is added. The columns are laid out by TqrpModeloRelatorio, their headings are
 * moved into the title band, and ReportTexts::linhas wraps the errors as the rows.
 */
#include "TfrmRelConsiste.h"

#include "ReportTexts.h"
#include "TqrpModeloRelatorio.h"
#include "reports/engine/MemoryRowSource.h"
#include "reports/engine/ReportFields.h"

TfrmRelConsiste::TfrmRelConsiste(int modo, const QList<QVariantMap> &erros) : m_modo(modo), m_erros(erros) {}

PreparedReport TfrmRelConsiste::prepara() const
{
    QString titulo;
    // Any mode other than 0 or 1 gets the generic title.
    if (m_modo == 0)
        titulo = QStringLiteral("Relatório de Erros de Importação de Arquivo de Estabelecimentos de Saúde");
    else if (m_modo == 1)
        titulo = QStringLiteral("Relatório de erros ocorridos no envio de planos para a KDV");
    else
        titulo = QStringLiteral("Relatório de erros");

    PreparedReport report;
    ReportDefinition &def = report.definition;
    def.title = titulo;
    def.pageHeader = TqrpModeloRelatorio::cabecalho(def.printableWidthMm(), titulo, QStringLiteral("Sistema de VTD"));
    QList<TqrpModeloRelatorio::Coluna> colunas{
        {QStringLiteral("Sequência"), 20, ReportFields::text(QStringLiteral("Sequencia"))},
        {QStringLiteral("Campo"), 40, ReportFields::text(QStringLiteral("NomeCampo"))},
        {QStringLiteral("Descrição do Erro"), m_modo == 0 ? 110.0 : 130.0, ReportFields::text(QStringLiteral("NomeErro")),
         Qt::AlignLeft, true}};
    if (m_modo == 0)
        colunas.append({QStringLiteral("Linha"), 20, ReportFields::text(QStringLiteral("linhaArquivo"))});
    TqrpModeloRelatorio::adicionaColunas(def, colunas, false);
    // The headings go in the title band here, as this list has its own page header.
    def.titleBand = def.columnHeader;
    def.columnHeader = ReportBand();
    report.rows = ReportTexts::linhas(m_erros);
    return report;
}
