/*
 * Builds a prepared error report from a copy of a run's ErroCarga list. The definition has a page
 * header, three columns for sequence, field and message, and a heading band grouped on seq_plano.
 * prepara turns each error into a row of named text values, adding the plan's name, its formatted
 * registration and the descriptions of its contract, coverage and segmentation codes. A pseudo
 * flag computed for each row hides the registration and codes lines for the two catch-all plan
 * entries.
 */
#include "TqrpSolicitaRegPlano.h"

#include "common/CommonFunctions.h"
#include "reports/ReportBlock.h"
#include "reports/ReportTexts.h"
#include "reports/TqrpModeloRelatorio.h"
#include "reports/engine/MemoryRowSource.h"
#include "reports/engine/ReportContext.h"
#include "reports/engine/ReportFields.h"

const QString TqrpSolicitaRegPlano::tituloPadrao =
    QStringLiteral("Relatório de erros ocorridos no envio de dados para a KDV");

namespace {

// A code that does not convert to an integer, such as a null QVariant, gives empty text; an
// integer missing from the map also gives empty text through QMap::value.
QString descricao(const QMap<int, QString> &descricoes, const QVariant &codigo)
{
    bool ok = false;
    const int valor = codigo.toInt(&ok);
    return ok ? descricoes.value(valor) : QString();
}

} // namespace

TqrpSolicitaRegPlano::TqrpSolicitaRegPlano(const QList<ErroCarga> &erros, const Descricoes &descricoes,
                                           const QString &titulo)
    : m_erros(erros), m_descricoes(descricoes), m_titulo(titulo)
{
}

PreparedReport TqrpSolicitaRegPlano::prepara() const
{
    PreparedReport report;
    ReportDefinition &def = report.definition;
    def.title = m_titulo;
    const qreal largura = def.printableWidthMm();
    def.pageHeader = TqrpModeloRelatorio::cabecalho(largura, m_titulo, QStringLiteral("Sistema de VTD"));
    // Sequence takes 20 and field takes 45 of the printable width in millimetres, so the message
    // column gets the rest, largura - 65.
    TqrpModeloRelatorio::adicionaColunas(
        def,
        {{QStringLiteral("Sequência"), 20, ReportFields::text(QStringLiteral("Sequencia"))},
         {QStringLiteral("Campo"), 45, ReportFields::text(QStringLiteral("NomeCampo"))},
         {QStringLiteral("Descrição do Erro"), largura - 65, ReportFields::text(QStringLiteral("NomeErro")),
          Qt::AlignLeft, true}},
        false);

    // The plan's heading: its name always, its number and codes only for a real plan.
    constexpr qreal altura = ReportBlock::alturaLinha;
    // Reads the "pseudo" text that each row carries, which is set to "S" below for the catch-all
    // entries.
    const ReportCondition pseudoPlano = [](const ReportContext &c) {
        return c.text(QStringLiteral("pseudo")) == QLatin1String("S");
    };
    ReportBand cabecalho;
    ReportBlock::separador(cabecalho, largura);
    ReportBlock::par(cabecalho.addLine(altura), 0, QStringLiteral("Nome Comercial do Plano"), 45,
                     ReportFields::text(QStringLiteral("nm_plano")), 100);
    ReportLine &registro = cabecalho.addLine(altura);
    ReportBlock::par(registro, 0, QStringLiteral("Nr. Registro"), 45,
                     ReportFields::text(QStringLiteral("registro")), 40);
    ReportBlock::par(registro, 90, QStringLiteral("Contratação"), 30,
                     ReportFields::text(QStringLiteral("contratacao")), largura - 120);
    // Hidden for pseudo-plans, which have no registration or contract to show.
    registro.hideWhen(pseudoPlano);
    ReportLine &codigos = cabecalho.addLine(altura);
    ReportBlock::par(codigos, 0, QStringLiteral("Abrangência Geográfica"), 45,
                     ReportFields::text(QStringLiteral("abrangencia")), 40);
    ReportBlock::par(codigos, 90, QStringLiteral("Segmentação Assistencial"), 45,
                     ReportFields::text(QStringLiteral("segmentacao")), largura - 135);
    codigos.hideWhen(pseudoPlano);
    // The heading band is attached to a group keyed on seq_plano, so the rows of one plan share
    // its heading.
    def.groups.append({ReportFields::text(QStringLiteral("seq_plano")), cabecalho, false});

    QList<QVariantMap> linhas;
    for (const ErroCarga &erro : m_erros) {
        const PlanoDoErro &plano = erro.plano;
        const bool pseudo = plano.nmPlano == PlanoDoErro::todosOsPlanos().nmPlano ||
                            plano.nmPlano == PlanoDoErro::naoAdequados().nmPlano;
        linhas.append(
            {{QStringLiteral("Sequencia"), erro.Sequencia},
             {QStringLiteral("NomeCampo"), erro.NomeCampo},
             {QStringLiteral("NomeErro"), erro.NomeErro},
             {QStringLiteral("seq_plano"), plano.seqPlano},
             {QStringLiteral("nm_plano"), plano.nmPlano},
             {QStringLiteral("pseudo"), pseudo ? QStringLiteral("S") : QStringLiteral("N")},
             {QStringLiteral("registro"), FormataRegistroPlano(plano.nrRegPlano)},
             {QStringLiteral("contratacao"), descricao(m_descricoes.contratacao, plano.cdContratacao)},
             {QStringLiteral("abrangencia"), descricao(m_descricoes.abrangencia, plano.cdAbrangencia)},
             {QStringLiteral("segmentacao"), descricao(m_descricoes.segmentacao, plano.cdSegmentacao)}});
    }
    // The maps become the report's rows through ReportTexts::linhas, in the order of m_erros.
    report.rows = ReportTexts::linhas(linhas);
    return report;
}
