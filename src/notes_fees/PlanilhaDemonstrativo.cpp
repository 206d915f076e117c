/*
 * Turns statement lists into workbook sheets. For each list it collects the column titles and
 * number formats, then maps each row field by field through Valor in column order. Every sheet
 * goes into one XlsxExport, which is saved after all sheets are in.
 */
#include "PlanilhaDemonstrativo.h"

#include "DemonstrativoPagamento.h"
#include "common/CommonFunctions.h"
#include "platform/PtBr.h"
#include "platform/QelmError.h"
#include "platform/XlsxExport.h"

namespace {

using Formato = ListaDemonstrativo::Formato;

// The shown formats ",0.00" and ",0" in the spreadsheet's notation.
QString formatoNumero(Formato formato)
{
    // Only money and counts get a number format. Every other format gives an empty string, which
    // keeps the formats list in step with the titles.
    switch (formato) {
    case Formato::Valor:
        return QStringLiteral("#,##0.00");
    case Formato::Numero:
        return QStringLiteral("#,##0");
    default:
        return {};
    }
}

void adicionaFolha(XlsxExport &planilha, const ListaDemonstrativo &lista)
{
    QStringList titulos;
    QStringList formatos;
    for (const ListaDemonstrativo::Coluna &coluna : lista.colunas) {
        titulos << coluna.titulo;
        formatos << formatoNumero(coluna.formato);
    }
    QList<QVariantList> linhas;
    linhas.reserve(lista.linhas.size());
    for (const QVariantMap &linha : lista.linhas) {
        QVariantList celulas;
        // Cells follow lista.colunas, not the row's keys, so a column the row lacks becomes a null
        // cell and extra fields are dropped.
        for (const ListaDemonstrativo::Coluna &coluna : lista.colunas)
            celulas << PlanilhaDemonstrativo::Valor(coluna.formato, linha.value(coluna.campo));
        linhas << celulas;
    }
    planilha.addSheet(lista.planilha, titulos, linhas, formatos);
}

} // namespace

void PlanilhaDemonstrativo::Grava(const QString &caminho, const QList<ListaDemonstrativo> &listas)
{
    XlsxExport planilha(caminho);
    for (const ListaDemonstrativo &lista : listas)
        adicionaFolha(planilha, lista);
    // Saved only once, after every sheet is added.
    planilha.save();
}

void PlanilhaDemonstrativo::GravaLista(const QString &caminho, const ListaDemonstrativo &lista)
{
    if (lista.linhas.isEmpty())
        throw QelmError(SemDados);
    Grava(caminho, {lista});
}

QList<ListaDemonstrativo> PlanilhaDemonstrativo::Todas(const DemonstrativoPagamento &demonstrativo)
{
    QList<ListaDemonstrativo> listas{demonstrativo.Resumo(), demonstrativo.Taxas()};
    // Relies on the Lista values being consecutive from ComRegistroProvisorio to
    // TransferenciaCarteira.
    for (int lista = DemonstrativoPagamento::ComRegistroProvisorio;
         lista <= DemonstrativoPagamento::TransferenciaCarteira; ++lista)
        listas << demonstrativo.Planos(DemonstrativoPagamento::Lista(lista));
    return listas;
}

QVariant PlanilhaDemonstrativo::Valor(Formato formato, const QVariant &campo)
{
    // Whitespace-only text counts as empty, so a blank code yields a null cell rather than spaces.
    if (campo.isNull() || campo.toString().trimmed().isEmpty())
        return {};
    switch (formato) {
    case Formato::Texto:
        return campo;
    case Formato::Data: {
        const QDate data = PtBr::fromDbText(campo.toString()).date();
        // A date the parser cannot read stays as its text rather than being dropped.
        return data.isValid() ? QVariant(data) : campo;
    }
    case Formato::Valor:
        return campo.toDouble();
    case Formato::Numero:
        return campo.toLongLong();
    case Formato::Registro:
        return FormataRegistroPlano(campo.toString());
    case Formato::Cnpj:
        return FormataCnpj(campo.toString());
    }
    return campo;
}
