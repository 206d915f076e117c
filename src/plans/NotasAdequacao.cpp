/*
 * Builds the texts of the note boxes that list what a plan's segmentation, contract type or
 * coverage may become. The segmentation and contract notes share the layout from nota. The
 * contract candidates are the visible captions of an OpcoesContrato built on a copy of the
 * context, so the note lists the same choices the options dialog offers. The coverage note is a
 * heading followed by the descriptions of codes below 6.
 */
#include "NotasAdequacao.h"

#include <QStringList>

#include "plans/ContextoAdequacao.h"
#include "plans/OpcoesContrato.h"

namespace {

QString nota(const QString &titulo, const QStringList &candidatos)
{
    // For a title and two candidates the result has six lines: 22 spaces, the title, 22 '=', an
    // empty line, then each candidate; join adds no final newline.
    QStringList linhas{QString(22, QLatin1Char(' ')), titulo, QString(22, QLatin1Char('=')), QString()};
    linhas << candidatos;
    return linhas.join(QLatin1Char('\n'));
}

} // namespace

QString NotasAdequacao::segmentacao(const ContextoAdequacao &contexto)
{
    QStringList candidatos;
    const int anterior = contexto.SegmentacaoAnterior;
    if (anterior == 9)
        candidatos = {QStringLiteral("Hospitalar com Obstetrícia"), QStringLiteral("Hospitalar sem Obstetrícia")};
    else if (anterior == 12)
        candidatos = {QStringLiteral("Ambulatorial + Hospitalar com Obstetrícia"),
                      QStringLiteral("Ambulatorial + Hospitalar sem Obstetrícia")};
    else if (anterior == 15)
        candidatos = {QStringLiteral("Hospitalar com Obstetrícia + Odontologia"),
                      QStringLiteral("Hospitalar sem Obstetrícia + Odontologia")};
    // Checked after the cases above, so it replaces their list: lot 50 with previous segmentation
    // 9 gives only "Odontológico". When nothing matches, the note is the heading alone.
    if (contexto.CodigoLote == 50 && anterior != 4)
        candidatos = {QStringLiteral("Odontológico")};
    return nota(QStringLiteral("Segmentações Possíveis"), candidatos);
}

QString NotasAdequacao::contratacao(const ContextoAdequacao &contexto)
{
    // The names the options dialog offers; building it changes nothing but the cancel flag.
    ContextoAdequacao copia = contexto;
    const OpcoesContrato opcoes(OpcoesContrato::Atributo::Contratacao, copia);
    QStringList candidatos;
    for (const OpcoesContrato::Opcao &opcao : opcoes.opcoes()) {
        if (opcao.visivel)
            candidatos << opcao.legenda.trimmed();
    }
    return nota(QStringLiteral("Contratações Possíveis"), candidatos);
}

QString NotasAdequacao::abrangencia(const QMap<int, QString> &abrangencias)
{
    QStringList linhas{QStringLiteral("Abrangências Geográficas Possíveis ")};
    for (auto it = abrangencias.cbegin(); it != abrangencias.cend(); ++it) {
        // QMap iterates in ascending key order, so codes 1 to 5 come out sorted. Unlike nota, no
        // underline or blank line follows the heading.
        if (it.key() < 6)
            linhas << it.value();
    }
    return linhas.join(QLatin1Char('\n'));
}
