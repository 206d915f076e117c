/*
 * Lays out the general-data block of a plan report as label/value lines on one band, each value
 * computed from the current plan row when printed. Single-pair lines put the label in a 70-wide
 * column and the value across the rest. Double-pair lines add a second label and value after the
 * first value. Conditions can hide a whole line or only a second label. adiciona appends the lines
 * in print order, so moving a call moves its line.
 */
#include "PlanoDadosGerais.h"

#include <QHash>
#include <QStringList>

#include "ReportBlock.h"
#include "reports/engine/ReportContext.h"
#include "reports/engine/ReportFields.h"

namespace {

constexpr qreal kRotulo = 70;  // the labels of the first column
constexpr qreal kValor = 45;   // a value followed by a second pair on its line
constexpr qreal kRotulo2 = 42; // the labels of the second pair
constexpr qreal kLinha = ReportBlock::alturaLinha;

// An exact text comparison, so "s" or " S" do not count as set.
bool igual(const ReportContext &c, const QString &campo, const QString &valor)
{
    return c.text(campo) == valor;
}

// The texts of the flags that are "S", in this order, joined by ", ".
ReportField marcados(const QList<std::pair<QString, QString>> &flags)
{
    // Captures the flag list by value so the field outlives the caller's list. A row with no flag
    // set gives an empty text, which hideWhenEmpty uses to drop the line.
    return [flags](const ReportContext &c) {
        QStringList textos;
        for (const auto &[campo, texto] : flags) {
            if (igual(c, campo, QStringLiteral("S")))
                textos << texto;
        }
        return textos.join(QStringLiteral(", "));
    };
}

QString participacao(const ReportContext &c)
{
    const QString codigo = c.text(QStringLiteral("CD_PARTC_FINANC_PJ"));
    if (codigo == QLatin1String("S"))
        return QStringLiteral("Sem Patrocinio");
    if (codigo == QLatin1String("C"))
        return QStringLiteral("Com Patrocinio");
    // An unknown code is shown as stored rather than dropped.
    return codigo;
}

QString ultimaComercializacao(const ReportContext &c)
{
    // The date applies only once the plan is marked "N"; for "S" or an empty flag the field prints
    // nothing.
    if (!igual(c, QStringLiteral("LG_COMERCIALIZADO"), QStringLiteral("N")))
        return {};
    return ReportFields::dateText(c.value(QStringLiteral("DT_ULTIMA_COMERCIALIZACAO")));
}

ReportCondition nulo(const QString &campo)
{
    // Checks the row's stored value itself, whereas vazio checks what a field would print.
    return [campo](const ReportContext &c) { return c.value(campo).isNull(); };
}

ReportCondition vazio(const ReportField &campo)
{
    // Hides by the printed result of the field, not by the stored value behind it.
    return [campo](const ReportContext &c) { return campo(c).isEmpty(); };
}

// A line of one label and its value.
ReportLine &linha(ReportBand &band, qreal largura, const QString &rotulo, const ReportField &campo,
                  const ReportCondition &semRotulo = {})
{
    // The value takes the band width less the label column; with a 190-wide band it is 190 - 70 =
    // 120 wide.
    return ReportBlock::par(band.addLine(kLinha), 0, rotulo, kRotulo, campo, largura - kRotulo, semRotulo);
}

// A line of two pairs.
ReportLine &linhaDupla(ReportBand &band, qreal largura, const QString &rotulo, const ReportField &campo,
                       const QString &rotulo2, const ReportField &campo2,
                       const ReportCondition &semRotulo2 = {})
{
    // The second pair starts at 70 + 45 = 115. With a 190-wide band, its value is 190 - 115 - 42 =
    // 33 wide.
    const qreal x2 = kRotulo + kValor;
    ReportLine &nova = ReportBlock::par(band.addLine(kLinha), 0, rotulo, kRotulo, campo, kValor);
    return ReportBlock::par(nova, x2, rotulo2, kRotulo2, campo2, largura - x2 - kRotulo2, semRotulo2);
}

void subtitulo(ReportBand &band, qreal largura, const QString &texto)
{
    band.addLine(kLinha).add(ReportBlock::rotulo(0, largura, texto));
}

} // namespace

void PlanoDadosGerais::adiciona(ReportBand &band, qreal largura, const QList<QVariantMap> &classificacoes)
{
    // The code-to-text map of the product classifications is built once at layout time. A repeated
    // code keeps the last description inserted.
    QHash<QString, QString> descricoesClassificacao;
    for (const QVariantMap &classificacao : classificacoes)
        descricoesClassificacao.insert(classificacao.value(QStringLiteral("CD_CLASSIF_PRODUTO")).toString(),
                                       classificacao.value(QStringLiteral("DE_CLASSIF_PRODUTO")).toString());
    // Kept in a variable because the same field both prints the value and, through vazio, decides
    // whether its line is shown.
    const ReportField formacaoPreco = ReportFields::mapped(
        QStringLiteral("CD_TIPO_FINANC"), {{QStringLiteral("1"), QStringLiteral("Pré-Estabelecido")},
                                           {QStringLiteral("2"), QStringLiteral("Pós-Estabelecido")},
                                           {QStringLiteral("3"), QStringLiteral("Misto")}});
    // Shared by the classification line and the later stand-alone line, so both print the same
    // date.
    const ReportField inicioComercializacao = ReportFields::date(QStringLiteral("DT_INI_COMERC"));

    ReportBlock::titulo(band, QStringLiteral("Dados Gerais"), largura);
    linha(band, largura, QStringLiteral("Contratação :"),
          ReportFields::text(QStringLiteral("DE_TIPO_CONTRATO")));
    linha(band, largura, QStringLiteral("Abrangência Geográfica :"),
          ReportFields::text(QStringLiteral("DE_ABRANGENCIA")));
    linha(band, largura, QStringLiteral("Segmentação Assistencial :"),
          ReportFields::text(QStringLiteral("DE_SEGMENTACAO")));
    // Only the registered plan has a registration date of its own.
    linha(band, largura, QStringLiteral("Data de Registro :"),
          ReportFields::date(QStringLiteral("DT_REGISTRO")))
        .hideWhen(
            [](const ReportContext &c) { return c.value(QStringLiteral("SQ_DESDOBRAMENTO")).toInt() != 0; });
    linhaDupla(band, largura, QStringLiteral("Classificação :"),
               ReportFields::mapped(QStringLiteral("CD_CLASSIF_PRODUTO"), descricoesClassificacao),
               QStringLiteral("Início da Comercialização :"), inicioComercializacao);
    // The second label is dropped while CD_OPCAO_POS_ESTABELECIDO is NULL. The whole line is
    // dropped while the price-formation field prints nothing.
    linhaDupla(band, largura, QStringLiteral("Formação do Preço :"), formacaoPreco,
               QStringLiteral("Opção Pós-Estabelecido :"),
               ReportFields::mapped(QStringLiteral("CD_OPCAO_POS_ESTABELECIDO"),
                                    {{QStringLiteral("C"), QStringLiteral("Custo Operacional")},
                                     {QStringLiteral("R"), QStringLiteral("Rateio")}}),
               nulo(QStringLiteral("CD_OPCAO_POS_ESTABELECIDO")))
        .hideWhen(vazio(formacaoPreco));
    // The label is dropped when CD_TIPO_CONTRATO is "1". The line is dropped when no bond flag is
    // "S".
    linha(band, largura, QStringLiteral("Vínculo do Beneficiário :"),
          marcados(
              {{QStringLiteral("LG_VB_VINCULO_ATIVO"), QStringLiteral("Com vínculo empregatício ativo")},
               {QStringLiteral("LG_VB_VINCULO_INATIVO"), QStringLiteral("Com vínculo empregatício inativo")},
               {QStringLiteral("LG_VB_SEM_VINCULO"), QStringLiteral("Sem vínculo empregatício")}}),
          [](const ReportContext &c) {
              return igual(c, QStringLiteral("CD_TIPO_CONTRATO"), QStringLiteral("1"));
          })
        .hideWhenEmpty();
    linha(band, largura, QStringLiteral("Padrão de Acomodação :"),
          ReportFields::mapped(QStringLiteral("CD_PADRAO_ACOMODACAO"),
                               {{QStringLiteral("I"), QStringLiteral("Individual")},
                                {QStringLiteral("C"), QStringLiteral("Coletiva")}}))
        .hideWhen(nulo(QStringLiteral("CD_PADRAO_ACOMODACAO")));
    // The line is left out when neither moderating-factor flag is "S".
    linha(band, largura, QStringLiteral("Fator moderador :"),
          marcados({{QStringLiteral("LG_FM_COPARTICIPACAO"), QStringLiteral("Co-participação")},
                    {QStringLiteral("LG_FM_FRANQUIA"), QStringLiteral("Franquia")}}))
        .hideWhenEmpty();
    // Hidden only while no participation code is stored at all; any other code prints as shown by
    // participacao.
    linha(band, largura, QStringLiteral("Participação Financeira da Contratante :"), participacao)
        .hideWhen(nulo(QStringLiteral("CD_PARTC_FINANC_PJ")));
    linha(band, largura, QStringLiteral("Início da Comercialização :"), inicioComercializacao);
    // The second label shows only when the plan is marked "N". That matches when
    // ultimaComercializacao has a date to print.
    linhaDupla(band, largura, QStringLiteral("Plano sendo comercializado :"),
               ReportBlock::simNao(QStringLiteral("LG_COMERCIALIZADO")),
               QStringLiteral("Última Comercialização :"), ultimaComercializacao, [](const ReportContext &c) {
                   return !igual(c, QStringLiteral("LG_COMERCIALIZADO"), QStringLiteral("N"));
               });
    linha(band, largura, QStringLiteral("Plano opera exclusivamente como Livre Escolha :"),
          ReportBlock::simNao(QStringLiteral("LG_TOTAL_LIVRE_ESCOLHA")));
    subtitulo(band, largura, QStringLiteral("Último anexo de Nota Técnica enviado para a KDV"));
    linhaDupla(band, largura, QStringLiteral("Protocolo de Incorporação :"),
               ReportFields::text(QStringLiteral("NR_ULT_PROTOCOLO_NTA")),
               QStringLiteral("Data do Protocolo :"),
               ReportFields::date(QStringLiteral("DT_ULT_PROTOCOLO_NTA")));
    subtitulo(band, largura, QStringLiteral("Transmissão da Solicitação de Adequação"));
    linhaDupla(
        band, largura, QStringLiteral("Data :"), ReportFields::date(QStringLiteral("DT_PROTOCOLO_REGISTRO")),
        QStringLiteral("Número do Protocolo :"), ReportFields::text(QStringLiteral("NR_PROTOCOLO_REGISTRO")));
}
